#include "adaptivity/SessionEstimate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "adaptivity/EstimationSession.h"
#include "adaptivity/FisherInformation.h"

namespace Tarvex {
namespace {

// log(1 + e^x) without overflow.
double Softplus(double x) { return x > 0.0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x)); }

// The logistic 1 / (1 + e^-z), never inf / inf.
double Logistic(double z) {
    if (z >= 0.0) return 1.0 / (1.0 + std::exp(-z));
    const double ez = std::exp(z);
    return ez / (1.0 + ez);
}

// Log-likelihood of the answers, in forms that stay accurate where a probability nears 0 or 1:
// far from an item the terms are tiny, and the likelihood-ratio bound is read near the supremum.
double LogLikelihood(std::span<const ScoredAnswer> answers, double theta) {
    double sum = 0.0;
    for (const ScoredAnswer& answer : answers) {
        const double z = answer.a * (theta - answer.b);
        if (!answer.correct) {
            sum += std::log1p(-answer.c) - Softplus(z);
        } else if (answer.c == 0.0) {
            sum -= Softplus(-z);
        } else {
            const double failure = (1.0 - answer.c) * Logistic(-z);
            sum += failure < 0.5 ? std::log1p(-failure) : std::log(answer.c + (1.0 - answer.c) * Logistic(z));
        }
    }
    return sum;
}

double TestInformation(std::span<const ScoredAnswer> answers, double theta) {
    double sum = 0.0;
    for (const ScoredAnswer& answer : answers) sum += FisherInformation::FisherReduced(answer.a, answer.b, answer.c, theta);
    return sum;
}

void Validate(const SessionEstimate::Options& options) {
    if (!std::isfinite(options.priorMean) || !std::isfinite(options.priorSpread) || options.priorSpread <= 0.0) {
        throw std::invalid_argument("SessionEstimate: the prior needs a finite mean and a finite spread above 0");
    }
}

void Validate(const ScoredAnswer& answer) {
    if (!std::isfinite(answer.a) || !std::isfinite(answer.b) || !std::isfinite(answer.c) || answer.a < 0.0 ||
        answer.c < 0.0 || answer.c >= 1.0) {
        throw std::invalid_argument("SessionEstimate: an answer has an item parameter out of range (a >= 0, "
                                    "0 <= c < 1, all finite)");
    }
}

// The abilities the likelihood is examined on: the prior's mass to 8 spreads (what lies beyond
// changes the EAP by less than 1e-14) and the answered items with room for their slopes. The step
// resolves the steepest item's slope (1 / a wide) about ten times over.
struct Grid {
    double low = 0.0;
    double step = 0.0;
    std::size_t intervals = 0;  // even, for Simpson's rule
    double At(std::size_t i) const { return low + step * static_cast<double>(i); }
};

// Keeps a pathological discrimination from asking for an unbounded amount of memory.
constexpr std::size_t MaxIntervals = 1'000'000;

Grid MakeGrid(std::span<const ScoredAnswer> answers, const SessionEstimate::Options& options) {
    double low = options.priorMean - 8.0 * options.priorSpread;
    double high = options.priorMean + 8.0 * options.priorSpread;
    double minA = std::numeric_limits<double>::infinity();
    double maxA = 0.0;
    for (const ScoredAnswer& answer : answers) {
        minA = std::min(minA, answer.a);
        maxA = std::max(maxA, answer.a);
    }
    const double margin = 10.0 / std::max(minA, 0.5);
    for (const ScoredAnswer& answer : answers) {
        low = std::min(low, answer.b - margin);
        high = std::max(high, answer.b + margin);
    }
    const double wanted = maxA > 0.0 ? std::min(0.01, 0.1 / maxA) : 0.01;
    auto intervals = static_cast<std::size_t>(std::ceil((high - low) / wanted));
    intervals = std::clamp<std::size_t>(intervals + intervals % 2, 2, MaxIntervals);
    return {low, (high - low) / static_cast<double>(intervals), intervals};
}

// Golden-section search for the maximum of the log-likelihood inside [lo, hi].
double RefineMaximum(std::span<const ScoredAnswer> answers, double lo, double hi) {
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double x1 = hi - ratio * (hi - lo);
    double x2 = lo + ratio * (hi - lo);
    double f1 = LogLikelihood(answers, x1);
    double f2 = LogLikelihood(answers, x2);
    while (hi - lo > 1e-10) {
        if (f1 < f2) {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = LogLikelihood(answers, x2);
        } else {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = LogLikelihood(answers, x1);
        }
    }
    return (lo + hi) / 2.0;
}

// The ability between below and above where the log-likelihood crosses level, by bisection.
double Crossing(std::span<const ScoredAnswer> answers, double below, double above, double level) {
    // below: log-likelihood under level; above: at or over it.
    for (int i = 0; i < 100 && std::abs(above - below) > 1e-12; ++i) {
        const double middle = (below + above) / 2.0;
        (LogLikelihood(answers, middle) < level ? below : above) = middle;
    }
    return (below + above) / 2.0;
}

}  // namespace

SessionEstimate SessionEstimate::FromAnswers(std::span<const ScoredAnswer> answers, const Options& options) {
    Validate(options);
    for (const ScoredAnswer& answer : answers) Validate(answer);

    SessionEstimate result;
    result.answers = static_cast<std::int32_t>(answers.size());
    if (answers.empty()) {
        result.estimate = result.eap = options.priorMean;
        result.standardError = result.posteriorSpread = options.priorSpread;
        return result;
    }

    const Grid grid = MakeGrid(answers, options);
    std::vector<double> logL(grid.intervals + 1);
    std::size_t best = 0;
    for (std::size_t i = 0; i <= grid.intervals; ++i) {
        logL[i] = LogLikelihood(answers, grid.At(i));
        if (logL[i] > logL[best]) best = i;
    }
    const double top = logL[best];

    // EAP by Simpson's rule over prior times likelihood (scaled by the top so nothing underflows).
    std::vector<double> weights(grid.intervals + 1);
    double mass = 0.0;
    double first = 0.0;
    for (std::size_t i = 0; i <= grid.intervals; ++i) {
        const double standard = (grid.At(i) - options.priorMean) / options.priorSpread;
        weights[i] = (i == 0 || i == grid.intervals ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0)) *
                     std::exp(logL[i] - top - 0.5 * standard * standard);
        mass += weights[i];
        first += weights[i] * grid.At(i);
    }
    result.eap = first / mass;
    double second = 0.0;
    for (std::size_t i = 0; i <= grid.intervals; ++i) second += weights[i] * (grid.At(i) - result.eap) * (grid.At(i) - result.eap);
    result.posteriorSpread = std::sqrt(second / mass);

    // An interior maximum strictly above both ends is the MLE; a supremum at an end means the
    // likelihood keeps rising (or is flat) beyond the scale.
    if (top > logL.front() && top > logL.back()) {
        const double mle = RefineMaximum(answers, grid.At(best - 1), grid.At(best + 1));
        const double information = TestInformation(answers, mle);
        if (information > 0.0) {
            result.method = Method::MLE;
            result.mle = mle;
            result.information = information;
            result.estimate = mle;
            result.standardError = 1.0 / std::sqrt(information);
            return result;
        }
    }

    result.method = Method::EAP;
    result.estimate = result.eap;
    result.standardError = result.posteriorSpread;
    const bool risesUp = logL.back() == top;
    const bool risesDown = logL.front() == top;
    if (risesUp != risesDown) {
        // The supremum is the limit at that end; the bound is where the likelihood falls below it
        // by the likelihood-ratio drop, walking inwards from the end.
        const double level = top - LikelihoodRatioDrop;
        if (risesUp) {
            for (std::size_t i = grid.intervals; i-- > 0;) {
                if (logL[i] < level) {
                    result.atLeast = Crossing(answers, grid.At(i), grid.At(i + 1), level);
                    break;
                }
            }
        } else {
            for (std::size_t i = 1; i <= grid.intervals; ++i) {
                if (logL[i] < level) {
                    result.atMost = Crossing(answers, grid.At(i), grid.At(i - 1), level);
                    break;
                }
            }
        }
    }
    return result;
}

SessionEstimate SessionEstimate::FromRecords(std::span<const Persistence::ChangeItemRecord> records,
                                             const Options& options) {
    std::vector<ScoredAnswer> answers;
    for (const Persistence::ChangeItemRecord& record : records) {
        if (record.Outcome != AnswerState::Success && record.Outcome != AnswerState::Failed) continue;
        answers.push_back({record.CurrentDiscriminationPower, record.CurrentDifficulty, record.CurrentGuessingProbability,
                           record.Outcome == AnswerState::Success});
    }
    return FromAnswers(answers, options);
}

SessionEstimate SessionEstimate::FromSession(const EstimationSession& session, const Options& options) {
    return FromRecords(session.ChangeItemRecords, options);
}

SessionEstimate SessionEstimate::FromSessionJson(std::string_view text, const Options& options) {
    return FromSession(EstimationSession::FromJson(text), options);
}

std::string ToString(SessionEstimate::Method method) {
    switch (method) {
        case SessionEstimate::Method::None: return "None";
        case SessionEstimate::Method::MLE: return "MLE";
        case SessionEstimate::Method::EAP: return "EAP";
    }
    return std::to_string(static_cast<std::int32_t>(method));
}

}  // namespace Tarvex
