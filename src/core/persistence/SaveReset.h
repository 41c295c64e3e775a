#pragma once
// The reset of the save files when an old application version is replaced (they are moved aside,
// never deleted), and the guard against a second running copy.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Spatium::SaveReset {

// No stored version (an installation older than the version record) or one of the early versions
// "1.0.", "1.1." and "1.2" resets; the same version never does.
bool IsResetNeeded(const std::optional<std::string>& storedVersion, std::string_view currentVersion);

// Whether the folder holds a profile file ("profile_*.psop").
bool HasProfiles(const std::filesystem::path& folder);

// A reset never destroys a player's files: "profile_*.psop", "*.pso", "KeyBindings.xml" and the
// "ItemWindows" folder (windows and queued sessions) move into a new folder "reset-<UTC time>"
// inside `folder`, which is logged and returned; none when there was nothing to move or the folder
// could not be made (then everything stays). A file that cannot be moved is logged and stays.
std::optional<std::filesystem::path> MoveSaveFilesAside(const std::filesystem::path& folder,
                                                        std::chrono::system_clock::time_point now);

// How many of the running processes are copies of the application: names equal to the product
// name, ignoring letter case and an ".exe" suffix (the binary is lower case on some platforms).
int CountRunningCopies(const std::vector<std::string>& processNames, std::string_view productName);

}  // namespace Spatium::SaveReset
