/*
 * Turns a run record into a scene name, using a fixed axis set for game mode 42 and the record
 * itself otherwise.
 */
#include "campaign/GameSceneToStart.h"

#include "core/rundata/BaseRunData.h"
#include "core/startup/SceneNames.h"

namespace Spatium {

std::string GameSceneToStart(const BaseRunData& record) {
    constexpr std::int32_t kShellGame = 42;
    if (record.GameModeNumber() == kShellGame) return GameSceneName(AxisType::X, kShellGame);
    return GameSceneName(record);
}

}  // namespace Spatium
