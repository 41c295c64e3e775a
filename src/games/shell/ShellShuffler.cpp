/*
 * Runs one shuffle as a routine: ShuffleStart finds the shell with the nut and resets the
 * counters, then Shuffle picks a pair, waits and hands it to Swap until the wanted number of swaps
 * has started. The spawner's grid stays the one record of which shell is in which cell; the picker
 * reads it and a real swap changes it. elapsedTime_ is shared by Update, which advances it, and
 * the routine, which turns it into the pause before each swap. The grid must be laid out and the
 * nut placed before ShuffleStart.
 */
#include "games/shell/ShellShuffler.h"

#include <algorithm>
#include <stdexcept>

#include "common/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellSpawner.h"

namespace Spatium {

namespace {
Engine::Handle<ShellShuffler>& InstanceSlot() {
    static Engine::Handle<ShellShuffler> instance;
    return instance;
}
}  // namespace

ShellShuffler* ShellShuffler::Instance() { return InstanceSlot().Get(); }

void ShellShuffler::Awake() {
    if (Instance() && Instance() != this) {
        DestroySelf();
        return;
    }
    InstanceSlot() = this;
}

// A duplicate dropped in Awake also ends here, so the slot is cleared only when it holds this very
// object.
void ShellShuffler::OnDestroy() {
    if (Instance() == this) InstanceSlot().Reset();
}

void ShellShuffler::Update() {
    if (isShuffling_) elapsedTime_ += Engine::Time::deltaTime();
}

float ShellShuffler::GetCurrentSwapSpeed() const { return swapSpeedCurve.Evaluate(elapsedTime_); }

// The zero delay makes each later wait last one frame, and the huge elapsed time puts the speed at
// the curve's end. swapDelay is the setting itself, so it stays 0 until it is set again.
void ShellShuffler::SkipShuffle() {
    elapsedTime_ = kSkippedElapsed;
    swapDelay = 0.0f;
}

void ShellShuffler::ShuffleStart() {
    ShellSpawner* spawner = ShellSpawner::Instance();
    ShellBehaviour* nutShell = nullptr;
    if (spawner) {
        // x outermost, z innermost.
        const glm::ivec3 size = spawner->GridSize();
        for (int x = 0; x < size.x && !nutShell; ++x) {
            for (int y = 0; y < size.y && !nutShell; ++y) {
                for (int z = 0; z < size.z && !nutShell; ++z) {
                    ShellBehaviour* shell = spawner->ShellAt({x, y, z});
                    if (shell && shell->Nut()) nutShell = shell;
                }
            }
        }
    }
    if (!nutShell) throw InvalidOperationError(kNoNut);
    isShuffling_ = true;
    // A start time above 0 enters the speed curve further along: with the default curve, 8 begins
    // at speed 2.0 instead of 1.1, so the default delay of 0.2 gives a first wait of 0.1 s.
    elapsedTime_ = shuffleStartTime_;
    swapsStarted_ = 0;
    fakeSwaps_ = 0;
    emptyPicks_ = 0;
    StartRoutine(Shuffle(*spawner, *nutShell));
}

bool ShellShuffler::Swap(ShellBehaviour& first, ShellBehaviour& second) {
    if (&first == &second) throw std::invalid_argument(kSameShell);
    ShufflePicker picker(random_);
    const bool fake = picker.IsFakeSwap(fakeSwapOdds);
    // Both shells get the same fake flag, so they act as one pair. A fake leaves the grid alone,
    // because both shells end up back in their own cells.
    first.StartSwap(second, *this, fake);
    second.StartSwap(first, *this, fake);
    if (!fake) {
        if (ShellSpawner* spawner = ShellSpawner::Instance()) spawner->Swap(first, second);
    }
    ++swapsStarted_;
    if (fake) ++fakeSwaps_;
    return fake;
}

Engine::Routine ShellShuffler::Shuffle(ShellSpawner& spawnerIn, ShellBehaviour& nutShellIn) {
    // The routine outlives the call and the round may be cleaned up during a wait, so the
    // references become handles that can be tested after it.
    Engine::Handle<ShellSpawner> spawner(&spawnerIn);
    Engine::Handle<ShellBehaviour> nutShell(&nutShellIn);
    ShufflePicker picker(random_);
    std::int32_t remaining = swapAmount;
    while (remaining > 0) {
        if (!spawner || !nutShell) break;  // the round was cleaned up meanwhile
        // Ids are the cells' shells by pointer order in the grid's list.
        const std::vector<ShellBehaviour*> all = spawner->AllShells();
        auto idOf = [&](ShellBehaviour* shell) {
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (all[i] == shell) return static_cast<int>(i);
            }
            return -1;
        };
        ShuffleView view;
        view.counts = spawner->GridSize();
        view.shellAt = [&](glm::ivec3 cell) { return idOf(spawner->ShellAt(cell)); };
        view.isSwapping = [&](int id) { return all[static_cast<std::size_t>(id)]->IsSwapping(); };
        // The last argument is the number of swaps already started: with swapAmount 10 and
        // remaining 7 it is 3.
        const SwapPair pair = picker.Pick(view, idOf(nutShell.Get()), swapAmount - remaining);
        const float speed = GetCurrentSwapSpeed();
        const float wait = speed > 0.0f ? swapDelay / speed : swapDelay;
        // A skipped shuffle waits 0 s: still a frame, so a pair that cannot swap yet is picked
        // again next frame instead of spinning within this one.
        if (wait > 0.0f) {
            co_await Engine::WaitForSeconds{wait};
        } else {
            co_await Engine::NextFrame{};
        }
        if (!spawner) break;
        // An unusable pair leaves remaining as it is, so the loop counts started swaps, fakes
        // included, and not tries.
        if (!pair.Usable()) {
            ++emptyPicks_;
            continue;
        }
        // The shells may have gone with the round while the routine waited.
        const std::vector<ShellBehaviour*> now = spawner->AllShells();
        // These pointers date from before the wait, so they are only compared with the fresh list
        // until both are found in it.
        ShellBehaviour* first = all[static_cast<std::size_t>(pair.first)];
        ShellBehaviour* second = all[static_cast<std::size_t>(pair.second)];
        if (std::find(now.begin(), now.end(), first) == now.end() ||
            std::find(now.begin(), now.end(), second) == now.end()) {
            break;
        }
        Swap(*first, *second);
        --remaining;
    }
    if (ShellGameManager* manager = ShellGameManager::Instance()) manager->PlaySound("drumFill1");
    co_await Engine::WaitForSeconds{1.0f};
    // Reached after a break too, so a shuffle cut short also stops counting as running, one second
    // later.
    isShuffling_ = false;
}

}  // namespace Spatium
