// The maze fake over loopback HTTP as the client sends its requests: the
// list, each account's 6 × 5 maze (the start a bare key, its neighbours
// explorable, 40 coins, three days), explorations paid in the economy's maze
// coins and answering the changed cells only, the reward unlock, the coins
// of finished games acknowledged, the coin store, the packages, the asked-for
// failures, and the maze kept across a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/ContentServerFake.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/events/MazeRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace MazeFakeTests {

using namespace Dice::Testing;
using namespace Duvevoze::Zidavo::Common::Maze;
namespace Common = Duvevoze::Common;

// Gives each test a developer server over a folder on disk and one signed-up player. The server
// and player are optionals because they can be built only in SetUp, and because Restart replaces
// the server. The folder is declared first so that it outlives the database opened in it.
class MazeFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    std::optional<ScriptedTurnPlayer> player;
    int user = 0;

    void SetUp() override {
        dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
        player.emplace(dev->Port());
        user = player->SignUp();
    }
    // The reset must come first. The argument of emplace is evaluated before the old value is
    // destroyed, so without it the folder would be opened a second time while the old server still
    // had it. The new server has another port, hence the reconnect; the account and its id stay
    // the same.
    void Restart() {
        dev.reset();
        dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
        player->Reconnect(dev->Port());
    }
    // Without an action this is a GET of the whole maze, with one a POST, unless a method is
    // named. The action is appended as it stands, so it must bring its own leading slash. The
    // result is null when the reply carries no maze, and the code is then in the out parameter.
    std::shared_ptr<MazeEventDto> Maze(const std::string& action = "", std::vector<std::uint8_t> body = {},
                                       int* error = nullptr, const char* method = nullptr) {
        const std::string verb = method ? method : action.empty() ? "GET" : "POST";
        const auto reply = DataOf<MazeEventResponse>(
            player->Send(verb, std::string("me/maze-event/") + MazeServerFake::MazeId + action, body, false), error);
        return reply ? reply->MazeEvent : nullptr;
    }
    // The map in the result holds changed cells only. To check a cell that should not have
    // changed, fetch the maze again with Maze().
    std::shared_ptr<MazeEventDto> Explore(int x, int y, int* error = nullptr) {
        auto body = std::make_shared<ExploreMazeRequest>();
        body->CellPosX = x;
        body->CellPosY = y;
        return Maze("/explore", Encode(body), error);
    }
    // The id is a key of the maze's RewardProgress, such as "paws-die", not the commodity key of
    // the reward.
    std::shared_ptr<MazeEventDto> Unlock(const std::string& id, int* error = nullptr) {
        auto body = std::make_shared<PurchaseMazeRewardRequest>();
        body->RewardId = id;
        return Maze("/reward", Encode(body), error);
    }
    // Gives -1 when there is no reply, so that a failed request is not mistaken for 0 coins
    // earned.
    int Acknowledge() {
        const auto reply = DataOf<MazeAcknowledgeResponse>(
            player->Send("PUT", std::string("me/maze-event/") + MazeServerFake::MazeId + "/acknowledge", {}, false));
        return reply ? reply->CurrencyEarnedSinceLastAcknowledged : -1;
    }
    // Needs a map that is not null. Cells without a value are listed too, which is how an explored
    // cell shows up, and the keys come in the map's own order, on which the comparison with a
    // literal list relies.
    static std::vector<std::string> Keys(const MazeEventDto& maze) {
        std::vector<std::string> keys;
        for (const auto& [key, cell] : *maze.Map) keys.push_back(key);
        return keys;
    }
};

TEST_F(MazeFake, TheListHasOneShownEntryAndTheMazeStartsFresh) {
    const auto list = DataOf<MazeEventDetailsResponse>(player->Send("GET", MazeServerFake::ListRoute, {}, false));
    ASSERT_TRUE(list && list->MazeEvents && list->MazeEvents->size() == 1);
    const auto& entry = *list->MazeEvents->front();
    EXPECT_EQ(entry.Id, std::optional<std::string>(MazeServerFake::MazeId));
    EXPECT_TRUE(entry.ShowMainMenuEntry);

    const auto maze = Maze();
    ASSERT_TRUE(maze && maze->Map);
    EXPECT_EQ(maze->Map->size(), 30u) << "6 × 5";
    EXPECT_TRUE(maze->Map->contains("5,4"));
    // The key is checked before its value, since a missing key and a bare one mean different
    // things and at() throws for the former.
    ASSERT_TRUE(maze->Map->contains("0,0"));
    EXPECT_EQ(maze->Map->at("0,0"), nullptr) << "the start is a bare key";
    EXPECT_EQ(maze->StartingCellKey, std::optional<std::string>("0,0"));
    // The lowest cost starts at 100, above the dearest cell's 30, so that any cell replaces it.
    int explorable = 0, highest = 0, lowest = 100;
    for (const auto& [key, cell] : *maze->Map) {
        // Bare keys have no cell to read, so the start is left out of the counts.
        if (!cell) continue;
        explorable += cell->Status == MazeCellStatus::Explorable;
        highest = std::max(highest, cell->Cost);
        lowest = std::min(lowest, cell->Cost);
    }
    // The count together with the two named cells shows that no other cell can be explored yet.
    EXPECT_EQ(explorable, 2) << "the start's two hexagon neighbours";
    EXPECT_EQ(maze->Map->at("1,0")->Status, MazeCellStatus::Explorable);
    EXPECT_EQ(maze->Map->at("0,1")->Status, MazeCellStatus::Explorable);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 30);
    EXPECT_EQ(maze->Currency, 40);
    // The tolerance of 0.01 days is a little over 14 minutes. The warning falls one day before the
    // end, so two days after the start.
    EXPECT_NEAR((maze->EndDate - maze->StartDate).TotalDays(), 3.0, 0.01);
    EXPECT_NEAR((maze->EndDate - maze->WarningDate).TotalDays(), 1.0, 0.01);
    ASSERT_TRUE(maze->RewardProgress);
    const auto& die = *maze->RewardProgress->at("paws-die");
    EXPECT_EQ(die.Reward->CommodityKey(), std::optional<std::string>("Paws.VanityDice"));
    // The die has two prices: 3 of its own unlock cost, gathered from cells, or 50 coins at once.
    // The 50 is more than the 40 coins a fresh maze holds.
    EXPECT_EQ(die.UnlockCost->Quantity(), 3);
    EXPECT_EQ(die.InstantUnlockCost->CommodityKey(), std::optional<std::string>("Maze.Currency"));
    EXPECT_EQ(die.InstantUnlockCost->Quantity(), 50);
    const auto& frame = *maze->RewardProgress->at("hedge-frame");
    // This reward's instant price is in diamonds, so a reward need not be paid from the maze's own
    // coins.
    EXPECT_EQ(frame.InstantUnlockCost->CommodityKey(), std::optional<std::string>("ZizizevEdud"));
    EXPECT_EQ(frame.InstantUnlockCost->Quantity(), 20);

    // Hiding keeps the entry in the list and only turns its flag off, so the size is still 1.
    dev->maze.SetHidden(true);
    const auto hidden = DataOf<MazeEventDetailsResponse>(player->Send("GET", MazeServerFake::ListRoute, {}, false));
    ASSERT_TRUE(hidden && hidden->MazeEvents && hidden->MazeEvents->size() == 1);
    EXPECT_FALSE(hidden->MazeEvents->front()->ShowMainMenuEntry);
}

TEST_F(MazeFake, ExploringPaysInCoinsCreditsTheRewardAndAnswersTheChangedCellsOnly) {
    Maze();
    const auto free = Explore(1, 0);
    ASSERT_TRUE(free && free->Map);
    // The other first neighbour, "0,1", is absent because it was explorable before and did not
    // change.
    EXPECT_EQ(Keys(*free), (std::vector<std::string>{"1,0", "1,1", "2,0"})) << "the cell and the neighbours it opened";
    EXPECT_EQ(free->Map->at("1,0"), nullptr) << "explored: a bare key";
    EXPECT_EQ(free->Map->at("2,0")->Status, MazeCellStatus::Explorable);
    ASSERT_TRUE(free->EarnedRewards && free->EarnedRewards->size() == 1);
    EXPECT_EQ(free->EarnedRewards->front()->CommodityKey(), std::optional<std::string>("BonusRoll"));
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 6) << "three to start, three from the cell";
    // The first cell costs nothing, so the coins stay at the starting 40.
    EXPECT_EQ(free->Currency, 40);

    // The price is taken and the find added in one step: 40 - 8 + 10 = 42.
    const auto coins = Explore(1, 1);  // 8 coins, 10 coins inside
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Currency, 42);
    const auto shard = Explore(2, 0);  // 10 coins, a shard of the die
    ASSERT_TRUE(shard);
    // 42 - 10 = 32, and the shard counts as 1 of the 3 that the die needs.
    EXPECT_EQ(shard->Currency, 32);
    EXPECT_EQ(shard->RewardProgress->at("paws-die")->UnlockCostOwned, 1);

    // With 32 coins held and no cell dearer than 30, the refusals before SetCoins cannot be for
    // want of coins. A cell that exists but cannot be explored gives -2, one outside the 6 × 5 map
    // -3.
    int error = 0;
    EXPECT_FALSE(Explore(2, 0, &error));
    EXPECT_EQ(error, -2) << "explored already";
    EXPECT_FALSE(Explore(5, 4, &error));
    EXPECT_EQ(error, -2) << "not explorable";
    EXPECT_FALSE(Explore(9, 9, &error));
    EXPECT_EQ(error, -3);
    // Sets the coins below the price of "0,1", which has been explorable since the start, so that
    // price is the only obstacle left.
    dev->maze.SetCoins(user, 3);
    EXPECT_FALSE(Explore(0, 1, &error));
    EXPECT_EQ(error, 15011) << "5 coins needed";
    EXPECT_EQ(Maze()->Map->at("0,1")->Status, MazeCellStatus::Explorable) << "nothing changed";
}

TEST_F(MazeFake, ARewardIsUnlockedOnceForItsInstantCost) {
    Maze();
    int error = 0;
    EXPECT_FALSE(Unlock("paws-die", &error));
    EXPECT_EQ(error, 15011) << "50 coins, 40 held";
    // 60 coins less the price of 50 leave the 10 expected below.
    dev->maze.SetCoins(user, 60);
    const auto unlocked = Unlock("paws-die");
    ASSERT_TRUE(unlocked);
    EXPECT_TRUE(unlocked->RewardProgress->at("paws-die")->Claimed);
    EXPECT_EQ(unlocked->Currency, 10);
    EXPECT_TRUE(!unlocked->Map || unlocked->Map->empty()) << "no cell changed (an empty map travels as none)";
    // The reward itself goes to the economy's holdings, while its price came from the maze's
    // coins.
    EXPECT_EQ(dev->economy.Holding(user, "Paws.VanityDice"), 1);
    // Only 10 coins are left for a price of 50, yet the answer is -2 and not 15011: a reward
    // already claimed is refused as such, whatever the coins held.
    EXPECT_FALSE(Unlock("paws-die", &error));
    EXPECT_EQ(error, -2);
    EXPECT_FALSE(Unlock("nothing", &error));
    EXPECT_EQ(error, -3);
}

TEST_F(MazeFake, FinishedGamesEarnCoinsThatTheAcknowledgementReportsOnce) {
    Maze();
    // The 40 starting coins do not count as earned.
    EXPECT_EQ(Acknowledge(), 0);
    player->NewGame();
    while (!player->GameOver()) player->PlayTurn();
    // The 5 coins are in the maze's currency before they are acknowledged, 40 + 5 = 45.
    // Acknowledging reports them and sets the count back to zero; it is not what credits them.
    EXPECT_EQ(dev->maze.Unacknowledged(user), 5);
    EXPECT_EQ(Maze()->Currency, 45);
    EXPECT_EQ(Acknowledge(), 5);
    EXPECT_EQ(Acknowledge(), 0);
}

TEST_F(MazeFake, TheCoinStoreCreditsTheMazeAndTheFailuresAskedForAreAnsweredOnce) {
    bool listed = false;
    // The coins are a commodity of the economy as well, although the maze keeps the balance.
    for (const auto& commodity : dev->economy.Manifest()) listed |= commodity.Key == "Maze.Currency";
    EXPECT_TRUE(listed);
    dev->economy.SetHolding(user, "ZizizevEdud", 50);
    auto body = std::make_shared<Common::PurchaseRequest>();
    body->StoreListingName = "MazeCoins25";
    body->TransactionId = "maze-coins-1";
    const auto bought = player->Send("POST", "store/internal/purchase", Encode(body), false);
    EXPECT_EQ(bought.Status, 200);
    // 40 + 25 = 65. The bought coins end up in the maze's own balance and must not also remain as
    // a holding, or they would count twice.
    EXPECT_EQ(Maze()->Currency, 65);
    EXPECT_EQ(dev->economy.Holding(user, "Maze.Currency"), 0) << "taken into the maze";

    // The failure is set on a cell that is free and explorable, so nothing else could cause it.
    // The second attempt succeeds, which shows that the failed one did not explore the cell.
    dev->maze.FailNext("explore", 15011);
    int error = 0;
    EXPECT_FALSE(Explore(1, 0, &error));
    EXPECT_EQ(error, 15011);
    EXPECT_TRUE(Explore(1, 0));
}

// The coin piles as the client's store reads them: no platform product, a
// price in diamonds and a credit of maze coins, so the client buys them
// through the server's own route. Bought with the request the client sends
// (no transaction id), the diamonds go and the maze takes the coins in; short
// of diamonds, nothing is taken.
TEST_F(MazeFake, TheCoinPilesArePricedInDiamondsAndBoughtThroughTheServersOwnRoute) {
    const auto catalogue = DataOf<Common::StoreResponseDto>(player->Send("GET", "store", {}, false));
    ASSERT_TRUE(catalogue && catalogue->Store && catalogue->Store->StoreFronts);
    const auto front = catalogue->Store->StoreFronts->find(MazeServerFake::StoreName);
    ASSERT_NE(front, catalogue->Store->StoreFronts->end());
    ASSERT_TRUE(front->second->StoreFront && front->second->StoreFront->Listings);
    // The expected listings, in the order of the store front, since the loop compares them by
    // index.
    struct Pile {
        const char* name;
        int32_t diamonds;
        int32_t coins;
    };
    const std::vector<Pile> piles = {{"MazeCoins25", 10, 25}, {"MazeCoins100", 30, 100}};
    ASSERT_EQ(front->second->StoreFront->Listings->size(), piles.size());
    for (std::size_t i = 0; i < piles.size(); ++i) {
        const auto& listing = (*front->second->StoreFront->Listings)[i]->StoreListing;
        ASSERT_TRUE(listing) << piles[i].name;
        EXPECT_EQ(listing->Name.value_or(""), piles[i].name);
        // An absent product id and an empty one both mean that no platform product is attached.
        EXPECT_TRUE(!listing->IapSku || listing->IapSku->empty()) << piles[i].name;
        // Exactly one adjustment each way: a second debit or credit would change the price or the
        // pile unnoticed by the checks on the first.
        ASSERT_TRUE(listing->Debit && listing->Debit->Adjustments && listing->Debit->Adjustments->size() == 1u);
        EXPECT_EQ(listing->Debit->Adjustments->front()->CommodityKey().value_or(""), "ZizizevEdud");
        EXPECT_EQ(listing->Debit->Adjustments->front()->Quantity(), piles[i].diamonds);
        ASSERT_TRUE(listing->Credit && listing->Credit->Adjustments && listing->Credit->Adjustments->size() == 1u);
        EXPECT_EQ(listing->Credit->Adjustments->front()->CommodityKey().value_or(""), MazeServerFake::CoinsKey);
        EXPECT_EQ(listing->Credit->Adjustments->front()->Quantity(), piles[i].coins);
    }

    const int32_t coins = Maze()->Currency;
    // 40 diamonds pay for one pile at 30 but not for two, which sets up the refusal at the end.
    dev->economy.SetHolding(user, "ZizizevEdud", 40);
    auto body = std::make_shared<Common::PurchaseRequest>();
    body->StoreListingName = "MazeCoins100";
    // The marker stands in both receipt fields, as a purchase within the game has no platform
    // receipt.
    body->StoreReceiptData = Common::PurchaseRequest::InternalPurchaseMarker;
    body->StoreReceiptSignature = Common::PurchaseRequest::InternalPurchaseMarker;
    int error = -1;
    const auto bought = DataOf<Common::PurchaseResponse>(
        player->Send("POST", "store/internal/purchase", Encode(body), false), &error);
    ASSERT_TRUE(bought) << error;
    EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), 10);
    EXPECT_EQ(Maze()->Currency, coins + 100);
    EXPECT_EQ(dev->economy.Holding(user, MazeServerFake::CoinsKey), 0) << "taken into the maze";

    // 10 diamonds left: a second large pile is refused and takes nothing.
    EXPECT_FALSE(DataOf<Common::PurchaseResponse>(player->Send("POST", "store/internal/purchase", Encode(body), false),
                                                  &error));
    // The same body is sent again, but without a transaction id it counts as a new purchase and
    // not as a repeat of the first: 10 diamonds do not cover 30.
    EXPECT_EQ(error, 15011);
    EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), 10);
    EXPECT_EQ(Maze()->Currency, coins + 100);
}

TEST_F(MazeFake, TheMazeIsKeptAcrossARestart) {
    Maze();
    // The second coordinate works out as 0, so this is the free cell "1,0", whose exploration
    // opens "2,0".
    ASSERT_TRUE(Explore(1, 1 - 1));
    player->NewGame();
    while (!player->GameOver()) player->PlayTurn();
    Restart();
    const auto kept = Maze();
    ASSERT_TRUE(kept);
    // A plain fetch after the restart gives the whole map, so a null value here means explored; a
    // lost key would make at() throw.
    EXPECT_EQ(kept->Map->at("1,0"), nullptr);
    EXPECT_EQ(kept->Map->at("2,0")->Status, MazeCellStatus::Explorable);
    // The game ended before the restart and was not acknowledged then, so its 5 coins are still to
    // be reported.
    EXPECT_EQ(Acknowledge(), 5) << "the unacknowledged coins are kept";
}

// Needs no player or folder, so it goes without the fixture and builds the maze fake with neither
// games nor a database.
TEST(MazeFakePackages, TheThreePackagesNameTheirHolders) {
    LoopbackGameServer server;
    AccountServerFake accounts;
    EconomyServerFake economy{server, accounts};
    MazeServerFake maze{accounts, economy};
    ContentServerFake content(server, [](const RecordedRequest& request) { return LoopbackGameServer::DefaultReply(request); });
    // The routes can be looked up only once the maze has added its packages to the content fake.
    maze.AddContent(content);
    for (const char* item : {"maze", "maze_pervasive", "maze_store"}) EXPECT_FALSE(content.PackageRoute(item).empty()) << item;
    // Stopped while all the fakes still exist, before the locals are destroyed.
    server.Stop();
}

}  // namespace MazeFakeTests
