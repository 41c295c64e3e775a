#pragma once
// The submarine game's services on the real subsystems: the profile store (the record itself is
// stored) and a HUD on the interface toolkit; menu and audio are the games' shared parts.
#include <memory>

#include "engine/core/Handle.h"
#include "games/submarine/SubmarineServices.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Spatium {

class LivesDisplay;

class PersistenceSubmarineResults : public ISubmarineResults {
public:
    float GetHighScoreForCurrentProfile(const SubmarineGameRunData& run) override;
    float GetHighScore(const SubmarineGameRunData& run) override;
    void CheckAchievementsForGame(float score) override;
    void SendResult(const SubmarineGameRunData& run) override;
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
