/*
 * Keeps the one mixer device and shares out its channels. Opening settles the format, sizes the
 * block buffer and empties the channel list; after that the main thread acquires and releases
 * channels, while the audio thread runs PostMix to add the renderer's signal to the finished mix.
 * Both sides use the same state, so fields that PostMix reads may change only while its hook is
 * off. Closing resets all but the opening count and the block buffer.
 */
#include "audio/AudioDevice.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

namespace Spatium {
namespace {

struct DeviceState {
    bool open = false;
    int generation = 0;
    int frequency = 0;
    int channels = 0;
    PostMixRenderer* renderer = nullptr;  // changed only while the hook is off
    std::vector<float> scratch;           // the renderer's block, sized when opening
    int allocatedChannels = 0;
    std::vector<int> freeChannels;
};

// The hook is given this object's address, so it has to stay in one place for the whole run.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// Audio thread. Renders in blocks of the scratch buffer, so no buffer size SDL may hand us needs
// an allocation here.
void PostMix(void* udata, Uint8* stream, int len) {
    auto* state = static_cast<DeviceState*>(udata);
    PostMixRenderer* renderer = state->renderer;
    if (!renderer || state->channels <= 0) return;
    auto* out = reinterpret_cast<float*>(stream);
    const int channels = state->channels;
    int frames = len / static_cast<int>(sizeof(float)) / channels;
    // Open makes the buffer at least 256 frames long, so this is above zero and the loop ends. A
    // stream of 2048 frames with blocks of 1024 takes two passes.
    const int blockFrames = static_cast<int>(state->scratch.size()) / channels;
    float* scratch = state->scratch.data();
    while (frames > 0) {
        const int n = std::min(frames, blockFrames);
        // The renderer must write all n * channels samples: the buffer is not cleared between
        // blocks, and leftovers would sound again.
        renderer->Render(scratch, n, channels);
        // The sum can leave the valid range: 0.8 + 0.5 is held at 1.0.
        for (int i = 0; i < n * channels; ++i) out[i] = std::clamp(out[i] + scratch[i], -1.0f, 1.0f);
        out += n * channels;
        frames -= n;
    }
}

}  // namespace

bool AudioDevice::Open(std::string& error, Format format) {
    DeviceState& state = State();
    // The first format stays; another one asked for while open is ignored.
    if (state.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start the audio subsystem (") + SDL_GetError() + ")";
        return false;
    }
    // Float samples are what the synthesiser writes; rate and channels may follow the device.
    if (Mix_OpenAudioDevice(format.frequency, AUDIO_F32SYS, format.channels, format.chunkFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = std::string("cannot open the audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 sampleFormat = 0;
    // The device may have changed rate and channel count, so the obtained values are stored, not
    // the requested ones.
    Mix_QuerySpec(&frequency, &sampleFormat, &channels);
    if (sampleFormat != AUDIO_F32SYS || channels <= 0) {
        error = "the audio device gave no float output";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.frequency = frequency;
    state.channels = channels;
    state.scratch.assign(static_cast<std::size_t>(std::max(format.chunkFrames, 256) * channels), 0.0f);
    // Zero drops the mixer's default channels, so the first AcquireChannel call creates them.
    state.allocatedChannels = Mix_AllocateChannels(0);
    state.freeChannels.clear();
    for (int c = state.allocatedChannels - 1; c >= 0; --c) state.freeChannels.push_back(c);
    state.renderer = nullptr;
    state.open = true;
    // The first opening is number 1, and Close leaves the count alone, so clips from an earlier
    // opening stay recognisable.
    ++state.generation;
    return true;
}

void AudioDevice::Close() {
    DeviceState& state = State();
    if (!state.open) return;
    // Taken off first, so the audio thread has left the renderer before its pointer and the format
    // are cleared.
    Mix_SetPostMix(nullptr, nullptr);
    state.renderer = nullptr;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.open = false;
    state.frequency = 0;
    state.channels = 0;
    state.allocatedChannels = 0;
    state.freeChannels.clear();
}

bool AudioDevice::IsOpen() { return State().open; }
int AudioDevice::Generation() { return State().generation; }
int AudioDevice::Frequency() { return State().frequency; }
int AudioDevice::Channels() { return State().channels; }

void AudioDevice::SetPostMixRenderer(PostMixRenderer* renderer) {
    DeviceState& state = State();
    if (!state.open) return;
    // Mix_SetPostMix takes the device lock, so once the hook is off the audio thread has left it
    // and the renderer can change without the audio thread ever taking a lock of ours.
    Mix_SetPostMix(nullptr, nullptr);
    state.renderer = renderer;
    if (renderer) Mix_SetPostMix(&PostMix, &state);
}

PostMixRenderer* AudioDevice::postMixRenderer() { return State().renderer; }

int AudioDevice::AcquireChannel() {
    DeviceState& state = State();
    if (!state.open) return -1;
    if (state.freeChannels.empty()) {
        const int before = state.allocatedChannels;
        // Grows 0, 8, 16, 32 and so on; channels already handed out keep their numbers.
        state.allocatedChannels = Mix_AllocateChannels(std::max(8, before * 2));
        // Pushed from the highest down, so the lowest new number is taken from the back first: 8
        // when growing from 8 to 16.
        for (int c = state.allocatedChannels - 1; c >= before; --c) state.freeChannels.push_back(c);
    }
    const int channel = state.freeChannels.back();
    state.freeChannels.pop_back();
    return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
    DeviceState& state = State();
    if (!state.open || channel < 0) return;
    // Halted before it goes back on the list, so the next owner gets a silent channel. Release
    // each channel once, or two sounds would share it.
    Mix_HaltChannel(channel);
    state.freeChannels.push_back(channel);
}

}  // namespace Spatium
