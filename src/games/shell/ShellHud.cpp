/*
 * Builds the on-screen panels of the shell game and keeps them in step with the manager by polling
 * it. Create hands the axes label and the lives display over to the manager, which writes to them
 * itself, while the HUD's own Update handles the score and the hint line. ShellHighlight works
 * separately on each shell that carries it, easing its size and glow towards the shell's current
 * state.
 */
#include "games/shell/ShellHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameManager.h"

namespace Spatium {

namespace {
const glm::vec4 kPanel{0.12f, 0.09f, 0.06f, 0.72f};
const glm::vec4 kLight{0.98f, 0.95f, 0.88f, 1.0f};
const glm::vec4 kAccent{0.99f, 0.78f, 0.35f, 1.0f};

// The text starts empty and centred in its parent; callers that want it elsewhere place it again.
Engine::Text* Label(Engine::Transform* parent, const char* name, float size, Engine::TextAnchor anchor,
                    glm::vec4 colour, glm::vec2 box) {
    Engine::Text* text = Engine::Ui::CreateText(parent, name, "", size, anchor);
    text->color = colour;
    Engine::RectOf(text->gameObject())->Place({0.5f, 0.5f}, {0, 0}, box);
    return text;
}
}  // namespace

// Without a lookup the key itself is shown.
std::string ShellHud::Text(const std::string& key) const { return texts ? texts({key, {}}) : key; }

// Call it before the manager's Start, which sets the default number of lives on the display only
// once and fills the axes label for the first round.
ShellHud* ShellHud::Create(ShellGameManager& manager, const GameTextLookup& texts) {
    using namespace Engine;
    GameObject* canvas = Ui::CreateCanvas("ShellHud", 10);
    Transform* root = canvas->transform();
    auto* hud = canvas->AddComponent<ShellHud>();
    hud->manager = &manager;
    hud->texts = texts;

    Image* scorePanel = Ui::CreatePanel(root, "ScorePanel", kPanel);
    scorePanel->cornerRadius = 12.0f;
    Engine::RectOf(scorePanel->gameObject())->Place({0, 0}, {30, 30}, {330, 80});
    Engine::Text* scoreCaption =
        Label(scorePanel->transform(), "ScoreCaption", 40.0f, TextAnchor::MiddleLeft, kLight, {180, 80});
    scoreCaption->text = hud->Text("game_ShellScore");
    Engine::RectOf(scoreCaption->gameObject())->Place({0, 0.5f}, {24, 0}, {180, 80});
    Engine::Text* total = Label(scorePanel->transform(), "ScoreText", 40.0f, TextAnchor::MiddleRight, kAccent, {120, 80});
    Engine::RectOf(total->gameObject())->Place({1, 0.5f}, {-24, 0}, {120, 80});
    // The change drops out under the panel and fades (IntDeltaText moves it).
    Engine::Text* delta = Label(scorePanel->transform(), "ScoreDelta", 36.0f, TextAnchor::MiddleRight, kLight, {120, 60});
    Engine::RectOf(delta->gameObject())->Place({1, 1}, {0, 0}, {120, 60});
    // The component moves both texts: the total and the change beside it.
    hud->score = scorePanel->gameObject()->AddComponent<IntDeltaText>();
    hud->score->tmp = total;
    hud->score->tmpDelta = delta;

    Image* axesPanel = Ui::CreatePanel(root, "AxesPanel", kPanel);
    axesPanel->cornerRadius = 12.0f;
    Engine::RectOf(axesPanel->gameObject())->Place({0.5f, 0}, {0, 30}, {520, 80});
    manager.axisUIName = Label(axesPanel->transform(), "AxesText", 38.0f, TextAnchor::MiddleCenter, kAccent, {520, 80});

    Image* livesPanel = Ui::CreatePanel(root, "LivesPanel", kPanel);
    livesPanel->cornerRadius = 12.0f;
    Engine::RectOf(livesPanel->gameObject())->Place({1, 0}, {-30, 30}, {560, 80});
    Engine::Text* caption =
        Label(livesPanel->transform(), "LivesCaption", 40.0f, TextAnchor::MiddleLeft, kLight, {140, 80});
    caption->text = hud->Text("game_Lives");
    Engine::RectOf(caption->gameObject())->Place({0, 0.5f}, {24, 0}, {140, 80});
    LivesDisplay* lives = LivesDisplay::Create(livesPanel->transform());
    Engine::RectOf(lives->gameObject())->Place({1, 0.5f}, {-16, 0}, {390, 56});
    manager.livesDisplay = lives;

    Image* hintPanel = Ui::CreatePanel(root, "HintPanel", kPanel);
    hintPanel->cornerRadius = 12.0f;
    Engine::RectOf(hintPanel->gameObject())->Place({0.5f, 1}, {0, -36}, {760, 76});
    hud->hint = Label(hintPanel->transform(), "HintText", 36.0f, TextAnchor::MiddleCenter, kLight, {760, 76});
    return hud;
}

void ShellHud::Update() {
    if (!manager) return;
    // The score is passed on only when it differs from the one shown, so several changes between
    // two frames appear as one.
    if (score && manager->Score() != shownScore_) {
        shownScore_ = manager->Score();
        score->SetNumber(shownScore_);
    }
    const int state = static_cast<int>(manager->GameState());
    // The choice is explained for the way the player last used: pointer or keys and pads.
    const bool forKeys = Engine::InputManager::Instance().lastInputFromKeyboardOrController();
    // The hint is rebuilt when the game state changes or the player switches between pointer and
    // keys, not on every frame.
    if (hint && (state != shownState_ || forKeys != shownForKeys_)) {
        shownState_ = state;
        shownForKeys_ = forKeys;
        using S = ShellGameManager::ShellGameState;
        const auto s = static_cast<S>(state);
        const char* pick = forKeys ? "game_ShellPickKeys" : "game_ShellPick";
        // Select explains how to pick, and the states after it have no hint. What remains is
        // Intro, Spawn and Shuffle, where the player is told to follow the shells.
        const char* key = s == S::Select ? pick : (s == S::Reveal || s == S::NextRound || s == S::GameOver)
                                                                 ? ""
                                                                 : "game_ShellFollow";
        hint->text = *key ? Text(key) : std::string();
        // Hides the whole panel with its background, not just the text. This component sits on the
        // canvas, so its Update keeps running and can show the panel again.
        if (hint->transform()->parent()) hint->transform()->parent()->gameObject()->SetActive(*key != '\0');
    }
}

// Does nothing unless it sits on the same object as a ShellBehaviour.
void ShellHighlight::Update() {
    auto* shell = gameObject()->GetComponent<ShellBehaviour>();
    if (!shell) return;
    // Read from the animator flag and not from the manager, so a shell picked during the shuffle
    // is not lifted until it is really marked.
    const bool selected = shell->shellAnimator && shell->shellAnimator->GetBool(ShellBehaviour::kSelectedFlag);
    // Selection wins over hovering, and a revealed shell no longer reacts to the pointer.
    const float goal = selected ? 1.0f : (shell->IsHovering() && !shell->IsRevealed() ? 0.4f : 0.0f);
    // Covers a share of the remaining way each frame: at 60 frames a second 0.2 of it, so from 0
    // towards 1 it goes 0.2, then 0.36. The cap keeps a frame longer than 1/12 second from
    // overshooting. Unscaled time lets it move even when game time is slowed or stopped.
    lift_ += (goal - lift_) * std::min(1.0f, Engine::Time::unscaledDeltaTime() * 12.0f);
    // Sets the scale outright, so any other local scale on the model is overwritten. Full lift
    // gives 1.12, hovering 1.048.
    if (model) model->transform()->SetLocalScale(glm::vec3(1.0f + 0.12f * lift_));
    if (material) material->emissive = glm::vec3(0.42f, 0.3f, 0.06f) * lift_;
}

}  // namespace Spatium
