/*
 * Keeps string pairs in memory between one load at construction and explicit saves. Lookups and
 * edits touch only the map, and Save rewrites the whole file from it, so edits not followed by
 * Save are lost. Nothing here locks, so threads sharing a store must coordinate.
 */
#include "engine/platform/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/FileHelpers.h"

namespace fs = std::filesystem;

namespace Engine {

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {
    std::error_code error;
    if (!fs::exists(file_, error)) return;
    try {
        const nlohmann::json object = nlohmann::json::parse(ReadFile(file_));
        if (!object.is_object()) throw std::invalid_argument("not a JSON object");
        // Filled separately so that a bad value halfway through leaves values_ empty rather than
        // partly loaded.
        std::map<std::string, std::string> values;
        for (const auto& [key, value] : object.items()) {
            if (!value.is_string()) throw std::invalid_argument("value of '" + key + "' is not a text");
            values[key] = value.get<std::string>();
        }
        values_ = std::move(values);
    } catch (const std::exception& e) {
        wasUnreadable_ = true;
        MoveAsideAndLog(file_, e.what());
    }
}

KeyValueStore& KeyValueStore::Default() {
    // Built on the first call, so the data path must be settled by then; later calls return the
    // same object.
    static KeyValueStore store(AppServices::PersistentDataPath() / "Preferences.json");
    return store;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::DeleteKey(const std::string& key) { values_.erase(key); }

void KeyValueStore::Save() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) object[key] = value;
    // A bare file name has no parent to create. Otherwise missing folders must exist before the
    // temporary file can be made beside the target.
    if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path());
    WriteFileAtomically(file_, object.dump());
}

}  // namespace Engine
