/*
 * Judges a typed profile name and builds the panel it is typed into. OnEndEdit trims the text,
 * tests it in a fixed order and leaves the verdict in isValidName, with the reason shown in the
 * warning text. OldName is the hook by which a derived menu adds the test against the present
 * name. Awake finds the field and the warning in the finished panel, so the panel has to be built
 * before the component is added.
 */
#include "ui/profiles/ProfileNameMenu.h"

#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

const glm::vec4 kWarningColor{0.84f, 0.13f, 0.13f, 1.0f};

// Only these ASCII characters count as blank. None of them occurs inside a multi-byte UTF-8
// character, so trimming byte by byte cannot cut one in half.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// Moves both ends inwards and keeps blanks inside the name: "  Ann B " has 8 characters, begin
// stops at 2 and end at 7, which leaves "Ann B". For text made up of blanks begin reaches end, and
// the result is empty.
std::string TrimName(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string ProfileNameMenu::TrimmedName() const { return inputField ? TrimName(inputField->text()) : std::string(); }

void ProfileNameMenu::Awake() {
    if (!inputField) inputField = gameObject()->GetComponentInChildren<Engine::InputField>(true);
    // The name must match the object made in BuildPanel. Without a warning text the name is still
    // judged, just without a message.
    if (!warning) {
        if (Engine::Transform* found = transform()->Find("Warning")) warning = found->gameObject()->GetComponent<Engine::Text>();
    }
}

void ProfileNameMenu::FocusField() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (events && inputField) events->SetSelectedGameObject(inputField->gameObject());
}

void ProfileNameMenu::ShowWarning(const char* key) {
    Engine::Text* text = warning.Get();
    if (!text) return;
    if (key) {
        text->text = LanguageHelper::GetText(key);
        text->color = kWarningColor;
    } else {
        // Hides the message by making it transparent; the object stays active and keeps its old
        // text.
        text->color = glm::vec4(0.0f);
    }
}

void ProfileNameMenu::OnEndEdit() {
    const std::string name = TrimmedName();
    const std::optional<std::string> oldName = OldName();
    const PersistenceManager* persistence = PersistenceManager::Instance();
    // Cleared first, so that the accepting branch alone can leave it true.
    isValidName = false;
    if (name.empty()) {
        ShowWarning("profile_NameEmpty");
    } else if (oldName && name == *oldName) {
        ShowWarning("profile_SameName");
    } else if (persistence && persistence->IsValidName(name)) {
        ShowWarning(nullptr);
        isValidName = true;
    } else {
        // Also reached without a persistence manager, since the name cannot be checked then.
        ShowWarning("profile_NameTaken");
    }
}

Engine::GameObject* ProfileNameMenu::BuildPanel(Engine::Transform* parent, const char* name, const char* titleKey,
                                                const char* placeholderKey, const char* confirmKey,
                                                Engine::Transform** extraRow) {
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, name, 1100.0f, 660.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title = MenuWidgets::CreateLabel(view->transform(), "Title", titleKey, MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {960.0f, 100.0f};
    // Room for a line above the field (the welcome on a first start).
    Engine::GameObject* extra = Engine::Ui::CreateObject(view->transform(), "Intro");
    Engine::RectOf(extra)->sizeDelta = {960.0f, 90.0f};
    if (extraRow) *extraRow = extra->transform();

    Engine::InputField* field =
        Engine::Ui::CreateInputField(view->transform(), "NameInputField", std::string("##") + placeholderKey, kNameLimit);
    Engine::RectOf(field->gameObject())->sizeDelta = {760.0f, 88.0f};
    if (Engine::Text* text = field->textComponent.Get()) {
        text->fontSize = MenuWidgets::kBodySize;
        text->richText = false;
    }
    // The placeholder may be another kind of graphic than a text; it is then left as it is.
    if (auto* hint = dynamic_cast<Engine::Text*>(field->placeholder.Get())) {
        hint->fontSize = MenuWidgets::kBodySize;
        MenuWidgets::Translate(hint);
    }
    Engine::Text* warning = Engine::Ui::CreateText(view->transform(), "Warning", "", MenuWidgets::kBodySize * 0.9f,
                                                   Engine::TextAnchor::MiddleCenter);
    // Starts transparent, the same state ShowWarning gives for a null key.
    warning->color = glm::vec4(0.0f);
    Engine::RectOf(warning->gameObject())->sizeDelta = {960.0f, 70.0f};
    // No action is attached here: the derived menu's Build finds the button by this name and adds
    // its own.
    MenuWidgets::CreateMenuButton(view->transform(), "ConfirmButton", confirmKey);
    return view;
}

}  // namespace Spatium
