#pragma once
// Something that synthesises samples on the audio thread; the audio device adds them to the mix
// of the sounds.
namespace Spatium {

class PostMixRenderer {
public:
    virtual ~PostMixRenderer() = default;
    // Writes frames * channels interleaved float samples (silence included: the buffer holds
    // garbage before). Runs on the audio thread: must not block, lock or allocate.
    virtual void Render(float* buffer, int frames, int channels) noexcept = 0;
};

}  // namespace Spatium
