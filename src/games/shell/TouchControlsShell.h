#pragma once
// The shell game on touch screens: the on-screen control canvas with pause and mute, a button
// that skips the shuffle (shown while the shells are shuffled) and one that confirms the chosen
// shell (shown while a shell is to be chosen).
#include "engine/core/Handle.h"
#include "engine/ui/AndroidUIControlBase.h"
#include "engine/ui/Button.h"

namespace Spatium {

class ShellGameManager;
class ShellShuffler;

inline constexpr const char* kShellTouchControlsTemplate = "Prefabs/UI/AndroidUIControlShellGame";

class AndroidUIControlShellGame : public Engine::AndroidUIControlBase {
public:
    Engine::Handle<Engine::Button> skipButton;
    Engine::Handle<Engine::Button> selectButton;

    // Binds the buttons; without the game manager or the shuffler the controls remove themselves.
    void Start() override;
    void Update() override;

private:
    Engine::Handle<ShellGameManager> manager_;
    Engine::Handle<ShellShuffler> shuffler_;
};

// Registers the canvas template and creates the controls.
AndroidUIControlShellGame* CreateShellTouchControls();

}  // namespace Spatium
