#pragma once
// What the cheat-sheet view reads when it opens: whether it offers the start button (set by the
// menu that opens it), and whether a profile has seen a game's tutorial yet.
#include <cstdint>

namespace Spatium {

class Profile;

struct CheatSheetManager {
    static inline bool ShowStartButton = false;
};

// True for game modes without a tutorial.
bool HasSeenTutorial(const Profile& profile, std::int32_t gameModeNumber);

}  // namespace Spatium
