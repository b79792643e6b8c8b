#pragma once
// The encoding the server fakes share: request bodies read and reply
// envelopes written with the project's protobuf codec (the fakes are peers,
// not byte checks).

#include "services/serialization/ProtobufSerializer.h"
#include <memory>
#include <string>

#include "records/envelope/Response.h"
#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

inline const Duvevoze::Common::ProtobufSerializer& FakeCodec() {
    static const Duvevoze::Common::ProtobufSerializer codec(std::make_shared<Zidavo::Client::Serializers>());
    return codec;
}

// The request's body as a record, or none when it does not read.
template <class T>
std::shared_ptr<T> DecodeBody(const RecordedRequest& request) {
    const auto& body = request.PlainBody.empty() ? request.Body : request.PlainBody;
    try {
        return FakeCodec().Deserialize<std::shared_ptr<T>>(Duvevoze::Common::ByteBuffer(body.begin(), body.end()));
    } catch (...) {
        return nullptr;
    }
}

// A success envelope carrying `data`.
template <class T>
ScriptedReply DataReply(std::shared_ptr<T> data) {
    auto envelope = std::make_shared<Duvevoze::Common::Response<T>>();
    envelope->Data = std::move(data);
    const auto bytes = FakeCodec().Serialize(envelope);
    return ScriptedReply::Envelope(Bytes(bytes.begin(), bytes.end()));
}

inline ScriptedReply ErrorReply(int code, const std::string& message) {
    return ScriptedReply::Envelope(ErrorEnvelope(code, 400, message));
}

}  // namespace Dice::Testing
