#pragma once
// The cheat sheets: a game's short illustrated instruction, paged with previous and next. They are
// the game's tutorial: before a profile's first game, starting it (from the campaign or the
// difficulty selection) shows them with a start button that works on the last page. Leaving them
// or starting from them marks the tutorial seen. The game comes from the run record to load.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Texture2D;
}  // namespace Engine

namespace Spatium {

class BaseRunData;
class Profile;

// One page: a picture, a diagram drawn over it (none, or its number) and the text's key.
struct CheatSheetPage {
    std::int32_t picture = 0;
    std::optional<std::int32_t> overlay;
    std::string textKey;
};

// The pages of a record's game, in order; empty without a record or for an unknown class.
std::vector<CheatSheetPage> CheatSheetsFor(const BaseRunData* record);

// The folder of a record's game among the cheat-sheet pictures ("ufo", "dart", "pinata",
// "shell", "submarine"); empty for none.
std::string CheatSheetGameFolder(const BaseRunData* record);
// Where the cheat-sheet pictures are: <folder>/<game>/<n>.png. The assets' copy first, else the
// pictures the build rendered.
std::filesystem::path CheatSheetPicturesFolder();

class CheatSheetManager : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/CheatSheetsView";
    // Whether the view offers the start button; set by whoever opens it.
    static inline bool ShowStartButton = false;

    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::Image> overlayImage;
    Engine::Handle<Engine::Text> text;
    Engine::Handle<Engine::Text> pageNumber;
    Engine::Handle<Engine::Button> previousButton;
    Engine::Handle<Engine::Button> nextButton;
    Engine::Handle<Engine::Button> backButton;
    Engine::Handle<Engine::Button> startButton;
    Engine::Handle<Engine::GameObject> spacer;

    void NextImage();
    void PreviousImage();
    void StartGame();
    void BackToPreviousMenu() override;
    void RefreshImageAndText();
    void SetNavigationFront();
    void SetNavigationMiddle();
    void SetNavigationEnd();
    void UpdateNavigationAndDisplay();
    void SetStartGameButton(bool value);

    const std::vector<CheatSheetPage>& Pages() const { return selectedCheatSheets_; }
    std::size_t ImageIndex() const { return imageIndex_; }

    // "<color=blue>" + input + "</color>".
    static std::string Color(const std::string& input);
    // The display name of the key bound to a binding (its positive or negative primary key, by
    // unique name), with "ZEHNERTASTATUR" shortened to "NUM", coloured.
    static std::string GetPrimaryInputForKey(const std::string& key, bool isPositive);
    // The name of the controller button bound to a binding (by unique name), coloured.
    static std::string GetControllerKey(const std::string& key);
    // A page's text with the keys the player has bound filled in.
    static std::string PageText(const std::string& textKey);

    static Engine::GameObject* Build(Engine::Transform* parent);

protected:
    void OnShown() override;

private:
    void MarkSeen() const;
    bool StartAvailable() const;
    // A picture of the game's list, loaded once per opening; none when its file is missing, and
    // then the pages show the game's picture drawn now, without diagrams.
    std::shared_ptr<Engine::Texture2D> Picture(std::int32_t index);
    void ShowFallbackPicture();

    std::vector<CheatSheetPage> selectedCheatSheets_;
    std::size_t imageIndex_ = 0;
    std::string gameFolder_;
    std::map<std::int32_t, std::shared_ptr<Engine::Texture2D>> pictures_;
    std::shared_ptr<Engine::Texture2D> fallback_;  // drawn from the game's scene, when files are missing
    bool opened_ = false;
};

// True for game modes without a tutorial.
bool HasSeenTutorial(const Profile& profile, std::int32_t gameModeNumber);

// Registers the cheat sheets for MenuType::CheatSheetsView in the main menu and the pause menu.
void RegisterCheatSheets();

}  // namespace Spatium
