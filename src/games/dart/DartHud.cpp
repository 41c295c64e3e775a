/*
 * Builds the dart game's HUD once, in the constructor, and afterwards only changes the parts it
 * kept handles to. The setters write texts, the fill and the lives, and switch whole panels on or
 * off; each does nothing for a part whose handle is empty. The timer panel is the exception to the
 * fixed layout: a small component on the canvas places it anew in every late update, so it follows
 * changes of the canvas width.
 */
#include "games/dart/DartHud.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/display/LivesDisplay.h"

namespace Spatium {

namespace {
const glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.72f};
const glm::vec4 kLight{0.96f, 0.96f, 0.98f, 1.0f};

// The top row: round panel at the left, lives at the right, the timer between them.
constexpr float kEdge = 30.0f;
// Least space between the timer and a neighbour once the row gets tight.
constexpr float kGap = 20.0f;
constexpr float kRoundWidth = 300.0f;
constexpr float kLivesWidth = 560.0f;
constexpr float kTimerWidth = 520.0f;

// Keeps the timer clear of its neighbours: centred while the row is wide enough (16:9), else in
// the middle of the room between them, as narrow as that room (4:3 and narrower windows).
class TimerFit : public Engine::Component {
public:
    // Sits on the canvas object, whose size it reads, and holds the timer by handle, so a missing
    // timer only skips the update.
    explicit TimerFit(Engine::RectTransform* timer) : timer_(timer) {}
    void LateUpdate() override {
        Engine::RectTransform* timer = timer_.Get();
        auto* canvas = gameObject()->GetComponent<Engine::Canvas>();
        if (!timer || !canvas) return;
        const float width = canvas->canvasSize().x;
        // The free room runs from 350 to the canvas width minus 610. It is lopsided because the
        // lives panel is wider than the round panel.
        const float left = kEdge + kRoundWidth + kGap;
        const float right = width - kEdge - kLivesWidth - kGap;
        float size = kTimerWidth;
        float x = (width - size) * 0.5f;
        // Examples: at width 1920 the timer spans 700 to 1220, inside 350 to 1310, and stays
        // centred. At 1440 it would end at 980, past 830, so it becomes 480 wide and starts at
        // 350. At 1600 it keeps its 520 and moves to 410.
        if (x < left || x + size > right) {
            // Below a width of 960 no room is left between the neighbours; the size then stops at
            // 0 instead of turning negative.
            size = std::max(0.0f, std::min(kTimerWidth, right - left));
            x = left + (right - left - size) * 0.5f;
        }
        // Anchors and pivot go to the top left corner so that x, worked out from the left edge,
        // can be used directly. This replaces the centred placement the constructor gave the
        // panel.
        timer->anchorMin = timer->anchorMax = timer->pivot = {0.0f, 0.0f};
        timer->anchoredPosition = {x, kEdge};
        timer->sizeDelta = {size, 80.0f};
    }

private:
    Engine::Handle<Engine::RectTransform> timer_;
};

}  // namespace

// Fixed captions are looked up here and not again, so texts has to be ready by now; an empty
// lookup falls back to the English words.
DartHud::DartHud(const GameTextLookup& texts) {
    using namespace Engine;
    GameObject* canvas = Ui::CreateCanvas("DartHud", 10);
    Transform* root = canvas->transform();

    Image* roundPanel = Ui::CreatePanel(root, "RoundPanel", kPanel);
    roundPanel->cornerRadius = 12.0f;
    Engine::RectOf(roundPanel->gameObject())->Place({0, 0}, {kEdge, kEdge}, {kRoundWidth, 80});
    Text* round = Ui::CreateText(roundPanel->transform(), "RoundText", "", 40.0f, TextAnchor::MiddleCenter);
    round->color = kLight;
    Engine::RectOf(round->gameObject())->Place({0.5f, 0.5f}, {0, 0}, {300, 80});
    round_ = round;

    Image* timerPanel = Ui::CreatePanel(root, "Timer", kPanel);
    timerPanel->cornerRadius = 12.0f;
    Engine::RectOf(timerPanel->gameObject())->Place({0.5f, 0}, {0, kEdge}, {kTimerWidth, 80});
    timer_ = timerPanel->gameObject();
    canvas->AddComponent<TimerFit>(RectOf(timerPanel->gameObject()));
    // The bar takes what the seconds at the right leave of the panel.
    Image* track = Ui::CreatePanel(timerPanel->transform(), "Track", {1, 1, 1, 0.15f});
    track->cornerRadius = 8.0f;
    // The right inset of 160 leaves the 140 wide seconds text and its margin of 20 free.
    RectOf(track->gameObject())->Stretch(20, 25, 160, 25);
    Image* fill = Ui::CreatePanel(timerPanel->transform(), "Fill", {0.98f, 0.66f, 0.15f, 1.0f});
    fill->fillMethod = FillMethod::Horizontal;
    fill->cornerRadius = 8.0f;
    // The same insets as the track, so a full bar covers it exactly and a partial one shows the
    // track behind.
    RectOf(fill->gameObject())->Stretch(20, 25, 160, 25);
    timerFill_ = fill;
    Text* timerText = Ui::CreateText(timerPanel->transform(), "TimerText", "", 40.0f, TextAnchor::MiddleRight);
    timerText->color = kLight;
    Engine::RectOf(timerText->gameObject())->Place({1, 0.5f}, {-20, 0}, {140, 80});
    timerText_ = timerText;

    Image* livesPanel = Ui::CreatePanel(root, "LivesPanel", kPanel);
    livesPanel->cornerRadius = 12.0f;
    Engine::RectOf(livesPanel->gameObject())->Place({1, 0}, {-kEdge, kEdge}, {kLivesWidth, 80});
    Text* livesCaption = Ui::CreateText(livesPanel->transform(), "LivesCaption",
                                        texts ? texts({"game_Lives", {}}) : "Lives", 40.0f, TextAnchor::MiddleLeft);
    livesCaption->color = kLight;
    Engine::RectOf(livesCaption->gameObject())->Place({0, 0.5f}, {24, 0}, {140, 80});
    LivesDisplay* lives = LivesDisplay::Create(livesPanel->transform());
    Engine::RectOf(lives->gameObject())->Place({1, 0.5f}, {-16, 0}, {390, 56});
    lives_ = lives;

    Image* replay = Ui::CreatePanel(root, "ReplayText", kPanel);
    replay->cornerRadius = 12.0f;
    Engine::RectOf(replay->gameObject())->Place({0.5f, 1}, {0, -40}, {360, 90});
    Text* replayText = Ui::CreateText(replay->transform(), "Caption", texts ? texts({"game_Replay", {}}) : "Replay",
                                      44.0f, TextAnchor::MiddleCenter);
    replayText->color = {0.98f, 0.66f, 0.15f, 1.0f};
    Engine::RectOf(replayText->gameObject())->Place({0.5f, 0.5f}, {0, 0}, {360, 90});
    replay_ = replay->gameObject();
    // Hidden until ShowReplayText asks for it.
    replay->gameObject()->SetActive(false);

    // Under the timer, where the eye already is when the time runs out.
    Image* notice = Ui::CreatePanel(root, "Notice", kPanel);
    notice->cornerRadius = 12.0f;
    // The top row ends at 30 + 80 = 110, so 130 leaves a gap of 20 below the timer.
    Engine::RectOf(notice->gameObject())->Place({0.5f, 0}, {0, 130}, {520, 90});
    Text* noticeText = Ui::CreateText(notice->transform(), "NoticeText", "", 44.0f, TextAnchor::MiddleCenter);
    noticeText->color = {0.98f, 0.66f, 0.15f, 1.0f};
    Engine::RectOf(noticeText->gameObject())->Place({0.5f, 0.5f}, {0, 0}, {520, 90});
    notice_ = notice->gameObject();
    noticeText_ = noticeText;
    notice->gameObject()->SetActive(false);
}

void DartHud::ShowNotice(const std::string& text) {
    if (noticeText_) noticeText_->text = text;
    // Empty text hides the panel and other text shows it. The comparison is true only when the
    // present state is the wrong one, so repeated calls with the same text don't switch it again.
    if (notice_ && notice_->activeSelf() == text.empty()) notice_->SetActive(!text.empty());
}

void DartHud::SetRoundText(const std::string& text) {
    if (round_) round_->text = text;
}

void DartHud::SetTimer(float fill, const std::string& text) {
    if (timerFill_) timerFill_->fillAmount = fill;
    if (timerText_) timerText_->text = text;
}

void DartHud::ShowTimer(bool shown) {
    // Switches only on a change, so it can be called every frame.
    if (timer_ && timer_->activeSelf() != shown) timer_->SetActive(shown);
}

void DartHud::ShowReplayText(bool shown) {
    if (replay_ && replay_->activeSelf() != shown) replay_->SetActive(shown);
}

void DartHud::SetLives(std::int32_t lives, std::int32_t maxLives) {
    if (!lives_) return;
    // The maximum goes first and only when it differs, so that the current lives are set against
    // the right number of places.
    if (lives_->DefaultLives() != maxLives) lives_->SetDefaultLives(maxLives);
    // Lives outside 0 to maxLives are pulled in; maxLives itself must not be negative, since
    // std::clamp needs ordered bounds.
    lives_->SetCurrentLives(std::clamp(lives, 0, maxLives));
}

}  // namespace Spatium
