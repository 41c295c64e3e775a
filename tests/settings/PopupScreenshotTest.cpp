// Popups and open drop-down lists drawn at 720p, checked where a player looks: a popup's panel
// holds its texts and buttons (the panel colour shows below the buttons, the dimmed backdrop
// outside), and an open list shows every entry it claims to show, in the caption's font size.
// The PNGs are kept in the build folder to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScreenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/menus/ConfirmationDialog.h"
#include "settings/AudioSettingsMenu.h"
#include "settings/GraphicsSettingsMenu.h"
#include "settings/SettingsMenus.h"
#include "ui/profiles/ProfileMenu.h"
#include "ui/profiles/ProfileMenus.h"

namespace {

using namespace Spatium;
using Engine::Rect;

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

int Sum(glm::ivec3 c) { return c.r + c.g + c.b; }

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

// Where a popup's pieces were when its picture was taken, in window pixels.
struct PopupLayout {
    Rect panel;
    std::vector<Rect> buttons;
    std::vector<std::pair<std::string, Rect>> texts;  // the area each shown text's lines fill
    float scale = 1.0f;
};

// The rectangle a text's lines cover, given its alignment inside its own rectangle.
Rect InkOf(const Engine::Text& text, float scale) {
    const Rect r = Engine::RectOf(text.gameObject())->ScreenRect();
    const glm::vec2 size = text.PreferredSize(r.width / scale) * scale;
    const float width = std::min(size.x, r.width);
    Rect ink{r.x + (r.width - width) * 0.5f, r.y, width, size.y};
    switch (text.alignment) {
        case Engine::TextAnchor::MiddleLeft:
        case Engine::TextAnchor::MiddleCenter:
        case Engine::TextAnchor::MiddleRight: ink.y = r.y + (r.height - size.y) * 0.5f; break;
        case Engine::TextAnchor::LowerLeft:
        case Engine::TextAnchor::LowerCenter:
        case Engine::TextAnchor::LowerRight: ink.y = r.y + r.height - size.y; break;
        default: break;
    }
    return ink;
}

PopupLayout ReadPopup(const Engine::World& world) {
    PopupLayout layout;
    const auto* dialog = world.FindObjectOfType<ConfirmationDialog>();
    if (!dialog) return layout;
    const Engine::RectTransform* panel = Engine::RectOf(dialog->gameObject());
    layout.panel = panel->ScreenRect();
    layout.scale = layout.panel.width / panel->rect().width;
    for (const Engine::Button* button : dialog->gameObject()->GetComponentsInChildren<Engine::Button>()) {
        layout.buttons.push_back(Engine::RectOf(button->gameObject())->ScreenRect());
    }
    for (const Engine::Text* text : dialog->gameObject()->GetComponentsInChildren<Engine::Text>()) {
        if (text->text.empty() || text->gameObject()->GetComponentInParent<Engine::Button>()) continue;
        layout.texts.emplace_back(text->text, InkOf(*text, layout.scale));
    }
    return layout;
}

// Checks the picture of a popup: everything inside the opaque panel, nothing overlapping,
// the backdrop dimmed around it.
void ExpectTidyPopup(const Testing::Png& png, const PopupLayout& layout, const std::string& file) {
    SCOPED_TRACE(file);
    ASSERT_GT(layout.panel.width, 0.0f);
    const Rect window{0.0f, 0.0f, static_cast<float>(png.width), static_cast<float>(png.height)};
    EXPECT_TRUE(Inside(layout.panel, window)) << Describe(layout.panel);
    ASSERT_FALSE(layout.buttons.empty());
    float lowestButton = 0.0f;
    for (const Rect& button : layout.buttons) {
        EXPECT_TRUE(Inside(button, layout.panel)) << "button " << Describe(button) << " panel " << Describe(layout.panel);
        lowestButton = std::max(lowestButton, button.y + button.height);
        // The button is drawn: blue or amber, not the light panel.
        const glm::ivec3 middle = png.At(static_cast<int>(button.center().x), static_cast<int>(button.center().y));
        EXPECT_LT(middle.b + middle.g, 2 * 235) << "button colour " << middle.r << "," << middle.g << "," << middle.b;
    }
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const auto& [text, ink] = layout.texts[i];
        EXPECT_TRUE(Inside(ink, layout.panel)) << text << " " << Describe(ink);
        for (const Rect& button : layout.buttons) EXPECT_FALSE(Overlap(ink, button)) << text << " under a button";
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
            EXPECT_FALSE(Overlap(ink, layout.texts[j].second)) << text << " runs into " << layout.texts[j].first;
        }
    }
    // The panel's own colour shows between the lowest button and its bottom edge, and at its
    // corners' insides: it is opaque, so nothing of the menu beneath mixes in.
    const int cx = static_cast<int>(layout.panel.center().x);
    const int belowButtons = static_cast<int>((lowestButton + layout.panel.y + layout.panel.height) * 0.5f);
    const glm::ivec3 below = png.At(cx, belowButtons);
    const glm::ivec3 inset = png.At(static_cast<int>(layout.panel.x + 30.0f * layout.scale),
                                    static_cast<int>(layout.panel.y + 30.0f * layout.scale));
    for (const glm::ivec3& c : {below, inset}) {
        EXPECT_GT(Sum(c), 680) << "panel colour " << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(c, below) << "the panel is one even colour";
    }
    // Outside the panel the backdrop is dimmed: well darker than the menu's own background.
    const glm::ivec3 outside = png.At(8, 8);
    EXPECT_LT(Sum(outside), 100) << "backdrop " << outside.r << "," << outside.g << "," << outside.b;
}

struct ListLayout {
    Rect window;
    Rect list;
    Rect viewport;
    std::vector<Rect> items;
    std::vector<float> itemFontSizes;
    float captionFontSize = 0.0f;
    int optionCount = 0;
    int maxVisible = 0;
    bool scrollable = false;
};

ListLayout ReadList(const Engine::Dropdown* dropdown) {
    ListLayout layout;
    if (!dropdown || !dropdown->list()) return layout;
    layout.list = Engine::RectOf(dropdown->list())->ScreenRect();
    const auto* scroll = dropdown->list()->GetComponentInChildren<Engine::ScrollRect>();
    const Engine::RectTransform* view = scroll && scroll->viewport ? scroll->viewport.Get() : Engine::RectOf(scroll->gameObject());
    layout.viewport = view->ScreenRect();
    for (Engine::Toggle* item : dropdown->items()) {
        layout.items.push_back(Engine::RectOf(item->gameObject())->ScreenRect());
        const auto* label = item->gameObject()->GetComponentInChildren<Engine::Text>();
        layout.itemFontSizes.push_back(label ? label->fontSize : 0.0f);
    }
    layout.captionFontSize = dropdown->captionText ? dropdown->captionText->fontSize : 0.0f;
    layout.optionCount = static_cast<int>(dropdown->options.size());
    layout.maxVisible = dropdown->maxVisibleItems;
    layout.scrollable = layout.optionCount > layout.maxVisible;
    return layout;
}

// Checks an open list: in the window, as many whole entries in view as it shows, the first one
// when it does not scroll, and its entries in the caption's font size.
void ExpectWholeList(const Testing::Png& png, ListLayout layout, const std::string& file) {
    SCOPED_TRACE(file);
    layout.window = {0.0f, 0.0f, static_cast<float>(png.width), static_cast<float>(png.height)};
    ASSERT_GT(layout.list.width, 0.0f) << "the list is open";
    EXPECT_TRUE(Inside(layout.list, layout.window)) << Describe(layout.list);
    EXPECT_TRUE(Inside(layout.viewport, layout.list)) << Describe(layout.viewport);
    ASSERT_EQ(static_cast<int>(layout.items.size()), layout.optionCount);
    int whole = 0;
    for (const Rect& item : layout.items) whole += Inside(item, layout.viewport) ? 1 : 0;
    EXPECT_EQ(whole, std::min(layout.optionCount, layout.maxVisible));
    if (!layout.scrollable) {
        EXPECT_TRUE(Inside(layout.items.front(), layout.viewport)) << "first " << Describe(layout.items.front());
        EXPECT_TRUE(Inside(layout.items.back(), layout.viewport)) << "last " << Describe(layout.items.back());
    }
    for (float size : layout.itemFontSizes) EXPECT_FLOAT_EQ(size, layout.captionFontSize);
    // The list is drawn where it claims to be: its light background at its last entry's middle.
    const Rect& last = layout.scrollable ? layout.items[static_cast<std::size_t>(layout.maxVisible) - 1] : layout.items.back();
    if (Inside(last, layout.window)) {
        const glm::ivec3 c = png.At(static_cast<int>(last.x + last.width - 8.0f), static_cast<int>(last.center().y));
        EXPECT_GT(Sum(c), 600) << c.r << "," << c.g << "," << c.b;
    }
}

class PopupScreenshotTest : public Testing::MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        RegisterSettingsMenus();
        RegisterProfileMenus();
    }
};

// The popup of the shot before goes (its menu and routine went with the menu change), so each
// picture shows one popup.
void RemovePopups() {
    if (Engine::World* world = Engine::World::Current()) {
        for (ConfirmationDialog* dialog : world->FindObjectsOfType<ConfirmationDialog>()) {
            Engine::GameObject::Destroy(dialog->transform()->parent()->gameObject());
        }
    }
}

template <typename T>
T* Up() {
    Engine::World* world = Engine::World::Current();
    return world ? world->FindObjectOfType<T>() : nullptr;
}

TEST_F(PopupScreenshotTest, PopupsHoldTheirTextsAndButtonsAndListsShowEveryEntry) {
    std::vector<PopupLayout> popups(4);
    Engine::Handle<Engine::Dropdown> open;
    std::vector<const Engine::Dropdown*> lists;
    std::vector<ListLayout> listLayouts(4);
    auto openList = [&](int which) {
        return [&, which] {
            GraphicsSettingsMenu* menu = Up<GraphicsSettingsMenu>();
            if (!menu) return;
            Engine::Dropdown* dropdown = which == 0   ? menu->resolutionDropdown.Get()
                                         : which == 1 ? menu->screenModeDropdown.Get()
                                                      : menu->qualityDropdown.Get();
            if (open) open->Hide();
            if (dropdown) dropdown->Show();
            open = dropdown;
        };
    };
    auto readList = [&](int slot) {
        return [&, slot] { listLayouts[static_cast<std::size_t>(slot)] = ReadList(open.Get()); };
    };
    auto readPopup = [&](int which) {
        return [&, which] {
            if (Engine::World* world = Engine::World::Current()) popups[static_cast<std::size_t>(which)] = ReadPopup(*world);
        };
    };
    const std::vector<Testing::MenuShot> shots = {
        // Two options, a long title naming the profile and a two-line subtitle.
        {"popup-delete-profile.png", MenuType::ProfileView, RemovePopups,
         [] {
             if (ProfileMenu* menu = Up<ProfileMenu>()) menu->DeleteProfile();
         },
         readPopup(0)},
        // Two options, a title only.
        {"popup-audio-reset.png", MenuType::AudioSettingsView, RemovePopups,
         [] {
             if (AudioSettingsMenu* menu = Up<AudioSettingsMenu>()) menu->ResetToDefault();
         },
         readPopup(1)},
        // One option, with the longest text of all popups (the practice welcome, two paragraphs).
        {"popup-welcome.png", MenuType::ProfileView, RemovePopups,
         [] {
             ProfileMenu* menu = Up<ProfileMenu>();
             if (!menu) return;
             Engine::GameObject* canvas = Menu::CreateBaseCanvas();
             Menu::CreateOneOptionPopup(canvas->transform(), "arcadeFirstWarning_Title", "arcadeFirstWarning_Subtitle");
             menu->ShowConfirmationDialog(canvas, {}, {});
         },
         readPopup(2)},
        // The long popup in a 4:3 window.
        {"popup-delete-profile-800x600.png", MenuType::ProfileView, RemovePopups,
         [] {
             if (ProfileMenu* menu = Up<ProfileMenu>()) menu->DeleteProfile();
         },
         readPopup(3), {800, 600}},
        {"dropdown-resolution.png", MenuType::DisplaySettingsView, RemovePopups, openList(0), readList(0)},
        {"dropdown-screen-mode.png", MenuType::DisplaySettingsView, RemovePopups, openList(1), readList(1)},
        {"dropdown-quality.png", MenuType::DisplaySettingsView, RemovePopups, openList(2), readList(2)},
        // The longest list in a 4:3 window, where less room is left below the field.
        {"dropdown-quality-1024x768.png", MenuType::DisplaySettingsView, RemovePopups, openList(2), readList(3),
         {1024, 768}},
    };
    const std::vector<std::string> drawn =
        Testing::RenderMenuShots(shots, Testing::Settled({"Maximiliane", "Bo"}), folder, *store);
    ASSERT_EQ(drawn.size(), shots.size());
    for (std::size_t i = 0; i < popups.size(); ++i) ExpectTidyPopup(Testing::LoadPng(drawn[i]), popups[i], shots[i].file);
    for (std::size_t i = 0; i < listLayouts.size(); ++i) {
        ExpectWholeList(Testing::LoadPng(drawn[popups.size() + i]), listLayouts[i], shots[popups.size() + i].file);
    }
}

}  // namespace
