#pragma once
// The high-score view: the best score of every profile per game, level and axis set. Each
// drill-down step opens a new panel of this view, so "back" returns to the step before.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rundata/AxisType.h"
#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"
#include "ui/scores/ScoreLists.h"

namespace Spatium {

class PersistenceManager;

class HighScoreMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/HighscoreView";

    Engine::Handle<Engine::GameObject> highScoreMenuContent;
    Engine::Handle<Engine::GameObject> emptyText;
    std::vector<Engine::Handle<Engine::GameObject>> highScoreButtons;

    // The first step: one button per game that has scores.
    void ShowHighScores();
    void ShowHighScoreLevelsMenu(const RunList& results, std::int32_t gameMode);
    void ShowHighScoreDiffsMenu(const RunList& results, const std::optional<std::string>& level, std::int32_t gameMode);
    void ShowHighScoreValuesMenu(const RunList& results, const std::optional<std::string>& level,
                                 std::int32_t gameMode, AxisType axisType);

    void ShowHighScoreLevels(const RunList& results, std::int32_t gameMode);
    void ShowHighScoreDiffs(const RunList& results, const std::optional<std::string>& level, std::int32_t gameMode);
    void ShowHighScoreValues(const std::optional<std::string>& level, std::int32_t gameMode, AxisType axisType);

    static Engine::GameObject* Build(Engine::Transform* parent);

    void Start() override;

private:
    // Opens a new panel of this view and runs the step on it.
    void OpenStep(const std::function<void(HighScoreMenu&)>& step);
    void BeginList();
    Engine::GameObject* AddButton(const std::string& label, std::function<void(HighScoreMenu&)> click);
    void EndList();

    bool stepShown_ = false;
};

}  // namespace Spatium
