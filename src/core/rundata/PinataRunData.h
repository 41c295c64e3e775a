/*
 * Holds the configuration and result of a pinata run, with score and hits as separate values. The
 * score ranks the run, higher being better, while hits only appear in the table and the saved
 * data. RunDataCommon takes the class as its template argument and reaches the private functions
 * as a friend.
 */
#pragma once
// Run record of the pinata game (game mode 5).
#include "core/rundata/RunDataCommon.h"

namespace Spatium {

class PinataRunData final : public RunDataCommon<PinataRunData> {
public:
    static constexpr const char* kRecordName = "PinataRunData";

    // Stored fields, in declaration order (timeOfRun is not stored).
    std::string levelName = "DefaultPinataLevel";
    std::string levelPath;
    Spatium::AxisType axisType = Spatium::AxisType::X;
    std::int32_t hits = 0;
    std::int32_t score = 0;
    std::int32_t rounds = 0;
    // Empty in a new record and set together with the result by SetValues.
    std::optional<DateTime> timeOfRun;
    // Saved and compared, but not offered by Options, so a practice menu built from that list
    // cannot change it.
    float tolerance = 0.3f;
    bool isCanceledGame = false;
    bool isCampaignLevel = false;
    std::int32_t scoreToReach = 0;
    bool isAdaptivityEnabled = false;

    std::int32_t GameModeNumber() const override { return 5; }
    // Exact up to 16777216, beyond which a float may round a whole number.
    float ScoreOfRun() const override { return static_cast<float>(score); }
    std::string GameModeName() const override { return RunDataText("practiceMenu_PinataGame"); }
    bool SortAscending() const override { return false; }
    // score, rounds, hits
    std::vector<std::string> Values() const override;
    std::vector<Spatium::AxisType> XAxisTypeValues() const override;
    Spatium::AxisType XAxisType() const { return axisType; }

    float Tolerance() const { return tolerance; }
    void SetTolerance(float value) { tolerance = value; }
    // Stores the result and sets timeOfRun to now.
    void SetValues(std::int32_t hitsOfRun, std::int32_t roundsOfRun, std::int32_t scoreOfRun);

    Json ToJson() const override;
    std::vector<RunDataOption> Options() override;

private:
    friend class RunDataCommon<PinataRunData>;
    bool FieldsEqual(const PinataRunData& o) const;
    void ReadFields(const Json& json);
};

}  // namespace Spatium
