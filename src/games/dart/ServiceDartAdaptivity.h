#pragma once
// The dart game's adaptivity calls: the shared ones of every game.
#include "games/common/ServiceGameAdaptivity.h"

namespace Spatium {
using ServiceDartAdaptivity = ServiceGameAdaptivity;
}  // namespace Spatium
