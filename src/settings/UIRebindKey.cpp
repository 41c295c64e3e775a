/*
 * Captures one key or pad button for a binding and draws the current one into the button's text. A
 * click enters binding mode through RebindKey; LateUpdate then polls the input each frame until a
 * press is taken, aborted or handed to the conflict callback. Take stores the press and EndBinding
 * leaves the mode, whichever way it ended. Awake keeps the text's first content as a template,
 * because each redraw overwrites it.
 */
#include "settings/UIRebindKey.h"

#include <regex>

#include "core/language/LanguageHelper.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Spatium {
namespace {

Engine::InputManager& Input() { return Engine::InputManager::Instance(); }

// The search resumes behind the inserted text, so a replacement that contains the searched string
// is not replaced again. The searched string must not be empty, since that is found at every
// position.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// The pad's Back button, which aborts like Escape.
bool IsPadBack(Engine::KeyCode code) {
    return code == Engine::Keys::JoystickButton0 + static_cast<int>(Engine::ControllerKey::Back);
}

}  // namespace

void UIRebindKey::Awake() {
    if (!button) button = gameObject()->GetComponent<Engine::Button>();
    if (!text) text = gameObject()->GetComponentInChildren<Engine::Text>(true);
    if (text) originalString = text->text;
    // The listener tests a handle instead of using a bare pointer, so a click after this component
    // is gone does nothing.
    const Engine::Handle<UIRebindKey> self(this);
    if (button) {
        button->onClick.AddListener([self] {
            if (self) self->RebindKey();
        });
    }
}

void UIRebindKey::RebindKey() {
    if (isBinding) return;
    if (text) text->text = LanguageHelper::GetText(kPressAnyKeyKey);
    // The button stays disabled until EndBinding, so a key that also presses buttons cannot click
    // it again.
    if (button) button->interactable = false;
    isBinding = true;
    waitedAFrame = false;
}

void UIRebindKey::EndBinding() {
    isBinding = false;
    waitedAFrame = false;
    textSettled = false;
    if (button) {
        button->interactable = true;
        button->Select();
    }
    ShowKey();
}

Engine::KeyCode UIRebindKey::BoundCode() const {
    if (isControllerKey) {
        return Engine::Keys::JoystickButton0 + static_cast<int>(Input().GetControllerKey(uniqueName));
    }
    return Input().GetKeyCode(uniqueName, keyTarget);
}

std::string UIRebindKey::KeyDisplayName() const {
    if (isControllerKey) {
        const std::string name = Engine::ControllerKeyName(Input().GetControllerKey(uniqueName));
        return name.empty() ? "Invalid Key" : name;
    }
    std::string name = Engine::InputManager::LayoutKeyName(Input().GetKeyCode(uniqueName, keyTarget));
    // German for numeric keypad; the short form leaves room on the button.
    ReplaceAll(name, "ZEHNERTASTATUR", "NUM");
    return name;
}

void UIRebindKey::ShowKey() {
    if (!text) return;
    std::string shown = originalString;
    if (shown.find("{key}") != std::string::npos || shown.find("{name}") != std::string::npos) {
        ReplaceAll(shown, "{key}", KeyDisplayName());
    }
    text->text = shown;
    textSettled = true;
}

void UIRebindKey::Take(Engine::KeyCode code) {
    if (isControllerKey) {
        // The button number is the code's trailing number ("JoystickButton3" -> 3).
        std::smatch match;
        const std::string name = Engine::KeyCodes::Name(code);
        if (std::regex_search(name, match, std::regex("\\d+$"))) Input().SetControllerButton(uniqueName, std::stoi(match.str()));
    } else {
        // On a row bound to E, pressing E stores None and another key replaces E.
        const bool same = Input().GetKeyCode(uniqueName, keyTarget) == code;
        Input().SetKey(uniqueName, same ? Engine::Keys::None : code, keyTarget);
    }
}

void UIRebindKey::LateUpdate() {
    if (!isBinding) {
        // With constantUpdate the text is redrawn on each idle frame, so a binding changed
        // elsewhere shows up here too.
        if (!textSettled || constantUpdate) ShowKey();
        return;
    }
    if (!waitedAFrame) {
        // The press that started binding is not the new key.
        waitedAFrame = true;
        return;
    }
    const std::optional<Engine::KeyCode> key = Input().KeyDownThisFrame();
    const std::optional<Engine::KeyCode> pad = Input().ControllerButtonDownThisFrame();
    // Both devices can abort, whichever of them the row binds.
    if ((key && *key == Engine::Keys::Escape) || (pad && IsPadBack(*pad))) {
        EndBinding();
        return;
    }
    // A press on the other device is ignored and the row keeps waiting.
    const std::optional<Engine::KeyCode> code = isControllerKey ? pad : key;
    if (!code) return;
    // A key that is bound here already is cleared rather than checked against the others.
    if (*code != BoundCode() && conflict) {
        isBinding = false;  // no further key while the player is asked
        // On true the button is still disabled and shows the prompt's state until the callback's
        // side calls EndBinding; on false the key is stored below.
        if (conflict(*this, *code)) return;
    }
    Take(*code);
    EndBinding();
}

}  // namespace Spatium
