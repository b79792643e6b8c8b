#pragma once
// The stand-in for the ads layer, which this client has not: no interstitial
// is ever due, and a rewarded video is ready only while the run has turned
// videos on (":rewardedvideo on|off" in a development build's terminal, or
// SetVideosOn). A video shown then is watched at once, whatever its context
// ("TournamentEntry", "BonusRoll", ...): the completion runs before the call
// returns, with true. Every change of availability raises
// AdsAvailabilityChangedEvent, so screens offering a video look again.
//
// The offer wall stands in the same way: loaded while the run says so
// (":offerwall on|off", or SetOfferwallLoaded); showing it spends it, as the
// ads layer's wall is loaded again only by its own next fill.
//
//   auto ads = std::make_shared<RewardedVideoStandIn>();
//   CommonServiceFactory::Register<IGameplayAds>(ads);
//   ads->SetVideosOn(true);
//
// Main thread.
#include <functional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "gameplay/ports/BoardScreenPorts.h"

namespace Zidavo::Client {

class RewardedVideoStandIn final : public IGameplayAds, public Duvevoze::Common::ICommandHandler {
public:
    // `developerCommand`: offer ":rewardedvideo" while this lives.
    explicit RewardedVideoStandIn(bool developerCommand = false);
    ~RewardedVideoStandIn() override;
    RewardedVideoStandIn(const RewardedVideoStandIn&) = delete;
    RewardedVideoStandIn& operator=(const RewardedVideoStandIn&) = delete;

    bool VideosOn() const { return _videosOn; }
    // Raises AdsAvailabilityChangedEvent when the setting changes.
    void SetVideosOn(bool on);
    // The contexts of the videos shown so far, in order.
    const std::vector<std::string>& Shown() const { return _shown; }

    bool IsOfferwallAvailable() const { return _offerwallLoaded; }
    // Raises AdsAvailabilityChangedEvent when the setting changes.
    void SetOfferwallLoaded(bool loaded);
    // Only when loaded: no longer loaded, AdsAvailabilityChangedEvent raised,
    // then `onComplete` (may be empty).
    void ShowOfferwall(std::function<void()> onComplete);
    int OfferwallShows() const { return _offerwallShows; }

    std::string InterstitialContextForGameType(int gameType) const override;
    bool ShouldShowInterstitialAd(const std::string&, int) const override { return false; }
    void ShowInterstitial() override {}
    void LoadInterstitial() override {}
    bool IsIncentivizedVideoAvailable(const std::string& context) const override;
    void ShowIncentivizedAd(const std::string& context, std::function<void(bool watched)> onComplete) override;

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

private:
    bool _videosOn = false;
    bool _offerwallLoaded = false;
    int _offerwallShows = 0;
    bool _commandRegistered = false;
    std::vector<std::string> _shown;
};

}  // namespace Zidavo::Client
