#pragma once
// Positions and timing of one round, filled by the game and logged into its session.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "adaptivity/persistence/Record.h"
#include "adaptivity/persistence/SerializableDateTime.h"

namespace Tarvex::Persistence {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class AdditionalDataRecord : public Record {
public:
    float TargetPositionX = 0.0f;
    float TargetPositionY = 0.0f;
    float TargetPositionZ = 0.0f;
    float PlayerPositionX = 0.0f;
    float PlayerPositionY = 0.0f;
    float PlayerPositionZ = 0.0f;
    std::int32_t SpecialData = -1;
    std::string SpecialDataDescriptor;
    double TimePassed = -1.0;  // milliseconds; -1 when not measured
    SerializableDateTime RoundStart;
    SerializableDateTime RoundEnd;

    // RoundStart = now (UTC).
    AdditionalDataRecord();

    // Stores both positions, sets RoundEnd = now and, with logRoundTime, TimePassed. Returns the
    // record itself so that it can be handed on to the session in the same expression.
    AdditionalDataRecord& LogPositions(Vector3 playerPos, Vector3 targetPos, bool logRoundTime);

    // Any vector type with float members x, y and z (the games' vectors).
    template <class V>
        requires requires(const V& v) {
            { v.x } -> std::convertible_to<float>;
            { v.y } -> std::convertible_to<float>;
            { v.z } -> std::convertible_to<float>;
        } && (!std::same_as<V, Vector3>)
    AdditionalDataRecord& LogPositions(const V& playerPos, const V& targetPos, bool logRoundTime) {
        return LogPositions(Vector3{static_cast<float>(playerPos.x), static_cast<float>(playerPos.y),
                                    static_cast<float>(playerPos.z)},
                            Vector3{static_cast<float>(targetPos.x), static_cast<float>(targetPos.y),
                                    static_cast<float>(targetPos.z)},
                            logRoundTime);
    }

    std::string ToJson() const;
    // Raises std::invalid_argument for a malformed text.
    static AdditionalDataRecord FromJson(std::string_view text);
};

void to_json(nlohmann::ordered_json& json, const AdditionalDataRecord& record);
void from_json(const nlohmann::ordered_json& json, AdditionalDataRecord& record);

}  // namespace Tarvex::Persistence
