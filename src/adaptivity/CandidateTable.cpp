#include "adaptivity/CandidateTable.h"

#include <algorithm>
#include <cmath>

#include "adaptivity/FisherInformation.h"

namespace Tarvex {
namespace {

// Why a candidate may be skipped. With x = |a * (theta - b)| computed exactly as FisherReduced
// computes z, and 0 <= c <= 1, the information is at most a^2 * L * (1 - L) <= a^2 * e^-x. Its
// computed value F is at most a^2 * (e^-x + 4u) * (1 + 16u), u = 2^-53: the rounding of exp, of
// the logistic (whose 1 - L near L = 1 is off by up to 4u absolutely) and of eight more operations.
// The candidate's value is fl(sum + F), and since rounding is monotone it cannot exceed the best
// value when sum + that bound <= best. With g = fl(best - sum) > 0 that holds when both
//   a^2 * e^-x * (1 + 16u) <= g * (1 - 2^-20) / (1 + u), i.e. x >= ln(a^2) - ln(g) + ~1e-6, and
//   a^2 * 4u * (1 + 16u)    <= g * 2^-20 / (1 + u),       i.e. ln(a^2) <= ln(g) + 22.8.
// LogMargin covers that ~1e-6 and the rounding of the logarithms (ln(a^2) is kept as a float
// rounded upwards, which only loosens the bound); LogCap is taken below 22.8 for the same reason.
constexpr double LogMargin = 0x1.0p-14;
constexpr double LogCap = 22.0;

struct SkipBound {
    double logGap = std::numeric_limits<double>::quiet_NaN();  // not-a-number: skip nothing
    double cap = std::numeric_limits<double>::quiet_NaN();

    void Update(double best, double sum) {
        const double gap = best - sum;
        if (gap > 0.0 && std::isfinite(gap)) {
            logGap = std::log(gap) - LogMargin;
            cap = logGap + LogMargin + LogCap;
        } else {
            logGap = cap = std::numeric_limits<double>::quiet_NaN();
        }
    }
    // Every comparison with not-a-number fails, so unknown bounds and odd items are evaluated.
    bool CannotWin(double x, float logSquaredA) const {
        const auto logA = static_cast<double>(logSquaredA);
        return logA <= cap && x >= logA - logGap;
    }
};

}  // namespace

CandidateTable::Entry CandidateTable::MakeEntry(const AdaptivityItem& item) {
    const float a = item.DiscriminatingPower();
    const float c = item.GuessingProbability();
    float logSquaredA = std::numeric_limits<float>::quiet_NaN();
    if (c >= 0.0f && c <= 1.0f && std::isfinite(a)) {
        const auto wide = static_cast<double>(a);
        const double logSquare = std::log(wide * wide);  // the square of a float is exact
        logSquaredA = static_cast<float>(logSquare);
        // Rounded up, so that the float never makes the bound tighter.
        if (static_cast<double>(logSquaredA) < logSquare) logSquaredA = std::nextafter(logSquaredA, std::numeric_limits<float>::infinity());
    }
    return {a, item.Difficulty(), c, logSquaredA};
}

void CandidateTable::Rebuild(const ItemList& candidates) {
    entries.clear();
    denied.clear();
    entries.reserve(candidates.size());
    denied.reserve(candidates.size());
    for (const ItemPtr& item : candidates) Append(*item);
}

void CandidateTable::Append(const AdaptivityItem& item) {
    entries.push_back(MakeEntry(item));
    denied.push_back(item.Outcome() == AnswerState::Denied ? 1 : 0);
}

void CandidateTable::Erase(std::size_t index) {
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    denied.erase(denied.begin() + static_cast<std::ptrdiff_t>(index));
}

void CandidateTable::Deny(const ItemList& candidates, const AdaptivityItem* item) {
    for (std::size_t i = 0; i < candidates.size() && i < denied.size(); ++i) {
        if (candidates[i].get() == item) denied[i] = 1;
    }
}

void CandidateTable::ClearDenied() { std::fill(denied.begin(), denied.end(), std::uint8_t{0}); }

std::size_t CandidateTable::ChooseByInformation(RandomSource& random, std::vector<std::uint32_t>& visitOrder,
                                                double windowSum, double theta) const {
    const std::size_t count = entries.size();
    visitOrder.resize(count);
    // The visit reads the entries at random; a sequential pass asks for all of them first, which
    // matters when a game frame has pushed them out of the caches since the last choice.
    constexpr std::size_t EntriesPerLine = 64 / sizeof(Entry);
    for (std::size_t i = 0; i < count; i += EntriesPerLine) __builtin_prefetch(&entries[i], 0, 1);
    for (std::size_t i = 0; i < count; i += 64) __builtin_prefetch(&denied[i], 0, 1);
    for (std::size_t i = 0; i < count; ++i) visitOrder[i] = static_cast<std::uint32_t>(i);
    std::uint32_t* order = visitOrder.data();
    std::size_t best = None;
    double bestValue = std::numeric_limits<double>::lowest();
    SkipBound bound;
    bound.Update(bestValue, windowSum);
    for (std::size_t remaining = count; remaining > 0; --remaining) {
        // The step of the shuffle that fixes the position visited now.
        if (remaining > 1) {
            const std::size_t pick = random.Below(static_cast<std::uint32_t>(remaining));
            std::swap(order[pick], order[remaining - 1]);
        }
        const std::uint32_t index = order[remaining - 1];
        if (denied[index] != 0) continue;
        const Entry& e = entries[index];
        const double a = static_cast<double>(e.a);
        const double b = static_cast<double>(e.b);
        if (bound.CannotWin(std::fabs(a * (theta - b)), e.logSquaredA)) continue;
        const double value = windowSum + FisherInformation::FisherReduced(a, b, static_cast<double>(e.c), theta);
        if (value > bestValue) {
            bestValue = value;
            best = index;
            bound.Update(bestValue, windowSum);
        }
    }
    return best;
}

}  // namespace Tarvex
