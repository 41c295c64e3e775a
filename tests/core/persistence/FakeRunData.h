/*
 * Supplies a run record whose game mode number and table values are whatever the constructor was
 * given, so a test can pair a mode with values that do not belong to it. GameModeNumber and Values
 * hand these back unchanged, while the other overrides give fixed answers.
 */
#pragma once
// A run record of any game mode with any table values, for records the profile must refuse.
#include <string>
#include <vector>

#include "core/rundata/RunDataCommon.h"

namespace Spatium::Testing {

class FakeRunData final : public RunDataCommon<FakeRunData> {
public:
    static constexpr const char* kRecordName = "FakeRunData";

    FakeRunData(int mode, std::vector<std::string> values) : mode_(mode), values_(std::move(values)) {}

    std::string levelName;
    std::string levelPath;
    Spatium::AxisType axisType = Spatium::AxisType::X;
    std::optional<DateTime> timeOfRun;
    bool isCanceledGame = false;
    bool isCampaignLevel = false;
    std::int32_t scoreToReach = 0;
    bool isAdaptivityEnabled = false;

    std::int32_t GameModeNumber() const override { return mode_; }
    float ScoreOfRun() const override { return 0.0f; }
    std::string GameModeName() const override { return "fake"; }
    bool SortAscending() const override { return false; }
    std::vector<std::string> Values() const override { return values_; }
    std::vector<Spatium::AxisType> XAxisTypeValues() const override { return {Spatium::AxisType::X}; }
    // Writes an empty object, and ReadFields ignores its input, so the mode and the values do not
    // survive saving and loading.
    Json ToJson() const override { return Json::object(); }
    std::vector<RunDataOption> Options() override { return {}; }

private:
    // Lets the base class template call the private FieldsEqual and ReadFields of this class.
    friend class RunDataCommon<FakeRunData>;
    // Says equal for any two records, even when their modes or values differ.
    bool FieldsEqual(const FakeRunData&) const { return true; }
    void ReadFields(const Json&) {}

    int mode_;
    std::vector<std::string> values_;
};

}  // namespace Spatium::Testing
