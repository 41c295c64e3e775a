/*
 * Connects the dart game to two singletons: stored abilities come from
 * PersistenceAdaptivityManager, and session calls go to RiriZiziredizuRodaruz. A session runs from
 * InitializeSession through items and their outcomes to FinishSession, with the ability naming the
 * session in each call. No state is kept here, so callers must pass the same ability throughout.
 */
#include "games/dart/ServiceDartAdaptivity.h"

#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"

namespace Spatium {

std::optional<float> ServiceDartAdaptivity::CurrentAbility(Tarvex::AbilityType ability) {
    const auto* storage = PersistenceAdaptivityManager::Instance();
    // Without a storage manager the result is empty and not 0, so the caller can tell an unknown
    // ability from a real value.
    return storage ? storage->CurrentAbility(ability) : std::nullopt;
}

void ServiceDartAdaptivity::InitializeSession(Tarvex::AbilityType ability, float initialAbility,
                                              Tarvex::IStageGenerator& generator,
                                              const std::vector<std::int32_t>& stageGenerationInfo) {
    // The generator is passed on by reference, so ownership stays with the caller.
    RiriZiziredizuRodaruz::Instance().InitializeSession(ability, initialAbility, generator, stageGenerationInfo);
}

Tarvex::ItemPtr ServiceDartAdaptivity::NextItem(Tarvex::AbilityType ability) {
    return RiriZiziredizuRodaruz::Instance().NextItem(ability);
}

Tarvex::ItemPtr ServiceDartAdaptivity::DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr& item) {
    return RiriZiziredizuRodaruz::Instance().DenyItem(ability, item, nullptr);
}

void ServiceDartAdaptivity::SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) {
    RiriZiziredizuRodaruz::Instance().SetItemOutcome(ability, outcome);
}

void ServiceDartAdaptivity::LogRecord(Tarvex::AbilityType ability,
                                      const Tarvex::Persistence::AdditionalDataRecord& record) {
    // The record goes on by address and without a copy at this point.
    RiriZiziredizuRodaruz::Instance().LogRecord(ability, &record);
}

void ServiceDartAdaptivity::FinishSession(Tarvex::AbilityType ability) {
    RiriZiziredizuRodaruz::Instance().FinishSession(ability);
}

void ServiceDartAdaptivity::ToggleGraphActivation() { RiriZiziredizuRodaruz::Instance().ToggleGraphActivation(); }

}  // namespace Spatium
