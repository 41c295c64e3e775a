/*
 * Keeps one process-wide state, the loaded texts and the owner of the language, and answers every
 * lookup from it. A change through MemoryLanguageSettings stores the value, reloads the document
 * and then tells the subscribers. GetText reads whichever document is loaded, so one must be
 * loaded or set first. Nothing here locks, so callers must keep a reload apart from lookups on
 * other threads.
 */
#include "core/language/LanguageHelper.h"

#include <stdexcept>
#include <utility>

#include "core/language/LanguageSettings.h"
#include "core/language/TextFormatting.h"
#include "engine/platform/AppServices.h"

namespace Spatium {
namespace {

struct State {
    LanguageDocument document;
    MemoryLanguageSettings builtInSettings;
    // Not owned; null means builtInSettings is in charge.
    LanguageSettings* settings = nullptr;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

void MemoryLanguageSettings::SetLanguage(Language language) {
    if (language == language_) return;
    // Stored before the reload, which asks CurrentLanguage for the file to read. The event comes
    // last so that handlers already find the new texts.
    language_ = language;
    LanguageHelper::GetXmlLanguageDocument();
    changed_.Raise();
}

void LanguageHelper::GetXmlLanguageDocument() {
    // Parsed in full before it replaces anything, so a broken file leaves the old texts in place.
    LanguageDocument loaded = LanguageDocument::FromFile(LanguageFilePath(CurrentLanguage()));
    GetState().document = std::move(loaded);
}

std::string LanguageHelper::GetText(std::string_view key) {
    const std::string* markup = GetState().document.Find(key);
    if (!markup) {
        throw std::out_of_range("For language '" + std::string(LanguageName(CurrentLanguage())) + "' the key '" +
                                std::string(key) + "' does not exits!");
    }
    return DecodeTextEscapes(*markup);
}

std::string LanguageHelper::GetText(std::string_view key, std::span<const std::string> replaces) {
    // Escapes are decoded before the replacements go in, so a backslash sequence within a
    // replacement is not decoded by GetText.
    return FillPlaceholders(GetText(key), replaces);
}

std::string LanguageHelper::GetText(std::string_view key, std::initializer_list<std::string> replaces) {
    return GetText(key, std::span<const std::string>(replaces.begin(), replaces.size()));
}

void LanguageHelper::SetLanguageSettings(LanguageSettings* settings) { GetState().settings = settings; }

LanguageSettings& LanguageHelper::Settings() {
    State& state = GetState();
    return state.settings ? *state.settings : state.builtInSettings;
}

Language LanguageHelper::CurrentLanguage() { return Settings().GetLanguage(); }

std::filesystem::path LanguageHelper::LanguageFilePath(Language language) {
    return Engine::AppServices::StreamingAssetsPath() / "lang" / std::string(LanguageFileName(language));
}

const LanguageDocument& LanguageHelper::Document() { return GetState().document; }

// Leaves the current language as it is and raises no event.
void LanguageHelper::SetDocument(LanguageDocument document) { GetState().document = std::move(document); }

}  // namespace Spatium
