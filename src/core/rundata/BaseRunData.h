#pragma once
// One run of a mini-game: its configuration (game mode, axis set, level, campaign goal, adaptivity)
// going in and its result (score, table values, time) coming out. Each game has one subclass; the
// profile stores deep copies of finished runs and reads them back for high scores and statistics.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rundata/AxisType.h"
#include "core/rundata/RunDataJson.h"
#include "core/rundata/RunDataOption.h"

namespace Spatium {

class BaseRunData {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using Json = RunDataJson::Json;

    virtual ~BaseRunData() = default;

    // Called by a game when a campaign run reaches ScoreToReach. Never stored; an empty function
    // is replaced by one that does nothing, so calling it is always safe.
    const std::function<void()>& OnCampaignLevelCompleted() const { return onCampaignLevelCompleted; }
    void SetOnCampaignLevelCompleted(std::function<void()> callback);

    virtual bool IsCampaignLevel() const = 0;
    virtual void SetIsCampaignLevel(bool value) = 0;
    virtual std::int32_t ScoreToReach() const = 0;
    virtual void SetScoreToReach(std::int32_t value) = 0;
    virtual std::int32_t GameModeNumber() const = 0;
    virtual float ScoreOfRun() const = 0;
    // When the result was set; in memory only.
    virtual std::optional<DateTime> TimeOfRun() const = 0;
    // The game's name in the current language.
    virtual std::string GameModeName() const = 0;
    // Empty means no level name: high scores then ignore level names.
    virtual std::string LevelName() const = 0;
    virtual void SetLevelName(std::string value) = 0;
    virtual std::string LevelPath() const = 0;
    virtual void SetLevelPath(std::string value) = 0;
    // True if a lower score is better.
    virtual bool SortAscending() const = 0;
    // The axis set's name in the current language.
    virtual std::string AxisTypeDescription() const = 0;
    // The result values of the score tables, in the game's column order.
    virtual std::vector<std::string> Values() const = 0;
    virtual Spatium::AxisType AxisType() const = 0;
    virtual void SetAxisType(Spatium::AxisType value) = 0;
    virtual std::vector<Spatium::AxisType> XAxisTypeValues() const = 0;
    virtual bool IsCanceledGame() const = 0;
    virtual void SetIsCanceledGame(bool value) = 0;
    virtual bool IsAdaptivityEnabled() const = 0;
    virtual void SetIsAdaptivityEnabled(bool value) = 0;

    // A deep copy of the whole record.
    virtual std::unique_ptr<BaseRunData> Clone() const = 0;
    // Only records of the same class can be equal; each class compares its own list of fields.
    virtual bool Equals(const BaseRunData& other) const = 0;
    // Derived from the axis set alone.
    virtual std::size_t GetHashCode() const = 0;

    // The stored form: an object with the class's stored fields in declaration order.
    virtual Json ToJson() const = 0;
    // Overwrites the fields present in json; raises std::invalid_argument on a value of the
    // wrong type, leaving the record unchanged.
    virtual void ReadJson(const Json& json) = 0;

    // The practice options, in declaration order. The functions refer to this record.
    virtual std::vector<RunDataOption> Options() = 0;

    friend bool operator==(const BaseRunData& a, const BaseRunData& b) { return a.Equals(b); }

protected:
    BaseRunData() = default;
    BaseRunData(const BaseRunData&) = default;
    BaseRunData& operator=(const BaseRunData&) = default;

private:
    std::function<void()> onCampaignLevelCompleted = [] {};
};

}  // namespace Spatium
