// Numbers on screen follow the player's language; anything that is not a number stays as it is.
#include <gtest/gtest.h>

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "core/language/ShownNumber.h"
#include "core/rundata/NumberText.h"

namespace {

using namespace Spatium;

// Each row runs in both languages, and English must return the input unchanged. "2.5E-07" changes
// only its point, "1E+20" has none to change, and "1.2.3" and "." contain points without being
// numbers.
TEST(ShownNumber, GermanWritesADecimalCommaOnlyInNumbers) {
    struct Case {
        const char* cultureFree;
        const char* german;
    };
    const Case cases[] = {
        {"18.4", "18,4"}, {"-0.25", "-0,25"}, {"20", "20"},       {"1E+20", "1E+20"}, {"2.5E-07", "2,5E-07"},
        {"xy", "xy"},     {"5 x 4", "5 x 4"}, {"1.2.3", "1.2.3"}, {"", ""},           {".", "."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownNumber(c.cultureFree, Language::German), c.german) << c.cultureFree;
        EXPECT_EQ(ShownNumber(c.cultureFree, Language::English), c.cultureFree) << c.cultureFree;
    }
}

TEST(ShownNumber, FollowsTheCurrentLanguageWhileTheStoredFormStaysCultureFree) {
    MemoryLanguageSettings german(Language::German);
    LanguageHelper::SetLanguageSettings(&german);
    // Rounding 18.4049 to two places gives 18.40, the closing zero is dropped, and the display
    // step turns "18.4" into "18,4".
    EXPECT_EQ(ShownNumber(FormatRounded(18.4049, 2)), "18,4");
    EXPECT_EQ(FormatRounded(18.4049, 2), "18.4");
    // `german` is a local variable, so its address is withdrawn before it goes out of scope.
    // Without settings the point stays.
    LanguageHelper::SetLanguageSettings(nullptr);
    EXPECT_EQ(ShownNumber("18.4"), "18.4");
}

}  // namespace
