#pragma once
// The sonification synthesiser. The main thread sends positions, volume and mute state and works out
// the deltas and the depth crossings once per frame (LateUpdate); the audio thread renders samples
// from those values (Render). Everything the two threads share is an atomic; the generator and its
// oscillators belong to the audio thread (apart from their roughness frequency).
#include <atomic>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "audio/PDManager.h"
#include "audio/PlaybackSource.h"
#include "audio/PostMixRenderer.h"
#include "audio/SoniSweep.h"
#include "engine/core/Event.h"

namespace Spatium {

// The values a scene sets on the synthesiser.
struct SonificationSceneSettings {
    bool frameSkipper = false;
    bool useDeltasInsteadOfPositions = false;
    double deltaX = 1, deltaY = 0, deltaZ = 0;
    double modifierX = 0.1, modifierY = -0.5, modifierZ = -0.5;
    int maxPhases = 12;
    double roughFreq = 30;
};

class SharpDataManager : public PDManager, public PostMixRenderer {
public:
    using SceneSettings = SonificationSceneSettings;

    static constexpr double kDefaultSampleRate = 48000.0;

    // The generator is made here, before any audio thread can render: rendering never has to
    // create it, and the main thread can set its roughness frequency from the first frame.
    // zSound (the depth-crossing sound) may be null. sampleRate must be the rate of the device
    // that renders it (AudioDevice::Frequency()).
    explicit SharpDataManager(double sampleRate = kDefaultSampleRate, SceneSettings settings = {},
                              std::shared_ptr<PlaybackSource> zSound = nullptr);
    ~SharpDataManager() override;

    static SharpDataManager* instance() { return instance_; }

    // PDManager
    void SendPosition(Address address, glm::vec3 position, glm::vec3 referenceSize, AxisType axisType) override;
    void SendVolume(float volume) override;
    void MuteSound(bool isMuted) override;

    // Component: registers as the instance and, from its first late update, as the renderer of the
    // open audio device; listens for scene changes.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // After all other updates: works out the deltas and sounds the depth crossings.
    void LateUpdate() override;

    // A new scene starts without a crossing: the next non-zero deltaZ only sets the reference sign.
    void OnActiveSceneChanged() { resetStartingPoint_ = true; }

    // Audio thread.
    void Render(float* buffer, int frames, int channels) noexcept override;

    // Scene fields (main thread).
    bool frameSkipper() const { return frameSkipper_; }
    void SetFrameSkipper(bool value) { frameSkipper_ = value; }
    bool useDeltasInsteadOfPositions() const { return useDeltasInsteadOfPositions_; }
    void SetUseDeltasInsteadOfPositions(bool value) { useDeltasInsteadOfPositions_ = value; }
    // Only meaningful with useDeltasInsteadOfPositions; otherwise LateUpdate overwrites them.
    void SetDeltas(double deltaX, double deltaY, double deltaZ);
    void SetModifiers(double modifierX, double modifierY, double modifierZ);
    double roughFreq() const { return roughFreq_; }
    void SetRoughFreq(double value) { roughFreq_ = value; }
    void SetZSound(std::shared_ptr<PlaybackSource> zSound) { zSound_ = std::move(zSound); }
    PlaybackSource* zSound() const { return zSound_.get(); }

    // State, for the audio manager and tests.
    bool isMuted() const { return isMuted_.load(std::memory_order_relaxed); }
    float masterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }
    int modframeSkip() const { return modframeSkip_.load(std::memory_order_relaxed); }
    double deltaX() const { return deltaX_.load(std::memory_order_relaxed); }
    double deltaY() const { return deltaY_.load(std::memory_order_relaxed); }
    double deltaZ() const { return deltaZ_.load(std::memory_order_relaxed); }
    glm::vec3 playerPosition() const { return playerPosition_; }
    glm::vec3 targetPosition() const { return targetPosition_; }
    bool prevZWasNegative() const { return prevZWasNegative_; }
    bool resetStartingPoint() const { return resetStartingPoint_; }
    double sampleRate() const { return sampleRate_; }

    // Audio clock, in frames rendered since start. Set it only while no audio thread renders (tests
    // and benchmarks start it hours in).
    void SetAudioClockFrames(std::uint64_t frames) { audioClockFrames_ = frames; }
    std::uint64_t audioClockFrames() const { return audioClockFrames_; }
    // Values of the last rendered buffer (audio thread; read them only when it is idle).
    double currentDspTime() const { return currentDspTime_; }
    double dataLength() const { return dataLength_; }
    double chunkTime() const { return chunkTime_; }
    double dspTimeStep() const { return dspTimeStep_; }
    const SoniSweep& soniSweep() const { return *soniSweep_; }

private:
    void JoinDevice();

    static inline SharpDataManager* instance_ = nullptr;

    // Main thread only.
    bool frameSkipper_;
    bool useDeltasInsteadOfPositions_;
    double roughFreq_;
    glm::vec3 playerPosition_{0.0f};
    glm::vec3 targetPosition_{0.0f};
    bool prevZWasNegative_ = false;
    bool resetStartingPoint_ = true;
    std::shared_ptr<PlaybackSource> zSound_;
    Engine::Subscription sceneChanged_;
    bool registeredRenderer_ = false;
    bool wantsDevice_ = false;

    // Written by the main thread, read by the audio thread.
    std::atomic<bool> isMuted_{false};
    std::atomic<int> modframeSkip_{1};
    std::atomic<float> masterVolume_{0.5f};
    std::atomic<double> deltaX_, deltaY_, deltaZ_;
    std::atomic<double> modifierX_, modifierY_, modifierZ_;

    // Audio thread only (fixed before it starts: sampleRate_, the generator object).
    const double sampleRate_;
    std::unique_ptr<SoniSweep> soniSweep_;
    std::uint64_t audioClockFrames_ = 0;
    double dataLength_ = 0, chunkTime_ = 0, dspTimeStep_ = 0, currentDspTime_ = 0;
};

}  // namespace Spatium
