#pragma once
// Run record of the submarine game (game mode 1). Less time is better.
#include "core/rundata/RunDataCommon.h"

namespace Spatium {

class SubmarineGameRunData final : public RunDataCommon<SubmarineGameRunData> {
public:
    static constexpr const char* kRecordName = "SubmarineGameRunData";

    // Stored fields, in declaration order (timeOfRun is not stored).
    std::string levelName;
    std::string levelPath;
    Spatium::AxisType axisType = Spatium::AxisType::XY;
    float timeNeeded = 0.0f;
    std::int32_t livesLost = 0;
    float cameraChargeLeft = 0.0f;
    std::int32_t maxLives = 5;
    std::int32_t maxCameraCharge = 10;
    std::optional<DateTime> timeOfRun;
    bool isCanceledGame = false;
    bool isCampaignLevel = false;
    std::int32_t scoreToReach = 0;
    bool isAdaptivityEnabled = false;

    std::int32_t GameModeNumber() const override { return 1; }
    float ScoreOfRun() const override { return timeNeeded; }
    std::string GameModeName() const override { return RunDataText("practiceMenu_SubmarineGame"); }
    bool SortAscending() const override { return true; }
    // time rounded to 2 places, lives lost, light used rounded to 2 places (halves to even)
    std::vector<std::string> Values() const override;
    std::vector<Spatium::AxisType> XAxisTypeValues() const override;
    Spatium::AxisType XAxisType() const { return axisType; }
    void SetXAxisType(Spatium::AxisType) {}  // the scene decides the axis set

    std::int32_t MaxLives() const { return maxLives; }
    void SetMaxLives(std::int32_t v) { maxLives = v; }
    std::int32_t MaxCameraCharge() const { return maxCameraCharge; }
    void SetMaxCameraCharge(std::int32_t v) { maxCameraCharge = v; }
    std::vector<std::int32_t> XMaxCameraChargeValues() const { return {5, 10, 15}; }
    std::vector<std::int32_t> XMaxLivesValues() const { return {1, 3, 5}; }

    // Stores the result and sets timeOfRun to now.
    void SetValues(float timeNeededOfRun, std::int32_t livesLostOfRun, float cameraCharge);

    Json ToJson() const override;
    std::vector<RunDataOption> Options() override;

private:
    friend class RunDataCommon<SubmarineGameRunData>;
    bool FieldsEqual(const SubmarineGameRunData& o) const;
    void ReadFields(const Json& json);
};

}  // namespace Spatium
