#pragma once
// The one SDL_mixer output device: 32-bit float samples, one mixer channel per named sound, and
// a post-mix hook in which a synthesiser adds its signal on the audio thread. Headless runs never
// open it; everything above works without it. Main thread only, apart from the hook.
#include <string>

#include "audio/PostMixRenderer.h"

namespace Spatium {

class AudioDevice {
public:
    struct Format {
        int frequency = 48000;
        int channels = 2;
        int chunkFrames = 1024;  // frames per device buffer
    };

    // Starts SDL's audio subsystem and opens the mixer. False, with a one-line reason, when no
    // device can be opened (the game then runs silent). Opening an open device does nothing.
    static bool Open(std::string& error, Format format);
    static bool Open(std::string& error) { return Open(error, Format{}); }
    // Stops every sound and the hook and closes the device.
    static void Close();
    static bool IsOpen();
    // Counts the openings: a channel or clip from an earlier opening must not reach the mixer.
    static int Generation();

    // The format obtained when opening (the device may change rate and channel count).
    static int Frequency();
    static int Channels();

    // The synthesiser whose samples are added after the sounds are mixed; null removes it. When
    // this returns, the audio thread is no longer inside the previous renderer.
    static void SetPostMixRenderer(PostMixRenderer* renderer);
    static PostMixRenderer* postMixRenderer();

    // A mixer channel of its own for one sound; released channels are reused.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
};

}  // namespace Spatium
