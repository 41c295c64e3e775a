#include "games/dart/DartHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/display/LivesDisplay.h"

namespace Spatium {

namespace {
// Anchors count from the top left, y down.
void Place(Engine::GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = Engine::RectOf(object);
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
}
const glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.72f};
const glm::vec4 kLight{0.96f, 0.96f, 0.98f, 1.0f};
}  // namespace

DartHud::DartHud(const DartTextLookup& texts) {
    using namespace Engine;
    GameObject* canvas = Ui::CreateCanvas("DartHud", 10);
    Transform* root = canvas->transform();

    Image* roundPanel = Ui::CreatePanel(root, "RoundPanel", kPanel);
    roundPanel->cornerRadius = 12.0f;
    Place(roundPanel->gameObject(), {0, 0}, {30, 30}, {300, 80});
    Text* round = Ui::CreateText(roundPanel->transform(), "RoundText", "", 40.0f, TextAnchor::MiddleCenter);
    round->color = kLight;
    Place(round->gameObject(), {0.5f, 0.5f}, {0, 0}, {300, 80});
    round_ = round;

    Image* timerPanel = Ui::CreatePanel(root, "Timer", kPanel);
    timerPanel->cornerRadius = 12.0f;
    Place(timerPanel->gameObject(), {0.5f, 0}, {0, 30}, {520, 80});
    timer_ = timerPanel->gameObject();
    Image* track = Ui::CreatePanel(timerPanel->transform(), "Track", {1, 1, 1, 0.15f});
    track->cornerRadius = 8.0f;
    Place(track->gameObject(), {0, 0.5f}, {20, 0}, {340, 30});
    Image* fill = Ui::CreatePanel(timerPanel->transform(), "Fill", {0.98f, 0.66f, 0.15f, 1.0f});
    fill->fillMethod = FillMethod::Horizontal;
    fill->cornerRadius = 8.0f;
    Place(fill->gameObject(), {0, 0.5f}, {20, 0}, {340, 30});
    timerFill_ = fill;
    Text* timerText = Ui::CreateText(timerPanel->transform(), "TimerText", "", 40.0f, TextAnchor::MiddleRight);
    timerText->color = kLight;
    Place(timerText->gameObject(), {1, 0.5f}, {-20, 0}, {140, 80});
    timerText_ = timerText;

    Image* livesPanel = Ui::CreatePanel(root, "LivesPanel", kPanel);
    livesPanel->cornerRadius = 12.0f;
    Place(livesPanel->gameObject(), {1, 0}, {-30, 30}, {560, 80});
    Text* livesCaption = Ui::CreateText(livesPanel->transform(), "LivesCaption",
                                        texts ? texts({"game_Lives", {}}) : "Lives", 40.0f, TextAnchor::MiddleLeft);
    livesCaption->color = kLight;
    Place(livesCaption->gameObject(), {0, 0.5f}, {24, 0}, {140, 80});
    LivesDisplay* lives = LivesDisplay::Create(livesPanel->transform());
    Place(lives->gameObject(), {1, 0.5f}, {-16, 0}, {390, 56});
    lives_ = lives;

    Image* replay = Ui::CreatePanel(root, "ReplayText", kPanel);
    replay->cornerRadius = 12.0f;
    Place(replay->gameObject(), {0.5f, 1}, {0, -40}, {360, 90});
    Text* replayText = Ui::CreateText(replay->transform(), "Caption", texts ? texts({"game_Replay", {}}) : "Replay",
                                      44.0f, TextAnchor::MiddleCenter);
    replayText->color = {0.98f, 0.66f, 0.15f, 1.0f};
    Place(replayText->gameObject(), {0.5f, 0.5f}, {0, 0}, {360, 90});
    replay_ = replay->gameObject();
    replay->gameObject()->SetActive(false);

    // Under the timer, where the eye already is when the time runs out.
    Image* notice = Ui::CreatePanel(root, "Notice", kPanel);
    notice->cornerRadius = 12.0f;
    Place(notice->gameObject(), {0.5f, 0}, {0, 130}, {520, 90});
    Text* noticeText = Ui::CreateText(notice->transform(), "NoticeText", "", 44.0f, TextAnchor::MiddleCenter);
    noticeText->color = {0.98f, 0.66f, 0.15f, 1.0f};
    Place(noticeText->gameObject(), {0.5f, 0.5f}, {0, 0}, {520, 90});
    notice_ = notice->gameObject();
    noticeText_ = noticeText;
    notice->gameObject()->SetActive(false);
}

void DartHud::ShowNotice(const std::string& text) {
    if (noticeText_) noticeText_->text = text;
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
    if (timer_ && timer_->activeSelf() != shown) timer_->SetActive(shown);
}

void DartHud::ShowReplayText(bool shown) {
    if (replay_ && replay_->activeSelf() != shown) replay_->SetActive(shown);
}

void DartHud::SetLives(std::int32_t lives, std::int32_t maxLives) {
    if (!lives_) return;
    if (lives_->DefaultLives() != maxLives) lives_->SetDefaultLives(maxLives);
    lives_->SetCurrentLives(std::clamp(lives, 0, maxLives));
}

}  // namespace Spatium
