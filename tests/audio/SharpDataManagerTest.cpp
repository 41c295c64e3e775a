#include "audio/SharpDataManager.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FakeSource.h"

namespace Spatium {
namespace {

using Testing::FakeSource;

SonificationSceneSettings DeltaSettings() {
    SonificationSceneSettings s;
    s.useDeltasInsteadOfPositions = true;
    return s;
}

// Four buffers of 512 stereo frames; true when every sample is finite, in [-1, 1] and the two
// channels of each frame agree.
bool RenderIsWellFormed(SharpDataManager& synth, std::vector<float>& buffer) {
    buffer.assign(512 * 2, 0.0f);
    for (int b = 0; b < 4; ++b) {
        synth.Render(buffer.data(), 512, 2);
        for (std::size_t i = 0; i < buffer.size(); i += 2) {
            if (!std::isfinite(buffer[i]) || std::abs(buffer[i]) > 1.0f || buffer[i] != buffer[i + 1]) return false;
        }
    }
    return true;
}

TEST(SharpDataManagerTest, MutedBufferIsSilentAndOscillatorsStandStill) {
    SharpDataManager synth(48000, DeltaSettings());
    synth.SetDeltas(0.5, 0, 0);  // gliding: unmuted, the phasors would move
    std::vector<float> buffer(256 * 2, 0.0f);
    synth.Render(buffer.data(), 256, 2);
    const double phase = synth.soniSweep().SawWaveAt(3).CurrentSignalOutValue();

    synth.MuteSound(true);
    std::fill(buffer.begin(), buffer.end(), 0.7f);  // what was in the buffer before
    synth.Render(buffer.data(), 256, 2);
    for (float v : buffer) ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(synth.soniSweep().SawWaveAt(3).CurrentSignalOutValue(), phase);
    EXPECT_EQ(synth.audioClockFrames(), 512u);  // the clock runs on

    synth.MuteSound(false);
    synth.Render(buffer.data(), 256, 2);
    EXPECT_NE(synth.soniSweep().SawWaveAt(3).CurrentSignalOutValue(), phase);
}

TEST(SharpDataManagerTest, OutputIsBoundedForEveryOffsetAndClock) {
    struct Case {
        double dx, dy, dz;
        bool frameSkipper;
        std::uint64_t clock;
    };
    const std::uint64_t tenHours = std::uint64_t{36000} * 48000;
    const std::vector<Case> cases = {
        {0, 0, 0, false, 0},       {1, 0, 0, false, 0},      {-1, 0, 0, true, 0},     {0, 1, 0, false, 0},
        {0, -1, 0, true, 0},       {0, 0, 1, false, 0},      {0, 0, -1, false, 0},    {0.3, -0.7, 0.9, false, tenHours},
        {0, 0, -40, false, 0},     {0, 200, 0, false, 0},    {1, 1, 1, true, tenHours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz << " " << c.frameSkipper << " " << c.clock);
        SonificationSceneSettings settings = DeltaSettings();
        settings.frameSkipper = c.frameSkipper;
        SharpDataManager synth(48000, settings);
        synth.SendVolume(20.0f);  // full gain, so clamping shows
        synth.SetDeltas(c.dx, c.dy, c.dz);
        synth.SetAudioClockFrames(c.clock);
        synth.LateUpdate();
        std::vector<float> buffer;
        EXPECT_TRUE(RenderIsWellFormed(synth, buffer));
        EXPECT_NEAR(synth.currentDspTime(), (c.clock + 3 * 512) / 48000.0, 1e-9);
        if (c.frameSkipper) {
            for (std::size_t i = 0; i + 2 < buffer.size(); i += 4) ASSERT_EQ(buffer[i], buffer[i + 2]);
        }
    }
}

TEST(SharpDataManagerTest, GainIsTheSonificationVolumeOverTwentyAndReachesTheDepthSound) {
    auto depth = std::make_shared<FakeSource>();
    SharpDataManager synth(48000, DeltaSettings(), depth);
    synth.SendVolume(0.9f);
    EXPECT_FLOAT_EQ(synth.masterVolume(), 0.045f);
    synth.LateUpdate();
    EXPECT_FLOAT_EQ(depth->volume, 0.9f);
    synth.MuteSound(true);
    synth.LateUpdate();
    EXPECT_EQ(depth->volume, 0.0f);
}

// deltaZ over successive frames, whether the depth sound is still playing in that frame, and the
// starts expected after it.
struct DepthStep {
    double deltaZ;
    bool playing;
    int plays;
    bool sceneChange = false;  // before this frame
};

TEST(SharpDataManagerTest, DepthCrossingSoundsOnceEachWay) {
    const std::vector<DepthStep> steps = {
        {0.0, false, 0},
        {-0.2, false, 0},  // first non-zero value only sets the side
        {-0.1, false, 0},
        {0.0, false, 0},   // zero is no crossing
        {0.1, false, 1},   // negative to positive
        {0.2, false, 1},
        {-0.1, true, 1},   // crossed back while the sound still plays: wait
        {-0.1, false, 2},  // ... and sound it once it has finished
        {-0.3, false, 2},
        {0.3, false, 3},
        {-0.3, false, 3, true},  // new scene: the first value only sets the side again
        {0.3, false, 4},
    };
    auto depth = std::make_shared<FakeSource>();
    SharpDataManager synth(48000, DeltaSettings(), depth);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].sceneChange) synth.OnActiveSceneChanged();
        depth->playing = steps[i].playing;
        synth.SetDeltas(0, 0, steps[i].deltaZ);
        synth.LateUpdate();
        EXPECT_EQ(depth->plays, steps[i].plays);
    }
}

TEST(SharpDataManagerTest, DeltasComeFromTheNormalisedPositions) {
    SharpDataManager synth(48000);
    synth.SendPosition(Address::Player, {0, 0, 0}, {10, 10, 10}, AxisType::XYZ);
    synth.SendPosition(Address::Target, {2.5f, -5, 5}, {10, 10, 10}, AxisType::XYZ);
    synth.SendPosition(static_cast<Address>(7), {5, 5, 5}, {10, 10, 10}, AxisType::XYZ);  // ignored
    synth.LateUpdate();
    EXPECT_DOUBLE_EQ(synth.deltaX(), 0.25);
    EXPECT_DOUBLE_EQ(synth.deltaY(), -0.5);
    EXPECT_DOUBLE_EQ(synth.deltaZ(), 0.5);
}

// The audio thread renders from the first moment while the main thread updates every value it
// shares; the generator exists before either starts.
TEST(SharpDataManagerTest, RendersWhileTheMainThreadUpdates) {
    SharpDataManager synth(48000, DeltaSettings());
    std::atomic<bool> stop{false};
    std::atomic<bool> wellFormed{true};
    std::thread audio([&] {
        std::vector<float> buffer;
        while (!stop.load()) {
            if (!RenderIsWellFormed(synth, buffer)) wellFormed = false;
        }
    });
    for (int frame = 0; frame < 300; ++frame) {
        synth.SetRoughFreq(20 + frame % 20);
        synth.SetDeltas(std::sin(frame * 0.1), std::cos(frame * 0.07), std::sin(frame * 0.05));
        synth.SendVolume(static_cast<float>(frame % 10) / 10.0f);
        synth.MuteSound(frame % 50 == 0);
        synth.SetFrameSkipper(frame % 2 == 0);
        synth.LateUpdate();
    }
    stop = true;
    audio.join();
    EXPECT_TRUE(wellFormed.load());
}

}  // namespace
}  // namespace Spatium
