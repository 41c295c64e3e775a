/*
 * Plays darts rounds in an arena of cubes. PrepareNextRound picks a goal cube and hands its
 * position to the audio, ChangeCubeMaterial records the cube last entered, and
 * DetermineRoundResult compares the two. LoadDifficulty has to run before the first round, with
 * the arena handles set, because it chooses the arena that cube counts and indices refer to. The
 * round counter and the schedule are shared with the base class and decide when the arena grows
 * and the time shrinks.
 */
#include "games/dart/Mode2Manager3D.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Spatium {

namespace {
Engine::Handle<Mode2Manager3D>& InstanceSlot() {
    static Engine::Handle<Mode2Manager3D> instance;
    return instance;
}
}  // namespace

Mode2Manager3D::Mode2Manager3D(DartServices services, std::shared_ptr<GM2RunData> runToLoad)
    : Mode2Manager(std::move(services), std::move(runToLoad)) {
    // The order must match kMaterialEntered, kMaterialNeutral and kMaterialRevealed, which index
    // this array.
    materials = {Engine::Material::Lit({1.0f, 0.78f, 0.25f, 1.0f}, "CubeEntered"),
                 Engine::Material::Lit({0.55f, 0.65f, 0.8f, 1.0f}, "CubeNeutral"),
                 Engine::Material::Lit({0.3f, 0.85f, 0.45f, 1.0f}, "CubeRevealed")};
}

Mode2Manager3D* Mode2Manager3D::Instance() { return InstanceSlot().Get(); }

void Mode2Manager3D::Awake() {
    // A second manager leaves before it touches the slot, so the first one stays registered and no
    // second run record is set up.
    if (Instance() && Instance() != this) {
        duplicate_ = true;
        DestroySelf();
        return;
    }
    InstanceSlot() = this;
    // The 3D game sets up its run record like the planes do: without it the record would be none
    // and a cancelled flag from an earlier run would stay.
    SetUpRunRecord();
    if (runData_->isAdaptivityEnabled) {
        Engine::Log::Warning("the 3D dart game has no adaptive items; this run plays the fixed schedule");
    }
    // Rounds here take their goal from a cube, not from this board; it fills the field that the
    // base class exposes as CurrentStage.
    currentStage_ = std::make_shared<Dartboard2D>(-1.0f, 1, 3, 5.0f, -1, &random_);
    currentStage_->GoalPosition(glm::vec3(0.0f));
}

void Mode2Manager3D::OnDestroy() {
    // The check keeps a destroyed duplicate from unregistering the manager that is still in play.
    if (Instance() == this) InstanceSlot().Reset();
    Mode2Manager::OnDestroy();
}

// There is no board edge to miss, so the mode is ignored and, unlike in the base class, an unknown
// one does not throw.
bool Mode2Manager3D::PositionValid(int) { return true; }

// Either handle may be empty. If the chosen one is, CubeCount becomes 0 and PrepareNextRound
// throws.
void Mode2Manager3D::ActivateArena(bool twoByTwo) {
    if (cubeFor2Times2Times2) cubeFor2Times2Times2->SetActive(twoByTwo);
    if (cubeFor3Times3Times3) cubeFor3Times3Times3->SetActive(!twoByTwo);
    currentCubeArena_ = twoByTwo ? cubeFor2Times2Times2 : cubeFor3Times3Times3;
    isCube2By2Active_ = twoByTwo;
}

void Mode2Manager3D::LoadDifficulty() {
    Mode2Manager::LoadDifficulty();
    // Works on a copy, because entries are popped while the run record has to keep its list.
    increaseCubes_.assign(runData_->IncreaseCubes().begin(), runData_->IncreaseCubes().end());
    // An empty list keeps the small arena for the whole game.
    if (!increaseCubes_.empty() && increaseCubes_.front() == 0) {
        // Popped because round_ is still 0 at the first difficulty check, which would otherwise
        // match this entry again.
        increaseCubes_.pop_front();
        ActivateArena(false);
    } else {
        ActivateArena(true);
    }
}

bool Mode2Manager3D::CheckIncreasedDifficulty() {
    bool changed = false;
    // round_ counts the rounds already prepared, so a front entry of 5 makes the sixth round the
    // first in the large arena.
    if (!increaseCubes_.empty() && increaseCubes_.front() == round_) {
        ActivateArena(false);
        changed = true;
    }
    if (schedule_.CheckReduceTime(round_, false)) changed = true;
    return changed;
}

int Mode2Manager3D::CubeCount() const {
    return currentCubeArena_ ? static_cast<int>(currentCubeArena_->transform()->childCount()) : 0;
}

// The range check also covers a missing arena, whose count is 0, so the dereference below it is
// not reached.
std::optional<glm::vec3> Mode2Manager3D::CubePosition(int index) const {
    if (index < 0 || index >= CubeCount()) return std::nullopt;
    return currentCubeArena_->transform()->GetChild(static_cast<std::size_t>(index))->position();
}

std::optional<glm::vec3> Mode2Manager3D::CursorPosition() const {
    if (!cursor) return std::nullopt;
    return cursor->transform()->position();
}

int Mode2Manager3D::LastEnteredCubeNumber() const {
    if (!lastEnteredCube_ || !currentCubeArena_) return -1;
    const Engine::Transform* t = lastEnteredCube_->transform();
    // A cube of the other arena gives -1, since its sibling index would name a different cube
    // here.
    return t->parent() == currentCubeArena_->transform() ? t->GetSiblingIndex() : -1;
}

void Mode2Manager3D::PrepareNextRound(int fixedCube) {
    // Comes first because it may swap the arena and shorten the time; the count, the drawn index
    // and the timer below must use the new values.
    CheckIncreasedDifficulty();
    // Takes the reveal colour off the previous goal, which may sit in the arena just switched off.
    // The first round has no previous goal.
    if (currentCube_) ChangeCubeMaterial(currentCube_.Get(), kMaterialNeutral);
    const int count = CubeCount();
    if (count == 0) throw std::out_of_range("Fixed Cube Number out of Range!");
    int number = fixedCube;
    if (fixedCube < 0) {
        number = random_.Range(0, count);
    } else if (fixedCube >= count) {
        throw std::out_of_range("Fixed Cube Number out of Range!");
    }
    currentCubeNumber_ = number;
    currentCube_ = currentCubeArena_->transform()->GetChild(static_cast<std::size_t>(number))->gameObject();
    currentCubePosition_ = currentCube_->transform()->position();
    // Scales the cube's world position about the origin: x = 2.5 becomes 5 in the small arena and
    // 3.75 in the large one. currentCubePosition_ keeps the unscaled value.
    goalPosition_ = currentCubePosition_ * (isCube2By2Active_ ? 2.0f : 1.5f);
    // A cube entered in the last round must be entered again to count for this one.
    lastEnteredCube_.Reset();
    if (services_.audio) {
        // The target moves before the sound is unmuted, so the new round does not start with the
        // old goal.
        services_.audio->UpdatePosition(Address::Target, goalPosition_, referenceSize, kSonificationAxes);
        services_.audio->SetGameModeMutedSonification(false);
    }
    TimeRemaining(schedule_.maxTime);
    round_ += 1;
}

bool Mode2Manager3D::DetermineRoundResult() {
    // Without this check two empty handles could compare equal and count as a hit.
    if (!currentCube_) return false;
    // The goal is revealed on a miss too; having entered no cube is a miss.
    if (auto* renderer = currentCube_->GetComponent<Engine::MeshRenderer>()) renderer->SetMaterial(materials[2]);
    return currentCube_ == lastEnteredCube_;
}

bool Mode2Manager3D::SelectionThisFrame() {
    if (IsSelectionButtonClicked) return true;
    // "Submit" and the pointer select as well as the on-screen button.
    if (!services_.input || !AcceptSelectionInput || !IsGamePlaying()) return false;
    return services_.input->SubmitDown() || services_.input->PrimaryPointerDown();
}

void Mode2Manager3D::ChangeCubeMaterial(Engine::GameObject* cube, int materialNo) {
    // Checked before the cube, so a bad number throws even when the cube is null.
    if (materialNo < 0 || materialNo >= static_cast<int>(materials.size())) {
        throw std::out_of_range("Materials number not in materials array");
    }
    if (!cube) return;
    if (auto* renderer = cube->GetComponent<Engine::MeshRenderer>()) renderer->SetMaterial(materials[static_cast<std::size_t>(materialNo)]);
    // Recorded even if the cube has no renderer, because the round result depends on it and not on
    // the colour.
    if (materialNo == kMaterialEntered) lastEnteredCube_ = cube;
}

// "Cube 12" gives 12 and "a3b45" gives 3. A minus sign is skipped like any other character, and a
// number too large for int makes std::stoi throw std::out_of_range.
int Mode2Manager3D::GetIntFromString(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && !std::isdigit(static_cast<unsigned char>(text[begin]))) ++begin;
    std::size_t end = begin;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (begin == end) throw std::invalid_argument("no number in '" + text + "'");
    return std::stoi(text.substr(begin, end - begin));
}

Engine::GameObject* Mode2Manager3D::BuildCubeArena(const std::string& name, int perSide, float spacing,
                                                   float cubeSize, std::shared_ptr<Engine::Material> material) {
    Engine::GameObject* arena = Engine::GameObject::Create(name);
    const auto box = Engine::Primitives::Box(glm::vec3(1.0f));
    // Half the arena's extent between outer cube centres: 3 per side at spacing 2 gives offset 2
    // and centres at -2, 0 and 2.
    const float offset = spacing * static_cast<float>(perSide - 1) * 0.5f;
    int number = 0;
    for (int x = 0; x < perSide; ++x) {
        for (int y = 0; y < perSide; ++y) {
            for (int z = 0; z < perSide; ++z) {
                // z runs fastest, so the number is x * perSide^2 + y * perSide + z; with 3 per
                // side, (1, 0, 2) is cube 11.
                Engine::GameObject* cube = Engine::GameObject::Create("Cube " + std::to_string(number++), arena->transform());
                cube->transform()->SetLocalPosition(
                    glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * spacing -
                    glm::vec3(offset));
                cube->transform()->SetLocalScale(glm::vec3(cubeSize));
                // The cubes share one material, so highlighting must swap a renderer's material,
                // as ChangeCubeMaterial does, and not edit it.
                cube->AddComponent<Engine::MeshRenderer>(box, material);
            }
        }
    }
    return arena;
}

}  // namespace Spatium
