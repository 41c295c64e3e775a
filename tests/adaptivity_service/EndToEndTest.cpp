// Two whole sessions of one ability through the manager, stored and uploaded to a loopback service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "LoopbackServer.h"
#include "ServiceFixture.h"
#include "TestStages.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"

namespace Spatium {
namespace {

using Engine::Testing::TempFolder;
using Tarvex::AbilityType;
using Tarvex::AnswerState;
using namespace Testing;

constexpr AbilityType kAbility = AbilityType::PINATA_MODE1D_X;

// Plays a game of `rounds` rounds as the games do; the player solves items up to difficulty 6.
RiriZiziredizuRodaruz::SessionPtr PlayGame(RiriZiziredizuRodaruz& manager, PersistenceAdaptivityManager& storage,
                                           int rounds,
                                           const std::function<void(const Tarvex::EstimationSession&)>& opened = {}) {
    // The generator lives on this function's stack, so the session that uses it is opened and
    // finished within the same call.
    TestGenerator generator(kAbility, 6, 4);
    // The starting estimate comes from the stored window, which is how a second game continues
    // from the first. An ability without a window has no value, and then the game starts at 0.
    manager.InitializeSession(kAbility, storage.CurrentAbility(kAbility).value_or(0.0f), generator);
    // The hook runs after the session is opened and before the first item is drawn, so it sees
    // exactly what was loaded from storage and nothing from this game.
    if (opened) opened(manager.Session(kAbility));
    for (int round = 0; round < rounds; ++round) {
        const auto item = manager.NextItem(kAbility);
        Tarvex::Persistence::AdditionalDataRecord record;
        record.SpecialData = round;
        record.SpecialDataDescriptor = "round";
        // The answer follows from the difficulty alone, which makes a game repeatable: an item of
        // 6.0 is solved, one of 6.5 is failed. Each item gets its outcome before the next one is
        // requested.
        manager.SetItemOutcome(kAbility, item->Difficulty() <= 6.0f ? AnswerState::Success : AnswerState::Failed);
        // LogPositions gives back the record itself, whose address is passed on. The record is
        // local to this round, so the pointer is valid until the end of the loop body.
        manager.LogRecord(kAbility, &record.LogPositions(Tarvex::Persistence::Vector3{1, 2, 3},
                                                         Tarvex::Persistence::Vector3{4, 5, 6}, true));
    }
    return manager.FinishSession(kAbility);
}

// Plays two games against one storage, checks that the second opens with what the first left
// behind, then pumps frames until both sessions are uploaded and compares each request body with
// the session object still held here.
TEST(EndToEndTest, TwoSessionsOfOneAbilityReachTheServiceWithEveryStoredField) {
    LoopbackServer server;
    TempFolder data;
    ServiceWorld service;
    // Saving is allowed and not limited to wifi, so uploads may go out whatever the local network
    // state is.
    service.permissions = {true, false, true};
    service.PointAt(server.Url(), server.PortText());
    PersistenceAdaptivityManager& storage = *service.AddStorage(data.Path());
    RiriZiziredizuRodaruz manager;

    const auto first = PlayGame(manager, storage, 8);
    // PlayGame only reads from the storage, so a matching value here shows that finishing through
    // the manager also updated the stored window.
    EXPECT_EQ(storage.CurrentAbility(kAbility), first->CurrentAbility);

    // The second game starts from the first one's estimate and its latest five answers.
    std::vector<std::string> lastAnswers;
    // Walks from the newest record to the oldest and stops at five. Records with another outcome,
    // such as Denied, are passed over because the window does not keep them either.
    for (auto it = first->ChangeItemRecords.rbegin(); it != first->ChangeItemRecords.rend() && lastAnswers.size() < 5;
         ++it) {
        if (it->Outcome == AnswerState::Success || it->Outcome == AnswerState::Failed) lastAnswers.push_back(it->TaskId);
    }
    // Eight rounds with an answer each must yield five ids. With fewer, the comparison in the
    // second game would prove less than it claims.
    ASSERT_EQ(lastAnswers.size(), 5u);
    const auto second = PlayGame(manager, storage, 6, [&](const Tarvex::EstimationSession& opened) {
        EXPECT_EQ(opened.CurrentAbility, first->CurrentAbility);
        std::vector<std::string> loaded;  // newest last among the answered items
        // Reversing the answered items gives newest first, the order in which lastAnswers was
        // collected, so the two lists can be compared directly.
        for (auto it = opened.AnsweredItems().rbegin(); it != opened.AnsweredItems().rend(); ++it) {
            loaded.push_back((*it)->TaskId());
        }
        EXPECT_EQ(loaded, lastAnswers);
    });
    // Session files are named after the Guid, so two sessions sharing one would end up as a single
    // queue entry instead of the two expected next.
    EXPECT_NE(second->Guid, first->Guid);
    ASSERT_EQ(storage.dataToSend().size(), 2u);

    // An entry leaves the queue once its upload is through, so an empty queue is the signal that
    // the server's list can be read.
    ASSERT_TRUE(service.PumpUntil([&] { return storage.dataToSend().empty(); }));
    std::vector<ReceivedRequest> uploads;
    for (const auto& r : server.Received()) {
        // The server also records the connection pings, which are GET requests. Only the posted
        // sessions are of interest here.
        if (r.method == "POST") uploads.push_back(r);
    }
    ASSERT_EQ(uploads.size(), 2u);
    // Uploads are expected in the order in which the sessions were finished.
    const Tarvex::EstimationSession* expected[] = {first.get(), second.get()};
    for (std::size_t i = 0; i < uploads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(uploads[i].path, "/api/EstimationSessions/addsession/");
        EXPECT_EQ(uploads[i].contentType, "application/json");
        // The ordered variant keeps the keys as they stand in the text. The default json type
        // would sort them, and the list below could then not check their order.
        const auto json = nlohmann::ordered_json::parse(uploads[i].body);
        std::vector<std::string> keys;
        for (const auto& [key, value] : json.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{
                            "CurrentAbility", "AbilityType", "SizeOfItemWindow", "MaxDifficulty", "MinDifficulty",
                            "NormalizationActive", "UpperBound", "LowerBound", "Guid", "ChangeItemRecords",
                            "AdditionalDataRecords", "PreNormalizeDifficultyRecords", "CreatedAt", "ProfileId",
                            "StageGenerationDataOne", "StageGenerationDataTwo", "OperatingSystem",
                            "OperatingSystemVersion", "ApplicationVersion"}));
        const auto parsed = Tarvex::EstimationSession::FromJson(uploads[i].body);
        EXPECT_EQ(parsed.ProfileId, *service.profileId);
        EXPECT_EQ(parsed.AbilityType, kAbility);
        // Comparing the serialized forms covers every field that ToJson writes. The single checks
        // around it name the field when something differs.
        EXPECT_EQ(parsed.ToJson(), expected[i]->ToJson());
        EXPECT_EQ(parsed.Guid, expected[i]->Guid);
        EXPECT_EQ(parsed.ChangeItemRecords.size(), expected[i]->ChangeItemRecords.size());
        // Equal sizes are required before back() is used on the parsed list.
        ASSERT_EQ(parsed.AdditionalDataRecords.size(), expected[i]->AdditionalDataRecords.size());
        // The Z of the first vector given to LogPositions, {1, 2, 3}, has to come back as the
        // player's position.
        EXPECT_EQ(parsed.AdditionalDataRecords.back().PlayerPositionZ, 3.0f);
        EXPECT_EQ(parsed.CreatedAt, expected[i]->CreatedAt);
        EXPECT_EQ(parsed.ApplicationVersion, Engine::AppServices::Version());
    }
}

}  // namespace
}  // namespace Spatium
