#pragma once
// Frame time as the games read it. The world advances it once per frame from the unscaled frame
// duration it is given, so tests drive it with a fake clock.
#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long stall (a debugger, a loading hitch) must not move the game by more than this at once.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static std::uint64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // Frame rate the main loop paces to; 0 means as fast as possible.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static void Reset();

private:
    friend class World;
    static void BeginFrame(float unscaledDt);
    static void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = kFixedDeltaTime;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline std::uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline int targetFrameRate_ = 60;
};

}  // namespace Engine
