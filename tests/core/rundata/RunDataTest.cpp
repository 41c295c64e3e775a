// The five run records: stored form, reading back, equality, copies and table values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "core/rundata/GM2RunData.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"
#include "engine/platform/AppServices.h"

namespace {

using namespace Spatium;
using Json = BaseRunData::Json;

// A table with one row per record class drives the tests that hold for all five: stored form,
// reading back, equality across classes and language texts. The other tests build concrete records
// and pin what differs by class, such as which fields equality looks at and how table columns are
// made. Cases() is the shared source, and each row carries a factory instead of a record, so a
// test changes only its own objects. Stored text is compared character by character, so key order
// and number format are part of what is fixed here. The language test also changes static state in
// LanguageHelper and clears it again.
struct RecordCase {
    const char* name;
    // A plain function pointer, so every call gives a fresh record and two rows can be told apart
    // by comparing the pointers.
    std::unique_ptr<BaseRunData> (*make)();
    int gameMode;
    bool ascending;
    const char* keys;  // the stored keys, in order
    // Compared with the whole dump. A float field shows a decimal point even when it is whole
    // (20.0) and an integer field does not (5), so changing a field's type breaks the match.
    const char* defaultsJson;
};

// Gives every record class its own function with one common return type, which is what lets the
// factories sit in the same table column.
template <class T>
std::unique_ptr<BaseRunData> Make() {
    return std::make_unique<T>();
}

const std::vector<RecordCase>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for all tests.
    static const std::vector<RecordCase> cases = {
        {"Pinata", &Make<PinataRunData>, 5, false,
         "levelName levelPath axisType hits score rounds tolerance isCanceledGame isCampaignLevel scoreToReach "
         "isAdaptivityEnabled",
         R"({"levelName":"DefaultPinataLevel","levelPath":"","axisType":0,"hits":0,"score":0,"rounds":0,)"
         R"("tolerance":0.3,"isCanceledGame":false,"isCampaignLevel":false,"scoreToReach":0,"isAdaptivityEnabled":false})"},
        {"Shell", &Make<ShellGameRunData>, 42, false,
         "levelName levelPath scoreOfRun axisType maxLives isCanceledGame isCampaignLevel scoreToReach "
         "isAdaptivityEnabled",
         R"({"levelName":"Busy Backyard","levelPath":"","scoreOfRun":0.0,"axisType":0,"maxLives":5,)"
         R"("isCanceledGame":false,"isCampaignLevel":false,"scoreToReach":0,"isAdaptivityEnabled":false})"},
        {"Dart", &Make<GM2RunData>, 2, false,
         "levelName levelPath axisType hits rounds livesLost maxTimeBackingField minPiecesBackingField "
         "maxLivesBackingField minRingsBackingField increaseRingsBackingField increasePiecesBackingField "
         "increaseCubesBackingField reduceTimeBackingField timeReductionBackingField isCampaignLevel isCanceledGame "
         "scoreToReach isAdaptivityEnabled",
         R"({"levelName":"Level","levelPath":"","axisType":3,"hits":0,"rounds":0,"livesLost":0,)"
         R"("maxTimeBackingField":20.0,"minPiecesBackingField":2,"maxLivesBackingField":5,"minRingsBackingField":1,)"
         R"("increaseRingsBackingField":[20,50],"increasePiecesBackingField":[5,10,20,30,40],)"
         R"("increaseCubesBackingField":[15],"reduceTimeBackingField":[10,20,30,40,50,60,70,80,90,100],)"
         R"("timeReductionBackingField":1.0,"isCampaignLevel":false,"isCanceledGame":false,"scoreToReach":0,)"
         R"("isAdaptivityEnabled":false})"},
        {"Submarine", &Make<SubmarineGameRunData>, 1, true,
         "levelName levelPath axisType timeNeeded livesLost cameraChargeLeft maxLives maxCameraCharge "
         "isCanceledGame isCampaignLevel scoreToReach isAdaptivityEnabled",
         R"({"levelName":"","levelPath":"","axisType":3,"timeNeeded":0.0,"livesLost":0,"cameraChargeLeft":0.0,)"
         R"("maxLives":5,"maxCameraCharge":10,"isCanceledGame":false,"isCampaignLevel":false,"scoreToReach":0,)"
         R"("isAdaptivityEnabled":false})"},
        {"Ufo", &Make<UfoRunData>, 100, false,
         "caughtHumans wrongHumans maxPlayTime levelName seed levelPath axisType humanGroups isCampaignLevel "
         "isCanceledGame isAdaptivityEnabled textMaxDistance textMinDistance textDistanceStep scoreToReach",
         R"({"caughtHumans":0,"wrongHumans":0,"maxPlayTime":60.0,"levelName":"","seed":0,"levelPath":"",)"
         R"("axisType":4,"humanGroups":5,"isCampaignLevel":false,"isCanceledGame":false,"isAdaptivityEnabled":false,)"
         R"("textMaxDistance":20.0,"textMinDistance":0.0,"textDistanceStep":0.7,"scoreToReach":0})"},
    };
    return cases;
}

// Joins the keys with single spaces in the order the Json object yields them: {"b":1,"a":2} gives
// "b a" as long as the type keeps insertion order, which the expected lists rely on. An empty
// object gives an empty string.
std::string KeysOf(const Json& json) {
    std::string keys;
    for (const auto& item : json.items()) keys += (keys.empty() ? "" : " ") + item.key();
    return keys;
}

TEST(RunDataTest, EveryRecordStoresItsFieldsInOrderWithTheirDefaults) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto record = c.make();
        EXPECT_EQ(record->GameModeNumber(), c.gameMode);
        EXPECT_EQ(record->SortAscending(), c.ascending);
        const Json json = record->ToJson();
        // Checked before the full dump so that a moved or renamed key fails with a short, readable
        // list.
        EXPECT_EQ(KeysOf(json), c.keys);
        EXPECT_EQ(json.dump(), c.defaultsJson);
        // A new record has no time until a run's values are set, yet its table columns can already
        // be asked for.
        EXPECT_FALSE(record->TimeOfRun().has_value());
        EXPECT_FALSE(record->Values().empty());
    }
}

TEST(RunDataTest, EveryRecordReadsBackWhatItWrote) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto original = c.make();
        // The umlaut takes two bytes in UTF-8, so the name also checks that text outside ASCII
        // survives writing and parsing.
        original->SetLevelName("Dünen 3");
        original->SetLevelPath("Levels/Sub/3");
        // Taken from the record's own list, because the classes support different axis sets.
        original->SetAxisType(original->XAxisTypeValues().back());
        original->SetIsCampaignLevel(true);
        original->SetScoreToReach(400);
        original->SetIsAdaptivityEnabled(true);
        // Sets each option to the last value it offers, which reaches settings of the single
        // classes without naming their fields here.
        for (auto& option : original->Options()) option.apply(option.values.back());

        auto copy = c.make();
        // Goes through text instead of handing the Json object over, so number printing and
        // parsing are part of the round trip.
        copy->ReadJson(Json::parse(original->ToJson().dump()));
        EXPECT_EQ(copy->ToJson(), original->ToJson());
        EXPECT_TRUE(copy->Equals(*original));
        // Equality can leave these two fields out, as it does for the Pinata record, so they are
        // also checked by themselves.
        EXPECT_EQ(copy->ScoreToReach(), 400);
        EXPECT_TRUE(copy->IsAdaptivityEnabled());
    }
}

TEST(RunDataTest, ReadingKeepsMissingFieldsAndRefusesWrongTypesWhole) {
    PinataRunData record;
    record.hits = 7;
    // Reading works as a patch: keys in the text overwrite, absent ones keep their value. Here
    // score becomes 300 and axis number 2 becomes Z, while hits stays 7.
    record.ReadJson(Json::parse(R"({"score":300,"axisType":2})"));
    EXPECT_EQ(record.hits, 7);
    EXPECT_EQ(record.score, 300);
    EXPECT_EQ(record.axisType, AxisType::Z);

    // The object texts start with a valid score of 1. If fields were assigned while reading, the
    // record would end with score 1 instead of 300 when the later field is refused. 4294967296 is
    // 2 to the power of 32 and would wrap to 0 if it were cut to 32 bits. The last text is an
    // array, not an object.
    const char* bad[] = {
        R"({"score":1,"hits":"7"})",       // a string for a number
        R"({"score":1,"axisType":7})",     // no such axis set
        R"({"score":1,"axisType":-1})",
        R"({"score":1,"rounds":4294967296})",  // beyond 32 bits
        R"({"score":1,"isCampaignLevel":1})",
        R"({"score":1,"tolerance":1e39})",     // no 32-bit float; would be written back as null
        R"([1,2])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        PinataRunData unchanged = record;
        EXPECT_THROW(record.ReadJson(Json::parse(text)), std::invalid_argument);
        // Compares the stored form, not the records with ==, because == skips some stored fields.
        EXPECT_EQ(record.ToJson(), unchanged.ToJson());
    }

    GM2RunData dart;
    // The first element is valid and the second is not, so the list must not be replaced until all
    // its elements have been read.
    EXPECT_THROW(dart.ReadJson(Json::parse(R"({"increaseRingsBackingField":[1,"x"]})")), std::invalid_argument);
    EXPECT_EQ(dart.increaseRingsBackingField, (std::vector<std::int32_t>{20, 50}));
    // An empty array is a value, unlike a missing key: it clears the list instead of keeping 20
    // and 50.
    dart.ReadJson(Json::parse(R"({"increaseRingsBackingField":[]})"));
    EXPECT_TRUE(dart.increaseRingsBackingField.empty());
}

TEST(RunDataTest, UfoColourMapIsNotStoredAndKeepsItsOrder) {
    UfoRunData record;
    // Shortens the written record's map to four entries. The reader still has five below, so its
    // map comes from its own defaults and not from the text.
    record.HumanColorDistribution().pop_back();
    UfoRunData read;
    read.ReadJson(record.ToJson());
    // Would match "redHumans":30 if the map were stored as an object; caughtHumans and wrongHumans
    // are 0 and cannot match.
    EXPECT_EQ(record.ToJson().dump().find("Humans\":3"), std::string::npos);
    ASSERT_EQ(read.HumanColorDistribution().size(), 5u);
    EXPECT_EQ(read.HumanColorDistribution().front(), (std::pair<std::string, std::int32_t>{"redHumans", 30}));
    EXPECT_EQ(read.HumanColorDistribution().back(), (std::pair<std::string, std::int32_t>{"greenHumans", 3}));
}

TEST(RunDataTest, RecordsOfDifferentClassesAreNeverEqual) {
    for (const auto& a : Cases()) {
        for (const auto& b : Cases()) {
            SCOPED_TRACE(std::string(a.name) + " vs " + b.name);
            // Covers all 25 ordered pairs, so both directions of a comparison are tried. Just the
            // five pairs with the same factory may be equal, and there two fresh records hold the
            // same defaults.
            EXPECT_EQ(a.make()->Equals(*b.make()), a.make == b.make);
        }
    }
}

TEST(RunDataTest, EqualityComparesItsListOfFieldsOnly) {
    PinataRunData a, b;
    b.scoreToReach = 99;         // not compared
    b.isAdaptivityEnabled = true;  // not compared
    EXPECT_EQ(a, b);
    b.tolerance = 0.5f;
    EXPECT_FALSE(a == b);

    UfoRunData u, v;
    // The text distance step and the colour map do not count for equality, the seed does.
    v.textDistanceStep = 2.0f;
    v.HumanColorDistribution().clear();
    EXPECT_EQ(u, v);
    v.seed = 4;
    EXPECT_FALSE(u == v);

    ShellGameRunData s, t;
    t.SetValues(3.0f);  // sets the time of the run too
    // Both scores are now 3, so what tells the two apart is the time, which s does not have.
    s.scoreOfRun = 3.0f;
    EXPECT_FALSE(s == t);
}

TEST(RunDataTest, HashDependsOnTheAxisSetOnly) {
    GM2RunData a, b;
    b.hits = 12;
    b.levelName = "other";
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Classes do not enter the hash either: records that are never equal can share one, so a
    // matching hash alone proves nothing.
    ShellGameRunData s;
    s.axisType = AxisType::XY;
    EXPECT_EQ(s.GetHashCode(), a.GetHashCode());  // both XY
    s.axisType = AxisType::XYZ;
    EXPECT_NE(s.GetHashCode(), a.GetHashCode());
}

TEST(RunDataTest, CloneIsADeepCopyOfTheSameClass) {
    GM2RunData original;
    original.SetValues(5, 9, 4);
    int called = 0;
    original.SetOnCampaignLevelCompleted([&] { ++called; });
    const auto copy = original.Clone();
    // Changed after cloning, so a list or counter shared with the copy would show below.
    original.increaseRingsBackingField.push_back(70);
    original.hits = 0;
    ASSERT_NE(dynamic_cast<GM2RunData*>(copy.get()), nullptr);
    EXPECT_EQ(copy->ScoreOfRun(), 5.0f);
    EXPECT_EQ(static_cast<GM2RunData&>(*copy).increaseRingsBackingField, (std::vector<std::int32_t>{20, 50}));
    EXPECT_EQ(copy->TimeOfRun(), original.TimeOfRun());
    // The callback is copied along with the data: calling it on the copy runs the same lambda and
    // raises this test's counter.
    copy->OnCampaignLevelCompleted()();
    EXPECT_EQ(called, 1);
}

TEST(RunDataTest, CampaignCallbackIsNeverEmpty) {
    PinataRunData record;
    // Callers may invoke the result without a check. An empty std::function would throw
    // std::bad_function_call, also after nullptr was set.
    EXPECT_NO_THROW(record.OnCampaignLevelCompleted()());
    record.SetOnCampaignLevelCompleted(nullptr);
    EXPECT_NO_THROW(record.OnCampaignLevelCompleted()());
}

TEST(RunDataTest, ValuesAreTheTableColumnsInTheGamesOrder) {
    PinataRunData pinata;
    pinata.SetValues(4, 10, 400);
    // The columns come in the reverse order of the arguments here; the dart record below keeps the
    // argument order.
    EXPECT_EQ(pinata.Values(), (std::vector<std::string>{"400", "10", "4"}));
    EXPECT_TRUE(pinata.TimeOfRun().has_value());

    ShellGameRunData shell;
    shell.SetValues(12.5f);
    EXPECT_EQ(shell.Values(), (std::vector<std::string>{"12.5"}));

    GM2RunData dart;
    dart.SetValues(7, 9, 2);
    EXPECT_EQ(dart.Values(), (std::vector<std::string>{"7", "9", "2"}));

    // Two places, halves to even: 12.125 -> 12.12, 2.375 -> 2.38 (both exact in binary).
    SubmarineGameRunData sub;
    sub.maxCameraCharge = 10;
    // The third column is charge used, not charge left: 10 - 7.625 = 2.375. In the second call 10
    // - 10 gives 0, and whole numbers are printed without decimals.
    sub.SetValues(12.125f, 1, 7.625f);
    EXPECT_EQ(sub.Values(), (std::vector<std::string>{"12.12", "1", "2.38"}));
    sub.SetValues(30.0f, 0, 10.0f);
    EXPECT_EQ(sub.Values(), (std::vector<std::string>{"30", "0", "0"}));

    UfoRunData ufo;
    ufo.maxPlayTime = 90.0f;
    ufo.SetValues(11, 3, 1234);
    // The third column is the maximum play time, 90. The third argument of SetValues is the seed
    // and is not among the columns.
    EXPECT_EQ(ufo.Values(), (std::vector<std::string>{"11", "3", "90"}));
    EXPECT_EQ(ufo.Seed(), 1234);
}

// The names and axis labels are looked up in the language files; a key missing there would
// throw in the score tables.
TEST(RunDataTest, GameNamesAndAxisLabelsExistInBothLanguages) {
    // Must be set before the language document is loaded, since the files are looked up under this
    // path.
    Engine::AppServices::SetStreamingAssetsPath(std::string(SPATIUM_SOURCE_DIR) + "/assets");
    for (Language language : {Language::English, Language::German}) {
        MemoryLanguageSettings settings(language);
        LanguageHelper::SetLanguageSettings(&settings);
        LanguageHelper::GetXmlLanguageDocument();
        for (const auto& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(LanguageName(language)));
            auto record = c.make();
            EXPECT_FALSE(record->GameModeName().empty());
            for (AxisType axis : record->XAxisTypeValues()) {
                // The description follows the current axis set, so each supported one is set in
                // turn.
                record->SetAxisType(axis);
                EXPECT_FALSE(record->AxisTypeDescription().empty());
            }
        }
        // The helper was given the address of settings, which ends with this loop pass, so the
        // pointer is taken back first.
        LanguageHelper::SetLanguageSettings(nullptr);
    }
    LanguageHelper::SetDocument({});
}

}  // namespace
