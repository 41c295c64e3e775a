/*
 * Keeps the callback callable, since invoking an empty std::function throws
 * std::bad_function_call.
 */
#include "core/rundata/BaseRunData.h"

namespace Spatium {

void BaseRunData::SetOnCampaignLevelCompleted(std::function<void()> callback) {
    onCampaignLevelCompleted = callback ? std::move(callback) : [] {};
}

}  // namespace Spatium
