/*
 * Draws the widget trees of the active canvases once per frame and works out their scale. The
 * canvas that comes first in ActiveCanvases() runs DrawAll for the whole set from its LateUpdate.
 * DrawAll rebuilds the layouts under the root canvases, then, inside a Dear ImGui frame, refreshes
 * the selectables and walks each canvas in sorting order. The walk hands each active object a
 * UiDrawContext with the opacity, flags and clip rectangle gathered above it. Layout comes before
 * the walk because masks read the resulting rectangles.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFonts.h"

namespace Engine {

void Canvas::Awake() {
    RectOf(gameObject());
    // The font atlas can only grow between frames: after a drawn frame is the first chance.
    if (App* app = App::Current()) fontHook_ = app->onFrameDrawn.Subscribe([] { UiFonts::EnsureLoaded(); });
    UiFonts::EnsureLoaded();
}

void Canvas::LateUpdate() {
    // The lowest canvas draws them all, in order.
    const auto canvases = ActiveCanvases();
    if (!canvases.empty() && canvases.front() == this) DrawAll();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

glm::vec2 Canvas::ScreenSize() { return InputManager::Instance().screenSize(); }

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        // A nested canvas takes the scale of its root, so both measure in the same units; without
        // a RectTransform or a root it falls back to 1.
        const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
        const Canvas* root = rt ? rt->rootCanvas() : nullptr;
        return root && root != this ? root->scaleFactor() : 1.0f;
    }
    if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const glm::vec2 screen = ScreenSize();
    // The ratios are blended as logarithms, so doubling one side and halving the other cancel out
    // at weight 0.5. A 3840x1080 screen against 1920x1080 gives 1 and 0, blended to 0.5, so the
    // scale is 2^0.5, about 1.41.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

glm::vec2 Canvas::canvasSize() const { return ScreenSize() / scaleFactor(); }

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    if (World* world = World::Current()) {
        for (Canvas* c : world->FindObjectsOfType<Canvas>()) {
            if (c->isActiveAndEnabled()) out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace detail {
namespace {

// The context is passed by value: what an object changes reaches its subtree, never its siblings.
// An inactive object, or one waiting for destruction, ends the descent, so its children are
// skipped too.
void WalkObject(GameObject* object, UiDrawContext context,
                const std::function<void(GameObject*, const UiDrawContext&)>& visit) {
    if (!object->activeSelf() || object->IsDestroyRequested()) return;
    for (const CanvasGroup* g : object->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Drops what was gathered so far, then applies this group's own values: alpha 0.8 below a
        // parent at 0.5 gives 0.8 rather than 0.4.
        if (g->ignoreParentGroups) {
            context.alpha = 1.0f;
            context.interactable = true;
            context.blocksRaycasts = true;
        }
        context.alpha *= g->alpha;
        context.interactable = context.interactable && g->interactable;
        context.blocksRaycasts = context.blocksRaycasts && g->blocksRaycasts;
    }
    visit(object, context);
    // Applied after the visit, so a mask clips its children but not the graphics on its own
    // object.
    if (const RectMask2D* mask = object->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (const RectTransform* rt = object->GetComponent<RectTransform>()) {
            context.clip = context.clip.Intersect(rt->ScreenRect());
        }
    }
    const auto children = object->transform()->children();
    for (Transform* child : children) {
        if (child->gameObject()->GetComponent<Canvas>()) continue;  // drawn as its own canvas
        WalkObject(child->gameObject(), context, visit);
    }
}

}  // namespace

void WalkCanvasTree(const Canvas& canvas, const std::function<void(GameObject*, const UiDrawContext&)>& visit) {
    UiDrawContext context;
    context.scale = canvas.scaleFactor();
    // The walk of an outer canvas stops at a nested one, so the groups above it have to be
    // gathered here. The clip keeps its default, so masks above a nested canvas don't cut it.
    if (Transform* parent = canvas.transform()->parent()) {
        context.alpha = CanvasGroup::Alpha(parent->gameObject());
        context.interactable = CanvasGroup::AllowsInteraction(parent->gameObject());
        for (const Transform* t = parent; t; t = t->parent()) {
            for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
                if (g->enabled() && !g->blocksRaycasts) context.blocksRaycasts = false;
            }
        }
    }
    WalkObject(canvas.gameObject(), context, visit);
}

}  // namespace detail

void Canvas::DrawAll() {
    const auto canvases = ActiveCanvases();
    for (Canvas* c : canvases) {
        if (c->isRootCanvas()) LayoutRebuilder::RebuildAll(c->gameObject()->GetComponent<RectTransform>());
    }
    // Layout is already done at this point, so rectangles are current even when there is no frame
    // to draw into.
    ImGuiContext* imgui = ImGui::GetCurrentContext();
    if (!imgui || !imgui->WithinFrameScope) return;
    for (Selectable* s : Selectable::AllSelectables()) s->RefreshVisuals();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (Canvas* canvas : canvases) {
        canvas->Walk([&](GameObject* object, const UiDrawContext& context) {
            UiDrawContext ctx = context;
            ctx.list = list;
            for (Graphic* g : object->GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                list->PushClipRect(ImVec2(ctx.clip.x, ctx.clip.y),
                                   ImVec2(ctx.clip.x + ctx.clip.width, ctx.clip.y + ctx.clip.height), true);
                g->Draw(ctx);
                list->PopClipRect();
            }
        });
    }
}

}  // namespace Engine
