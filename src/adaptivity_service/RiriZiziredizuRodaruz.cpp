/*
 * Runs an ability's play session from opening to storage. InitializeSession builds the session,
 * fills its item pool and loads the stored window; the game then alternates NextItem and
 * SetItemOutcome, and FinishSession stamps the session, gives it to PersistenceAdaptivityManager
 * and returns ownership to the caller. Open sessions live in a small vector in opening order, and
 * Session raises when the ability has none. One answer can reach several sessions, and the item
 * window table used here belongs to the storage and is changed in place.
 */
#include "adaptivity_service/RiriZiziredizuRodaruz.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "adaptivity/FisherInformation.h"
#include "adaptivity/FloatText.h"
#include "adaptivity/MLEHillClimbing.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "adaptivity/persistence/SerializableDateTime.h"
#include "adaptivity_service/AdaptivityGraph.h"
#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "common/Errors.h"
#include "core/persistence/PersistenceManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Guid.h"

namespace Spatium {

using Tarvex::AbilityType;
using Tarvex::AnswerState;
using Tarvex::EstimationSession;
using Tarvex::ItemPtr;
using Tarvex::StagePtr;

namespace {

// Asks the adaptivity storage first, so that the session and the stored windows go by the same
// profile id. An empty answer from the storage is final; the profile store is consulted only when
// no storage component exists.
std::optional<std::string> CurrentProfileId() {
    if (const PersistenceAdaptivityManager* storage = PersistenceAdaptivityManager::Instance()) {
        return storage->GetIdOfCurrentProfile();
    }
    const PersistenceManager* profiles = PersistenceManager::Instance();
    const Profile* profile = profiles ? profiles->CurrentProfile() : nullptr;
    return profile ? std::optional<std::string>(profile->profileId) : std::nullopt;
}

}  // namespace

RiriZiziredizuRodaruz& RiriZiziredizuRodaruz::Instance() {
    static RiriZiziredizuRodaruz instance;
    return instance;
}

// Linear search, null when the ability has no open session. The pointer stays valid while other
// sessions are opened or finished, because the vector moves only the owning pointers, not the
// sessions.
EstimationSession* RiriZiziredizuRodaruz::Find(AbilityType abilityType) const {
    for (const auto& [ability, session] : estimationSessions) {
        if (ability == abilityType) return session.get();
    }
    return nullptr;
}

EstimationSession& RiriZiziredizuRodaruz::Session(AbilityType abilityType) {
    EstimationSession* session = Find(abilityType);
    if (!session) {
        throw std::out_of_range("The given key '" + Tarvex::ToString(abilityType) +
                                "' was not present in the dictionary.");
    }
    return *session;
}

// The switch has no default, so a config value outside the enum reaches the last throw.
void RiriZiziredizuRodaruz::RequirePoolDriven() const {
    switch (config) {
        case AdaptivityConfiguration::POOL_DRIVEN:
            return;
        case AdaptivityConfiguration::PCG_DRIVEN:
            throw NotImplementedError();
    }
    throw InvalidOperationError("AdaptivityManager seems to be wrong configured!");
}

// The session joins the vector only after GenerateStages and SetStagePool have returned, so an
// exception from either leaves the ability without a session and the call can be repeated.
void RiriZiziredizuRodaruz::InitializeSession(AbilityType abilityType, float initialAbility,
                                              Tarvex::IStageGenerator& generator,
                                              std::optional<std::vector<std::int32_t>> stageGenerationInfo,
                                              std::shared_ptr<Tarvex::IInformationCriteria> criteria,
                                              std::shared_ptr<Tarvex::IAbilityEstimator> estimator) {
    // One session per ability; the open one is kept.
    if (Find(abilityType)) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    Tarvex::ToString(abilityType));
    }
    Engine::Log::Info("Initial Ability: " + Tarvex::FloatText::Shortest(initialAbility));
    Engine::Log::Info("Item Window: " + std::to_string(SizeOfItemWindow));

    if (!criteria) criteria = std::make_shared<Tarvex::FisherInformation>();
    if (!estimator) {
        auto hillClimbing = std::make_shared<Tarvex::MLEHillClimbing>();
        hillClimbing->ReestimationDivisor(2.0);
        estimator = std::move(hillClimbing);
    }
    auto session = std::make_unique<EstimationSession>(abilityType, std::move(criteria), std::move(estimator),
                                                       initialAbility, SizeOfItemWindow);
    session->Guid = Engine::NewGuid();
    // Without a current profile the session carries an empty ProfileId.
    session->ProfileId = CurrentProfileId().value_or("");
    session->NormalizationActive = true;
    session->UpperBound = 10.0;
    session->LowerBound = 1.0;
    session->SetStagePool(generator.GenerateStages());
    // Taken before the move below: the unique_ptr changes hands, the session itself stays at its
    // address.
    EstimationSession& opened = *session;
    estimationSessions.emplace_back(abilityType, std::move(session));

#if SPATIUM_DEV_BUILD
    SetupAdapativityGraph();
    ShowInGraph(opened, true);
#endif

    // Exactly two values are taken over; a list of one or three is ignored without a message.
    if (stageGenerationInfo && stageGenerationInfo->size() == 2) {
        opened.StageGenerationDataOne = (*stageGenerationInfo)[0];
        opened.StageGenerationDataTwo = (*stageGenerationInfo)[1];
    }
    LoadRecords(abilityType);
}

void RiriZiziredizuRodaruz::LoadRecords(AbilityType a) {
    EstimationSession& session = Session(a);
    PersistenceAdaptivityManager* storage = PersistenceAdaptivityManager::Instance();
    const auto index = static_cast<std::size_t>(a);
    // The ability's number is its slot in the table. A negative number becomes a huge std::size_t
    // in the cast and fails the size check, as does one past the end, so neither reaches the
    // indexing.
    if (!storage || index >= storage->ItemWindows().size() || !storage->ItemWindows()[index]) {
        Engine::Log::Warning("No stored item window for " + Tarvex::ToString(a) + "; the session starts afresh");
        return;
    }
    Tarvex::Persistence::ItemWindow& window = *storage->ItemWindows()[index];
    // A window without records gets SizeOfItemWindow, that is five, default slots. The window is a
    // reference into the storage's table, so the filled slots remain there and are not just a copy
    // for this session.
    if (window.ChangeItemRecords().empty()) window.ChangeItemRecords(std::vector<Tarvex::Persistence::ItemWindowSlot>(SizeOfItemWindow));
    session.LoadItemWindow(window.ChangeItemRecords());
}

ItemPtr RiriZiziredizuRodaruz::NextItem(AbilityType abilityType, const StagePtr& stage) {
    RequirePoolDriven();
    ItemPtr item = Session(abilityType).GetNextItem(stage);
    Engine::Log::Info("Next item difficulty: " + Tarvex::FloatText::Shortest(item->Difficulty()));
    return item;
}

StagePtr RiriZiziredizuRodaruz::NextStage(AbilityType ability) {
    return NextItem(ability, nullptr)->Stage();
}

StagePtr RiriZiziredizuRodaruz::NextStage() {
    RequirePoolDriven();
    // Pool-driven play always needs the ability; there is nothing to choose from without it.
    throw NotImplementedError();
}

bool RiriZiziredizuRodaruz::SerializeSession(AbilityType) { throw NotImplementedError(); }

ItemPtr RiriZiziredizuRodaruz::CurrentItem(AbilityType abilityType) { return Session(abilityType).CurrentItem(); }

float RiriZiziredizuRodaruz::GetCurrentAbility(AbilityType abilityType) {
    return Session(abilityType).CurrentAbility;
}

void RiriZiziredizuRodaruz::UpdateItemParameter(AbilityType abilityType) {
    Session(abilityType).UpdateItemParameter();
}

ItemPtr RiriZiziredizuRodaruz::DenyItem(AbilityType a, const ItemPtr& item, const StagePtr& stage) {
    EstimationSession& session = Session(a);
    session.DenyItem(item);
    // The session's own next choice ignores the stage; choosing again honours it.
    return session.GetNextItem(stage);
}

void RiriZiziredizuRodaruz::ResetDeniedItems(AbilityType a) { Session(a).ResetDeniedItems(); }

void RiriZiziredizuRodaruz::SetItemOutcome(AbilityType abilityType, AnswerState outcome) {
    EstimationSession& session = Session(abilityType);
    Engine::Log::Info("Answer Item: " + Tarvex::ToString(outcome));
    session.AnswerItem(outcome, nullptr, nullptr);
    session.ResetDeniedItems();
    // Read after AnswerItem, so the loop below relies on CurrentItem still naming the item just
    // answered.
    const ItemPtr& item = session.CurrentItem();
    // Passes the outcome on to sessions whose pool holds the same ItemPtr; an item of equal
    // difficulty under another pointer does not match. Example: with abilities A and B open and
    // one item in both pools, an answer for A also goes to B, whose AnswerItem gets the item
    // explicitly because B's own current item may be a different one. ResetDeniedItems is called
    // only on the session that was asked.
    for (const auto& [ability, other] : estimationSessions) {
        if (other.get() == &session || !item) continue;
        const auto& pool = other->ItemPool();
        if (std::find(pool.begin(), pool.end(), item) != pool.end()) other->AnswerItem(outcome, item, nullptr);
    }
    Engine::Log::Info("New current Ability: " + Tarvex::FloatText::Shortest(session.CurrentAbility));
#if SPATIUM_DEV_BUILD
    ShowInGraph(session, false);
#endif
}

void RiriZiziredizuRodaruz::LogRecord(AbilityType abilityType, const Tarvex::Persistence::Record* record) {
    EstimationSession& session = Session(abilityType);
    // dynamic_cast gives null for a null pointer too, so a null record is refused like one of the
    // wrong type.
    if (!dynamic_cast<const Tarvex::Persistence::AdditionalDataRecord*>(record)) {
        throw InvalidOperationError("only record with the Type of additional data can be logged!");
    }
    session.LogRecord(record);
}

void RiriZiziredizuRodaruz::RecordAllDifficulties(AbilityType a) {
    // Checked before the lookup, so the other abilities return quietly even when they have no open
    // session.
    if (a != AbilityType::UFO_MODE2D_XZ) return;
    Session(a).RecordAllDifficulties();
}

RiriZiziredizuRodaruz::SessionPtr RiriZiziredizuRodaruz::FinishSession(AbilityType abilityType) {
    const auto it = std::find_if(estimationSessions.begin(), estimationSessions.end(),
                                 [&](const auto& entry) { return entry.first == abilityType; });
    if (it == estimationSessions.end()) {
        throw InvalidOperationError("There is no session for the ability " + Tarvex::ToString(abilityType));
    }
    EstimationSession& session = *it->second;
    // Stamped before the storage sees the session, so the stored data can carry these values. A
    // call repeated after a failure stamps them anew.
    session.CreatedAt = Tarvex::Persistence::SerializableDateTime::UtcNow();
    session.ApplicationVersion = Engine::AppServices::Version();
    session.OperatingSystem = Engine::AppServices::PlatformCode();
    session.OperatingSystemVersion = Engine::AppServices::OperatingSystem();
    Engine::Log::Info("Change Item Records to Save: " + std::to_string(session.ChangeItemRecords.size()));
    if (PersistenceAdaptivityManager* storage = PersistenceAdaptivityManager::Instance()) {
        // Raises before anything is stored when the session cannot be stored; it then stays open.
        storage->SaveWindowAndSendSession(&session);
    } else {
        Engine::Log::Error("No adaptivity storage: the session of " + Tarvex::ToString(abilityType) +
                           " is not stored");
    }
    // Ownership leaves the entry before the erase, which then destroys only an empty pointer. This
    // runs without a storage too: the session is closed and returned, though unsaved.
    SessionPtr finished = std::move(it->second);
    estimationSessions.erase(it);
    return finished;
}

std::vector<RiriZiziredizuRodaruz::SessionPtr> RiriZiziredizuRodaruz::FinishAllSessions() {
    // The abilities are copied first because FinishSession erases from estimationSessions, which
    // would invalidate an iterator over it. When one session raises, it and those after it stay
    // open.
    std::vector<AbilityType> abilities;
    for (const auto& entry : estimationSessions) abilities.push_back(entry.first);
    std::vector<SessionPtr> finished;
    for (AbilityType ability : abilities) finished.push_back(FinishSession(ability));
    return finished;
}

void RiriZiziredizuRodaruz::SetupAdapativityGraph() {
#if SPATIUM_DEV_BUILD
    if (graphObject) return;  // one window serves every session of the scene
    Engine::GameObject* menu = Engine::GameObject::Find("IngameMenu");
    Engine::GameObject* graph = AdaptivityGraph::Create(menu ? menu->transform() : nullptr);
    graph->SetActive(false);
    graphObject = graph;
#endif
}

void RiriZiziredizuRodaruz::ToggleGraphActivation() {
#if SPATIUM_DEV_BUILD
    Engine::GameObject* graph = graphObject.Get();
    if (graph && AdaptivityGraph::ToggleRequested()) graph->SetActive(!graph->activeSelf());
#endif
}

// Does nothing until the graph exists. InitializeSession calls it with reset once the pool is
// filled but before the stored window is loaded, so the first value added is the estimate without
// the stored answers; each later SetItemOutcome adds one more.
void RiriZiziredizuRodaruz::ShowInGraph(const EstimationSession& session, bool reset) {
    Engine::GameObject* graph = graphObject.Get();
    AdaptivityGraph* view = graph ? graph->GetComponent<AdaptivityGraph>() : nullptr;
    if (!view) return;
    if (reset) {
        std::vector<float> difficulties;
        for (const ItemPtr& item : session.ItemPool()) difficulties.push_back(item->Difficulty());
        view->SetDifficulties(std::move(difficulties));
    }
    view->AddAbility(session.CurrentAbility);
}

}  // namespace Spatium
