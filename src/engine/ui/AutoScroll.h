#pragma once
// Keeps the selected widget of a scroll view inside its rectangle: when the selection moves to a
// widget of `content` that lies partly outside, the content moves by the overhang. Entries of an
// open drop-down list are left alone unless "Depth" is held. A widget tagged "SpecialAutoScroll"
// is kept visible together with the panel it sits in.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class RectTransform;

class AutoScroll : public Component {
public:
    Handle<RectTransform> content;
    Handle<GameObject> lastSelected;

    void Update() override;
};

}  // namespace Engine
