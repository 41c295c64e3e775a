/*
 * Fills a scroll list with one button per level template and passes the chosen level on through
 * the run record held by GameManager. Each time the menu is shown the old buttons are destroyed
 * and the list is made again from the record's axis set, so the record has to be loaded before
 * this view opens. For each template the level is instantiated briefly to read its texts, then a
 * button is made whose click stores the path and changes to the difficulty selection.
 */
#include "campaign/LevelSelectMenu.h"

#include <stdexcept>

#include "games/common/LevelTemplates.h"
#include "core/language/LanguageHelper.h"
#include "core/rundata/BaseRunData.h"
#include "core/rundata/LevelInfo.h"
#include "core/startup/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

// A level's texts come from its author: a missing key shows the key rather than failing.
std::string TextOrKey(const std::string& key, std::initializer_list<std::string> replaces = {}) {
    try {
        return LanguageHelper::GetText(key, replaces);
    } catch (const std::out_of_range&) {
        return key;
    }
}

struct LevelTexts {
    std::string name;
    std::string description;
};

// Builds the level under a hidden holder, so none of its parts wakes up, and reads its information.
LevelTexts ReadLevel(const std::string& folder, const std::string& name) {
    Engine::GameObject* holder = Engine::GameObject::Create("LevelPreview");
    holder->SetActive(false);
    Engine::GameObject* level = Engine::Templates::Instantiate(folder + name, holder->transform());
    // The search has to include inactive objects, since everything under the inactive holder
    // counts as inactive. A template without a LevelInfo still gets an entry, made from its
    // template name.
    const LevelInfo* info = level ? level->GetComponentInChildren<LevelInfo>(true) : nullptr;
    LevelTexts texts;
    if (info) {
        texts.name = TextOrKey(info->LevelName(), {std::to_string(info->LevelID())});
        texts.description = TextOrKey(info->Description());
    } else {
        texts.name = name;
        texts.description = LanguageHelper::GetText("levelSelectMenu_Description") + " " + name;
    }
    // Destroying the holder takes the level with it. The texts were copied into strings before, so
    // nothing returned refers to the level.
    Engine::GameObject::Destroy(holder);
    return texts;
}

}  // namespace

// Starts from an empty list on each call, so repeated showings do not pile up buttons. Without a
// run record or a parent the list stays empty.
void LevelSelectMenu::UpdateLevels() {
    for (auto& button : buttons_) {
        if (button) Engine::GameObject::Destroy(button.Get());
    }
    buttons_.clear();
    GameManager* manager = GameManager::Instance();
    BaseRunData* record = manager ? manager->RunDataToLoad().get() : nullptr;
    if (!record || !parent) return;
    // Any axis set other than XYZ uses the folder of the plane levels.
    const std::string folder = record->AxisType() == AxisType::XYZ ? kLevelFolder3D : kLevelFolder2D;
    // The click handlers hold this handle instead of a plain pointer, so a click that comes after
    // the menu is gone does nothing.
    const Engine::Handle<LevelSelectMenu> self(this);
    for (const std::string& name : LevelTemplateNames(folder)) {
        const LevelTexts texts = ReadLevel(folder, name);
        Engine::GameObject* button = Engine::Templates::Instantiate(kLevelButtonTemplate, parent->transform());
        const auto labels = button->GetComponentsInChildren<Engine::Text>(true);
        // The first text is the name and the second the description, the order in which
        // BuildLevelButton creates them. Swapping them there would swap them here.
        if (labels.size() > 1) {
            labels[0]->text = texts.name;
            labels[1]->text = texts.description;
        }
        // The same string ReadLevel instantiated from, copied into the handler because each button
        // needs its own.
        const std::string path = folder + name;
        if (auto* widget = button->GetComponent<Engine::Button>()) {
            widget->onClick.AddListener([self, path] {
                if (self) self->StartDifficultySelection(path);
            });
        }
        buttons_.emplace_back(button);
    }
}

void LevelSelectMenu::StartDifficultySelection(const std::string& path) {
    GameManager* manager = GameManager::Instance();
    // The path must be in the record before the menu changes. Without a manager or a record the
    // path is dropped, yet the difficulty selection still opens.
    if (BaseRunData* record = manager ? manager->RunDataToLoad().get() : nullptr) record->SetLevelPath(path);
    ChangeMenu(MenuType::DifficultySelectView);
}

Engine::GameObject* LevelSelectMenu::BuildLevelButton(Engine::Transform* parent) {
    Engine::Image* background = Engine::Ui::CreatePanel(parent, "Level", Engine::Ui::DefaultStyle().button);
    Engine::GameObject* object = background->gameObject();
    Engine::RectOf(object)->sizeDelta = {1200.0f, 120.0f};
    auto* element = object->AddComponent<Engine::LayoutElement>();
    element->preferredHeight = 120.0f;
    auto* button = object->AddComponent<Engine::Button>();
    button->targetGraphic = background;
    Engine::Text* name = Engine::Ui::CreateText(object->transform(), "LevelName", "", MenuWidgets::kBodySize);
    name->bold = true;
    name->color = Engine::Ui::DefaultStyle().lightText;
    Engine::RectOf(name->gameObject())->Place({0.0f, 0.0f}, {24.0f, 10.0f}, {1150.0f, 50.0f}, {0.0f, 0.0f});
    Engine::Text* description = Engine::Ui::CreateText(object->transform(), "Description", "", 28.0f);
    description->color = Engine::Ui::DefaultStyle().lightText;
    Engine::RectOf(description->gameObject())->Place({0.0f, 1.0f}, {24.0f, -10.0f}, {1150.0f, 50.0f}, {0.0f, 1.0f});
    return object;
}

Engine::GameObject* LevelSelectMenu::Build(Engine::Transform* parent) {
    Engine::Image* frame = MenuWidgets::CreateMenuPanel(parent, "LevelSelectView", 1460.0f, 900.0f);
    Engine::GameObject* view = frame->gameObject();
    Engine::Text* title =
        MenuWidgets::CreateLabel(view->transform(), "Title", "levelSelectMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {1300.0f, 90.0f};
    Engine::ScrollRect* scroll = Engine::Ui::CreateScrollView(view->transform(), "LevelList");
    Engine::RectOf(scroll->gameObject())->sizeDelta = {1300.0f, 460.0f};

    const Engine::Handle<Engine::GameObject> handle(view);
    // The menu component is added after the buttons, so the handlers keep the view object and look
    // the menu up at the time of the click.
    auto menuOf = [](const Engine::Handle<Engine::GameObject>& object) {
        return object ? object->GetComponent<LevelSelectMenu>() : nullptr;
    };
    Engine::Button* random =
        MenuWidgets::CreateMenuButton(view->transform(), "RandomLevelButton", "levelSelectMenu_RandomLevel", 560.0f);
    random->onClick.AddListener([handle, menuOf] {
        // The empty path also replaces a path that an earlier choice left in the record.
        if (LevelSelectMenu* menu = menuOf(handle)) menu->StartDifficultySelection("");
    });
    Engine::Button* back = MenuWidgets::CreateMenuButton(view->transform(), "BackButton", "standard_Back", 420.0f);
    back->onClick.AddListener([handle, menuOf] {
        if (LevelSelectMenu* menu = menuOf(handle)) menu->BackToPreviousMenu();
    });

    // Last; shown again once its fields are set, which lists the levels.
    LevelSelectMenu* menu = view->AddComponent<LevelSelectMenu>();
    menu->randomLevelButton = random;
    // UpdateLevels returns early while this is unset, so it has to be assigned before the OnShown
    // call below or the list would stay empty.
    menu->parent = scroll->content->gameObject();
    menu->OnShown();
    return view;
}

}  // namespace Spatium
