#include "services/serialization/TreeJsonSerializer.h"

#include <cmath>
#include <limits>

namespace Duvevoze::Common {

namespace {

// Integers are 64-bit: a positive integer beyond int64 cannot be one, so it
// is refused rather than silently wrapped.
struct TreeBuilder {
    bool operator()(int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) const {
        (void)event;
        if (depth > MaxDepth) throw ::Zidavo::Client::Wire::SerializationException("JSON nested too deeply");
        if (parsed.is_number_unsigned()) {
            const auto value = parsed.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                throw ::Zidavo::Client::Wire::SerializationException("JSON integer out of the 64-bit range");
            parsed = static_cast<int64_t>(value);
        }
        return true;
    }
    static constexpr int MaxDepth = 256;
};

JsonValue ToTree(const std::any& object) {
    if (!object.has_value()) return nullptr;
    if (const auto* v = std::any_cast<JsonValue>(&object)) return *v;
    if (const auto* v = std::any_cast<JsonObject>(&object)) return JsonValue(*v);
    if (const auto* v = std::any_cast<JsonArray>(&object)) return JsonValue(*v);
    if (const auto* v = std::any_cast<std::string>(&object)) return *v;
    if (const auto* v = std::any_cast<const char*>(&object)) return std::string(*v);
    if (const auto* v = std::any_cast<int64_t>(&object)) return *v;
    if (const auto* v = std::any_cast<int32_t>(&object)) return static_cast<int64_t>(*v);
    if (const auto* v = std::any_cast<double>(&object)) return *v;
    if (const auto* v = std::any_cast<bool>(&object)) return *v;
    throw ::Zidavo::Client::Wire::InvalidCastException("No JSON form for this value");
}

}  // namespace

std::string TreeJsonSerializer::SerializeToString(const std::any& object) const { return ToTree(object).dump(); }

ByteBuffer TreeJsonSerializer::Serialize(const std::any& object) const {
    const std::string text = SerializeToString(object);
    return ByteBuffer(text.begin(), text.end());
}

JsonValue TreeJsonSerializer::DeserializeTree(const std::string& json) const {
    if (json.empty()) return nullptr;
    try {
        return JsonValue::parse(json, TreeBuilder{});
    } catch (const nlohmann::json::exception& e) {
        throw ::Zidavo::Client::Wire::SerializationException(std::string("Malformed JSON: ") + e.what());
    }
}

std::any TreeJsonSerializer::Deserialize(const ByteBuffer& bytes, size_t length, std::type_index) const {
    if (length > bytes.size()) throw std::out_of_range("length runs past the end of the data");
    return DeserializeTree(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
}

}  // namespace Duvevoze::Common
