#include "games/dart/DartStandIns.h"

#include <algorithm>
#include <limits>


namespace Spatium {

float MemoryDartResults::GetHighScoreForCurrentProfile(const DartRun& run) {
    float best = -std::numeric_limits<float>::infinity();
    for (const auto& r : results) {
        if (r.profile == currentProfile && r.levelName == run.levelName) best = std::max(best, static_cast<float>(r.hits));
    }
    return best;
}

float MemoryDartResults::GetHighScore(const DartRun& run) {
    float best = -std::numeric_limits<float>::infinity();
    for (const auto& r : results) {
        if (r.levelName == run.levelName) best = std::max(best, static_cast<float>(r.hits));
    }
    return best;
}

void MemoryDartResults::SendResult(const DartRun& run) {
    results.push_back({currentProfile, run.levelName, run.hits, run.rounds, run.livesLost});
}

void RecordingDartMenu::DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                        bool useRestartButtonOverride) {
    playing = false;
    gameOver = GameOver{topBarText, statsText, useRestartButtonOverride};
}

}  // namespace Spatium
