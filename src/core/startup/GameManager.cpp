/*
 * Makes the startup choices: language, profile and first menu. Awake admits a single instance;
 * Start then gathers the current state from one source of services, passes it to DecideStartup and
 * carries out the decision.
 */
#include "core/startup/GameManager.h"

#include <exception>
#include <optional>

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "core/persistence/PersistenceManager.h"
#include "core/startup/PersistenceStartupServices.h"
#include "core/startup/StartupDecision.h"
#include "core/startup/StartupServices.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

namespace Spatium {
namespace {

Engine::Handle<GameManager>& InstanceHandle() {
    static Engine::Handle<GameManager> instance;
    return instance;
}

}  // namespace

GameManager* GameManager::Instance() { return InstanceHandle().Get(); }

void GameManager::Awake() {
    // The duplicate returns before touching the handle, so the first manager stays the instance.
    if (InstanceHandle() && InstanceHandle().Get() != this) {
        DestroySelf();
        return;
    }
    InstanceHandle() = this;
}

void GameManager::OnDestroy() {
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
}

void GameManager::Start() {
    Engine::Time::SetTargetFrameRate(kTargetFrameRate);

    // Without services of its own the manager reads the persistence manager's settings and
    // profiles; without that either, it starts as on a fresh install.
    FreshInstallStartupServices freshInstall;
    // Declared outside the condition because chosen may point into it until Start ends.
    std::optional<PersistenceStartupServices> fromPersistence;
    StartupServices* chosen = services_;
    // Services given to the manager win over the persistence manager, which wins over the fresh
    // install defaults.
    if (!chosen && PersistenceManager::Instance()) chosen = &fromPersistence.emplace(*PersistenceManager::Instance());
    StartupServices& services = chosen ? *chosen : freshInstall;
    StartupState state;
    state.language = LanguageHelper::CurrentLanguage();
    state.systemLanguage = services.SystemLanguage();
    state.hasAskedForPermissions = services.HasAskedForPermissions();
    state.hasCurrentProfile = services.HasCurrentProfile();
    state.hasAnyProfile = services.HasAnyProfile();
    const StartupDecision decision = DecideStartup(state);

    // A broken language file is reported, but the first menu is still chosen.
    std::exception_ptr loadError;
    try {
        // The language is set before the document is requested, so that the request is made under
        // the chosen language.
        if (decision.languageToSet) LanguageHelper::Settings().SetLanguage(*decision.languageToSet);
        LanguageHelper::GetXmlLanguageDocument();
    } catch (...) {
        loadError = std::current_exception();
    }
    if (decision.selectFirstProfile) services.SelectFirstProfile();
    if (decision.firstProfileCreation) firstProfileCreation_ = true;
    menuToOpenInMainMenu_ = decision.firstMenu;
    // Rethrown last, once profile and menu are settled, so the caller sees the error while
    // menuToOpenInMainMenu_ is already valid.
    if (loadError) std::rethrow_exception(loadError);
}

}  // namespace Spatium
