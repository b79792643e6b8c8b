#pragma once
// Field tables. Each record lists its own fields, in declaration order, in a
// static constexpr Fields(); the wire number sits beside each field (0 until
// the wire mapping gives it one) with optional flags:
//
//   static constexpr auto Fields() {
//       return std::tuple{
//           DICE_FIELD(GameId, 0),
//           DICE_FIELD(Password, 0, FieldFlags::Secret),
//           DICE_PROPERTY(RollsContainer, 0, &Self::GetRollsContainer, &Self::SetRollsContainer),
//       };
//   }
//
// ForEachField(record, f) visits the fields of every level, base record first.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "records/model/Record.h"

namespace RecordModel {

// Per-field flags. Bits 0-15 are the model's; bits 16-31 are free for the
// wire codec's own per-field options (name them in wire/ as 1u << 16 ...).
namespace FieldFlags {
inline constexpr uint32_t None = 0;
// Holds a secret (password, access token, session secret, receipt): never
// printed by Dump or any log, shown as "<redacted>".
inline constexpr uint32_t Secret = 1u << 0;
// A wire form computed from other fields (e.g. RollsContainer from Rolls):
// not a value of its own, so Dump and the defaults test leave it out.
inline constexpr uint32_t Computed = 1u << 1;
// Written only when not zero (the one record whose zero values are left out).
inline constexpr uint32_t SkipZero = 1u << 2;
// An enumeration field written and read unchecked / checked, overriding the
// enumeration's own rule.
inline constexpr uint32_t EnumPassThrough = 1u << 3;
inline constexpr uint32_t EnumStrict = 1u << 4;
// A repeated scalar written packed (the client never does; kept for files).
inline constexpr uint32_t Packed = 1u << 5;
// A byte array that holds one value (a counter): a later occurrence of the
// field replaces what was read or held before (last wins) instead of being
// appended to it, so a merge read never grows the value.
inline constexpr uint32_t LastWins = 1u << 6;
inline constexpr uint32_t WireMask = 0xFFFF0000u;
}  // namespace FieldFlags

// A plain data member: read and written in place through Ref().
template <class Owner, class Value>
struct MemberField {
    using OwnerType = Owner;
    using ValueType = Value;
    static constexpr bool IsProperty = false;

    std::string_view Name;
    Value Owner::*Member;
    int32_t Number;
    uint32_t Flags;

    constexpr bool Has(uint32_t flag) const { return (Flags & flag) != 0; }
    constexpr bool CanGet() const { return true; }
    constexpr bool CanSet() const { return true; }
    Value& Ref(Owner& o) const { return o.*Member; }
    const Value& Get(const Owner& o) const { return o.*Member; }
    void Set(Owner& o, Value v) const { o.*Member = std::move(v); }
};

// A property with behaviour behind accessors (shared empty defaults, computed
// wire forms). Getter and/or setter may be missing (write-only properties).
template <class Owner, class Value>
struct PropertyField {
    using OwnerType = Owner;
    using ValueType = Value;
    using Getter = Value (Owner::*)() const;
    using Setter = void (Owner::*)(Value);
    static constexpr bool IsProperty = true;

    std::string_view Name;
    Getter GetFn;
    Setter SetFn;
    int32_t Number;
    uint32_t Flags;

    constexpr bool Has(uint32_t flag) const { return (Flags & flag) != 0; }
    constexpr bool CanGet() const { return GetFn != nullptr; }
    constexpr bool CanSet() const { return SetFn != nullptr; }
    Value Get(const Owner& o) const { return (o.*GetFn)(); }
    void Set(Owner& o, Value v) const { (o.*SetFn)(std::move(v)); }
};

template <class Owner, class Value>
constexpr MemberField<Owner, Value> MakeField(std::string_view name, Value Owner::*member, int32_t number,
                                              uint32_t flags = FieldFlags::None) {
    return {name, member, number, flags};
}

namespace Detail {
template <class G> struct GetterTraits;
template <class O, class V> struct GetterTraits<V (O::*)() const> { using Owner = O; using Value = V; };
template <class S> struct SetterTraits;
template <class O, class V> struct SetterTraits<void (O::*)(V)> { using Owner = O; using Value = V; };
}  // namespace Detail

template <class Getter, class Setter>
constexpr auto MakeProperty(std::string_view name, Getter get, Setter set, int32_t number,
                            uint32_t flags = FieldFlags::None) {
    using O = typename Detail::GetterTraits<Getter>::Owner;
    using V = std::remove_cvref_t<typename Detail::GetterTraits<Getter>::Value>;
    return PropertyField<O, V>{name, get, set, number, flags};
}

// A property with a setter and no getter.
template <class Setter>
constexpr auto MakeWriteOnlyProperty(std::string_view name, Setter set, int32_t number,
                                     uint32_t flags = FieldFlags::None) {
    using O = typename Detail::SetterTraits<Setter>::Owner;
    using V = std::remove_cvref_t<typename Detail::SetterTraits<Setter>::Value>;
    return PropertyField<O, V>{name, nullptr, set, number, flags};
}

}  // namespace RecordModel

// DICE_FIELD(Name, wireNumber [, flags]) — a public data member of the record.
#define DICE_FIELD(Name, ...) ::RecordModel::MakeField(#Name, &Self::Name, __VA_ARGS__)
// DICE_PROPERTY(Name, wireNumber, getter, setter [, flags]) — accessors: `Value (Self::*)() const`
// and `void (Self::*)(Value)`.
#define DICE_PROPERTY(Name, Number, Getter, Setter, ...) \
    ::RecordModel::MakeProperty(#Name, Getter, Setter, Number __VA_OPT__(, ) __VA_ARGS__)
// DICE_WRITE_ONLY_PROPERTY(Name, wireNumber, setter [, flags]).
#define DICE_WRITE_ONLY_PROPERTY(Name, Number, Setter, ...) \
    ::RecordModel::MakeWriteOnlyProperty(#Name, Setter, Number __VA_OPT__(, ) __VA_ARGS__)

namespace RecordModel {

// The fields declared by T itself (not its bases).
template <class T>
constexpr auto OwnFields() {
    return T::Fields();
}

// Visits every field of T's levels, the root record's first, each level in
// declaration order: f(fieldDescriptor). The descriptor's OwnerType is the
// level that declares it; a T& converts to it.
template <class T, class F>
constexpr void ForEachFieldDescriptor(F&& f) {
    if constexpr (!std::is_same_v<typename T::Base, Record>) ForEachFieldDescriptor<typename T::Base>(f);
    std::apply([&](const auto&... field) { (f(field), ...); }, OwnFields<T>());
}

// Visits every field of a record with its descriptor and value:
// f(descriptor, record) where record is T& (or const T&).
template <class T, class F>
void ForEachField(T& record, F&& f) {
    ForEachFieldDescriptor<std::remove_const_t<T>>([&](const auto& field) { f(field, record); });
}

// Number of fields over all levels.
template <class T>
constexpr size_t FieldCount() {
    size_t n = 0;
    ForEachFieldDescriptor<T>([&](const auto&) { ++n; });
    return n;
}

// ---- Sub-types that travel nested inside their base's message ------------
//
// A base lists them, after both are declared, in the base's namespace:
//   DICE_SUBTYPES(Error, ::RecordModel::SubType<FacebookError>{100});
// SubTypesOf<T>() is a tuple of SubType<D> (empty for every other record).

template <class D>
struct SubType {
    using Type = D;
    int32_t Number;
};

template <class T>
constexpr std::tuple<> DiceSubTypes(Tag<T>) {
    return {};
}

template <class T>
constexpr auto SubTypesOf() {
    return DiceSubTypes(Tag<T>{});
}

}  // namespace RecordModel

#define DICE_SUBTYPES(BaseRecord, ...) \
    constexpr auto DiceSubTypes(::RecordModel::Tag<BaseRecord>) { return std::tuple{__VA_ARGS__}; }
