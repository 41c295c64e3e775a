/*
 * Builds the first view of the main menu from the views that are registered and runs it while it
 * exists. RegisterMainViewTemplate makes the builder known; each instantiation then creates the
 * buttons, wires the arrow keys between them and adds the MainMenu component last. When the view
 * is shown, OnShown refreshes the profile line and may move straight on to another view that a
 * game scene requested through the GameManager. The music follows the component's life, from Awake
 * to OnDestroy.
 */
#include "ui/menus/MainMenu.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/AudioManager.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/persistence/Profile.h"
#include "core/startup/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

constexpr const char* kMusic = "mainMenuMusic";

// "Textures/WhiteSlash": a light diagonal band over the background colour.
Engine::Texture2D& WhiteSlash() {
    // Drawn on the first call and kept until the program ends, so each later call returns the same
    // texture.
    static const std::unique_ptr<Engine::Texture2D> texture = [] {
        constexpr int kSize = 256;
        auto t = std::make_unique<Engine::Texture2D>(kSize, kSize, glm::u8vec4(200, 205, 215, 255));
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Zero on the diagonal where x + y is 256. Pixel (128, 128) gives 0 and turns
                // white; (100, 116) gives -40 and keeps the background, so the band covers sums
                // from 217 to 295.
                const int d = x + y - kSize;
                if (d > -40 && d < 40) t->SetPixel(x, y, glm::u8vec4(255, 255, 255, 255));
            }
        }
        t->wrapMode = Engine::WrapMode::Clamp;
        return t;
    }();
    return *texture;
}

struct Entry {
    MenuType type;
    const char* name;
    const char* key;
};

// The order here is the order on screen within each group. Quit is missing because it opens no
// view; BuildMainView adds it after the last entry.
constexpr Entry kEntries[] = {
    {MenuType::CampaignView, "Campaign", "mainMenu_Campaign"},
    {MenuType::PracticeView, "Practice", "mainMenu_Practice"},
    {MenuType::ProfileView, "Profiles", "mainMenu_Profiles"},
    {MenuType::HighscoreView, "HighScores", "mainMenu_HighScores"},
    {MenuType::SettingsView, "Settings", "mainMenu_Settings"},
    {MenuType::AboutView, "About", "mainMenu_About"},
    {MenuType::CreditsView, "Credits", "mainMenu_Credits"},
};

// The arrows move by rows and columns: the nearest-button rule would skip a half-width row from a
// whole-width button above it.
void WireGrid(const std::vector<std::vector<Engine::Button*>>& grid) {
    // Needs the finished grid with no empty row, since each button looks at the widths of the rows
    // above and below.
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            Engine::Navigation& nav = grid[r][c]->navigation;
            nav.mode = Engine::NavigationMode::Explicit;
            // The same side in a row of another width: left to left, right to right.
            auto column = [&](std::size_t row) {
                // Scales the column by the two widths. From the right button of a pair to a single
                // button, 1 * 1 / 2 gives 0; between two pairs, 1 * 2 / 2 gives 1; from a single
                // button down to a pair, 0 lands on the left one.
                return grid[row][std::min(c * grid[row].size() / grid[r].size(), grid[row].size() - 1)];
            };
            // Links beyond the edge are left unset, and in explicit mode no neighbour is searched
            // for, so the arrows stop there instead of wrapping round.
            if (r > 0) nav.selectOnUp = column(r - 1);
            if (r + 1 < grid.size()) nav.selectOnDown = column(r + 1);
            if (c > 0) nav.selectOnLeft = grid[r][c - 1];
            if (c + 1 < grid[r].size()) nav.selectOnRight = grid[r][c + 1];
        }
    }
}

Engine::GameObject* BuildMainView(Engine::Transform* parent) {
    // The games come first, each a whole row; the other entries and Quit share rows of two, so
    // the view stays within a 16:9 screen however many screens are registered.
    constexpr float kRowWidth = 664.0f;
    constexpr float kRowGap = 24.0f;
    std::vector<const Entry*> primary;
    std::vector<const Entry*> secondary;
    for (const Entry& entry : kEntries) {
        // Asked while the view is being built: a view registered later gets its button only when
        // the main view is built again.
        if (!MainMenuManager::HasView(entry.type)) continue;
        const bool game = entry.type == MenuType::CampaignView || entry.type == MenuType::PracticeView;
        (game ? primary : secondary).push_back(&entry);
    }
    // One is added for Quit and one to round up. Five secondary entries give 7 / 2 = 3 full rows;
    // four give 6 / 2 = 3, the last holding Quit alone; none still gives one row for Quit.
    const std::size_t pairedRows = (secondary.size() + 1 + 1) / 2;  // + Quit
    const float rows = static_cast<float>(primary.size() + pairedRows);
    // A fixed part plus one step per row. With all seven entries there are two whole rows and
    // three paired ones, so five steps.
    const float height = 300.0f + rows * (MenuWidgets::kButtonHeight + 20.0f);
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "MainView", 760.0f, height);
    Engine::GameObject* view = panel->gameObject();

    Engine::Text* title = Engine::Ui::CreateText(view->transform(), "Title", "Spatium", 84.0f,
                                                 Engine::TextAnchor::MiddleCenter);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {660.0f, 110.0f};

    // Filled in each time the view is shown: the profile may have changed meanwhile.
    Engine::Text* profile = Engine::Ui::CreateText(view->transform(), "CurrentProfile", "", MenuWidgets::kBodySize,
                                                   Engine::TextAnchor::MiddleCenter);
    // A profile name is free text, so markup characters in it are shown as typed.
    profile->richText = false;
    Engine::RectOf(profile->gameObject())->sizeDelta = {660.0f, 60.0f};

    // The menu component goes on last, once its panel is complete: it acts when shown.
    Engine::Handle<Engine::GameObject> handle = view;
    // The component is looked up at click time because it does not exist yet while the listeners
    // are made. It yields null once the view is gone, and the click is then ignored.
    auto menuOf = [](const Engine::Handle<Engine::GameObject>& object) {
        return object ? object->GetComponent<MainMenu>() : nullptr;
    };
    std::vector<std::vector<Engine::Button*>> grid;  // the buttons by row, for the arrows
    // Puts the button in the last grid row, so the caller must have opened that row first:
    // directly for the whole-width entries, through nextSlot for the paired ones.
    auto addEntry = [&](Engine::Transform* into, const Entry& entry, float width) {
        Engine::Button* button = MenuWidgets::CreateMenuButton(into, entry.name, entry.key, width);
        grid.back().push_back(button);
        const MenuType type = entry.type;
        // Captures copies only, since the listener outlives this function and its local variables.
        button->onClick.AddListener([handle, type, menuOf] {
            MainMenu* menu = menuOf(handle);
            if (!menu) return;
            if (type == MenuType::HighscoreView) {
                menu->StartHighScoreMenu();
            } else {
                menu->ChangeMenu(type);
            }
        });
    };
    for (const Entry* entry : primary) {
        grid.emplace_back();
        addEntry(view->transform(), *entry, kRowWidth);
    }
    // (664 - 24) / 2 = 320, so two buttons and the gap are exactly as wide as a whole-width
    // button.
    const float half = (kRowWidth - kRowGap) * 0.5f;
    Engine::Transform* row = nullptr;
    // Returns the current row while it has fewer than two children and otherwise opens a new one,
    // on screen and in the grid together. It counts children, so each button must be parented
    // before the next call.
    auto nextSlot = [&]() {
        if (row && row->childCount() < 2) return row;
        Engine::GameObject* object = Engine::Ui::CreateObject(view->transform(), "MenuRow");
        Engine::RectOf(object)->sizeDelta = {kRowWidth, MenuWidgets::kButtonHeight};
        auto* layout = object->AddComponent<Engine::HorizontalLayoutGroup>();
        layout->spacing = kRowGap;
        layout->childAlignment = Engine::TextAnchor::MiddleCenter;
        // The layout only places the buttons; they keep their own 320 width. Quit alone in a row
        // is therefore centred at half width, not stretched.
        layout->childControlWidth = false;
        layout->childControlHeight = false;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        row = object->transform();
        grid.emplace_back();
        return row;
    };
    for (const Entry* entry : secondary) addEntry(nextSlot(), *entry, half);
    // nextSlot runs as an argument, before the push below, so grid.back() is already the row Quit
    // was placed in.
    Engine::Button* quit = MenuWidgets::CreateMenuButton(nextSlot(), "Quit", "mainMenu_Quit", half);
    grid.back().push_back(quit);
    WireGrid(grid);
    quit->onClick.AddListener([handle, menuOf] {
        if (MainMenu* menu = menuOf(handle)) menu->QuitGame();
    });
    view->AddComponent<MainMenu>();
    return view;
}

}  // namespace

// May be called repeatedly: the template is registered once, and the view type is pointed at the
// same path again.
void RegisterMainViewTemplate() {
    if (!Engine::Templates::Has(MainMenu::kTemplate)) Engine::Templates::Register(MainMenu::kTemplate, BuildMainView);
    MainMenuManager::RegisterViewTemplate(MenuType::MainView, MainMenu::kTemplate);
}

void MainMenu::Awake() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(kMusic);
}

void MainMenu::OnDestroy() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(kMusic);
}

void MainMenu::QuitGame() {
    if (Engine::App* app = Engine::App::Current()) app->Quit();
}

void MainMenu::StartHighScoreMenu() {
    // The high-score view shows its scores when it starts.
    ChangeMenu(MenuType::HighscoreView);
}

void MainMenu::OnShown() {
    // Found by the name BuildMainView gives the text; renaming it there would leave the line empty
    // without an error.
    if (Engine::Transform* line = transform()->Find("CurrentProfile")) {
        std::string profileName;
        if (PersistenceManager* persistence = PersistenceManager::Instance()) {
            if (Profile* profile = persistence->CurrentProfile()) profileName = profile->ProfileName();
        }
        if (auto* text = line->gameObject()->GetComponent<Engine::Text>()) {
            // No persistence, no current profile or an empty name all give a blank line, not a
            // sentence with a gap in it.
            text->text = profileName.empty() ? std::string()
                                             : LanguageHelper::GetText("mainMenu_CurrentProfile", {profileName});
        }
    }
    GameManager* gameManager = GameManager::Instance();
    // MainView doubles as the value for no request, so there is nothing to follow then.
    if (!gameManager || gameManager->MenuToOpenInMainMenu() == MenuType::MainView) return;
    const MenuType menu = gameManager->MenuToOpenInMainMenu();
    // Cleared before moving on: otherwise coming back to this view would call OnShown with the
    // request still set and send the player away again.
    gameManager->SetMenuToOpenInMainMenu(MenuType::MainView);
    ChangeMenu(menu);
}

unsigned int MainMenu::BackgroundPicture() const {
    const Engine::App* app = Engine::App::Current();
    // Without an app or a window there is no graphics context to upload the texture to, so 0
    // stands for no picture and the texture is not even drawn.
    if (!app || app->headless()) return 0;
    return WhiteSlash().GlTexture();
}

}  // namespace Spatium
