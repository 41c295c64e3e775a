/*
 * Builds achievement rows from a registered template and fills in their texts and medal colour.
 * CreateAchievementEntry registers the template on demand, instantiates it and then finds its
 * parts by position among the children, so the order in which BuildEntry creates them must match
 * the indices used there. The texts come from language keys assembled from the achievement's type,
 * its rank number and the sign of its high score.
 */
#include "ui/scores/AchievementEntry.h"

#include <cmath>

#include "core/language/LanguageHelper.h"
#include "core/language/ShownNumber.h"
#include "core/rundata/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

constexpr float kWidth = 1200.0f;
constexpr float kHeight = 124.0f;
constexpr float kMedal = 84.0f;

Engine::GameObject* BuildEntry(Engine::Transform* parent) {
    Engine::Image* background = Engine::Ui::CreatePanel(parent, "Achievement", {1.0f, 1.0f, 1.0f, 0.8f});
    background->cornerRadius = 16.0f;
    Engine::GameObject* entry = background->gameObject();
    Engine::RectOf(entry)->sizeDelta = {kWidth, kHeight};
    auto* element = entry->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = kWidth;
    element->preferredHeight = kHeight;
    Engine::Image* medal = Engine::Ui::CreatePanel(entry->transform(), "Medal", RankColor(Rank::Novice));
    medal->circle = true;
    medal->raycastTarget = false;
    Engine::RectOf(medal->gameObject())->Place({0.0f, 0.5f}, {24.0f, 0.0f}, {kMedal, kMedal});
    // Margin, medal and gap put the texts at 24 + 84 + 24 = 132, which leaves 1200 - 132 - 24 =
    // 1044 for their width.
    const float textLeft = 24.0f + kMedal + 24.0f;
    Engine::Text* title = Engine::Ui::CreateText(entry->transform(), "Title", "", MenuWidgets::kBodySize,
                                                 Engine::TextAnchor::LowerLeft);
    title->bold = true;
    title->richText = false;
    // The title's lower edge sits on the row's middle line and the description starts 4 below it,
    // so the pair stays centred: 52 above and 4 + 48 below, within a height of 124.
    Engine::RectOf(title->gameObject())->Place({0.0f, 0.5f}, {textLeft, 0.0f}, {kWidth - textLeft - 24.0f, 52.0f}, {0.0f, 1.0f});
    Engine::Text* description = Engine::Ui::CreateText(entry->transform(), "Description", "", 28.0f,
                                                       Engine::TextAnchor::UpperLeft);
    description->richText = false;
    Engine::RectOf(description->gameObject())
        ->Place({0.0f, 0.5f}, {textLeft, 4.0f}, {kWidth - textLeft - 24.0f, 48.0f}, {0.0f, 0.0f});
    return entry;
}

}  // namespace

glm::vec4 RankColor(Rank rank) {
    switch (rank) {
        case Rank::Novice: return {0.80f, 0.50f, 0.25f, 1.0f};     // bronze
        case Rank::Beginner: return {0.72f, 0.75f, 0.80f, 1.0f};   // silver
        case Rank::Advanced: return {0.95f, 0.76f, 0.20f, 1.0f};   // gold
        case Rank::Master: return {0.35f, 0.80f, 0.90f, 1.0f};     // diamond
    }
    // Reached only by a value outside the four ranks, which then gets a white medal.
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

AchievementTexts TextsOf(const Achievement& achievement) {
    // The campaign achievement has fixed texts, so it returns before any game, rank or score is
    // looked up.
    if (achievement.Type() == AchievementType::CompletedCampaign) {
        return {LanguageHelper::GetText("achievements_Completed_Campaign_Title"),
                LanguageHelper::GetText("achievements_Completed_Campaign_Description")};
    }
    // A type name of "Dart" would give the key "practiceMenu_DartGame".
    const std::string game =
        LanguageHelper::GetText(std::string("practiceMenu_") + AchievementTypeName(achievement.Type()) + "Game");
    const std::string rankKey = "achievements_Rank_" + std::to_string(static_cast<int>(achievement.Rank()));
    const std::string rank = LanguageHelper::GetText(rankKey);
    const std::string score = ShownNumber(FormatNumber(std::fabs(achievement.HighScore())));
    // The sign picks the wording: a positive value is a score to reach, while zero or a negative
    // value is a time. A stored -45 therefore reads as 45 in the time text.
    const char* key = achievement.HighScore() > 0.0f ? "achievements_Description" : "achievements_Description_time";
    return {LanguageHelper::GetText("achievements_Title", {game, rank}), LanguageHelper::GetText(key, {score, game})};
}

void RegisterAchievementTemplate() {
    // A template already registered under this name is kept, so a replacement must be registered
    // before the first entry is created.
    if (!Engine::Templates::Has(kAchievementTemplate)) Engine::Templates::Register(kAchievementTemplate, BuildEntry);
}

Engine::GameObject* CreateAchievementEntry(Engine::Transform* parent, const Achievement& achievement) {
    RegisterAchievementTemplate();
    Engine::GameObject* entry = Engine::Templates::Instantiate(kAchievementTemplate, parent);
    if (!entry) return nullptr;
    entry->SetName("Achievement" + std::to_string(achievement.Id()));
    const AchievementTexts texts = TextsOf(achievement);
    const auto labels = entry->GetComponentsInChildren<Engine::Text>(true);
    // A replacement template with fewer than two texts keeps its own wording instead of being
    // indexed past its end.
    if (labels.size() > 1) {
        labels[0]->text = texts.title;
        labels[1]->text = texts.description;
    }
    const auto images = entry->GetComponentsInChildren<Engine::Image>(true);
    if (images.size() > 1) images[1]->color = RankColor(achievement.Rank());
    return entry;
}

}  // namespace Spatium
