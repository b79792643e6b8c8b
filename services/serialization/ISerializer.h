#pragma once
// The serializer interface of the services library: typed reads from bytes,
// a byte range or a stream, writes to bytes or a stream, and the MIME type
// that labels bodies. The registered ISerializer is the protocol-buffer one.
//
// Values cross the interface as std::any: a record as std::shared_ptr<T>
// (or std::shared_ptr<RecordModel::Record>), an enumeration as its value, a
// JSON tree as JsonValue. Deserialize<T> returns that holder type:
//   auto game = serializer.Deserialize<std::shared_ptr<GameDto>>(bytes);

#include <any>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

#include "wire/model/WireErrors.h"

namespace Duvevoze::Common {

using ByteBuffer = std::vector<uint8_t>;

class ISerializer {
public:
    virtual ~ISerializer() = default;

    // The untyped reads: one value of `type` (the holder type) from the first
    // `length` bytes. `length` beyond the data throws std::out_of_range.
    virtual std::any Deserialize(const ByteBuffer& bytes, size_t length, std::type_index type) const = 0;
    std::any Deserialize(const ByteBuffer& bytes, std::type_index type) const {
        return Deserialize(bytes, bytes.size(), type);
    }
    virtual std::any Deserialize(std::istream& stream, std::type_index type) const;

    virtual ByteBuffer Serialize(const std::any& object) const = 0;
    virtual void Serialize(std::ostream& stream, const std::any& object) const;

    virtual std::string MimeType() const = 0;

    // A list of records as the root of a body or file, for an element type
    // without a list type of its own (the stored lists of the local files).
    // Elements cross as their holders (std::shared_ptr<T>). A serializer
    // without a list form throws std::logic_error.
    virtual ByteBuffer SerializeList(std::type_index elementType, const std::vector<std::any>& elements) const;
    virtual std::vector<std::any> DeserializeList(const ByteBuffer& bytes, size_t length,
                                                  std::type_index elementType) const;

    template <class T>
    ByteBuffer SerializeList(const std::vector<std::shared_ptr<T>>& elements) const {
        return SerializeList(typeid(T), std::vector<std::any>(elements.begin(), elements.end()));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> DeserializeList(const ByteBuffer& bytes) const {
        return CastList<T>(DeserializeList(bytes, bytes.size(), typeid(T)));
    }

    template <class T>
    T Deserialize(const ByteBuffer& bytes, size_t length) const {
        return Cast<T>(Deserialize(bytes, length, typeid(T)));
    }
    template <class T>
    T Deserialize(const ByteBuffer& bytes) const {
        return Deserialize<T>(bytes, bytes.size());
    }
    template <class T>
    T Deserialize(std::istream& stream) const {
        return Cast<T>(Deserialize(stream, typeid(T)));
    }

protected:
    // A result of another type than T fails with an invalid-cast error.
    template <class T>
    static T Cast(const std::any& value) {
        if (!value.has_value()) return T{};
        if (const auto* typed = std::any_cast<T>(&value)) return *typed;
        throw ::Zidavo::Client::Wire::InvalidCastException(std::string("Unable to cast the result to ") + typeid(T).name());
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> CastList(const std::vector<std::any>& elements) {
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(elements.size());
        for (const std::any& element : elements) typed.push_back(Cast<std::shared_ptr<T>>(element));
        return typed;
    }

    // Reads a stream from its position to its end (at most 2^31 - 1 bytes).
    static ByteBuffer ReadAll(std::istream& stream);
};

}  // namespace Duvevoze::Common
