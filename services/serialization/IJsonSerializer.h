#pragma once
// JSON text to a tree: objects are dictionaries from text to value (members
// in text order), arrays are lists, numbers without a decimal point are
// 64-bit integers and with one doubles, true/false/null are booleans and none.

#include <string>

#include <nlohmann/json.hpp>

namespace Duvevoze::Common {

// The tree of a JSON text. A JSON object is a JsonValue whose is_object()
// holds; Deserialize<JsonObject> checks that shape.
using JsonValue = nlohmann::ordered_json;

class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;
    // The tree of the text (none, a null JsonValue, for an empty text).
    virtual JsonValue DeserializeTree(const std::string& json) const = 0;
};

}  // namespace Duvevoze::Common
