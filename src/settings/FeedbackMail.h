#pragma once
// The feedback mail link and the project website address of the about menu. Every part of the
// mail link is percent-encoded (RFC 6068), so "&", "#", "%", "?", umlauts or a device name cannot
// cut the link short or add header fields.
#include <string>
#include <string_view>

#include "core/language/Language.h"
#include "engine/platform/AppServices.h"

namespace Spatium::FeedbackMail {

// Every byte except the unreserved characters (letters, digits, "-", ".", "_", "~") as %XX with
// upper-case hex digits; `keep` lists further characters left as they are.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

// "mailto:" + recipient + "?subject=" + subject + "&body=" + body, each part encoded; line breaks
// of the body (LF, CR or CRLF) become "%0D%0A".
std::string BuildLink(std::string_view recipient, std::string_view subject, std::string_view body);

// The device details the mail carries: "OS: ...\nCPU: ...\nGPU: ...\nRAM: <n> MB".
std::string SystemReport(std::string_view operatingSystem, const Engine::DeviceInfo& device);

// The link from the texts of the current language, with the application version and this device.
std::string LinkFromTexts(std::string_view version, std::string_view operatingSystem,
                          const Engine::DeviceInfo& device);

// The website page of a language below the host ("https://example.org"): "/en/home.html" for
// English, "/index.html" for German; empty for Undefined.
std::string WebsiteUrl(std::string_view host, Language language);

}  // namespace Spatium::FeedbackMail
