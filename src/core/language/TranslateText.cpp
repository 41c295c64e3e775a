#include "core/language/TranslateText.h"

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Spatium {

void TranslateText::Awake() { Follow(); }

void TranslateText::Start() {
    // The owner may have put another text in since Awake; the text as it is now decides.
    if (languageChanged_.Active() && text_.get && text_.get() == shown_) return;
    languageChanged_.Reset();
    if (!Follow()) DestroySelf();
}

bool TranslateText::Follow() {
    if (!text_.get) {
        if (Engine::Text* text = gameObject()->GetComponent<Engine::Text>()) text_ = TextAccessOf(*text);
    }
    const std::string current = text_.get ? text_.get() : std::string();
    if (!current.starts_with(kMarker)) return false;
    originalText_ = current.substr(std::char_traits<char>::length(kMarker));
    languageChanged_ = LanguageHelper::Settings().SubscribeLanguageChanged([this] { Refresh(); });
    Refresh();
    return true;
}

void TranslateText::SetKey(const std::string& key) {
    if (!text_.get) {
        if (Engine::Text* text = gameObject()->GetComponent<Engine::Text>()) text_ = TextAccessOf(*text);
    }
    if (!languageChanged_.Active()) {
        // Not following a key yet: the marked text is what Start translates.
        if (text_.set) text_.set(kMarker + key);
        return;
    }
    originalText_ = key;
    Refresh();
}

void TranslateText::OnDestroy() { languageChanged_.Reset(); }

void TranslateText::Refresh() {
    shown_ = LanguageHelper::GetText(originalText_);
    if (text_.set) text_.set(shown_);
}

}  // namespace Spatium
