#pragma once
// Run record of the shell game (game mode 42).
#include "core/rundata/RunDataCommon.h"

namespace Spatium {

class ShellGameRunData final : public RunDataCommon<ShellGameRunData> {
public:
    static constexpr const char* kRecordName = "ShellGameRunData";

    // Stored fields, in declaration order (timeOfRun is not stored).
    std::string levelName = "Busy Backyard";
    std::string levelPath;
    std::optional<DateTime> timeOfRun;
    float scoreOfRun = 0.0f;
    Spatium::AxisType axisType = Spatium::AxisType::X;
    std::int32_t maxLives = 5;
    bool isCanceledGame = false;
    bool isCampaignLevel = false;
    std::int32_t scoreToReach = 0;
    bool isAdaptivityEnabled = false;

    std::int32_t GameModeNumber() const override { return 42; }
    float ScoreOfRun() const override { return scoreOfRun; }
    std::string GameModeName() const override { return RunDataText("practiceMenu_ShellGame"); }
    bool SortAscending() const override { return false; }
    // The score in its general number form.
    std::vector<std::string> Values() const override;
    std::vector<Spatium::AxisType> XAxisTypeValues() const override;
    Spatium::AxisType XAxisType() const { return axisType; }

    std::int32_t MaxLives() const { return maxLives; }
    void SetMaxLives(std::int32_t value) { maxLives = value; }
    std::int32_t XMaxLives() const { return maxLives; }
    void SetXMaxLives(std::int32_t value) { maxLives = value; }
    std::vector<std::int32_t> XMaxLivesValues() const { return {1, 3, 5}; }

    // Stores the result and sets timeOfRun to now.
    void SetValues(float score);

    Json ToJson() const override;
    std::vector<RunDataOption> Options() override;

private:
    friend class RunDataCommon<ShellGameRunData>;
    bool FieldsEqual(const ShellGameRunData& o) const;
    void ReadFields(const Json& json);
};

}  // namespace Spatium
