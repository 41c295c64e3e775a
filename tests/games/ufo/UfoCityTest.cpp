// The city from a seed, the traffic schedule, the UFO's flight maths and the people on the mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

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
#include "games/ufo/HumanMovement.h"
#include "games/ufo/HumanSpawn.h"
#include "games/ufo/UfoMeshes.h"
#include "games/ufo/UfoMovement.h"

namespace Spatium {
namespace {

// The tests build a nine-block city from a seed, bake its walkable mesh when needed, and let
// people, cars and the UFO run on simulated time. The fixture owns the world, so its raw pointers
// are good only while it lives. Templates and surface are set before BuildCity, which reads them;
// people and cars come afterwards because they need the finished mesh. The flight maths is checked
// first as a plain function of velocity and input, then again through a rigid body between walls.
struct City {
    explicit City(std::int32_t seed, bool bake = true) {
        Engine::GameObject* root = Engine::GameObject::Create("City");
        surface = root->AddComponent<Engine::NavMeshSurface>();
        surface->buildSettings = Engine::BlockCity::BakeSettings();
        // Ground counts as not walkable by default, so only pieces given another area can carry
        // people and cars.
        surface->defaultArea = Engine::NavMeshAreas::kNotWalkable;
        builder = root->AddComponent<CityBuilder>();
        // Tests that compare only the arrangement leave the surface out and so skip the bake.
        if (bake) builder->surface = Engine::Handle<Engine::NavMeshSurface>(surface);
        builder->cityBlocks = CityLook::BlockTemplates();
        builder->cityEnvironmentWater = CityLook::Water;
        builder->cityEnvironmentWaterEdge = CityLook::WaterEdge;
        builder->cityEnvironmentGrass = CityLook::Grass;
        builder->cityEnvironmentGrassEdge = CityLook::GrassEdge;
        builder->BuildCity(seed);
    }
    Engine::World world;
    Engine::NavMeshSurface* surface = nullptr;
    CityBuilder* builder = nullptr;
};

TEST(UfoCity, ASeedBuildsTheSameCityAndAnotherSeedAnother) {
    // Each city below is a temporary that dies at the end of its statement, so the arrangement
    // must be copied out before then, and no two worlds exist at once.
    std::vector<int> first, again, other;
    { first = City(1234, false).builder->Arrangement(); }
    { again = City(1234, false).builder->Arrangement(); }
    { other = City(99, false).builder->Arrangement(); }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Sorting a copy removes the order and leaves the question whether the nine blocks are a
    // permutation of 0 to 8, with none repeated or left out.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "every template once";
}

TEST(UfoCity, UsesTheStringSeedWhenAsked) {
    Engine::World world;
    auto build = [](std::int32_t seed) {
        Engine::GameObject* root = Engine::GameObject::Create("City");
        auto* builder = root->AddComponent<CityBuilder>();
        builder->cityBlocks = CityLook::BlockTemplates();
        builder->useStringSeed = true;
        builder->stringSeed = 5;
        builder->BuildCity(seed);
        return builder->Arrangement();
    };
    // The seeds 1 and 2 differ, so equal arrangements mean that stringSeed replaced the argument.
    EXPECT_EQ(build(1), build(2));
}

TEST(UfoCity, PeopleAndCarsWalkTheBakedMesh) {
    City city(7);
    // Everything below walks on this mesh, so the test stops here if the bake gave none.
    ASSERT_NE(city.surface->navMesh(), nullptr);
    Engine::GameObject* spawnObject = Engine::GameObject::Create("HumanSpawn");
    auto* spawn = spawnObject->AddComponent<HumanSpawn>();
    // The mesh list also holds other shapes; the name is what picks out the people.
    for (const auto& mesh : UfoMeshes::All()) {
        if (mesh->name().find("Human") != std::string::npos) spawn->meshes.push_back(mesh);
    }
    spawn->humanNumbers = 20;
    spawn->SpawnHumans(1, 3);
    Engine::GameObject* carObject = Engine::GameObject::Create("CarSpawn");
    auto* cars = carObject->AddComponent<CarSpawn>(11u);
    cars->SpawnCars();
    // People of one group share one mesh; every person stands on the city's walkable ground.
    auto people = city.world.FindObjectsOfType<HumanMovement>();
    ASSERT_EQ(people.size(), 20u);
    std::set<const Engine::Mesh*> meshes;
    for (HumanMovement* person : people) {
        Engine::Transform* shape = person->gameObject()->transform()->Find("Model/HumanCollider/Shape");
        meshes.insert(shape->gameObject()->GetComponent<Engine::MeshRenderer>()->mesh.get());
        const glm::vec3 at = person->gameObject()->transform()->position();
        // The city reaches 15 units from the origin on both axes, so a larger coordinate would put
        // a person outside it.
        EXPECT_LE(std::abs(at.x), 15.0f);
        EXPECT_LE(std::abs(at.z), 15.0f);
    }
    EXPECT_EQ(meshes.size(), 1u) << "one group: everybody shares one mesh";
    // 30 s: the wanderers set off, the cars drive their lanes, timed cars come.
    std::vector<glm::vec3> start;
    for (HumanMovement* p : people) start.push_back(p->gameObject()->transform()->position());
    for (int i = 0; i < 1500; ++i) city.world.RunFrame(0.02f);
    int moved = 0;
    for (std::size_t k = 0; k < people.size(); ++k) {
        if (glm::length(people[k]->gameObject()->transform()->position() - start[k]) > 0.5f) ++moved;
    }
    // More than half of the twenty must have moved over 0.5 units; the rest may be standing or
    // have come back near their start.
    EXPECT_GT(moved, 10);
    for (CarMovement* car : city.world.FindObjectsOfType<CarMovement>()) {
        const glm::vec3 at = car->gameObject()->transform()->position();
        // Lanes run along x = -10, 0 and 10 and along z = -10 and 10, with 0.6 to either side. A
        // car at x = -9.7 is 0.3 off and passes; one at (5, 0) fails, since z = 0 is no lane.
        const bool onLane = std::abs(std::abs(at.x) - 10.0f) < 0.6f || std::abs(at.x) < 0.6f ||
                            std::abs(std::abs(at.z) - 10.0f) < 0.6f;
        EXPECT_TRUE(onLane) << car->gameObject()->name() << " at " << at.x << ", " << at.z;
    }
    // Extra cars: the first after 8 s, then every 2 or 3 s, twelve at most.
    ASSERT_FALSE(cars->Waits().empty());
    EXPECT_EQ(cars->Waits().front(), 8.0f);
    for (std::size_t k = 1; k < cars->Waits().size(); ++k) {
        EXPECT_TRUE(cars->Waits()[k] == 2.0f || cars->Waits()[k] == 3.0f);
    }
    // Another 30 s make 60 in all. Even with the longest waits the twelfth extra car is due after
    // 8 + 11 * 3 = 41 s, so the count has settled.
    for (int i = 0; i < 1500; ++i) city.world.RunFrame(0.02f);
    EXPECT_EQ(cars->CarSpawnIterationsCount(), 12);
    // The counter includes the cars placed at the start: 22 less the twelve timed ones leaves ten
    // from SpawnCars.
    EXPECT_EQ(cars->CarSpawnCounter(), 22);
}

TEST(UfoFlight, AcceleratesToTopSpeedAndIsDampedWithoutInput) {
    const UfoFlight flight;
    const glm::vec3 right(1, 0, 0), forward(0, 0, 1);
    glm::vec3 v(0.0f);
    v = flight.Step(v, {1, 0, 0}, right, forward, 0.02f);
    // The push accelerates by 7 units a second squared, so one step of 0.02 s adds 0.14; there is
    // no damping while input is given.
    EXPECT_NEAR(v.x, 7.0f * 0.02f, 1e-6f);
    // A diagonal push longer than 1 is shortened.
    const glm::vec3 d = flight.Step(glm::vec3(0.0f), {1, 0, 1}, right, forward, 0.02f);
    EXPECT_NEAR(glm::length(d), 0.14f, 1e-5f);
    // At 0.14 a step the limit of 5 is reached after about 36 steps, so 200 leave the speed
    // resting on the cap.
    for (int i = 0; i < 200; ++i) v = flight.Step(v, {1, 0, 0}, right, forward, 0.02f);
    EXPECT_NEAR(glm::length(v), 5.0f, 1e-5f);
    const glm::vec3 damped = flight.Step(v, glm::vec3(0.0f), right, forward, 0.02f);
    // Without input one step of 0.02 s keeps 0.9 to the power 0.7, about 93 percent, of the
    // velocity.
    EXPECT_NEAR(damped.x / v.x, std::pow(0.9f, 0.7f), 1e-6f);
    // Below 0.0001 it is no longer damped.
    const glm::vec3 slow(0.00009f, 0.0f, 0.0f);
    EXPECT_EQ(flight.Step(slow, glm::vec3(0.0f), right, forward, 0.02f), slow);
    // The UFO leans into its motion: a push to the right turns it about z, a push forward about x.
    EXPECT_EQ(flight.TiltTarget({1, 0, 0}), glm::vec3(0, 0, -15));
    EXPECT_EQ(flight.TiltTarget({0, 0, 1}), glm::vec3(15, 0, 0));
}

}  // namespace
}  // namespace Spatium

namespace Spatium {
namespace {

TEST(UfoPeople, WithTheColourBlindOptionEachColourWearsItsOwnShape) {
    Engine::World world;
    Engine::GameObject* spawnObject = Engine::GameObject::Create("HumanSpawn");
    auto* spawn = spawnObject->AddComponent<HumanSpawn>();
    for (const auto& mesh : UfoMeshes::All()) {
        if (mesh->name().find("Human") != std::string::npos) spawn->meshes.push_back(mesh);
    }
    spawn->colorBlindPatterns = true;
    spawn->humanNumbers = 10;
    spawn->SpawnHumans(5, 1);
    // Collects, for each person mesh, the set of mark meshes seen on its wearers, so both
    // directions of the pairing can be checked.
    std::map<std::string, std::set<const Engine::Mesh*>> marksByMesh;
    for (HumanMovement* person : world.FindObjectsOfType<HumanMovement>()) {
        Engine::Transform* shape = person->gameObject()->transform()->Find("Model/HumanCollider/Shape");
        // Find gives null for a missing child, and both results are dereferenced below, so the
        // test must stop rather than go on.
        ASSERT_NE(shape, nullptr);
        Engine::Transform* mark = shape->Find("ColourMark");
        ASSERT_NE(mark, nullptr);
        marksByMesh[shape->gameObject()->GetComponent<Engine::MeshRenderer>()->mesh->name()].insert(
            mark->gameObject()->GetComponent<Engine::MeshRenderer>()->mesh.get());
    }
    ASSERT_EQ(marksByMesh.size(), 5u);
    std::set<const Engine::Mesh*> all;
    for (const auto& [name, marks] : marksByMesh) {
        EXPECT_EQ(marks.size(), 1u) << name << ": one shape per colour";
        all.insert(*marks.begin());
    }
    // The check inside the loop would also pass if all colours wore the same mark; the union over
    // the colours rules that out.
    EXPECT_EQ(all.size(), 5u) << "five colours, five shapes";
}

}  // namespace
}  // namespace Spatium

namespace Spatium {
namespace {

TEST(UfoPeople, APersonLetGoHalfwayFallsAtFourUnitsASecondAndWalksOnFromThere) {
    City city(3);
    Engine::GameObject* spawnObject = Engine::GameObject::Create("HumanSpawn");
    auto* spawn = spawnObject->AddComponent<HumanSpawn>();
    spawn->meshes = {UfoMeshes::All()[1]};
    Engine::GameObject* person = spawn->SpawnHumanAtPosition({5.0f, 0.5f, 2.0f}, spawn->meshes[0], nullptr);
    // One frame lets the new person's components start before the test drives its states by hand.
    city.world.RunFrame(0.02f);
    auto* movement = person->GetComponent<HumanMovement>();
    auto* agent = person->GetComponent<Engine::NavMeshAgent>();
    Engine::Transform* body = person->transform()->Find("Model/HumanCollider");
    ASSERT_NE(body, nullptr);
    // Lifted 1 unit and drifted sideways over a roof, then let go.
    movement->StartHovering();
    // Only the body is moved, relative to the person; the root with its agent stays on the ground
    // until the landing.
    body->SetLocalPosition({0.6f, 1.0f, 0.0f});
    movement->StartFalling(body->gameObject());
    EXPECT_TRUE(agent->isStopped());
    for (int i = 0; i < 10; ++i) city.world.RunFrame(0.02f);
    // Ten frames are 0.2 s, so the body has dropped 0.8 and hangs at 0.2, still falling.
    EXPECT_NEAR(body->localPosition().y, 1.0f - 4.0f * 0.2f, 1e-3f);
    EXPECT_TRUE(movement->IsFalling());
    // The remaining 0.2 units take 0.05 s, about three frames; the others let the person land and
    // set off again.
    for (int i = 0; i < 10; ++i) city.world.RunFrame(0.02f);
    EXPECT_FALSE(movement->IsFalling());
    // On landing the sideways offset passes from the body to the root: the body returns to zero
    // and the root goes from x = 5 to about 5.6.
    EXPECT_EQ(body->localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(agent->isStopped()) << "walks on";
    EXPECT_TRUE(agent->isOnNavMesh()) << "landed on the walkable mesh";
    // The tolerance leaves room for the step to the nearest walkable ground and for the first
    // frames of walking.
    EXPECT_NEAR(person->transform()->position().x, 5.6f, 0.8f) << "from where it came down";
}

}  // namespace
}  // namespace Spatium

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "games/ufo/MapLimiter.h"

namespace Spatium {
namespace {

TEST(UfoFlight, TheRigidBodyStopsAtTheWallsAndDriftsToRestWithoutInput) {
    Engine::World world;
    Engine::GameObject* reference = Engine::GameObject::Create("Reference");
    // The limiter takes the size of the area from this scale: 30 units across puts the walls at
    // -15 and 15.
    reference->transform()->SetLocalScale(glm::vec3(30.0f));
    Engine::GameObject* limits = Engine::GameObject::Create("MapLimiter");
    limits->AddComponent<MapLimiter>()->reference = Engine::Handle<Engine::GameObject>(reference);
    Engine::GameObject* ufo = Engine::GameObject::Create("UFO");
    ufo->transform()->SetPosition({10.0f, 2.9f, 0.0f});
    auto* body = ufo->AddComponent<Engine::Rigidbody>();
    body->useGravity = false;
    // With the height frozen and gravity off the body moves only in the plane, which is why y must
    // still be 2.9 at the end.
    body->constraints = Engine::RigidbodyConstraints::FreezePositionY | Engine::RigidbodyConstraints::FreezeRotation;
    ufo->AddComponent<Engine::SphereCollider>()->radius = 0.85f;
    auto* movement = ufo->AddComponent<UfoMovement>();
    movement->inputOverride = glm::vec3(1.0f, 0.0f, 0.0f);
    float top = 0.0f;
    for (int i = 0; i < 150; ++i) {
        world.RunFrame(0.02f);
        // The maximum is kept over the whole run because the wall has taken the speed away by the
        // last frame. Reaching 5 needs about 1.8 units, and over 4 are free before the wall.
        top = std::max(top, glm::length(body->velocity()));
    }
    EXPECT_NEAR(top, 5.0f, 0.05f) << "top speed";
    const glm::vec3 at = ufo->transform()->position();
    EXPECT_LT(at.x, 15.0f) << "the wall stops it";
    // With its radius of 0.85 the sphere touches the wall when its centre is at 14.15, inside the
    // accepted range of 13.5 to 15.
    EXPECT_GT(at.x, 13.5f);
    EXPECT_NEAR(at.y, 2.9f, 1e-3f);
    // Half a second of push away from the wall gives a speed of about 3.5, so the damping that
    // follows has something to wear down.
    movement->inputOverride = glm::vec3(-1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 25; ++i) world.RunFrame(0.02f);
    movement->inputOverride = glm::vec3(0.0f);
    // From 3.5 the damping needs about 80 steps to get below 0.01, so 400 are ample. It fades the
    // speed by a factor and does not set it to zero, hence a bound and not an equality.
    for (int i = 0; i < 400; ++i) world.RunFrame(0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.01f) << "damped to rest";
}

}  // namespace
}  // namespace Spatium
