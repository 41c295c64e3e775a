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

// The log-likelihood on a grid of abilities: the prior's mass to 8 spreads (what lies beyond
// changes the EAP by less than 1e-14) and the answered items with room for their slopes. The fine
// step resolves the steepest item's slope (1 / a wide) about ten times over. Most of that range
// cannot matter, so the grid is first evaluated at every Fine-th point (the nodes) and a cell
// between two nodes is filled in only where a bound on the slope says it might.
class LikelihoodGrid {
public:
    static constexpr std::size_t Fine = 16;  // fine steps per cell; even, for Simpson's rule

    LikelihoodGrid(std::span<const ScoredAnswer> answers, const SessionEstimate::Options& options) : answers(answers) {
        double low = options.priorMean - 8.0 * options.priorSpread;
        double high = options.priorMean + 8.0 * options.priorSpread;
        double minA = std::numeric_limits<double>::infinity();
        double maxA = 0.0;
        for (const ScoredAnswer& answer : answers) {
            minA = std::min(minA, answer.a);
            maxA = std::max(maxA, answer.a);
            slope += answer.a;  // |d log P / d theta| and |d log (1 - P) / d theta| are at most a
        }
        const double margin = 10.0 / std::max(minA, 0.5);
        for (const ScoredAnswer& answer : answers) {
            low = std::min(low, answer.b - margin);
            high = std::max(high, answer.b + margin);
        }
        const double wanted = maxA > 0.0 ? std::min(0.01, 0.1 / maxA) : 0.01;
        cells = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil((high - low) / (wanted * Fine))), 1, MaxCells);
        this->low = low;
        step = (high - low) / static_cast<double>(cells * Fine);
        values.assign(cells * Fine + 1, 0.0);
        filled.assign(cells, false);
        for (std::size_t j = 0; j <= cells; ++j) values[j * Fine] = LogLikelihood(answers, Theta(j * Fine));
    }

    std::size_t Cells() const { return cells; }
    std::size_t Last() const { return cells * Fine; }  // index of the last point
    double Theta(std::size_t i) const { return low + step * static_cast<double>(i); }
    double CellWidth() const { return step * Fine; }
    // The sum of the discriminations, a bound on the log-likelihood's slope.
    double Slope() const { return slope; }
    double Node(std::size_t j) const { return values[j * Fine]; }

    // The value at point i; valid for nodes and for points of filled cells.
    double operator[](std::size_t i) const { return values[i]; }
    bool Filled(std::size_t cell) const { return filled[cell]; }
    void Fill(std::size_t cell) {
        if (filled[cell]) return;
        filled[cell] = true;
        for (std::size_t k = 1; k < Fine; ++k) values[cell * Fine + k] = LogLikelihood(answers, Theta(cell * Fine + k));
    }

private:
    // Keeps a pathological discrimination from asking for an unbounded amount of memory.
    static constexpr std::size_t MaxCells = 65'536;

    std::span<const ScoredAnswer> answers;
    double low = 0.0;
    double step = 0.0;
    double slope = 0.0;
    std::size_t cells = 0;
    std::vector<double> values;
    std::vector<bool> filled;
};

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

    LikelihoodGrid grid(answers, options);
    const std::size_t cells = grid.Cells();
    const double halfCell = grid.CellWidth() / 2.0;
    auto prior = [&](double theta) {
        const double standard = (theta - options.priorMean) / options.priorSpread;
        return -0.5 * standard * standard;
    };

    // Within a cell the log-likelihood exceeds the larger node by at most slope * half a cell.
    // Fill every cell that may hold the maximum, and every cell where prior times likelihood may
    // come within e^-40 of its largest node value (the rest adds less than 1e-13 to the EAP).
    double nodeTop = -std::numeric_limits<double>::infinity();
    double nodePosteriorTop = -std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j <= cells; ++j) {
        nodeTop = std::max(nodeTop, grid.Node(j));
        nodePosteriorTop = std::max(nodePosteriorTop, grid.Node(j) + prior(grid.Theta(j * LikelihoodGrid::Fine)));
    }
    for (std::size_t j = 0; j < cells; ++j) {
        const double from = grid.Theta(j * LikelihoodGrid::Fine);
        const double to = grid.Theta((j + 1) * LikelihoodGrid::Fine);
        const double likelihoodBound = std::max(grid.Node(j), grid.Node(j + 1)) + grid.Slope() * halfCell;
        const double priorSlope = std::max(std::abs(from - options.priorMean), std::abs(to - options.priorMean)) /
                                  (options.priorSpread * options.priorSpread);
        const double posteriorBound = std::max(grid.Node(j) + prior(from), grid.Node(j + 1) + prior(to)) +
                                      (grid.Slope() + priorSlope) * halfCell;
        if (likelihoodBound >= nodeTop || posteriorBound >= nodePosteriorTop - 40.0) grid.Fill(j);
    }

    std::size_t best = 0;
    double posteriorTop = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i <= grid.Last(); ++i) {
        if (i % LikelihoodGrid::Fine != 0 && !grid.Filled(i / LikelihoodGrid::Fine)) continue;
        if (grid[i] > grid[best]) best = i;
        posteriorTop = std::max(posteriorTop, grid[i] + prior(grid.Theta(i)));
    }
    const double top = grid[best];

    // EAP by Simpson's rule over prior times likelihood in the filled cells, scaled by its largest
    // value so that nothing underflows.
    double mass = 0.0;
    double first = 0.0;
    double second = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t j = 0; j < cells; ++j) {
            if (!grid.Filled(j)) continue;
            for (std::size_t k = 0; k <= LikelihoodGrid::Fine; ++k) {
                const std::size_t i = j * LikelihoodGrid::Fine + k;
                const double theta = grid.Theta(i);
                const double weight = (k == 0 || k == LikelihoodGrid::Fine ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0)) *
                                      std::exp(grid[i] + prior(theta) - posteriorTop);
                if (pass == 0) {
                    mass += weight;
                    first += weight * theta;
                } else {
                    second += weight * (theta - result.eap) * (theta - result.eap);
                }
            }
        }
        if (pass == 0) result.eap = first / mass;
    }
    result.posteriorSpread = std::sqrt(second / mass);

    // An interior maximum strictly above both ends is the MLE; a supremum at an end means the
    // likelihood keeps rising (or is flat) beyond the scale.
    if (top > grid[0] && top > grid[grid.Last()]) {
        const double mle = RefineMaximum(answers, grid.Theta(best - 1), grid.Theta(best + 1));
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
    const bool risesUp = grid[grid.Last()] == top;
    const bool risesDown = grid[0] == top;
    if (risesUp != risesDown) {
        // The supremum is the limit at that end; the bound is where the likelihood first falls
        // below it by the likelihood-ratio drop, walking inwards from the end. A cell whose nodes
        // are both above the level is looked into only when its slope bound allows a dip.
        const double level = top - LikelihoodRatioDrop;
        for (std::size_t n = 0; n < cells; ++n) {
            const std::size_t j = risesUp ? cells - 1 - n : n;
            if (std::min(grid.Node(j), grid.Node(j + 1)) - grid.Slope() * halfCell >= level) continue;
            grid.Fill(j);
            std::optional<std::size_t> below;
            for (std::size_t m = 1; m <= LikelihoodGrid::Fine && !below; ++m) {
                const std::size_t i = risesUp ? (j + 1) * LikelihoodGrid::Fine - m : j * LikelihoodGrid::Fine + m;
                if (grid[i] < level) below = i;
            }
            if (!below) continue;
            const std::size_t above = risesUp ? *below + 1 : *below - 1;
            (risesUp ? result.atLeast : result.atMost) = Crossing(answers, grid.Theta(*below), grid.Theta(above), level);
            break;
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
