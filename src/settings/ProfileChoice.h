#pragma once
// What the first-start screens do once they are confirmed: with no current profile, the first
// stored profile becomes current, or, with none at all, the player is led to create one.
namespace Spatium {

// Makes the first profile current when none is; with no profile at all sets the game manager's
// first-profile creation and makes the add-profile view the next main-menu panel.
void ChooseProfileOrCreation();

}  // namespace Spatium
