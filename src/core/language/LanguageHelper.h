#pragma once
// Texts in the chosen language, looked up by key in the language file of that language. One text
// document serves the whole application; it is (re)loaded at start-up and on every language
// change.
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/language/Language.h"
#include "core/language/LanguageDocument.h"

namespace Spatium {

class LanguageSettings;

class LanguageHelper {
public:
    // Reads the file of the current language whole and replaces the text document with it. When
    // the file is missing or not well-formed the error is thrown and the previous document stays.
    static void GetXmlLanguageDocument();

    // The text for the key: the element's markup as it stands in the file, with "\n" turned into
    // a line feed and "\u003C" / "\u003E" into angle brackets. Throws std::out_of_range
    // "For language '<language>' the key '<key>' does not exits!" when the key is unknown.
    static std::string GetText(std::string_view key);
    // The same, then "{0}", "{1}", ... replaced in turn by the given texts.
    static std::string GetText(std::string_view key, std::span<const std::string> replaces);
    static std::string GetText(std::string_view key, std::initializer_list<std::string> replaces);

    // The owner of the current language; nullptr restores the built-in in-memory owner.
    // The owner must outlive its registration.
    static void SetLanguageSettings(LanguageSettings* settings);
    static LanguageSettings& Settings();
    static Language CurrentLanguage();

    // Where a language's file lies: <streaming assets>/lang/<file name>.
    static std::filesystem::path LanguageFilePath(Language language);

    static const LanguageDocument& Document();
    // Replaces the document directly (tools and tests that bring their own texts).
    static void SetDocument(LanguageDocument document);
};

}  // namespace Spatium
