#pragma once
// A submarine course without a window: the manager with in-memory services, the spawn and its
// area, the submarine, and (optionally) the zoom camera or the orbit camera.
#include <memory>

#include "core/rundata/SubmarineGameRunData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "games/common/GameStandIns.h"
#include "games/submarine/SubmarineCameras.h"
#include "games/submarine/SubmarineCourse.h"
#include "games/submarine/SubmarineGameManager.h"
#include "games/submarine/SubmarinePieces.h"
#include "games/submarine/SubmarinePrefabs.h"
#include "games/submarine/SubmarineStandIns.h"

namespace Spatium::SubmarineTest {

inline std::shared_ptr<RecordingGameAudio> MutedAudio() {
    auto audio = std::make_shared<RecordingGameAudio>();
    audio->muted = true;
    return audio;
}

struct Course {
    Engine::World world;
    std::shared_ptr<SubmarineGameRunData> run = std::make_shared<SubmarineGameRunData>();
    std::shared_ptr<MemorySubmarineResults> results = std::make_shared<MemorySubmarineResults>();
    std::shared_ptr<RecordingGameMenu> menu = std::make_shared<RecordingGameMenu>();
    // Starts muted: the game must switch the sonification on.
    std::shared_ptr<RecordingGameAudio> audio = MutedAudio();
    std::shared_ptr<IGameAdaptivity> adaptivity;
    // Heard instead of the recording audio when set (the bot's ear).
    std::shared_ptr<IGameAudio> audioOverride;
    SubmarineGameManager* manager = nullptr;
    Engine::GameObject* spawn = nullptr;
    SubmarineParts sub;

    // Builds the scene; call Start() (one frame) to set the course up.
    void Build(AxisType sceneAxis = AxisType::XY, glm::vec3 spawnAt = glm::vec3(0.0f)) {
        RegisterSubmarinePrefabs();
        const bool is3D = sceneAxis == AxisType::XYZ;
        spawn = Engine::GameObject::Create("Spawn");
        spawn->transform()->SetPosition(spawnAt);
        BuildReferenceArea(spawn->transform(), "StartBackground", kReferenceSize, is3D)->AddComponent<StartBackground>();
        sub = BuildSubmarine(is3D);
        SubmarineServices services{adaptivity, results, menu, audioOverride ? audioOverride : audio, nullptr, {}};
        Engine::GameObject* object = Engine::GameObject::Create("GameManager1");
        manager = object->AddComponent<SubmarineGameManager>(services, run, sceneAxis);
        manager->SetRandomSeed(5);
        manager->player = sub.root;
        manager->spawn = spawn;
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera", is3D ? nullptr : sub.root->transform());
        manager->playerCamera = cameraObject->AddComponent<Engine::Camera>();
        if (is3D) {
            auto* orbit = cameraObject->AddComponent<CustomizableCamera>();
            orbit->player = sub.root;
            orbit->Awake();
            manager->customCamera = orbit;
        } else {
            auto* zoom = object->AddComponent<ZoomCamera2D>();
            zoom->theCamera = cameraObject;
            manager->zoomCamera = zoom;
        }
    }
    void Frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) world.RunFrame(dt);
    }
    Trackable& Checkpoint(int i) { return *manager->Checkpoints().at(static_cast<std::size_t>(i)); }
    glm::vec3 At(int i) { return Checkpoint(i).transform()->position(); }
    glm::vec3 SubAt() { return sub.root->transform()->position(); }
};

}  // namespace Spatium::SubmarineTest
