#pragma once
// The managers every scene shares, made once in the first main-menu scene and kept across scene
// changes: start-up decisions, save files, sound, and the measurement service.
namespace Spatium {

void CreateGameManagers();

}  // namespace Spatium
