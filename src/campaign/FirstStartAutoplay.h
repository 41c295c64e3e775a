#pragma once
// The first start's screens as --autoplay answers them: English, uploads allowed, and a profile
// named "Player". The decision for PracticeAutoplay::Settings::otherMenu, read from what the
// screen shows (the drop-down's caption, the toggle's tick, the field's text).
#include <optional>

#include "campaign/PracticeAutoplay.h"

namespace Spatium {

class Menu;

// What to do on the language, permissions or add-profile screen when it is the one shown; none
// for any other screen.
std::optional<BotAction> FirstStartAutoplayStep(Menu& shown);

}  // namespace Spatium
