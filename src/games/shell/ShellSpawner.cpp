/*
 * Two routines work in turn here: UpdateTableAndCamera changes the table and moves the spawner to
 * it, and SpawnShells then fills the grid one shell at a time. They meet in switchingTables_,
 * which holds the shells back until the table, and with it the position, scale and up direction,
 * is settled. The order for a round is to set the counts, start the table update, start the spawn,
 * and call Cleanup at the end. The flat list shells_ records which shell is in which cell; lookups
 * read it and Swap exchanges its entries.
 */
#include "games/shell/ShellSpawner.h"

#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "common/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellRules.h"
#include "games/shell/ShellTable.h"

namespace Spatium {

namespace {
Engine::Handle<ShellSpawner>& InstanceSlot() {
    static Engine::Handle<ShellSpawner> instance;
    return instance;
}
}  // namespace

ShellSpawner* ShellSpawner::Instance() { return InstanceSlot().Get(); }

void ShellSpawner::Awake() {
    if (Instance() && Instance() != this) {
        DestroySelf();
        return;
    }
    InstanceSlot() = this;
}

// The check keeps a duplicate that Awake destroyed from clearing the slot of the instance in use.
void ShellSpawner::OnDestroy() {
    if (Instance() == this) InstanceSlot().Reset();
}

ShellTable* ShellSpawner::Table() const { return table_.Get(); }

float ShellSpawner::SpawnScale() const { return table_ ? table_->spawnScale : 1.0f; }

// With the default corners, a scale of 2 gives -0.5 to 0.5 on each axis.
std::array<float, 6> ShellSpawner::GetSpawnExtentLocal() const {
    const float s = SpawnScale();
    return {minShellPos.x * s, maxShellPos.x * s, minShellPos.y * s, maxShellPos.y * s, minShellPos.z * s,
            maxShellPos.z * s};
}

void ShellSpawner::SpawnShellsStart() {
    // Checked here and not in the routine, so the exception reaches the caller before anything has
    // started.
    if (counts_.x < 1 || counts_.y < 1 || counts_.z < 1) throw InvalidOperationError(kZeroShells);
    // Cleared at once, so a caller polling IsSpawnFinished does not see the last round's true.
    isSpawnFinished_ = false;
    StartRoutine(SpawnShells());
}

Engine::Routine ShellSpawner::SpawnShells() {
    isSpawnFinished_ = false;
    while (switchingTables_) co_await Engine::WaitForSeconds{0.1f};
    // Copied after the wait, so counts set during a table change still apply, while later calls to
    // SetNumShells cannot disturb this layout.
    const glm::ivec3 counts = counts_;
    gridSize_ = counts;
    // All slots start empty and fill in one by one: 3 x 1 x 3 gives 9 slots, and ShellAt returns
    // null for those still waiting.
    shells_.assign(static_cast<std::size_t>(counts.x * counts.y * counts.z), {});
    Engine::GameObject* parent = Engine::GameObject::Create("Shells", transform());
    parent->transform()->SetLocalPosition(glm::vec3(0.0f));
    parent->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    shellParent_ = parent;
    // The position number is also the slot number, so the list has to run in ShellAt's order, with
    // x changing fastest.
    const std::vector<glm::vec3> positions = ShellGridPositions(counts, minShellPos, maxShellPos, SpawnScale());
    // This is the slot where the nut starts. Swap does not update it, so after a shuffle the nut
    // has to be looked for through the shells.
    shellIndexWithNut_ = random_.Range(0, static_cast<int>(positions.size()));
    const glm::vec3 up = table_ ? table_->Up() : transform()->up();
    // The shells open towards the table's up, whatever the spawner's axes are.
    const glm::vec3 localUp = glm::normalize(glm::inverse(transform()->rotation()) * up);
    const glm::quat face = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), localUp);
    for (std::size_t number = 0; number < positions.size(); ++number) {
        // Cleanup resets the parent and empties shells_, so this test has to come after each wait
        // and before the slot is written.
        if (!shellParent_ || !shellTemplate) co_return;  // cleaned up meanwhile
        Engine::GameObject* object = shellTemplate(shellParent_->transform());
        object->transform()->SetLocalPosition(positions[number]);
        const float degrees = static_cast<float>(random_.Range(0, 360));
        // The right-hand factor applies first: the shell turns about its own Y axis, then face
        // tilts that axis towards the table's up. The other order would turn it about the
        // spawner's Y instead.
        object->transform()->SetLocalRotation(face * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
        object->transform()->SetLocalScale(ShellScale);
        auto* shell = object->GetComponent<ShellBehaviour>();
        if (!shell) shell = object->AddComponent<ShellBehaviour>();
        shell->SetSpawnDirection(up);
        if (static_cast<std::int32_t>(number) == shellIndexWithNut_) shell->AddNut();
        shell->PrepareSpawn();
        shells_[number] = shell;
        co_await Engine::WaitForSeconds{spawnDelay};
    }
    co_await Engine::WaitForSeconds{spawnFinishedDelay};
    isSpawnFinished_ = true;
}

// Falls back to the table in use when the counts suit no kind. A table handle that is not set
// gives null, which UpdateTableAndCamera takes as no change.
ShellTable* ShellSpawner::PickTable() const {
    const std::optional<ShellTableKind> kind = ChooseShellTable(axisType, counts_);
    if (!kind) {
        Engine::Log::Warning("Table dimensions seem weird...");
        // No table yet: the plain one, so the shells always have a table under them.
        return table_ ? table_.Get() : tableXZ.Get();
    }
    switch (*kind) {
        case ShellTableKind::XY: return tableXY.Get();
        case ShellTableKind::XZ: return tableXZ.Get();
        case ShellTableKind::YZ: return tableYZ.Get();
        case ShellTableKind::LargeXY: return tableLargeXY.Get();
        case ShellTableKind::LargeXZ: return tableLargeXZ.Get();
        case ShellTableKind::LargeYZ: return tableLargeYZ.Get();
    }
    return table_.Get();
}

void ShellSpawner::UpdateTableAndCameraStart() {
    // Set before the routine starts, so a SpawnShellsStart made right after this call is sure to
    // wait.
    switchingTables_ = true;
    StartRoutine(UpdateTableAndCamera());
}

Engine::Routine ShellSpawner::UpdateTableAndCamera() {
    switchingTables_ = true;
    ShellTable* next = PickTable();
    if (next && next != table_.Get()) {
        // The old table's camera pose becomes the start of the new camera's glide. The first table
        // has no predecessor and uses cameraStartTransform; without that either, from stays empty
        // and there is no glide.
        std::optional<Pose> from;
        if (table_) {
            from = table_->Deactivate();
        } else if (cameraStartTransform) {
            from = Pose{cameraStartTransform->transform()->position(), cameraStartTransform->transform()->rotation()};
        }
        next->Activate(*this, from);
        table_ = next;
        // The flag is still set during this wait, so no shell appears before the time for the
        // glide is over.
        co_await Engine::WaitForSeconds{kTableChangeSeconds};
    }
    switchingTables_ = false;
    co_await Engine::NextFrame{};
}

// Resetting the parent also tells a SpawnShells still under way to stop, and the zero grid makes
// ShellAt return null for every cell. The counts and the table stay for the next round.
void ShellSpawner::Cleanup() {
    if (shellParent_) Engine::GameObject::Destroy(shellParent_.Get());
    shellParent_.Reset();
    shells_.clear();
    gridSize_ = glm::ivec3(0);
    isSpawnFinished_ = false;
}

// Empty slots are left out, so a position in this list need not be the cell's slot number.
std::vector<ShellBehaviour*> ShellSpawner::AllShells() const {
    std::vector<ShellBehaviour*> all;
    for (const auto& shell : shells_) {
        if (shell) all.push_back(shell.Get());
    }
    return all;
}

void ShellSpawner::RevealAll() {
    for (ShellBehaviour* shell : AllShells()) shell->Reveal();
}

ShellBehaviour* ShellSpawner::ShellAt(glm::ivec3 c) const {
    if (c.x < 0 || c.y < 0 || c.z < 0 || c.x >= gridSize_.x || c.y >= gridSize_.y || c.z >= gridSize_.z) return nullptr;
    // In a 3 x 1 x 3 grid, cell (1, 0, 2) is slot (2 * 1 + 0) * 3 + 1 = 7.
    const auto index = static_cast<std::size_t>((c.z * gridSize_.y + c.y) * gridSize_.x + c.x);
    return index < shells_.size() ? shells_[index].Get() : nullptr;
}

glm::ivec3 ShellSpawner::GetShellIndex(const ShellBehaviour* shell) const {
    // Without this test a null shell would match the first empty slot and get a real cell.
    if (!shell) return glm::ivec3(-1);
    for (int z = 0; z < gridSize_.z; ++z) {
        for (int y = 0; y < gridSize_.y; ++y) {
            for (int x = 0; x < gridSize_.x; ++x) {
                if (ShellAt({x, y, z}) == shell) return {x, y, z};
            }
        }
    }
    return glm::ivec3(-1);
}

void ShellSpawner::Swap(ShellBehaviour& a, ShellBehaviour& b) {
    const glm::ivec3 ia = GetShellIndex(&a);
    const glm::ivec3 ib = GetShellIndex(&b);
    // A missing shell has -1 in all three parts, so testing x is enough; the grid then stays
    // unchanged.
    if (ia.x < 0 || ib.x < 0) return;
    auto slot = [&](glm::ivec3 c) -> Engine::Handle<ShellBehaviour>& {
        return shells_[static_cast<std::size_t>((c.z * gridSize_.y + c.y) * gridSize_.x + c.x)];
    };
    std::swap(slot(ia), slot(ib));
}

}  // namespace Spatium
