/*
 * Shows the paged help for the game whose run record GameManager holds, in the main menu and in a
 * running game alike. Build creates the widgets and calls OnShown, which picks the pages by the
 * record's type; the paging buttons then move the index, and each move refreshes the page first
 * and the button navigation after it. Pictures are loaded on demand and cached; once one is
 * missing, a drawn picture replaces them until the next opening. Both going back and starting mark
 * the game as played before the view is left.
 */
#include "campaign/CheatSheetManager.h"

#include <map>

#include "campaign/DifficultySelectMenu.h"
#include "campaign/GameSceneToStart.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/persistence/Profile.h"
#include "core/rundata/GM2RunData.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"
#include "core/startup/GameManager.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "games/dart/DartPicture.h"
#include "games/pinata/PinataPicture.h"
#include "games/shell/ShellPicture.h"
#include "games/submarine/SubmarinePicture.h"
#include "games/ufo/UfoPicture.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

// The start button's two looks: half transparent (128 / 255 is about 0.5) while there are pages
// left to read, opaque and dark on the last page.
constexpr glm::vec4 kStartGrey{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 128.0f / 255.0f};
constexpr glm::vec4 kStartDark{58.0f / 255.0f, 58.0f / 255.0f, 58.0f / 255.0f, 1.0f};
// The pictures are screenshots of the games (16:9); the one drawn when they are missing is square.
constexpr glm::vec2 kPictureSize{746.0f, 420.0f};
constexpr glm::vec2 kFallbackSize{420.0f, 420.0f};
// Edge length in pixels handed to the games' picture renderers; the result is shown at the
// fallback size above.
constexpr int kPicturePixels = 512;

// The pointer is borrowed from GameManager's record, so callers fetch it anew instead of storing
// it. Null means no manager or no record.
BaseRunData* RecordToShow() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->RunDataToLoad().get() : nullptr;
}

using Page = CheatSheetPage;

}  // namespace

// Names the subfolder that holds a game's pictures. A null record fails every cast and ends at the
// empty name, like a record of an unknown type.
std::string CheatSheetGameFolder(const BaseRunData* record) {
    if (dynamic_cast<const UfoRunData*>(record)) return "ufo";
    if (dynamic_cast<const GM2RunData*>(record)) return "dart";
    if (dynamic_cast<const PinataRunData*>(record)) return "pinata";
    if (dynamic_cast<const ShellGameRunData*>(record)) return "shell";
    if (dynamic_cast<const SubmarineGameRunData*>(record)) return "submarine";
    return "";
}

std::filesystem::path CheatSheetPicturesFolder() {
#ifdef SPATIUM_GENERATED_CHEATSHEETS_DIR
    // The folder known at compile time is passed along only in builds that define it; the others
    // pass nullptr.
    return Engine::AppServices::GeneratedAssetsFolder("cheatsheets", SPATIUM_GENERATED_CHEATSHEETS_DIR);
#else
    return Engine::AppServices::GeneratedAssetsFolder("cheatsheets", nullptr);
#endif
}

// Each page is a picture number, an optional overlay number and a text key. The ufo page {3, 4,
// ...} shows picture 3 with picture 4 laid over it; {} means no overlay. Pages of a game reuse
// pictures, which is why Picture caches them. A null or unknown record gives an empty list, and
// the methods below treat that as a view without pages.
std::vector<CheatSheetPage> CheatSheetsFor(const BaseRunData* record) {
    if (dynamic_cast<const UfoRunData*>(record)) {
        return {{0, {}, "cheatSheet_Description_Ufo"},         {0, 1, "cheatSheet_Description_Ufo_A_all1"},
                {0, 2, "cheatSheet_Description_Ufo_A_all2"},   {3, 4, "cheatSheet_Description_Ufo_right"},
                {5, 6, "cheatSheet_Description_Ufo_wrong"},    {0, 7, "cheatSheet_Controls_Ufo_A"}};
    }
    if (dynamic_cast<const GM2RunData*>(record)) {
        return {{3, {}, "cheatSheet_Description_Dart"},        {3, 5, "cheatSheet_Description_Dart_Soni"},
                {0, 1, "cheatSheet_Description_Dart_A_all1"},  {0, 2, "cheatSheet_Description_Dart_A_all2"},
                {0, {}, "cheatSheet_Controls_Dart_A1"},        {3, 4, "cheatSheet_Controls_Dart_A2"}};
    }
    if (dynamic_cast<const PinataRunData*>(record)) {
        return {{4, {}, "cheatSheet_Description_Pinata"},      {0, {}, "cheatSheet_Description_Pinata_Soni"},
                {0, 1, "cheatSheet_Description_Pinata_A_all1"}, {0, 2, "cheatSheet_Description_Pinata_A_all2"},
                {0, 3, "cheatSheet_Controls_Pinata_A1"},       {4, 5, "cheatSheet_Controls_Pinata_A2"}};
    }
    if (dynamic_cast<const ShellGameRunData*>(record)) {
        return {{3, {}, "cheatSheet_Description_Shell"},       {0, 5, "cheatSheet_Description_Shell_Soni"},
                {0, 1, "cheatSheet_Description_Shell_A_all1"}, {0, 2, "cheatSheet_Description_Shell_A_all2"},
                {3, 4, "cheatSheet_Controls_Shell_A"}};
    }
    if (dynamic_cast<const SubmarineGameRunData*>(record)) {
        // Picture numbers do not follow the page order: the second page here combines 2 and 11.
        return {{1, {}, "cheatSheet_Description_Submarine"},
                {2, 11, "cheatSheet_Controls_Submarine_LightsOutA1"},
                {2, 10, "cheatSheet_Description_Submarine_LifeLoss"},
                {2, 9, "cheatSheet_Description_Submarine_Checkpoint"},
                {2, 7, "cheatSheet_Controls_Submarine_Lights_A"},
                {1, 8, "cheatSheet_Controls_Submarine_LightsOn_A2"},
                {0, 3, "cheatSheet_Description_Submarine2D_LightsOn_all"},
                {1, 4, "cheatSheet_Description_Submarine3D_LightsOn_all"},
                {1, 5, "cheatSheet_Description_Submarine_LightsOn_all"},
                {1, 6, "cheatSheet_Description_Submarine_LightsOn_A_all2"}};
    }
    return {};
}

// The numbers are those of GameModeNumber(). An unknown one counts as seen, so the preview popup
// does not send the player to cheat sheets that have no pages.
bool HasSeenTutorial(const Profile& profile, std::int32_t gameModeNumber) {
    switch (gameModeNumber) {
        case 1: return profile.HasSeenSubmarineTutorial();
        case 2: return profile.HasSeenDartTutorial();
        case 5: return profile.HasSeenPinataTutorial();
        case 42: return profile.HasSeenShellTutorial();
        case 100: return profile.HasSeenUfoTutorial();
        default: return true;
    }
}

std::string CheatSheetManager::Color(const std::string& input) { return "<color=blue>" + input + "</color>"; }

// A binding has a positive and a negative side, and the flag chooses which of the two keys is
// named. The name starts out as the binding's own key, so it is still there when the lookup
// throws.
std::string CheatSheetManager::GetPrimaryInputForKey(const std::string& key, bool isPositive) {
    std::string name = key;
    try {
        const Engine::InputBinding& binding = Engine::InputManager::Instance().Binding(key);
        name = Engine::InputManager::LayoutKeyName(isPositive ? binding.positivePrimary : binding.negativePrimary);
    } catch (const std::out_of_range&) {
        // An unknown binding shows its name rather than nothing.
    }
    // Shortens the German word for the number pad wherever it occurs: "ZEHNERTASTATUR 5" becomes
    // "NUM 5". The word has 14 letters, the length replaced; the new text does not contain it, so
    // the loop ends.
    for (std::size_t at = name.find("ZEHNERTASTATUR"); at != std::string::npos; at = name.find("ZEHNERTASTATUR")) {
        name.replace(at, 14, "NUM");
    }
    return Color(name);
}

std::string CheatSheetManager::GetControllerKey(const std::string& key) {
    try {
        return Color(Engine::ControllerKeyName(Engine::InputManager::Instance().GetControllerKey(key)));
    } catch (const std::out_of_range&) {
        // As for the keyboard, an unknown binding is shown by its own name.
        return Color(key);
    }
}

// Fills a page's text. Keys listed in the table get two inserts, first the keyboard key and then
// the controller button; the rest are looked up as they are. A page that names a new control needs
// an entry here, or its text is fetched without inserts.
std::string CheatSheetManager::PageText(const std::string& textKey) {
    // The pages that name a control: the keyboard key and the controller button bound to it.
    static const std::map<std::string, std::pair<const char*, const char*>> kControls{
        {"cheatSheet_Controls_Dart_A1", {"submit_keyboard", "submit_joypad"}},
        {"cheatSheet_Controls_Dart_A2", {"submit_keyboard", "submit_joypad"}},
        {"cheatSheet_Controls_Pinata_A2", {"submit_keyboard", "submit_joypad"}},
        {"cheatSheet_Controls_Shell_A", {"submit_keyboard", "submit_joypad"}},
        {"cheatSheet_Controls_Submarine_Lights_A", {"toggleLight_keyboard", "toggleLight_joypad"}},
        {"cheatSheet_Description_Submarine3D_LightsOn_all", {"lookAtTarget_keyboard", "lookAtTarget_joypad"}},
    };
    try {
        const auto found = kControls.find(textKey);
        if (found == kControls.end()) return LanguageHelper::GetText(textKey);
        return LanguageHelper::GetText(textKey, {GetPrimaryInputForKey(found->second.first, true),
                                                 GetControllerKey(found->second.second)});
    } catch (const std::out_of_range&) {
        // A text missing from the language data shows its key, so the page is not blank.
        return textKey;
    }
}

void CheatSheetManager::OnShown() {
    if (opened_ || !image) return;  // the fields are set right after the component is added
    // Set only once the image is there. A call that comes before Build has filled the fields
    // therefore leaves the opening to a later call, and further calls change nothing.
    opened_ = true;
    imageIndex_ = 0;
    const BaseRunData* record = RecordToShow();
    // Pages and folder come from the same record and must change together, because picture numbers
    // have a meaning only within one game's folder. The cache is emptied for the same reason.
    selectedCheatSheets_ = CheatSheetsFor(record);
    gameFolder_ = CheatSheetGameFolder(record);
    pictures_.clear();
    fallback_.reset();
    // The game's name shows on the panel while there is no picture (a record of no known game).
    if (Engine::Text* name = image ? image->gameObject()->GetComponentInChildren<Engine::Text>(true) : nullptr) {
        name->text = record ? record->GameModeName() : "";
        name->gameObject()->SetActive(selectedCheatSheets_.empty());
    }
    // With no pages the refresh below returns before it touches the image, so a texture left here
    // would stay visible.
    if (image) image->texture = 0;
    RefreshImageAndText();
    // Must come before the navigation is set up: SetNavigationEnd and UpdateNavigationAndDisplay
    // read whether the start button is shown.
    SetStartGameButton(StartAvailable());
    // A single page is its own last page.
    if (selectedCheatSheets_.size() <= 1) {
        SetNavigationEnd();
    } else {
        SetNavigationFront();
    }
}

// A start needs the caller's flag, a record and a scene present in this build. Inside a running
// game there is nothing to start, so the in-game menu rules it out.
bool CheatSheetManager::StartAvailable() const {
    if (!ShowStartButton || gameObject()->GetComponentInParent<IngameMenuManager>()) return false;
    const BaseRunData* record = RecordToShow();
    Engine::World* world = Engine::World::Current();
    // The record is tested first because GameSceneToStart dereferences it.
    return record && world && world->HasScene(GameSceneToStart(*record));
}

void CheatSheetManager::SetStartGameButton(bool value) {
    if (startButton) startButton->gameObject()->SetActive(value);
    // The spacer is as wide as the start button and stands in for it, so the centred back button
    // keeps its place either way.
    if (spacer) spacer->SetActive(!value);
}

void CheatSheetManager::RefreshImageAndText() {
    // Without this return the page lookup below would index an empty list.
    if (selectedCheatSheets_.empty()) {
        if (overlayImage) overlayImage->gameObject()->SetActive(false);
        if (text) text->text = "";
        if (pageNumber) pageNumber->text = "";
        return;
    }
    const Page& page = selectedCheatSheets_[imageIndex_];
    // Once the drawn picture is in use no further files are tried, so one failed load gives one
    // warning and not one per page.
    const std::shared_ptr<Engine::Texture2D> picture = fallback_ ? nullptr : Picture(page.picture);
    const std::shared_ptr<Engine::Texture2D> overlay = picture && page.overlay ? Picture(*page.overlay) : nullptr;
    // A page whose overlay is missing counts as missing as a whole: its text refers to the
    // diagram, and the bare picture would not match it.
    if (!picture || (page.overlay && !overlay)) {
        ShowFallbackPicture();
    } else if (image) {
        image->texture = picture->GlTexture();
        image->color = glm::vec4(1.0f);  // a picture shows untinted
        Engine::RectOf(image->gameObject())->sizeDelta = kPictureSize;
    }
    if (overlayImage) {
        // Also clears what the previous page left: a page without an overlay hides the layer and
        // drops its texture.
        overlayImage->gameObject()->SetActive(overlay && !fallback_);
        overlayImage->texture = overlay && !fallback_ ? overlay->GlTexture() : 0;
    }
    if (text) text->text = PageText(page.textKey);
    if (pageNumber) {
        // The index counts from 0 and the display from 1, so index 0 of six pages reads "1 / 6".
        pageNumber->text = std::to_string(imageIndex_ + 1) + " / " + std::to_string(selectedCheatSheets_.size());
    }
}

// Loads a picture at its first use, for example ufo/3.png below the pictures folder, and serves it
// from the cache after that. The image itself receives just the GL name, so the cache holds the
// texture object while the view can show it. A failure is not cached; the caller switches to the
// drawn picture instead.
std::shared_ptr<Engine::Texture2D> CheatSheetManager::Picture(std::int32_t index) {
    if (const auto found = pictures_.find(index); found != pictures_.end()) return found->second;
    const std::filesystem::path path = CheatSheetPicturesFolder() / gameFolder_ / (std::to_string(index) + ".png");
    std::string error;
    std::shared_ptr<Engine::Texture2D> texture = Engine::Texture2D::LoadFromFile(path.string(), error);
    if (!texture) {
        // Once per opening: from here on the pages show the picture drawn now.
        Engine::Log::Warning("Cheat sheets: " + error + "; showing the game's picture without its diagrams");
        return nullptr;
    }
    pictures_.emplace(index, texture);
    return texture;
}

// Draws the picture once per opening and reuses it for the following pages. Setting fallback_ is
// also what tells RefreshImageAndText to stop loading files.
void CheatSheetManager::ShowFallbackPicture() {
    if (!fallback_) {
        const BaseRunData* record = RecordToShow();
        if (dynamic_cast<const GM2RunData*>(record)) fallback_ = RenderDartPicture(kPicturePixels);
        if (dynamic_cast<const PinataRunData*>(record)) fallback_ = RenderPinataPicture(kPicturePixels);
        if (dynamic_cast<const ShellGameRunData*>(record)) fallback_ = RenderShellPicture(kPicturePixels);
        if (dynamic_cast<const SubmarineGameRunData*>(record)) fallback_ = RenderSubmarinePicture(kPicturePixels);
        if (dynamic_cast<const UfoRunData*>(record)) fallback_ = RenderUfoPicture(kPicturePixels);
    }
    if (!image) return;
    image->texture = fallback_ ? fallback_->GlTexture() : 0;
    // The tint is lifted only for a real texture; without one the panel keeps its own colour.
    if (image->texture) image->color = glm::vec4(1.0f);
    Engine::RectOf(image->gameObject())->sizeDelta = kFallbackSize;
}

void CheatSheetManager::NextImage() {
    // Written with + 1 on the index so that an empty list also stops here; size - 1 would wrap
    // around.
    if (imageIndex_ + 1 >= selectedCheatSheets_.size()) return;
    ++imageIndex_;
    RefreshImageAndText();
    // With six pages, moving from index 4 to 5 gives 5 + 1 = 6 and ends on the last page's
    // navigation. With two pages the first step already does, and the middle state is not used.
    if (imageIndex_ + 1 == selectedCheatSheets_.size()) {
        SetNavigationEnd();
    } else {
        SetNavigationMiddle();
    }
}

void CheatSheetManager::PreviousImage() {
    // The first page is the lower end; going below it would index outside the list.
    if (imageIndex_ == 0 || selectedCheatSheets_.empty()) return;
    --imageIndex_;
    RefreshImageAndText();
    // Leaving the last page passes through one of these two states, and both disable the start
    // button again.
    if (imageIndex_ == 0) {
        SetNavigationFront();
    } else {
        SetNavigationMiddle();
    }
}

namespace {

// All four directions are overwritten, so nothing from the previous page's state remains; nullptr
// means no move that way.
void Neighbours(Engine::Button* button, Engine::Selectable* up, Engine::Selectable* right, Engine::Selectable* down,
                Engine::Selectable* left) {
    if (!button) return;
    button->navigation.mode = Engine::NavigationMode::Explicit;
    button->navigation.selectOnUp = up;
    button->navigation.selectOnRight = right;
    button->navigation.selectOnDown = down;
    button->navigation.selectOnLeft = left;
}

void Tint(Engine::Button* button, glm::vec4 color) {
    if (!button || !button->targetGraphic) return;
    button->targetGraphic->color = color;
}

}  // namespace

// On the first page only paging forward makes sense, so next takes the selection and the start
// button stays disabled until the last page.
void CheatSheetManager::SetNavigationFront() {
    if (nextButton) nextButton->Select();
    if (previousButton) previousButton->interactable = false;
    if (nextButton) nextButton->interactable = true;
    if (startButton) startButton->interactable = false;
    Tint(startButton.Get(), kStartGrey);
    // Previous is out of use here, so both up and right from the back button lead to next.
    Neighbours(backButton.Get(), nextButton.Get(), nextButton.Get(), nullptr, nullptr);
    // Comes last because it derives neighbours and visibility from the interactable flags set
    // above.
    UpdateNavigationAndDisplay();
}

// Does not touch the selection, unlike the other two states: a player pressing next or previous
// repeatedly stays on that button.
void CheatSheetManager::SetNavigationMiddle() {
    if (previousButton) previousButton->interactable = true;
    if (nextButton) nextButton->interactable = true;
    if (startButton) startButton->interactable = false;
    Tint(startButton.Get(), kStartGrey);
    Neighbours(backButton.Get(), previousButton.Get(), nextButton.Get(), nullptr, nullptr);
    UpdateNavigationAndDisplay();
}

// The last page is the one place where the start button becomes usable, so the player has paged
// through everything first; with a single page that is at once.
void CheatSheetManager::SetNavigationEnd() {
    const bool startShown = startButton && startButton->gameObject()->activeSelf();
    // A single page leaves both paging buttons out of use.
    const bool several = selectedCheatSheets_.size() > 1;
    if (nextButton) nextButton->interactable = false;
    if (previousButton) previousButton->interactable = several;
    if (startButton) startButton->interactable = true;
    Tint(startButton.Get(), kStartDark);
    // The next button has just been disabled, so the selection must move: to start if it is shown,
    // else to previous, else to back.
    if (startShown) {
        startButton->Select();
    } else if (several && previousButton) {
        previousButton->Select();
    } else if (backButton) {
        backButton->Select();  // nothing to page: the way out
    }
    // Start and back stand side by side, so left and right connect them; back leads right only if
    // start is shown.
    Neighbours(startButton.Get(), previousButton.Get(), nullptr, nullptr, backButton.Get());
    Neighbours(backButton.Get(), previousButton.Get(), startShown ? startButton.Get() : nullptr, nullptr, nullptr);
    UpdateNavigationAndDisplay();
}

// Completes the links that depend on the current state, for all three navigation states. It must
// run after their flags are set.
void CheatSheetManager::UpdateNavigationAndDisplay() {
    const bool startShown = startButton && startButton->gameObject()->activeSelf();
    if (previousButton) {
        previousButton->navigation.mode = Engine::NavigationMode::Explicit;
        // Right of previous comes next while it can be used, then the start button if shown, and
        // otherwise nothing.
        previousButton->navigation.selectOnRight =
            nextButton && nextButton->interactable ? static_cast<Engine::Selectable*>(nextButton.Get())
                                                   : (startShown ? startButton.Get() : nullptr);
        previousButton->navigation.selectOnDown = backButton.Get();
    }
    if (nextButton) {
        nextButton->navigation.mode = Engine::NavigationMode::Explicit;
        // While previous is out of use, left from next goes to the back button instead of a button
        // that is not drawn.
        nextButton->navigation.selectOnLeft = previousButton && previousButton->interactable
                                                  ? static_cast<Engine::Selectable*>(previousButton.Get())
                                                  : backButton.Get();
        nextButton->navigation.selectOnDown = startShown ? static_cast<Engine::Selectable*>(startButton.Get()) : backButton.Get();
    }
    // A paging button shows only while it can be used.
    for (Engine::Button* paging : {previousButton.Get(), nextButton.Get()}) {
        if (!paging) continue;
        // Only the drawing is switched off and the object stays active, so the button keeps its
        // width in the row and the page number does not shift.
        if (paging->targetGraphic) paging->targetGraphic->SetEnabled(paging->interactable);
        for (Engine::Graphic* child : paging->gameObject()->GetComponentsInChildren<Engine::Graphic>(true)) {
            // The search can return the button's own graphic as well, which has already been
            // handled.
            if (child != paging->targetGraphic.Get()) child->SetEnabled(paging->interactable);
        }
    }
}

// Stores the mark under the record's game number; without a record or a persistence manager there
// is nothing to store.
void CheatSheetManager::MarkSeen() const {
    const BaseRunData* record = RecordToShow();
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (record && persistence) persistence->SetPlayedForGame(record->GameModeNumber());
}

void CheatSheetManager::BackToPreviousMenu() {
    // While a dialog is running, the request is ignored completely: the view stays and the game is
    // not marked.
    if (IsDialogRunning()) return;
    MarkSeen();
    Menu::BackToPreviousMenu();
}

void CheatSheetManager::StartGame() {
    // Comes before the branches because each way out counts as having read the sheets.
    MarkSeen();
    const BaseRunData* record = RecordToShow();
    // Inside a running game, or with no record, starting means returning to the menu before.
    if (gameObject()->GetComponentInParent<IngameMenuManager>() || !record) {
        Menu::BackToPreviousMenu();
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        // The previous menu tells where the player came from. The difficulty selection leads back
        // to the practice view after the game; anything else, including no previous menu, leads to
        // the campaign.
        const bool fromPractice = dynamic_cast<DifficultySelectMenu*>(GetPreviousMenu()) != nullptr;
        manager->SetMenuToOpenInMainMenu(fromPractice ? MenuType::PracticeView : MenuType::CampaignView);
    }
    // Found on this view because Build adds it to the same object.
    auto* transition = gameObject()->GetComponent<TransitionManager>();
    if (transition) transition->TransitionToNewScene(GameSceneToStart(*record), true);
}

// Builds the view from top to bottom, then adds the component and hands it the widgets. The
// returned object is ready to show, since the pages are already chosen when it comes back.
Engine::GameObject* CheatSheetManager::Build(Engine::Transform* parent) {
    Engine::Image* frame = MenuWidgets::CreateMenuPanel(parent, "CheatSheetsView", 1300.0f, 1000.0f);
    Engine::GameObject* view = frame->gameObject();
    Engine::Text* title = MenuWidgets::CreateLabel(view->transform(), "Title", "cheatSheetMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {1200.0f, 80.0f};

    // The picture, the game's name on it when there is no picture, and the diagram over it (a
    // transparent picture of the same size).
    Engine::Image* picture = Engine::Ui::CreatePanel(view->transform(), "Image", {0.62f, 0.70f, 0.82f, 1.0f});
    Engine::RectOf(picture->gameObject())->sizeDelta = kPictureSize;
    // OnShown finds this text by searching below the image, so another text placed under the image
    // could be taken for it.
    Engine::Text* name = Engine::Ui::CreateText(picture->transform(), "GameName", "", MenuWidgets::kTitleSize,
                                                Engine::TextAnchor::MiddleCenter);
    Engine::RectOf(name->gameObject())->Stretch();
    Engine::Image* overlay = Engine::Ui::CreatePanel(picture->transform(), "Overlay", {1.0f, 1.0f, 1.0f, 1.0f});
    Engine::RectOf(overlay->gameObject())->Stretch();
    // The overlay covers the whole picture and should not catch the pointer.
    overlay->raycastTarget = false;

    Engine::Text* text = Engine::Ui::CreateText(view->transform(), "Text", "", MenuWidgets::kBodySize, Engine::TextAnchor::UpperCenter);
    Engine::RectOf(text->gameObject())->sizeDelta = {1160.0f, 170.0f};

    // Both button rows share this layout, which places children without resizing them. Paging
    // needs 340 + 24 + 160 + 24 + 340 = 888 of the 1200 units.
    auto row = [&](const std::string& rowName) {
        Engine::GameObject* r = Engine::Ui::CreateObject(view->transform(), rowName);
        Engine::RectOf(r)->sizeDelta = {1200.0f, MenuWidgets::kButtonHeight};
        auto* layout = r->AddComponent<Engine::HorizontalLayoutGroup>();
        layout->spacing = 24.0f;
        layout->childAlignment = Engine::TextAnchor::MiddleCenter;
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        return r->transform();
    };
    Engine::Transform* paging = row("Paging");
    Engine::Button* previous = MenuWidgets::CreateMenuButton(paging, "PreviousButton", "cheatSheetMenu_Previous", 340.0f);
    Engine::Text* number = Engine::Ui::CreateText(paging, "PageNumber", "", MenuWidgets::kBodySize, Engine::TextAnchor::MiddleCenter);
    Engine::RectOf(number->gameObject())->sizeDelta = {160.0f, MenuWidgets::kButtonHeight};
    Engine::Button* next = MenuWidgets::CreateMenuButton(paging, "NextButton", "cheatSheetMenu_Next", 340.0f);
    Engine::Transform* leaving = row("Leaving");
    Engine::Button* back = MenuWidgets::CreateMenuButton(leaving, "BackButton", "standard_Back", 420.0f);
    Engine::Button* start = MenuWidgets::CreateMenuButton(leaving, "StartButton", "cheatSheetMenu_Start", 420.0f);
    // Matches the start button's 420 units; SetStartGameButton shows exactly one of the two, so
    // the row stays 420 + 24 + 420 = 864 wide.
    Engine::GameObject* spacer = Engine::Ui::CreateObject(leaving, "Spacer");
    Engine::RectOf(spacer)->sizeDelta = {420.0f, MenuWidgets::kButtonHeight};

    // The listeners are bound before the component exists, so they hold the view and look the
    // component up at the click. If the view is gone by then, they do nothing.
    const Engine::Handle<Engine::GameObject> handle(view);
    auto bind = [&](Engine::Button* button, void (CheatSheetManager::*action)()) {
        button->onClick.AddListener([handle, action] {
            if (!handle) return;
            if (auto* menu = handle->GetComponent<CheatSheetManager>()) (menu->*action)();
        });
    };
    bind(previous, &CheatSheetManager::PreviousImage);
    bind(next, &CheatSheetManager::NextImage);
    bind(start, &CheatSheetManager::StartGame);
    back->onClick.AddListener([handle] {
        if (!handle) return;
        if (auto* menu = handle->GetComponent<CheatSheetManager>()) menu->BackToPreviousMenu();
    });
    view->AddComponent<TransitionManager>();
    auto* menu = view->AddComponent<CheatSheetManager>();
    menu->image = picture;
    menu->overlayImage = overlay;
    menu->text = text;
    menu->pageNumber = number;
    menu->previousButton = previous;
    menu->nextButton = next;
    menu->backButton = back;
    menu->startButton = start;
    menu->spacer = spacer;
    // Needed here, after the fields are set, because an earlier call finds no image and returns
    // without opening.
    menu->OnShown();
    return view;
}

// The check lets this run again without registering the template twice. One template serves both
// managers, which is why the component looks for an IngameMenuManager among its parents to learn
// where it is shown.
void RegisterCheatSheets() {
    if (!Engine::Templates::Has(CheatSheetManager::kTemplate)) {
        Engine::Templates::Register(CheatSheetManager::kTemplate, CheatSheetManager::Build);
    }
    MainMenuManager::RegisterViewTemplate(MenuType::CheatSheetsView, CheatSheetManager::kTemplate);
    IngameMenuManager::RegisterPanelTemplate(MenuType::CheatSheetsView, CheatSheetManager::kTemplate);
}

}  // namespace Spatium
