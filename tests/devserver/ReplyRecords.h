#pragma once
// Request bodies and reply envelopes of the developer server's tests, in the
// server fakes' own codec: a record to send, and the data of a reply.
#include <cstdint>
#include <memory>
#include <vector>

#include "devserver/FakeCodec.h"
#include "records/envelope/Response.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace Dice::Testing {

template <class T>
std::vector<std::uint8_t> Encode(const std::shared_ptr<T>& record) {
    const auto bytes = FakeCodec().Serialize(record);
    return {bytes.begin(), bytes.end()};
}

// The envelope's data, or null; its error code in `error`.
template <class T>
std::shared_ptr<T> DataOf(const ScriptedTurnPlayer::Reply& reply, int* error = nullptr) {
    auto envelope = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Common::Response<T>>>(reply.Body);
    if (error) *error = envelope && envelope->Error ? envelope->Error->ErrorCode : 0;
    return envelope && !envelope->Error ? envelope->Data : nullptr;
}

}  // namespace Dice::Testing
