#pragma once
// What a game asks of the adaptivity service (estimation sessions, items, records, stored
// abilities), behind one small interface. The scenes hand in ServiceGameAdaptivity (the real
// service); tests and games started without it use InMemoryGameAdaptivity.
#include <cstdint>
#include <optional>
#include <vector>

#include "adaptivity/AbilityType.h"
#include "adaptivity/AdaptivityItem.h"
#include "adaptivity/IStageGenerator.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"

namespace Spatium {

class IGameAdaptivity {
public:
    virtual ~IGameAdaptivity() = default;
    // The stored ability of the current profile, or none.
    virtual std::optional<float> CurrentAbility(Tarvex::AbilityType ability) = 0;
    virtual void InitializeSession(Tarvex::AbilityType ability, float initialAbility,
                                   Tarvex::IStageGenerator& generator,
                                   const std::vector<std::int32_t>& stageGenerationInfo) = 0;
    virtual Tarvex::ItemPtr NextItem(Tarvex::AbilityType ability) = 0;
    virtual Tarvex::ItemPtr DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr& item) = 0;
    virtual void SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) = 0;
    virtual void LogRecord(Tarvex::AbilityType ability, const Tarvex::Persistence::AdditionalDataRecord& record) = 0;
    virtual void FinishSession(Tarvex::AbilityType ability) = 0;
    // Every frame of an adaptive run (the developer graph's shortcut).
    virtual void ToggleGraphActivation() = 0;
};

}  // namespace Spatium
