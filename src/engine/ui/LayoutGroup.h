#pragma once
// Automatic layout: vertical and horizontal groups place their active children one after another
// with padding and spacing; a layout element overrides a child's preferred size; a content size
// fitter sizes an object to its preferred size (scroll contents). Canvases rebuild every layout
// once per frame before drawing; ForceRebuildLayoutImmediate does it at once for one subtree.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutElement : public Component {
public:
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
    bool ignoreLayout = false;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // 1 for a vertical group, 0 for a horizontal one.
    virtual int axis() const = 0;
    // Places the children in the current rectangle.
    void Apply();
    // Preferred size along an axis, given a size hint for the other axis.
    float Preferred(int along, float crossHint) const;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    int axis() const override { return 1; }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    int axis() const override { return 0; }
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Apply();
};

namespace LayoutRebuilder {
// Fitters and groups of the subtree, parents before children.
void ForceRebuildLayoutImmediate(RectTransform* root);
void RebuildAll(RectTransform* root);
// Preferred size of an object along an axis (0 = x, 1 = y), with a hint for the other axis.
float PreferredSize(const RectTransform* rect, int axis, float crossHint);
float MinSize(const RectTransform* rect, int axis);
}  // namespace LayoutRebuilder

}  // namespace Engine
