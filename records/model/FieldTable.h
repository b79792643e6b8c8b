#pragma once
// Field tables walked at run time. The compile-time table of a record
// (Fields(), records/model/Fields.h) is turned, once per record and per
// walker, into a constant array of rows; the walkers (dump, codec, checks)
// are ordinary loops over those rows. Only two kinds of code are generated:
// one small function per value type (what the walker does with a value of
// that type) and one accessor per (record level, value type). Nothing is
// generated per field and nothing is inlined per record, so a unit that
// walks hundreds of records stays small.
//
//   struct DumpWalker {
//       using Ops = void (*)(std::ostream&, const void* value, int depth);
//       template <class V> static constexpr Ops For(uint32_t flags) { return &DumpErased<V>; }
//   };
//   const auto& table = TableFor<DumpWalker, GameDto>();   // rows of GameDto's own level
//   for (const auto* level : table.Levels()) for (const auto& row : level->Rows()) ...
//
// A row carries the field's name, number, flags and access (a value address
// for data members, getter/setter calls for properties) and the walker's own
// per-value-type entry. The levels of a record are chained base first.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "records/model/Fields.h"
#include "records/model/Record.h"

namespace RecordModel {

// One field, seen without its value type.
struct FieldSlot {
    std::string_view Name;
    int32_t Number = 0;
    uint32_t Flags = 0;
    bool IsProperty = false;
    bool CanGet = true;
    bool CanSet = true;
    // The descriptor the accessors below were made for.
    const void* Descriptor = nullptr;
    // Data members: the value's address inside the record.
    void* (*Address)(const void* descriptor, Record& record) = nullptr;
    // Properties: the getter's value assigned to *value (a value of the
    // field's type); the setter called with *value, moved from.
    void (*GetInto)(const void* descriptor, const Record& record, void* value) = nullptr;
    void (*SetFrom)(const void* descriptor, Record& record, void* value) = nullptr;
    // The distance of a data member from the record's Record base, learnt on
    // the first access (it is the same for every record holding this level).
    std::atomic<int32_t>* LearntOffset = nullptr;

    constexpr bool Has(uint32_t flag) const { return (Flags & flag) != 0; }

    // The address of a data member's value (never for a property).
    void* ValueIn(Record& record) const {
        char* base = reinterpret_cast<char*>(&record);
        const int32_t offset = LearntOffset->load(std::memory_order_relaxed);
        if (offset != 0) return base + offset;
        void* value = Address(Descriptor, record);
        // Offset 0 is the base's own start: no field lives there.
        LearntOffset->store(static_cast<int32_t>(static_cast<char*>(value) - base), std::memory_order_relaxed);
        return value;
    }
    const void* ValueIn(const Record& record) const { return ValueIn(const_cast<Record&>(record)); }
};

template <class Ops>
struct FieldRow {
    FieldSlot Field;
    Ops Value;
};

// The rows of one record level for one walker, with the level below it.
template <class Ops, class RecordExtra = std::tuple<>>
struct FieldTable {
    const FieldTable* Base = nullptr;  // the level it derives from; nullptr at the root record
    const FieldRow<Ops>* RowData = nullptr;
    size_t RowCount = 0;
    const RecordTypeInfo& (*Type)() = nullptr;
    RecordExtra Extra{};  // the walker's own per-record entry

    std::span<const FieldRow<Ops>> Rows() const { return {RowData, RowCount}; }
    size_t Depth() const { return Base ? Base->Depth() + 1 : 1; }
    // Levels root first, into `out` (at most `capacity`); returns how many.
    size_t Levels(const FieldTable** out, size_t capacity) const {
        const size_t depth = Depth();
        size_t i = depth;
        for (const FieldTable* t = this; t && i > 0; t = t->Base)
            if (--i < capacity) out[i] = t;
        return depth < capacity ? depth : capacity;
    }
    // Calls f(row) for every row of every level, root level first.
    template <class F>
    void ForEachRow(F&& f) const {
        if (Base) Base->ForEachRow(f);
        for (const auto& row : Rows()) f(row);
    }
};

namespace Detail {

// A record level's own descriptors, in static storage so that rows may point at them.
template <class T>
struct OwnFieldsOf {
    static constexpr auto Value = T::Fields();
    static constexpr size_t Count = FieldCountOf<std::remove_cvref_t<decltype(Value)>>::value;
    static inline std::atomic<int32_t> Offsets[Count == 0 ? 1 : Count]{};
};

template <class Owner, class V>
void* MemberAddress(const void* descriptor, Record& record) {
    const auto& field = *static_cast<const MemberField<Owner, V>*>(descriptor);
    return &(static_cast<Owner&>(record).*field.Member);
}

template <class Owner, class V>
void PropertyGetInto(const void* descriptor, const Record& record, void* value) {
    const auto& field = *static_cast<const PropertyField<Owner, V>*>(descriptor);
    *static_cast<V*>(value) = field.Get(static_cast<const Owner&>(record));
}

template <class Owner, class V>
void PropertySetFrom(const void* descriptor, Record& record, void* value) {
    const auto& field = *static_cast<const PropertyField<Owner, V>*>(descriptor);
    field.Set(static_cast<Owner&>(record), std::move(*static_cast<V*>(value)));
}

template <class Walker, class T, size_t I>
constexpr FieldRow<typename Walker::Ops> RowOf() {
    constexpr const auto& field = FieldAt<I>(OwnFieldsOf<T>::Value);
    using F = std::remove_cvref_t<decltype(field)>;
    using Owner = typename F::OwnerType;
    using V = typename F::ValueType;
    FieldSlot slot;
    slot.Name = field.Name;
    slot.Number = field.Number;
    slot.Flags = field.Flags;
    slot.IsProperty = F::IsProperty;
    slot.CanGet = field.CanGet();
    slot.CanSet = field.CanSet();
    slot.Descriptor = &field;
    if constexpr (F::IsProperty) {
        if (field.CanGet()) slot.GetInto = &PropertyGetInto<Owner, V>;
        if (field.CanSet()) slot.SetFrom = &PropertySetFrom<Owner, V>;
    } else {
        slot.Address = &MemberAddress<Owner, V>;
        slot.LearntOffset = &OwnFieldsOf<T>::Offsets[I];
    }
    // A walker may give properties routines of their own (they hold no address).
    // A walker may also want the field's number (to prepare what it writes per field).
    if constexpr (F::IsProperty && requires { Walker::template ForProperty<V>(0u); })
        return {slot, Walker::template ForProperty<V>(field.Flags)};
    else if constexpr (requires { Walker::template For<V>(0u, int32_t{0}); })
        return {slot, Walker::template For<V>(field.Flags, field.Number)};
    else
        return {slot, Walker::template For<V>(field.Flags)};
}

template <class Walker>
struct ExtraOfWalker {
    using Type = std::tuple<>;
};
template <class Walker>
    requires requires { typename Walker::RecordExtra; }
struct ExtraOfWalker<Walker> {
    using Type = typename Walker::RecordExtra;
};
template <class Walker>
using ExtraOf = typename ExtraOfWalker<Walker>::Type;

template <class Walker, class T>
struct TableData {
    using Ops = typename Walker::Ops;
    using Table = FieldTable<Ops, ExtraOf<Walker>>;
    static constexpr auto Rows = []<size_t... I>(std::index_sequence<I...>) {
        return std::array<FieldRow<Ops>, sizeof...(I)>{RowOf<Walker, T, I>()...};
    }(std::make_index_sequence<OwnFieldsOf<T>::Count>{});
    static constexpr const Table* BaseTable() {
        if constexpr (std::is_same_v<typename T::Base, Record>) return nullptr;
        else return &TableData<Walker, typename T::Base>::Value;
    }
    static constexpr ExtraOf<Walker> MakeExtra() {
        if constexpr (requires { typename Walker::RecordExtra; }) return Walker::template ForRecord<T>();
        else return {};
    }
    static constexpr Table Value{BaseTable(), Rows.data(), Rows.size(), &TypeInfoOf<T>, MakeExtra()};
};

}  // namespace Detail

// A property's current value (the field must have a getter).
template <class V>
V PropertyValue(const FieldSlot& slot, const Record& record) {
    V value{};
    slot.GetInto(slot.Descriptor, record, &value);
    return value;
}

// The walker's table of record T (its own level, chained to its bases).
template <class Walker, RecordType T>
const auto& TableFor() {
    return Detail::TableData<Walker, T>::Value;
}

}  // namespace RecordModel
