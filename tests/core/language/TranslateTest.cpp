// Interface texts and drop-down options marked with "##" follow the language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "core/language/TranslateDropdown.h"
#include "core/language/TranslateText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "TestAssets.h"

namespace {

using namespace Spatium;

// Uses the shipped files: "standard_Back" is "Back" and "Zurück".
class TranslateTest : public ::testing::Test {
protected:
    // The order matters: the document is looked for in the assets folder and chosen by the
    // settings, so both must be in place before it is loaded.
    void SetUp() override {
        Testing::UseSourceAssets();
        LanguageHelper::SetLanguageSettings(&settings);
        LanguageHelper::GetXmlLanguageDocument();
    }
    void TearDown() override {
        LanguageHelper::SetLanguageSettings(nullptr);
        LanguageHelper::SetDocument({});
    }
    // The tests check for translated texts only after a frame, not directly after adding a
    // component.
    void Frame() { world.RunFrame(0.016f); }

    MemoryLanguageSettings settings{Language::English};
    // Declared after `settings` and therefore destroyed before it, so the components never outlive
    // the settings they follow.
    Engine::World world;
};

TEST_F(TranslateTest, AMarkedTextShowsItsKeysTextAndFollowsTheLanguage) {
    std::string shown = "##standard_Back";
    int writes = 0;
    auto* object = Engine::GameObject::Create("label");
    Engine::Handle<TranslateText> translate = object->AddComponent<TranslateText>(
        TextAccess{[&] { return shown; }, [&](const std::string& text) { shown = text, ++writes; }});
    Frame();
    EXPECT_EQ(shown, "Back");
    // The key is kept without its "##". After the first translation the element shows "Back", from
    // which the German text could not be looked up.
    EXPECT_EQ(translate->originalText(), "standard_Back");

    settings.SetLanguage(Language::German);
    EXPECT_EQ(shown, "Zurück");

    // Once the element is gone, a language change no longer reaches it.
    Engine::GameObject::Destroy(object);
    Frame();
    // Counted after the frame that follows Destroy, so only writes caused by the next language
    // change would show as a difference.
    const int before = writes;
    settings.SetLanguage(Language::English);
    EXPECT_EQ(writes, before);
}

// The first text is an existing key without a mark and the second has one "#" instead of two, so
// neither a known key nor half a mark is enough to start a translation.
TEST_F(TranslateTest, AnUnmarkedTextStaysAndTheComponentGoes) {
    for (const std::string original : {"standard_Back", "#standard_Back", "Score: 10"}) {
        std::string shown = original;
        auto* object = Engine::GameObject::Create("label");
        Engine::Handle<TranslateText> translate = object->AddComponent<TranslateText>(
            TextAccess{[&] { return shown; }, [&](const std::string& text) { shown = text; }});
        Frame();
        // The removal is checked after a second frame, which gives a component that gives up in
        // the first one time to be gone.
        Frame();
        EXPECT_EQ(shown, original);
        // The handle turns false once its component no longer exists, so it can be tested here
        // where a plain pointer could not.
        EXPECT_FALSE(translate) << original;
        // Switches to the other language on each pass, because setting the current one again would
        // announce nothing and the check below would prove nothing.
        settings.SetLanguage(settings.GetLanguage() == Language::English ? Language::German : Language::English);
        EXPECT_EQ(shown, original);
        // The callbacks refer to `shown`, which ends with this pass, so the object has to be gone
        // before the next one.
        Engine::GameObject::Destroy(object);
        Frame();
    }
}

TEST_F(TranslateTest, DropdownTranslatesOnlyItsMarkedOptions) {
    std::vector<std::string> options = {"##standard_Yes", "1920 x 1080", "##standard_No"};
    int refreshes = 0;
    auto* object = Engine::GameObject::Create("dropdown");
    // The three callbacks read the options, replace the one at an index, and refresh the display.
    // `at` throws on an index outside the list, so a wrong index cannot go unnoticed.
    object->AddComponent<TranslateDropdown>(DropdownAccess{
        [&] { return options; }, [&](std::size_t i, const std::string& text) { options.at(i) = text; },
        [&] { ++refreshes; }});
    Frame();
    EXPECT_EQ(options, (std::vector<std::string>{"Yes", "1920 x 1080", "No"}));

    settings.SetLanguage(Language::German);
    EXPECT_EQ(options, (std::vector<std::string>{"Ja", "1920 x 1080", "Nein"}));
    // One refresh for the first translation and one for the language change. A refresh per marked
    // option would make four.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(TranslateTest, DropdownWithoutMarkedOptionsRemovesItself) {
    std::vector<std::string> options = {"English", "Deutsch"};
    auto* object = Engine::GameObject::Create("dropdown");
    // The refresh callback stays empty, since a list without marked options has nothing to redraw.
    Engine::Handle<TranslateDropdown> translate = object->AddComponent<TranslateDropdown>(DropdownAccess{
        [&] { return options; }, [&](std::size_t i, const std::string& text) { options.at(i) = text; }, {}});
    Frame();
    Frame();
    EXPECT_FALSE(translate);
    settings.SetLanguage(Language::German);
    EXPECT_EQ(options, (std::vector<std::string>{"English", "Deutsch"}));
}

// Both translating components are added without callbacks here, so they have to find the Text or
// Dropdown on their own object. The widget and its marked texts are in place before the first
// frame, when the marks are read.
TEST_F(TranslateTest, ToolkitWidgetsOnTheSameObjectAreTranslated) {
    auto* label = Engine::GameObject::Create("label");
    Engine::Handle<Engine::Text> text = label->AddComponent<Engine::Text>();
    text->text = "##standard_Back";
    label->AddComponent<TranslateText>();
    auto* list = Engine::GameObject::Create("list");
    Engine::Handle<Engine::Dropdown> dropdown = list->AddComponent<Engine::Dropdown>();
    dropdown->options = {{"##standard_Yes"}, {"1280 x 720"}};
    list->AddComponent<TranslateDropdown>();
    Frame();
    EXPECT_EQ(text->text, "Back");
    EXPECT_EQ(dropdown->options[0].text, "Yes");

    settings.SetLanguage(Language::German);
    EXPECT_EQ(text->text, "Zurück");
    EXPECT_EQ(dropdown->options[0].text, "Ja");
    EXPECT_EQ(dropdown->options[1].text, "1280 x 720");
}

}  // namespace
