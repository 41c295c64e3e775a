/*
 * Replaces the adaptivity service, profile store and menu with versions that keep everything in
 * memory. Adaptivity runs real estimation sessions, at most one open per ability:
 * InitializeSession opens it, NextItem, DenyItem and SetItemOutcome drive it, and FinishSession
 * stores the ability reached and keeps the session for later inspection. Results are plain score
 * lists, and the menu records what it was told.
 */
#include "games/common/GameStandIns.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "adaptivity/FisherInformation.h"
#include "adaptivity/MLEHillClimbing.h"
#include "common/Errors.h"
#include "core/rundata/BaseRunData.h"

namespace Spatium {

using Tarvex::AbilityType;

std::optional<float> InMemoryGameAdaptivity::CurrentAbility(AbilityType ability) {
    const auto it = storedAbility_.find(ability);
    if (it == storedAbility_.end()) return std::nullopt;
    return it->second;
}

void InMemoryGameAdaptivity::InitializeSession(AbilityType ability, float initialAbility,
                                               Tarvex::IStageGenerator& generator,
                                               const std::vector<std::int32_t>& stageGenerationInfo) {
    // Checked before anything is built, so a refused call neither replaces the running session nor
    // asks the generator for stages. FinishSession has to come first.
    if (open_.count(ability)) throw std::invalid_argument("a session for this ability is already open");
    auto estimator = std::make_shared<Tarvex::MLEHillClimbing>();
    estimator->ReestimationDivisor(2);
    auto session = std::make_unique<Tarvex::EstimationSession>(
        ability, std::make_shared<Tarvex::FisherInformation>(), estimator, initialAbility, kSizeOfItemWindow);
    if (seed_) session->SetRandomSeed(*seed_);
    session->NormalizationActive = true;
    session->UpperBound = 10;
    session->LowerBound = 1;
    session->SetStagePool(generator.GenerateStages());
    // The two values are taken only as a pair; a list of any other length is ignored without an
    // error and the session keeps its defaults.
    if (stageGenerationInfo.size() == 2) {
        session->StageGenerationDataOne = stageGenerationInfo[0];
        session->StageGenerationDataTwo = stageGenerationInfo[1];
    }
    // Registered last: if generating the stages throws, no half-prepared session stays open and
    // the call can be repeated.
    open_[ability] = std::move(session);
}

// The quiet lookup: null when no session is open. The map keeps ownership, and the pointer stays
// good after FinishSession too, because the session object itself is moved to finished_, not
// copied.
Tarvex::EstimationSession* InMemoryGameAdaptivity::OpenSession(AbilityType ability) {
    const auto it = open_.find(ability);
    return it == open_.end() ? nullptr : it->second.get();
}

// The strict lookup behind the item calls, which makes using an ability before InitializeSession
// or after FinishSession throw.
Tarvex::EstimationSession& InMemoryGameAdaptivity::Session(AbilityType ability) {
    Tarvex::EstimationSession* session = OpenSession(ability);
    if (!session) throw std::out_of_range("There is no session for the ability " + Tarvex::ToString(ability));
    return *session;
}

Tarvex::ItemPtr InMemoryGameAdaptivity::NextItem(AbilityType ability) { return Session(ability).GetNextItem(); }

Tarvex::ItemPtr InMemoryGameAdaptivity::DenyItem(AbilityType ability, const Tarvex::ItemPtr& item) {
    auto& session = Session(ability);
    // Counts denials over all abilities. It follows the session lookup, so a call that throws for
    // lack of a session is not counted.
    ++denied_;
    session.DenyItem(item);
    return session.GetNextItem();
}

void InMemoryGameAdaptivity::SetItemOutcome(AbilityType ability, Tarvex::AnswerState outcome) {
    auto& session = Session(ability);
    session.AnswerItem(outcome);
    // Denials last only until the current item is answered; afterwards those items are no longer
    // held back.
    session.ResetDeniedItems();
}

void InMemoryGameAdaptivity::LogRecord(AbilityType ability, const Tarvex::Persistence::AdditionalDataRecord& record) {
    Session(ability).LogRecord(record);
}

void InMemoryGameAdaptivity::FinishSession(AbilityType ability) {
    const auto it = open_.find(ability);
    if (it == open_.end()) {
        throw InvalidOperationError("There is no session for the ability " + Tarvex::ToString(ability));
    }
    // Must be read before the move below, which leaves it->second null. CurrentAbility returns
    // this value from now on, but a new session still starts from the initialAbility its caller
    // passes.
    storedAbility_[ability] = it->second->CurrentAbility;
    finished_.push_back(std::move(it->second));
    open_.erase(it);
}

// The record is ignored, so every stored score counts whatever run it came from. With no scores
// the result stays at negative infinity.
float MemoryGameResults::GetHighScoreForCurrentProfile(const BaseRunData&) {
    float best = -std::numeric_limits<float>::infinity();
    for (float s : scores) best = std::max(best, s);
    return best;
}

float MemoryGameResults::GetHighScore(const BaseRunData& record) {
    float best = GetHighScoreForCurrentProfile(record);
    // Starts from the profile's own best, so the overall best is never below it: own scores 30 and
    // 50 with another's 40 give 50.
    for (float s : othersScores) best = std::max(best, s);
    return best;
}

// Call it after reading the bests. With 30 stored, a run of 50 is a new best; once sent, the best
// is 50 and the same run would only tie with itself.
void MemoryGameResults::SendResult(const BaseRunData& record) { scores.push_back(record.ScoreOfRun()); }

void RecordingGameMenu::DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                        bool useRestartButtonOverride) {
    playing = false;
    // Counts repeated declarations, since gameOver keeps only the latest one.
    ++calls;
    gameOver = GameOver{topBarText, statsText, useRestartButtonOverride};
}

}  // namespace Spatium
