#pragma once
// The session's candidates as compact arrays, one entry per entry of the candidate list and in the
// same order: the parameters a, b, c and whether the item is denied. The choice of the next item
// reads these instead of following a pointer to every item in random order.
//
// The entries are copies: the session brings them up to date wherever it changes the candidate
// list, an outcome or the parameters (see EstimationSession).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "adaptivity/AdaptivityItem.h"
#include "adaptivity/RandomSource.h"

namespace Tarvex {

class CandidateTable {
public:
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    struct Entry {
        float a;  // discrimination
        float b;  // difficulty
        float c;  // guessing probability
        // ln(a^2) when the bound below holds for this item (0 <= c <= 1, a finite), else not-a-number.
        float logSquaredA;
    };

    // Copies every item's parameters and denied state.
    void Rebuild(const ItemList& candidates);
    void Append(const AdaptivityItem& item);
    void Erase(std::size_t index);
    // Marks every entry that stands for item as denied (an item may be listed more than once).
    void Deny(const ItemList& candidates, const AdaptivityItem* item);
    void ClearDenied();

    std::size_t size() const { return entries.size(); }
    const Entry& operator[](std::size_t index) const { return entries[index]; }
    bool Denied(std::size_t index) const { return denied[index] != 0; }

    // The first candidate, in the visiting order, with the largest windowSum + Fisher information
    // at theta, as if every candidate were evaluated: the draws and the order are those of a full
    // shuffle of visitOrder visited from the back, done while visiting. Candidates that provably
    // cannot beat the best so far are skipped without evaluating the information (see the .cpp).
    // None when every candidate is denied or no value exceeds the lowest double.
    std::size_t ChooseByInformation(RandomSource& random, std::vector<std::uint32_t>& visitOrder, double windowSum,
                                    double theta) const;

private:
    static Entry MakeEntry(const AdaptivityItem& item);

    std::vector<Entry> entries;
    std::vector<std::uint8_t> denied;
};

}  // namespace Tarvex
