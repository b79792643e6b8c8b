// The developer server keeps chats and block lists across a restart: a
// message said before it is read after it (and the next one gets a new id),
// a chat cleared stays cleared for the player who cleared it, and a block
// still lists the blocked player and refuses their new games. Requests go
// over loopback HTTP as the client sends them; the server is stopped and
// started again over the same folder. Beside the chats, the games list
// names the opponent's picture and, when asked, the unread messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/SocialServerFake.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameReplies.h"
#include "records/game/MessageRecords.h"
#include "records/settings/GameVersionDto.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/user/UserRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;
namespace Zidavo = Duvevoze::Zidavo::Common;

// The account, games and social fakes over one loopback server, their state in the database.
struct SocialDevServer {
    std::unique_ptr<DevServerDatabase> database;
    LoopbackGameServer server;
    AccountServerFake accounts;
    GameServerFake games{server, accounts};
    std::optional<SocialServerFake> social;

    explicit SocialDevServer(std::unique_ptr<DevServerDatabase> kept) : database(std::move(kept)) {
        accounts.UseDatabase(*database);
        games.UseDatabase(*database);
        social.emplace(accounts, games, database.get());
        server.SetHandler([this](const RecordedRequest& request) {
            if (auto reply = social->Handle(request)) return *reply;
            return games.Handle(request);
        });
    }
    ~SocialDevServer() { server.Stop(); }
    unsigned short Port() const { return server.Port(); }
};

class SocialServerFakeState : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<SocialDevServer> dev;

    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    void Restart() {
        dev.reset();
        Start();
    }
    void SetUp() override { Start(); }

    static std::shared_ptr<Zidavo::MessageDto> Say(ScriptedTurnPlayer& player, const std::string& gameId,
                                                   const std::string& text) {
        auto body = std::make_shared<Zidavo::MessageCreateRequest>();
        body->GameId = gameId;
        body->SenderPlayerId = player.UserId();
        body->Message = text;
        return DataOf<Zidavo::MessageDto>(player.Send("POST", "messages/" + gameId, Encode(body), false));
    }
    static std::vector<std::string> Read(ScriptedTurnPlayer& player, const std::string& gameId) {
        std::vector<std::string> texts;
        const auto reply = DataOf<Zidavo::MessageDtosResponse>(player.Send("GET", "messages/" + gameId, {}, false));
        if (reply && reply->Messages)  // an empty list travels as none
            for (const auto& message : *reply->Messages) texts.push_back(message->Text.value_or(""));
        return texts;
    }
};

TEST_F(SocialServerFakeState, AChatAndItsClearingSurviveARestart) {
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const std::string gameId = player.NewGame();
    const std::string other = player.NewGame();
    const auto first = Say(player, gameId, "before the restart");
    ASSERT_TRUE(first);
    ASSERT_TRUE(Say(player, other, "in the other game"));
    auto clear = std::make_shared<Zidavo::MessagesUpdateRequest>();
    clear->GameId = other;
    ASSERT_EQ(player.Send("PUT", "messages/" + other, Encode(clear), false).Status, 200);

    Restart();
    player.Reconnect(dev->Port());
    EXPECT_EQ(Read(player, gameId), std::vector<std::string>{"before the restart"});
    EXPECT_TRUE(Read(player, other).empty()) << "cleared before the restart, cleared after it";
    const auto second = Say(player, gameId, "after the restart");
    ASSERT_TRUE(second);
    EXPECT_GT(second->MessageId, first->MessageId) << "a new message never takes a kept one's id";
    EXPECT_EQ(Read(player, gameId), (std::vector<std::string>{"before the restart", "after the restart"}));
}

TEST_F(SocialServerFakeState, ABlockSurvivesARestartAndStillRefusesTheBlockedPlayersGames) {
    ScriptedTurnPlayer blocker(dev->Port());
    ScriptedTurnPlayer blocked(dev->Port());
    blocker.SignUp();
    const int blockedId = blocked.SignUp();
    auto block = std::make_shared<Common::BlockListRequest>();
    block->BuddyId = blockedId;
    ASSERT_TRUE(DataOf<Common::BlockListItem>(blocker.Send("POST", "me/blocklist", Encode(block), false)));

    Restart();
    blocker.Reconnect(dev->Port());
    blocked.Reconnect(dev->Port());
    const auto list = DataOf<Common::BlockListItemsResponse>(blocker.Send("GET", "me/blocklist", {}, false));
    ASSERT_TRUE(list && list->Items);
    ASSERT_EQ(list->Items->size(), 1u);
    EXPECT_EQ((*list->Items)[0]->Id, blockedId);
    EXPECT_TRUE(dev->social->IsBlocked(blocker.UserId(), blockedId));
    int error = 0;
    EXPECT_FALSE(DataOf<Common::BlockListItem>(blocker.Send("POST", "me/blocklist", Encode(block), false), &error));
    EXPECT_EQ(error, 2001) << "blocked before the restart is blocked twice after it";
    auto game = std::make_shared<Zidavo::DiceCreatePvPGameRequest>();
    game->OpponentUserId = blocker.UserId();
    EXPECT_FALSE(DataOf<Zidavo::GameGetResponse>(blocked.Send("POST", "games/pvp", Encode(game), true), &error));
    EXPECT_EQ(error, 5103) << "the blocked player's new game is refused";

    // Unblocked after the restart, the block is gone after the next one too.
    ASSERT_EQ(blocker.Send("DELETE", "me/blocklist/" + std::to_string(blockedId), {}, false).Status, 200);
    Restart();
    blocker.Reconnect(dev->Port());
    EXPECT_FALSE(dev->social->IsBlocked(blocker.UserId(), blockedId));
}

// The games list names the opponent's latest picture and, in a list that
// asks for them (IncludeMessageCounts), the chat messages the player has not
// read; either change sends the game's summary again though its version is
// the same, and reading the chat brings the count back to 0. The player's own
// messages are not unread for them.
TEST_F(SocialServerFakeState, TheGamesListCarriesTheOpponentsPictureAndTheUnreadMessagesAskedFor) {
    ScriptedTurnPlayer ann(dev->Port());
    ScriptedTurnPlayer bo(dev->Port());
    ann.SignUp();
    const int boId = bo.SignUp();
    auto create = std::make_shared<Zidavo::DiceCreatePvPGameRequest>();
    create->OpponentUserId = boId;
    const auto created = DataOf<Zidavo::GameGetResponse>(ann.Send("POST", "games/pvp", Encode(create), true));
    ASSERT_TRUE(created && created->Game && created->Game->GameId);
    const std::string gameId = *created->Game->GameId;

    // The player's games list; the game's summary when the list sends it.
    std::map<std::string, std::uint64_t> held;  // the versions the player's client holds
    const auto list = [&held, &gameId](ScriptedTurnPlayer& player, bool counts, bool holding) {
        auto body = std::make_shared<Common::GameListRequest>();
        body->UserId = player.UserId();
        body->IncludeMessageCounts = counts;
        if (holding)
            for (const auto& [id, version] : held) {
                auto known = std::make_shared<Common::GameVersionDto>();
                known->GameId = id;
                known->Version = version;
                body->ExistingGames->push_back(known);
            }
        const auto reply = DataOf<Zidavo::GameListResponse>(player.Send("POST", "games", Encode(body), false));
        std::shared_ptr<Zidavo::GameInfoDto> shown;
        if (reply && reply->ShowGames)
            for (const auto& summary : *reply->ShowGames)
                if (summary && summary->GameId == gameId) shown = summary;
        if (shown && holding) held[gameId] = shown->Version;
        return shown;
    };

    auto first = list(bo, true, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->UnreadMessageCount, 0);
    EXPECT_FALSE(first->OpponentPictureUrlSmall) << "the opponent has no picture yet";
    EXPECT_FALSE(list(bo, true, true)) << "nothing changed, nothing sent";

    ASSERT_TRUE(Say(ann, gameId, "good luck"));
    ASSERT_TRUE(Say(ann, gameId, "your turn"));
    EXPECT_FALSE(list(bo, false, true)) << "a list that does not ask carries no counts";
    const auto unread = list(bo, true, true);
    ASSERT_TRUE(unread) << "the same version, sent again for its messages";
    EXPECT_EQ(unread->UnreadMessageCount, 2);
    EXPECT_EQ(unread->Version, first->Version);

    auto upload = std::make_shared<Common::ImageUpload>();
    const std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0x01};
    upload->ImageStream = std::make_shared<RecordModel::ArrayOf<std::uint8_t>>(bytes.begin(), bytes.end());
    const auto picture = DataOf<Common::UserPicture>(ann.Send("PUT", "me/picture", Encode(upload), false));
    ASSERT_TRUE(picture && picture->Small && picture->Medium);
    const auto pictured = list(bo, true, true);
    ASSERT_TRUE(pictured) << "sent again for the new picture";
    EXPECT_EQ(pictured->OpponentPictureUrlSmall, picture->Small);
    EXPECT_EQ(pictured->OpponentPictureUrlMedium, picture->Medium);
    EXPECT_EQ(pictured->UnreadMessageCount, 2);

    EXPECT_EQ(Read(bo, gameId), (std::vector<std::string>{"good luck", "your turn"}));
    const auto read = list(bo, true, true);
    ASSERT_TRUE(read) << "sent again once the chat is read";
    EXPECT_EQ(read->UnreadMessageCount, 0);
    EXPECT_EQ(read->OpponentPictureUrlSmall, picture->Small);

    // The sender's own list: their messages are not unread for them, and the opponent has no picture.
    const auto own = list(ann, true, false);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->UnreadMessageCount, 0);
    EXPECT_FALSE(own->OpponentPictureUrlSmall);
}

}  // namespace
