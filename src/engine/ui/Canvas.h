#pragma once
// A screen-overlay canvas: the root of a widget tree. Its rectangle is the screen divided by a
// scale factor taken from a reference resolution (matching width and height by a weight), so a
// layout made for 1920x1080 fits any window. A canvas below another canvas only changes the draw
// order (sortingOrder) of its subtree, for drop-down lists and popups.
//
// Once per frame (the first canvas's LateUpdate) every layout group is rebuilt and all canvases
// are drawn, lowest sortingOrder first, into Dear ImGui's background draw list.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Rect.h"

struct ImDrawList;

namespace Engine {

class GameObject;
class Graphic;
class RectTransform;

// What the walk over a canvas tree carries down: opacity, clipping and the group flags.
struct UiDrawContext {
    ImDrawList* list = nullptr;
    float scale = 1.0f;
    float alpha = 1.0f;
    Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};  // pixels
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 = width, 1 = height
    bool scaleWithScreenSize = true;  // false: one canvas unit is one pixel
    int sortingOrder = 0;

    void Awake() override;
    void LateUpdate() override;

    bool isRootCanvas() const;
    float scaleFactor() const;
    glm::vec2 canvasSize() const;

    // The screen size in pixels (the app's window, else the input layer's configured size).
    static glm::vec2 ScreenSize();
    // Every active canvas, lowest sortingOrder first (creation order among equals).
    static std::vector<Canvas*> ActiveCanvases();

    // Visits the objects of this canvas in draw order (nested canvases are left to themselves).
    // The visitor gets each active object with the context that applies to it.
    template <typename Visitor>
    void Walk(Visitor&& visit) const;

    // Rebuilds every layout and draws every canvas; done once per frame by the first canvas.
    static void DrawAll();

private:
    Subscription fontHook_;
};

namespace detail {
void WalkCanvasTree(const Canvas& canvas, const std::function<void(GameObject*, const UiDrawContext&)>& visit);
}

template <typename Visitor>
void Canvas::Walk(Visitor&& visit) const {
    detail::WalkCanvasTree(*this, visit);
}

}  // namespace Engine
