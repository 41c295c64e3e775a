// The town's life: people walk with their legs by the ground they cover, stand still when they
// stop, hang in the beam and fall with their arms out; cars wear bodies a randomizer chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/BlockCity.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "games/ufo/CarSpawn.h"
#include "games/ufo/CityBuilder.h"
#include "games/ufo/HumanFigure.h"
#include "games/ufo/HumanGait.h"
#include "games/ufo/HumanMovement.h"
#include "games/ufo/HumanSpawn.h"
#include "games/ufo/UfoMeshes.h"

namespace Spatium {
namespace {

using Mode = HumanGait::Mode;

// Gathered over the steps of one Walk. Both flags start true and are and-ed with each step's
// check, so a single bad step leaves them false to the end.
struct GaitRun {
    float cycles = 0.0f;
    float widestLeg = 0.0f;
    bool legsOpposite = true, armsAgainstLegs = true;
};

// Steps the gait at 30 steps a second, so 3 s are 90 steps. The gait comes in by reference and
// keeps its pose and cycle count between calls; tests chain calls to carry it from one state into
// the next. The result covers this call alone: cycles is the growth since the start, and the
// widest leg begins again at zero.
GaitRun Walk(HumanGait& gait, float seconds, float speed, Mode mode = Mode::Ground) {
    GaitRun run;
    const float before = gait.cycles();
    for (int i = 0; i < static_cast<int>(seconds * 30.0f); ++i) {
        gait.Step(1.0f / 30.0f, speed, mode);
        const HumanGait::Pose& p = gait.pose();
        run.widestLeg = std::max(run.widestLeg, std::abs(p.legL));
        // Asks for the exact mirror value, with no tolerance. Standing passes too, since 0 equals
        // -0.
        run.legsOpposite = run.legsOpposite && p.legL == -p.legR;
        // A product at or below zero means arm and leg of one side do not swing the same way; a
        // limb at zero passes.
        run.armsAgainstLegs = run.armsAgainstLegs && p.armL * p.legL <= 0.0f && p.armR * p.legR <= 0.0f;
    }
    run.cycles = gait.cycles() - before;
    return run;
}

TEST(UfoWalk, StepsFollowTheGroundCoveredAndTheLegsSwingInTurn) {
    struct Case {
        float speed;
        float cycles;      // in 3 s: distance / stride
        float widestLeg;   // degrees
    } cases[] = {
        {0.55f, 3.0f, HumanGait::kSwing},               // the people's walking speed
        {0.275f, 1.5f, HumanGait::kSwing * 0.275f / HumanGait::kFullStride},  // half as fast: half the steps, shorter
        {0.0f, 0.0f, 0.0f},                              // standing
    };
    // Worked through: 0.55 for 3 s covers 1.65, and 3 cycles make that 0.55 a cycle. At 0.275 the
    // distance is 0.825, so 1.5 cycles, and the expected swing shrinks in proportion to the speed.
    for (const Case& c : cases) {
        HumanGait gait;
        Walk(gait, 1.0f, c.speed);  // into the stride
        // A second call measures afresh, so whatever the legs did while getting up to speed is
        // left out of the widest swing and the cycle count.
        const GaitRun run = Walk(gait, 3.0f, c.speed);
        EXPECT_NEAR(run.cycles, c.cycles, 0.02f) << "speed " << c.speed;
        // A whole degree of tolerance, because the pose is sampled 30 times a second and no sample
        // need fall on the very peak of the swing.
        EXPECT_NEAR(run.widestLeg, c.widestLeg, 1.0f) << "speed " << c.speed;
        EXPECT_TRUE(run.legsOpposite) << "speed " << c.speed;
        EXPECT_TRUE(run.armsAgainstLegs) << "speed " << c.speed;
        EXPECT_EQ(gait.AtRest(), c.speed == 0.0f);
    }
    HumanGait quick;
    // The rate multiplies the steps taken over the same ground: 3 cycles x 1.1 = 3.3 in 3 s.
    quick.rate = 1.1f;
    Walk(quick, 1.0f, 0.55f);
    EXPECT_NEAR(Walk(quick, 3.0f, 0.55f).cycles, 3.3f, 0.02f) << "the person's playback rate";
}

// One gait goes through all the phases, so each phase starts from the pose the last one left.
// Reordering them changes which transitions are tested.
TEST(UfoWalk, StopsHangsFallsAndStandsAgain) {
    HumanGait gait;
    Walk(gait, 2.0f, 0.55f);
    ASSERT_FALSE(gait.AtRest());
    // Stopped: the feet come together within a second and stay.
    Walk(gait, 1.0f, 0.0f);
    EXPECT_TRUE(gait.AtRest());
    // A default-made pose is the standing pose. Equality is asked for, so the legs must arrive at
    // rest and not merely come close.
    EXPECT_EQ(gait.pose(), HumanGait::Pose{});
    // Lifted: arms up, legs dangling, no walking whatever the speed says.
    const float cycles = gait.cycles();
    const GaitRun hanging = Walk(gait, 1.0f, 0.55f, Mode::Hanging);
    // Walking speed is passed in while hanging, yet the cycle count must stay frozen: the mode
    // outranks the speed.
    EXPECT_EQ(gait.cycles(), cycles);
    EXPECT_GT(gait.pose().armRaise, 130.0f);
    // The widest leg is taken from the first hanging step on, so the way into the pose is held to
    // this limit as well.
    EXPECT_LT(hanging.widestLeg, 15.0f);
    EXPECT_EQ(gait.pose().dip, 0.0f);
    // Dropped: the arms fly out lower and the legs spread.
    Walk(gait, 1.0f, 0.0f, Mode::Falling);
    // Hanging has to raise the arms above 130 and falling has to keep them between 95 and 125. The
    // ranges do not overlap, so one pose cannot pass for the other.
    EXPECT_GT(gait.pose().armRaise, 95.0f);
    EXPECT_LT(gait.pose().armRaise, 125.0f);
    EXPECT_GT(gait.pose().legSpread, 12.0f);
    // Landed: standing again.
    Walk(gait, 1.0f, 0.0f);
    EXPECT_TRUE(gait.AtRest());
    EXPECT_EQ(gait.pose(), HumanGait::Pose{});
}

// A world with a built city in it, for tests that need people walking on real streets. The world
// member is constructed before the constructor's body runs, so the objects created there already
// have a world to belong to. The surface and the builder are fully set up before BuildCity is
// called.
struct City {
    explicit City(std::int32_t seed) {
        Engine::GameObject* root = Engine::GameObject::Create("City");
        auto* surface = root->AddComponent<Engine::NavMeshSurface>();
        surface->buildSettings = Engine::BlockCity::BakeSettings();
        surface->defaultArea = Engine::NavMeshAreas::kNotWalkable;
        auto* builder = root->AddComponent<CityBuilder>();
        builder->surface = Engine::Handle<Engine::NavMeshSurface>(surface);
        builder->cityBlocks = CityLook::BlockTemplates();
        builder->BuildCity(seed);
    }
    Engine::World world;
};

// Degrees in -180 .. 180.
float Signed(float degrees) { return std::remainder(degrees, 360.0f); }

// Size of the left leg's swing in degrees, whichever way it points: an Euler angle of 330 is read
// as -30 and gives 30. A missing leg gives -1, which no real swing can be.
float LegSwing(HumanMovement* person) {
    Engine::Transform* leg = person->gameObject()->transform()->Find("Model/HumanCollider/LegL");
    return leg ? std::abs(Signed(leg->localEulerAngles().x)) : -1.0f;
}

TEST(UfoPeople, WalkersSwingTheirLegsStandersStandAndTheLiftedHang) {
    City city(7);
    Engine::GameObject* spawnObject = Engine::GameObject::Create("HumanSpawn");
    auto* spawn = spawnObject->AddComponent<HumanSpawn>();
    for (const auto& mesh : UfoMeshes::All()) {
        // The spawner gets the meshes whose name contains "Human"; renaming a mesh in UfoMeshes
        // can therefore leave it out here.
        if (mesh->name().find("Human") != std::string::npos) spawn->meshes.push_back(mesh);
    }
    spawn->humanNumbers = 12;
    spawn->SpawnHumans(3, 5);
    auto people = city.world.FindObjectsOfType<HumanMovement>();
    ASSERT_EQ(people.size(), 12u);
    // Every person is drawn from the same parts: the crowd's legs are one instanced draw, and
    // arms and cap wear the torso's colour.
    std::set<const void*> legMeshes, legPaints;
    // The sets hold addresses, so they count distinct objects and not equal-looking ones. Twelve
    // people sharing one leg mesh and one leg material leave one entry in each set.
    for (HumanMovement* person : people) {
        Engine::Transform* body = person->gameObject()->transform()->Find("Model/HumanCollider");
        ASSERT_NE(body, nullptr);
        const auto* torso = body->Find("Shape")->gameObject()->GetComponent<Engine::MeshRenderer>();
        for (const char* part : {"ArmL", "ArmR", "Cap"}) {
            Engine::Transform* t = body->Find(part);
            ASSERT_NE(t, nullptr) << part;
            EXPECT_EQ(t->gameObject()->GetComponent<Engine::MeshRenderer>()->material(), torso->material()) << part;
        }
        const auto* leg = body->Find("LegL")->gameObject()->GetComponent<Engine::MeshRenderer>();
        legMeshes.insert(leg->mesh.get());
        legPaints.insert(leg->material().get());
    }
    EXPECT_EQ(legMeshes.size(), 1u);
    EXPECT_EQ(legPaints.size(), 1u);

    int walkersSeen = 0, standersSeen = 0;
    // 600 frames at 30 a second are 20 s of town life, time for people both to walk and to stand.
    for (int i = 0; i < 600; ++i) {
        city.world.RunFrame(1.0f / 30.0f);
        for (HumanMovement* person : people) {
            auto* agent = person->gameObject()->GetComponent<Engine::NavMeshAgent>();
            const float speed = glm::length(agent->velocity());
            // 0.4 lies below the walking speed of 0.55, so people at their pace count as walkers.
            // A leg at exactly zero is passed over, as it shows no swing.
            if (speed > 0.4f && person->Gait().pose().legL != 0.0f) {
                ++walkersSeen;
                EXPECT_LE(LegSwing(person), HumanGait::kSwing + 0.5f);
            }
            if (person->Gait().AtRest()) {
                ++standersSeen;
                EXPECT_LT(LegSwing(person), 1e-3f) << "a standing person's legs hang straight";
            }
        }
    }
    // The checks inside the loop run under conditions. These counts prove that they ran at all,
    // for walkers and for standers.
    EXPECT_GT(walkersSeen, 0);
    EXPECT_GT(standersSeen, 0);
    // In the beam the person hangs with its arms raised and stops walking.
    HumanMovement* lifted = people.front();
    lifted->StartHovering();
    // One second in the beam, the same time the gait test gives the hanging pose to build up.
    for (int i = 0; i < 30; ++i) city.world.RunFrame(1.0f / 30.0f);
    Engine::Transform* arm = lifted->gameObject()->transform()->Find("Model/HumanCollider/ArmR");
    // The gait's arm raise arrives on the arm's z axis. Signed brings it into -180 .. 180 first,
    // so a small negative angle such as -10, read as 350, does not pass as raised.
    EXPECT_GT(Signed(arm->localEulerAngles().z), 120.0f);
    EXPECT_EQ(lifted->gameObject()->transform()->Find("Model")->localPosition(), glm::vec3(0.0f))
        << "the body hangs from its rest place, which the fall measures from";
}

// The body choice of each car: its mesh and paint.
std::vector<std::pair<const void*, const void*>> Looks(std::uint32_t seed, bool bodies, std::vector<float>* waits) {
    // A fresh world for each call, gone on return, so two runs share no cars and can be compared.
    Engine::World world;
    Engine::GameObject* object = Engine::GameObject::Create("CarSpawn");
    auto* cars = object->AddComponent<CarSpawn>(seed);
    // Without bodies the spawner keeps its own default list, which lets a caller compare the waits
    // of both variants under one seed.
    if (bodies) cars->carBodies = UfoMeshes::CarBodies();
    cars->SpawnCars();
    // 450 frames of 0.1 s, 45 s in all, so the cars have time to appear before they are counted.
    for (int i = 0; i < 45 * 10; ++i) world.RunFrame(0.1f);
    if (waits) *waits = cars->Waits();
    std::vector<std::pair<const void*, const void*>> out;
    for (CarMovement* car : world.FindObjectsOfType<CarMovement>()) {
        Engine::Transform* body = car->gameObject()->transform()->Find("Body");
        if (!body) continue;
        const auto* r = body->gameObject()->GetComponent<Engine::MeshRenderer>();
        // The addresses serve as identities and are not followed after the world has gone.
        // Comparing them between runs relies on CarBodies handing out the same meshes and
        // materials each time.
        out.emplace_back(r->mesh.get(), r->material().get());
    }
    return out;
}

TEST(UfoTraffic, CarsWearRandomBodiesThatASeedRepeatsAndThatLeaveTheScheduleAlone) {
    std::vector<float> waitsWithBodies, waitsWithout;
    const auto looks = Looks(11u, true, &waitsWithBodies);
    ASSERT_EQ(looks.size(), 22u);
    std::set<const void*> shapes, paints;
    for (const auto& [mesh, paint] : looks) {
        const auto& choices = UfoMeshes::CarBodies();
        const bool known = std::any_of(choices.begin(), choices.end(), [&](const MeshRandomizer::Choice& c) {
            // Mesh and paint must match within one choice. A known mesh in another choice's paint
            // fails.
            return c.mesh.get() == mesh && c.materials.front().get() == paint;
        });
        EXPECT_TRUE(known) << "every body is one of the choices, in its own paint";
        shapes.insert(mesh);
        paints.insert(paint);
    }
    EXPECT_GE(shapes.size(), 3u);
    EXPECT_GE(paints.size(), 4u);
    // The vectors are compared in order, so the same cars must wear the same looks, not just the
    // same mix.
    EXPECT_EQ(Looks(11u, true, nullptr), looks) << "a seed repeats the traffic's looks";
    EXPECT_NE(Looks(12u, true, nullptr), looks);
    // Same seed, no bodies. If choosing a body took a number from the stream that times the cars,
    // the waits after it would shift and differ from the first run.
    Looks(11u, false, &waitsWithout);
    EXPECT_EQ(waitsWithBodies, waitsWithout) << "choosing looks draws nothing from the schedule's stream";
}

}  // namespace
}  // namespace Spatium
