// The first-version scratchers' manager: the owned list rebuilt from the
// inventory, the draw of the current card, redeems and the toasts.
#include <cmath>
#include <map>

#include "engine/Console.h"
#include "tests/events/ScratchersFixture.h"

namespace ScratchersTests {
namespace {

// The manager keeps one list entry per held unit, so 3 Common and 2 Super give 3 + 2 = 5. The
// later weighted draw rests on that shape. Every case gets its own world and manager, so no unit
// of the case before is counted.
TEST_F(ScratchersTest, TheOwnedListHoldsOneEntryPerUnitOfEveryScratcherOfTheManifest) {
    // items is the inventory handed to Start as key and quantity; owned is the number of entries
    // the list must then have.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int32_t>> items;
        int owned;
    };
    const std::vector<Case> cases = {
        {"three and two", {{"Common", 3}, {"Super", 2}}, 5},
        // (A count below 0 never reaches the list: the inventory refuses it.)
        {"quantity 0 adds nothing", {{"Common", 0}, {"Super", 0}, {"Loser", 1}}, 1},
        {"a key the commodity manifest lacks adds nothing", {{"Mystery", 4}, {"Common", 1}}, 1},
        {"another category adds nothing", {{"BonusRoll", 9}}, 0},
        {"the empty scratcher counts", {{"EmptyScratcher", 2}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests of the previous manager go first; otherwise a lookup by route could find one of
        // them and answer the wrong manager.
        requests.clear();
        world = std::make_unique<Engine::World>();
        Start(c.items);
        EXPECT_EQ(manager->NumScratchersOwned(), c.owned);
        // A refresh that finds nothing to list, as with BonusRoll, must end like any other and not
        // stay open.
        EXPECT_FALSE(manager->IsRefreshing());
    }
}

TEST_F(ScratchersTest, TheRewardTableDecidesWinnersAndTheEmptyScratcherIsAddedAsALoser) {
    Start({{"Common", 1}});
    EXPECT_TRUE(manager->IsScratcher("Common"));
    EXPECT_TRUE(manager->IsScratcher("Loser"));
    EXPECT_TRUE(manager->IsScratcher("EmptyScratcher"));
    // A key can be held as a scratcher and still be absent from the reward table: below,
    // "Unlisted" becomes the current card, yet it is no known scratcher and reads as losing.
    EXPECT_FALSE(manager->IsScratcher("Unlisted"));
    EXPECT_TRUE(manager->IsCurrentScratcherWinner());
    ASSERT_NE(manager->CurrentScratcherRewards(), nullptr);
    EXPECT_EQ((*manager->CurrentScratcherRewards()->Adjustments)[0]->Quantity(), 5);

    for (const char* losing : {"Loser", "EmptyScratcher", "Unlisted"}) {
        SCOPED_TRACE(losing);
        world = std::make_unique<Engine::World>();
        requests.clear();
        // With a single unit held the draw has one possible outcome, so the check on Current()
        // does not depend on the random source.
        Start({{losing, 1}});
        EXPECT_EQ(Current(), losing);
        EXPECT_FALSE(manager->IsCurrentScratcherWinner());
    }
}

TEST_F(ScratchersTest, AFailedManifestKeepsTheTableAndTheRefreshStillRebuildsTheList) {
    Start({{"Common", 1}});
    Hold({{"Common", 1}, {"Super", 1}});  // an inventory change starts a refresh
    Step();
    // The error reply still ends the wait for the manifest. The list is rebuilt from the
    // inventory, 1 + 1 = 2 entries, while "Super" is still recognised through the table the first
    // manifest left.
    Fail(ManifestRoute);
    Step();
    EXPECT_EQ(manager->NumScratchersOwned(), 2);
    EXPECT_TRUE(manager->IsScratcher("Super"));
    EXPECT_TRUE(manager->HasManifest());

    // Before any manifest arrived the table is empty and nothing is known.
    world = std::make_unique<Engine::World>();
    requests.clear();
    Hold({{"Common", 1}});
    CreateManager();
    Step();
    Fail(ManifestRoute);
    Step();
    // Ownership comes from the inventory and the commodity manifest, so the list fills even though
    // no reward table ever arrived.
    EXPECT_EQ(manager->NumScratchersOwned(), 1);
    EXPECT_FALSE(manager->HasManifest());
    // The empty scratcher enters the table together with a manifest; a failed first request
    // therefore leaves even that key unknown.
    EXPECT_FALSE(manager->IsScratcher("EmptyScratcher"));
}

TEST_F(ScratchersTest, TheRefreshWaitsForTheInventoryAndTwoCallsInAFrameStartOne) {
    inventoryLoaded = false;
    Hold({{"Common", 1}});
    CreateManager();
    // Three frames pass with the inventory still out. The refresh already counts as running, but
    // it must not ask for the manifest yet.
    Step(3);
    EXPECT_EQ(RequestsTo(ManifestRoute), 0);
    EXPECT_TRUE(manager->IsRefreshing());
    // Both calls meet the refresh that creation started and that still waits for the inventory.
    // They join it: three reasons to refresh end in one request.
    manager->UpdateScratchers();
    manager->UpdateScratchers();
    inventoryLoaded = true;
    Step(2);
    EXPECT_EQ(RequestsTo(ManifestRoute), 1);
    Answer(ManifestRoute, Manifest());
    Step();
    EXPECT_FALSE(manager->IsRefreshing());
    // Nothing was queued behind the finished refresh, or a second manifest request would be held
    // here.
    EXPECT_EQ(RequestsTo(ManifestRoute), 0);
}

TEST_F(ScratchersTest, ALaterRefreshToastsTheScratchersGainedAndNeverTheFirstOrALoss) {
    Start({{"Common", 2}});
    EXPECT_TRUE(toasts.empty());  // the first refresh never toasts
    // The toast carries the net gain in units, not the number of keys: the list grows from 2 to 3
    // + 1 = 4, so it shows 2.
    Hold({{"Common", 3}, {"Super", 1}});
    AnswerManifest();
    EXPECT_EQ(toasts, (std::vector<int>{2}));
    // From 4 entries down to 1 is a loss, and the recorded toasts must stay as they were.
    Hold({{"Common", 1}});
    AnswerManifest();
    Step(60);  // past the toast's time
    EXPECT_EQ(toasts, (std::vector<int>{2}));
}

// The draw picks among the entries of the list. Two Common and one Super make three entries, so
// Common comes up with a chance of 2/3 without any separate weighting.
TEST_F(ScratchersTest, TwoOfAAndOneOfBDrawAAboutTwoThirdsOfTheTimeAndOneCardStaysCurrent) {
    const int draws = 600;
    int a = 0;
    for (int i = 0; i < draws; ++i) {
        // Each round has its own fixed seed, 1000 to 1599, so the draws differ between rounds
        // while the whole run gives the same count every time. It is registered before the manager
        // of that round starts.
        CommonServiceFactory::Register<IRandom>(std::make_shared<Zidavo::Client::EngineRandomImpl>(1000 + i));
        world = std::make_unique<Engine::World>();
        requests.clear();
        Start({{"Common", 2}, {"Super", 1}});
        const std::string first = Current();
        EXPECT_EQ(Current(), first);  // the draw is kept
        if (first == "Common") ++a;
        else EXPECT_EQ(first, "Super");
    }
    // Binomial: mean 400, standard deviation about 11.5; four deviations either way.
    EXPECT_NEAR(a, draws * 2 / 3, 4 * std::sqrt(draws * (2.0 / 3) * (1.0 / 3)));

    world = std::make_unique<Engine::World>();
    requests.clear();
    Start({{"Super", 1}});
    EXPECT_EQ(Current(), "Super");
    world = std::make_unique<Engine::World>();
    requests.clear();
    Start({});
    EXPECT_EQ(Current(), "(none)");
    // With no current card the winner query answers false instead of needing a card to look at.
    EXPECT_FALSE(manager->IsCurrentScratcherWinner());
}

TEST_F(ScratchersTest, TheShownCardIsKeptByARefreshWhileItsKeyIsStillHeld) {
    Start({{"Common", 1}, {"Super", 5}});
    // Either key may have been drawn, so the rest of the test follows whichever it was.
    const std::string shown = Current();
    for (int i = 0; i < 5; ++i) {
        // Super grows from 6 to 10 units while Common stays at 1. The changing odds must not move
        // the card, since a refresh that drew again could swap what the player is looking at.
        Hold({{"Common", 1}, {"Super", 5 + i + 1}});
        AnswerManifest();
        EXPECT_EQ(Current(), shown);
    }
    // Once its key is gone the next read draws again.
    const std::string other = shown == "Common" ? "Super" : "Common";
    Hold({{other, 1}});
    AnswerManifest();
    EXPECT_EQ(Current(), other);
}

TEST_F(ScratchersTest, AWinningRedeemPostsTheKeyThenFetchesTheInventory) {
    Start({{"Common", 2}});
    ASSERT_EQ(Current(), "Common");
    int announced = 0;
    // Adding the comparison counts 1 for the wanted property and 0 for others, so unrelated
    // announcements do not disturb the number.
    auto listener = manager->ListenOnPropertyChanged([&](const std::string& name) { announced += name == "NumScratchersOwned"; });
    manager->RedeemScratcher();
    EXPECT_EQ(manager->NumScratchersOwned(), 1);  // at once
    EXPECT_EQ(announced, 0);                      // the refresh after the fetch announces it
    auto redeem = Take("scratchers/redeem/Common");
    ASSERT_NE(redeem, nullptr);
    EXPECT_EQ(redeem->Method, HttpMethod::Post);
    // A reply with neither data nor error counts as success; the manager goes on to fetch the
    // inventory without reading a reward from it.
    redeem->CompletionHandler()(std::make_shared<Response<RedeemScratcherResponse>>());
    EXPECT_EQ(requests.size(), 1u);  // the inventory fetch
    EXPECT_FALSE(manager->HasRedeemFailed());
}

TEST_F(ScratchersTest, ARedeemErrorOrAnInventoryErrorSetsTheFailedFlagAndAnInventoryUpdateClearsIt) {
    for (bool redeemFails : {true, false}) {
        SCOPED_TRACE(redeemFails ? "redeem error" : "inventory error");
        world = std::make_unique<Engine::World>();
        requests.clear();
        Start({{"Common", 2}});
        manager->RedeemScratcher();
        // Both outcomes lead to the inventory fetch, which is why exactly one request is expected
        // next in either pass.
        if (redeemFails) Fail("scratchers/redeem/Common");
        else Answer("scratchers/redeem/Common", std::make_shared<RedeemScratcherResponse>());
        ASSERT_EQ(requests.size(), 1u);
        auto fetch = requests.front();
        requests.clear();
        auto reply = std::make_shared<Response<>>();
        // In the first pass the fetch succeeds, and the flag must still be set by the earlier
        // redeem error. In the second the redeem went through and this error alone sets it.
        if (!redeemFails) reply->Error = std::make_shared<Error>(500, std::string("down"), HttpStatusCode{500});
        fetch->CompletionHandler()(reply);
        EXPECT_TRUE(manager->HasRedeemFailed());
        Hold({{"Common", 1}});  // any inventory item update
        EXPECT_FALSE(manager->HasRedeemFailed());
        manager->ResetRedeemFailedFlag();
        EXPECT_FALSE(manager->HasRedeemFailed());
    }
}

TEST_F(ScratchersTest, ALosingRedeemDebitsOneUnitOnTheDeviceAndPostsTheAdjustment) {
    Start({{"Loser", 1}});
    int announced = 0;
    auto listener = manager->ListenOnPropertyChanged([&](const std::string& name) { announced += name == "NumScratchersOwned"; });
    manager->RedeemScratcher();
    // The unit is gone before any reply: a losing card is taken from the local inventory, and the
    // adjustment tells the service afterwards. The redeem route is not used.
    EXPECT_EQ(InventoryService::Instance().Inventory()->GetQuantity("Loser"), 0);
    EXPECT_EQ(RequestsTo("inventory/adjust"), 1);
    // Unlike a winning redeem, which leaves the announcement to the refresh, this one announces
    // the new count at once.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(RequestsTo("scratchers/redeem/Loser"), 0);
    EXPECT_TRUE(manager->IsRefreshing());  // the local debit started one
}

TEST_F(ScratchersTest, NoScratcherIsSpentWithoutACardAManifestOrAKey) {
    // Without a card: the warning and the announcement, nothing sent.
    Start({});
    int announced = 0;
    auto listener = manager->ListenOnPropertyChanged([&](const std::string& name) { announced += name == "NumScratchersOwned"; });
    manager->RedeemScratcher();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(requests.empty());

    // Before a manifest: every card would read as losing, so none is spent.
    world = std::make_unique<Engine::World>();
    requests.clear();
    Hold({{"Common", 1}});
    CreateManager();
    Step();
    Fail(ManifestRoute);
    Step();
    manager->RedeemScratcher();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(manager->NumScratchersOwned(), 1);
    // A refused redeem must leave both sides alone, the owned list and the inventory behind it.
    EXPECT_EQ(InventoryService::Instance().Inventory()->GetQuantity("Common"), 1);

    // A commodity without a key.
    world = std::make_unique<Engine::World>();
    requests.clear();
    auto all = RecordModel::MakeMap<std::string, Ptr<DiceCommodityDto>>();
    (*all)["Nameless"] = Commodity("", "Scratchers");
    // Set before Start, because the owned list is built against this manifest: the entry is found
    // under "Nameless", but the commodity itself carries an empty key.
    Commodities::Instance().SetCommodityManifest(std::make_shared<CommodityManifest<DiceCommodityDto>>(all));
    Start({{"Nameless", 1}});
    // Without an entry in the list the redeem would stop for want of a card, and the missing key
    // would never be reached.
    ASSERT_EQ(manager->NumScratchersOwned(), 1);
    manager->RedeemScratcher();
    EXPECT_TRUE(requests.empty());
}

TEST_F(ScratchersTest, TheDeveloperLogGroupsTheOwnedListByPrize) {
    Start({{"Common", 2}, {"Loser", 1}, {"Super", 3}});
    const std::string log = manager->ScratchersLog();
    // Searching backwards from position 0 can match at the very start alone, so this tests the
    // prefix.
    EXPECT_EQ(log.rfind("Scratchers:\n", 0), 0u);
    // Units are counted per prize: 2 Common under 5 BR, 3 Super under 2 BR. The tab and line end
    // are part of the match, so a count of 20 would not pass for 2.
    EXPECT_NE(log.find("\tWin 5 BR scratchers: 2\n"), std::string::npos);
    EXPECT_NE(log.find("\tWin 2 BR scratchers: 3\n"), std::string::npos);
    EXPECT_NE(log.find("\tLosing scratchers: 1\n"), std::string::npos);
    auto commands = manager->Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Name, "logscratchers");
    commands[0].Run({});
    EXPECT_TRUE(world->GetConsole().Contains(Engine::LogChannel::Plain, "Losing scratchers: 1"));
}

TEST_F(ScratchersTest, PresentingGoesToTheInstalledPresenterAndTheRefreshPortIsRegistered) {
    CreateManager();
    int presented = 0;
    ScratchersManager::SetPresenter([&] { ++presented; });
    // The call goes through the registered interface, which creating the manager put in place, and
    // ends in the presenter set on the class.
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IScratchersRefresh>();
    port.PresentScratcher();
    EXPECT_EQ(presented, 1);
}

}  // namespace
}  // namespace ScratchersTests
