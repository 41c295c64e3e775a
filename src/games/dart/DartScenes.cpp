/*
 * Registers the flat board scene and the 3D cube scene and builds each when the world loads it.
 * Both builders follow one path: reset the render settings, set up camera and light, let Assemble
 * choose the run record and services, then create the manager and the objects that move for it.
 * Touch controls and the bot come last, as the bot needs a finished manager. The board and dart
 * models are built by functions of their own, which pictures of the game use too.
 */
#include "games/dart/DartScenes.h"

#include <stdexcept>

#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/GM2RunData.h"
#include "core/startup/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "games/common/RecordToPlay.h"
#include "games/common/GameServiceParts.h"
#include "games/dart/CursorMovement.h"
#include "games/dart/DartController.h"
#include "games/dart/DartHud.h"
#include "games/dart/DartSceneParts.h"
#include "games/common/GameStandIns.h"
#include "games/common/DrawMeshes.h"
#include "games/dart/EngineDartInput.h"
#include "games/dart/Mode2Manager3D.h"
#include "games/dart/MouseToPosition.h"
#include "games/common/ServiceGameAdaptivity.h"
#include "games/dart/TouchControlsDart.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {

namespace {

using Engine::GameObject;
using Engine::Solid;
using Engine::Material;
using Engine::Primitives::Box;

// The record the menus chose, or a default adaptive one while no menu starts the game.
std::shared_ptr<GM2RunData> DartRecordToPlay(bool xyz) {
    return RecordToPlay<GM2RunData>([xyz] {
        auto record = std::make_shared<GM2RunData>();
        // The default record for the flat board is adaptive; the one for the 3D game is not, and
        // gets all three axes instead.
        record->isAdaptivityEnabled = !xyz;
        if (xyz) record->axisType = AxisType::XYZ;
        return record;
    });
}

// What Assemble hands to a scene builder. Here autoplay is the final decision of
// GameAutoplayWanted, which can differ from the option it was given.
struct Assembled {
    DartServices services;
    std::shared_ptr<GM2RunData> run;
    bool autoplay = false;
};

// The bot plays through the same input as a player: it only drives the bot input driver.
void AddBot(const DartSceneOptions& options, Engine::GameObject* managerObject, Mode2Manager* manager) {
    // The driver starts before the component that plays through it is added.
    BotInput::Start(options.autoplayInput);
    managerObject->AddComponent<DartAutoplay>(options.autoplaySettings)->Attach(manager);
}

// The on-screen controls come with a touch screen; a touch bot plays on one even where the
// machine (headless, offscreen) reports none.
bool TouchScreen(const Assembled& parts, const DartSceneOptions& options) {
    if (Engine::InputManager::Instance().touchSupported()) return true;
    if (!parts.autoplay) return false;
    const BotInput* bot = BotInput::Get();
    // Both builders ask this before AddBot runs, so the driver may not exist yet; the kind in the
    // options then decides. A driver that is already running takes precedence.
    return (bot ? bot->kind() : options.autoplayInput) == BotInputKind::Touch;
}

Assembled Assemble(const DartSceneOptions& options, bool xyz) {
    Assembled out;
    const bool autoplay = GameAutoplayWanted(options.autoplay);
    out.run = DartRecordToPlay(xyz);
    // The two managers are checked separately, so stored results can go together with in-memory
    // adaptivity and the other way round. With neither, the scene still gets a full set of
    // services.
    if (PersistenceAdaptivityManager::Instance()) {
        out.services.adaptivity = std::make_shared<ServiceGameAdaptivity>();
    } else {
        out.services.adaptivity = std::make_shared<InMemoryGameAdaptivity>();
    }
    if (PersistenceManager::Instance()) {
        out.services.results = std::make_shared<PersistenceGameResults>();
    } else {
        out.services.results = std::make_shared<MemoryGameResults>();
    }
    // Quitting at game over needs both the option and a bot, so a person's game never gets it from
    // the option alone.
    out.services.menu = std::make_shared<IngameGameMenu>(CreateIngameMenuInterface(), autoplay && options.quitAtGameOver, "dart");
    out.services.audio = std::make_shared<EngineGameAudio>();
    out.autoplay = autoplay;
    out.services.input = std::make_shared<EngineDartInput>();
    // The order matters from here: the HUD's constructor looks up its captions at once, so the
    // texts have to be loaded and the lookup stored before it is made.
    EnsureGameTexts();
    out.services.texts = LookUpGameText;
    out.services.hud = std::make_shared<DartHud>(out.services.texts);
    return out;
}

void AddLight(const glm::vec3& euler, float intensity) {
    GameObject* sun = GameObject::Create("Sun");
    // A directional light has no use for a position, so only its rotation is set.
    sun->transform()->SetEulerAngles(euler);
    auto* light = sun->AddComponent<Engine::Light>(Engine::LightType::Directional);
    light->color = {1.0f, 0.96f, 0.9f};
    light->intensity = intensity;
}

}  // namespace

// The player looks along +z, so a smaller z is nearer: the face at 0.15 lies before the rim at
// 0.3, and the backboard's front is at 0.7 - 0.25 = 0.45. The rim shows as a band 0.45 wide,
// because its radius is 5.45 against the face's 5.
GameObject* BuildBoard(Engine::Transform* parent) {
    // Backboard, rim and the board face behind the lines at z = 0.
    Solid("Backboard", Box({12.4f, 12.4f, 0.5f}), Material::Lit({0.42f, 0.29f, 0.19f, 1.0f}, "Backboard"),
          {0, 0, 0.7f}, parent);
    Solid("Rim", Engine::Primitives::Disc(5.45f, 96), Material::Lit({0.13f, 0.13f, 0.15f, 1.0f}, "Rim"),
          {0, 0, 0.3f}, parent);
    return Solid("BoardFace", Engine::Primitives::Disc(5.0f, 96),
                 Material::Lit({0.95f, 0.91f, 0.8f, 1.0f}, "BoardFace"), {0, 0, 0.15f}, parent);
}

// A dart pointing into the board (+z): steel tip, dark barrel, orange flights.
GameObject* BuildDart() {
    GameObject* dart = GameObject::Create("Dart");
    // Tilt and base size go on this child because DartController overwrites the rotation and scale
    // of the outer object; set there, they would be lost at the first reset.
    GameObject* model = GameObject::Create("Model", dart->transform());
    // Tilted so the barrel and flights show from the player's seat.
    model->transform()->SetLocalEulerAngles({-28.0f, -22.0f, 0.0f});
    auto steel = Material::Lit({0.78f, 0.8f, 0.84f, 1.0f}, "DartTip");
    auto barrel = Material::Lit({0.16f, 0.17f, 0.2f, 1.0f}, "DartBarrel");
    auto flights = Material::Lit({0.98f, 0.5f, 0.12f, 1.0f}, "DartFlights");
    flights->doubleSided = true;
    GameObject* tip = Solid("Tip", Engine::Primitives::Cone(0.05f, 0.35f, 16), steel, {0, 0, 0.42f}, model->transform());
    // The quarter turn lays the tip along the dart's z axis, as the next one does for the barrel.
    tip->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject* body = Solid("Barrel", Engine::Primitives::Cylinder(0.07f, 0.6f, 16), barrel, {0, 0, 0}, model->transform());
    body->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Two thin plates crossing at a right angle at the tail.
    Solid("FlightA", Box({0.02f, 0.34f, 0.3f}), flights, {0, 0, -0.38f}, model->transform());
    Solid("FlightB", Box({0.34f, 0.02f, 0.3f}), flights, {0, 0, -0.38f}, model->transform());
    model->transform()->SetLocalScale(glm::vec3(2.2f));
    // The same scale ResetDart restores, so the first throw starts at the same size as later ones.
    dart->transform()->SetLocalScale(DartController::kWaitingScale);
    return dart;
}

namespace {

void BuildBoardScene(const DartSceneOptions& options) {
    // These settings are shared by all scenes, so values from an earlier scene are cleared first;
    // a reset after the next line would undo the ambient light.
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::ambientLight = {0.42f, 0.42f, 0.46f};

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The distance comes from the input class, so camera and input work with one value.
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -EngineDartInput::kBoardDistance});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.1f, 0.14f, 0.22f, 1.0f};
    AddLight({25.0f, 15.0f, 0.0f}, 0.75f);

    // The wall's front is at 1.2 - 0.1 = 1.1, behind the backboard's back at 0.95, so the two
    // don't intersect.
    Solid("Wall", Box({40.0f, 24.0f, 0.2f}), Material::Lit({0.17f, 0.22f, 0.32f, 1.0f}, "Wall"), {0, 0, 1.2f});
    BuildBoard(nullptr);

    Assembled parts = Assemble(options, false);

    // The aim that keys and sticks move, shown while they aim.
    GameObject* marker = Solid("AimMarker", Engine::Primitives::Sphere(0.22f), Material::Unlit({0.2f, 0.8f, 1.0f, 1.0f}),
                               {0, 0, -0.1f});
    marker->SetTag("Player");

    GameObject* dart = BuildDart();
    // DartController looks for this component on its own object in Start. Adding it first means it
    // is there whenever Start runs; without it the dart would not follow the pointer.
    dart->AddComponent<MouseToPosition>(parts.services.input);
    // Shorter than the default of 0.5; ShootDart copies it into airTime for each throw.
    dart->AddComponent<DartController>(parts.services.audio)->maxAirTime = 0.35f;

    GameObject* managerObject = GameObject::Create("GameManager2");
    auto* drawer = managerObject->AddComponent<DrawMeshes>();
    drawer->materials[0] = Material::Unlit({1.0f, 0.36f, 0.12f, 1.0f}, "GoalLines");
    drawer->materials[1] = Material::Unlit({0.12f, 0.17f, 0.32f, 1.0f}, "BoardLines");
    auto* manager = managerObject->AddComponent<Mode2Manager>(parts.services, parts.run);
    // Ten units is also the diameter of the face disc from BuildBoard; change the two together, or
    // the drawn lines and the face may no longer match.
    manager->referenceSize = {10.0f, 10.0f, 10.0f};
    auto* markerMover = managerObject->AddComponent<DartPlayerMovement>();
    markerMover->player = marker;
    markerMover->manager = manager;
    if (TouchScreen(parts, options)) managerObject->AddComponent<AndroidUIGM2>();
    if (parts.autoplay) AddBot(options, managerObject, manager);
}

void BuildArenaScene(const DartSceneOptions& options) {
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::ambientLight = {0.38f, 0.38f, 0.42f};

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({5.0f, 5.5f, -9.5f});
    // Comes after the position, since the direction to the origin depends on where the camera
    // stands.
    cameraObject->transform()->LookAt(glm::vec3(0.0f));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.1f, 0.14f, 0.22f, 1.0f};
    AddLight({45.0f, -30.0f, 0.0f}, 0.8f);
    Solid("Floor", Engine::Primitives::Plane(40.0f, 4), Material::Lit({0.2f, 0.25f, 0.33f, 1.0f}, "Floor"),
          {0, -3.2f, 0});

    Assembled parts = Assemble(options, true);

    GameObject* managerObject = GameObject::Create("GameManager3D");
    auto* manager = managerObject->AddComponent<Mode2Manager3D>(parts.services, parts.run);
    manager->referenceSize = {6.0f, 6.0f, 6.0f};
    // Set for every material, since the alpha values that follow are below 1 and need blending.
    for (auto& material : manager->materials) material->renderMode = Engine::RenderMode::Transparent;
    manager->materials[0]->color.a = 0.6f;
    manager->materials[1]->color.a = 0.22f;
    manager->materials[2]->color.a = 0.75f;
    // Both arenas get the same material, already with its low alpha, so a later change to that
    // shared material can show in either.
    manager->cubeFor2Times2Times2 = Mode2Manager3D::BuildCubeArena("Arena2x2x2", 2, 2.7f, 2.6f, manager->materials[1]);
    manager->cubeFor3Times3Times3 = Mode2Manager3D::BuildCubeArena("Arena3x3x3", 3, 1.8f, 1.7f, manager->materials[1]);

    GameObject* cursor = Solid("Cursor", Box(glm::vec3(1.0f)), Material::Lit({1.0f, 0.42f, 0.15f, 1.0f}, "Cursor"),
                               glm::vec3(0.0f));
    // The unit box becomes a cube with sides of 0.5.
    cursor->transform()->SetLocalScale(glm::vec3(0.5f));
    cursor->SetTag("Player");
    // Cursor and manager point to each other, so the links are set once both exist.
    cursor->AddComponent<PlayerCubes>()->mode2Manager = manager;
    manager->cursor = cursor;
    auto* mover = managerObject->AddComponent<MovementCube>();
    // The mover sits on the manager's object and moves the cursor from there.
    mover->player = cursor;
    mover->mode2Manager3D = manager;
    if (TouchScreen(parts, options)) managerObject->AddComponent<AndroidMovementCube>();
    if (parts.autoplay) AddBot(options, managerObject, manager);
}

}  // namespace

void RegisterDartScenes(Engine::World& world, DartSceneOptions options) {
    // The touch templates are registered ahead of the scenes, whose builders may add touch
    // controls.
    RegisterDartTouchTemplates();
    // The options are captured by value because the builder runs at a scene load, after this
    // function has returned; a reference would dangle. Each load therefore starts from the same
    // options.
    world.RegisterScene(kDartSceneName, [options](Engine::SceneLoad&) { BuildBoardScene(options); });
    world.RegisterScene(kDart3DSceneName, [options](Engine::SceneLoad&) { BuildArenaScene(options); });
}

}  // namespace Spatium
