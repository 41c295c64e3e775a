/*
 * Maps the settings fields to JSON keys and back. ReadJson fills a copy and assigns it to the
 * object as its last step, so an exception from a bad field leaves the current settings as they
 * were. Both methods list the keys by hand: a new field needs a line in each, or its value does
 * not survive a restart.
 */
#include "core/persistence/GameSettings.h"

namespace Spatium {

SettingsAsset::Json GameSettings::ToJson() const {
    Json json = Json::object();
    RunDataJson::WriteFloat(json, "SFXVolume", SFXVolume);
    RunDataJson::WriteFloat(json, "PDVolume", PDVolume);
    RunDataJson::WriteFloat(json, "MusicVolume", MusicVolume);
    json["CurrentProfile"] = CurrentProfile;
    // Stored as a number, which makes the values of the Language enumerators part of the file
    // format.
    json["Language"] = static_cast<std::int32_t>(Language);
    json["ResolutionWidth"] = ResolutionWidth;
    json["ResolutionHeight"] = ResolutionHeight;
    json["ForceKeyboardControllerNavigation"] = ForceKeyboardControllerNavigation;
    json["KeepMouseDuringControllerUse"] = KeepMouseDuringControllerUse;
    json["HasAskedForPermissions"] = HasAskedForPermissions;
    json["IsDbSavingAllowed"] = IsDbSavingAllowed;
    json["IsDbSavingAllowedViaWifiOnly"] = IsDbSavingAllowedViaWifiOnly;
    json["IsDsgvoAccepted"] = IsDsgvoAccepted;
    json["ColorBlindPatterns"] = ColorBlindPatterns;
    return json;
}

void GameSettings::ReadJson(const Json& json) {
    using RunDataJson::Read;
    RunDataJson::RequireObject(json, kAssetName);
    // Starting from the current values, a field that Read leaves unset keeps what it had.
    GameSettings copy = *this;
    Read(json, "SFXVolume", copy.SFXVolume);
    Read(json, "PDVolume", copy.PDVolume);
    Read(json, "MusicVolume", copy.MusicVolume);
    Read(json, "CurrentProfile", copy.CurrentProfile);
    // Read as an integer so the range can be tested before the cast. Undefined is the highest
    // number accepted, so a new language needs a value below it.
    std::int32_t language = static_cast<std::int32_t>(copy.Language);
    Read(json, "Language", language);
    if (language < 0 || language > static_cast<std::int32_t>(Spatium::Language::Undefined)) {
        Tarvex::Persistence::JsonFields::Fail("Language", "not a language");
    }
    copy.Language = static_cast<Spatium::Language>(language);
    Read(json, "ResolutionWidth", copy.ResolutionWidth);
    Read(json, "ResolutionHeight", copy.ResolutionHeight);
    Read(json, "ForceKeyboardControllerNavigation", copy.ForceKeyboardControllerNavigation);
    Read(json, "KeepMouseDuringControllerUse", copy.KeepMouseDuringControllerUse);
    Read(json, "HasAskedForPermissions", copy.HasAskedForPermissions);
    Read(json, "IsDbSavingAllowed", copy.IsDbSavingAllowed);
    Read(json, "IsDbSavingAllowedViaWifiOnly", copy.IsDbSavingAllowedViaWifiOnly);
    Read(json, "IsDsgvoAccepted", copy.IsDsgvoAccepted);
    Read(json, "ColorBlindPatterns", copy.ColorBlindPatterns);
    *this = copy;
}

}  // namespace Spatium
