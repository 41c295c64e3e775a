// The spawner's grid and table changes and the shuffle routine, on a fake clock.
#include "games/shell/ShellShuffler.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ShellTestScene.h"
#include "common/Errors.h"
#include "games/shell/ShellRules.h"

namespace Spatium {
namespace {

using namespace ShellTest;

// Spawner and shuffler without a game manager: the test drives the steps.
struct Rig {
    // The scene is wired by hand here and Scene::Build is never called, so scene.manager stays
    // null. Helpers that go through the manager, such as InState and PlayRound, must not be used
    // from a Rig.
    Scene scene;
    explicit Rig(glm::ivec3 counts, AxisType axes = AxisType::X) {
        Engine::GameObject* object = Engine::GameObject::Create("ShellSpawner");
        scene.spawner = object->AddComponent<ShellSpawner>();
        scene.spawner->shellTemplate = PlainShell;
        // Spawner and shuffler each own a generator. Fixed seeds make the nut's cell and the
        // picked pairs the same in each run.
        scene.spawner->random().InitState(4);
        scene.shuffler = object->AddComponent<ShellShuffler>();
        scene.shuffler->random().InitState(9);
        // These tables get a scale and no spawnerTransform, unlike the ones Scene::Build makes.
        auto table = [](const char* name, float scale) {
            auto* t = Engine::GameObject::Create(name)->AddComponent<ShellTable>();
            t->spawnScale = scale;
            return t;
        };
        scene.table = table("Small", 4.0f);
        scene.otherTable = table("Large", 8.0f);
        // One small table serves all three planes and one large table the other three slots, so
        // comparing Table() with two pointers is enough to tell which size was chosen.
        scene.spawner->tableXY = scene.spawner->tableXZ = scene.spawner->tableYZ = scene.table;
        scene.spawner->tableLargeXY = scene.spawner->tableLargeXZ = scene.spawner->tableLargeYZ = scene.otherTable;
        scene.spawner->axisType = axes;
        scene.spawner->SetNumShells(counts);
    }
    // Lays out the grid on its table and waits until it stands.
    void Lay() {
        // The table has to be chosen before the shells are spawned: the spawn waits for a table
        // change that this call has begun.
        scene.spawner->UpdateTableAndCameraStart();
        scene.spawner->SpawnShellsStart();
        // ASSERT_TRUE needs a function returning void, which is why Lay hands back nothing. The
        // limit of 2000 frames is 200 s on the fake clock.
        ASSERT_TRUE(scene.RunUntil([&] { return scene.spawner->IsSpawnFinished(); }, 2000));
    }
    // Asks the spawner for the cell, so it tells what the grid says; where the shell stands is a
    // separate matter that the tests compare with it. A nut must have been laid out first.
    glm::ivec3 NutCell() const { return scene.spawner->GetShellIndex(scene.NutShell()); }
    // Runs a shuffle to its end and returns the frames it took. The cap of 20000 frames keeps a
    // shuffle that never ends from hanging the test; the count returned is then 20000.
    int Shuffle() {
        scene.shuffler->ShuffleStart();
        int frames = 0;
        while (scene.shuffler->IsShuffling() && frames < 20000) {
            scene.Frame();
            ++frames;
        }
        return frames;
    }
};

TEST(ShellShuffler, DoesExactlyTheSwapsAskedForAndRealSwapsCarryTheNutsCell) {
    Rig rig({4, 1, 1});
    rig.Lay();
    rig.scene.shuffler->fakeSwapOdds = 0;  // no fakes
    rig.scene.shuffler->SetSwapAmount(4);
    rig.scene.shuffler->SetSwapDelay(0.2f);
    // Kept as a pointer from before the shuffle, so the later comparison is about the same shell
    // object and not about a cell.
    ShellBehaviour* nut = rig.scene.NutShell();
    rig.Shuffle();
    EXPECT_EQ(rig.scene.shuffler->SwapsStarted(), 4);
    // Together with the count of four started swaps this shows that all of them were real.
    EXPECT_EQ(rig.scene.shuffler->FakeSwaps(), 0);
    EXPECT_EQ(rig.scene.NutShell(), nut) << "the nut stays under its shell";
    // The shell stands where its cell is.
    const auto places = ShellGridPositions({4, 1, 1}, glm::vec3(-0.25f), glm::vec3(0.25f), 4.0f);
    // The cell is read after the shuffle, when real swaps may have moved the nut's shell to
    // another one.
    const glm::ivec3 after = rig.NutCell();
    // The grid is a single line in X, so the x of the cell serves directly as index into the list
    // of places. Grid and transform must agree: a swap that changed only one of them would fail
    // here.
    EXPECT_NEAR(nut->transform()->localPosition().x, places[static_cast<std::size_t>(after.x)].x, 1e-4f);
}

TEST(ShellShuffler, AFakeSwapTurnsBothShellsBackAndLeavesTheGridAsItWas) {
    Rig rig({3, 1, 1});
    rig.Lay();
    rig.scene.shuffler->fakeSwapOdds = 1;  // every swap a fake
    rig.scene.shuffler->SetSwapAmount(5);
    // Cell and place are both noted before the shuffle, since a fake must leave the grid entry and
    // the shell itself unchanged.
    const glm::ivec3 before = rig.NutCell();
    const glm::vec3 place = rig.scene.NutShell()->transform()->position();
    rig.Shuffle();
    // Five asked for and five fakes counted: a fake uses up one of the swaps asked for.
    EXPECT_EQ(rig.scene.shuffler->FakeSwaps(), 5);
    EXPECT_EQ(rig.NutCell(), before);
    // The length of the difference covers all three axes at once, so a shell left lifted or pushed
    // aside would show too.
    EXPECT_NEAR(glm::length(rig.scene.NutShell()->transform()->position() - place), 0.0f, 1e-4f);
}

TEST(ShellShuffler, MovingShellsArePickedAgainAfterAWaitAndASkipRunsTheRestAtOnce) {
    // Two shells: while they swap every pick finds only moving shells.
    int slowFrames = 0;
    {
        // The inner block destroys this rig before the next one is built, so two worlds never
        // exist side by side. Only the frame count outlives it.
        Rig slow({2, 1, 1});
        slow.Lay();
        slow.scene.shuffler->SetSwapAmount(6);
        // The delay of 0.05 s is shorter than one frame of 0.1 s, so the next pick comes due while
        // the only pair is still on its way.
        slow.scene.shuffler->SetSwapDelay(0.05f);
        slowFrames = slow.Shuffle();
        EXPECT_EQ(slow.scene.shuffler->SwapsStarted(), 6);
        // Empty picks are counted apart from swaps: the total above is still six however many
        // picks found nothing.
        EXPECT_GT(slow.scene.shuffler->EmptyPicks(), 0);
    }

    Rig skipped({2, 1, 1});
    skipped.Lay();
    skipped.scene.shuffler->SetSwapAmount(6);
    skipped.scene.shuffler->SetSwapDelay(0.05f);
    skipped.scene.shuffler->ShuffleStart();
    // Three frames let the shuffle get under way, so the skip meets it in the middle and not
    // before its start.
    skipped.scene.Frame(3);
    skipped.scene.shuffler->SkipShuffle();
    // The three frames already run are counted, so that this total and slowFrames both begin at
    // ShuffleStart.
    int frames = 3;
    while (skipped.scene.shuffler->IsShuffling() && frames < 20000) {
        skipped.scene.Frame();
        ++frames;
    }
    EXPECT_EQ(skipped.scene.shuffler->SwapsStarted(), 6) << "a skip still does every swap";
    EXPECT_LT(frames, slowFrames);
    // The skip sets the delay itself to zero, and it still reads zero after the shuffle. A later
    // shuffle with pauses needs SetSwapDelay again.
    EXPECT_FLOAT_EQ(skipped.scene.shuffler->SwapDelay(), 0.0f);
}

TEST(ShellShuffler, RefusesAGridWithoutNutAndASwapOfAShellWithItself) {
    Rig rig({2, 1, 1});
    // Nothing has been laid out yet, so there is no nut to shuffle.
    EXPECT_THROW(rig.scene.shuffler->ShuffleStart(), InvalidOperationError);
    rig.Lay();
    ShellBehaviour* shell = rig.scene.spawner->AllShells().front();
    EXPECT_THROW(rig.scene.shuffler->Swap(*shell, *shell), std::invalid_argument);
    // A count of zero is accepted here and refused only when the shells are to be spawned: 2 * 0 *
    // 1 gives no shell at all.
    rig.scene.spawner->SetNumShells({2, 0, 1});
    EXPECT_THROW(rig.scene.spawner->SpawnShellsStart(), InvalidOperationError);
}

TEST(ShellSpawner, AnotherTableDelaysTheShellsByTheChangeTheSameTableDoesNot) {
    Rig rig({3, 1, 1});
    rig.Lay();
    EXPECT_EQ(rig.scene.spawner->Table(), rig.scene.table);
    EXPECT_FLOAT_EQ(rig.scene.spawner->SpawnScale(), 4.0f);
    // Same table: the first shell stands at once.
    rig.scene.spawner->Cleanup();
    rig.scene.spawner->SetNumShells({4, 1, 1});
    rig.scene.spawner->UpdateTableAndCameraStart();
    rig.scene.spawner->SpawnShellsStart();
    // No frame has run since the call, so the first shell is made inside SpawnShellsStart itself
    // and the other three follow over the next frames.
    EXPECT_EQ(rig.scene.spawner->AllShells().size(), 1u);
    ASSERT_TRUE(rig.scene.RunUntil([&] { return rig.scene.spawner->IsSpawnFinished(); }));
    // A line of seven needs the large table: nothing for the 2 s of the change.
    rig.scene.spawner->Cleanup();
    rig.scene.spawner->SetNumShells({7, 1, 1});
    rig.scene.spawner->UpdateTableAndCameraStart();
    rig.scene.spawner->SpawnShellsStart();
    // 19 frames of 0.1 s are 1.9 s, just short of the 2 s of the change.
    rig.scene.Frame(19);
    EXPECT_TRUE(rig.scene.spawner->AllShells().empty());
    // The new table is already the current one while its shells are still being held back.
    EXPECT_EQ(rig.scene.spawner->Table(), rig.scene.otherTable);
    // Three more frames make 2.2 s, past the change with some room for rounding.
    rig.scene.Frame(3);
    EXPECT_FALSE(rig.scene.spawner->AllShells().empty());
    EXPECT_FLOAT_EQ(rig.scene.spawner->SpawnScale(), 8.0f);
}

TEST(ShellSpawner, ASingleShellIn3DStillGetsATableAndTheNutsSoundStaysInTheArea) {
    Rig rig({1, 1, 1}, AxisType::XYZ);
    rig.Lay();
    // An assertion and not an expectation, because a grid of one shell spans no plane from which a
    // table could be picked.
    ASSERT_NE(rig.scene.spawner->Table(), nullptr) << "the plain table when none fits";
    EXPECT_EQ(rig.scene.spawner->AllShells().size(), 1u);
    auto* nut = rig.scene.NutShell()->Nut()->GetComponent<NutBehaviour>();
    EXPECT_EQ(nut->SonificationPosition(), glm::vec3(0.0f));
    // The old shells are removed before the rig is laid out a second time with other counts.
    rig.scene.spawner->Cleanup();
    rig.scene.spawner->SetNumShells({1, 1, 3});
    rig.Lay();
    // Entries 4 and 5 are used as the lower and upper bound in z. The tolerance of 1e-4 allows for
    // a shell standing right on the border.
    const auto extent = rig.scene.spawner->GetSpawnExtentLocal();
    for (ShellBehaviour* shell : rig.scene.spawner->AllShells()) {
        const float z = shell->transform()->localPosition().z;
        EXPECT_GE(z, extent[4] - 1e-4f);
        EXPECT_LE(z, extent[5] + 1e-4f);
    }
    // Depth is sent with its sign turned.
    const glm::vec3 sent = rig.scene.NutShell()->Nut()->GetComponent<NutBehaviour>()->SonificationPosition();
    EXPECT_FLOAT_EQ(sent.z, -rig.scene.NutShell()->transform()->localPosition().z);
}

}  // namespace
}  // namespace Spatium
