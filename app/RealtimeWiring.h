#pragma once
// The realtime channel's part of the assembled client (wake-up step 24):
//
// - the games' notices the server sends over the channel
//   (RemoteNotificationEvent: a turn, an invitation, a message) are the
//   remote notification manager's third road (social/push/).
// - the developer command "realtime" (":realtime" in the online terminal):
//   the channel's state in plain words, its socket id and its channels.
#include <string>
#include <vector>

namespace Duvevoze::Client::Services {
class PusherService;
}

namespace Zidavo::Client {

// What ":realtime" prints: the state, the service's address (never the key,
// which travels in the path), the socket id and every channel. None: the
// build has no realtime channel.
std::vector<std::string> DescribeRealtime(const Duvevoze::Client::Services::PusherService* service);

void RegisterRealtimeWakeUpSteps();
void ResetRealtimeForTests();

}  // namespace Zidavo::Client
