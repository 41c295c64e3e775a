// The bindings file format: a byte-exact golden text, reading by position and name, bad input.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/input/KeyBindingsFile.h"

namespace {

using namespace Engine;

// Writes bindings to XML text and reads them back, comparing with a fixed text, with the bindings
// that went in, or with the error for bad input. Read takes the text and a list of bindings as a
// base: an element replaces the binding at its own position when the names match, and otherwise
// that binding stays as given. TwoBindings supplies one keyboard and one controller binding, which
// the cases alter in memory or in the written text.
std::vector<InputBinding> TwoBindings() {
    InputBinding keys;
    keys.name = "Depth";
    keys.uniqueName = "depth_keyboard";
    keys.positivePrimary = 'w';
    keys.positiveSecondary = Keys::UpArrow;
    keys.negativePrimary = 's';
    keys.negativeSecondary = Keys::DownArrow;
    InputBinding pad;
    pad.name = "Submit";
    pad.uniqueName = "submit_joypad";
    pad.type = InputType::ControllerKey;
    pad.controllerKey = ControllerKey::Start;
    pad.controllerAxis = ControllerAxis::Triggers;
    pad.targetController = 2;
    pad.invert = true;
    pad.sensitivity = 0.25f;
    return {keys, pad};
}

// Keys appear as their numeric codes, so 119 is 'w' and 115 is 's', while named controller values
// appear by name. Fields left at their defaults are written too.
const char* const kGolden =
    "<KeyBindings>\n"
    "  <Input Name=\"Depth\" UniqueName=\"depth_keyboard\" Type=\"0\" PositivePrimary=\"119\" "
    "PositiveSecondary=\"273\" NegativePrimary=\"115\" NegativeSecondary=\"274\" TargetController=\"0\" "
    "ControllerAxis=\"0\" ControllerKey=\"A\" MouseAxis=\"0\" Invert=\"False\" Sensitivity=\"1\" />\n"
    "  <Input Name=\"Submit\" UniqueName=\"submit_joypad\" Type=\"3\" PositivePrimary=\"0\" "
    "PositiveSecondary=\"0\" NegativePrimary=\"0\" NegativeSecondary=\"0\" TargetController=\"2\" "
    "ControllerAxis=\"Triggers\" ControllerKey=\"Start\" MouseAxis=\"0\" Invert=\"True\" Sensitivity=\"0.25\" />\n"
    "</KeyBindings>\n";

TEST(KeyBindingsFile, GoldenTextRoundTrips) {
    const auto bindings = TwoBindings();
    EXPECT_EQ(KeyBindingsFile::Write(bindings), kGolden);
    std::vector<InputBinding> blank = bindings;
    // The names are kept because Read matches on them; the other fields go back to defaults, so
    // the equality below must come from the text.
    for (auto& b : blank) b = InputBinding{b.name, b.uniqueName};
    EXPECT_EQ(KeyBindingsFile::Read(kGolden, blank), bindings);
    EXPECT_EQ(KeyBindingsFile::Write({}), "<KeyBindings>\n</KeyBindings>\n");
}

TEST(KeyBindingsFile, DefaultSchemeRoundTrips) {
    const std::string text = KeyBindingsFile::Write(DefaultKeyBindings());
    EXPECT_EQ(KeyBindingsFile::Read(text, DefaultKeyBindings()), DefaultKeyBindings());
}

TEST(KeyBindingsFile, UnnamedControllerButtonIsWrittenAsNumberAndReadBack) {
    auto bindings = TwoBindings();
    bindings[1].controllerKey = static_cast<ControllerKey>(12);
    bindings[1].controllerAxis = static_cast<ControllerAxis>(7);
    const std::string text = KeyBindingsFile::Write(bindings);
    // Values without a name fall back to their number, for the axis as well as the button.
    EXPECT_NE(text.find("ControllerAxis=\"7\" ControllerKey=\"12\""), std::string::npos) << text;
    EXPECT_EQ(KeyBindingsFile::Read(text, TwoBindings())[1].controllerKey, static_cast<ControllerKey>(12));
}

TEST(KeyBindingsFile, NumbersDoNotFollowTheLocale) {
    // A comma-decimal locale must neither change what is written nor how it is read.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    // If neither name is installed, setlocale returns null and changes nothing, so the checks then
    // run in the current locale.
    if (!german) german = std::setlocale(LC_ALL, "de_DE");
    auto bindings = TwoBindings();
    bindings[0].sensitivity = 1.5f;
    const std::string text = KeyBindingsFile::Write(bindings);
    const auto back = KeyBindingsFile::Read(text, TwoBindings());
    // The locale is process-wide, so it goes back to C before a later test runs.
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(text.find("Sensitivity=\"1.5\""), std::string::npos);
    EXPECT_FLOAT_EQ(back[0].sensitivity, 1.5f);
}

TEST(KeyBindingsFile, ElementsInAnotherOrderLeaveThoseBindingsAlone) {
    const auto defaults = TwoBindings();
    auto changed = defaults;
    changed[0].positivePrimary = 'x';
    changed[1].controllerKey = ControllerKey::B;
    std::swap(changed[0], changed[1]);  // names no longer match their positions
    const auto read = KeyBindingsFile::Read(KeyBindingsFile::Write(changed), defaults);
    // Submit stands where Depth is expected and the other way round, so neither element is
    // applied, and no error is raised.
    EXPECT_EQ(read, defaults);
}

TEST(KeyBindingsFile, InvertIsTrueOnlyForTheExactText) {
    for (const char* text : {"True", "true", "TRUE", "1", "yes", ""}) {
        std::string xml = KeyBindingsFile::Write(TwoBindings());
        // The first binding has False, so this finds the second one, which is the one read back
        // below.
        const auto at = xml.find("Invert=\"True\"");
        xml.replace(at, 13, std::string("Invert=\"") + text + "\"");
        EXPECT_EQ(KeyBindingsFile::Read(xml, TwoBindings())[1].invert, std::string(text) == "True") << text;
    }
}

TEST(KeyBindingsFile, MalformedInputThrows) {
    const std::string good = KeyBindingsFile::Write(TwoBindings());
    auto replaced = [&](const std::string& from, const std::string& to) {
        // Works on a fresh copy, so a case carries one defect. The searched text must occur in
        // good, since replace throws on npos.
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Besides broken XML and a wrong root, the cases spoil one attribute at a time: 9 is a number
    // but no valid Type, 119abc has trailing text, 0,25 a decimal comma, and 99999999999 doesn't
    // fit 32 bits.
    const std::string cases[] = {
        "",
        "<KeyBindings><Input",
        "<Other />",
        replaced("Type=\"3\"", "Type=\"x\""),
        replaced("Type=\"3\"", "Type=\"9\""),
        replaced("PositivePrimary=\"119\"", "PositivePrimary=\"119abc\""),
        replaced(" Sensitivity=\"0.25\"", ""),
        replaced("Sensitivity=\"0.25\"", "Sensitivity=\"0,25\""),
        replaced("Sensitivity=\"0.25\"", "Sensitivity=\"nan\""),
        replaced("ControllerKey=\"Start\"", "ControllerKey=\"Turbo\""),
        replaced("TargetController=\"0\"", "TargetController=\"99999999999\""),
    };
    for (const auto& text : cases) {
        EXPECT_THROW(KeyBindingsFile::Read(text, TwoBindings()), KeyBindingsFile::FormatError) << text;
    }
}

}  // namespace
