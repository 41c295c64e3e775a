#pragma once
// The UFO game's HUD on the interface toolkit: the wanted person's picture with its colour, the
// distance to it, the caught count, the countdown with its fill, the time bonus, and the text
// that fades out after a wrong catch.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Texture2D;
}  // namespace Engine

namespace Spatium {

class UfoHud {
public:
    static constexpr const char* kCanvasName = "UfoHud";
    static constexpr float kWrongFadeSeconds = 3.0f;

    // captions: the fixed texts ("Wanted", "Caught", the wrong-catch text).
    UfoHud(const std::string& wantedCaption, const std::string& caughtCaption, const std::string& wrongText);

    void SetWanted(std::shared_ptr<Engine::Texture2D> picture, const glm::vec4& colour);
    void SetDistance(const std::string& text);
    void SetCaught(const std::string& text);
    void SetCountdown(float fill, const std::string& text);
    void SetBonus(const std::string& text, float alpha);
    // Shows the wrong-catch text fully and fades it over 3 seconds of real time.
    void StartWrongFade();
    // Called every frame with the real (unscaled) frame time.
    void Tick(float unscaledDeltaTime);

    Engine::GameObject* Canvas() const { return canvas_.Get(); }

private:
    Engine::Handle<Engine::GameObject> canvas_;
    Engine::Handle<Engine::Image> picture_;
    Engine::Handle<Engine::Image> swatch_;
    Engine::Handle<Engine::Text> distance_;
    Engine::Handle<Engine::Text> caught_;
    Engine::Handle<Engine::Image> fill_;
    Engine::Handle<Engine::Text> countdown_;
    Engine::Handle<Engine::Text> bonus_;
    Engine::Handle<Engine::Text> wrong_;
    std::shared_ptr<Engine::Texture2D> pictureTexture_;
    float wrongLeft_ = 0.0f;
};

}  // namespace Spatium
