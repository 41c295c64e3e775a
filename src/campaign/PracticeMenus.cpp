/*
 * Fills two lookup tables in one call: template paths lead to the static builders of the menus and
 * their list rows, and menu types lead to those same template paths.
 */
#include "campaign/PracticeMenus.h"

#include "campaign/DifficultySelectMenu.h"
#include "campaign/LevelSelectMenu.h"
#include "campaign/PracticeMenu.h"
#include "ui/scores/ScoreRowTemplates.h"
#include "engine/core/Templates.h"
#include "ui/menus/MainMenuManager.h"

namespace Spatium {

void RegisterPracticeMenus() {
    Engine::Templates::Register(PracticeMenu::kTemplate, PracticeMenu::Build);
    Engine::Templates::Register(DifficultySelectMenu::kTemplate, DifficultySelectMenu::Build);
    Engine::Templates::Register(DifficultySelectMenu::kOptionRowTemplate, DifficultySelectMenu::BuildOptionRow);
    Engine::Templates::Register(LevelSelectMenu::kTemplate, LevelSelectMenu::Build);
    Engine::Templates::Register(LevelSelectMenu::kLevelButtonTemplate, LevelSelectMenu::BuildLevelButton);
    RegisterScoreRowTemplates();
    // The manager is given a path, not a builder, so each path here has to be the constant
    // registered with Engine::Templates above.
    MainMenuManager::RegisterViewTemplate(MenuType::PracticeView, PracticeMenu::kTemplate);
    MainMenuManager::RegisterViewTemplate(MenuType::LevelSelectView, LevelSelectMenu::kTemplate);
    MainMenuManager::RegisterViewTemplate(MenuType::DifficultySelectView, DifficultySelectMenu::kTemplate);
}

}  // namespace Spatium
