/*
 * Replaces, sets aside, reads and name-matches files on disk. A replacement passes through a
 * temporary sibling: bytes are written and flushed there before a rename puts them under the real
 * name, so a reader of that name finds complete content. Setting aside is a rename to a free,
 * time-stamped name, with a logging wrapper that turns failure into an empty result. Errors
 * elsewhere surface as filesystem_error carrying the path concerned. The functions share no state
 * between calls.
 */
#include "engine/platform/FileHelpers.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define SPATIUM_POSIX_FILES 1
#endif

namespace fs = std::filesystem;

namespace Engine {
namespace {

// Takes the error number by value so that a caller can save errno before cleanup calls, which may
// overwrite it.
[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// The text has one-second resolution, so two calls within a second can return the same stamp;
// MoveAside adds numbers to tell such names apart. It takes 16 characters plus the terminator,
// well within the buffer.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
#if defined(_WIN32)
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

#if SPATIUM_POSIX_FILES
void WriteAll(int fd, std::string_view bytes, const fs::path& tempPath) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // A single write may accept only part of the data: if 4 of 10 bytes go out, the next round
    // starts 4 bytes further with 6 left. Empty input skips the loop and leaves an empty file.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            ThrowErrno("Cannot write temporary file", tempPath, errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable; a failure here is not worth failing the save for.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which open would reject; "." names the same
    // folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path folder = path.parent_path();
    // A leading dot and a suffix keep the temporary file out of every save-file pattern.
    const std::string prefix = "." + path.filename().string() + ".tmp-";
#if SPATIUM_POSIX_FILES
    // The file must sit in the target's folder because a rename cannot cross file systems. For
    // "save.json" the pattern is ".save.json.tmp-XXXXXX".
    std::string pattern = (folder / (prefix + "XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) ThrowErrno("Cannot create temporary file", path, errno);
    // Taken only after mkstemp, which overwrites the six X characters in place with the name it
    // really created.
    const fs::path tempPath = pattern;
    try {
        WriteAll(fd, bytes, tempPath);
        // The content must reach the disk before the rename; otherwise a crash could leave the
        // real name pointing at incomplete data.
        if (::fsync(fd) != 0) ThrowErrno("Cannot flush temporary file", tempPath, errno);
        if (::close(fd) != 0) {
            const int error = errno;
            ::unlink(tempPath.c_str());
            ThrowErrno("Cannot close temporary file", tempPath, error);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        throw;
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        // Saved first, because unlink may change errno and hide why the rename failed.
        const int error = errno;
        ::unlink(tempPath.c_str());
        ThrowErrno("Cannot replace file", path, error);
    }
    SyncFolder(folder);
#else
    // Without POSIX calls: write and flush a temporary file, then rename over (replaces on Windows).
    const fs::path tempPath = folder / (prefix + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    {
        // The inner block ends the stream's life before the rename, since Windows normally refuses
        // to rename a file that is still open.
        std::ofstream out(tempPath, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // Stream failures stick, so this one test covers the open, the write and the flush.
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(tempPath, ignored);
            ThrowErrno("Cannot write temporary file", tempPath, EIO);
        }
    }
    std::error_code error;
    fs::rename(tempPath, path, error);
    if (error) {
        // The cleanup gets its own error code, so its result cannot replace the rename error that
        // is thrown.
        std::error_code ignored;
        fs::remove(tempPath, ignored);
        throw fs::filesystem_error("Cannot replace file", path, error);
    }
#endif
}

fs::path MoveAside(const fs::path& path) {
    const std::string base = path.filename().string() + ".unreadable-" + UtcStamp();
    fs::path target = path.parent_path() / base;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. Each
    // candidate is built from base, giving "-1", then "-2", not "-1-2".
    for (int n = 1; fs::exists(fs::symlink_status(target)); ++n) {
        target = path.parent_path() / (base + "-" + std::to_string(n));
    }
    fs::rename(path, target);
    return target;
}

std::optional<fs::path> MoveAsideAndLog(const fs::path& path, std::string_view reason) {
    try {
        fs::path target = MoveAside(path);
        Log::Error(path.string() + " cannot be read (" + std::string(reason) + "); moved aside to " + target.string());
        return target;
    } catch (const std::exception& e) {
        Log::Error(path.string() + " cannot be read (" + std::string(reason) + ") and could not be moved aside: " + e.what());
        return std::nullopt;
    }
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The stream library need not set errno; the fallback keeps the thrown code from meaning
    // success.
    if (!in) ThrowErrno("Cannot open file", path, errno ? errno : ENOENT);
    // Stream-buffer iterators copy bytes without skipping white space, and an empty file gives an
    // empty string.
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) ThrowErrno("Cannot read file", path, EIO);
    return bytes;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Greedy match with one back-tracking point for the last '*'.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; its place and the current name position are kept
            // in case it must take more.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star swallows one more character and matching resumes behind
            // it. With "aab" and "*ab", the second 'a' fails against 'b', so the star takes the
            // first 'a' and "ab" then matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Once the name is used up, only trailing stars may remain, so an empty name matches "" and
    // "*" but not "?".
    return p == pattern.size();
}

}  // namespace Engine
