/*
 * Advances the process-wide clock once per frame, in scaled and real time.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = kFixedDeltaTime;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
    targetFrameRate_ = 60;
}

void Time::BeginFrame(float unscaledDt) {
    unscaledDt = std::max(0.0f, unscaledDt);
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    // The cap comes before the scale: a 0.5 s stall at scale 2 moves scaled time by 2/3 s, while
    // real time gets the full 0.5 s.
    deltaTime_ = std::min(unscaledDt, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace Engine
