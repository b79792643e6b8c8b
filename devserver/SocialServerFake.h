#pragma once
// The chat and block-list side of the game server, beside the games fake:
//
// - "messages/{game}": GET the game's messages for one of its players (the
//   newest 20 after "AfterId", or the 20 before "BeforeDate", else the newest
//   20; oldest first), POST a message (the opponent hears MessageNew over the
//   realtime channel), PUT clears the chat for the player who asks;
// - "me/blocklist": GET the player's block list, POST blocks a player by id
//   or by name (2001 when blocked before, 5101 for an unknown name),
//   DELETE "me/blocklist/{id}" unblocks; a blocked player's new games against
//   the player are refused (5103, through the games fake's refusal).
//
// With a database the messages, who cleared them and the block lists are
// loaded first and every change is written in the request's transaction, so
// a restart of the server keeps chats and blocks; without one they live in
// memory. Mounted in front of the fakes it answers for:
//
//   SocialServerFake social(accounts, games, database.get());
//   social.UseServerEvents(events);
//   if (auto reply = social.Handle(request)) return *reply;
//
// Thread-safe.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/ServerEvents.h"
#include "records/game/MessageRecords.h"

namespace Dice::Testing {

class SocialServerFake {
public:
    static constexpr int PageSize = 20;

    // Installs the block list's refusal of new games on the games fake.
    SocialServerFake(AccountServerFake& accounts, GameServerFake& games, DevServerDatabase* database = nullptr);
    void UseServerEvents(ServerEvents events);

    // None for a route that is not the fake's.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);

    bool IsBlocked(int userId, int blockedId) const;
    // The messages of the game sent to the player since they last read its
    // chat (a read of its messages), not cleared.
    int UnreadFor(int userId, const std::string& gameId) const;
    // The next request to a route of the fake ("me/facebook-friends") answers this error.
    void FailNext(const std::string& routePrefix, int errorCode);
    static constexpr const char* StandInTokenPrefix = "dev-social-";
    // The console's "socialfriend NAME": from now on every connected player's
    // friends include NAME, a friend of the social network who has no account
    // of the game (a phantom game is played against them).
    static constexpr const char* FriendUsage = "socialfriend NAME";
    std::string FriendCommand(const std::string& arguments);

private:
    struct StoredMessage {
        std::shared_ptr<Duvevoze::Zidavo::Common::MessageDto> Message;
        std::set<int> ClearedFor;  // the players who cleared the chat since
    };

    ScriptedReply Messages(const RecordedRequest& request, int userId, const std::string& gameId);
    ScriptedReply BlockList(const RecordedRequest& request, int userId, const std::string& route);
    ScriptedReply BlockListReply(int userId) const;
    ScriptedReply Friends(const AccountServerFake::Account& user, const std::string& token);
    // The database side (SocialServerFakeDatabase.cpp), under _lock inside the request's transaction.
    void Load();
    void SaveMessage(const std::string& gameId, const StoredMessage& stored);
    void SaveCleared(const std::string& gameId, int userId);
    void SaveBlock(int userId, int blockedId, bool blocked);

    mutable std::mutex _lock;
    AccountServerFake& _accounts;
    GameServerFake& _games;
    ServerEvents _events;
    DevServerDatabase* _database = nullptr;
    std::map<std::string, std::vector<StoredMessage>> _messages;  // by game
    // The newest message each player has read, by game and player (kept for
    // this run of the server: after a restart the chats read before count as unread).
    std::map<std::pair<std::string, int>, std::int64_t> _readUpTo;
    std::map<int, std::map<int, Duvevoze::Common::DateTime>> _blocked;  // by user: blocked id, when
    std::map<std::string, std::vector<int>> _failures;
    std::vector<std::string> _friendsWithoutAccount;  // by the console, in order
    std::int64_t _nextMessageId = 1;
    int _notices = 0;
    std::string _noticePrefix;
};

}  // namespace Dice::Testing
