#pragma once
// Folds a finished session's latest answers into the stored item window of its ability.
#include <cstdint>

#include "adaptivity/EstimationSession.h"
#include "adaptivity/persistence/ItemWindow.h"

namespace Spatium {

// The session's newest answer records (Success or Failed; denials and answers taken back are
// skipped), at most `sizeOfItemWindow`, go to the front of the window's array, newest first; the
// window's older records move back by as many slots and those pushed past the end are dropped. The
// window takes the session's ability and final estimate. A window without records, or with fewer
// slots than `sizeOfItemWindow` (a file written by hand or by an older build), is first given empty
// slots up to that size.
void MergeSessionIntoWindow(Tarvex::Persistence::ItemWindow& window, const Tarvex::EstimationSession& session,
                            std::int32_t sizeOfItemWindow);

}  // namespace Spatium
