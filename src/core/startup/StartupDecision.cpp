/*
 * Tests the stored facts in a fixed order and lets the first match pick the menu, so an unset
 * language comes before permissions and profiles. It changes nothing itself: the caller has to
 * carry out the decision.
 */
#include "core/startup/StartupDecision.h"

namespace Spatium {

StartupDecision DecideStartup(const StartupState& state) {
    StartupDecision decision;
    if (state.language == Language::Undefined) {
        // Only the exact name "German" gives German; "French" or an empty name gives English.
        decision.languageToSet = state.systemLanguage == "German" ? Language::German : Language::English;
        decision.firstMenu = MenuType::LanguageSettingsView;
    } else if (!state.hasAskedForPermissions) {
        decision.firstMenu = MenuType::PermissionsSettingsView;
    } else if (state.hasCurrentProfile) {
        decision.firstMenu = MenuType::MainView;
    } else if (state.hasAnyProfile) {
        decision.selectFirstProfile = true;
        decision.firstMenu = MenuType::MainView;
    } else {
        decision.firstProfileCreation = true;
        decision.firstMenu = MenuType::AddProfileView;
    }
    return decision;
}

}  // namespace Spatium
