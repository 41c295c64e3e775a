// Loading the text document of the current language from the streaming-assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "TestAssets.h"
#include "engine/platform/AppServices.h"

namespace {

using namespace Spatium;
namespace fs = std::filesystem;

// A streaming-assets folder of its own with a "lang" folder, removed at the end.
class LanguageHelperTest : public ::testing::Test {
protected:
    // The assets path, the settings pointer and the loaded document belong to the whole test
    // program, not to this object, so whatever is set here has to be undone in TearDown.
    void SetUp() override {
        std::random_device device;
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folder.
        root = fs::temp_directory_path() / ("spatium-lang-" + std::to_string(device()) + std::to_string(device()));
        fs::create_directories(root / "lang");
        Engine::AppServices::SetStreamingAssetsPath(root);
        LanguageHelper::SetLanguageSettings(&settings);
    }
    void TearDown() override {
        LanguageHelper::SetLanguageSettings(nullptr);
        LanguageHelper::SetDocument({});
        // Later tests in the same program expect the shipped texts, so the path must not keep
        // pointing at the folder removed below.
        Testing::UseSourceAssets();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(root, ignored);
    }
    // Replaces a file of the same name. The stream is a temporary, so it is flushed and closed at
    // the end of the statement and the next load sees the whole content.
    void Write(const std::string& name, const std::string& content) {
        std::ofstream(root / "lang" / name, std::ios::binary) << content;
    }
    static std::string File(const std::string& hello) {
        return "<texts><text id=\"hello\">" + hello + "</text></texts>";
    }

    fs::path root;
    MemoryLanguageSettings settings;
};

TEST_F(LanguageHelperTest, TheCurrentLanguageChoosesTheFile) {
    Write("english.xml", File("Hello"));
    Write("german.xml", File("Hallo"));
    const std::vector<std::pair<Language, std::string>> cases = {
        {Language::German, "Hallo"}, {Language::English, "Hello"}, {Language::Undefined, "Hello"}};
    for (const auto& [language, expected] : cases) {
        MemoryLanguageSettings fixed(language);
        LanguageHelper::SetLanguageSettings(&fixed);
        LanguageHelper::GetXmlLanguageDocument();
        EXPECT_EQ(LanguageHelper::GetText("hello"), expected) << LanguageName(language);
    }
}

// The test never loads a document itself, so the text can only come from the reload that the
// change sets off. The handler reads the text while it is being told; were the reload to come
// afterwards, it would not see "Hallo".
TEST_F(LanguageHelperTest, ChangingTheLanguageReloadsTheTextsBeforeAnnouncingIt) {
    Write("english.xml", File("Hello"));
    Write("german.xml", File("Hallo"));
    // Set before subscribing, so this change is not among those recorded.
    settings.SetLanguage(Language::English);
    std::vector<std::string> seen;
    Engine::Subscription token = settings.SubscribeLanguageChanged([&] { seen.push_back(LanguageHelper::GetText("hello")); });

    settings.SetLanguage(Language::German);
    settings.SetLanguage(Language::German);  // the same value: nothing happens
    EXPECT_EQ(seen, std::vector<std::string>{"Hallo"});
}

TEST_F(LanguageHelperTest, ABrokenOrMissingFileIsReportedAndTheOldTextsStay) {
    Write("english.xml", File("Hello"));
    LanguageHelper::GetXmlLanguageDocument();

    // The text and texts elements are never closed, so the file exists but does not parse.
    Write("english.xml", "<texts><text id=\"hello\">cut off");
    EXPECT_THROW(LanguageHelper::GetXmlLanguageDocument(), std::invalid_argument);
    EXPECT_EQ(LanguageHelper::GetText("hello"), "Hello");

    fs::remove(root / "lang" / "english.xml");
    // std::invalid_argument derives from std::logic_error, so this check is wider than the one for
    // the broken file.
    EXPECT_THROW(LanguageHelper::GetXmlLanguageDocument(), std::logic_error);
    EXPECT_EQ(LanguageHelper::GetText("hello"), "Hello");
}

}  // namespace
