/*
 * Builds the shell game's touch canvas from a template and links its two extra buttons to the
 * game. CreateShellTouchControls registers the builder and instantiates it. The builder leaves
 * both buttons hidden, Start binds them to the manager and the shuffler, and Update then shows or
 * hides them by the game state.
 */
#include "games/shell/TouchControlsShell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/common/TouchCanvas.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellShuffler.h"

namespace Spatium {

using State = ShellGameManager::ShellGameState;

void AndroidUIControlShellGame::Start() {
    AndroidUIControlBase::Start();
    manager_ = ShellGameManager::Instance();
    shuffler_ = ShellShuffler::Instance();
    // Both must exist before this runs. The early return leaves the two game buttons without
    // listeners.
    if (!manager_ || !shuffler_) {
        DestroySelf();
        return;
    }
    // The skip button skips whatever the game's own setting for "Submit" is.
    if (skipButton) skipButton->onClick.AddListener([this] {
        if (shuffler_) shuffler_->SkipShuffle();
    });
    if (selectButton) selectButton->onClick.AddListener([this] {
        if (manager_) manager_->ConfirmAndroidShellSelection();
    });
}

void AndroidUIControlShellGame::Update() {
    AndroidUIControlBase::Update();
    if (!manager_) return;
    // Compares first, so SetActive is called on a change and not on every frame. A missing button
    // is skipped.
    auto show = [](Engine::Handle<Engine::Button>& button, bool shown) {
        if (button && button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
    };
    // The state has one value at a time, so at most one of the two shows. They rely on this, as
    // both are placed at the same corner offset and would overlap.
    show(skipButton, manager_->GameState() == State::Shuffle);
    show(selectButton, manager_->GameState() == State::Select);
}

namespace {

Engine::GameObject* BuildTouchControls(Engine::Transform* parent) {
    using namespace Engine;
    GameObject* canvas = CreateTouchCanvas(parent, "AndroidUIControlShellGame");
    auto* controls = canvas->AddComponent<AndroidUIControlShellGame>();
    Transform* root = canvas->transform();
    const PauseAndMute buttons = CreatePauseAndMuteButtons(root);
    controls->pauseButton = buttons.pause;
    controls->muteButton = buttons.mute;
    Button* skip = Ui::CreateButton(root, "SkipButton", "\u25B6\u25B6");
    RectOf(skip->gameObject())->Place({1.0f, 1.0f}, {-40.0f, -40.0f}, {220.0f, 110.0f});
    skip->gameObject()->SetActive(false);
    controls->skipButton = skip;
    Button* select = Ui::CreateButton(root, "SelectButton", "\u2714");
    RectOf(select->gameObject())->Place({1.0f, 1.0f}, {-40.0f, -40.0f}, {220.0f, 220.0f});
    select->gameObject()->SetActive(false);
    controls->selectButton = select;
    return canvas;
}

}  // namespace

AndroidUIControlShellGame* CreateShellTouchControls() {
    // Later calls find the template and do not register it again.
    if (!Engine::Templates::Has(kShellTouchControlsTemplate)) {
        Engine::Templates::Register(kShellTouchControlsTemplate, BuildTouchControls);
    }
    Engine::GameObject* canvas = Engine::Templates::Instantiate(kShellTouchControlsTemplate);
    // Null when the template gives no canvas, so callers must check the result.
    return canvas ? canvas->GetComponent<AndroidUIControlShellGame>() : nullptr;
}

}  // namespace Spatium
