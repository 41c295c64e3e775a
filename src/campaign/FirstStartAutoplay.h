#pragma once
// The first start's screens as --autoplay answers them: English, uploads allowed, and a profile
// named "Player". A step for PracticeAutoplay::Settings::otherMenu.
namespace Spatium {

class Menu;

// Acts on the language, permissions or add-profile screen when it is the one shown; false for
// any other screen.
bool FirstStartAutoplayStep(Menu& shown);

}  // namespace Spatium
