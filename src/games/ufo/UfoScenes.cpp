/*
 * Builds the game's scene in code and registers it with the world, which runs the builder when the
 * scene is loaded. BuildUfoScene creates the camera, city, spawners and UFO first, then the
 * manager that holds handles to them, and last the flight, beam, touch controls and bot, which
 * need the manager or the UFO. BuildUfo adds the beam, ground point and notification to the look
 * made by BuildUfoModel, which can also be used without a scene around it.
 */
#include "games/ufo/UfoScenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/UfoRunData.h"
#include "core/startup/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/navigation/BlockCity.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Templates.h"
#include "games/common/RecordToPlay.h"
#include "games/common/GameServiceParts.h"
#include "games/ufo/AndroidUIControlUfo.h"
#include "games/ufo/CarSpawn.h"
#include "games/ufo/CityBuilder.h"
#include "games/ufo/HumanSpawn.h"
#include "games/ufo/MapLimiter.h"
#include "games/ufo/UfoGameManager.h"
#include "games/ufo/UfoHud.h"
#include "games/ufo/UfoLight.h"
#include "games/ufo/UfoMeshes.h"
#include "games/ufo/UfoMovement.h"
#include "games/ufo/UfoNotification.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {

namespace {

using Engine::GameObject;
using Engine::Solid;
using Engine::Material;
namespace P = Engine::Primitives;

// The beam's length, its volume and the ground point are all derived from this height, so they
// follow when it changes.
constexpr float kUfoHeight = 2.9f;
const glm::vec3 kCameraOffset{0.0f, 14.0f, -7.5f};

// The camera rides behind and above the UFO, looking down at it; near the city's edge it stops
// following, so the view stays on the town rather than the water around it.
class UfoCameraFollow : public Engine::Component {
public:
    // Applies to x and z separately: with the UFO at x = 13 the camera stays over x = 10 but still
    // follows along z.
    static constexpr float kFollowLimit = 10.0f;
    Engine::Handle<GameObject> ufo;
    void LateUpdate() override {
        if (!ufo) return;
        glm::vec3 at = ufo->transform()->position();
        at.x = std::clamp(at.x, -kFollowLimit, kFollowLimit);
        at.z = std::clamp(at.z, -kFollowLimit, kFollowLimit);
        // The position is set before LookAt, which aims from where the camera stands. Both use the
        // clamped point, so the viewing direction stays the same wherever the UFO flies.
        gameObject()->transform()->SetPosition(at + kCameraOffset);
        gameObject()->transform()->LookAt(at + glm::vec3(0.0f, -2.0f, 0.0f));
    }
};

// A given record is passed on as it is; adaptivity is switched on only for one made here.
std::shared_ptr<UfoRunData> UfoRecordToPlay(const std::shared_ptr<UfoRunData>& given) {
    return RecordToPlay<UfoRunData>([&given] {
        if (given) return given;
        // Started directly: an adaptive practice run, as the practice menu would start it.
        auto record = std::make_shared<UfoRunData>();
        record->isAdaptivityEnabled = true;
        return record;
    });
}

// Gives back the UFO's root and, through the references, the parts the scene wires up later. The
// root flies and stays upright; only the child "Body" tilts, so the beam and ground point hang
// from the root and keep pointing straight down.
GameObject* BuildUfo(Engine::Transform*& body, GameObject*& disc, GameObject*& beamObject, GameObject*& ground,
                     UfoNotification*& notification) {
    GameObject* ufo = GameObject::Create("UFO");
    ufo->SetTag("Player");
    ufo->transform()->SetPosition({0.0f, kUfoHeight, 0.0f});
    GameObject* tilt = GameObject::Create("Body", ufo->transform());
    body = tilt->transform();
    GameObject* lights = nullptr;
    disc = BuildUfoModel(body, &lights);
    notification = ufo->AddComponent<UfoNotification>();
    // BuildUfoModel has filled lights by now, as it was passed the address; the pointer is used
    // without a check.
    notification->lights = Engine::Handle<Engine::MeshRenderer>(lights->GetComponent<Engine::MeshRenderer>());
    notification->materialRightHuman = Material::Unlit({0.3f, 1.0f, 0.35f, 1.0f}, "UfoRight");
    notification->materialWrongHuman = Material::Unlit({1.0f, 0.25f, 0.2f, 1.0f}, "UfoWrong");

    // The beam from the UFO to the street: wide at the foot.
    const float length = kUfoHeight - Engine::BlockCity::kStreetLevel;
    auto beamMaterial = Material::Unlit({1.0f, 0.95f, 0.55f, 0.22f}, "Beam");
    beamMaterial->renderMode = Engine::RenderMode::Transparent;
    beamMaterial->fog = false;
    beamObject = GameObject::Create("Beam", ufo->transform());
    // The beam's origin is on the street, not at the UFO, so heights inside the beam count up from
    // the ground.
    beamObject->transform()->SetLocalPosition({0.0f, -length, 0.0f});
    // Raised by half its length to stand on the beam's origin with its tip at the UFO.
    GameObject* cone = Solid("BeamCone", P::Cone(UfoLight::kRadius, length, 24), beamMaterial, {0.0f, length * 0.5f, 0.0f},
                             beamObject->transform());
    (void)cone;
    // The point on the ground under the UFO, which the distance display measures from.
    auto shadow = Material::Unlit({0.05f, 0.05f, 0.1f, 0.35f}, "UfoShadow");
    shadow->renderMode = Engine::RenderMode::Transparent;
    // Lies 0.08 above street level, so it does not flicker against the street's surface.
    ground = Solid("GroundPoint", P::Disc(0.5f, 24), shadow, {0.0f, -length + 0.08f, 0.0f}, ufo->transform());
    ground->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    return ufo;
}

// Creates everything for one play of the game. The order matters where a later part takes a handle
// to an earlier one.
void BuildUfoScene(const UfoSceneOptions& options) {
    // Clears what an earlier scene may have set, so it has to come before the ambient light.
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::ambientLight = {0.45f, 0.45f, 0.5f};
    // Comes before the lookups further down, since the HUD's words are fetched while the scene is
    // being built.
    EnsureGameTexts();
    const bool autoplay = GameAutoplayWanted(options.autoplay);
    auto record = UfoRecordToPlay(options.record);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.55f, 0.75f, 0.92f, 1.0f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({55.0f, -35.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>(Engine::LightType::Directional);
    light->color = {1.0f, 0.97f, 0.9f};
    light->intensity = 0.75f;

    Solid("Sea", P::Plane(160.0f, 4), Material::Lit({0.14f, 0.34f, 0.6f, 1.0f}, "Sea"), {0.0f, -0.15f, 0.0f});
    GameObject* reference = GameObject::Create("Reference");
    reference->SetTag("Reference");
    // The scale is the city's full edge length. The wall half size given to the movement below
    // comes from the same constant, so both describe one square.
    reference->transform()->SetLocalScale(glm::vec3(2.0f * Engine::BlockCity::kHalfSize));

    GameObject* city = GameObject::Create("City");
    auto* surface = city->AddComponent<Engine::NavMeshSurface>();
    surface->buildSettings = Engine::BlockCity::BakeSettings();
    // Surfaces without an area of their own count as not walkable, so places for people to walk
    // must be marked as such.
    surface->defaultArea = Engine::NavMeshAreas::kNotWalkable;
    auto* builder = city->AddComponent<CityBuilder>();
    builder->surface = Engine::Handle<Engine::NavMeshSurface>(surface);
    builder->cityBlocks = CityLook::BlockTemplates();
    builder->cityEnvironmentWater = CityLook::Water;
    builder->cityEnvironmentWaterEdge = CityLook::WaterEdge;
    builder->cityEnvironmentGrass = CityLook::Grass;
    builder->cityEnvironmentGrassEdge = CityLook::GrassEdge;

    GameObject* spawner = GameObject::Create("HumanSpawn");
    auto* humans = spawner->AddComponent<HumanSpawn>();
    // Without a persistence manager the spawner keeps its own default for the patterns.
    if (const PersistenceManager* store = PersistenceManager::Instance()) {
        humans->colorBlindPatterns = store->Settings().ColorBlindPatterns;
    }
    for (const auto& mesh : UfoMeshes::All()) {
        // Picks the people out of the common mesh list by name, leaving out the car and the tree;
        // a new mesh with "Human" in its name would join the crowd.
        if (mesh->name().find("Human") != std::string::npos) humans->meshes.push_back(mesh);
    }
    GameObject* traffic = GameObject::Create("CarSpawn");
    // Derived from the record's seed, so the same record gives the traffic the same seed again,
    // but altered, so that it does not simply repeat the number used elsewhere.
    auto* cars = traffic->AddComponent<CarSpawn>(static_cast<std::uint32_t>(record->seed) ^ 0x5bd1e995u);
    cars->carBodies = UfoMeshes::CarBodies();

    Engine::Transform* body = nullptr;
    GameObject *disc = nullptr, *beamObject = nullptr, *ground = nullptr;
    UfoNotification* notification = nullptr;
    GameObject* ufo = BuildUfo(body, disc, beamObject, ground, notification);
    cameraObject->AddComponent<UfoCameraFollow>()->ufo = Engine::Handle<GameObject>(ufo);
    // Sets the view until the follow component has first run.
    cameraObject->transform()->SetPosition(ufo->transform()->position() + kCameraOffset);
    cameraObject->transform()->LookAt(ufo->transform()->position());

    GameObject* limits = GameObject::Create("MapLimiter");
    auto* limiter = limits->AddComponent<MapLimiter>();
    limiter->reference = Engine::Handle<GameObject>(reference);

    // Captures nothing, so the copy kept in the manager does not depend on this function's locals.
    const auto lookUp = [](const std::string& key, const std::vector<std::string>& replacements) {
        return LookUpGameText({key, replacements});
    };
    auto hud = std::make_shared<UfoHud>(lookUp("ufoOverlay_wanted", {}), lookUp("ufoOverlay_caught", {}),
                                        lookUp("ufoOverlay_wrongHuman", {}));
    GameObject* managerObject = GameObject::Create("UfoGameManager");
    auto* manager = managerObject->AddComponent<UfoGameManager>(record);
    manager->humanSpawn = Engine::Handle<HumanSpawn>(humans);
    manager->cityBuilder = Engine::Handle<CityBuilder>(builder);
    manager->carSpawn = Engine::Handle<CarSpawn>(cars);
    manager->notification = Engine::Handle<UfoNotification>(notification);
    manager->groundPoint = Engine::Handle<GameObject>(ground);
    manager->beam = Engine::Handle<GameObject>(beamObject);
    manager->hud = hud;
    manager->texts = lookUp;
    // The quit flag is set only when a bot plays and the options ask for it; a player's game over
    // does not close the app.
    manager->menu = std::make_shared<IngameGameMenu>(CreateIngameMenuInterface(), autoplay && options.quitAtGameOver, "ufo");

    // The UFO flies as a rigid body: the walls of the map limiter stop it. People's bodies meet
    // only the beam's volume (not each other, the walls or the UFO's hull).
    constexpr int kUfoLayer = 22;
    ufo->SetLayer(kUfoLayer);
    Engine::Physics::IgnoreLayerCollision(HumanSpawn::kHumanLayer, HumanSpawn::kHumanLayer);
    Engine::Physics::IgnoreLayerCollision(HumanSpawn::kHumanLayer, MapLimiter::kWallLayer);
    Engine::Physics::IgnoreLayerCollision(HumanSpawn::kHumanLayer, kUfoLayer);
    // Things on the default layer 0 pass through the walls. The UFO has a layer of its own and is
    // therefore still stopped by them.
    Engine::Physics::IgnoreLayerCollision(0, MapLimiter::kWallLayer);
    auto* rigidbody = ufo->AddComponent<Engine::Rigidbody>();
    rigidbody->useGravity = false;
    // Freezing y keeps the UFO at its flying height after a bump, and freezing rotation keeps the
    // root upright; the visible tilt is on the child and is not affected.
    rigidbody->constraints = Engine::RigidbodyConstraints::FreezePositionY | Engine::RigidbodyConstraints::FreezeRotation;
    // The same radius as the hull disc in BuildUfoModel; change both together.
    ufo->AddComponent<Engine::SphereCollider>()->radius = 0.85f;
    // UfoMovement looks for a rigid body on its own object, so with the one added above it steers
    // by velocity and leaves moving the UFO to the physics.
    auto* movement = ufo->AddComponent<UfoMovement>();
    movement->ufoCam = Engine::Handle<GameObject>(cameraObject);
    movement->body = Engine::Handle<GameObject>(body->gameObject());
    movement->manager = Engine::Handle<UfoGameManager>(manager);
    movement->wallHalfSize = Engine::BlockCity::kHalfSize;
    // The beam's volume: from the street up to the UFO, as wide as the beam's foot.
    const float beamLength = kUfoHeight - Engine::BlockCity::kStreetLevel;
    auto* beamVolume = beamObject->AddComponent<Engine::CapsuleCollider>();
    beamVolume->radius = UfoLight::kRadius;
    // One radius is added for each round end, so the straight part is as long as the beam. The
    // centre is lowered by 0.2, which puts that part from 0.2 below the street to 0.2 below the
    // UFO's origin.
    beamVolume->height = beamLength + 2.0f * UfoLight::kRadius;
    beamVolume->center = {0.0f, beamLength * 0.5f - 0.2f, 0.0f};
    // As a trigger it reports people inside it without pushing them.
    beamVolume->isTrigger = true;
    auto* beam = beamObject->AddComponent<UfoLight>();
    beam->ufoGameManager = Engine::Handle<UfoGameManager>(manager);
    beam->ufoMesh = Engine::Handle<GameObject>(disc);
    // Found by the name given in BuildUfoModel; if it is renamed there, the handle stays unset and
    // nothing reports it.
    if (Engine::Transform* spinner = body->Find("Spinner")) beam->spinning = Engine::Handle<GameObject>(spinner->gameObject());
    auto absorb = Material::Unlit({0.6f, 1.0f, 0.95f, 0.35f}, "BeamAbsorb");
    absorb->renderMode = Engine::RenderMode::Transparent;
    beam->absorbMaterial = absorb;

    // The on-screen controls come with a touch screen; a touch bot plays on one even where the
    // machine (headless, offscreen) reports none.
    const BotInput* bot = BotInput::Get();
    // A bot that is already running decides by its own kind. Otherwise the option counts, because
    // the bot is only started further down.
    const bool touchBot = autoplay && (bot ? bot->kind() : options.autoplayInput) == BotInputKind::Touch;
    if (Engine::InputManager::Instance().touchSupported() || touchBot) {
        if (GameObject* controls = Engine::Templates::Instantiate(kUfoTouchControlsTemplate)) {
            // If the template or its control component is missing, the stick stays unset and the
            // UFO is steered by the input axes alone.
            if (auto* ufoControls = controls->GetComponent<AndroidUIControlUfo>()) movement->movementStick = ufoControls->movementStick;
        }
    }
    if (autoplay) {
        BotInput::Start(options.autoplayInput);
        managerObject->AddComponent<UfoAutoplay>(options.autoplaySettings);
    }
}

}  // namespace

// Hangs the parts under body, centred on its origin. The caller owns neither returned object
// through these plain pointers; lightsOut may be null and is then left alone.
Engine::GameObject* BuildUfoModel(Engine::Transform* body, Engine::GameObject** lightsOut) {
    using Engine::GameObject;
    using Engine::Material;
    namespace P = Engine::Primitives;
    auto hull = Material::Lit({0.72f, 0.75f, 0.8f, 1.0f}, "UfoHull");
    hull->specular = 0.8f;
    GameObject* disc = Solid("Disc", P::Cylinder(0.85f, 0.16f, 32), hull, glm::vec3(0.0f), body);
    Solid("Rim", P::Torus(0.85f, 0.07f, 32, 8), Material::Lit({0.45f, 0.47f, 0.52f, 1.0f}, "UfoRim"), glm::vec3(0.0f),
          body);
    auto dome = Material::Lit({0.55f, 0.9f, 0.85f, 0.8f}, "UfoDome");
    dome->renderMode = Engine::RenderMode::Transparent;
    Solid("Dome", P::Sphere(0.38f, 20, 12), dome, {0.0f, 0.12f, 0.0f}, body);
    auto lightsMaterial = Material::Unlit({0.95f, 0.85f, 0.35f, 1.0f}, "UfoLights");
    // The hull's underside is at -0.08 and the ring's centre at -0.09, so a little over half of
    // the ring shows from below.
    GameObject* lights = Solid("Lights", P::Torus(0.55f, 0.05f, 24, 6), lightsMaterial, {0.0f, -0.09f, 0.0f}, body);
    // Bulbs round the rim that turn with the UFO's spin (faster while the beam lifts).
    GameObject* spinner = GameObject::Create("Spinner", body);
    auto bulb = Material::Unlit({1.0f, 0.55f, 0.2f, 1.0f}, "UfoBulb");
    for (int i = 0; i < 8; ++i) {
        // Eight bulbs 45 degrees apart: i = 2 gives 90 degrees, so x = 0 and z = 0.78. Odd bulbs
        // share the ring's material but keep their colour after a catch, as the notification gives
        // the ring another material instead of changing this one.
        const float a = glm::radians(45.0f * static_cast<float>(i));
        Solid("Bulb", P::Sphere(0.06f, 8, 6), i % 2 == 0 ? bulb : lightsMaterial,
              {0.78f * std::cos(a), 0.06f, 0.78f * std::sin(a)}, spinner->transform());
    }
    if (lightsOut) *lightsOut = lights;
    return disc;
}


// The options are copied into the callback, since the scene may be loaded long after this call
// returns. The touch templates are registered here so that BuildUfoScene can instantiate them.
void RegisterUfoScenes(Engine::World& world, UfoSceneOptions options) {
    RegisterUfoTouchTemplates();
    world.RegisterScene(kUfoSceneName, [options](Engine::SceneLoad&) { BuildUfoScene(options); });
}

}  // namespace Spatium
