#pragma once
// A game's view of the in-game menu: whether it plays (not paused, not over) and the game-over
// screen. The real one wraps IngameMenuManager; an autoplayed game started directly quits the
// app at game over. The recording one is for tests.
#include <optional>
#include <string>

#include "engine/core/Handle.h"

namespace Spatium {

class IngameMenuManager;

class IGameOverMenu {
public:
    virtual ~IGameOverMenu() = default;
    virtual bool IsGamePlaying() const = 0;
    virtual void DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                 bool useRestartButtonOverride) = 0;
};

class IngameGameOverMenu : public IGameOverMenu {
public:
    // menu may be none (the game then plays until its own game over).
    IngameGameOverMenu(IngameMenuManager* menu, bool quitAtGameOver);
    bool IsGamePlaying() const override;
    void DeclareGameOver(const std::string& topBarText, const std::string& statsText, bool restartOverride) override;

private:
    Engine::Handle<IngameMenuManager> menu_;
    bool quit_;
    bool playing_ = true;
};

class RecordingGameOverMenu : public IGameOverMenu {
public:
    bool IsGamePlaying() const override { return playing; }
    void DeclareGameOver(const std::string& topBarText, const std::string& statsText, bool restartOverride) override {
        playing = false;
        ++calls;
        gameOver = GameOver{topBarText, statsText, restartOverride};
    }

    struct GameOver {
        std::string topBarText;
        std::string statsText;
        bool restartOverride = false;
    };
    bool playing = true;
    int calls = 0;
    std::optional<GameOver> gameOver;
};

}  // namespace Spatium
