/*
 * Turns a profile's session history into cards with a line chart. ProfileSessionHistory reads the
 * stored entries, BuildProgressSeries filters them and clips them to the scale, and
 * CreateProgressCard places the texts around a ProgressChart that holds its own copy of the
 * series. The scale's numbers are placed by the card but the grid is drawn by the chart, so both
 * must keep the same mapping from value to height. A card needs a series with at least one point,
 * which BuildProgressSeries ensures.
 */
#include "ui/scores/ProgressCharts.h"

#include <algorithm>
#include <imgui.h>

#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "core/language/LanguageHelper.h"
#include "core/language/ShownNumber.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

// The normal quantile that leaves 2.5 % on either side. A standard error of 1 around an estimate
// of 5 gives a band from about 3.04 to 6.96.
constexpr double kBandZ = 1.959963984540054;
constexpr float kCardWidth = 1200.0f;
constexpr float kCardHeight = 400.0f;
constexpr float kChartLeft = 90.0f;  // room for the scale's numbers
constexpr float kChartWidth = kCardWidth - kChartLeft - 40.0f;
constexpr float kChartHeight = 240.0f;
// The chart spans 110 to 350 of the card's 400, below the title and summary and above the line of
// sessions.
constexpr float kChartTop = 110.0f;

double Clip(double v) { return std::clamp(v, kScaleLow, kScaleHigh); }

std::string Rounded(double v) { return ShownNumber(FormatRounded(v, 1)); }

// A text that lets the rest take the clicks and drags (the list scrolls under it).
Engine::Text* CardText(Engine::Transform* parent, const std::string& name, const std::string& text, float size,
                       Engine::TextAnchor anchor) {
    Engine::Text* t = Engine::Ui::CreateText(parent, name, text, size, anchor);
    t->richText = false;
    t->raycastTarget = false;
    return t;
}

Engine::Image* CreateCard(Engine::Transform* parent, const std::string& name, float height) {
    Engine::Image* card = Engine::Ui::CreatePanel(parent, name, {1.0f, 1.0f, 1.0f, 0.8f});
    card->cornerRadius = 16.0f;
    Engine::RectOf(card->gameObject())->sizeDelta = {kCardWidth, height};
    auto* element = card->gameObject()->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = kCardWidth;
    element->preferredHeight = height;
    // Selectable, so keyboard and controller players can walk down to the charts (and scroll).
    auto* selectable = card->gameObject()->AddComponent<Engine::Selectable>();
    selectable->targetGraphic = card;
    Engine::Ui::ApplyStyleTints(selectable);
    return card;
}

}  // namespace

std::vector<ProgressSeries> BuildProgressSeries(
    const std::map<Tarvex::AbilityType, std::vector<SessionHistoryEntry>>& history) {
    std::vector<ProgressSeries> all;
    for (const auto& [ability, entries] : history) {
        ProgressSeries series;
        series.ability = ability;
        for (const SessionHistoryEntry& entry : entries) {
            if (entry.answers <= 0 || entry.method == "None") continue;
            ProgressPoint point;
            // Numbered by the points kept, not by the stored entries: if the second of three
            // entries is skipped, the third becomes session 2.
            point.session = static_cast<int>(series.points.size()) + 1;
            point.estimate = Clip(entry.estimate);
            point.answers = entry.answers;
            // An infinite, NaN or negative standard error leaves both ends unset, and the point is
            // then drawn without a band.
            if (std::isfinite(entry.standardError) && entry.standardError >= 0.0) {
                // The band is taken around the raw estimate and clipped afterwards. With an
                // estimate of 12 and an error of 1, the low end is 10.04, clipped to 10; starting
                // from the clipped estimate would wrongly give 8.04.
                point.low = Clip(entry.estimate - kBandZ * entry.standardError);
                point.high = Clip(entry.estimate + kBandZ * entry.standardError);
            }
            series.answers += entry.answers;
            series.points.push_back(point);
        }
        // Dropping empty series here is what allows CreateProgressCard to read the last point
        // unchecked.
        if (!series.points.empty()) all.push_back(std::move(series));
    }
    return all;
}

std::map<Tarvex::AbilityType, std::vector<SessionHistoryEntry>> ProfileSessionHistory(const std::string& profileName) {
    const PersistenceManager* persistence = PersistenceManager::Instance();
    const PersistenceAdaptivityManager* storage = PersistenceAdaptivityManager::Instance();
    const Profile* profile = persistence ? persistence->Profiles().Find(profileName) : nullptr;
    if (!profile || !storage || storage->itemWindowSaveLocation().empty()) return {};
    // The location is built from the profile's id, not from the name used to find it.
    return ReadProfileSessionHistory(storage->itemWindowSaveLocation() /
                                     PersistenceAdaptivityManager::SanitizePathGuid(profile->profileId));
}

std::string AbilityLabel(Tarvex::AbilityType ability) {
    const std::string name = Tarvex::ToString(ability);
    struct Game {
        const char* prefix;
        const char* key;
    };
    static constexpr Game kGames[] = {{"DARTBOARD", "practiceMenu_DartGame"}, {"PINATA", "practiceMenu_PinataGame"},
                                      {"SHELL", "practiceMenu_ShellGame"},    {"UFO", "practiceMenu_UfoGame"},
                                      {"SUBMARINE", "practiceMenu_SubmarineGame"}};
    // Takes the part after the last underscore. Without one, rfind returns npos and adding 1 wraps
    // to 0, so the whole name is used.
    const std::string axis = name.substr(name.rfind('_') + 1);
    for (const Game& game : kGames) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind(game.prefix, 0) != 0) continue;
        return LanguageHelper::GetText(game.key) + ": " + LanguageHelper::GetText(axis);
    }
    // An ability of no listed game shows its raw name.
    return name;
}

void ProgressChart::Draw(const Engine::UiDrawContext& context) {
    const Engine::Rect r = rectTransform()->ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    ImDrawList* list = context.list;
    const float s = context.scale;
    // Screen y grows downwards, so the scale is flipped: at a height of 240, the value 10 lies at
    // the top, 5.5 at 120 and 1 at 240.
    auto y = [&](double v) { return r.y + r.height - static_cast<float>((v - kScaleLow) / (kScaleHigh - kScaleLow)) * r.height; };
    const std::size_t n = series.points.size();
    // One session sits in the middle; more spread over the width.
    auto x = [&](std::size_t i) {
        // Three sessions over a width of 1000 lie at 0, 500 and 1000. The separate case for one
        // session also avoids dividing by zero.
        return n <= 1 ? r.x + r.width * 0.5f : r.x + r.width * static_cast<float>(i) / static_cast<float>(n - 1);
    };
    const ImU32 grid = PackedColor({0.55f, 0.60f, 0.68f, 0.45f}, context);
    // Whole numbers are exact in a double, so the comparisons with the ends of the scale hold and
    // the two border lines come out thicker.
    for (double v = kScaleLow; v <= kScaleHigh + 1e-9; v += 1.0) {
        const float thickness = (v == kScaleLow || v == kScaleHigh) ? 2.0f : 1.0f;
        list->AddLine({r.x, y(v)}, {r.x + r.width, y(v)}, grid, thickness * s);
    }
    const ImU32 band = PackedColor({0.35f, 0.58f, 0.90f, 0.30f}, context);
    const ImU32 line = PackedColor(color, context);
    const float halfBar = 10.0f * s;
    // Drawn after the grid and before the line and dots, so that the estimates stay visible on top
    // of the band.
    for (std::size_t i = 0; i < n; ++i) {
        const ProgressPoint& p = series.points[i];
        if (!p.low || !p.high) continue;
        // A single session has no neighbour to span to, so its band becomes a bar 20 units wide.
        if (n == 1) {
            list->AddRectFilled({x(i) - halfBar, y(*p.high)}, {x(i) + halfBar, y(*p.low)}, band, 4.0f * s);
        } else if (i + 1 < n && series.points[i + 1].low) {
            const ProgressPoint& q = series.points[i + 1];
            list->AddQuadFilled({x(i), y(*p.high)}, {x(i + 1), y(*q.high)}, {x(i + 1), y(*q.low)}, {x(i), y(*p.low)}, band);
        }
    }
    // Written as i + 1 < n because n - 1 would wrap around for an empty series.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        list->AddLine({x(i), y(series.points[i].estimate)}, {x(i + 1), y(series.points[i + 1].estimate)}, line, 4.0f * s);
    }
    for (std::size_t i = 0; i < n; ++i) list->AddCircleFilled({x(i), y(series.points[i].estimate)}, 7.0f * s, line, 20);
}

Engine::GameObject* CreateProgressCard(Engine::Transform* parent, const ProgressSeries& series) {
    Engine::Image* card = CreateCard(parent, "Progress_" + Tarvex::ToString(series.ability), kCardHeight);
    Engine::Transform* t = card->transform();
    Engine::Text* title = CardText(t, "Title", AbilityLabel(series.ability), MenuWidgets::kBodySize, Engine::TextAnchor::MiddleLeft);
    title->bold = true;
    Engine::RectOf(title->gameObject())->Place({0.0f, 0.0f}, {24.0f, 10.0f}, {kCardWidth - 48.0f, 48.0f}, {0.0f, 0.0f});
    const ProgressPoint& last = series.points.back();
    std::string latest = Rounded(last.estimate);
    // Without a band the summary shows the estimate alone.
    if (last.low && last.high) latest += " (" + Rounded(*last.low) + " – " + Rounded(*last.high) + ")";
    Engine::Text* summary = CardText(t, "Summary",
                                     LanguageHelper::GetText("progress_Summary", {std::to_string(series.points.size()),
                                                                                  std::to_string(series.answers), latest}),
                                     28.0f, Engine::TextAnchor::MiddleLeft);
    Engine::RectOf(summary->gameObject())->Place({0.0f, 0.0f}, {24.0f, 56.0f}, {kCardWidth - 48.0f, 40.0f}, {0.0f, 0.0f});

    Engine::GameObject* chartObject = Engine::Ui::CreateObject(t, "Chart");
    Engine::RectOf(chartObject)->Place({0.0f, 0.0f}, {kChartLeft, kChartTop}, {kChartWidth, kChartHeight}, {0.0f, 0.0f});
    auto* chart = chartObject->AddComponent<ProgressChart>();
    chart->series = series;
    chart->color = Engine::Ui::DefaultStyle().button;
    chart->raycastTarget = false;
    // The scale's numbers beside the chart, and the sessions below it.
    for (double v : {kScaleLow, 5.5, kScaleHigh}) {
        Engine::Text* mark = CardText(t, "Scale", ShownNumber(FormatNumber(v)), 26.0f, Engine::TextAnchor::MiddleRight);
        // The same mapping as in ProgressChart::Draw, in card coordinates: 10 lands at 110, 5.5 at
        // 230 and 1 at 350, each number centred on its grid height.
        const float at = kChartTop + kChartHeight * static_cast<float>((kScaleHigh - v) / (kScaleHigh - kScaleLow));
        Engine::RectOf(mark->gameObject())->Place({0.0f, 0.0f}, {kChartLeft - 12.0f, at}, {70.0f, 30.0f}, {1.0f, 0.5f});
    }
    Engine::Text* sessions = CardText(t, "Sessions",
                                      LanguageHelper::GetText("progress_Sessions", {std::to_string(series.points.size())}),
                                      26.0f, Engine::TextAnchor::MiddleCenter);
    Engine::RectOf(sessions->gameObject())
        ->Place({0.0f, 0.0f}, {kChartLeft, kChartTop + kChartHeight + 8.0f}, {kChartWidth, 34.0f}, {0.0f, 0.0f});
    return card->gameObject();
}

Engine::GameObject* CreateEmptyProgressCard(Engine::Transform* parent) {
    // Going through CreateCard makes this card selectable too, so the focus has somewhere to land
    // when there are no charts.
    Engine::Image* card = CreateCard(parent, "ProgressEmpty", 150.0f);
    Engine::Text* text = MenuWidgets::CreateLabel(card->transform(), "Text", "progress_Empty", MenuWidgets::kBodySize);
    text->raycastTarget = false;
    Engine::RectOf(text->gameObject())->Stretch(32.0f, 12.0f, 32.0f, 12.0f);
    return card->gameObject();
}

}  // namespace Spatium
