#pragma once
// The global settings shared by the whole application: volumes, current profile, language,
// resolution, navigation and the player's data permissions.
#include <cstdint>
#include <string>

#include "core/language/Language.h"
#include "core/persistence/SettingsAsset.h"

namespace Spatium {

class GameSettings final : public SettingsAsset {
public:
    static constexpr const char* kAssetName = "GameSettings";

    // Fields in declaration order, stored under their own names.
    float SFXVolume = 0.9f;
    float PDVolume = 0.9f;
    float MusicVolume = 0.9f;
    std::string CurrentProfile;  // empty = none
    Spatium::Language Language = Spatium::Language::Undefined;
    std::int32_t ResolutionWidth = 0;  // 0 = not chosen
    std::int32_t ResolutionHeight = 0;
    bool ForceKeyboardControllerNavigation = false;
    bool KeepMouseDuringControllerUse = false;
    bool HasAskedForPermissions = false;
    bool IsDbSavingAllowed = false;
    bool IsDbSavingAllowedViaWifiOnly = false;
    bool IsDsgvoAccepted = false;
    // Every person colour of the UFO game also wears its own shape (players who confuse colours).
    bool ColorBlindPatterns = false;

    std::string AssetName() const override { return kAssetName; }
    Json ToJson() const override;
    void ReadJson(const Json& json) override;
};

}  // namespace Spatium
