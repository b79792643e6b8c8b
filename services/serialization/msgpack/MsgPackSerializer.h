#pragma once
// The two MessagePack mappers' entry points. The platform copy serves the
// analytics registration and EngineMsgPackSerializer; the pack-lite copy the
// peer messaging library, which writes into a fixed buffer at an offset.

#include <cstdint>
#include <vector>

#include "services/serialization/msgpack/MsgPackMapper.h"

namespace Talvion::Platform::MessagePack {

class MsgPackSerializer {
public:
    static constexpr MapperOptions Options{};

    // Exactly the bytes of the object's MessagePack form.
    template <class T>
    static std::vector<uint8_t> SerializeObject(const T& object) {
        Writer writer(Options);
        writer.Write(object);
        return writer.Bytes();
    }

    // One value of T from the start of the bytes.
    template <class T>
    static T Deserialize(const std::vector<uint8_t>& bytes) {
        return Deserialize<T>(bytes.data(), bytes.size());
    }
    template <class T>
    static T Deserialize(const uint8_t* data, size_t size) {
        Reader reader(data, size, Options);
        T value{};
        reader.Read(value);
        return value;
    }
};

}  // namespace Talvion::Platform::MessagePack

namespace talvion::packlite {

using Talvion::Platform::MessagePack::MsgPackException;

class MsgPackSerializer {
public:
    static constexpr Talvion::Platform::MessagePack::MapperOptions Options{true, true, true};

    // Writes the object's form into buffer[offset..]; returns the position
    // after the last byte. A form that does not fit throws and leaves the
    // buffer as it was.
    template <class T>
    static int SerializeObject(const T& object, uint8_t* buffer, size_t bufferSize, size_t offset) {
        Talvion::Platform::MessagePack::Writer writer(Options);
        writer.Write(object);
        const auto bytes = writer.Bytes();
        if (offset > bufferSize || bytes.size() > bufferSize - offset)
            throw MsgPackException("The buffer is too small for the serialized object");
        std::copy(bytes.begin(), bytes.end(), buffer + offset);
        return static_cast<int>(offset + bytes.size());
    }

    // Fills `object` from the data at `offset`; returns the position after
    // the last byte read.
    template <class T>
    static int DeserializeObject(T& object, const uint8_t* buffer, size_t bufferSize, size_t offset) {
        if (offset > bufferSize) throw MsgPackException("The offset is past the end of the buffer");
        Talvion::Platform::MessagePack::Reader reader(buffer + offset, bufferSize - offset, Options);
        reader.Read(object);
        return static_cast<int>(offset + reader.Position());
    }
};

}  // namespace talvion::packlite
