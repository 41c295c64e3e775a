#pragma once
// The credits: who made the game and what it is built with.
#include "ui/menus/Menu.h"

namespace Spatium {

class CreditsMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/CreditsView";
};

// Registers the credits view's template for MenuType::CreditsView.
void RegisterCreditsViewTemplate();

}  // namespace Spatium
