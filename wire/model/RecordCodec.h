#pragma once
// The write and read routines of every record, derived at compile time from
// the record's field table (records/model/Fields.h): field number, member or
// accessors, flags. One instantiation per record type; nothing about a
// layout is looked up while a message is written or read.
//
//   WriteRecord(record, writer)      the record's fields at the writer's position
//   ReadRecord(instance, reader)     merges the current message into instance
//                                    (creating it when null) and leaves it set
//
// Fields whose number is still 0 are not mapped yet and are neither written
// nor read. The value kinds and when each is written follow the shared
// encoding rules (docs/drafts/wire.md).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/masking/ObfuscatorUtility.h"
#include "records/model/Model.h"
#include "wire/model/EnumRules.h"
#include "wire/model/ProtoReader.h"
#include "wire/model/ProtoWriter.h"
#include "wire/model/ValueMessages.h"
#include "wire/model/WireErrors.h"

namespace Zidavo::Client::Wire {

namespace Codec {

using RecordModel::ArrayOf;
using RecordModel::ListOf;
using RecordModel::MapOf;
using RecordModel::Ptr;
using RecordModel::RecordType;
using RecordModel::SetOf;
using RecordModel::Text;

// ---- kinds ---------------------------------------------------------------

template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type { using Element = T; };

template <class T> struct CollectionTraits { static constexpr bool IsCollection = false; };
template <class T> struct CollectionTraits<ListOf<T>> {
    static constexpr bool IsCollection = true, IsArray = false, IsSet = false;
    using Element = T;
};
template <class T> struct CollectionTraits<ArrayOf<T>> {
    static constexpr bool IsCollection = true, IsArray = true, IsSet = false;
    using Element = T;
};
template <class T> struct CollectionTraits<SetOf<T>> {
    static constexpr bool IsCollection = true, IsArray = false, IsSet = true;
    using Element = T;
};

template <class T> struct MapTraits { static constexpr bool IsMap = false; };
template <class K, class V> struct MapTraits<MapOf<K, V>> {
    static constexpr bool IsMap = true;
    using Key = K;
    using Value = V;
};

template <class V>
inline constexpr bool IsBytes = std::is_same_v<V, RecordModel::Bytes>;

template <class V>
concept Integral = std::is_integral_v<V> && !std::is_same_v<V, bool>;

// Values that a packed run may hold.
template <class V>
inline constexpr bool IsPackable = std::is_arithmetic_v<V> || std::is_enum_v<V>;

// ---- all fields of a record, base levels first ----------------------------

template <class T>
constexpr auto AllFields() {
    if constexpr (std::is_same_v<typename T::Base, RecordModel::Record>) {
        return T::Fields();
    } else {
        return std::tuple_cat(AllFields<typename T::Base>(), T::Fields());
    }
}

template <class T>
inline constexpr auto FieldsOf = AllFields<T>();

template <class F>
using FieldValue = typename std::remove_cvref_t<F>::ValueType;

template <class F>
inline constexpr bool IsPropertyField = std::remove_cvref_t<F>::IsProperty;

template <class F>
constexpr bool CanGetField(const F& field) {
    if constexpr (IsPropertyField<F>) return field.CanGet();
    else return true;
}

template <class F>
constexpr bool CanSetField(const F& field) {
    if constexpr (IsPropertyField<F>) return field.CanSet();
    else return true;
}

// ---- instance creation ----------------------------------------------------

template <class R>
Ptr<R> CreateInstance() {
    if constexpr (std::is_default_constructible_v<R> && !std::is_abstract_v<R>) {
        return std::make_shared<R>();
    } else {
        throw CannotCreateInstanceException("Cannot create an instance of " + RecordModel::TypeNameOf<R>() +
                                            ": it has no parameterless constructor");
    }
}

// ---- forward declarations --------------------------------------------------

template <RecordType T>
void WriteRecord(const T& record, ProtoWriter& writer);
template <RecordType T>
void ReadRecord(Ptr<T>& instance, ProtoReader& reader);

template <class V>
void WriteField(ProtoWriter& w, uint32_t number, const V& value, uint32_t flags);
template <class V>
void ReadField(ProtoReader& r, V& value, uint32_t flags, bool& fresh);

// ---- single values ---------------------------------------------------------

template <class E>
int32_t CheckedEnumNumber(E value, uint32_t flags) {
    const auto number = static_cast<int64_t>(RecordModel::EnumNumber(value));
    if constexpr (RecordModel::DiceEnum<E>) {
        if (IsStrictFor<E>(flags) && !RecordModel::EnumIsDeclared(value))
            throw UndeclaredEnumValueException(std::string(EnumNameForErrors<E>()), number);
    }
    return static_cast<int32_t>(number);
}

template <class E>
E EnumFromNumber(uint64_t raw, uint32_t flags) {
    using U = std::underlying_type_t<E>;
    const auto number = static_cast<int32_t>(raw);
    const E value = static_cast<E>(static_cast<U>(number));
    if constexpr (RecordModel::DiceEnum<E>) {
        if (IsStrictFor<E>(flags) &&
            (static_cast<int64_t>(static_cast<U>(number)) != number || !RecordModel::EnumIsDeclared(value)))
            throw UndeclaredEnumValueException(std::string(EnumNameForErrors<E>()), number);
    }
    return value;
}

template <class V>
constexpr WireType ScalarWireType() {
    if constexpr (std::is_same_v<V, double>) return WireType::Fixed64;
    else if constexpr (std::is_same_v<V, float>) return WireType::Fixed32;
    else return WireType::Varint;
}

// Writes a numeric, boolean or enumeration value without its header.
template <class V>
void WriteScalar(ProtoWriter& w, const V& value, uint32_t flags) {
    if constexpr (std::is_same_v<V, bool>) {
        w.WriteVarint(value ? 1 : 0);
    } else if constexpr (std::is_enum_v<V>) {
        w.WriteInt32(CheckedEnumNumber(value, flags));
    } else if constexpr (std::is_same_v<V, double>) {
        w.WriteDouble(value);
    } else if constexpr (std::is_same_v<V, float>) {
        w.WriteFloat(value);
    } else if constexpr (std::is_signed_v<V>) {
        // int8 .. int32 sign-extend like int32; int64 is two's complement.
        w.WriteInt64(static_cast<int64_t>(value));
    } else {
        w.WriteVarint(static_cast<uint64_t>(value));
    }
}

template <class V>
bool IsZero(const V& value) {
    if constexpr (std::is_enum_v<V>) return static_cast<std::underlying_type_t<V>>(value) == 0;
    else return value == V{};
}

// A numeric/boolean/enumeration value from a raw varint (also from a packed run).
template <class V>
V ScalarFromVarint(ProtoReader& r, uint64_t raw, uint32_t flags) {
    if constexpr (std::is_same_v<V, bool>) {
        if (raw > 1) r.Fail("A boolean must be 0 or 1, not " + std::to_string(raw));
        return raw == 1;
    } else if constexpr (std::is_enum_v<V>) {
        return EnumFromNumber<V>(raw, flags);
    } else {
        return static_cast<V>(raw);
    }
}

template <class V>
V ReadScalar(ProtoReader& r, uint32_t flags) {
    if constexpr (std::is_same_v<V, double>) return r.ReadDouble();
    else if constexpr (std::is_same_v<V, float>) return r.ReadFloat();
    else return ScalarFromVarint<V>(r, r.ReadVarint(), flags);
}

template <class V>
V ReadPackedScalar(ProtoReader& r, uint32_t flags) {
    if constexpr (std::is_same_v<V, double>) return r.ReadPackedDouble();
    else if constexpr (std::is_same_v<V, float>) return r.ReadPackedFloat();
    else return ScalarFromVarint<V>(r, r.ReadPackedVarint(), flags);
}

// ---- nested messages -------------------------------------------------------

template <class Body>
void WriteNested(ProtoWriter& w, uint32_t number, Body&& body) {
    w.WriteTag(number, WireType::LengthDelimited);
    const size_t mark = w.BeginNested();
    body();
    w.EndNested(mark);
}

template <class Body>
auto ReadNested(ProtoReader& r, Body&& body) {
    const auto mark = r.BeginNested();
    if constexpr (std::is_void_v<decltype(body())>) {
        body();
        r.EndNested(mark);
    } else {
        auto result = body();
        r.EndNested(mark);
        return result;
    }
}

// ---- collections -----------------------------------------------------------

template <class E>
void WriteElement(ProtoWriter& w, uint32_t number, const E& element, uint32_t flags, bool isArray) {
    if constexpr (IsShared<E>::value || RecordModel::IsOptional<E>::value) {
        if (!element) {
            // An array skips a missing element; a list cannot hold one.
            if (isArray) return;
            throw NullReferenceException("A list holds a missing element (field " + std::to_string(number) + ")");
        }
    }
    WriteField(w, number, element, flags);
}

template <class E>
E ReadOneElement(ProtoReader& r, uint32_t flags) {
    // Starts empty, so a record element is always a new instance.
    E element{};
    bool fresh = false;
    ReadField(r, element, flags, fresh);
    return element;
}

// Appends the element(s) of the current field to `to`: a packed run or one.
template <class E, class Collection>
void ReadElementsInto(ProtoReader& r, Collection& to, uint32_t flags) {
    auto add = [&](E&& e) {
        if constexpr (CollectionTraits<Collection>::IsSet) to.insert(std::move(e));  // a duplicate is dropped
        else to.push_back(std::move(e));
    };
    if constexpr (IsPackable<E>) {
        if (r.CurrentWireType() == WireType::LengthDelimited) {
            const auto mark = r.BeginPacked();
            while (r.HasMorePacked()) add(ReadPackedScalar<E>(r, flags));
            r.EndPacked(mark);
            return;
        }
    }
    add(ReadOneElement<E>(r, flags));
    // Take the rest of a run of the same field at once.
    const uint32_t number = r.FieldNumber();
    while (r.TryReadFieldHeader(number)) add(ReadOneElement<E>(r, flags));
}

// ---- maps ------------------------------------------------------------------

template <class K>
inline constexpr bool IsStringKey = std::is_same_v<K, std::string> || std::is_same_v<K, Text>;

template <class K, class V>
void WriteEntry(ProtoWriter& w, const K& key, const V& value, uint32_t flags) {
    WriteField(w, 1, key, flags);
    WriteField(w, 2, value, flags);
}

// ---- one field -------------------------------------------------------------

template <class V>
void WriteField(ProtoWriter& w, uint32_t number, const V& value, uint32_t flags) {
    using RecordModel::FieldFlags::SkipZero;
    if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
        if ((flags & SkipZero) && IsZero(value)) return;
        w.WriteTag(number, ScalarWireType<V>());
        WriteScalar(w, value, flags);
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::MaskedInt32>) {
        WriteField(w, number, value.Get(), flags);
    } else if constexpr (std::is_same_v<V, std::string>) {
        w.WriteTag(number, WireType::LengthDelimited);
        w.WriteLengthDelimited(value);
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::DateTime>) {
        WriteNested(w, number, [&] { WriteDateTimeBody(w, value); });
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::TimeSpan>) {
        WriteNested(w, number, [&] { WriteTimeSpanBody(w, value); });
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::Decimal>) {
        WriteNested(w, number, [&] { WriteDecimalBody(w, value); });
    } else if constexpr (RecordModel::IsOptional<V>::value) {
        if (value) WriteField(w, number, *value, flags);
    } else if constexpr (IsBytes<V>) {
        if (!value) return;
        w.WriteTag(number, WireType::LengthDelimited);
        w.WriteLengthDelimited(value->data(), value->size());
    } else if constexpr (IsShared<V>::value) {
        using E = std::remove_const_t<typename IsShared<V>::Element>;
        if (!value) return;
        if constexpr (RecordType<E>) {
            WriteNested(w, number, [&] { WriteRecord<E>(*value, w); });
        } else if constexpr (CollectionTraits<E>::IsCollection) {
            // The element type by name: a bool array's elements are bit proxies.
            using Element = typename CollectionTraits<E>::Element;
            for (const Element& element : *value) WriteElement(w, number, element, flags, CollectionTraits<E>::IsArray);
        } else if constexpr (MapTraits<E>::IsMap) {
            for (const auto& entry : *value)
                WriteNested(w, number, [&] { WriteEntry(w, entry.first, entry.second, flags); });
        } else {
            static_assert(sizeof(E) == 0, "no wire form for this shared value");
        }
    } else {
        static_assert(sizeof(V) == 0, "no wire form for this field type");
    }
}

// `fresh` tells whether this read already replaced an array or byte array by
// its own copy (arrays are never filled in place: a read makes a new one).
template <class V>
void ReadField(ProtoReader& r, V& value, uint32_t flags, bool& fresh) {
    if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
        value = ReadScalar<V>(r, flags);
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::MaskedInt32>) {
        value = ReadScalar<int32_t>(r, flags);
    } else if constexpr (std::is_same_v<V, std::string>) {
        value = r.ReadString();
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::DateTime>) {
        if (r.CurrentWireType() == WireType::Fixed64) {
            // A bare 64-bit value: ticks from the epoch.
            const auto ticks = static_cast<int64_t>(r.ReadFixed64());
            int64_t total;
            if (__builtin_add_overflow(ticks, Duvevoze::Common::DateTime::UnixEpochTicks, &total) || total < 0 ||
                total > Duvevoze::Common::DateTime::MaxTicks)
                r.Fail("Date out of range");
            value = Duvevoze::Common::DateTime(total);
        } else {
            value = ReadNested(r, [&] { return ReadDateTimeBody(r); });
        }
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::TimeSpan>) {
        value = ReadNested(r, [&] { return ReadTimeSpanBody(r); });
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::Decimal>) {
        value = ReadNested(r, [&] { return ReadDecimalBody(r); });
    } else if constexpr (RecordModel::IsOptional<V>::value) {
        typename V::value_type inner = value ? std::move(*value) : typename V::value_type{};
        ReadField(r, inner, flags, fresh);
        value = std::move(inner);
    } else if constexpr (IsBytes<V>) {
        if (!fresh || !value) {
            value = value ? std::make_shared<ArrayOf<uint8_t>>(*value) : std::make_shared<ArrayOf<uint8_t>>();
            fresh = true;
        }
        r.AppendBytes(*value);
    } else if constexpr (IsShared<V>::value) {
        using Held = typename IsShared<V>::Element;
        using E = std::remove_const_t<Held>;
        if constexpr (RecordType<E>) {
            if constexpr (std::is_const_v<Held>) {
                // A shared, unchangeable record: merge into a copy of it.
                Ptr<E> copy = value ? std::static_pointer_cast<E>(value->CloneRecord()) : nullptr;
                ReadNested(r, [&] { ReadRecord(copy, r); });
                value = copy;
            } else {
                ReadNested(r, [&] { ReadRecord(value, r); });
            }
        } else if constexpr (CollectionTraits<E>::IsCollection) {
            using Element = typename CollectionTraits<E>::Element;
            if constexpr (CollectionTraits<E>::IsArray) {
                if (!fresh || !value) {
                    value = value ? std::make_shared<E>(*value) : std::make_shared<E>();
                    fresh = true;
                }
            } else if (!value) {
                value = std::make_shared<E>();
            }
            ReadElementsInto<Element>(r, *value, flags);
        } else if constexpr (MapTraits<E>::IsMap) {
            using K = typename MapTraits<E>::Key;
            using MV = typename MapTraits<E>::Value;
            if (!value) value = std::make_shared<E>();
            bool haveKey = false;
            auto entry = ReadNested(r, [&] {
                K key{};
                MV mapped{};
                bool freshKey = false, freshValue = false;
                while (uint32_t field = r.ReadFieldHeader()) {
                    if (field == 1) {
                        ReadField(r, key, flags, freshKey);
                        haveKey = true;
                    } else if (field == 2) {
                        ReadField(r, mapped, flags, freshValue);
                    } else {
                        r.SkipField();
                    }
                }
                return std::pair<K, MV>(std::move(key), std::move(mapped));
            });
            if constexpr (IsStringKey<K>) {
                if (!haveKey) r.Fail("A dictionary entry has no key");
            } else if constexpr (std::is_enum_v<K>) {
                // Without field 1 the key is 0, which a strict enumeration
                // may not name: such an entry could never be written back.
                if (!haveKey) (void)CheckedEnumNumber(entry.first, flags);
            }
            if (!value->emplace(std::move(entry.first), std::move(entry.second)).second)
                r.Fail("A dictionary entry repeats a key already present");
        } else {
            static_assert(sizeof(E) == 0, "no wire form for this shared value");
        }
    } else {
        static_assert(sizeof(V) == 0, "no wire form for this field type");
    }
}

// ---- records ---------------------------------------------------------------

template <RecordType T>
void WriteFields(const T& record, ProtoWriter& w) {
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                using F = std::remove_cvref_t<decltype(f)>;
                if (f.Number <= 0 || !CanGetField(f)) return;
                const auto& owner = static_cast<const typename F::OwnerType&>(record);
                if constexpr (IsPropertyField<F>) {
                    const auto value = f.Get(owner);
                    WriteField(w, static_cast<uint32_t>(f.Number), value, f.Flags);
                } else {
                    WriteField(w, static_cast<uint32_t>(f.Number), f.Get(owner), f.Flags);
                }
            };
            (void)one;
            (one(field), ...);
        },
        FieldsOf<T>);
}

template <RecordType T>
void WriteRecord(const T& record, ProtoWriter& w) {
    if (record.template IsExactly<T>()) return WriteFields(record, w);
    // A sub-type that travels inside its base's message: its whole message
    // first, under its field number, then the base's own fields.
    bool written = false;
    std::apply(
        [&](const auto&... sub) {
            auto one = [&](const auto& s) {
                using D = typename std::remove_cvref_t<decltype(s)>::Type;
                if (written || !record.template IsExactly<D>()) return;
                WriteNested(w, static_cast<uint32_t>(s.Number), [&] { WriteFields(static_cast<const D&>(record), w); });
                WriteFields(record, w);
                written = true;
            };
            (void)one;
            (one(sub), ...);
        },
        RecordModel::SubTypesOf<T>());
    if (!written)
        throw UnexpectedSubTypeException("Unexpected sub-type: " + record.GetRecordType().Name + " where " +
                                         RecordModel::TypeNameOf<T>() + " is mapped");
}

// The per-read state of one field: arrays replaced yet, and the value of a
// property gathered over the whole message and set once at its end.
template <class F>
struct FieldReadState {
    bool Fresh = false;
};
template <class F>
    requires IsPropertyField<F>
struct FieldReadState<F> {
    bool Fresh = false;
    std::optional<FieldValue<F>> Pending;
};

template <class Tuple>
struct ReadStateOf;
template <class... F>
struct ReadStateOf<std::tuple<F...>> {
    using Type = std::tuple<FieldReadState<F>...>;
};

template <RecordType T>
void EnsureInstance(Ptr<T>& instance) {
    if (!instance) instance = CreateInstance<T>();
}

// Handles field `number` if T (or one of its sub-types) maps it; false otherwise.
template <RecordType T, class State>
bool ReadKnownField(Ptr<T>& instance, ProtoReader& r, uint32_t number, State& state) {
    bool handled = false;
    [&]<size_t... I>(std::index_sequence<I...>) {
        auto one = [&]<size_t Index>(std::integral_constant<size_t, Index>) {
            const auto& f = std::get<Index>(FieldsOf<T>);
            using F = std::remove_cvref_t<decltype(f)>;
            if (handled || f.Number <= 0 || static_cast<uint32_t>(f.Number) != number || !CanSetField(f)) return;
            handled = true;
            auto& st = std::get<Index>(state);
            auto& owner = static_cast<typename F::OwnerType&>(*instance);
            if constexpr (IsPropertyField<F>) {
                if (!st.Pending) st.Pending = CanGetField(f) ? f.Get(owner) : FieldValue<F>{};
                ReadField(r, *st.Pending, f.Flags, st.Fresh);
            } else {
                ReadField(r, f.Ref(owner), f.Flags, st.Fresh);
            }
        };
        (void)one;
        (one(std::integral_constant<size_t, I>{}), ...);
    }(std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(FieldsOf<T>)>>>{});
    if (handled) return true;

    std::apply(
        [&](const auto&... sub) {
            auto one = [&](const auto& s) {
                using D = typename std::remove_cvref_t<decltype(s)>::Type;
                if (handled || static_cast<uint32_t>(s.Number) != number) return;
                handled = true;
                Ptr<D> derived = std::dynamic_pointer_cast<D>(instance);
                if (!derived) {
                    // Becomes the sub-type, keeping every value read so far.
                    derived = CreateInstance<D>();
                    static_cast<T&>(*derived) = *instance;
                }
                ReadNested(r, [&] { ReadRecord(derived, r); });
                instance = derived;
            };
            (void)one;
            (one(sub), ...);
        },
        RecordModel::SubTypesOf<T>());
    return handled;
}

template <RecordType T, class State>
void SetPendingProperties(T& record, ProtoReader& r, State& state) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        auto one = [&]<size_t Index>(std::integral_constant<size_t, Index>) {
            const auto& f = std::get<Index>(FieldsOf<T>);
            using F = std::remove_cvref_t<decltype(f)>;
            if constexpr (IsPropertyField<F>) {
                auto& st = std::get<Index>(state);
                if (!st.Pending) return;
                try {
                    f.Set(static_cast<typename F::OwnerType&>(record), std::move(*st.Pending));
                } catch (const SerializationException&) {
                    throw;
                } catch (const std::exception& e) {
                    r.Fail(std::string("Field ") + std::string(f.Name) + " refused its value: " + e.what());
                }
            }
        };
        (void)one;
        (one(std::integral_constant<size_t, I>{}), ...);
    }(std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(FieldsOf<T>)>>>{});
}

template <RecordType T>
void ReadRecord(Ptr<T>& instance, ProtoReader& r) {
    typename ReadStateOf<std::remove_cvref_t<decltype(FieldsOf<T>)>>::Type state{};
    while (uint32_t number = r.ReadFieldHeader()) {
        EnsureInstance(instance);
        if (!ReadKnownField(instance, r, number, state)) r.SkipField();
    }
    EnsureInstance(instance);
    SetPendingProperties(*instance, r, state);
}

}  // namespace Codec

using Codec::ReadRecord;
using Codec::WriteRecord;

}  // namespace Zidavo::Client::Wire
