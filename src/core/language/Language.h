#pragma once
// The languages the game speaks. Stored in the settings as its number, so the values are fixed.
#include <cstdint>
#include <string_view>

namespace Spatium {

enum class Language : std::int32_t { English = 0, German = 1, Undefined = 2 };

// "English", "German" or "Undefined" (also used in error messages).
std::string_view LanguageName(Language language);

// The language file of a language: "german.xml" for German, "english.xml" for everything else.
std::string_view LanguageFileName(Language language);

}  // namespace Spatium
