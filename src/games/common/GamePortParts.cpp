/*
 * Forwards a game's port calls to the engine's shared services, and bundles those ports into the
 * set a scene hands to its game. The profile store and audio manager are looked up anew on each
 * call, so a port holds no pointer to them and copes with their absence: queries give a neutral
 * value and commands do nothing. The menu differs, being passed in once and held by handle.
 * RealGamePorts ties it together, loading the texts before it hands out the lookup that reads
 * them.
 */
#include "games/common/GamePortParts.h"

#include <limits>
#include <stdexcept>

#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "audio/AudioManager.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {

// Joins with single spaces and keeps the order: key "k" with replacements "3" and "7" gives "k 3
// 7".
std::string KeyText(const TextKey& key) {
    std::string text = key.key;
    for (const auto& r : key.replacements) text += " " + r;
    return text;
}

std::optional<float> ServiceAdaptivityPort::CurrentAbility(Tarvex::AbilityType ability) {
    const auto* storage = PersistenceAdaptivityManager::Instance();
    // No store and no stored ability look the same to the caller, who has to supply a starting
    // ability in both cases.
    return storage ? storage->CurrentAbility(ability) : std::nullopt;
}

void ServiceAdaptivityPort::InitializeSession(Tarvex::AbilityType ability, float initialAbility,
                                              Tarvex::IStageGenerator& generator) {
    RiriZiziredizuRodaruz::Instance().InitializeSession(ability, initialAbility, generator);
}

Tarvex::StagePtr ServiceAdaptivityPort::NextStage(Tarvex::AbilityType ability) {
    return RiriZiziredizuRodaruz::Instance().NextStage(ability);
}

void ServiceAdaptivityPort::SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) {
    RiriZiziredizuRodaruz::Instance().SetItemOutcome(ability, outcome);
}

void ServiceAdaptivityPort::LogRecord(Tarvex::AbilityType ability,
                                      const Tarvex::Persistence::AdditionalDataRecord& record) {
    RiriZiziredizuRodaruz::Instance().LogRecord(ability, &record);
}

void ServiceAdaptivityPort::FinishSession(Tarvex::AbilityType ability) {
    RiriZiziredizuRodaruz::Instance().FinishSession(ability);
}

void ServiceAdaptivityPort::ToggleGraphActivation() { RiriZiziredizuRodaruz::Instance().ToggleGraphActivation(); }

float PersistenceResultsPort::GetHighScoreForCurrentProfile(const BaseRunData& record) {
    const auto* store = PersistenceManager::Instance();
    // Negative infinity lets any first score win: with a score of 0, ChooseGameOverLine finds -inf
    // >= 0 false and -inf < 0 true, so it reports a new high score. A fallback of 0 would turn
    // that run into a tie.
    return store ? store->GetHighScoreForCurrentProfile(record) : -std::numeric_limits<float>::infinity();
}

float PersistenceResultsPort::GetHighScore(const BaseRunData& record) {
    const auto* store = PersistenceManager::Instance();
    return store ? store->GetHighScore(record) : -std::numeric_limits<float>::infinity();
}

void PersistenceResultsPort::CheckAchievementsForGame(AchievementType game, float score) {
    if (auto* store = PersistenceManager::Instance()) store->CheckAchievementsForGame(game, score);
}

void PersistenceResultsPort::SendResult(const BaseRunData& record) {
    if (auto* store = PersistenceManager::Instance()) store->SendResult(&record);
}

IngameMenuPort::IngameMenuPort(IngameMenuManager* menu, bool quitAtGameOver, std::string gameName)
    : menu_(menu), quit_(quitAtGameOver), gameName_(std::move(gameName)) {}

// The menu's answer takes precedence because it also knows about pausing; playing_ knows only
// about game over and counts just while menu_ is empty.
bool IngameMenuPort::IsGamePlaying() const { return menu_ ? menu_->IsGamePlaying() : playing_; }

void IngameMenuPort::DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                     bool restartOverride) {
    playing_ = false;
    Engine::Log::Info(gameName_ + " game over: " + topBarText + " / " + statsText);
    if (menu_) menu_->DeclareGameOver(topBarText, statsText, restartOverride);
    // Comes last so that the log line and the menu already have the result when the app is told to
    // quit. The app is tested too, since a game may run without one.
    if (quit_ && Engine::App::Current()) Engine::App::Current()->Quit();
}

void EngineAudioPort::PlaySound(const std::string& name) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(name);
}

void EngineAudioPort::UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& reference,
                                     AxisType axisType) {
    if (auto* audio = AudioManager::Instance()) audio->UpdatePosition(address, position, reference, axisType);
}

void EngineAudioPort::SetGameModeMutedSonification(bool muted) {
    if (auto* audio = AudioManager::Instance()) audio->SetGameModeMutedSonification(muted);
}

std::string LookUpText(const TextKey& key) {
    try {
        return LanguageHelper::GetText(key.key, key.replacements);
    } catch (const std::out_of_range&) {
        return KeyText(key);
    }
}

void EnsureTextsLoaded() {
    // One known key serves as the probe for the whole document: if it is found, the texts count as
    // loaded and are not read again. That makes repeated calls cheap, but the key has to stay in
    // the language file.
    if (LanguageHelper::Document().Find("game_GameOver")) return;
    try {
        LanguageHelper::GetXmlLanguageDocument();
    } catch (const std::exception& error) {
        // A failed load is only logged. Later lookups can then fall back to the bare keys, so the
        // scene still starts.
        Engine::Log::Warning(std::string("game without texts: ") + error.what());
    }
}

GamePortSet RealGamePorts(bool quitAtGameOver, const std::string& gameName) {
    GamePortSet ports;
    ports.adaptivity = std::make_shared<ServiceAdaptivityPort>();
    ports.results = std::make_shared<PersistenceResultsPort>();
    ports.menu = std::make_shared<IngameMenuPort>(CreateIngameMenuInterface(), quitAtGameOver, gameName);
    ports.audio = std::make_shared<EngineAudioPort>();
    EnsureTextsLoaded();
    ports.texts = LookUpText;
    // The subscription is handed back as shared_ptr<void>, which hides its type but keeps its
    // deleter. The caller must hold on to the token: dropping the last copy destroys the
    // subscription.
    ports.onLanguageChanged = [](std::function<void()> handler) -> std::shared_ptr<void> {
        PersistenceManager* store = PersistenceManager::Instance();
        // A null token means nothing was subscribed; the handler is discarded and will not be
        // called.
        if (!store) return nullptr;
        return std::make_shared<Engine::Subscription>(store->OnLanguageChanged.Subscribe(std::move(handler)));
    };
    return ports;
}

}  // namespace Spatium
