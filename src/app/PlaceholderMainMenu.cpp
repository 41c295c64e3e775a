/*
 * Draws a minimal main menu: a plain background with the program name and version in the middle.
 * It registers under the same scene name as the full menu in MainMenuScene.cpp, so it stands in
 * for that scene rather than beside it.
 */
#include "app/PlaceholderMainMenu.h"

#include <imgui.h>

#include "core/startup/BootScene.h"
#include "core/startup/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Spatium {
namespace {

class VersionText : public Engine::Component {
public:
    void Update() override {
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        // The pivot of 0.5 puts the window's own centre on the point, and setting it each frame
        // keeps it centred after a resize.
        ImGui::SetNextWindowPos(ImVec2(viewport->Size.x * 0.5f, viewport->Size.y * 0.5f), ImGuiCond_Always,
                                ImVec2(0.5f, 0.5f));
        ImGui::Begin("Spatium", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
        ImGui::TextUnformatted("Spatium");
        ImGui::Text("Version %s", SPATIUM_VERSION);
        ImGui::End();
    }
};

}  // namespace

void RegisterPlaceholderMainMenu(Engine::World& world) {
    world.RegisterScene(kMainMenuScene, [](Engine::SceneLoad&) {
        CreateSharedManagersObject();
        auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        camera->backgroundColor = {0.09f, 0.12f, 0.18f, 1.0f};
        Engine::GameObject::Create("Version")->AddComponent<VersionText>();
    });
}

}  // namespace Spatium
