/*
 * Draws the loading screen into ImGui's foreground list on each update and builds the objects
 * behind it. CreateLoadingScreen puts the view on the root and the animator on a child; Start
 * finds that animator, and Update reads its angle to turn a ring of dots. The child draws nothing
 * here, it only carries the rotation. The drawing keeps nothing between frames, so the picture is
 * gone as soon as the view stops updating.
 */
#include "core/startup/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "core/language/LanguageHelper.h"
#include "core/language/TextFormatting.h"
#include "core/startup/LoadingScreenAnimator.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/UiFonts.h"

namespace Spatium {
namespace {

constexpr int kDots = 12;
constexpr float kPi = 3.14159265358979f;
const ImU32 kBackgroundTop = IM_COL32(26, 42, 60, 255);
const ImU32 kBackgroundBottom = IM_COL32(12, 20, 32, 255);
const ImVec4 kSymbolColour(0.62f, 0.84f, 0.92f, 1.0f);
const ImU32 kTextColour = IM_COL32(196, 214, 226, 255);

}  // namespace

void LoadingScreenView::Start() { animator_ = gameObject()->GetComponentInChildren<LoadingScreenAnimator>(); }

float LoadingScreenView::SymbolAngle() const {
    // With no animator among the children the ring is still drawn, standing at 0 degrees.
    return animator_ ? animator_->element()->localEulerAngles().z : 0.0f;
}

void LoadingScreenView::Update() {
    if (!ImGui::GetCurrentContext()) return;  // headless tools and tests without the app
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilledMultiColor(ImVec2(0, 0), size, kBackgroundTop, kBackgroundTop, kBackgroundBottom,
                                  kBackgroundBottom);

    // A ring of dots, brightest at its head, turned with the symbol.
    const ImVec2 centre(size.x * 0.5f, size.y * 0.5f);
    // Sizes follow the shorter side: at 1280x720 the ring's radius is about 50 pixels and a dot's
    // about 8.
    const float radius = std::min(size.x, size.y) * 0.07f;
    const float dotRadius = std::max(2.0f, radius * 0.16f);
    const float turn = SymbolAngle() * kPi / 180.0f;
    for (int i = 0; i < kDots; ++i) {
        // Each dot lies 30 degrees behind the one before: at a turn of 90 degrees dot 0 is at the
        // top and dot 3 on the right. Screen y grows downwards, so the sine is subtracted to make
        // positive angles run counter-clockwise.
        const float angle = turn - static_cast<float>(i) * 2.0f * kPi / kDots;
        const ImVec2 at(centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle));
        ImVec4 colour = kSymbolColour;
        // Opacity falls from 1.0 at dot 0 to about 0.27 at dot 11, and the size below to about
        // 0.63 of the full dot.
        colour.w = 1.0f - 0.8f * static_cast<float>(i) / kDots;
        draw->AddCircleFilled(at, dotRadius * (1.0f - 0.4f * static_cast<float>(i) / kDots),
                              ImGui::ColorConvertFloat4ToU32(colour), 16);
    }

    // The text only when a document is loaded; the screen must never fail over a missing text.
    if (const std::string* loading = LanguageHelper::Document().Find("standard_Loading")) {
        const std::string text = DecodeTextEscapes(*loading);
        // The interface's own type, sized with the window; ImGui's small default font otherwise.
        const float wanted = std::max(16.0f, size.y * 0.035f);
        ImFont* font = Engine::UiFonts::Get(wanted, false);
        const float fontSize = font ? wanted : ImGui::GetFontSize();
        if (!font) font = ImGui::GetFont();
        // The huge width and the zero wrap width keep the text unwrapped, so half its measured
        // width centres it.
        const ImVec2 textSize = font->CalcTextSizeA(fontSize, 1e9f, 0.0f, text.c_str());
        draw->AddText(font, fontSize, ImVec2(centre.x - textSize.x * 0.5f, centre.y + radius * 1.8f), kTextColour,
                      text.c_str());
    }
}

Engine::GameObject* CreateLoadingScreen(Engine::Transform* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("LoadingScreen", parent);
    root->AddComponent<LoadingScreenView>();
    Engine::GameObject* symbol = Engine::GameObject::Create("LoadingSymbol", root->transform());
    symbol->AddComponent<LoadingScreenAnimator>();
    return root;
}

// Must run before the first transition that uses the default template, or that one goes ahead
// without a loading screen.
void RegisterLoadingScreenTemplate() {
    Engine::Templates::Register(TransitionManager::kDefaultLoadingTemplate, CreateLoadingScreen);
}

}  // namespace Spatium
