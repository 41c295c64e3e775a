#pragma once
// The games' only door to the adaptivity engine. It keeps at most one open estimation session per
// ability, opens it with the game's stage generator and the current profile's stored item window,
// passes items to the game and outcomes back to the session, and finishes sessions by stamping them
// and handing them to the adaptivity storage. A plain shared object made on first use of Instance.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "adaptivity/AbilityType.h"
#include "adaptivity/EstimationSession.h"
#include "adaptivity/IAbilityEstimator.h"
#include "adaptivity/IAdaptivityManager.h"
#include "adaptivity/IInformationCriteria.h"
#include "adaptivity/IStageGenerator.h"
#include "adaptivity/persistence/Record.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"


namespace Spatium {

class RiriZiziredizuRodaruz : public Tarvex::IAdaptivityManager {
public:
    enum class AdaptivityConfiguration : std::int32_t {
        POOL_DRIVEN = 0,  // items from a pool built from the game's stages
        PCG_DRIVEN = 1,   // generated items; not implemented
    };

    // Number of latest answers that count, for every session and stored window.
    static constexpr std::int32_t SizeOfItemWindow = 5;
    static constexpr const char* kGraphResource = "Prefabs/UI/Graph";

    using SessionPtr = std::unique_ptr<Tarvex::EstimationSession>;

    RiriZiziredizuRodaruz() = default;
    ~RiriZiziredizuRodaruz() override = default;
    RiriZiziredizuRodaruz(const RiriZiziredizuRodaruz&) = delete;
    RiriZiziredizuRodaruz& operator=(const RiriZiziredizuRodaruz&) = delete;

    static RiriZiziredizuRodaruz& Instance();

    // Stamps the session, hands it to the storage, closes it and returns it. Raises
    // InvalidOperationError "There is no session for the ability <name>" when none is open.
    virtual SessionPtr FinishSession(Tarvex::AbilityType abilityType);
    // Finishes every open session, in the order they were opened.
    virtual std::vector<SessionPtr> FinishAllSessions();
    virtual float GetCurrentAbility(Tarvex::AbilityType abilityType);
    // Opens a session over the generator's stages, normalised to difficulties 1 to 10, starting
    // from the stored item window. Raises std::invalid_argument when the ability already has one.
    virtual void InitializeSession(Tarvex::AbilityType abilityType, float initialAbility,
                                   Tarvex::IStageGenerator& generator,
                                   std::optional<std::vector<std::int32_t>> stageGenerationInfo = std::nullopt,
                                   std::shared_ptr<Tarvex::IInformationCriteria> criteria = nullptr,
                                   std::shared_ptr<Tarvex::IAbilityEstimator> estimator = nullptr);
    // The stage of the next item.
    virtual Tarvex::StagePtr NextStage(Tarvex::AbilityType ability);
    // Not implemented: always raises NotImplementedError.
    virtual bool SerializeSession(Tarvex::AbilityType a);
    // The next item, restricted to the stage when one is given.
    virtual Tarvex::ItemPtr NextItem(Tarvex::AbilityType abilityType, const Tarvex::StagePtr& stage);
    virtual Tarvex::ItemPtr CurrentItem(Tarvex::AbilityType abilityType);
    virtual void UpdateItemParameter(Tarvex::AbilityType abilityType);
    // Answers the current item (Success or Failed) and the same item in every other open session
    // whose pool holds it.
    virtual void SetItemOutcome(Tarvex::AbilityType abilityType, Tarvex::AnswerState outcome);
    // Only an AdditionalDataRecord is accepted; anything else raises InvalidOperationError.
    virtual void LogRecord(Tarvex::AbilityType abilityType, const Tarvex::Persistence::Record* record);

    Tarvex::ItemPtr NextItem(Tarvex::AbilityType abilityType) { return NextItem(abilityType, nullptr); }
    // Always raises NotImplementedError.
    Tarvex::StagePtr NextStage();
    // Denies the item; the returned next item respects the stage filter when one is given.
    Tarvex::ItemPtr DenyItem(Tarvex::AbilityType a, const Tarvex::ItemPtr& item, const Tarvex::StagePtr& stage);
    void ResetDeniedItems(Tarvex::AbilityType a);
    // Only for UFO_MODE2D_XZ, whose items change during play; nothing for the other abilities.
    void RecordAllDifficulties(Tarvex::AbilityType a);
    // Loads the stored item window of the ability into its session.
    void LoadRecords(Tarvex::AbilityType a);

    // Development builds: the graph window of the pool's difficulties and the ability estimate,
    // under the "IngameMenu" object, hidden at first; toggled with Control+G.
    void SetupAdapativityGraph();
    void ToggleGraphActivation();
    Engine::GameObject* GraphObject() const { return graphObject.Get(); }
    void GraphObject(Engine::GameObject* object) { graphObject = Engine::Handle<Engine::GameObject>(object); }

    float DefaultDiscriminationPower() const { return defaultDiscriminationPower; }
    AdaptivityConfiguration Config() const { return config; }

    bool HasSession(Tarvex::AbilityType abilityType) const { return Find(abilityType) != nullptr; }
    // The open session of the ability; raises std::out_of_range when there is none.
    Tarvex::EstimationSession& Session(Tarvex::AbilityType abilityType);

private:
    Tarvex::EstimationSession* Find(Tarvex::AbilityType abilityType) const;
    void RequirePoolDriven() const;
    void ShowInGraph(const Tarvex::EstimationSession& session, bool reset);

    std::vector<std::pair<Tarvex::AbilityType, SessionPtr>> estimationSessions;
    AdaptivityConfiguration config = AdaptivityConfiguration::POOL_DRIVEN;
    Engine::Handle<Engine::GameObject> graphObject;
    float defaultDiscriminationPower = 12.0f;
};

}  // namespace Spatium
