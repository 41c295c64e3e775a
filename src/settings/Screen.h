#pragma once
// The display as the settings menus see it: the window's size and mode, the sizes the screen
// supports, and the quality level. The base class only remembers the values (headless runs and
// tests); SdlScreen drives the app's window.
#include <vector>

namespace Spatium {

struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

// The platform's window modes, by index.
enum class ScreenMode : int { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

class Screen {
public:
    static constexpr int kQualityLevels = 6;

    virtual ~Screen() = default;

    // The screen in use: the one set last, else the app's window (remembering without one).
    static Screen& Current();
    // nullptr goes back to the app's window. The screen must outlive its registration.
    static void SetCurrent(Screen* screen);

    virtual Resolution Size() const { return size_; }
    virtual ScreenMode Mode() const { return mode_; }
    // Every mode of the display, refresh rates included (so sizes may repeat).
    virtual std::vector<Resolution> SupportedResolutions() const { return supported_; }
    virtual Resolution NativeResolution() const { return native_; }
    virtual void SetResolution(Resolution size, ScreenMode mode) {
        size_ = size;
        mode_ = mode;
    }
    virtual void SetMode(ScreenMode mode) { mode_ = mode; }

    // Quality presets 0 (very low) to 5 (ultra).
    int QualityLevel() const { return quality_; }
    void SetQualityLevel(int level);

    // For the remembering screen (tests and headless runs).
    void SetSupportedResolutions(std::vector<Resolution> resolutions) { supported_ = std::move(resolutions); }
    void SetNativeResolution(Resolution size) { native_ = size; }

private:
    Resolution size_{1920, 1080};
    Resolution native_{1920, 1080};
    ScreenMode mode_ = ScreenMode::Windowed;
    std::vector<Resolution> supported_{{1280, 720}, {1920, 1080}};
    int quality_ = kQualityLevels - 1;
};

// The app's window through SDL; falls back to remembering when there is no window.
class SdlScreen : public Screen {
public:
    Resolution Size() const override;
    ScreenMode Mode() const override;
    std::vector<Resolution> SupportedResolutions() const override;
    Resolution NativeResolution() const override;
    void SetResolution(Resolution size, ScreenMode mode) override;
    void SetMode(ScreenMode mode) override;
};

}  // namespace Spatium
