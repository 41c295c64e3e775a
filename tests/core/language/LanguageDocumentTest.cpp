// Text lookup: raw inner markup sliced from the file, escapes, placeholders, the missing-key error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language/LanguageDocument.h"
#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"

namespace {

using namespace Spatium;

constexpr const char* kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE texts [
  <!ELEMENT texts (text)*>
  <!ELEMENT text (#PCDATA)>
  <!ATTLIST text id ID #REQUIRED>
]>
<texts>
  <!-- <text id="commented">never found</text> -->
  <text id="pattern">{1}-{0}-{1}</text>
  <text id="lines">one\ntwo\\nthree</text>
  <text id="rich">press \u003Ccolor=blue\u003Eenter\u003C/color\u003E now</text>
  <text id="entity">Tom &amp; Jerry &lt;3</text>
  <text id="child">a <b note="x>y">bold</b> word</text>
  <text id="empty"/>
  <text id='quoted' extra="a > b">Grüße, Straße</text>
  <text id="chain">{0} and {1}</text>
  <text id="cdata"><![CDATA[</text>]]> done</text>
</texts>)";

class LanguageDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { LanguageHelper::SetDocument(LanguageDocument::FromText(kFixture, "fixture")); }
    // LanguageHelper keeps its document and settings beyond a single test. The settings pointer
    // has to be cleared, since it can point to a local object of the test that just ended.
    void TearDown() override {
        LanguageHelper::SetLanguageSettings(nullptr);
        LanguageHelper::SetDocument({});
    }
};

TEST_F(LanguageDocumentTest, TextsAreTheMarkupAsItStandsWithTheThreeEscapesDecoded) {
    struct Case {
        const char* key;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"pattern", "{1}-{0}-{1}"},
        // Only backslash-n is a line break; the backslash before an escaped one stays.
        {"lines", "one\ntwo\\\nthree"},
        {"rich", "press <color=blue>enter</color> now"},
        {"entity", "Tom &amp; Jerry &lt;3"},
        {"child", "a <b note=\"x>y\">bold</b> word"},
        {"empty", ""},
        {"quoted", "Grüße, Straße"},
        {"cdata", "<![CDATA[</text>]]> done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LanguageHelper::GetText(c.key), c.expected);
    }
}

TEST_F(LanguageDocumentTest, PlaceholdersAreFilledInTurn) {
    // {0} is filled first, giving "{1}-a-{1}", then {1}, giving "b-a-b".
    EXPECT_EQ(LanguageHelper::GetText("pattern", {"a", "b"}), "b-a-b");
    // Fewer replacements than placeholders leave the rest standing.
    EXPECT_EQ(LanguageHelper::GetText("pattern", {"a"}), "{1}-a-{1}");
    // A replacement holding a later placeholder is filled by the later step.
    EXPECT_EQ(LanguageHelper::GetText("chain", {"{1}", "z"}), "z and z");
    // The third replacement has no {2} to go to and is dropped without an error.
    const std::vector<std::string> many = {"x", "y", "unused"};
    EXPECT_EQ(LanguageHelper::GetText("chain", many), "x and y");
}

TEST_F(LanguageDocumentTest, AMissingKeyNamesTheCurrentLanguageAndTheKey) {
    const std::vector<std::pair<Language, std::string>> cases = {
        {Language::English, "English"}, {Language::German, "German"}, {Language::Undefined, "Undefined"}};
    for (const auto& [language, name] : cases) {
        // The object lives for one pass only. The next pass or TearDown replaces the pointer
        // before another lookup can follow it.
        MemoryLanguageSettings settings(language);
        LanguageHelper::SetLanguageSettings(&settings);
        try {
            // This id occurs in the fixture only inside an XML comment, so finding it would mean
            // that comments are read as elements.
            LanguageHelper::GetText("commented");
            ADD_FAILURE() << "no error for " << name;
        } catch (const std::out_of_range& error) {
            // The whole message is compared, so a change to its wording has to be made here as
            // well.
            EXPECT_STREQ(error.what(), ("For language '" + name + "' the key 'commented' does not exits!").c_str());
        }
    }
}

TEST(LanguageDocumentParse, RejectsBrokenFilesAndRepeatedIds) {
    // In turn: a text that is left open, an id used twice, and empty input, which is an error and
    // not an empty document.
    EXPECT_THROW(LanguageDocument::FromText("<texts><text id=\"a\">x</texts>", "broken"), std::invalid_argument);
    EXPECT_THROW(LanguageDocument::FromText("<texts><text id=\"a\">x</text><text id=\"a\">y</text></texts>", "twice"),
                 std::invalid_argument);
    EXPECT_THROW(LanguageDocument::FromText("", "nothing"), std::invalid_argument);
}

TEST(LanguageDocumentParse, AByteOrderMarkDoesNotShiftTheTexts) {
    // The mark is three bytes ahead of the markup. Slicing at offsets counted without it would
    // start the text three bytes early. The last hex escape ends at "<", which is no hex digit.
    const LanguageDocument document =
        LanguageDocument::FromText("\xEF\xBB\xBF<texts><text id=\"a\">Ä&amp;b</text></texts>", "bom");
    ASSERT_NE(document.Find("a"), nullptr);
    EXPECT_EQ(*document.Find("a"), "Ä&amp;b");
    EXPECT_EQ(document.Ids(), std::vector<std::string>{"a"});
}

}  // namespace
