#pragma once
// Writes the stored answers for analysis: CSV with a header line, or a JSON array of objects.
#include <ostream>
#include <vector>

#include "collector/SessionStore.h"

namespace Spatium::Collector {

enum class ExportFormat { Csv, Json };

void WriteExport(std::ostream& out, const std::vector<ExportRow>& rows, ExportFormat format);

}  // namespace Spatium::Collector
