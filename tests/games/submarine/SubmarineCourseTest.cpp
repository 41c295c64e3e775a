// The course's pieces: checkpoint numbers from names, volume kinds per scene, the hand-made
// levels and their checks, the cameras' turns and the submarine's looks.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "SubmarineTestWorld.h"
#include "games/common/LevelTemplates.h"
#include "core/rundata/LevelInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "games/submarine/SubmarineLevels.h"
#include "games/submarine/SubmarineTouchControls.h"

namespace Spatium {
namespace {

using namespace SubmarineTest;

// A number counts only when a single bracketed whole number ends the name: "Checkpoint (12)" gives
// 12. A second bracket, letters, a missing bracket or a value too large for 32 bits must give
// nullopt, not a partial or wrapped number.
TEST(Trackable, TheNumberComesFromTheNameWhenItIsUnset) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> number;
    };
    for (const Case& c : {Case{"Checkpoint (12)", 12}, Case{"Checkpoint (3)", 3}, Case{"Checkpoint", std::nullopt},
                          Case{"Checkpoint (Clone)", std::nullopt}, Case{"Checkpoint (3) (1)", std::nullopt},
                          Case{"Checkpoint (x)", std::nullopt}, Case{"Checkpoint (3", std::nullopt},
                          Case{"Checkpoint (99999999999)", std::nullopt}}) {
        EXPECT_EQ(NumberFromObjectName(c.name), c.number) << c.name;
    }
    Engine::World world;
    Engine::GameObject* named = Engine::GameObject::Create("Checkpoint (7)");
    // No number is set on the component, so Number() has to fall back on the object's name.
    EXPECT_EQ(named->AddComponent<Trackable>()->Number(), 7);
}

// The same checks run in a flat and in a spatial scene, with the expected answers swapped. The
// trigger handlers are called directly, so the refusal has to come from the checkpoint itself and
// not from the physics step.
TEST(Trackable, EachSceneHearsOnlyItsOwnKindOfVolume) {
    for (const AxisType axis : {AxisType::XY, AxisType::XYZ}) {
        Course c;
        c.Build(axis);
        c.Frames(1);
        Engine::GameObject* other = Engine::GameObject::Create("Other");
        other->SetTag("Player");
        // One object carries both volumes under one tag, so the kind of volume is the only
        // difference between the two contacts.
        auto* flat = other->AddComponent<Engine::CircleCollider2D>();
        auto* round = other->AddComponent<Engine::SphereCollider>();
        const bool is3D = axis == AxisType::XYZ;
        // The second argument is true for the 2D contact and false for the 3D one. It has to agree
        // with the scene's axis set before the tag matters.
        EXPECT_EQ(CountsHere(*flat, true, "Player"), !is3D);
        EXPECT_EQ(CountsHere(*round, false, "Player"), is3D);
        // In the 3D scene the kind is right and the tag alone refuses the contact; in the flat
        // scene both are wrong.
        EXPECT_FALSE(CountsHere(*round, false, "Obstacle"));
        // A contact of the wrong kind reaches the checkpoint but does not count.
        if (is3D) {
            c.Checkpoint(0).OnTriggerEnter2D(*flat);
        } else {
            c.Checkpoint(0).OnTriggerEnter(*round);
        }
        // The target must still be 0 here, or the matching contact below would prove nothing.
        EXPECT_EQ(c.manager->NextTarget(), 0);
        if (is3D) {
            c.Checkpoint(0).OnTriggerEnter(*round);
        } else {
            c.Checkpoint(0).OnTriggerEnter2D(*flat);
        }
        EXPECT_EQ(c.manager->NextTarget(), 1);
    }
}

// The submarine is only placed, never reported: the frames after each move must find the contacts
// and pass them to the manager.
TEST(SubmarineCourse, TheSubmarineMeetsTheCourseThroughRealVolumes) {
    Course c;
    c.Build();
    c.Frames(2);
    // Into the first checkpoint's catch circle, then out of the active area.
    c.sub.root->transform()->SetPosition(c.At(0));
    c.Frames(2);
    EXPECT_EQ(c.manager->NextTarget(), 1);
    // Reaching checkpoint 0 handed the active area to checkpoint 1, so the offset is measured from
    // there. The area ends half a reference size from its middle, so a full one is clearly
    // outside.
    c.sub.root->transform()->SetPosition(c.At(1) + glm::vec3(kReferenceSize, 0.0f, 0.0f));
    c.Frames(2);
    EXPECT_EQ(c.manager->LivesLost(), 1);
    // The lost life has put the submarine back on checkpoint 0, which is also where the rock is
    // built next.
    EXPECT_EQ(c.SubAt(), c.At(0));
    // A rock on the way costs a life too.
    BuildObstacle(nullptr, false, c.At(0) + glm::vec3(0.5f, 0.0f, 0.0f), 0.6f, false);
    // Nothing is moved here. The submarine sits 0.5 from the rock's centre after its respawn, so
    // the overlap itself has to cost the life.
    c.Frames(2);
    EXPECT_EQ(c.manager->LivesLost(), 2);
}

// The submarine stays put after it is placed, so checkpoint 1 has to count from a contact that
// began before it became the next target. Counting fresh entries alone would leave the target at
// 1.
TEST(SubmarineCourse, ACheckpointTheSubmarineIsAlreadyInCountsOnceItIsNext) {
    Course c;
    c.Build();
    c.Frames(1);
    // Two catch circles that overlap where the submarine waits.
    c.Checkpoint(1).transform()->SetPosition(c.At(0) + glm::vec3(0.9f, 0.9f, 0.0f));
    // This is the midpoint of the two centres, about 0.64 from each of them (0.45 along both
    // axes).
    c.sub.root->transform()->SetPosition(c.At(0) + glm::vec3(0.45f, 0.45f, 0.0f));
    c.Frames(3);
    EXPECT_EQ(c.manager->NextTarget(), 2);
    // Two wins over three frames show that each checkpoint counted once, though the submarine
    // never left either circle.
    EXPECT_EQ(std::count(c.audio->sounds.begin(), c.audio->sounds.end(), "win"), 2);
}

TEST(SubmarineLevels, EveryHandMadeLevelLoadsWithItsInfoAndPassesTheCheckpointCheck) {
    // Templates registered by other tests would otherwise be counted in the checks below.
    ClearLevelTemplates();
    const auto paths = RegisterSubmarineLevels(std::filesystem::path(SPATIUM_SOURCE_DIR) / "assets/levels/submarine");
    // This has to stop the test: with an empty list the loop below would pass without checking a
    // level.
    ASSERT_GE(paths.size(), 3u);
    EXPECT_GE(LevelTemplateNames(kLevelFolder2D).size(), 2u);
    EXPECT_GE(LevelTemplateNames(kLevelFolder3D).size(), 1u);
    for (const std::string& path : paths) {
        Course c;
        c.run->levelPath = path;
        // rfind with position 0 is a starts-with test, so the folder in the path decides whether
        // the level runs in 3D.
        if (path.rfind(kLevelFolder3D, 0) == 0) c.run->axisType = AxisType::XYZ;
        c.Build(c.run->axisType == AxisType::XYZ ? AxisType::XYZ : AxisType::XY);
        c.Frames(1);
        const LevelInfo* info = c.manager->Level()->GetComponentInChildren<LevelInfo>(true);
        // The lines below dereference info, so a level without one must end the test here.
        ASSERT_TRUE(info) << path;
        EXPECT_EQ(c.manager->RunData().levelName, info->LevelName()) << path;
        EXPECT_GT(info->LevelID(), 0) << path;
        EXPECT_NO_THROW(ValidateCourse(*c.manager->Level(), *c.spawn)) << path;
        // The areas' own checks, at the frames with contacts.
        c.Frames(3);
    }
}

// The message names the place where the broken leg starts, not the checkpoint that is too far
// away: "spawn" for the leg to checkpoint 0, "1" for the leg from 1 to 2.
TEST(SubmarineLevels, ACheckpointOutOfItsAreasReachIsReported) {
    Course c;
    c.Build();
    c.Frames(1);
    // Moved out of the spawn's area: the first leg cannot be checked.
    c.Checkpoint(0).transform()->SetPosition({kReferenceSize, 0.0f, 0.0f});
    try {
        ValidateCourse(*c.manager->Level(), *c.spawn);
        // Reached when nothing was thrown; without it a check that stays silent would pass.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Next checkpoint out of range: spawn");
    }
    // Checkpoint 0 goes back within the spawn's reach first, or the check would report "spawn"
    // again. Moving checkpoint 2 a full reference size above checkpoint 1 then breaks the leg that
    // starts at 1.
    c.Checkpoint(0).transform()->SetPosition(glm::vec3(1.0f, 1.0f, 0.0f));
    c.Checkpoint(2).transform()->SetPosition(c.At(1) + glm::vec3(0.0f, kReferenceSize, 0.0f));
    try {
        ValidateCourse(*c.manager->Level(), *c.spawn);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Next checkpoint out of range: 1");
    }
}

// The same level runs twice. Without adaptivity its stored positions are used and the gap is
// logged as an error; with it, items place the checkpoints anew and nothing may be logged.
TEST(SubmarineLevels, TheAreasOwnCheckFindsAGapWhileTheCourseRunsUnlessItemsPlaceTheCheckpoints) {
    SubmarineLevelData gap;
    // The step from checkpoint 0 to 1 spans a full reference size along x, while an area reaches
    // half of that from its middle. The error therefore names checkpoint 0.
    gap.checkpoints = {{{3.0f, 2.0f, 0.0f}}, {{3.0f + kReferenceSize, 2.0f, 0.0f}}, {{3.0f + kReferenceSize, 5.0f, 0.0f}}};
    // The data is captured by value because the registered builder can outlive this test's locals.
    Engine::Templates::Register("Prefabs/Levels/2D/Gap", [gap](Engine::Transform* parent) {
        return BuildSubmarineLevel(gap, parent);
    });
    for (const bool adaptive : {false, true}) {
        std::vector<std::string> errors;
        // The sink keeps errors only and writes into the list by reference, so it has to be taken
        // out before the list goes out of scope. The course sits in an inner block, so errors
        // logged while it is torn down are caught too.
        Engine::Log::SetSink([&errors](Engine::LogLevel level, std::string_view message) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(message);
        });
        {
            Course c;
            c.run->levelPath = "Prefabs/Levels/2D/Gap";
            c.run->isAdaptivityEnabled = adaptive;
            if (adaptive) c.adaptivity = std::make_shared<InMemoryGameAdaptivity>(2);
            c.Build();
            c.Frames(4);
        }
        Engine::Log::SetSink({});
        if (adaptive) {
            // The streamed text is evaluated only when the expectation fails, which means the list
            // has an entry, so front() is never called on an empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors.front().find("Next checkpoint out of range: 0"), std::string::npos) << errors.front();
        }
    }
}

TEST(SubmarineLevels, MalformedLevelsAreRefused) {
    using Json = RunDataJson::Json;
    // Each text is valid JSON, so the refusal has to come from the level reader. In order: not an
    // object, a single checkpoint, an unknown folder, a position of two numbers, text in a
    // position, and a radius of zero.
    const char* bad[] = {
        R"([1, 2])",
        R"({"checkpoints": [{"position": [1, 2, 0]}]})",
        R"({"folder": "4D", "checkpoints": [{"position": [1, 2, 0]}, {"position": [2, 2, 0]}]})",
        R"({"checkpoints": [{"position": [1, 2]}, {"position": [2, 2, 0]}]})",
        R"({"checkpoints": [{"position": [1, "a", 0]}, {"position": [2, 2, 0]}]})",
        R"({"checkpoints": [{"position": [1, 2, 0], "radius": 0}, {"position": [2, 2, 0]}]})",
    };
    for (const char* text : bad) EXPECT_THROW(ParseSubmarineLevel(Json::parse(text)), std::invalid_argument) << text;
    // A bad file in the folder is left out, the good ones stay.
    const auto dir = std::filesystem::temp_directory_path() / "spatium_submarine_levels";
    // Files left by an interrupted run would add paths and upset the exact comparison below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the folder is read.
    std::ofstream(dir / "Broken.json") << "{ not json";
    std::ofstream(dir / "Good.json") << R"({"checkpoints": [{"position": [1, 2, 0]}, {"position": [2, 4, 0]}]})";
    const auto paths = RegisterSubmarineLevels(dir);
    // The path is the folder prefix plus the file name without its extension. A level that names
    // no folder goes to the 2D one.
    EXPECT_EQ(paths, std::vector<std::string>{std::string(kLevelFolder2D) + "Good"});
    std::filesystem::remove_all(dir);
}

TEST(SubmarineCourse, DuplicateOrMissingCheckpointsAreRefused) {
    {
        Course c;
        c.Build();
        c.Frames(1);
        // Two checkpoints now carry the number 0 and none carries 1, so the list has both a
        // duplicate and a gap when the setup runs again.
        c.Checkpoint(1).Number(0);
        try {
            c.manager->SetupLevelAndCheckpoints();
            FAIL();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid List of checkpoints.");
        }
    }
    Engine::Templates::Register("Prefabs/Levels/2D/Empty", [](Engine::Transform* parent) {
        return Engine::GameObject::Create("Empty", parent);
    });
    Course empty;
    empty.run->levelPath = "Prefabs/Levels/2D/Empty";
    empty.Build();
    try {
        // Start() is called directly, before any frame, so the exception comes straight to this
        // try block.
        empty.manager->Start();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid List of checkpoints, empty");
    }
}

TEST(SubmarineCameras, AViewTurnGoesTheShortWay) {
    // The start is shifted by a full turn when the direct way is longer than 180 degrees, so that
    // a plain blend takes the short way. From 170 to -170 it becomes 170 - 360 = -190, which
    // leaves 20 degrees to turn instead of 340. From 10 to 80 nothing is shifted.
    EXPECT_EQ(ShortWayStart(170.0f, -170.0f), -190.0f);
    EXPECT_EQ(ShortWayStart(-170.0f, 170.0f), 190.0f);
    EXPECT_EQ(ShortWayStart(10.0f, 80.0f), 10.0f);
    Course c;
    c.Build(AxisType::XYZ);
    c.Frames(1);
    CustomizableCamera& camera = *c.manager->customCamera;
    c.manager->ToggleCameraInit();
    // Turned to 170 by the stick, then told to look towards -170.
    camera.TurnByStick({1.0f, 0.0f}, 170.0f / 360.0f);
    // The stick was held fully over for 170/360 of a second, so this also fixes the turning speed
    // at 360 degrees a second.
    ASSERT_NEAR(camera.AngleH(), 170.0f, 1e-3f);
    // A point one unit from the submarine at -170 degrees. The angle is measured from +z towards
    // +x, hence sine for x and cosine for z.
    const glm::vec3 towards = c.SubAt() + glm::vec3(std::sin(glm::radians(-170.0f)), 0.0f, std::cos(glm::radians(-170.0f)));
    camera.LookAt(towards);
    float lowest = 1000.0f;
    for (int i = 0; i < 20; ++i) {
        c.Frames(1);
        // The smallest size of the angle tells the two ways apart: the short way stays between 170
        // and 180, the long way passes through 0.
        lowest = std::min(lowest, std::fabs(camera.AngleH()));
    }
    EXPECT_NEAR(camera.AngleH(), -170.0f, 1e-3f);
    EXPECT_GT(lowest, 169.0f) << "through 180 degrees, never near 0";
}

TEST(SubmarineCameras, TheDistanceSearchNeverPassesTheSubmarine) {
    Course c;
    c.Build(AxisType::XYZ);
    c.Frames(1);
    // A wall right behind the submarine hides it from every distance.
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->transform()->SetPosition(c.SubAt() + glm::vec3(0.0f, 0.0f, -0.8f));
    wall->AddComponent<Engine::BoxCollider>()->size = {20.0f, 20.0f, 0.2f};
    c.Frames(30);
    const glm::vec3 camera = c.manager->customCamera->transform()->position();
    // The camera belongs on the -z side. A distance that shrank past zero would flip it to a
    // larger z than the submarine's.
    EXPECT_LT(camera.z, c.SubAt().z) << "still behind the submarine";
    EXPECT_FALSE(std::isnan(camera.x));
}

TEST(SubmarinePieces, ALookAlongUpIsANumber) {
    for (const glm::vec3 up : {glm::vec3(0, 1, 0), glm::vec3(0, 0, -1)}) {
        // The direction is parallel to up, so their cross product is zero, and normalising that
        // would give NaN. The length of 2 shows that the input need not be a unit vector.
        const auto look = SafeLookRotation(up * 2.0f, up);
        ASSERT_TRUE(look);
        EXPECT_FALSE(std::isnan(look->w) || std::isnan(look->x));
        // Local +z is the forward axis, so turning it must give the wanted direction even in this
        // degenerate case.
        EXPECT_NEAR(glm::length(*look * glm::vec3(0, 0, 1) - up), 0.0f, 1e-4f);
    }
    // A zero vector has no direction, so the result is empty and callers have to test it before
    // use.
    EXPECT_FALSE(SafeLookRotation(glm::vec3(0.0f), glm::vec3(0, 1, 0)));
}

// A timed signal holds its place until its two seconds are over; a LostLife that arrives meanwhile
// is dropped and not queued.
TEST(SubmarinePieces, ALifeLostWhileTheCheckpointSignalShowsKeepsThatSignal) {
    Engine::World world;
    Engine::GameObject* hull = Engine::GameObject::Create("Hull");
    auto stop = std::make_shared<Engine::Material>("Stop");
    auto drive = std::make_shared<Engine::Material>("Drive");
    auto reached = std::make_shared<Engine::Material>("Reached");
    auto lost = std::make_shared<Engine::Material>("Lost");
    auto* n = hull->AddComponent<SubmarineNotification>();
    n->materialStop = stop;
    n->materialDrive = drive;
    n->materialReachCheckpoint = reached;
    n->materialReachLevelEnd = lost;
    n->ChangeMaterial(SubmarineNoficationEvent::Moving);
    EXPECT_EQ(n->Signal(), drive);
    n->ChangeMaterial(SubmarineNoficationEvent::ReachedCheckpoint);
    n->ChangeMaterial(SubmarineNoficationEvent::LostLife);
    EXPECT_EQ(n->Signal(), reached);
    // 59 frames of 1/30 s make about 1.97 s, just short of the limit. The two frames after the
    // check bring it to about 2.03 s, which leaves room for rounding in the summed time.
    for (int i = 0; i < 59; ++i) world.RunFrame(1.0f / 30.0f);
    EXPECT_EQ(n->Signal(), reached);
    world.RunFrame(1.0f / 30.0f);
    world.RunFrame(1.0f / 30.0f);
    // The signal falls back to the stop material, not to the drive material that showed before the
    // checkpoint.
    EXPECT_EQ(n->Signal(), stop) << "after two seconds back to the resting signal";
    EXPECT_FALSE(n->CurrentlyUsingTimedMaterial());
}

TEST(SubmarinePieces, LampsFollowTheirCurves) {
    Engine::World world;
    Engine::GameObject* sub = Engine::GameObject::Create("Sub");
    auto* lamp = sub->AddComponent<Engine::Light>();
    // The lamp's own intensity stands for full brightness; the curves scale it between 0 and 2.
    lamp->intensity = 2.0f;
    auto* lights = sub->AddComponent<SubmarineLights>();
    lights->lightsToControl = {lamp};
    lights->lightCurveOn = Engine::Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    lights->lightCurveOff = Engine::Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    world.RunFrame(0.1f);
    // Lamps that were never switched on are dark from the first frame, whatever intensity they
    // were given.
    EXPECT_EQ(lamp->intensity, 0.0f);
    lights->IsOn = true;
    for (int i = 0; i < 10; ++i) world.RunFrame(0.1f);
    // Brightness() is a position in seconds along the curve, not a share of full light. Ten frames
    // make 1 s, but the position stops at the last key, 0.5, where the curve gives 1 and the lamp
    // 1 * 2 = 2.
    EXPECT_FLOAT_EQ(lights->Brightness(), 0.5f) << "held at the on-curve's last key";
    EXPECT_FLOAT_EQ(lamp->intensity, 2.0f);
    lights->IsOn = false;
    world.RunFrame(0.1f);
    // Switching off runs the position backwards: 0.5 - 0.1 = 0.4, where the off-curve gives 0.8.
    // Had it not been held at 0.5, the lamp would still be at full light here.
    EXPECT_NEAR(lamp->intensity, 0.8f * 2.0f, 1e-4f);
}

}  // namespace
}  // namespace Spatium

namespace Spatium {
namespace {

using namespace SubmarineTest;

// A missing object counts as not shown, and so does one whose destruction is already requested,
// even if it can still be found by name.
bool ShownNow(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    return object && object->activeInHierarchy() && !object->IsDestroyRequested();
}

TEST(AndroidUIControlSubmarine, TheControlsFollowTheAxisSetAndTheLight) {
    struct Case {
        AxisType axis;
        bool sliderAtAll;  // XZ has no right slider
        bool findWhenLit;  // only 3D turns the view to the target
        bool stickWhenLit;  // the planes hide the stick with the light on; 3D turns the view with it
    };
    for (const Case& k : {Case{AxisType::XY, true, false, false}, Case{AxisType::XZ, false, false, false},
                          Case{AxisType::XYZ, true, true, true}}) {
        Course c;
        c.run->axisType = k.axis;
        RegisterSubmarineTouchTemplates();
        // The scene is built either flat or in space, so XZ uses the flat one; the axis set in the
        // run data is what tells it from XY.
        c.Build(k.axis == AxisType::XYZ ? AxisType::XYZ : AxisType::XY);
        Engine::Templates::Instantiate(kSubmarineTouchControlsTemplate);
        c.Frames(2);
        const char* name = AxisTypeName(k.axis);
        EXPECT_TRUE(ShownNow("MovementStick")) << name;
        EXPECT_EQ(ShownNow("MovementSlider"), k.sliderAtAll) << name;
        // With the light off the find button is hidden for all three axis sets, even in 3D.
        EXPECT_FALSE(ShownNow("FindTargetButton")) << name;
        c.manager->ToggleCameraInit();
        c.Frames(2);
        // Lighting up takes the slider away in every case, so only the find button and the stick
        // depend on the axis set.
        EXPECT_FALSE(ShownNow("MovementSlider")) << name;
        EXPECT_EQ(ShownNow("FindTargetButton"), k.findWhenLit) << name;
        EXPECT_EQ(ShownNow("MovementStick"), k.stickWhenLit) << name;
    }
}

}  // namespace
}  // namespace Spatium
