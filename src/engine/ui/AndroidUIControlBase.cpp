/*
 * Connects the pause and mute buttons to the game's hooks and makes their look follow the game's
 * state every frame. The mute state is not stored here but read back through a hook, so changes
 * made elsewhere show too.
 */
#include "engine/ui/AndroidUIControlBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Engine {

void AndroidUIControlBase::Start() {
    if (Button* pause = pauseButton.Get()) {
        // The hook is looked up at the click, so it may be installed after Start.
        pause->onClick.AddListener([] {
            if (hooks.callForPauseMenu) hooks.callForPauseMenu();
        });
    }
    if (Button* mute = muteButton.Get()) {
        // A handle instead of a plain pointer lets the listener do nothing once this component is
        // gone.
        Handle<AndroidUIControlBase> self(this);
        mute->onClick.AddListener([self] {
            if (AndroidUIControlBase* s = self.Get()) s->ToggleIngameSound();
        });
    }
}

void AndroidUIControlBase::Update() {
    if (Button* mute = muteButton.Get()) {
        const bool muted = hooks.playerMutedSound && hooks.playerMutedSound();
        if (Image* image = mute->gameObject()->GetComponent<Image>()) image->texture = muted ? soundOFF : soundON;
    }
    if (Button* pause = pauseButton.Get()) {
        const bool playing = Playing();
        if (pause->gameObject()->activeSelf() != playing) pause->gameObject()->SetActive(playing);
    }
}

void AndroidUIControlBase::ToggleIngameSound() {
    // Needs both hooks, since the new state is the opposite of the one read.
    if (!Playing() || !hooks.playerMutedSound || !hooks.setPlayerMutedSound) return;
    hooks.setPlayerMutedSound(!hooks.playerMutedSound());
}

void AndroidUIBasic::Awake() {
    if (!androidUICanvas.empty()) Templates::Instantiate(androidUICanvas);
}

}  // namespace Engine
