#pragma once
// A pinata scene without rendering for the game-flow tests: the manager with stand-in services,
// the player rig, the reference, and a scripted "Submit".
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "games/common/GameStandIns.h"
#include "games/pinata/OneDimensionalMovement.h"
#include "games/pinata/PinataGameManager.h"
#include "games/pinata/PinataStage.h"

namespace Spatium::PinataTest {

constexpr float kDt = 0.05f;

// A session that hands out the given targets in turn (tolerance 0.3); a denied item is
// answered with the next one.
class ScriptedAdaptivity : public IGameAdaptivity {
public:
    // The list must not be empty, because NextItem takes the index modulo its size.
    explicit ScriptedAdaptivity(std::vector<float> targets) : targets_(std::move(targets)) {}
    std::optional<float> CurrentAbility(Tarvex::AbilityType) override { return stored; }
    void InitializeSession(Tarvex::AbilityType ability, float initial, Tarvex::IStageGenerator& generator,
                           const std::vector<std::int32_t>&) override {
        sessionAbility = ability;
        initialAbility = initial;
        // The generator's stages are only counted here. The items handed out come from the script.
        poolSize = generator.GenerateStages().size();
    }
    Tarvex::ItemPtr NextItem(Tarvex::AbilityType ability) override {
        // The targets wrap around: with two of them, the third request gets the first again. The
        // axis is X whatever ability is asked for, so only the item's ability follows the caller.
        auto stage = std::make_shared<PinataStage>(AxisType::X, 0.3f, targets_.at(next_++ % targets_.size()));
        // Holding each stage here keeps it alive as long as the session, so reading the target
        // through the item's Stage() in DenyItem does not depend on what the item itself holds.
        stages_.push_back(stage);
        handedOut.push_back(stage->TargetValue());
        return stage->GenItems(ability, {}, {}, {}).front();
    }
    Tarvex::ItemPtr DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr& item) override {
        // The denied target is noted before the next is drawn. With targets a and b, denying the
        // first item leaves a in denied and both a and b in handedOut.
        denied.push_back(std::dynamic_pointer_cast<PinataStage>(item->Stage())->TargetValue());
        return NextItem(ability);
    }
    void SetItemOutcome(Tarvex::AbilityType, Tarvex::AnswerState outcome) override { outcomes.push_back(outcome); }
    void LogRecord(Tarvex::AbilityType, const Tarvex::Persistence::AdditionalDataRecord& record) override {
        records.push_back(record);
    }
    void FinishSession(Tarvex::AbilityType) override { ++finished; }
    void ToggleGraphActivation() override {}

    std::optional<float> stored;
    Tarvex::AbilityType sessionAbility = Tarvex::AbilityType::DARTBOARD2D_XY;
    float initialAbility = -99.0f;
    std::size_t poolSize = 0;
    std::vector<float> handedOut, denied;
    std::vector<Tarvex::AnswerState> outcomes;
    std::vector<Tarvex::Persistence::AdditionalDataRecord> records;
    int finished = 0;

private:
    std::vector<float> targets_;
    std::size_t next_ = 0;
    std::vector<std::shared_ptr<PinataStage>> stages_;
};

struct Scene {
    // Declared first, so the world exists before the constructor body creates objects and is
    // destroyed after the other members.
    Engine::World world;
    std::shared_ptr<RecordingGameMenu> menu = std::make_shared<RecordingGameMenu>();
    std::shared_ptr<MemoryGameResults> results = std::make_shared<MemoryGameResults>();
    std::shared_ptr<RecordingGameAudio> audio = std::make_shared<RecordingGameAudio>();
    std::shared_ptr<PinataRunData> run = std::make_shared<PinataRunData>();
    PinataGameManager* manager = nullptr;
    Engine::GameObject* rig = nullptr;
    bool submit = false;

    explicit Scene(std::shared_ptr<IGameAdaptivity> adaptivity = nullptr, AxisType axis = AxisType::X,
                   bool adaptive = false) {
        run->axisType = axis;
        run->isAdaptivityEnabled = adaptive;
        Engine::GameObject* reference = Engine::GameObject::Create("Reference");
        reference->SetTag("Reference");
        // A scale of 6 reaches 3 units to each side of the centre, which is why StandAt multiplies
        // by 3: the value 1 stands at z = 3 and -0.5 at z = -1.5.
        reference->transform()->SetLocalScale(glm::vec3(6.0f));
        rig = Engine::GameObject::Create("PlayerRig");
        rig->SetTag("Player");
        // The session pointer is moved into the services, so a test that wants to read its
        // recordings must keep a copy of its own. The menu, results and audio stay reachable
        // through the members.
        PinataServices services{std::move(adaptivity), results, menu, audio, nullptr,
                                [this] { return std::exchange(submit, false); }, nullptr};
        Engine::GameObject* object = Engine::GameObject::Create("GameManager5");
        manager = object->AddComponent<PinataGameManager>(services, run);
        // A fixed seed gives the manager's random draws the same sequence on each run.
        manager->SetRandomSeed(5);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.RunFrame(kDt);
    }
    // The condition is tested before each frame, so one that already holds costs no time. The
    // default limit of 20000 frames is 1000 seconds of game time, and the last frame's result
    // still counts through the final check.
    template <typename F>
    bool RunUntil(F condition, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            world.RunFrame(kDt);
        }
        return condition();
    }
    // Stands the player where the value lies on X (the rig's z) and waits for the choice.
    void StandAt(float value) { rig->transform()->SetLocalPosition({-0.5f, 0.0f, value * 3.0f}); }
    bool Choosing() const { return manager->GameState() == PinataGameManager::PinataGameState::Select; }
};

}  // namespace Spatium::PinataTest
