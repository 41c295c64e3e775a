/*
 * Moves one shell through its drop, its swaps and its reveal, one step per frame. PrepareSpawn,
 * StartSwap and Reveal only record positions and reset progress; Update then advances the
 * movement. Drop and reveal share one path run in opposite directions, and they take precedence
 * over a swap. spawnProgress_ is negative when neither is running.
 */
#include "games/shell/ShellBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellShuffler.h"

namespace Spatium {

void ShellBehaviour::AddNut() {
    if (nut_) {
        Engine::Log::Warning("Attempted to add a nut, but the shell already has a nut!");
        return;
    }
    if (!nutTemplate) return;
    Engine::Transform* root = nutRoot ? nutRoot->transform() : transform();
    nut_ = nutTemplate(root);
}

// Sets up this shell's half only; the partner needs its own call. Both calls must come before
// either shell moves, because the end position is read from where the other stands now.
void ShellBehaviour::StartSwap(ShellBehaviour& other, ShellShuffler& shuffler, bool fake) {
    if (ShellGameManager* manager = ShellGameManager::Instance()) manager->PlaySound("woosh");
    shuffler_ = &shuffler;
    swapEndPosition_ = other.transform()->position();
    swapStartPosition_ = transform()->position();
    swapMidwayPosition_ = (swapStartPosition_ + swapEndPosition_) * 0.5f;
    swapStartRotation_ = transform()->rotation();
    swapProgress_ = 0.0f;
    isSwapping_ = true;
    isFakeSwapping_ = fake;
}

bool ShellBehaviour::Selected() const { return shellAnimator && shellAnimator->GetBool(kSelectedFlag); }

void ShellBehaviour::Select() {
    ShellGameManager* manager = ShellGameManager::Instance();
    if (manager && !manager->IsGamePlaying()) return;
    if (shellAnimator) shellAnimator->SetBool(kSelectedFlag, true);
}

void ShellBehaviour::UnSelect() {
    if (shellAnimator) shellAnimator->SetBool(kSelectedFlag, false);
}

// Works once per shell, so a repeated call cannot restart the rise.
void ShellBehaviour::Reveal() {
    if (isRevealed_) return;
    UnSelect();
    reverseSpawn_ = true;
    spawnProgress_ = 0.0f;
    isRevealed_ = true;
}

void ShellBehaviour::PrepareSpawn() {
    spawnEndPosition_ = transform()->position();
    endKnown_ = true;
    spawnProgress_ = 0.0f;
    reverseSpawn_ = false;
    transform()->SetPosition(spawnEndPosition_ + spawnDirection_ * spawnHeight);
    if (nut_) nut_->transform()->SetPosition(spawnEndPosition_);
}

void ShellBehaviour::Update() {
    const float dt = Engine::Time::deltaTime();
    if (spawnProgress_ >= 0.0f) {
        StepSpawn(dt);
    } else if (isSwapping_) {
        StepSwap(dt);
    }
}

void ShellBehaviour::StepSpawn(float dt) {
    // The movement ends (or, revealed, starts) where the shell stands now.
    if (spawnProgress_ == 0.0f && !endKnown_) spawnEndPosition_ = transform()->position();
    // The recorded place serves one drop. A later reveal reads the current position instead, which
    // swaps may have changed.
    endKnown_ = false;
    const float last = spawnCurve.LastKeyTime();
    spawnProgress_ = std::min(spawnProgress_ + dt, last);
    // With the default curve ending at 0.45, 0.1 seconds into a reveal samples the curve at 0.35,
    // so the shell starts at its place and ends above it.
    const float t = reverseSpawn_ ? last - spawnProgress_ : spawnProgress_;
    const glm::vec3 above = spawnEndPosition_ + spawnDirection_ * spawnHeight;
    transform()->SetPosition(glm::mix(above, spawnEndPosition_, spawnCurve.Evaluate(t)));
    // The nut hangs below the shell in the hierarchy and would travel with it, so it is put back
    // on the table each step.
    if (nut_) nut_->transform()->SetPosition(spawnEndPosition_);
    if (spawnProgress_ >= last) spawnProgress_ = -1.0f;
}

void ShellBehaviour::StepSwap(float dt) {
    const float speed = shuffler_ ? shuffler_->GetCurrentSwapSpeed() : 1.0f;
    swapProgress_ += dt * speed;
    if (swapProgress_ < 1.0f) {
        const glm::vec3 axis = shuffler_ ? shuffler_->SwapLiftDirection() : glm::vec3(0.0f, 1.0f, 0.0f);
        // Halfway, the default curve gives 0.5: a real swap has turned 90 degrees, a fake one 180,
        // which puts it over the partner's place before it returns.
        const float degrees = swapCurve.Evaluate(swapProgress_) * (isFakeSwapping_ ? 360.0f : 180.0f);
        const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
        // Turns the offset from the midpoint. From x = 0 to x = 4 the offset is -2, and half a
        // turn about the vertical makes it +2, landing on 4.
        const glm::vec3 around = swapMidwayPosition_ + turn * (swapStartPosition_ - swapMidwayPosition_);
        transform()->SetRotation(swapStartRotation_ * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
        transform()->SetPosition(around + swapLiftHeight * glm::normalize(axis) * swapLiftCurve.Evaluate(swapProgress_));
        return;
    }
    swapProgress_ = 0.0f;
    isSwapping_ = false;
    transform()->SetRotation(swapStartRotation_);
    // Sets the exact end point, so the last frame's overshoot and rounding do not build up over
    // many swaps.
    transform()->SetPosition(isFakeSwapping_ ? swapStartPosition_ : swapEndPosition_);
    spawnEndPosition_ = transform()->position();
}

}  // namespace Spatium
