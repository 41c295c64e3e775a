#pragma once
// Translates a text element whose text is "##" followed by a key: it shows the key's text and
// follows language changes. An element with any other text keeps it; the component then removes
// itself. The text is translated as soon as its object is active, so even the first frame that
// shows it (and a layout sized by it) has the real words; what the text holds at Start decides.
#include <string>

#include "core/language/TextAccess.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Spatium {

class TranslateText : public Engine::Component {
public:
    static constexpr const char* kMarker = "##";

    // Translates the toolkit text on the same object.
    TranslateText() = default;
    explicit TranslateText(TextAccess text) : text_(std::move(text)) {}

    void Awake() override;
    void Start() override;
    // Shows another key's text from now on, following language changes as before.
    void SetKey(const std::string& key);
    void OnDestroy() override;

    // The key, empty until a marked text was found.
    const std::string& originalText() const { return originalText_; }

private:
    // Follows the marked text the element holds now; false when it holds no marked text.
    bool Follow();
    void Refresh();

    TextAccess text_;
    std::string originalText_;
    std::string shown_;
    Engine::Subscription languageChanged_;
};

}  // namespace Spatium
