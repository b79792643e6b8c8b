// The storefront screen: the best value of a storefront, the fallback to the
// bonus-roll store, the shown and left-without-buying events, the popup's
// values, the earning buttons going offline and rebuilding on the
// catalogue's "Storefronts" only while the screen is active.
#include <gtest/gtest.h>

#include <cmath>

#include "records/economy/StoreScreenEvents.h"
#include "services/net/NetworkService.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/screens/StorefrontViewModel.h"
#include "core/config/FeatureGate.h"
#include "store/ports/StoreScreenPorts.h"
#include "tests/store/MazeFakes.h"
#include "tests/store/StoreScreensFixture.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;

// Makes a new StoreListing from each record and keeps the order, which the tests rely on for
// OrdinalIndex and for ties. Every pointer is dereferenced, so none may be null.
std::vector<StoreListingPtr> Wrapped(const std::vector<ListingPtr>& records) {
    std::vector<StoreListingPtr> listings;
    for (const auto& record : records) listings.push_back(std::make_shared<StoreListing>(*record));
    return listings;
}

// Gathers the storefront names from the shown and left-without-buying events in the order they
// were raised. Comparing a whole list with one expected name thus also proves that no second event
// came.
class StorefrontScreenTest : public StoreScreensFixture {
protected:
    std::vector<std::string> shown;
    std::vector<std::string> left;
    DomainEventSubscription onShown =
        DomainEvents::Subscribe<StoreShownEvent>([this](const StoreShownEvent& e) { shown.push_back(e.Storefront); });
    DomainEventSubscription onLeft = DomainEvents::Subscribe<LeftStoreWithoutPurchasingEvent>(
        [this](const LeftStoreWithoutPurchasingEvent& e) { left.push_back(e.StorefrontName); });

    // Calls OnLoaded by hand, since the screen is added straight to the world here and no scene
    // loader does it. The world owns the screen; the reference is good until its object is
    // destroyed.
    template <class Screen = StorefrontViewModel>
    Screen& MakeScreen() {
        auto& screen = world->CreateObject("Screen").AddComponent<Screen>();
        screen.OnLoaded();
        return screen;
    }
};

// A suite of its own for MarkBestValue, which works on plain listings and needs neither a screen
// nor the event lists.
class StorefrontBestValue : public StoreScreensFixture {};

TEST_F(StorefrontBestValue, ListingsAToEGetTheirShareOfExtraRollsAndCIsTheBestValue) {
    auto listings = Wrapped({RollsListing("A", 100, 100), RollsListing("B", 150, 100), RollsListing("C", 200, 100),
                             RollsListing("D", 200, 200), RollsListing("E", 150, 100)});
    MarkBestValue(listings);
    // The costs per roll are 1, 0.667, 0.5, 1 and 0.667, and the dearest, 1, is the yardstick. For
    // B, 100 buys 150 rolls where the yardstick gives 100, so its share is 0.5. C gets 200 and so
    // 1.0. D has twice the rolls at twice the price and gains nothing.
    const std::vector<float> expected{0.0f, 0.5f, 1.0f, 0.0f, 0.5f};
    for (std::size_t i = 0; i < listings.size(); ++i) {
        EXPECT_EQ(listings[i]->PercentBonus, expected[i]) << i;
        EXPECT_EQ(listings[i]->OrdinalIndex, static_cast<int>(i));
        EXPECT_EQ(listings[i]->IsBestValue, i == 2) << i;
    }
}

TEST_F(StorefrontBestValue, TheShareIsWorkedOutInSinglePrecision) {
    // 150 rolls for the money of the dearest's 100 (and the same at double
    // the price and rolls): 50 % extra. The cost per roll is held in single
    // precision; widened to double, 100 / 0.6666667 is 149.99…, floored to
    // 149, and B would read 0.49.
    for (const int scale : {1, 2}) {
        // Doubling both numbers of a listing leaves its cost per roll unchanged, so both turns
        // have to give the same share.
        auto listings = Wrapped({RollsListing("A", 100 * scale, 100 * scale), RollsListing("B", 150 * scale, 100 * scale)});
        MarkBestValue(listings);
        EXPECT_EQ(listings[1]->PercentBonus, 0.5f) << scale;
        const double widened = static_cast<double>(*listings[1]->CostPerBonusRoll());
        // Repeats the sum in double precision to show that these numbers really tell the two
        // apart. The 1.0 is A's cost per roll, the same at either scale. About 149.999996 is
        // floored to 149, and 149 / 100 - 1 is 0.49.
        EXPECT_NEAR(std::floor(1.0 * 100.0 / widened) / 100.0 - 1.0, 0.49, 1e-9);
    }
}

TEST_F(StorefrontBestValue, TiesGoToTheEarlierAndListingsWithoutACostPerRollAreNeverBest) {
    // B and C both cost 0.5 a roll, so a later listing has to be strictly cheaper to take the
    // mark.
    auto tie = Wrapped({RollsListing("A", 100, 100), RollsListing("B", 200, 100), RollsListing("C", 200, 100)});
    MarkBestValue(tie);
    EXPECT_TRUE(tie[1]->IsBestValue);
    EXPECT_FALSE(tie[2]->IsBestValue);

    // The price lines are replaced by one in ZizizevEdud, which leaves the listing without a cost
    // per bonus roll. The default-made listing added below has no record behind it at all, and
    // MarkBestValue has to cope with both.
    auto diamonds = RollsListing("D", 100, 100);
    diamonds->Debit = Lines({{"ZizizevEdud", 50}});
    auto none = Wrapped({diamonds});
    none.push_back(std::make_shared<StoreListing>());
    MarkBestValue(none);
    for (const auto& listing : none) {
        EXPECT_FALSE(listing->IsBestValue);
        EXPECT_EQ(listing->PercentBonus, 0.0f);
    }
}

TEST_F(StorefrontScreenTest, AnEmptyStorefrontShowsTheBonusRollStore) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100), RollsListing("R150", 150, 100)});
    Storefront("Empty", {});
    Fill();
    Step();
    // Show waits for the purchase manager, so the test first makes sure that this wait is over. A
    // failure further down is then about the fallback itself.
    ASSERT_TRUE(purchases->IsInitialized());
    auto& screen = MakeScreen();
    screen.Show("Empty");
    Step();
    // The screen takes on the name of the storefront it fell back to. The event carries that name
    // too, and none is raised for "Empty".
    EXPECT_EQ(screen.Storefront(), "BonusRollStore");
    EXPECT_TRUE(screen.IsOnBonusRolls());
    EXPECT_EQ(screen.Title(), "Title");
    ASSERT_EQ(screen.ListingRecords().size(), 2u);
    // R150 costs 100 / 150, about 0.67 a roll, against 1 for R100.
    EXPECT_TRUE(screen.ListingRecords()[1]->IsBestValue);
    EXPECT_EQ(shown, std::vector<std::string>{"BonusRollStore"});
}

TEST_F(StorefrontScreenTest, AShowWaitsForThePurchaseManagerAndTheMessageGoesWithTheNextShow) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    auto& screen = MakeScreen();
    // Shown before Fill, so the catalogue and the purchase manager are not ready yet. The message
    // text does not depend on them and can be read after one frame, while the shown event has to
    // wait.
    screen.Show("BonusRollStore", InsufficientInventoryMessage{1500, "roll again", "BonusRoll"});
    Step(1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(screen.ShouldShowAdditionalInfo());
    // The quantity is written with a thousands separator, 1,500. The two searches leave out what
    // stands between them, the commodity's displayed name.
    EXPECT_NE(screen.AdditionalInfo().find("You need an additional 1,500 "), std::string::npos) << screen.AdditionalInfo();
    EXPECT_NE(screen.AdditionalInfo().find(" to roll again. Get some now!"), std::string::npos);
    Fill();
    Step();
    EXPECT_EQ(shown, std::vector<std::string>{"BonusRollStore"});
    EXPECT_EQ(screen.ListingRecords().size(), 1u);
    // A Show without a message drops the earlier one at once, with no frame in between. Otherwise
    // the old request would stay on a screen opened for another reason.
    screen.Show("BonusRollStore");
    EXPECT_FALSE(screen.ShouldShowAdditionalInfo());
    EXPECT_EQ(screen.AdditionalInfo(), "");
}

TEST_F(StorefrontScreenTest, LeavingWithoutABuyRaisesTheEventAndANewShowArmsItAgain) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Fill();
    Step();
    auto& screen = MakeScreen();
    screen.Show("BonusRollStore");
    Step();
    // The click alone is enough to keep the event from being raised on leaving; the test does not
    // wait for the purchase to finish. The second Show starts a new visit, which is left without a
    // click and so raises the only event expected.
    screen.ClickBuyListing();
    screen.OnWillTransitionOut();
    EXPECT_TRUE(left.empty());
    screen.Show("BonusRollStore");
    Step();
    screen.OnWillTransitionOut();
    EXPECT_EQ(left, std::vector<std::string>{"BonusRollStore"});
}

// Neither screen is ever shown here: the values are read straight after loading, so they cannot
// depend on listings or on a storefront's name.
TEST_F(StorefrontScreenTest, APopupHasNoMarqueeAndItsScrollArrowsSitLow) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Storefront("StoreBanner", {RollsListing("R150", 150, 100)});
    Fill();
    Step();
    auto& main = MakeScreen();
    auto& popup = MakeScreen<StorefrontPopupViewModel>();
    EXPECT_TRUE(main.ShouldShowMarquee());
    EXPECT_FALSE(popup.ShouldShowMarquee());
    EXPECT_TRUE(popup.IsPopup());
    const Engine::Vec2 position = popup.ScrollIndicatorBottomPosition();
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 10);
    EXPECT_EQ(main.OverlayPosition().x, -205);
    EXPECT_EQ(main.OverlayPosition().y, -120);
}

// Offers every kind of ad at all times, so if the earning buttons disappear the reason has to be
// the screen's own view of the connection. Calls are recorded, and the callback given with a video
// is never run.
class AllAds final : public IStoreAds {
public:
    bool IsIncentivizedVideoAvailable(const std::string&) const override { return true; }
    bool IsOfferwallAvailable() const override { return true; }
    void ShowIncentivizedVideo(const std::string& context, std::function<void()>) override { videos.push_back(context); }
    void ShowOfferwall() override { ++offerwalls; }
    std::vector<std::string> videos;
    int offerwalls = 0;
};

TEST_F(StorefrontScreenTest, GoingOfflineHidesTheEarningButtonsAtOnce) {
    auto ads = std::make_shared<AllAds>();
    Duvevoze::Common::CommonServiceFactory::Register<IStoreAds>(ads);
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Fill();
    Step();
    auto& screen = MakeScreen();
    screen.Show("BonusRollStore");
    Step();
    EXPECT_TRUE(screen.IsIncentivizedVideoAvailable());
    EXPECT_TRUE(screen.IsOfferwallAvailable());
    EXPECT_FALSE(screen.ShowScratcherVideoButton());
    // The bottom arrow sits at 120 while earning buttons are on offer. Its place depends on them,
    // which is why the position is among the properties announced when they go.
    EXPECT_EQ(screen.ScrollIndicatorBottomPosition().y, 120);
    std::vector<std::string> announced;
    // The returned handle is kept in a variable so that it lives as long as the checks that need
    // it. A notification may come without a name, hence the test before it is dereferenced.
    auto listening = screen.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name) announced.emplace_back(*name);
    });
    Duvevoze::Client::Services::ConnectivityChangedEvent offline;
    offline.IsOnline = false;
    DomainEvents::Raise(offline);
    // No frame is stepped after the event, so the change has to take effect inside the Raise call.
    EXPECT_FALSE(screen.IsAnyEarningAvailable());
    // The comparison fixes the order as well as the names. ShowScratcherVideoButton is announced
    // although it was already false before.
    EXPECT_EQ(announced, (std::vector<std::string>{"IsOfferwallAvailable", "IsAnyEarningAvailable",
                                                   "IsIncentivizedVideoAvailable", "ShowScratcherVideoButton",
                                                   "ScrollIndicatorBottomPosition"}));
    // Going offline changes what the screen reports as available, not what these two calls do:
    // both still reach the ads, and the video is asked for under "BonusRoll".
    screen.WatchVideo();
    screen.VisitOfferwall();
    EXPECT_EQ(ads->videos, std::vector<std::string>{"BonusRoll"});
    EXPECT_EQ(ads->offerwalls, 1);
    Duvevoze::Common::CommonServiceFactory::Unregister<IStoreAds>();
}

TEST_F(StorefrontScreenTest, TheCatalogueRebuildsTheListingsOnlyWhileTheScreenIsActive) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Fill();
    Step();
    auto& screen = MakeScreen();
    screen.Show("BonusRollStore");
    Step();
    ASSERT_EQ(screen.ListingRecords().size(), 1u);

    // Fills the same storefront name with two listings, so the count tells which version the
    // screen is holding: 1 for the old one, 2 after a rebuild.
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100), RollsListing("R150", 150, 100)});
    screen.GetGameObject().SetActive(false);
    Fill();
    // Crediting a purchase is used here just to make the catalogue announce its storefronts. The
    // inactive screen keeps its one listing.
    catalogue->OnPurchaseCredited(std::string("R100"));
    EXPECT_EQ(screen.ListingRecords().size(), 1u);

    screen.GetGameObject().SetActive(true);
    // The announcement is made again after the screen is back, and this one brings the second
    // listing in. The test makes no claim about what activation does by itself.
    catalogue->OnPurchaseCredited(std::string("R100"));
    EXPECT_EQ(screen.ListingRecords().size(), 2u);
}

TEST_F(StorefrontScreenTest, TheScreenStopsListeningToTheCatalogueWhenItGoes) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Fill();
    Step();
    auto& screen = MakeScreen();
    screen.Show("BonusRollStore");
    Step();
    // A frame is stepped after Destroy so that the removal can complete before the catalogue
    // speaks, and another one afterwards to catch a call that arrives late.
    screen.GetGameObject().Destroy();
    Step(1);
    // A destroyed screen is not called back (the sanitizer sees any use).
    catalogue->OnPurchaseCredited(std::string("R100"));
    Step(1);
    SUCCEED();
}

// With the maze on when the screen loads, the screen waits for the maze
// service and knows the maze once it comes; a screen loaded with the maze
// off never does.
TEST_F(StorefrontScreenTest, TheMazeIsKnownOnceItsServiceComesWhenTheMazeWasOnAtLoading) {
    // Loaded before the feature gate is registered, so for this screen the maze was off. It stays
    // that way to the end, though the gate and the service both come later: the choice is made at
    // loading.
    auto& before = MakeScreen();
    Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(
        std::make_shared<FeaturesOn>(std::set<std::string>{"Maze"}));
    auto& screen = MakeScreen();
    Step();
    EXPECT_FALSE(screen.IsMazeActive()) << "no maze service yet";
    Duvevoze::Common::CommonServiceFactory::Register<IStoreMaze>(std::make_shared<FakeMaze>());
    Step();
    EXPECT_TRUE(screen.IsMazeActive());
    EXPECT_EQ(screen.CoinsText(), "Maze Coins");
    EXPECT_FALSE(before.IsMazeActive());
    Duvevoze::Common::CommonServiceFactory::Unregister<IStoreMaze>();
    // Read right after the service is unregistered, with no frame between, so the screen cannot be
    // relying on an answer it stored earlier.
    EXPECT_FALSE(screen.IsMazeActive()) << "a service that went reads as absent";
    Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
}

// The maze coin: none and nothing asked for while the maze is not active;
// then the first reading asks for the maze's art, once, and its arrival is
// announced once.
TEST_F(StorefrontScreenTest, TheMazeCoinIsAskedForOnTheFirstReadingWhileTheMazeIsActive) {
    // Holds back the art's answer until AnswerShared is called, which lets the test look at the
    // time between the request and the arrival.
    HeldMazeArt::Installed art;
    Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(
        std::make_shared<FeaturesOn>(std::set<std::string>{"Maze"}));
    auto& screen = MakeScreen();
    std::vector<std::string> coins;
    Engine::Subscription listening = screen.ListenOnPropertyChanged("MazeCoin", [&](auto name, const Engine::Value& value) {
        if (name) coins.push_back(SpriteName(value));
    });
    // A reading made before the maze is active must not use up the one request. If it did, the
    // count would already be 1 here and the coin could be asked for too early.
    EXPECT_EQ(SpriteName(screen.MazeCoin()), "");
    EXPECT_EQ(art->SharedRequests(), 0) << "no maze yet";
    Duvevoze::Common::CommonServiceFactory::Register<IStoreMaze>(std::make_shared<FakeMaze>());
    Step();
    ASSERT_TRUE(screen.IsMazeActive());
    // Two readings while the answer is still out: both give an empty sprite, and the second must
    // not send another request.
    EXPECT_EQ(SpriteName(screen.MazeCoin()), "");
    EXPECT_EQ(SpriteName(screen.MazeCoin()), "");
    EXPECT_EQ(art->SharedRequests(), 1);
    Step();
    art->AnswerShared();
    // One entry means one announcement, and the value it carried was already the arrived icon. The
    // later reading returns the same sprite with the request count still at 1.
    EXPECT_EQ(coins, std::vector<std::string>{"MazeCurrencyIcon"});
    EXPECT_EQ(SpriteName(screen.MazeCoin()), "MazeCurrencyIcon");
    EXPECT_EQ(art->SharedRequests(), 1);
    Duvevoze::Common::CommonServiceFactory::Unregister<IStoreMaze>();
    Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
}

}  // namespace
