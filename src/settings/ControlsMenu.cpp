/*
 * Builds the list of key bindings and control options, applies each change at once and can take
 * them all back. CreateMenu adds the rows in display order, and the rows that can be selected also
 * enter two parallel columns, from which SetNavigation links the widgets for keyboard and
 * controller. Bindings and invert flags live in the input manager, two navigation options in the
 * persistence manager, so backup, restore and reset each deal with both. When a key is already
 * taken, OfferSwap asks whether the two bindings should trade places.
 */
#include "settings/ControlsMenu.h"

#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/ui/AutoScroll.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "settings/SettingsWidgets.h"
#include "settings/UIRebindKey.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

// The widths nest: the panel holds the list, and the list holds the rows with 60 to spare.
constexpr float kPanelWidth = 1540.0f;
constexpr float kListWidth = 1440.0f;
constexpr float kRowWidth = 1380.0f;
constexpr float kLabelWidth = 560.0f;
constexpr float kKeyWidth = 380.0f;
// The left edges of the key columns. The primary key covers 600 to 980 and the secondary 1000 to
// 1380, which is exactly the row width, so a wider key or a shifted column needs a wider row.
constexpr float kPrimaryX = 600.0f;
constexpr float kSecondaryX = 1000.0f;
constexpr float kRowHeight = 96.0f;

Engine::InputManager& Input() { return Engine::InputManager::Instance(); }

// The height is given twice: sizeDelta sizes the row itself, and the layout element reports the
// height to the layout group that stacks the list.
Engine::GameObject* CreateRow(Engine::Transform* parent, const std::string& name, float height) {
    Engine::GameObject* row = Engine::Ui::CreateObject(parent, name);
    Engine::RectOf(row)->sizeDelta = {kRowWidth, height};
    row->AddComponent<Engine::LayoutElement>()->preferredHeight = height;
    return row;
}

// The width shrinks by the indent, so the label ends at 560 for any x. With x = 16 it is 544 wide,
// leaving 40 before the primary key.
Engine::Text* RowLabel(Engine::Transform* row, const std::string& key, float x = 16.0f) {
    Engine::Text* label = MenuWidgets::CreateLabel(row, "Label", key, MenuWidgets::kBodySize, Engine::TextAnchor::MiddleLeft);
    Engine::RectOf(label->gameObject())->Place({0.0f, 0.5f}, {x, 0.0f}, {kLabelWidth - x, kRowHeight}, {0.0f, 0.5f});
    return label;
}

// Replaces all four neighbours at once, so a later call for the same widget overwrites the earlier
// one. Null leaves a direction without a target.
void SetExplicit(Engine::Selectable* s, Engine::Selectable* left, Engine::Selectable* right, Engine::Selectable* up,
                 Engine::Selectable* down) {
    s->navigation.mode = Engine::NavigationMode::Explicit;
    s->navigation.selectOnLeft = left;
    s->navigation.selectOnRight = right;
    s->navigation.selectOnUp = up;
    s->navigation.selectOnDown = down;
}

}  // namespace

// Fixes the state that Cancel returns to.
void ControlsMenu::Awake() { CreateBackup(); }

// The input manager outlives the menu, so its backup has to be dropped here, whichever way the
// menu was left.
void ControlsMenu::OnDestroy() { Input().DeleteBackup(); }

// The input manager keeps its own copy, while the two options of the persistence manager are
// copied into fields here. A confirmed reset calls this again, replacing the earlier state.
void ControlsMenu::CreateBackup() {
    Input().CreateBackup();
    if (const PersistenceManager* persistence = PersistenceManager::Instance()) {
        backupForceKeyboardControllerNavigation = persistence->ForceKeyboardControllerNavigation();
        backupKeepMouseDuringControllerUse = persistence->KeepMouseDuringControllerUse();
    }
}

// Headers and dividers can't be selected, so they stay out of the navigation columns and the row
// count.
void ControlsMenu::AddHeader(const std::string& key) {
    Engine::GameObject* row = CreateRow(rebindParent->transform(), "Header", 90.0f);
    Engine::Text* label = MenuWidgets::CreateLabel(row->transform(), "Label", key, 44.0f, Engine::TextAnchor::LowerLeft);
    label->bold = true;
    Engine::RectOf(label->gameObject())->Stretch(8.0f, 0.0f, 0.0f, 8.0f);
}

void ControlsMenu::AddDivider(const std::string& key) {
    Engine::GameObject* row = CreateRow(rebindParent->transform(), "Divider", 64.0f);
    Engine::Image* line = Engine::Ui::CreatePanel(row->transform(), "Line", Engine::Ui::DefaultStyle().track);
    // The line is decoration and shouldn't catch the pointer.
    line->raycastTarget = false;
    Engine::RectOf(line->gameObject())->Place({0.0f, 1.0f}, {0.0f, 0.0f}, {kRowWidth, 3.0f}, {0.0f, 1.0f});
    Engine::Text* label = MenuWidgets::CreateLabel(row->transform(), "Label", key, MenuWidgets::kBodySize,
                                                   Engine::TextAnchor::LowerLeft);
    label->color = Engine::Ui::DefaultStyle().button;
    label->bold = true;
    Engine::RectOf(label->gameObject())->Stretch(16.0f, 0.0f, 0.0f, 6.0f);
}

// value reads the current state and is kept for later refreshes; action applies a change by the
// player. The action receives the menu as an argument, so it needs no pointer of its own.
void ControlsMenu::AddToggle(const std::string& name, const std::string& key, std::function<bool()> value,
                             std::function<void(ControlsMenu&, bool)> action) {
    Engine::GameObject* row = CreateRow(rebindParent->transform(), name + "Row", 84.0f);
    // Reads the state here, before value is moved into the refresh list below.
    Engine::Toggle* toggle = SettingsWidgets::CreateToggle(row->transform(), name, key, value());
    Engine::RectOf(toggle->gameObject())->Place({0.0f, 0.5f}, {0.0f, 0.0f}, {kRowWidth, 76.0f}, {0.0f, 0.5f});
    const Engine::Handle<ControlsMenu> self(this);
    toggle->onValueChanged.AddListener([self, action = std::move(action)](bool on) {
        if (self) action(*self, on);
    });
    // A toggle fills its whole row, so it stands in both columns. That keeps the columns equally
    // long, and SetNavigation knows a shared row by the two entries being the same widget.
    primaryColumn.emplace_back(toggle);
    secondaryColumn.emplace_back(toggle);
    toggleRefreshList.emplace_back(toggle, std::move(value));
    ++rowCount_;
}

// Creates one key button and registers it for the conflict search. The caller has to fill in the
// input name, the label and whether it is a controller key.
UIRebindKey* ControlsMenu::AddRebindButton(Engine::Transform* row, const std::string& name, float x) {
    Engine::Button* button = Engine::Ui::CreateButton(row, name, "{key}");
    Engine::RectOf(button->gameObject())->Place({0.0f, 0.5f}, {x, 0.0f}, {kKeyWidth, 80.0f}, {0.0f, 0.5f});
    if (auto* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true)) {
        label->fontSize = MenuWidgets::kBodySize;
        // Key names are shown as plain text, so a key such as "<" isn't read as the start of
        // markup.
        label->richText = false;
    }
    auto* rebind = button->gameObject()->AddComponent<UIRebindKey>();
    const Engine::Handle<ControlsMenu> self(this);
    // True tells the key that the swap popup has taken over; false, also when the menu is gone,
    // means that no popup was opened.
    rebind->conflict = [self](UIRebindKey& key, Engine::KeyCode code) { return self && self->OfferSwap(key, code); };
    rebinds_.emplace_back(rebind);
    return rebind;
}

// One input can have two directions, each with a row of its own: Forward is the positive side of
// "depth_keyboard" and Backward the negative. The side is part of the object names, so Backward's
// first button is "Rebind_depth_keyboard_negative_primary".
void ControlsMenu::AddKeyRow(const std::string& key, const std::string& uniqueName, bool positive) {
    Engine::GameObject* row = CreateRow(rebindParent->transform(), uniqueName + (positive ? "+" : "-"), kRowHeight);
    RowLabel(row->transform(), key);
    const std::string base = "Rebind_" + uniqueName + (positive ? "_positive" : "_negative");
    UIRebindKey* primary = AddRebindButton(row->transform(), base + "_primary", kPrimaryX);
    UIRebindKey* secondary = AddRebindButton(row->transform(), base + "_secondary", kSecondaryX);
    // The target picks one of four slots of the input: the side comes from the row, primary or
    // secondary from the column.
    primary->keyTarget = positive ? Engine::KeyTarget::PositivePrimary : Engine::KeyTarget::NegativePrimary;
    secondary->keyTarget = positive ? Engine::KeyTarget::PositiveSecondary : Engine::KeyTarget::NegativeSecondary;
    for (UIRebindKey* rebind : {primary, secondary}) {
        rebind->uniqueName = uniqueName;
        rebind->labelKey = key;
        rebind->isControllerKey = false;
    }
    // Each selectable row adds one entry to both columns, so the same index means the same row in
    // each.
    primaryColumn.emplace_back(primary->button.Get());
    secondaryColumn.emplace_back(secondary->button.Get());
    ++rowCount_;
}

// A controller input has one button and no secondary one, so the single widget goes into both
// columns as a toggle does.
void ControlsMenu::AddControllerRow(const std::string& key, const std::string& uniqueName) {
    Engine::GameObject* row = CreateRow(rebindParent->transform(), uniqueName, kRowHeight);
    RowLabel(row->transform(), key);
    UIRebindKey* rebind = AddRebindButton(row->transform(), "Rebind_" + uniqueName, kPrimaryX);
    rebind->uniqueName = uniqueName;
    rebind->labelKey = key;
    rebind->isControllerKey = true;
    primaryColumn.emplace_back(rebind->button.Get());
    secondaryColumn.emplace_back(rebind->button.Get());
    ++rowCount_;
}

// Shows a binding that can't be changed. It holds only text and enters no column, so navigation
// steps over it. The text starts at 616 and ends at 1376, just inside the row.
void ControlsMenu::AddFixedRow(const std::string& key, const std::string& bindingKey) {
    Engine::GameObject* row = CreateRow(rebindParent->transform(), "Fixed", kRowHeight);
    RowLabel(row->transform(), key);
    Engine::Text* binding = MenuWidgets::CreateLabel(row->transform(), "Binding", bindingKey, MenuWidgets::kBodySize,
                                                     Engine::TextAnchor::MiddleLeft);
    Engine::RectOf(binding->gameObject())->Place({0.0f, 0.5f}, {kPrimaryX + 16.0f, 0.0f}, {760.0f, kRowHeight}, {0.0f, 0.5f});
}

// The order of these calls is the order of the rows and of the navigation. Without a parent for
// the rows nothing is built, so Build sets it first.
void ControlsMenu::CreateMenu() {
    if (!rebindParent) return;
    // Turns a getter of the persistence manager into a function that asks the current manager at
    // each call and gives false when there is none.
    auto setting = [](bool (PersistenceManager::*get)() const) {
        return [get] {
            const PersistenceManager* persistence = PersistenceManager::Instance();
            return persistence && (persistence->*get)();
        };
    };
    AddHeader("controlsSettingsMenu_MouseKeyboard");
    AddDivider("controlsSettingsMenu_General");
    AddToggle("ForceKeyboardControllerNavigationToggle", "controlsSettingsMenu_ForceKeyboardControllerNavigation",
              setting(&PersistenceManager::ForceKeyboardControllerNavigation),
              [](ControlsMenu& menu, bool on) { menu.ForceKeyboardControllerNavigation(on); });
    // Takes the toggle just added from the end of the refresh list, so no other toggle may be
    // added in between.
    keyboardControllerNavigationToggle = toggleRefreshList.back().first;
    AddKeyRow("controlsSettingsMenu_Confirm", "submit_keyboard", true);
    AddKeyRow("controlsSettingsMenu_CancelBack", "cancel_keyboard", true);
    AddKeyRow("controlsSettingsMenu_OpenMenu", "openMenu_keyboard", true);
    AddKeyRow("controlsSettingsMenu_ToggleSound", "toggleSound_keyboard", true);
    AddDivider("controlsSettingsMenu_Movement");
    AddKeyRow("controlsSettingsMenu_Forward", "depth_keyboard", true);
    AddKeyRow("controlsSettingsMenu_Backward", "depth_keyboard", false);
    // Left is the negative side of the horizontal input and Right the positive, which is why Left
    // passes false.
    AddKeyRow("controlsSettingsMenu_Left", "horizontal_keyboard", false);
    AddKeyRow("controlsSettingsMenu_Right", "horizontal_keyboard", true);
    AddKeyRow("controlsSettingsMenu_Up", "vertical_keyboard", true);
    AddKeyRow("controlsSettingsMenu_Down", "vertical_keyboard", false);
    AddDivider("controlsSettingsMenu_GM1");
    // The invert flags belong to the input manager, so they are read from there and not through
    // the persistence getter.
    AddToggle("InvertCameraMouseToggle", "controlsSettingsMenu_InvertCameraMouse",
              [] { return Input().GetInvert("lookY_mouse"); },
              [](ControlsMenu& menu, bool on) { menu.InvertMouse(on); });
    AddKeyRow("controlsSettingsMenu_ToggleLight", "toggleLight_keyboard", true);
    AddKeyRow("controlsSettingsMenu_LookTarget", "lookAtTarget_keyboard", true);
    AddHeader("controlsSettingsMenu_Controller");
    AddDivider("controlsSettingsMenu_General");
    AddToggle("KeepMouseDuringControllerUseToggle", "controlsSettingsMenu_KeepMouseDuringControllerUse",
              setting(&PersistenceManager::KeepMouseDuringControllerUse),
              [](ControlsMenu& menu, bool on) { menu.KeepMouseDuringControllerUse(on); });
    AddControllerRow("controlsSettingsMenu_Confirm", "submit_joypad");
    AddControllerRow("controlsSettingsMenu_CancelBack", "cancel_joypad");
    AddControllerRow("controlsSettingsMenu_OpenMenu", "openMenu_joypad");
    AddControllerRow("controlsSettingsMenu_ToggleSound", "toggleSound_joypad");
    AddDivider("controlsSettingsMenu_Movement");
    AddFixedRow("controlsSettingsMenu_DirectionalMovement", "controlsSettingsMenu_LeftStick");
    AddFixedRow("controlsSettingsMenu_Up", "controlsSettingsMenu_RT");
    AddFixedRow("controlsSettingsMenu_Down", "controlsSettingsMenu_LT");
    AddDivider("controlsSettingsMenu_GM1");
    AddFixedRow("controlsSettingsMenu_CameraMovement", "controlsSettingsMenu_RightStick");
    // Reads the flag negated, as InvertStick writes it negated: a stored true shows as off. The
    // two have to change together, or the toggle would jump at the next refresh.
    AddToggle("InvertCameraStickToggle", "controlsSettingsMenu_InvertCameraStick",
              [] { return !Input().GetInvert("lookY_joypad"); },
              [](ControlsMenu& menu, bool on) { menu.InvertStick(on); });
    AddControllerRow("controlsSettingsMenu_ToggleLight", "toggleLight_joypad");
    AddControllerRow("controlsSettingsMenu_LookTarget", "lookAtTarget_joypad");
    // Comes last, because the links need the complete columns.
    SetNavigation();
}

// Links each selectable row to its neighbours, then the three buttons below the list. It returns
// early without rows, since back() on an empty column is undefined.
void ControlsMenu::SetNavigation() {
    const std::size_t n = primaryColumn.size();
    if (n == 0) return;
    Engine::Selectable* bar = scrollbar.Get();
    for (std::size_t i = 0; i < n; ++i) {
        Engine::Selectable* primary = primaryColumn[i].Get();
        Engine::Selectable* secondary = secondaryColumn[i].Get();
        // Going up from the first row leads to the scrollbar. Going down from the last leads to
        // Save in the secondary column and to Reset in the primary.
        Engine::Selectable* secondaryUp = i == 0 ? bar : secondaryColumn[i - 1].Get();
        Engine::Selectable* secondaryDown = i + 1 == n ? saveAndQuitButton.Get() : secondaryColumn[i + 1].Get();
        // The secondary column is linked first and also covers the shared widgets, whose left
        // neighbour is then themselves.
        SetExplicit(secondary, primary, bar, secondaryUp, secondaryDown);
        // A shared widget is finished here. The primary links would overwrite those just set and
        // make its right neighbour itself, cutting it off from the scrollbar.
        if (primary == secondary) continue;
        Engine::Selectable* primaryUp = i == 0 ? bar : primaryColumn[i - 1].Get();
        Engine::Selectable* primaryDown = i + 1 == n ? resetToDefaultButton.Get() : primaryColumn[i + 1].Get();
        SetExplicit(primary, nullptr, secondary, primaryUp, primaryDown);
    }
    Engine::Selectable* cancel = cancelQuitButton.Get();
    Engine::Selectable* reset = resetToDefaultButton.Get();
    Engine::Selectable* save = saveAndQuitButton.Get();
    // The buttons are linked only when all three exist. Cancel and Reset lead up to the last
    // primary entry, Save to the last secondary one; if the last row is shared, all three reach
    // the same widget.
    if (cancel && reset && save) {
        SetExplicit(cancel, nullptr, reset, primaryColumn.back().Get(), nullptr);
        SetExplicit(reset, cancel, save, primaryColumn.back().Get(), nullptr);
        SetExplicit(save, reset, nullptr, secondaryColumn.back().Get(), nullptr);
    }
}

// Shows states that were changed from code. Setting them without notifying keeps the listeners
// from writing the same values back.
void ControlsMenu::RefreshToggles() {
    for (auto& [toggle, value] : toggleRefreshList) {
        if (toggle) toggle->SetIsOnWithoutNotify(value());
    }
}

// Does nothing without a persistence manager. Besides the toggle, a reset and a cancel also come
// through here.
void ControlsMenu::ForceKeyboardControllerNavigation(bool isForced) {
    if (PersistenceManager* persistence = PersistenceManager::Instance()) {
        persistence->SetForceKeyboardControllerNavigation(isForced);
    }
}

void ControlsMenu::KeepMouseDuringControllerUse(bool shouldShow) {
    if (PersistenceManager* persistence = PersistenceManager::Instance()) {
        persistence->SetKeepMouseDuringControllerUse(shouldShow);
    }
}

void ControlsMenu::InvertMouse(bool isInverted) { Input().SetInvert("lookY_mouse", isInverted); }

// For the stick the toggle reads the other way round: "inverted" is the flag switched off.
void ControlsMenu::InvertStick(bool isInverted) { Input().SetInvert("lookY_joypad", !isInverted); }

// An open popup blocks the call, so a second one can't be stacked on it.
void ControlsMenu::ResetToDefault() {
    if (IsDialogRunning()) return;
    Engine::GameObject* canvas = CreateBaseCanvas();
    CreateTwoOptionsPopup(canvas->transform(), "controlsResetPopup_Title", "controlsResetPopup_Subtitle",
                          "standard_No", "standard_Yes");
    const Engine::Handle<ControlsMenu> self(this);
    ShowConfirmationDialog(
        canvas,
        [self] {
            if (!self) return;
            // Bindings and options are reset separately because different managers hold them.
            Input().ResetToDefaults();
            self->ForceKeyboardControllerNavigation(false);
            self->KeepMouseDuringControllerUse(false);
            // Has to follow the resets, as it reads the new values. The new backup afterwards
            // means that a later Cancel returns to the defaults and not to the state at opening.
            self->RefreshToggles();
            self->CreateBackup();
        },
        {});
}

// Puts back both halves of the backup and leaves. The toggles aren't refreshed, since the menu
// closes straight away.
void ControlsMenu::ResetToBackup() {
    if (IsDialogRunning()) return;
    Input().RestoreBackup();
    ForceKeyboardControllerNavigation(backupForceKeyboardControllerNavigation);
    KeepMouseDuringControllerUse(backupKeepMouseDuringControllerUse);
    LeaveMenu();
}

void ControlsMenu::SaveAndQuit() {
    // Every change was saved as it was made.
    if (!IsDialogRunning()) LeaveMenu();
}

// Named with the base class, so an override of BackToPreviousMenu isn't run from here.
void ControlsMenu::LeaveMenu() { Menu::BackToPreviousMenu(); }

// Called when a key is about to be bound to a code. True means that a popup was opened and the
// binding ends with its answer; false means that no other key of this kind has the code, or that a
// dialog is already open.
bool ControlsMenu::OfferSwap(UIRebindKey& rebind, Engine::KeyCode code) {
    UIRebindKey* other = nullptr;
    for (const auto& candidate : rebinds_) {
        // Skips only the button itself, so the other column of the same row counts as a conflict
        // too. Keyboard keys are compared with keyboard keys and controller keys with controller
        // keys. The first match is taken.
        if (candidate && candidate.Get() != &rebind && candidate->isControllerKey == rebind.isControllerKey &&
            candidate->BoundCode() == code) {
            other = candidate.Get();
            break;
        }
    }
    if (!other || IsDialogRunning()) return false;
    Engine::GameObject* canvas = CreateBaseCanvas();
    Engine::GameObject* popup = CreateTwoOptionsPopup(canvas->transform(), "controlsConflictPopup_Title",
                                                      "controlsConflictPopup_Subtitle", "standard_Cancel",
                                                      "controlsConflictPopup_Swap");
    // The title names the key and the row that has it, filled in before the popup translates it.
    const auto texts = popup->GetComponentsInChildren<Engine::Text>(true);
    // Controller codes count from JoystickButton0, so the code three above it is button 3.
    // Keyboard codes get the name the key has in the current layout.
    const std::string keyName = rebind.isControllerKey
                                    ? Engine::ControllerKeyName(static_cast<Engine::ControllerKey>(code - Engine::Keys::JoystickButton0))
                                    : Engine::InputManager::LayoutKeyName(code);
    // Expects the title to be the second text of the popup, so a change to the popup's structure
    // affects this index. With fewer texts the title stays as it was.
    if (texts.size() > 1) {
        texts[1]->richText = false;
        texts[1]->text = LanguageHelper::GetText("controlsConflictPopup_Title", {keyName, LanguageHelper::GetText(other->labelKey)});
    }
    // The answer comes later, so both keys are held by handles and tested again before the swap.
    const Engine::Handle<UIRebindKey> mine(&rebind), theirs(other);
    // Read now and copied into the callback, because the swap needs the code this key had before
    // anything was changed.
    const Engine::KeyCode old = rebind.BoundCode();
    // Runs after both answers, so the key stops waiting for input whether the player swaps or
    // cancels.
    auto done = [mine] {
        if (mine) mine->EndBinding();
    };
    ShowConfirmationDialog(
        canvas,
        [mine, theirs, old, code, done] {
            if (mine && theirs) {
                // If Confirm has Return, Back has Escape and the player presses Escape for
                // Confirm, then Back gets Return and Confirm gets Escape. Controller buttons are
                // stored as numbers from 0, so the base code is subtracted.
                if (mine->isControllerKey) {
                    Input().SetControllerButton(theirs->uniqueName, old - Engine::Keys::JoystickButton0);
                    Input().SetControllerButton(mine->uniqueName, code - Engine::Keys::JoystickButton0);
                } else {
                    // Each side keeps its own target, so a primary key can trade with a secondary
                    // one or with the other direction of an input.
                    Input().SetKey(theirs->uniqueName, old, theirs->keyTarget);
                    Input().SetKey(mine->uniqueName, code, mine->keyTarget);
                }
            }
            done();
        },
        done);
    return true;
}

// Creates the frame, the scrolling list and the buttons, then adds the menu component and lets it
// fill the list.
Engine::GameObject* ControlsMenu::Build(Engine::Transform* parent) {
    // The height of 0 is only a start; FitPanelHeight sets it once the title, list and buttons
    // exist.
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "ControlsSettingsView", kPanelWidth, 0.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title =
        MenuWidgets::CreateLabel(view->transform(), "Title", "controlsSettingsMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {kListWidth, 80.0f};
    // Column heads over the two key columns.
    Engine::GameObject* heads = Engine::Ui::CreateObject(view->transform(), "ColumnHeads");
    Engine::RectOf(heads)->sizeDelta = {kRowWidth, 44.0f};
    // Uses the same x and width as the key buttons, so the heads stay above their columns when the
    // constants change.
    for (auto [key, x] : {std::pair{"controlsSettingsMenu_Primary", kPrimaryX}, std::pair{"controlsSettingsMenu_Secondary", kSecondaryX}}) {
        Engine::Text* head = MenuWidgets::CreateLabel(heads->transform(), key, key, 30.0f);
        Engine::RectOf(head->gameObject())->Place({0.0f, 0.5f}, {x, 0.0f}, {kKeyWidth, 44.0f}, {0.0f, 0.5f});
    }
    Engine::ScrollRect* scroll = Engine::Ui::CreateScrollView(view->transform(), "RebindList");
    Engine::RectOf(scroll->gameObject())->sizeDelta = {kListWidth, 600.0f};
    scroll->gameObject()->AddComponent<Engine::AutoScroll>()->content = scroll->content;
    if (auto* layout = scroll->content->gameObject()->GetComponent<Engine::VerticalLayoutGroup>()) layout->spacing = 4.0f;

    Engine::Transform* buttons = SettingsWidgets::CreateButtonRow(view->transform(), "Buttons");
    Engine::RectOf(buttons->gameObject())->sizeDelta.x = kListWidth;
    Engine::Button* cancel = MenuWidgets::CreateMenuButton(buttons, "CancelButton", "standard_Cancel", 420.0f);
    Engine::Button* reset = MenuWidgets::CreateMenuButton(buttons, "ResetButton", "controlsSettingsMenu_Reset", 420.0f);
    Engine::Button* save = MenuWidgets::CreateMenuButton(buttons, "SaveButton", "standard_Save", 420.0f);
    // The buttons are connected before the menu component exists. The listeners therefore hold the
    // view and look up the component at the click, doing nothing if either is missing.
    const Engine::Handle<Engine::GameObject> handle(view);
    auto on = [handle](void (ControlsMenu::*action)()) {
        return [handle, action] {
            if (auto* menu = handle ? handle->GetComponent<ControlsMenu>() : nullptr) (menu->*action)();
        };
    };
    cancel->onClick.AddListener(on(&ControlsMenu::ResetToBackup));
    reset->onClick.AddListener(on(&ControlsMenu::ResetToDefault));
    save->onClick.AddListener(on(&ControlsMenu::SaveAndQuit));
    MenuWidgets::FitPanelHeight(view);

    auto* menu = view->AddComponent<ControlsMenu>();
    // These references have to be set before CreateMenu, which puts rows into the list and links
    // them to the buttons and the scrollbar.
    menu->rebindParent = scroll->content->gameObject();
    menu->saveAndQuitButton = save;
    menu->resetToDefaultButton = reset;
    menu->cancelQuitButton = cancel;
    menu->scrollbar = scroll->verticalScrollbar();
    menu->CreateMenu();
    menu->RefreshToggles();
    // Gives keyboard and controller a starting point: the first selectable row, which is the
    // toggle for forced navigation.
    if (!menu->primaryColumn.empty()) menu->primaryColumn.front()->Select();
    return view;
}

}  // namespace Spatium
