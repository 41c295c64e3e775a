#pragma once
// An ability estimate over all answers of a finished session, with its standard error. The session
// itself estimates over its window of the latest answers only, which suits the choice of the next
// task but not a measurement: a researcher needs to know how precise a session was, and a player's
// chart can show the band. Everything is computed under the three-parameter logistic model
// (discrimination a, difficulty b, guessing probability c), the model the items are chosen by.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "adaptivity/persistence/ChangeItemRecord.h"

namespace Tarvex {

class EstimationSession;

// One answer: the item's parameters at the time it was answered, and whether it was solved.
struct ScoredAnswer {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    bool correct = false;
};

// The normal prior of the EAP. Every pool's difficulties are mapped onto 1 .. 10 and the
// ability lives on the same scale, so the prior is centred on its middle, and 1 .. 10 is the
// mean +- 2 spreads: it keeps a new player's estimate on the scale without pulling hard
// (one answer to an item of discrimination 12 is worth far more than the prior).
struct SessionEstimateOptions {
    double priorMean = 5.5;
    double priorSpread = 2.25;  // standard deviation
};

struct SessionEstimate {
    enum class Method : std::int32_t {
        None = 0,  // no answers: the prior
        MLE = 1,   // the likelihood has its maximum inside the scale
        EAP = 2,   // no finite maximum (all solved, all failed, or guessing explains the answers best)
    };

    using Options = SessionEstimateOptions;

    // Half the 95 % quantile of chi-square with one degree of freedom: where the log-likelihood
    // has fallen this far from its supremum lies the 95 % likelihood-ratio limit, the same level
    // as +-1.96 standard errors.
    static constexpr double LikelihoodRatioDrop = 1.959963984540054 * 1.959963984540054 / 2.0;

    std::int32_t answers = 0;
    Method method = Method::None;
    // The MLE when it is finite, else the EAP (the prior mean without answers).
    double estimate = 0.0;
    // 1 / sqrt(test information at the MLE); with the EAP its posterior spread, because the
    // information beyond the answered items can be near 0 and then says nothing.
    double standardError = 0.0;

    // The maximum-likelihood estimate, none when the likelihood keeps rising towards an end.
    std::optional<double> mle;
    // Test information at the MLE (0 without one).
    double information = 0.0;
    double eap = 0.0;
    double posteriorSpread = 0.0;
    // Without a finite MLE, the 95 % likelihood-ratio bound on the side the likelihood gives away:
    // after all solved answers the ability is at least atLeast, after all failed at most atMost.
    // None when the answers cannot bound it (a few answers on items easy to guess).
    std::optional<double> atLeast;
    std::optional<double> atMost;

    // Raise std::invalid_argument for bad options (spread not above 0, numbers not finite) and for
    // an answer whose a is negative, whose c is outside [0, 1) or that holds a non-finite number.
    static SessionEstimate FromAnswers(std::span<const ScoredAnswer> answers, const Options& options = {});
    // Every Success and Failed record (denials and answers taken back are skipped), with the
    // parameters the record kept from the time of the answer.
    static SessionEstimate FromRecords(std::span<const Persistence::ChangeItemRecord> records,
                                       const Options& options = {});
    // All answers given in the session, not only its window; answers loaded from the stored item
    // window belong to earlier sessions and are not among them.
    static SessionEstimate FromSession(const EstimationSession& session, const Options& options = {});
    // The same from a session's stored or uploaded JSON text; raises std::invalid_argument when the
    // text is malformed.
    static SessionEstimate FromSessionJson(std::string_view text, const Options& options = {});
};

// "None", "MLE" or "EAP".
std::string ToString(SessionEstimate::Method method);

}  // namespace Tarvex
