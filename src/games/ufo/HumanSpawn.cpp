/*
 * Creates the crowd and replaces single people in it. Both SpawnHumans overloads seed the random
 * stream, thin out the mesh list and then pass each person to SpawnHumanAtPosition, which builds
 * the object tree, agent, collider and movement. DestroyAndRespawnHuman goes through the same
 * function, so a replacement is built just like the first. The random stream, the running person
 * count and the material and group lists are shared by these paths.
 */
#include "games/ufo/HumanSpawn.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/BlockCity.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "games/ufo/HumanFigure.h"
#include "games/ufo/HumanMovement.h"
#include "games/ufo/UfoMeshes.h"
#include "games/ufo/UfoStage2D.h"

namespace Spatium {

void HumanSpawn::Awake() {
    humanParent = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("humans"));
}

// Erases random entries until max(humanGroups, 1) are left, so a request for 0 still keeps one
// mesh. The erased meshes are gone for good: a later call with a larger number does not bring them
// back.
void HumanSpawn::SetMeshes(std::int32_t humanGroups) {
    if (meshes.empty()) throw std::invalid_argument("Mesh list is empty!");
    while (static_cast<std::int32_t>(meshes.size()) > std::max(humanGroups, 1)) {
        meshes.erase(meshes.begin() + random.Range(0, static_cast<int>(meshes.size())));
    }
}

void HumanSpawn::SpawnHumans(std::int32_t humanGroups, std::int32_t seed) {
    seed_ = static_cast<std::uint32_t>(seed);
    // Seeding comes before SetMeshes because that draws from the same stream; the surviving meshes
    // and the positions then both follow from the seed.
    random.InitState(seed_);
    SetMeshes(humanGroups);
    for (std::int32_t i = 0; i < humanNumbers; ++i) {
        const int x = random.Range(-20, 20);
        const int z = random.Range(-20, 20);
        // Meshes are dealt out in turn: with 3 left, people 0, 3 and 6 get the same one.
        SpawnHumanAtPosition({static_cast<float>(x), 0.5f, static_cast<float>(z)},
                             meshes[static_cast<std::size_t>(i) % meshes.size()], nullptr);
    }
}

void HumanSpawn::SpawnHumans(UfoStage2D& stage) {
    // The stage drew the positions; respawns draw from a stream of their own.
    seed_ = static_cast<std::uint32_t>(stage.Seed());
    // The XOR gives this stream a different seed from the stage's own number, while the same stage
    // still leads to the same respawns.
    random.InitState(seed_ ^ 0x9e3779b9u);
    SetMeshes(stage.HumanColors());
    for (std::size_t k = 0; k < stage.Items().size(); ++k) {
        HumanPtr human = stage.Human(k);
        SpawnHumanAtPosition(human->SpawnPosition(), human->Mesh(), human);
    }
}

// Puts a new person at a random point with the old one's colour and stage item, and returns it;
// null in gives null out.
Engine::GameObject* HumanSpawn::DestroyAndRespawnHuman(Engine::GameObject* human) {
    if (!human) return nullptr;
    const int x = random.Range(-20, 20);
    const int z = random.Range(-20, 20);
    const glm::vec3 at(static_cast<float>(x), 0.5f, static_cast<float>(z));
    HumanPtr item;
    if (auto* ref = human->GetComponent<AdaptivityHumanRef>()) item = ref->AdaptivityHuman();
    // The item records the point as drawn; SpawnHumanAtPosition may still move the person itself
    // onto the navigation mesh.
    if (item) item->SpawnPosition(at);
    MeshPtr mesh;
    // This path must match the names given in SpawnHumanAtPosition and HumanFigure::Build, or the
    // mesh is not found and only an item could supply one.
    if (Engine::Transform* body = human->transform()->Find("Model/HumanCollider/Shape")) {
        if (auto* renderer = body->gameObject()->GetComponent<Engine::MeshRenderer>()) mesh = renderer->mesh;
    }
    Engine::GameObject* fresh = SpawnHumanAtPosition(at, mesh, item);
    Engine::GameObject::Destroy(human);
    return fresh;
}

// Keeps one material per mesh name, made on first use, so people of one colour share it. A name
// that yields no colour gets light grey.
std::shared_ptr<Engine::Material> HumanSpawn::MaterialFor(const MeshPtr& mesh) {
    const std::string name = mesh ? mesh->name() : std::string();
    for (const auto& [n, m] : materials_) {
        if (n == name) return m;
    }
    const auto color = UfoStage2D::ColorOfMeshName(name);
    auto material = Engine::Material::Lit(color ? UfoMeshes::ColorOf(*color) : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), name);
    materials_.emplace_back(name, material);
    return material;
}

namespace {
// A white shape over the head, one per colour: cube, cone, ring, ball, flat disc.
void AddColourMark(Engine::Transform* shape, const HumanSpawn::MeshPtr& mesh) {
    namespace P = Engine::Primitives;
    static const auto white = Engine::Material::Lit({0.97f, 0.97f, 0.97f, 1.0f}, "ColourMark");
    // Indexed by the colour's enum value, so the order here must follow the enum's. The meshes are
    // built on the first call and shared by everyone after that.
    static const std::shared_ptr<Engine::Mesh> marks[] = {P::Box(glm::vec3(0.2f)), P::Cone(0.14f, 0.26f, 12),
                                                          P::Torus(0.13f, 0.04f, 16, 6), P::Sphere(0.1f, 10, 8),
                                                          P::Cylinder(0.2f, 0.04f, 16)};
    const auto color = UfoStage2D::ColorOfMeshName(mesh ? mesh->name() : std::string());
    if (!color) return;
    // The offset is measured from the torso's centre, the parent: 0.77 + 0.13 - 0.43 = 0.47, which
    // is 0.9 above the feet.
    Engine::Solid("ColourMark", marks[static_cast<int>(*color)], white,
                  {0.0f, HumanFigure::kTop + 0.13f - HumanFigure::kTorsoCentre, 0.0f}, shape);
}
}  // namespace

Engine::GameObject* HumanSpawn::GetParentFromHumanMeshGroup(const std::string& meshName) {
    for (const auto& group : humanMeshGroups) {
        // A group matches when its name occurs anywhere in the mesh name, and the first match
        // wins, so a mesh name that extends an existing group's name joins that group.
        if (group && meshName.find(group->name()) != std::string::npos) return group.Get();
    }
    if (!humanParent) humanParent = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("humans"));
    Engine::GameObject* group = Engine::GameObject::Create(meshName, humanParent->transform());
    humanMeshGroups.emplace_back(group);
    return group;
}

Engine::GameObject* HumanSpawn::SpawnHumanAtPosition(const glm::vec3& position, const MeshPtr& meshIn,
                                                     const HumanPtr& item) {
    // The item's own mesh takes precedence over the one passed in.
    const MeshPtr mesh = item && item->Mesh() ? item->Mesh() : meshIn;
    glm::vec3 at = position;
    if (Engine::NavMeshSurface* surface = Engine::NavMeshSurface::FindBaked()) {
        Engine::NavMeshHit hit;
        // Snaps to walkable ground for people within 20 units; with no baked surface or no hit,
        // the given position stands.
        if (surface->navMesh()->SamplePosition(position, 20.0f, Engine::BlockCity::kPeopleAreas, hit)) at = hit.position;
    }
    Engine::GameObject* group = GetParentFromHumanMeshGroup(mesh ? mesh->name() : "Human");
    Engine::GameObject* root = Engine::GameObject::Create("human" + std::to_string(currentCountOfHumans), group->transform());
    root->SetTag("Human");
    root->transform()->SetPosition(at);
    Engine::GameObject* model = Engine::GameObject::Create("Model", root->transform());
    Engine::GameObject* body = Engine::GameObject::Create("HumanCollider", model->transform());
    body->SetTag("HumanCollider");
    // The body's feet on the ground; its torso carries the colour mesh.
    Engine::Transform* shape = HumanFigure::Build(body->transform(), mesh, MaterialFor(mesh));
    // The body's volume for the beam: a trigger, so a lifted person never pushes the UFO.
    body->SetLayer(kHumanLayer);
    auto* volume = body->AddComponent<Engine::SphereCollider>();
    volume->radius = 0.25f;
    volume->center = {0.0f, kBodyHalfHeight, 0.0f};
    volume->isTrigger = true;
    if (colorBlindPatterns) AddColourMark(shape, mesh);
    auto* agent = root->AddComponent<Engine::NavMeshAgent>();
    agent->radius = 0.15f;
    agent->height = 0.6f;
    agent->speed = agentSpeed;
    agent->acceleration = 4.0f;
    agent->areaMask = Engine::BlockCity::kPeopleAreas;
    // Gives each person a separate stream: seed 1 and person 2 make 7921. The count also rises on
    // respawns, so a replacement gets a new number; unsigned arithmetic simply wraps.
    root->AddComponent<HumanMovement>(seed_ * 7919u + static_cast<std::uint32_t>(currentCountOfHumans));
    if (item) {
        root->AddComponent<AdaptivityHumanRef>()->AdaptivityHuman(item);
        // Points the item at the new root. On a respawn this happens before the old object is
        // destroyed.
        item->Reference(root);
    }
    ++currentCountOfHumans;
    return root;
}

}  // namespace Spatium
