// The shipped language files: both parse, hold the same keys, and hold every key the game asks for
// (literals in the sources, keys the game builds from names, and the keys the screens are built on).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/language/LanguageDocument.h"
#include "core/language/TextFormatting.h"
#include "engine/ui/UiFonts.h"

namespace {

using namespace Spatium;
namespace fs = std::filesystem;

// The build defines SPATIUM_SOURCE_DIR. The language files and the scanned sources are both looked
// up below it.
const fs::path kSourceDir = SPATIUM_SOURCE_DIR;

LanguageDocument Load(const char* name) { return LanguageDocument::FromFile(kSourceDir / "assets" / "lang" / name); }

std::set<std::string> KeysOf(const LanguageDocument& document) {
    // begin and end come from two calls, which relies on Ids() returning a reference to one and
    // the same vector. As sets, the keys of the two files compare by content, whatever their order
    // in the file.
    return {document.Ids().begin(), document.Ids().end()};
}

// Every literal key in the sources: GetText("key" ...) and texts marked "##key" for translation.
// Marked keys are taken with their "area_Name" underscore, so developer-tool widget ids
// ("##ability") are not mistaken for them.
std::set<std::string> KeysInSources() {
    // The capture group is the key. \s also matches line breaks, so a call split over two lines is
    // found, but a key passed as a variable or holding a backslash is not. The "re" delimiter is
    // needed because the pattern itself contains a bracket followed by a quote.
    const std::regex getText(R"re(GetText\s*\(\s*"([^"\\]+)")re");
    // The closing quote has to follow the key directly: "##menu_Title" gives menu_Title, while
    // "##menu_Title now" gives nothing.
    const std::regex marked(R"re("##([A-Za-z0-9]+_[A-Za-z0-9_]+)")re");
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / "src")) {
        const std::string extension = entry.path().extension().string();
        // The scan stays below src and reads .cpp and .h files, so keys made up in the tests are
        // not asked for.
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream content;
        content << in.rdbuf();
        // The match iterators below point into this string, so it has to be a named object that
        // outlives them. The file is read whole so that a match can span lines.
        const std::string text = content.str();
        for (const std::regex* pattern : {&getText, &marked}) {
            for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it) {
                keys.insert((*it)[1].str());
            }
        }
    }
    return keys;
}

// Keys the game puts together from names at run time.
std::set<std::string> BuiltKeys() {
    // The scan of the sources cannot find these, as they are joined from parts: "Dart" becomes
    // practiceMenu_DartGame. A new game, rank or difficulty option therefore needs its entry here,
    // or its missing text goes unnoticed.
    std::set<std::string> keys = {"X", "Y", "Z", "XY", "XZ", "ZY", "XYZ"};  // axis-set labels
    for (const char* game : {"Dart", "Pinata", "Shell", "Submarine", "Ufo"}) {
        keys.insert(std::string("practiceMenu_") + game + "Game");  // game names, achievement titles
    }
    for (int rank = 0; rank <= 3; ++rank) keys.insert("achievements_Rank_" + std::to_string(rank));
    // Difficulty rows: "difficultySelectMenu_" + the option's display name.
    for (const char* option :
         {"AxisType", "MaxLives", "MaxTime", "MinPieces", "MaxCameraCharge", "MaxPlayTime", "HumanGroups"}) {
        keys.insert(std::string("difficultySelectMenu_") + option);
    }
    return keys;
}

// Keys the games, menus, settings, cheat sheets and achievements are built on, also before their
// code calls them.
const std::vector<std::string> kScreenKeys = {
    "standard_Confirm", "standard_Cancel", "settingsMenu_Save",
    "arcadeFirstWarning_Title", "arcadeFirstWarning_Subtitle", "scoreToReach", "scoreToReachSubmarine",
    "levelSelectMenu_Description", "pause_BackToMenu", "pause_BackToCampaignMenu",
    "game_GameOver", "game_Score", "game_Hits", "game_TimeNeeded", "game_CaughtHumans", "game_Round",
    "game_CampaignCompleted", "game_CampaignNotCompleted", "game_HighScoreNew", "game_PersonalHighScoreNew",
    "game_HighScoreValue", "submarineGameManager_RandomLevel", "ufoOverlay_distance_value_hidden",
    "achievements_Title", "achievements_Description", "achievements_Description_time",
    "achievements_Completed_Campaign_Title", "achievements_Completed_Campaign_Description",
    "deleteProfilePopup_Title", "deleteProfilePopup_Subtitle", "noProfilePopup_Title", "noProfilePopup_Subtitle",
    "profile_NameEmpty", "profile_NameTaken", "profile_SameName",
    "audioResetPopup_Title", "displayResetPopup_Title", "permissionResetPopup_Title", "permissionResetPopup_Subtitle",
    "controlsResetPopup_Title", "controlsResetPopup_Subtitle",
    "aboutMenu_FeedbackMailTo", "aboutMenu_FeedbackMailSubject", "aboutMenu_FeedbackMailBody",
    "controlsSettingsMenu_MouseKeyboard", "controlsSettingsMenu_General", "controlsSettingsMenu_Movement",
    "controlsSettingsMenu_GM1", "controlsSettingsMenu_Controller",
    "controlsSettingsMenu_ForceKeyboardControllerNavigation", "controlsSettingsMenu_KeepMouseDuringControllerUse",
    "controlsSettingsMenu_Confirm", "controlsSettingsMenu_CancelBack", "controlsSettingsMenu_OpenMenu",
    "controlsSettingsMenu_ToggleSound", "controlsSettingsMenu_Forward", "controlsSettingsMenu_Backward",
    "controlsSettingsMenu_Left", "controlsSettingsMenu_Right", "controlsSettingsMenu_Up", "controlsSettingsMenu_Down",
    "controlsSettingsMenu_InvertCameraMouse", "controlsSettingsMenu_InvertCameraStick",
    "controlsSettingsMenu_ToggleLight", "controlsSettingsMenu_LookTarget",
    "controlsSettingsMenu_DirectionalMovement", "controlsSettingsMenu_CameraMovement",
    "controlsSettingsMenu_LeftStick", "controlsSettingsMenu_RightStick", "controlsSettingsMenu_LT",
    "controlsSettingsMenu_RT",
    "cheatSheet_Description_Ufo", "cheatSheet_Description_Ufo_A_all1", "cheatSheet_Description_Ufo_A_all2",
    "cheatSheet_Description_Ufo_right", "cheatSheet_Description_Ufo_wrong", "cheatSheet_Controls_Ufo_A",
    "cheatSheet_Description_Dart", "cheatSheet_Description_Dart_Soni", "cheatSheet_Description_Dart_A_all1",
    "cheatSheet_Description_Dart_A_all2", "cheatSheet_Controls_Dart_A1", "cheatSheet_Controls_Dart_A2",
    "cheatSheet_Description_Pinata", "cheatSheet_Description_Pinata_Soni", "cheatSheet_Description_Pinata_A_all1",
    "cheatSheet_Description_Pinata_A_all2", "cheatSheet_Controls_Pinata_A1", "cheatSheet_Controls_Pinata_A2",
    "cheatSheet_Description_Shell", "cheatSheet_Description_Shell_Soni", "cheatSheet_Description_Shell_A_all1",
    "cheatSheet_Description_Shell_A_all2", "cheatSheet_Controls_Shell_A",
    "cheatSheet_Description_Submarine", "cheatSheet_Controls_Submarine_LightsOutA1",
    "cheatSheet_Description_Submarine_LifeLoss", "cheatSheet_Description_Submarine_Checkpoint",
    "cheatSheet_Controls_Submarine_Lights_A", "cheatSheet_Controls_Submarine_LightsOn_A2",
    "cheatSheet_Description_Submarine2D_LightsOn_all", "cheatSheet_Description_Submarine3D_LightsOn_all",
    "cheatSheet_Description_Submarine_LightsOn_all", "cheatSheet_Description_Submarine_LightsOn_A_all2",
};

// The placeholders {0}, {1}, ... a text uses.
std::set<std::string> Placeholders(const std::string& text) {
    // Gives the distinct placeholders: "{1}-{0}-{1}" yields {0} and {1}. Translations compared
    // this way may use them in another order or more than once, as word order differs between
    // languages.
    const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.insert(it->str());
    return found;
}

// Counts matches that do not overlap, moving on by the length of part. An empty part must not be
// passed: find would return the same position forever.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size())) ++n;
    return n;
}

class LanguageFilesTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so both files are loaded anew and no
    // test sees another's documents.
    LanguageDocument english = Load("english.xml");
    LanguageDocument german = Load("german.xml");
};

TEST_F(LanguageFilesTest, BothFilesHoldTheSameKeys) {
    const std::set<std::string> en = KeysOf(english);
    const std::set<std::string> de = KeysOf(german);
    // Checking key by key in both directions, and not the two sets as a whole, lets a failure name
    // the key and the file that lacks it.
    for (const std::string& key : en) EXPECT_TRUE(de.count(key)) << "german.xml lacks " << key;
    for (const std::string& key : de) EXPECT_TRUE(en.count(key)) << "english.xml lacks " << key;
}

TEST_F(LanguageFilesTest, EveryKeyTheGameAsksForIsThere) {
    // Joins the keys written out in the sources, those put together at run time and those listed
    // for the screens. A key found in more than one of them is checked once.
    std::set<std::string> wanted = KeysInSources();
    const std::set<std::string> built = BuiltKeys();
    wanted.insert(built.begin(), built.end());
    wanted.insert(kScreenKeys.begin(), kScreenKeys.end());
    for (const std::string& key : wanted) {
        // EXPECT lets the loop go on, so one run lists the missing keys of both files.
        EXPECT_NE(english.Find(key), nullptr) << "english.xml lacks " << key;
        EXPECT_NE(german.Find(key), nullptr) << "german.xml lacks " << key;
    }
}

// The same placeholders in both languages, no empty texts, balanced rich-text tags, no entities
// (they would be shown as they stand), and no character the interface's font atlas lacks (it
// would be drawn as "?").
TEST_F(LanguageFilesTest, TranslationsAreCompleteAndShowable) {
    for (const std::string& key : english.Ids()) {
        const std::string* de = german.Find(key);
        if (!de) continue;  // reported above
        const std::string en = DecodeTextEscapes(*english.Find(key));
        const std::string deText = DecodeTextEscapes(*de);
        SCOPED_TRACE(key);
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(deText.empty());
        EXPECT_EQ(Placeholders(en), Placeholders(deText));
        for (const std::string* text : {&en, &deText}) {
            EXPECT_EQ(text->find('&'), std::string::npos) << *text;
            EXPECT_EQ(Count(*text, "<color="), Count(*text, "</color>")) << *text;
            // A color pair holds two "<" and one "</color>": "<color=blue>enter</color>" gives 2
            // and 1, and 2 equals 2 * 1. A loose "<" beside it makes 3 against 2 and fails, and so
            // does a tag of another kind. Color is thus the only tag a text may use.
            EXPECT_EQ(Count(*text, "<"), 2 * Count(*text, "</color>")) << *text;
            // A result of 0 means that no character of the text is missing.
            EXPECT_EQ(Engine::UiFonts::FirstMissingGlyph(*text), 0u) << *text;
        }
    }
}

// The texts are compared byte by byte, so this source and german.xml have to agree on the
// encoding. The three words cover ü, ß and ä.
TEST_F(LanguageFilesTest, GermanTextsAreWrittenWithUmlautsAndSharpS) {
    // A file saved in another encoding or transliterated ("ue", "ss") would lose these.
    EXPECT_EQ(*german.Find("standard_Back"), "Zurück");
    EXPECT_EQ(*german.Find("standard_Close"), "Schließen");
    EXPECT_EQ(*german.Find("displaySettingsMenu_Quality"), "Qualität");
}

}  // namespace
