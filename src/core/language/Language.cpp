/*
 * Turns a Language into the fixed texts that stand for it, with a fallback for numbers outside the
 * enum, such as 7.
 */
#include "core/language/Language.h"

namespace Spatium {

std::string_view LanguageName(Language language) {
    switch (language) {
        case Language::English: return "English";
        case Language::German: return "German";
        case Language::Undefined: return "Undefined";
    }
    return "Undefined";
}

std::string_view LanguageFileName(Language language) {
    return language == Language::German ? "german.xml" : "english.xml";
}

}  // namespace Spatium
