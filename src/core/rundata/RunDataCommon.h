#pragma once
// The members every run record answers the same way, written once. Derived declares the stored
// fields (levelName, levelPath, axisType, timeOfRun, isCanceledGame, isCampaignLevel, scoreToReach,
// isAdaptivityEnabled) in its own declaration order and supplies FieldsEqual for its equality list.
#include <functional>
#include <memory>
#include <typeinfo>

#include "core/rundata/BaseRunData.h"
#include "core/rundata/RunDataText.h"

namespace Spatium {

template <class Derived>
class RunDataCommon : public BaseRunData {
public:
    bool IsCampaignLevel() const override { return self().isCampaignLevel; }
    void SetIsCampaignLevel(bool value) override { self().isCampaignLevel = value; }
    std::int32_t ScoreToReach() const override { return self().scoreToReach; }
    void SetScoreToReach(std::int32_t value) override { self().scoreToReach = value; }
    std::optional<DateTime> TimeOfRun() const override { return self().timeOfRun; }
    std::string LevelName() const override { return self().levelName; }
    void SetLevelName(std::string value) override { self().levelName = std::move(value); }
    std::string LevelPath() const override { return self().levelPath; }
    void SetLevelPath(std::string value) override { self().levelPath = std::move(value); }
    std::string AxisTypeDescription() const override { return RunDataText(AxisTypeName(self().axisType)); }
    Spatium::AxisType AxisType() const override { return self().axisType; }
    void SetAxisType(Spatium::AxisType value) override { self().axisType = value; }
    bool IsCanceledGame() const override { return self().isCanceledGame; }
    void SetIsCanceledGame(bool value) override { self().isCanceledGame = value; }
    bool IsAdaptivityEnabled() const override { return self().isAdaptivityEnabled; }
    void SetIsAdaptivityEnabled(bool value) override { self().isAdaptivityEnabled = value; }

    std::unique_ptr<BaseRunData> Clone() const override { return std::make_unique<Derived>(self()); }

    bool Equals(const BaseRunData& other) const override {
        // Same dynamic class only: a subclass of Derived is not equal to a Derived.
        if (typeid(other) != typeid(self())) return false;
        return self().FieldsEqual(static_cast<const Derived&>(other));
    }

    std::size_t GetHashCode() const override {
        return std::hash<std::int32_t>{}(static_cast<std::int32_t>(self().axisType));
    }

    // Reads into a copy first, so a value of the wrong type leaves the record as it was.
    void ReadJson(const Json& json) override {
        RunDataJson::RequireObject(json, Derived::kRecordName);
        Derived copy = self();
        copy.ReadFields(json);
        self() = std::move(copy);
    }

protected:
    RunDataCommon() = default;
    RunDataCommon(const RunDataCommon&) = default;
    RunDataCommon& operator=(const RunDataCommon&) = default;

    static DateTime Now() { return std::chrono::system_clock::now(); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace Spatium
