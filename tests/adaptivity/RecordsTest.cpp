#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ItemFactory.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "adaptivity/persistence/ChangeItemRecord.h"
#include "adaptivity/persistence/ItemWindow.h"
#include "adaptivity/persistence/RecalcItemParamRecord.h"
#include "adaptivity/persistence/SerializableDateTime.h"

using namespace Tarvex::Persistence;
using Tarvex::AnswerState;

TEST(ChangeItemRecord, TextAndJsonForms) {
    ChangeItemRecord solved(3, "t", AnswerState::Success, 5.5f, false);
    EXPECT_EQ(solved.ToString(),
              "ItemChange PoolIdx: 3    TaskID: t    Outcome: Success    Memento: False    newAbility: 5.5");

    ChangeItemRecord denied(7, "d", AnswerState::Denied, -100.0f, false);
    denied.SetItemParameter(*AdaptivityTest::MakeItem(0.1f, 12.0f, AnswerState::Denied, 0.25f));
    EXPECT_EQ(denied.ToJson(),
              R"({"TaskId":"d","PoolIdx":7,"NewAbility":-100.0,"Outcome":-2,"CurrentDifficulty":0.1,)"
              R"("CurrentDiscriminationPower":12.0,"CurrentGuessingProbability":0.25,"Memento":false})");
    const auto back = ChangeItemRecord::FromJson(denied.ToJson());
    EXPECT_EQ(back.ToJson(), denied.ToJson());
    EXPECT_EQ(back.CurrentDifficulty, 0.1f);
}

TEST(RecalcItemParamRecord, TextAndJsonForms) {
    EXPECT_EQ(RecalcItemParamRecord().ToString(), "");
    const RecalcItemParamRecord record({{0, 1.0f}, {1, 5.5f}});
    EXPECT_EQ(record.ToString(), "ItemRecalc poolIndex: 0   oldDifficulty: 1 \nItemRecalc poolIndex: 1   oldDifficulty: 5.5 \n");
    EXPECT_EQ(record.ToJson(), R"({"OldDifficulties":[{"ItemId":0,"Difficulty":1.0},{"ItemId":1,"Difficulty":5.5}]})");
    EXPECT_EQ(RecalcItemParamRecord::FromJson(record.ToJson()).ToJson(), record.ToJson());
}

TEST(SerializableDateTime, CountsTicksFrom1601) {
    using namespace std::chrono;
    const auto origin = sys_days{year{1601} / January / 1};
    EXPECT_EQ(SerializableDateTime::FromDateTime(origin).Value, 0);
    EXPECT_EQ(SerializableDateTime::FromDateTime(origin + seconds{1}).Value, 10000000);
    EXPECT_EQ(SerializableDateTime::FromDateTime(sys_days{year{1970} / January / 1}).Value,
              SerializableDateTime::UnixEpochFileTime);
    const SerializableDateTime moment(134000000000000123);
    EXPECT_EQ(SerializableDateTime::FromDateTime(moment.ToDateTime()), moment);
    EXPECT_EQ(nlohmann::ordered_json(moment).dump(), R"({"Value":134000000000000123})");
    const auto now = SerializableDateTime::UtcNow();
    EXPECT_GT(now.Value, SerializableDateTime::FromDateTime(sys_days{year{2020} / January / 1}).Value);
}

TEST(AdditionalDataRecord, LogPositionsSetsTheEndAndOptionallyTheTime) {
    AdditionalDataRecord untimed;
    EXPECT_GT(untimed.RoundStart.Value, 0);
    EXPECT_EQ(untimed.RoundEnd.Value, 0);
    untimed.LogPositions(Vector3{1, 2, 3}, Vector3{4, 5, 6}, false);
    EXPECT_EQ(untimed.TimePassed, -1.0);
    EXPECT_GE(untimed.RoundEnd.Value, untimed.RoundStart.Value);
    EXPECT_EQ(untimed.PlayerPositionZ, 3.0f);
    EXPECT_EQ(untimed.TargetPositionX, 4.0f);

    AdditionalDataRecord timed;
    timed.RoundStart = SerializableDateTime(timed.RoundStart.Value - 25'000'000);  // started 2.5 s ago
    struct Vec {
        float x, y, z;
    };
    const AdditionalDataRecord& same = timed.LogPositions(Vec{0, 0, 0}, Vec{1, 1, 1}, true);
    EXPECT_EQ(&same, &timed);
    EXPECT_EQ(timed.TimePassed, static_cast<double>(timed.RoundEnd.Value - timed.RoundStart.Value) * 0.0001);
    EXPECT_GE(timed.TimePassed, 2500.0);

    timed.SpecialData = 4;
    timed.SpecialDataDescriptor = "ring";
    const auto json = nlohmann::ordered_json::parse(timed.ToJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"TargetPositionX", "TargetPositionY", "TargetPositionZ", "PlayerPositionX",
                                              "PlayerPositionY", "PlayerPositionZ", "SpecialData",
                                              "SpecialDataDescriptor", "TimePassed", "RoundStart", "RoundEnd"}));
    EXPECT_EQ(AdditionalDataRecord::FromJson(timed.ToJson()).ToJson(), timed.ToJson());
}

TEST(ItemWindow, RoundTripKeepsEmptySlots) {
    ItemWindow window;
    window.AbilityType(Tarvex::AbilityType::UFO_MODE2D_XZ);
    window.CurrentAbility(2.4285715f);
    window.ChangeItemRecords({ChangeItemRecord(1, "a", AnswerState::Success, 5.5f, false), std::nullopt,
                              ChangeItemRecord(2, "b", AnswerState::Failed, 3.0f, true), std::nullopt, std::nullopt});
    const std::string text = window.ToJson();
    EXPECT_EQ(text.rfind(R"({"changeItemRecords":[{"TaskId":"a")", 0), 0u) << text;
    EXPECT_NE(text.find(R"(,null,)"), std::string::npos);
    EXPECT_NE(text.find(R"("abilityType":16,"currentAbility":2.4285715})"), std::string::npos) << text;

    const ItemWindow back = ItemWindow::FromJson(text);
    ASSERT_EQ(back.ChangeItemRecords().size(), 5u);
    EXPECT_FALSE(back.ChangeItemRecords()[1].has_value());
    EXPECT_EQ(back.ChangeItemRecords()[2]->TaskId, "b");
    EXPECT_EQ(back.CurrentAbility(), 2.4285715f);
    EXPECT_EQ(back.ToJson(), text);

    EXPECT_TRUE(ItemWindow::FromJson(R"({"abilityType":3})").ChangeItemRecords().empty());
}

TEST(ItemWindow, MalformedTextsAreRefused) {
    for (const char* text : {"", "[]", "{\"changeItemRecords\":", R"({"changeItemRecords":{}})",
                             R"({"changeItemRecords":[5]})", R"({"abilityType":34})", R"({"abilityType":-1})",
                             R"({"abilityType":"UFO_MODE2D_XZ"})", R"({"currentAbility":"high"})",
                             R"({"changeItemRecords":[{"Outcome":7}]})", R"({"changeItemRecords":[{"PoolIdx":1.5}]})",
                             R"({"changeItemRecords":[{"PoolIdx":4294967296}]})",
                             R"({"changeItemRecords":[{"Memento":1}]})", R"({"currentAbility":1e39})"}) {
        EXPECT_THROW(ItemWindow::FromJson(text), std::invalid_argument) << text;
    }
}

TEST(ItemWindow, LatestAnswersGoInFrontNewestFirst) {
    auto answer = [](const std::string& id, AnswerState outcome) { return ChangeItemRecord(0, id, outcome, 1.0f, false); };
    ItemWindow window;
    const std::vector<ChangeItemRecord> first = {answer("a", AnswerState::Success), answer("x", AnswerState::Denied),
                                                 answer("b", AnswerState::Failed), answer("a", AnswerState::Unanswered),
                                                 answer("c", AnswerState::Success)};
    window.AddLatestAnswers(first, 5);
    auto ids = [&] {
        std::string text;
        for (const auto& slot : window.ChangeItemRecords()) text += slot ? slot->TaskId : "-";
        return text;
    };
    EXPECT_EQ(ids(), "cba--");
    const std::vector<ChangeItemRecord> second = {answer("d", AnswerState::Failed), answer("e", AnswerState::Success),
                                                  answer("f", AnswerState::Success), answer("g", AnswerState::Failed)};
    window.AddLatestAnswers(second, 5);
    EXPECT_EQ(ids(), "gfedc");
    std::vector<ChangeItemRecord> many;
    for (const char* id : {"h", "i", "j", "k", "l", "m", "n"}) many.push_back(answer(id, AnswerState::Success));
    window.AddLatestAnswers(many, 5);
    EXPECT_EQ(ids(), "nmlkj");
    window.AddLatestAnswers({}, 5);
    EXPECT_EQ(ids(), "nmlkj");
}

TEST(ChangeItemRecord, InvalidUtf8IsReplacedNotFatal) {
    ChangeItemRecord record(0, std::string("bad\xC3", 4), AnswerState::Success, 1.0f, false);
    const std::string text = record.ToJson();
    EXPECT_EQ(ChangeItemRecord::FromJson(text).TaskId, "bad\xEF\xBF\xBD");
}
