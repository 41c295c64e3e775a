#include "campaign/CheatSheetManager.h"

#include "core/persistence/Profile.h"

namespace Spatium {

bool HasSeenTutorial(const Profile& profile, std::int32_t gameModeNumber) {
    switch (gameModeNumber) {
        case 1: return profile.HasSeenSubmarineTutorial();
        case 2: return profile.HasSeenDartTutorial();
        case 5: return profile.HasSeenPinataTutorial();
        case 42: return profile.HasSeenShellTutorial();
        case 100: return profile.HasSeenUfoTutorial();
        default: return true;
    }
}

}  // namespace Spatium
