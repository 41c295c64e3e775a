/*
 * Connects the submarine game to the profile store and draws its heads-up display. The result
 * calls look up the store each time and pass the run or score on; without a store, reads give
 * infinity and writes do nothing. The display is built once, in its constructor, as three panels
 * on one canvas. Handles to the changing widgets are kept there, and the setters write through
 * them after testing that they are set.
 */
#include "games/submarine/SubmarineEngineServices.h"

#include <algorithm>
#include <limits>

#include "core/persistence/PersistenceManager.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/display/LivesDisplay.h"

namespace Spatium {

float PersistenceSubmarineResults::GetHighScoreForCurrentProfile(const SubmarineGameRunData& run) {
    const auto* store = PersistenceManager::Instance();
    // Infinity stands for "no record": lower times are better, so a finished run then beats it and
    // no special case is needed by the caller.
    return store ? store->GetHighScoreForCurrentProfile(run) : std::numeric_limits<float>::infinity();
}

float PersistenceSubmarineResults::GetHighScore(const SubmarineGameRunData& run) {
    const auto* store = PersistenceManager::Instance();
    return store ? store->GetHighScore(run) : std::numeric_limits<float>::infinity();
}

void PersistenceSubmarineResults::CheckAchievementsForGame(float score) {
    if (auto* store = PersistenceManager::Instance()) store->CheckAchievementsForGame(AchievementType::Submarine, score);
}

void PersistenceSubmarineResults::SendResult(const SubmarineGameRunData& run) {
    if (auto* store = PersistenceManager::Instance()) store->SendResult(&run);
}

namespace {

const glm::vec4 kPanel{0.02f, 0.06f, 0.1f, 0.7f};
const glm::vec4 kLight{0.85f, 0.95f, 1.0f, 1.0f};

Engine::Text* Caption(Engine::Transform* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                      glm::vec2 at, glm::vec2 size, Engine::TextAnchor alignment) {
    Engine::Text* caption = Engine::Ui::CreateText(parent, name, text, 38.0f, alignment);
    caption->color = kLight;
    Engine::RectOf(caption->gameObject())->Place(anchor, at, size);
    return caption;
}

}  // namespace

// Builds the course info at the left, the light charge in the middle and the lives at the right.
// Nothing is filled in here except "0/0"; the manager pushes real values through the setters.
SubmarineHud::SubmarineHud(const SubmarineTextLookup& texts) {
    using namespace Engine;
    // An unset lookup gives the English fallback; a set one is asked with no replacements.
    auto text = [&](const char* key, const char* fallback) { return texts ? texts(key, {}) : std::string(fallback); };
    GameObject* canvas = Ui::CreateCanvas("SubmarineHud", 10);
    Transform* root = canvas->transform();

    Image* left = Ui::CreatePanel(root, "CourseInfo", kPanel);
    left->cornerRadius = 12.0f;
    Engine::RectOf(left->gameObject())->Place({0, 0}, {30, 30}, {420, 80});
    axis_ = Caption(left->transform(), "AxisName", "", {0, 0.5f}, {20, 0}, {160, 80}, TextAnchor::MiddleLeft);
    counter_ = Caption(left->transform(), "CheckpointCounter", "0/0", {1, 0.5f}, {-20, 0}, {220, 80},
                       TextAnchor::MiddleRight);

    Image* light = Ui::CreatePanel(root, "LightCharge", kPanel);
    light->cornerRadius = 12.0f;
    Engine::RectOf(light->gameObject())->Place({0.5f, 0}, {0, 30}, {520, 80});
    Caption(light->transform(), "LightCaption", text("submarine_Light", "Light"), {0, 0.5f}, {20, 0}, {130, 80},
            TextAnchor::MiddleLeft);
    Image* track = Ui::CreatePanel(light->transform(), "SliderBackground", {0.3f, 0.9f, 0.4f, 0.25f});
    track->cornerRadius = 8.0f;
    Engine::RectOf(track->gameObject())->Place({1, 0.5f}, {-20, 0}, {340, 30});
    chargeBackground_ = track;
    // The fill has the same anchor, offset and size as the track, so fillAmount uncovers the track
    // behind it as the charge drops.
    Image* fill = Ui::CreatePanel(light->transform(), "Fill", {0.3f, 0.9f, 0.4f, 1.0f});
    fill->fillMethod = FillMethod::Horizontal;
    fill->cornerRadius = 8.0f;
    Engine::RectOf(fill->gameObject())->Place({1, 0.5f}, {-20, 0}, {340, 30});
    chargeFill_ = fill;

    Image* livesPanel = Ui::CreatePanel(root, "LivesPanel", kPanel);
    livesPanel->cornerRadius = 12.0f;
    Engine::RectOf(livesPanel->gameObject())->Place({1, 0}, {-30, 30}, {560, 80});
    Caption(livesPanel->transform(), "LivesCaption", text("game_Lives", "Lives"), {0, 0.5f}, {24, 0}, {140, 80},
            TextAnchor::MiddleLeft);
    LivesDisplay* lives = LivesDisplay::Create(livesPanel->transform());
    Engine::RectOf(lives->gameObject())->Place({1, 0.5f}, {-16, 0}, {390, 56});
    lives_ = lives;
}

void SubmarineHud::SetLives(std::int32_t lives, std::int32_t maxLives) {
    if (!lives_) return;
    // The maximum is set before the current count and only when it differs. maxLives must not be
    // negative, since std::clamp needs its lower bound to be no greater than its upper; 5 lives of
    // 3 show as 3.
    if (lives_->DefaultLives() != maxLives) lives_->SetDefaultLives(maxLives);
    lives_->SetCurrentLives(std::clamp(lives, 0, maxLives));
}

void SubmarineHud::SetCharge(float seconds, float maxSeconds) {
    // 15 of 30 seconds fills half the bar; a maximum of 0 gives an empty bar instead of a division
    // by zero.
    const float fill = maxSeconds > 0.0f ? std::clamp(seconds / maxSeconds, 0.0f, 1.0f) : 0.0f;
    // From red when empty to green when full.
    const float t = std::clamp(seconds / (maxSeconds + 1.0f), 0.0f, 1.0f);
    // The 1 added to the divisor keeps it above zero for a maximum of 0. At 30 of 30 seconds t is
    // about 0.97, a shade short of the pure end colour.
    const glm::vec4 colour = glm::mix(glm::vec4(0.95f, 0.2f, 0.15f, 1.0f), glm::vec4(0.3f, 0.9f, 0.4f, 1.0f), t);
    if (chargeFill_) {
        chargeFill_->fillAmount = fill;
        chargeFill_->color = colour;
    }
    if (chargeBackground_) chargeBackground_->color = {colour.r, colour.g, colour.b, 0.25f};
}

void SubmarineHud::SetCounter(const std::string& text) {
    if (counter_) counter_->text = text;
}

void SubmarineHud::SetAxisName(const std::string& text) {
    if (axis_) axis_->text = text;
}

}  // namespace Spatium
