/*
 * Builds the feedback mail link and the website address as plain strings. LinkFromTexts fetches
 * the localised recipient, subject and body, handing SystemReport's lines to the body text, and
 * passes all three to BuildLink. That unifies the line breaks and runs each part through
 * PercentEncode. The functions share no state of their own.
 */
#include "settings/FeedbackMail.h"

#include "core/language/LanguageHelper.h"

namespace Spatium::FeedbackMail {
namespace {

// Explicit ASCII ranges keep the answer independent of the locale, so a UTF-8 byte from 0x80 up is
// escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    // High half first: "&" is 0x26, so 2 and then 6 are looked up, giving "%26". The unsigned
    // parameter keeps both indices within 0 to 15.
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string BuildLink(std::string_view recipient, std::string_view subject, std::string_view body) {
    // Mail line breaks are CRLF; whatever the texts use is brought to that before encoding.
    std::string normalisedBody;
    normalisedBody.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\r') {
            // Steps over the LF of a CRLF pair, so the pair yields one break, not two. The bounds
            // test covers a CR as the last character.
            if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
            normalisedBody += "\r\n";
        } else if (body[i] == '\n') {
            normalisedBody += "\r\n";
        } else {
            normalisedBody += body[i];
        }
    }
    // The separators are joined on after encoding, so they stay literal while an "&" inside the
    // subject becomes "%26".
    return "mailto:" + PercentEncode(recipient, "@") + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(normalisedBody);
}

std::string SystemReport(std::string_view operatingSystem, const Engine::DeviceInfo& device) {
    return "OS: " + std::string(operatingSystem) + "\nCPU: " + device.cpuModel + "\nGPU: " + device.gpuName +
           "\nRAM: " + std::to_string(device.memoryMB) + " MB";
}

std::string LinkFromTexts(std::string_view version, std::string_view operatingSystem,
                          const Engine::DeviceInfo& device) {
    const std::string recipient = LanguageHelper::GetText("aboutMenu_FeedbackMailTo");
    const std::string subject = LanguageHelper::GetText("aboutMenu_FeedbackMailSubject", {std::string(version)});
    const std::string body =
        LanguageHelper::GetText("aboutMenu_FeedbackMailBody", {SystemReport(operatingSystem, device)});
    return BuildLink(recipient, subject, body);
}

std::string WebsiteUrl(std::string_view host, Language language) {
    std::string base(host);
    while (!base.empty() && base.back() == '/') base.pop_back();
    switch (language) {
        case Language::English: return base + "/en/home.html";
        case Language::German: return base + "/index.html";
        case Language::Undefined: break;
    }
    // Reached for Undefined and for values outside the enum.
    return {};
}

}  // namespace Spatium::FeedbackMail
