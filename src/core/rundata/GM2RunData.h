/*
 * Keeps configuration and result in public fields, with thin accessors on top that store what they
 * are given without checking it. RunDataCommon receives the class as its template argument and is
 * a friend, which gives it access to the private comparison and reading functions. A new stored
 * field has to be added to ToJson and ReadFields as well, and to FieldsEqual if it should count in
 * comparisons. Practice choices come from the X...Values functions, which Options combines with
 * the accessors.
 */
#pragma once
// Run record of the dart-board game (game mode 2): the level's configuration and the result.
#include "core/rundata/RunDataCommon.h"

namespace Spatium {

class GM2RunData final : public RunDataCommon<GM2RunData> {
public:
    static constexpr const char* kRecordName = "GM2RunData";

    // Stored fields, in declaration order (timeOfRun is not stored).
    std::string levelName = "Level";
    std::string levelPath;
    Spatium::AxisType axisType = Spatium::AxisType::XY;
    std::int32_t hits = 0;
    std::int32_t rounds = 0;
    std::int32_t livesLost = 0;
    float maxTimeBackingField = 20.0f;
    std::int32_t minPiecesBackingField = 2;
    std::int32_t maxLivesBackingField = 5;
    std::int32_t minRingsBackingField = 1;
    // The default lists are in ascending order; the setters neither sort nor check, so a caller
    // that replaces one decides its order.
    std::vector<std::int32_t> increaseRingsBackingField{20, 50};
    std::vector<std::int32_t> increasePiecesBackingField{5, 10, 20, 30, 40};
    std::vector<std::int32_t> increaseCubesBackingField{15};
    std::vector<std::int32_t> reduceTimeBackingField{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    float timeReductionBackingField = 1.0f;
    // Empty in a new record, which tells a run without a result from a finished one.
    std::optional<DateTime> timeOfRun;
    bool isCampaignLevel = false;
    bool isCanceledGame = false;
    // Saved, but ignored by FieldsEqual, as is isAdaptivityEnabled: two runs that differ only in
    // these are equal.
    std::int32_t scoreToReach = 0;
    bool isAdaptivityEnabled = false;

    std::int32_t GameModeNumber() const override { return 2; }
    // A float holds whole numbers exactly up to 16777216; a larger count may be rounded.
    float ScoreOfRun() const override { return static_cast<float>(hits); }
    // Looked up at each call and not kept in the record, so no translated text ends up in a save
    // file.
    std::string GameModeName() const override { return RunDataText("practiceMenu_DartGame"); }
    bool SortAscending() const override { return false; }
    // hits, rounds, livesLost
    std::vector<std::string> Values() const override;
    // With a single entry, the axis option in Options offers no real choice.
    std::vector<Spatium::AxisType> XAxisTypeValues() const override { return {Spatium::AxisType::XY}; }
    Spatium::AxisType XAxisType() const { return axisType; }
    void SetXAxisType(Spatium::AxisType) {}  // the dart board offers XY only

    float MaxTime() const { return maxTimeBackingField; }
    void SetMaxTime(float v) { maxTimeBackingField = v; }
    std::int32_t MinPieces() const { return minPiecesBackingField; }
    void SetMinPieces(std::int32_t v) { minPiecesBackingField = v; }
    std::int32_t MaxLives() const { return maxLivesBackingField; }
    void SetMaxLives(std::int32_t v) { maxLivesBackingField = v; }
    std::int32_t MinRings() const { return minRingsBackingField; }
    void SetMinRings(std::int32_t v) { minRingsBackingField = v; }
    // Returns a reference into the record, as do the three other list getters. Copy the list if it
    // must outlive the record or a later call to the setter.
    const std::vector<std::int32_t>& IncreaseRings() const { return increaseRingsBackingField; }
    // Taken by value and moved, so a temporary list is handed over without copying its elements.
    void SetIncreaseRings(std::vector<std::int32_t> v) { increaseRingsBackingField = std::move(v); }
    const std::vector<std::int32_t>& IncreasePieces() const { return increasePiecesBackingField; }
    void SetIncreasePieces(std::vector<std::int32_t> v) { increasePiecesBackingField = std::move(v); }
    const std::vector<std::int32_t>& IncreaseCubes() const { return increaseCubesBackingField; }
    void SetIncreaseCubes(std::vector<std::int32_t> v) { increaseCubesBackingField = std::move(v); }
    const std::vector<std::int32_t>& ReduceTime() const { return reduceTimeBackingField; }
    void SetReduceTime(std::vector<std::int32_t> v) { reduceTimeBackingField = std::move(v); }
    float TimeReduction() const { return timeReductionBackingField; }
    void SetTimeReduction(float v) { timeReductionBackingField = v; }

    // The defaults (5 lives, time 20, 2 pieces) each appear in their list. A default outside its
    // list would leave the option with a current value that matches no choice, and SetMaxLives(7)
    // can cause the same.
    std::vector<std::int32_t> XMaxLivesValues() const { return {1, 3, 5, 10}; }
    std::vector<float> XMaxTimeValues() const { return {20.0f}; }
    std::vector<std::int32_t> XMinPiecesValues() const { return {2, 3, 4}; }

    // Stores the result and sets timeOfRun to now.
    void SetValues(std::int32_t hitsOfRun, std::int32_t roundsOfRun, std::int32_t livesLostOfRun);

    Json ToJson() const override;
    std::vector<RunDataOption> Options() override;

private:
    // Needed because FieldsEqual and ReadFields are private.
    friend class RunDataCommon<GM2RunData>;
    bool FieldsEqual(const GM2RunData& o) const;
    void ReadFields(const Json& json);
};

}  // namespace Spatium
