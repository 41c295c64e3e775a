#include "games/pinata/PinataAutoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "games/common/BotInput.h"
#include "games/pinata/AndroidUIControlPinata.h"
#include "games/pinata/OneDimensionalMovement.h"
#include "games/pinata/PinataGameManager.h"

namespace Spatium {

using State = PinataGameManager::PinataGameState;

namespace {
// The stick or keys of the game's axis: X "Horizontal", Y "Vertical", Z "Depth".
glm::vec3 AlongAxis(AxisType axis, float value) {
    if (axis == AxisType::Y) return {0.0f, value, 0.0f};
    if (axis == AxisType::Z) return {0.0f, 0.0f, value};
    return {value, 0.0f, 0.0f};
}

// Where a tap puts the slider's value n (0..1), as the screen shows the slider.
std::optional<glm::vec2> SliderPoint(Engine::Slider* slider, float n) {
    if (!slider || !slider->gameObject()->activeInHierarchy()) return std::nullopt;
    const Engine::Rect r = Engine::RectOf(slider->gameObject())->ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return std::nullopt;
    n = std::clamp(n, 0.0f, 1.0f);
    if (slider->direction == Engine::SliderDirection::BottomToTop) return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * (1.0f - n));
    if (slider->direction == Engine::SliderDirection::TopToBottom) return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * n);
    if (slider->direction == Engine::SliderDirection::RightToLeft) return glm::vec2(r.x + r.width * (1.0f - n), r.y + r.height * 0.5f);
    return glm::vec2(r.x + r.width * n, r.y + r.height * 0.5f);
}
}  // namespace

PinataAutoplay::PinataAutoplay(Settings settings) : settings_(settings), random_(settings.seed) {}

void PinataAutoplay::Attach(PinataGameManager* manager) { manager_ = manager; }

void PinataAutoplay::Observe() {
    PinataGameManager* m = manager_.Get();
    if (!m) return;
    // What a player knows: the round on the HUD and whether the replay plays.
    if (m->CurrentRound() != plannedRound_) {
        plannedRound_ = m->CurrentRound();
        roundStart_ = Engine::Time::time();
        std::normal_distribution<float> error(0.0f, settings_.hearingError);
        error_ = settings_.hearingError > 0.0f ? error(random_) : 0.0f;
        swinging_ = false;
        swung_ = false;
        replaySkipped_ = false;
        replayStart_ = -1.0;
        lastCheck_ = 0.0;
    }
    if (m->GameState() == State::Waiting && replayStart_ < 0.0) replayStart_ = Engine::Time::time();
}

void PinataAutoplay::Update() {
    Observe();
    PinataGameManager* m = manager_.Get();
    BotInput* input = BotInput::Get();
    if (!m || !input) return;
    const bool keys = input->kind() == BotInputKind::Keyboard || input->kind() == BotInputKind::Gamepad;
    if (!m->IsGamePlaying() || m->Done() || m->GameState() != State::Select || swung_) {
        input->Steer(glm::vec3(0.0f));
        if (m->GameState() == State::Waiting && settings_.skipReplay && keys && !replaySkipped_ && !input->Busy() &&
            replayStart_ >= 0.0 && Engine::Time::time() - replayStart_ >= 0.5) {
            replaySkipped_ = true;
            input->Submit();
        }
        return;
    }
    if (swinging_) {
        Swing(*input);
        return;
    }
    const auto heard = m->HeardDelta();
    if (!heard || Engine::Time::time() - roundStart_ < settings_.thinkSeconds || input->Busy()) return;
    Choose(*input, *heard + error_);
}

void PinataAutoplay::Choose(BotInput& input, float heard) {
    PinataGameManager* m = manager_.Get();
    const AxisType axis = m->GetAxisType();
    const bool tooLong = Engine::Time::time() - roundStart_ - settings_.thinkSeconds > settings_.maxSteerSeconds;
    if (std::fabs(heard) < settings_.onTarget || tooLong) {
        input.Steer(glm::vec3(0.0f));
        swinging_ = true;
        return;
    }
    if (input.pointerKind()) {
        // The slider stands where the player is heard: moving it by the heard distance puts it
        // on the target. One tap or click, then listen again.
        Engine::Slider* slider = m->movement ? m->movement->ActiveSlider() : nullptr;
        const auto point = slider ? SliderPoint(slider, slider->normalizedValue() + heard * direction_) : std::nullopt;
        if (!point) return;
        if (input.kind() == BotInputKind::Mouse) {
            input.Click(*point);
        } else {
            input.Tap(*point);
        }
        return;
    }
    const double now = Engine::Time::time();
    if (lastCheck_ > 0.0 && now - lastCheck_ >= 0.3) {
        // Moving away from the sound: the other way round. Not moving at all: the end of the
        // line, as near as it gets.
        if (std::fabs(heard) > std::fabs(lastHeard_) + 0.02f) direction_ = -direction_;
        if (std::fabs(heard - lastHeard_) < 0.001f) {
            input.Steer(glm::vec3(0.0f));
            swinging_ = true;
            return;
        }
        lastCheck_ = now;
        lastHeard_ = heard;
    } else if (lastCheck_ == 0.0) {
        lastCheck_ = now;
        lastHeard_ = heard;
    }
    // Keys know no half measures; a stick is eased off near the target.
    const float strength = std::clamp(std::fabs(heard) * 8.0f, 0.6f, 1.0f);
    input.Steer(AlongAxis(axis, std::copysign(strength, heard) * direction_));
}

void PinataAutoplay::Swing(BotInput& input) {
    PinataGameManager* m = manager_.Get();
    if (input.pointerKind()) {
        // The on-screen swing button, as a finger or the mouse reaches it.
        Engine::GameObject* button = nullptr;
        if (auto* controls = m->gameObject()->GetComponent<AndroidUIControlPinata>(); controls && controls->selectButton) {
            button = controls->selectButton->gameObject();
        }
        const BotInput::Progress progress = input.Activate(button);
        if (progress == BotInput::Progress::Working) return;
        if (progress == BotInput::Progress::Failed) input.Submit();
    } else {
        if (input.Busy()) return;
        input.Submit();
    }
    swung_ = true;
    ++swings_;
}

}  // namespace Spatium
