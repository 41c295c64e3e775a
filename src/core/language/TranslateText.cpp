#include "core/language/TranslateText.h"

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Spatium {

void TranslateText::Start() {
    if (!text_.get) {
        if (Engine::Text* text = gameObject()->GetComponent<Engine::Text>()) text_ = TextAccessOf(*text);
    }
    const std::string current = text_.get ? text_.get() : std::string();
    if (!current.starts_with(kMarker)) {
        DestroySelf();
        return;
    }
    originalText_ = current.substr(std::char_traits<char>::length(kMarker));
    languageChanged_ = LanguageHelper::Settings().SubscribeLanguageChanged([this] { Refresh(); });
    Refresh();
}

void TranslateText::SetKey(const std::string& key) {
    if (!text_.get) {
        if (Engine::Text* text = gameObject()->GetComponent<Engine::Text>()) text_ = TextAccessOf(*text);
    }
    if (!languageChanged_.Active()) {
        // Not started yet: the marked text is what Start translates.
        if (text_.set) text_.set(kMarker + key);
        return;
    }
    originalText_ = key;
    Refresh();
}

void TranslateText::OnDestroy() { languageChanged_.Reset(); }

void TranslateText::Refresh() {
    if (text_.set) text_.set(LanguageHelper::GetText(originalText_));
}

}  // namespace Spatium
