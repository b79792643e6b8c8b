#pragma once
// The serializer interface over the platform MessagePack mapper. Values
// cross the untyped interface as std::any, so each type that may travel is
// made known once: EngineMsgPackSerializer::Register<DeviceRegistration>().
// Nothing in the client creates or registers this serializer today.

#include <functional>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "services/serialization/ISerializer.h"
#include "services/serialization/msgpack/MsgPackSerializer.h"

namespace Duvevoze::Common {

class EngineMsgPackSerializer : public ISerializer {
public:
    using ISerializer::Deserialize;
    using ISerializer::Serialize;

    // Makes T (held in a std::any as T itself) serializable through the
    // untyped interface.
    template <class T>
    static void Register() {
        std::lock_guard lock(Mutex());
        Types()[typeid(T)] = Codec{
            [](const std::any& v) { return Talvion::Platform::MessagePack::MsgPackSerializer::SerializeObject(std::any_cast<const T&>(v)); },
            [](const uint8_t* data, size_t size) -> std::any {
                return Talvion::Platform::MessagePack::MsgPackSerializer::Deserialize<T>(data, size);
            }};
    }

    ByteBuffer Serialize(const std::any& object) const override;
    std::any Deserialize(const ByteBuffer& bytes, size_t length, std::type_index type) const override;
    std::string MimeType() const override { return "application/x-msgpack"; }

private:
    struct Codec {
        std::function<ByteBuffer(const std::any&)> Write;
        std::function<std::any(const uint8_t*, size_t)> Read;
    };
    static std::mutex& Mutex();
    static std::unordered_map<std::type_index, Codec>& Types();
    static Codec Find(std::type_index type);
};

}  // namespace Duvevoze::Common
