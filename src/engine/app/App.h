#pragma once
// The main loop: window and OpenGL 3.3 core context (or nothing with --headless), Dear ImGui, frame
// pacing, and one world frame per loop turn. The frame renderer is pluggable so the scene renderer
// can replace the plain clear.
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/app/CommandLine.h"
#include "engine/core/Event.h"

namespace Engine {

class World;

// True for SDL's video drivers that open no visible window (names as SDL reports them; none
// counts as windowless).
bool IsWindowlessVideoDriver(const char* driver);
// True when the player or a tool chose the video driver (SDL_VIDEODRIVER in the environment or
// as a hint): then a windowless one is what they want.
bool VideoDriverAskedFor();

// Draws one frame of the world into the current framebuffer.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame(World& world, int width, int height) = 0;
};

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current() { return current_; }

    // Opens the window (unless headless). Returns false, with a one-line reason, when it cannot.
    bool Initialise(std::string& error);
    // Runs frames until quit or the frame limit; loads the first scene first. Returns the exit code.
    int Run(World& world, const std::string& firstScene);
    // One turn of the loop: pumps the SDL events, runs the world's frame of `dt` seconds and draws
    // it (not shown). Tests drive the loop with it, pushing events in between.
    void Step(World& world, float dt);
    // Ends the loop after this frame; Run returns exitCode (non-zero when the program gives up).
    void Quit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }

    const AppOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    SDL_Window* window() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void SetFrameRenderer(std::unique_ptr<FrameRenderer> renderer) { renderer_ = std::move(renderer); }
    FrameRenderer* frameRenderer() const { return renderer_.get(); }

    // Every SDL event, before the world's frame (the input layer listens here).
    Event<const SDL_Event&> onSdlEvent;
    // After the frame was drawn, before it is shown.
    Event<> onFrameDrawn;

    // Saves the current framebuffer as PNG; false when there is none or writing failed.
    bool SaveScreenshot(const std::string& path) const;

private:
    void PumpEvents();

    static inline App* current_ = nullptr;
    AppOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    bool imguiReady_ = false;
    bool flushAfterSwap_ = false;  // the offscreen driver: its swap does not flush
    bool imguiBackends_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    int width_;
    int height_;
    std::unique_ptr<FrameRenderer> renderer_;
};

}  // namespace Engine
