#pragma once
// Clips drawing and pointer hits of its subtree to its rectangle (scroll viewports).
#include "engine/core/Component.h"

namespace Engine {

class RectMask2D : public Component {};

}  // namespace Engine
