#pragma once
// The run record a game scene plays: the one the menus handed over when it belongs to this game;
// else the scene's own default, which is then handed over in its place, so that the game's parts
// and a restart all play that same record.
#include <memory>

#include "core/startup/GameManager.h"

namespace Spatium {

template <typename Record, typename MakeDefault>
std::shared_ptr<Record> RecordToPlay(MakeDefault makeDefault) {
    GameManager* manager = GameManager::Instance();
    std::shared_ptr<Record> record = manager ? std::dynamic_pointer_cast<Record>(manager->RunDataToLoad()) : nullptr;
    if (!record) {
        record = makeDefault();
        if (manager) manager->SetRunDataToLoad(record);
    }
    return record;
}

}  // namespace Spatium
