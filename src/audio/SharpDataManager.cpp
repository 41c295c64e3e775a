/*
 * Turns target and player positions into sound: SendPosition normalises them, LateUpdate takes
 * their difference per axis, and Render feeds it to SoniSweep on the audio thread. Volume, mute,
 * deltas and modifiers cross between the threads as atomics, so Render takes no lock. LateUpdate
 * also plays zSound_ when the z difference changes sign. The one active instance registers with
 * the device in a late update after OnEnable and unregisters in OnDisable.
 */
#include "audio/SharpDataManager.h"

#include <algorithm>

#include "audio/AudioDevice.h"
#include "audio/PositionCalc.h"
#include "engine/core/World.h"

namespace Spatium {

SharpDataManager::SharpDataManager(double sampleRate, SceneSettings settings, std::shared_ptr<PlaybackSource> zSound)
    : frameSkipper_(settings.frameSkipper),
      useDeltasInsteadOfPositions_(settings.useDeltasInsteadOfPositions),
      roughFreq_(settings.roughFreq),
      zSound_(std::move(zSound)),
      deltaX_(settings.deltaX),
      deltaY_(settings.deltaY),
      deltaZ_(settings.deltaZ),
      modifierX_(settings.modifierX),
      modifierY_(settings.modifierY),
      modifierZ_(settings.modifierZ),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      soniSweep_(std::make_unique<SoniSweep>(settings.maxPhases)) {
    soniSweep_->SetRoughFreq(roughFreq_);
}

SharpDataManager::~SharpDataManager() {
    // Never leave the audio thread with a pointer to a gone synthesiser.
    if (registeredRenderer_ && AudioDevice::postMixRenderer() == this) AudioDevice::SetPostMixRenderer(nullptr);
    if (instance_ == this) instance_ = nullptr;
}

void SharpDataManager::Awake() {
    if (instance_ && instance_ != this) {
        DestroySelf();
        return;
    }
    instance_ = this;
    if (Engine::World* world = Engine::World::Current()) {
        sceneChanged_ = world->onSceneChanged.Subscribe([this](const std::string&) { OnActiveSceneChanged(); });
    }
}

void SharpDataManager::OnEnable() {
    // Only notes the wish to join; a duplicate turned away in Awake never gets that far.
    if (instance_ == this) wantsDevice_ = true;
}

// Joins the device at its first late update: by then the audio manager has applied this frame's
// mute rules, so a menu never hears a moment of the sonification.
void SharpDataManager::JoinDevice() {
    // Cleared before the check, so a closed or mismatched device is not tried again until the next
    // OnEnable.
    wantsDevice_ = false;
    // A device that runs at another rate than this synthesiser was made for would play it detuned.
    if (AudioDevice::IsOpen() && AudioDevice::Frequency() == static_cast<int>(sampleRate_)) {
        AudioDevice::SetPostMixRenderer(this);
        registeredRenderer_ = true;
    }
}

void SharpDataManager::OnDisable() {
    wantsDevice_ = false;
    if (registeredRenderer_) {
        // Another renderer may have taken the slot since, and it must stay registered.
        if (AudioDevice::postMixRenderer() == this) AudioDevice::SetPostMixRenderer(nullptr);
        registeredRenderer_ = false;
    }
}

void SharpDataManager::OnDestroy() {
    // Leaves the device first. A second call after an earlier OnDisable does nothing, because the
    // flags are already cleared.
    OnDisable();
    sceneChanged_.Reset();
    if (instance_ == this) instance_ = nullptr;
}

void SharpDataManager::SendPosition(Address address, glm::vec3 position, glm::vec3 referenceSize, AxisType axisType) {
    if (address != Address::Target && address != Address::Player) return;
    // This can throw, and does so before anything is stored, so the previous position survives bad
    // input.
    const glm::vec3 normalised = PositionCalc::GetPositionFromVector(axisType, position, referenceSize);
    if (address == Address::Target) {
        targetPosition_ = normalised;
    } else {
        playerPosition_ = normalised;
    }
}

// Stored at a twentieth of the setting: 0.9 becomes 0.045, and Render halves that again to 0.0225.
// LateUpdate multiplies by 20 to give the crossing sound the full 0.9.
void SharpDataManager::SendVolume(float volume) { masterVolume_.store(volume / 20.0f, std::memory_order_relaxed); }

void SharpDataManager::MuteSound(bool isMuted) { isMuted_.store(isMuted, std::memory_order_relaxed); }

// Values set here last only while useDeltasInsteadOfPositions_ is on; otherwise the next
// LateUpdate overwrites them from the positions.
void SharpDataManager::SetDeltas(double deltaX, double deltaY, double deltaZ) {
    deltaX_.store(deltaX, std::memory_order_relaxed);
    deltaY_.store(deltaY, std::memory_order_relaxed);
    deltaZ_.store(deltaZ, std::memory_order_relaxed);
}

void SharpDataManager::SetModifiers(double modifierX, double modifierY, double modifierZ) {
    modifierX_.store(modifierX, std::memory_order_relaxed);
    modifierY_.store(modifierY, std::memory_order_relaxed);
    modifierZ_.store(modifierZ, std::memory_order_relaxed);
}

void SharpDataManager::LateUpdate() {
    modframeSkip_.store(frameSkipper_ ? 2 : 1, std::memory_order_relaxed);
    if (zSound_) zSound_->SetVolume(isMuted() ? 0.0f : masterVolume() * 20.0f);
    soniSweep_->SetRoughFreq(roughFreq_);

    if (!useDeltasInsteadOfPositions_) {
        // Both positions lie in 0 to 1, so each difference lies in -1 to 1: target 0.75 and player
        // 0.5 give 0.25. An axis outside the set is 0 in both and gives 0.
        SetDeltas(static_cast<double>(targetPosition_.x) - playerPosition_.x,
                  static_cast<double>(targetPosition_.y) - playerPosition_.y,
                  static_cast<double>(targetPosition_.z) - playerPosition_.z);
    }

    // Comes after the deltas are updated, so the first rendered block already uses current
    // positions.
    if (wantsDevice_) JoinDevice();

    // Depth crossing: one sound per change of side, never over a sound still playing.
    if (zSound_ && zSound_->IsPlaying()) return;
    const double dz = deltaZ();
    // After a reset the first non-zero difference just fixes the starting side, without a sound.
    if (resetStartingPoint_) {
        if (dz != 0.0) {
            prevZWasNegative_ = dz < 0.0;
            resetStartingPoint_ = false;
        }
        return;
    }
    // Exactly 0 belongs to neither side. From a negative start, -0.1, 0, 0.1 plays once, at 0.1,
    // and resting on 0 plays nothing.
    const bool crossed = prevZWasNegative_ ? dz > 0.0 : dz < 0.0;
    if (crossed) {
        if (zSound_) zSound_->Play();
        prevZWasNegative_ = !prevZWasNegative_;
    }
}

void SharpDataManager::Render(float* buffer, int frames, int channels) noexcept {
    if (frames <= 0 || channels <= 0) return;
    const std::uint64_t clock = audioClockFrames_;
    // Advanced before the mute check, so the clock keeps counting device time through silence.
    audioClockFrames_ += static_cast<std::uint64_t>(frames);
    const int samples = frames * channels;

    // Muted: silence, and the oscillators stay where they are.
    if (isMuted_.load(std::memory_order_relaxed)) {
        std::fill(buffer, buffer + samples, 0.0f);
        return;
    }

    const double rate = sampleRate_;
    currentDspTime_ = static_cast<double>(clock) / rate;
    dataLength_ = frames;
    chunkTime_ = frames / rate;
    dspTimeStep_ = chunkTime_ / frames;

    // At least 1, since the loop takes a remainder by it.
    const int skip = std::max(1, modframeSkip_.load(std::memory_order_relaxed));
    const double dx = deltaX_.load(std::memory_order_relaxed) * modifierX_.load(std::memory_order_relaxed);
    const double dy = deltaY_.load(std::memory_order_relaxed) * modifierY_.load(std::memory_order_relaxed);
    const double dz = deltaZ_.load(std::memory_order_relaxed) * modifierZ_.load(std::memory_order_relaxed);
    const float gain = masterVolume_.load(std::memory_order_relaxed) * 0.5f;

    float value = 0.0f;
    for (int n = 0; n < frames; ++n) {
        // With a skip of 2 only even frames are computed and each odd frame repeats the value
        // before it, halving the oscillator work.
        if (n % skip == 0) {
            // The time of each frame comes from the frame count, so it never drifts over a long run.
            const double t = static_cast<double>(clock + static_cast<std::uint64_t>(n)) / rate;
            const double v = gain * soniSweep_->SumSweepers(dx, dy, dz, t);
            // NaN is the one value not equal to itself; it becomes silence, and anything else is
            // limited to -1 to 1.
            value = v == v ? static_cast<float>(std::clamp(v, -1.0, 1.0)) : 0.0f;
        }
        float* frame = buffer + static_cast<std::ptrdiff_t>(n) * channels;
        // The signal is mono, so each channel of the interleaved frame gets the same value.
        for (int c = 0; c < channels; ++c) frame[c] = value;
    }
}

}  // namespace Spatium
