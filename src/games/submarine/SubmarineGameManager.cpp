/*
 * Runs one submarine game from run data to result. Awake claims the single instance and takes over
 * the run; Start builds or loads the level, orders its checkpoints and shows just the first. From
 * then on nextTarget_ drives everything: CheckIfNextTarget moves it forward, LoseLife sends the
 * player back to the piece before it, and records, sound and view read it. Update spends the
 * light's charge, reads input and steps the light change. Win and Lose set done_, which stops
 * further progress, losses and timing.
 */
#include "games/submarine/SubmarineGameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <iomanip>
#include <stdexcept>

#include "core/rundata/LevelInfo.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "games/submarine/SubmarineCameras.h"
#include "games/submarine/SubmarineCourse.h"
#include "games/submarine/SubmarinePieces.h"
#include "games/submarine/SubmarinePrefabs.h"
#include "games/submarine/SubmarineStage.h"

namespace Spatium {

using Tarvex::AnswerState;

namespace {

// A function-local static is built on first use, so the slot does not depend on the order in which
// static objects are initialised.
Engine::Handle<SubmarineGameManager>& InstanceSlot() {
    static Engine::Handle<SubmarineGameManager> slot;
    return slot;
}

bool IsSupported(AxisType axis) {
    const auto v = static_cast<std::int32_t>(axis);
    // Rests on the enum's order: each value from XY up to XYZ passes, so an axis type inserted
    // between them would count as supported.
    return v >= static_cast<std::int32_t>(AxisType::XY) && v <= static_cast<std::int32_t>(AxisType::XYZ);
}

Tarvex::AbilityType AbilityOf(AxisType axis) {
    // The two enums must stay in step at a distance of 15; reordering either one would train the
    // wrong ability.
    return static_cast<Tarvex::AbilityType>(static_cast<std::int32_t>(axis) + 15);
}

// Two decimals, halves to even as the score tables show them.
std::string TwoDecimals(float value) {
    std::ostringstream out;
    // nearbyint follows the current rounding mode, by default halves to even: 0.125 becomes 12.5,
    // then 12, and shows "0.12", while 0.375 becomes 37.5, then 38, and shows "0.38".
    out << std::fixed << std::setprecision(2) << std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
    return out.str();
}

// The sonification's frame: the screen's horizontal is z in ZY, its vertical z in XZ.
glm::vec3 SoundFrame(const glm::vec3& v, AxisType axis) {
    // A plane offset of (3, 2, 0) becomes (0, 2, 3) in ZY and (3, 0, 2) in XZ; other axis types
    // pass through unchanged.
    if (axis == AxisType::ZY) return {0.0f, v.y, v.x};
    if (axis == AxisType::XZ) return {v.x, 0.0f, v.y};
    return v;
}

// Shown or hidden is the pictures only: the volumes stay, so every area keeps seeing the next
// checkpoint (the course check) and hidden checkpoints simply do not count yet.
void SetShown(Engine::GameObject* object, bool shown) {
    if (!object) return;
    for (auto* renderer : object->GetComponentsInChildren<Engine::MeshRenderer>(true)) renderer->SetEnabled(shown);
}

// The checkpoint's visible parts (not the trigger's own editor marker).
void PaintCheckpoint(Trackable& checkpoint, const std::shared_ptr<Engine::Material>& material) {
    for (auto* renderer : checkpoint.gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // The reference area is skipped as well, so it keeps its own material and layer.
        if (renderer->gameObject() == checkpoint.gameObject() || renderer->gameObject()->GetComponent<Background>()) {
            continue;
        }
        // Without a material the look stays, but the layer below still changes.
        if (material) {
            for (auto& m : renderer->materials) m = material;
        }
        // Reached checkpoints show in the dark, as the way back.
        renderer->gameObject()->SetLayer(kLayerVisibleOnlyWithoutLight);
    }
}

}  // namespace

SubmarineGameManager::SubmarineGameManager(SubmarineServices services, std::shared_ptr<SubmarineGameRunData> run,
                                           AxisType sceneAxisType)
    : services_(std::move(services)), runToLoad_(std::move(run)), axisType_(sceneAxisType),
      random_(static_cast<std::uint32_t>(std::random_device{}())) {}

SubmarineGameManager::~SubmarineGameManager() = default;

SubmarineGameManager* SubmarineGameManager::Instance() { return InstanceSlot().Get(); }

void SubmarineGameManager::Awake() {
    if (Instance() && Instance() != this) {
        // The flag keeps Start and Update idle should they still be called on this object after
        // DestroySelf.
        duplicate_ = true;
        DestroySelf();
        return;
    }
    InstanceSlot() = this;
    SetupRunData();
}

void SubmarineGameManager::OnDestroy() {
    // A duplicate going away must not clear the slot that the first manager holds.
    if (Instance() == this) InstanceSlot().Reset();
}

void SubmarineGameManager::SetupRunData() {
    if (runToLoad_) {
        runData_ = runToLoad_;
        // The run may swap one plane for another, but never turns a 3D scene into a plane one or
        // the reverse: the scene's volumes fit one kind only.
        if (axisType_ != AxisType::XYZ && runData_->axisType != AxisType::XYZ && IsSupported(runData_->axisType)) {
            SetAxisType(runData_->axisType);
        }
    } else {
        runData_ = std::make_shared<SubmarineGameRunData>();
    }
    runData_->isCanceledGame = false;
    // runData_ must be set by now, because both setters read their maximum from it for the
    // display.
    SetLivesLeft(runData_->maxLives);
    SetCameraChargeLeft(static_cast<float>(runData_->maxCameraCharge));
}

void SubmarineGameManager::SetAxisType(AxisType value) {
    // Checked before anything is assigned, so a refused value leaves axis, ability, display and
    // run as they were.
    if (!IsSupported(value)) {
        throw std::invalid_argument("The submarine game mode does not support one dimensional AxisTypes.");
    }
    axisType_ = value;
    abilityType_ = AbilityOf(value);
    ShowAxisName();
    if (runData_) runData_->axisType = value;
}

void SubmarineGameManager::ShowAxisName() {
    if (services_.hud) services_.hud->SetAxisName(Text(AxisTypeName(axisType_)));
}

bool SubmarineGameManager::IsAdaptivityActive() const {
    // Callers use services_.adaptivity without a null test of their own once this returns true.
    return runData_ && runData_->isAdaptivityEnabled && services_.adaptivity;
}

bool SubmarineGameManager::IsGamePlaying() const { return services_.menu ? services_.menu->IsGamePlaying() : !done_; }

Background* SubmarineGameManager::Reference() const { return reference_.Get(); }

void SubmarineGameManager::SetLivesLeft(std::int32_t value) {
    livesLeft_ = value;
    // The display never gets less than 0, while livesLeft_ keeps the value as given.
    if (services_.hud && runData_) services_.hud->SetLives(std::max(value, 0), runData_->maxLives);
}

void SubmarineGameManager::SetCameraChargeLeft(float value) {
    // Kept at 0 or above, so one long frame cannot leave a negative charge in the display or the
    // result.
    cameraChargeLeft_ = std::max(value, 0.0f);
    if (services_.hud && runData_) {
        services_.hud->SetCharge(cameraChargeLeft_, static_cast<float>(runData_->maxCameraCharge));
    }
}

std::string SubmarineGameManager::Text(const std::string& key, const std::vector<std::string>& replacements) const {
    return services_.texts ? services_.texts(key, replacements) : KeyText({key, replacements});
}

void SubmarineGameManager::Start() {
    if (duplicate_) return;
    if (!IsSupported(axisType_)) {
        throw std::invalid_argument("The submarine game mode only supports two dimensional AxisTypes.");
    }
    abilityType_ = AbilityOf(axisType_);
    ShowAxisName();
    if (!spawn) throw std::runtime_error("the submarine scene has no spawn");
    // The spawn's area comes first because GenerateLevel takes its edge length to space the
    // checkpoints; later the first checkpoint's area replaces it.
    reference_ = spawn->GetComponentInChildren<StartBackground>(true);
    if (!reference_) throw std::runtime_error("the spawn has no reference area");

    level_ = SetupLevel();
    SetupLevelAndCheckpoints();
    checkpointsReached_ = 0;
    nextTarget_ = 0;
    UpdateCounter();

    if (IsAdaptivityActive()) {
        const std::optional<float> stored = services_.adaptivity->CurrentAbility(abilityType_);
        // A missing or NaN ability starts the session at 0.
        const float initialAbility = stored && !std::isnan(*stored) ? *stored : 0.0f;
        gen_ = std::make_unique<StageGeneratorSub>(reference_->EdgeLength(), axisType_);
        services_.adaptivity->InitializeSession(abilityType_, initialAbility, *gen_, {});
        // Only the first checkpoint is placed here. Each later one is placed when its predecessor
        // is reached; without an item it stays where the level put it.
        if (auto item = NextAdaptivityCheckpoint()) {
            // Relative to the spawn: the course may start anywhere in the scene.
            Trackable& first = *checkpoints_.front();
            first.transform()->SetPosition(spawn->transform()->position() +
                                           glm::vec3(item->ItemXCoord(), item->ItemYCoord(), item->ItemZCoord()));
            SetCatchRadius(first, item->SizeOfRadius());
        }
        // LogPosRecord returns early without a record, so one must exist before the first call.
        posRecord_.emplace();
        LogPosRecord("start");
    }

    Background* firstArea = checkpoints_.front()->gameObject()->GetComponentInChildren<Background>(true);
    for (const auto& checkpoint : checkpoints_) {
        if (checkpoint && checkpoint.Get() != checkpoints_.front().Get()) SetShown(checkpoint->gameObject(), false);
        // Every area is hidden here, the first checkpoint's included; that one is shown again
        // after the loop, once it has become the reference.
        ShowReference(checkpoint ? checkpoint->gameObject()->GetComponentInChildren<Background>(true) : nullptr, false);
    }
    // Only the active flag is cleared, so the spawn's pictures stay until the first of several
    // checkpoints is reached.
    reference_->IsActive(false);
    reference_ = firstArea;
    SetShown(checkpoints_.front()->gameObject(), true);
    ShowReference(firstArea, true);
    if (player) player->transform()->SetPosition(spawn->transform()->position());
    isUsingCamera_ = false;
    SetLightOn(false);

    if (services_.audio) services_.audio->SetGameModeMutedSonification(false);
}

void SubmarineGameManager::ShowReference(Background* area, bool shown) {
    if (!area) return;
    SetShown(area->gameObject(), shown);
    area->IsActive(shown);
}

Engine::GameObject* SubmarineGameManager::SetupLevel() {
    // An empty path means a random level. A loaded level without LevelInfo goes by its path, so
    // the run still has a name when its scores are looked up.
    if (!runData_->levelPath.empty()) {
        Engine::GameObject* level = Engine::Templates::Instantiate(runData_->levelPath);
        const LevelInfo* info = level->GetComponentInChildren<LevelInfo>(true);
        runData_->levelName = info ? info->LevelName() : runData_->levelPath;
        return level;
    }
    Engine::GameObject* level = GenerateLevel();
    // By key: random levels share their high scores in every language.
    runData_->levelName = kRandomLevelKey;
    return level;
}

float SubmarineGameManager::RandomOffsetValue(float referenceSize) {
    // Half the edge less 0.5 is the furthest step along an axis: an edge of 11 gives 1 to 5 units
    // either way. Edges under 4 are refused.
    const float h = referenceSize / 2.0f;
    if (h < 2.0f) throw std::invalid_argument("Reference size is too small");
    const float value = random_.Range(1.0f, h - 0.5f);
    return random_.Range(0, 2) == 1 ? -value : value;
}

Engine::GameObject* SubmarineGameManager::GenerateLevel() {
    const std::string d = axisType_ == AxisType::XYZ ? "3D" : "2D";
    const float size = reference_ ? reference_->EdgeLength() : 11.0f;
    Engine::GameObject* level = Engine::Templates::Instantiate(kRandomLevelTemplate);
    level->transform()->SetPosition(glm::vec3(0.0f));
    const bool is3D = axisType_ == AxisType::XYZ;
    // Each piece is offset from the one before it, starting at the spawn, so the course wanders
    // while neighbours stay within half an edge of each other on every axis.
    glm::vec3 at = spawn ? spawn->transform()->position() : glm::vec3(0.0f);
    auto offset = [&] {
        // Separate variables fix the order of the draws, which function arguments would not. The
        // third is drawn in plane scenes too and then dropped.
        const float a = RandomOffsetValue(size), b = RandomOffsetValue(size), c = RandomOffsetValue(size);
        return glm::vec3(a, b, is3D ? c : 0.0f);
    };
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* checkpoint = Engine::Templates::Instantiate("Prefabs/" + d + "/Checkpoint", level->transform());
        checkpoint->SetName("Checkpoint (" + std::to_string(i) + ")");
        // Set directly, so the sort in SetupLevelAndCheckpoints does not depend on the name.
        checkpoint->GetComponent<Trackable>()->Number(i);
        at += offset();
        checkpoint->transform()->SetPosition(at);
    }
    Engine::GameObject* target = Engine::Templates::Instantiate("Prefabs/" + d + "/Target", level->transform());
    at += offset();
    target->transform()->SetPosition(at);
    return level;
}

void SubmarineGameManager::SetupLevelAndCheckpoints() {
    std::vector<Trackable*> found =
        level_ ? level_->GetComponentsInChildren<Trackable>(true) : std::vector<Trackable*>{};
    if (found.empty()) throw std::runtime_error("Invalid List of checkpoints, empty");
    std::sort(found.begin(), found.end(), [](const Trackable* a, const Trackable* b) { return a->Number() < b->Number(); });
    for (std::size_t i = 1; i < found.size(); ++i) {
        // After sorting, equal numbers are neighbours, so comparing pairs finds every duplicate.
        if (found[i]->Number() == found[i - 1]->Number()) throw std::runtime_error("Invalid List of checkpoints.");
    }
    checkpoints_.clear();
    for (std::size_t i = 0; i < found.size(); ++i) {
        // Gaps are closed: 1, 4, 7 become 0, 1, 2. From here on a checkpoint's number is its index
        // in checkpoints_, which CheckIfNextTarget relies on.
        found[i]->Number(static_cast<std::int32_t>(i));
        checkpoints_.emplace_back(found[i]);
    }
}

std::shared_ptr<AdaptivityCheckpoint> SubmarineGameManager::NextAdaptivityCheckpoint() {
    Tarvex::ItemPtr item = services_.adaptivity->NextItem(abilityType_);
    // One side is drawn per axis so that courses vary in direction. With fx true, an item at x =
    // -2 is on the wrong side and is denied.
    const bool fx = random_.value() > 0.5f, fy = random_.value() > 0.5f, fz = random_.value() > 0.5f;
    auto deny = [&](const Tarvex::ItemPtr& candidate) {
        const auto c = AsCheckpoint(candidate);
        if (!c) return false;
        return (fx ? c->ItemXCoord() <= 0 : c->ItemXCoord() >= 0) || (fy ? c->ItemYCoord() <= 0 : c->ItemYCoord() >= 0) ||
               (fz ? c->ItemZCoord() <= 0 : c->ItemZCoord() >= 0);
    };
    // At most three items are denied; the one that follows is taken whatever its direction, so the
    // loop cannot run on. Callers must test the result for null.
    for (int denied = 0; denied < 3 && item && deny(item); ++denied) {
        item = services_.adaptivity->DenyItem(abilityType_, item);
    }
    return AsCheckpoint(item);
}

bool SubmarineGameManager::IsShown(const Engine::GameObject& object) {
    for (auto* renderer : object.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // One enabled renderer is enough; an object without renderers counts as hidden.
        if (renderer->enabled()) return true;
    }
    return false;
}

void SubmarineGameManager::SetCatchRadius(Trackable& checkpoint, float radius) {
    // Whichever collider the checkpoint carries is resized, so the same call serves plane and 3D
    // scenes.
    if (auto* circle = checkpoint.gameObject()->GetComponent<Engine::CircleCollider2D>()) circle->radius = radius;
    if (auto* sphere = checkpoint.gameObject()->GetComponent<Engine::SphereCollider>()) sphere->radius = radius;
    // The ring shows the catch radius.
    if (Engine::Transform* ring = checkpoint.transform()->Find("Ring")) ring->SetLocalScale(glm::vec3(radius));
}

bool SubmarineGameManager::CheckIfNextTarget(std::int32_t number) {
    // Contacts may repeat while the submarine stays inside. Once nextTarget_ has moved on, the
    // same number no longer matches, so a checkpoint counts once.
    if (done_ || number < 0 || number != nextTarget_) return false;
    if (services_.audio) services_.audio->PlaySound("win");
    waitAfterCheckpoint_ = kCheckpointPause;
    ++checkpointsReached_;
    if (Background* area = reference_.Get()) ShowReference(area, false);
    Trackable* reached = checkpoints_[static_cast<std::size_t>(number)].Get();
    if (reached) PaintCheckpoint(*reached, greenMat);

    if (IsAdaptivityActive()) {
        // Logged before nextTarget_ moves, because the record describes the stretch that ends at
        // this checkpoint.
        LogPosRecord("foundTarget");
        // If a life was lost on the way, the item already has its failed outcome, and reaching it
        // later does not turn that into a success.
        if (!itemAlreadyAnswered_) services_.adaptivity->SetItemOutcome(abilityType_, AnswerState::Success);
    }
    ++nextTarget_;
    if (nextTarget_ < static_cast<std::int32_t>(checkpoints_.size())) {
        Trackable* next = checkpoints_[static_cast<std::size_t>(nextTarget_)].Get();
        if (IsAdaptivityActive() && next && reached) {
            if (auto item = NextAdaptivityCheckpoint()) {
                itemAlreadyAnswered_ = false;
                // Item coordinates are an offset from the checkpoint just reached, not a place in
                // the scene.
                next->transform()->SetPosition(reached->transform()->position() +
                                               glm::vec3(item->ItemXCoord(), item->ItemYCoord(), item->ItemZCoord()));
                SetCatchRadius(*next, item->SizeOfRadius());
            }
        }
        if (next) {
            reference_ = next->gameObject()->GetComponentInChildren<Background>(true);
            SetShown(next->gameObject(), true);
            ShowReference(reference_.Get(), true);
        }
    } else {
        // -1 means no target is left: sound and LookAtTargetInit then stop, and neither hiding
        // branch below applies, so the last pieces stay visible.
        nextTarget_ = -1;
        Win();
    }
    if (nextTarget_ == 1) {
        SetShown(spawn.Get(), false);
    } else if (nextTarget_ >= 2) {
        // The piece just reached stays visible as the respawn point, and the one before it goes:
        // reaching number 2 makes nextTarget_ 3 and hides number 1.
        if (Trackable* old = checkpoints_[static_cast<std::size_t>(nextTarget_ - 2)].Get()) {
            SetShown(old->gameObject(), false);
        }
    }
    UpdateCounter();
    ChangeSubmarineNotificationMaterial(SubmarineNoficationEvent::ReachedCheckpoint);
    return true;
}

void SubmarineGameManager::LoseLife() {
    // A finished game loses nothing, and one frame costs at most one life (leaving the area and
    // touching an obstacle at once is one mistake).
    if (done_ || lastLossFrame_ == Engine::Time::frameCount()) return;
    lastLossFrame_ = Engine::Time::frameCount();
    if (services_.audio) services_.audio->PlaySound("lose");
    Engine::GameObject* respawn = spawn.Get();
    // The respawn point is the last checkpoint reached, or the spawn while none has been.
    if (nextTarget_ > 0) {
        if (Trackable* previous = checkpoints_[static_cast<std::size_t>(nextTarget_ - 1)].Get()) respawn = previous->gameObject();
    }
    if (IsAdaptivityActive()) {
        // Must come before the player is moved, since the record takes the player's position at
        // the moment of the mistake.
        LogPosRecord("lifeLost");
        if (!itemAlreadyAnswered_) {
            services_.adaptivity->SetItemOutcome(abilityType_, AnswerState::Failed);
            // Further losses on the same checkpoint report no second outcome; the flag is cleared
            // when a new item is placed.
            itemAlreadyAnswered_ = true;
        }
    }
    if (player && respawn) player->transform()->SetPosition(respawn->transform()->position());
    ++livesLost_;
    SetLivesLeft(livesLeft_ - 1);
    if (livesLeft_ <= 0) Lose();
    ChangeSubmarineNotificationMaterial(SubmarineNoficationEvent::LostLife);
}

void SubmarineGameManager::ChangeSubmarineNotificationMaterial(SubmarineNoficationEvent event) {
    if (submarineNotification) submarineNotification->ChangeMaterial(event);
}

void SubmarineGameManager::LogPosRecord(const std::string& reason) {
    if (!IsAdaptivityActive() || !posRecord_ || checkpoints_.empty()) return;
    const glm::vec3 p = player ? player->transform()->position() : glm::vec3(0.0f);
    glm::vec3 prev = spawn ? spawn->transform()->position() : glm::vec3(0.0f);
    // The stretch starts at the last checkpoint reached, or at the spawn for the first one.
    if (nextTarget_ > 0 && nextTarget_ <= static_cast<std::int32_t>(checkpoints_.size())) {
        prev = checkpoints_[static_cast<std::size_t>(nextTarget_ - 1)]->transform()->position();
    }
    // With no target left, the last checkpoint stands in as the end of the stretch.
    const std::size_t nextIndex = nextTarget_ >= 0 ? static_cast<std::size_t>(nextTarget_) : checkpoints_.size() - 1;
    Trackable* next = checkpoints_[std::min(nextIndex, checkpoints_.size() - 1)].Get();
    const glm::vec3 nextPos = next ? next->transform()->position() : p;
    const glm::vec3 s = next ? next->transform()->lossyScale() : glm::vec3(1.0f);
    posRecord_->SpecialDataDescriptor = reason;
    // Sends the way still to go and the way already made, scaled by the target. At scale 1, from 0
    // with the player at x = 2 and the target at x = 5, these are 3 and 2.
    services_.adaptivity->LogRecord(abilityType_, posRecord_->LogPositions(s * (nextPos - p), s * (p - prev), true));
    posRecord_.emplace();
}

void SubmarineGameManager::SetLightOn(bool on) {
    isLightOn_ = on;
    if (Engine::Camera* camera = playerCamera.Get()) {
        // In the dark the camera draws just these two layers; with light it draws everything
        // except the first of them.
        const std::uint32_t dark = (1u << kLayerVisibleOnlyWithoutLight) | (1u << kLayerPlayer);
        camera->cullingMask = on ? ~(1u << kLayerVisibleOnlyWithoutLight) : dark;
        // The water's colour: lit blue, or near black in the dark (both scenes).
        camera->backgroundColor = on ? normalSky : darkerSky;
    }
    if (submarineLights) submarineLights->IsOn = on;
}

void SubmarineGameManager::ToggleCameraInit() {
    // An empty charge blocks switching on but never switching off, which Update needs when the
    // charge runs out.
    if (!isLightOn_ && cameraChargeLeft_ <= 0.0f && !debug) return;
    if (axisType_ == AxisType::XYZ) {
        if (!isLightOn_) {
            SetLightOn(true);
            LogPosRecord("lightOn");
        } else if (!isUsingCamera_) {
            isUsingCamera_ = true;
            // In 3D the light stays on until the view has turned back; AdvanceLightChange then
            // switches it off.
            lightChange_ = LightChange::ResettingView;
            resetRequested_ = false;
        }
        return;
    }
    // Ignores presses during a zoom. It also absorbs the repeated calls from Update while an empty
    // light is still zooming in.
    if (isUsingCamera_) return;
    isUsingCamera_ = true;
    if (!isLightOn_) {
        LogPosRecord("lightOn");
        SetLightOn(true);
        if (zoomCamera) zoomCamera->ZoomCamera(kZoomLit);
        lightChange_ = LightChange::ZoomingOut;
    } else {
        // Going dark zooms first and switches the light off at the end, whereas going bright
        // lights up at once.
        if (zoomCamera) zoomCamera->ZoomCamera(kZoomDark);
        lightChange_ = LightChange::ZoomingIn;
    }
}

void SubmarineGameManager::LookAtTargetInit() {
    // Only in the lit 3D view, and not during another camera movement.
    if (axisType_ != AxisType::XYZ || !customCamera || customCamera->IsDoingAnimation() || !isLightOn_) return;
    if (nextTarget_ < 0 || nextTarget_ >= static_cast<std::int32_t>(checkpoints_.size())) return;
    if (Trackable* next = checkpoints_[static_cast<std::size_t>(nextTarget_)].Get()) {
        customCamera->LookAt(next->transform()->position());
    }
}

// Called once per Update. It returns while a camera movement runs and otherwise finishes the
// change and frees the controls.
void SubmarineGameManager::AdvanceLightChange() {
    switch (lightChange_) {
        case LightChange::None:
            return;
        case LightChange::ZoomingOut:
            if (zoomCamera && zoomCamera->IsDoingAnimation()) return;
            break;
        case LightChange::ZoomingIn:
            if (zoomCamera && zoomCamera->IsDoingAnimation()) return;
            SetLightOn(false);
            break;
        case LightChange::ResettingView:
            if (customCamera && customCamera->IsDoingAnimation()) return;
            // A look already under way ends first, then the reset is requested once. If that
            // starts no movement, the light goes out in the same call.
            if (!resetRequested_ && customCamera) {
                resetRequested_ = true;
                customCamera->ResetLook();
                if (customCamera->IsDoingAnimation()) return;
            }
            SetLightOn(false);
            break;
    }
    lightChange_ = LightChange::None;
    isUsingCamera_ = false;
}

void SubmarineGameManager::UpdateCounter() {
    if (services_.hud) {
        services_.hud->SetCounter(std::to_string(checkpointsReached_) + "/" + std::to_string(checkpoints_.size()));
    }
}

void SubmarineGameManager::SendSonification() {
    Background* area = reference_.Get();
    if (!services_.audio || !area || !player || nextTarget_ < 0) return;
    const glm::vec3 ref = area->transform()->position();
    const float size = area->EdgeLength();
    glm::vec3 p = SoundFrame(player->transform()->position() - ref, axisType_);
    const glm::vec3 t = SoundFrame(checkpoints_[static_cast<std::size_t>(nextTarget_)]->transform()->position() - ref,
                                   axisType_);
    // Positions are relative to the area's centre. The player is held within its edges, for an
    // edge of 11 between -5.5 and 5.5 on each axis; the target is sent as it is.
    p = glm::clamp(p, glm::vec3(-size / 2.0f), glm::vec3(size / 2.0f));
    services_.audio->UpdatePosition(Address::Player, p, glm::vec3(size), axisType_);
    services_.audio->UpdatePosition(Address::Target, t, glm::vec3(size), axisType_);
}

void SubmarineGameManager::Update() {
    if (duplicate_) return;
    if (IsAdaptivityActive()) services_.adaptivity->ToggleGraphActivation();
    const float dt = Engine::Time::deltaTime();
    if (!done_) timeNeeded_ += dt;
    if (waitAfterCheckpoint_ > 0.0f) waitAfterCheckpoint_ = std::max(0.0f, waitAfterCheckpoint_ - dt);
    if (isLightOn_) {
        ChangeSubmarineNotificationMaterial(SubmarineNoficationEvent::LightsOn);
        if (!debug) SetCameraChargeLeft(cameraChargeLeft_ - dt);
        // The light goes out through the same path as a key press, so the camera movement runs
        // here too.
        if (cameraChargeLeft_ <= 0.0f && !debug) ToggleCameraInit();
    }
    if (IsGamePlaying()) {
        const auto& input = Engine::InputManager::Instance();
        if (input.GetButtonDown("ToggleLight")) ToggleCameraInit();
        if (input.GetButtonDown("LookAtTarget")) LookAtTargetInit();
        if (!done_) SendSonification();
    }
    // Outside the playing check, so a light change that has begun still completes when the menu
    // takes over.
    AdvanceLightChange();
}

void SubmarineGameManager::Win() {
    done_ = true;
    // Both records are read before SendResult, so this run is not compared with itself.
    const float personalBest = services_.results ? services_.results->GetHighScoreForCurrentProfile(*runData_)
                                                 : std::numeric_limits<float>::infinity();
    const float best = services_.results ? services_.results->GetHighScore(*runData_)
                                         : std::numeric_limits<float>::infinity();
    if (IsAdaptivityActive()) {
        services_.adaptivity->FinishSession(abilityType_);
        // Negated so that a shorter time is the higher score.
        if (services_.results) services_.results->CheckAchievementsForGame(-timeNeeded_);
    }
    runData_->SetValues(timeNeeded_, livesLost_, cameraChargeLeft_);
    if (services_.results) services_.results->SendResult(*runData_);
    std::string resultLine;
    if (runData_->isCampaignLevel) {
        if (runData_->OnCampaignLevelCompleted()) runData_->OnCampaignLevelCompleted()();
        resultLine = Text("game_CampaignCompleted");
    } else if (personalBest > timeNeeded_) {
        resultLine = Text(best > timeNeeded_ ? "game_HighScoreNew" : "game_PersonalHighScoreNew");
    } else {
        resultLine = Text("game_HighScoreValue", {TwoDecimals(personalBest)}) + "s";
    }
    const std::string time = TwoDecimals(timeNeeded_) + "s";
    if (services_.menu) {
        services_.menu->DeclareGameOver(Text("game_GameOver"), Text("game_TimeNeeded", {time, resultLine}),
                                        false);
    }
}

void SubmarineGameManager::Lose() {
    done_ = true;
    if (IsAdaptivityActive()) {
        services_.adaptivity->FinishSession(abilityType_);
        // Set before sending, so the stored run is marked as not completed. Without adaptivity a
        // lost game sends no result at all.
        runData_->isCanceledGame = true;
        runData_->SetValues(timeNeeded_, livesLost_, cameraChargeLeft_);
        if (services_.results) services_.results->SendResult(*runData_);
    }
    if (services_.menu) services_.menu->DeclareGameOver(Text("game_GameOver"), Text("game_CampaignNotCompleted"), true);
}

}  // namespace Spatium
