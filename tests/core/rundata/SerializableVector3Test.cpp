// The stored vector and the level description of level templates.
#include <gtest/gtest.h>

#include "core/rundata/LevelInfo.h"
#include "core/rundata/NumberText.h"
#include "core/rundata/SerializableVector3.h"

namespace {

using namespace Spatium;
using Json = RunDataJson::Json;

// Pins the text and Json forms of the stored vector, the rounding used for table numbers, and how
// level descriptions accept two spellings of their keys. Reading a vector or level fills in an
// existing object.
TEST(SerializableVector3Test, TextFormJsonAndEngineVector) {
    const SerializableVector3 v(1.0f, 2.5f, -3.0f);
    EXPECT_EQ(v.ToString(), "[1, 2.5, -3]");
    EXPECT_EQ(SerializableVector3(0.1f, 1e20f, -0.0001f).ToString(), "[0.1, 1E+20, -0.0001]");

    const Json json = v;
    EXPECT_EQ(json.dump(), R"({"X":1.0,"Y":2.5,"Z":-3.0})");
    SerializableVector3 read(9.0f, 9.0f, 9.0f);
    // Y is absent and stays 9; the integer 4 is accepted for a float.
    from_json(Json::parse(R"({"X":0.1,"Z":4})"), read);
    EXPECT_EQ(read, SerializableVector3(0.1f, 9.0f, 4.0f));
    EXPECT_THROW(from_json(Json::parse(R"({"X":"1"})"), read), std::invalid_argument);

    const glm::vec3 engine = v;
    EXPECT_EQ(engine, glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(SerializableVector3(glm::vec3(4, 5, 6)), SerializableVector3(4, 5, 6));
}

TEST(SerializableVector3Test, RoundedTextRoundsHalvesToEven) {
    // In hundredths this is 12.5, which goes to the even 12; 37.5 below goes to 38.
    EXPECT_EQ(FormatRounded(0.125, 2), "0.12");
    EXPECT_EQ(FormatRounded(0.375, 2), "0.38");
    EXPECT_EQ(FormatRounded(-2.5, 0), "-2");
    EXPECT_EQ(FormatRounded(1234.5678, 2), "1234.57");
}

TEST(LevelInfoTest, ReadsTheOlderFieldNamesToo) {
    LevelInfo older;
    older.ReadFields(Json::parse(R"({"_levelName":"level_Reef","_description":"level_Reef_Desc","_levelID":3})"));
    EXPECT_EQ(older.LevelName(), "level_Reef");
    EXPECT_EQ(older.Description(), "level_Reef_Desc");
    EXPECT_EQ(older.LevelID(), 3);

    LevelInfo both;
    // With both spellings present the one without underscore wins, although it comes second in the
    // text.
    both.ReadFields(Json::parse(R"({"_levelName":"old","levelName":"new","levelID":7})"));
    EXPECT_EQ(both.LevelName(), "new");
    EXPECT_EQ(both.LevelID(), 7);
}

}  // namespace
