// The scratchers fake over loopback HTTP as the client sends its requests:
// the manifest, a winning redeem debiting the card and crediting its grant,
// refusals of a losing key and of a key not held, the asked-for failures,
// the starting cards and the storefront, a finished game's common card, and
// the redeems counted across a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/FakeCodec.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/game/GameReplies.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

// Each test runs an in-process developer server on a scratch folder and checks it from two sides:
// the replies a scripted player decodes from HTTP, and the holdings and redeem counts read
// straight from the server's own fakes through `dev`. Start must come before the player is built,
// since the player needs the server's port. What has to outlast a server lives in the folder, so
// Restart opens a new server on the same data.
class ScratchersFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;

    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    // The old server is destroyed first: Start evaluates OpenFolder before emplace would replace
    // the old value, so without the reset two databases would be open on the folder at once. A
    // player must Reconnect with the new port afterwards.
    void Restart() {
        dev.reset();
        Start();
    }
    // The same string serves as the path of the POST and as the route given to FailNext.
    static std::string Redeem(const char* key) { return std::string(ScratchersServerFake::RedeemPrefix) + key; }
};

TEST_F(ScratchersFake, TheManifestGrantsTheWinnersAndListsTheEmptyScratcherWithoutAGrant) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const auto manifest = DataOf<Common::ScratcherManifestResponse>(player.Send("GET", ScratchersServerFake::ManifestRoute, {}, false));
    ASSERT_TRUE(manifest && manifest->ScratcherInventoryAdjustments);
    const auto& table = *manifest->ScratcherInventoryAdjustments;
    ASSERT_EQ(table.size(), 3u);
    const auto common = table.at(ScratchersServerFake::CommonKey);
    ASSERT_TRUE(common && common->Adjustments && common->Adjustments->size() == 1);
    EXPECT_EQ((*common->Adjustments)[0]->CommodityKey(), "BonusRoll");
    EXPECT_EQ((*common->Adjustments)[0]->Quantity(), 5);
    const auto super = table.at(ScratchersServerFake::SuperKey);
    ASSERT_TRUE(super && super->Adjustments);
    EXPECT_EQ((*super->Adjustments)[0]->CommodityKey(), "ZizizevEdud");
    EXPECT_EQ((*super->Adjustments)[0]->Quantity(), 2);
    // `at` throws for a key that is missing, so this passes only when the empty scratcher is
    // listed with a null entry.
    EXPECT_EQ(table.at(ScratchersServerFake::EmptyKey), nullptr);
}

TEST_F(ScratchersFake, ANewAccountHoldsTwoCommonAndOneEmptyCardListedInTheManifestAndTheStore) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);
    EXPECT_EQ(dev->economy.Holding(user, ScratchersServerFake::CommonKey), 2);
    EXPECT_EQ(dev->economy.Holding(user, ScratchersServerFake::EmptyKey), 1);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 3);  // the developer defaults stay
    // Counts the kinds in the manifest, not the cards held: the super card is listed too, although
    // a new account has none.
    int listed = 0;
    for (const auto& commodity : dev->economy.Manifest())
        if (commodity.CategoryKey == "Scratchers") ++listed;
    EXPECT_EQ(listed, 3);
    const auto store = player.Send("GET", "store", {}, false);
    // The reply is searched as raw bytes, so the key has to stand in the encoded body as plain
    // text.
    EXPECT_NE(std::string(store.Body.begin(), store.Body.end()).find("ScratchersStore"), std::string::npos);
}

TEST_F(ScratchersFake, AWinningRedeemDebitsTheCardAndCreditsItsGrantOnceAndCountsAcrossARestart) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);
    // Taken as a baseline, so that the check below measures the grant and not the starting stock.
    const int rolls = dev->economy.Holding(user, "BonusRoll");
    const auto redeemed =
        DataOf<Common::RedeemScratcherResponse>(player.Send("POST", Redeem(ScratchersServerFake::CommonKey), {}, false));
    ASSERT_TRUE(redeemed && redeemed->Adjustments && redeemed->Adjustments->Adjustments);
    // Two adjustments for the two holdings that move: common cards 2 - 1 = 1, and bonus rolls up
    // by 5.
    EXPECT_EQ(redeemed->Adjustments->Adjustments->size(), 2u);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), rolls + 5);
    EXPECT_EQ(dev->economy.Holding(user, ScratchersServerFake::CommonKey), 1);

    int error = 0;
    // Only the code matters here. DataOf writes `error` on each call, 0 when the reply has no
    // error, so one variable can be reused without carrying an old code over.
    DataOf<Common::RedeemScratcherResponse>(player.Send("POST", Redeem(ScratchersServerFake::EmptyKey), {}, false), &error);
    EXPECT_EQ(error, ScratchersServerFake::Losing);
    // A losing card is refused, not used up.
    EXPECT_EQ(dev->economy.Holding(user, ScratchersServerFake::EmptyKey), 1);
    DataOf<Common::RedeemScratcherResponse>(player.Send("POST", Redeem(ScratchersServerFake::SuperKey), {}, false), &error);
    EXPECT_EQ(error, ScratchersServerFake::NotHeld);
    EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), 10);

    Restart();
    player.Reconnect(dev->Port());
    // Three redeems were posted but one counts: the two refusals left no trace in the stored
    // number.
    EXPECT_EQ(dev->scratchers.Redeems(user), 1);
    EXPECT_EQ(dev->economy.Holding(user, ScratchersServerFake::CommonKey), 1);
}

TEST_F(ScratchersFake, FailNextAnswersTheNextRequestOfEitherRouteWithItsError) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);
    // Both failures are armed before either request, which shows that they wait separately: the
    // manifest request takes the 500 and leaves the 501 for the redeem.
    dev->scratchers.FailNext(ScratchersServerFake::ManifestRoute, 500);
    dev->scratchers.FailNext(Redeem(ScratchersServerFake::CommonKey), 501);
    int error = 0;
    DataOf<Common::ScratcherManifestResponse>(player.Send("GET", ScratchersServerFake::ManifestRoute, {}, false), &error);
    EXPECT_EQ(error, 500);
    EXPECT_TRUE(DataOf<Common::ScratcherManifestResponse>(player.Send("GET", ScratchersServerFake::ManifestRoute, {}, false)));
    DataOf<Common::RedeemScratcherResponse>(player.Send("POST", Redeem(ScratchersServerFake::CommonKey), {}, false), &error);
    EXPECT_EQ(error, 501);
    EXPECT_EQ(dev->economy.Holding(user, ScratchersServerFake::CommonKey), 2);  // nothing spent
}

TEST_F(ScratchersFake, AFinishedGameCreditsOneCommonCardToItsPlayer) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);
    player.NewGame();
    while (!player.GameOver()) player.PlayTurn();
    // The two starting cards and the one for the game: 2 + 1 = 3.
    EXPECT_EQ(dev->economy.Holding(user, ScratchersServerFake::CommonKey), 3);
    // The last turn's reply lists the card on the game's rewards card, once.
    const auto reply = player.LastTurnReply();
    ASSERT_TRUE(reply && reply->EndGameRewards && reply->EndGameRewards->PvPRewards);
    // A reference into the reply, which the local `reply` keeps alive.
    const auto& lines = reply->EndGameRewards->PvPRewards->Rewards;
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_EQ((*lines)[0]->CommodityKey(), std::optional<std::string>(ScratchersServerFake::CommonKey));
    EXPECT_EQ((*lines)[0]->Quantity(), 1);
}

TEST_F(ScratchersFake, OnlyTheTurnThatEndsTheGameListsItsRewards) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    player.NewGame();
    player.PlayTurn();
    // Guards the case itself: had one turn ended the game, the check for missing rewards would be
    // about the wrong reply.
    ASSERT_FALSE(player.GameOver());
    ASSERT_TRUE(player.LastTurnReply());
    EXPECT_EQ(player.LastTurnReply()->EndGameRewards, nullptr);
}

}  // namespace
