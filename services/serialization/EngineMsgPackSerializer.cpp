/*
 * Carries untyped values through MessagePack with a pair of functions stored for each registered
 * type. Serialize looks the pair up by the type held in the std::any, Deserialize by the type the
 * caller names, and an unregistered type throws.
 */
#include "services/serialization/EngineMsgPackSerializer.h"

#include <stdexcept>

#include "core/common/Exceptions.h"

namespace Duvevoze::Common {

std::mutex& EngineMsgPackSerializer::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::type_index, EngineMsgPackSerializer::Codec>& EngineMsgPackSerializer::Types() {
    static std::unordered_map<std::type_index, Codec> types;
    return types;
}

EngineMsgPackSerializer::Codec EngineMsgPackSerializer::Find(std::type_index type) {
    std::lock_guard lock(Mutex());
    const auto it = Types().find(type);
    if (it == Types().end())
        throw ::Zidavo::Client::Wire::InvalidCastException(std::string("No MessagePack layout for ") + type.name());
    // The codec is copied while the lock is held and runs after its release, so a slow conversion
    // does not block Register.
    return it->second;
}

ByteBuffer EngineMsgPackSerializer::Serialize(const std::any& object) const {
    if (!object.has_value()) throw ArgumentNullException("obj");
    return Find(object.type()).Write(object);
}

std::any EngineMsgPackSerializer::Deserialize(const ByteBuffer& bytes, size_t length, std::type_index type) const {
    if (length > bytes.size()) throw std::out_of_range("length runs past the end of the data");
    return Find(type).Read(bytes.data(), length);
}

}  // namespace Duvevoze::Common
