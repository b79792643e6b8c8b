#pragma once
// Enumerations. Each is declared once, members with their numbers:
//
//   DICE_ENUM(GameStatus, int32_t,
//       (Requested, 1), (Rejected, 2), (Playing, 3));
//
// which declares `enum class GameStatus : int32_t { Requested = 1, ... }` and its
// name table (found by ADL). Any number may be held, named or not: the wire
// passes some enumerations through unchecked.
//
//   EnumName(GameStatus::Playing)      -> "Playing" (optional, none when unnamed)
//   EnumToString(static_cast<GameStatus>(42)) -> "42"
//   EnumParse<GameStatus>("Playing")   -> GameStatus::Playing (optional)
//   EnumIsDeclared(value), EnumEntries<E>(), EnumTypeName<E>()

#include <array>
#include <charconv>
#include <concepts>
#include <limits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/model/Preprocessor.h"
#include "records/model/Record.h"

namespace RecordModel {

template <class E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

template <class E>
concept DiceEnum = std::is_enum_v<E> && requires { DiceEnumEntries(Tag<E>{}); };

template <DiceEnum E>
inline constexpr auto EnumTable = DiceEnumEntries(Tag<E>{});

template <DiceEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    return EnumTable<E>;
}

template <DiceEnum E>
constexpr std::string_view EnumTypeName() {
    return DiceEnumTypeName(Tag<E>{});
}

template <DiceEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& e : EnumTable<E>)
        if (e.Value == value) return e.Name;
    return std::nullopt;
}

template <DiceEnum E>
constexpr bool EnumIsDeclared(E value) {
    return EnumName(value).has_value();
}

template <class E>
constexpr auto EnumNumber(E value) {
    using U = std::underlying_type_t<E>;
    // Widen 8-bit types so that they print as numbers, not characters.
    if constexpr (sizeof(U) < sizeof(int)) return static_cast<int>(value);
    else return static_cast<U>(value);
}

// The member name, or the number when no member has the value.
template <DiceEnum E>
std::string EnumToString(E value) {
    if (auto name = EnumName(value)) return std::string(*name);
    return std::to_string(EnumNumber(value));
}

// A member name (exact), or a number in decimal text; nothing otherwise.
template <DiceEnum E>
std::optional<E> EnumParse(std::string_view text) {
    for (const auto& e : EnumTable<E>)
        if (e.Name == text) return e.Value;
    using U = std::underlying_type_t<E>;
    long long n = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    if (n < static_cast<long long>(std::numeric_limits<U>::min()) ||
        n > static_cast<long long>(std::numeric_limits<U>::max()))
        return std::nullopt;
    return static_cast<E>(static_cast<U>(n));
}

}  // namespace RecordModel

#define DICE_ENUM_MEMBER_DECL_(pair) DICE_PP_FIRST(pair) = DICE_PP_SECOND(pair),
#define DICE_ENUM_ENTRY_(pair) ::RecordModel::EnumEntry<DiceEnumSelf_>{DiceEnumSelf_::DICE_PP_FIRST(pair), #pair},

// The entry name is cut from "#pair" ("(Name, 1)") at compile time below, so the
// member is still written only once.
#define DICE_ENUM(EnumName_, Underlying_, ...)                                                   \
    enum class EnumName_ : Underlying_ { DICE_PP_FOR_EACH(DICE_ENUM_MEMBER_DECL_, __VA_ARGS__) }; \
    constexpr auto DiceEnumEntries(::RecordModel::Tag<EnumName_>) {                              \
        using DiceEnumSelf_ = EnumName_;                                                         \
        return ::RecordModel::Detail::TrimEnumNames(std::array{                                  \
            DICE_PP_FOR_EACH(DICE_ENUM_ENTRY_, __VA_ARGS__)});                                   \
    }                                                                                            \
    constexpr std::string_view DiceEnumTypeName(::RecordModel::Tag<EnumName_>) { return #EnumName_; }

namespace RecordModel::Detail {

// "(Requested, 1)" -> "Requested"
constexpr std::string_view TrimEnumName(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && (s[b] == '(' || s[b] == ' ')) ++b;
    size_t e = b;
    while (e < s.size() && s[e] != ',' && s[e] != ' ' && s[e] != ')') ++e;
    return s.substr(b, e - b);
}

template <class E, size_t N>
constexpr std::array<EnumEntry<E>, N> TrimEnumNames(std::array<EnumEntry<E>, N> entries) {
    for (auto& e : entries) e.Name = TrimEnumName(e.Name);
    return entries;
}

}  // namespace RecordModel::Detail
