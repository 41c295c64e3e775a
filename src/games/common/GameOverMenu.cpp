/*
 * Reports game over to the log, then to the menu if there is one, and last asks the app to quit
 * when constructed to do so.
 */
#include "games/common/GameOverMenu.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {

IngameGameOverMenu::IngameGameOverMenu(IngameMenuManager* menu, bool quitAtGameOver)
    : menu_(menu), quit_(quitAtGameOver) {}

bool IngameGameOverMenu::IsGamePlaying() const { return menu_ ? menu_->IsGamePlaying() : playing_; }

void IngameGameOverMenu::DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                         bool restartOverride) {
    // Cleared even when a menu exists, because IsGamePlaying answers from this flag whenever menu_
    // tests empty.
    playing_ = false;
    Engine::Log::Info("game over: " + topBarText + " / " + statsText);
    if (menu_) menu_->DeclareGameOver(topBarText, statsText, restartOverride);
    if (quit_ && Engine::App::Current()) Engine::App::Current()->Quit();
}

}  // namespace Spatium
