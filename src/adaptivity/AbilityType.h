#pragma once
// The abilities the engine estimates: one per game and axis set. The values index the per-ability
// item-window table and the names are folder names of the stored windows, so neither may change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvex {

enum class AbilityType : std::int32_t {
    DARTBOARD2D_XY = 0,
    DARTBOARD2D_XZ = 1,
    DARTBOARD2D_ZY = 2,
    DARTBOARD3D_XYZ = 3,
    PINATA_MODE1D_XYZ = 4,
    PINATA_MODE1D_X = 5,
    PINATA_MODE1D_Y = 6,
    PINATA_MODE1D_Z = 7,
    SHELL_MODE2D_XYZ = 8,
    SHELL_MODE2D_X = 9,
    SHELL_MODE2D_Y = 10,
    SHELL_MODE2D_Z = 11,
    SHELL_MODE2D_XY = 12,
    SHELL_MODE2D_XZ = 13,
    SHELL_MODE2D_ZY = 14,
    UFO_MODE2D_XY = 15,
    UFO_MODE2D_XZ = 16,
    UFO_MODE2D_ZY = 17,
    SUBMARINE_MODE2D_XY = 18,
    SUBMARINE_MODE2D_XZ = 19,
    SUBMARINE_MODE2D_ZY = 20,
    SUBMARINE_MODE3D_XYZ = 21,
    KTW_MAZE_XYZ = 22,
    KTW_RAILSHOOTER_XYZ = 23,
    KTW_OPERATION_XYZ = 24,
    ORIGIN_DETECTION_XYZ = 25,
    ORIGIN_DETECTION_X = 26,
    ORIGIN_DETECTION_Y = 27,
    ORIGIN_DETECTION_Z = 28,
    PATH_FINDING_XYZ = 29,
    PATH_FINDING_X = 30,
    PATH_FINDING_Y = 31,
    PATH_FINDING_Z = 32,
    TEST_ABILITY = 33,
};

// Number of defined values; they run from 0 to AbilityTypeCount - 1 without gaps.
inline constexpr std::int32_t AbilityTypeCount = 34;

// The value's name ("PINATA_MODE1D_X"); an undefined value gives its number as text.
std::string ToString(AbilityType ability);

// The ability with this exact name, or none.
std::optional<AbilityType> AbilityTypeFromName(std::string_view name);

// The ability with this number, or none when the number is not a defined value.
std::optional<AbilityType> AbilityTypeFromValue(std::int64_t value);

}  // namespace Tarvex
