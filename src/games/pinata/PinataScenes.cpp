/*
 * Builds the pinata game's world in code: garden, player with bat, HUD and the components that run
 * the rounds. RegisterPinataScenes stores a loader under the scene name; on a load
 * BuildPinataScene raises the garden, chooses the services, builds player and HUD, then puts the
 * main game components on one manager object and connects them through public fields. The helpers
 * return plain pointers in Rig and Hud for that wiring. BuildPinataModel stands apart, since the
 * menu picture uses the same star without collider or confetti.
 */
#include "games/pinata/PinataScenes.h"

#include <cmath>

#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/PinataRunData.h"
#include "core/startup/GameManager.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "games/common/RecordToPlay.h"
#include "games/common/GameServiceParts.h"
#include "games/common/GameStandIns.h"
#include "games/common/IntDeltaText.h"
#include "games/common/ServiceGameAdaptivity.h"
#include "games/pinata/ActionOnCollide.h"
#include "games/pinata/AndroidUIControlPinata.h"
#include "games/pinata/BatController.h"
#include "games/pinata/OneDimensionalMovement.h"
#include "games/pinata/PinataBlindfold.h"
#include "games/pinata/PinataCameraControl.h"
#include "games/pinata/PinataController.h"
#include "games/pinata/PinataGameManager.h"
#include "games/pinata/PinataHud.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {

namespace {

using Engine::GameObject;
using Engine::Solid;
using Engine::Material;
using Engine::Primitives::Box;
namespace Ui = Engine::Ui;

// The playing field: a value v on the axis lies v x 3 from the middle.
constexpr glm::vec3 kReferenceScale{6.0f, 6.0f, 6.0f};
constexpr float kEyeHeight = 1.75f;

std::shared_ptr<Material> Lit(glm::vec4 colour, const char* name) { return Material::Lit(colour, name); }

// The turn that takes the direction from onto the direction to (both unit length).
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
    // The quaternion (1 + cosine, cross product) becomes the wanted rotation once normalised, so
    // no angle has to be computed. From +Y to +X the parts are 1 and (0, 0, -1), a turn of -90
    // degrees about Z.
    const float c = glm::dot(from, to);
    // For opposite directions w and the cross product both vanish, and normalising would divide by
    // zero. The half turn about X is right for a from at right angles to X, as with the +Y that
    // the callers here pass.
    if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 axis = glm::cross(from, to);
    return glm::normalize(glm::quat(1.0f + c, axis.x, axis.y, axis.z));
}

// The record the menus chose, or a default adaptive one while no menu starts the game.
std::shared_ptr<PinataRunData> PinataRecordToPlay(AxisType axis) {
    return RecordToPlay<PinataRunData>([axis] {
        auto record = std::make_shared<PinataRunData>();
        record->isAdaptivityEnabled = true;
        record->axisType = axis;
        return record;
    });
}

// --- The garden -----------------------------------------------------------------------------

void BuildTree(const glm::vec3& at, float size, const std::shared_ptr<Material>& bark,
               const std::shared_ptr<Material>& leaves) {
    GameObject* tree = GameObject::Create("Tree");
    tree->transform()->SetPosition(at);
    // The measures grow with size, and the trunk's centre sits at half its height so that the foot
    // stands on the given point: size 1.5 gives a trunk 3.3 tall, centred at 1.65.
    Solid("Trunk", Engine::Primitives::Cylinder(0.18f * size, 2.2f * size, 12), bark, {0, 1.1f * size, 0},
          tree->transform());
    Solid("Crown", Engine::Primitives::Sphere(1.1f * size, 18, 12), leaves, {0, 2.6f * size, 0}, tree->transform());
    Solid("CrownTop", Engine::Primitives::Sphere(0.75f * size, 16, 10), leaves, {0.3f * size, 3.4f * size, 0.2f * size},
          tree->transform());
}

// Paper flags on a line between two points.
void BuildBunting(const glm::vec3& from, const glm::vec3& to, int flags) {
    static const glm::vec4 kColours[] = {{0.95f, 0.3f, 0.35f, 1}, {1.0f, 0.8f, 0.2f, 1}, {0.3f, 0.7f, 0.95f, 1},
                                         {0.45f, 0.85f, 0.4f, 1}, {0.8f, 0.45f, 0.9f, 1}};
    // The cylinder is made along Y at the full distance, set on the midpoint and then turned into
    // the line's direction. The two points must differ, or the direction has no length to
    // normalise.
    GameObject* line = Solid("BuntingLine", Engine::Primitives::Cylinder(0.015f, glm::length(to - from), 6),
                             Lit({0.9f, 0.9f, 0.85f, 1}, "Cord"), (from + to) * 0.5f);
    const glm::vec3 d = glm::normalize(to - from);
    line->transform()->SetRotation(FromTo(glm::vec3(0, 1, 0), d));
    // Both ends stay free: the loop runs from 1 to flags - 1, so 12 gives 11 flags at twelfths of
    // the line.
    for (int i = 1; i < flags; ++i) {
        const glm::vec3 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(flags));
        auto material = Lit(kColours[i % 5], "Flag");
        material->doubleSided = true;
        GameObject* flag = Solid("Flag", Engine::Primitives::Cone(0.14f, 0.32f, 3), material, p - glm::vec3(0, 0.17f, 0));
        flag->transform()->SetEulerAngles({180.0f, 0.0f, 0.0f});
    }
}

void BuildGarden() {
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::ambientLight = {0.5f, 0.5f, 0.55f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48.0f, -35.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>(Engine::LightType::Directional);
    light->color = {1.0f, 0.95f, 0.85f};
    light->intensity = 0.85f;

    Solid("Lawn", Engine::Primitives::Plane(60.0f, 6), Lit({0.36f, 0.62f, 0.3f, 1.0f}, "Lawn"), {0, 0, 0});
    Solid("Path", Box({1.6f, 0.02f, 14.0f}), Lit({0.78f, 0.7f, 0.55f, 1.0f}, "Path"), {-0.5f, 0.01f, 1.0f});
    auto bark = Lit({0.45f, 0.3f, 0.18f, 1.0f}, "Bark");
    auto leaves = Lit({0.22f, 0.5f, 0.24f, 1.0f}, "Leaves");
    auto leavesLight = Lit({0.4f, 0.66f, 0.28f, 1.0f}, "LeavesLight");
    BuildTree({-7.0f, 0, 9.0f}, 1.3f, bark, leaves);
    BuildTree({7.5f, 0, 12.0f}, 1.5f, bark, leavesLight);
    BuildTree({9.0f, 0, -3.0f}, 1.1f, bark, leaves);
    BuildTree({-8.0f, 0, -5.0f}, 1.2f, bark, leavesLight);
    BuildTree({2.0f, 0, 16.0f}, 1.6f, bark, leaves);

    // The frame the pinata hangs from on Y: two posts and a beam at height 8.
    auto wood = Lit({0.6f, 0.42f, 0.25f, 1.0f}, "Wood");
    // Posts and beam match the Y case of CalcSpawnPosition, which hangs pinatas at x = 1 and z =
    // 8: the posts stand 3 to either side, and the beam's underside at 8.0 clears the place for a
    // value of 1, at height 7. A change to one needs the other changed too.
    Solid("PostLeft", Box({0.25f, 8.2f, 0.25f}), wood, {-2.0f, 4.1f, 8.0f});
    Solid("PostRight", Box({0.25f, 8.2f, 0.25f}), wood, {4.0f, 4.1f, 8.0f});
    Solid("Beam", Box({6.4f, 0.3f, 0.3f}), wood, {1.0f, 8.15f, 8.0f});
    // A pergola over the player's lines on X and Z.
    Solid("PergolaLeft", Box({0.2f, 3.2f, 0.2f}), wood, {-1.6f, 1.6f, -3.6f});
    Solid("PergolaRight", Box({0.2f, 3.2f, 0.2f}), wood, {2.2f, 1.6f, 5.6f});
    BuildBunting({-2.0f, 7.6f, 8.0f}, {4.0f, 7.6f, 8.0f}, 12);
    BuildBunting({-1.6f, 3.1f, -3.6f}, {2.2f, 3.1f, 5.6f}, 16);

    // A party table with a cake and presents.
    Solid("Table", Box({2.2f, 0.08f, 1.0f}), Lit({0.95f, 0.95f, 0.92f, 1.0f}, "Tablecloth"), {3.0f, 0.8f, -4.5f});
    for (float x : {2.1f, 3.9f}) Solid("TableLeg", Box({0.08f, 0.8f, 0.08f}), wood, {x, 0.4f, -4.5f});
    // Cake and presents are lifted by half their height from the table top at 0.84 (0.8 plus half
    // of 0.08), for instance 0.84 + 0.15 = 0.99 for the first present.
    Solid("Cake", Engine::Primitives::Cylinder(0.3f, 0.3f, 20), Lit({0.98f, 0.75f, 0.82f, 1.0f}, "Cake"), {2.7f, 1.0f, -4.5f});
    Solid("Present", Box({0.35f, 0.3f, 0.35f}), Lit({0.3f, 0.55f, 0.95f, 1.0f}, "Present"), {3.5f, 0.99f, -4.7f});
    Solid("Present", Box({0.25f, 0.25f, 0.25f}), Lit({0.95f, 0.8f, 0.2f, 1.0f}, "Present"), {3.8f, 0.97f, -4.25f});
    // Balloons on strings.
    const glm::vec4 balloons[] = {{0.95f, 0.25f, 0.3f, 1}, {0.25f, 0.6f, 0.95f, 1}, {1.0f, 0.85f, 0.25f, 1}};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 top(4.1f + 0.35f * static_cast<float>(i), 2.3f + 0.25f * static_cast<float>(i % 2), -4.2f);
        Solid("Balloon", Engine::Primitives::Sphere(0.22f, 16, 12), Lit(balloons[i], "Balloon"), top);
        // The string is measured from 0.85 to the balloon's centre and then lowered by 0.1, which
        // still leaves its upper end inside the sphere of radius 0.22. For the first balloon, at
        // 2.3, it runs from 0.75 to 2.2.
        Solid("BalloonString", Engine::Primitives::Cylinder(0.006f, top.y - 0.85f, 4), Lit({0.9f, 0.9f, 0.9f, 1}, "String"),
              {top.x, (top.y + 0.85f) * 0.5f - 0.1f, top.z});
    }
}

// --- The pinata, the bat and the player -----------------------------------------------------

// The scene's pinata: the model with its volume and the confetti of a hit.
GameObject* BuildPinata() {
    // RenderPinataPicture builds the bare model for a still image, so what a played pinata needs
    // on top, the collider and the confetti, is added here and not in BuildPinataModel.
    GameObject* pinata = BuildPinataModel();
    auto* collider = pinata->AddComponent<Engine::SphereCollider>();
    collider->radius = 0.45f;
    auto* effect = pinata->AddComponent<ActionOnCollide>();
    effect->confettiExplosion = CreateConfetti(pinata);
    return pinata;
}

// The bat on its pivot at the player's right shoulder: the pivot (its first child) turns for a
// swing; the bat points ahead, so at the middle of the swing it passes the pinata's place.
GameObject* BuildBat(Engine::Transform* rig) {
    GameObject* bat = GameObject::Create("Bat", rig);
    bat->transform()->SetLocalPosition({0.3f, 1.85f, 0.0f});
    GameObject* pivot = GameObject::Create("Pivot", bat->transform());
    GameObject* model = GameObject::Create("Model", pivot->transform());
    // The parts are laid out along Y; the quarter turn about X lays them along the pivot's forward
    // Z, and the shift of 0.6, half the collider's 1.2, puts the collider's near end at the pivot
    // and its far end 1.2 ahead.
    model->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    model->transform()->SetLocalPosition({0.0f, 0.0f, 0.6f});
    auto wood = Lit({0.85f, 0.62f, 0.35f, 1.0f}, "BatWood");
    Solid("Barrel", Engine::Primitives::Capsule(0.07f, 0.8f, 12, 4), wood, {0, 0.15f, 0}, model->transform());
    Solid("Grip", Engine::Primitives::Cylinder(0.04f, 0.4f, 10), Lit({0.2f, 0.2f, 0.25f, 1.0f}, "BatGrip"),
          {0, -0.4f, 0}, model->transform());
    auto* collider = model->AddComponent<Engine::BoxCollider>();
    collider->size = {0.16f, 1.2f, 0.16f};
    // As a trigger the collider reports contact without pushing the pinata. The kinematic body on
    // the bat's root keeps forces and gravity out of the motion, which is left to the swing
    // animator added in BuildPinataScene.
    collider->isTrigger = true;
    auto* body = bat->AddComponent<Engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return bat;
}

struct Rig {
    GameObject* root = nullptr;
    GameObject* bat = nullptr;
    Engine::Camera* eyes = nullptr;
};

// The player: body (0), bat (1), and the eyes (2), which carry the first-person camera and tilt.
Rig BuildPlayer() {
    Rig rig;
    rig.root = GameObject::Create("PlayerRig");
    rig.root->SetTag("Player");
    rig.root->transform()->SetPosition({-0.5f, 0.0f, 0.0f});
    // The child indices follow the order of creation, so body, bat and eyes must be created in
    // this order and further children added after them.
    GameObject* body = GameObject::Create("Body", rig.root->transform());
    Solid("Torso", Engine::Primitives::Capsule(0.22f, 1.1f, 14, 5), Lit({0.25f, 0.45f, 0.8f, 1.0f}, "Shirt"),
          {0, 1.05f, 0}, body->transform());
    Solid("Head", Engine::Primitives::Sphere(0.17f, 16, 12), Lit({0.96f, 0.8f, 0.66f, 1.0f}, "Skin"), {0, 1.8f, 0},
          body->transform());
    Solid("Blindfold", Engine::Primitives::Cylinder(0.18f, 0.07f, 16), Lit({0.12f, 0.12f, 0.16f, 1.0f}, "Cloth"),
          {0, 1.84f, 0}, body->transform());
    Solid("Legs", Box({0.3f, 0.55f, 0.2f}), Lit({0.25f, 0.25f, 0.3f, 1.0f}, "Trousers"), {0, 0.28f, 0}, body->transform());
    rig.bat = BuildBat(rig.root->transform());
    GameObject* eyes = GameObject::Create("Eyes", rig.root->transform());
    eyes->SetTag("MainCamera");
    eyes->transform()->SetLocalPosition({0.0f, kEyeHeight, 0.05f});
    rig.eyes = eyes->AddComponent<Engine::Camera>();
    rig.eyes->backgroundColor = {0.62f, 0.8f, 0.95f, 1.0f};
    return rig;
}

// --- The HUD --------------------------------------------------------------------------------

void Place(GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Engine::RectOf(object)->Place(anchor, position, size);
}

constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.78f};

struct Hud {
    IntDeltaText* score = nullptr;
    SmoothDeltaSlider* rounds = nullptr;
    Engine::Text* axis = nullptr;
    Engine::Text* roundCaption = nullptr;
    Engine::Slider* horizontal = nullptr;
    Engine::Slider* vertical = nullptr;
    Engine::Button* select = nullptr;
    Engine::Button* skip = nullptr;
    GameObject* cloth = nullptr;
    GameObject* canvas = nullptr;
};

// The axis slider: its handle is sized to the round's tolerance.
Engine::Slider* AxisSlider(Engine::Transform* root, const char* name, bool vertical) {
    Engine::Slider* slider = Ui::CreateSlider(root, name, 0.0f, 1.0f, 0.5f);
    if (vertical) {
        slider->direction = Engine::SliderDirection::BottomToTop;
        Place(slider->gameObject(), {1.0f, 0.5f}, {-70.0f, 40.0f}, {70.0f, 760.0f});
        if (auto* track = slider->transform()->Find("Background")) Engine::RectOf(track->gameObject())->Stretch(22, 0, 22, 0);
        if (auto* fill = slider->transform()->Find("Fill Area")) Engine::RectOf(fill->gameObject())->Stretch(22, 0, 22, 0);
        Engine::RectTransform* handle = slider->handleRect.Get();
        // Anchors at both sides with a width offset of 0 stretch the handle across the slider.
        // Along the slider its length is sizeDelta.y, which HandleSizer overwrites, so the 44
        // lasts until its first sizing.
        handle->anchorMin = {0.0f, 0.0f};
        handle->anchorMax = {1.0f, 0.0f};
        handle->sizeDelta = {0.0f, 44.0f};
    } else {
        Place(slider->gameObject(), {0.5f, 1.0f}, {0.0f, -60.0f}, {1200.0f, 70.0f});
    }
    slider->handleRect->gameObject()->GetComponent<Engine::Image>()->circle = false;
    // The handle alone shows the choice and its tolerance: no fill, no ring.
    if (Engine::RectTransform* fill = slider->fillRect.Get()) fill->gameObject()->SetActive(false);
    // This must come before the needle is created: the loop switches off the children the handle
    // has so far, and the needle becomes one of them.
    for (std::size_t i = 0; i < slider->handleRect->transform()->childCount(); ++i) {
        slider->handleRect->transform()->GetChild(i)->gameObject()->SetActive(false);
    }
    // A needle in the handle's middle: where the player stands.
    Engine::Image* needle = Ui::CreatePanel(slider->handleRect->transform(), "Needle", {1.0f, 1.0f, 1.0f, 0.95f});
    needle->raycastTarget = false;
    Engine::RectTransform* needleRect = Engine::RectOf(needle->gameObject());
    // The needle's anchors lie on the handle's middle along the slider and at both edges across
    // it, so it stays 6 thick and centred however long HandleSizer makes the handle, and juts out
    // by 4 on either side.
    needleRect->anchorMin = vertical ? glm::vec2(0.0f, 0.5f) : glm::vec2(0.5f, 0.0f);
    needleRect->anchorMax = vertical ? glm::vec2(1.0f, 0.5f) : glm::vec2(0.5f, 1.0f);
    needleRect->sizeDelta = vertical ? glm::vec2(8.0f, 6.0f) : glm::vec2(6.0f, 8.0f);
    needleRect->anchoredPosition = glm::vec2(0.0f);
    // HandleSizer measures the object it sits on, hence the slider itself: 1200 long horizontally,
    // 760 vertically. It takes the first child of handleArea as the handle, so nothing may be
    // inserted before the handle there.
    auto* sizer = slider->gameObject()->AddComponent<HandleSizer>();
    sizer->axis = vertical ? HandleSizer::Axis::Y : HandleSizer::Axis::X;
    sizer->handleArea = slider->handleRect->transform()->parent()->gameObject();
    return slider;
}

Engine::Button* HudButton(Engine::Transform* root, const char* name, const std::string& label, glm::vec4 colour,
                          glm::vec2 anchor, glm::vec2 position) {
    Engine::Button* button = Ui::CreateButton(root, name, label);
    Place(button->gameObject(), anchor, position, {300.0f, 110.0f});
    if (auto* image = button->gameObject()->GetComponent<Engine::Image>()) image->color = colour;
    for (Engine::Text* text : button->gameObject()->GetComponentsInChildren<Engine::Text>()) {
        text->fontSize = 46.0f;
        text->bold = true;
        text->color = {1, 1, 1, 1};
    }
    return button;
}

Hud BuildHud(const GameTextLookup& texts) {
    Hud hud;
    // Under the HUD, over the view: the cloth of the blindfold.
    GameObject* blindfoldCanvas = Ui::CreateCanvas("Blindfold", 5);
    hud.cloth = GameObject::Create("BlindfoldCloth", blindfoldCanvas->transform());
    Engine::RectOf(hud.cloth)->Stretch();
    auto* cloth = hud.cloth->AddComponent<Engine::Image>();
    cloth->color = {0.07f, 0.06f, 0.1f, 1.0f};
    cloth->raycastTarget = false;
    // The weave: faint bands across the cloth.
    for (int i = 0; i < 9; ++i) {
        // Nine bands lie 120 apart, at 60 to 1020 from the bottom edge. As children of the cloth
        // they appear and vanish with it.
        Engine::Image* band = Ui::CreatePanel(hud.cloth->transform(), "Weave", {0.16f, 0.13f, 0.22f, 0.55f});
        band->raycastTarget = false;
        Place(band->gameObject(), {0.5f, 0.0f}, {0.0f, 60.0f + 120.0f * static_cast<float>(i)}, {4000.0f, 14.0f});
    }
    hud.cloth->SetActive(false);

    hud.canvas = Ui::CreateCanvas("PinataHud", 10);
    Engine::Transform* root = hud.canvas->transform();
    // Without a lookup a label shows the bare key, for instance game_Select, and the replacements
    // are dropped. texts is captured by reference, so the lambda must not outlive this call.
    auto text = [&](const TextRequest& r) { return texts ? texts(r) : r.key; };

    Engine::Image* scorePanel = Ui::CreatePanel(root, "ScorePanel", kPanel);
    scorePanel->raycastTarget = false;
    Place(scorePanel->gameObject(), {0, 0}, {30, 30}, {300, 90});
    Engine::Text* total = Ui::CreateText(scorePanel->transform(), "ScoreText", "0", 56.0f, Engine::TextAnchor::MiddleCenter);
    total->bold = true;
    total->color = {1.0f, 0.85f, 0.3f, 1.0f};
    Place(total->gameObject(), {0.5f, 0.5f}, {0, 0}, {300, 90});
    Engine::Text* delta = Ui::CreateText(scorePanel->transform(), "ScoreDelta", "", 44.0f, Engine::TextAnchor::MiddleCenter);
    delta->bold = true;
    Place(delta->gameObject(), {0.5f, 1.0f}, {0, 10}, {300, 70});
    hud.score = scorePanel->gameObject()->AddComponent<IntDeltaText>();
    hud.score->tmp = total;
    hud.score->tmpDelta = delta;

    Engine::Image* roundPanel = Ui::CreatePanel(root, "RoundPanel", kPanel);
    roundPanel->raycastTarget = false;
    Place(roundPanel->gameObject(), {0.5f, 0}, {0, 30}, {620, 90});
    // The empty replacement stands in for the round number until RoundCaption writes the full text
    // on the manager's round event.
    Engine::Text* caption = Ui::CreateText(roundPanel->transform(), "RoundCaption", text({"game_Round", {""}}), 38.0f,
                                           Engine::TextAnchor::MiddleLeft);
    caption->color = {1, 1, 1, 1};
    Place(caption->gameObject(), {0, 0.5f}, {24, 0}, {200, 90});
    Engine::Slider* rounds = Ui::CreateSlider(roundPanel->transform(), "RoundBar", 0.0f, 10.0f, 0.0f);
    // The bar is a display: it takes no input and its handle is hidden. SmoothDeltaSlider looks
    // for the Slider on its own object, so it has to be added to this one; 10 is the upper end
    // until SetMaxValue changes it.
    rounds->interactable = false;
    rounds->gameObject()->GetComponent<Engine::Image>()->raycastTarget = false;
    Place(rounds->gameObject(), {1, 0.5f}, {-24, 0}, {360, 48});
    if (auto* handle = rounds->handleRect.Get()) handle->gameObject()->SetActive(false);
    hud.rounds = rounds->gameObject()->AddComponent<SmoothDeltaSlider>();
    hud.roundCaption = caption;

    Engine::Image* axisPanel = Ui::CreatePanel(root, "AxisPanel", kPanel);
    axisPanel->raycastTarget = false;
    Place(axisPanel->gameObject(), {1, 0}, {-30, 30}, {520, 90});
    hud.axis = Ui::CreateText(axisPanel->transform(), "AxisName", "", 38.0f, Engine::TextAnchor::MiddleCenter);
    hud.axis->color = {1, 1, 1, 1};
    Place(hud.axis->gameObject(), {0.5f, 0.5f}, {0, 0}, {520, 90});

    hud.horizontal = AxisSlider(root, "HorizontalSlider", false);
    hud.vertical = AxisSlider(root, "VerticalSlider", true);
    hud.select = HudButton(root, "SelectButton", text({"game_Select", {}}), {0.9f, 0.35f, 0.2f, 1.0f}, {1, 1},
                           {-200, -170});
    // Skip has the same anchor and position as Select, so the two cover each other whenever both
    // are active; AndroidUIControlPinata receives both.
    hud.skip = HudButton(root, "SkipButton", text({"game_SkipReplay", {}}), {0.2f, 0.42f, 0.75f, 1.0f}, {1, 1},
                         {-200, -170});
    return hud;
}

// --- Assembly -------------------------------------------------------------------------------

void BuildPinataScene(const PinataSceneOptions& options) {
    BuildGarden();
    const bool autoplay = GameAutoplayWanted(options.autoplay);
    // A record in the options wins; options.axis counts only when there is none and
    // PinataRecordToPlay has to make a default.
    const auto record = options.record ? options.record : PinataRecordToPlay(options.axis);

    PinataServices services;
    // Defaults come first: where a manager instance exists the service or persistent variant is
    // used, otherwise the in-memory one, so the scene does not depend on either manager. The
    // options further down replace these choices and therefore must be applied after them.
    if (PersistenceAdaptivityManager::Instance()) {
        services.adaptivity = std::make_shared<ServiceGameAdaptivity>();
    } else {
        services.adaptivity = std::make_shared<InMemoryGameAdaptivity>();
    }
    if (PersistenceManager::Instance()) {
        services.results = std::make_shared<PersistenceGameResults>();
        services.subscribeLanguageChanged = SubscribeGameLanguageChanged;
    } else {
        services.results = std::make_shared<MemoryGameResults>();
    }
    services.menu = std::make_shared<IngameGameMenu>(CreateIngameMenuInterface(), autoplay && options.quitAtGameOver, "pinata");
    if (options.adaptivity) services.adaptivity = options.adaptivity;
    if (options.results) services.results = options.results;
    if (options.menu) services.menu = options.menu;
    services.audio = std::make_shared<EngineGameAudio>();
    // The texts are ensured before BuildHud runs, because it looks up its labels at once through
    // services.texts.
    EnsureGameTexts();
    services.texts = LookUpGameText;
    services.submitDown = [] { return Engine::InputManager::Instance().GetButtonDown("Submit"); };

    GameObject* reference = GameObject::Create("Reference");
    reference->SetTag("Reference");
    reference->transform()->SetLocalScale(kReferenceScale);

    Rig rig = BuildPlayer();
    GameObject* sideView = GameObject::Create("SideCamera");
    auto* third = sideView->AddComponent<Engine::Camera>();
    third->backgroundColor = rig.eyes->backgroundColor;
    third->depth = 1.0f;
    third->SetEnabled(false);

    Hud hud = BuildHud(services.texts);

    GameObject* managerObject = GameObject::Create("GameManager5");
    auto* camera = managerObject->AddComponent<PinataCameraControl>();
    camera->firstPersonCamera = rig.eyes;
    camera->thirdPersonCamera = third;
    // The manager is given the services and the record as it is added, so both must be complete by
    // now. The fields below are set after AddComponent has returned, so a component cannot use
    // them while it is being constructed.
    auto* manager = managerObject->AddComponent<PinataGameManager>(services, record);
    auto* controller = managerObject->AddComponent<PinataController>();
    // The function is passed, not called: the controller gets a builder and can make a pinata when
    // it needs one.
    controller->pinataTemplate = BuildPinata;
    controller->material = Material::Unlit({0.92f, 0.9f, 0.82f, 1.0f}, "Rope");
    auto* bat = managerObject->AddComponent<BatController>();
    bat->bat = rig.bat;
    bat->batAnimator = BatController::AddSwingAnimator(rig.bat);
    auto* movement = managerObject->AddComponent<OneDimensionalMovement>();
    movement->player = rig.root;
    movement->reference = reference;
    movement->horizontalSlider = hud.horizontal;
    movement->verticalSlider = hud.vertical;
    auto* blindfold = hud.canvas->AddComponent<PinataBlindfold>();
    blindfold->cloth = hud.cloth;
    // The cloth lies on a canvas of its own beneath this one, so PinataBlindfold has it handed
    // over. The animator made here also goes to the manager as blindfoldingAnim, so both work with
    // the same one.
    blindfold->animator = PinataBlindfold::AddIntroAnimator(hud.canvas);

    manager->blindfoldingAnim = blindfold->animator;
    manager->postProcessing = hud.cloth;
    manager->roundSlider = hud.rounds;
    manager->scoreText = hud.score;
    manager->axisUIName = hud.axis;
    manager->bat = bat;
    manager->pinataController = controller;
    manager->movement = movement;

    // RoundCaption finds the manager through Instance in its Start, so it gets no pointer here;
    // HandleSizer on the axis sliders does the same.
    auto* caption = hud.canvas->AddComponent<RoundCaption>();
    caption->text = hud.roundCaption;
    caption->texts = services.texts;

    auto* buttons = managerObject->AddComponent<AndroidUIControlPinata>();
    buttons->manager = manager;
    buttons->selectButton = hud.select;
    buttons->skipButton = hud.skip;

    if (autoplay) {
        // Autoplay comes last, so that it is attached to a manager whose fields are already
        // connected.
        BotInput::Start(options.autoplayInput);
        managerObject->AddComponent<PinataAutoplay>(options.autoplaySettings)->Attach(manager);
    }
}

}  // namespace

void RegisterPinataScenes(Engine::World& world, PinataSceneOptions options) {
    // The lambda keeps its own copy of the options, so they apply to each load of the scene. A
    // record or service set in them is shared by pointer, so state held in it carries over from
    // one load to the next.
    world.RegisterScene(kPinataSceneName, [options](Engine::SceneLoad&) { BuildPinataScene(options); });
}

// A star pinata: a round body (0), its face the camera follows (1), the paper points (2), and the
// hook that hangs it on X and Z (3, hidden on Y, where the rope holds it).
GameObject* BuildPinataModel() {
    GameObject* pinata = GameObject::Create("Pinata");
    auto body = Lit({0.98f, 0.45f, 0.62f, 1.0f}, "PinataBody");
    Solid("Body", Engine::Primitives::Sphere(0.32f, 20, 14), body, glm::vec3(0.0f), pinata->transform());
    GameObject* face = Solid("Face", Engine::Primitives::Sphere(0.1f, 12, 8), Lit({1.0f, 0.85f, 0.2f, 1.0f}, "PinataFace"),
                             {0.0f, 0.05f, -0.3f}, pinata->transform());
    face->transform()->SetLocalScale({1.4f, 1.0f, 0.5f});
    GameObject* points = GameObject::Create("Points", pinata->transform());
    // Colours and directions run in parallel: entry i of each belongs to the same point, so both
    // need six entries to match the loop.
    const glm::vec4 colours[] = {{1.0f, 0.8f, 0.2f, 1}, {0.3f, 0.75f, 0.95f, 1}, {0.5f, 0.9f, 0.4f, 1},
                                 {0.85f, 0.45f, 0.95f, 1}, {1.0f, 0.55f, 0.2f, 1}, {0.3f, 0.9f, 0.8f, 1}};
    const glm::vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i) {
        // At 0.38 a cone 0.3 tall reaches from 0.23 to 0.53 from the centre, so its base is sunk
        // into the body of radius 0.32.
        GameObject* point = Solid("Point", Engine::Primitives::Cone(0.12f, 0.3f, 12), Lit(colours[i], "PinataPoint"),
                                  directions[i] * 0.38f, points->transform());
        // The cones are made pointing up Y; the downward direction is the exact opposite and takes
        // FromTo's special branch.
        point->transform()->SetLocalRotation(FromTo(glm::vec3(0, 1, 0), directions[i]));
    }
    // RenderPinataPicture finds this child by the name Hook to switch it off, so a rename has to
    // be made there too. The cord, 1.4 long and centred at 1.25, starts at 0.55, just above the
    // upper point's tip at 0.53.
    GameObject* hook = GameObject::Create("Hook", pinata->transform());
    Solid("Cord", Engine::Primitives::Cylinder(0.012f, 1.4f, 6), Lit({0.92f, 0.9f, 0.82f, 1}, "Cord"), {0, 1.25f, 0},
          hook->transform());
    return pinata;
}

}  // namespace Spatium
