#pragma once
// Plays the named sounds and the music, applies the player's volumes every frame, forwards
// positions to the sonification and mutes it whenever no game is being played. One shared
// instance; a second one removes itself. Works without an audio device (headless): then every
// source is silent and only the bookkeeping runs.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/Address.h"
#include "audio/AudioMixer.h"
#include "audio/AudioVolumes.h"
#include "audio/AxisType.h"
#include "audio/PDManager.h"
#include "audio/Sound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class GameObject;
class Transform;
}

namespace Spatium {

class AudioManager : public Engine::Component {
public:
    // Reads the player's volumes; called every frame.
    using VolumeSource = std::function<AudioVolumes()>;
    // Whether the in-game menu reports a game being played; none when there is no in-game menu
    // (no game scene).
    using GamePlayingSource = std::function<std::optional<bool>()>;

    // soundsFolder holds the recordings named in the table.
    AudioManager(std::vector<Sound> sounds, std::filesystem::path soundsFolder);
    ~AudioManager() override;

    static AudioManager* Instance() { return instance_; }

    // Makes the sources of the table and finds the synthesiser among the children.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlaySound(std::string_view sound);
    void StopSound(std::string_view sound);
    void ChangePitchOfSound(std::string_view sound, float pitch);
    void ChangeVolumeOfSound(std::string_view sound, float volume);
    void UpdatePosition(Address address, glm::vec3 position, glm::vec3 reference, AxisType axisType);

    bool GameModeMutedSonification() const { return gameModeMutedSonification_; }
    void SetGameModeMutedSonification(bool value) { gameModeMutedSonification_ = value; }
    bool PlayerMutedSound() const { return playerMutedSound_; }
    void SetPlayerMutedSound(bool value) { playerMutedSound_ = value; }

    // Wiring for the layers above.
    void SetVolumeSource(VolumeSource source) { volumeSource_ = std::move(source); }
    void SetGamePlayingSource(GamePlayingSource source) { gamePlayingSource_ = std::move(source); }

    // Focus and pause as the platform reports them; they take effect in the next frame.
    void OnApplicationFocus(bool hasFocus) { hasFocus_ = hasFocus; }
    void OnApplicationPause(bool isPaused) { isPaused_ = isPaused; }

    // The first entry with this exact name, or null.
    Sound* FindSound(std::string_view name);
    const AudioMixer& audioMixer() const { return *audioMixer_; }
    PDManager* pdManager() const { return pdManager_; }
    bool mutePDSound() const { return mutePDSound_; }
    bool hasFocus() const { return hasFocus_; }
    bool isPaused() const { return isPaused_; }

private:
    Sound* SourcedSound(std::string_view name);
    void MakeSources();

    static inline AudioManager* instance_ = nullptr;

    std::vector<Sound> sounds_;
    std::filesystem::path soundsFolder_;
    std::shared_ptr<AudioMixer> audioMixer_ = std::make_shared<AudioMixer>();
    PDManager* pdManager_ = nullptr;
    VolumeSource volumeSource_;
    GamePlayingSource gamePlayingSource_;
    Engine::Subscription sdlEvents_;
    bool mutePDSound_ = false;
    bool hasFocus_ = true;
    bool isPaused_ = false;
    bool gameModeMutedSonification_ = false;
    bool playerMutedSound_ = false;
};

// The folder of the recordings: "sounds" in the streaming-assets folder when it is there, else
// the one the build wrote.
std::filesystem::path SoundsFolder();

// The audio manager's object "AudioManager" with the game's sound table and the synthesiser as its
// child "Sonification", wired to the depth-crossing sound; under parent when given (the shared
// managers' object, which is kept across scenes). In a running app that is not headless it first
// opens the audio device if nobody has.
Engine::GameObject* CreateAudioManagerObject(Engine::Transform* parent = nullptr,
                                             const std::filesystem::path& soundsFolder = SoundsFolder());

}  // namespace Spatium
