#pragma once
// A sound recording decoded into the open device's format (float samples, the device's rate and
// channels). Needs an open AudioDevice.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Spatium {

class AudioClip {
public:
    // The clip of a WAV file, or null with a one-line reason when it cannot be read or no device
    // is open.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    Mix_Chunk* chunk() const { return chunk_; }
    // Interleaved samples and their frame count.
    const float* samples() const;
    int frames() const;
    int channels() const { return channels_; }

    // A copy of the recording played at the given speed (linear interpolation); null for a speed
    // of 0 or below.
    std::shared_ptr<AudioClip> Resampled(float pitch) const;
    // A copy from the given frame to the end; with wrap, the frames before it follow, so a loop
    // can go on from the middle without a seam.
    std::shared_ptr<AudioClip> From(int firstFrame, bool wrap) const;

private:
    AudioClip(Mix_Chunk* chunk, int channels);
    AudioClip(std::vector<float> samples, int channels);

    Mix_Chunk* chunk_ = nullptr;
    std::vector<float> samples_;  // resampled clips: the chunk points into these
    int channels_;
    int generation_;  // the device opening the samples were decoded for
};

}  // namespace Spatium
