/*
 * Gives connection states and error codes their names and turns received JSON texts into typed
 * events. A message first goes through PusherEvent::Parse, which checks the outer object; the
 * other Parse methods take that event and parse its data text in turn. Bad input is reported by an
 * exception, so a caller gets a filled event or none.
 */
#include "services/realtime/PusherTypes.h"

namespace Duvevoze::Client::Services::Realtime {

// There is no default label, so a compiler that warns about switches can point out a state added
// to the enum but not here. The final return serves values outside the enum.
std::string_view ToString(ConnectionState state) {
    switch (state) {
        case ConnectionState::Initialized: return "Initialized";
        case ConnectionState::Connecting: return "Connecting";
        case ConnectionState::Connected: return "Connected";
        case ConnectionState::Unavailable: return "Unavailable";
        case ConnectionState::Failed: return "Failed";
        case ConnectionState::Disconnecting: return "Disconnecting";
        case ConnectionState::Disconnected: return "Disconnected";
        case ConnectionState::WaitingToReconnect: return "WaitingToReconnect";
    }
    return "Unknown";
}

// Returns an owning string, unlike the overload for states, because a code without a case is
// written as its number: 4999, if unnamed, gives "4999".
std::string ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unkown: return "Unkown";
        case ErrorCode::MustConnectOverSsl: return "MustConnectOverSsl";
        case ErrorCode::ApplicationDoesNotExist: return "ApplicationDoesNotExist";
        case ErrorCode::ApplicationDisabled: return "ApplicationDisabled";
        case ErrorCode::ApplicationOverConnectionQuota: return "ApplicationOverConnectionQuota";
        case ErrorCode::PathNotFound: return "PathNotFound";
        case ErrorCode::ClientOverRateLimit: return "ClientOverRateLimit";
        case ErrorCode::ConnectionFailed: return "ConnectionFailed";
        case ErrorCode::ChannelAuthorizerNotSet: return "ChannelAuthorizerNotSet";
        case ErrorCode::NotConnected: return "NotConnected";
        case ErrorCode::SubscriptionError: return "SubscriptionError";
    }
    return std::to_string(static_cast<std::int32_t>(code));
}

PusherEvent PusherEvent::Parse(std::string_view json) {
    JsonValue tree = JsonValue::parse(json.begin(), json.end());
    if (!tree.is_object()) throw std::runtime_error("a realtime message is not a JSON object");
    const auto event = tree.find("event");
    const auto data = tree.find("data");
    if (event == tree.end() || !event->is_string()) throw std::runtime_error("a realtime message has no \"event\" text");
    if (data == tree.end()) throw std::runtime_error("a realtime message has no \"data\"");
    PusherEvent evt;
    evt.Event = event->get<std::string>();
    // Moved out to spare a copy of a possibly large payload; nothing reads this member of the tree
    // afterwards. Its type is not checked here, as the parsers that need a text check it
    // themselves.
    evt.Data = std::move(*data);
    // An absent "channel" leaves the field at its default, but a present one must be a text: even
    // null throws.
    if (const auto channel = tree.find("channel"); channel != tree.end()) {
        if (!channel->is_string()) throw std::runtime_error("a realtime message's \"channel\" is not a text");
        evt.Channel = channel->get<std::string>();
    }
    return evt;
}

ConnectionEstablishedEvent ConnectionEstablishedEvent::Parse(const PusherEvent& evt) {
    if (!evt.Data.is_string()) throw std::runtime_error("connection_established data is not a JSON text");
    const JsonValue data = JsonValue::parse(evt.Data.get_ref<const std::string&>());
    if (!data.is_object()) throw std::runtime_error("connection_established data is not an object");
    const auto id = data.find("socket_id");
    if (id == data.end()) throw std::runtime_error("connection_established data has no \"socket_id\"");
    ConnectionEstablishedEvent established;
    // A text is taken over, null leaves SocketId at its default, and another type such as the
    // number 12 throws, as a missing member does above.
    if (id->is_string()) established.SocketId = id->get<std::string>();
    else if (!id->is_null()) throw std::runtime_error("\"socket_id\" is not a text");
    return established;
}

namespace {

JsonValue SubscriptionData(const PusherEvent& evt) {
    if (!evt.Data.is_string()) throw std::runtime_error(evt.Event + " data is not a JSON text");
    JsonValue data = JsonValue::parse(evt.Data.get_ref<const std::string&>());
    if (!data.is_object()) throw std::runtime_error(evt.Event + " data is not an object");
    // Only presence is checked, so a null "channel" passes and later becomes an empty optional.
    if (!data.contains("channel")) throw std::runtime_error(evt.Event + " data has no \"channel\"");
    return data;
}

// Missing and null both give no value; for a member of another type, such as a number, get throws.
std::optional<std::string> SubscriptionText(const JsonValue& data, const char* name) {
    const auto member = data.find(name);
    if (member == data.end() || member->is_null()) return std::nullopt;
    return member->get<std::string>();
}

}  // namespace

SubscribeEvent SubscribeEvent::Parse(const PusherEvent& evt) {
    const JsonValue data = SubscriptionData(evt);
    // The order must follow the fields of SubscribeEvent. Data with "channel" and "auth" alone
    // leaves the third value empty.
    return {SubscriptionText(data, "channel"), SubscriptionText(data, "auth"), SubscriptionText(data, "channel_data")};
}

UnsubscribeEvent UnsubscribeEvent::Parse(const PusherEvent& evt) {
    return {SubscriptionText(SubscriptionData(evt), "channel")};
}

}  // namespace Duvevoze::Client::Services::Realtime
