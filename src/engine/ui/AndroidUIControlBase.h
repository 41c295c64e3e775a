#pragma once
// The on-screen control canvas of a game on touch screens: a pause button that asks the in-game
// menu for the pause menu (visible only while the game is playing) and a mute button showing the
// player's mute state. The game layer connects the hooks to its audio manager and in-game menu.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class Button;

class AndroidUIControlBase : public Component {
public:
    struct Hooks {
        std::function<bool()> isGamePlaying;
        std::function<void()> callForPauseMenu;
        std::function<bool()> playerMutedSound;
        std::function<void(bool)> setPlayerMutedSound;
    };
    // Installed once by the game layer (the in-game menu manager and the audio manager).
    static inline Hooks hooks;

    Handle<Button> muteButton;
    Handle<Button> pauseButton;
    unsigned int soundON = 0;
    unsigned int soundOFF = 0;

    void Start() override;
    void Update() override;
    void ToggleIngameSound();

private:
    static bool Playing() { return hooks.isGamePlaying && hooks.isGamePlaying(); }
};

// Creates the on-screen control canvas from its template when it wakes.
class AndroidUIBasic : public Component {
public:
    std::string androidUICanvas;
    void Awake() override;
};

}  // namespace Engine
