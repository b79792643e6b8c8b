/*
 * Works out what each ad network of the remote configuration may be told about the player and
 * keeps the result by network name. The platform's ad-targeting map supplies the player's values,
 * and each network's tracking flags decide which of them it gets. The result is rebuilt on each
 * run that gets past the remote-configuration check.
 */
#include "platform/talvion/AdsManager.h"

#include <cstdint>

#include "engine/World.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/TalvionPlatform.h"

namespace TalvionAds {

namespace {

// A missing key, a value that is not an integer and one outside the int range all read as 0.
int WholeNumber(const Talvion::AnyValue& map, const char* key) {
    if (!map.contains(key) || !map[key].is_number_integer()) return 0;
    const auto value = map[key].get<long long>();
    return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int>(value);
}

}  // namespace

void AdsManager::ConfigureAdTracking() {
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    if (!platform || !platform->RemoteConfigLoaded()) return;
    ++_configured;
    const Talvion::AnyValue agl = platform->AdAGL();
    Birthday birthday;
    if (agl.is_object() && agl.contains("birthday"))
        birthday = {WholeNumber(agl, "birthdayYear"), WholeNumber(agl, "birthdayMonth"), WholeNumber(agl, "birthdayDay")};
    const int age = agl.is_object() ? WholeNumber(agl, "age") : 0;
    std::optional<std::string> gender;
    if (agl.is_object() && agl.contains("gender") && agl["gender"].is_string()) gender = agl["gender"].get<std::string>();

    // Cleared before the remote configuration is fetched, so without one the earlier targeting is
    // gone and the run still counts.
    _targeting.clear();
    Talvion::TPRemoteConfig* remote = platform->RemoteConfig();
    if (!remote) return;
    for (const auto& [name, network] : remote->AdConfigManager().NetworkConfigs()) {
        // The entry is created before the flags are looked at, so a network that tracks nothing is
        // listed too.
        NetworkTargeting& targeting = _targeting[name];
        if (network.AgeTracking) {
            // One positive part is enough: {2001, 0, 0} is passed on, {0, 0, 0} is left out.
            if (birthday.Year > 0 || birthday.Month > 0 || birthday.Day > 0) targeting.BirthDate = birthday;
            if (age >= 0) targeting.Age = age;
        }
        // An empty gender is none known.
        if (network.GenderTracking && gender && !gender->empty()) targeting.Gender = gender;
        targeting.LocationTracking = network.LocationTracking;
    }
}

void AdsManager::SetUserId(const std::string& userId) {
    GetWorld().GetPrefs().SetString(UserIdKey, userId);
}

}  // namespace TalvionAds
