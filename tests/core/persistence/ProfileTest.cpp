// The profile and settings records: stored form, older key names, results by game mode.
#include <gtest/gtest.h>

#include <string>

#include "core/persistence/GameSettings.h"
#include "core/persistence/Profile.h"
#include "FakeRunData.h"

namespace {

using namespace Spatium;
using Json = Profile::Json;

// Pins down how the profile and settings records turn into JSON and back. ToJson is compared with
// fixed key lists and texts, and ReadJson is fed older, partial, oversized and ill-typed input.
// Most checks go through ToJson, because comparing two JSON values covers the stored fields at
// once. Refused input has to leave the record as it was, so several tests look at the state after
// the exception too.
TEST(ProfileTest, StoredKeysInOrderAndFileName) {
    Profile profile;
    profile.profileName = "Anna";
    profile.profileId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const Json json = profile.ToJson();
    std::string keys;
    for (const auto& item : json.items()) keys += item.key() + " ";
    // Keys are joined in iteration order, so this fixes the order as well as the set. A JSON type
    // that sorts its keys would put completedLevels first and fail here.
    EXPECT_EQ(keys,
              "profileName profileId completedLevels unlockedAchievements gm1Results gm2Results shellResults "
              "ufoResults pinataResults hasSeenPinataTutorial hasSeenShellTutorial hasSeenUfoTutorial "
              "hasSeenDartTutorial hasSeenSubmarineTutorial ");
    EXPECT_EQ(profile.ToJson()["unlockedAchievements"].size(), 50u);
    // The file name comes from the id, with each hyphen turned into an underscore; the profile
    // name plays no part in it.
    EXPECT_EQ(profile.GetFileName(), "profile_0f8fad5b_d9cb_469f_a165_70867728950e.psop");
}

TEST(ProfileTest, OlderKeyNamesAreRead) {
    Profile profile;
    profile.ReadJson(Json::parse(R"({"ProfileName":"Jörg","hasPlayedPinata":true,"hasPlayedShell":true,
        "hasPlayedUfo":false,"hasPlayedDart":true,"hasPlayedSubmarine":true})"));
    EXPECT_EQ(profile.profileName, "Jörg");
    EXPECT_TRUE(profile.hasSeenPinataTutorial);
    EXPECT_TRUE(profile.hasSeenShellTutorial);
    EXPECT_FALSE(profile.hasSeenUfoTutorial);
    EXPECT_TRUE(profile.hasSeenDartTutorial);
    EXPECT_TRUE(profile.hasSeenSubmarineTutorial);

    Profile both;
    // When both spellings are present the current key wins, even though the old one stands first
    // in the text. The false for the dart flag must count as a given value: falling back to
    // hasPlayedDart would yield true.
    both.ReadJson(Json::parse(R"({"ProfileName":"old","profileName":"new","hasPlayedDart":true,"hasSeenDartTutorial":false})"));
    EXPECT_EQ(both.profileName, "new");
    EXPECT_FALSE(both.hasSeenDartTutorial);
}

TEST(ProfileTest, ResultsOfEveryGameSurviveTheStoredForm) {
    Profile profile;
    SubmarineGameRunData sub;
    sub.SetValues(42.5f, 1, 3.0f);
    GM2RunData dart;
    dart.SetValues(9, 12, 3);
    PinataRunData pinata;
    pinata.SetValues(4, 10, 400);
    ShellGameRunData shell;
    shell.SetValues(77.0f);
    UfoRunData ufo;
    ufo.SetValues(8, 1, 99);
    // Added in descending mode order (100, 42, 5, 2, 1), the exact reverse of what Results() must
    // return below.
    for (const BaseRunData* r : std::initializer_list<const BaseRunData*>{&ufo, &shell, &pinata, &dart, &sub}) {
        profile.AddResult(*r);
    }
    profile.completedLevels = {-100, 10, 20};
    profile.unlockedAchievements[49] = true;

    Profile read;
    // Going through dump and parse tests the text form, including how floats such as 42.5 are
    // written.
    read.ReadJson(Json::parse(profile.ToJson().dump()));
    EXPECT_EQ(read.ToJson(), profile.ToJson());
    // Submarine, dart, pinata, shell, UFO, whatever the order of adding.
    std::vector<int> modes;
    for (const BaseRunData* r : read.Results()) modes.push_back(r->GameModeNumber());
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 5, 42, 100}));
    EXPECT_EQ(read.Results()[0]->ScoreOfRun(), 42.5f);
    EXPECT_TRUE(read.unlockedAchievements[49]);
}

TEST(ProfileTest, AddResultRefusesRecordsItCannotFile) {
    Profile profile;
    // Mode 5 is one the profile can file, so only the empty data list can cause this refusal.
    Testing::FakeRunData empty(5, {});
    EXPECT_THROW(
        {
            try {
                profile.AddResult(empty);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Result is null or doesnt contain any result data");
                // Rethrown so that the outer EXPECT_THROW still sees the exception: the inner
                // catch checks the message, the outer macro the type.
                throw;
            }
        },
        std::invalid_argument);
    Testing::FakeRunData unknown(7, {"1"});
    EXPECT_THROW(
        {
            try {
                profile.AddResult(unknown);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Game mode not supported in parsing");
                throw;
            }
        },
        std::invalid_argument);
    // Game mode 5 but not a pinata record: it could not be read back as one.
    Testing::FakeRunData wrongClass(5, {"1"});
    EXPECT_THROW(profile.AddResult(wrongClass), std::invalid_argument);
    EXPECT_TRUE(profile.Results().empty());
}

TEST(ProfileTest, AchievementFlagsOfAnotherLengthAndBadValues) {
    Profile profile;
    // Three flags fill indexes 0 to 2, and the remaining ones stay false.
    profile.ReadJson(Json::parse(R"({"unlockedAchievements":[true,false,true]})"));
    EXPECT_TRUE(profile.unlockedAchievements[0]);
    EXPECT_TRUE(profile.unlockedAchievements[2]);
    EXPECT_FALSE(profile.unlockedAchievements[3]);

    Json longer = Json::parse(R"({"unlockedAchievements":[]})");
    // Sixty flags for 50 places: the surplus ten are dropped without an error.
    for (int i = 0; i < 60; ++i) longer["unlockedAchievements"].push_back(true);
    profile.ReadJson(longer);
    EXPECT_TRUE(profile.unlockedAchievements[49]);

    const Profile before = profile;
    // Four of the five texts start with a valid profileName. A reader that assigned fields as it
    // went would leave the name as "x" before failing, which the comparison with before would
    // reveal.
    for (const char* bad : {R"({"profileName":"x","unlockedAchievements":[1]})", R"({"profileName":5})",
                            R"({"profileName":"x","gm2Results":[{"hits":"many"}]})",
                            R"({"profileName":"x","completedLevels":"1,2"})", R"({"profileName":"x","pinataResults":{}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(profile.ReadJson(Json::parse(bad)), std::invalid_argument);
        EXPECT_EQ(profile.ToJson(), before.ToJson());
    }
}

TEST(GameSettingsTest, StoredFormAndStrictReading) {
    GameSettings settings;
    // Comparing the text also pins the number format: 0.9f widened to double would print as
    // 0.8999999761581421 instead of 0.9.
    EXPECT_EQ(settings.ToJson().dump(),
              R"({"SFXVolume":0.9,"PDVolume":0.9,"MusicVolume":0.9,"CurrentProfile":"","Language":2,)"
              R"("ResolutionWidth":0,"ResolutionHeight":0,"ForceKeyboardControllerNavigation":false,)"
              R"("KeepMouseDuringControllerUse":false,"HasAskedForPermissions":false,"IsDbSavingAllowed":false,)"
              R"("IsDbSavingAllowedViaWifiOnly":false,"IsDsgvoAccepted":false,"ColorBlindPatterns":false})");
    // A file from before the colour-blind option reads with the option off.
    settings.ReadJson(Json::parse(R"({"Language":1,"CurrentProfile":"Anna","ResolutionWidth":1920})"));
    EXPECT_FALSE(settings.ColorBlindPatterns);
    EXPECT_EQ(settings.Language, Language::German);
    EXPECT_EQ(settings.CurrentProfile, "Anna");
    EXPECT_EQ(settings.ResolutionWidth, 1920);
    EXPECT_EQ(settings.SFXVolume, 0.9f);

    // Language 3 is refused, and the valid CurrentProfile ahead of it must not be taken over
    // either.
    EXPECT_THROW(settings.ReadJson(Json::parse(R"({"CurrentProfile":"Bob","Language":3})")), std::invalid_argument);
    EXPECT_EQ(settings.CurrentProfile, "Anna");
}

}  // namespace
