/*
 * Sets up a shell game in an Engine::World, with the services around it replaced by doubles that
 * play scripted answers or note each report. A test fills in the record, calls Build and then
 * steps the world with Frame or RunUntil. Scene shares its input, menu, audio and results objects
 * with the manager, so a test can change or read them between frames; the adaptivity comes from
 * the test. PlayRound ties it together for one round: wait for the choice, select a shell, press
 * Submit and run a frame.
 */
#pragma once
// A shell scene without rendering for the game-flow tests: one table for every grid, plain shells
// and nut, recording ports and scripted input, frames on a fake clock.
#include <memory>
#include <string>
#include <vector>

#include "core/rundata/ShellGameRunData.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "games/common/GameServices.h"
#include "games/shell/NutBehaviour.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellInput.h"
#include "games/shell/ShellShuffler.h"
#include "games/shell/ShellSpawner.h"
#include "games/shell/ShellTable.h"

namespace Spatium::ShellTest {

// Presses last for the next frame that asks for them.
class ScriptedInput : public IShellInput {
public:
    // std::exchange returns the flag and clears it in one step, so one press is seen by exactly
    // one query. A press that no frame asks for stays pending.
    bool SubmitDown() override { return std::exchange(submit, false); }
    bool PrimaryPointerDown() override { return std::exchange(down, false); }
    bool PrimaryPointerUp() override { return std::exchange(up, false); }
    // There is never a pointer position, so tests pick a shell through ShellSelect and not by
    // pointing at it.
    std::optional<glm::vec2> PointerScreenPosition() override { return std::nullopt; }
    bool submit = false;
    bool down = false;
    bool up = false;
};

class RecordingAudio : public IGameAudio {
public:
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    // The axis set is dropped; address, position and reference are kept in the order of the calls.
    void UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& reference, AxisType) override {
        positions.push_back({address, position, reference});
    }
    void SetGameModeMutedSonification(bool m) override { muted = m; }
    struct Sent {
        Address address;
        glm::vec3 position;
        glm::vec3 reference;
    };
    std::vector<std::string> sounds;
    std::vector<Sent> positions;
    bool muted = false;
};

class RecordingMenu : public IGameMenu {
public:
    bool IsGamePlaying() const override { return playing; }
    // Besides noting the texts it stops play: IsGamePlaying is false from here on, which is also
    // what ends the wait in PlayRound. A test that wants to go on must set playing again.
    void DeclareGameOver(const std::string& top, const std::string& stats, bool restart) override {
        playing = false;
        gameOvers.push_back({top, stats, restart});
    }
    struct Over {
        std::string top, stats;
        bool restart;
    };
    bool playing = true;
    std::vector<Over> gameOvers;
};

class RecordingResults : public IGameResults {
public:
    float GetHighScoreForCurrentProfile(const BaseRunData&) override { return personalBest; }
    float GetHighScore(const BaseRunData&) override { return best; }
    void CheckAchievementsForGame(AchievementType game, float score) override { achievements.push_back({game, score}); }
    // Keeps the score alone. The record is shared and may change later, the number stored here
    // does not.
    void SendResult(const BaseRunData& record) override { sent.push_back(record.ScoreOfRun()); }
    // Minus infinity stands for no score so far, so that any finite score is higher, negative ones
    // too. Tests put a number here to set a mark to beat.
    float personalBest = -std::numeric_limits<float>::infinity();
    float best = -std::numeric_limits<float>::infinity();
    std::vector<std::pair<AchievementType, float>> achievements;
    std::vector<float> sent;
};

// Hands out the stages of a pool in order and books what the game reports.
class ScriptedAdaptivity : public IGameAdaptivity {
public:
    // The list must not be empty, because NextItem takes the index modulo its size.
    explicit ScriptedAdaptivity(std::vector<std::shared_ptr<ShellGameStage>> stages) : stages_(std::move(stages)) {}
    // The same value whatever was initialised or answered, so the run does not depend on an
    // estimate.
    std::optional<float> CurrentAbility(Tarvex::AbilityType) override { return 1.5f; }
    // Generates the pool only to note its size. The items handed out come from the scripted stages
    // instead.
    void InitializeSession(Tarvex::AbilityType ability, float initial, Tarvex::IStageGenerator& generator,
                           const std::vector<std::int32_t>&) override {
        initialized.push_back(ability);
        initialAbility = initial;
        poolSize = generator.GenerateStages().size();
    }
    Tarvex::ItemPtr NextItem(Tarvex::AbilityType) override {
        // Counted up before the index is taken. With two stages the calls have asked = 1, 2, 3 and
        // the indices 0, 1, 0, so the list starts over when it runs out.
        ++asked;
        auto stage = stages_[static_cast<std::size_t>(asked - 1) % stages_.size()];
        // The item is made for the X ability whatever was requested. A stage keeps its single
        // item, so a stage handed out again gives the same item object.
        return stage->GenItems(Tarvex::AbilityType::SHELL_MODE2D_X, {}, {}, {}).front();
    }
    // A denied item is simply followed by the next stage, and this counts as asked as well.
    Tarvex::ItemPtr DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr&) override { return NextItem(ability); }
    void SetItemOutcome(Tarvex::AbilityType, Tarvex::AnswerState outcome) override {
        outcomes.push_back(outcome);
        // Notes how many items had been requested when the outcome came in, entry by entry beside
        // outcomes. This lets a test check that an answer is booked before the next item is
        // requested.
        askedAtOutcome.push_back(asked);
    }
    void LogRecord(Tarvex::AbilityType, const Tarvex::Persistence::AdditionalDataRecord& record) override {
        descriptors.push_back(record.SpecialDataDescriptor);
    }
    void FinishSession(Tarvex::AbilityType) override { ++finished; }
    void ToggleGraphActivation() override {}

    std::vector<Tarvex::AbilityType> initialized;
    float initialAbility = 0.0f;
    std::size_t poolSize = 0;
    int asked = 0;
    std::vector<Tarvex::AnswerState> outcomes;
    std::vector<int> askedAtOutcome;
    std::vector<std::string> descriptors;
    int finished = 0;

private:
    std::vector<std::shared_ptr<ShellGameStage>> stages_;
};

// Ten frames make a second, so a wait of 2 s is 20 frames.
constexpr float kDt = 0.1f;

// Has the shape of a template function: makes a new object below the given parent and returns it.
// The spawner and the shell can call it wherever they need a fresh one.
inline Engine::GameObject* PlainNut(Engine::Transform* parent) {
    Engine::GameObject* nut = Engine::GameObject::Create("Nut", parent);
    nut->AddComponent<NutBehaviour>();
    return nut;
}

inline Engine::GameObject* PlainShell(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("Shell", parent);
    // The nut root hangs below the shell, so a nut placed under it moves along when the shell is
    // lifted or swapped.
    Engine::GameObject* root = Engine::GameObject::Create("NutRoot", object->transform());
    auto* shell = object->AddComponent<ShellBehaviour>();
    shell->nutRoot = root;
    // The function itself is stored and not called here; a new shell is therefore empty until it
    // is told to make its nut.
    shell->nutTemplate = PlainNut;
    shell->shellAnimator = object->AddComponent<Engine::Animator>();
    shell->spawnHeight = 1.0f;
    shell->swapLiftHeight = 0.5f;
    return object;
}

struct Scene {
    // Declared first and so destroyed last, after the shared doubles and the record below have
    // been let go by the scene.
    Engine::World world;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingMenu> menu = std::make_shared<RecordingMenu>();
    std::shared_ptr<RecordingResults> results = std::make_shared<RecordingResults>();
    std::shared_ptr<ShellGameRunData> record = std::make_shared<ShellGameRunData>();
    // Null until Build or a test's own setup fills them in. The scene does not own these objects
    // and never deletes them.
    ShellSpawner* spawner = nullptr;
    ShellShuffler* shuffler = nullptr;
    ShellGameManager* manager = nullptr;
    ShellTable* table = nullptr;
    ShellTable* otherTable = nullptr;

    // Puts the scene's own doubles next to the adaptivity of the caller, which may be null for a
    // game without one.
    ShellServices Services(std::shared_ptr<IGameAdaptivity> adaptivity) {
        ShellServices services;
        services.adaptivity = std::move(adaptivity);
        services.results = results;
        services.menu = menu;
        services.audio = audio;
        return services;
    }

    // Builds the scene for the record as set up by the caller; frame 1 starts it.
    void Build(std::shared_ptr<IGameAdaptivity> adaptivity = nullptr, std::uint32_t seed = 7) {
        auto makeTable = [](const char* name, const glm::vec3& at, float scale) {
            Engine::GameObject* object = Engine::GameObject::Create(name);
            object->transform()->SetPosition(at);
            auto* t = object->AddComponent<ShellTable>();
            t->spawnScale = scale;
            // The spot is a child of the table, so it lies wherever the table was placed.
            Engine::GameObject* spot = Engine::GameObject::Create("SpawnerSpot", object->transform());
            t->spawnerTransform = spot;
            return t;
        };
        table = makeTable("Table", {0, 0, 0}, 4.0f);
        // Standing 20 units away, the large table gives the spawner a clearly different place when
        // the table changes.
        otherTable = makeTable("LargeTable", {20, 0, 0}, 8.0f);
        Engine::GameObject* spawnerObject = Engine::GameObject::Create("ShellSpawner");
        spawner = spawnerObject->AddComponent<ShellSpawner>();
        spawner->shellTemplate = PlainShell;
        spawner->tableXY = spawner->tableXZ = spawner->tableYZ = table;
        spawner->tableLargeXY = spawner->tableLargeXZ = spawner->tableLargeYZ = otherTable;
        // Spawner, shuffler and manager get seed, seed + 1 and seed + 2. One number repeats the
        // whole run, while the three do not draw the same sequence.
        spawner->random().InitState(seed);
        shuffler = spawnerObject->AddComponent<ShellShuffler>();
        shuffler->random().InitState(seed + 1);
        Engine::GameObject* managerObject = Engine::GameObject::Create("ShellGameManager");
        // The manager holds the same record as the scene, so what the game writes can be read
        // through record afterwards.
        manager = managerObject->AddComponent<ShellGameManager>(Services(std::move(adaptivity)), input, record);
        manager->random().InitState(seed + 2);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.RunFrame(kDt);
    }
    // Tests the condition before each frame and once more after the last, so nothing runs if it
    // already holds. The default limit of 20000 frames is 2000 s of game time; false means it was
    // still not met.
    template <typename F>
    bool RunUntil(F condition, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            world.RunFrame(kDt);
        }
        return condition();
    }
    // Goes by the nut itself, so the answer stays right after any shuffle. Null while no shell
    // holds a nut, for instance before the spawn has come that far.
    ShellBehaviour* NutShell() const {
        for (ShellBehaviour* shell : spawner->AllShells()) {
            if (shell->Nut()) return shell;
        }
        return nullptr;
    }
    // The first shell without a nut, or null when there is none, as in a grid of one shell.
    ShellBehaviour* EmptyShell() const {
        for (ShellBehaviour* shell : spawner->AllShells()) {
            if (!shell->Nut()) return shell;
        }
        return nullptr;
    }
    bool InState(ShellGameManager::ShellGameState state) const { return manager->GameState() == state; }
    // Waits for the choice and picks the shell with the nut (or another one), confirmed by Submit.
    bool PlayRound(bool hit) {
        // Game over also ends the wait; otherwise a finished game would use up the whole limit.
        // The next line tells the two cases apart.
        if (!RunUntil([&] { return InState(ShellGameManager::ShellGameState::Select) || !menu->playing; })) return false;
        if (!menu->playing) return false;
        // A miss needs a second shell in the grid, since EmptyShell is null otherwise.
        manager->ShellSelect(hit ? NutShell() : EmptyShell());
        input->submit = true;
        Frame();
        // True says that a choice was made and confirmed. Whether it counted as a hit has to be
        // read from the record or the doubles.
        return true;
    }
};

}  // namespace Spatium::ShellTest
