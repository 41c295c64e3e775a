#pragma once
// A bot that plays the shell game as a person does: it sees which shell the nut drops under,
// follows that shell with its eyes through the swaps — losing it to the swap partner with a
// chance per swap — and, when the choice is asked for, clicks or taps the shell it believes in
// and clicks or taps it again to confirm (a touch player with the on-screen select button). A
// keyboard or pad player pushes the arrows or the stick towards that shell until it is the chosen
// one and presses Return or pad A. It acts through the bot input driver only.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "games/shell/ShellGameManager.h"

namespace Spatium {

class BotInput;

class ShellAutoplay : public Engine::Component {
public:
    struct Settings {
        float loseChance = 0.08f;   // chance per swap of the followed shell to follow the partner instead
        float thinkSeconds = 0.5f;  // from the start of the choice to the first click
        std::uint32_t seed = 1;
    };

    explicit ShellAutoplay(Settings settings);
    ShellAutoplay() : ShellAutoplay(Settings{}) {}

    void Attach(ShellGameManager* manager) { manager_ = manager; }
    std::int32_t Picks() const { return picks_; }
    std::int32_t LostTrack() const { return lost_; }

    void Update() override;

private:
    void Follow();
    void PlayWithKeys(BotInput& input, ShellBehaviour& target);
    static glm::vec2 ScreenPointOf(const glm::vec3& world);

    Settings settings_;
    Engine::Handle<ShellGameManager> manager_;
    std::mt19937 random_;
    Engine::Handle<ShellBehaviour> followed_;
    std::vector<Engine::Handle<ShellBehaviour>> wasSwapping_;
    std::int32_t round_ = -1;
    double selectStart_ = -1.0;
    int clicks_ = 0;
    bool steering_ = false;
    int pushes_ = 0;
    std::int32_t picks_ = 0;
    std::int32_t lost_ = 0;
};

}  // namespace Spatium
