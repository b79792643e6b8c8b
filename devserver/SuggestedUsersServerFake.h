#pragma once
// The suggested opponents of the game server: "suggested-users" answers GET
// with the player's current selection and POST (header "refresh: true") with
// a new one. A selection holds the other accounts, the first three promoted,
// the rest plain buddies; the house bot as the match of the day (with a
// reward of 25 "BonusRoll"s, so every player has one); and a friend without
// an account who is invited with a token (promoted
// while fewer than three accounts are). `NextRefresh` is two minutes after
// the selection was made.
//
//   SuggestedUsersServerFake suggested(accounts);
//   if (auto reply = suggested.Handle(request)) return *reply;
//
// Thread-safe.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/AccountServerFake.h"
#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class SuggestedUsersServerFake {
public:
    static constexpr const char* InviteTokenPrefix = "dev-invite-";
    static constexpr const char* InvitedFriendName = "Pat Nofriend";

    explicit SuggestedUsersServerFake(AccountServerFake& accounts);

    // None for a route that is not the fake's.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // How many selections were made for the player (a GET makes the first).
    int Selections(int userId) const;
    // The next request to "suggested-users" answers this error.
    void FailNext(int errorCode);

private:
    AccountServerFake& _accounts;
    mutable std::mutex _lock;
    std::map<int, int> _selections;  // by player: selections made
    std::map<int, long long> _madeAt;  // by player: when the selection was made (Unix ms)
    int _failNext = 0;
};

}  // namespace Dice::Testing
