// The feedback mail link: every part percent-encoded, so nothing in a text or a device name can
// end a field early or add one; and the website pages per language.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/language/LanguageDocument.h"
#include "core/language/LanguageHelper.h"
#include "settings/FeedbackMail.h"

namespace {

using namespace Spatium;

// Builds feedback links and takes them apart again, so the tests compare plain texts instead of a
// long encoded string. Parse splits a link into address and fields and passes the address and the
// values through Decode. The encoder has its own table of exact results, and one test feeds the
// German texts through LanguageHelper, whose document is shared state and is emptied again there.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs both digits inside the text: in "%20" i + 2 is 2, below the size 3. A
        // cut-off "%2" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The link taken apart as a mail program does: address, then "name=value" fields split at "&".
struct ParsedLink {
    std::string address;
    std::vector<std::pair<std::string, std::string>> fields;
};

ParsedLink Parse(const std::string& link) {
    ParsedLink parsed;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
    // function returns one.
    EXPECT_EQ(link.rfind("mailto:", 0), 0u);
    const std::size_t query = link.find('?');
    // The 7 is the length of "mailto:". Without a "?" query is npos, the count is huge, and the
    // whole rest becomes the address.
    parsed.address = Decode(link.substr(7, query - 7));
    std::size_t start = query + 1;
    // The <= lets a trailing "&" yield one more, empty field, so a stray separator changes the
    // field count the tests check. After the last field start is size + 1 and the loop ends.
    while (query != std::string::npos && start <= link.size()) {
        std::size_t end = link.find('&', start);
        if (end == std::string::npos) end = link.size();
        const std::string field = link.substr(start, end - start);
        const std::size_t eq = field.find('=');
        // Splits at the first "=", and the name is left undecoded, so an escaped name would not
        // match "subject" or "body".
        parsed.fields.emplace_back(field.substr(0, eq), Decode(field.substr(eq + 1)));
        start = end + 1;
    }
    return parsed;
}

TEST(FeedbackMail, PercentEncodesEverythingButUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"Az09-._~", "Az09-._~"},
        {"a b", "a%20b"},
        {"R&D", "R%26D"},
        {"#1", "%231"},
        {"100%", "100%25"},
        {"a?b=c", "a%3Fb%3Dc"},
        {"1+1", "1%2B1"},
        {"Über", "%C3%9Cber"},
        {"Gerät ß", "Ger%C3%A4t%20%C3%9F"},
        {"line\r\n", "line%0D%0A"},
    };
    // Escapes count bytes, not letters: "Ü" is two bytes in UTF-8 and becomes "%C3%9C".
    for (const auto& [text, encoded] : cases) EXPECT_EQ(FeedbackMail::PercentEncode(text), encoded) << text;
}

TEST(FeedbackMail, LinkKeepsItsTwoFieldsWhateverTheTextsHold) {
    const std::string subject = "Spatium-Feedback & Fragen #2 (100% Ärger?)";
    // Mixes "\n", "\r\n" and a lone "\r"; the pair has to count as one break, not two.
    const std::string body = "Hallo,\nich bin's: Jörg & Co.\r\nOS: Linux 6 #1 SMP\rCPU: x&y=z";
    const std::string link = FeedbackMail::BuildLink("feedback@spatium.example.org", subject, body);

    EXPECT_EQ(link.rfind("mailto:feedback@spatium.example.org?subject=", 0), 0u) << link;
    for (const char c : link) {
        // Where char is signed, a raw UTF-8 byte is negative and would pass as below 0x80 without
        // the cast.
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80 && c != ' ' && c != '#' && c != '\n') << link;
    }
    const ParsedLink parsed = Parse(link);
    EXPECT_EQ(parsed.address, "feedback@spatium.example.org");
    ASSERT_EQ(parsed.fields.size(), 2u) << link;
    EXPECT_EQ(parsed.fields[0].first, "subject");
    EXPECT_EQ(parsed.fields[0].second, subject);
    EXPECT_EQ(parsed.fields[1].first, "body");
    // Every kind of line break becomes the mail's CRLF.
    EXPECT_EQ(parsed.fields[1].second, "Hallo,\r\nich bin's: Jörg & Co.\r\nOS: Linux 6 #1 SMP\r\nCPU: x&y=z");
}

TEST(FeedbackMail, LinkFromTheGermanTextsCarriesVersionAndDeviceReport) {
    LanguageHelper::SetDocument(
        LanguageDocument::FromFile(std::string(SPATIUM_SOURCE_DIR) + "/assets/lang/german.xml"));
    Engine::DeviceInfo device;
    device.cpuModel = "AMD Ryzen 5 & Co";
    device.gpuName = "GeForce #1 (100%)";
    device.memoryMB = 16384;
    const std::string link = FeedbackMail::LinkFromTexts("1.3.0", "Linux 6.1 (Debian GNU/Linux 12) x86_64", device);
    // Emptied before the checks, because a failing ASSERT leaves the test at once and would keep
    // the German document installed.
    LanguageHelper::SetDocument({});

    const ParsedLink parsed = Parse(link);
    EXPECT_EQ(parsed.address, "feedback@spatium.example.org");
    ASSERT_EQ(parsed.fields.size(), 2u) << link;
    EXPECT_EQ(parsed.fields[0].second, "Spatium-Feedback (Version 1.3.0)");
    const std::string& body = parsed.fields[1].second;
    EXPECT_NE(body.find("Über mein Gerät:\r\n"
                        "OS: Linux 6.1 (Debian GNU/Linux 12) x86_64\r\n"
                        "CPU: AMD Ryzen 5 & Co\r\n"
                        "GPU: GeForce #1 (100%)\r\n"
                        "RAM: 16384 MB"),
              std::string::npos)
        << body;
    // The first "\n" must sit directly behind the first "\r". With no breaks at all this fails
    // too, as npos - 1 differs from npos.
    EXPECT_EQ(body.find('\n', 0) - 1, body.find('\r', 0)) << "line breaks are CRLF";
}

TEST(FeedbackMail, WebsitePagePerLanguage) {
    EXPECT_EQ(FeedbackMail::WebsiteUrl("https://spatium.example.org", Language::English),
              "https://spatium.example.org/en/home.html");
    // This base ends in a slash and the one above does not; neither may give a doubled or missing
    // slash.
    EXPECT_EQ(FeedbackMail::WebsiteUrl("https://spatium.example.org/", Language::German),
              "https://spatium.example.org/index.html");
    EXPECT_EQ(FeedbackMail::WebsiteUrl("https://spatium.example.org", Language::Undefined), "");
}

}  // namespace
