#pragma once
// The ads library's component, a stand-in of the project's own on its object
// "AdsManager": no ads back end exists here. It records what ad tracking it
// would configure and answers the library's version and showing flags.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace TalvionAds {

class AdsManager : public Engine::Component {
    ENGINE_CLASS(AdsManager, Engine::Component)
public:
    static constexpr const char* ObjectName = "AdsManager";
    static constexpr const char* UserIdKey = "Talvion.AdsUserId";

    // What the set-up hands one ad network: the player's birthday and age
    // where the network may track age, the gender where it may track gender,
    // and always its location-tracking choice.
    struct Birthday {
        int Year = 0, Month = 0, Day = 0;
        bool operator==(const Birthday&) const = default;
    };
    struct NetworkTargeting {
        std::optional<Birthday> BirthDate;
        std::optional<int> Age;
        std::optional<std::string> Gender;
        bool LocationTracking = false;
        bool operator==(const NetworkTargeting&) const = default;
    };

    // Does nothing until the platform's remote configuration has called back;
    // then reads the platform's ad-targeting map and configures every ad
    // network of the remote configuration with it (counted once).
    void ConfigureAdTracking();
    void SetUserId(const std::string& userId);
    std::string GetAdsSDKVersion() const { return "5.5.1"; }
    bool IsIncentivizedShowing() const { return false; }
    bool IsInterstitialShowing() const { return false; }
    bool IsOfferWallShowing() const { return false; }
    // No banner network here: screens never make room for a banner.
    bool ShouldShowBannerAds() const { return false; }

    int ConfiguredTimes() const { return _configured; }
    // The last configuration, by network name.
    const std::map<std::string, NetworkTargeting>& Targeting() const { return _targeting; }

private:
    int _configured = 0;
    std::map<std::string, NetworkTargeting> _targeting;
};

}  // namespace TalvionAds
