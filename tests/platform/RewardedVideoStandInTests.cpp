// The ads layer's stand-in: no video until the run turns videos on; a shown
// video is watched at once in every context; each change of availability is
// announced once; ":rewardedvideo" switches it and goes with the stand-in.
// The offer wall likewise: loaded only when the run says so, spent by a
// showing, ":offerwall" switching it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "platform/ads/RewardedVideoStandIn.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommandRegistry;
using Zidavo::Client::AdsAvailabilityChangedEvent;
using Zidavo::Client::RewardedVideoStandIn;

// Drives the ads object through its setters, show calls and console commands, and reads the
// outcome from its availability queries, its records of showings and the availability events. The
// events go through the static DomainEvents, so a counter sees only what is announced after it was
// made, and the place of its declaration in a test decides what it counts. The command registry is
// shared in the same way, so the tests that use commands clear it first.
struct Changes {
    int Count = 0;
    // The handler captures this, so the object has to stay where it was made. Count is declared
    // first and is therefore set before the handler can run.
    Duvevoze::Client::Services::DomainEventSubscription On =
        DomainEvents::Subscribe<AdsAvailabilityChangedEvent>([this](const AdsAvailabilityChangedEvent&) { ++Count; });
};

TEST(RewardedVideoStandIn, NoVideoUntilTurnedOnAndAnUnavailableOneEndsUnwatchedAtOnce) {
    RewardedVideoStandIn ads;
    Changes changes;
    EXPECT_FALSE(ads.IsIncentivizedVideoAvailable("TournamentEntry"));
    // The optional tells a completion that never came (empty) from one that came with false; a
    // plain bool would pass in both cases.
    std::optional<bool> watched;
    ads.ShowIncentivizedAd("TournamentEntry", [&](bool w) { watched = w; });
    EXPECT_EQ(watched, false);
    EXPECT_TRUE(ads.Shown().empty());
    EXPECT_EQ(changes.Count, 0);
    EXPECT_FALSE(ads.ShouldShowInterstitialAd("Gameboard0", 3));
}

TEST(RewardedVideoStandIn, AShownVideoIsWatchedAtOnceInEveryContext) {
    RewardedVideoStandIn ads;
    // Turned on before the counter exists, so the announcement of the switch is not part of the
    // five counted below.
    ads.SetVideosOn(true);
    Changes changes;
    for (const std::string context : {"TournamentEntry", "BonusRoll", "DmsResurrection", "Scratcher", "Other"}) {
        EXPECT_TRUE(ads.IsIncentivizedVideoAvailable(context)) << context;
        // The results are read right after the call with no frame in between, so the completion
        // has to run inside ShowIncentivizedAd, and exactly once.
        int calls = 0;
        bool watched = false;
        ads.ShowIncentivizedAd(context, [&](bool w) {
            ++calls;
            watched = w;
        });
        EXPECT_EQ(calls, 1) << context;
        EXPECT_TRUE(watched) << context;
    }
    // A showing does not use the video up, unlike the offer wall: the availability check at the
    // top of the loop holds in all five rounds.
    EXPECT_EQ(ads.Shown().size(), 5u);
    EXPECT_EQ(changes.Count, 5);  // each showing announced
    ads.ShowIncentivizedAd("BonusRoll", nullptr);  // no completion: nothing to call
}

TEST(RewardedVideoStandIn, EachChangeOfTheSettingIsAnnouncedOnce) {
    RewardedVideoStandIn ads;
    Changes changes;
    // The second call finds the value already set and announces nothing, so the four calls of this
    // test make two events.
    ads.SetVideosOn(true);
    ads.SetVideosOn(true);
    EXPECT_EQ(changes.Count, 1);
    ads.SetVideosOn(false);
    ads.SetVideosOn(false);
    EXPECT_EQ(changes.Count, 2);
    EXPECT_FALSE(ads.IsIncentivizedVideoAvailable("TournamentEntry"));
}

TEST(RewardedVideoStandIn, TheDeveloperCommandSwitchesVideosAndLeavesWithTheStandIn) {
    // The registry outlives a single test, so a command left behind by another one could otherwise
    // answer the lookups here.
    CommandRegistry::Instance().Clear();
    {
        // The inner scope ends the object's life before the registry is searched, which shows that
        // the command is withdrawn on destruction. A command that stayed would refer to an object
        // that is gone.
        RewardedVideoStandIn ads(/*developerCommand=*/true);
        EXPECT_TRUE(CommandRegistry::Instance().Execute("rewardedvideo on"));
        EXPECT_TRUE(ads.VideosOn());
        // An unknown word leaves the setting as it was. The result of Execute is not looked at, so
        // this test does not fix what it returns for such a word.
        CommandRegistry::Instance().Execute("rewardedvideo maybe");
        EXPECT_TRUE(ads.VideosOn());
        EXPECT_TRUE(CommandRegistry::Instance().Execute("rewardedvideo off"));
        EXPECT_FALSE(ads.VideosOn());
    }
    EXPECT_FALSE(CommandRegistry::Instance().Find("rewardedvideo").has_value());
    // Without the constructor's flag no command is registered.
    RewardedVideoStandIn quiet;
    EXPECT_FALSE(CommandRegistry::Instance().Find("rewardedvideo").has_value());
}

TEST(RewardedVideoStandIn, TheOfferWallIsShownOnlyWhenLoadedAndASeeingSpendsIt) {
    CommandRegistry::Instance().Clear();
    RewardedVideoStandIn ads(/*developerCommand=*/true);
    Changes changes;
    int completions = 0;
    // A wall that is not loaded drops the completion altogether, whereas an unavailable video
    // still calls its completion with false. A caller cannot wait for this one.
    ads.ShowOfferwall([&] { ++completions; });
    EXPECT_EQ(completions, 0) << "not loaded: nothing shows and nothing completes";
    EXPECT_EQ(ads.OfferwallShows(), 0);
    EXPECT_EQ(changes.Count, 0);

    EXPECT_TRUE(CommandRegistry::Instance().Execute("offerwall on"));
    EXPECT_TRUE(ads.IsOfferwallAvailable());
    EXPECT_EQ(changes.Count, 1);
    EXPECT_FALSE(ads.IsIncentivizedVideoAvailable("BonusRoll")) << "the wall is no video";
    // The showing completes within the call and unloads the wall, which is a change of its own:
    // the count goes from 1 for the loading to 2.
    ads.ShowOfferwall([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ads.OfferwallShows(), 1);
    EXPECT_FALSE(ads.IsOfferwallAvailable()) << "a shown wall is spent";
    EXPECT_EQ(changes.Count, 2);
    // The wall is already spent, so the call does nothing and the number of showings stays at 1.
    ads.ShowOfferwall(nullptr);
    EXPECT_EQ(ads.OfferwallShows(), 1);

    // The setter and the command act on the same state. Loading takes the count from 2 to 3, the
    // unknown word adds nothing, and "off" makes it 4.
    ads.SetOfferwallLoaded(true);
    CommandRegistry::Instance().Execute("offerwall maybe");
    EXPECT_TRUE(ads.IsOfferwallAvailable());
    EXPECT_TRUE(CommandRegistry::Instance().Execute("offerwall off"));
    EXPECT_FALSE(ads.IsOfferwallAvailable());
    EXPECT_EQ(changes.Count, 4);
}

}  // namespace
