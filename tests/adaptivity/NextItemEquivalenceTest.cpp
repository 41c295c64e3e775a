// The choice of the next item against the way it was made before the session kept compact
// candidate arrays and skipped candidates by a bound: every candidate through the criterion, after
// a full shuffle. Both must pick the same items from the same random draws, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "adaptivity/EstimationSession.h"
#include "adaptivity/FisherInformation.h"
#include "adaptivity/MLEHillClimbing.h"
#include "adaptivity/RandomSource.h"
#include "common/Errors.h"

using namespace Tarvex;

namespace {

constexpr AbilityType Ability = AbilityType::TEST_ABILITY;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// The former choice, kept here only. It mirrors the session's random draws step by step.
class ReferenceChooser {
public:
    explicit ReferenceChooser(std::uint64_t seed) : random(seed) {}

    // The next item for session, or none where the session raises "No item can be chosen!".
    ItemPtr Next(const EstimationSession& session, const StagePtr& stage) {
        const ItemList& candidates = session.UnansweredItems();
        if (session.AnsweredItems().empty()) return First(candidates, session.CurrentAbility);
        const ItemSpan window = EstimationSession::GetItemsInItemWindow(session.AnsweredItems(), session.SizeOfItemWindow);
        const ItemPtr* best = nullptr;
        double bestValue = std::numeric_limits<double>::lowest();
        Shuffle(candidates.size());
        for (std::size_t remaining = candidates.size(); remaining > 0; --remaining) {
            const ItemPtr& candidate = candidates[order[remaining - 1]];
            if (candidate->Outcome() == AnswerState::Denied) continue;
            if (stage && !InStage(*stage, *candidate)) continue;
            const double value = criteria.CalculateCriteria(window, session.CurrentAbility, *candidate);
            if (value > bestValue) {
                bestValue = value;
                best = &candidate;
            }
        }
        return best ? *best : nullptr;
    }

private:
    void Shuffle(std::size_t count) {
        order.resize(count);
        for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
        for (std::size_t remaining = count; remaining > 1; --remaining) {
            std::swap(order[random.Below(static_cast<std::uint32_t>(remaining))], order[remaining - 1]);
        }
    }

    ItemPtr First(const ItemList& items, float ability) {
        ItemPtr best;
        float bestDistance = std::numeric_limits<float>::infinity();
        Shuffle(items.size());
        for (std::size_t remaining = items.size(); remaining > 0; --remaining) {
            const ItemPtr& item = items[order[remaining - 1]];
            if (item->Outcome() == AnswerState::Denied) continue;
            const float distance = std::fabs(item->Difficulty() - ability);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = item;
            }
        }
        if (best) return best;
        if (items.front()->Outcome() != AnswerState::Denied) return items.front();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if ((*it)->Outcome() != AnswerState::Denied) return *it;
        }
        return nullptr;
    }

    static bool InStage(IAdaptivityStage& stage, const AdaptivityItem& candidate) {
        const ItemList& items = stage.GenItems(Ability, {}, {}, {});
        bool listed = false;
        bool sameIndex = false;
        for (const ItemPtr& item : items) {
            listed = listed || item.get() == &candidate;
            sameIndex = sameIndex || item->PoolIdx() == candidate.PoolIdx();
        }
        return listed && sameIndex;
    }

    RandomSource random;
    FisherInformation criteria;
    std::vector<std::uint32_t> order;
};

struct Parameters {
    float b, a, c;
};

// A stage whose items the test builds; a recalculation moves every difficulty one item on.
class RotatingStage : public IAdaptivityStage {
public:
    RotatingStage(const std::string& guid, const std::vector<Parameters>& parameters) {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            auto item = std::make_shared<AdaptivityItem>();
            item->TaskId(guid + "/" + std::to_string(i));
            item->Difficulty(parameters[i].b);
            item->DiscriminatingPower(parameters[i].a);
            item->GuessingProbability(parameters[i].c);
            item->StageGuid(guid);
            items.push_back(item);
        }
    }
    void PoolIdx(std::int32_t) override {}
    const ItemList& GenItems(AbilityType, const ParameterFunc&, const ParameterFunc&, const ParameterFunc&) override {
        return items;
    }
    void UpdateItemParameter(AbilityType) override {
        if (items.empty()) return;
        const float last = items.back()->Difficulty();
        for (std::size_t i = items.size() - 1; i > 0; --i) items[i]->Difficulty(items[i - 1]->Difficulty());
        items.front()->Difficulty(last);
    }
    ItemList items;
};

// A kind of item pool: its stages' parameters, drawn from a generator seeded per session.
struct PoolKind {
    const char* name;
    std::vector<int> stageSizes;
    bool normalise;
    std::int32_t window;
    Parameters (*make)(RandomSource&, int index);
};

float Uniform(RandomSource& r, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(static_cast<double>(r.Next() >> 11) * 0x1.0p-53);
}

Parameters Distinct(RandomSource& r, int) { return {Uniform(r, 0, 100), 12.0f, 0.0f}; }
// Few values, so that many candidates tie exactly.
Parameters Ties(RandomSource& r, int) { return {static_cast<float>(r.Below(4)) * 25.0f, 12.0f, 0.0f}; }
Parameters DartLike(RandomSource& r, int) {
    const auto pieces = static_cast<float>(2 + r.Below(6));
    const auto rings = static_cast<float>(1 + r.Below(4));
    return {pieces * std::pow(rings, 1.2f) - 0.5f * static_cast<float>(r.Below(9)), 12.0f, 1.0f / (pieces * rings)};
}
Parameters Varied(RandomSource& r, int) { return {Uniform(r, 1, 10), Uniform(r, 0.2f, 30), Uniform(r, 0, 1)}; }
// Neighbouring difficulties: candidates whose values differ in the last bits, also where the
// information is tiny (far from the ability) and the bound is at its tightest.
Parameters Neighbours(RandomSource& r, int index) {
    float b = 1.0f + 3.0f * static_cast<float>(index % 4);
    for (std::uint32_t k = r.Below(6); k > 0; --k) b = std::nextafter(b, Inf);
    return {b, index % 5 == 0 ? 40.0f : 12.0f, index % 7 == 0 ? 1.0f : 0.0f};
}
// Not-a-number, infinite and out-of-range parameters among ordinary ones.
Parameters Odd(RandomSource& r, int index) {
    static const Parameters odd[] = {{NaN, 12, 0},    {Inf, 12, 0},     {-Inf, 12, 0},   {5, NaN, 0},     {5, Inf, 0},
                                     {5, 0, 0},       {5, -12, 0},      {5, 12, NaN},    {5, 12, -0.5f},  {5, 12, 1.5f},
                                     {5, 12, 1},      {5, 1e30f, 0},    {5, 1e-40f, 0},  {5, 12, -1e-30f}, {5, 3e38f, 0.5f},
                                     {-3e38f, 12, 0}, {5, 12, Inf},     {5, -Inf, 0.2f}};
    if (r.Below(3) == 0) return odd[static_cast<std::size_t>(index) % std::size(odd)];
    return {Uniform(r, 1, 10), 12.0f, 0.0f};
}
// The same with finite difficulties, so that normalisation keeps the pool usable.
Parameters OddFiniteDifficulty(RandomSource& r, int index) {
    Parameters p = Odd(r, index);
    if (!std::isfinite(p.b) || std::fabs(p.b) > 1e6f) p.b = 7.0f;
    return p;
}

const std::vector<PoolKind>& PoolKinds() {
    static const std::vector<PoolKind> kinds = {
        {"one item", {1}, true, 5, Distinct},
        {"three items", {2, 1}, true, 5, Distinct},
        {"three items, window 2", {3}, true, 2, Ties},
        {"distinct", {30, 20}, true, 5, Distinct},
        {"ties", {40, 40}, true, 5, Ties},
        {"dart-like", {60, 30, 30}, true, 5, DartLike},
        {"varied", {80}, false, 4, Varied},
        {"neighbours", {24, 24}, false, 3, Neighbours},
        {"odd raw", {30, 30}, false, 5, Odd},
        {"odd normalised", {40}, true, 5, OddFiniteDifficulty},
        {"odd, all infinite or not-a-number", {20}, true, 5, Odd},
    };
    return kinds;
}

struct Pool {
    std::vector<std::shared_ptr<RotatingStage>> stages;
    std::unique_ptr<EstimationSession> session;
};

Pool MakePool(const PoolKind& kind, std::uint64_t seed, float initialAbility) {
    Pool pool;
    RandomSource parameters(seed);
    StageList stages;
    for (std::size_t s = 0; s < kind.stageSizes.size(); ++s) {
        std::vector<Parameters> items;
        for (int i = 0; i < kind.stageSizes[s]; ++i) items.push_back(kind.make(parameters, i));
        pool.stages.push_back(std::make_shared<RotatingStage>("S" + std::to_string(s), items));
        stages.push_back(pool.stages.back());
    }
    auto estimator = std::make_shared<MLEHillClimbing>();
    estimator->ReestimationDivisor(2.0);
    pool.session = std::make_unique<EstimationSession>(Ability, std::make_shared<FisherInformation>(), estimator,
                                                       initialAbility, kind.window);
    pool.session->SetRandomSeed(seed ^ 0x5EED);
    pool.session->NormalizationActive = kind.normalise;
    pool.session->UpperBound = 10;
    pool.session->LowerBound = 1;
    pool.session->SetStagePool(std::move(stages));
    return pool;
}

// The same item of the twin pool.
ItemPtr Twin(const Pool& to, const ItemPtr& item) {
    if (!item) return nullptr;
    for (const ItemPtr& candidate : to.session->ItemPool()) {
        if (candidate->TaskId() == item->TaskId()) return candidate;
    }
    return nullptr;
}

// The tested session's pick, or none where it raises for lack of candidates.
template <class Pick>
ItemPtr PickOrNone(Pick pick) {
    try {
        return pick();
    } catch (const Spatium::InvalidOperationError&) {
        return nullptr;
    }
}

// Plays one session on the tested pool and on its twin, whose picks the reference makes; returns
// the number of choices compared.
int PlaySideBySide(const PoolKind& kind, std::uint64_t seed) {
    RandomSource play(seed * 7919 + 1);
    const float initialAbility = Uniform(play, 0, 11);
    const float playerAbility = Uniform(play, 0, 11);
    Pool tested = MakePool(kind, seed, initialAbility);
    Pool twin = MakePool(kind, seed, initialAbility);
    ReferenceChooser reference(seed ^ 0x5EED);
    int states = 0;
    const auto expectSame = [&](const ItemPtr& got, const ItemPtr& expected, const char* step) {
        ++states;
        EXPECT_EQ(got ? got->TaskId() : "none", expected ? expected->TaskId() : "none")
            << kind.name << ", session " << seed << ", " << step << " " << states;
        return !::testing::Test::HasFailure();
    };
    for (int step = 0; step < 60; ++step) {
        const std::uint32_t action = play.Below(100);
        if (action < 8) {  // deny a candidate; the session then chooses without a stage filter
            const ItemList& candidates = tested.session->UnansweredItems();
            if (candidates.empty()) continue;
            const ItemPtr item = candidates[play.Below(static_cast<std::uint32_t>(candidates.size()))];
            const ItemPtr twinItem = Twin(twin, item);
            // Refused before any choice: denying the last undenied item.
            const bool refused = item->Outcome() != AnswerState::Denied &&
                                 tested.session->ItemPool().size() == tested.session->DeniedItems().size() + 1;
            const ItemPtr got = PickOrNone([&] { return tested.session->DenyItem(item); });
            PickOrNone([&] { return twin.session->DenyItem(twinItem); });
            if (!refused && !expectSame(got, reference.Next(*twin.session, nullptr), "denial")) return states;
            continue;
        }
        if (action < 10) {
            tested.session->ResetDeniedItems();
            twin.session->ResetDeniedItems();
            continue;
        }
        if (action < 12) {
            for (EstimationSession* session : {tested.session.get(), twin.session.get()}) {
                try {
                    session->UpdateItemParameter();
                } catch (const std::invalid_argument&) {
                    // A difficulty outside the first mapping's range: nothing changed.
                }
            }
            continue;
        }
        if (action < 14 && !tested.session->AnsweredItems().empty()) {  // take an answer back
            const auto index = play.Below(static_cast<std::uint32_t>(tested.session->AnsweredItems().size()));
            const ItemPtr answer = tested.session->AnsweredItems()[index];
            const ItemPtr twinAnswer = twin.session->AnsweredItems()[index];
            tested.session->UnAnswerItem(answer);
            twin.session->UnAnswerItem(twinAnswer);
            continue;
        }
        // Choose, with a stage filter now and then, and answer as a player of playerAbility would.
        StagePtr stage;
        StagePtr twinStage;
        if (action < 24) {
            const std::size_t s = play.Below(static_cast<std::uint32_t>(tested.stages.size()));
            stage = tested.stages[s];
            twinStage = twin.stages[s];
        }
        const ItemPtr got = PickOrNone([&] { return tested.session->GetNextItem(stage); });
        const ItemPtr expected = reference.Next(*twin.session, twinStage);
        if (!expectSame(got, expected, "choice")) return states;
        if (!got) continue;
        const double p = FisherInformation::Pi(1.5, got->Difficulty(), 0, playerAbility);
        const bool solved = !(static_cast<double>(play.Next() >> 11) * 0x1.0p-53 >= p);
        const AnswerState outcome = solved ? AnswerState::Success : AnswerState::Failed;
        // Pools with non-finite parameters can make the estimate non-finite, which the session
        // refuses (keeping its ability); both must refuse alike.
        const auto answer = [&](EstimationSession& session, const ItemPtr& item) {
            try {
                session.AnswerItem(outcome, item);
                return false;
            } catch (const std::domain_error&) {
                return true;
            }
        };
        const bool testedRefused = answer(*tested.session, got);
        const bool twinRefused = answer(*twin.session, Twin(twin, expected));
        EXPECT_EQ(testedRefused, twinRefused) << kind.name << ", session " << seed << ", state " << states;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(tested.session->CurrentAbility),
                  std::bit_cast<std::uint32_t>(twin.session->CurrentAbility))
            << kind.name << ", session " << seed << ", state " << states;
        if (::testing::Test::HasFailure()) return states;
    }
    return states;
}

}  // namespace

// Normalising onto reversed bounds raises, and the session keeps the pool unmapped; its choices
// must still be the former ones.
TEST(NextItemEquivalence, PoolWhoseNormalisationFailedPicksAsBefore) {
    const PoolKind kind{"reversed bounds", {6}, true, 5, Distinct};
    std::vector<std::shared_ptr<RotatingStage>> stages;
    std::vector<std::unique_ptr<EstimationSession>> sessions;
    for (int twin = 0; twin < 2; ++twin) {
        RandomSource parameters(3);
        std::vector<Parameters> items;
        for (int i = 0; i < 6; ++i) items.push_back(kind.make(parameters, i));
        stages.push_back(std::make_shared<RotatingStage>("S", items));
        auto session = std::make_unique<EstimationSession>(Ability, std::make_shared<FisherInformation>(),
                                                           std::make_shared<MLEHillClimbing>(), 5.0f, 5);
        session->SetRandomSeed(11);
        session->NormalizationActive = true;
        session->LowerBound = 10;
        session->UpperBound = 1;
        EXPECT_THROW(session->SetStagePool({stages.back()}), std::invalid_argument);
        sessions.push_back(std::move(session));
    }
    ReferenceChooser reference(11);
    for (int round = 0; round < 8; ++round) {
        const ItemPtr got = PickOrNone([&] { return sessions[0]->GetNextItem(); });
        const ItemPtr expected = reference.Next(*sessions[1], nullptr);
        ASSERT_EQ(got ? got->TaskId() : "none", expected ? expected->TaskId() : "none") << "round " << round;
        if (!got) break;
        const AnswerState outcome = round % 2 ? AnswerState::Success : AnswerState::Failed;
        sessions[0]->AnswerItem(outcome, got);
        for (const ItemPtr& item : sessions[1]->ItemPool()) {
            if (item->TaskId() == expected->TaskId()) sessions[1]->AnswerItem(outcome, item);
        }
    }
}

TEST(NextItemEquivalence, SimulatedSessionsPickAsBefore) {
    int states = 0;
    for (const PoolKind& kind : PoolKinds()) {
        for (std::uint64_t seed = 1; seed <= 250 && !::testing::Test::HasFailure(); ++seed) {
            states += PlaySideBySide(kind, seed);
        }
    }
    // The comparison covers at least this many choices (a shorter run would prove less).
    EXPECT_GE(states, 100000);
}
