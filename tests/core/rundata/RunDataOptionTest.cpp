// The practice options each run record offers to the difficulty selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/rundata/GM2RunData.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"

namespace {

using namespace Spatium;

// "DisplayName: v1 v2 ..." per option, in the record's order.
std::vector<std::string> Describe(BaseRunData& record) {
    // Rows use DisplayName() and OptionValueText(), the same texts the menu compares, so the
    // expected lists below read like the menu's entries.
    std::vector<std::string> rows;
    for (const RunDataOption& option : record.Options()) {
        std::string row = option.DisplayName() + ":";
        for (const auto& value : option.values) row += " " + OptionValueText(value);
        rows.push_back(row);
    }
    return rows;
}

TEST(RunDataOptionTest, EveryGameOffersItsOptionsInOrder) {
    struct Case {
        std::unique_ptr<BaseRunData> record;
        std::vector<std::string> expected;
    };
    // A plain array, because a std::vector filled from an initializer list would have to copy the
    // move-only unique_ptr members.
    Case cases[] = {
        {std::make_unique<PinataRunData>(), {"AxisType: X Y Z"}},
        {std::make_unique<ShellGameRunData>(), {"AxisType: X Y Z XY XZ ZY XYZ", "MaxLives: 1 3 5"}},
        {std::make_unique<GM2RunData>(), {"AxisType: XY", "MaxLives: 1 3 5 10", "MaxTime: 20", "MinPieces: 2 3 4"}},
        {std::make_unique<SubmarineGameRunData>(), {"AxisType: XY XZ ZY XYZ", "MaxCameraCharge: 5 10 15", "MaxLives: 1 3 5"}},
        {std::make_unique<UfoRunData>(), {"AxisType: XZ", "MaxPlayTime: 120 90 60 30", "HumanGroups: 5 4 3 2 1"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.record->GameModeNumber());
        EXPECT_EQ(Describe(*c.record), c.expected);
        std::vector<AxisType> axes;
        const auto options = c.record->Options();
        // The axis option has to come first in every record. std::get throws
        // std::bad_variant_access if the front option holds another type.
        for (const auto& v : options.front().values) axes.push_back(std::get<AxisType>(v));
        EXPECT_EQ(axes, c.record->XAxisTypeValues());
    }
}

TEST(RunDataOptionTest, ApplyWritesThePropertyOfTheDisplayName) {
    SubmarineGameRunData sub;
    // The options act on sub itself: apply writes to its members and get reads them, so sub must
    // outlive the options.
    auto options = sub.Options();
    ASSERT_EQ(options[0].name, "XAxisType");
    // Writing XAxisType itself changes nothing, but the menu writes AxisType.
    sub.SetXAxisType(AxisType::XYZ);
    EXPECT_EQ(sub.axisType, AxisType::XY);
    options[0].apply(AxisType::ZY);
    // Each value is passed with the exact type the option holds: an axis, a std::int32_t, or a
    // float for the UFO play time below.
    options[1].apply(std::int32_t{15});
    options[2].apply(std::int32_t{1});
    EXPECT_EQ(sub.axisType, AxisType::ZY);
    EXPECT_EQ(sub.maxCameraCharge, 15);
    EXPECT_EQ(sub.maxLives, 1);
    // get reads the record at the time of the call, so it returns the value applied after the
    // options were made.
    EXPECT_EQ(std::get<AxisType>(options[0].get()), AxisType::ZY);
    EXPECT_EQ(std::get<std::int32_t>(options[1].get()), 15);

    UfoRunData ufo;
    auto ufoOptions = ufo.Options();
    ufoOptions[1].apply(30.0f);
    ufoOptions[2].apply(std::int32_t{2});
    EXPECT_EQ(ufo.maxPlayTime, 30.0f);
    EXPECT_EQ(ufo.humanGroups, 2);
}

TEST(RunDataOptionTest, CurrentValueTextFindsItsPlaceInTheList) {
    // The menu preselects the first entry whose text equals the current value's text.
    GM2RunData dart;
    // 10 is the last of the dart choices 1, 3, 5 and 10, hence index 3 below.
    dart.maxLivesBackingField = 10;
    const RunDataOption lives = dart.Options()[1];
    // Starts at size(), one past the last index, so a value that is not found cannot pass for a
    // valid position.
    std::size_t found = lives.values.size();
    for (std::size_t i = 0; i < lives.values.size(); ++i) {
        if (OptionValueText(lives.values[i]) == OptionValueText(lives.get())) {
            found = i;
            break;
        }
    }
    EXPECT_EQ(found, 3u);
}

TEST(RunDataOptionTest, DisplayNameTrimsXFromBothEnds) {
    RunDataOption option;
    // Repeated capital X characters go from both ends, while the lowercase x inside "Max" and
    // "Axis" stays. A name made up of X alone trims to an empty text.
    for (auto [name, display] : {std::pair{"XAxisType", "AxisType"}, std::pair{"XMaxPlayTime", "MaxPlayTime"},
                                 std::pair{"XXMaxLivesX", "MaxLives"}, std::pair{"X", ""}}) {
        option.name = name;
        EXPECT_EQ(option.DisplayName(), display);
    }
}

}  // namespace
