#pragma once
// Translates the options of a drop-down list whose text is "##" followed by a key, now and on
// every language change; other options keep their text. Without any marked option the component
// removes itself.
#include <string>
#include <vector>

#include "core/language/TextAccess.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Spatium {

class TranslateDropdown : public Engine::Component {
public:
    // Translates the toolkit drop-down list on the same object.
    TranslateDropdown() = default;
    explicit TranslateDropdown(DropdownAccess dropdown) : dropdown_(std::move(dropdown)) {}

    void Start() override;
    void OnDestroy() override;

    const std::vector<std::string>& originalTexts() const { return originalTexts_; }

private:
    void Refresh();

    DropdownAccess dropdown_;
    std::vector<std::string> originalTexts_;
    Engine::Subscription languageChanged_;
};

}  // namespace Spatium
