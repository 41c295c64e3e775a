#pragma once
// A profile's statistics: its runs by game and axis set, then every run of one axis set with the
// values its game records; below the games, the profile's progress charts. Each step opens a new
// panel of this view, so "back" returns.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/rundata/AxisType.h"
#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"
#include "ui/scores/ScoreLists.h"

namespace Spatium {

class ShowProfileScoresMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/ShowProfileScoresView";

    Engine::Handle<Engine::GameObject> showProfileMenuContent;
    Engine::Handle<Engine::GameObject> emptyText;
    std::vector<Engine::Handle<Engine::GameObject>> statButtons;

    void ShowProfile(const std::string& profileName);
    void ShowAxisTypesMenu(const RunList& results, std::int32_t gameMode, const std::string& profileName);
    void ShowValuesMenu(const RunList& results, std::int32_t gameMode, AxisType axisType, const std::string& profileName);
    void ShowAxisTypes(const RunList& results, std::int32_t gameMode, const std::string& profileName);
    void ShowValues(const RunList& results, std::int32_t gameMode, AxisType axisType);
    // Gives the selection to the first button, when there is one (else to "back").
    void SelectFirstItem();

    const std::string& profileName() const { return profileName_; }

    static Engine::GameObject* Build(Engine::Transform* parent);

private:
    void OpenStep(const std::function<void(ShowProfileScoresMenu&)>& step);
    void BeginList();
    void AddButton(const std::string& label, std::function<void(ShowProfileScoresMenu&)> click);
    void AddProgressCharts();

    std::string profileName_;
};

}  // namespace Spatium
