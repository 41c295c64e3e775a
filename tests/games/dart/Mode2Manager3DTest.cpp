// The 3D game: arenas, the goal cube, the cursor entering cubes and the selection.
#include "games/dart/Mode2Manager3D.h"

#include <gtest/gtest.h>

#include "DartTestDoubles.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenJoystick.h"
#include "games/dart/CursorMovement.h"
#include "games/dart/TouchControlsDart.h"

namespace Spatium {
namespace {

using namespace DartTest;

// The 3D game's scene: the manager, both cube arenas, and a cursor moved by the input axes. It
// shares the input, audio and menu doubles with the game, as Scene2D does.
struct Scene3D {
    Engine::World world;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingGameMenu> menu = std::make_shared<RecordingGameMenu>();
    Mode2Manager3D* manager = nullptr;
    Engine::GameObject* cursor = nullptr;

    explicit Scene3D(std::shared_ptr<GM2RunData> run, std::shared_ptr<IDartInput> otherInput = nullptr) {
        // Adaptivity and the HUD are null here, so these tests also run the game flow without
        // either.
        DartServices services{nullptr, std::make_shared<MemoryGameResults>(), menu, audio, input, nullptr, nullptr};
        if (otherInput) services.input = otherInput;
        Engine::GameObject* object = Engine::GameObject::Create("GameManager3D");
        manager = object->AddComponent<Mode2Manager3D>(services, std::move(run));
        manager->SetRandomSeed(5);
        // Both arenas have to be in place before the first frame, which picks one of them and
        // chooses a goal cube in it. Edge counts of 2 and 3 give 8 and 27 cubes, and each cube
        // starts with the neutral material, index 1.
        manager->cubeFor2Times2Times2 = Mode2Manager3D::BuildCubeArena("Arena2", 2, 2.7f, 2.6f, manager->materials[1]);
        manager->cubeFor3Times3Times3 = Mode2Manager3D::BuildCubeArena("Arena3", 3, 1.8f, 1.7f, manager->materials[1]);
        cursor = Engine::GameObject::Create("Cursor");
        // Half of this scale, 0.25, is the margin that the movement test subtracts from the arena
        // limit.
        cursor->transform()->SetLocalScale(glm::vec3(0.5f));
        manager->cursor = cursor;
        auto* mover = object->AddComponent<MovementCube>();
        mover->player = cursor;
        mover->mode2Manager3D = manager;
        cursor->AddComponent<PlayerCubes>()->mode2Manager = manager;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.RunFrame(kDt);
    }
    // Looks in the arena now in play, so the same index means another cube after the arena has
    // grown. The manager's cube numbers are these child indices.
    Engine::GameObject* Cube(int i) const {
        return manager->CurrentCubeArena()->transform()->GetChild(static_cast<std::size_t>(i))->gameObject();
    }
    std::shared_ptr<Engine::Material> MaterialOf(int i) const {
        return Cube(i)->GetComponent<Engine::MeshRenderer>()->material();
    }
};

// The list holds counts of rounds played, so the default 15 brings the large arena in round 16.
std::shared_ptr<GM2RunData> Run3D(std::vector<std::int32_t> increaseCubes = {15}) {
    auto run = std::make_shared<GM2RunData>();
    run->axisType = AxisType::XYZ;
    run->SetIncreaseCubes(std::move(increaseCubes));
    return run;
}

TEST(Mode2Manager3D, ArenaSizeFollowsIncreaseCubes) {
    {
        // An entry of 0 matches before any round has been played, so the game opens in the large
        // arena and the small one is switched off.
        Scene3D scene(Run3D({0, 15}));
        scene.Frame(2);
        EXPECT_EQ(scene.manager->CubeCount(), 27);
        EXPECT_FALSE(scene.manager->cubeFor2Times2Times2->activeSelf());
    }
    {
        Scene3D scene(Run3D({15}));
        scene.Frame(2);
        Mode2Manager3D& m = *scene.manager;
        EXPECT_EQ(m.CubeCount(), 8);
        // The two frames have prepared round 1; fourteen more calls reach round 15 and still see
        // at most 14 rounds played. The call after the loop sees 15 and switches to 27 cubes.
        // Passing -1 leaves the choice of the goal cube to the manager.
        for (int i = 1; i < 15; ++i) m.PrepareNextRound(-1);
        EXPECT_EQ(m.Round(), 15);
        EXPECT_EQ(m.CubeCount(), 8);
        m.PrepareNextRound(-1);
        EXPECT_EQ(m.CubeCount(), 27);
        EXPECT_FALSE(m.IsCube2By2Active());
        // The goal number has to be a valid index in the new arena.
        EXPECT_LT(m.CurrentCubeNumber(), 27);
    }
    {
        // With an empty list the game opens in the small arena.
        Scene3D scene(Run3D({}));
        scene.Frame(2);
        EXPECT_EQ(scene.manager->CubeCount(), 8);
    }
}

TEST(Mode2Manager3D, GoalCubeNumbersMaterialsAndNumbersFromNames) {
    Scene3D scene(Run3D());
    scene.Frame(2);
    Mode2Manager3D& m = *scene.manager;
    m.PrepareNextRound(7);
    EXPECT_EQ(m.CurrentCube(), scene.Cube(7));
    // The goal position is twice the cube's place in the scene, so a cube at x = 1 is reported at
    // x = 2. The audio gets this doubled position, not the cube's own.
    EXPECT_EQ(m.GoalPosition(), scene.Cube(7)->transform()->position() * 2.0f);
    const RecordingAudio::Position& sent = scene.audio->positions.back();
    EXPECT_EQ(sent.address, Address::Target);
    EXPECT_EQ(sent.position, m.GoalPosition());
    EXPECT_EQ(sent.axisType, AxisType::XYZ);
    // Eight cubes are numbered 0 to 7, so 8 is the first number past the end. Materials run from 0
    // to 2, and a bad index on either side throws.
    EXPECT_THROW(m.PrepareNextRound(8), std::out_of_range);
    EXPECT_THROW(m.ChangeCubeMaterial(scene.Cube(0), 3), std::out_of_range);
    EXPECT_THROW(m.ChangeCubeMaterial(scene.Cube(0), -1), std::out_of_range);
    // Material 0 marks a cube as entered and also records it as the last one entered. Material 1
    // only repaints it.
    m.ChangeCubeMaterial(scene.Cube(2), 0);
    EXPECT_EQ(m.LastEnteredCube(), scene.Cube(2));
    EXPECT_EQ(scene.MaterialOf(2), m.materials[0]);
    m.ChangeCubeMaterial(scene.Cube(2), 1);
    EXPECT_EQ(m.LastEnteredCube(), scene.Cube(2));  // leaving does not forget it

    EXPECT_EQ(Mode2Manager3D::GetIntFromString("Cube 12"), 12);
    // Only the first run of digits counts: 7, not 788 or 88. A name without digits throws.
    EXPECT_EQ(Mode2Manager3D::GetIntFromString("a7b88"), 7);
    EXPECT_THROW(Mode2Manager3D::GetIntFromString("Cube"), std::invalid_argument);
}

TEST(Mode2Manager3D, CursorEntersTheGoalCubeAndSubmitSelectsIt) {
    auto run = Run3D();
    // A flag left over from an earlier run has to be cleared when the game starts.
    run->isCanceledGame = true;
    Scene3D scene(run);
    scene.Frame(2);
    Mode2Manager3D& m = *scene.manager;
    EXPECT_FALSE(m.RunData().isCanceledGame);
    ASSERT_TRUE(m.CurrentCube());
    const int goal = m.CurrentCubeNumber();

    // Moving the cursor is not enough by itself; the following frame notices the contact, and only
    // then is there an entered cube for a selection to use.
    scene.cursor->transform()->SetPosition(scene.Cube(goal)->transform()->position());
    scene.Frame();
    EXPECT_EQ(m.LastEnteredCube(), m.CurrentCube());
    EXPECT_EQ(scene.MaterialOf(goal), m.materials[0]);

    scene.input->submit = true;
    scene.Frame();
    EXPECT_EQ(m.Hits(), 1);
    // Material 2 now marks the goal cube, replacing the entered look while the replay runs.
    EXPECT_EQ(scene.MaterialOf(goal), m.materials[2]);
    EXPECT_TRUE(m.IsReplayRunning());

    // The cursor leaves during the replay: the cube turns neutral again, and the next round does
    // not count the cube entered in this one.
    scene.cursor->transform()->SetPosition(glm::vec3(50, 50, 50));
    scene.Frame();
    EXPECT_EQ(scene.MaterialOf(goal), m.materials[1]);
    // This press skips the replay in the first frame; the second frame prepares round 2.
    scene.input->submit = true;
    scene.Frame(2);
    EXPECT_EQ(m.Round(), 2);
    EXPECT_EQ(m.LastEnteredCube(), nullptr);
    // With no cube entered in this round the selection is a miss and costs a life.
    scene.input->primary = true;  // the pointer selects too
    scene.Frame();
    EXPECT_EQ(m.LivesLost(), 1);
}

TEST(Mode2Manager3D, CursorMovesWithTheAxesOnlyWhilePlayingAndStopsAtTheArenaLimit) {
    Scene3D scene(Run3D());
    scene.Frame(2);
    scene.input->axes = {1, 0, -1};
    scene.Frame(100);  // 10 s at speed 3: far beyond the limit if it were not held
    const glm::vec3 p = scene.cursor->transform()->position();
    // The limit holds for the cursor's edge, so its centre stops half its size earlier, at 2.65.
    const float limit = 2.9f - 0.25f;
    // The last step may pass the limit a little: at speed 3 a frame moves 0.3, and nine such steps
    // from 0 end at 2.7, inside the band from 2.65 to 2.75. Both axes move at full speed at once.
    EXPECT_GE(p.x, limit);
    EXPECT_LT(p.x, limit + 0.1f);
    EXPECT_LE(p.z, -limit);
    EXPECT_GT(p.z, -limit - 0.1f);
    EXPECT_FLOAT_EQ(p.y, 0);

    // The axes stay held while the menu reports that the game is not playing, so a missing check
    // would shift the position.
    scene.input->axes = {-1, 0, 0};
    scene.menu->playing = false;
    scene.Frame(5);
    EXPECT_EQ(scene.cursor->transform()->position(), p);
}

TEST(Mode2Manager3D, OnScreenControlsReplaceTheKeyboardMoverAndDriveSelectAndSkip) {
    // The controls looked up below are made from a template, which has to be registered before the
    // frames run.
    RegisterDartTouchTemplates();
    Scene3D scene(Run3D());
    Engine::GameObject* managerObject = scene.world.Find("GameManager3D");
    // The scene already gave this object a keyboard mover. Both would move the cursor, so only the
    // touch mover may be left after the frames, with the cursor taken over as its player.
    auto* touchMover = managerObject->AddComponent<AndroidMovementCube>();
    scene.Frame(2);
    auto movers = managerObject->GetComponents<MovementCube>();
    ASSERT_EQ(movers.size(), 1u);
    EXPECT_EQ(movers.front(), touchMover);
    EXPECT_EQ(touchMover->player.Get(), scene.cursor);
    auto* controls = scene.world.FindObjectOfType<AndroidUIControlDart>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->xyz);
    EXPECT_TRUE(touchMover->movementStick);
    EXPECT_FALSE(controls->skipButton->gameObject()->activeSelf());

    // The press is picked up by the next frame, like a scripted key. The skip button appears one
    // frame after the replay starts.
    controls->selectButton->Press();
    scene.Frame();
    EXPECT_TRUE(scene.manager->IsReplayRunning());
    EXPECT_EQ(scene.manager->LivesLost(), 1);  // nothing entered: a miss
    scene.Frame();
    ASSERT_TRUE(controls->skipButton->gameObject()->activeSelf());
    controls->skipButton->Press();
    // Skipping ends the replay within the press itself, with no frame in between; the next round
    // and the hidden button follow in the frames after it.
    EXPECT_FALSE(scene.manager->IsReplayRunning());
    scene.Frame(2);
    EXPECT_EQ(scene.manager->Round(), 2);
    EXPECT_FALSE(controls->skipButton->gameObject()->activeSelf());
}

TEST(Mode2Manager3D, OnScreenControlsWithoutAManagerRemoveThemselves) {
    RegisterDartTouchTemplates();
    Engine::World world;
    // This world holds only the controls, so they find no manager to drive and have to be gone by
    // the end of the second frame.
    Engine::Templates::Instantiate(kDartTouchControlsTemplate);
    world.RunFrame(kDt);
    world.RunFrame(kDt);
    EXPECT_EQ(world.FindObjectOfType<AndroidUIControlDart>(), nullptr);
}

}  // namespace
}  // namespace Spatium
