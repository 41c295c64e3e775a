#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Hides what does not work on touch screens: without a scroll bar the object goes; with one it
// stays a working scroll bar, but its selectable children stop reacting and its pictures vanish.
class AndroidDestroyOrHideHelper : public Component {
public:
    void Start() override;
};

}  // namespace Engine
