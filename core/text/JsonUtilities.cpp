/*
 * Turns JSON text, JSON values and mixed object maps into flat tables of texts. Both the text and
 * the JSON routes end in ContainerToTable, while an object map is converted entry by entry
 * according to the type it holds. Input that cannot become a table is logged and gives nullopt,
 * which differs from the empty table an empty object gives.
 */
#include "core/text/JsonUtilities.h"

#include "core/logging/EngineConsoleSink.h"
#include "core/text/ValueText.h"

namespace {

using StringMap = JsonUtilities::StringMap;

void LogCannotCoerce(std::string_view what) { Zidavo::Client::EngineConsoleSink::Log(std::string("Couldn't coerce ") + std::string(what)); }

// The text form of a JSON value: texts are themselves, booleans "True" /
// "False", other values their JSON form.
std::string JsonText(const nlohmann::json& value) {
    // Taken directly because dump would add quotes and escapes around the text.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

// A JSON container as a table of texts: object members by name, array items
// by position; null members are left out.
StringMap ContainerToTable(const nlohmann::json& container) {
    StringMap table;
    if (container.is_object()) {
        for (const auto& [key, value] : container.items()) {
            if (!value.is_null()) table[key] = JsonText(value);
        }
    } else {
        std::size_t index = 0;
        for (const auto& value : container) {
            if (!value.is_null()) table[std::to_string(index)] = JsonText(value);
            // Counts null items too, so later items keep their array position: ["a", null, "b"]
            // fills keys 0 and 2.
            ++index;
        }
    }
    return table;
}

JsonUtilities::TableValue PlainValue(const nlohmann::json& value) {
    if (value.is_structured()) return ContainerToTable(value);
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>();
    // Floats go before the general number test, which would accept them and cut 1.5 to 1. Unsigned
    // values above INT64_MAX, such as 9223372036854775808, become doubles because they do not fit
    // the signed type.
    if (value.is_number_float()) return value.get<double>();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return value.get<double>();
    }
    if (value.is_number()) return value.get<std::int64_t>();
    return std::monostate{};
}

}  // namespace

void JsonUtilities::FlattenJValues(ObjectMap* container) {
    if (container == nullptr) return;
    // Each value is replaced in place; the table's keys never change, so the
    // walk is not disturbed.
    for (auto& [key, value] : *container) {
        // PlainValue returns a finished value before the assignment destroys the JSON that the
        // pointer refers to.
        if (const auto* json = std::get_if<nlohmann::json>(&value)) value = PlainValue(*json);
    }
}

std::optional<StringMap> JsonUtilities::CoerceMap(std::string_view jsonText) {
    auto parsed = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a parse failure yields a discarded value, which is not an object
    // either, so bad syntax, empty text and arrays share this exit.
    if (!parsed.is_object()) {
        LogCannotCoerce("text that is not a JSON object");
        return std::nullopt;
    }
    return ContainerToTable(parsed);
}

std::optional<StringMap> JsonUtilities::CoerceMap(const ObjectMap& source) {
    StringMap table;
    for (const auto& [key, value] : source) {
        std::visit(
            [&, &key = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    // null: left out
                } else if constexpr (std::is_same_v<V, nlohmann::json>) {
                    if (!v.is_null()) table[key] = JsonText(v);
                } else if constexpr (std::is_same_v<V, StringMap>) {
                    // A nested table already holds texts, so flattening first changes the outcome:
                    // JSON {"a":1} is written as is when unflattened, but as {"a":"1"} after
                    // FlattenJValues.
                    table[key] = nlohmann::json(v).dump();
                } else {
                    table[key] = Duvevoze::Common::ValueText(v);
                }
            },
            value);
    }
    return table;
}

// A literal nullptr matches this overload exactly, so it is not converted to a string_view.
std::optional<StringMap> JsonUtilities::CoerceMap(std::nullptr_t) {
    LogCannotCoerce("null");
    return std::nullopt;
}

std::optional<StringMap> JsonUtilities::CoerceJson(const nlohmann::json& source) {
    if (source.is_object()) return ContainerToTable(source);
    // A JSON string is parsed as a document of its own, one level deep: if its content is again a
    // string, CoerceMap refuses it.
    if (source.is_string()) return CoerceMap(std::string_view(source.get_ref<const std::string&>()));
    if (source.is_null()) {
        LogCannotCoerce("null");
        return std::nullopt;
    }
    LogCannotCoerce(std::string("nlohmann::json (") + source.type_name() + ")");
    return std::nullopt;
}
