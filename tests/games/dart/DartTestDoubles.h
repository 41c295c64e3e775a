/*
 * Stands in for the dart game's input, audio and HUD services and wires them to a real
 * Mode2Manager, so a test can script a frame, run it and read back what the game did. Scene2D
 * builds the game objects and shares its doubles with them through DartServices. A test writes to
 * the input double before a frame and reads the audio, menu, HUD and results doubles after it.
 * Time passes only when Frame or RunUntil steps the world.
 */
#pragma once
// Scripted input, recording audio and a dart scene without rendering, for the game-flow tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "games/dart/CursorMovement.h"
#include "games/dart/DartController.h"
#include "games/common/GameStandIns.h"
#include "games/dart/DartServices.h"
#include "games/common/DrawMeshes.h"
#include "games/dart/Mode2Manager.h"
#include "games/dart/MouseToPosition.h"

namespace Spatium::DartTest {

// Presses last for the next frame that asks for them.
class ScriptedInput : public IDartInput {
public:
    // std::exchange hands out the pending press and clears it in one step, so a press set by a
    // test reaches a single query; a second query in the same frame already gets false.
    bool SubmitDown() override { return std::exchange(submit, false); }
    bool PrimaryPointerDown() override { return std::exchange(primary, false); }
    glm::vec3 PointerScreenPosition() override { return screen; }
    glm::vec2 ScreenSize() override { return {1280, 720}; }
    glm::vec3 PointerWorldPoint() override { return world; }
    glm::vec3 MovementAxes() override { return axes; }

    bool submit = false;
    bool primary = false;
    glm::vec3 screen{640, 360, 0};
    glm::vec3 world{0.0f};
    glm::vec3 axes{0.0f};
};

// Keeps every position sent, in order; starts muted so that unmuting shows.
class RecordingAudio : public IGameAudio {
public:
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& reference,
                        AxisType axisType) override {
        positions.push_back({address, position, reference, axisType});
    }
    void SetGameModeMutedSonification(bool m) override { muted = m; }

    struct Position {
        Address address;
        glm::vec3 position;
        glm::vec3 reference;
        AxisType axisType;
    };
    std::vector<std::string> sounds;
    std::vector<Position> positions;
    bool muted = true;
};

// Keeps the last notice the game showed ("" when hidden).
class RecordingHud : public IDartHud {
public:
    void SetRoundText(const std::string&) override {}
    void SetTimer(float, const std::string&) override {}
    void ShowTimer(bool) override {}
    void ShowReplayText(bool) override {}
    void SetLives(std::int32_t, std::int32_t) override {}
    void ShowNotice(const std::string& text) override { notice = text; }
    std::string notice;
};

// Seconds per simulated frame, so a 20 s round takes 200 frames.
constexpr float kDt = 0.1f;

// The planes' scene: the manager with its drawer, the dart and the aim marker.
struct Scene2D {
    Engine::World world;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingGameMenu> menu = std::make_shared<RecordingGameMenu>();
    std::shared_ptr<MemoryGameResults> results = std::make_shared<MemoryGameResults>();
    std::shared_ptr<RecordingHud> hud = std::make_shared<RecordingHud>();
    Mode2Manager* manager = nullptr;
    Engine::GameObject* marker = nullptr;
    DartController* dart = nullptr;

    // Bundles the scene's own shared doubles, so the game and the test look at the same objects.
    // Tests also call it to build a second manager on the same services.
    DartServices Services(std::shared_ptr<IGameAdaptivity> adaptivity = nullptr) {
        return DartServices{std::move(adaptivity), results, menu, audio, input, hud, nullptr};
    }

    explicit Scene2D(std::shared_ptr<GM2RunData> run, std::shared_ptr<IGameAdaptivity> adaptivity = nullptr,
                     std::shared_ptr<IDartInput> otherInput = nullptr) {
        DartServices services = Services(std::move(adaptivity));
        // The replacement goes to the pointer component as well as the manager; the scene's input
        // member is then connected to neither.
        if (otherInput) services.input = otherInput;
        marker = Engine::GameObject::Create("Marker");
        marker->SetTag("Player");
        Engine::GameObject* dartObject = Engine::GameObject::Create("Dart");
        dartObject->AddComponent<MouseToPosition>(services.input);
        dart = dartObject->AddComponent<DartController>(audio);
        Engine::GameObject* managerObject = Engine::GameObject::Create("GameManager2");
        managerObject->AddComponent<DrawMeshes>();
        manager = managerObject->AddComponent<Mode2Manager>(services, std::move(run));
        // A fixed seed makes the random goals repeatable. It has to be set before the first frame,
        // because that frame already prepares round one.
        manager->SetRandomSeed(3);
        auto* mover = managerObject->AddComponent<DartPlayerMovement>();
        mover->player = marker;
        mover->manager = manager;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.RunFrame(kDt);
    }
    // Runs frames until the condition holds or the limit passes; false on the limit.
    template <typename F>
    bool RunUntil(F condition, int limit = 100000) {
        // The condition is checked before each frame and once more after the last, so a condition
        // that already holds runs no frame, and a limit of 205 lets at most 20.5 s pass.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            world.RunFrame(kDt);
        }
        return condition();
    }
};

}  // namespace Spatium::DartTest
