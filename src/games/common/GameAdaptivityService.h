/*
 * A stateless adapter that lets game code written against IGameAdaptivity run on the shared
 * adaptivity service; since it has no fields, all its instances act on the same sessions, and
 * creating or destroying one neither opens nor ends any.
 */
#pragma once
// A game's adaptivity calls on the adaptivity manager and the stored abilities.
#include "games/common/GameAdaptivityPort.h"

namespace Spatium {

class ServiceGameAdaptivity : public IGameAdaptivity {
public:
    // None when the ability storage does not exist.
    std::optional<float> CurrentAbility(Tarvex::AbilityType ability) override;
    void InitializeSession(Tarvex::AbilityType ability, float initialAbility, Tarvex::IStageGenerator& generator,
                           const std::vector<std::int32_t>& stageGenerationInfo) override;
    Tarvex::ItemPtr NextItem(Tarvex::AbilityType ability) override;
    Tarvex::ItemPtr DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr& item) override;
    void SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) override;
    void LogRecord(Tarvex::AbilityType ability, const Tarvex::Persistence::AdditionalDataRecord& record) override;
    void FinishSession(Tarvex::AbilityType ability) override;
    void ToggleGraphActivation() override;
};

}  // namespace Spatium
