#pragma once
// The reset of all save files when an old application version is replaced, and the guard against
// a second running copy.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Spatium::SaveReset {

// No stored version (an installation older than the version record) or one of the early versions
// "1.0.", "1.1." and "1.2" resets; the same version never does.
bool IsResetNeeded(const std::optional<std::string>& storedVersion, std::string_view currentVersion);

// Deletes "profile_*.psop", then "*.pso", then "KeyBindings.xml" in the folder, then its
// "ItemWindows" folder. A failed deletion is logged and the rest goes on.
void DeleteSaveFiles(const std::filesystem::path& folder);

// How many of the running processes are copies of the application: names equal to the product
// name, ignoring letter case and an ".exe" suffix (the binary is lower case on some platforms).
int CountRunningCopies(const std::vector<std::string>& processNames, std::string_view productName);

}  // namespace Spatium::SaveReset
