#pragma once
// A player's progress charts: for each ability played, the whole-session ability estimate over
// the sessions, with its 95 % band (estimate ± 1.96 standard errors) clipped to the scale 1 .. 10,
// and the number of answers. The data comes from the session history kept beside the item
// windows; the chart is drawn with the toolkit over Dear ImGui's draw lists.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "adaptivity/AbilityType.h"
#include "adaptivity_service/SessionHistory.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

inline constexpr double kScaleLow = 1.0;
inline constexpr double kScaleHigh = 10.0;

struct ProgressPoint {
    int session = 0;  // 1 for the first session shown
    double estimate = 0.0;
    std::optional<double> low, high;  // the band, when the session gives one
    int answers = 0;
};

struct ProgressSeries {
    Tarvex::AbilityType ability{};
    std::vector<ProgressPoint> points;
    int answers = 0;
};

// One series per ability with at least one answered session, in ability order; sessions
// without answers (which only repeat the prior) are left out.
std::vector<ProgressSeries> BuildProgressSeries(const std::map<Tarvex::AbilityType, std::vector<SessionHistoryEntry>>& history);
// The stored history of a profile (by name); empty without one or without the adaptivity storage.
std::map<Tarvex::AbilityType, std::vector<SessionHistoryEntry>> ProfileSessionHistory(const std::string& profileName);
// "Darts: XY plane" in the current language.
std::string AbilityLabel(Tarvex::AbilityType ability);

class ProgressChart : public Engine::Graphic {
public:
    ProgressSeries series;
    void Draw(const Engine::UiDrawContext& context) override;
};

// A card with the ability's title, its summary line and the chart.
Engine::GameObject* CreateProgressCard(Engine::Transform* parent, const ProgressSeries& series);
// The friendly card shown instead while there are no sessions yet.
Engine::GameObject* CreateEmptyProgressCard(Engine::Transform* parent);

}  // namespace Spatium
