#pragma once
// The frame renderer of headless runs: draws nothing and touches no graphics API, so scenes with
// cameras, meshes and particles run in tests and tools without a display. Components still update
// (particles simulate), and the camera's screen maths work on Camera::ScreenSize().
#include "engine/app/App.h"

namespace Engine {

class NullRenderer : public FrameRenderer {
public:
    void RenderFrame(World&, int, int) override { ++frames_; }
    long long frames() const { return frames_; }

private:
    long long frames_ = 0;
};

}  // namespace Engine
