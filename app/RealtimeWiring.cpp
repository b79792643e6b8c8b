/*
 * Puts the "realtime" developer command into the command registry at the singletons' step and
 * words its answer. One handler object lives for the whole process and holds the world whose
 * console it writes to. When the command runs, it looks up the realtime service and prints the
 * lines DescribeRealtime builds, which only reads the service's state.
 */
#include "app/RealtimeWiring.h"

#include <memory>

#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/World.h"
#include "services/realtime/PusherService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::PusherService;
using Duvevoze::Client::Services::Realtime::ConnectionState;
using Duvevoze::Common::CommonServiceFactory;

// The last three states leave the switch and share the final "disconnected", as would a value
// outside the enumeration.
std::string StateInWords(ConnectionState state) {
    switch (state) {
        case ConnectionState::Initialized: return "not started";
        case ConnectionState::Connecting: return "connecting";
        case ConnectionState::Connected: return "connected";
        case ConnectionState::Disconnecting: return "disconnecting";
        case ConnectionState::WaitingToReconnect: return "connecting (waiting before the next try)";
        case ConnectionState::Unavailable:
        case ConnectionState::Failed:
        case ConnectionState::Disconnected: break;
    }
    return "disconnected";
}

// The lines go to the world's console whatever the log level: the terminal
// prints what a developer command wrote.
class RealtimeCommands final : public Duvevoze::Common::ICommandHandler {
public:
    // Null until the wake-up step sets it and again after a reset; the command then prints
    // nothing.
    Engine::World* World = nullptr;

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"realtime", "Show the realtime channel: its state, socket id and channels",
                 [this](Duvevoze::Common::CommandHandlerAttribute::Args) {
                     if (!World) return;
                     // Looked up on each call, so the answer follows whatever is registered at
                     // that moment; a null result is passed on, since DescribeRealtime has a line
                     // for it.
                     const auto* service = CommonServiceFactory::FindService<PusherService>();
                     for (const std::string& line : DescribeRealtime(service)) World->GetConsole().Log(line);
                 }}};
    }
};

// The registry is handed this object's address, so it must outlive each registration, and
// unregistering must name the same address.
RealtimeCommands& Commands() {
    static RealtimeCommands commands;
    return commands;
}

}  // namespace

// Before the first session opens, the head line reads "Realtime: not started (no session has
// opened yet); service ...".
std::vector<std::string> DescribeRealtime(const PusherService* service) {
    if (!service) return {"Realtime: off (this client has no realtime channel)."};
    const auto& pusher = service->GetPusher();
    const auto& options = pusher.Options();
    const std::string where = options.Scheme + "://" + options.Host;
    std::vector<std::string> lines;
    const ConnectionState state = pusher.State();
    std::string head = "Realtime: " + StateInWords(state);
    if (state == ConnectionState::Connected) head += ", socket id " + pusher.SocketId().value_or("(none)");
    if (!service->PusherKey()) head += " (no session has opened yet)";
    lines.push_back(head + "; service " + where + ".");
    // A refusal is told only while disconnected, so a code still held during a later attempt is
    // not shown.
    if (const int refused = pusher.RefusedCode(); refused != 0 && state == ConnectionState::Disconnected)
        lines.push_back("The service refused the connection (code " + std::to_string(refused) +
                        "): no retry until the next session open.");
    std::string channels;
    for (const auto& channel : pusher.Channels())
        channels += (channels.empty() ? "" : ", ") + channel->Name + (channel->IsSubscribed() ? " (subscribed)" : " (not subscribed)");
    lines.push_back("Channels: " + (channels.empty() ? std::string("none") : channels) + ".");
    return lines;
}

void RegisterRealtimeWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap& b) {
        Commands().World = &b.GetWorld();
        // Unregistering first keeps the handler from being listed twice when the step runs again
        // for another world.
        Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&Commands());
        Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&Commands());
    });
}

// The handler leaves the registry before its world is dropped, so it keeps no pointer to a world a
// test destroys.
void ResetRealtimeForTests() {
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&Commands());
    Commands().World = nullptr;
}

}  // namespace Zidavo::Client
