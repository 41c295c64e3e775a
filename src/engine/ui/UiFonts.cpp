/*
 * Bakes one regular and one bold face at several sizes into the current ImGui atlas and picks
 * among them by pixel size. The shared state remembers which atlas it was filled for, and the
 * fonts count as loaded only while that is still the current one. Load does the work and must run
 * outside a frame; EnsureLoaded wraps it for repeated calls and renews the texture; Get falls back
 * to the atlas's first font.
 */
#include "engine/ui/UiFonts.h"

#include <array>
#include <cstdlib>
#include <filesystem>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include "engine/core/Log.h"

namespace Engine::UiFonts {
namespace {

// Must stay in ascending order, because Get takes the first size that is large enough.
constexpr std::array<float, 4> kSizes{16.0f, 24.0f, 36.0f, 56.0f};

struct FontSet {
    // Set even when loading failed. An atlas with null fonts means it was tried without success.
    ImFontAtlas* atlas = nullptr;
    std::array<ImFont*, kSizes.size()> regular{};
    std::array<ImFont*, kSizes.size()> bold{};
};

FontSet& State() {
    static FontSet state;
    return state;
}

// Pairs of first and last character, ended by a zero. ImGui keeps the pointer rather than a copy,
// so the table must outlive the atlas build; FirstMissingGlyph walks the same table.
const ImWchar kRanges[] = {
    0x0020, 0x00FF,  // Basic Latin and Latin-1 (äöüÄÖÜß)
    0x0100, 0x017F,  // Latin Extended-A
    0x2010, 0x205E,  // dashes, quotes, ellipsis
    0x20AC, 0x20AC,  // euro
    0x2190, 0x2195,  // arrows
    0x25B2, 0x25BC,  // triangles (drop-down marks)
    0x2713, 0x2717,  // check marks
    0,
};

bool InFrame() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

}  // namespace

unsigned int FirstMissingGlyph(const std::string& text) {
    const char* at = text.c_str();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, at, end);
        if (length <= 0) break;
        at += length;
        // Line breaks and tabs need no glyph and lie outside the ranges, so they would otherwise
        // be reported as missing.
        if (c == '\n' || c == '\t') continue;
        bool covered = false;
        for (const ImWchar* range = kRanges; range[0] != 0; range += 2) {
            if (c >= range[0] && c <= range[1]) covered = true;
        }
        if (!covered) return c;
    }
    return 0;
}

std::string FontFolder() {
    if (const char* env = std::getenv("SPATIUM_FONT_DIR")) return env;
    return "/usr/share/fonts/truetype/dejavu";
}

bool Loaded() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && State().atlas == ImGui::GetIO().Fonts && State().regular[0] != nullptr;
}

bool Load() {
    if (!ImGui::GetCurrentContext() || InFrame()) return false;
    if (Loaded()) return true;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    const std::filesystem::path folder = FontFolder();
    const std::filesystem::path regularPath = folder / "DejaVuSans.ttf";
    const std::filesystem::path boldPath = folder / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (!std::filesystem::exists(regularPath, ec) || !std::filesystem::exists(boldPath, ec)) {
        Log::Warning("DejaVu Sans not found in " + folder.string() + "; the interface uses the built-in font");
        // Remembers the atlas without fonts, so EnsureLoaded does not search the disk again on
        // every call. A direct call to Load still tries again.
        State() = {};
        State().atlas = atlas;
        return false;
    }
    if (atlas->Fonts.empty()) atlas->AddFontDefault();  // keeps the developer tools' font first
    FontSet state;
    state.atlas = atlas;
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        ImFontConfig config;
        // Large sizes are sharp without horizontal oversampling; it would double the atlas.
        config.OversampleH = kSizes[i] < 30.0f ? 2 : 1;
        config.OversampleV = 1;
        state.regular[i] = atlas->AddFontFromFileTTF(regularPath.c_str(), kSizes[i], &config, kRanges);
        state.bold[i] = atlas->AddFontFromFileTTF(boldPath.c_str(), kSizes[i], &config, kRanges);
    }
    if (!atlas->Build()) {
        Log::Warning("The interface fonts could not be built; the built-in font is used");
        // Null fonts make Loaded false, and Get then uses the fallback.
        state.regular.fill(nullptr);
        state.bold.fill(nullptr);
    }
    State() = state;
    return Loaded();
}

void Unload() { State() = {}; }

void EnsureLoaded() {
    if (!ImGui::GetCurrentContext() || InFrame() || Loaded() || State().atlas == ImGui::GetIO().Fonts) return;
    // Noted before Load rebuilds the atlas: only a texture that already exists has to be replaced.
    const bool uploaded = ImGui::GetIO().BackendRendererUserData != nullptr && ImGui::GetIO().Fonts->TexID != 0;
    if (!Load()) return;
    if (uploaded) {
        // The old texture holds the previous glyph layout, which no longer matches the rebuilt
        // atlas.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
}

ImFont* Get(float pixelSize, bool bold) {
    if (!Loaded()) {
        if (!ImGui::GetCurrentContext()) return nullptr;
        ImFontAtlas* atlas = ImGui::GetIO().Fonts;
        // Unbuilt fonts have no glyphs; callers then estimate sizes instead.
        if (atlas->Fonts.empty() || !atlas->IsBuilt()) return nullptr;
        return atlas->Fonts[0];
    }
    const auto& fonts = bold ? State().bold : State().regular;
    // The smallest baked size that is not much smaller than asked keeps glyphs sharp.
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        // A request for 26 pixels needs at least 23.4 and gets the 24 font; 30 needs 27 and gets
        // 36. Beyond about 62 pixels nothing qualifies and the largest font is returned.
        if (kSizes[i] >= pixelSize * 0.9f) return fonts[i];
    }
    return fonts.back();
}

}  // namespace Engine::UiFonts
