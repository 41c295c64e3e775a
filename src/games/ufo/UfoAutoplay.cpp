#include "games/ufo/UfoAutoplay.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/common/BotInput.h"
#include "games/ufo/HumanMovement.h"

namespace Spatium {

namespace {

glm::vec4 ShownColour(Engine::GameObject* person) {
    Engine::Transform* shape = person->transform()->Find("Model/HumanCollider/Shape");
    if (!shape) return glm::vec4(-1.0f);
    auto* r = shape->gameObject()->GetComponent<Engine::MeshRenderer>();
    return r && r->material() ? r->material()->color : glm::vec4(-1.0f);
}

bool Same(const glm::vec4& a, const glm::vec4& b) { return glm::length(a - b) < 0.02f; }

// The number the distance display shows, or none while it hides the distance.
std::optional<float> ShownDistance() {
    Engine::GameObject* text = Engine::GameObject::Find("DistanceText");
    auto* t = text ? text->GetComponent<Engine::Text>() : nullptr;
    if (!t || t->text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(t->text.c_str(), &end);
    if (end == t->text.c_str() || *end != '\0') return std::nullopt;
    return value;
}

}  // namespace

void UfoAutoplay::ChooseTarget(const glm::vec3& ground) {
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    const auto shown = ShownDistance();
    Engine::GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (HumanMovement* person : world->FindObjectsOfType<HumanMovement>()) {
        Engine::GameObject* object = person->gameObject();
        if (!Same(ShownColour(object), wantedColour_)) continue;
        const glm::vec3 at = object->transform()->position();
        const float d = glm::length(glm::vec2(at.x - ground.x, at.z - ground.z));
        // With a number: the closest match to it; without: the nearest of the colour.
        const float score = shown ? std::abs(d - *shown) : d;
        if (score < bestScore) {
            bestScore = score;
            best = object;
        }
    }
    target_ = Engine::Handle<Engine::GameObject>(best);
}

void UfoAutoplay::Steer(const glm::vec3& ufo, const glm::vec3& goal) {
    BotInput* input = BotInput::Get();
    if (!input) return;
    const glm::vec2 offset(goal.x - ufo.x, goal.z - ufo.z);
    const glm::vec2 v(velocity_.x, velocity_.z);
    // The speed that still stops in time under the damping (about 0.07 of the speed per step
    // at 50 steps a second): aim for it, and let go or push back when faster.
    glm::vec2 wanted = offset * 2.2f;
    if (glm::length(wanted) > 5.0f) wanted = glm::normalize(wanted) * 5.0f;
    const glm::vec2 push = wanted - v;
    glm::vec3 axes(0.0f);
    if (glm::length(offset) > 0.12f || glm::length(v) > 0.3f) {
        if (input->kind() == BotInputKind::Gamepad || input->kind() == BotInputKind::Touch) {
            const glm::vec2 p = push * 0.8f;
            axes = glm::vec3(std::clamp(p.x, -1.0f, 1.0f), 0.0f, std::clamp(p.y, -1.0f, 1.0f));
        } else {
            axes = glm::vec3(std::abs(push.x) > 0.35f ? std::copysign(1.0f, push.x) : 0.0f, 0.0f,
                             std::abs(push.y) > 0.35f ? std::copysign(1.0f, push.y) : 0.0f);
        }
    }
    if (input->kind() == BotInputKind::Touch) {
        Engine::GameObject* stick = Engine::GameObject::Find("MovementStick");
        if (stick && stick->activeInHierarchy()) input->HoldStick(stick, {axes.x, axes.z});
        return;
    }
    input->Steer(axes);
}

void UfoAutoplay::LetGo() {
    BotInput* input = BotInput::Get();
    if (!input) return;
    if (input->kind() == BotInputKind::Touch) {
        // Lifts the finger from the stick, or the next screen would find it still held.
        if (Engine::GameObject* stick = Engine::GameObject::Find("MovementStick")) input->HoldStick(stick, glm::vec2(0.0f));
        return;
    }
    input->Steer(glm::vec3(0.0f));
}

void UfoAutoplay::OnDestroy() { LetGo(); }

void UfoAutoplay::Update() {
    // The game stands still (paused, or over: the countdown is gone): let go of the keys, or the
    // menus would read them as navigation.
    Engine::GameObject* countdown = Engine::GameObject::Find("CountdownText");
    auto* countdownText = countdown ? countdown->GetComponent<Engine::Text>() : nullptr;
    if (Engine::Time::timeScale() == 0.0f || (countdownText && countdownText->text.empty() && seenUfo_)) {
        LetGo();
        return;
    }
    Engine::GameObject* ufo = Engine::GameObject::FindWithTag("Player");
    Engine::GameObject* ground = Engine::GameObject::Find("GroundPoint");
    Engine::GameObject* swatch = Engine::GameObject::Find("WantedColor");
    if (!ufo || !ground || !swatch) return;
    const glm::vec3 ufoAt = ufo->transform()->position();
    const float dt = Engine::Time::deltaTime();
    if (seenUfo_ && dt > 0.0f) velocity_ = (ufoAt - lastUfo_) / dt;
    lastUfo_ = ufoAt;
    seenUfo_ = true;
    auto* image = swatch->GetComponent<Engine::Image>();
    if (!image) return;
    const double now = Engine::Time::time();
    // A new wanted person shows as a new colour or a new caught count.
    Engine::GameObject* caughtObject = Engine::GameObject::Find("CaughtText");
    auto* caught = caughtObject ? caughtObject->GetComponent<Engine::Text>() : nullptr;
    const std::string caughtShown = caught ? caught->text : std::string();
    if (!Same(image->color, wantedColour_) || caughtShown != caughtShown_) {
        // A new wanted person (or a first one): look for a while, as a player does.
        wantedColour_ = image->color;
        caughtShown_ = caughtShown;
        target_ = {};
        lookUntil_ = now + settings_.lookSeconds * std::uniform_real_distribution<float>(0.7f, 1.3f)(random_);
    }
    const glm::vec3 groundAt = ground->transform()->position();
    if (now < lookUntil_) {
        Steer(ufoAt, ufoAt);  // hold still
        return;
    }
    // Look again every second: the display tells more as the UFO comes closer.
    if (!target_ || std::fmod(now, 1.0) < dt) ChooseTarget(groundAt);
    if (!target_) {
        Steer(ufoAt, ufoAt);
        return;
    }
    Steer(ufoAt, target_->transform()->position());
}

}  // namespace Spatium
