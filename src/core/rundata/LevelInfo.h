#pragma once
// Name, description and number of a level, placed on the level's template by its author.
#include <cstdint>
#include <string>

#include "core/rundata/RunDataJson.h"
#include "engine/core/Component.h"

namespace Spatium {

class LevelInfo : public Engine::Component {
public:
    std::string levelName;    // text key of the level's name
    std::string description;  // text key of its description
    std::int32_t levelID = 0;  // the number shown with the name

    const std::string& LevelName() const { return levelName; }
    const std::string& Description() const { return description; }
    std::int32_t LevelID() const { return levelID; }

    // Sets the fields from a level template's data. Templates of the older layout name them
    // "_levelName", "_description" and "_levelID"; both forms are read, the current one wins.
    void ReadFields(const RunDataJson::Json& json);
};

}  // namespace Spatium
