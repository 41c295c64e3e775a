/*
 * Builds a run of the class that belongs to a game mode and adds it to a profile, so that tests
 * can fill profiles without playing. RunOf puts the score in the argument that counts and fills
 * the others with fixed numbers. AddRun hands the run over by reference, and the run object is
 * gone once that statement ends.
 */
#pragma once
// Finished runs of each of the five games, with the score that counts for its high scores.
#include <cstdint>
#include <memory>
#include <string>

#include "core/persistence/Profile.h"
#include "core/rundata/GM2RunData.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"

namespace Spatium::Testing {

// The game mode's run whose ScoreOfRun is `score` (time for the submarine, where lower is better).
inline std::unique_ptr<BaseRunData> RunOf(std::int32_t gameMode, float score, AxisType axis, bool canceled = false,
                                          const std::string& level = "") {
    std::unique_ptr<BaseRunData> run;
    // Modes 2, 5 and the default take whole numbers, so a fraction is cut off: 7.9 becomes 7.
    const auto whole = static_cast<std::int32_t>(score);
    switch (gameMode) {
        case 1: {
            auto r = std::make_unique<SubmarineGameRunData>();
            r->SetValues(score, 1, 2.0f);
            run = std::move(r);
            break;
        }
        case 2: {
            auto r = std::make_unique<GM2RunData>();
            // A score of 12 gives 12 hits, 15 rounds and 1 life lost, which the statistics test
            // expects as a row.
            r->SetValues(whole, whole + 3, 1);
            run = std::move(r);
            break;
        }
        case 5: {
            auto r = std::make_unique<PinataRunData>();
            r->SetValues(4, 6, whole);
            run = std::move(r);
            break;
        }
        case 42: {
            auto r = std::make_unique<ShellGameRunData>();
            r->SetValues(score);
            run = std::move(r);
            break;
        }
        // Every mode other than 1, 2, 5 and 42 ends here, so a mistyped number also gives a UFO
        // run.
        default: {
            auto r = std::make_unique<UfoRunData>();
            r->SetValues(whole, 2, 7);
            run = std::move(r);
            break;
        }
    }
    run->SetAxisType(axis);
    run->SetIsCanceledGame(canceled);
    run->SetLevelName(level);
    return run;
}

inline void AddRun(Profile& profile, std::int32_t gameMode, float score, AxisType axis, bool canceled = false,
                   const std::string& level = "") {
    profile.AddResult(*RunOf(gameMode, score, axis, canceled, level));
}

}  // namespace Spatium::Testing
