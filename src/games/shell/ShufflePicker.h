#pragma once
// Chooses the pairs of a shuffle. The nut shell always takes part in the first two swaps (unless
// it is still moving) and later in the (k+1)-th with chance 1/k; the other shell is a random one
// that is not moving. A random free shell is up to ten random cells (independent per axis); when
// all ten are moving there is none, and the shuffle picks again after its wait.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

namespace Engine {
class Random;
}

namespace Spatium {

struct ShuffleView {
    glm::ivec3 counts{1};
    // The shell in a cell, by an id the caller chooses (-1: none).
    std::function<int(glm::ivec3)> shellAt;
    std::function<bool(int)> isSwapping;
};

struct SwapPair {
    int first = -1;
    int second = -1;
    // Both exist and differ: the pair can swap.
    bool Usable() const { return first >= 0 && second >= 0 && first != second; }
};

class ShufflePicker {
public:
    static constexpr int kFreeShellTries = 10;

    explicit ShufflePicker(Engine::Random& random) : random_(random) {}

    // swapsDone: the swaps of this shuffle so far; nutShell: the id of the shell with the nut.
    SwapPair Pick(const ShuffleView& view, int nutShell, std::int32_t swapsDone);
    // -1 after kFreeShellTries moving (or missing) shells.
    int RandomFreeShell(const ShuffleView& view);
    // One swap in fakeSwapOdds is a fake (none when the odds are below 1).
    bool IsFakeSwap(std::int32_t fakeSwapOdds);

private:
    Engine::Random& random_;
};

}  // namespace Spatium
