/*
 * Builds the display panel and applies each choice to the current Screen as it is made. Build
 * creates the widgets, has ResetVisuals fill them, then connects them to the setters and to the
 * three buttons. ResetVisuals reads the screen into the backup fields and the dropdowns;
 * ResetToBackup writes those fields back, while SaveAndQuit raises the update event and leaves. A
 * resolution index is a position in resolutionArray, so the array and the dropdown's options have
 * to be rebuilt together.
 */
#include "settings/GraphicsSettingsMenu.h"

#include <algorithm>
#include <string>

#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "settings/SettingsWidgets.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

constexpr int kFrameRate = 30;

std::string Caption(Resolution r) { return std::to_string(r.width) + " x " + std::to_string(r.height); }

// SaveResolution takes the height first: 1920 x 1080 is passed as (1080, 1920). Without a
// PersistenceManager nothing is stored and the caller carries on.
void StoreResolution(Resolution r) {
    if (PersistenceManager* persistence = PersistenceManager::Instance()) {
        persistence->SaveResolution(r.height, r.width);
    }
}

}  // namespace

// The local static is created on the first call, so listeners can register before any menu exists,
// and every caller gets the same event.
Engine::Event<>& GraphicsSettingsMenu::OnUpdateGraphicsSettings() {
    static Engine::Event<> event;
    return event;
}

void GraphicsSettingsMenu::Start() { ResetVisuals(); }

// Runs from Build, from Start and after a confirmed reset. Each call replaces the backup with the
// screen's present state, so calling it after an ordinary choice would make Cancel restore that
// choice instead of the earlier values.
void GraphicsSettingsMenu::ResetVisuals() {
    const Screen& screen = Screen::Current();
    const Resolution current = screen.Size();
    backupScreenWidth = current.width;
    backupScreenHeight = current.height;
    backupFullScreenMode = static_cast<int>(screen.Mode());
    backupQualityIndex = screen.QualityLevel();

    // Each size once (the display lists it once per refresh rate), in the order listed.
    resolutionArray.clear();
    for (const Resolution& r : screen.SupportedResolutions()) {
        if (std::find(resolutionArray.begin(), resolutionArray.end(), r) == resolutionArray.end()) {
            resolutionArray.push_back(r);
        }
    }
    if (Engine::Dropdown* dropdown = resolutionDropdown.Get()) {
        // The options are cleared first because this method runs more than once on the same
        // dropdown.
        dropdown->ClearOptions();
        std::vector<std::string> captions;
        for (const Resolution& r : resolutionArray) captions.push_back(Caption(r));
        dropdown->AddOptions(captions);
        const auto match = std::find(resolutionArray.begin(), resolutionArray.end(), current);
        if (match != resolutionArray.end()) {
            // The entry is set without notifying: once Build has connected the listeners, a
            // notification would run SetResolution and store a size nobody chose. If the current
            // size is the third in the array, the value set is 2.
            dropdown->SetValueWithoutNotify(static_cast<int>(match - resolutionArray.begin()));
        } else if (Engine::Text* caption = dropdown->captionText.Get()) {
            // No entry is the current size: the caption says what the screen has instead.
            caption->text = Caption(current);
        }
    }
    // The mode's enum value and the quality level serve directly as dropdown indices, with no
    // lookup as for the resolution.
    if (Engine::Dropdown* dropdown = screenModeDropdown.Get()) dropdown->SetValueWithoutNotify(backupFullScreenMode);
    if (Engine::Dropdown* dropdown = qualityDropdown.Get()) dropdown->SetValueWithoutNotify(backupQualityIndex);
}

// An index outside resolutionArray is ignored, which also covers an empty list. The size is stored
// even when the screen already has it; only the switch itself is skipped, and the screen mode is
// kept.
void GraphicsSettingsMenu::SetResolution(int resolutionIndex) {
    if (resolutionIndex < 0 || resolutionIndex >= static_cast<int>(resolutionArray.size())) return;
    const Resolution chosen = resolutionArray[static_cast<std::size_t>(resolutionIndex)];
    StoreResolution(chosen);
    Screen& screen = Screen::Current();
    if (screen.Size() != chosen) screen.SetResolution(chosen, screen.Mode());
}

void GraphicsSettingsMenu::SetQuality(int qualityIndex) {
    Screen& screen = Screen::Current();
    // An unchanged level returns before both calls, so the frame rate target is set again only
    // after a real change of quality.
    if (screen.QualityLevel() == qualityIndex) return;
    screen.SetQualityLevel(qualityIndex);
    Engine::Time::SetTargetFrameRate(kFrameRate);
}

void GraphicsSettingsMenu::SetFullScreenMode(int fullScreenModeIndex) {
    // Windowed is the upper bound here, so a mode placed after it in the enum would be ignored
    // until this test is changed too.
    if (fullScreenModeIndex < 0 || fullScreenModeIndex > static_cast<int>(ScreenMode::Windowed)) return;
    Screen& screen = Screen::Current();
    const auto mode = static_cast<ScreenMode>(fullScreenModeIndex);
    if (screen.Mode() != mode) screen.SetMode(mode);
}

// Only opens the question; the display changes in the callback, after the player confirms.
void GraphicsSettingsMenu::ResetToDefault() {
    Engine::GameObject* canvas = CreateBaseCanvas();
    CreateTwoOptionsPopup(canvas->transform(), "displayResetPopup_Title", "");
    // The callback may run after the menu is gone, so it holds a handle, which then tests false,
    // instead of a bare this.
    Engine::Handle<GraphicsSettingsMenu> self(this);
    ShowConfirmationDialog(
        canvas,
        [self] {
            if (!self) return;
            Screen& screen = Screen::Current();
            const Resolution native = screen.NativeResolution();
            // Stored separately because the calls on Screen below bypass SetResolution, the method
            // that otherwise saves the choice.
            StoreResolution(native);
            screen.SetResolution(native, ScreenMode::ExclusiveFullScreen);
            screen.SetQualityLevel(0);
            // The window reports its new size only after the switch has gone through.
            self->StartRoutine(self->ResetVisualsNextFrame());
        },
        {});
}

// Waits one frame before reading the screen. Reading at once could put the old size into both the
// dropdown and the backup.
Engine::Routine GraphicsSettingsMenu::ResetVisualsNextFrame() {
    co_await Engine::NextFrame{};
    ResetVisuals();
}

void GraphicsSettingsMenu::ResetToBackup() {
    const Resolution backup{backupScreenWidth, backupScreenHeight};
    const auto backupMode = static_cast<ScreenMode>(backupFullScreenMode);
    // Stored without a comparison, because SetResolution may have saved another size since the
    // backup was taken.
    StoreResolution(backup);
    Screen& screen = Screen::Current();
    // Size and mode are restored in one call, and only if either differs, so cancelling without
    // changes causes no display switch.
    if (screen.Size() != backup || screen.Mode() != backupMode) screen.SetResolution(backup, backupMode);
    screen.SetQualityLevel(backupQualityIndex);
    // The qualified call is needed: this class overrides BackToPreviousMenu with an empty body, so
    // a plain call would leave the menu open.
    Menu::BackToPreviousMenu();
}

// The setters have already applied the choices, so all that remains is to tell the listeners,
// which happens before the menu is left.
void GraphicsSettingsMenu::SaveAndQuit() {
    OnUpdateGraphicsSettings().Raise();
    Menu::BackToPreviousMenu();
}

Engine::GameObject* GraphicsSettingsMenu::Build(Engine::Transform* parent) {
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "DisplaySettingsView", 1160.0f, 800.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title = MenuWidgets::CreateLabel(view->transform(), "Title", "displaySettingsMenu_Title",
                                                   MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 100.0f};

    // Created without options, since ResetVisuals fills them from the sizes the display supports.
    Engine::Dropdown* resolution =
        SettingsWidgets::CreateDropdownRow(view->transform(), "ResolutionDropdown", "displaySettingsMenu_Resolution", {});
    // The order of these captions must match the values of ScreenMode, because the chosen index is
    // cast straight to that enum.
    Engine::Dropdown* mode = SettingsWidgets::CreateDropdownRow(
        view->transform(), "ScreenModeDropdown", "displaySettingsMenu_ScreenMode",
        {"##displaySettingsMenu_ScreenMode_ExclusiveFullScreen", "##displaySettingsMenu_ScreenMode_FullScreenWindow",
         "##displaySettingsMenu_ScreenMode_MaximizedWindow", "##displaySettingsMenu_ScreenMode_Windowed"});
    // Six captions give the indices 0 to 5, which SetQuality passes on as the level. The reset's
    // level 0 is therefore shown as the first entry.
    Engine::Dropdown* quality = SettingsWidgets::CreateDropdownRow(
        view->transform(), "QualityDropdown", "displaySettingsMenu_Quality",
        {"##displaySettingsMenu_Quality_VeryLow", "##displaySettingsMenu_Quality_Low",
         "##displaySettingsMenu_Quality_Medium", "##displaySettingsMenu_Quality_High",
         "##displaySettingsMenu_Quality_VeryHigh", "##displaySettingsMenu_Quality_Ultra"});

    // Stored at once, like the other display choices.
    const PersistenceManager* store = PersistenceManager::Instance();
    // Without a PersistenceManager the switch starts off.
    Engine::Toggle* patterns = SettingsWidgets::CreateToggle(view->transform(), "ColorBlindPatternsToggle",
                                                             "displaySettingsMenu_ColorBlindPatterns",
                                                             store && store->Settings().ColorBlindPatterns);
    // Looks the PersistenceManager up at each change and captures nothing, so this listener does
    // not depend on the menu component.
    patterns->onValueChanged.AddListener([](bool on) {
        if (PersistenceManager* persistence = PersistenceManager::Instance()) {
            persistence->Settings().ColorBlindPatterns = on;
            persistence->SaveGlobalSettings();
        }
    });

    Engine::GameObject* spacer = Engine::GameObject::Create("Spacer", view->transform());
    Engine::RectOf(spacer)->sizeDelta = {10.0f, 40.0f};
    Engine::Transform* buttons = SettingsWidgets::CreateButtonRow(view->transform(), "Buttons");
    Engine::Button* reset = MenuWidgets::CreateMenuButton(buttons, "ResetButton", "standard_ResetToDefaults", 320.0f);
    Engine::Button* cancel = MenuWidgets::CreateMenuButton(buttons, "CancelButton", "standard_Cancel", 280.0f);
    Engine::Button* save = MenuWidgets::CreateMenuButton(buttons, "SaveButton", "standard_Save", 280.0f);

    // The handles must be set before ResetVisuals runs, as it skips a dropdown whose handle is
    // empty and would leave it unfilled.
    GraphicsSettingsMenu* menu = view->AddComponent<GraphicsSettingsMenu>();
    menu->resolutionDropdown = resolution;
    menu->screenModeDropdown = mode;
    menu->qualityDropdown = quality;
    // Filled now, so the panel is complete from its first frame.
    menu->ResetVisuals();
    // Connected after the first fill and through a handle, so a widget event that arrives once the
    // component is gone does nothing.
    Engine::Handle<GraphicsSettingsMenu> self(menu);
    resolution->onValueChanged.AddListener([self](int i) {
        if (self) self->SetResolution(i);
    });
    mode->onValueChanged.AddListener([self](int i) {
        if (self) self->SetFullScreenMode(i);
    });
    quality->onValueChanged.AddListener([self](int i) {
        if (self) self->SetQuality(i);
    });
    reset->onClick.AddListener([self] {
        if (self) self->ResetToDefault();
    });
    cancel->onClick.AddListener([self] {
        if (self) self->ResetToBackup();
    });
    save->onClick.AddListener([self] {
        if (self) self->SaveAndQuit();
    });
    return view;
}

void GraphicsSettingsMenu::OnShown() { SettingsWidgets::SelectFirst(gameObject()); }

}  // namespace Spatium
