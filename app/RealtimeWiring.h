#pragma once
// The realtime channel's part of the assembled client (wake-up step 24):
//
// - RealtimeGameNotices: the games' notices the server sends over the channel
//   (RemoteNotificationEvent: a turn, an invitation, a forfeit, a nudge) are
//   handed to the games as push messages (PushMessageReceivedEvent), as the
//   platform's push layer would hand a notification: once per notice, and
//   only one addressed to the signed-in player. The games manager downloads
//   the game, so the lobby and an open board follow the opponent's move.
// - the developer command "realtime" (":realtime" in the online terminal):
//   the channel's state in plain words, its socket id and its channels.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "records/game/GameSideRecords.h"

namespace Duvevoze::Client::Services {
class PusherService;
}

namespace Zidavo::Client {

class RealtimeGameNotices final {
public:
    // The uuids kept to drop a repeat; the set starts again past this many.
    static constexpr std::size_t MaxRemembered = 1000;

    void Handle(const Duvevoze::Zidavo::Common::RemoteNotificationEvent& notice);

private:
    std::set<std::string> _handled;
    Duvevoze::Client::Services::DomainEventSubscription _onNotice =
        Duvevoze::Client::Services::DomainEvents::Subscribe<Duvevoze::Zidavo::Common::RemoteNotificationEvent>(
            [this](const Duvevoze::Zidavo::Common::RemoteNotificationEvent& notice) { Handle(notice); });
};

// What ":realtime" prints: the state, the service's address (never the key,
// which travels in the path), the socket id and every channel. None: the
// build has no realtime channel.
std::vector<std::string> DescribeRealtime(const Duvevoze::Client::Services::PusherService* service);

void RegisterRealtimeWakeUpSteps();
void ResetRealtimeForTests();

}  // namespace Zidavo::Client
