#pragma once
// The owner of the chosen language as the text lookup sees it. The persistence manager keeps the
// language in the saved settings and implements this; until it is wired in, a plain in-memory
// owner serves (tools, tests, the boot before the settings exist).
#include <functional>

#include "core/language/Language.h"
#include "engine/core/Event.h"

namespace Spatium {

class LanguageSettings {
public:
    virtual ~LanguageSettings() = default;

    virtual Language GetLanguage() const = 0;
    // A different value is stored, the text document reloaded, and the change announced; the
    // same value does nothing.
    virtual void SetLanguage(Language language) = 0;
    // Called after every language change. The subscription ends with the token.
    [[nodiscard]] virtual Engine::Subscription SubscribeLanguageChanged(std::function<void()> handler) = 0;
};

// Keeps the language in memory only.
class MemoryLanguageSettings : public LanguageSettings {
public:
    explicit MemoryLanguageSettings(Language language = Language::Undefined) : language_(language) {}

    Language GetLanguage() const override { return language_; }
    void SetLanguage(Language language) override;
    Engine::Subscription SubscribeLanguageChanged(std::function<void()> handler) override {
        return changed_.Subscribe(std::move(handler));
    }

private:
    Language language_;
    Engine::Event<> changed_;
};

}  // namespace Spatium
