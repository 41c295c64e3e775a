#pragma once
// File helpers shared by every save file: replace a file so that a crash leaves either the old or
// the new content, move a broken file out of the way without deleting it, read a whole file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Writes `bytes` to a temporary file in the same folder, flushes it to the disk and renames it over
// `path`. Throws std::filesystem::filesystem_error on failure; `path` is then unchanged.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Renames `path` to "<name>.unreadable-<UTC time yyyyMMddTHHmmssZ>" in the same folder (with "-1",
// "-2", ... added when that name is taken) and returns the new path. Never deletes anything.
// Throws std::filesystem::filesystem_error when the rename fails.
std::filesystem::path MoveAside(const std::filesystem::path& path);

// For a save file that cannot be read or parsed: MoveAside, then log what happened and where the
// file went. Never throws; returns the new path, or none when even the rename failed (also logged).
std::optional<std::filesystem::path> MoveAsideAndLog(const std::filesystem::path& path, std::string_view reason);

// The whole content of the file. Throws std::filesystem::filesystem_error when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// True for a file name matching a pattern with '*' (any run of characters) and '?' (one character).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace Engine
