#pragma once
// The developer server's stand-in for the platform's push service. A push to
// a user reaches every device signed in as that user through the user's own
// channel of the realtime service, "private-push-{id}", which only that user
// is authorised to join. A push sent while no device listens is held, as a
// phone keeps a notification, and delivered when a device joins: the newest
// as the push that opened the app, the earlier ones as received while it runs.
//
// Each event's data is the payload as the platform hands it to the client:
// {"Message": the push message's JSON text}, the message holding "Type" (its
// number), "GameId", "RecipientId" and "Params" (texts; "NotificationGuid"
// added when not given).
//
//   PushStandIn pushes(pusher, accounts);
//   std::cout << pushes.Command(R"(1000 Turn {"GameId":"g-1"})") << std::endl;
//
// Thread-safe: the console's thread sends while the realtime server's thread
// delivers held pushes and the HTTP side's thread asks for authorisations.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "devserver/AccountServerFake.h"
#include "devserver/LoopbackPusherServer.h"
#include "records/game/GameSideRecords.h"

namespace Dice::Testing {

class PushStandIn {
public:
    // The event names on the push channel: the push the player tapped to open
    // the app, and a push that arrived while the app runs.
    static constexpr const char* OpenedAppEvent = "push-opened-app";
    static constexpr const char* ReceivedEvent = "push-received";
    static constexpr const char* ChannelPrefix = "private-push-";
    static std::string ChannelOf(int userId) { return ChannelPrefix + std::to_string(userId); }

    struct Push {
        Duvevoze::Zidavo::Common::PushMessageType Type{};
        std::optional<std::string> GameId;
        std::map<std::string, std::string> Params;
    };

    // Installs the authorisation of the push channels and the delivery of
    // held pushes on the realtime server; both go with the stand-in.
    PushStandIn(LoopbackPusherServer& pusher, AccountServerFake& accounts);
    ~PushStandIn();
    PushStandIn(const PushStandIn&) = delete;
    PushStandIn& operator=(const PushStandIn&) = delete;

    // Sends the push to the user's devices; answers how many (0: held).
    std::size_t Send(int userId, Push push);
    // The console's "push USER TYPE JSON": USER an id or an account's name,
    // TYPE a push type's name or number, JSON an object of texts (its
    // "GameId" the game the push is about, the rest its parameters). Answers
    // the one line that confirms the push or says what was wrong.
    std::string Command(const std::string& arguments);
    static constexpr const char* Usage = "push USER TYPE JSON";

    std::size_t HeldFor(int userId) const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Dice::Testing
