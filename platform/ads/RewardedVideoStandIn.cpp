/*
 * Answers the game's questions about adverts from two in-memory switches, rewarded videos and the
 * offer wall, both off at first. A setter raises the availability event only on a real change;
 * showing a video or the wall raises it too, before the completion runs, so listeners refresh
 * ahead of the reward. The console commands go through the same setters.
 */
#include "platform/ads/RewardedVideoStandIn.h"

#include "core/events/DomainEvents.h"
#include "engine/World.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommandRegistry;

RewardedVideoStandIn::RewardedVideoStandIn(bool developerCommand) : _commandRegistered(developerCommand) {
    // The registry is given this object's own pointer, so the destructor must withdraw it; the
    // flag keeps the two calls paired.
    if (_commandRegistered) CommandRegistry::Instance().RegisterCommandHandler(this);
}

RewardedVideoStandIn::~RewardedVideoStandIn() {
    if (_commandRegistered) CommandRegistry::Instance().UnregisterCommandHandler(this);
}

void RewardedVideoStandIn::SetVideosOn(bool on) {
    if (_videosOn == on) return;
    _videosOn = on;
    DomainEvents::Raise(AdsAvailabilityChangedEvent());
}

void RewardedVideoStandIn::SetOfferwallLoaded(bool loaded) {
    if (_offerwallLoaded == loaded) return;
    _offerwallLoaded = loaded;
    DomainEvents::Raise(AdsAvailabilityChangedEvent());
}

void RewardedVideoStandIn::ShowOfferwall(std::function<void()> onComplete) {
    if (!_offerwallLoaded) return;
    // Spent before the event and the completion run, so a listener sees no wall and a completion
    // that calls ShowOfferwall again returns at once.
    _offerwallLoaded = false;
    ++_offerwallShows;
    DomainEvents::Raise(AdsAvailabilityChangedEvent());
    if (onComplete) onComplete();
}

std::string RewardedVideoStandIn::InterstitialContextForGameType(int gameType) const {
    // Game type 3 gives "Gameboard3".
    return "Gameboard" + std::to_string(gameType);
}

bool RewardedVideoStandIn::IsIncentivizedVideoAvailable(const std::string&) const { return _videosOn; }

void RewardedVideoStandIn::ShowIncentivizedAd(const std::string& context, std::function<void(bool watched)> onComplete) {
    if (!_videosOn) {
        // The caller still gets its answer, false, and the context is not added to Shown().
        if (onComplete) onComplete(false);
        return;
    }
    _shown.push_back(context);
    // A video starts and ends: screens offering one look again before the reward lands.
    DomainEvents::Raise(AdsAvailabilityChangedEvent());
    if (onComplete) onComplete(true);
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> RewardedVideoStandIn::Commands() {
    return {{"rewardedvideo", "rewardedvideo on|off: whether a rewarded video is ready (a shown one is watched at once)",
             [this](Duvevoze::Common::CommandHandlerAttribute::Args args) {
                 Engine::World* world = Engine::World::Current();
                 // Exactly one argument, "on" or "off" in lower case; anything else leaves the
                 // switch as it was.
                 if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
                     if (world) world->GetConsole().LogWarning("Usage: rewardedvideo on|off");
                     return;
                 }
                 SetVideosOn(args[0] == "on");
                 // The world is needed only for logging: without one the switch is still set.
                 if (world) world->GetConsole().Log(_videosOn ? "Rewarded videos: on" : "Rewarded videos: off");
             }},
            {"offerwall", "offerwall on|off: whether the offer wall is loaded (a shown one is spent)",
             [this](Duvevoze::Common::CommandHandlerAttribute::Args args) {
                 // May be null, hence the test before each log.
                 Engine::World* world = Engine::World::Current();
                 if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
                     if (world) world->GetConsole().LogWarning("Usage: offerwall on|off");
                     return;
                 }
                 SetOfferwallLoaded(args[0] == "on");
                 if (world) world->GetConsole().Log(_offerwallLoaded ? "Offer wall: loaded" : "Offer wall: not loaded");
             }}};
}

}  // namespace Zidavo::Client
