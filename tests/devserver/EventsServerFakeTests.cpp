// The events fake over loopback HTTP as the client sends its requests: the
// event lobby sent whole only for another version; each account's inbox with
// its tournament prize; a claim credited once (a repeat gets the first reply,
// an unknown id an error), also across a restart; a finished game's payout
// per player, the winner's with 10 diamonds; the end-of-game rewards
// (--end-game-rewards ROLLS,DIAMONDS) listed in the finishing reply, held in
// an entry of their own and credited once claimed. The wire codec refuses an
// inbox entry of a kind it does not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/FakeCodec.h"
#include "devserver/ScratchersServerFake.h"
#include "records/events/EventRecords.h"
#include "records/game/GameDto.h"
#include "records/game/GameReplies.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/RewardRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

class EventsFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;

    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    void Restart() {
        dev.reset();
        Start();
    }
    static std::shared_ptr<Common::UnclaimedRewardsResponse> Inbox(ScriptedTurnPlayer& player) {
        return DataOf<Common::UnclaimedRewardsResponse>(player.Send("GET", "reward-inbox", {}, false));
    }
    // The entries to claim (an empty list arrives as none).
    static std::size_t ToClaim(ScriptedTurnPlayer& player) {
        const auto inbox = Inbox(player);
        return inbox && inbox->UnclaimedRewards ? inbox->UnclaimedRewards->size() : 0;
    }
};

TEST_F(EventsFake, TheLobbyIsSentWholeOnlyForAnotherVersion) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const auto whole = DataOf<Common::EventsResponse>(player.Send("GET", "event-lobby?version=", {}, false));
    ASSERT_TRUE(whole && whole->Events && whole->Marquees);
    EXPECT_EQ(whole->Version, EventsServerFake::LobbyVersion);
    ASSERT_EQ(whole->Events->size(), 2u);
    EXPECT_EQ((*whole->Events)[0]->DeepLinkUrl, "game://game/weeklychallenge");
    ASSERT_EQ(whole->Marquees->size(), 2u);
    EXPECT_FALSE((*whole->Marquees)[0]->DeepLinkUrl) << "the first opens its event";
    EXPECT_EQ((*whole->Marquees)[1]->DeepLinkUrl, "game://game/eventLobby/open");
    const auto same = DataOf<Common::EventsResponse>(
        player.Send("GET", std::string("event-lobby?version=") + EventsServerFake::LobbyVersion, {}, false));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->Version, EventsServerFake::LobbyVersion);
    EXPECT_FALSE(same->Events) << "the client holds it already";
}

TEST_F(EventsFake, APrizeIsCreditedOnceAlsoAcrossARestart) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);  // the account's inventory opened
    const int before = dev->economy.Holding(user, "BonusRoll");
    const auto inbox = Inbox(player);
    ASSERT_TRUE(inbox && inbox->UnclaimedRewards);
    ASSERT_EQ(inbox->UnclaimedRewards->size(), 1u);
    const auto& prize = *inbox->UnclaimedRewards->front();
    EXPECT_EQ(prize.ItemType, Common::RewardInboxItemType::RegularTournament);
    const std::string route = "reward-inbox/" + prize.RewardId.value_or("") + "/claim";

    const auto first = player.Send("POST", route, {}, false);
    const auto claimed = DataOf<Common::ClaimRewardResponse>(first);
    ASSERT_TRUE(claimed && claimed->RewardsReceived);
    ASSERT_EQ(claimed->RewardsReceived->size(), 1u);
    EXPECT_EQ((*claimed->RewardsReceived)[0]->CommodityKey(), "BonusRoll");
    EXPECT_EQ((*claimed->RewardsReceived)[0]->Quantity(), 250);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), before + 250);
    EXPECT_EQ(player.Send("POST", route, {}, false).Body, first.Body) << "the first reply again";
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), before + 250);
    int error = 0;
    DataOf<Common::ClaimRewardResponse>(player.Send("POST", "reward-inbox/no-such-reward/claim", {}, false), &error);
    EXPECT_EQ(error, EventsServerFake::UnknownReward);
    EXPECT_EQ(ToClaim(player), 0u);

    // Another account has its own prize and cannot claim this one.
    ScriptedTurnPlayer other(dev->Port());
    other.SignUp();
    EXPECT_EQ(ToClaim(other), 1u);
    DataOf<Common::ClaimRewardResponse>(other.Send("POST", route, {}, false), &error);
    EXPECT_EQ(error, EventsServerFake::UnknownReward);

    Restart();
    player.Reconnect(dev->Port());
    EXPECT_EQ(ToClaim(player), 0u);
    EXPECT_EQ(player.Send("POST", route, {}, false).Body, first.Body);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), before + 250);
    EXPECT_EQ(dev->events.Claims(), 1);
}

TEST_F(EventsFake, AFinishedGameLeavesAPayoutForItsPlayer) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    const std::string game = player.NewGame();
    while (!player.GameOver()) player.PlayTurn();
    const auto inbox = Inbox(player);
    ASSERT_TRUE(inbox && inbox->UnclaimedRewards);
    ASSERT_EQ(inbox->UnclaimedRewards->size(), 2u) << "the tournament prize and the game's payout";
    const auto& payout = *inbox->UnclaimedRewards->back();
    EXPECT_EQ(payout.ItemType, Common::RewardInboxItemType::EndGameReward);
    EXPECT_EQ(payout.GameId(), game);
    const auto record = dev->games.Game(game);
    ASSERT_TRUE(record);
    const bool won = record->WinningPlayerId == user;
    EXPECT_EQ(payout.Rewards ? payout.Rewards->size() : 0u, won ? 1u : 0u);
    player.Send("GET", "inventory/me/inventory", {}, false);
    const int before = dev->economy.Holding(user, "ZizizevEdud");
    player.Send("POST", "reward-inbox/" + payout.RewardId.value_or("") + "/claim", {}, false);
    EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), before + (won ? 10 : 0));
}

// Every reply that carries a finished game names what its end paid the
// player: the winner's diamonds alone, which the payout's claim credits; a
// game still in play names nothing.
TEST_F(EventsFake, AFinishedGamesRepliesNameWhatItsEndPaid) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    const std::string game = player.NewGame();
    player.PlayTurn();
    ASSERT_TRUE(player.LastTurnReply());
    EXPECT_FALSE(player.LastTurnReply()->EndGameRewardContext) << "the game is not over";
    while (!player.GameOver()) player.PlayTurn();
    const auto finishing = player.LastTurnReply();
    const auto fetched = DataOf<Duvevoze::Zidavo::Common::GameGetResponse>(player.Send("GET", "games/" + game, {}, true));
    ASSERT_TRUE(finishing && finishing->Game && fetched);
    const bool won = finishing->Game->WinningPlayerId == user && finishing->Game->Status != Common::GameStatus::Tied;
    for (const auto& reply : {finishing, fetched}) {
        const auto& terms = reply->EndGameRewardContext;
        ASSERT_TRUE(terms);
        EXPECT_TRUE(terms->EndGameRewardEnabled);
        EXPECT_EQ(terms->CommodityKey, "ZizizevEdud");
        EXPECT_EQ(terms->EndGameReward, won ? EventsServerFake::WinnerDiamonds : 0) << (won ? "won" : "not won");
        // Against the house bot the bonus is named only when the player won it.
        EXPECT_EQ(terms->WinningBonus, won ? EventsServerFake::WinnerDiamonds : 0);
        const auto& seat = reply->Game->Player1 && reply->Game->Player1->UserId == user ? reply->Game->Player1 : reply->Game->Player2;
        ASSERT_TRUE(seat);
        EXPECT_EQ(terms->ComputeReward(seat->Score, won), terms->EndGameReward) << "the score earns nothing more";
    }
    player.Send("GET", "inventory/me/inventory", {}, false);
    const int before = dev->economy.Holding(user, "ZizizevEdud");
    const auto inbox = Inbox(player);
    ASSERT_TRUE(inbox && inbox->UnclaimedRewards && !inbox->UnclaimedRewards->empty());
    player.Send("POST", "reward-inbox/" + inbox->UnclaimedRewards->back()->RewardId.value_or("") + "/claim", {}, false);
    EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), before + finishing->EndGameRewardContext->EndGameReward);
}

// The terms as each seat sees them: the winner of two accounts is paid and
// the loser sees the bonus the winner took; a tie, a win of the house bot or
// of a phantom (no account) pays nobody; a game of one seat names no terms.
TEST(EventsFakeTerms, OnlyAnAccountThatWonIsPaidAndBothSeatsSeeItsBonus) {
    using Duvevoze::Zidavo::Common::GameDto;
    using Duvevoze::Zidavo::Common::PlayerDto;
    const auto gameOf = [](int first, int second, Common::GameStatus status, std::optional<int32_t> winner) {
        GameDto record;
        record.Player1 = std::make_shared<PlayerDto>();
        record.Player1->UserId = first;
        if (second != 0) {
            record.Player2 = std::make_shared<PlayerDto>();
            record.Player2->UserId = second;
        }
        record.Status = status;
        record.WinningPlayerId = winner;
        return record;
    };
    constexpr int Bot = GameServerFake::HouseBotId;
    constexpr int Paid = EventsServerFake::WinnerDiamonds;
    struct Row {
        const char* name;
        GameDto record;
        int viewer;
        bool terms;
        int32_t reward;
        int32_t bonus;
    };
    const Row rows[] = {
        {"the winner", gameOf(5, 6, Common::GameStatus::Won, 5), 5, true, Paid, Paid},
        {"the loser", gameOf(5, 6, Common::GameStatus::Won, 5), 6, true, 0, Paid},
        {"a resignation's winner", gameOf(5, 6, Common::GameStatus::Resigned, 6), 6, true, Paid, Paid},
        {"a tie", gameOf(5, 6, Common::GameStatus::Tied, 5), 5, true, 0, 0},
        {"the house bot won", gameOf(5, Bot, Common::GameStatus::Won, Bot), 5, true, 0, 0},
        {"a phantom won", gameOf(5, -1, Common::GameStatus::Won, -1), 5, true, 0, 0},
        {"no winner named", gameOf(5, 6, Common::GameStatus::Rejected, std::nullopt), 5, true, 0, 0},
        {"one seat", gameOf(5, 0, Common::GameStatus::Won, 5), 5, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto terms = EventsServerFake::EndGameRewardTerms(row.record, row.viewer);
        ASSERT_EQ(terms != nullptr, row.terms);
        if (!terms) continue;
        EXPECT_EQ(terms->EndGameReward, row.reward);
        EXPECT_EQ(terms->WinningBonus, row.bonus);
        EXPECT_EQ(terms->RewardAmount, 0);
        EXPECT_TRUE(terms->EndGameRewardEnabled);
    }
}

// The finishing turn's reply lists the game's end-of-game rewards (the
// scratchers fake's card after them) and names the inbox entry that holds
// them; the account holds them once that entry is claimed, once. Off (0,0),
// only the card is listed and no entry is made.
TEST_F(EventsFake, EndGameRewardsAreListedInTheFinishingReplyAndCreditedOnceClaimed) {
    using Listed = std::vector<std::pair<std::string, int32_t>>;
    struct Row {
        EventsServerFake::EndGameRewards rewards;
        Listed listed;
    };
    const Row rows[] = {
        {{0, 0}, {{ScratchersServerFake::CommonKey, 1}}},
        {{5, 0}, {{"BonusRoll", 5}, {ScratchersServerFake::CommonKey, 1}}},
        {{7, 3}, {{"BonusRoll", 7}, {"ZizizevEdud", 3}, {ScratchersServerFake::CommonKey, 1}}},
    };
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.rewards.BonusRolls) + "," + std::to_string(row.rewards.Diamonds));
        dev->events.SetEndGameRewards(row.rewards);
        ScriptedTurnPlayer player(dev->Port());
        const int user = player.SignUp();
        const std::string game = player.NewGame();
        while (!player.GameOver()) player.PlayTurn();
        const auto reply = player.LastTurnReply();
        ASSERT_TRUE(reply && reply->EndGameRewards && reply->EndGameRewards->PvPRewards);
        const auto& pvp = *reply->EndGameRewards->PvPRewards;
        ASSERT_TRUE(pvp.Rewards);
        Listed listed;
        for (const auto& line : *pvp.Rewards) listed.emplace_back(line->CommodityKey().value_or(""), line->Quantity());
        // A mover who won also finds the winner's 10 diamonds on the card.
        ASSERT_TRUE(reply->Game);
        const bool won = reply->Game->WinningPlayerId == user;
        Listed expected = row.listed;
        if (won) {
            auto diamonds = std::find_if(expected.begin(), expected.end(), [](const auto& l) { return l.first == "ZizizevEdud"; });
            if (diamonds != expected.end()) diamonds->second += 10;
            else expected.insert(expected.end() - 1, {"ZizizevEdud", 10});
        }
        EXPECT_EQ(listed, expected) << (won ? "won" : "not won");

        player.Send("GET", "inventory/me/inventory", {}, false);  // the account's inventory opened
        const int rolls = dev->economy.Holding(user, "BonusRoll");
        const int diamonds = dev->economy.Holding(user, "ZizizevEdud");
        const auto inbox = Inbox(player);
        ASSERT_TRUE(inbox && inbox->UnclaimedRewards);
        if (row.listed.size() == 1) {
            EXPECT_EQ(inbox->UnclaimedRewards->size(), 2u) << "the tournament prize and the game's payout";
            if (!won) {
                EXPECT_FALSE(pvp.RewardInboxId);
                continue;
            }
            // The card names the payout, whose claim credits the winner's diamonds.
            ASSERT_TRUE(pvp.RewardInboxId);
            EXPECT_EQ(inbox->UnclaimedRewards->back()->RewardId, pvp.RewardInboxId);
            player.Send("POST", "reward-inbox/" + pvp.RewardInboxId.value_or("") + "/claim", {}, false);
            EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), diamonds + 10);
            continue;
        }
        ASSERT_TRUE(pvp.RewardInboxId);
        ASSERT_EQ(inbox->UnclaimedRewards->size(), 3u) << "the prize, the payout and the rewards";
        const auto& entry = *inbox->UnclaimedRewards->back();
        EXPECT_EQ(entry.RewardId, pvp.RewardInboxId);
        EXPECT_EQ(entry.ItemType, Common::RewardInboxItemType::EndGameReward);
        EXPECT_EQ(entry.GameId(), game) << "claimed with the game's other entries";
        EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), rolls) << "not before the claim";
        const std::string route = "reward-inbox/" + pvp.RewardInboxId.value_or("") + "/claim";
        const auto first = player.Send("POST", route, {}, false);
        EXPECT_EQ(player.Send("POST", route, {}, false).Body, first.Body) << "the first reply again";
        EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), rolls + row.rewards.BonusRolls);
        EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), diamonds + row.rewards.Diamonds);
    }
}

// "--end-game-rewards ROLLS,DIAMONDS": two whole numbers from 0 to 1000.
TEST(EventsFakeOptions, EndGameRewardsTakeTwoNumbersFrom0To1000) {
    struct Row {
        const char* text;
        std::optional<std::pair<int32_t, int32_t>> rewards;
    };
    const Row rows[] = {
        {"7,3", std::pair{7, 3}},       {"0,0", std::pair{0, 0}},   {"1000,1000", std::pair{1000, 1000}},
        {"0007,3", std::pair{7, 3}},    {"1001,0", std::nullopt},   {"7", std::nullopt},
        {"7,", std::nullopt},           {",3", std::nullopt},       {"-1,3", std::nullopt},
        {"+7,3", std::nullopt},         {" 7,3", std::nullopt},     {"7,3,1", std::nullopt},
        {"99999999999,1", std::nullopt}, {"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto parsed = EventsServerFake::ParseEndGameRewards(row.text);
        ASSERT_EQ(parsed.has_value(), row.rewards.has_value());
        if (parsed) EXPECT_EQ(std::pair(parsed->BonusRolls, parsed->Diamonds), *row.rewards);
    }
}

// A kind of inbox entry the client does not know is refused by the codec as
// a whole reply (the manager then keeps its lists).
TEST(EventsWire, AnInboxEntryOfAnUnknownKindIsRefused) {
    auto entry = std::make_shared<Common::RewardInboxEntryModel>();
    entry->RewardId = "r1";
    entry->ItemType = static_cast<Common::RewardInboxItemType>(26);
    auto inbox = std::make_shared<Common::UnclaimedRewardsResponse>();
    inbox->UnclaimedRewards = RecordModel::MakeList<std::shared_ptr<Common::RewardInboxEntryModel>>({entry});
    auto envelope = std::make_shared<Common::Response<Common::UnclaimedRewardsResponse>>();
    envelope->Data = inbox;
    bool refused = false;
    try {
        const auto bytes = FakeCodec().Serialize(envelope);
        const auto read = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::UnclaimedRewardsResponse>>>(bytes);
        refused = !read || !read->Data;
    } catch (const std::exception&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
}

}  // namespace

namespace {

using namespace Dice::Testing;

// With a picture host the marquee names its background, which anyone may
// fetch from here as a picture.
TEST(EventsFakePictures, TheMarqueesBackgroundIsServedAtTheAddressItNames) {
    ScratchFolder folder;
    InProcessDevServer dev(DevServerDatabase::OpenFolder(folder.Path(), false));
    dev.events.SetPictureHost("http://127.0.0.1:" + std::to_string(dev.Port()));
    ScriptedTurnPlayer player(dev.Port());
    player.SignUp();
    const auto lobby = DataOf<Duvevoze::Common::EventsResponse>(player.Send("GET", "event-lobby?version=", {}, false));
    ASSERT_TRUE(lobby && lobby->Marquees && !lobby->Marquees->empty());
    const auto& background = (*lobby->Marquees)[0]->BannerBackground;
    ASSERT_TRUE(background);
    EXPECT_EQ(*background, "http://127.0.0.1:" + std::to_string(dev.Port()) + "/" + EventsServerFake::MarqueeBackgroundRoute);
    RecordedRequest fetch;
    fetch.Method = "GET";
    fetch.Path = std::string("/") + EventsServerFake::MarqueeBackgroundRoute;
    const auto picture = dev.events.Handle(fetch);  // no session: anyone's to fetch
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->ContentType, "image/png");
}

}  // namespace
