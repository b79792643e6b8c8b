/*
 * Decides at each activation whether the banner is up; a switch-off takes it down unless told to
 * ignore it.
 */
#include "platform/ads/BannerAdContainer.h"

#include "platform/talvion/AdsManager.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Zidavo::Client {

void BannerAdContainer::OnActivated() {
    const auto* platform = Talvion::TalvionPlatform::Existing();
    // No platform or ads manager means no banner.
    const auto* ads = platform ? platform->AdsManager() : nullptr;
    _bannerUp = ads && ads->ShouldShowBannerAds();
}

void BannerAdContainer::OnDeactivated() {
    // Spent here, so the following switch-off counts again.
    if (_ignoreNextDeactivate) {
        _ignoreNextDeactivate = false;
        return;
    }
    _bannerUp = false;
    ++_takenDown;
}

}  // namespace Zidavo::Client
