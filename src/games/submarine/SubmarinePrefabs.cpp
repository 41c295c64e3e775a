/*
 * Builds the game's objects in code from primitive shapes: checkpoints with their reference areas,
 * obstacles and the submarine, and registers the course pieces as templates. A flag picks 2D or 3D
 * colliders, while the pictures stay largely the same. Colliders sit on the outer object and
 * pictures on its children, so a picture can be scaled or turned without changing what is hit.
 * Layers decide what shows in the dark: the submarine's parts and a mine's lamp are put on the two
 * layers the camera keeps without light, and the rest is left on layer 0.
 */
#include "games/submarine/SubmarinePrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "games/submarine/SubmarineCourse.h"
#include "games/submarine/SubmarineGameManager.h"
#include "games/submarine/SubmarinePieces.h"

namespace Spatium {
namespace {

using Engine::GameObject;
using Engine::Material;

// The target's number sorts after any course's checkpoints.
constexpr std::int32_t kTargetNumber = 1000;

// Adds the layer to the engine's helper of the same name. A part made without one lands on layer 0
// and so shows only with the light.
GameObject* Solid(Engine::Transform* parent, const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                  std::shared_ptr<Material> material, const glm::vec3& position = glm::vec3(0.0f), int layer = 0) {
    GameObject* object = Engine::Solid(name, std::move(mesh), std::move(material), position, parent);
    object->SetLayer(layer);
    return object;
}

std::shared_ptr<Material> Glow(const glm::vec4& color, const std::string& name) {
    auto material = Material::Unlit(color, name);
    // Colours with an alpha below 1, such as the area edge at 0.35, need the transparent mode to
    // blend; an alpha of 1 keeps the mode the material came with.
    if (color.a < 1.0f) material->renderMode = Engine::RenderMode::Transparent;
    return material;
}

}  // namespace

// The box is centred on the area, so an edge of 10 reaches from -5 to 5 on each axis. It is a
// trigger and reports the submarine without blocking it.
GameObject* BuildReferenceArea(Engine::Transform* parent, const std::string& name, float edge, bool is3D) {
    GameObject* area = GameObject::Create(name, parent);
    if (is3D) {
        auto* box = area->AddComponent<Engine::BoxCollider>();
        box->size = glm::vec3(edge);
        box->isTrigger = true;
    } else {
        auto* box = area->AddComponent<Engine::BoxCollider2D>();
        box->size = glm::vec2(edge);
        box->isTrigger = true;
    }
    // The area's outline shows with the light: four thin bars (twelve edges in 3D would clutter).
    auto edgeMaterial = Glow({0.35f, 0.75f, 0.95f, 0.35f}, "AreaEdge");
    // The bars are centred on the border: with an edge of 10 the top bar runs at y = 5 and covers
    // 4.97 to 5.03.
    const float h = edge / 2.0f;
    const float t = 0.06f;
    // In the planes the bars are set 0.4 off the plane along the area's z; in 3D the block below
    // gives them their depth.
    const float depth = is3D ? 0.0f : 0.4f;
    Solid(area->transform(), "EdgeTop", Engine::Primitives::Box({edge, t, t}), edgeMaterial, {0, h, depth});
    Solid(area->transform(), "EdgeBottom", Engine::Primitives::Box({edge, t, t}), edgeMaterial, {0, -h, depth});
    Solid(area->transform(), "EdgeLeft", Engine::Primitives::Box({t, edge, t}), edgeMaterial, {-h, 0, depth});
    Solid(area->transform(), "EdgeRight", Engine::Primitives::Box({t, edge, t}), edgeMaterial, {h, 0, depth});
    // The four bars become the face at z = -h, and a fifth marks the top of the opposite face.
    // With an edge of 10 they lie at z = -5 and the fifth at y = 5, z = 5, which replaces the
    // position it was created with. The bars are looked up by name, so a name changed above must
    // be changed here too.
    if (is3D) {
        Solid(area->transform(), "EdgeTopBack", Engine::Primitives::Box({edge, t, t}), edgeMaterial, {0, h, edge});
        area->transform()->Find("EdgeTopBack")->SetLocalPosition({0, h, h});
        area->transform()->Find("EdgeTop")->SetLocalPosition({0, h, -h});
        area->transform()->Find("EdgeBottom")->SetLocalPosition({0, -h, -h});
        area->transform()->Find("EdgeLeft")->SetLocalPosition({-h, 0, -h});
        area->transform()->Find("EdgeRight")->SetLocalPosition({h, 0, -h});
    }
    return area;
}

GameObject* BuildCheckpoint(Engine::Transform* parent, bool is3D, bool target, float radius) {
    GameObject* checkpoint = GameObject::Create(target ? "Target" : "Checkpoint", parent);
    auto* trackable = checkpoint->AddComponent<Trackable>();
    // Only the target is numbered here; a caller that builds an ordinary checkpoint sets its
    // number itself, as BuildSubmarineLevel does.
    if (target) trackable->Number(kTargetNumber);
    if (is3D) {
        auto* sphere = checkpoint->AddComponent<Engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = radius;
    } else {
        auto* circle = checkpoint->AddComponent<Engine::CircleCollider2D>();
        circle->isTrigger = true;
        circle->radius = radius;
    }
    // A ring of radius 1, scaled to the catch radius; in the planes it faces the camera.
    GameObject* ring = GameObject::Create("Ring", checkpoint->transform());
    // The scale belongs to the ring alone. On the checkpoint itself it would also enlarge the
    // collider, which already has the radius, and the reference area. A radius of 2 gives a
    // collider of 2 and a torus of 1 scaled to 2.
    ring->transform()->SetLocalScale(glm::vec3(radius));
    const glm::vec4 colour = target ? glm::vec4(1.0f, 0.78f, 0.2f, 1.0f) : glm::vec4(0.95f, 0.45f, 0.2f, 1.0f);
    GameObject* torus = Solid(ring->transform(), "Torus", Engine::Primitives::Torus(1.0f, 0.09f, 40, 10),
                              Material::Lit(colour, target ? "TargetRing" : "CheckpointRing"));
    // A hoop across the way: it faces the camera in the planes and the depth axis in 3D.
    torus->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Solid(ring->transform(), "Core", Engine::Primitives::Sphere(target ? 0.3f : 0.18f),
          Glow({colour.r, colour.g, colour.b, 0.8f}, "CheckpointCore"));
    if (target) {
        Solid(ring->transform(), "Flag", Engine::Primitives::Box({0.08f, 1.6f, 0.08f}),
              Material::Lit({0.8f, 0.8f, 0.85f, 1.0f}, "FlagPole"), {0.0f, 0.0f, 0.0f});
    }
    // Hangs from the checkpoint, not from the ring, so the area moves along with it but keeps its
    // size whatever the catch radius.
    GameObject* area = BuildReferenceArea(checkpoint->transform(), "Background", kReferenceSize, is3D);
    area->AddComponent<Background>();
    area->AddComponent<CheckpointBackground>();
    return checkpoint;
}

GameObject* BuildObstacle(Engine::Transform* parent, bool is3D, const glm::vec3& position, float radius, bool mine) {
    GameObject* obstacle = GameObject::Create(mine ? "Mine" : "Rock", parent);
    // Player::Touched looks for exactly this tag; without it a contact costs no life.
    obstacle->SetTag("Obstacle");
    obstacle->transform()->SetLocalPosition(position);
    if (is3D) {
        auto* sphere = obstacle->AddComponent<Engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = radius;
    } else {
        auto* circle = obstacle->AddComponent<Engine::CircleCollider2D>();
        circle->isTrigger = true;
        circle->radius = radius;
    }
    if (mine) {
        auto steel = Material::Lit({0.25f, 0.27f, 0.3f, 1.0f}, "MineSteel");
        // All parts scale with the radius. At 0.6 the body has 0.48, and the spikes sit 0.51 out
        // with a radius of 0.108, so their tips reach 0.618, just past the collider.
        Solid(obstacle->transform(), "Body", Engine::Primitives::Sphere(radius * 0.8f, 20, 14), steel);
        for (const glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                  glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
            Solid(obstacle->transform(), "Spike", Engine::Primitives::Sphere(radius * 0.18f), steel, d * radius * 0.85f);
        }
        // The warning lamp glows in the dark too: the one danger a player sees without light.
        Solid(obstacle->transform(), "Lamp", Engine::Primitives::Sphere(radius * 0.16f),
              Glow({1.0f, 0.15f, 0.1f, 1.0f}, "MineLamp"), {0.0f, 0.0f, -radius * 0.9f}, kLayerVisibleOnlyWithoutLight);
    } else {
        GameObject* rock = Solid(obstacle->transform(), "Stone", Engine::Primitives::Sphere(radius, 9, 6),
                                 Material::Lit({0.36f, 0.33f, 0.3f, 1.0f}, "Rock"));
        // Flattens only the picture: at a radius of 0.6 the stone is 0.48 high and 0.54 deep from
        // its centre before the turn, while the collider stays a full 0.6.
        rock->transform()->SetLocalScale({1.0f, 0.8f, 0.9f});
        rock->transform()->SetLocalEulerAngles({15.0f, 30.0f, 5.0f});
    }
    return obstacle;
}

// Makes only the look, with no collider or body, so it can also be used for a picture. The root
// field is not set here; the parts hang under the heading, and turning that one object turns them
// all together.
SubmarineParts BuildSubmarineModel(Engine::Transform* parent) {
    SubmarineParts parts;
    parts.heading = GameObject::Create("Heading", parent);
    // The hull points along +z; its signal lamp's material is the fourth of the hull's list.
    auto hullPaint = Material::Lit({0.95f, 0.72f, 0.18f, 1.0f}, "Hull");
    auto darkPaint = Material::Lit({0.2f, 0.22f, 0.26f, 1.0f}, "HullDark");
    auto glass = Material::Unlit({0.55f, 0.85f, 1.0f, 1.0f}, "Porthole");
    parts.hull = GameObject::Create("Hull", parts.heading->transform());
    parts.hull->SetLayer(kLayerPlayer);
    auto* renderer = parts.hull->AddComponent<Engine::MeshRenderer>(Engine::Primitives::Capsule(0.3f, 1.3f, 20, 6), hullPaint);
    // SubmarineNotification swaps the entry at index 3. With a shorter list it would fall back to
    // index 0 and repaint the hull instead of the lamp.
    renderer->materials = {hullPaint, darkPaint, glass, Glow({0.3f, 0.9f, 0.4f, 1.0f}, "SignalStop")};
    parts.hull->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Despite its name this is the heading's transform, not the hull's. The hull is turned by 90
    // degrees, and parts hung from it would turn too; under the heading their offsets stay plain:
    // +z towards the bow, -z towards the stern.
    Engine::Transform* hull = parts.heading->transform();
    Solid(hull, "Tower", Engine::Primitives::Box({0.18f, 0.34f, 0.4f}), hullPaint, {0.0f, 0.33f, 0.05f}, kLayerPlayer);
    Solid(hull, "Periscope", Engine::Primitives::Cylinder(0.03f, 0.3f, 8), darkPaint, {0.0f, 0.55f, 0.12f}, kLayerPlayer);
    Solid(hull, "Porthole", Engine::Primitives::Sphere(0.1f), glass, {0.0f, 0.06f, 0.52f}, kLayerPlayer);
    GameObject* prop = Solid(hull, "Propeller", Engine::Primitives::Box({0.5f, 0.06f, 0.04f}), darkPaint,
                             {0.0f, 0.0f, -0.7f}, kLayerPlayer);
    prop->transform()->SetLocalEulerAngles({0.0f, 0.0f, 35.0f});
    Solid(hull, "Fin", Engine::Primitives::Box({0.04f, 0.4f, 0.22f}), darkPaint, {0.0f, 0.0f, -0.55f}, kLayerPlayer);
    Solid(hull, "Wings", Engine::Primitives::Box({0.7f, 0.03f, 0.18f}), darkPaint, {0.0f, 0.0f, -0.5f}, kLayerPlayer);
    // The signal lamp on the tower shows the hull's fourth material.
    parts.signal = Solid(hull, "Signal", Engine::Primitives::Sphere(0.07f), renderer->materials[3],
                         {0.0f, 0.52f, -0.05f}, kLayerPlayer);

    // Bubbles behind the propeller while it moves.
    parts.bubbles = GameObject::Create("Bubbles", parts.heading->transform());
    parts.bubbles->transform()->SetLocalPosition({0.0f, 0.0f, -0.75f});
    // Turns the emitter round to face the stern, away from the direction of travel.
    parts.bubbles->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    parts.bubbles->SetLayer(kLayerPlayer);
    auto* emitter = parts.bubbles->AddComponent<Engine::ParticleSystem>();
    // The emitter waits for SubmarineMoveParticleSystemController, which plays it once the
    // submarine's position changes.
    emitter->playOnAwake = false;
    emitter->rateOverTime = 18.0f;
    emitter->startLifetime = {0.6f, 1.3f};
    emitter->startSpeed = {0.4f, 1.0f};
    emitter->startSize = {0.05f, 0.14f};
    emitter->shapeAngle = 20.0f;
    // The slightly negative gravity lets the bubbles drift upwards.
    emitter->gravityModifier = -0.03f;
    emitter->startColor = {0.75f, 0.9f, 1.0f, 0.7f};
    // The alpha runs from 0.9 down to 0, so bubbles fade out instead of vanishing at the end of
    // their life.
    emitter->colorOverLifetime = Engine::ColorGradient{{0.0f, {1, 1, 1, 0.9f}}, {1.0f, {1, 1, 1, 0.0f}}};
    emitter->randomSeed = 7;
    return parts;
}

SubmarineParts BuildSubmarine(bool is3D) {
    SubmarineParts parts;
    parts.root = GameObject::Create("Submarine");
    parts.root->SetTag("Player");
    parts.root->SetLayer(kLayerPlayer);
    parts.root->AddComponent<Player>();
    auto* body = parts.root->AddComponent<Engine::Rigidbody>();
    // SubmarineBasicMovement sets the position directly, so forces and gravity must not move the
    // body as well.
    body->isKinematic = true;
    body->useGravity = false;
    if (is3D) {
        // The collider is on the root, beside the Player component that handles its contacts, and
        // not under the heading, so turning the model does not turn it.
        auto* capsule = parts.root->AddComponent<Engine::CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 0.8f;
    } else {
        parts.root->AddComponent<Engine::CircleCollider2D>()->radius = 0.35f;
    }
    // The fields are copied one by one because the model's result has no root; assigning the whole
    // struct would lose the one created above.
    const SubmarineParts model = BuildSubmarineModel(parts.root->transform());
    parts.heading = model.heading;
    parts.hull = model.hull;
    parts.bubbles = model.bubbles;
    parts.signal = model.signal;
    return parts;
}

void RegisterSubmarinePrefabs() {
    using Engine::Templates::Has;
    using Engine::Templates::Register;
    // The five templates are registered together, so this one key stands for them all and a
    // repeated call changes nothing.
    if (Has(kRandomLevelTemplate)) return;
    Register(kRandomLevelTemplate, [](Engine::Transform* parent) { return GameObject::Create("RandomLevel", parent); });
    for (const bool is3D : {false, true}) {
        const std::string d = is3D ? "3D" : "2D";
        // The flag is captured by value, since the loop variable is gone by the time a template is
        // built. No radius is passed, so these pieces start with the declared default.
        Register("Prefabs/" + d + "/Checkpoint", [is3D](Engine::Transform* parent) {
            return BuildCheckpoint(parent, is3D, false);
        });
        Register("Prefabs/" + d + "/Target", [is3D](Engine::Transform* parent) {
            return BuildCheckpoint(parent, is3D, true);
        });
    }
}

}  // namespace Spatium
