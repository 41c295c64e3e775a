#pragma once
// Numbers as a player reads them in their language: German writes a decimal comma ("18,4").
// Only texts put on screen go through here; stored and sent numbers keep their culture-free form
// ("18.4"), so a save or an upload never depends on the player's language.
#include <string>
#include <string_view>

#include "core/language/Language.h"

namespace Spatium {

// The culture-free number text in the language's form; a text that is not a plain number
// ("xy", "5 x 4") comes back unchanged.
std::string ShownNumber(std::string_view cultureFree, Language language);
// The same in the current language.
std::string ShownNumber(std::string_view cultureFree);

}  // namespace Spatium
