#pragma once
// Turning JSON-derived values into plain tables of texts (push payloads,
// remote data handed over as loosely typed tables).

#include <climits>
#include <concepts>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct JsonUtilities {
    using StringMap = std::map<std::string, std::string>;
    // A value of a loosely typed table: none, a plain value, a table of texts,
    // or a JSON value still to be flattened.
    using TableValue = std::variant<std::monostate, std::string, std::int64_t, double, bool, StringMap, nlohmann::json>;
    using ObjectMap = std::map<std::string, TableValue>;

    // Replaces every JSON value of `container` (none: nothing): a JSON object
    // or array by its table of texts, a JSON scalar by its plain value.
    static void FlattenJValues(ObjectMap* container);

    // A table of texts from `source`, or none (logged "Couldn't coerce ...").
    static std::optional<StringMap> CoerceMap(const StringMap& source) { return source; }
    // A JSON object text, parsed.
    static std::optional<StringMap> CoerceMap(std::string_view jsonText);
    // Every non-null value in its text form.
    static std::optional<StringMap> CoerceMap(const ObjectMap& source);
    // A JSON object converted (a JSON text is parsed; anything else is refused).
    template <class J>
        requires std::same_as<J, nlohmann::json>
    static std::optional<StringMap> CoerceMap(const J& source) {
        return CoerceJson(source);
    }
    static std::optional<StringMap> CoerceMap(std::nullptr_t);

    // The count a JSON value holds, when it is an integer that fits 32 bits;
    // none for anything else: a number past the range is no count, never its
    // low bits. [dc:wire-count-range]
    template <class J>
    static std::optional<std::int32_t> Int32(const J& value) {
        if (!value.is_number_integer()) return std::nullopt;
        constexpr std::int64_t least = INT32_MIN, most = INT32_MAX;
        if (value.is_number_unsigned()) {
            const auto v = value.template get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(most)) return std::nullopt;
            return static_cast<std::int32_t>(v);
        }
        const auto v = value.template get<std::int64_t>();
        if (v < least || v > most) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }

private:
    static std::optional<StringMap> CoerceJson(const nlohmann::json& source);
};
