#pragma once
// A settings record that is kept as a save file named after it ("<AssetName>.pso").
#include <string>

#include "core/rundata/RunDataJson.h"

namespace Spatium {

class SettingsAsset {
public:
    using Json = RunDataJson::Json;

    virtual ~SettingsAsset() = default;

    // Names the file; must be a plain file name.
    virtual std::string AssetName() const = 0;
    virtual Json ToJson() const = 0;
    // Overwrites the fields present in json. Raises std::invalid_argument on a value of the
    // wrong type, leaving every field as it was.
    virtual void ReadJson(const Json& json) = 0;
};

}  // namespace Spatium
