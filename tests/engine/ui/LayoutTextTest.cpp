// Rectangles from anchors, canvas scaling, layout groups, and text: tags, German upper case,
// wrapping.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace Engine;

class LayoutTest : public ::testing::Test {
protected:
    // The input manager is a singleton, so a screen size set by one test would carry over into the
    // next. At 1920 by 1080 the canvas scale is 1, which makes canvas units equal to pixels.
    void SetUp() override {
        InputManager::Instance().SetScreenSize({1920.0f, 1080.0f});
        canvas = Ui::CreateCanvas("Canvas");
    }
    RectTransform* Child(GameObject* parent, const std::string& name) {
        return RectOf(Ui::CreateObject(parent->transform(), name));
    }
    World world;
    GameObject* canvas = nullptr;
};

TEST_F(LayoutTest, AnchorsPivotAndScale) {
    RectTransform* panel = Child(canvas, "Panel");
    // The arguments are left, top, right and bottom insets: 1920 - 100 - 20 = 1800 wide and 1080 -
    // 50 - 30 = 1000 high.
    panel->Stretch(100.0f, 50.0f, 20.0f, 30.0f);
    EXPECT_EQ(panel->rect(), (Rect{100.0f, 50.0f, 1800.0f, 1000.0f}));
    RectTransform* box = Child(panel->gameObject(), "Box");
    // With no pivot given, the box's own bottom-right corner is what gets placed. The panel ends
    // at (1900, 1050), the offset moves that to (1890, 1040), and subtracting the size gives
    // (1690, 940). Y grows downwards.
    box->Place({1.0f, 1.0f}, {-10.0f, -10.0f}, {200.0f, 100.0f});  // bottom-right corner
    EXPECT_EQ(box->rect(), (Rect{1690.0f, 940.0f, 200.0f, 100.0f}));
    box->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    EXPECT_EQ(box->rect().center(), panel->rect().center());

    // A smaller window scales the canvas; canvas units stay the same.
    InputManager::Instance().SetScreenSize({960.0f, 540.0f});
    // Both 960 / 1920 and 540 / 1080 are 0.5, so width and height agree on the scale.
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    EXPECT_EQ(panel->rect(), (Rect{100.0f, 50.0f, 1800.0f, 1000.0f}));
    EXPECT_EQ(panel->ScreenRect(), (Rect{50.0f, 25.0f, 900.0f, 500.0f}));
    InputManager::Instance().SetScreenSize({1920.0f, 1080.0f});
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndSkipsInactiveOnes) {
    RectTransform* column = Child(canvas, "Column");
    column->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 500.0f}, {0.0f, 0.0f});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Ten units on either side leave 300 - 20 = 280 for the rows, and twenty on top push the first
    // one down.
    group->padding = {10.0f, 10.0f, 20.0f, 0.0f};
    group->spacing = 5.0f;
    // With this off the rows keep their preferred heights, although the column is far taller than
    // their sum.
    group->childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (float h : {20.0f, 30.0f, 40.0f}) {
        RectTransform* r = Child(column->gameObject(), "Row");
        r->gameObject()->AddComponent<LayoutElement>()->preferredHeight = h;
        rows.push_back(r);
    }
    // If this child were counted, it would add at least one more gap of 5 to the preferred height
    // below.
    RectTransform* hidden = Child(column->gameObject(), "Hidden");
    hidden->gameObject()->SetActive(false);
    // No frame runs in this test, so the layout has to be requested before the rectangles are
    // read.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_EQ(rows[0]->rect(), (Rect{10.0f, 20.0f, 280.0f, 20.0f}));
    // Each row starts after the previous one plus the spacing: 20 + 20 + 5 = 45, then 45 + 30 + 5
    // = 80.
    EXPECT_EQ(rows[1]->rect(), (Rect{10.0f, 45.0f, 280.0f, 30.0f}));
    EXPECT_EQ(rows[2]->rect(), (Rect{10.0f, 80.0f, 280.0f, 40.0f}));
    // Axis 1 is the vertical one. The sum is the top padding, the three rows and two gaps of 5,
    // 120 in all.
    EXPECT_FLOAT_EQ(group->Preferred(1, 300.0f), 20.0f + 20.0f + 30.0f + 40.0f + 10.0f);

    // A fitter sizes the column to its content; a flexible child takes the free space.
    column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(column->rect().height, 120.0f);
}

TEST_F(LayoutTest, HorizontalGroupSharesFreeSpaceByFlexibility) {
    RectTransform* row = Child(canvas, "Row");
    row->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {600.0f, 100.0f}, {0.0f, 0.0f});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    RectTransform* fixed = Child(row->gameObject(), "Fixed");
    fixed->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100.0f;
    RectTransform* one = Child(row->gameObject(), "One");
    auto* e1 = one->gameObject()->AddComponent<LayoutElement>();
    // A preferred width of zero leaves the flexible share as the only source of this child's
    // width.
    e1->preferredWidth = 0.0f;
    e1->flexibleWidth = 1.0f;
    RectTransform* three = Child(row->gameObject(), "Three");
    auto* e3 = three->gameObject()->AddComponent<LayoutElement>();
    e3->preferredWidth = 0.0f;
    e3->flexibleWidth = 3.0f;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(fixed->rect().width, 100.0f);
    // The fixed child leaves 600 - 100 = 500, split 1 to 3 into 125 and 375. With no spacing, the
    // last child starts at 100 + 125 = 225.
    EXPECT_FLOAT_EQ(one->rect().width, 125.0f);
    EXPECT_FLOAT_EQ(three->rect().width, 375.0f);
    EXPECT_FLOAT_EQ(three->rect().x, 225.0f);
    EXPECT_FLOAT_EQ(three->rect().height, 100.0f);
}

TEST(RichTextTest, TagsColoursAndBold) {
    const auto spans = RichText::Parse("a<b>b<color=#FF000080>c</color></b><color=blue>d</color><i>e</i><color=nope>f");
    // Neighbouring text of the same style stays in one span, so everything after the blue part
    // counts once.
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "a");
    EXPECT_FALSE(spans[0].bold);
    EXPECT_EQ(spans[1].text, "b");
    EXPECT_TRUE(spans[1].bold);
    EXPECT_EQ(spans[2].text, "c");
    // Styles nest: the colour tag opens inside the bold one and keeps its boldness. The last two
    // hex digits are alpha, 0x80 = 128.
    EXPECT_TRUE(spans[2].bold);
    EXPECT_EQ(spans[2].color, glm::vec4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(spans[3].text, "d");
    EXPECT_EQ(spans[3].color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(spans[4].text, "<i>e</i><color=nope>f");  // unknown tags stay as text
    // The colour is left unset rather than filled with a default.
    EXPECT_FALSE(spans[4].color.has_value());
    EXPECT_EQ(RichText::Strip("<color=blue>Enter</color>"), "Enter");
}

TEST(RichTextTest, UpperCaseHandlesGerman) {
    // Simple offsets are not enough here. "ß" grows into two letters, "ÿ" has its capital outside
    // Latin-1, and "÷" sits exactly 0x20 above "×" like a letter pair but must stay unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"straße", "STRASSE"}, {"äöü", "ÄÖÜ"}, {"Übung 3", "ÜBUNG 3"}, {"élan", "ÉLAN"},
        {"łódź", "ŁÓDŹ"},      {"ÿ", "Ÿ"},     {"×÷", "×÷"},           {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperUtf8(c.in), c.out) << c.in;
    // Counts UTF-16 units and not bytes: these five letters take seven bytes in UTF-8. A four-byte
    // sequence lies above U+FFFF and needs a surrogate pair, hence 2 below.
    EXPECT_EQ(Utf16Length("Grüße"), 5u);
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);
}

TEST_F(LayoutTest, TextWrapsAtWordsAndNewlines) {
    Text* text = Ui::CreateText(canvas->transform(), "Text", "eins zwei drei\nvier", 20.0f);
    // Measuring with the text's own size of 20 keeps the test independent of the font's real
    // widths. The extra unit below gives rounding some room, yet "drei" still does not fit.
    const float word = Text::Measure("eins zwei", 20.0f, false, 1.0f);
    const auto lines = text->Layout(word + 1.0f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pieces.back().text, "zwei");
    EXPECT_EQ(lines[1].pieces.front().text, "drei");
    EXPECT_EQ(lines[2].pieces.front().text, "vier");
    EXPECT_EQ(text->Layout(0.0f).size(), 2u);  // no limit: only the newline breaks
    text->wrap = false;
    // With wrapping off even a width of 10 is ignored, and only the newline splits the text.
    EXPECT_EQ(text->Layout(10.0f).size(), 2u);
}

}  // namespace
