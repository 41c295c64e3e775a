#pragma once
// Shuffles the laid-out shells: a number of swaps, one in fakeSwapOdds a fake (the pair turns a
// full round back to where it was), with a pause before each that shrinks as the speed curve
// rises. SkipShuffle runs the remaining swaps at once at the final speed.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "games/shell/ShufflePicker.h"

namespace Spatium {

class ShellBehaviour;
class ShellSpawner;

class ShellShuffler : public Engine::Component {
public:
    static constexpr const char* kNoNut = "There is no shell containing a nut!";
    static constexpr const char* kSameShell = "You can't swap the same shell with itself!";
    // The end of the speed curve, where a skipped shuffle goes on.
    static constexpr float kSkippedElapsed = 100000000.0f;

    static ShellShuffler* Instance();

    // Settings.
    std::int32_t swapAmount = 10;
    std::int32_t fakeSwapOdds = 5;
    // Seconds since the shuffle start → swaps per second; must stay positive.
    Engine::Curve swapSpeedCurve{{0.0f, 1.1f, 0.0f, 0.12f}, {8.0f, 2.0f, 0.1f, 0.1f}, {25.0f, 3.6f, 0.0f, 0.0f}};
    float swapDelay = 0.2f;

    std::int32_t SwapAmount() const { return swapAmount; }
    void SetSwapAmount(std::int32_t value) { swapAmount = value; }
    float SwapDelay() const { return swapDelay; }
    void SetSwapDelay(float value) { swapDelay = value; }
    float ShuffleStartTime() const { return shuffleStartTime_; }
    void SetShuffleStartTime(float value) { shuffleStartTime_ = value; }
    glm::vec3 SwapLiftDirection() const { return swapLiftDirection_; }
    void SetSwapLiftDirection(const glm::vec3& value) { swapLiftDirection_ = value; }
    bool IsShuffling() const { return isShuffling_; }
    float ElapsedTime() const { return elapsedTime_; }

    // Throws InvalidOperationError kNoNut when no shell holds the nut.
    void ShuffleStart();
    void SkipShuffle();
    float GetCurrentSwapSpeed() const;
    // Starts both shells' swap; a real swap exchanges their cells. std::invalid_argument kSameShell
    // for one shell twice. Returns whether it was a fake.
    bool Swap(ShellBehaviour& first, ShellBehaviour& second);

    // What the last shuffle did (for the game's record and the tests).
    std::int32_t SwapsStarted() const { return swapsStarted_; }
    std::int32_t FakeSwaps() const { return fakeSwaps_; }
    std::int32_t EmptyPicks() const { return emptyPicks_; }

    Engine::Random& random() { return random_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine Shuffle(ShellSpawner& spawner, ShellBehaviour& nutShell);

    glm::vec3 swapLiftDirection_{0.0f, 1.0f, 0.0f};
    float elapsedTime_ = 0.0f;
    float shuffleStartTime_ = 0.0f;
    bool isShuffling_ = false;
    std::int32_t swapsStarted_ = 0;
    std::int32_t fakeSwaps_ = 0;
    std::int32_t emptyPicks_ = 0;
    Engine::Random random_;
};

}  // namespace Spatium
