#pragma once
// What the cheat-sheet view reads when it opens: whether it offers the start button (set by the
// menu that opens it). The view itself comes with the cheat sheets.
namespace Spatium {

struct CheatSheetManager {
    static inline bool ShowStartButton = false;
};

}  // namespace Spatium
