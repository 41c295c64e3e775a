/*
 * Connects the game-facing menu, results, audio and text interfaces to the engine's services.
 * Results and audio calls fetch their manager each time and do without it when there is none,
 * while the menu is given at construction and held by handle. The free functions cover what a
 * scene needs at start: loading texts, following language changes and deciding on autoplay.
 */
#include "games/common/GameServiceParts.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "audio/AudioManager.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/BaseRunData.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {

IngameGameMenu::IngameGameMenu(IngameMenuManager* menu, bool quitAtGameOver, std::string gameName)
    : menu_(menu), quit_(quitAtGameOver), gameName_(std::move(gameName)) {}

// Without a menu nothing can pause the game, so it counts as playing until DeclareGameOver clears
// the flag.
bool IngameGameMenu::IsGamePlaying() const { return menu_ ? menu_->IsGamePlaying() : playing_; }

void IngameGameMenu::DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                     bool restartOverride) {
    playing_ = false;
    Engine::Log::Info(gameName_ + " game over: " + topBarText + " / " + statsText);
    if (menu_) menu_->DeclareGameOver(topBarText, statsText, restartOverride);
    if (quit_ && Engine::App::Current()) {
        // Release builds log nothing: the report of an autoplayed game, for whoever runs it.
        std::string oneLine = statsText;
        // Works on a copy, so the menu keeps its line breaks while the report stays on one line:
        // "A\nB" is printed as "A B".
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        std::printf("autoplay: %s game over: %s\n", gameName_.c_str(), oneLine.c_str());
        // Output to a pipe or file is normally buffered; flushing before Quit gets the report out
        // however the app then shuts down.
        std::fflush(stdout);
        Engine::App::Current()->Quit();
    }
}

float PersistenceGameResults::GetHighScoreForCurrentProfile(const BaseRunData& record) {
    const auto* store = PersistenceManager::Instance();
    // As the value for "no earlier result" it is below any finite score, so ChooseResultLine
    // treats a first run as a record even at 0 points.
    return store ? store->GetHighScoreForCurrentProfile(record) : -std::numeric_limits<float>::infinity();
}

float PersistenceGameResults::GetHighScore(const BaseRunData& record) {
    const auto* store = PersistenceManager::Instance();
    return store ? store->GetHighScore(record) : -std::numeric_limits<float>::infinity();
}

void PersistenceGameResults::CheckAchievementsForGame(AchievementType game, float score) {
    if (auto* store = PersistenceManager::Instance()) store->CheckAchievementsForGame(game, score);
}

void PersistenceGameResults::SendResult(const BaseRunData& record) {
    if (auto* store = PersistenceManager::Instance()) store->SendResult(&record);
}

void EngineGameAudio::PlaySound(const std::string& name) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(name);
}

void EngineGameAudio::UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& reference,
                                     AxisType axisType) {
    if (auto* audio = AudioManager::Instance()) audio->UpdatePosition(address, position, reference, axisType);
}

void EngineGameAudio::SetGameModeMutedSonification(bool muted) {
    if (auto* audio = AudioManager::Instance()) audio->SetGameModeMutedSonification(muted);
}

std::string LookUpGameText(const TextRequest& request) {
    try {
        return LanguageHelper::GetText(request.key, request.replacements);
    } catch (const std::out_of_range&) {
        // A missing text must not stop the game; the key still says what is meant.
        return KeyText(request);
    }
}

void EnsureGameTexts() {
    // Finding this one key is taken as proof that the texts are loaded, which makes a second call
    // return at once. Renaming it in the language file would cause a reload on each call.
    if (LanguageHelper::Document().Find("game_Round")) return;
    try {
        LanguageHelper::GetXmlLanguageDocument();
    } catch (const std::exception& error) {
        // Loading problems end here as a warning; LookUpGameText then shows keys in place of
        // texts.
        Engine::Log::Warning(std::string("game without texts: ") + error.what());
    }
}

Engine::Subscription SubscribeGameLanguageChanged(std::function<void()> handler) {
    PersistenceManager* store = PersistenceManager::Instance();
    // The caller owns the returned subscription and has to keep it for as long as the handler
    // should be called. Without a store it gets an empty one, so it needs no special case.
    return store ? store->SubscribeLanguageChanged(std::move(handler)) : Engine::Subscription{};
}

bool GameAutoplayWanted(bool sceneWish) {
    // The scene's wish is tested first and suffices even with no app running; a false wish cannot
    // switch off the app's option.
    return sceneWish || (Engine::App::Current() && Engine::App::Current()->options().autoplay);
}

}  // namespace Spatium
