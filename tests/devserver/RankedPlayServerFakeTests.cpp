// The ranked-play fake over loopback HTTP, its requests built by the client's
// own request factory: the month's season of five tiers of six levels, the
// free first duel and the ante after it (a price the client did not see
// refused, the ante charged in the economy), a duel against the house bot
// with its turn limit and both players' terms, its end moving the standing
// and crediting the rewards, a run-out turn clock expiring the duel at the
// next games list, and the standing across a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <optional>
#include <string>

#include "devserver/FakeCodec.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/settings/SettingsRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Game = Duvevoze::Zidavo::Common;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;
using RankedClock = std::chrono::system_clock;

// A moment in the middle of the month, so the season key is "ranked-202612" and neither the
// minutes added later nor a time zone can move it to another month. The date goes through Unix
// milliseconds, the epoch system_clock counts from.
RankedClock::time_point MidDecember() {
    return RankedClock::time_point(std::chrono::milliseconds(
        Duvevoze::Common::DateTime(2026, 12, 15, 10, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc).ToUnixMilliseconds()));
}

// Keeps the test's clock beside the server. As it belongs to the fixture, a server built again by
// Start goes on from the same moment and not from the real time.
class RankedFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    DiceNetworkRequestFactory factory;
    RankedClock::time_point now = MidDecember();

    // Hands the clock to the games before any request is made, so the season and the turn limits
    // are counted from the test's time. Call dev.reset() first when a server is already running,
    // since the folder is opened before emplace drops the old one.
    void Start() {
        dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
        dev->games.SetNow(now);
    }
    // Gives the season only when the reply lists exactly one; an error, no season or several all
    // give nullptr, which the caller has to rule out.
    std::shared_ptr<Game::RankedPlaySeasonModel> Season(ScriptedTurnPlayer& player) {
        const auto reply = DataOf<Game::RankedPlayActiveSeasonsResponseModel>(player.Send("GET", "ranked-play/seasons", {}, false));
        if (!reply || !reply->ActiveSeasons || reply->ActiveSeasons->size() != 1) return nullptr;
        return reply->ActiveSeasons->front();
    }
    // Asks for a ranked game with the price the client believes it pays. A refusal gives nullptr
    // and leaves its code in error when one is passed; the default season is that of the fixture's
    // clock.
    std::shared_ptr<Game::GameDto> Duel(ScriptedTurnPlayer& player, int32_t cost, const std::string& key, int* error = nullptr,
                                        const std::string& season = "ranked-202612") {
        const auto request = factory.CreateRankedPlayGame(season, cost, key, Duvevoze::Common::StartContext::RankedPlayHub, nullptr);
        // The cast is unchecked and holds because the factory call above builds this very record
        // type. The record is const there, so a copy is made to encode.
        const auto body = std::make_shared<Game::DiceCreateRankedGameRequest>(
            *std::static_pointer_cast<const Game::DiceCreateRankedGameRequest>(request->RequestRecord()));
        const auto reply = DataOf<Game::GameGetResponse>(player.Send("POST", "games/ranked", Encode(body), false), error);
        return reply ? reply->Game : nullptr;
    }
};

// Walks through the price of a duel in order: a paid request while the free one is open, the free
// one, a second free one, one without funds and one paid. Each step depends on the state the one
// before left.
TEST_F(RankedFake, TheSeasonTheFreeDuelAndThenTheAnte) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    // Enough for the ante of 1, so the first refusal below comes from the wrong price and not from
    // an empty balance.
    dev->economy.SetHolding(me, "BonusRoll", 3);
    const auto season = Season(player);
    ASSERT_NE(season, nullptr);
    ASSERT_NE(season->Season, nullptr);
    EXPECT_EQ(season->Season->SeasonKey, "ranked-202612");
    EXPECT_EQ(season->Season->ForfeitTimeMinutes, 30);
    ASSERT_EQ(season->Season->Tiers->size(), 5u);
    for (const auto& tier : *season->Season->Tiers) EXPECT_EQ(tier->Levels->size(), 6u);
    // The tiers run from lowest to highest, so back() is the master tier here and front() the
    // entry tier, with antes of 3 and 1.
    EXPECT_EQ(season->Season->Tiers->back()->TierThresholdReward->Threshold->WinStreak, 3) << "the master tier asks for a streak";
    EXPECT_EQ(season->Season->Tiers->front()->AnteCost->Quantity, 1);
    EXPECT_EQ(season->Season->Tiers->back()->AnteCost->Quantity, 3);
    EXPECT_TRUE(season->Player->HasFreeAnte);
    // Every amount names its category; the master tier's prize holds its frame, which the
    // leaderboard tab finds by that category.
    EXPECT_EQ(season->Season->Tiers->front()->AnteCost->CategoryKey, std::optional<std::string>("BonusRolls"));
    EXPECT_EQ(season->Season->Tiers->front()->WinRewards->front()->CategoryKey, std::optional<std::string>("ZizizevEdud"));
    const auto& masterPrize = *season->Season->Tiers->back()->TierThresholdReward->Rewards;
    // The size is asserted first because the frame is then read as the last of the two rewards.
    ASSERT_EQ(masterPrize.size(), 2u);
    EXPECT_EQ(masterPrize.back()->CommodityKey, std::optional<std::string>(RankedPlayServerFake::MasterTierFrame));
    EXPECT_EQ(masterPrize.back()->CategoryKey, std::optional<std::string>("VanityFrames"));
    EXPECT_EQ(season->Season->Tiers->front()->TierThresholdReward->Rewards->size(), 1u) << "only the master tier gives a frame";
    EXPECT_FALSE(season->Season->BackgroundImageUrl) << "no picture host, no picture";
    // The host is just a prefix for the link: nothing is fetched from it, and the picture itself
    // is requested further down from the test's own server.
    dev->ranked.SetPictureHost("http://127.0.0.1:1");
    EXPECT_EQ(Season(player)->Season->BackgroundImageUrl, std::optional<std::string>("http://127.0.0.1:1/ranked-play/background.png"));
    // Both frames the season names are commodities of the economy, as the program adds them.
    dev->ranked.AddToEconomy();
    for (const char* frame : {RankedPlayServerFake::MasterTierFrame, RankedPlayServerFake::TopRankFrame}) {
        const auto manifest = dev->economy.Manifest();
        const auto found = std::find_if(manifest.begin(), manifest.end(), [&](const auto& c) { return c.Key == frame; });
        // An assertion and not an expectation, since the next line reads through the iterator.
        ASSERT_NE(found, manifest.end()) << frame;
        EXPECT_EQ(found->CategoryKey, "VanityFrames");
    }
    const auto picture = player.Send("GET", "ranked-play/background.png", {}, false);
    EXPECT_EQ(picture.Status, 200);
    EXPECT_FALSE(picture.Body.empty()) << "the picture is served";

    int error = 0;
    // The player can pay, but the price asked for is 0 while the free ante lasts, so an offer of 1
    // does not match and is refused.
    EXPECT_EQ(Duel(player, 1, "BonusRoll", &error), nullptr) << "the first duel is free";
    EXPECT_EQ(error, 25005);
    EXPECT_EQ(Duel(player, 0, "", &error, "ranked-202611"), nullptr) << "another season";
    // Succeeds because neither refusal before it used up the free ante.
    const auto free = Duel(player, 0, "");
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->IsRanked);
    // The limit of the game is the season's forfeit time, checked above as 30 minutes.
    EXPECT_EQ(free->TurnTimeLimitMinutes, 30);
    EXPECT_TRUE(free->TimeLimitLastTurnDate.has_value());
    ASSERT_NE(free->PlayerCreatedRankedPlayAnteRewards, nullptr);
    EXPECT_EQ(free->PlayerCreatedRankedPlayAnteRewards->AnteCost->Quantity, 0);
    ASSERT_NE(free->Player2RankedPlayAnteRewards, nullptr);
    EXPECT_EQ(free->Player2->UserId, GameServerFake::HouseBotId);
    // Still the 3 set at the start: the refused requests and the free duel charged nothing.
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 3);

    const auto after = Season(player);
    EXPECT_FALSE(after->Player->HasFreeAnte);
    // The clock stands still in this test, so the wait is exactly four hours, 14400 seconds, with
    // no time lost between the two requests.
    EXPECT_EQ(after->Player->RemainingSecondsBeforeNextFreeAnte, 4 * 3600);
    EXPECT_EQ(Duel(player, 0, "", &error), nullptr);
    EXPECT_EQ(error, 25005) << "the free ante is used";
    dev->economy.SetHolding(me, "BonusRoll", 0);
    // The price is now right, so the balance is what fails, and the code differs from that of a
    // wrong price.
    EXPECT_EQ(Duel(player, 1, "BonusRoll", &error), nullptr);
    EXPECT_EQ(error, 15011) << "short of the ante";
    dev->economy.SetHolding(me, "BonusRoll", 3);
    ASSERT_NE(Duel(player, 1, "BonusRoll"), nullptr);
    // The paid duel takes its ante at creation: 3 - 1 = 2, before a turn is played.
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 2);
}

// Plays the free duel to its end, then leaves a paid one unplayed until its turn runs out, and
// checks that both reach the standing and that it survives a restart.
TEST_F(RankedFake, ADuelsEndMovesTheStandingAndARunOutClockExpiresIt) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    dev->economy.SetHolding(me, "BonusRoll", 3);
    // Replaces whatever a new account holds, so the rewards can be added up from a known 10.
    dev->economy.SetHolding(me, "ZizizevEdud", 10);
    const int32_t diamonds = 10;
    // The scripted player takes over a game it did not create itself, so that PlayTurn and
    // GameOver work on the duel.
    player.TakeGame(Duel(player, 0, ""));
    while (!player.GameOver()) player.PlayTurn();
    const auto ended = player.Game();
    // The dice decide the winner, so the expectations below are worked out from the result: 10 + 1
    // + 2 = 13 after a win and 10 + 1 = 11 otherwise.
    const bool won = ended->WinningPlayerId == me;
    const auto standing = dev->ranked.StandingOf(me);
    EXPECT_EQ(standing.Games, 1);
    EXPECT_EQ(standing.Wins, won ? 1 : 0);
    EXPECT_EQ(dev->economy.Holding(me, "ZizizevEdud"), diamonds + 1 + (won ? 2 : 0)) << "finishing, and the win";
    const auto season = Season(player);
    EXPECT_EQ(season->Player->Rank->Wins, standing.Wins);
    EXPECT_EQ(season->Player->NumGamesForTotalPoints, 1);

    // A second duel left with the player to move past its 30 minutes.
    const auto open = Duel(player, 1, "BonusRoll");
    ASSERT_NE(open, nullptr);
    // One minute past the limit of 30. The fixture's own clock is moved, so the server started
    // again at the end also begins at the later time.
    now += std::chrono::minutes(31);
    dev->games.SetNow(now);
    auto list = std::make_shared<Duvevoze::Common::GameListRequest>();
    // The list request is what settles the overdue duel; moving the clock alone is not relied on,
    // so the standing is read after it.
    const auto games = DataOf<Game::GameListResponse>(player.Send("POST", "games", Encode(list), false));
    ASSERT_NE(games, nullptr);
    // Stays false when the duel is missing from the list, so that case fails as well as a wrong
    // status.
    bool expired = false;
    for (const auto& summary : *games->ShowGames)
        if (summary->GameId == open->GameId) {
            expired = summary->Status == Duvevoze::Common::GameStatus::Expired;
            // The summary carries both antes, which the game-over toast reads its prize from.
            ASSERT_NE(summary->PlayerCreatedRankedPlayAnteRewards, nullptr);
            ASSERT_NE(summary->PlayerCreatedRankedPlayAnteRewards->AnteCost, nullptr);
            EXPECT_EQ(summary->PlayerCreatedRankedPlayAnteRewards->AnteCost->Quantity, 1);
            ASSERT_TRUE(summary->PlayerCreatedRankedPlayAnteRewards->WinRewards &&
                        !summary->PlayerCreatedRankedPlayAnteRewards->WinRewards->empty());
            EXPECT_NE(summary->Player2RankedPlayAnteRewards, nullptr);
        }
    EXPECT_TRUE(expired);
    EXPECT_EQ(dev->ranked.StandingOf(me).Games, 2);
    // The turn was the player's when time ran out, so the expired duel counts as the player's
    // loss. Comparing with the earlier standing keeps the check right whether the first duel was
    // won or lost.
    EXPECT_EQ(dev->ranked.StandingOf(me).Losses, standing.Losses + 1);

    // The standing across a restart.
    dev.reset();
    Start();
    EXPECT_EQ(dev->ranked.StandingOf(me).Games, 2);
}

// Reads the boards before and after the player's first duel, with queries taken from the client's
// own request factory.
TEST_F(RankedFake, TheSeasonsBoardsRankByWinsAmongTheHouseBots) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    using Board = Duvevoze::Common::SimpleLeaderboardResponse<Game::DiceUserInfo>;
    // Turns the factory's query parameters into a query string and sends it to the given route:
    // the first pair is joined with "?", later ones with "&", and no parameters leave the route
    // bare. Values go in unescaped, which suits the keys and numbers used here.
    auto page = [&](const std::string& route, const Duvevoze::Client::Services::NetworkRequest& request) {
        std::string query;
        if (request.QueryParams)
            for (const auto& [key, value] : *request.QueryParams) query += (query.empty() ? "?" : "&") + key + "=" + value;
        return DataOf<Board>(player.Send("GET", route + query, {}, false));
    };
    const auto top = page("ranked-play/leaderboard", *factory.GetRankedPlayLeaderboardEntries("ranked-202612", 1, 5, nullptr));
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->Leaderboard->size(), 5u);
    EXPECT_EQ(top->TotalCount, 120) << "the house bots; the player has no duel yet";
    EXPECT_EQ(top->Leaderboard->front()->Rank, 1);
    // Scores may be equal, so the check is that the first is not below the last.
    EXPECT_GE(top->Leaderboard->front()->Score, top->Leaderboard->back()->Score);
    const auto near = page("ranked-play/leaderboard", *factory.GetNearbyRankedPlayLeaderboardEntries("ranked-202612", me, 5, nullptr));
    ASSERT_NE(near, nullptr);
    EXPECT_TRUE(!near->Leaderboard || near->Leaderboard->empty()) << "not on the board before a duel";
    // The duel is created and not played; that alone is enough to put the player on the board.
    ASSERT_NE(Duel(player, 0, ""), nullptr);
    const auto after = page("ranked-play/leaderboard", *factory.GetNearbyRankedPlayLeaderboardEntries("ranked-202612", me, 5, nullptr));
    ASSERT_NE(after, nullptr);
    // The 120 house bots and the player.
    EXPECT_EQ(after->TotalCount, 121);
    bool found = false;
    for (const auto& entry : *after->Leaderboard) found = found || entry->UserId == me;
    EXPECT_TRUE(found);
    const auto buddies = page("ranked-play/buddies/leaderboard", *factory.GetBuddiesRankedPlayLeaderboardEntries("ranked-202612", nullptr));
    ASSERT_NE(buddies, nullptr);
    // The duel was against the house bot, which does not become a buddy by it.
    ASSERT_EQ(buddies->Leaderboard->size(), 1u) << "the player alone: the house bot is no account";
    EXPECT_EQ(buddies->Leaderboard->front()->UserId, me);
}

}  // namespace
