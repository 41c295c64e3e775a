/*
 * Shows the pinata game's state on screen through components that run beside the game manager.
 * PinataScoreText and RoundCaption subscribe to the manager's events in Start, while HandleSizer
 * polls it in Update. PinataScoreText and SmoothDeltaSlider share one scheme: a settled value plus
 * a pending difference, with a timer that is negative while nothing moves. Setting a different
 * value starts the timer, Update advances it, and at the curve's last key the difference is folded
 * into the settled value.
 */
#include "games/pinata/PinataHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/IntDeltaText.h"
#include "games/pinata/PinataGameManager.h"

namespace Spatium {

using State = PinataGameManager::PinataGameState;

void PinataScoreText::Start() {
    score = 0;
    if (scoreText) scoreText->text = "0";
    if (scoreDeltaText) scoreDeltaText->gameObject()->SetActive(false);
    if (PinataGameManager* manager = PinataGameManager::Instance()) {
        Engine::Handle<PinataScoreText> self(this);
        // The callback holds a handle instead of this and tests it, so an event that arrives after
        // the component is gone does nothing.
        scoreChanged_ = manager->OnScoreChanged.Subscribe([self](std::int32_t value) {
            if (self) self->UpdateScore(value);
        });
    }
}

void PinataScoreText::Place() {
    if (!scoreDeltaText) return;
    if (auto* rect = Engine::RectOf(scoreDeltaText->gameObject())) {
        rect->anchoredPosition = {0.0f, scoreDeltaOffset * scoreDeltaCurve.Evaluate(scoreDeltaTimer)};
    }
}

// With 100 settled and +50 on show, a new score of 200 gives +100 and restarts the curve; a return
// to 100 gives 0, which hides the change and leaves the 100 standing.
void PinataScoreText::UpdateScore(std::int32_t newScore) {
    // The whole difference to the shown score: a pending change is part of it already.
    scoreDelta = newScore - score;
    if (scoreDelta == 0) {
        scoreDeltaTimer = -1.0f;
        if (scoreDeltaText) scoreDeltaText->gameObject()->SetActive(false);
        return;
    }
    scoreDeltaTimer = 0.0f;
    if (scoreDeltaText) {
        scoreDeltaText->text = SignedNumberText(scoreDelta);
        scoreDeltaText->color = scoreDelta > 0 ? scoreDeltaColorPositive : scoreDeltaColorNegative;
        scoreDeltaText->gameObject()->SetActive(true);
    }
    Place();
}

void PinataScoreText::Update() {
    if (scoreDeltaTimer < 0.0f) return;
    scoreDeltaTimer += Engine::Time::deltaTime();
    Place();
    if (scoreDeltaTimer >= scoreDeltaCurve.LastKeyTime()) {
        scoreDeltaTimer = -1.0f;
        score += scoreDelta;
        scoreDelta = 0;
        if (scoreText) scoreText->text = std::to_string(score);
        if (scoreDeltaText) scoreDeltaText->gameObject()->SetActive(false);
    }
}

void RoundCaption::Start() {
    PinataGameManager* manager = PinataGameManager::Instance();
    if (!manager) return;
    Engine::Handle<RoundCaption> self(this);
    roundChanged_ = manager->OnRoundChanged.Subscribe([self](float round) {
        if (!self || !self->text) return;
        const TextRequest request{"game_Round", {std::to_string(static_cast<int>(round))}};
        self->text->text = self->texts ? self->texts(request) : request.key + " " + request.replacements[0];
    });
}

void SmoothDeltaSlider::Awake() { slider_ = gameObject()->GetComponent<Engine::Slider>(); }

void SmoothDeltaSlider::Start() {
    // Awake has fetched the slider by now; its value becomes the settled total that the first
    // glide starts from.
    if (slider_) total = slider_->value();
}

void SmoothDeltaSlider::SetMaxValue(float value) {
    if (slider_) slider_->maxValue = value;
    Show();
}

void SmoothDeltaSlider::Show() {
    if (!slider_) return;
    const float t = animationTime >= 0.0f ? slidingCurve.Evaluate(animationTime) : 0.0f;
    // Only the displayed number is clamped: total and delta keep the full goal, so a SetMaxValue
    // that raises the limit can reveal it.
    slider_->SetValueWithoutNotify(std::clamp(total + t * delta, slider_->minValue, slider_->maxValue));
}

void SmoothDeltaSlider::SetValue(float newTotal) {
    delta = newTotal - total;
    animationTime = delta != 0.0f ? 0.0f : -1.0f;
    Show();
}

void SmoothDeltaSlider::SkipAnimation() {
    // Idle means a delta of 0, so a call without a glide leaves total as it is.
    animationTime = -1.0f;
    total += delta;
    delta = 0.0f;
    if (slider_) slider_->SetValueWithoutNotify(std::clamp(total, slider_->minValue, slider_->maxValue));
}

void SmoothDeltaSlider::Update() {
    if (animationTime < 0.0f) return;
    animationTime += Engine::Time::deltaTime();
    if (animationTime >= slidingCurve.LastKeyTime()) {
        SkipAnimation();
        return;
    }
    Show();
}

void HandleSizer::ShowPictures(bool shown) {
    shown_ = shown;
    for (Engine::Image* image : gameObject()->GetComponentsInChildren<Engine::Image>(true)) image->SetEnabled(shown);
}

void HandleSizer::Start() {
    manager_ = PinataGameManager::Instance();
    ShowPictures(false);
}

void HandleSizer::Update() {
    PinataGameManager* manager = manager_.Get();
    if (!manager) return;
    const bool select = manager->GameState() == State::Select;
    // Shown from the frame after the first choice began: the intro keeps the slider hidden.
    if (!shown_ && seenSelect_) ShowPictures(true);
    // Set after the test above, so in the first Select frame the handle is sized and coloured
    // while still hidden.
    if (select) seenSelect_ = true;
    Engine::Transform* area = handleArea ? handleArea->transform() : nullptr;
    if (!area || area->childCount() == 0) return;
    Engine::GameObject* handle = area->GetChild(0)->gameObject();
    if (auto* image = handle->GetComponent<Engine::Image>()) image->color = select ? colorful : colorless;
    // The tolerance is itself the fraction of the slider: 2 x 0.5 out of an axis 2 long is one
    // half, so a slider 1200 long gets a handle of 0.5 x 1200 - 6 = 594 with the default padding.
    percentage = std::min(manager->Tolerance(), 2.0f);
    Engine::RectTransform* own = Engine::RectOf(gameObject());
    Engine::RectTransform* rect = Engine::RectOf(handle);
    if (!own || !rect) return;
    const int i = axis == Axis::Y ? 1 : 0;
    const float length = own->rect().size()[i];
    rect->sizeDelta[i] = std::max(percentage * length - padding, 0.0f);
}

}  // namespace Spatium
