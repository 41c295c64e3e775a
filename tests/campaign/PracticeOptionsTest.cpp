// The practice options of the five run records (naming, list order, display names, value texts,
// preselection, applying a choice) and the score table over all profiles.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PracticeFixture.h"
#include "campaign/PracticeOptions.h"
#include "core/rundata/GM2RunData.h"
#include "core/rundata/NumberText.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"

namespace Spatium {
namespace {

// Checks how a run record becomes rows of options, how a choice is written back, and how the
// results of the profiles become a score table. The expectations for the options stand in one
// table of cases: each names its game, makes a record and lists the options with a reader that
// turns the property back into text. One loop compares the built rows with it and applies each
// entry in turn. The score tests instead fill profiles with prepared runs, after starting the
// managers, and compare the order and the texts of the table.
struct ExpectedOption {
    std::string name;
    std::vector<std::string> entries;
    int preselected;
    // Reads the record's property named by the display name, as text.
    std::function<std::string(BaseRunData&)> read;
};

struct RecordCase {
    const char* game;
    // Makes a new record on each call, so choices applied in one case cannot reach another.
    std::function<std::unique_ptr<BaseRunData>()> make;
    std::vector<ExpectedOption> options;
};

// Wraps a reader for one record type so that it fits the common signature. The cast is unchecked:
// R must be the type that the same case makes.
template <class R>
std::function<std::string(BaseRunData&)> Reads(std::function<std::string(R&)> read) {
    return [read](BaseRunData& record) { return read(static_cast<R&>(record)); };
}

std::string Axis(BaseRunData& record) { return AxisTypeName(record.AxisType()); }

std::vector<RecordCase> Cases() {
    // The options stand in the expected row order, with the axis first, and the number is an
    // index: for XMaxCameraCharge, 1 means that the default is 10. Float properties are read with
    // FormatNumber, because std::to_string would give "20.000000" where the entry says "20".
    return {
        {"pinata", [] { return std::make_unique<PinataRunData>(); }, {{"XAxisType", {"x", "y", "z"}, 0, Axis}}},
        {"shell", [] { return std::make_unique<ShellGameRunData>(); },
         {{"XAxisType", {"x", "y", "z", "xy", "xz", "zy", "xyz"}, 0, Axis},
          {"XMaxLives", {"1", "3", "5"}, 2,
           Reads<ShellGameRunData>([](ShellGameRunData& r) { return std::to_string(r.MaxLives()); })}}},
        {"dart", [] { return std::make_unique<GM2RunData>(); },
         {{"XAxisType", {"xy"}, 0, Axis},
          {"XMaxLives", {"1", "3", "5", "10"}, 2,
           Reads<GM2RunData>([](GM2RunData& r) { return std::to_string(r.MaxLives()); })},
          {"XMaxTime", {"20"}, 0, Reads<GM2RunData>([](GM2RunData& r) { return FormatNumber(r.MaxTime()); })},
          {"XMinPieces", {"2", "3", "4"}, 0,
           Reads<GM2RunData>([](GM2RunData& r) { return std::to_string(r.MinPieces()); })}}},
        {"submarine", [] { return std::make_unique<SubmarineGameRunData>(); },
         {{"XAxisType", {"xy", "xz", "zy", "xyz"}, 0, Axis},
          {"XMaxCameraCharge", {"5", "10", "15"}, 1,
           Reads<SubmarineGameRunData>([](SubmarineGameRunData& r) { return std::to_string(r.MaxCameraCharge()); })},
          {"XMaxLives", {"1", "3", "5"}, 2,
           Reads<SubmarineGameRunData>([](SubmarineGameRunData& r) { return std::to_string(r.MaxLives()); })}}},
        {"ufo", [] { return std::make_unique<UfoRunData>(); },
         {{"XAxisType", {"xz"}, 0, Axis},
          {"XMaxPlayTime", {"120", "90", "60", "30"}, 2,
           Reads<UfoRunData>([](UfoRunData& r) { return FormatNumber(r.MaxPlayTime()); })},
          {"XHumanGroups", {"5", "4", "3", "2", "1"}, 0,
           Reads<UfoRunData>([](UfoRunData& r) { return std::to_string(r.HumanGroups()); })}}},
    };
}

TEST(PracticeOptions, EveryRecordFollowsTheNamingConventionInDeclarationOrder) {
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.game);
        auto record = c.make();
        const std::vector<OptionRow> rows = BuildOptionRows(*record);
        // Fatal on purpose, since the loop below indexes both lists with the same counter.
        ASSERT_EQ(rows.size(), c.options.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const OptionRow& row = rows[i];
            const ExpectedOption& expected = c.options[i];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(row.option.name, expected.name);
            EXPECT_EQ(row.option.name.front(), 'X');
            EXPECT_FALSE(row.option.name.ends_with("Values"));
            // For example, "XMaxLives" gives the display name "MaxLives" and the title key
            // "difficultySelectMenu_MaxLives".
            EXPECT_EQ(row.displayName, expected.name.substr(1));
            EXPECT_EQ(row.titleKey, "difficultySelectMenu_" + row.displayName);
            EXPECT_EQ(row.entries, expected.entries);
            EXPECT_EQ(row.preselected, expected.preselected) << "the record's default value";
            // An option with a single entry, such as the dart game's "xy", still has a row but is
            // not shown, so a row index can differ from a dropdown index.
            EXPECT_EQ(row.Shown(), expected.entries.size() >= 2);
            // The choice lands in the property named without the "X", for every entry.
            for (int entry = static_cast<int>(row.entries.size()) - 1; entry >= 0; --entry) {
                ApplyOption(row, entry);
                std::string text = expected.read(*record);
                // The entries are lower case, so the text read back is lowered before comparing.
                // The inner cast is needed because std::tolower is undefined for negative char
                // values.
                for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                EXPECT_EQ(text, row.entries[static_cast<std::size_t>(entry)]);
            }
        }
    }
}

TEST(PracticeOptions, PreselectionFollowsTheRecordsCurrentValues) {
    UfoRunData ufo;
    ufo.SetMaxPlayTime(30.0f);
    ufo.SetHumanGroups(2);
    const auto ufoRows = BuildOptionRows(ufo);
    // Row 0 is the axis option, so the play time is row 1 and the groups are row 2. 30 is the
    // entry at index 3 of 120, 90, 60, 30, and 2 is the one at index 3 of 5, 4, 3, 2, 1.
    EXPECT_EQ(ufoRows[1].preselected, 3);
    EXPECT_EQ(ufoRows[2].preselected, 3);
    SubmarineGameRunData submarine;
    submarine.SetAxisType(AxisType::XYZ);
    EXPECT_EQ(BuildOptionRows(submarine)[0].preselected, 3);
    // A value that is not in the list selects the first entry.
    GM2RunData dart;
    // 7 is not among 1, 3, 5, 10. The default would preselect index 2, so the 0 below shows the
    // fallback and not the default.
    dart.SetMaxLives(7);
    EXPECT_EQ(BuildOptionRows(dart)[1].preselected, 0);
}

class ScoreTableTest : public Testing::PracticeFixture {
protected:
    // Needs StartManagers() to have run. Both tests finish with a returned reference before adding
    // the next profile, so nothing rests on it outliving another AddProfile.
    Profile& With(const std::string& name) {
        EXPECT_TRUE(persistence->AddProfile(name));
        return *persistence->Profiles().Find(name);
    }
    static SubmarineGameRunData Submarine(AxisType axis, float time, bool canceled = false) {
        SubmarineGameRunData run;
        run.SetAxisType(axis);
        run.SetValues(time, 0, 0.0f);
        run.SetIsCanceledGame(canceled);
        return run;
    }
    // The hits are the score the table shows; the second value is kept one above them.
    static GM2RunData Dart(std::int32_t hits) {
        GM2RunData run;
        run.SetValues(hits, hits + 1, 1);
        return run;
    }
};

TEST_F(ScoreTableTest, BestOfEachProfileSortedTheGamesWayWithTiesInProfileOrder) {
    StartManagers();
    With("Ann").AddResult(Dart(3));
    With("Ben").AddResult(Dart(7));
    Profile& cid = With("Cid");
    cid.AddResult(Dart(2));
    cid.AddResult(Dart(7));
    With("Dee");  // no results
    With("Eve").AddResult(Submarine(AxisType::XY, 10.0f));  // another game

    GM2RunData record;
    const auto table = BuildScoreTable(*persistence, record);
    // Ben and Cid both reach 7, Cid with the better of 2 and 7, and Ann has 3. Dee has no result
    // and Eve only one of another game, so neither gets a row.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].profileName, "Ben");
    EXPECT_EQ(table[1].profileName, "Cid") << "equal scores keep the profile order";
    EXPECT_EQ(table[1].scoreText, "7");
    EXPECT_EQ(table[2].profileName, "Ann");
}

TEST_F(ScoreTableTest, LowerIsBetterAxisSetsApartInfinitiesLeftOutTwoDecimals) {
    StartManagers();
    With("Ann").AddResult(Submarine(AxisType::XY, 12.5f));
    Profile& ben = With("Ben");
    ben.AddResult(Submarine(AxisType::XY, 9.0f));
    ben.AddResult(Submarine(AxisType::XY, 7.125f));
    With("Cid").AddResult(Submarine(AxisType::XYZ, 3.0f));  // only another axis set
    // Only a cancelled run: no comparable result, so the best score is infinite.
    Profile& dee = With("Dee");
    // Put straight into the list instead of going through AddResult, so the cancelled run is
    // stored whatever AddResult does with such runs.
    dee.gm1Results.push_back(Submarine(AxisType::XY, 1.0f, true));

    SubmarineGameRunData record;
    const auto table = BuildScoreTable(*persistence, record);
    // Ben's 7.125 beats his own 9 and Ann's 12.5, because the lower time wins. Cid and Dee have
    // nothing to compare for XY.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].profileName, "Ben");
    // 7.125 is exact in binary, so this is a true tie; rounding half up would give 7.13.
    EXPECT_EQ(table[0].scoreText, "7.12") << "rounded to two decimals, the half to even";
    EXPECT_EQ(table[1].profileName, "Ann");
    EXPECT_EQ(table[1].scoreText, "12.5");

    record.SetAxisType(AxisType::XYZ);
    // Only the axis set of the record has changed, and the same profiles now yield Cid's run
    // alone.
    const auto spatial = BuildScoreTable(*persistence, record);
    ASSERT_EQ(spatial.size(), 1u);
    EXPECT_EQ(spatial[0].profileName, "Cid");
}

}  // namespace
}  // namespace Spatium
