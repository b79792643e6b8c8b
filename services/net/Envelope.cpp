#include "services/net/Envelope.h"

#include <openssl/sha.h>

#include <mutex>
#include <stdexcept>

#include "core/masking/ObfuscatorUtility.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/ServicesLog.h"
#include "services/serialization/ProtobufSerializer.h"
#include "wire/model/Serializers.h"

namespace Duvevoze::Client::Services {

namespace {

std::mutex& EncoderLock() {
    static std::mutex m;
    return m;
}
std::function<std::vector<std::uint8_t>(const Common::Request&)>& Encoder() {
    static std::function<std::vector<std::uint8_t>(const Common::Request&)> encoder;
    return encoder;
}
}  // namespace

ErrorPtr MakeError(std::int32_t code, std::string message, int statusCode, std::optional<std::string> stackTrace) {
    return std::make_shared<const Common::Error>(code, std::move(message), static_cast<Common::HttpStatusCode>(statusCode),
                                                 std::move(stackTrace));
}

ErrorPtr MakeSerializationError(const std::string& message, std::int32_t statusCode,
                                std::optional<std::string> stackTrace) {
    return MakeError(GeneralErrors::SerializationError()->ErrorCode, message, statusCode, std::move(stackTrace));
}

std::string SerializerMimeType() { return "application/x-protobuf"; }

const Common::ISerializer& RegisteredSerializer() {
    return Common::CommonServiceFactory::GetService<Common::ISerializer>();
}

std::any DeserializeWithRegistered(const std::uint8_t* data, std::size_t length, std::type_index type) {
    const auto& serializer = RegisteredSerializer();
    if (const auto* proto = dynamic_cast<const Common::ProtobufSerializer*>(&serializer))
        return proto->Deserialize(data, length, type);  // in place, no copy
    return serializer.Deserialize(Common::ByteBuffer(data, data + length), length, type);
}

std::vector<std::uint8_t> EncodeRecord(const Common::Request& record) {
    std::function<std::vector<std::uint8_t>(const Common::Request&)> encoder;
    {
        std::lock_guard<std::mutex> g(EncoderLock());
        encoder = Encoder();
    }
    if (encoder) return encoder(record);
    // The serializer takes records as shared pointers; the request keeps
    // ownership, so this one does not delete.
    std::shared_ptr<RecordModel::Record> view(const_cast<Common::Request*>(&record), [](RecordModel::Record*) {});
    return RegisteredSerializer().Serialize(std::any(view));
}

void LogTypedDecodeFailure(Common::HttpMethod method, const std::string& route, const std::string& typeName,
                           const std::string& message, const std::uint8_t* data, std::size_t length) {
    ServicesLog::Warn("Failed to deserialize for request " + std::string(Common::HttpMethodName(method)) + " to " +
                      route + " for type " + typeName + " due to " + message);
    // Never the raw bytes (they may hold a session secret): length and a hash.
    ServicesLog::Debug("The raw response that failed to deserialize was " + std::to_string(length) + " bytes, " +
                       Fingerprint(data, length));
}

void SetRecordEncoderForTests(std::function<std::vector<std::uint8_t>(const Common::Request&)> encoder) {
    std::lock_guard<std::mutex> g(EncoderLock());
    Encoder() = std::move(encoder);
}

ResponsePtr DecodePlainEnvelope(const std::uint8_t* data, std::size_t length, bool obfuscated) {
    std::vector<std::uint8_t> plain;
    if (obfuscated) {
        plain.assign(data, data + length);
        Common::ObfuscatorUtility::Obfuscate(plain.data(), plain.size(), 0, static_cast<int>(plain.size()));
        data = plain.data();
    }
    // The envelope is the library's own framing: read by the model itself,
    // whichever serializer the application registered for bodies.
    static const ::Zidavo::Client::Serializers model;
    return std::any_cast<ResponsePtr>(model.ReadRoot(typeid(ResponsePtr), data, length));
}

ErrorPtr ReplyFailure(const Common::Response<>& reply, int httpStatus) {
    if (reply.Error) return reply.Error;
    if (reply.IsSuccess) return nullptr;
    const ErrorPtr& general = GeneralErrors::InternalServerError();
    return MakeError(general->ErrorCode, general->Message.value_or(""), httpStatus);
}

std::string Fingerprint(const std::uint8_t* data, std::size_t length) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(data, length, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "sha256:";
    for (int i = 0; i < 8; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

}  // namespace Duvevoze::Client::Services
