// The competition fake over loopback HTTP, its requests built by the client's
// own request factory: the schedule listed by the client's filters, one
// tournament, the season and the history each account starts with; entries
// priced (free daily, then a roll; either option of a premium one), refused
// for a price the client did not see or a holding too small, charged to the
// economy fake and played as games of one seat whose end counts; fast-play
// rooms ranked 30 s after the player's game on the games fake's clock; and
// all of it across a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/FakeCodec.h"
#include "records/social/PresenceRecords.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/competition/TournamentRequestHolder.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/game/TurnRecords.h"
#include "records/platform/RewardInboxItemType.h"
#include "records/settings/SettingsRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "services/net/UriEscaping.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;
namespace Game = Duvevoze::Zidavo::Common;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;
using Clock = std::chrono::system_clock;

// Wednesday 30 December 2026, 10:00 UTC: the week began on Monday the 28th.
Clock::time_point Wednesday() {
    // Built through the records' own DateTime, so the fake clock and the expected dates below use
    // the same calendar. Fourteen hours remain until the next UTC midnight.
    return Clock::time_point(std::chrono::milliseconds(Common::DateTime(2026, 12, 30, 10, 0, 0, 0, Common::DateTimeKind::Utc).ToUnixMilliseconds()));
}
// These ids follow from Wednesday(): the daily one carries the day itself, the other two the
// Monday that began the week. Moving the date there means changing them here.
constexpr const char* Daily = "daily-20261230";
constexpr const char* Rolls = "rolls-20261228";
constexpr const char* Gems = "gems-20261228";

// The record the request sends, as a body of its own.
template <class T>
std::shared_ptr<T> BodyOf(const Duvevoze::Client::Services::NetworkRequest& request) {
    // A copy, so a test can change a field and send the body again without touching the request.
    // The cast is unchecked: T must be the record type the factory put into the request.
    return std::make_shared<T>(*std::static_pointer_cast<const T>(request.RequestRecord()));
}

// The query as the network service writes it for the request.
std::string QueryOf(const Duvevoze::Client::Services::NetworkRequest& request) {
    std::string query;
    if (request.QueryParams)
        for (const auto& [key, value] : *request.QueryParams)
            query += (query.empty() ? "" : "&") + key + "=" + Duvevoze::Client::Services::EscapeDataString(value);
    return query;
}

class CompetitionFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Optional so that Restart can end one server and start another on the same folder, which is
    // declared earlier and therefore outlives both.
    std::optional<InProcessDevServer> dev;
    DiceNetworkRequestFactory factory;

    void Start(Clock::time_point now = Wednesday()) {
        dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
        // Set before any request is sent, since the tournament ids above exist only for this date.
        // Left on another time, the server would not list them.
        dev->games.SetNow(now);
    }
    void Restart() {
        // The new server starts on Wednesday() again, whatever time the test had moved the old one
        // to. A test that needs a later time after a restart must set it again.
        dev.reset();
        Start();
    }

    std::shared_ptr<Common::TournamentResponseModel> List(ScriptedTurnPlayer& player,
                                                          const std::vector<Common::TournamentRequestHolder>& filters) {
        // The factory turns the filters into query parameters; only those are taken from its
        // request, while the path is written out here. The question mark is left out when there is
        // nothing to ask.
        const auto request = factory.GetTournaments(filters, nullptr);
        const std::string query = QueryOf(*request);
        return DataOf<Common::TournamentResponseModel>(
            player.Send("GET", "tournaments" + (query.empty() ? "" : "?" + query), {}, false));
    }
    std::shared_ptr<Common::TournamentModel> One(ScriptedTurnPlayer& player, const std::string& id, int* error = nullptr) {
        return DataOf<Common::TournamentModel>(player.Send("GET", "tournaments/" + id, {}, false), error);
    }
    // The client's entry: the game made, or none with the error code.
    std::shared_ptr<Game::GameDto> Enter(ScriptedTurnPlayer& player, const std::string& id, const std::string& key,
                                         int32_t cost, int* error = nullptr, bool video = false) {
        // The key and cost are the price the client claims to have seen. The server compares them
        // with its own price, so the tests pass wrong ones on purpose to be refused.
        const auto request = factory.CreateTournamentGame(id, key, cost, video, Common::StartContext::TournamentEventLobby,
                                                          false, false, nullptr);
        const auto body = BodyOf<Game::DiceCreateTournamentGameRequest>(*request);
        const auto reply = DataOf<Game::GameGetResponse>(player.Send("POST", "games/tournament", Encode(body), false), error);
        // A refusal carries no data, so the caller gets null and reads the reason from the error
        // code.
        return reply ? reply->Game : nullptr;
    }
    std::shared_ptr<Game::GameDto> EnterRoom(ScriptedTurnPlayer& player, int tier, int32_t cost, const std::string& key,
                                             int* error = nullptr) {
        // The same pattern as Enter, but a room is chosen by its tier number; the server picks the
        // room and names it in the game it returns.
        const auto request = factory.CreateFastPlayGame(tier, cost, key, Common::StartContext::SitAndGoEventLobby, nullptr);
        const auto body = BodyOf<Game::DiceCreateSitAndGoGameRequest>(*request);
        const auto reply = DataOf<Game::GameGetResponse>(player.Send("POST", "games/sit-and-go", Encode(body), false), error);
        return reply ? reply->Game : nullptr;
    }
    std::shared_ptr<Common::SitAndGoPlayerEntriesModel> Recent(ScriptedTurnPlayer& player) {
        return DataOf<Common::SitAndGoPlayerEntriesModel>(player.Send("GET", "sit-and-go/entries/recent", {}, false));
    }
    static int PlayToTheEnd(ScriptedTurnPlayer& player, const std::shared_ptr<Game::GameDto>& game) {
        // The player must hold the game before the loop, because GameOver and PlayTurn act on the
        // game last taken. The count of turns is returned so that a test can check the length of a
        // game.
        player.TakeGame(game);
        int turns = 0;
        while (!player.GameOver()) player.PlayTurn(), ++turns;
        return turns;
    }
    // Ends the game with one turn that fills the board with `points` a cell
    // (the games fake keeps the state it is sent).
    static void FinishWith(ScriptedTurnPlayer& player, const std::shared_ptr<Game::GameDto>& game, int points) {
        auto state = std::make_shared<Game::ClientGameState>();
        state->GameBoard = Game::ClientGameState::CreateEmptyGameboard();
        // Every cell gets a value, so the board is full and the game over after this one turn,
        // with a score that does not depend on the dice.
        for (int i = 0; i < Game::ClientGameState::CellCount; ++i) state->SetCell(i, points);
        state->TurnCount = Game::ClientGameState::CellCount;
        auto turn = std::make_shared<Game::TurnCreateRequest>();
        turn->GameId = game->GameId;
        turn->State = state;
        // The version comes from the game passed in, with 0 standing for none, so pass a game as
        // it was created and not one that has already been played on.
        turn->StateVersion = Game::TurnCreateRequest::StateVersionText(game->Player1->StateVersion.value_or(0));
        turn->Accepted = true;
        // The player takes the game from the reply, which is what lets GameOver and ScoreOf see
        // the finished state afterwards.
        player.TakeGame(DataOf<Game::GameGetResponse>(player.Send("POST", "games/turn", Encode(turn), true))->Game);
    }
    static int64_t ScoreOf(const ScriptedTurnPlayer& player) {
        const auto& me = player.Game()->Player1;
        // The account is expected in the first seat. A result of -1 means there was no player or
        // no state to score.
        return me && me->State ? me->State->GetTotalScore(63, 35) : -1;
    }
};

TEST_F(CompetitionFake, TheScheduleSeasonAndHistoryAnswerTheClientsRequests) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    using Common::TournamentSubType;
    using Common::TournamentType;
    // The manager's own filters: one daily, up to five premium ones.
    const auto list = List(player, {{TournamentType::Daily, TournamentSubType::Standard, 1},
                                    {TournamentType::Premium, TournamentSubType::Standard, 5}});
    ASSERT_TRUE(list && list->ActiveTournaments);
    // One daily and two premium ones: the count in a filter is a ceiling, so asking for five
    // premium tournaments when two are open is no error.
    ASSERT_EQ(list->ActiveTournaments->size(), 3u);
    const auto& daily = *(*list->ActiveTournaments)[0];
    EXPECT_EQ(daily.TournamentMetadata->Id, Daily);
    EXPECT_EQ(daily.TournamentMetadata->Type, TournamentType::Daily);
    EXPECT_TRUE(daily.PlayerData->HasFreeEntry);
    EXPECT_EQ(daily.TournamentMetadata->Start, Common::DateTime(2026, 12, 30, 0, 0, 0, 0, Common::DateTimeKind::Utc));
    EXPECT_EQ(daily.TournamentMetadata->LastEntry, Common::DateTime(2026, 12, 31, 0, 0, 0, 0, Common::DateTimeKind::Utc))
        << "the next server midnight";
    ASSERT_TRUE(daily.TournamentMetadata->EntryCost);
    EXPECT_EQ((*daily.TournamentMetadata->EntryCost)[0]->Key, "BonusRoll");
    // The listed cost is the price of later entries. It stands at one roll even while HasFreeEntry
    // says that this player's next entry costs nothing.
    EXPECT_EQ((*daily.TournamentMetadata->EntryCost)[0]->Quantity, Common::Decimal(1));
    ASSERT_TRUE(daily.Standings);
    // The standings are filled before this account has entered anything, and run from the best
    // score down.
    ASSERT_EQ(daily.Standings->size(), 3u);
    EXPECT_EQ((*daily.Standings)[0]->RankScore, 260);
    EXPECT_EQ((*daily.Standings)[2]->RankScore, 140);
    const auto& gems = *(*list->ActiveTournaments)[2];
    EXPECT_EQ(gems.TournamentMetadata->Id, Gems);
    ASSERT_TRUE(gems.TournamentMetadata->EntryCost);
    // Two entry options, of which a player pays one. The pricing test below enters with the first
    // of them, ten of its commodity.
    ASSERT_EQ(gems.TournamentMetadata->EntryCost->size(), 2u);
    EXPECT_EQ((*gems.TournamentMetadata->EntryCost)[0]->Key, "ZizizevEdud");
    EXPECT_EQ((*gems.TournamentMetadata->EntryCost)[1]->Quantity, Common::Decimal(5));
    EXPECT_FALSE(gems.PlayerData->HasFreeEntry);

    // The filters are read: a count, a kind, a sub-type; none sent: all.
    struct Row {
        const char* Name;
        std::vector<Common::TournamentRequestHolder> Filters;
        std::vector<std::string> Ids;
    };
    // The first row also fixes the order: a ceiling of one premium tournament keeps the rolls one
    // and drops the gems one. Two rows expect nothing, which shows that an unmatched filter does
    // not fall back to the whole list.
    const Row rows[] = {
        {"one premium", {{TournamentType::Premium, TournamentSubType::Standard, 1}}, {Rolls}},
        {"weekly ones: none", {{TournamentType::Weekly, TournamentSubType::Standard, 5}}, {}},
        {"championships: none", {{TournamentType::Daily, TournamentSubType::Championship, 1}}, {}},
        {"no filter", {}, {Daily, Rolls, Gems}},
    };
    for (const Row& row : rows) {
        const auto some = List(player, row.Filters);  // an empty reply may arrive as none
        std::vector<std::string> ids;
        if (some && some->ActiveTournaments)
            for (const auto& t : *some->ActiveTournaments) ids.push_back(t->TournamentMetadata->Id.value_or(""));
        EXPECT_EQ(ids, row.Ids) << row.Name;
    }

    const auto one = One(player, Rolls);
    ASSERT_TRUE(one && one->TournamentMetadata);
    EXPECT_EQ(one->TournamentMetadata->Name, "Bonus Roll Classic");
    // Each id fails in its own way: a month 13, a Tuesday where the weekly id needs its Monday, a
    // text of no known form, and a real day that has not come yet. The date in an id is therefore
    // checked against the calendar and the clock, not just its prefix.
    for (const char* unknown : {"daily-20261301", "rolls-20261229", "nothing", "daily-20270101"}) {
        int error = 0;
        EXPECT_FALSE(One(player, unknown, &error)) << unknown;
        EXPECT_EQ(error, 25001) << unknown;
    }

    const auto seasons = DataOf<Common::TournamentSeasons::TournamentSeasonsResponse>(
        player.Send("GET", "tournaments/me/seasons", {}, false));
    ASSERT_TRUE(seasons && seasons->ActiveSeasons);
    ASSERT_EQ(seasons->ActiveSeasons->size(), 1u);
    const auto& season = *seasons->ActiveSeasons->front();
    EXPECT_EQ(season.Season->SeasonKey, "season-202612");
    // The fake clock's time must lie strictly between the season's start and end; the key above
    // carries the year and month of that clock.
    EXPECT_LT(season.Season->StartDate, Common::DateTime(2026, 12, 30, 10, 0, 0, 0, Common::DateTimeKind::Utc));
    EXPECT_GT(season.Season->EndDate, Common::DateTime(2026, 12, 30, 10, 0, 0, 0, Common::DateTimeKind::Utc));
    EXPECT_EQ(season.Player->TotalEntries, 1) << "the ended tournament played";
    // With a single entry the average is that entry's score, the same 210 that the history shows
    // below.
    EXPECT_DOUBLE_EQ(season.Player->AverageScore, 210.0);

    const auto history = DataOf<Common::TournamentHistoryResponse>(player.Send("GET", "tournaments/history", {}, false));
    ASSERT_TRUE(history && history->TournamentHistory);
    ASSERT_EQ(history->TournamentHistory->size(), 1u);
    const auto& ended = *history->TournamentHistory->front();
    EXPECT_EQ(ended.TournamentMetadata->Id, CompetitionServerFake::EndedTournamentId);
    EXPECT_EQ(ended.TournamentMetadata->Status, Common::TournamentStatus::Ended);
    EXPECT_EQ(ended.TournamentPlayer->Rank, 2);
    EXPECT_EQ(ended.TournamentPlayer->Score, 210);
    ASSERT_TRUE(ended.TournamentPlayer->PrizesWon);
    EXPECT_EQ(ended.TournamentPlayer->PrizesWon->size(), 1u);
    // An ended tournament is missing from the active list but can still be fetched by its id, with
    // the player's result in it.
    const auto cup = One(player, CompetitionServerFake::EndedTournamentId);
    ASSERT_TRUE(cup && cup->PlayerData);
    EXPECT_EQ(cup->PlayerData->HighScore, 210);

    // An invitation reaches another account, not an unknown one.
    ScriptedTurnPlayer buddy(dev->Port());
    const int buddyId = buddy.SignUp();
    std::vector<std::pair<int, std::string>> invited;
    // The sink writes into a local of this test, so no invitation may be sent once the test body
    // has returned.
    dev->competition.SetInviteSink([&invited](int userId, const std::string& id) { invited.emplace_back(userId, id); });
    // One of the two ids belongs to no account. The request as a whole still succeeds, and the
    // unknown id is neither counted nor passed to the sink.
    const auto invite = factory.SendTournamentInvite(RecordModel::MakeList<int32_t>({buddyId, 424242}), std::string(Daily), nullptr);
    const auto inviteBody = BodyOf<Common::TournamentInviteRequest>(*invite);
    // A plain envelope: its error read through any data type.
    int error = -1;
    DataOf<Common::TournamentModel>(player.Send("POST", "tournaments/invite", Encode(inviteBody), false), &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(dev->competition.Invitations(), 1);
    EXPECT_EQ(invited, (std::vector<std::pair<int, std::string>>{{buddyId, Daily}}));
    // The body is the test's own copy, so the same invitation can be sent again with only the
    // tournament changed.
    inviteBody->TournamentId = "nothing";
    DataOf<Common::TournamentModel>(player.Send("POST", "tournaments/invite", Encode(inviteBody), false), &error);
    EXPECT_EQ(error, 25001);
    // The refused invitation leaves the count where it was.
    EXPECT_EQ(dev->competition.Invitations(), 1);
}

TEST_F(CompetitionFake, AnEntryPaysThePriceTheClientSawOrIsRefused) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);  // the starting holdings: 3 rolls, 10 diamonds
    ASSERT_EQ(dev->economy.Holding(user, "BonusRoll"), 3);
    ASSERT_EQ(dev->economy.Holding(user, "ZizizevEdud"), 10);
    // One attempt to enter, with the error expected and the holdings that must remain after it.
    struct Row {
        const char* Name;
        const char* Id;
        const char* Key;
        int32_t Cost;
        int Error;  // 0: entered
        int32_t Rolls;  // held after it
        int32_t Diamonds;
    };
    // The rows share one account and build on each other, so their order matters: rolls go 3, 2, 0
    // and diamonds 10, 0. The price is compared before the holding: ten rolls for the diamond cup,
    // with two held, gives 25005 for a wrong price and not 15011 for too small a holding.
    const Row rows[] = {
        {"the free daily priced", Daily, "BonusRoll", 1, 25005, 3, 10},
        {"the free daily", Daily, "", 0, 0, 3, 10},
        {"the daily again, as free", Daily, "", 0, 25005, 3, 10},
        {"the daily again for a roll", Daily, "BonusRoll", 1, 0, 2, 10},
        {"the diamond cup at a price it does not list", Gems, "BonusRoll", 10, 25005, 2, 10},
        {"the diamond cup for diamonds", Gems, "ZizizevEdud", 10, 0, 2, 0},
        {"the diamond cup again: too few diamonds", Gems, "ZizizevEdud", 10, 15011, 2, 0},
        {"the classic for two rolls", Rolls, "BonusRoll", 2, 0, 0, 0},
        {"the classic again: too few rolls", Rolls, "BonusRoll", 2, 15011, 0, 0},
        {"an unknown tournament", "daily-20260101x", "", 0, 25001, 0, 0},
    };
    for (const Row& row : rows) {
        // Starts at -1, which no row expects, so a code that was never written cannot pass for
        // success.
        int error = -1;
        const auto game = Enter(player, row.Id, row.Key, row.Cost, &error);
        EXPECT_EQ(error, row.Error) << row.Name;
        // Checked before the refused rows are skipped, so a refusal that still took something
        // would be caught.
        EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), row.Rolls) << row.Name;
        EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), row.Diamonds) << row.Name;
        if (row.Error) {
            EXPECT_FALSE(game) << row.Name;
            continue;
        }
        // Stops the test at the first entry that should have worked, since the lines below read
        // the game.
        ASSERT_TRUE(game) << row.Name;
        EXPECT_EQ(game->GameMode, Common::GameMode::Tournament) << row.Name;
        EXPECT_EQ(game->TournamentId, row.Id) << row.Name;
        EXPECT_FALSE(game->Player2) << "one seat: " << row.Name;
        EXPECT_EQ(game->CurrentPlayerId, user) << row.Name;
        EXPECT_TRUE(game->Player1 && game->Player1->RolledDice) << "dealt: " << row.Name;
        // The game runs out when its tournament closes: the daily at the next server midnight, a premium one after its week.
        const Common::DateTime closes = std::string_view(row.Id) == Daily
                                            ? Common::DateTime(2026, 12, 31, 0, 0, 0, 0, Common::DateTimeKind::Utc)
                                            : Common::DateTime(2026, 12, 28, 0, 0, 0, 0, Common::DateTimeKind::Utc).AddDays(7);
        // For the premium ones this is 28 December plus seven days, 4 January 2027; the hour of
        // entering plays no part.
        EXPECT_EQ(game->Expiration, closes) << row.Name;
    }
    // A watched video pays a later daily entry, nothing taken; a premium one takes no video.
    int error = -1;
    // No rolls are left at this point, so this entry can succeed only because of the video.
    EXPECT_TRUE(Enter(player, Daily, "BonusRoll", 1, &error, /*video=*/true));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(Enter(player, Rolls, "BonusRoll", 2, &error, /*video=*/true));
    // The player also has too few rolls here, yet the code is 25017 and not 15011: the video is
    // refused before the holding is looked at.
    EXPECT_EQ(error, 25017);

    // The games list carries the tournament of each new game.
    auto sync = std::make_shared<Common::GameListRequest>();
    sync->UserId = user;
    const auto games = DataOf<Game::GameListResponse>(player.Send("POST", "games", Encode(sync), false));
    ASSERT_TRUE(games && games->ShowGames);
    int tournamentGames = 0;
    for (const auto& summary : *games->ShowGames)
        if (summary->TournamentId) {
            ++tournamentGames;
            EXPECT_TRUE(summary->Expiration) << "the summary counts down too: " << *summary->TournamentId;
        }
    // Four of the table's rows entered (the free daily, the daily for a roll, the diamond cup and
    // the classic), and the daily paid by video makes five. The refused attempts left no games
    // behind.
    EXPECT_EQ(tournamentGames, 5);
}

TEST_F(CompetitionFake, ATournamentGamesEndCountsItsEntryScoreAndSeason) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    const auto game = Enter(player, Daily, "", 0);
    ASSERT_TRUE(game);
    const auto before = One(player, Daily);
    ASSERT_TRUE(before && before->PlayerData);
    // Starting a game uses up the free entry at once, but the entry itself is counted only when
    // the game ends. The lines below show both halves.
    EXPECT_EQ(before->PlayerData->NumEntries, 0) << "counted at its end";
    EXPECT_FALSE(before->PlayerData->HasFreeEntry);
    EXPECT_TRUE(before->PlayerData->CanUseIncentivizedVideo);

    EXPECT_EQ(PlayToTheEnd(player, game), 13) << "the player alone, every category";
    // With nobody in the second seat, finishing the game is enough to win it.
    EXPECT_EQ(player.Game()->Status, Common::GameStatus::Won);
    // Taken from the client's copy of the final state and compared below with what the server
    // recorded on its own.
    const int64_t score = ScoreOf(player);
    for (const auto& entry : dev->events.Inbox(user))
        EXPECT_NE(entry.ItemType, static_cast<int32_t>(Common::RewardInboxItemType::EndGameReward))
            << "a game of one seat has no game payout";
    const auto after = One(player, Daily);
    ASSERT_TRUE(after && after->PlayerData);
    EXPECT_EQ(after->PlayerData->NumEntries, 1);
    EXPECT_EQ(after->PlayerData->HighScore, score);
    // The same result read from the server's own record, without passing through a reply.
    const auto standing = dev->competition.StandingIn(user, Daily);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->Entries, 1);
    const auto seasons = DataOf<Common::TournamentSeasons::TournamentSeasonsResponse>(
        player.Send("GET", "tournaments/me/seasons", {}, false));
    ASSERT_TRUE(seasons && seasons->ActiveSeasons && !seasons->ActiveSeasons->empty());
    // The opening cup and this daily game make two entries.
    EXPECT_EQ(seasons->ActiveSeasons->front()->Player->TotalEntries, 2);
    // The mean over both entries: if the daily game scored 230, the season would show (210 + 230)
    // / 2 = 220.
    EXPECT_DOUBLE_EQ(seasons->ActiveSeasons->front()->Player->AverageScore, (210.0 + static_cast<double>(score)) / 2);

    // Past midnight the day's tournament is over: in the history, closed to
    // entries, and the new day's daily is free again.
    dev->games.SetNow(Wednesday() + std::chrono::hours(15));
    int error = 0;
    EXPECT_FALSE(Enter(player, Daily, "BonusRoll", 1, &error));
    // The price sent is the right one for a second entry and the rolls are there, so the only
    // reason left for the refusal is that the tournament has closed, which has a code of its own.
    EXPECT_EQ(error, 25007);
    const auto history = DataOf<Common::TournamentHistoryResponse>(player.Send("GET", "tournaments/history", {}, false));
    ASSERT_TRUE(history && history->TournamentHistory);
    // The daily one moved into the history by the clock alone and joins the opening cup.
    ASSERT_EQ(history->TournamentHistory->size(), 2u);
    EXPECT_EQ(history->TournamentHistory->front()->TournamentMetadata->Id, Daily) << "the latest first";
    EXPECT_EQ(history->TournamentHistory->front()->TournamentPlayer->Score, score);
    const auto list = List(player, {});
    ASSERT_TRUE(list && list->ActiveTournaments && !list->ActiveTournaments->empty());
    EXPECT_EQ(list->ActiveTournaments->front()->TournamentMetadata->Id, "daily-20261231");
    // The free entry belongs to each day's tournament, not to the account: the one used on
    // Wednesday does not count against Thursday's.
    EXPECT_TRUE(list->ActiveTournaments->front()->PlayerData->HasFreeEntry);
}

TEST_F(CompetitionFake, ARoomIsRankedThirtySecondsAfterThePlayersGameEnds) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    // As in the pricing test, the inventory is visited first so that the holding checks below
    // start from 3 rolls and 10 diamonds.
    player.Send("GET", "inventory/me/inventory", {}, false);
    const auto tiers = DataOf<Common::SitAndGoListModel>(player.Send("GET", "sit-and-go", {}, false));
    ASSERT_TRUE(tiers && tiers->ActiveTiers);
    ASSERT_EQ(tiers->ActiveTiers->size(), 2u);
    const auto& quick = *(*tiers->ActiveTiers)[0];
    EXPECT_EQ(quick.TierMetadata->TierId, CompetitionServerFake::QuickRollTier);
    EXPECT_EQ(quick.TierMetadata->MaxPlayers, 3);
    // Free only until the first entry of the day; the list is read again below to see the price
    // appear.
    EXPECT_TRUE(quick.IsNextEntryFree());
    const auto& diamond = *(*tiers->ActiveTiers)[1];
    EXPECT_EQ(diamond.NextEntryCommodityKey, "ZizizevEdud");
    EXPECT_EQ(diamond.NextEntryCommodityQuantity, 5);

    int error = -1;
    // Four diamonds where the list says five. The player holds ten, so it is the price that is
    // refused and not the holding.
    EXPECT_FALSE(EnterRoom(player, CompetitionServerFake::DiamondRoomTier, 4, "ZizizevEdud", &error));
    EXPECT_EQ(error, 25005);
    EXPECT_FALSE(EnterRoom(player, 99, 0, "", &error));
    // An unknown tier answers with -3, unlike an unknown tournament with its 25001.
    EXPECT_EQ(error, -3);
    // A free entry to a room still names its commodity, with a cost of 0, whereas the free daily
    // tournament is entered with an empty key.
    const auto game = EnterRoom(player, CompetitionServerFake::QuickRollTier, 0, "BonusRoll", &error);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GameMode, Common::GameMode::SitAndGo);
    EXPECT_EQ(game->SitAndGoTierId, CompetitionServerFake::QuickRollTier);
    ASSERT_TRUE(game->SitAndGoRoomId);
    const std::string room = *game->SitAndGoRoomId;
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 3) << "the first of the day is free";
    const auto priced = DataOf<Common::SitAndGoListModel>(player.Send("GET", "sit-and-go", {}, false));
    // The listed price follows the player's own entries: after one entry today the next costs a
    // roll, which is why the second attempt at cost 0 below is refused.
    EXPECT_EQ((*priced->ActiveTiers)[0]->NextEntryCommodityQuantity, 1);
    EXPECT_EQ((*priced->ActiveTiers)[0]->NumUserEntriesToday, 1);
    EXPECT_FALSE(EnterRoom(player, CompetitionServerFake::QuickRollTier, 0, "BonusRoll", &error));
    EXPECT_EQ(error, 25005) << "no second free entry";

    const auto playing = Recent(player);
    ASSERT_TRUE(playing && playing->Entries && playing->Entries->size() == 1u);
    EXPECT_EQ(playing->Entries->front()->RoomId, room);
    EXPECT_EQ(playing->Entries->front()->Status, Common::SitAndGoStatus::Playing);
    // The number grows with the room: 1 while the player plays, 2 once the player has finished, 3
    // when the room is ranked.
    EXPECT_EQ(playing->Entries->front()->NumEntries, 1) << "one house player has finished";

    PlayToTheEnd(player, game);
    const int64_t score = ScoreOf(player);
    const auto waiting = Recent(player);
    ASSERT_TRUE(waiting && waiting->Entries && waiting->Entries->size() == 1u);
    const auto& entry = *waiting->Entries->front();
    EXPECT_EQ(entry.Status, Common::SitAndGoStatus::WaitingForPlayers);
    EXPECT_EQ(entry.Score, score);
    // No rank is given while the room waits, so a reader of this entry must allow for it being
    // absent.
    EXPECT_FALSE(entry.Rank);
    EXPECT_EQ(entry.NumEntries, 2);
    // The version changes when the entry does and stays the same when it does not, as the check at
    // 29 seconds shows. The client relies on it to skip unchanged lists.
    EXPECT_NE(waiting->Version, playing->Version);

    // The game ended on the fake clock at Wednesday(): 29 s later it still
    // waits, at 30 s it is ranked among the house players' scores.
    dev->games.SetNow(Wednesday() + std::chrono::seconds(29));
    const auto still = Recent(player);
    EXPECT_EQ(still->Version, waiting->Version);
    EXPECT_EQ(still->Entries->front()->Status, Common::SitAndGoStatus::WaitingForPlayers);
    dev->games.SetNow(Wednesday() + std::chrono::seconds(30));
    const auto ranked = Recent(player);
    ASSERT_TRUE(ranked && ranked->Entries && ranked->Entries->size() == 1u);
    EXPECT_NE(ranked->Version, waiting->Version);
    const auto& done = *ranked->Entries->front();
    EXPECT_EQ(done.Status, Common::SitAndGoStatus::Completed);
    // The house players' scores are read from the server's record, because the expected rank has
    // to be worked out from them.
    const auto held = dev->competition.Rooms(user);
    ASSERT_EQ(held.size(), 1u);
    ASSERT_EQ(held[0].HouseScores.size(), 2u);
    // The rank is one plus the number of house scores strictly above the player's; each comparison
    // adds 0 or 1. With house scores of 180 and 220, a score of 200 gives 1 + 0 + 1 = 2. A tie
    // does not push the player down.
    const int expected = 1 + (held[0].HouseScores[0] > score) + (held[0].HouseScores[1] > score);
    EXPECT_EQ(done.Rank, expected);
    EXPECT_EQ(done.NumEntries, 3);
    // The player's score depends on the dice, so the prize is tied to the rank just computed: one
    // for first and second place, none for third.
    EXPECT_EQ(done.RewardsWon ? done.RewardsWon->size() : 0u, expected < 3 ? 1u : 0u);
    EXPECT_EQ(done.RewardsWonRewardInboxId.has_value(), expected < 3) << "the prize waits in the inbox";

    // The version held: the version alone. A ranked room can be hidden.
    const auto same = DataOf<Common::SitAndGoPlayerEntriesModel>(
        player.Send("GET", "sit-and-go/entries/recent?version=" + ranked->Version.value_or(""), {}, false));
    ASSERT_TRUE(same);
    // A missing list here means that nothing changed, not that there are no entries. The version
    // sent must be the one from the last full reply.
    EXPECT_FALSE(same->Entries);
    error = -1;
    DataOf<Common::TournamentModel>(player.Send("POST", "sit-and-go/rooms/" + room + "/hide", {}, false), &error);
    EXPECT_EQ(error, 0);
    const auto hidden = Recent(player);
    // Both forms of an empty result are accepted, a missing list and one without rows.
    EXPECT_TRUE(!hidden->Entries || hidden->Entries->empty());

    // The diamond room takes its five diamonds.
    EXPECT_TRUE(EnterRoom(player, CompetitionServerFake::DiamondRoomTier, 5, "ZizizevEdud", &error));
    // Five of the ten diamonds are taken when the room is entered, before its game is played.
    EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), 5);

    // A second quick room costs a roll; a score above both house players'
    // wins the grand prize, which waits in the reward inbox.
    const auto paid = EnterRoom(player, CompetitionServerFake::QuickRollTier, 1, "BonusRoll", &error);
    ASSERT_TRUE(paid && paid->SitAndGoRoomId);
    // Three rolls less one. A prize from the first room would not show in this number, as it waits
    // in the inbox until it is collected.
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 2);
    // A full board of 40s replaces played turns, because first place has to be certain here
    // whatever the dice and the house scores are.
    FinishWith(player, paid, 40);
    ASSERT_TRUE(player.GameOver());
    // The clock stood at 30 seconds when this game ended, so 60 is exactly the moment at which its
    // room is ranked.
    dev->games.SetNow(Wednesday() + std::chrono::seconds(60));
    const auto won = Recent(player);
    ASSERT_TRUE(won && won->Entries && !won->Entries->empty());
    const auto& first = *won->Entries->front();
    // The diamond room entered just before is still in the list, so the order decides which entry
    // is read here.
    EXPECT_EQ(first.RoomId, *paid->SitAndGoRoomId) << "the newest first";
    EXPECT_EQ(first.Rank, 1);
    ASSERT_TRUE(first.RewardsWon && first.RewardsWon->size() == 1u);
    EXPECT_EQ(first.RewardsWon->front()->CommodityKey, "BonusRoll");
    EXPECT_EQ(first.RewardsWon->front()->Quantity, 3);
    ASSERT_TRUE(first.RewardsWonRewardInboxId);
    // Stays false if no inbox entry has the id, so a missing prize fails as surely as one of the
    // wrong type or amount. The map comparison also rejects additional rewards.
    bool inInbox = false;
    for (const auto& entry : dev->events.Inbox(user))
        if (entry.RewardId == *first.RewardsWonRewardInboxId)
            inInbox = entry.ItemType == static_cast<int32_t>(Common::RewardInboxItemType::SitAndGo) &&
                      entry.Rewards == std::map<std::string, int32_t>{{"BonusRoll", 3}};
    EXPECT_TRUE(inInbox);
}

TEST_F(CompetitionFake, ARoomsLeaderboardRanksItsThreePlayersByScore) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);
    int error = -1;
    const auto game = EnterRoom(player, CompetitionServerFake::QuickRollTier, 0, "BonusRoll", &error);
    ASSERT_TRUE(game && game->SitAndGoRoomId);
    const std::string room = *game->SitAndGoRoomId;
    // The clock is not moved after this, so the board below is read while the room's 30 seconds
    // are still running, and it already has all three rows.
    FinishWith(player, game, 40);
    const auto held = dev->competition.Rooms(user);
    ASSERT_EQ(held.size(), 1u);
    using Board = Game::SimpleDiceUserInfoLeaderboardResponse;
    // The failure pointer is left null wherever only the rows matter.
    const auto page = [&](const std::string& query, int* failure = nullptr) {
        return DataOf<Board>(player.Send("GET", "sit-and-go/rooms/" + room + "/leaderboard?" + query, {}, false), failure);
    };
    const auto top = page("start=1&pageSize=5");
    ASSERT_TRUE(top && top->Leaderboard);
    ASSERT_EQ(top->Leaderboard->size(), 3u);
    std::vector<int64_t> scores;
    // Turns true only if a row with the player's id is found and its score is the one the server
    // holds for the room.
    bool mine = false;
    for (std::size_t i = 0; i < top->Leaderboard->size(); ++i) {
        const auto& row = *(*top->Leaderboard)[i];
        // Ranks have to run 1, 2, 3 without a gap, in the order of the rows.
        EXPECT_EQ(row.Rank, static_cast<int64_t>(i) + 1);
        ASSERT_TRUE(row.Player && row.Player->Name);
        scores.push_back(row.Score);
        if (row.UserId == user) mine = row.Score == held[0].Score;
        // The house's players are online; the player's own row carries no presence.
        if (row.UserId == user) EXPECT_EQ(row.Player->Presence, nullptr);
        else EXPECT_TRUE(row.Player->Presence && row.Player->Presence->Status == Duvevoze::Common::Presence::PresenceStatus::Green);
    }
    EXPECT_TRUE(mine) << "the player's row carries the player's score";
    // Reading the scores backwards and asking for ascending order tests for descending order;
    // equal scores are allowed next to each other.
    EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend())) << "the best score first";
    const auto tail = page("start=3&pageSize=10");
    ASSERT_TRUE(tail && tail->Leaderboard);
    // start is a place counted from 1, so starting at the third of three places leaves one row,
    // however large the page.
    EXPECT_EQ(tail->Leaderboard->size(), 1u);
    EXPECT_EQ(tail->Leaderboard->front()->Rank, 3);
    const auto past = page("start=4&pageSize=10");
    ASSERT_TRUE(past);
    EXPECT_TRUE(!past->Leaderboard || past->Leaderboard->empty()) << "past the last place: no rows";
    const auto around = page("aroundUser=" + std::to_string(user) + "&pageSize=5");
    ASSERT_TRUE(around && around->Leaderboard);
    // The page is larger than the room, so all three rows come back wherever the player is placed.
    EXPECT_EQ(around->Leaderboard->size(), 3u);
    // Reset to 0 so that the code below must come from this request.
    error = 0;
    EXPECT_FALSE(DataOf<Board>(player.Send("GET", "sit-and-go/rooms/nobodys-room/leaderboard?start=1&pageSize=5", {}, false), &error));
    EXPECT_EQ(error, -3) << "another room is no room of the player's";
}

TEST_F(CompetitionFake, TournamentAndSeasonBoardsHoldEveryAccountAndTheHouseBots) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    // This first visit gives the account its opening cup, whose score the boards below are
    // expected to hold.
    player.Send("GET", "tournaments/me/seasons", {}, false);
    using Board = Common::LeaderboardUserInfoResponse;
    const std::string ended = CompetitionServerFake::EndedTournamentId;
    // The global board takes the tournament's id behind the prefix tournament-, while the request
    // for buddies further down sends the bare id.
    const auto top = DataOf<Board>(player.Send("GET", "leaderboard/global?leaderboardId=tournament-" + ended + "&start=1&pageSize=5", {}, false));
    ASSERT_TRUE(top && top->Leaderboard);
    ASSERT_EQ(top->Leaderboard->size(), 5u);
    // The total covers the whole board, not the five rows of this page.
    EXPECT_EQ(top->TotalEntries, CompetitionServerFake::HouseBots + 1) << "the bots and the player's opening cup";
    EXPECT_EQ(top->Leaderboard->front()->Player->Name, "House Bot 001");
    EXPECT_EQ(top->Leaderboard->front()->Score, 298);
    const auto page = DataOf<Board>(player.Send("GET", "leaderboard/global?leaderboardId=tournament-" + ended + "&start=101&pageSize=10", {}, false));
    ASSERT_TRUE(page && page->Leaderboard && !page->Leaderboard->empty());
    EXPECT_EQ(page->Leaderboard->front()->Rank, 101) << "places past 100";
    const auto around = DataOf<Board>(player.Send("GET", "leaderboard/global?leaderboardId=tournament-" + ended + "&aroundUser=" +
                                                      std::to_string(user) + "&pageSize=5", {}, false));
    ASSERT_TRUE(around && around->Leaderboard);
    bool mine = false;
    // Both the id and the score have to match in the same row. The 210 is the result of the
    // opening cup, so nothing needs to be played for it.
    for (const auto& row : *around->Leaderboard) mine = mine || (row->UserId == user && row->Score == 210);
    EXPECT_TRUE(mine) << "the page around the player holds the player's high score";
    const auto buddies = DataOf<Common::BuddiesLeaderboardUserInfoResponse>(
        player.Send("GET", "leaderboard/buddies?leaderboardId=" + ended + "&start=1&end=10000", {}, false));
    ASSERT_TRUE(buddies && buddies->Leaderboard);
    EXPECT_EQ(buddies->Leaderboard->size(), 1u) << "no bots among the buddies: the player alone";

    const auto seasons = DataOf<Common::TournamentSeasons::TournamentSeasonsResponse>(player.Send("GET", "tournaments/me/seasons", {}, false));
    ASSERT_TRUE(seasons && seasons->ActiveSeasons && !seasons->ActiveSeasons->empty());
    // The key is taken from the reply rather than written out, as the client would do, so the
    // board is asked for the season the server really lists.
    const std::string key = seasons->ActiveSeasons->front()->Season->SeasonKey.value_or("");
    using SeasonBoard = Common::LeaderboardResponse<Game::DiceUserInfo>;
    const auto trophies = DataOf<SeasonBoard>(player.Send("GET", "tournaments/seasons/" + key + "/leaderboard?start=1&pageSize=20", {}, false));
    ASSERT_TRUE(trophies && trophies->Leaderboard);
    // A full page of 20 although only one account has signed up, so the rest of the rows are house
    // bots.
    EXPECT_EQ(trophies->Leaderboard->size(), 20u);
    EXPECT_EQ(trophies->Leaderboard->front()->Score, 129);
    const auto own = DataOf<SeasonBoard>(player.Send("GET", "tournaments/seasons/" + key + "/buddies/leaderboard", {}, false));
    ASSERT_TRUE(own && own->Leaderboard);
    // The house bots that fill the season's main board are absent here, as on the tournament's
    // board for buddies.
    ASSERT_EQ(own->Leaderboard->size(), 1u);
    EXPECT_EQ(own->Leaderboard->front()->UserId, user);
}

TEST_F(CompetitionFake, EntriesGamesAndRoomsOutliveARestart) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    // Both games are started and left unfinished, so that the restart falls between an entry and
    // its end.
    const auto tournamentGame = Enter(player, Daily, "", 0);
    const auto roomGame = EnterRoom(player, CompetitionServerFake::QuickRollTier, 0, "BonusRoll");
    ASSERT_TRUE(tournamentGame && roomGame);

    Restart();
    // The port is asked of the new server, since the old one, with the player's connection, is
    // gone.
    player.Reconnect(dev->Port());
    int error = 0;
    EXPECT_FALSE(Enter(player, Daily, "", 0, &error)) << "the free entry stays used";
    EXPECT_EQ(error, 25005);
    // Games begun before the restart end after it and still count.
    PlayToTheEnd(player, tournamentGame);
    // Read before the room's game is taken: the player holds one game at a time, and ScoreOf would
    // then give the other score.
    const int64_t score = ScoreOf(player);
    PlayToTheEnd(player, roomGame);
    const auto standing = dev->competition.StandingIn(user, Daily);
    ASSERT_TRUE(standing);
    // The entry made before the restart and the end played after it meet in one standing, counted
    // once.
    EXPECT_EQ(standing->Entries, 1);
    EXPECT_EQ(standing->HighScore, score);
    // One minute after the games ended on the fake clock, well past the 30 seconds a room waits.
    dev->games.SetNow(Wednesday() + std::chrono::minutes(1));
    const auto ranked = Recent(player);
    ASSERT_TRUE(ranked && ranked->Entries && ranked->Entries->size() == 1u);
    EXPECT_EQ(ranked->Entries->front()->Status, Common::SitAndGoStatus::Completed);

    // This puts the clock back to Wednesday(), before the moment at which the room was ranked. The
    // rank checked below must therefore come from what was stored and not be worked out again from
    // the time.
    Restart();
    player.Reconnect(dev->Port());
    const auto kept = Recent(player);
    ASSERT_TRUE(kept && kept->Entries && kept->Entries->size() == 1u);
    // The version survives as well, so a client that kept it from before the restart is still told
    // that nothing has changed.
    EXPECT_EQ(kept->Version, ranked->Version);
    EXPECT_EQ(kept->Entries->front()->Rank, ranked->Entries->front()->Rank);
    const auto history = DataOf<Common::TournamentHistoryResponse>(player.Send("GET", "tournaments/history", {}, false));
    ASSERT_TRUE(history && history->TournamentHistory);
    EXPECT_EQ(history->TournamentHistory->size(), 1u) << "the opening cup, begun on the first visit, once";
    const auto tiers = DataOf<Common::SitAndGoListModel>(player.Send("GET", "sit-and-go", {}, false));
    // The day's count of entries is stored too; otherwise a restart would hand out a second free
    // one.
    EXPECT_EQ((*tiers->ActiveTiers)[0]->NumUserEntriesToday, 1);
}

}  // namespace
