// Entry point of every test program: tests run without a display or sound card and read the
// source tree's assets, unless the caller's environment says otherwise.
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SPATIUM_ASSETS_DIR", SPATIUM_SOURCE_DIR "/assets", 0);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
