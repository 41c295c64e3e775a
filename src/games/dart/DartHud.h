#pragma once
// The dart game's HUD on the interface toolkit: round, timer with fill, lives, replay text.
#include <string>

#include "engine/core/Handle.h"
#include "ui/display/LivesDisplay.h"
#include "games/dart/DartServices.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Spatium {

class LivesDisplay;

class DartHud : public IDartHud {
public:
    // Builds the HUD's canvas; texts looks up the fixed captions.
    explicit DartHud(const GameTextLookup& texts);

    void SetRoundText(const std::string& text) override;
    void SetTimer(float fill, const std::string& text) override;
    void ShowTimer(bool shown) override;
    void ShowReplayText(bool shown) override;
    void SetLives(std::int32_t lives, std::int32_t maxLives) override;
    void ShowNotice(const std::string& text) override;

private:
    Engine::Handle<Engine::Text> round_;
    Engine::Handle<Engine::GameObject> timer_;
    Engine::Handle<Engine::Image> timerFill_;
    Engine::Handle<Engine::Text> timerText_;
    Engine::Handle<LivesDisplay> lives_;
    Engine::Handle<Engine::GameObject> replay_;
    Engine::Handle<Engine::GameObject> notice_;
    Engine::Handle<Engine::Text> noticeText_;
};

}  // namespace Spatium
