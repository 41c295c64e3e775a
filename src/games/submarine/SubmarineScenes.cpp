/*
 * Assembles the submarine game's two scenes, one for the planes and one for space, entirely in
 * code. Registration stores a loader under each scene name, and both loaders run the same builder
 * with a different is3D flag. The builder first sets the render state and templates, then picks
 * real or in-memory services, then creates the world, the submarine and the manager, and last the
 * camera and the input. The manager is the hub: it takes the services and the run record when it
 * is constructed and gets its pointers to the other objects afterwards.
 */
#include "games/submarine/SubmarineScenes.h"

#include <stdexcept>

#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/startup/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "games/common/RecordToPlay.h"
#include "games/common/GameServiceParts.h"
#include "games/common/GameStandIns.h"
#include "games/common/ServiceGameAdaptivity.h"
#include "games/submarine/SubmarineCameras.h"
#include "games/submarine/SubmarineCourse.h"
#include "games/submarine/SubmarineEngineServices.h"
#include "games/submarine/SubmarineGameManager.h"
#include "games/submarine/SubmarineLevels.h"
#include "games/submarine/SubmarinePieces.h"
#include "games/submarine/SubmarinePrefabs.h"
#include "games/submarine/SubmarineStandIns.h"
#include "games/submarine/SubmarineTouchControls.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {
namespace {

using Engine::GameObject;
using Engine::Solid;
using Engine::Material;

std::shared_ptr<SubmarineGameRunData> SubmarineRecordToPlay(bool is3D) {
    return RecordToPlay<SubmarineGameRunData>([is3D] {
        // Started without the menus: the default record, a random level.
        auto record = std::make_shared<SubmarineGameRunData>();
        // In the planes the default record keeps the axis type it was constructed with; only the
        // 3D scene has to override it.
        if (is3D) record->axisType = AxisType::XYZ;
        return record;
    });
}

// Specks drifting in the water all round the submarine: deep water even in the dark.
void AddMarineSnow(GameObject* submarine, bool is3D) {
    // Hung on the root, not on the heading, so the cloud travels with the submarine but does not
    // swing round when it turns.
    GameObject* snow = GameObject::Create("MarineSnow", submarine->transform());
    snow->SetLayer(kLayerPlayer);
    auto* particles = snow->AddComponent<Engine::ParticleSystem>();
    particles->shape = Engine::ParticleShape::Sphere;
    particles->shapeRadius = is3D ? 9.0f : 12.0f;
    particles->startSpeed = {0.02f, 0.15f};
    particles->startLifetime = {6.0f, 10.0f};
    particles->startSize = {0.03f, 0.08f};
    particles->rateOverTime = is3D ? 70.0f : 60.0f;
    particles->maxParticles = 900;
    particles->gravityModifier = 0.002f;
    particles->startColor = {0.6f, 0.75f, 0.8f, 0.55f};
    // The alpha rises over the first fifth of a speck's life and falls over the last fifth, so
    // specks neither pop up nor vanish abruptly.
    particles->colorOverLifetime =
        Engine::ColorGradient{{0.0f, {1, 1, 1, 0.0f}}, {0.2f, {1, 1, 1, 1.0f}}, {0.8f, {1, 1, 1, 1.0f}}, {1.0f, {1, 1, 1, 0.0f}}};
    particles->randomSeed = 11;
    // Fills the water at once; the rate alone would need about six seconds to emit as many. In 3D
    // these 400 and six seconds at 70 make 820 specks, still below the cap of 900.
    particles->bursts = {{0.0f, 400}};
}

// The sea bed with sand ripples, rocks and weed: behind the course in the planes (seen from
// above), below it in 3D. Seen only with the light.
void BuildSeaFloor(bool is3D) {
    GameObject* floor = GameObject::Create("SeaFloor");
    auto sand = Material::Lit({0.42f, 0.38f, 0.28f, 1.0f}, "Sand");
    auto ripple = Material::Lit({0.36f, 0.33f, 0.25f, 1.0f}, "Ripple");
    auto rock = Material::Lit({0.3f, 0.3f, 0.3f, 1.0f}, "FloorRock");
    auto weed = Material::Lit({0.18f, 0.42f, 0.22f, 1.0f}, "Weed");
    // The seed is fixed, so the floor looks the same at each load. Every draw moves the sequence
    // on: adding, removing or reordering one changes the pieces that follow.
    Engine::Random random(23u);
    if (is3D) {
        floor->transform()->SetPosition({0.0f, -9.0f, 0.0f});
        Solid("Sand", Engine::Primitives::Plane(160.0f, 16), sand, glm::vec3(0.0f), floor->transform());
    } else {
        floor->transform()->SetPosition({0.0f, 0.0f, 3.5f});
        // The quarter turn maps the floor's local up axis to world -Z, towards the camera. The
        // scatter below can therefore use the same local coordinates in both scenes, with y as the
        // height above the sand.
        floor->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
        Solid("Sand", Engine::Primitives::Plane(160.0f, 16), sand, glm::vec3(0.0f), floor->transform());
    }
    for (int i = 0; i < 90; ++i) {
        const glm::vec3 at(random.Range(-60.0f, 60.0f), 0.0f, random.Range(-60.0f, 60.0f));
        const int kind = random.Range(0, 3);
        if (kind == 0) {
            GameObject* r = Solid("Ripple", Engine::Primitives::Box({random.Range(2.0f, 6.0f), 0.08f, 0.25f}), ripple,
                                  at, floor->transform());
            r->transform()->SetLocalEulerAngles({0.0f, random.Range(-20.0f, 20.0f), 0.0f});
        } else if (kind == 1) {
            // The centre lies on the sand, so the lower half stays buried; the scale below then
            // flattens the rock and varies its depth.
            GameObject* r = Solid("Rock", Engine::Primitives::Sphere(random.Range(0.4f, 1.6f), 8, 6), rock, at,
                                  floor->transform());
            r->transform()->SetLocalScale({1.0f, random.Range(0.4f, 0.9f), random.Range(0.7f, 1.2f)});
        } else {
            // A clump is three blades 0.25 apart. Each is raised by half its height to stand on
            // the sand: a blade of height 2 has its centre at 1 and reaches from 0 to 2 before it
            // is tilted.
            for (int blade = 0; blade < 3; ++blade) {
                const float h = random.Range(1.0f, 3.0f);
                GameObject* w = Solid("Weed", Engine::Primitives::Box({0.12f, h, 0.12f}), weed,
                                      at + glm::vec3(blade * 0.25f, h / 2.0f, 0.0f), floor->transform());
                w->transform()->SetLocalEulerAngles({random.Range(-12.0f, 12.0f), 0.0f, random.Range(-12.0f, 12.0f)});
            }
        }
    }
}

// The start with its own reference area and a beacon that shows in the dark.
GameObject* BuildSpawn(bool is3D) {
    GameObject* spawn = GameObject::Create("Spawn");
    GameObject* area = BuildReferenceArea(spawn->transform(), "StartBackground", kReferenceSize, is3D);
    area->AddComponent<StartBackground>();
    GameObject* pad = Solid("Beacon", Engine::Primitives::Torus(0.7f, 0.05f, 32, 8),
                            Material::Unlit({0.3f, 0.8f, 1.0f, 1.0f}, "SpawnBeacon"), glm::vec3(0.0f), spawn->transform());
    if (!is3D) pad->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    pad->SetLayer(kLayerVisibleOnlyWithoutLight);
    return spawn;
}

void BuildScene(const SubmarineSceneOptions& options, bool is3D) {
    // The render settings are static and outlive a scene, so they go back to their defaults before
    // this scene sets its own.
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::ambientLight = {0.1f, 0.14f, 0.18f};
    Engine::RenderSettings::fog = true;
    Engine::RenderSettings::fogMode = Engine::FogMode::Exponential;
    Engine::RenderSettings::fogColor = {0.02f, 0.08f, 0.13f};
    // Exponential fog leaves exp(-density * distance) of an object's colour: at 20 units about 37
    // percent in 3D and about 61 percent in the planes.
    Engine::RenderSettings::fogDensity = is3D ? 0.05f : 0.025f;
    // These registrations run at each load, after RegisterSubmarineScenes has already made them
    // once, so they must tolerate being repeated.
    RegisterSubmarinePrefabs();
    RegisterSubmarineTouchTemplates();
    EnsureGameTexts();

    const bool autoplay = GameAutoplayWanted(options.autoplay);
    const auto record = SubmarineRecordToPlay(is3D);
    SubmarineServices services;
    // With adaptivity switched off in the record the pointer stays null, which the game accepts.
    // Otherwise the stored service is used if its manager exists, and an in-memory one if not.
    if (record->isAdaptivityEnabled) {
        if (PersistenceAdaptivityManager::Instance()) {
            services.adaptivity = std::make_shared<ServiceGameAdaptivity>();
        } else {
            services.adaptivity = std::make_shared<InMemoryGameAdaptivity>();
        }
    }
    if (PersistenceManager::Instance()) {
        services.results = std::make_shared<PersistenceSubmarineResults>();
    } else {
        services.results = std::make_shared<MemorySubmarineResults>();
    }
    // The second argument is true only when a bot plays and quitting is wanted, so a person's game
    // over does not close the app.
    services.menu = std::make_shared<IngameGameMenu>(CreateIngameMenuInterface(), autoplay && options.quitAtGameOver, "submarine");
    // Kept in a variable of its own type because the autoplay below needs the same object that the
    // game uses as its audio.
    auto ear = std::make_shared<SubmarineEar>(std::make_shared<EngineGameAudio>());
    services.audio = ear;
    services.texts = [](const std::string& key, const std::vector<std::string>& replacements) {
        return LookUpGameText({key, replacements});
    };
    // The HUD is constructed with the lookup, so texts must be assigned before this line;
    // otherwise it would receive an empty function.
    services.hud = std::make_shared<SubmarineHud>(services.texts);

    // A faint sun from above, for the lit world; the lamps do the rest.
    GameObject* sun = GameObject::Create("Sun");
    // In 3D the light falls steeply from above; in the planes it runs mostly along +Z, the way the
    // camera looks, and so reaches the upright floor.
    sun->transform()->SetEulerAngles(is3D ? glm::vec3(60.0f, 20.0f, 0.0f) : glm::vec3(20.0f, 10.0f, 0.0f));
    auto* sunLight = sun->AddComponent<Engine::Light>(Engine::LightType::Directional);
    sunLight->color = {0.5f, 0.75f, 0.9f};
    sunLight->intensity = 0.45f;

    BuildSeaFloor(is3D);
    GameObject* spawn = BuildSpawn(is3D);
    SubmarineParts sub = BuildSubmarine(is3D);
    AddMarineSnow(sub.root, is3D);

    // Lamps: a beam ahead and a glow all round, switched by the light.
    GameObject* beam = GameObject::Create("HeadLamp", sub.heading->transform());
    // The beam is a child of the heading, so it swings round with the direction of travel.
    beam->transform()->SetLocalPosition({0.0f, 0.0f, 0.6f});
    auto* spot = beam->AddComponent<Engine::Light>(Engine::LightType::Spot);
    spot->color = {1.0f, 0.95f, 0.8f};
    spot->intensity = 2.5f;
    spot->range = 30.0f;
    spot->spotAngle = 60.0f;
    // A child of the root, so its offset does not turn with the heading. In the planes -Z puts the
    // lamp on the camera's side of the course.
    GameObject* glow = GameObject::Create("FloodLamp", sub.root->transform());
    glow->transform()->SetLocalPosition(is3D ? glm::vec3(0.0f, 2.0f, 0.0f) : glm::vec3(0.0f, 0.0f, -3.0f));
    auto* flood = glow->AddComponent<Engine::Light>(Engine::LightType::Point);
    flood->color = {0.8f, 0.92f, 1.0f};
    flood->intensity = 2.2f;
    flood->range = 26.0f;
    // The submarine's own running light: always on, so it shows in the dark.
    GameObject* running = GameObject::Create("RunningLight", sub.root->transform());
    running->transform()->SetLocalPosition(is3D ? glm::vec3(0.0f, 1.0f, -1.5f) : glm::vec3(0.0f, 0.0f, -2.0f));
    auto* runningLight = running->AddComponent<Engine::Light>(Engine::LightType::Point);
    runningLight->color = {0.7f, 0.85f, 1.0f};
    runningLight->intensity = 1.2f;
    runningLight->range = 5.0f;
    // Lights only objects on the player's layer, so this lamp does not reveal the course around
    // the submarine in the dark.
    runningLight->cullingMask = 1u << kLayerPlayer;

    GameObject* managerObject = GameObject::Create("GameManager1");
    // The last argument tells the kind of scene, not the plane being played: a run in XZ or ZY
    // also gets XY here, and its own axis type stays in the record.
    auto* manager = managerObject->AddComponent<SubmarineGameManager>(services, record, is3D ? AxisType::XYZ : AxisType::XY);
    manager->player = sub.root;
    manager->spawn = spawn;
    // The store can outlive this scene, so the callback holds a handle and tests it instead of
    // keeping a raw pointer to the manager. Without a store there is nothing to subscribe to.
    if (PersistenceManager* store = PersistenceManager::Instance()) {
        const Engine::Handle<SubmarineGameManager> handle(manager);
        manager->languageChanged = store->SubscribeLanguageChanged([handle] {
            if (handle) handle->ShowAxisName();
        });
    }
    manager->greenMat = Material::Unlit({0.25f, 0.95f, 0.45f, 1.0f}, "Reached");

    auto* lights = sub.root->AddComponent<SubmarineLights>();
    // Only the beam and the flood lamp are switched. The sun and the running light are left out
    // and stay on.
    lights->lightsToControl = {spot, flood};
    manager->submarineLights = lights;
    auto* notification = sub.hull->AddComponent<SubmarineNotification>();
    // The component sits on the hull, but the renderer it is given belongs to the lamp on the
    // tower.
    notification->renderer = sub.signal->GetComponent<Engine::MeshRenderer>();
    notification->materialStop = Material::Unlit({0.3f, 0.9f, 0.4f, 1.0f}, "SignalStop");
    notification->materialDrive = Material::Unlit({0.35f, 0.7f, 1.0f, 1.0f}, "SignalDrive");
    notification->materialReachCheckpoint = Material::Unlit({1.0f, 0.85f, 0.2f, 1.0f}, "SignalCheckpoint");
    notification->materialReachLevelEnd = Material::Unlit({1.0f, 0.2f, 0.15f, 1.0f}, "SignalLifeLost");
    manager->submarineNotification = notification;
    auto* movement = sub.root->AddComponent<SubmarineBasicMovement>();
    movement->submarineGameManager = manager;
    auto* turn = sub.heading->AddComponent<TurnInMoveDirection>();
    // The up axis is the one the submarine turns about. In the planes it points at the camera,
    // which keeps the turning within the picture.
    turn->up = is3D ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, -1.0f);
    // Faces the submarine along +X before its first movement. The result is dereferenced without a
    // test, so the two vectors must stay nonzero and not parallel; here they are perpendicular.
    if (!is3D) sub.heading->transform()->SetLocalRotation(*SafeLookRotation({1.0f, 0.0f, 0.0f}, turn->up));
    auto* bubbles = sub.root->AddComponent<SubmarineMoveParticleSystemController>();
    bubbles->moveParSys = sub.bubbles->GetComponent<Engine::ParticleSystem>();
    bubbles->submarine = sub.root;

    // In the planes the camera is a child of the root and follows it without further code. In 3D
    // it stands alone, and the orbit component gets the player to work from.
    GameObject* cameraObject = GameObject::Create("Main Camera", is3D ? nullptr : sub.root->transform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->farClipPlane = 200.0f;
    manager->playerCamera = camera;
    if (is3D) {
        auto* orbit = cameraObject->AddComponent<CustomizableCamera>();
        orbit->player = sub.root;
        // Called by hand after player is assigned, so the pointer is already in place when it
        // runs.
        orbit->Awake();
        manager->customCamera = orbit;
    } else {
        // The camera starts at the manager's distance for the dark.
        cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, SubmarineGameManager::kZoomDark});
        auto* zoom = managerObject->AddComponent<ZoomCamera2D>();
        zoom->theCamera = cameraObject;
        manager->zoomCamera = zoom;
    }

    bool touch = Engine::InputManager::Instance().touchSupported();
    if (autoplay) {
        BotInput* bot = BotInput::Start(options.autoplayInput);
        // The kind is read from the returned driver, not from the options, because those count
        // only if the driver is started here. A touch bot needs the on-screen controls even on a
        // device without touch.
        touch = touch || bot->kind() == BotInputKind::Touch;
        // Attached after the manager has its player, spawn, lights and camera, so the bot finds it
        // fully wired.
        managerObject->AddComponent<SubmarineAutoplay>(options.autoplaySettings, ear)->Attach(manager);
    }
    if (touch) Engine::Templates::Instantiate(kSubmarineTouchControlsTemplate);
}

}  // namespace

// The options are taken by value and copied into both loaders, since a scene may be loaded long
// after this call returns. The level templates are registered here and not in BuildScene, so this
// must run before a scene is loaded.
void RegisterSubmarineScenes(Engine::World& world, SubmarineSceneOptions options) {
    RegisterSubmarinePrefabs();
    RegisterSubmarineTouchTemplates();
    RegisterSubmarineLevels(SubmarineLevelFolder());
    world.RegisterScene(kSubmarineSceneName, [options](Engine::SceneLoad&) { BuildScene(options, false); });
    world.RegisterScene(kSubmarine3DSceneName, [options](Engine::SceneLoad&) { BuildScene(options, true); });
}

}  // namespace Spatium
