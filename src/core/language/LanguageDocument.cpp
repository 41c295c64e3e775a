/*
 * Uses pugixml to check the text and locate the elements, then cuts their content out of the
 * original bytes. FromFile reads the bytes and passes them to FromText, which walks the tree and
 * has ContentRange scan from each element's offset. This works because parser and scan see the
 * same UTF-8 bytes, so any change to the text must come before the parse. The map for Find and the
 * list for Ids are filled together, one entry per id.
 */
#include "core/language/LanguageDocument.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "common/Errors.h"

namespace Spatium {
namespace {

// Position just past the '>' that closes the tag starting at or before `pos`; quoted attribute
// values may hold '>' themselves.
std::size_t SkipTag(std::string_view text, std::size_t pos) {
    // Holds the quote character that opened the current value, or 0 outside one. An apostrophe
    // within double quotes therefore does not end the value.
    char quote = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return pos + 1;
        }
    }
    return std::string_view::npos;
}

// A missing terminator is passed on as npos; adding the length to it would wrap round to a small,
// wrong position. The check at the end of ContentRange's loop turns it into an error.
std::size_t SkipPast(std::string_view text, std::size_t pos, std::string_view terminator) {
    const std::size_t end = text.find(terminator, pos);
    return end == std::string_view::npos ? end : end + terminator.size();
}

// The [begin, end) range of an element's content. `nameOffset` points at the element's name,
// just after its '<'. The text is known to be well-formed (the parser accepted it), so a plain
// scan that counts nested elements finds the matching end tag.
std::pair<std::size_t, std::size_t> ContentRange(std::string_view text, std::size_t nameOffset) {
    const std::size_t startTagEnd = SkipTag(text, nameOffset);
    if (startTagEnd == std::string_view::npos) throw std::logic_error("unterminated start tag");
    // An empty range, so Find later returns a pointer to an empty string for this id and not
    // nullptr.
    if (text[startTagEnd - 2] == '/') return {startTagEnd, startTagEnd};  // <text id="x"/>

    // Counts the child elements still open. With one child, its start tag raises the depth to 1
    // and its end tag lowers it to 0; the next end tag, met at 0, closes the element itself.
    int depth = 0;
    std::size_t pos = startTagEnd;
    while (true) {
        pos = text.find('<', pos);
        if (pos == std::string_view::npos) throw std::logic_error("missing end tag");
        const std::string_view rest = text.substr(pos);
        // Comments, CDATA and processing instructions may hold angle brackets that are no tags, so
        // they are skipped whole, before the general case could count them.
        if (rest.starts_with("<!--")) {
            pos = SkipPast(text, pos + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            pos = SkipPast(text, pos + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            pos = SkipPast(text, pos + 2, "?>");
        } else if (rest.starts_with("</")) {
            if (depth == 0) return {startTagEnd, pos};
            --depth;
            pos = SkipTag(text, pos);
        } else {
            const std::size_t end = SkipTag(text, pos + 1);
            if (end == std::string_view::npos) throw std::logic_error("unterminated tag");
            // A self-closing tag has no end tag to lower the depth again.
            if (text[end - 2] != '/') ++depth;
            pos = end;
        }
        if (pos == std::string_view::npos) throw std::logic_error("unterminated markup");
    }
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

LanguageDocument LanguageDocument::FromText(std::string_view text, std::string_view sourceName) {
    // A byte-order mark would shift every offset the parser reports; it carries no text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    pugi::xml_document xml;
    // load_buffer parses a copy, so `text` stays unchanged for the cutting below. The encoding is
    // fixed to keep the reported offsets in bytes of this text.
    const pugi::xml_parse_result parsed =
        xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        std::ostringstream message;
        message << "Language file " << Quoted(sourceName) << " is not well-formed: "
                << parsed.description() << " at byte " << parsed.offset;
        throw std::invalid_argument(message.str());
    }

    LanguageDocument document;
    std::vector<pugi::xml_node> pending{xml.document_element()};
    // Depth-first in document order, so Ids() follows the file.
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        // Elements without an id are passed over, but their children are still visited. An element
        // with an id inside another gets its own entry and also stays in the outer one's markup.
        if (const pugi::xml_attribute id = node.attribute("id")) {
            const std::string key = id.value();
            const std::ptrdiff_t offset = node.offset_debug();
            if (offset < 0) throw std::logic_error("XML reader gave no offset for " + Quoted(key));
            const auto [begin, end] = ContentRange(text, static_cast<std::size_t>(offset));
            // emplace does not overwrite, so a false result reveals the repeated id.
            if (!document.texts_.emplace(key, std::string(text.substr(begin, end - begin))).second) {
                throw std::invalid_argument("Language file " + Quoted(sourceName) + " holds the id " +
                                            Quoted(key) + " more than once");
            }
            document.ids_.push_back(key);
        }
        std::vector<pugi::xml_node> children;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) children.push_back(child);
        }
        // Pushed in reverse because the stack pops from the back: children A, B, C go in as C, B,
        // A and come out as A, B, C.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return document;
}

LanguageDocument LanguageDocument::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InvalidOperationError("Language file '" + path.string() + "' cannot be read");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw InvalidOperationError("Language file '" + path.string() + "' cannot be read");
    // An empty file gets this far and is refused by the parser, since XML needs a document
    // element.
    return FromText(content.str(), path.string());
}

const std::string* LanguageDocument::Find(std::string_view id) const {
    // The transparent hash and comparison let a string_view be looked up without building a
    // std::string. The returned pointer lasts no longer than the document's entries.
    const auto it = texts_.find(id);
    return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace Spatium
