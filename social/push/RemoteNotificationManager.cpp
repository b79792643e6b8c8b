/*
 * Turns platform payloads and realtime notices into push events, merges copies and raises what is
 * meant for the signed-in player. Each arrival starts a routine that parks its event under a key
 * in the pending map, waits a few frames and then sends everything parked through the final
 * filter. That filter remembers the ids it has seen, so a copy that comes after the merge window
 * is still recognised. The platform handlers are attached on the first frame and removed at
 * teardown.
 */
#include "social/push/RemoteNotificationManager.h"

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "platform/push/PushPayloadReader.h"
#include "records/model/Enum.h"
#include "services/accounts/UserService.h"
#include "social/SocialSupport.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LoggerExtensions;

std::shared_ptr<Duvevoze::Common::ILogger> PushLog() {
    return Duvevoze::Common::LogManager::GetLogger("RemoteNotificationManager");
}

}  // namespace

void RemoteNotificationManager::Describe(Engine::ClassBuilder<RemoteNotificationManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void RemoteNotificationManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<RemoteNotificationManager>(*this);
    const Engine::Ref<RemoteNotificationManager> self(this);
    _onNotice = DomainEvents::Subscribe<Duvevoze::Zidavo::Common::RemoteNotificationEvent>(
        [self](const Duvevoze::Zidavo::Common::RemoteNotificationEvent& notice) {
            if (self) self->HandleNotice(notice);
        });
}

void RemoteNotificationManager::OnFirstFrame() {
    Component::OnFirstFrame();
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    // Without a platform object only the realtime notices, subscribed in OnCreated, bring pushes
    // in.
    if (!platform) return;
    _platform = Engine::Ref<Talvion::TalvionPlatform>(platform);
    const Engine::Ref<RemoteNotificationManager> self(this);
    _onOpened = platform->OnRemoteNotificationDataReceived.Add([self](const Talvion::AnyValue& payload) {
        if (self) self->HandlePayload(payload, true);
    });
    _onReceived = platform->OnNotificationReceived.Add([self](const Talvion::AnyValue& payload) {
        if (self) self->HandlePayload(payload, false);
    });
    // Comes after both handlers are attached, so that whatever the platform hands over once told
    // it is ready finds a listener.
    platform->SetReadyForRemoteNotificationData();
}

void RemoteNotificationManager::OnTeardown() {
    if (_platform) {
        _platform->OnRemoteNotificationDataReceived.Remove(_onOpened);
        _platform->OnNotificationReceived.Remove(_onReceived);
    }
    CommonServiceFactory::Unregister<RemoteNotificationManager>(*this);
    Component::OnTeardown();
}

std::optional<PushMessageReceivedEvent> RemoteNotificationManager::BuildEvent(const Talvion::AnyValue& payload,
                                                                               bool isUserInteraction) {
    return Talvion::PushPayloadReader::BuildEvent(payload, isUserInteraction);
}

PushMessageReceivedEvent RemoteNotificationManager::FromNotice(const Duvevoze::Zidavo::Common::RemoteNotificationEvent& notice) {
    PushMessageReceivedEvent event;
    event.Message.Type = notice.Type;
    event.Message.GameId = notice.GameId;
    event.Message.RecipientId = notice.RecipientId;
    // The map is made even when the notice has no uuid, so the event always carries a Params map
    // of its own.
    event.Message.Params = RecordModel::MakeMap<std::string, std::string>();
    if (notice.Uuid) (*event.Message.Params)["NotificationGuid"] = *notice.Uuid;
    event.IsFromPusher = true;
    return event;
}

std::string RemoteNotificationManager::PendingKey(const PushMessage& message) {
    // A message without a uuid is still merged with its copies: by its push
    // id, else by what it is about. [dc:push-without-uuid]
    if (const auto uuid = message.Uuid()) return "uuid:" + *uuid;
    if (message.PushId && !message.PushId->empty()) return "push:" + *message.PushId;
    // A message of type 3 about game g7 for recipient 42 waits under "about:3/g7/42"; without a
    // game the middle part is empty, "about:3//42". The prefixes keep the three kinds of key from
    // colliding.
    return "about:" + std::to_string(static_cast<int>(message.Type)) + "/" + message.GameId.value_or("") + "/" +
           std::to_string(message.RecipientId);
}

void RemoteNotificationManager::HandlePayload(const Talvion::AnyValue& payload, bool isUserInteraction) {
    StartRoutine(HandleRemoteNotificationDeferred(payload, isUserInteraction, std::nullopt));
}

void RemoteNotificationManager::HandleNotice(const Duvevoze::Zidavo::Common::RemoteNotificationEvent& notice) {
    StartRoutine(HandleRemoteNotificationDeferred(std::nullopt, false, FromNotice(notice)));
}

// Takes its arguments by value because it runs on for several frames after HandlePayload or
// HandleNotice has returned and their references may be gone.
Engine::Routine RemoteNotificationManager::HandleRemoteNotificationDeferred(std::optional<Talvion::AnyValue> payload,
                                                                            bool isUserInteraction,
                                                                            std::optional<PushMessageReceivedEvent> event) {
    if (!event && payload) event = BuildEvent(*payload, isUserInteraction);
    if (!event) {
        LoggerExtensions::Warn(*PushLog(), "Remote notification wasn't a parsable message");
    } else {
        const std::string key = PendingKey(event->Message);
        const auto pending = _pendingMessages.find(key);
        // The first copy under a key stays, and later ones are dropped unless they come from a
        // tap, which replaces it so that the event raised reports the player's action.
        if (pending == _pendingMessages.end()) _pendingMessages.emplace(key, *event);
        else if (isUserInteraction) pending->second = *event;
    }
    for (int frame = 0; frame < MergeFrames; ++frame) co_await Engine::WaitFrame();
    // Takes every parked event, not just its own. With one push in frame 0 and another in frame 2,
    // the first routine sends both and the second finds an empty map. Moving the map out first
    // also keeps the loop apart from events that are parked while it runs.
    auto due = std::move(_pendingMessages);
    _pendingMessages.clear();
    for (const auto& [key, pendingEvent] : due) HandleRemoteNotification(pendingEvent);
}

void RemoteNotificationManager::HandleRemoteNotification(const PushMessageReceivedEvent& event) {
    // The uuid identifies a push across its roads; without one, its push id.
    std::optional<std::string> identity = event.Message.Uuid();
    if (!identity && event.Message.PushId && !event.Message.PushId->empty()) identity = "push:" + *event.Message.PushId;
    if (identity) {
        // A message with neither a uuid nor a push id has no identity and skips this check, so its
        // copies are merged only within the waiting window.
        if (_handledMessageUuids.count(*identity)) return;
        if (_handledMessageUuids.size() > MaxHandledMessages) _handledMessageUuids.clear();
        // Recorded before the player checks below, so a push that they turn away counts as handled
        // too.
        _handledMessageUuids.insert(*identity);
    }
    const int me = Social::SignedInUserId();
    if (me == 0)
        return LoggerExtensions::Warn(*PushLog(), "RemoteNotificationManager ignoring push because the user isn't logged in");
    if (event.Message.RecipientId != me)
        return LoggerExtensions::Warn(*PushLog(),
                                      "RemoteNotificationManager ignoring push because the recipient is not the logged in user");
    DomainEvents::Raise(event);
}

}  // namespace Zidavo::Client
