/*
 * Holds decoded sound as an SDL_mixer chunk and derives new clips from it. A loaded clip's samples
 * belong to the chunk; a derived clip keeps them in its own vector and the chunk only points
 * there. Each clip remembers the device opening it was made under, which its destructor needs to
 * decide whether mixer channels may still be touched. Deriving never changes the source clip.
 */
#include "audio/AudioClip.h"

#include <cmath>

#include <SDL_mixer.h>

#include "audio/AudioDevice.h"

namespace Spatium {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string& error) {
    if (!AudioDevice::IsOpen()) {
        error = "no audio device is open";
        return nullptr;
    }
    // SDL_mixer converts to the open device's format while loading, which is why the samples can
    // be read as floats later.
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        error = "cannot read " + file.string() + " (" + Mix_GetError() + ")";
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, AudioDevice::Channels()));
}

AudioClip::AudioClip(Mix_Chunk* chunk, int channels)
    : chunk_(chunk), channels_(channels), generation_(AudioDevice::Generation()) {}

AudioClip::AudioClip(std::vector<float> samples, int channels)
    : samples_(std::move(samples)), channels_(channels), generation_(AudioDevice::Generation()) {
    // The vector must not be resized after this, as the chunk holds its raw address. If no chunk
    // comes back, samples() gives null and frames() 0.
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples_.data()),
                               static_cast<Uint32>(samples_.size() * sizeof(float)));
}

AudioClip::~AudioClip() {
    if (!chunk_) return;
    // A chunk still playing on a channel must stop before its samples go. A closed device has
    // no channels any more.
    if (AudioDevice::IsOpen() && AudioDevice::Generation() == generation_) {
        // An argument of -1 only asks for the channel count.
        for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c) {
            if (Mix_Playing(c) && Mix_GetChunk(c) == chunk_) Mix_HaltChannel(c);
        }
    }
    Mix_FreeChunk(chunk_);
}

const float* AudioClip::samples() const { return chunk_ ? reinterpret_cast<const float*>(chunk_->abuf) : nullptr; }

int AudioClip::frames() const {
    if (!chunk_ || channels_ <= 0) return 0;
    // Bytes to floats to frames: 8000 bytes in stereo are 2000 floats, so 1000 frames.
    return static_cast<int>(chunk_->alen / sizeof(float)) / channels_;
}

std::shared_ptr<AudioClip> AudioClip::Resampled(float pitch) const {
    const int inFrames = frames();
    // Written as a negation so that NaN is refused too.
    if (!(pitch > 0.0f) || inFrames == 0) return nullptr;
    // Rounded up to keep the tail: 1000 frames at pitch 1.5 give 667.
    const auto outFrames = static_cast<std::size_t>(std::ceil(inFrames / static_cast<double>(pitch)));
    const auto ch = static_cast<std::size_t>(channels_);
    std::vector<float> out(outFrames * ch);
    const float* in = samples();
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * pitch;
        const auto i0 = static_cast<std::size_t>(pos);
        // Past the last frame there is no neighbour, so it is held: 4 frames at pitch 0.5 give 8,
        // and the eighth, at position 3.5, mixes frame 3 with itself.
        const std::size_t i1 = std::min(i0 + 1, static_cast<std::size_t>(inFrames - 1));
        const double frac = pos - static_cast<double>(i0);
        for (std::size_t c = 0; c < ch; ++c) {
            const double a = in[std::min(i0, static_cast<std::size_t>(inFrames - 1)) * ch + c];
            const double b = in[i1 * ch + c];
            out[i * ch + c] = static_cast<float>(a + (b - a) * frac);
        }
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(out), channels_));
}

std::shared_ptr<AudioClip> AudioClip::From(int firstFrame, bool wrap) const {
    const int total = frames();
    if (firstFrame < 0 || firstFrame >= total) return nullptr;
    const auto ch = static_cast<std::size_t>(channels_);
    const float* in = samples();
    std::vector<float> out(in + static_cast<std::size_t>(firstFrame) * ch, in + static_cast<std::size_t>(total) * ch);
    // With 10 frames and a start at 4, the copy runs 4 to 9, then 0 to 3.
    if (wrap) out.insert(out.end(), in, in + static_cast<std::size_t>(firstFrame) * ch);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(out), channels_));
}

}  // namespace Spatium
