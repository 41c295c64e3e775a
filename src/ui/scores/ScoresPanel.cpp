/*
 * Builds the frame the score views share and hands back pointers into it. A view puts its rows
 * under content and tracks them in its own vector of handles, which Clear destroys before a
 * refill. The empty line also sits under content but is not tracked there, so it survives Clear
 * and the view switches it on and off itself.
 */
#include "ui/scores/ScoresPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/AutoScroll.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium::ScoresPanel {

Parts Create(Engine::Transform* parent, const std::string& name, const std::string& titleKey,
             const std::string& emptyKey, float listHeight) {
    Parts parts;
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, name, kWidth, 0.0f);
    parts.view = panel->gameObject();
    parts.title = MenuWidgets::CreateLabel(parts.view->transform(), "Title", titleKey, MenuWidgets::kTitleSize);
    parts.title->bold = true;
    Engine::RectOf(parts.title->gameObject())->sizeDelta = {kListWidth, 90.0f};

    Engine::ScrollRect* scroll = Engine::Ui::CreateScrollView(parts.view->transform(), "List");
    Engine::RectOf(scroll->gameObject())->sizeDelta = {kListWidth, listHeight};
    parts.content = scroll->content->transform();
    if (auto* layout = scroll->content->gameObject()->GetComponent<Engine::VerticalLayoutGroup>()) layout->spacing = 12.0f;
    scroll->gameObject()->AddComponent<Engine::AutoScroll>()->content = scroll->content;

    Engine::Text* empty = MenuWidgets::CreateLabel(parts.content, "EmptyText", emptyKey, MenuWidgets::kBodySize);
    Engine::RectOf(empty->gameObject())->sizeDelta = {kListWidth - 60.0f, 200.0f};
    empty->gameObject()->AddComponent<Engine::LayoutElement>()->preferredHeight = 200.0f;
    parts.empty = empty->gameObject();

    parts.back = MenuWidgets::CreateMenuButton(parts.view->transform(), "BackButton", "standard_Back", 420.0f);
    // Has to follow the last child: the panel was created with height 0 and gets its real height
    // from what it contains.
    MenuWidgets::FitPanelHeight(parts.view);
    return parts;
}

Engine::Button* CreateListButton(Engine::Transform* parent, const std::string& name, const std::string& label) {
    Engine::Button* button = Engine::Ui::CreateButton(parent, name, label);
    // 1280 less 60 makes the button 1220 wide, the same as the empty line.
    Engine::RectOf(button->gameObject())->sizeDelta = {kListWidth - 60.0f, MenuWidgets::kButtonHeight};
    auto* element = button->gameObject()->AddComponent<Engine::LayoutElement>();
    element->preferredHeight = MenuWidgets::kButtonHeight;
    if (auto* text = button->gameObject()->GetComponentInChildren<Engine::Text>(true)) {
        text->fontSize = MenuWidgets::kBodySize;
        text->richText = false;
    }
    return button;
}

void Clear(std::vector<Engine::Handle<Engine::GameObject>>& rows) {
    for (auto& row : rows) {
        // A handle can already be empty when its object was destroyed elsewhere; such rows are
        // only forgotten.
        if (row) Engine::GameObject::Destroy(row.Get());
    }
    // Without this the list would still count its old rows, and code that names or tests by the
    // vector's size would go wrong.
    rows.clear();
}

}  // namespace Spatium::ScoresPanel
