/*
 * Collects the session's newest scored answers from the back of its list, makes room at the front
 * of the window's slots and copies them in.
 */
#include "adaptivity_service/ItemWindowMerge.h"

#include <vector>

namespace Spatium {

using Tarvex::AnswerState;
using Tarvex::Persistence::ChangeItemRecord;
using Tarvex::Persistence::ItemWindowSlot;

void MergeSessionIntoWindow(Tarvex::Persistence::ItemWindow& window, const Tarvex::EstimationSession& session,
                            std::int32_t sizeOfItemWindow) {
    const std::size_t size = sizeOfItemWindow > 0 ? static_cast<std::size_t>(sizeOfItemWindow) : 0;
    std::vector<const ChangeItemRecord*> newest;
    for (auto it = session.ChangeItemRecords.rbegin(); it != session.ChangeItemRecords.rend() && newest.size() < size;
         ++it) {
        if (it->Outcome == AnswerState::Failed || it->Outcome == AnswerState::Success) newest.push_back(&*it);
    }

    std::vector<ItemWindowSlot>& slots = window.ChangeItemRecords();
    // Shifting n records into a shorter array would write past its end.
    if (slots.size() < size) slots.resize(size);

    const std::size_t n = newest.size();
    // Goes from the back so that a slot is read before it is overwritten: with 5 slots and n = 2,
    // slot 2 moves to 4, 1 to 3 and 0 to 2, and the old 3 and 4 are dropped.
    for (std::size_t i = slots.size(); i-- > 0;) {
        if (i + n < slots.size()) slots[i + n] = slots[i];
    }
    for (std::size_t i = 0; i < n; ++i) slots[i] = *newest[i];

    window.AbilityType(session.AbilityType);
    window.CurrentAbility(session.CurrentAbility);
}

}  // namespace Spatium
