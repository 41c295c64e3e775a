// The UFO game's rules: outcomes by time and wrong catches, the time bonus, the result texts, the
// campaign end, the distance display and the sonified position; the beam's resolution of one
// frame's catches.
#include <gtest/gtest.h>

#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "core/rundata/UfoRunData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "games/common/GameStandIns.h"
#include "games/ufo/HumanSpawn.h"
#include "games/ufo/UfoGameManager.h"
#include "games/ufo/UfoLight.h"
#include "games/ufo/UfoMeshes.h"
#include "engine/physics/Collider.h"

namespace Spatium {
namespace {

using Tarvex::AbilityType;
using Tarvex::AnswerState;

// A game without city or traffic: people stand where they spawn (no navigation mesh).
struct Game {
    explicit Game(std::shared_ptr<UfoRunData> record, float best = -1.0f, float overallBest = -1.0f) {
        // A fixed seed makes crowd and wanted person repeatable; a record that brings its own seed
        // keeps it.
        if (!record->seed) record->seed = 77;
        ufo = Engine::GameObject::Create("UFO");
        ufo->SetTag("Player");
        ufo->transform()->SetPosition({0.0f, 2.9f, 0.0f});
        Engine::GameObject* spawnObject = Engine::GameObject::Create("HumanSpawn");
        spawn = spawnObject->AddComponent<HumanSpawn>();
        spawn->humanNumbers = 12;
        for (const auto& mesh : UfoMeshes::All()) {
            if (mesh->name().find("Human") != std::string::npos) spawn->meshes.push_back(mesh);
        }
        Engine::GameObject* object = Engine::GameObject::Create("UfoGameManager");
        manager = object->AddComponent<UfoGameManager>(record);
        manager->humanSpawn = Engine::Handle<HumanSpawn>(spawn);
        manager->menu = menu;
        manager->adaptivity = &adaptivity;
        // Returns the key followed by its arguments, so the tests can compare texts without any
        // language table: game_CaughtHumans with 12 becomes "game_CaughtHumans 12".
        manager->texts = [](const std::string& key, const std::vector<std::string>& r) {
            std::string text = key;
            for (const auto& x : r) text += " " + x;
            return text;
        };
        manager->renderWanted = [](Engine::GameObject&) {};
        // The defaults of -1 lie below any possible score, while the result text test passes real
        // bests.
        manager->scores.personalBest = [best](const UfoRunData&) { return best; };
        manager->scores.overallBest = [overallBest](const UfoRunData&) { return overallBest; };
        manager->scores.checkAchievements = [this](std::int32_t n) { achievements.push_back(n); };
        manager->scores.sendResult = [this](UfoRunData& r) { sent.push_back(r.caughtHumans); };
        // This first frame starts the game and picks the wanted person; it also puts 0.02 s on the
        // play clock, which later sums include.
        world.RunFrame(0.02f);
    }
    ~Game() {
        // GameOver finishes the session itself, so only games left running still have one to close
        // here.
        if (adaptivity.HasSession(AbilityType::UFO_MODE2D_XZ)) adaptivity.FinishSession(AbilityType::UFO_MODE2D_XZ);
    }
    // Gives a person whose catch counts as wrong. Handles of people already gone are skipped, and
    // the result is null when nobody is left.
    Engine::GameObject* SomeoneElse() const {
        for (const auto& h : manager->HumanList()) {
            if (h && h.Get() != manager->WantedHuman()) return h.Get();
        }
        return nullptr;
    }
    // Puts the UFO right over the wanted person, or far from it.
    void UfoOverWanted(bool over) {
        const glm::vec3 at = manager->WantedHuman()->transform()->position();
        // Away means 6 units along x, far beyond the 0.5 within which a wrong catch is forgiven.
        // The frame that follows lets the manager see the new position.
        ufo->transform()->SetPosition(over ? glm::vec3(at.x, 2.9f, at.z) : glm::vec3(at.x + 6.0f, 2.9f, at.z));
        world.RunFrame(0.02f);
    }

    Engine::World world;
    RiriZiziredizuRodaruz adaptivity;
    std::shared_ptr<RecordingGameMenu> menu = std::make_shared<RecordingGameMenu>();
    Engine::GameObject* ufo = nullptr;
    HumanSpawn* spawn = nullptr;
    UfoGameManager* manager = nullptr;
    // Each call of the score hooks adds an entry, so the tests can check how often they ran as
    // well as with what count.
    std::vector<std::int32_t> achievements;
    std::vector<std::int32_t> sent;
};

// Only games with this flag report achievements; the tests of outcomes and sessions use it too.
std::shared_ptr<UfoRunData> Adaptive() {
    auto record = std::make_shared<UfoRunData>();
    record->isAdaptivityEnabled = true;
    return record;
}

TEST(UfoGame, ACatchWithinThirtySecondsSucceedsAndAtThirtyFails) {
    Game game(Adaptive());
    ASSERT_NE(game.manager->WantedHuman(), nullptr);
    // Twelve for humanNumbers gives a crowd of 60, five times that number, and the wanted person
    // is kept apart from the other 59.
    EXPECT_EQ(game.manager->HumanList().size(), 59u) << "the wanted person is not in the list";
    game.manager->SetItemTimePassed(29.9f);
    game.manager->CatchHuman(game.manager->WantedHuman(), false);
    // The first catch has already chosen a new wanted person and reset the item clock, so the
    // clock is set again and WantedHuman is asked anew.
    game.manager->SetItemTimePassed(30.0f);
    game.manager->CatchHuman(game.manager->WantedHuman(), false);
    // The limit is exclusive: 29.9 s is a success, exactly 30 s a failure. Both still count as
    // caught.
    EXPECT_EQ(game.manager->ReportedOutcomes(), (std::vector<AnswerState>{AnswerState::Success, AnswerState::Failed}));
    EXPECT_EQ(game.manager->CaughtHumans(), 2);
    EXPECT_FLOAT_EQ(game.manager->ItemTimePassed(), 0.0f) << "a new wanted person starts the item clock";
    // The late catch earns its 10 seconds as well, and the play clock may go below zero: 0.02 - 20
    // = -19.98.
    EXPECT_NEAR(game.manager->PlayTime(), 0.02f - 20.0f, 1e-4f) << "10 seconds back per correct catch";
    // The caught people were replaced: the crowd keeps its size and nobody is listed twice.
    EXPECT_EQ(game.manager->HumanList().size(), 59u);
}

TEST(UfoGame, WrongCatchesReportOneFailureAndTheCorrectCatchNoSecondOutcome) {
    Game game(Adaptive());
    // The UFO must be away from the wanted person, or the wrong catches below would be forgiven
    // and not counted.
    game.UfoOverWanted(false);
    Engine::GameObject* wanted = game.manager->WantedHuman();
    game.manager->CatchHuman(game.SomeoneElse(), false);
    game.manager->CatchHuman(game.SomeoneElse(), false);
    EXPECT_EQ(game.manager->WrongHumans(), 2);
    EXPECT_EQ(game.manager->WantedHuman(), wanted) << "the wanted person stays";
    game.manager->CatchHuman(wanted, false);
    // The first wrong catch has settled the outcome for this wanted person; the second one and the
    // correct catch add nothing to the list.
    EXPECT_EQ(game.manager->ReportedOutcomes(), std::vector<AnswerState>{AnswerState::Failed});
    // Next wanted person: a wrong catch with ignore set, or within 0.5 of the wanted person, counts nothing.
    game.UfoOverWanted(true);
    game.manager->CatchHuman(game.SomeoneElse(), false);
    game.UfoOverWanted(false);
    game.manager->CatchHuman(game.SomeoneElse(), true);
    // The count of wrong catches carries on across wanted people, so it is still 2 from the first
    // one.
    EXPECT_EQ(game.manager->WrongHumans(), 2);
    EXPECT_EQ(game.manager->ReportedOutcomes().size(), 1u);
}

TEST(UfoGame, GameOverRunsOnceAndStoresTheRunInTheRecord) {
    auto record = Adaptive();
    record->maxPlayTime = 30.0f;
    Game game(record);
    game.manager->CatchHuman(game.manager->WantedHuman(), false);
    // The catch has put the clock back by 10 s, so the 30 s limit is reached after about 40 s or
    // 2000 frames. The cap of 2200 keeps a game that does not end from looping forever.
    for (int i = 0; i < 2200 && !game.manager->IsOver(); ++i) game.world.RunFrame(0.02f);
    ASSERT_TRUE(game.manager->IsOver());
    // Called again on purpose, with more frames after it: the single entries below show that the
    // closing work is not repeated.
    game.manager->GameOver();
    for (int i = 0; i < 5; ++i) game.world.RunFrame(0.02f);
    EXPECT_EQ(game.menu->calls, 1);
    EXPECT_EQ(game.sent, std::vector<std::int32_t>{1});
    EXPECT_EQ(game.achievements, std::vector<std::int32_t>{1});
    EXPECT_EQ(record->caughtHumans, 1);
    // The seed the game was played with stays in the record, here the 77 from the fixture.
    EXPECT_EQ(record->seed, 77);
    EXPECT_TRUE(record->timeOfRun.has_value());
    EXPECT_FALSE(game.adaptivity.HasSession(AbilityType::UFO_MODE2D_XZ)) << "the session was finished";
    // A catch the beam reports after game over is ignored (the session is closed).
    EXPECT_NO_THROW(game.manager->CatchHuman(game.SomeoneElse(), false));
    EXPECT_EQ(game.manager->WrongHumans(), 0);
}

TEST(UfoGame, ResultTextsAgainstPersonalAndOverallBest) {
    const struct {
        int caught;
        std::string text;
    } cases[] = {{12, "game_HighScoreValue 12"}, {15, "game_PersonalHighScoreNew"}, {21, "game_HighScoreNew"}};
    for (const auto& c : cases) {
        Game game(std::make_shared<UfoRunData>(), 12.0f, 20.0f);
        for (int i = 0; i < c.caught; ++i) game.manager->CatchHuman(game.manager->WantedHuman(), false);
        game.manager->GameOver();
        ASSERT_TRUE(game.menu->gameOver.has_value());
        // The statistics line is the caught count followed by the text for the best reached, as in
        // "game_CaughtHumans 15 game_PersonalHighScoreNew".
        EXPECT_EQ(game.menu->gameOver->statsText, "game_CaughtHumans " + std::to_string(c.caught) + " " + c.text);
        EXPECT_TRUE(game.achievements.empty()) << "no achievements without adaptivity";
    }
}

TEST(UfoGame, ACampaignLevelEndsAtItsScore) {
    auto record = std::make_shared<UfoRunData>();
    record->isCampaignLevel = true;
    record->scoreToReach = 10;
    int completed = 0;
    // The callback keeps a reference to the local counter, so the record must not call it after
    // this test has returned.
    record->SetOnCampaignLevelCompleted([&] { ++completed; });
    Game game(record);
    for (int i = 0; i < 9; ++i) game.manager->CatchHuman(game.manager->WantedHuman(), false);
    // Nine catches are one short of the score, so the level has to be running still.
    EXPECT_FALSE(game.manager->IsOver());
    game.manager->CatchHuman(game.manager->WantedHuman(), false);
    ASSERT_TRUE(game.manager->IsOver());
    EXPECT_EQ(completed, 1);
    // In a campaign level the completion text takes the place of the comparison with the best
    // scores.
    EXPECT_EQ(game.menu->gameOver->statsText, "game_CaughtHumans 10 game_CampaignCompleted");
}

TEST(UfoGame, DistanceDisplayHidesNearAndRoundsHalvesToEven) {
    Game game(std::make_shared<UfoRunData>());
    const glm::vec3 at = game.manager->WantedHuman()->transform()->position();
    const struct {
        float dx;
        std::string text;
    } cases[] = {{2.9f, "ufoOverlay_distance_value_hidden"}, {12.5f, "12"}, {13.5f, "14"}, {3.2f, "3"}};
    for (const auto& c : cases) {
        // The offset is along x only and the height does not count: with 2.9 units of height
        // included, 12.5 would become about 12.8 and show 13.
        game.ufo->transform()->SetPosition({at.x + c.dx, 2.9f, at.z});
        game.world.RunFrame(0.02f);
        EXPECT_EQ(game.manager->DistanceText(), c.text) << c.dx;
    }
}

TEST(UfoGame, SonifiedPositionTurnsAndStaysInTheBox) {
    const glm::vec3 half(15.0f);
    const glm::vec3 turned = UfoGameManager::SonifiedPosition({10.0f, 3.0f, 0.0f}, half);
    // The position is turned by 30 degrees about the vertical axis: x = 10 becomes 8.66 and z gets
    // a size of 5. The height is dropped.
    EXPECT_NEAR(turned.x, 10.0f * std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(std::abs(turned.z), 5.0f, 1e-4f);
    EXPECT_EQ(turned.y, 0.0f);
    // A corner would reach 1.37 times the box: clamped.
    for (const glm::vec3 corner : {glm::vec3(15, 0, 15), glm::vec3(-15, 0, 15), glm::vec3(15, 0, -15)}) {
        const glm::vec3 p = UfoGameManager::SonifiedPosition(corner, half);
        EXPECT_LE(std::abs(p.x), 15.0f);
        EXPECT_LE(std::abs(p.z), 15.0f);
    }
}

// The beam as the scene builds it: a trigger volume under the UFO that the physics world fills.
UfoLight* AddBeam(Game& game) {
    // As a child of the UFO the beam follows it without code of its own.
    Engine::GameObject* beam = Engine::GameObject::Create("Beam", game.ufo->transform());
    beam->transform()->SetLocalPosition({0.0f, -2.35f, 0.0f});
    auto* volume = beam->AddComponent<Engine::CapsuleCollider>();
    volume->radius = UfoLight::kRadius;
    // The height includes the two round caps, so the straight part is 2.35 long. Its centre lies
    // at 2.9 - 2.35 + 0.97 = 1.52 in the world, and it runs from about 0.35 to 2.7, from the
    // street to the UFO.
    volume->height = 2.35f + 2.0f * UfoLight::kRadius;
    volume->center = {0.0f, 0.97f, 0.0f};
    // A trigger reports who is inside without pushing people aside.
    volume->isTrigger = true;
    auto* light = beam->AddComponent<UfoLight>();
    light->ufoGameManager = Engine::Handle<UfoGameManager>(game.manager);
    light->ufoMesh = Engine::Handle<Engine::GameObject>(game.ufo);
    // The manager needs the beam as well, because it moves it out of the way after a correct
    // catch.
    game.manager->beam = Engine::Handle<Engine::GameObject>(beam);
    return light;
}

TEST(UfoBeam, LiftsThePersonUnderItAndCatchesItAtTheUfo) {
    Game game(std::make_shared<UfoRunData>());
    UfoLight* light = AddBeam(game);
    Engine::GameObject* wanted = game.manager->WantedHuman();
    game.UfoOverWanted(true);
    int frames = 0;
    // The loop ends in the very frame of the catch, so the checks below see the beam before it
    // returns; 200 frames bound the wait to 4 s.
    while (game.manager->CaughtHumans() == 0 && frames < 200) {
        game.world.RunFrame(0.02f);
        ++frames;
        // After 0.2 s the person is already in the beam but cannot have reached the UFO yet.
        if (frames == 10) {
            EXPECT_EQ(light->NumSucking(), 1) << "the wanted person is in the beam";
        }
    }
    EXPECT_EQ(game.manager->CaughtHumans(), 1);
    // From the street to within 1 of the UFO at 1 unit a second: well over a second of hovering.
    EXPECT_GT(frames, 50);
    EXPECT_NE(game.manager->WantedHuman(), wanted);
    EXPECT_EQ(game.manager->WrongHumans(), 0);
    // The beam is away for 2 s after a correct catch: nobody is lifted meanwhile.
    EXPECT_GT(game.manager->beam->transform()->position().y, 100.0f);
}

TEST(UfoBeam, ResolvesOneFramesCatches) {
    Engine::World world;
    Engine::GameObject* a = Engine::GameObject::Create("a");
    Engine::GameObject* b = Engine::GameObject::Create("b");
    Engine::GameObject* c = Engine::GameObject::Create("c");
    Engine::GameObject* wanted = Engine::GameObject::Create("wanted");
    using Catches = std::vector<std::pair<Engine::GameObject*, bool>>;
    // Turns the catches into pairs that can be compared, in the order they would be carried out.
    // The number in a record is smaller the higher the person has risen, so 0.4 is above 0.8.
    auto run = [&](const std::vector<BeamRecord>& records) {
        Catches out;
        for (const BeamCatch& x : ResolveBeamRecords(records, wanted)) out.emplace_back(x.human, x.ignoreFailedHumans);
        return out;
    };
    // Three without the wanted one: three wrong catches.
    EXPECT_EQ(run({{a, 0.9f}, {b, 0.5f}, {c, 0.1f}}), (Catches{{a, false}, {b, false}, {c, false}}));
    // The wanted one and a higher one: that one first without failure, then the wanted one.
    EXPECT_EQ(run({{wanted, 0.8f}, {a, 0.4f}}), (Catches{{a, true}, {wanted, false}}));
    // A lower one stays in the beam for a later frame.
    EXPECT_EQ(run({{a, 0.95f}, {wanted, 0.8f}}), (Catches{{wanted, false}}));
    // A frame without records gives no catch, not even for the wanted person.
    EXPECT_TRUE(run({}).empty());
}

}  // namespace
}  // namespace Spatium
