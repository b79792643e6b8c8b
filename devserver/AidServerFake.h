#pragma once
// Aid between friends on the game server: the players connected through the
// social network's stand-in are each other's friends. "aid" answers the
// player's inbox: the aid friends sent (each 2 "BonusRoll"s) and a request
// for aid from every friend the player has not helped yet; "aid/send" sends
// aid to friends by their social-network ids (100000 + the account's id, as
// the friends list gives them); "aid/accept" takes received aid by its
// request id and credits it to the economy, answering the rewards.
//
//   AidServerFake aid(accounts, economy);
//   if (auto reply = aid.Handle(request)) return *reply;
//
// Thread-safe; kept in memory.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class AidServerFake {
public:
    static constexpr int FacebookIdBase = 100000;
    static constexpr const char* GiftKey = "BonusRoll";
    static constexpr int GiftQuantity = 2;

    AidServerFake(AccountServerFake& accounts, EconomyServerFake& economy);

    // None for a route that is not the fake's.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);

private:
    struct Sent {
        std::string RequestId;
        int From = 0;
    };
    bool Connected(const AccountServerFake::Account& account) const;

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    mutable std::mutex _lock;
    std::map<int, std::vector<Sent>> _received;  // by recipient: aid not yet accepted
    std::set<std::pair<int, int>> _helped;       // (from, to): aid sent
    int _nextRequest = 0;
};

}  // namespace Dice::Testing
