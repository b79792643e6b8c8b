#pragma once

// The services library's view of the reply envelope, the error record and
// the record encoder: every use of them in the request road goes through the
// few names here, so the road does not depend on how the records and the
// serializer are spelled.

#include <cstdint>
#include <any>
#include <functional>
#include <typeindex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/envelope/Request.h"
#include "records/envelope/Response.h"
#include "services/serialization/Errors.h"
#include "services/serialization/ISerializer.h"
#include "core/masking/ObfuscatorUtility.h"
#include "records/model/TypeName.h"
#include "records/envelope/HttpMethod.h"

namespace Duvevoze::Client::Services {

using ErrorPtr = std::shared_ptr<const Common::Error>;
using ResponsePtr = std::shared_ptr<Common::Response<>>;
using RequestPtr = std::shared_ptr<const Common::Request>;

// The general error table: the transport hands its entries themselves to
// callbacks, so they compare by identity as well as by code.
using GeneralErrors = Common::Errors::General;

// A new error record (the status as its number).
ErrorPtr MakeError(std::int32_t code, std::string message, int statusCode,
                   std::optional<std::string> stackTrace = std::nullopt);

// A new error with the serialization error's code.
ErrorPtr MakeSerializationError(const std::string& message, std::int32_t statusCode = 400,
                                std::optional<std::string> stackTrace = std::nullopt);

// The registered serializer's MIME type ("application/x-protobuf").
std::string SerializerMimeType();

// The registered serializer (the test encoder, when set, wins for requests).
const Common::ISerializer& RegisteredSerializer();

// Decodes `length` bytes as `type` (a std::shared_ptr holder) with the
// registered serializer, without copying when it can.
std::any DeserializeWithRegistered(const std::uint8_t* data, std::size_t length, std::type_index type);

// Encodes a request record with the registered serializer; throws on failure.
std::vector<std::uint8_t> EncodeRecord(const Common::Request& record);

// Decoding outcome of one reply: an envelope or an error.
struct DecodeResult {
    ResponsePtr Response;
    ErrorPtr Error;
};

// Decodes a plain envelope from `length` bytes (unscrambling them first when
// `obfuscated`) through the wire model, so an error keeps its sub-type (a
// FacebookError its own code); throws on malformed bytes.
ResponsePtr DecodePlainEnvelope(const std::uint8_t* data, std::size_t length, bool obfuscated);

// The completion rule of every reply: it failed when it carries an error, or
// when its success flag is false. An envelope that says it failed without an
// error record fails with the general InternalServerError's code and message
// and the reply's HTTP status. Null for a success.
ErrorPtr ReplyFailure(const Common::Response<>& reply, int httpStatus);

// A test seam until the real serializer is registered: replaces the record
// encoder. Null restores the default.
void SetRecordEncoderForTests(std::function<std::vector<std::uint8_t>(const Common::Request&)> encoder);

void LogTypedDecodeFailure(Common::HttpMethod method, const std::string& route, const std::string& typeName,
                           const std::string& message, const std::uint8_t* data, std::size_t length);

// A short, non-reversible fingerprint of reply bytes for logs: raw replies
// may hold secrets, so logs carry the length and this instead.
std::string Fingerprint(const std::uint8_t* data, std::size_t length);

// Decodes a typed envelope. When the typed read fails, the bytes are read
// as a plain envelope: one that carries the server's error is the result;
// otherwise the decoding failure is the result (a reply whose data cannot be
// read is never reported as success). [dc:typed-reply-unreadable]
template <class T>
DecodeResult DecodeTyped(const std::uint8_t* data, std::size_t length, bool obfuscated, Common::HttpMethod method,
                         const std::string& route) {
    DecodeResult result;
    if (length == 2 && data[0] == 0x0A && data[1] == 0x00) {
        result.Response = Common::Response<>::Success();
        return result;
    }
    std::vector<std::uint8_t> plain;
    const std::uint8_t* bytes = data;
    if (obfuscated) {
        plain.assign(data, data + length);
        Common::ObfuscatorUtility::Obfuscate(plain.data(), plain.size(), 0, static_cast<int>(plain.size()));
        bytes = plain.data();
    }
    try {
        std::any value = DeserializeWithRegistered(bytes, length, typeid(std::shared_ptr<Common::Response<T>>));
        auto typed = std::any_cast<std::shared_ptr<Common::Response<T>>>(value);
        result.Response = typed ? typed : std::make_shared<Common::Response<T>>();
        return result;
    } catch (const std::exception& first) {
        try {
            // The second attempt reads the bytes as they arrived: a server
            // error reply to a scrambled request is not scrambled itself.
            auto envelope = DecodePlainEnvelope(data, length, false);
            if (envelope->Error) {
                result.Response = envelope;
                return result;
            }
        } catch (...) {
        }
        LogTypedDecodeFailure(method, route, RecordModel::TypeNameOf<T>(), first.what(), data, length);
        result.Error = MakeSerializationError(first.what());  // no trace to give [dc:decode-error-no-trace]
        return result;
    }
}

}  // namespace Duvevoze::Client::Services
