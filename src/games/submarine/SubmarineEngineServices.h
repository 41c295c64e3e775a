#pragma once
// The submarine game's services on the real subsystems: the profile store (the record itself is
// stored), the in-game menu, the audio manager and a HUD on the interface toolkit.
#include <memory>

#include "engine/core/Handle.h"
#include "games/submarine/SubmarineServices.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Spatium {

class IngameMenuManager;
class LivesDisplay;

class PersistenceSubmarineResults : public ISubmarineResults {
public:
    float GetHighScoreForCurrentProfile(const SubmarineGameRunData& run) override;
    float GetHighScore(const SubmarineGameRunData& run) override;
    void CheckAchievementsForGame(float score) override;
    void SendResult(const SubmarineGameRunData& run) override;
};

// The in-game menu's pause and game-over state; with quitAtGameOver the app ends at game over.
class IngameSubmarineMenu : public ISubmarineMenu {
public:
    IngameSubmarineMenu(IngameMenuManager* menu, bool quitAtGameOver);
    bool IsGamePlaying() const override;
    void DeclareGameOver(const std::string& topBarText, const std::string& statsText, bool restartOverride) override;

private:
    Engine::Handle<IngameMenuManager> menu_;
    bool quit_;
    bool playing_ = true;
};

class EngineSubmarineAudio : public ISubmarineAudio {
public:
    void PlaySound(const std::string& name) override;
    void UpdatePosition(SubmarineSound address, const glm::vec3& position, const glm::vec3& referenceSize,
                        AxisType axisType) override;
    void SetGameModeMutedSonification(bool muted) override;
};

class SubmarineHud : public ISubmarineHud {
public:
    explicit SubmarineHud(const SubmarineTextLookup& texts);
    void SetLives(std::int32_t lives, std::int32_t maxLives) override;
    void SetCharge(float seconds, float maxSeconds) override;
    void SetCounter(const std::string& text) override;
    void SetAxisName(const std::string& text) override;

private:
    Engine::Handle<LivesDisplay> lives_;
    Engine::Handle<Engine::Image> chargeFill_;
    Engine::Handle<Engine::Image> chargeBackground_;
    Engine::Handle<Engine::Text> counter_;
    Engine::Handle<Engine::Text> axis_;
};

}  // namespace Spatium
