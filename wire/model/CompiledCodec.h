#pragma once
// A record's write and read made for it at compile time from its field list,
// the way generated protocol-buffer code is. The write is one straight run
// over the fields of every level (base levels first, as the walk), each
// field's header a constant, no step kind to dispatch on and no place to look
// up, the bytes written through a cursor kept apart from the writer between
// the fields. The read looks a field's read up by number in a constant table
// and reads a number, flag or text in place; a computed property's value is
// gathered on the stack and handed to its setter when the message ends. Values
// of other kinds (lists of numbers, spans, decimals) go through the routines
// the walk calls, so the bytes and records are the walk's to the bit.
//
// Only the unit that installs them (CompiledCodecs.cpp) expands these
// templates, for the records on the hot paths; every other record, and every
// record before InstallCompiledCodecs, keeps the walk over its table.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <type_traits>
#include <utility>

#include "wire/model/RecordCodec.h"

namespace Zidavo::Client::Wire::Codec::Compiled {

struct HeaderBytes {
    std::array<uint8_t, ProtoWriter::MaxTagSize> Value{};
    size_t Size = 0;
};

constexpr HeaderBytes MakeHeader(uint32_t number, WireType type) {
    HeaderBytes out;
    uint64_t tag = (static_cast<uint64_t>(number) << 3) | static_cast<uint32_t>(type);
    while (tag >= 0x80) {
        out.Value[out.Size++] = static_cast<uint8_t>(tag | 0x80);
        tag >>= 7;
    }
    out.Value[out.Size++] = static_cast<uint8_t>(tag);
    return out;
}

// The header of field `Number` of wire type `Type`, as constant bytes.
template <uint32_t Number, WireType Type>
struct Header {
    static constexpr HeaderBytes Made = MakeHeader(Number, Type);
    static constexpr size_t Size = Made.Size;
    [[gnu::always_inline]] static uint8_t* Put(uint8_t* p) {
        for (size_t i = 0; i < Size; ++i) p[i] = Made.Value[i];
        return p + Size;
    }
};

// The writer's position and the end of its room, held apart from the writer
// while a run of fields is written; handed back before a routine that takes
// the writer, and taken again after it.
class Cursor {
public:
    explicit Cursor(ProtoWriter& w) : _w(w), _p(w.Claim(0)), _end(w.Limit()) {}
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Room for `count` bytes at the cursor.
    [[gnu::always_inline]] uint8_t* Room(size_t count) {
        if (static_cast<size_t>(_end - _p) < count) [[unlikely]] {
            _p = Refill(_w, _p, count);
            _end = _w.Limit();
        }
        return _p;
    }
    [[gnu::always_inline]] void Advance(uint8_t* to) { _p = to; }
    // The writer at the cursor's position, for a routine of its own; Resume after it.
    [[gnu::always_inline]] ProtoWriter& Writer() {
        _w.Commit(_p);
        return _w;
    }
    [[gnu::always_inline]] void Resume() {
        _p = _w.Claim(0);
        _end = _w.Limit();
    }
    [[gnu::always_inline]] void Done() { _w.Commit(_p); }
    int Depth() const { return _w.Depth(); }

private:
    // Takes the writer, not the cursor: no call is handed the cursor's
    // address, so that a compiler keeps its two pointers in registers (a
    // cursor whose address escaped is stored and loaded again around every
    // byte written, a byte store possibly aliasing it).
    [[gnu::noinline]] static uint8_t* Refill(ProtoWriter& w, uint8_t* p, size_t count) {
        w.Commit(p);
        return w.Claim(count);
    }

    ProtoWriter& _w;
    uint8_t* _p;
    uint8_t* _end;
};

// An enumeration's varint, as VarintOf gives it: a strict one's undeclared
// value is refused by CheckedEnumNumber itself, with its error.
template <uint32_t Flags, class E>
[[gnu::always_inline]] inline uint64_t EnumVarint(E value) {
    if constexpr (RecordModel::DiceEnum<E>) {
        if constexpr (IsStrictFor<E>(Flags)) {
            if (!DeclaredNumbers<E>::Has(value)) [[unlikely]]
                (void)CheckedEnumNumber(value, Flags);
        }
    }
    const auto number = static_cast<int32_t>(static_cast<int64_t>(RecordModel::EnumNumber(value)));
    return static_cast<uint64_t>(static_cast<int64_t>(number));
}

template <uint32_t N>
[[gnu::always_inline]] inline void PutBytesField(Cursor& c, const void* data, size_t size) {
    using H = Header<N, WireType::LengthDelimited>;
    uint8_t* p = c.Room(H::Size + ProtoWriter::MaxVarintSize + size);
    p = ProtoWriter::PutVarint(H::Put(p), size);
    c.Advance(ProtoWriter::PutBytes(p, data, size));
}

template <class V>
constexpr bool IsSharedRecordCollection() {
    if constexpr (IsShared<V>::value) {
        using E = std::remove_const_t<typename IsShared<V>::Element>;
        if constexpr (CollectionTraits<E>::IsCollection) return IsSharedRecord<typename CollectionTraits<E>::Element>();
        else return false;
    } else {
        return false;
    }
}

template <class V>
constexpr bool IsSharedMap() {
    if constexpr (IsShared<V>::value) return MapTraits<std::remove_const_t<typename IsShared<V>::Element>>::IsMap;
    else return false;
}

// A nested record, its length before it: the room kept is its record type's
// guess, as WriteNestedMessage keeps. A record of the field's own type with a
// compiled write is written by it without the table's walk in between.
template <uint32_t N, class E>
[[gnu::always_inline]] inline void PutRecordField(Cursor& c, const E& value) {
    using H = Header<N, WireType::LengthDelimited>;
    c.Advance(H::Put(c.Room(H::Size)));
    ProtoWriter& w = c.Writer();
    const CompiledWrite compiled = CompiledWriteOf<E>::Value.load(std::memory_order_relaxed);
    // The type asked by the address of its information, as IsExactly asks:
    // gcc called the library's comparison of the names out of line, once
    // per nested record. A copy of the information elsewhere only takes
    // the table's walk, with the same bytes.
    if (compiled && &typeid(value) == &typeid(E)) {
        std::atomic<uint8_t>& guess = LengthGuessOf<E>::Value;
        const size_t kept = guess.load(std::memory_order_relaxed);
        const size_t mark = w.BeginNested(kept);
        compiled(value, w);
        const size_t took = w.EndNested(mark, kept);
        if (took != kept) guess.store(static_cast<uint8_t>(took), std::memory_order_relaxed);
    } else {
        WriteNestedMessage(value, WireTableOf<E>(), w);
    }
    c.Resume();
}

// A list (or array, or set) of records, one field per element, as
// WriteField writes it: a missing element is skipped in an array and
// refused in a list; room for the rest is made at the first one's size.
template <uint32_t N, class Collection>
[[gnu::always_inline]] inline void PutRecordElements(Cursor& c, const Collection& elements) {
    using Traits = CollectionTraits<Collection>;
    using E = std::remove_const_t<typename IsShared<typename Traits::Element>::Element>;
    bool first = true;
    for (const auto& element : elements) {
        if (SkipsElement(N, element, Traits::IsArray)) continue;
        if (!first) {
            PutRecordField<N, E>(c, *element);
            continue;
        }
        first = false;
        const size_t before = c.Writer().Size();
        PutRecordField<N, E>(c, *element);
        ProtoWriter& w = c.Writer();
        ReserveForRest(w, w.Size() - before, elements.size() - 1);
        c.Resume();
    }
}

template <uint32_t N, uint32_t Flags, class V>
inline void Put(Cursor& c, const V& value);

// A map, one entry message per key (field 1 the key, field 2 the value), as
// WriteField writes it.
template <uint32_t N, uint32_t Flags, class Map>
[[gnu::always_inline]] inline void PutEntries(Cursor& c, const Map& entries) {
    using H = Header<N, WireType::LengthDelimited>;
    for (const auto& entry : entries) {
        c.Advance(H::Put(c.Room(H::Size)));
        const size_t mark = c.Writer().BeginNested();
        c.Resume();
        Put<1, Flags, typename MapTraits<Map>::Key>(c, entry.first);
        Put<2, Flags, typename MapTraits<Map>::Value>(c, entry.second);
        c.Writer().EndNested(mark);
        c.Resume();
    }
}

// A computed map that the record names as a list by position
// (WirePositionMaps), written from the list as WireWalker::WritePositionMap
// writes it (an entry per element, field 1 its position and field 2 the
// element; none for a missing or empty list), its elements' records by
// their own writes rather than through the walk's nested message.
template <uint32_t N, uint32_t Flags, class List>
[[gnu::always_inline]] inline void PutPositionMap(Cursor& c, const List& list) {
    if (!list || list->empty()) return;
    using H = Header<N, WireType::LengthDelimited>;
    int32_t position = 0;
    for (const auto& element : *list) {
        c.Advance(H::Put(c.Room(H::Size)));
        const size_t mark = c.Writer().BeginNested();
        c.Resume();
        Put<1, Flags, int32_t>(c, position);
        Put<2, Flags, std::remove_cvref_t<decltype(element)>>(c, element);
        c.Writer().EndNested(mark);
        c.Resume();
        ++position;
    }
}

// What the routine of the value's type would write (WriteField), through the cursor.
template <uint32_t N, uint32_t Flags, class V>
[[gnu::always_inline]] inline void Put(Cursor& c, const V& value) {
    using RecordModel::FieldFlags::SkipZero;
    using Duvevoze::Common::DateTime;
    if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
        if constexpr ((Flags & SkipZero) != 0) {
            if (IsZero(value)) return;
        }
        if constexpr (ScalarWireType<V>() == WireType::Varint) {
            // A strict enumeration refuses its value here, before a byte is written.
            uint64_t varint;
            if constexpr (std::is_enum_v<V>) varint = EnumVarint<Flags>(value);
            else varint = VarintOf(value, Flags);
            using H = Header<N, WireType::Varint>;
            uint8_t* p = c.Room(H::Size + ProtoWriter::MaxVarintSize);
            c.Advance(ProtoWriter::PutVarint(H::Put(p), varint));
        } else if constexpr (std::is_same_v<V, double>) {
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            using H = Header<N, WireType::Fixed64>;
            uint8_t* p = c.Room(H::Size + 8);
            c.Advance(ProtoWriter::PutFixed64(H::Put(p), bits));
        } else {
            static_assert(std::is_same_v<V, float>);
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            using H = Header<N, WireType::Fixed32>;
            uint8_t* p = H::Put(c.Room(H::Size + 4));
            for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
            c.Advance(p + 4);
        }
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::MaskedInt32>) {
        Put<N, Flags, int32_t>(c, value.Get());
    } else if constexpr (std::is_same_v<V, std::string>) {
        PutBytesField<N>(c, value.data(), value.size());
    } else if constexpr (std::is_same_v<V, DateTime>) {
        if (c.Depth() >= ProtoWriter::MaxDepth) {
            // Its routine refuses it at the deepest level, as every nested message.
            WriteField(c.Writer(), N, value, Flags);
            c.Resume();
            return;
        }
        using H = Header<N, WireType::LengthDelimited>;
        uint8_t* p = H::Put(c.Room(H::Size + 1 + MaxTimeBodySize));
        uint8_t* const end = PutDateTimeBody(p + 1, value);
        *p = static_cast<uint8_t>(end - (p + 1));
        c.Advance(end);
    } else if constexpr (RecordModel::IsOptional<V>::value) {
        if (value) Put<N, Flags, typename V::value_type>(c, *value);
    } else if constexpr (IsBytes<V>) {
        if (value) PutBytesField<N>(c, value->data(), value->size());
    } else if constexpr (IsSharedRecord<V>()) {
        if (value) PutRecordField<N, std::remove_const_t<typename IsShared<V>::Element>>(c, *value);
    } else if constexpr (IsSharedRecordCollection<V>()) {
        if (value) PutRecordElements<N>(c, *value);
    } else if constexpr (IsSharedMap<V>()) {
        if (value) PutEntries<N, Flags>(c, *value);
    } else {
        // Lists, maps, spans, decimals: their routine, as the walk calls it.
        WriteField(c.Writer(), N, value, Flags);
        c.Resume();
    }
}

// The index of the position map that level L names for field N; -1 for none.
template <class L, int32_t N>
constexpr int PositionMapIndex() {
    if constexpr (requires { L::WirePositionMaps(); }) {
        constexpr auto maps = L::WirePositionMaps();
        return [&]<size_t... I>(std::index_sequence<I...>) {
            int found = -1;
            ((found = found < 0 && std::get<I>(maps).first == N ? static_cast<int>(I) : found), ...);
            return found;
        }(std::make_index_sequence<std::tuple_size_v<decltype(maps)>>{});
    } else {
        return -1;
    }
}

// A property whose getter hands out a member of its level as it is (a
// copy, or the plain number of a masked one) and whose setter only assigns
// that member: the level names the member beside the property's number
// (`static constexpr auto WireHeldMembers()`, as `WirePositionMaps`), and the
// record's own code writes the member in place and reads straight into it,
// without the getter's copy of a text per write or the setter's moves per
// read. The accessors may be overridden, so the member stands in for them
// only in a record of exactly that level (whose accessors are the level's
// own); any other record, of a type derived from it, goes through its
// accessors, unless that type declares that it keeps the accessors of its
// levels (KeepsAccessors below). The index of the member that level L names
// for field N; -1 for none.
template <class L, int32_t N>
constexpr int HeldMemberIndex() {
    if constexpr (requires { L::WireHeldMembers(); }) {
        constexpr auto members = L::WireHeldMembers();
        return [&]<size_t... I>(std::index_sequence<I...>) {
            int found = -1;
            ((found = found < 0 && std::get<I>(members).first == N ? static_cast<int>(I) : found), ...);
            return found;
        }(std::make_index_sequence<std::tuple_size_v<decltype(members)>>{});
    } else {
        return -1;
    }
}

// The member itself (a pointer to a member of L) for field N, which HeldMemberIndex found.
template <class L, int32_t N>
constexpr auto HeldMember() {
    return std::get<static_cast<size_t>(HeldMemberIndex<L, N>())>(L::WireHeldMembers()).second;
}

template <class L, int32_t N>
using HeldMemberType = std::remove_cvref_t<decltype(std::declval<L&>().*(HeldMember<L, N>()))>;

// Whether a record of exactly type T has level L's own accessors: T is L,
// or T overrides none of its levels' accessors and says so with
// `using WireKeepsAccessors = Self;` (an alias that a type derived from T
// inherits names T, not itself, so it never speaks for that type).
template <class T, class L>
constexpr bool KeepsAccessors() {
    if constexpr (std::is_same_v<T, L>) return true;
    else if constexpr (requires { typename T::WireKeepsAccessors; }) return std::is_same_v<typename T::WireKeepsAccessors, T>;
    else return false;
}

// Whether `record` is exactly of type T. (Type information compared by
// address: another copy of it only takes the accessors.)
template <class T>
[[gnu::always_inline]] inline bool IsExactly(const RecordModel::Record& record) {
    return &typeid(record) == &typeid(T);
}

[[noreturn]] inline void FailProperty(std::string_view name, const std::exception& e) {
    throw SerializationException(std::string("Field ") + std::string(name) + " has no wire form for its value: " + e.what());
}

// Field I of level L of a record of type T.
template <class T, class L, size_t I>
[[gnu::always_inline]] inline void PutField(const L& record, Cursor& c) {
    static constexpr const auto& field = RecordModel::FieldAt<I>(RecordModel::Detail::OwnFieldsOf<L>::Value);
    using F = std::remove_cvref_t<decltype(field)>;
    using V = typename F::ValueType;
    constexpr int32_t number = field.Number;
    if constexpr (number <= 0 || !field.CanGet()) {
        return;  // not on the wire, or not readable from the record: never written
    } else if constexpr (WireWalker::NoWireForm<V>::value) {
        WireWalker::RefuseWrite(nullptr, static_cast<uint32_t>(number), field.Flags, c.Writer());
    } else if constexpr (F::IsProperty) {
        if constexpr (HeldMemberIndex<L, number>() >= 0 && KeepsAccessors<T, L>()) {
            if (IsExactly<T>(record)) [[likely]] {
                using M = HeldMemberType<L, number>;
                const M& held = record.*(HeldMember<L, number>());
                if constexpr (std::is_same_v<M, V>) Put<static_cast<uint32_t>(number), field.Flags, V>(c, held);
                else Put<static_cast<uint32_t>(number), field.Flags, V>(c, static_cast<V>(held));
                return;
            }
        }
        // A computed form may refuse its value: the write fails as the model's own failure.
        constexpr int map = PositionMapIndex<L, number>();
        try {
            if constexpr (map >= 0) {
                constexpr auto list = std::get<static_cast<size_t>(map)>(L::WirePositionMaps()).second;
                PutPositionMap<static_cast<uint32_t>(number), field.Flags>(c, record.*list);
            } else {
                const V value = field.Get(record);
                Put<static_cast<uint32_t>(number), field.Flags, V>(c, value);
            }
        } catch (const SerializationException&) {
            throw;
        } catch (const std::exception& e) {
            FailProperty(field.Name, e);
        }
    } else {
        Put<static_cast<uint32_t>(number), field.Flags, V>(c, record.*(field.Member));
    }
}

// Fields I... of level L of a record of type T. A function of its own rather
// than a lambda in PutLevels: the always_inline of the function around a
// lambda does not reach the lambda's body, and clang (unlike gcc, for a body
// with one caller) keeps a large body out of line, so that the cursor then
// lives in memory, every field's position stored and loaded again.
template <class T, class L, size_t... I>
[[gnu::always_inline]] inline void PutOwnFields(const L& record, Cursor& c, std::index_sequence<I...>) {
    (PutField<T, L, I>(record, c), ...);
}

// Every field of level L's levels of a record of type T, base levels first.
template <class T, class L>
[[gnu::always_inline]] inline void PutLevels(const L& record, Cursor& c) {
    if constexpr (!std::is_same_v<typename L::Base, RecordModel::Record>)
        PutLevels<T, typename L::Base>(record, c);
    PutOwnFields<T>(record, c, std::make_index_sequence<RecordModel::Detail::OwnFieldsOf<L>::Count>{});
}

template <class T>
void Write(const RecordModel::Record& record, ProtoWriter& w) {
    Cursor c(w);
    PutLevels<T, T>(static_cast<const T&>(record), c);
    c.Done();
}

// ---- reads ------------------------------------------------------------------

// A read made per record from its field list: one look-up of the field's
// read by its number in a constant table, then the value read in place (a
// number, flag or text inside the read of the field, as the walk's fast
// kinds; any other value by its type's routine, as the walk calls it).
// A property's value is gathered over the message in a value of its own type
// on the stack (its first field starts from the getter's value, unless a
// read replaces the value whole) and handed to its setter when the message
// ends, the properties in declaration order, base levels first: the walk's
// rules and refusals. A field of one of the record's sub-types (an error's
// social-network error) makes the record that sub-type as the walk does,
// and the rest of the message goes on into it.

template <class L, size_t I>
constexpr const auto& FieldOf = RecordModel::FieldAt<I>(RecordModel::Detail::OwnFieldsOf<L>::Value);

template <class L>
inline constexpr bool IsRootLevel = std::is_same_v<typename L::Base, RecordModel::Record>;

template <class L>
constexpr size_t RowsBefore() {
    if constexpr (IsRootLevel<L>) return 0;
    else return RowsBefore<typename L::Base>() + RecordModel::Detail::OwnFieldsOf<typename L::Base>::Count;
}

// The highest number a field of L's levels reads.
template <class L>
constexpr uint32_t HighestRead() {
    uint32_t highest = 0;
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((highest = std::max(highest, FieldOf<L, I>.Number > 0 && FieldOf<L, I>.CanSet()
                                          ? static_cast<uint32_t>(FieldOf<L, I>.Number)
                                          : 0u)),
         ...);
    }(std::make_index_sequence<RecordModel::Detail::OwnFieldsOf<L>::Count>{});
    if constexpr (IsRootLevel<L>) return highest;
    else return std::max(highest, HighestRead<typename L::Base>());
}

template <class T>
inline constexpr bool HasSubTypes = std::tuple_size_v<decltype(RecordModel::SubTypesOf<T>())> > 0;

template <class T>
constexpr bool ReadsCompiled() {
    return HighestRead<T>() <= 4096;
}

// Whether field I of level L is a property that a read gathers.
template <class L, size_t I>
constexpr bool Gathers() {
    using F = std::remove_cvref_t<decltype(FieldOf<L, I>)>;
    return F::IsProperty && FieldOf<L, I>.Number > 0 && FieldOf<L, I>.CanSet();
}

// The gathered properties of level L's own fields before field I.
template <class L, size_t I>
constexpr size_t GatheredInLevelBefore() {
    return [&]<size_t... J>(std::index_sequence<J...>) {
        return (size_t{Gathers<L, J>()} + ... + size_t{0});
    }(std::make_index_sequence<I>{});
}

// The gathered properties of the levels below L.
template <class L>
constexpr size_t GatheredBefore() {
    if constexpr (IsRootLevel<L>) return 0;
    else return GatheredBefore<typename L::Base>() +
                GatheredInLevelBefore<typename L::Base, RecordModel::Detail::OwnFieldsOf<typename L::Base>::Count>();
}

// The values a read gathers for T: one per property of its levels, in
// declaration order, empty until the property's first field.
// A computed map property that the record names as a list by position
// (WirePositionMaps, as for its write): while its keys are 0 to 7, each once,
// and the record held no list before the message, its entries wait on the
// stack by key and the list is made from them at the end, the very list the
// setter makes of such a map, with no map built. Anything else (a key
// beyond, a gap in the keys, a list held before) gathers the map and hands
// it to the setter, the walk's way, with its refusals.
template <class V>
struct PositionGather {
    using Map = std::remove_const_t<typename IsShared<V>::Element>;
    using Key = typename MapTraits<Map>::Key;
    using Value = typename MapTraits<Map>::Value;
    static constexpr int32_t Inline = 8;
    std::array<Value, Inline> ByKey{};
    uint32_t Seen = 0;       // a bit per key read
    bool Made = false;       // the property's first entry was read
    std::optional<V> General;  // the map, once the entries left the form by key

    V ToMap() {
        V map = std::make_shared<Map>();
        for (int32_t key = 0; key < Inline; ++key)
            if (Seen & (1u << key)) map->emplace_hint(map->end(), key, std::move(ByKey[static_cast<size_t>(key)]));
        return map;
    }
};

// Field I of level L is a computed map by position.
template <class L, size_t I>
constexpr bool GathersByPosition() {
    if constexpr (Gathers<L, I>()) return PositionMapIndex<L, FieldOf<L, I>.Number>() >= 0;
    else return false;
}

template <class L, size_t I>
auto GatheredSlot() {
    using V = typename std::remove_cvref_t<decltype(FieldOf<L, I>)>::ValueType;
    if constexpr (GathersByPosition<L, I>()) return std::tuple<PositionGather<V>>{};
    else if constexpr (Gathers<L, I>()) return std::tuple<std::optional<V>>{};
    else return std::tuple<>{};
}

template <class L>
auto GatheredOfLevels() {
    auto own = []<size_t... I>(std::index_sequence<I...>) {
        return std::tuple_cat(GatheredSlot<L, I>()...);
    }(std::make_index_sequence<RecordModel::Detail::OwnFieldsOf<L>::Count>{});
    if constexpr (IsRootLevel<L>) return own;
    else return std::tuple_cat(GatheredOfLevels<typename L::Base>(), std::move(own));
}

template <class T>
using Gathered = decltype(GatheredOfLevels<T>());

// A field's read. The reads of one message share which array fields it
// replaced by a copy of its own (`fresh`: ReadField's, by row over all
// levels) and the record's gathered property values (`gathered`: its
// Gathered<T>; null for a record without any), each passed on its own so
// that both stay in registers.
using FieldRead = void (*)(RecordModel::Record& record, ProtoReader& r, bool* fresh, void* gathered);

// An enumeration's value from its varint, as EnumFromNumber gives it: a
// strict one's undeclared number is refused by EnumFromNumber itself.
template <class E, uint32_t Flags>
[[gnu::always_inline]] inline E EnumRead(ProtoReader& r) {
    using U = std::underlying_type_t<E>;
    const uint64_t raw = r.ReadVarint();
    const auto number = static_cast<int32_t>(raw);
    const E value = static_cast<E>(static_cast<U>(number));
    if constexpr (IsStrictFor<E>(Flags)) {
        if (static_cast<int64_t>(static_cast<U>(number)) != number || !DeclaredNumbers<E>::Has(value)) [[unlikely]]
            return EnumFromNumber<E>(raw, Flags);
    }
    return value;
}

// A list (not an array or a set) of records of one type: the records a
// compiled read may read straight into the list.
template <class V>
constexpr bool IsCompiledRecordList() {
    if constexpr (IsShared<V>::value) {
        using C = std::remove_const_t<typename IsShared<V>::Element>;
        if constexpr (CollectionTraits<C>::IsCollection) {
            using Element = typename CollectionTraits<C>::Element;
            if constexpr (!CollectionTraits<C>::IsArray && !CollectionTraits<C>::IsSet && IsSharedRecord<Element>())
                return ReadsCompiled<std::remove_const_t<typename IsShared<Element>::Element>>();
        }
    }
    return false;
}

// The elements of a list of records whose own read is installed, each
// element's message read by that read: the walk's element steps in between
// (ReadElementsInto, ReadField, ReadNestedRecord and ReadMessage, a call
// and a holder's moves each) took 3 to 4 % of a turn's read. The
// same room, records and failures as ReadElementsInto: the run counted
// first, a long run into an empty list read in blocks, the elements read
// before a failure kept. False, nothing read, while the element's own read
// is not installed.
template <class V, uint32_t Flags>
[[gnu::always_inline]] inline bool ReadCompiledRecordList(V& value, ProtoReader& r) {
    using C = std::remove_const_t<typename IsShared<V>::Element>;
    using Element = typename CollectionTraits<C>::Element;
    using E = std::remove_const_t<typename IsShared<Element>::Element>;
    const CompiledRead read = CompiledReadOf<E>::Value.load(std::memory_order_relaxed);
    if (!read) return false;
    if (!value) value = r.Arena().Make<C>();
    C& to = *value;
    const uint32_t number = r.FieldNumber();
    const WireType type = r.CurrentWireType();
    const size_t run = r.CountRun();
    if (to.capacity() == 0 && run > ElementsUnderLargeRequest<Element>) {
        ReadRecordRunInBlocks<Element>(r, to, Flags, number, type);
        return true;
    }
    const size_t needed = to.size() + run;
    if (needed > to.capacity()) to.reserve(std::max(needed, to.capacity() * 2));
    do {
        Ptr<RecordModel::Record> holder;
        ReadNested(r, [&] { read(holder, r); });
        to.push_back(std::static_pointer_cast<E>(std::move(holder)));
    } while (r.TryReadFieldHeader(number, type));
    return true;
}

// A field's value read into `value`, as ReadField reads it.
template <class V, uint32_t Flags>
[[gnu::always_inline]] inline void ReadValue(V& value, ProtoReader& r, bool& fresh) {
    constexpr FastKind kind = WireWalker::KindOf<V>(Flags);
    if constexpr (kind == FastKind::Int32) value = static_cast<V>(r.ReadInt32());
    else if constexpr (kind == FastKind::Int64) value = static_cast<int64_t>(r.ReadVarint());
    else if constexpr (kind == FastKind::UInt64) value = r.ReadVarint();
    else if constexpr (kind == FastKind::Bool) value = r.ReadBool();
    else if constexpr (kind == FastKind::Double) value = r.ReadDouble();
    else if constexpr (kind == FastKind::Text || kind == FastKind::String) r.ReadStringInto(value);
    else if constexpr (kind == FastKind::OptionalInt32) value = r.ReadInt32();
    else if constexpr (kind == FastKind::OptionalInt64) value = static_cast<int64_t>(r.ReadVarint());
    else if constexpr (kind == FastKind::OptionalBool) value = r.ReadBool();
    else if constexpr (kind == FastKind::OptionalDouble) value = r.ReadDouble();
    else if constexpr (std::is_enum_v<V> && RecordModel::DiceEnum<V>) value = EnumRead<V, Flags>(r);
    else if constexpr (IsCompiledRecordList<V>()) {
        if (!ReadCompiledRecordList<V, Flags>(value, r)) ReadField(r, value, Flags, fresh);
    } else ReadField(r, value, Flags, fresh);
}

// Data member I of level L, read into the record.
template <class L, size_t I>
void ReadOne(RecordModel::Record& record, ProtoReader& r, bool* fresh, void*) {
    constexpr const auto& field = FieldOf<L, I>;
    using V = typename std::remove_cvref_t<decltype(field)>::ValueType;
    ReadValue<V, field.Flags>(static_cast<L&>(record).*(field.Member), r, fresh[RowsBefore<L>() + I]);
}

// Property I of level L, read into its gathered value (made at its first
// field, from the getter's value unless the read replaces it whole).
template <class T, class L, size_t I>
void ReadGathered(RecordModel::Record& record, ProtoReader& r, bool* fresh, void* all) {
    constexpr const auto& field = FieldOf<L, I>;
    using V = typename std::remove_cvref_t<decltype(field)>::ValueType;
    auto& gathered = std::get<GatheredBefore<L>() + GatheredInLevelBefore<L, I>()>(*static_cast<Gathered<T>*>(all));
    if (!gathered) [[unlikely]] {
        gathered.emplace();
        if constexpr (field.CanGet() && !WireWalker::ReplacedByRead<V>()) *gathered = field.Get(static_cast<const L&>(record));
    }
    ReadValue<V, field.Flags>(*gathered, r, fresh[RowsBefore<L>() + I]);
}

// One entry of a computed map by position (PositionGather), read as the
// map's own read reads it.
template <class T, class L, size_t I>
void ReadByPosition(RecordModel::Record& record, ProtoReader& r, bool* freshRows, void* all) {
    constexpr const auto& field = FieldOf<L, I>;
    using V = typename std::remove_cvref_t<decltype(field)>::ValueType;
    using G = PositionGather<V>;
    constexpr auto member = std::get<static_cast<size_t>(PositionMapIndex<L, field.Number>())>(L::WirePositionMaps()).second;
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(*(static_cast<L&>(record).*member))>,
                                 RecordModel::ListOf<typename G::Value>>,
                  "a map by position holds the list's own elements");
    G& gathered = std::get<GatheredBefore<L>() + GatheredInLevelBefore<L, I>()>(*static_cast<Gathered<T>*>(all));
    bool& fresh = freshRows[RowsBefore<L>() + I];
    if (!gathered.Made) [[unlikely]] {
        gathered.Made = true;
        // Rolls held before the message: the getter's map, merged into.
        const auto& held = static_cast<L&>(record).*member;
        if (held && !held->empty()) gathered.General.emplace(field.Get(static_cast<const L&>(record)));
    }
    if (gathered.General) return ReadValue<V, field.Flags>(*gathered.General, r, fresh);
    typename G::Key key{};
    typename G::Value mapped{};
    ReadNested(r, [&] {
        bool freshKey = false, freshValue = false;
        while (uint32_t number = r.ReadFieldHeader()) {
            if (number == 1) ReadField(r, key, field.Flags, freshKey);
            else if (number == 2) ReadValue<typename G::Value, field.Flags>(mapped, r, freshValue);
            else r.SkipField();
        }
    });
    if (key >= 0 && key < G::Inline) {
        const uint32_t bit = 1u << key;
        if (gathered.Seen & bit) r.Fail("A dictionary entry repeats a key already present");
        gathered.Seen |= bit;
        gathered.ByKey[static_cast<size_t>(key)] = std::move(mapped);
        return;
    }
    // A key beyond: the map from here on (a new key: the map holds 0 to 7 only).
    gathered.General.emplace(gathered.ToMap());
    (*gathered.General)->emplace(key, std::move(mapped));
}

// A property with a held member (HeldMemberIndex), read into the member in
// a record of exactly type T (which keeps level L's accessors), as the
// setter would assign it; in any other record gathered for its setter.
template <class T, class L, size_t I>
void ReadHeld(RecordModel::Record& record, ProtoReader& r, bool* fresh, void* all) {
    constexpr const auto& field = FieldOf<L, I>;
    using V = typename std::remove_cvref_t<decltype(field)>::ValueType;
    if (IsExactly<T>(record)) [[likely]] {
        using M = HeldMemberType<L, field.Number>;
        M& held = static_cast<L&>(record).*(HeldMember<L, field.Number>());
        if constexpr (std::is_same_v<M, V>) {
            ReadValue<V, field.Flags>(held, r, fresh[RowsBefore<L>() + I]);
        } else {
            V value{};
            ReadValue<V, field.Flags>(value, r, fresh[RowsBefore<L>() + I]);
            held = std::move(value);
        }
        return;
    }
    ReadGathered<T, L, I>(record, r, fresh, all);
}

inline void RefuseRead(RecordModel::Record&, ProtoReader& r, bool* fresh, void*) {
    WireWalker::RefuseRead(r, nullptr, 0, *fresh);
}

// The read of field I of level L for record T; null for a field never read.
template <class T, class L, size_t I>
constexpr FieldRead ReadOf() {
    constexpr const auto& field = FieldOf<L, I>;
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (field.Number <= 0 || !field.CanSet()) return nullptr;
    else if constexpr (WireWalker::NoWireForm<typename F::ValueType>::value) return &RefuseRead;
    else if constexpr (GathersByPosition<L, I>()) return &ReadByPosition<T, L, I>;
    else if constexpr (F::IsProperty && HeldMemberIndex<L, field.Number>() >= 0 && KeepsAccessors<T, L>())
        return &ReadHeld<T, L, I>;
    else if constexpr (F::IsProperty) return &ReadGathered<T, L, I>;
    else return &ReadOne<L, I>;
}

// The reads of L's levels by number: the first row (base levels first) that
// reads a number has it, as the walk's look-up.
template <class T, class L, size_t Size>
constexpr void FillReads(std::array<FieldRead, Size>& reads) {
    if constexpr (!IsRootLevel<L>) FillReads<T, typename L::Base>(reads);
    [&]<size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                // Whether the field is read at all is asked of the field, not
                // of the read's address: gcc takes no comparison of a
                // function's address as a constant once the sanitizers are on.
                if constexpr (FieldOf<L, I>.Number > 0 && FieldOf<L, I>.CanSet()) {
                    FieldRead& at = reads[static_cast<size_t>(FieldOf<L, I>.Number)];
                    if (at == nullptr) at = ReadOf<T, L, I>();
                }
            }(),
            ...);
    }(std::make_index_sequence<RecordModel::Detail::OwnFieldsOf<L>::Count>{});
}

template <class T>
struct ReadsOf {
    static constexpr size_t Size = HighestRead<T>() + 1;
    static constexpr std::array<FieldRead, Size> Make() {
        std::array<FieldRead, Size> reads{};
        FillReads<T, T>(reads);
        return reads;
    }
    static constexpr std::array<FieldRead, Size> Value = Make();
};

// Hands property I of level L its gathered value, if the message had its
// field; a setter's refusal fails the read as the walk's does.
template <class L, size_t I, class V>
void SetProperty(L& record, V&& value, ProtoReader& r) {
    constexpr const auto& field = FieldOf<L, I>;
    try {
        field.Set(record, std::forward<V>(value));
    } catch (const SerializationException&) {
        throw;
    } catch (const std::exception& e) {
        r.Fail(std::string("Field ") + std::string(field.Name) + " refused its value: " + e.what());
    }
}

template <class L, size_t I, class G>
void SetGathered(L& record, G& gathered, ProtoReader& r) {
    if constexpr (GathersByPosition<L, I>()) {
        auto& value = std::get<GatheredBefore<L>() + GatheredInLevelBefore<L, I>()>(gathered);
        if (!value.Made) return;
        if (value.General) return SetProperty<L, I>(record, std::move(*value.General), r);
        // Keys 0 to n - 1: the list by key, as the setter makes it.
        if (value.Seen != 0 && (value.Seen & (value.Seen + 1)) == 0) {
            constexpr auto member = std::get<static_cast<size_t>(PositionMapIndex<L, FieldOf<L, I>.Number>())>(L::WirePositionMaps()).second;
            using List = std::remove_cvref_t<decltype(*(record.*member))>;
            auto list = r.Arena().Make<List>(static_cast<size_t>(std::popcount(value.Seen)));
            for (size_t key = 0; key < list->size(); ++key) (*list)[key] = std::move(value.ByKey[key]);
            record.*member = std::move(list);
            return;
        }
        // A gap: the setter refuses the map.
        SetProperty<L, I>(record, value.ToMap(), r);
    } else if constexpr (Gathers<L, I>()) {
        auto& value = std::get<GatheredBefore<L>() + GatheredInLevelBefore<L, I>()>(gathered);
        if (value) SetProperty<L, I>(record, std::move(*value), r);
    }
}

template <class L, class G>
void SetGatheredLevels(L& record, G& gathered, ProtoReader& r) {
    if constexpr (!IsRootLevel<L>) SetGatheredLevels<typename L::Base>(record, gathered, r);
    if constexpr (GatheredInLevelBefore<L, RecordModel::Detail::OwnFieldsOf<L>::Count>() > 0) {
        [&]<size_t... I>(std::index_sequence<I...>) {
            (SetGathered<L, I>(record, gathered, r), ...);
        }(std::make_index_sequence<RecordModel::Detail::OwnFieldsOf<L>::Count>{});
    }
}

template <class T>
void Read(Ptr<RecordModel::Record>& instance, ProtoReader& r) {
    constexpr size_t rows = RowsBefore<T>() + RecordModel::Detail::OwnFieldsOf<T>::Count;
    bool fresh[rows == 0 ? 1 : rows] = {};
    constexpr bool gathers = std::tuple_size_v<Gathered<T>> > 0;
    Gathered<T> gathered;
    void* const all = gathers ? &gathered : nullptr;
    const auto& reads = ReadsOf<T>::Value;
    while (uint32_t number = r.ReadFieldHeader()) {
        if (!instance) instance = CreateInstance<T>(r);
        if (number < reads.size() && reads[number]) {
            reads[number](*instance, r, fresh, all);
        } else {
            if constexpr (HasSubTypes<T>) {
                if (ReadSubType(instance, WireTableOf<T>(), number, r)) continue;
            }
            r.SkipField();
        }
    }
    if (!instance) instance = CreateInstance<T>(r);
    if constexpr (gathers) SetGatheredLevels<T>(static_cast<T&>(*instance), gathered, r);
}

// Installs (or takes away, `on` false) the compiled write of each record,
// and its compiled read where it has one.
template <class... T>
void Install(bool on) {
    (CompiledWriteOf<T>::Value.store(on ? &Write<T> : nullptr, std::memory_order_relaxed), ...);
    (
        [&] {
            if constexpr (ReadsCompiled<T>()) CompiledReadOf<T>::Value.store(on ? &Read<T> : nullptr, std::memory_order_relaxed);
        }(),
        ...);
}

}  // namespace Zidavo::Client::Wire::Codec::Compiled
