#pragma once
// JSON texts as trees, behind the serializer interface. The realtime channel
// reads its event envelopes through it. The type argument of the untyped
// reads plays no part: the result is always the tree.
//
//   auto metadata = json.DeserializeMetadata(text);          // object members
//   auto tree = json.Deserialize<JsonValue>(bytes);
//   auto members = json.Deserialize<JsonObject>(text);       // must be an object

#include <map>
#include <string>

#include "services/serialization/IJsonSerializer.h"
#include "services/serialization/ISerializer.h"

namespace Duvevoze::Common {

// A JSON object's members, in text order.
using JsonObject = JsonValue::object_t;
using JsonArray = JsonValue::array_t;

class TreeJsonSerializer : public ISerializer, public IJsonSerializer {
public:
    using ISerializer::Deserialize;
    using ISerializer::Serialize;

    // The text of a tree (a JsonValue, JsonObject or JsonArray, a text, a
    // number or a boolean held in the std::any).
    std::string SerializeToString(const std::any& object) const;
    ByteBuffer Serialize(const std::any& object) const override;

    // Malformed JSON throws Wire::SerializationException.
    JsonValue DeserializeTree(const std::string& json) const override;
    std::any Deserialize(const ByteBuffer& bytes, size_t length, std::type_index type) const override;

    // The tree cast to T: JsonValue (any shape), JsonObject, JsonArray,
    // std::string, int64_t, double or bool. None (an empty text or null)
    // gives T{}; another shape fails with InvalidCastException.
    template <class T>
    T Deserialize(const std::string& json) const {
        return CastTree<T>(DeserializeTree(json));
    }
    template <class T>
    T Deserialize(const ByteBuffer& bytes, size_t length) const {
        return CastTree<T>(std::any_cast<JsonValue>(Deserialize(bytes, length, typeid(T))));
    }
    template <class T>
    T Deserialize(const ByteBuffer& bytes) const {
        return Deserialize<T>(bytes, bytes.size());
    }
    template <class T>
    T Deserialize(std::istream& stream) const {
        const ByteBuffer bytes = ReadAll(stream);
        return Deserialize<T>(bytes, bytes.size());
    }

    // The members of a JSON object text; an empty dictionary for an empty
    // text or null.
    JsonObject DeserializeMetadata(const std::string& json) const { return Deserialize<JsonObject>(json); }

    std::string MimeType() const override { return "application/json"; }

    template <class T>
    static T CastTree(const JsonValue& tree);
};

template <class T>
T TreeJsonSerializer::CastTree(const JsonValue& tree) {
    using ::Zidavo::Client::Wire::InvalidCastException;
    if (tree.is_null()) return T{};
    if constexpr (std::is_same_v<T, JsonValue>) {
        return tree;
    } else if constexpr (std::is_same_v<T, JsonObject>) {
        if (!tree.is_object()) throw InvalidCastException("The JSON value is not an object");
        return tree.get_ref<const JsonObject&>();
    } else if constexpr (std::is_same_v<T, JsonArray>) {
        if (!tree.is_array()) throw InvalidCastException("The JSON value is not an array");
        return tree.get_ref<const JsonArray&>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!tree.is_string()) throw InvalidCastException("The JSON value is not a text");
        return tree.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!tree.is_boolean()) throw InvalidCastException("The JSON value is not a boolean");
        return tree.get<bool>();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (!tree.is_number_integer()) throw InvalidCastException("The JSON value is not an integer");
        return tree.get<int64_t>();
    } else if constexpr (std::is_same_v<T, double>) {
        if (!tree.is_number_float()) throw InvalidCastException("The JSON value is not a double");
        return tree.get<double>();
    } else {
        static_assert(sizeof(T) == 0, "no JSON tree form for this type");
    }
}

}  // namespace Duvevoze::Common
