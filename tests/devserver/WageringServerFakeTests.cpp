// The wagering fake over loopback HTTP, its requests built by the client's own
// request factory: the configuration (three tiers, the third locked below
// level 5, free entry against the house bot, buddy matching off unless turned
// on), a paid challenge without an opponent against the house bot settled at
// its end (+10, -10 or 0 net in the worked example's tier, a payout of the
// game in the reward inbox credited once at the claim), a named challenge
// accepted (both stakes taken; a forfeit's winner paid at the claim) or
// declined (the stake given back once, as a
// payout of the game in the challenger's reward inbox), the free
// entry never charged and used once, and the errors asked for; a restarted
// server keeps the used free entry, the account that wagered last and the
// stakes of an open challenge.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/FakeCodec.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameReplies.h"
#include "records/game/TurnRecords.h"
#include "records/platform/RewardInboxItemType.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Game = Duvevoze::Zidavo::Common;
using ::Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

// Plays wagers against an in-process developer server: requests made by the client's factory go
// out through scripted players, and the stakes are followed in the economy fake's holdings.
// BonusRoll moves in two steps. A stake leaves the holding at the challenge or at its acceptance,
// while a payout or a returned stake waits in the reward inbox until Refund claims it. Declining
// and resigning are both sent as a turn through Forgo. The restart test replaces the server over
// the same folder, after which each player must reconnect.
class WageringFake : public ::testing::Test {
protected:
    // Apart from the server object and longer lived, so a server can be destroyed and another
    // opened over the same database.
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    DiceNetworkRequestFactory factory;

    void SetUp() override { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }

    // Asks the server each time; a configuration read earlier does not follow later challenges or
    // options.
    std::shared_ptr<Game::PvPWageringConfigResponse> Config(ScriptedTurnPlayer& player) {
        return DataOf<Game::PvPWageringConfigResponse>(player.Send("GET", "pvp-wagering/config", {}, false));
    }
    // A challenge as the client sends it: free (no commodity, no cost) or the tier's wager.
    std::shared_ptr<Game::GameDto> Challenge(ScriptedTurnPlayer& player, const std::string& tier, int32_t cost, bool free,
                                             std::optional<std::pair<int, std::string>> opponent = std::nullopt, int* error = nullptr) {
        Game::PvPWageringBuddy buddy;
        // Without an opponent the factory gets a null pointer, and the server picks one: whoever
        // wagered last, or the house bot when nobody has.
        if (opponent) {
            buddy.Id = opponent->first;
            buddy.DisplayName = opponent->second;
        }
        // A free entry drops both the commodity and the cost, whatever `cost` the caller passed.
        const auto request = factory.CreatePVPWageringGame(tier, free ? std::nullopt : std::optional<std::string>("BonusRoll"), free ? 0 : cost,
                                                           opponent ? &buddy : nullptr, Duvevoze::Common::StartContext::Random, true, nullptr);
        // The cast is unchecked and relies on the factory making this very type; the copy turns
        // the const record into one that can be encoded.
        const auto body = std::make_shared<Game::DiceCreatePvPWageringGameRequest>(
            *std::static_pointer_cast<const Game::DiceCreatePvPWageringGameRequest>(request->RequestRecord()));
        const auto reply = DataOf<Game::GameGetResponse>(player.Send("POST", "games/pvp-wagering", Encode(body), true), error);
        // A refused challenge gives null, and `error` then tells why.
        return reply ? reply->Game : nullptr;
    }
    // The game is named in the path and the body is empty. Null comes back when the server
    // refuses, as it does for the challenger or for a challenge already settled.
    std::shared_ptr<Game::GameDto> Accept(ScriptedTurnPlayer& player, const std::string& gameId, int* error = nullptr) {
        const auto reply = DataOf<Game::GameGetResponse>(player.Send("POST", "pvp-wagering/accept-challenge/" + gameId, {}, true), error);
        return reply ? reply->Game : nullptr;
    }
    // The player's unclaimed payouts of `gameId` in BonusRoll, claimed when `claim` (as the screen after the game does).
    int32_t Refund(ScriptedTurnPlayer& player, int userId, const std::string& gameId, bool claim) {
        int32_t total = 0;
        for (const auto& entry : dev->events.Inbox(userId)) {
            // Entries already claimed are passed over, so a second call after a claim gives 0. The
            // id is searched with its quotes, so that "12" does not match an entry for "123".
            if (entry.Claimed || entry.Metadata.find("\"" + gameId + "\"") == std::string::npos) continue;
            using Duvevoze::Common::RewardInboxItemType;
            const auto found = entry.Rewards.find("BonusRoll");
            if (found != entry.Rewards.end()) {
                // A win or a tie is the game's end payout; a declined stake its refund.
                EXPECT_TRUE(entry.ItemType == static_cast<int32_t>(RewardInboxItemType::PvPWageringGameEndPayout) ||
                            entry.ItemType == static_cast<int32_t>(RewardInboxItemType::PvPWageringRefund))
                    << entry.ItemType;
                // Counted whether or not the entry is claimed now: the result is what was waiting
                // when the call began.
                total += found->second;
            }
            // The reply is not looked at here; callers check the holding or call again and expect
            // 0.
            if (claim) player.Send("POST", "reward-inbox/" + entry.RewardId + "/claim", {}, false);
        }
        return total;
    }
    void Decline(ScriptedTurnPlayer& player, const std::string& gameId) { Forgo(player, gameId, true); }
    void Resign(ScriptedTurnPlayer& player, const std::string& gameId) { Forgo(player, gameId, false); }
    // Exactly one of the two flags is set: declining refuses a challenge still open, resigning
    // gives up a game in play.
    void Forgo(ScriptedTurnPlayer& player, const std::string& gameId, bool declined) {
        auto turn = std::make_shared<Game::TurnCreateRequest>();
        turn->GameId = gameId;
        turn->Declined = declined;
        turn->Resigned = !declined;
        turn->StateVersion = std::string("0");
        // The reply is dropped, so a decline the server refuses goes unnoticed here. Tests judge
        // by the holdings and the inbox instead.
        player.Send("POST", "games/turn", Encode(turn), true);
    }
};

TEST_F(WageringFake, TheConfigurationItsTiersFreeEntryAndOptions) {
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    auto config = Config(player);
    ASSERT_TRUE(config && config->Configuration && config->Tiers);
    ASSERT_EQ(config->Tiers->size(), 3u);
    // The stakes and the names run parallel to the tiers, so the order of the tiers in the reply
    // is checked too.
    const int32_t stakes[] = {5, 10, 20};
    const char* names[] = {"Bronze", "Silver", "Gold"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& tier = (*config->Tiers)[i];
        EXPECT_EQ(tier->TierName, names[i]);
        // Exactly one adjustment is required, which makes the front() calls below valid.
        ASSERT_TRUE(tier->Wager && tier->Wager->Adjustments && tier->Wager->Adjustments->size() == 1u);
        EXPECT_EQ(tier->Wager->Adjustments->front()->CommodityKey(), "BonusRoll");
        EXPECT_EQ(tier->Wager->Adjustments->front()->Quantity(), stakes[i]);
        // The reward includes the player's own stake: silver takes 10 and pays 20, a net win of
        // 10. The tie reward of 10 just gives the stake back.
        EXPECT_EQ(tier->WinnerRewards->Adjustments->front()->Quantity(), stakes[i] * 2);
        EXPECT_EQ(tier->TieRewards->Adjustments->front()->Quantity(), stakes[i]);
        // "Nothing" may be written as no record, no list or an empty list; all three are accepted.
        EXPECT_TRUE(!tier->LoserRewards || !tier->LoserRewards->Adjustments || tier->LoserRewards->Adjustments->empty()) << "the loser gets nothing";
    }
    EXPECT_EQ((*config->Tiers)[0]->TierUnlocked, true);
    EXPECT_EQ((*config->Tiers)[2]->TierUnlocked, false) << "a newcomer is below level 5";
    EXPECT_EQ((*config->Tiers)[2]->RequiredXpLevel, 5);
    EXPECT_TRUE(config->Configuration->FreeEntryAvailable);
    ASSERT_TRUE(config->Configuration->FreeEntryBot);
    EXPECT_EQ(config->Configuration->FreeEntryBot->Id, GameServerFake::HouseBotId);
    EXPECT_EQ(config->Configuration->FreeEntryBot->PlayerType, Duvevoze::Common::PlayerType::Bot) << "the house's bot, as its games seat it";
    EXPECT_FALSE(config->Configuration->BuddyMatchingEnabled);
    EXPECT_EQ(config->Configuration->UserStatus, Game::PvPWageringUserStatus::Enabled);
    EXPECT_EQ(config->Configuration->MaxInvitesPerDay, WageringServerFake::MaxInvitesPerDay);
    EXPECT_EQ(config->Configuration->CounterChallengeDeclinedCooldownDays, WageringServerFake::CounterChallengeCooldownDays);
    EXPECT_FALSE(config->Configuration->DailyInviteCapReached);
    // An empty result means that the option was taken; a value means that it was refused.
    ASSERT_EQ(dev->wagering.ApplyOption("--wagering-buddy-matching", ""), std::nullopt);
    ASSERT_EQ(dev->wagering.ApplyOption("--wagering-status", "4"), std::nullopt);
    // Refused without effect: the status read below is still the one set by "4".
    EXPECT_NE(dev->wagering.ApplyOption("--wagering-status", "x"), std::nullopt);
    // Options act on the running server, but only a configuration asked for afterwards shows them.
    config = Config(player);
    EXPECT_TRUE(config->Configuration->BuddyMatchingEnabled);
    EXPECT_EQ(config->Configuration->UserStatus, Game::PvPWageringUserStatus::UnusualActivityDetectedConsecutiveForfeits);
}

// The day's cap of named challenges: reported reached once the account has
// sent MaxInvitesPerDay of them; challenges meeting whoever wagered last, and
// another account's, do not count.
TEST_F(WageringFake, TheDailyInviteCapIsReachedAtTheDaysNamedChallenges) {
    ScriptedTurnPlayer a(dev->Port());
    ScriptedTurnPlayer b(dev->Port());
    const int ida = a.SignUp();
    const int idb = b.SignUp();
    // Enough for the named challenges up to the cap and one random one at 5 each, so none is
    // refused for lack of BonusRoll.
    dev->economy.SetHolding(ida, "BonusRoll", 5 * (WageringServerFake::MaxInvitesPerDay + 1));
    dev->economy.SetHolding(idb, "BonusRoll", 5);
    ASSERT_NE(Challenge(b, "bronze", 5, false, std::make_pair(ida, std::string("A"))), nullptr) << "the other account's";
    ASSERT_NE(Challenge(a, "bronze", 5, false), nullptr) << "a random one";
    for (int32_t sent = 0; sent < WageringServerFake::MaxInvitesPerDay; ++sent) {
        // Read before each challenge is sent. In the first round nothing named has gone out from
        // this account, though two other challenges already exist.
        const auto config = Config(a);
        ASSERT_TRUE(config && config->Configuration);
        EXPECT_FALSE(config->Configuration->DailyInviteCapReached) << sent << " sent";
        // Each one names the same account, so the cap counts challenges sent, not different
        // opponents.
        ASSERT_NE(Challenge(a, "bronze", 5, false, std::make_pair(idb, std::string("B"))), nullptr) << sent;
    }
    const auto capped = Config(a);
    ASSERT_TRUE(capped && capped->Configuration);
    EXPECT_TRUE(capped->Configuration->DailyInviteCapReached);
    EXPECT_FALSE(Config(b)->Configuration->DailyInviteCapReached);
}

TEST_F(WageringFake, APaidChallengeAgainstTheHouseBotIsSettledAtItsEndAndPaidOnceAtTheClaim) {
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    dev->economy.SetHolding(me, "BonusRoll", 25);
    int error = 0;
    // Silver costs 10, so a wager of 9 is refused. The holding of 15 after the valid challenge
    // shows that this attempt took nothing from the 25.
    EXPECT_EQ(Challenge(player, "silver", 9, false, std::nullopt, &error), nullptr);
    EXPECT_EQ(error, 25005) << "a wager the client did not see";
    const auto game = Challenge(player, "silver", 10, false);
    ASSERT_NE(game, nullptr);
    // 25 less the stake of 10, taken as soon as the game is made.
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 15);
    ASSERT_TRUE(game->PvPWageringTier);
    EXPECT_EQ(game->PvPWageringTier->TierKey, "silver");
    EXPECT_EQ(game->Status, Duvevoze::Common::GameStatus::Playing);
    EXPECT_TRUE(game->IsRandom);
    EXPECT_EQ(game->Player2->UserId, GameServerFake::HouseBotId);
    // Hands the game to the scripted player, whose turns below then act on this one.
    player.TakeGame(game);
    while (!player.GameOver()) player.PlayTurn();
    const auto ended = player.Game();
    // The holding expected after the claim, counted from the 15 left: a tie adds 10 for 25, a win
    // adds 20 for 35, a loss adds nothing.
    const int32_t expected = ended->Status == Duvevoze::Common::GameStatus::Tied ? 25
                             : ended->WinningPlayerId == me                      ? 35
                                                                                 : 15;
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 15) << "nothing paid at game over: the payout waits in the inbox";
    const std::string id = ended->GameId.value_or("");
    // Only looks, without claiming: 20, 10 or 0 must be waiting. The next call finds the same
    // amount, so looking uses nothing up.
    EXPECT_EQ(Refund(player, me, id, false), expected - 15) << "the tier's reward, a payout of the game";
    EXPECT_EQ(Refund(player, me, id, true), expected - 15);
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), expected) << "win +10, loss -10, tie 0 against the 25 held, at the claim";
    // Each entry claimed again (a repeated request) pays nothing more.
    for (const auto& entry : dev->events.Inbox(me))
        if (entry.Metadata.find("\"" + id + "\"") != std::string::npos)
            player.Send("POST", "reward-inbox/" + entry.RewardId + "/claim", {}, false);
    EXPECT_EQ(Refund(player, me, id, true), 0);
    // One more request to the server between the claims and the last check, so that a payment made
    // on a later request would show as well.
    Config(player);
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), expected) << "paid once";
}

// Named challenges declined one after another: each stake comes back, as a
// payout of its own game.
TEST_F(WageringFake, EveryDeclinedChallengeGivesItsOwnStakeBack) {
    ScriptedTurnPlayer a(dev->Port());
    ScriptedTurnPlayer b(dev->Port());
    const int ida = a.SignUp();
    const int idb = b.SignUp();
    // Not a multiple of the stake, and more than two of them. If the first stake did not come
    // back, the second round would show 3 where 13 is expected.
    dev->economy.SetHolding(ida, "BonusRoll", 23);
    for (int round = 0; round < 2; ++round) {
        const auto asked = Challenge(a, "silver", 10, false, std::make_pair(idb, std::string("B")));
        ASSERT_NE(asked, nullptr) << round;
        EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 13) << round;
        Decline(b, asked->GameId.value_or(""));
        // Looked up by this round's game id. A second payout filed under the first game would give
        // 0 here.
        EXPECT_EQ(Refund(a, ida, asked->GameId.value_or(""), true), 10) << round;
        EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 23) << round;
    }
}

TEST_F(WageringFake, ANamedChallengeIsAcceptedWithBothStakesOrDeclinedWithTheStakeBack) {
    ScriptedTurnPlayer a(dev->Port());
    ScriptedTurnPlayer b(dev->Port());
    const int ida = a.SignUp();
    const int idb = b.SignUp();
    // Different holdings, so that a stake taken from the wrong account shows: 25 less 10 is 15, 12
    // less 10 is 2.
    dev->economy.SetHolding(ida, "BonusRoll", 25);
    dev->economy.SetHolding(idb, "BonusRoll", 12);
    const auto asked = Challenge(a, "silver", 10, false, std::make_pair(idb, std::string("B")));
    ASSERT_NE(asked, nullptr);
    // The game waits in this state until the named player answers. Until then only the
    // challenger's stake is taken.
    EXPECT_EQ(asked->Status, Duvevoze::Common::GameStatus::Requested);
    EXPECT_FALSE(asked->IsRandom);
    EXPECT_EQ(asked->Player2->UserId, idb);
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 15);
    int error = 0;
    // Accepting is for the named player only; otherwise a challenger could start the game without
    // the other's stake.
    EXPECT_EQ(Accept(a, asked->GameId.value_or(""), &error), nullptr) << "the challenger cannot accept";
    const auto accepted = Accept(b, asked->GameId.value_or(""));
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->Status, Duvevoze::Common::GameStatus::Playing);
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 2);
    // A second acceptance must fail before it charges: the holding stays at 2, which would not
    // cover another 10.
    EXPECT_EQ(Accept(b, asked->GameId.value_or(""), &error), nullptr) << "accepted once";
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 2);
    // A forfeits: B wins twice the stake, paid at B's claim; A, who lost, gets nothing.
    Resign(a, asked->GameId.value_or(""));
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 2) << "nothing paid at game over";
    EXPECT_EQ(Refund(a, ida, asked->GameId.value_or(""), true), 0) << "the loser's due";
    // Both stakes, 10 and 10, go to the winner, whose holding rises from 2 to 22 by the claim.
    EXPECT_EQ(Refund(b, idb, asked->GameId.value_or(""), true), 20) << "the winner's due, claimed";
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 22);
    EXPECT_EQ(Refund(b, idb, asked->GameId.value_or(""), true), 0) << "once";
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 22);
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 15);

    // A smaller tier than before, so a payout of the first game cannot be taken for this one: 5
    // comes back, not 10 or 20.
    const auto second = Challenge(a, "bronze", 5, false, std::make_pair(idb, std::string("B")));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 10);
    Decline(b, second->GameId.value_or(""));
    // The one who declines never staked, so nothing may wait in that inbox.
    EXPECT_EQ(Refund(b, idb, second->GameId.value_or(""), false), 0) << "declining costs nothing";
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 10) << "given back at the claim";
    EXPECT_EQ(Refund(a, ida, second->GameId.value_or(""), true), 5) << "the stake, a payout of the game";
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 15) << "the declined stake comes back";
    EXPECT_EQ(Refund(a, ida, second->GameId.value_or(""), true), 0) << "once";
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 15);
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 22) << "declining costs nothing";
    // Declining settles the challenge for good. An acceptance afterwards fails and leaves the
    // holding at 22.
    EXPECT_EQ(Accept(b, second->GameId.value_or(""), &error), nullptr);
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 22);
}

TEST_F(WageringFake, TheFreeEntryIsNeverChargedAndUsedOnceAndFailuresAreAskedFor) {
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    // Less than the lowest stake of 5. A free entry that was charged could not go through, and a
    // paid one must fail.
    dev->economy.SetHolding(me, "BonusRoll", 3);
    int error = 0;
    // Refused for its tier, yet not used up: the bronze entry right after it still succeeds.
    EXPECT_EQ(Challenge(player, "silver", 0, true, std::make_pair(GameServerFake::HouseBotId, std::string("HouseBot")), &error), nullptr);
    EXPECT_EQ(error, 25005) << "free entry is the first tier's";
    const auto free = Challenge(player, "bronze", 0, true, std::make_pair(GameServerFake::HouseBotId, std::string("HouseBot")));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->Player2->UserId, GameServerFake::HouseBotId);
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 3);
    EXPECT_FALSE(Config(player)->Configuration->FreeEntryAvailable);
    EXPECT_EQ(Challenge(player, "bronze", 0, true, std::make_pair(GameServerFake::HouseBotId, std::string("HouseBot")), &error), nullptr);
    EXPECT_EQ(error, 25005) << "used";
    // The same tier, but paid: the stake of 5 is compared with the holding of 3 and refused with a
    // code of its own.
    EXPECT_EQ(Challenge(player, "bronze", 5, false, std::nullopt, &error), nullptr);
    EXPECT_EQ(error, 15011) << "3 held, 5 asked";
    for (int code : {54108, 5103, 54102, 54105, 54112, 54113, 54114, 54115, 54116, 54117, 54118}) {
        // Makes the next request to this path fail with the given code, so it is set again for
        // each one.
        dev->wagering.FailNext("games/pvp-wagering", code);
        // Set to 10, above the stake of 5, so that a refusal can only be the one asked for.
        dev->economy.SetHolding(me, "BonusRoll", 10);
        EXPECT_EQ(Challenge(player, "bronze", 5, false, std::nullopt, &error), nullptr) << code;
        EXPECT_EQ(error, code);
        // A failure asked for must come before the stake is taken, or the holding would drop to 5.
        EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 10) << code;
    }
}

TEST_F(WageringFake, ARestartedServerKeepsTheFreeEntryTheLastWagerAndTheOpenStakes) {
    ScriptedTurnPlayer a(dev->Port());
    ScriptedTurnPlayer b(dev->Port());
    const int ida = a.SignUp();
    const int idb = b.SignUp();
    dev->economy.SetHolding(ida, "BonusRoll", 30);
    dev->economy.SetHolding(idb, "BonusRoll", 30);
    // Costs nothing, so the 30 are still whole for the two paid challenges that follow.
    ASSERT_NE(Challenge(a, "bronze", 0, true, std::make_pair(GameServerFake::HouseBotId, std::string("HouseBot"))), nullptr);
    // A wagers without an opponent (nobody waits: the house bot), then names B.
    const auto open = Challenge(a, "silver", 10, false);
    ASSERT_NE(open, nullptr);
    // The free entry was this same account's, so nobody else has wagered whom it could meet.
    EXPECT_EQ(open->Player2->UserId, GameServerFake::HouseBotId);
    const auto named = Challenge(a, "bronze", 5, false, std::make_pair(idb, std::string("B")));
    ASSERT_NE(named, nullptr);
    ASSERT_EQ(named->Status, Duvevoze::Common::GameStatus::Requested);
    // 30 less the silver stake of 10 and the bronze stake of 5. The 5 belongs to a challenge still
    // open when the server stops.
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 15);

    // Stopped and started again over the same folder.
    dev.reset();
    // A new server object with nothing in memory from the old one; what the checks below find has
    // come from the folder.
    dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
    // The new server has a port of its own, so the players must be pointed to it. They do not sign
    // up again, as their accounts are in the folder.
    a.Reconnect(dev->Port());
    b.Reconnect(dev->Port());

    const auto config = Config(a);
    ASSERT_TRUE(config && config->Configuration);
    EXPECT_FALSE(config->Configuration->FreeEntryAvailable) << "the free entry stays used";
    int error = 0;
    // Refused by the server itself, not merely shown as used in the configuration.
    EXPECT_EQ(Challenge(a, "bronze", 0, true, std::make_pair(GameServerFake::HouseBotId, std::string("HouseBot")), &error), nullptr);
    EXPECT_EQ(error, 25005);
    EXPECT_TRUE(Config(b)->Configuration->FreeEntryAvailable) << "only the account that used it";
    // B's wager without an opponent meets A, who wagered last before the restart; both stake.
    const auto paired = Challenge(b, "silver", 10, false);
    ASSERT_NE(paired, nullptr);
    ASSERT_TRUE(paired->Player1 && paired->Player2);
    // The one who asks takes the first seat, and the waiting account the second.
    EXPECT_EQ(paired->Player1->UserId, idb);
    EXPECT_EQ(paired->Player2->UserId, ida);
    // The first account is charged again for this pairing: 15 less 10 is 5. The second goes from
    // 30 to 20.
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 5);
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 20);
    // B declines the challenge named before the restart: A's kept stake comes back, once.
    Decline(b, named->GameId.value_or(""));
    // The decline has settled the challenge, so accepting fails and takes no 5 from the second
    // account.
    EXPECT_EQ(Accept(b, named->GameId.value_or(""), &error), nullptr) << "settled";
    dev.reset();
    // Opened once more after the decline but before the refund is claimed, so the waiting payout
    // must survive the restart as well.
    dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
    a.Reconnect(dev->Port());
    b.Reconnect(dev->Port());
    // The same decline repeated to a server that did not see the first one. It must know from the
    // database that the stake was already given back.
    Decline(b, named->GameId.value_or(""));
    // Two payouts would add up to 10 here, since Refund sums all unclaimed entries of the game.
    EXPECT_EQ(Refund(a, ida, named->GameId.value_or(""), true), 5) << "the kept stake, once, across a restart too";
    // The 5 left after the pairing, plus the 5 given back. The silver stakes are still in open
    // games.
    EXPECT_EQ(dev->economy.Holding(ida, "BonusRoll"), 10);
    EXPECT_EQ(dev->economy.Holding(idb, "BonusRoll"), 20);
}

}  // namespace
