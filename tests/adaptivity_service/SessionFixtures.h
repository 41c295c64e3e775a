/*
 * Builds sessions for the storage tests without a manager: Change makes one answer record, and
 * MakeSession wraps such records with a new guid and a chosen final ability.
 */
#pragma once
// Small finished sessions with hand-made records, for the storage and upload tests.
#include <string>
#include <vector>

#include "adaptivity/EstimationSession.h"
#include "engine/platform/Guid.h"

namespace Spatium::Testing {

using Tarvex::AbilityType;
using Tarvex::AnswerState;
using Tarvex::Persistence::ChangeItemRecord;

// The first argument is the task id's length, so "a" and "b" both get 1 and differ only in their
// text.
inline ChangeItemRecord Change(const std::string& taskId, AnswerState outcome, float newAbility = 1.0f) {
    ChangeItemRecord record(static_cast<std::int32_t>(taskId.size()), taskId, outcome, newAbility,
                            outcome == AnswerState::Failed);
    record.CurrentDifficulty = 2.5f;
    return record;
}

inline Tarvex::EstimationSession MakeSession(AbilityType ability, std::vector<ChangeItemRecord> records,
                                             float finalAbility = 3.25f) {
    Tarvex::EstimationSession session;
    session.AbilityType = ability;
    session.SizeOfItemWindow = 5;
    session.Guid = Engine::NewGuid();
    // ProfileId is left unset.
    session.ChangeItemRecords = std::move(records);
    session.CurrentAbility = finalAbility;
    return session;
}

}  // namespace Spatium::Testing
