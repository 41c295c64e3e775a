#pragma once
// What the add-profile and rename menus share: the name field (at most 20 characters), the
// warning under it and the check of the typed name, judged without leading and trailing blanks.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"

namespace Engine {
class InputField;
class Text;
}  // namespace Engine

namespace Spatium {

// The text without leading and trailing white space.
std::string TrimName(std::string_view text);

class ProfileNameMenu : public Menu {
public:
    static constexpr int kNameLimit = 20;

    Engine::Handle<Engine::InputField> inputField;
    Engine::Handle<Engine::Text> warning;
    bool isValidName = false;

    // Judges the typed name and shows the warning for it (none for a usable name).
    void OnEndEdit();
    // The typed name without blanks around it.
    std::string TrimmedName() const;

    // Finds the field and the warning of the panel when they were not given.
    void Awake() override;

protected:
    // The name field takes the selection, so a keyboard player can type at once.
    void OnShown() override { FocusField(); }
    // Selects the name field, ready for typing (also after a refused name, to mend it).
    void FocusField();
    // The old name of a profile being renamed; none when adding.
    virtual std::optional<std::string> OldName() const { return std::nullopt; }
    // Builds title, field, warning and the confirm button into a panel; `confirm` runs on the
    // button and on "Submit" in the field.
    static Engine::GameObject* BuildPanel(Engine::Transform* parent, const char* name, const char* titleKey,
                                          const char* placeholderKey, const char* confirmKey,
                                          Engine::Transform** extraRow);

private:
    void ShowWarning(const char* key);
};

}  // namespace Spatium
