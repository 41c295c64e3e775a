#pragma once
// The axis sets a game is played on; the run records own the type.
#include "core/rundata/AxisType.h"
