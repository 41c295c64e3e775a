#pragma once
// A small store of named texts kept as one JSON object in a file of the data folder ("ProjectVersion"
// lives here). Changes stay in memory until Save, which replaces the file atomically.
#include <filesystem>
#include <map>
#include <string>

namespace Engine {

class KeyValueStore {
public:
    // Reads the file if it exists. A file that cannot be read is moved aside and logged; the store
    // then starts empty.
    explicit KeyValueStore(std::filesystem::path file);

    // The application's store: "Preferences.json" in the persistent data folder.
    static KeyValueStore& Default();

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Throws std::filesystem::filesystem_error when the file cannot be written.
    void Save() const;

    const std::filesystem::path& File() const { return file_; }
    // True when the file was there but could not be read (and was moved aside): an empty store
    // then does not mean that nothing was ever stored.
    bool WasUnreadable() const { return wasUnreadable_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    bool wasUnreadable_ = false;
};

}  // namespace Engine
