/*
 * Reads size, mode and resolutions from the app's SDL window and applies changes to it. Each
 * SdlScreen method looks the window up anew and, without one, hands over to the base class, which
 * works on stored values. While there is a window, size and mode changes go to SDL only and the
 * stored values stay as they were. SetResolution prepares the size and leaves the switch of mode
 * to SetMode.
 */
#include "settings/Screen.h"

#include <algorithm>

#include <SDL.h>

#include "engine/app/App.h"

namespace Spatium {
namespace {

Screen*& CurrentScreen() {
    static Screen* screen = nullptr;
    return screen;
}

SDL_Window* Window() {
    Engine::App* app = Engine::App::Current();
    return app ? app->window() : nullptr;
}

int DisplayOf(SDL_Window* window) {
    const int index = SDL_GetWindowDisplayIndex(window);
    // SDL reports a failed lookup as a negative index; the first display is used then.
    return index < 0 ? 0 : index;
}

}  // namespace

Screen& Screen::Current() {
    // The app's window; without one it only remembers.
    static SdlScreen window;
    Screen* screen = CurrentScreen();
    return screen ? *screen : window;
}

void Screen::SetCurrent(Screen* screen) { CurrentScreen() = screen; }

// Out-of-range levels are pulled to the nearest end: 7 becomes 5 and -1 becomes 0.
void Screen::SetQualityLevel(int level) { quality_ = std::clamp(level, 0, kQualityLevels - 1); }

Resolution SdlScreen::Size() const {
    SDL_Window* window = Window();
    if (!window) return Screen::Size();
    Resolution size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

ScreenMode SdlScreen::Mode() const {
    SDL_Window* window = Window();
    if (!window) return Screen::Mode();
    const Uint32 flags = SDL_GetWindowFlags(window);
    // SDL's desktop flag contains the plain fullscreen bit, so it is compared as a whole and
    // tested first. In the other order a desktop fullscreen window would be reported as exclusive.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return ScreenMode::FullScreenWindow;
    if (flags & SDL_WINDOW_FULLSCREEN) return ScreenMode::ExclusiveFullScreen;
    if (flags & SDL_WINDOW_MAXIMIZED) return ScreenMode::MaximizedWindow;
    return ScreenMode::Windowed;
}

std::vector<Resolution> SdlScreen::SupportedResolutions() const {
    SDL_Window* window = Window();
    if (!window) return Screen::SupportedResolutions();
    const int display = DisplayOf(window);
    std::vector<Resolution> out;
    const int count = SDL_GetNumDisplayModes(display);
    // SDL lists the largest first; the dropdown goes from small to large.
    for (int i = count - 1; i >= 0; --i) {
        SDL_DisplayMode mode{};
        // Drivers without a real display report a 0 x 0 mode: nothing a player can choose.
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > 0 && mode.h > 0) out.push_back({mode.w, mode.h});
    }
    // A failed mode count is negative and skips the loop, so even then the list has one entry, the
    // window's present size.
    if (out.empty()) out.push_back(Size());
    return out;
}

Resolution SdlScreen::NativeResolution() const {
    SDL_Window* window = Window();
    if (!window) return Screen::NativeResolution();
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(DisplayOf(window), &mode) != 0) return Screen::NativeResolution();
    return {mode.w, mode.h};
}

void SdlScreen::SetResolution(Resolution size, ScreenMode mode) {
    SDL_Window* window = Window();
    if (!window) {
        Screen::SetResolution(size, mode);
        return;
    }
    if (mode == ScreenMode::ExclusiveFullScreen) {
        SDL_DisplayMode wanted{};
        wanted.w = size.width;
        wanted.h = size.height;
        SDL_DisplayMode closest{};
        // This only chooses the mode for exclusive fullscreen; the switch happens in SetMode
        // below. SDL returns null when no mode is large enough, and the window then keeps the
        // fullscreen mode it had.
        if (SDL_GetClosestDisplayMode(DisplayOf(window), &wanted, &closest)) SDL_SetWindowDisplayMode(window, &closest);
    } else {
        // Fullscreen is left first, because a new window size shows only on a window that is not
        // fullscreen.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, size.width, size.height);
    }
    SetMode(mode);
}

void SdlScreen::SetMode(ScreenMode mode) {
    SDL_Window* window = Window();
    if (!window) {
        Screen::SetMode(mode);
        return;
    }
    switch (mode) {
        case ScreenMode::ExclusiveFullScreen: SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN); break;
        case ScreenMode::FullScreenWindow: SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
        case ScreenMode::MaximizedWindow:
            SDL_SetWindowFullscreen(window, 0);
            SDL_MaximizeWindow(window);
            break;
        case ScreenMode::Windowed:
            SDL_SetWindowFullscreen(window, 0);
            // Leaving fullscreen does not undo a maximised state, so the window is restored as
            // well.
            SDL_RestoreWindow(window);
            break;
    }
}

}  // namespace Spatium
