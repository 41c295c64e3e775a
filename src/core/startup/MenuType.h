#pragma once
// The menu panels, by number. Stored as a 32-bit integer; 8 and 14 are unused on purpose.
#include <cstdint>

namespace Spatium {

enum class MenuType : std::int32_t {
    MainView = 0,
    CampaignView = 1,
    SettingsView = 2,
    AboutView = 3,
    CreditsView = 4,
    PracticeView = 5,
    LevelSelectView = 6,
    DifficultySelectView = 7,
    ProfileView = 9,
    ShowProfileScoresView = 10,
    EditProfileView = 11,
    AddProfileView = 12,
    HighscoreView = 13,
    AchievementsView = 15,
    DisplaySettingsView = 16,
    AudioSettingsView = 17,
    ControlsSettingsView = 18,
    LanguageSettingsView = 19,
    CheatSheetsView = 20,
    PermissionsSettingsView = 21,
};

}  // namespace Spatium
