/*
 * Formats a stored vector as text and converts it to and from a JSON object with one number per
 * component.
 */
#include "core/rundata/SerializableVector3.h"

#include "core/rundata/NumberText.h"

namespace Spatium {

std::string SerializableVector3::ToString() const {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "[" + text.
    std::string text("[");
    text.append(FormatNumber(X)).append(", ").append(FormatNumber(Y)).append(", ").append(FormatNumber(Z));
    text.push_back(']');
    return text;
}

void to_json(RunDataJson::Json& json, const SerializableVector3& value) {
    json = RunDataJson::Json::object();
    RunDataJson::WriteFloat(json, "X", value.X);
    RunDataJson::WriteFloat(json, "Y", value.Y);
    RunDataJson::WriteFloat(json, "Z", value.Z);
}

// Components are written one after another: if Y is refused, X already holds its new value.
// Callers needing all or nothing read into a copy.
void from_json(const RunDataJson::Json& json, SerializableVector3& value) {
    RunDataJson::RequireObject(json, "SerializableVector3");
    RunDataJson::Read(json, "X", value.X);
    RunDataJson::Read(json, "Y", value.Y);
    RunDataJson::Read(json, "Z", value.Z);
}

}  // namespace Spatium
