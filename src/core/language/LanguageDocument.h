#pragma once
// One language file, parsed: the raw inner markup of every element that carries an "id"
// attribute, found by that id. The markup is cut from the file text as it stands (entities and
// child markup are kept), because the XML reader would decode entities.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Spatium {

class LanguageDocument {
public:
    // An empty document: every lookup misses.
    LanguageDocument() = default;

    // Parses a file's text. `sourceName` names the file in error messages.
    // Throws std::invalid_argument when the text is not well-formed XML or an id occurs twice.
    static LanguageDocument FromText(std::string_view text, std::string_view sourceName);

    // Reads the whole file, then parses it as above.
    // Throws InvalidOperationError when the file cannot be read.
    static LanguageDocument FromFile(const std::filesystem::path& path);

    // The inner markup of the element with this id, or nullptr.
    const std::string* Find(std::string_view id) const;

    // All ids, in the order of the file.
    const std::vector<std::string>& Ids() const { return ids_; }

    bool Empty() const { return ids_.empty(); }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> texts_;
    std::vector<std::string> ids_;
};

}  // namespace Spatium
