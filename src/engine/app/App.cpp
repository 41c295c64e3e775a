/*
 * Sets up SDL, the window, OpenGL and ImGui, runs the frame loop and takes everything down again.
 * Initialise must succeed before Run or Step, which need the ImGui context. Run loads the first
 * scene and then calls Step each turn, which pumps events, runs the world and draws into the back
 * buffer; Run itself saves the screenshot, swaps the buffers and sleeps. Without a window the
 * world and ImGui still run, but nothing is drawn.
 */
#include "engine/app/App.h"

#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/UiFonts.h"

namespace Engine {
namespace {

// Until a scene renderer is installed, frames are a plain clear.
class ClearRenderer : public FrameRenderer {
public:
    void RenderFrame(World&, int width, int height) override {
        glViewport(0, 0, width, height);
        glClearColor(0.09f, 0.12f, 0.18f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

}  // namespace

bool IsWindowlessVideoDriver(const char* driver) {
    if (!driver) return true;
    const std::string name(driver);
    return name == "offscreen" || name == "dummy";
}

bool VideoDriverAskedFor() {
    const char* fromEnvironment = SDL_getenv("SDL_VIDEODRIVER");
    const char* fromHint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A variable or hint that is set but empty does not count as a choice.
    return (fromEnvironment && *fromEnvironment) || (fromHint && *fromHint);
}

App::App(AppOptions options) : options_(std::move(options)), width_(options_.width), height_(options_.height) {
    current_ = this;
}

// Takes down in reverse order of set-up: the ImGui backends need both the ImGui and the OpenGL
// context, and the OpenGL context needs its window. The flags and null checks let this run after
// Initialise has failed at any step.
App::~App() {
    if (imguiBackends_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (imguiReady_) {
        UiFonts::Unload();
        ImGui::DestroyContext();
    }
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    if (current_ == this) current_ = nullptr;
}

bool App::Initialise(std::string& error) {
    if (options_.dataDir) {
        std::error_code fsError;
        // The error code overload reports failure without throwing; a folder that already exists
        // is no error.
        std::filesystem::create_directories(*options_.dataDir, fsError);
        if (fsError) {
            error = "cannot create the data folder " + *options_.dataDir + ": " + fsError.message();
            return false;
        }
        AppServices::SetPersistentDataPath(*options_.dataDir);
    }
    if (options_.assetsDir) AppServices::SetStreamingAssetsPath(*options_.assetsDir);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imguiReady_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file in the player's folders
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    // Before the first frame, so headless runs measure text with the game's fonts too.
    UiFonts::Load();

    if (options_.headless) {
        // Game controllers and events still work headless; no window, no audio device.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("cannot start SDL: ") + SDL_GetError();
            return false;
        }
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // No render backend builds the font atlas in headless mode, and ImGui needs it built
        // before its first frame. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        renderer_.reset();
        return true;
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot open a display (") + SDL_GetError() +
                "); run with --headless, or set SDL_VIDEODRIVER=offscreen";
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing: a game nobody can see or
    // end. Such a driver is only right when someone asked for it.
    if (!VideoDriverAskedFor() && IsWindowlessVideoDriver(SDL_GetCurrentVideoDriver())) {
        error = "no display found; run with --headless, or set SDL_VIDEODRIVER=offscreen to render without a window";
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow("Spatium", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); run with --headless, or set SDL_VIDEODRIVER=offscreen";
        return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        error = std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + "); run with --headless";
        return false;
    }
    SDL_GL_MakeCurrent(window_, glContext_);
    SDL_GL_SetSwapInterval(0);  // the loop paces frames itself
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    flushAfterSwap_ = videoDriver && std::string_view(videoDriver) == "offscreen";
    // From here on the size is in pixels, not window units: on a display scaled by 2, a 1280x720
    // window gives 2560x1440.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);

    ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imguiBackends_ = true;
    // A renderer installed before Initialise is kept.
    if (!renderer_) renderer_ = std::make_unique<ClearRenderer>();
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void App::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // ImGui sees each event before the listeners do, so its input state is already being
        // updated when they run.
        if (imguiBackends_) ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) quitRequested_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
            SDL_GL_GetDrawableSize(window_, &width_, &height_);
        }
        onSdlEvent.Raise(event);
    }
}

// The order matters: events come before NewFrame so that input counts in this frame, and the world
// runs between NewFrame and Render because its components issue ImGui calls. The interface is
// drawn after the scene and so lies on top.
void App::Step(World& world, float dt) {
    PumpEvents();
    ImGuiIO& io = ImGui::GetIO();
    if (imguiBackends_) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
        // ImGui requires a positive time step, so a step of zero is replaced by a sixtieth of a
        // second; the world still gets the real value.
        io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    world.RunFrame(dt);
    ImGui::Render();
    if (window_) {
        if (renderer_) renderer_->RenderFrame(world, width_, height_);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        onFrameDrawn.Raise();
    }
}

int App::Run(World& world, const std::string& firstScene) {
    world.LoadScene(firstScene);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frame = 0;
    while (!quitRequested_) {
        float dt = options_.fixedDt;
        // A positive fixedDt gives the world the same step each frame, however long the frame
        // really took; otherwise the time since the last turn is measured.
        if (dt <= 0.0f) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        Step(world, dt);
        ++frame;
        // A limit of zero or less means no limit; with a limit of 3, the third frame is the last.
        const bool lastFrame = options_.frames > 0 && frame >= options_.frames;
        // Taken before the swap, since the back buffer's contents are undefined after it.
        if (lastFrame && !options_.screenshot.empty()) {
            if (!SaveScreenshot(options_.screenshot)) {
                std::fprintf(stderr, "spatium: could not save the screenshot to %s\n", options_.screenshot.c_str());
                return 1;
            }
        }
        if (window_) {
            SDL_GL_SwapWindow(window_);
            // The offscreen driver's swap presents nothing and so flushes nothing: without this its
            // queued frames pile up, about 0.8 MiB each.
            if (flushAfterSwap_) glFlush();
        }
        if (lastFrame) {
            // A bot quits the program when it is done; running out of frames first means it was not.
            if (options_.autoplay && options_.screenshot.empty()) {
                std::fprintf(stderr, "spatium: the bot was not done after %lld frames\n", options_.frames);
                return 3;
            }
            break;
        }

        // At a target of 30 a frame lasts about 33 ms, so after 10 ms of work this sleeps about 23
        // ms. The work is counted from this turn's clock reading, and the sleep becomes part of
        // the next measured step. With a fixed step the loop runs as fast as it can.
        if (options_.fixedDt <= 0.0f && Time::targetFrameRate() > 0) {
            const auto frameLength = std::chrono::duration<double>(1.0 / Time::targetFrameRate());
            const auto busy = Clock::now() - last;
            if (busy < frameLength) std::this_thread::sleep_for(frameLength - busy);
        }
    }
    return exitCode_;
}

bool App::SaveScreenshot(const std::string& path) const {
    if (!window_) return false;
    // Four bytes per pixel, with rows packed without gaps, which matches the stride given to the
    // PNG writer.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL returns the bottom row first while PNG starts at the top. The flip is a global
    // setting of stb and stays on for later writes.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels.data(), width_ * 4) != 0;
}

}  // namespace Engine
