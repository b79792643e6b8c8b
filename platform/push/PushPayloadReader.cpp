/*
 * Parses the platform object's push payloads into PushMessageReceivedEvent and raises them on the
 * domain event bus. The constructor attaches one handler to each of the two hand-overs; both go
 * through Raise and differ only in the app-open flag. Raise calls BuildEvent, which uses no reader
 * state and turns a malformed message into an empty result, so a bad push ends as log lines and
 * not as an exception. The destructor detaches both handlers by the ids that attaching gave.
 */
#include "platform/push/PushPayloadReader.h"

#include <stdexcept>

#include "core/events/DomainEvents.h"
#include "platform/talvion/TPLogger.h"
#include "records/model/Enum.h"

namespace Talvion {

using Duvevoze::Zidavo::Common::PushMessageType;
using Zidavo::Client::PushMessageReceivedEvent;

namespace {

void Raise(const AnyValue& payload, bool isFromAppOpen) {
    std::optional<PushMessageReceivedEvent> event = PushPayloadReader::BuildEvent(payload, isFromAppOpen);
    // BuildEvent has logged the reason by now; this line marks the push as dropped.
    if (!event) return TPLogger::LogWarning("Remote notification wasn't a parsable message");
    const auto& message = event->Message;
    TPLogger::Log("Push message received: " + RecordModel::EnumToString(message.Type) +
                  (message.GameId ? " for game " + *message.GameId : std::string()) +
                  (isFromAppOpen ? " (opened the app)" : " (while running)"));
    Duvevoze::Client::Services::DomainEvents::Raise(*event);
}

// A parameter's value as text: texts as they are, other values as JSON.
std::string TextOf(const AnyValue& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

PushPayloadReader::PushPayloadReader(TalvionPlatform& platform) : _platform(&platform) {
    _onOpened = platform.OnRemoteNotificationDataReceived.Add([](const AnyValue& payload) { Raise(payload, true); });
    _onReceived = platform.OnNotificationReceived.Add([](const AnyValue& payload) { Raise(payload, false); });
    // Comes after both handlers are attached: pushes held until now are delivered on this signal
    // and would miss these handlers if it came first.
    platform.SetReadyForRemoteNotificationData();
}

PushPayloadReader::~PushPayloadReader() {
    if (!_platform) return;
    _platform->OnRemoteNotificationDataReceived.Remove(_onOpened);
    _platform->OnNotificationReceived.Remove(_onReceived);
}

std::optional<PushMessageReceivedEvent> PushPayloadReader::BuildEvent(const AnyValue& payload, bool isFromAppOpen) {
    if (!payload.is_object() || !payload.contains("Message")) {
        TPLogger::Log("Ignoring remote notif data received without any Message object in it");
        return std::nullopt;
    }
    try {
        const AnyValue& entry = payload["Message"];
        // Accepts the message as JSON text or as a nested object: the object is dumped to text and
        // parsed again, so both take one path. Text that is not JSON throws and ends in the catch
        // below.
        const AnyValue json = AnyValue::parse(entry.is_string() ? entry.get<std::string>() : entry.dump());
        if (!json.is_object()) throw std::runtime_error("the message is not a JSON object");
        PushMessageReceivedEvent event;
        event.IsFromAppOpen = isFromAppOpen;
        auto& message = event.Message;
        // A Type given as text, such as "3" in quotes, throws and drops the whole push, while the
        // fields read through the two helpers below fall back instead.
        if (json.contains("Type") && !json["Type"].is_null())
            message.Type = static_cast<PushMessageType>(json["Type"].get<std::int32_t>());
        // Absent and null give no value; a number such as 42 becomes the text "42".
        const auto text = [&json](const char* key) -> RecordModel::Text {
            if (!json.contains(key) || json[key].is_null()) return std::nullopt;
            return json[key].is_string() ? json[key].get<std::string>() : json[key].dump();
        };
        // Absent, null and quoted numbers all give 0, so a listener cannot tell a sent 0 from a
        // missing field.
        const auto number = [&json](const char* key) -> std::int32_t {
            return json.contains(key) && json[key].is_number() ? json[key].get<std::int32_t>() : 0;
        };
        message.GameId = text("GameId");
        message.Class = text("Class");
        message.GameType = number("GameType");
        message.RecipientId = number("RecipientId");
        message.Text = text("Text");
        message.Timestamp = text("Timestamp");
        message.PromoId = number("PromoId");
        message.PromoLaunchId = number("PromoLaunchId");
        message.AndroidText = text("AndroidText");
        message.AndroidTitle = text("AndroidTitle");
        message.IOsText = text("IOsText");
        message.PushId = text("PushId");
        message.AndroidVariantId = number("AndroidVariantId");
        message.IOsVariantId = number("IOsVariantId");
        message.SilentNotification = json.contains("SilentNotification") && json["SilentNotification"].is_boolean() &&
                                     json["SilentNotification"].get<bool>();
        if (json.contains("Params") && !json["Params"].is_null()) {
            if (!json["Params"].is_object()) throw std::runtime_error("\"Params\" is not a JSON object");
            message.Params = RecordModel::MakeMap<std::string, std::string>();
            // Nested values survive as JSON text: {"a": 5, "b": [1]} gives "5" and "[1]".
            for (const auto& [key, value] : json["Params"].items()) (*message.Params)[key] = TextOf(value);
        }
        // The listeners of tournament invites and sit-and-go results read the id from the parameters.
        const char* idKey = message.Type == PushMessageType::TournamentInvite ||
                                    message.Type == PushMessageType::PremiumTournamentInvite
                                ? "TournamentId"
                                : message.Type == PushMessageType::SitAndGoResults ? "roomId" : nullptr;
        // GameId takes the place of any value Params had under this key: an invite with GameId
        // "77" ends with TournamentId "77", and one without a GameId ends with an empty text.
        if (idKey) {
            // Made when the push carried none, rather than dropping the push. [dc:push-params-made]
            if (!message.Params) message.Params = RecordModel::MakeMap<std::string, std::string>();
            (*message.Params)[idKey] = message.GameId.value_or("");
        }
        return event;
    } catch (const std::exception& e) {
        TPLogger::LogWarning(std::string("RemoteNotificationManager failed to parse push notification into a message: ") +
                             e.what());
        return std::nullopt;
    }
}

}  // namespace Talvion
