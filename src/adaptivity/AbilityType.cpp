/*
 * Converts abilities to and from their names and numbers through one table, in which a name's
 * position is the ability's number. Numbers outside the table become plain digits when turned into
 * text, and give no ability when looked up.
 */
#include "adaptivity/AbilityType.h"

#include <array>

namespace Tarvex {
namespace {

// Must keep the order of the enum. A surplus name does not compile, but a missing one does and
// leaves an empty entry at the end.
constexpr std::array<std::string_view, AbilityTypeCount> Names = {
    "DARTBOARD2D_XY",      "DARTBOARD2D_XZ",      "DARTBOARD2D_ZY",       "DARTBOARD3D_XYZ",
    "PINATA_MODE1D_XYZ",   "PINATA_MODE1D_X",     "PINATA_MODE1D_Y",      "PINATA_MODE1D_Z",
    "SHELL_MODE2D_XYZ",    "SHELL_MODE2D_X",      "SHELL_MODE2D_Y",       "SHELL_MODE2D_Z",
    "SHELL_MODE2D_XY",     "SHELL_MODE2D_XZ",     "SHELL_MODE2D_ZY",      "UFO_MODE2D_XY",
    "UFO_MODE2D_XZ",       "UFO_MODE2D_ZY",       "SUBMARINE_MODE2D_XY",  "SUBMARINE_MODE2D_XZ",
    "SUBMARINE_MODE2D_ZY", "SUBMARINE_MODE3D_XYZ", "KTW_MAZE_XYZ",        "KTW_RAILSHOOTER_XYZ",
    "KTW_OPERATION_XYZ",   "ORIGIN_DETECTION_XYZ", "ORIGIN_DETECTION_X",  "ORIGIN_DETECTION_Y",
    "ORIGIN_DETECTION_Z",  "PATH_FINDING_XYZ",     "PATH_FINDING_X",      "PATH_FINDING_Y",
    "PATH_FINDING_Z",      "TEST_ABILITY",
};

}  // namespace

std::string ToString(AbilityType ability) {
    const auto value = static_cast<std::int32_t>(ability);
    if (value < 0 || value >= AbilityTypeCount) return std::to_string(value);
    return std::string(Names[static_cast<std::size_t>(value)]);
}

std::optional<AbilityType> AbilityTypeFromName(std::string_view name) {
    // The index found is the value: "UFO_MODE2D_XY" stands at 15.
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<AbilityType>(i);
    }
    return std::nullopt;
}

std::optional<AbilityType> AbilityTypeFromValue(std::int64_t value) {
    // Checked at 64 bits before narrowing, since 4294967296 would otherwise wrap to 0 and pass as
    // DARTBOARD2D_XY.
    if (value < 0 || value >= AbilityTypeCount) return std::nullopt;
    return static_cast<AbilityType>(value);
}

}  // namespace Tarvex
