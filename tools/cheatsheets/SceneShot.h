#pragma once
// Takes one of a game's pictures: the game's scene run in a window under the offscreen driver for
// some frames of 1/30 s, its last frame saved as the base picture; then, with the scene still as
// it was drawn, the diagrams laid over that picture are drawn by looking up where its features
// are (scene points through the main camera, interface elements by their rectangles).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Diagrams.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Spatium {
class BaseRunData;
}

namespace CheatSheets {

inline constexpr int kWidth = 960;
inline constexpr int kHeight = 540;

// Where the features of the drawn frame are, in the picture's pixels (origin top left).
class View {
public:
    explicit View(Engine::World& world) : world_(world) {}
    Engine::World& world() const { return world_; }
    // A scene point through the main camera.
    glm::vec2 Screen(const glm::vec3& world) const;
    // The rectangle of the active interface object of this name; throws when there is none.
    Box Ui(const std::string& name) const;
    // The position of the active object of this name; throws when there is none.
    glm::vec3 Position(const std::string& name) const;
    Engine::GameObject* Find(const std::string& name) const;  // throws when there is none

private:
    Engine::World& world_;
};

struct Overlay {
    int index = 0;
    std::function<void(Diagram&, const View&)> draw;
};

struct Shot {
    int index = 0;  // the base picture's number in the game's list
    std::string scene;
    long long frames = 30;
    bool autoplay = false;
    // The run the scene plays, handed over as the menus do; none: the scene's own default.
    std::shared_ptr<Spatium::BaseRunData> record;
    std::function<void(Engine::World&)> registerScenes;
    // Called after every drawn frame (from 1), to steer the scene into the moment to show.
    std::function<void(long long frame, Engine::World&)> act;
    // While true, frames run without drawing the scene: the long waits before the moment to
    // show cost no rendering (the last frames before it must be drawn).
    std::function<bool(Engine::World&)> skipDrawing;
    std::vector<Overlay> overlays;
};

// Writes <folder>/<index>.png for the shot and each of its overlays; false (with the reason on
// stderr) when a picture could not be made.
bool TakeShot(const Shot& shot, const std::filesystem::path& folder);

// An act that ends the run once `moment` has held for `frames` frames in a row: the shot shows
// a state of the game rather than a frame count (frames stays the limit).
std::function<void(long long, Engine::World&)> QuitWhen(std::function<bool(Engine::World&)> moment, int frames);

// Pushes a key press or release as the player's keyboard would.
void PushKey(int keycode, bool down);

}  // namespace CheatSheets
