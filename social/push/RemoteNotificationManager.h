#pragma once
// Every push that reaches the client becomes one PushMessageReceivedEvent.
// Three roads bring them: the data of a notification the player tapped to
// open the app and a notification that arrived while the app runs (both
// handed over by the platform object), and the server's RemoteNotificationEvent
// over the realtime channel. Copies that arrive within three frames are
// merged (a tapped copy wins), a message handled before is dropped, and only
// a message for the signed-in player is raised.
//
// A registered singleton; main thread.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/game/GameSideRecords.h"

namespace Zidavo::Client {

class RemoteNotificationManager : public Engine::Component {
    ENGINE_CLASS(RemoteNotificationManager, Engine::Component)
public:
    // The handled set starts again once it holds more than this many.
    static constexpr std::size_t MaxHandledMessages = 1000;
    static constexpr int MergeFrames = 3;

    static void Describe(Engine::ClassBuilder<RemoteNotificationManager>& c);

    // A platform payload as an event, none when it does not decode (logged).
    static std::optional<PushMessageReceivedEvent> BuildEvent(const Talvion::AnyValue& payload, bool isUserInteraction);
    // The realtime channel's notice as an event.
    static PushMessageReceivedEvent FromNotice(const Duvevoze::Zidavo::Common::RemoteNotificationEvent& notice);
    // Where a message waits for the end of its merge window: its uuid, else
    // its push id, else its type, game and recipient.
    static std::string PendingKey(const PushMessage& message);

    // Roads 1 and 2 (the platform's hand-overs) and road 3.
    void HandlePayload(const Talvion::AnyValue& payload, bool isUserInteraction);
    void HandleNotice(const Duvevoze::Zidavo::Common::RemoteNotificationEvent& notice);
    // The last filter: raises the event unless handled before or not for the player.
    void HandleRemoteNotification(const PushMessageReceivedEvent& event);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine HandleRemoteNotificationDeferred(std::optional<Talvion::AnyValue> payload, bool isUserInteraction,
                                                     std::optional<PushMessageReceivedEvent> event);

    std::set<std::string> _handledMessageUuids;
    std::map<std::string, PushMessageReceivedEvent> _pendingMessages;
    Engine::Ref<Talvion::TalvionPlatform> _platform;
    std::size_t _onOpened = 0, _onReceived = 0;
    Duvevoze::Client::Services::DomainEventSubscription _onNotice;
};

}  // namespace Zidavo::Client
