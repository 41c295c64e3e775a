/*
 * Turns a table of sounds into playable sources in Awake and looks them up by name for the play,
 * stop, pitch and volume calls. Update is where the mute flags, focus, pause and volume settings
 * meet: it pushes the result as decibels into the mixer, whose listeners rescale their channels,
 * and as a linear volume and a mute flag into the PDManager child. SDL events only set flags that
 * the next Update reads. CreateAudioManagerObject depends on its order: device, synthesiser,
 * manager, then the link between the last two.
 */
#include "audio/AudioManager.h"

#include <SDL.h>

#include "audio/AudioClip.h"
#include "audio/AudioDevice.h"
#include "audio/MixerSource.h"
#include "audio/SharpDataManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"

namespace Spatium {
namespace {

void WarnNotFound(std::string_view name) { Engine::Log::Warning("Sound: " + std::string(name) + " not found!"); }

}  // namespace

AudioManager::AudioManager(std::vector<Sound> sounds, std::filesystem::path soundsFolder)
    : sounds_(std::move(sounds)), soundsFolder_(std::move(soundsFolder)) {}

AudioManager::~AudioManager() {
    // A duplicate that goes away must not clear the pointer to the manager still in use.
    if (instance_ == this) instance_ = nullptr;
}

void AudioManager::Awake() {
    if (instance_ && instance_ != this) {
        // Leaving here means a duplicate has no sources, holds no mixer channels and does not
        // listen to SDL events.
        DestroySelf();
        return;
    }
    instance_ = this;
    MakeSources();
    pdManager_ = gameObject()->GetComponentInChildren<PDManager>(true);

    if (Engine::App* app = Engine::App::Current()) {
        // The handler captures this, so the subscription must not outlive the component; OnDestroy
        // resets it.
        sdlEvents_ = app->onSdlEvent.Subscribe([this](const SDL_Event& e) {
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) OnApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) OnApplicationFocus(false);
            } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                OnApplicationPause(true);
            } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
                OnApplicationPause(false);
            }
        });
    }
}

// Gives every table entry a non-null source. Without an open device no file is read and no warning
// is logged; with one, a clip that fails to load costs only that sound, which becomes a
// SilentSource.
void AudioManager::MakeSources() {
    for (Sound& s : sounds_) {
        std::shared_ptr<AudioClip> clip;
        if (AudioDevice::IsOpen()) {
            std::string error;
            clip = AudioClip::Load(soundsFolder_ / s.Clip, error);
            if (!clip) Engine::Log::Warning("Sound " + s.Name + ": " + error);
        }
        if (clip) {
            s.Source = std::make_shared<MixerSource>(audioMixer_, s.MixerGroup, std::move(clip), s.Loop);
        } else {
            s.Source = std::make_shared<SilentSource>();
        }
        s.Source->SetVolume(s.Volume);
        s.Source->SetPitch(s.Pitch);
    }
}

void AudioManager::Update() {
    // A duplicate has no say in the mixer or the mute state while it waits to be removed.
    if (instance_ != this) return;
    const AudioVolumes volumes = volumeSource_ ? volumeSource_() : AudioVolumes{};
    if (hasFocus_ && !isPaused_) {
        const std::optional<bool> gamePlaying = gamePlayingSource_ ? gamePlayingSource_() : std::nullopt;
        // The sonification needs a definite yes: no source, or a source that answers nullopt,
        // counts as not playing and mutes it. The mixer groups below depend on the player's mute
        // alone, so music and effects go on in menus.
        const bool mute = gameModeMutedSonification_ || playerMutedSound_ || !gamePlaying.value_or(false);
        mutePDSound_ = mute;
        if (pdManager_) {
            pdManager_->MuteSound(mute);
            pdManager_->SendVolume(volumes.PDVolume);
        }
        // Settings are linear and the mixer wants decibels: 0.9 becomes about -0.9 dB, and 0
        // becomes -80 dB. Setting this every frame is cheap, as the mixer tells its listeners only
        // when the value changes.
        audioMixer_->SetFloat("SFXVolume", playerMutedSound_ ? AudioMixer::kMinDecibel : VolumeToDecibel(volumes.SFXVolume));
        audioMixer_->SetFloat("MusicVolume", playerMutedSound_ ? AudioMixer::kMinDecibel : VolumeToDecibel(volumes.MusicVolume));
    } else {
        // Without focus or while paused everything is silenced, but mutePDSound_ keeps its last
        // value. The next active frame restores the levels from the settings.
        if (pdManager_) pdManager_->MuteSound(true);
        audioMixer_->SetFloat("SFXVolume", AudioMixer::kMinDecibel);
        audioMixer_->SetFloat("MusicVolume", AudioMixer::kMinDecibel);
    }
}

void AudioManager::OnDestroy() {
    // Done before the instance check so that a duplicate drops its subscription as well.
    sdlEvents_.Reset();
    if (instance_ != this) return;
    for (Sound& s : sounds_) {
        // The synthesiser shares the depth-crossing source, so dropping the table alone would not
        // be certain to end that sound.
        if (s.Source) s.Source->Stop();
    }
    instance_ = nullptr;
}

// The pointer leads into sounds_ and holds only while that vector is neither resized nor replaced.
// Of two entries with the same name, the later one can't be reached.
Sound* AudioManager::FindSound(std::string_view name) {
    for (Sound& s : sounds_) {
        if (s.Name == name) return &s;
    }
    return nullptr;
}

Sound* AudioManager::SourcedSound(std::string_view name) {
    Sound* s = FindSound(name);
    // Sources exist only after Awake, so a known name used before that gives the same warning as
    // an unknown one.
    if (!s || !s->Source) {
        WarnNotFound(name);
        return nullptr;
    }
    return s;
}

void AudioManager::PlaySound(std::string_view sound) {
    Sound* s = SourcedSound(sound);
    if (!s) return;
    // The table's values are put back before each start, so changes made by ChangePitchOfSound and
    // ChangeVolumeOfSound last only until the sound is played again. The pitch must be set before
    // Play, which picks the resampled clip by it.
    s->Source->SetVolume(s->Volume);
    s->Source->SetPitch(s->Pitch);
    s->Source->Play();
}

void AudioManager::StopSound(std::string_view sound) {
    if (Sound* s = SourcedSound(sound)) s->Source->Stop();
}

void AudioManager::ChangePitchOfSound(std::string_view sound, float pitch) {
    if (Sound* s = SourcedSound(sound)) s->Source->SetPitch(pitch);
}

void AudioManager::ChangeVolumeOfSound(std::string_view sound, float volume) {
    if (Sound* s = SourcedSound(sound)) s->Source->SetVolume(volume);
}

void AudioManager::UpdatePosition(Address address, glm::vec3 position, glm::vec3 reference, AxisType axisType) {
    // With SharpDataManager as the receiver, a position outside the reference or a size of 0 or
    // below throws through this call.
    if (pdManager_) pdManager_->SendPosition(address, position, reference, axisType);
}

std::filesystem::path SoundsFolder() {
#ifdef SPATIUM_GENERATED_SOUNDS_DIR
    return Engine::AppServices::GeneratedAssetsFolder("sounds", SPATIUM_GENERATED_SOUNDS_DIR);
#else
    return Engine::AppServices::GeneratedAssetsFolder("sounds", nullptr);
#endif
}

Engine::GameObject* CreateAudioManagerObject(Engine::Transform* parent, const std::filesystem::path& soundsFolder) {
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    // The running game opens the device here; headless runs and tests (no app, or a device they
    // opened themselves) are left as they are.
    if (Engine::App* app = Engine::App::Current(); app && !app->headless() && !AudioDevice::IsOpen()) {
        std::string error;
        // A failed open is not fatal: MakeSources then finds no device and uses silent sources.
        if (!AudioDevice::Open(error)) Engine::Log::Warning("Audio: " + error + "; the game runs silent");
    }
    Engine::GameObject* root = world->CreateObject("AudioManager", parent);
    Engine::GameObject* child = world->CreateObject("Sonification", root->transform());
    // The synthesiser joins the device only if the two rates match, so the rate is read after the
    // attempt to open it.
    const double rate = AudioDevice::IsOpen() ? AudioDevice::Frequency() : SharpDataManager::kDefaultSampleRate;
    // Added before the manager, whose Awake searches the children for it.
    auto* synth = child->AddComponent<SharpDataManager>(rate);
    auto* manager = root->AddComponent<AudioManager>(DefaultSoundTable(), soundsFolder);
    // The source is made in the manager's Awake, so it can be handed over only after the manager
    // has been added.
    if (Sound* depth = manager->FindSound(SoundNames::DepthCrossing)) synth->SetZSound(depth->Source);
    return root;
}

}  // namespace Spatium
