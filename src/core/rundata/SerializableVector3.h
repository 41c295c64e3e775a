#pragma once
// A stored 3D vector: three 32-bit floats X, Y, Z, kept in the JSON form {"X":..,"Y":..,"Z":..}.
#include <string>

#include <glm/vec3.hpp>

#include "core/rundata/RunDataJson.h"

namespace Spatium {

struct SerializableVector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr SerializableVector3() = default;
    constexpr SerializableVector3(float rX, float rY, float rZ) : X(rX), Y(rY), Z(rZ) {}
    constexpr SerializableVector3(const glm::vec3& v) : X(v.x), Y(v.y), Z(v.z) {}  // NOLINT: implicit by design

    constexpr operator glm::vec3() const { return {X, Y, Z}; }  // NOLINT: implicit by design

    // "[1, 2.5, -3]"
    std::string ToString() const;

    friend constexpr bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

void to_json(RunDataJson::Json& json, const SerializableVector3& value);
// Overwrites the components present in the object.
void from_json(const RunDataJson::Json& json, SerializableVector3& value);

}  // namespace Spatium
