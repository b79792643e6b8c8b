// The games fake's routes: a route under "games" that names no game of its
// own and no action it serves ("games/tournament", "games/sit-and-go" ...)
// is an entity not found (-3), not a game of that name (the competition fake
// in front serves the creations of tournament and fast-play games); a game's
// own routes still answer.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "devserver/FakeCodec.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameReplies.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/user/UserRecords.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;

int GameServerFakeRoutesErrorCodeOf(const ScriptedTurnPlayer::Reply& reply) {
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Common::Response<>>>(reply.Body);
    return envelope && envelope->Error ? envelope->Error->ErrorCode : 0;
}

TEST(GameServerFakeRoutes, UnknownGamesRoutesAreEntitiesNotFound) {
    InProcessDevServer dev(DevServerDatabase::InMemory());
    ScriptedTurnPlayer player(dev.Port());
    player.SignUp();
    const std::string id = player.NewGame();
    struct Case {
        const char* method;
        std::string route;
        bool scrambled;
    };
    const Case unknown[] = {
        {"GET", "games/tournament", true},
        {"GET", "games/sit-and-go", false},
        {"POST", "games/ranked", true},
        {"GET", "games/ranked/" + id, true},
        {"POST", "games/" + id + "/rematch", false},
        {"GET", "games/" + id + "/nudge/again", true},
        {"GET", "games/", true},
        {"GET", "games", true},  // only the list's POST is a route
    };
    for (const Case& c : unknown) {
        SCOPED_TRACE(std::string(c.method) + " " + c.route);
        const auto reply = player.Send(c.method, c.route, {}, c.scrambled);
        EXPECT_EQ(reply.Status, 200);
        EXPECT_EQ(GameServerFakeRoutesErrorCodeOf(reply), -3);
    }
    // The competition fake in front serves the creation of a tournament game:
    // an empty body does not read there.
    EXPECT_EQ(GameServerFakeRoutesErrorCodeOf(player.Send("POST", "games/tournament", {}, true)), -14);
    // The game's own routes as before: the game, its plain GET refused, a
    // game it does not have.
    const auto game = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Common::Response<Duvevoze::Zidavo::Common::GameGetResponse>>>(
        player.Send("GET", "games/" + id, {}, true).Body);
    ASSERT_TRUE(game && game->Data && game->Data->Game);
    EXPECT_EQ(*game->Data->Game->GameId, id);
    EXPECT_EQ(GameServerFakeRoutesErrorCodeOf(player.Send("GET", "games/" + id, {}, false)), -22);
    EXPECT_EQ(GameServerFakeRoutesErrorCodeOf(player.Send("GET", "games/1", {}, true)), 5006);
    EXPECT_EQ(GameServerFakeRoutesErrorCodeOf(player.Send("POST", "games/" + id + "/nudge", {}, false)), 6010) << "its turn: no nudge";
}

}  // namespace

namespace {

// The buddies list carries each buddy's presence from their last turn in
// this run: green within 15 minutes, yellow within a day, none after that or
// before a turn.
TEST(GameServerFakeRoutes, ABuddysPresenceFollowsTheirLastTurn) {
    using Duvevoze::Common::Presence::PresenceStatus;
    InProcessDevServer dev(DevServerDatabase::InMemory());
    ScriptedTurnPlayer player(dev.Port());
    player.SignUp();
    player.NewGame();
    const auto buddies = [&] {
        const auto list = DataOf<Duvevoze::Common::BuddyListItemsResponse>(player.Send("GET", "me/buddies", {}, false));
        EXPECT_TRUE(list && list->Items && list->Items->size() == 1u);
        return list && list->Items && !list->Items->empty() ? (*list->Items)[0] : nullptr;
    };
    ASSERT_NE(buddies(), nullptr);
    EXPECT_EQ(buddies()->Presence, nullptr) << "the opponent has played no turn yet";
    const auto start = std::chrono::system_clock::now();
    dev.games.SetNow(start);
    player.PlayTurn();  // the house bot answers at once
    struct Case {
        std::chrono::minutes later;
        PresenceStatus status;
    };
    for (const Case c : {Case{std::chrono::minutes(0), PresenceStatus::Green}, Case{std::chrono::minutes(15), PresenceStatus::Green},
                         Case{std::chrono::minutes(16), PresenceStatus::Yellow}, Case{std::chrono::hours(24), PresenceStatus::Yellow},
                         Case{std::chrono::hours(25), PresenceStatus::None}}) {
        dev.games.SetNow(start + c.later);
        const auto buddy = buddies();
        ASSERT_NE(buddy, nullptr);
        ASSERT_NE(buddy->Presence, nullptr) << c.later.count();
        EXPECT_EQ(buddy->Presence->Status, c.status) << c.later.count();
        EXPECT_TRUE(buddy->Presence->LastActivity.has_value());
    }
    dev.games.SetNow(std::nullopt);
}

}  // namespace

namespace {

// The games list's summary carries the opponent's presence on the
// opponent's seat, from their last turn as the buddies list has it, and
// lists the game again when only that presence has changed (it fades with
// time, which the game's version does not count).
TEST(GameServerFakeRoutes, TheGamesListCarriesTheOpponentsPresenceOnTheirSeat) {
    using Duvevoze::Common::Presence::PresenceStatus;
    using Duvevoze::Zidavo::Common::GameInfoDto;
    InProcessDevServer dev(DevServerDatabase::InMemory());
    ScriptedTurnPlayer player(dev.Port());
    const int me = player.SignUp();
    const std::string id = player.NewGame();
    // The list as a client asks for it: the games it holds, by version.
    std::uint64_t heldVersion = 0;
    const auto listed = [&]() -> std::shared_ptr<GameInfoDto> {
        auto request = std::make_shared<Duvevoze::Common::GameListRequest>();
        request->UserId = me;
        if (heldVersion > 0) {
            auto held = std::make_shared<Duvevoze::Common::GameVersionDto>();
            held->GameId = id;
            held->Version = heldVersion;
            request->ExistingGames->push_back(held);
        }
        const auto list = DataOf<Duvevoze::Zidavo::Common::GameListResponse>(player.Send("POST", "games", Encode(request), false));
        EXPECT_TRUE(list && list->ShowGames);
        if (!list || !list->ShowGames || list->ShowGames->empty()) return nullptr;
        heldVersion = (*list->ShowGames)[0]->Version;
        return (*list->ShowGames)[0];
    };
    const auto opponentSeat = [](const GameInfoDto& summary) {
        return summary.Player1 && summary.Player1->UserId == summary.OpponentUserId ? summary.Player1 : summary.Player2;
    };
    auto summary = listed();
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(opponentSeat(*summary), nullptr);
    EXPECT_EQ(opponentSeat(*summary)->Presence, nullptr) << "the house bot has played no turn yet";
    const auto start = std::chrono::system_clock::now();
    dev.games.SetNow(start);
    player.PlayTurn();  // the house bot answers at once
    summary = listed();
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(opponentSeat(*summary), nullptr);
    ASSERT_NE(opponentSeat(*summary)->Presence, nullptr);
    EXPECT_EQ(opponentSeat(*summary)->Presence->Status, PresenceStatus::Green);
    const auto mine = opponentSeat(*summary) == summary->Player1 ? summary->Player2 : summary->Player1;
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Presence, nullptr) << "only the opponent's seat";
    // Held at its version: not listed again while nothing changed ...
    EXPECT_EQ(listed(), nullptr);
    // ... but again once the presence has faded.
    dev.games.SetNow(start + std::chrono::minutes(16));
    summary = listed();
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(opponentSeat(*summary)->Presence, nullptr);
    EXPECT_EQ(opponentSeat(*summary)->Presence->Status, PresenceStatus::Yellow);
    dev.games.SetNow(std::nullopt);
}

// Each seat of a game the server sends carries its player's level (from
// their XP, as the progress fake has it), in the game's reply and in the
// games list's summary, where the opponent's seat also carries their
// latest picture: the lobby's cell shows the opponent's level badge and a
// ranked duel's recent-game row the large picture.
TEST(GameServerFakeRoutes, TheSeatsCarryTheLevelsAndTheOpponentsSeatTheirPicture) {
    using Duvevoze::Zidavo::Common::GameInfoDto;
    InProcessDevServer dev(DevServerDatabase::InMemory());
    ScriptedTurnPlayer a(dev.Port()), b(dev.Port());
    const int ida = a.SignUp();
    const int idb = b.SignUp();
    dev.progress.SetStars(idb, ProgressServerFake::LevelXp[3]);
    ASSERT_EQ(dev.progress.Level(idb), 4);
    ASSERT_EQ(dev.progress.Level(ida), 1);
    auto upload = std::make_shared<Duvevoze::Common::ImageUpload>();
    const std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0x01};
    upload->ImageStream = std::make_shared<RecordModel::ArrayOf<std::uint8_t>>(bytes.begin(), bytes.end());
    const auto picture = DataOf<Duvevoze::Common::UserPicture>(b.Send("PUT", "me/picture", Encode(upload), false));
    ASSERT_TRUE(picture && picture->Small && picture->Medium && picture->Large);

    auto create = std::make_shared<Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>();
    create->OpponentUserId = idb;
    const auto created = DataOf<Duvevoze::Zidavo::Common::GameGetResponse>(a.Send("POST", "games/pvp", Encode(create), true));
    ASSERT_TRUE(created && created->Game && created->Game->Player1 && created->Game->Player2);
    EXPECT_EQ(created->Game->Player1->Level, 1);
    EXPECT_EQ(created->Game->Player2->Level, 4);

    const auto list = DataOf<Duvevoze::Zidavo::Common::GameListResponse>(
        a.Send("POST", "games", Encode(std::make_shared<Duvevoze::Common::GameListRequest>()), false));
    ASSERT_TRUE(list && list->ShowGames && list->ShowGames->size() == 1u);
    const GameInfoDto& summary = *list->ShowGames->front();
    ASSERT_EQ(summary.OpponentUserId, idb);
    ASSERT_TRUE(summary.Player1 && summary.Player2);
    const auto& mine = summary.Player1->UserId == ida ? summary.Player1 : summary.Player2;
    const auto& theirs = summary.Player1->UserId == ida ? summary.Player2 : summary.Player1;
    EXPECT_EQ(theirs->Level, 4);
    EXPECT_EQ(mine->Level, 1);
    EXPECT_EQ(theirs->PictureUrlSmall, picture->Small);
    EXPECT_EQ(theirs->PictureUrlMedium, picture->Medium);
    EXPECT_EQ(theirs->PictureUrlLarge, picture->Large);
    EXPECT_FALSE(mine->PictureUrlLarge) << "only the opponent's seat";
}

}  // namespace

namespace {

// A buddy's pictures in the buddies list are their latest upload, as their
// profile names it; none before an upload.
TEST(GameServerFakeRoutes, ABuddysPicturesAreTheirLatestUpload) {
    InProcessDevServer dev(DevServerDatabase::InMemory());
    ScriptedTurnPlayer a(dev.Port()), b(dev.Port());
    a.SignUp();
    const int idb = b.SignUp();
    auto create = std::make_shared<Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>();
    create->StartContext = static_cast<int32_t>(Duvevoze::Common::StartContext::RematchList);
    create->OpponentUserId = idb;
    ASSERT_NE(DataOf<Duvevoze::Zidavo::Common::GameGetResponse>(a.Send("POST", "games/pvp", Encode(create), true)), nullptr);
    const auto buddy = [&]() -> std::shared_ptr<Duvevoze::Common::BuddyListItem> {
        const auto list = DataOf<Duvevoze::Common::BuddyListItemsResponse>(a.Send("GET", "me/buddies", {}, false));
        if (!list || !list->Items) return nullptr;
        for (const auto& item : *list->Items)
            if (item && item->Id == idb) return item;
        return nullptr;
    };
    ASSERT_NE(buddy(), nullptr);
    EXPECT_FALSE(buddy()->PictureUrlLarge) << "no upload yet";

    auto upload = std::make_shared<Duvevoze::Common::ImageUpload>();
    const std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0x01};
    upload->ImageStream = std::make_shared<RecordModel::ArrayOf<std::uint8_t>>(bytes.begin(), bytes.end());
    const auto picture = DataOf<Duvevoze::Common::UserPicture>(b.Send("PUT", "me/picture", Encode(upload), false));
    ASSERT_TRUE(picture && picture->Large);
    const auto shown = buddy();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->PictureUrlSmall, picture->Small);
    EXPECT_EQ(shown->PictureUrlMedium, picture->Medium);
    EXPECT_EQ(shown->PictureUrlLarge, picture->Large);
}

}  // namespace

namespace {

// The console's "games age GAMEID HOURS" sets a game's last move back (a
// game without one counts from now) and bumps its version, so that the next
// games list brings it; a malformed line gets the usage, an unknown game is named.
TEST(GameServerFakeRoutes, TheConsolesAgeSetsAGamesLastMoveBackForTheNextList) {
    InProcessDevServer dev(DevServerDatabase::InMemory());
    ScriptedTurnPlayer player(dev.Port());
    player.SignUp();
    const std::string id = player.NewGame();
    const std::string usage = std::string("Usage: ") + GameServerFake::AgeUsage;
    const std::vector<std::string> malformed{"", "age", "age " + id, "age " + id + " 0", "age " + id + " 8761", "age " + id + " -3",
                                   "age " + id + " 25 more", "older " + id + " 25", "age " + id + " 1.5"};
    for (const std::string& line : malformed) {
        SCOPED_TRACE(line);
        EXPECT_EQ(dev.games.AgeCommand(line), usage);
    }
    EXPECT_EQ(dev.games.AgeCommand("age 99999 25"), "games: no game 99999");

    const auto listed = [&player, &id]() -> std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> {
        const auto list = DataOf<Duvevoze::Zidavo::Common::GameListResponse>(
            player.Send("POST", "games", Encode(std::make_shared<Duvevoze::Common::GameListRequest>()), false));
        if (!list || !list->ShowGames) return nullptr;
        for (const auto& summary : *list->ShowGames)
            if (summary && summary->GameId == id) return summary;
        return nullptr;
    };
    const auto before = listed();
    ASSERT_TRUE(before);
    EXPECT_EQ(dev.games.AgeCommand("age " + id + " 25"), "games: game " + id + "'s last move 25 h earlier");
    const auto after = listed();
    ASSERT_TRUE(after && after->LastMoveDate);
    EXPECT_GT(after->Version, before->Version) << "a change the next sync brings";
    const double hoursAgo = (Duvevoze::Common::DateTime::UtcNow() - *after->LastMoveDate).TotalHours();
    EXPECT_GT(hoursAgo, 24.9);
    EXPECT_LT(hoursAgo, 25.1 + (before->LastMoveDate ? (Duvevoze::Common::DateTime::UtcNow() - *before->LastMoveDate).TotalHours() : 0.0));
}

}  // namespace

namespace {

// The console's "replays free on|off": every seat's do-over status carries
// the server's offer of a free triple replay while it is on, and only then.
TEST(GameServerFakeRoutes, TheFreeReplaysOfferIsOnEverySeatWhileTheConsoleHasItOn) {
    using Duvevoze::Zidavo::Common::GameGetResponse;
    InProcessDevServer dev(DevServerDatabase::InMemory());
    ScriptedTurnPlayer player(dev.Port());
    player.SignUp();
    const std::string id = player.NewGame();
    const auto offered = [&player, &id]() -> std::optional<bool> {
        const auto reply = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Common::Response<GameGetResponse>>>(
            player.Send("GET", "games/" + id, {}, true).Body);
        if (!reply || !reply->Data || !reply->Data->Game || !reply->Data->Game->Player1) return std::nullopt;
        const auto& status = reply->Data->Game->Player1->DoOverStatus;
        if (!status) return std::nullopt;
        return status->HasGlobalFreeDoOver;
    };
    EXPECT_EQ(offered(), std::optional<bool>(false));
    for (const char* malformed : {"", "free", "on", "free yes", "free on now"})
        EXPECT_EQ(dev.games.ReplaysCommand(malformed), std::string("Usage: ") + GameServerFake::ReplaysUsage) << malformed;
    EXPECT_EQ(dev.games.ReplaysCommand("free on"), "replays: every triple replay is free");
    EXPECT_EQ(offered(), std::optional<bool>(true));
    EXPECT_EQ(dev.games.ReplaysCommand("free off"), "replays: triple replays cost as each game says");
    EXPECT_EQ(offered(), std::optional<bool>(false)) << "the kept record never carried the offer";
}

}  // namespace
