#pragma once
// Points the streaming-assets folder at the source tree's assets, whatever the test runner's
// environment holds.
#include <string>

#include "engine/platform/AppServices.h"

namespace Spatium::Testing {

inline std::string SourceAssetsDir() { return std::string(SPATIUM_SOURCE_DIR) + "/assets"; }

inline void UseSourceAssets() { Engine::AppServices::SetStreamingAssetsPath(SourceAssetsDir()); }

}  // namespace Spatium::Testing
