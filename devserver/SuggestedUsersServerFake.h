#pragma once
// The suggested opponents of the game server: "suggested-users" answers GET
// with the player's current selection and POST (header "refresh: true") with
// a new one. A selection holds the other accounts, the first three promoted,
// the rest plain buddies; the house bot as the match of the day (with a
// reward of 25 "BonusRoll"s, so every player has one); and, for a player
// linked to the social network, a friend without an account who is invited
// with a token (promoted while fewer than three accounts are). `NextRefresh` is two minutes after
// the selection was made. With a picture host (SetPictureHost) each
// account's suggestion carries two traits whose icons the fake serves at
// "{host}/traits/{name}.png"; with SetEquippedVanityItems it carries what
// the account wears; with SetAverageScores its statistics give the
// account's average score once it has one.
//
//   SuggestedUsersServerFake suggested(accounts);
//   if (auto reply = suggested.Handle(request)) return *reply;
//
// Thread-safe.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/AccountServerFake.h"
#include "devserver/LoopbackGameServer.h"

namespace Duvevoze::Common {
struct EquippedVanityItems;
}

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
    // The address the trait icons are served under (the server's own).
    void SetPictureHost(std::string baseUrl);
    // The vanity items a player wears (the vanity fake).
    void SetEquippedVanityItems(std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int userId)> equipped);
    // A player's average game score, none before a finished game (the progress fake).
    void SetAverageScores(std::function<std::optional<int32_t>(int userId)> averageOf);
    // The traits each account's suggestion carries: (icon name, description).
    static constexpr const char* TraitOneIcon = "quick";
    static constexpr const char* TraitOneText = "Plays back within the hour";
    static constexpr const char* TraitTwoIcon = "owl";
    static constexpr const char* TraitTwoText = "Plays late at night";

private:
    AccountServerFake& _accounts;
    mutable std::mutex _lock;
    std::map<int, int> _selections;  // by player: selections made
    std::map<int, long long> _madeAt;  // by player: when the selection was made (Unix ms)
    int _failNext = 0;
    std::string _pictureHost;
    std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int)> _equipped;
    std::function<std::optional<int32_t>(int)> _averageOf;
};

}  // namespace Dice::Testing
