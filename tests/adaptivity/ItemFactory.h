#pragma once
// Small helpers that make items and answered lists for the adaptivity tests.
#include <memory>
#include <string>

#include "adaptivity/AdaptivityItem.h"

namespace AdaptivityTest {

inline Tarvex::ItemPtr MakeItem(float difficulty, float discrimination = 12.0f,
                                Tarvex::AnswerState outcome = Tarvex::AnswerState::Unanswered, float guessing = 0.0f,
                                std::string taskId = "task") {
    auto item = std::make_shared<Tarvex::AdaptivityItem>();
    item->TaskId(std::move(taskId));
    item->Difficulty(difficulty);
    item->DiscriminatingPower(discrimination);
    item->GuessingProbability(guessing);
    item->Outcome(outcome);
    return item;
}

}  // namespace AdaptivityTest
