/*
 * Connects the score views to the menus in one call. Row and entry templates are registered first,
 * then each view's builder under its template path, then the menu type that leads to that path.
 * The profile openers complete the chain by passing a profile name to a finished panel.
 */
#include "ui/scores/ScoresMenus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/profiles/ProfileViewOpeners.h"
#include "ui/scores/AchievementEntry.h"
#include "ui/scores/HighScoreMenu.h"
#include "ui/scores/ScoreRowTemplates.h"
#include "ui/scores/ShowAchievementsMenu.h"
#include "ui/scores/ShowProfileScoresMenu.h"

namespace Spatium {

void RegisterScoresMenus() {
    RegisterScoreRowTemplates();
    RegisterAchievementTemplate();
    Engine::Templates::Register(HighScoreMenu::kTemplate, HighScoreMenu::Build);
    Engine::Templates::Register(ShowProfileScoresMenu::kTemplate, ShowProfileScoresMenu::Build);
    Engine::Templates::Register(ShowAchievementsMenu::kTemplate, ShowAchievementsMenu::Build);
    MainMenuManager::RegisterViewTemplate(MenuType::HighscoreView, HighScoreMenu::kTemplate);
    MainMenuManager::RegisterViewTemplate(MenuType::ShowProfileScoresView, ShowProfileScoresMenu::kTemplate);
    MainMenuManager::RegisterViewTemplate(MenuType::AchievementsView, ShowAchievementsMenu::kTemplate);
    // The opener receives a plain panel, so the view is looked up on it; a panel without that
    // component is left alone.
    RegisterProfileViewOpener(MenuType::ShowProfileScoresView, [](Engine::GameObject* panel, const std::string& name) {
        if (auto* menu = panel->GetComponent<ShowProfileScoresMenu>()) menu->ShowProfile(name);
    });
    RegisterProfileViewOpener(MenuType::AchievementsView, [](Engine::GameObject* panel, const std::string& name) {
        if (auto* menu = panel->GetComponent<ShowAchievementsMenu>()) menu->ShowAchievementsForProfile(name);
    });
}

}  // namespace Spatium
