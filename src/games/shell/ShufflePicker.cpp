#include "games/shell/ShufflePicker.h"

#include "engine/core/Random.h"

namespace Spatium {

int ShufflePicker::RandomFreeShell(const ShuffleView& view) {
    for (int attempt = 0; attempt < kFreeShellTries; ++attempt) {
        const glm::ivec3 cell(random_.Range(0, view.counts.x), random_.Range(0, view.counts.y),
                              random_.Range(0, view.counts.z));
        const int shell = view.shellAt ? view.shellAt(cell) : -1;
        if (shell >= 0 && !(view.isSwapping && view.isSwapping(shell))) return shell;
    }
    return -1;
}

SwapPair ShufflePicker::Pick(const ShuffleView& view, int nutShell, std::int32_t swapsDone) {
    SwapPair pair;
    const bool nutFree = nutShell >= 0 && !(view.isSwapping && view.isSwapping(nutShell));
    // A draw in [0, 0) is 0: the first swap always takes the nut shell (Engine::Random gives
    // the lower end for an empty range instead of failing).
    if (nutFree && random_.Range(0, swapsDone) == 0) {
        pair.first = nutShell;
    } else {
        pair.first = RandomFreeShell(view);
    }
    pair.second = RandomFreeShell(view);
    return pair;
}

bool ShufflePicker::IsFakeSwap(std::int32_t fakeSwapOdds) {
    if (fakeSwapOdds < 1) return false;
    return random_.Range(0, fakeSwapOdds) == 0;
}

}  // namespace Spatium
