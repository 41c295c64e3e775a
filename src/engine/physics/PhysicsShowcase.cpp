/*
 * Builds a scene that shows falling bodies, a trigger volume and a ray query working together.
 * BuildShowcase sets up camera, light, static floor, ramp and post, then the zone, eight falling
 * bodies and the laser. After that two components react: ZoneLight counts volumes from the trigger
 * callbacks and recolours its material, while Laser casts a ray each LateUpdate and moves its line
 * and marker. Both fetch what they need in Awake, so the renderers and the marker child are put in
 * place before these components are added.
 */
#include "engine/physics/PhysicsShowcase.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {

const glm::vec4 kZoneEmpty{0.3f, 0.5f, 1.0f, 0.3f};
const glm::vec4 kZoneFull{0.2f, 1.0f, 0.35f, 0.45f};

// Counts the bodies inside its trigger volume (not the floor it stands on) and shows it by colour.
class ZoneLight : public Component {
public:
    void Awake() override { material_ = gameObject()->GetComponent<MeshRenderer>()->material(); }
    void OnTriggerEnter(Collider& other) override {
        // Volumes without a body, such as the floor the zone touches, are passed over here and in
        // the exit. Both must use the same test, or the count would drift. In this scene each
        // falling thing has one volume, so the count equals the bodies.
        if (other.attachedRigidbody()) Show(++inside_);
    }
    void OnTriggerExit(Collider& other) override {
        if (other.attachedRigidbody()) Show(--inside_);
    }
    int inside() const { return inside_; }

private:
    void Show(int inside) {
        // Any count above zero shows the full colour, so the zone turns back only when the last
        // body has left.
        if (material_) material_->color = inside > 0 ? kZoneFull : kZoneEmpty;
    }
    int inside_ = 0;
    std::shared_ptr<Material> material_;
};

// A ray along its object's forward axis, drawn up to the first solid thing it meets.
class Laser : public Component {
public:
    void Awake() override {
        line_ = gameObject()->GetComponent<LineRenderer>();
        // The marker is found by position: it must be the first child of the laser's object.
        marker_ = transform()->GetChild(0);
    }
    void LateUpdate() override {
        const glm::vec3 origin = transform()->position();
        const glm::vec3 direction = transform()->forward();
        RaycastHit hit;
        // Triggers are ignored so that the beam passes through the zone and stops at bodies or the
        // post. The reach of 40 is also the length drawn below when nothing is hit.
        const bool found = Physics::Raycast(origin, direction, hit, 40.0f, Physics::kDefaultRaycastLayers,
                                            QueryTriggerInteraction::Ignore);
        const glm::vec3 end = found ? hit.point : origin + direction * 40.0f;
        line_->SetPositions({origin, end});
        // Without a hit the marker is hidden, because the end of the line then lies in empty
        // space.
        marker_->gameObject()->SetActive(found);
        marker_->SetPosition(end);
    }

private:
    LineRenderer* line_ = nullptr;
    Transform* marker_ = nullptr;
};

void BuildShowcase(SceneLoad&) {
    // Starts from the default settings, so that nothing set by an earlier scene carries over; the
    // ambient light must follow it.
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.2f, 0.21f, 0.25f};

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 4.0f, -11.0f});
    cameraObject->transform()->LookAt({0.3f, 1.3f, 0.0f});
    cameraObject->AddComponent<Camera>()->backgroundColor = {0.12f, 0.14f, 0.2f, 1.0f};

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>(LightType::Directional)->intensity = 0.9f;

    GameObject* floor = Solid("Floor", Primitives::Box({20.0f, 1.0f, 8.0f}), Material::Lit({0.5f, 0.5f, 0.52f, 1.0f}),
                              {0.0f, -0.5f, 0.0f});
    // The sizes go into mesh and volume, not into the transform's scale, so both are given the
    // same numbers. The floor's centre lies at -0.5 with a height of 1, which puts its top at y =
    // 0.
    floor->AddComponent<BoxCollider>()->size = {20.0f, 1.0f, 8.0f};

    const glm::vec3 rampSize{6.5f, 0.3f, 3.0f};
    GameObject* ramp = Solid("Ramp", Primitives::Box(rampSize), Material::Lit({0.75f, 0.6f, 0.4f, 1.0f}), {-2.6f, 2.3f, 0.0f});
    ramp->transform()->SetEulerAngles({0.0f, 0.0f, -30.0f});  // high on the left
    ramp->AddComponent<BoxCollider>()->size = rampSize;
    // Centred at y = 0.35, the post stands on the floor and reaches up to 0.7 below the ramp's low
    // end. Its right face at x = 0 is where the laser ends while nothing blocks it.
    const glm::vec3 postSize{0.4f, 0.7f, 0.4f};
    GameObject* post = Solid("Post", Primitives::Box(postSize), Material::Lit({0.55f, 0.45f, 0.35f, 1.0f}), {-0.2f, 0.35f, 0.0f});
    post->AddComponent<BoxCollider>()->size = postSize;

    auto zoneMaterial = Material::Unlit(kZoneEmpty, "Zone");
    zoneMaterial->renderMode = RenderMode::Transparent;
    // The zone spans x from 1.5 to 4.5 and y from 0 to 1.6, beyond the ramp's low end, where the
    // bodies slide to.
    const glm::vec3 zoneSize{3.0f, 1.6f, 3.0f};
    GameObject* zone = Solid("Zone", Primitives::Box(zoneSize), zoneMaterial, {3.0f, 0.8f, 0.0f});
    auto* zoneVolume = zone->AddComponent<BoxCollider>();
    zoneVolume->size = zoneSize;
    zoneVolume->isTrigger = true;
    zone->AddComponent<ZoneLight>();

    // Things that fall: six boxes, a ball and a capsule, dropped above the ramp's high end.
    Random random(42);
    const glm::vec4 colours[] = {{0.9f, 0.3f, 0.3f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.8f, 0.4f, 1},
                                 {0.35f, 0.6f, 0.95f, 1}, {0.8f, 0.4f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    for (int i = 0; i < 6; ++i) {
        // Each box starts 0.9 above the one before, from 4.8 up to 9.3, which is more than its
        // side of 0.6. The ball at 10.5 and the capsule at 12 follow above them.
        const glm::vec3 p(random.Range(-4.6f, -3.4f), 4.8f + static_cast<float>(i) * 0.9f, random.Range(-0.7f, 0.7f));
        GameObject* box = Solid("Box", Primitives::Box(glm::vec3(0.6f)), Material::Lit(colours[i]), p);
        box->transform()->SetEulerAngles({random.Range(0.0f, 40.0f), random.Range(0.0f, 90.0f), 0.0f});
        box->AddComponent<BoxCollider>()->size = glm::vec3(0.6f);
        box->AddComponent<Rigidbody>();
    }
    GameObject* ball = Solid("Ball", Primitives::Sphere(0.35f), Material::Lit({0.95f, 0.5f, 0.2f, 1.0f}), {-4.2f, 10.5f, 0.3f});
    ball->AddComponent<SphereCollider>()->radius = 0.35f;
    ball->AddComponent<Rigidbody>();
    GameObject* capsule = Solid("Capsule", Primitives::Capsule(0.25f, 1.0f), Material::Lit({0.4f, 0.9f, 0.9f, 1.0f}),
                                {-3.8f, 12.0f, -0.4f});
    capsule->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* capsuleVolume = capsule->AddComponent<CapsuleCollider>();
    capsuleVolume->radius = 0.25f;
    // The height counts the round caps: 1.0 with a radius of 0.25 leaves a straight part of 0.5.
    capsuleVolume->height = 1.0f;
    capsule->AddComponent<Rigidbody>();

    // The laser: low from the right through the zone, towards the ramp's post.
    GameObject* laser = GameObject::Create("Laser");
    laser->transform()->SetPosition({7.0f, 0.3f, 0.0f});
    // The target has the same height as the laser, so the ray runs level at y = 0.3, under the
    // ramp's edge and into the post.
    laser->transform()->LookAt({-1.0f, 0.3f, 0.0f});
    auto* beam = laser->AddComponent<LineRenderer>();
    beam->startWidth = beam->endWidth = 0.05f;
    beam->startColor = beam->endColor = {1.0f, 0.15f, 0.1f, 1.0f};
    // The marker gets no volume here, so it does not give the ray something of its own to hit.
    Solid("LaserHit", Primitives::Sphere(0.1f), Material::Unlit({1.0f, 0.2f, 0.1f, 1.0f}), {0.0f, 0.0f, 0.0f})
        ->transform()
        ->SetParent(laser->transform(), false);
    laser->AddComponent<Laser>();
}

}  // namespace

void RegisterPhysicsShowcaseScene(World& world) { world.RegisterScene(kPhysicsShowcaseScene, BuildShowcase); }

}  // namespace Engine
