// spatium_physics_bench [--steps N]
// The UFO scene's physics load: the UFO's rigid body between 4 walls and 12 stop bands, 61 person
// capsule triggers moved every step, 22 kinematic car boxes, the beam trigger under the UFO, and
// the city's static meshes (ground tiles and blocks). Steps it N times (1000) with frames of one
// fixed step each and prints the median and 90th-percentile microseconds per physics step
// (the movers' FixedUpdate, the Bullet step, transform sync and the contact callbacks).
// Tiles are flat quads, blocks boxes; people walk the open tiles. It runs twice: as built (every person's trigger volume also
// meets the ground it stands on), and with the city on a layer that people do not meet.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"

namespace {

using namespace Engine;

constexpr float kCity = 60.0f;  // the city spans -30..30 on X and Z
constexpr int kPeople = 61;
constexpr int kCars = 22;
constexpr int kStopBands = 12;

// A person: walks a circle, as an agent moves its object's transform.
class Walker : public Component {
public:
    Walker(glm::vec3 centre, float radius, float phase) : centre_(centre), radius_(radius), phase_(phase) {}
    void FixedUpdate() override {
        phase_ += Time::deltaTime() * 1.5f / radius_;
        transform()->SetPosition(centre_ + glm::vec3(std::cos(phase_), 0.0f, std::sin(phase_)) * radius_);
    }

private:
    glm::vec3 centre_;
    float radius_;
    float phase_;
};

// A car: drives back and forth along a street through MovePosition.
class Car : public Component {
public:
    Car(glm::vec3 start, glm::vec3 end) : start_(start), end_(end) {}
    void FixedUpdate() override {
        t_ += Time::deltaTime() * 0.1f;
        const float s = 0.5f - 0.5f * std::cos(t_ * 6.2831853f);
        GetComponentBody()->MovePosition(start_ + (end_ - start_) * s);
    }

private:
    Rigidbody* GetComponentBody() { return body_ ? body_ : (body_ = gameObject()->GetComponent<Rigidbody>()); }
    glm::vec3 start_;
    glm::vec3 end_;
    float t_ = 0.0f;
    Rigidbody* body_ = nullptr;
};

// The UFO: steered in a slow figure of eight by velocity, as its movement script does.
class Ufo : public Component {
public:
    void FixedUpdate() override {
        t_ += Time::deltaTime();
        auto* body = gameObject()->GetComponent<Rigidbody>();
        body->SetVelocity({5.0f * std::cos(t_ * 0.3f), 0.0f, 5.0f * std::sin(t_ * 0.6f)});
    }

private:
    float t_ = 0.0f;
};

// Counts the beam's visitors, as the beam's script does.
class Beam : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
    int inside = 0;
};

void Solid(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(position);
    o->AddComponent<BoxCollider>()->size = size;
}

constexpr int kCityLayer = 10;
constexpr int kPeopleLayer = 11;

void BuildCity(Random& random) {
    // Ground: 10×10 tiles of 6 units, each a mesh; blocks on every other tile.
    auto tile = Primitives::Plane(6.0f, 1);
    auto block = Primitives::Box(glm::vec3(1.0f));
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z) {
            const glm::vec3 p(-27.0f + x * 6.0f, 0.0f, -27.0f + z * 6.0f);
            GameObject* ground = GameObject::Create("Tile");
            ground->transform()->SetPosition(p);
            ground->SetLayer(kCityLayer);
            ground->AddComponent<MeshCollider>()->sharedMesh = tile;
            if ((x + z) % 2 == 0) {
                GameObject* b = GameObject::Create("Block");
                const float h = random.Range(2.0f, 8.0f);
                b->transform()->SetPosition(p + glm::vec3(0.0f, h * 0.5f, 0.0f));
                b->transform()->SetLocalScale({3.0f, h, 3.0f});
                b->SetLayer(kCityLayer);
                b->AddComponent<MeshCollider>()->sharedMesh = block;
            }
        }
    }
    // The map's walls and the stop bands inside them.
    const float half = kCity * 0.5f;
    Solid("WallN", {0, 10, half + 0.5f}, {kCity + 2, 20, 1});
    Solid("WallS", {0, 10, -half - 0.5f}, {kCity + 2, 20, 1});
    Solid("WallE", {half + 0.5f, 10, 0}, {1, 20, kCity + 2});
    Solid("WallW", {-half - 0.5f, 10, 0}, {1, 20, kCity + 2});
    for (int i = 0; i < kStopBands; ++i) {
        const float along = -25.0f + static_cast<float>(i % 6) * 10.0f;
        const bool ns = i < 6;
        Solid("StopBand", ns ? glm::vec3(along, 6, half - 2.0f) : glm::vec3(half - 2.0f, 6, along),
              ns ? glm::vec3(4, 0.5f, 0.5f) : glm::vec3(0.5f, 0.5f, 4));
    }
}

void BuildMovers(Random& random) {
    for (int i = 0; i < kPeople; ++i) {
        GameObject* root = GameObject::Create("Human");
        GameObject* body = GameObject::Create("Body", root->transform());
        GameObject* colliderObject = GameObject::Create("HumanCollider", body->transform());
        colliderObject->SetLayer(kPeopleLayer);
        colliderObject->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
        auto* capsule = colliderObject->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->isTrigger = true;
        // People walk the open tiles between the blocks (their paths never cross a building).
        int x = random.Range(0, 10);
        const int z = random.Range(0, 10);
        if ((x + z) % 2 == 0) x = (x + 1) % 10;
        const glm::vec3 centre(-27.0f + x * 6.0f, 0.0f, -27.0f + z * 6.0f);
        root->AddComponent<Walker>(centre, random.Range(0.5f, 2.2f), random.Range(0.0f, 6.28f));
    }
    for (int i = 0; i < kCars; ++i) {
        GameObject* car = GameObject::Create("Car");
        const float lane = -27.0f + static_cast<float>(i % 11) * 5.4f;
        const bool alongX = i < 11;
        const glm::vec3 start = alongX ? glm::vec3(-28, 0.6f, lane) : glm::vec3(lane, 0.6f, -28);
        const glm::vec3 end = alongX ? glm::vec3(28, 0.6f, lane) : glm::vec3(lane, 0.6f, 28);
        car->transform()->SetPosition(start);
        car->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.0f};
        car->AddComponent<Rigidbody>()->isKinematic = true;
        car->AddComponent<Car>(start, end);
    }
    GameObject* ufo = GameObject::Create("Ufo");
    ufo->SetTag("Player");
    ufo->transform()->SetPosition({0, 6, 0});
    auto* hull = ufo->AddComponent<SphereCollider>();
    hull->radius = 1.2f;
    auto* rb = ufo->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    ufo->AddComponent<Ufo>();
    GameObject* beam = GameObject::Create("Beam", ufo->transform());
    beam->transform()->SetLocalPosition({0, -3, 0});
    auto* beamVolume = beam->AddComponent<CapsuleCollider>();
    beamVolume->radius = 1.5f;
    beamVolume->height = 6.0f;
    beamVolume->isTrigger = true;
    beam->AddComponent<Beam>();
}

void RunLoad(int steps, bool peopleMeetCity) {
    World world;
    if (!peopleMeetCity) world.Subsystem<PhysicsWorld>().IgnoreLayerCollision(kCityLayer, kPeopleLayer, true);
    Random random(18);
    BuildCity(random);
    BuildMovers(random);
    world.RunFrame(Time::kFixedDeltaTime);  // starts, first sync and step

    // Wall time, and this thread's processor time (which a busy shared machine disturbs less).
    std::vector<double> wall;
    std::vector<double> cpu;
    wall.reserve(static_cast<std::size_t>(steps));
    cpu.reserve(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        timespec c0{};
        timespec c1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
        const auto start = std::chrono::steady_clock::now();
        world.RunFrame(Time::kFixedDeltaTime);
        const auto end = std::chrono::steady_clock::now();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
        wall.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        cpu.push_back(static_cast<double>(c1.tv_sec - c0.tv_sec) * 1e6 + static_cast<double>(c1.tv_nsec - c0.tv_nsec) * 1e-3);
    }
    auto percentile = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    PhysicsWorld& physics = world.Subsystem<PhysicsWorld>();
    std::printf("ufo physics load (%zu volumes, %d people, %d cars%s), %d steps: median %.1f us/step (processor %.1f us), "
                "p90 %.1f us/step, %zu touching pairs at the end (goal: median under 300 us)\n",
                physics.colliders().size(), kPeople, kCars, peopleMeetCity ? "" : ", people and city apart",
                steps, percentile(wall, 0.5), percentile(cpu, 0.5), percentile(wall, 0.9), physics.contacts().count());
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 1000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--steps") steps = std::max(1, std::atoi(argv[i + 1]));
    }
    RunLoad(steps, true);
    RunLoad(steps, false);
    return 0;
}
