/*
 * Computes sizes for interface rectangles and places the children of layout groups. Rebuild goes
 * down the tree, applying an object's size fitter and then its layout group before it visits the
 * children. Both ask LayoutRebuilder::PreferredSize how large something wants to be, and that
 * function calls LayoutGroup::Preferred for nested groups, so measuring recurses through them.
 * Axis 0 is width and 1 is height; horizontal and vertical groups share the same code through the
 * main and cross indices.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Inactive, dying and opted-out children take no space and no spacing. Those left keep the order
// of the transform's children, which is the order of placement.
std::vector<RectTransform*> LayoutChildren(const GameObject* object) {
    std::vector<RectTransform*> out;
    for (Transform* child : object->transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->IsDestroyRequested()) continue;
        const LayoutElement* element = go->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        if (RectTransform* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

float Flexible(const RectTransform* rt, int axis) {
    const LayoutElement* e = rt->gameObject()->GetComponent<LayoutElement>();
    if (!e || !e->enabled()) return 0.0f;
    return std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
}

}  // namespace

namespace LayoutRebuilder {

float MinSize(const RectTransform* rect, int axis) {
    const LayoutElement* e = rect->gameObject()->GetComponent<LayoutElement>();
    if (e && e->enabled()) return std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight);
    return 0.0f;
}

// The first source that applies decides: layout element, nested group, text, then the current
// size. Each result is raised to the minimum. crossHint is the size known on the other axis, and 0
// means unknown.
float PreferredSize(const RectTransform* rect, int axis, float crossHint) {
    const GameObject* go = rect->gameObject();
    if (const LayoutElement* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // A negative preferred size counts as unset and falls through to the next source.
        if (p >= 0.0f) return std::max(p, MinSize(rect, axis));
    }
    if (const LayoutGroup* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) {
        return std::max(g->Preferred(axis, crossHint), MinSize(rect, axis));
    }
    if (const Text* t = go->GetComponent<Text>(); t && t->enabled()) {
        const glm::vec2 s = t->PreferredSize(axis == 1 ? crossHint : 0.0f);
        return std::max(axis == 0 ? s.x : s.y, MinSize(rect, axis));
    }
    return std::max(rect->rect().size()[axis], MinSize(rect, axis));
}

namespace {

// Parents come first because a group writes its children's sizes, which the children's own groups
// then read.
void Rebuild(RectTransform* rect) {
    GameObject* go = rect->gameObject();
    if (!go->activeSelf()) return;
    // The fitter runs before the group, which lays out inside the size the fitter has just set.
    if (ContentSizeFitter* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Apply();
    if (LayoutGroup* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->Apply();
    for (Transform* child : go->transform()->children()) {
        if (RectTransform* rt = child->gameObject()->GetComponent<RectTransform>()) Rebuild(rt);
    }
}

}  // namespace

void ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root) Rebuild(root);
}

void RebuildAll(RectTransform* root) { ForceRebuildLayoutImmediate(root); }

}  // namespace LayoutRebuilder

float LayoutGroup::Preferred(int along, float crossHint) const {
    const auto children = LayoutChildren(gameObject());
    const int main = axis();
    const float padMain = main == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float padCross = main == 0 ? padding.top + padding.bottom : padding.left + padding.right;
    const bool controlCross = main == 0 ? childControlHeight : childControlWidth;
    if (along == main) {
        // Three children of 30 with spacing 5 and padding 10 on both sides give 20 + 10 + 90 =
        // 120.
        float total = padMain + spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
        const float hint = crossHint > 0.0f ? crossHint - padCross : 0.0f;
        for (const RectTransform* c : children) {
            // With a hint given, a child whose cross size the group does not control is measured
            // with its own, so a text's height fits the width it really has.
            const float childCross = controlCross || hint <= 0.0f ? hint : c->rect().size()[1 - main];
            total += LayoutRebuilder::PreferredSize(c, main, childCross);
        }
        return total;
    }
    float largest = 0.0f;
    for (const RectTransform* c : children) largest = std::max(largest, LayoutRebuilder::PreferredSize(c, along, 0.0f));
    return padCross + largest;
}

void LayoutGroup::Apply() {
    const RectTransform* own = gameObject()->GetComponent<RectTransform>();
    if (!own) return;
    const auto children = LayoutChildren(gameObject());
    const Rect r = own->rect();
    const int main = axis();
    const int cross = 1 - main;
    const glm::vec2 padMin(padding.left, padding.top);
    const glm::vec2 padMax(padding.right, padding.bottom);
    const glm::vec2 inner = r.size() - padMin - padMax;
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = main == 0 ? childControlHeight : childControlWidth;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = main == 0 ? childForceExpandHeight : childForceExpandWidth;

    std::vector<glm::vec2> sizes;
    float used = spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
    float flexibleTotal = 0.0f;
    for (RectTransform* c : children) {
        glm::vec2 s = c->rect().size();
        if (controlCross) {
            const float preferred = LayoutRebuilder::PreferredSize(c, cross, 0.0f);
            s[cross] = expandCross ? inner[cross] : std::min(preferred, inner[cross]);
        }
        // Measured after the cross size is settled, since a text's height depends on its width.
        if (controlMain) s[main] = LayoutRebuilder::PreferredSize(c, main, s[cross]);
        used += s[main];
        flexibleTotal += Flexible(c, main);
        sizes.push_back(s);
    }
    // Space left over goes to flexible children, or to all when the group expands them.
    const float extra = inner[main] - used;
    if (extra > 0.0f && controlMain && !children.empty()) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Shares follow the flexible weights: 60 units left over with weights 1 and 2 add 20
            // and 40.
            if (flexibleTotal > 0.0f) sizes[i][main] += extra * Flexible(children[i], main) / flexibleTotal;
            else if (expandMain) sizes[i][main] += extra / static_cast<float>(children.size());
        }
        used = inner[main];
    }
    // The alignment value is read as row * 3 + column; 5 gives column 2 and row 1, hence factors
    // 1.0 and 0.5.
    const int alignColumn = static_cast<int>(childAlignment) % 3;
    const int alignRow = static_cast<int>(childAlignment) / 3;
    const float alignMain = static_cast<float>(main == 0 ? alignColumn : alignRow) * 0.5f;
    const float alignCross = static_cast<float>(main == 0 ? alignRow : alignColumn) * 0.5f;
    // When the children need more than the inner size, the free space counts as 0 and they start
    // at the padding, running over the far end.
    float position = padMin[main] + std::max(0.0f, inner[main] - used) * alignMain;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        glm::vec2 p;
        p[main] = position;
        p[cross] = padMin[cross] + (inner[cross] - sizes[i][cross]) * alignCross;
        // With both anchors and the pivot at zero, sizeDelta is the size itself and
        // anchoredPosition the offset from the parent's corner.
        c->anchorMin = c->anchorMax = glm::vec2(0.0f);
        c->pivot = glm::vec2(0.0f);
        c->anchoredPosition = p;
        c->sizeDelta = sizes[i];
        position += sizes[i][main] + spacing;
    }
}

void ContentSizeFitter::Apply() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const glm::vec2 current = rt->rect().size();
    if (horizontalFit != FitMode::Unconstrained) {
        const float size = horizontalFit == FitMode::MinSize ? LayoutRebuilder::MinSize(rt, 0)
                                                             : LayoutRebuilder::PreferredSize(rt, 0, current.y);
        rt->SetSizeWithCurrentAnchors(0, size);
    }
    // Height comes second because its preferred size is measured at the width the horizontal fit
    // may just have changed.
    if (verticalFit != FitMode::Unconstrained) {
        const float size = verticalFit == FitMode::MinSize ? LayoutRebuilder::MinSize(rt, 1)
                                                           : LayoutRebuilder::PreferredSize(rt, 1, rt->rect().width);
        rt->SetSizeWithCurrentAnchors(1, size);
    }
}

}  // namespace Engine
