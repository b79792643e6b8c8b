#pragma once
// The ads library's component, a stand-in of the project's own on its object
// "AdsManager": no ads back end exists here. It records what ad tracking it
// would configure and answers the library's version and showing flags.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace TalvionAds {

class AdsManager : public Engine::Component {
    ENGINE_CLASS(AdsManager, Engine::Component)
public:
    static constexpr const char* ObjectName = "AdsManager";
    static constexpr const char* UserIdKey = "Talvion.AdsUserId";

    // Does nothing until the platform's remote configuration has called back;
    // then counts one configuration.
    void ConfigureAdTracking();
    void SetUserId(const std::string& userId);
    std::string GetAdsSDKVersion() const { return "5.5.1"; }
    bool IsIncentivizedShowing() const { return false; }
    bool IsInterstitialShowing() const { return false; }
    bool IsOfferWallShowing() const { return false; }
    // No banner network here: screens never make room for a banner.
    bool ShouldShowBannerAds() const { return false; }

    int ConfiguredTimes() const { return _configured; }

private:
    int _configured = 0;
};

}  // namespace TalvionAds
