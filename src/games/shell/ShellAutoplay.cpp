/*
 * Plays one round of the shell game per grid as a small state machine stepped by Update. While
 * shells spawn and shuffle, Follow keeps a belief about which one hides the nut, and may pass it
 * to a swap partner. Once the choice opens and the thinking time is over, that belief becomes two
 * pointer actions or a series of key pushes and a submit. clicks_ records how far the choice has
 * come, and 2 ends the bot's part until the round number changes.
 */
#include "games/shell/ShellAutoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "games/common/BotInput.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellSpawner.h"
#include "games/shell/TouchControlsShell.h"
#include "engine/core/World.h"

namespace Spatium {

using State = ShellGameManager::ShellGameState;

ShellAutoplay::ShellAutoplay(Settings settings) : settings_(settings), random_(settings.seed) {}

glm::vec2 ShellAutoplay::ScreenPointOf(const glm::vec3& world) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return glm::vec2(0.0f);
    // The camera counts y up from the bottom; the input layer down from the top.
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // Flips y: on a screen 1080 high, a camera y of 200 becomes 880.
    return {screen.x, static_cast<float>(Engine::Camera::ScreenSize().y) - screen.y};
}

void ShellAutoplay::Follow() {
    ShellSpawner* spawner = ShellSpawner::Instance();
    if (!spawner) return;
    const std::vector<ShellBehaviour*> shells = spawner->AllShells();
    // The nut is in view until its shell has dropped over it.
    if (!followed_) {
        for (ShellBehaviour* shell : shells) {
            if (shell->Nut()) followed_ = shell;
        }
    }
    auto was = [&](ShellBehaviour* shell) {
        return std::any_of(wasSwapping_.begin(), wasSwapping_.end(), [&](const auto& h) { return h.Get() == shell; });
    };
    ShellBehaviour* followed = followed_.Get();
    // Only the frame in which a swap begins counts, so the chance of losing track is drawn once
    // per swap and not once per frame.
    if (followed && followed->IsSwapping() && !was(followed)) {
        // The partner is the other shell that set off just now, nearest to where it goes.
        ShellBehaviour* partner = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (ShellBehaviour* shell : shells) {
            // When two pairs set off in the same frame, four shells pass this test, and the
            // distance picks the followed shell's own partner. Shells already under way are left
            // out.
            if (shell == followed || !shell->IsSwapping() || was(shell)) continue;
            const float d = glm::length(shell->transform()->position() - followed->transform()->position());
            if (d < nearest) {
                nearest = d;
                partner = shell;
            }
        }
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        if (partner && chance(random_) < settings_.loseChance) {
            followed_ = partner;
            ++lost_;
        }
    }
    // Must come after the checks above, which need the previous call's set to tell a starting swap
    // from a running one.
    wasSwapping_.clear();
    for (ShellBehaviour* shell : shells) {
        if (shell->IsSwapping()) wasSwapping_.emplace_back(shell);
    }
}

void ShellAutoplay::Update() {
    ShellGameManager* m = manager_.Get();
    if (!m) return;
    // round_ starts at -1, so a first round numbered 0 or more also gets this reset.
    if (m->Rounds() != round_) {
        // A new grid: nothing followed yet.
        round_ = m->Rounds();
        followed_.Reset();
        wasSwapping_.clear();
        selectStart_ = -1.0;
        clicks_ = 0;
        pushes_ = 0;
    }
    const State state = m->GameState();
    if (state == State::Spawn || state == State::Shuffle) Follow();
    BotInput* input = BotInput::Get();
    // PlayWithKeys normally releases a push on its next call. Once the choice closes it is no
    // longer reached, so the release has to happen here.
    if (input && steering_ && (state != State::Select || !m->IsGamePlaying())) {
        input->Steer(glm::vec3(0.0f));
        steering_ = false;
    }
    if (state != State::Select || !m->IsGamePlaying() || !input) return;
    // A negative value means the choice has not started. With the default 0.5 seconds, a choice
    // seen at 12.0 gets its first action at 12.5 or later.
    if (selectStart_ < 0.0) selectStart_ = Engine::Time::time();
    if (Engine::Time::time() - selectStart_ < settings_.thinkSeconds || input->Busy() || clicks_ >= 2) return;
    ShellBehaviour* target = followed_.Get();
    if (!target) {
        ShellSpawner* spawner = ShellSpawner::Instance();
        const auto shells = spawner ? spawner->AllShells() : std::vector<ShellBehaviour*>{};
        if (shells.empty()) return;
        // The distribution includes its upper bound, hence size() - 1; the empty check above keeps
        // that from wrapping. The guess is stored as followed_ so that the confirming click goes
        // to the same shell.
        target = shells[std::uniform_int_distribution<std::size_t>(0, shells.size() - 1)(random_)];
        followed_ = target;
    }
    if (!input->pointerKind()) {
        PlayWithKeys(*input, *target);
        return;
    }
    // A touch player confirms with the on-screen select button when there is one.
    if (clicks_ == 1 && input->kind() == BotInputKind::Touch) {
        if (auto* controls = Engine::World::Current()->FindObjectOfType<AndroidUIControlShellGame>()) {
            Engine::GameObject* select = controls->selectButton ? controls->selectButton->gameObject() : nullptr;
            if (select && select->activeInHierarchy()) {
                const BotInput::Progress progress = input->Activate(select);
                // clicks_ stays at 1 while the button press is in progress, so a later frame comes
                // back here. Any result other than Working or Done drops the request and falls
                // through to tapping the shell again.
                if (progress == BotInput::Progress::Working) return;
                if (progress == BotInput::Progress::Done) {
                    ++clicks_;
                    ++picks_;
                    return;
                }
                input->ForgetRequest();
            }
        }
    }
    // The middle of the shell's dome, where it shows on the screen.
    const glm::vec3 at = target->transform()->position() + target->SpawnDirection() * 0.14f;
    const glm::vec2 point = ScreenPointOf(at);
    // The first click chooses the shell, the second confirms it.
    if (input->kind() == BotInputKind::Mouse) {
        input->Click(point);
    } else {
        input->Tap(point);
    }
    // The first action takes clicks_ from 0 to 1 and is no pick yet; the second makes it 2 and
    // counts one.
    if (++clicks_ == 2) ++picks_;
}

void ShellAutoplay::PlayWithKeys(BotInput& input, ShellBehaviour& target) {
    // A push lasts one frame: the choice moves once per push.
    if (steering_) {
        input.Steer(glm::vec3(0.0f));
        steering_ = false;
        return;
    }
    ShellGameManager* m = manager_.Get();
    ShellBehaviour* selected = m->SelectedShell();
    constexpr int kMaxPushes = 40;
    // After 40 pushes the bot settles for whatever shell is selected, so an unreachable target
    // cannot stall the round. With nothing selected the limit does not apply.
    if (selected == &target || (selected && pushes_ >= kMaxPushes)) {
        input.Submit();
        clicks_ = 2;
        ++picks_;
        return;
    }
    glm::vec2 push(1.0f, 0.0f);
    if (selected) {
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera) return;
        const glm::vec2 delta = glm::vec2(camera->WorldToScreenPoint(target.transform()->position())) -
                                glm::vec2(camera->WorldToScreenPoint(selected->transform()->position()));
        // Pushes along the larger screen distance, and sideways on a tie: a delta of (120, -45)
        // gives (1, 0), and (30, -80) gives (0, -1). Camera y already points up, so no flip is
        // needed.
        push = std::fabs(delta.x) >= std::fabs(delta.y) ? glm::vec2(std::copysign(1.0f, delta.x), 0.0f)
                                                         : glm::vec2(0.0f, std::copysign(1.0f, delta.y));
    }
    // Right and the arrows' forward (up on the screen).
    input.Steer({push.x, 0.0f, push.y});
    steering_ = true;
    ++pushes_;
}

}  // namespace Spatium
