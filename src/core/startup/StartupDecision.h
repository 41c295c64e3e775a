#pragma once
// The start-up choices of the game manager, as a plain function of what is stored: the language
// on a first start, the first menu, and what happens to the profiles.
#include <optional>
#include <string>

#include "core/language/Language.h"
#include "core/startup/MenuType.h"

namespace Spatium {

struct StartupState {
    Language language = Language::Undefined;
    std::string systemLanguage;  // the operating system's language as an English name ("German")
    bool hasAskedForPermissions = false;
    bool hasCurrentProfile = false;
    bool hasAnyProfile = false;
};

struct StartupDecision {
    std::optional<Language> languageToSet;  // set on a first start only
    MenuType firstMenu = MenuType::MainView;
    bool selectFirstProfile = false;        // make the first profile of the table current
    bool firstProfileCreation = false;      // lead the player through creating the first profile
};

StartupDecision DecideStartup(const StartupState& state);

}  // namespace Spatium
