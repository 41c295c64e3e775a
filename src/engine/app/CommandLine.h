#pragma once
// Flags of the spatium program.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct AppOptions {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    long long frames = -1;       // quit after this many frames; -1 runs until closed
    float fixedDt = 0.0f;        // > 0: every frame advances this much, frames back to back
    std::string scene;           // scene to start in instead of the usual one
    std::string screenshot;      // PNG of the last frame
    bool autoplay = false;       // a bot plays
    std::string autoplayInput = "mouse";  // the bot's input: keyboard, mouse, gamepad or touch
    std::string autoplayGame = "dart";    // the game the bot plays from the menus (kAutoplayGames)
    std::optional<std::string> apiUrl;
    int width = 1280;
    int height = 720;
};

// What the menu bot can be told to play (--autoplay-game): a game from practice, or the campaign.
inline constexpr const char* kAutoplayGames[] = {"dart", "pinata", "shell", "submarine", "ufo", "campaign"};
bool IsAutoplayGame(const std::string& name);

enum class ParseOutcome { Run, Help, Error };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    std::string message;  // the error for Error, the usage text for Help
};

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& options);
std::string UsageText();

}  // namespace Engine
