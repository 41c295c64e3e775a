/*
 * Passes each call of a game straight on to one of two shared instances: stored abilities come
 * from PersistenceAdaptivityManager, and all session, item, record and graph calls go to
 * RiriZiziredizuRodaruz. Nothing is cached here, so results are whatever those instances return at
 * that moment.
 */
#include "games/common/GameAdaptivityService.h"

#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"

namespace Spatium {

std::optional<float> ServiceGameAdaptivity::CurrentAbility(Tarvex::AbilityType ability) {
    // The storage instance is a pointer that may be null; the answer is then none, the same as for
    // a profile without a stored ability, so callers handle both cases alike.
    const auto* storage = PersistenceAdaptivityManager::Instance();
    return storage ? storage->CurrentAbility(ability) : std::nullopt;
}

void ServiceGameAdaptivity::InitializeSession(Tarvex::AbilityType ability, float initialAbility,
                                              Tarvex::IStageGenerator& generator,
                                              const std::vector<std::int32_t>& stageGenerationInfo) {
    RiriZiziredizuRodaruz::Instance().InitializeSession(ability, initialAbility, generator, stageGenerationInfo);
}

Tarvex::ItemPtr ServiceGameAdaptivity::NextItem(Tarvex::AbilityType ability) {
    return RiriZiziredizuRodaruz::Instance().NextItem(ability);
}

Tarvex::ItemPtr ServiceGameAdaptivity::DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr& item) {
    return RiriZiziredizuRodaruz::Instance().DenyItem(ability, item, nullptr);
}

void ServiceGameAdaptivity::SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) {
    RiriZiziredizuRodaruz::Instance().SetItemOutcome(ability, outcome);
}

void ServiceGameAdaptivity::LogRecord(Tarvex::AbilityType ability,
                                      const Tarvex::Persistence::AdditionalDataRecord& record) {
    // The manager takes a pointer, so the caller's record is passed by address and not copied
    // here.
    RiriZiziredizuRodaruz::Instance().LogRecord(ability, &record);
}

void ServiceGameAdaptivity::FinishSession(Tarvex::AbilityType ability) {
    RiriZiziredizuRodaruz::Instance().FinishSession(ability);
}

void ServiceGameAdaptivity::ToggleGraphActivation() { RiriZiziredizuRodaruz::Instance().ToggleGraphActivation(); }

}  // namespace Spatium
