#pragma once
// The text form of a value, as the formatting helpers and loggers write it:
// none (a null pointer, an empty optional, nullptr) is the empty text, texts
// are themselves, booleans are "True" / "False", numbers are their invariant
// decimal form, and other types use (in this order) a `ToString(value)` found
// by argument lookup, a `value.ToString()` member, or `operator<<`.

#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Duvevoze::Common {

namespace ValueTextDetail {

template <class T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

}  // namespace ValueTextDetail

// Appends the text form of `value` to `out` (see the file comment).
template <class T>
void AppendValueText(std::string& out, const T& value) {
    using V = std::remove_cvref_t<T>;
    namespace D = ValueTextDetail;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        // none: nothing
    } else if constexpr (std::is_same_v<V, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        out += value;
    } else if constexpr (std::is_convertible_v<const V&, std::string_view> && !std::is_pointer_v<V> &&
                         !std::is_array_v<V>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<std::decay_t<V>, const char*> || std::is_same_v<std::decay_t<V>, char*>) {
        if (value != nullptr) out += value;
    } else if constexpr (std::is_integral_v<V> || std::is_floating_point_v<V>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    } else if constexpr (D::IsOptional<V>::value) {
        if (value.has_value()) AppendValueText(out, *value);
    } else if constexpr (std::is_pointer_v<V> || D::IsSmartPointer<V>::value) {
        if (value != nullptr) AppendValueText(out, *value);
    } else if constexpr (D::HasFreeToString<V>) {
        out += ToString(value);
    } else if constexpr (D::HasMemberToString<V>) {
        out += value.ToString();
    } else if constexpr (std::is_enum_v<V>) {
        AppendValueText(out, static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (D::Streamable<V>) {
        std::ostringstream stream;
        stream << value;
        out += stream.str();
    } else {
        static_assert(D::Streamable<V>, "this type has no text form");
    }
}

// The text form of `value` (see the file comment).
template <class T>
std::string ValueText(const T& value) {
    std::string out;
    AppendValueText(out, value);
    return out;
}

}  // namespace Duvevoze::Common
