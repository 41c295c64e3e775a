#pragma once
// The read-only summary page: sessions per ability and per day, and the distribution of the
// sessions' ability estimates as an inline SVG histogram. No script, no outside resources.
#include <string>

#include "collector/SessionStore.h"

namespace Spatium::Collector {

std::string RenderSummaryPage(const Summary& summary);

// Text made safe for HTML.
std::string EscapeHtml(std::string_view text);

}  // namespace Spatium::Collector
