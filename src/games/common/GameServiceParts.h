#pragma once
// The real services of GameServices.h as a game scene wires them: the in-game menu, the profile
// store, the audio manager, the language file.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "games/common/GameServices.h"

namespace Spatium {

class IngameMenuManager;

// The in-game menu's pause and game-over state. quitAtGameOver: an autoplayed game ends the app.
class IngameGameMenu : public IGameMenu {
public:
    IngameGameMenu(IngameMenuManager* menu, bool quitAtGameOver, std::string gameName);
    bool IsGamePlaying() const override;
    void DeclareGameOver(const std::string& topBarText, const std::string& statsText, bool restartOverride) override;

private:
    Engine::Handle<IngameMenuManager> menu_;
    bool quit_;
    std::string gameName_;
    bool playing_ = true;
};

class PersistenceGameResults : public IGameResults {
public:
    float GetHighScoreForCurrentProfile(const BaseRunData& record) override;
    float GetHighScore(const BaseRunData& record) override;
    void CheckAchievementsForGame(AchievementType game, float score) override;
    void SendResult(const BaseRunData& record) override;
};

// Sounds and sonification on the audio manager (silent while there is none).
class EngineGameAudio : public IGameAudio {
public:
    void PlaySound(const std::string& name) override;
    void UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& reference,
                        AxisType axisType) override;
    void SetGameModeMutedSonification(bool muted) override;
};

// LanguageHelper's text; a missing one gives its key and replacements instead of stopping the game.
std::string LookUpGameText(const TextRequest& request);
// A scene started directly (before the start-up read the texts) reads them itself.
void EnsureGameTexts();
// Follows the profile store's language; without a store nothing is subscribed.
Engine::Subscription SubscribeGameLanguageChanged(std::function<void()> handler);
// The app's --autoplay, or the scene's own wish.
bool GameAutoplayWanted(bool sceneWish);

}  // namespace Spatium
