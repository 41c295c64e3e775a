#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "adaptivity/EstimationSession.h"
#include "adaptivity/FisherInformation.h"
#include "adaptivity/FixedItemStage.h"
#include "adaptivity/MLEHillClimbing.h"
#include "adaptivity/SessionEstimate.h"

using namespace Tarvex;
using Method = SessionEstimate::Method;

namespace {

// The reference values below are computed here, independently of SessionEstimate: the likelihood
// as the plain product of the response probabilities (no logarithms), the MLE by brute force on a
// grid, the EAP by a fine midpoint rule, the information by the textbook form of the
// three-parameter model.
double P(const ScoredAnswer& x, double theta) { return x.c + (1.0 - x.c) / (1.0 + std::exp(-x.a * (theta - x.b))); }

double Likelihood(const std::vector<ScoredAnswer>& answers, double theta) {
    double product = 1.0;
    for (const ScoredAnswer& x : answers) product *= x.correct ? P(x, theta) : 1.0 - P(x, theta);
    return product;
}

// I = a^2 (Q / P) ((P - c) / (1 - c))^2 summed over the items.
double Information(const std::vector<ScoredAnswer>& answers, double theta) {
    double sum = 0.0;
    for (const ScoredAnswer& x : answers) {
        const double p = P(x, theta);
        const double r = (p - x.c) / (1.0 - x.c);
        sum += x.a * x.a * (1.0 - p) / p * r * r;
    }
    return sum;
}

// The best point of [from, to] at 1e-3 steps, then the best at 1e-6 steps within 2e-3 of it: a
// brute-force maximisation that finds the global maximum of these small patterns.
double BruteForceArgmax(const std::function<double(double)>& f, double from, double to) {
    double best = from;
    for (double t = from; t <= to; t += 1e-3) {
        if (f(t) > f(best)) best = t;
    }
    const double centre = best;
    for (long i = -2000; i <= 2000; ++i) {
        const double t = centre + 1e-6 * static_cast<double>(i);
        if (f(t) > f(best)) best = t;
    }
    return best;
}

struct Posterior {
    double mean;
    double spread;
};

// Midpoint rule at 1e-5 steps over the prior mean +- 10 spreads.
Posterior Quadrature(const std::vector<ScoredAnswer>& answers, double mean, double spread) {
    const double h = 1e-5;
    double mass = 0.0, first = 0.0, second = 0.0;
    for (double t = mean - 10.0 * spread + h / 2.0; t < mean + 10.0 * spread; t += h) {
        const double w = Likelihood(answers, t) * std::exp(-0.5 * (t - mean) * (t - mean) / (spread * spread));
        mass += w;
        first += w * t;
        second += w * t * t;
    }
    const double m = first / mass;
    return {m, std::sqrt(second / mass - m * m)};
}

// The end of the 95 % likelihood-ratio region next to the side where the likelihood keeps rising,
// found by stepping at 1e-6 inwards from where a 1e-3 scan first crosses the level.
double BruteForceBound(const std::vector<ScoredAnswer>& answers, double supremum, bool atLeast) {
    const double level = supremum * std::exp(-SessionEstimate::LikelihoodRatioDrop);
    const double direction = atLeast ? -1.0 : 1.0;
    double t = atLeast ? 30.0 : -30.0;
    while (Likelihood(answers, t + direction * 1e-3) >= level) t += direction * 1e-3;
    while (Likelihood(answers, t + direction * 1e-6) >= level) t += direction * 1e-6;
    return t;
}

ScoredAnswer Solved(double a, double b, double c = 0.0) { return {a, b, c, true}; }
ScoredAnswer Failed(double a, double b, double c = 0.0) { return {a, b, c, false}; }

}  // namespace

TEST(SessionEstimate, MixedPatternsMatchBruteForceMleQuadratureEapAndAnalyticInformation) {
    const SessionEstimate::Options options;  // prior 5.5, spread 2.25
    const std::vector<std::vector<ScoredAnswer>> patterns = {
        // the game's discrimination, no guessing
        {Solved(12, 4), Failed(12, 6), Solved(12, 5)},
        // the dart board's guessing (1 / cells), so the MLE is not the two-parameter one
        {Solved(12, 3, 0.25), Failed(12, 6.5, 0.5), Solved(12, 5, 0.125), Failed(12, 7.2, 0.0625), Solved(12, 5.6, 1.0 / 3)},
        // weak items: a wide likelihood that the prior visibly pulls
        {Solved(1.5, 5, 0.2), Failed(1, 6), Failed(2, 4, 0.1), Solved(1.2, 7, 0.3)},
    };
    for (std::size_t k = 0; k < patterns.size(); ++k) {
        SCOPED_TRACE("pattern " + std::to_string(k));
        const auto& answers = patterns[k];
        const SessionEstimate estimate = SessionEstimate::FromAnswers(answers, options);
        const double mle = BruteForceArgmax([&](double t) { return Likelihood(answers, t); }, -5.0, 15.0);
        const Posterior posterior = Quadrature(answers, options.priorMean, options.priorSpread);

        ASSERT_EQ(estimate.method, Method::MLE);
        ASSERT_TRUE(estimate.mle.has_value());
        EXPECT_EQ(estimate.answers, static_cast<std::int32_t>(answers.size()));
        EXPECT_NEAR(*estimate.mle, mle, 1e-6);
        EXPECT_EQ(estimate.estimate, *estimate.mle);
        // The information changes fast with the ability, so it is compared at the estimate's own MLE.
        EXPECT_NEAR(estimate.standardError, 1.0 / std::sqrt(Information(answers, *estimate.mle)), 1e-9 * estimate.standardError);
        EXPECT_NEAR(estimate.eap, posterior.mean, 1e-6);
        EXPECT_NEAR(estimate.posteriorSpread, posterior.spread, 1e-6);
        EXPECT_FALSE(estimate.atLeast || estimate.atMost);
    }
}

TEST(SessionEstimate, WithoutAFiniteMleTheEapAndALikelihoodRatioBoundAreGiven) {
    struct Case {
        const char* name;
        std::vector<ScoredAnswer> answers;
        std::optional<bool> atLeast;  // which bound, none when the answers give none
        double supremum;               // limit of the likelihood at the rising end
    };
    const std::vector<Case> cases = {
        {"all solved", {Solved(12, 4), Solved(12, 6), Solved(12, 7.5)}, true, 1.0},
        {"all failed, with guessing", {Failed(12, 5, 0.2), Failed(12, 3.5, 0.1)}, false, 0.8 * 0.9},
        // Guessing explains the hard success better than any ability does: the likelihood is
        // highest far below both items. Without c it would peak between them.
        {"a guessed success", {Solved(12, 9, 0.5), Failed(12, 2)}, false, 0.5},
        // One solved item that half of all guesses solve: the answers cannot bound the ability.
        {"one easy guess", {Solved(12, 6, 0.5)}, std::nullopt, 1.0},
    };
    const SessionEstimate::Options options{5.0, 2.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionEstimate estimate = SessionEstimate::FromAnswers(c.answers, options);
        const Posterior posterior = Quadrature(c.answers, options.priorMean, options.priorSpread);
        EXPECT_EQ(estimate.method, Method::EAP);
        EXPECT_FALSE(estimate.mle.has_value());
        EXPECT_NEAR(estimate.estimate, posterior.mean, 1e-6);
        EXPECT_NEAR(estimate.standardError, posterior.spread, 1e-6);
        EXPECT_TRUE(std::isfinite(estimate.estimate) && std::isfinite(estimate.standardError));
        if (!c.atLeast) {
            EXPECT_FALSE(estimate.atLeast || estimate.atMost);
            continue;
        }
        const std::optional<double>& bound = *c.atLeast ? estimate.atLeast : estimate.atMost;
        const std::optional<double>& other = *c.atLeast ? estimate.atMost : estimate.atLeast;
        ASSERT_TRUE(bound.has_value());
        EXPECT_FALSE(other.has_value());
        EXPECT_NEAR(*bound, BruteForceBound(c.answers, c.supremum, *c.atLeast), 2e-6);
    }
    // One solved item without guessing has the bound in closed form: L(t) = e^-drop.
    const double r = std::exp(-SessionEstimate::LikelihoodRatioDrop);
    const SessionEstimate one = SessionEstimate::FromAnswers(std::vector{Solved(12, 5)});
    ASSERT_TRUE(one.atLeast.has_value());
    EXPECT_NEAR(*one.atLeast, 5.0 + std::log(r / (1.0 - r)) / 12.0, 1e-9);
    EXPECT_GT(one.estimate, *one.atLeast);
}

TEST(SessionEstimate, NoAnswersGiveThePriorAndBadInputIsRefused) {
    const SessionEstimate none = SessionEstimate::FromAnswers({}, {4.0, 1.5});
    EXPECT_EQ(none.method, Method::None);
    EXPECT_EQ(none.answers, 0);
    EXPECT_EQ(none.estimate, 4.0);
    EXPECT_EQ(none.standardError, 1.5);
    EXPECT_EQ(ToString(Method::EAP), "EAP");

    const double nan = std::nan("");
    for (const SessionEstimate::Options& bad : {SessionEstimate::Options{5.5, 0.0}, SessionEstimate::Options{5.5, -1.0},
                                                SessionEstimate::Options{nan, 2.0}, SessionEstimate::Options{5.5, INFINITY}}) {
        EXPECT_THROW(SessionEstimate::FromAnswers({}, bad), std::invalid_argument);
    }
    for (const ScoredAnswer& bad : {Solved(12, 5, 1.0), Solved(12, 5, -0.1), Solved(-1, 5), Solved(nan, 5),
                                    Failed(12, INFINITY), Failed(12, 5, nan)}) {
        EXPECT_THROW(SessionEstimate::FromAnswers(std::vector{Solved(12, 4), bad}), std::invalid_argument);
    }
}

TEST(SessionEstimate, ASessionCountsAllItsOwnAnswersNotOnlyTheWindow) {
    std::vector<FixedItemStage::ItemData> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back({"t" + std::to_string(i), static_cast<float>(20 + 20 * i), 12.0f, i % 3 == 0 ? 0.25f : 0.0f});
    }
    auto estimator = std::make_shared<MLEHillClimbing>();
    estimator->ReestimationDivisor(2.0);
    EstimationSession session(AbilityType::TEST_ABILITY, std::make_shared<FisherInformation>(), estimator, 0.0f, 5);
    session.SetRandomSeed(3);
    session.NormalizationActive = true;
    session.SetStagePool({FixedItemStage::Create("s", items)});
    // A stored answer of an earlier session: part of the window, not of this session.
    Persistence::ChangeItemRecord earlier(9, "t9", AnswerState::Success, 10.0f, false);
    earlier.CurrentDifficulty = 10.0f;
    earlier.CurrentDiscriminationPower = 12.0f;
    session.LoadItemWindow(std::vector<Persistence::ItemWindowSlot>{earlier});

    std::vector<ScoredAnswer> given;
    const bool outcomes[] = {true, true, false, true, false, false, true, false};
    for (bool solved : outcomes) {
        ItemPtr item = session.GetNextItem();
        if (given.size() == 2) item = session.DenyItem(item);  // a denial is no answer
        given.push_back({item->DiscriminatingPower(), item->Difficulty(), item->GuessingProbability(), solved});
        session.AnswerItem(solved ? AnswerState::Success : AnswerState::Failed);
    }
    ASSERT_EQ(session.AnsweredItems().size(), 5u);  // the window; three answers were taken back

    const SessionEstimate fromSession = SessionEstimate::FromSession(session);
    const SessionEstimate expected = SessionEstimate::FromAnswers(given);
    EXPECT_EQ(fromSession.answers, 8);
    EXPECT_EQ(fromSession.method, expected.method);
    EXPECT_EQ(fromSession.estimate, expected.estimate);
    EXPECT_EQ(fromSession.standardError, expected.standardError);

    // The collector and the charts read stored sessions: the JSON gives the same estimate.
    const SessionEstimate fromJson = SessionEstimate::FromSessionJson(session.ToJson());
    EXPECT_EQ(fromJson.estimate, fromSession.estimate);
    EXPECT_EQ(fromJson.standardError, fromSession.standardError);
    EXPECT_THROW(SessionEstimate::FromSessionJson("{\"ChangeItemRecords\": 3"), std::invalid_argument);
}
