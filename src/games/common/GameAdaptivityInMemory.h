#pragma once
// A real estimation session kept in memory, for tests and for games played without the
// adaptivity service (a scene started directly, before the start-up made it).
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "adaptivity/EstimationSession.h"
#include "games/common/GameAdaptivityPort.h"

namespace Spatium {

class InMemoryGameAdaptivity : public IGameAdaptivity {
public:
    static constexpr std::int32_t kSizeOfItemWindow = 5;

    // seed: fixed visiting order of the session's candidates (reproducible runs); none: clock.
    explicit InMemoryGameAdaptivity(std::optional<std::uint64_t> seed = std::nullopt) : seed_(seed) {}

    std::optional<float> CurrentAbility(Tarvex::AbilityType ability) override;
    void InitializeSession(Tarvex::AbilityType ability, float initialAbility, Tarvex::IStageGenerator& generator,
                           const std::vector<std::int32_t>& stageGenerationInfo) override;
    Tarvex::ItemPtr NextItem(Tarvex::AbilityType ability) override;
    Tarvex::ItemPtr DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr& item) override;
    void SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) override;
    void LogRecord(Tarvex::AbilityType ability, const Tarvex::Persistence::AdditionalDataRecord& record) override;
    void FinishSession(Tarvex::AbilityType ability) override;
    void ToggleGraphActivation() override {}

    Tarvex::EstimationSession* OpenSession(Tarvex::AbilityType ability);
    const std::vector<std::unique_ptr<Tarvex::EstimationSession>>& FinishedSessions() const { return finished_; }
    std::int32_t DeniedCount() const { return denied_; }

private:
    Tarvex::EstimationSession& Session(Tarvex::AbilityType ability);

    std::optional<std::uint64_t> seed_;
    std::map<Tarvex::AbilityType, std::unique_ptr<Tarvex::EstimationSession>> open_;
    std::vector<std::unique_ptr<Tarvex::EstimationSession>> finished_;
    std::map<Tarvex::AbilityType, float> storedAbility_;
    std::int32_t denied_ = 0;
};

}  // namespace Spatium
