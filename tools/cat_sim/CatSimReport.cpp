/*
 * Renders a finished simulation either as a table for reading or as JSON for other programs. Both
 * forms walk the same steps and exposed items in the order the result holds them and change
 * nothing in it. Exposure counts become rates here, through division by options.runs, so the
 * options must be those the result was simulated with and runs must not be zero. The table rounds
 * its figures and shows shares as percentages, while the JSON keeps the unrounded fractions.
 */
#include "CatSimReport.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace Spatium::CatSim {
namespace {

// printf with the C locale's number forms (the tool never sets another locale).
template <class... Args>
std::string Format(const char* format, Args... args) {
    // One call yields at most 255 characters; snprintf cuts off the rest. The arguments go through
    // C varargs, so callers pass c_str() and cast integers to the type the format names.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

}  // namespace

std::string ReportText(const Options& options, const SimulationResult& result) {
    std::string text;
    text += Format("pool %zu items, normalised onto 1 .. 10; true ability %.4f; %d examinees; %d session(s) of %d answers; "
                   "seed %llu\n\n",
                   result.poolSize, options.theta, options.runs, options.sessions, options.answers,
                   static_cast<unsigned long long>(result.seed));
    // Left: the session's own estimate over its window. Right: the estimate over all answers of
    // the session so far, with its mean and median standard error, its coverage (true ability within
    // +-1.96 SE) and how often it is the MLE rather than the EAP.
    text += "                  window estimate             |  whole-session estimate\n";
    // The headings are aligned by hand with the field widths in the row format below, so a change
    // to one needs the same change in the other.
    text += "answers  session      mean      bias      rmse  |      mean      bias      rmse   mean se    med se  coverage     mle\n";
    for (const StepStats& step : result.steps) {
        // Coverage and MLE share are stored as fractions, so 0.953 prints as 95.3%. The plus flag
        // gives the bias its sign in both directions.
        text += Format("%7d  %7d  %8.4f  %+8.4f  %8.4f  |  %8.4f  %+8.4f  %8.4f  %8.4f  %8.4f  %7.1f%%  %5.1f%%\n", step.answers,
                       step.session, step.meanEstimate, step.bias, step.rmse, step.whole.meanEstimate, step.whole.bias,
                       step.whole.rmse, step.whole.meanStandardError, step.whole.medianStandardError, 100.0 * step.whole.coverage,
                       100.0 * step.whole.mleShare);
    }
    // The list is empty with --top 0, and then the heading is left out too.
    if (!result.mostExposed.empty()) {
        // The id column is as wide as the longest id (game ids run long).
        int idWidth = 24;
        // The width never falls below 24. Heading and rows both receive it through "%-*s", which
        // expects an int.
        for (const ItemExposure& item : result.mostExposed) idWidth = std::max(idWidth, static_cast<int>(item.taskId.size()));
        text += Format("\nmost exposed items\n  rank  %-*s  difficulty  administered  per examinee  examinees\n", idWidth,
                       "task id");
        int rank = 1;
        for (const ItemExposure& item : result.mostExposed) {
            // With 200 runs, an item administered 600 times to 150 examinees shows 3.000 per
            // examinee and 75.0%. Items with equal counts still get successive ranks.
            text += Format("  %4d  %-*s  %10.4f  %12lld  %12.3f  %8.1f%%\n", rank++, idWidth, item.taskId.c_str(),
                           static_cast<double>(item.difficulty), static_cast<long long>(item.administered),
                           static_cast<double>(item.administered) / options.runs,
                           100.0 * static_cast<double>(item.examinees) / options.runs);
        }
    }
    return text;
}

std::string ReportJson(const Options& options, const SimulationResult& result) {
    // The ordered variant writes keys in the order they are inserted here, not alphabetically.
    nlohmann::ordered_json json;
    json["seed"] = result.seed;
    json["poolSize"] = result.poolSize;
    json["theta"] = options.theta;
    json["initialAbility"] = options.initialAbility;
    json["runs"] = options.runs;
    json["sessions"] = options.sessions;
    json["answersPerSession"] = options.answers;
    auto steps = nlohmann::ordered_json::array();
    for (const StepStats& step : result.steps) {
        // The library turns a braced list of pairs that start with a string into an object, and
        // the inner list under "wholeSession" becomes a nested one.
        steps.push_back({{"answers", step.answers},
                         {"session", step.session},
                         {"meanEstimate", step.meanEstimate},
                         {"bias", step.bias},
                         {"rmse", step.rmse},
                         {"wholeSession",
                          {{"meanEstimate", step.whole.meanEstimate},
                           {"bias", step.whole.bias},
                           {"rmse", step.whole.rmse},
                           {"meanStandardError", step.whole.meanStandardError},
                           {"medianStandardError", step.whole.medianStandardError},
                           {"coverage", step.whole.coverage},
                           {"mleShare", step.whole.mleShare}}}});
    }
    json["steps"] = std::move(steps);
    auto exposed = nlohmann::ordered_json::array();
    for (const ItemExposure& item : result.mostExposed) {
        exposed.push_back({{"taskId", item.taskId},
                           {"difficulty", item.difficulty},
                           {"administered", item.administered},
                           {"perExaminee", static_cast<double>(item.administered) / options.runs},
                           {"examineeRate", static_cast<double>(item.examinees) / options.runs}});
    }
    json["mostExposed"] = std::move(exposed);
    // dump throws if a string, such as a task id, is not valid UTF-8.
    return json.dump(2) + "\n";
}

}  // namespace Spatium::CatSim
