/*
 * Registers one shared row builder under a path per listed game mode and fills the texts of a
 * finished row. The builder and FillScoreRow are tied together by child order: the name text is
 * created first and the score text second, and they are filled in that order.
 */
#include "campaign/ScoreRowTemplates.h"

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

constexpr float kRowWidth = 560.0f;
constexpr float kRowHeight = 60.0f;

Engine::GameObject* BuildRow(Engine::Transform* parent) {
    Engine::Image* background = Engine::Ui::CreatePanel(parent, "ScoreRow", {1.0f, 1.0f, 1.0f, 0.55f});
    background->raycastTarget = false;
    Engine::GameObject* row = background->gameObject();
    Engine::RectOf(row)->sizeDelta = {kRowWidth, kRowHeight};
    auto* element = row->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = kRowWidth;
    element->preferredHeight = kRowHeight;
    Engine::Text* name = Engine::Ui::CreateText(row->transform(), "ProfileName", "", MenuWidgets::kBodySize,
                                                Engine::TextAnchor::MiddleLeft);
    // The 200 kept free on the right holds the score column: 180 wide plus its 16 margin makes
    // 196, which leaves 4 units between the two texts.
    Engine::RectOf(name->gameObject())->Stretch(16.0f, 0.0f, 200.0f, 0.0f);
    Engine::Text* score = Engine::Ui::CreateText(row->transform(), "Score", "", MenuWidgets::kBodySize,
                                                 Engine::TextAnchor::MiddleRight);
    Engine::RectOf(score->gameObject())->Place({1.0f, 0.5f}, {-16.0f, 0.0f}, {180.0f, kRowHeight});
    return row;
}

}  // namespace

std::string ScoreRowTemplate(std::int32_t gameModeNumber) {
    return kScoreRowTemplatePrefix + std::to_string(gameModeNumber);
}

void RegisterScoreRowTemplates() {
    for (std::int32_t mode : kScoreRowGameModes) {
        // A path that is already registered keeps its builder. Mode 42, for instance, gives
        // "Prefabs/UI/ShowHighScoreGM42".
        if (!Engine::Templates::Has(ScoreRowTemplate(mode))) Engine::Templates::Register(ScoreRowTemplate(mode), BuildRow);
    }
}

void FillScoreRow(Engine::GameObject* row, const std::string& first, const std::string& second) {
    const auto texts = row->GetComponentsInChildren<Engine::Text>(true);
    // Texts are found by position, inactive ones included; a row with fewer than two leaves the
    // surplus strings unused.
    if (texts.size() > 0) {
        texts[0]->richText = false;
        texts[0]->text = first;
    }
    if (texts.size() > 1) {
        texts[1]->richText = false;
        texts[1]->text = second;
    }
}

}  // namespace Spatium
