/*
 * Start takes a snapshot of the option texts and subscribes to language changes if one of them is
 * marked. Refresh looks the keys up in that snapshot, because the widget's own options hold
 * translated text after the first pass. OnDestroy drops the subscription, whose callback captures
 * this.
 */
#include "core/language/TranslateDropdown.h"

#include <algorithm>

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "core/language/TranslateText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"

namespace Spatium {
namespace {

bool IsMarked(const std::string& text) { return text.starts_with(TranslateText::kMarker); }

}  // namespace

void TranslateDropdown::Start() {
    if (!dropdown_.getOptions) {
        if (Engine::Dropdown* dropdown = gameObject()->GetComponent<Engine::Dropdown>()) {
            dropdown_ = DropdownAccessOf(*dropdown);
        }
    }
    originalTexts_ = dropdown_.getOptions ? dropdown_.getOptions() : std::vector<std::string>{};
    // An empty list ends here too, since none_of is true for it.
    if (std::none_of(originalTexts_.begin(), originalTexts_.end(), IsMarked)) {
        DestroySelf();
        return;
    }
    languageChanged_ = LanguageHelper::Settings().SubscribeLanguageChanged([this] { Refresh(); });
    Refresh();
}

void TranslateDropdown::OnDestroy() { languageChanged_.Reset(); }

void TranslateDropdown::Refresh() {
    const std::size_t markerLength = std::char_traits<char>::length(TranslateText::kMarker);
    for (std::size_t i = 0; i < originalTexts_.size(); ++i) {
        // Skipped options still count, so i stays the option's index in the widget.
        if (!IsMarked(originalTexts_[i])) continue;
        if (dropdown_.setOption) dropdown_.setOption(i, LanguageHelper::GetText(originalTexts_[i].substr(markerLength)));
    }
    if (dropdown_.refreshShownValue) dropdown_.refreshShownValue();
}

}  // namespace Spatium
