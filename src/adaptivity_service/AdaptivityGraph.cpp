/*
 * Draws two line plots in a Dear ImGui window, one of item difficulties and one of the ability
 * values added so far. Create makes the object from a template, SetDifficulties starts a fresh
 * pair of series, and Update redraws both from the stored vectors each time it runs.
 */
#include "adaptivity_service/AdaptivityGraph.h"

#include <algorithm>

#include <imgui.h>

#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "engine/core/Templates.h"
#include "engine/input/InputManager.h"
#include "engine/input/KeyCode.h"

namespace Spatium {
namespace {

// Letter keys carry their lower-case character code.
constexpr Engine::KeyCode kKeyG = 'g';

void RegisterTemplate() {
    Engine::Templates::Register(RiriZiziredizuRodaruz::kGraphResource, [](Engine::Transform* parent) {
        Engine::GameObject* object = Engine::GameObject::Create("Graph", parent);
        object->AddComponent<AdaptivityGraph>();
        return object;
    });
}

}  // namespace

Engine::GameObject* AdaptivityGraph::Create(Engine::Transform* parent) {
    if (!Engine::Templates::Has(RiriZiziredizuRodaruz::kGraphResource)) RegisterTemplate();
    Engine::GameObject* object = Engine::Templates::Instantiate(RiriZiziredizuRodaruz::kGraphResource, parent);
    object->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    object->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    return object;
}

bool AdaptivityGraph::ToggleRequested() {
    const Engine::InputManager& input = Engine::InputManager::Instance();
    const bool control = input.GetKey(Engine::Keys::LeftControl) || input.GetKey(Engine::Keys::RightControl);
    // Control may be held for longer, but G counts only in the frame it goes down, so holding both
    // keys gives one request.
    return control && input.GetKeyDown(kKeyG);
}

void AdaptivityGraph::SetDifficulties(std::vector<float> difficulties) {
    difficulties_ = std::move(difficulties);
    // The ability values belong to the previous set of items, so their curve starts again.
    abilities_.clear();
}

void AdaptivityGraph::Update() {
    // Headless runs have no interface frame to draw into.
    if (!ImGui::GetCurrentContext()) return;
    ImGui::SetNextWindowSize(ImVec2(420.0f, 260.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(kWindowTitle)) {
        // A negative width stretches the plot to one pixel short of the window's right edge.
        const ImVec2 size(-1.0f, 90.0f);
        ImGui::Text("Item difficulties (%d items)", static_cast<int>(difficulties_.size()));
        ImGui::PlotLines("##difficulties", difficulties_.data(), static_cast<int>(difficulties_.size()), 0, nullptr,
                         1.0f, 10.0f, size);
        const float last = abilities_.empty() ? 0.0f : abilities_.back();
        ImGui::Text("Ability over the answers (now %.3f)", static_cast<double>(last));
        // The scale starts at 1 to 10 and only widens: abilities 0.5 and 12 give 0.5 to 12, while
        // 3 and 7 leave it at 1 to 10.
        float low = 1.0f, high = 10.0f;
        for (float a : abilities_) {
            low = std::min(low, a);
            high = std::max(high, a);
        }
        ImGui::PlotLines("##ability", abilities_.data(), static_cast<int>(abilities_.size()), 0, nullptr, low, high,
                         size);
    }
    // Dear ImGui requires End for each Begin, even when Begin returns false for a collapsed
    // window.
    ImGui::End();
}

}  // namespace Spatium
