#pragma once
// Run record of the UFO game (game mode 100).
#include <utility>

#include "core/rundata/RunDataCommon.h"

namespace Spatium {

class UfoRunData final : public RunDataCommon<UfoRunData> {
public:
    static constexpr const char* kRecordName = "UfoRunData";
    // People per colour, in the order the stage generator pairs them with its colours.
    using ColorDistribution = std::vector<std::pair<std::string, std::int32_t>>;

    static ColorDistribution DefaultHumanColorDistribution();

    // Fields in declaration order; timeOfRun and humanColorDistribution are not stored.
    std::int32_t caughtHumans = 0;
    std::int32_t wrongHumans = 0;
    float maxPlayTime = 60.0f;
    std::optional<DateTime> timeOfRun;
    std::string levelName;
    std::int32_t seed = 0;  // 0 = draw one at the start
    std::string levelPath;
    Spatium::AxisType axisType = Spatium::AxisType::XZ;
    std::int32_t humanGroups = 5;
    bool isCampaignLevel = false;
    bool isCanceledGame = false;
    bool isAdaptivityEnabled = false;
    ColorDistribution humanColorDistribution = DefaultHumanColorDistribution();
    float textMaxDistance = 20.0f;
    float textMinDistance = 0.0f;
    float textDistanceStep = 0.7f;
    std::int32_t scoreToReach = 0;

    std::int32_t GameModeNumber() const override { return 100; }
    float ScoreOfRun() const override { return static_cast<float>(caughtHumans); }
    std::string GameModeName() const override { return RunDataText("practiceMenu_UfoGame"); }
    bool SortAscending() const override { return false; }
    // caught, wrong, play time rounded to 2 places
    std::vector<std::string> Values() const override;
    std::vector<Spatium::AxisType> XAxisTypeValues() const override { return {Spatium::AxisType::XZ}; }
    Spatium::AxisType XAxisType() const { return axisType; }
    void SetXAxisType(Spatium::AxisType) {}  // XZ is the only plane

    std::int32_t WrongHumans() const { return wrongHumans; }
    void SetWrongHumans(std::int32_t v) { wrongHumans = v; }
    std::int32_t Seed() const { return seed; }
    float MaxPlayTime() const { return maxPlayTime; }
    void SetMaxPlayTime(float v) { maxPlayTime = v; }
    std::int32_t HumanGroups() const { return humanGroups; }
    void SetHumanGroups(std::int32_t v) { humanGroups = v; }
    float TextMaxDistance() const { return textMaxDistance; }
    float TextMinDistance() const { return textMinDistance; }
    float TextDistanceStep() const { return textDistanceStep; }
    const ColorDistribution& HumanColorDistribution() const { return humanColorDistribution; }
    ColorDistribution& HumanColorDistribution() { return humanColorDistribution; }
    void SetHumanColorDistribution(ColorDistribution v) { humanColorDistribution = std::move(v); }
    std::vector<float> XMaxPlayTimeValues() const { return {120.0f, 90.0f, 60.0f, 30.0f}; }
    std::vector<std::int32_t> XHumanGroupsValues() const { return {5, 4, 3, 2, 1}; }

    // Stores the result and sets timeOfRun to now.
    void SetValues(std::int32_t caught, std::int32_t wrong, std::int32_t seedOfRun);

    Json ToJson() const override;
    std::vector<RunDataOption> Options() override;

private:
    friend class RunDataCommon<UfoRunData>;
    bool FieldsEqual(const UfoRunData& o) const;
    void ReadFields(const Json& json);
};

}  // namespace Spatium
