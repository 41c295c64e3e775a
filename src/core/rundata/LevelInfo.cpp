/*
 * Fills a level's name, description and number from a JSON object.
 */
#include "core/rundata/LevelInfo.h"

namespace Spatium {

void LevelInfo::ReadFields(const RunDataJson::Json& json) {
    RunDataJson::RequireObject(json, "LevelInfo");
    RunDataJson::Read(json, "_levelName", levelName);
    RunDataJson::Read(json, "_description", description);
    RunDataJson::Read(json, "_levelID", levelID);
    // Read after the underscore keys so that these win: with "_levelID" 3 and "levelID" 7 the
    // result is 7.
    RunDataJson::Read(json, "levelName", levelName);
    RunDataJson::Read(json, "description", description);
    RunDataJson::Read(json, "levelID", levelID);
}

}  // namespace Spatium
