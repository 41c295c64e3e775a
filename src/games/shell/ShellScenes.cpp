/*
 * Builds the whole shell game scene in code when the world loads it: the backyard, six tables with
 * a camera each, the spawner with its shuffler, then the manager with its services, input and
 * overlay. The parts are joined by fields and constructor arguments, so what is referred to must
 * be made first: tables before the spawner, services and input before the manager, the manager
 * before the overlay. Shells and nuts are not placed here; the spawner is given MakeShell and each
 * shell MakeNut as the function that makes them.
 */
#include "games/shell/ShellScenes.h"

#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "core/rundata/ShellGameRunData.h"
#include "core/startup/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "games/common/RecordToPlay.h"
#include "games/common/GameServiceParts.h"
#include "games/common/MeshRandomizer.h"
#include "games/common/ServiceGameAdaptivity.h"
#include "games/shell/NutBehaviour.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameCar.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellHud.h"
#include "games/shell/ShellInput.h"
#include "games/shell/ShellKeyPicker.h"
#include "games/shell/ShellMeshes.h"
#include "games/shell/ShellMouseBehaviour.h"
#include "games/shell/ShellShuffler.h"
#include "games/shell/ShellSpawner.h"
#include "games/shell/ShellTable.h"
#include "games/shell/TouchControlsShell.h"
#include "engine/input/InputManager.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {

namespace {

using Engine::GameObject;
using Engine::Solid;
using Engine::Material;
using Engine::Primitives::Box;

// Materials and meshes shared between objects. A change to one of them shows on everything that
// uses it, so what must vary for a single object does not belong here.
struct Look {
    std::shared_ptr<Material> wood = Material::Lit({0.46f, 0.29f, 0.16f, 1.0f}, "Wood");
    std::shared_ptr<Material> felt = Material::Lit({0.1f, 0.36f, 0.24f, 1.0f}, "Felt");
    std::shared_ptr<Material> boardFelt = Material::Lit({0.42f, 0.12f, 0.12f, 1.0f}, "BoardFelt");
    std::shared_ptr<Material> nutBody = Material::Lit({0.55f, 0.32f, 0.14f, 1.0f}, "NutBody");
    std::shared_ptr<Material> nutBase = Material::Lit({0.86f, 0.72f, 0.5f, 1.0f}, "NutBase");
    std::shared_ptr<Engine::Mesh> shellMesh = ShellMeshes::Shell();
    std::shared_ptr<Engine::Mesh> nutMesh = ShellMeshes::Nut(0.1f);
};

// Made on the first call and kept until the program ends, so loading the scene again uses the same
// meshes and materials.
Look& SceneLook() {
    static Look look;
    return look;
}

GameObject* MakeNut(Engine::Transform* parent) {
    Look& look = SceneLook();
    GameObject* nut = GameObject::Create("Nut", parent);
    nut->transform()->SetLocalPosition(glm::vec3(0.0f));
    auto* renderer = nut->AddComponent<Engine::MeshRenderer>(look.nutMesh, look.nutBody);
    // The nut's mesh has two sub-meshes, so the base's material must be second in the list, after
    // the body's.
    renderer->materials.push_back(look.nutBase);
    nut->AddComponent<NutBehaviour>();
    return nut;
}

// The shell's own object carries the behaviour, the animator and the highlight; its children are
// the model, the root for a nut and the click area. Model and click area are separate, so moving
// the model alone leaves the box that the pointer's ray hits in place.
GameObject* MakeShell(Engine::Transform* parent) {
    Look& look = SceneLook();
    GameObject* object = GameObject::Create("Shell", parent);
    auto* shell = object->AddComponent<ShellBehaviour>();
    GameObject* model = GameObject::Create("Model", object->transform());
    // A new material for each shell, because its highlight holds it: with a shared one, a change
    // made for one shell would show on all of them.
    auto material = Material::Lit({0.62f, 0.4f, 0.22f, 1.0f}, "Shell");
    material->specular = 0.45f;
    material->doubleSided = true;
    model->AddComponent<Engine::MeshRenderer>(look.shellMesh, material);
    GameObject* root = GameObject::Create("NutRoot", object->transform());
    shell->nutRoot = root;
    shell->nutTemplate = MakeNut;
    shell->shellAnimator = object->AddComponent<Engine::Animator>();
    shell->spawnHeight = 1.6f;
    shell->swapLiftHeight = 0.55f;
    GameObject* clickable = GameObject::Create("Clickable", object->transform());
    auto* box = clickable->AddComponent<Engine::BoxCollider>();
    // With the centre at 0.16 the box reaches from y = -0.02 to 0.34, a little beyond the dome's
    // height of 0.3, and is about as wide as its rim.
    box->size = {0.6f, 0.36f, 0.6f};
    box->center = {0.0f, 0.16f, 0.0f};
    box->isTrigger = true;
    // The way back from the collider to the shell: ShellUnderScreenPoint finds this component on
    // the object it hit and returns its behaviourParent.
    clickable->AddComponent<ShellMouseBehaviour>()->behaviourParent = shell;
    auto* highlight = object->AddComponent<ShellHighlight>();
    highlight->model = model;
    highlight->material = material;
    return object;
}

// A seat for a table's camera: the camera object glides to it when the table becomes active.
TableCamera* AddTableCamera(Engine::Transform* table, const glm::vec3& seat, const glm::vec3& lookAt) {
    GameObject* seatObject = GameObject::Create("CameraSeat", table);
    // Seat and target are world positions, although the seat is a child of the table, so a board's
    // own rotation does not shift them.
    seatObject->transform()->SetPosition(seat);
    seatObject->transform()->LookAt(lookAt);
    GameObject* cameraObject = GameObject::Create("TableCamera", seatObject->transform());
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetLocalPosition(glm::vec3(0.0f));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.55f, 0.72f, 0.88f, 1.0f};
    camera->fieldOfView = 50.0f;
    // Off at the start: every table has such a camera with the same MainCamera tag, and they must
    // not all draw at once.
    camera->SetEnabled(false);
    auto* tableCamera = cameraObject->AddComponent<TableCamera>();
    tableCamera->cam = camera;
    return tableCamera;
}

// A table: up is where the shells open to; the spawner stands world-aligned on its surface.
ShellTable* MakeTable(const char* name, const glm::vec3& surface, const glm::vec3& up, float spawnScale,
                      float size, const glm::vec3& cameraSeat) {
    Look& look = SceneLook();
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(surface);
    // glm::rotation needs unit vectors, hence the normalize. From here on the table's local y is
    // the given direction: for up = (0, 0, -1) a local offset along y points to -z in the world.
    object->transform()->SetRotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(up)));
    auto* table = object->AddComponent<ShellTable>();
    table->spawnScale = spawnScale;
    // In the table's own frame: the top below the surface, the cloth on it.
    Solid("Top", Box({size + 0.4f, 0.16f, size + 0.4f}), look.wood, {0, -0.1f, 0}, object->transform());
    // For a unit up this means a lean of more than 60 degrees; the tables of this scene lie flat
    // or stand at 90. It chooses the cloth's colour and whether legs or a post carry the table.
    const bool upright = std::fabs(up.y) < 0.5f;
    Solid("Cloth", Box({size, 0.03f, size}), upright ? look.boardFelt : look.felt, {0, -0.01f, 0},
          object->transform());
    if (!upright) {
        // The top's underside is 0.18 below the surface (0.1 plus half of 0.16), and the legs go
        // from there to the ground. A surface at 1.0 gives legs of 0.82, centred 0.59 below it.
        const float leg = surface.y - 0.18f;
        for (const float x : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 1.0f}) {
                Solid("Leg", Box({0.16f, leg, 0.16f}), look.wood,
                      {x * size * 0.45f, -0.18f - leg * 0.5f, z * size * 0.45f}, object->transform());
            }
        }
    } else {
        // A post behind the board, down to the lawn.
        const glm::vec3 back = surface - glm::normalize(up) * 0.3f;
        // Made without a parent, so it is placed in world coordinates and stays vertical; as a
        // child of the board it would turn with it.
        Solid("Post", Box({0.25f, surface.y, 0.25f}), look.wood, {back.x, surface.y * 0.5f, back.z});
    }
    GameObject* spot = GameObject::Create("SpawnerSpot", object->transform());
    // The cloth's top is 0.005 above the surface (half of 0.03 less 0.01), so 0.01 along up puts
    // the spot just clear of it.
    spot->transform()->SetPosition(surface + glm::normalize(up) * 0.01f);
    // The identity rotation, w first, cancels the table's turn. Grid positions under this spot
    // thus keep the world's x, y and z, and a row along x runs the same way on a table and on a
    // board.
    spot->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    table->spawnerTransform = spot;
    table->tableCamera = AddTableCamera(object->transform(), cameraSeat, surface);
    return table;
}

void BuildBackyard() {
    // These settings are static and outlive a scene, so values left by another one are cleared
    // before the new ones are set.
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::ambientLight = {0.5f, 0.5f, 0.52f};
    Engine::RenderSettings::fog = true;
    Engine::RenderSettings::fogColor = {0.62f, 0.76f, 0.9f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -35.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>(Engine::LightType::Directional);
    light->color = {1.0f, 0.95f, 0.85f};
    light->intensity = 0.85f;

    Solid("Lawn", Engine::Primitives::Plane(120.0f, 8), Material::Lit({0.3f, 0.52f, 0.24f, 1.0f}, "Lawn"), {0, 0, 0});
    Solid("Patio", Box({9.0f, 0.04f, 9.0f}), Material::Lit({0.7f, 0.66f, 0.6f, 1.0f}, "Patio"), {0, 0.02f, 0});
    auto fence = Material::Lit({0.86f, 0.82f, 0.74f, 1.0f}, "Fence");
    // 41 pickets one unit apart, from x = -20 to 20. Each is 1.4 high and centred at 0.7, so it
    // stands on the lawn.
    for (int i = -20; i <= 20; ++i) {
        Solid("Picket", Box({0.18f, 1.4f, 0.06f}), fence, {static_cast<float>(i) * 0.5f * 2.0f, 0.7f, 24.0f});
    }
    Solid("Rail", Box({42.0f, 0.1f, 0.05f}), fence, {0, 1.0f, 23.95f});
    Solid("Street", Box({120.0f, 0.02f, 6.0f}), Material::Lit({0.25f, 0.25f, 0.27f, 1.0f}, "Street"), {0, 0.01f, 28.0f});
    auto leaves = Material::Lit({0.2f, 0.42f, 0.2f, 1.0f}, "Leaves");
    auto bark = Material::Lit({0.35f, 0.24f, 0.15f, 1.0f}, "Bark");
    for (const glm::vec3 at : {glm::vec3(-16, 0, 18), glm::vec3(17, 0, 19), glm::vec3(-20, 0, -6), glm::vec3(22, 0, 4)}) {
        Solid("Trunk", Engine::Primitives::Cylinder(0.3f, 3.0f), bark, at + glm::vec3(0, 1.5f, 0));
        Solid("Crown", Engine::Primitives::Sphere(2.2f), leaves, at + glm::vec3(0, 4.2f, 0));
    }

    // The car on the street, another one each time it comes round.
    GameObject* car = GameObject::Create("Car");
    // Awake once it has its cars: the randomizer chooses when it wakes.
    car->SetActive(false);
    car->transform()->SetPosition({-30.0f, 0.0f, 28.5f});
    // CarBody faces +z; a quarter turn about y points it along the street, whose long side runs in
    // x.
    car->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    car->transform()->SetLocalScale(glm::vec3(1.3f));
    // Has no mesh or material yet: the randomizer below holds the three cars to choose from.
    car->AddComponent<Engine::MeshRenderer>();
    auto* randomizer = car->AddComponent<MeshRandomizer>();
    const glm::vec4 paints[3] = {{0.8f, 0.16f, 0.12f, 1}, {0.15f, 0.35f, 0.75f, 1}, {0.95f, 0.75f, 0.2f, 1}};
    auto glass = Material::Lit({0.55f, 0.7f, 0.8f, 1.0f}, "CarGlass");
    auto tyre = Material::Lit({0.08f, 0.08f, 0.09f, 1.0f}, "Tyre");
    for (int v = 0; v < 3; ++v) {
        // The materials follow the order of CarBody's sub-meshes: body, windows, wheels. In
        // another order the paint would land on the glass or the tyres.
        randomizer->meshes.push_back({ShellMeshes::CarBody(v), {Material::Lit(paints[v], "CarPaint"), glass, tyre}});
    }
    auto* driver = car->AddComponent<ShellGameCar>();
    driver->meshRandomizer = randomizer;
    driver->speed = 4.0f;
    driver->travelDistanceMaxBase = 50.0f;
    car->SetActive(true);
}

// The record the menus chose, or the scene's own (an adaptive line) while no menu starts the game.
std::shared_ptr<BaseRunData> ShellRecordToPlay(const ShellSceneOptions& options) {
    return RecordToPlay<ShellGameRunData>([&options] {
        // A given record is copied, so changes made to it during play do not reach the options,
        // which serve again when the scene is next loaded.
        auto record = options.record ? std::make_shared<ShellGameRunData>(*options.record)
                                     : std::make_shared<ShellGameRunData>();
        // Only the default record is switched to adaptive play; a given one keeps its own setting.
        if (!options.record) record->isAdaptivityEnabled = true;
        return record;
    });
}

void BuildShellScene(const ShellSceneOptions& options) {
    BuildBackyard();
    // Lines and planes on the ground, upright planes on a board, depth on a board from the side.
    ShellTable* xz = MakeTable("TableXZ", {0, 1.0f, 0}, {0, 1, 0}, 6.0f, 3.8f, {0, 5.4f, -5.0f});
    // The large tables take grids with more than five shells on an axis: spawn scale 11 instead of
    // 6, size 6.6 instead of 3.8, and a camera seat further away.
    ShellTable* largeXz = MakeTable("TableLargeXZ", {14, 1.0f, 0}, {0, 1, 0}, 11.0f, 6.6f, {14, 7.6f, -6.6f});
    ShellTable* xy = MakeTable("TableXY", {-3, 2.3f, 12}, {0, 0, -1}, 6.0f, 3.8f, {-3, 2.6f, 5.6f});
    ShellTable* largeXy = MakeTable("TableLargeXY", {10, 3.9f, 14}, {0, 0, -1}, 11.0f, 6.6f, {10, 4.2f, 5.2f});
    ShellTable* yz = MakeTable("TableYZ", {-12, 2.3f, 0}, {1, 0, 0}, 6.0f, 3.8f, {-5.6f, 2.6f, 0});
    ShellTable* largeYz = MakeTable("TableLargeYZ", {-14, 3.9f, -13}, {1, 0, 0}, 11.0f, 6.6f, {-5.2f, 4.2f, -13});

    GameObject* start = GameObject::Create("CameraStart");
    start->transform()->SetPosition({0.0f, 9.0f, -16.0f});
    start->transform()->LookAt({0.0f, 1.0f, 4.0f});

    GameObject* spawnerObject = GameObject::Create("ShellSpawner");
    auto* spawner = spawnerObject->AddComponent<ShellSpawner>();
    spawner->cameraStartTransform = start;
    spawner->shellTemplate = MakeShell;
    spawner->tableXZ = xz;
    spawner->tableLargeXZ = largeXz;
    spawner->tableXY = xy;
    spawner->tableLargeXY = largeXy;
    spawner->tableYZ = yz;
    spawner->tableLargeYZ = largeYz;
    spawnerObject->AddComponent<ShellShuffler>();

    const bool autoplay = GameAutoplayWanted(options.autoplay);
    ShellServices services;
    services.adaptivity = std::make_shared<ServiceGameAdaptivity>();
    services.results = std::make_shared<PersistenceGameResults>();
    // Quitting at game over needs autoplay as well as the option, so the option alone has no
    // effect in a game played by hand.
    services.menu = std::make_shared<IngameGameMenu>(CreateIngameMenuInterface(), autoplay && options.quitAtGameOver, "shell");
    services.audio = std::make_shared<EngineGameAudio>();
    // Comes before the manager and the overlay are made, since both are handed LookUpGameText as
    // their source of texts.
    EnsureGameTexts();
    services.texts = LookUpGameText;
    services.subscribeLanguageChanged = SubscribeGameLanguageChanged;
    // One input object serves the manager, the pointer and the key picker, so another IShellInput
    // put in here would change all three together.
    auto input = std::make_shared<EngineShellInput>();
    GameObject* managerObject = GameObject::Create("ShellGameManager");
    auto* manager = managerObject->AddComponent<ShellGameManager>(services, input, ShellRecordToPlay(options));
    // Pointer and key picker get no reference to the manager: they look it up through
    // ShellGameManager::Instance() when needed and choose nothing while there is none.
    managerObject->AddComponent<ShellPointer>(input);
    managerObject->AddComponent<ShellKeyPicker>(input);
    ShellHud::Create(*manager, services.texts);
    if (Engine::InputManager::Instance().touchSupported()) CreateShellTouchControls();
    if (autoplay) {
        BotInput::Start(options.autoplayInput);
        managerObject->AddComponent<ShellAutoplay>(options.autoplaySettings)->Attach(manager);
    }
}

}  // namespace

// Stores a builder under the scene's name; nothing is built until the world loads that scene. The
// lambda keeps its own copy of the options, because it can run after the caller's are gone, and
// again on each later load.
void RegisterShellScenes(Engine::World& world, ShellSceneOptions options) {
    world.RegisterScene(kShellSceneName, [options](Engine::SceneLoad&) { BuildShellScene(options); });
}

}  // namespace Spatium
