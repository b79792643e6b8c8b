#pragma once
// The small records of the services library's own exchanges: one request of a
// batch and the batch's reply, the feature manifest, the realtime channel's
// authorisation, the heartbeat, the app-update notice, the version of a
// cached data set, and the server events as the realtime channel and the
// server carry them.

#include <string_view>
#include "core/events/IDomainEvent.h"
#include <cstdint>
#include <string>
#include <utility>

#include "records/envelope/HttpMethod.h"
#include "records/envelope/IServerEvent.h"
#include "records/envelope/Request.h"
#include "records/envelope/Response.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// One queued request inside a batch body. The body travels as one varint
// field per byte (the server reads it so); a header or query value may be
// absent.
struct BatchedRequest : RecordOf<BatchedRequest, Request> {
    Text MethodName;  // the route path
    Common::HttpMethod Method{};
    List<uint8_t> Content;
    Map<std::string, Text> Headers;
    Map<std::string, Text> QueryParams;

    BatchedRequest() = default;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MethodName, 1), DICE_FIELD(Method, 2), DICE_FIELD(Content, 3),
            DICE_FIELD(Headers, 4), DICE_FIELD(QueryParams, 5),
        };
    }
};

// The reply to a batch: at position i the complete reply message of the
// batch's i-th request.
struct BatchedResponse : RecordOf<BatchedResponse, Response<ListOf<Bytes>>> {};

// The names of the features the server has switched on for this client and user.
struct FeatureManifestResponse : RecordOf<FeatureManifestResponse> {
    Set<std::string> Manifest;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Manifest, 1)}; }
};

// The server's answer to a heartbeat: its clock, machine and version.
struct HeartbeatResponse : RecordOf<HeartbeatResponse> {
    DateTime Time;
    Text MachineName;
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Time, 1), DICE_FIELD(MachineName, 2), DICE_FIELD(Version, 3)};
    }
};

// Asks the server to authorise a realtime channel for an open connection.
struct PusherAuthRequest : RecordOf<PusherAuthRequest, Request> {
    Text ChannelName;
    Text SocketId;

    PusherAuthRequest() = default;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(ChannelName, 1), DICE_FIELD(SocketId, 2)}; }
};

// The authorisation of a realtime channel. `Auth` proves the subscription to
// the realtime service: never printed.
struct PusherAuthResponse : RecordOf<PusherAuthResponse> {
    Text Auth;
    Text ChannelData;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Auth, 1, FieldFlags::Secret), DICE_FIELD(ChannelData, 2)};
    }
};

// The server's notice of a newer app version.
struct ClientUpdate : RecordOf<ClientUpdate> {
    bool IsRequired = false;  // the app must be updated before it can go on
    Text UpdateMessage;
    Text UpdateTitle;
    Text UpdateUrl;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(IsRequired, 1), DICE_FIELD(UpdateMessage, 2), DICE_FIELD(UpdateTitle, 3),
            DICE_FIELD(UpdateUrl, 4),
        };
    }
};

// A test event of one value of each plain kind.
struct ServerTestEvent : RecordOf<ServerTestEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "ServerTestEvent";

    int32_t Number = 0;
    Text String;
    bool Boolean = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Number, 1), DICE_FIELD(String, 2), DICE_FIELD(Boolean, 3)};
    }
};

}  // namespace Duvevoze::Common

namespace Duvevoze::Client::Services {
using namespace RecordModel::Aliases;

// The version of a data set kept in the disk cache.
struct ResponseVersion : RecordOf<ResponseVersion> {
    Text Value;

    ResponseVersion() = default;
    explicit ResponseVersion(Text value) : Value(std::move(value)) {}

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Value, 1)}; }
};

// An event as a realtime channel delivered it.
struct RawServerEvent : RecordOf<RawServerEvent>, Common::IServerEvent {
    Text Channel;
    Text Type;        // the event's name
    Text Base64Data;  // the event record's message in Base64

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Channel, 1), DICE_FIELD(Type, 2), DICE_FIELD(Base64Data, 3)};
    }
};

// An event addressed to one user. (Declared in the services namespace: the
// core's ServerEvent is the concept of events receivable from the server.)
struct ServerEvent : RecordOf<ServerEvent>, Common::IServerEvent {
    int32_t UserId = 0;
    Text Type;
    Text Base64Data;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(UserId, 1), DICE_FIELD(Type, 2), DICE_FIELD(Base64Data, 3)};
    }
};

}  // namespace Duvevoze::Client::Services
