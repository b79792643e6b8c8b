/*
 * Drives one record type through libprotobuf and back, checking the bytes and the values at each
 * step. A table row holds CrossCheck<T> as a plain function pointer; that function passes one
 * record and one message through Filler, Comparer and Changer in turn. All three walk the record's
 * field table, take the fields Travels accepts and choose a branch by the C++ type at compile
 * time, so a value type Filler has no branch for stops the build. The message is changed in place,
 * so the first comparison has to run before Changer and the later ones after it. Without
 * DICE_WIRE_PROTO the header is empty.
 */
#pragma once
// The generic cross-check of a record's wire form against libprotobuf's
// generated code for an independent proto2 description of it
// (tests/wire/proto/*.proto). One driver serves every record:
//
//   1. fill the record from its field table with distinct values of every
//      kind (negative ints, the largest uint64, UTF-8 text, nested records,
//      two-element lists and maps, dates and spans at each scale, scaled
//      decimals);
//   2. write it with the model, parse the bytes with libprotobuf, compare
//      field by field through reflection (by name; the numbers must agree,
//      and the schema may hold no field the record lacks), and check that
//      libprotobuf writes the same bytes;
//   3. change every field through reflection, read libprotobuf's bytes back
//      through the model, compare again, and check the model writes them
//      back unchanged.
//
// A later wire issue adds its messages to a .proto file of its own in
// tests/wire/proto/ and one row per record to a table (see
// PlatformCrossCheckTest.cpp):
//
//   #include "tests/wire/proto/platform_check.pb.h"
//   namespace WireCheck {
//   DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::UserPicture);
//   DICE_CROSS_CHECK_ROWS(Platform, CrossCheckRow::Of<UserPicture>("UserPicture"), ...);
//   }
//
// Rules proto2 cannot express (field 100 first, strict enumerations, date
// markers, bool 0/1, map key errors, constructor defaults) stay golden rows.
#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/model/Model.h"
#include "tests/wire/RecordsOwnCode.h"
#include "wire/model/EnumRules.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"
#include "wire/model/RecordCodec.h"
#include "wire/model/Serializers.h"

namespace WireCheck {

namespace pbuf = google::protobuf;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::Decimal;
using Duvevoze::Common::TimeSpan;

// The trailing dot is part of it: CrossCheck appends the bare message name to get the full one,
// such as dice.wirecheck.UserPicture.
inline constexpr std::string_view SchemaPackage = "dice.wirecheck.";

// ---- kinds ------------------------------------------------------------------

template <class T> struct SharedOf : std::false_type {};
// Element drops const, so a pointer to a const record can still be filled through a make_shared of
// the plain type. The primary template has no Element, so it may be named only under an `if
// constexpr` that has tested the value.
template <class T> struct SharedOf<std::shared_ptr<T>> : std::true_type { using Element = std::remove_const_t<T>; };

template <class T> struct SeqOf : std::false_type {};
template <class T> struct SeqOf<RecordModel::ListOf<T>> : std::true_type { using Element = T; static constexpr bool IsSet = false; };
template <class T> struct SeqOf<RecordModel::ArrayOf<T>> : std::true_type { using Element = T; static constexpr bool IsSet = false; };
// Sets are told apart because they are filled with insert; in Comparer and Changer they take the
// same path as lists.
template <class T> struct SeqOf<RecordModel::SetOf<T>> : std::true_type { using Element = T; static constexpr bool IsSet = true; };

template <class T> struct MapKind : std::false_type {};
// Key and Value are the C++ types on both sides of an entry; on the wire they are fields 1 and 2
// of a sub-message.
template <class K, class V> struct MapKind<RecordModel::MapOf<K, V>> : std::true_type { using Key = K; using Value = V; };

// Bytes has to be tested ahead of SharedOf, or excluded from it, wherever both are asked: it
// travels as one bytes field, and the sequence branch would treat it as a repeated field of
// numbers.
template <class V>
inline constexpr bool IsBytes = std::is_same_v<V, RecordModel::Bytes>;

// Filler, Comparer and Changer share this filter and must agree on it, or a field would be filled
// and never compared. The Computed flag does not decide: a property flagged so still counts when
// it has both accessors.
template <class F>
bool Travels(const F& f) {
    using RecordModel::FieldFlags::Computed;
    if (f.Number <= 0) return false;
    // A property needs both ways: Filler sets it and Comparer gets it.
    if constexpr (std::remove_cvref_t<F>::IsProperty) return f.CanGet() && f.CanSet();
    (void)Computed;
    return true;
}

template <class F>
using ValueOf = typename std::remove_cvref_t<F>::ValueType;

// ---- 1. distinct values of every kind ----------------------------------------

class Filler {
public:
    // One counter serves the whole record, nested ones included, and starts at 1. A value
    // therefore depends on how many were made before it, and adding a field shifts those that
    // follow.
    int Next() { return ++_n; }

    // Every call takes a number, wrappers too: an optional int made first uses 1 for itself and
    // gives its content 2. The flags of the field are handed down to elements, keys and mapped
    // values, so a strict enumeration stays strict inside a list.
    template <class V>
    V Make(int depth, uint32_t flags) {
        const int n = Next();
        if constexpr (std::is_same_v<V, bool>) {
            return true;
        } else if constexpr (std::is_enum_v<V>) {
            if constexpr (RecordModel::DiceEnum<V>) {
                // A computed view of a stored enumeration (a game's status
                // as its plain number) holds what the stored field may hold.
                if (Zidavo::Client::Wire::IsStrictFor<V>(flags) || (flags & RecordModel::FieldFlags::Computed)) {
                    const auto entries = RecordModel::EnumEntries<V>();
                    // Declared members only, cycling, so a map gets distinct keys.
                    return entries[static_cast<size_t>(n) % entries.size()].Value;
                }
            }
            // The first number gives -3, so neither 0 nor -1 comes out. Changer relies on that,
            // because the complement of -1 would be 0.
            return static_cast<V>(-(n + 2));  // an undeclared negative number passes through
        } else if constexpr (std::is_same_v<V, uint64_t>) {
            // Number 1 gives UINT64_MAX, number 2 one less: values no signed 64-bit type could
            // hold.
            return UINT64_MAX - static_cast<uint64_t>(n - 1);
        } else if constexpr (std::is_same_v<V, int64_t>) {
            return INT64_MIN + n;
        } else if constexpr (std::is_same_v<V, uint8_t>) {
            // Starts at 0x7E and reaches 0x80 at number 3, crossing from one-byte to two-byte
            // varints; the cast wraps after 0xFF.
            return static_cast<uint8_t>(0x7D + n);
        } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
            return static_cast<V>(-(n * 37 + 1));
        } else if constexpr (std::is_integral_v<V>) {
            return static_cast<V>(n * 1000 + 7);
        } else if constexpr (std::is_floating_point_v<V>) {
            // 0.375 is exact in binary, so -1.375 survives a float field and Comparer can test for
            // equality without a tolerance.
            return static_cast<V>(-n - 0.375);
        } else if constexpr (std::is_same_v<V, std::string>) {
            return "\xC3\xA9t\xC3\xA9-\xE2\x9C\x93" + std::to_string(n);  // "été-✓n"
        } else if constexpr (std::is_same_v<V, RecordModel::Text>) {
            return Make<std::string>(depth, flags);
        } else if constexpr (RecordModel::IsOptional<V>::value) {
            // Optionals are always given a value, so an absent one does not occur in a filled
            // record.
            return Make<typename V::value_type>(depth, flags);
        } else if constexpr (std::is_same_v<V, DateTime>) {
            // Each scale in turn, before and after the epoch, and the largest date.
            static constexpr int64_t Units[] = {TimeSpan::TicksPerDay, TimeSpan::TicksPerHour, TimeSpan::TicksPerMinute,
                                                TimeSpan::TicksPerSecond, TimeSpan::TicksPerMillisecond, 1};
            // Picks 0 to 5 index Units and 6 is the marker. Number 8 gives pick 1 and a positive
            // sign: 4009 hours after the epoch, which is 167 days and 1 hour and so has to travel
            // in hours.
            const int pick = n % 7;
            if (pick == 6) return DateTime::MaxValue();
            const int64_t sign = (n % 2) ? -1 : 1;
            return DateTime(DateTime::UnixEpochTicks + sign * Units[pick] * (4001 + n));
        } else if constexpr (std::is_same_v<V, TimeSpan>) {
            static constexpr int64_t Units[] = {TimeSpan::TicksPerDay, TimeSpan::TicksPerHour, TimeSpan::TicksPerMinute,
                                                TimeSpan::TicksPerSecond, TimeSpan::TicksPerMillisecond, 1};
            const int pick = n % 7;
            // The smallest span here and the largest date above, so that both marker values, 1 and
            // -1, are covered between the two types.
            if (pick == 6) return TimeSpan::MinValue();
            return TimeSpan(((n % 2) ? -1 : 1) * Units[pick] * (13 + n));
        } else if constexpr (std::is_same_v<V, Decimal>) {
            // Chosen for the parts of the wire form: a negative sign with a scale, all 96 bits
            // set, the largest scale, and a coefficient past 64 bits. The last one is 100 * 2^64 +
            // 25, so its high part is 100 and its low part 25. Each text has to parse, as the
            // result is dereferenced unchecked.
            static constexpr const char* Texts[] = {"-12.5000", "79228162514264337593543950335",
                                                    "0.0000000000000000000000000001", "-18446744073709551616.25"};
            return *Decimal::Parse(Texts[n % 4]);
        } else if constexpr (IsBytes<V>) {
            // A zero byte would cut short anything that treats the array as a C string, and 0xFF
            // is not valid UTF-8.
            return RecordModel::MakeArray<uint8_t>({0x00, 0xFF, static_cast<uint8_t>(n)});
        } else if constexpr (SharedOf<V>::value) {
            using E = typename SharedOf<V>::Element;
            if constexpr (RecordModel::RecordType<E>) {
                // Ends the recursion for records that contain themselves: the root is at depth 0,
                // and a record at depth 3 gets null for its nested records.
                if (depth >= 3) return nullptr;
                auto nested = std::make_shared<E>();
                FillRecord(*nested, depth + 1);
                return nested;
            } else if constexpr (SeqOf<E>::value) {
                using El = typename SeqOf<E>::Element;
                // At the depth limit the whole list is null instead of a list of null elements,
                // which have no form in a repeated field and which Comparer refuses.
                if constexpr (SharedOf<El>::value && !IsBytes<El>) {
                    if (depth >= 3) return nullptr;
                }
                auto seq = std::make_shared<E>();
                for (int i = 0; i < 2; ++i) {
                    if constexpr (SeqOf<E>::IsSet) seq->insert(Make<El>(depth, flags));
                    else seq->push_back(Make<El>(depth, flags));
                }
                return seq;
            } else if constexpr (MapKind<E>::value) {
                auto map = std::make_shared<E>();
                for (int i = 0; i < 2; ++i) {
                    // Made in a statement of its own so that the key draws its number before the
                    // value; as two arguments of one call their order would be unspecified.
                    auto key = Make<typename MapKind<E>::Key>(depth, flags);
                    map->emplace(std::move(key), Make<typename MapKind<E>::Value>(depth, flags));
                }
                return map;
            } else {
                // The condition depends on E, so it fails only when this branch is instantiated,
                // and the build then names the type that has no filler.
                static_assert(sizeof(E) == 0, "no filler for this shared value");
            }
        } else if constexpr (std::is_same_v<V, std::any>) {
            // Left empty, as Comparer and Changer pass over such a field.
            return std::any{};
        } else {
            static_assert(sizeof(V) == 0, "no filler for this value");
        }
    }

    template <class R>
    void FillRecord(R& record, int depth) {
        RecordModel::ForEachFieldDescriptor<R>([&](const auto& f) {
            if (!Travels(f)) return;
            using Owner = typename std::remove_cvref_t<decltype(f)>::OwnerType;
            // The descriptor may belong to a base class of R, so the record is handed over as the
            // class that declares the field.
            f.Set(static_cast<Owner&>(record), Make<ValueOf<decltype(f)>>(depth, f.Flags));
        });
    }

private:
    int _n = 0;
};

// ---- 2. comparison through reflection ------------------------------------------

// One value of a message field: the field itself, or element `Index` of a
// repeated one.
struct Slot {
    // The slot only refers to the message and must not outlive it. Index -1 stands for a singular
    // field and selects the plain getters; reflection does not accept those on a repeated field,
    // nor the indexed ones on a singular field.
    const pbuf::Message& Message;
    const pbuf::FieldDescriptor* Field;
    int Index = -1;

    const pbuf::Reflection& R() const { return *Message.GetReflection(); }
    // Widening to int64 keeps every value of these three types. A uint64 would not fit and has its
    // own reader; a schema field declared as a proto enum ends in the default branch and fails, so
    // enumerations are described as integers.
    int64_t Int() const {
        switch (Field->cpp_type()) {
            case pbuf::FieldDescriptor::CPPTYPE_INT32:
                return Index < 0 ? R().GetInt32(Message, Field) : R().GetRepeatedInt32(Message, Field, Index);
            case pbuf::FieldDescriptor::CPPTYPE_INT64:
                return Index < 0 ? R().GetInt64(Message, Field) : R().GetRepeatedInt64(Message, Field, Index);
            case pbuf::FieldDescriptor::CPPTYPE_UINT32:
                return Index < 0 ? R().GetUInt32(Message, Field) : R().GetRepeatedUInt32(Message, Field, Index);
            default: ADD_FAILURE() << Field->full_name() << " is not a signed or 32-bit integer"; return 0;
        }
    }
    uint64_t UInt64() const {
        EXPECT_EQ(Field->cpp_type(), pbuf::FieldDescriptor::CPPTYPE_UINT64) << Field->full_name();
        return Index < 0 ? R().GetUInt64(Message, Field) : R().GetRepeatedUInt64(Message, Field, Index);
    }
    bool Bool() const {
        EXPECT_EQ(Field->cpp_type(), pbuf::FieldDescriptor::CPPTYPE_BOOL) << Field->full_name();
        return Index < 0 ? R().GetBool(Message, Field) : R().GetRepeatedBool(Message, Field, Index);
    }
    double Double() const {
        // A float widens to double without loss, so both widths share one comparison.
        if (Field->cpp_type() == pbuf::FieldDescriptor::CPPTYPE_FLOAT)
            return Index < 0 ? R().GetFloat(Message, Field) : R().GetRepeatedFloat(Message, Field, Index);
        EXPECT_EQ(Field->cpp_type(), pbuf::FieldDescriptor::CPPTYPE_DOUBLE) << Field->full_name();
        return Index < 0 ? R().GetDouble(Message, Field) : R().GetRepeatedDouble(Message, Field, Index);
    }
    std::string String() const {
        // CPPTYPE_STRING covers string and bytes fields alike, so text and byte arrays both come
        // through here.
        EXPECT_EQ(Field->cpp_type(), pbuf::FieldDescriptor::CPPTYPE_STRING) << Field->full_name();
        return Index < 0 ? R().GetString(Message, Field) : R().GetRepeatedString(Message, Field, Index);
    }
    const pbuf::Message& Sub() const {
        // For an unset singular field this is the default instance, whose fields read as their
        // defaults.
        return Index < 0 ? R().GetMessage(Message, Field) : R().GetRepeatedMessage(Message, Field, Index);
    }
};

// The date-time and time-span sub-message, read independently of the model:
// value x unit ticks from the epoch, unit 15 the markers.
struct TimeParts {
    int64_t Value = 0;
    uint32_t Scale = 0;
    // Records presence, not a value: a kind written as 0 still counts as written.
    bool HasKind = false;
};
// Fields are found by number, so their names in the schema do not matter, but the sub-message has
// to declare 1, 2 and 3, since the lookups are used unchecked.
inline TimeParts ReadTime(const pbuf::Message& m) {
    const auto* d = m.GetDescriptor();
    const auto& r = *m.GetReflection();
    TimeParts t;
    t.Value = r.GetInt64(m, d->FindFieldByNumber(1));
    t.Scale = r.GetUInt32(m, d->FindFieldByNumber(2));
    t.HasKind = r.HasField(m, d->FindFieldByNumber(3));
    return t;
}
// Scale 15 is a marker without a length, so callers deal with it before they ask. After a failure
// the result is 1, which lets the caller's multiplication go on.
inline int64_t UnitTicks(uint32_t scale) {
    switch (scale) {
        case 0: return TimeSpan::TicksPerDay;
        case 1: return TimeSpan::TicksPerHour;
        case 2: return TimeSpan::TicksPerMinute;
        case 3: return TimeSpan::TicksPerSecond;
        case 4: return TimeSpan::TicksPerMillisecond;
        case 5: return 1;
        default: ADD_FAILURE() << "unit " << scale; return 1;
    }
}
// The largest unit that divides `distance` exactly (0 = days).
inline uint32_t ExpectedScale(int64_t distance) {
    // Tried from the largest unit down: 36 hours is no whole number of days but is one of hours,
    // giving 1. A distance of 0 divides by everything and gives 0, and a negative one works the
    // same, since an exact division leaves 0 whatever the sign.
    for (uint32_t s = 0; s < 5; ++s)
        if (distance % UnitTicks(s) == 0) return s;
    return 5;
}

// Walks record and message side by side and changes neither. ASSERT returns only from the method
// it stands in, so a field that fails its presence check is skipped while the comparison goes on
// with the next; the path in each message says which field it was.
class Comparer {
public:
    explicit Comparer(std::string path) : _path(std::move(path)) {}

    template <class R>
    void Record(const R& record, const pbuf::Message& m) {
        const auto* d = m.GetDescriptor();
        // Names met in the record's table, kept for the reverse check below, which looks for
        // schema fields the table lacks.
        std::set<std::string> known;
        RecordModel::ForEachFieldDescriptor<R>([&](const auto& f) {
            if (!Travels(f)) return;
            known.insert(std::string(f.Name));
            const auto* fd = d->FindFieldByName(std::string(f.Name));
            if (!fd) {
                ADD_FAILURE() << _path << ": the schema " << d->full_name() << " has no field " << f.Name;
                // Leaves the lambda only; the remaining fields are still compared.
                return;
            }
            EXPECT_EQ(fd->number(), f.Number) << _path << "." << f.Name << ": field numbers differ";
            using Owner = typename std::remove_cvref_t<decltype(f)>::OwnerType;
            // Each field gets a comparer with a longer path, so nested failures read like
            // Message.Field.Inner, without a path to restore afterwards.
            Comparer inner(_path + "." + std::string(f.Name));
            inner.Field<ValueOf<decltype(f)>>(f.Get(static_cast<const Owner&>(record)), m, fd, f.Flags);
        });
        // Sub-types nested at a number of the base (field 100 of Error) are
        // the schema's only fields beyond the record's own.
        std::set<int> subNumbers;
        // Folds over the tuple of sub-types and collects each one's number; a record without
        // sub-types leaves the set empty.
        std::apply([&](const auto&... s) { (subNumbers.insert(s.Number), ...); }, RecordModel::SubTypesOf<R>());
        for (int i = 0; i < d->field_count(); ++i) {
            const auto* fd = d->field(i);
            if (!known.count(std::string(fd->name())) && !subNumbers.count(fd->number()))
                ADD_FAILURE() << _path << ": the schema's field " << fd->name() << " = " << fd->number()
                              << " is not in the record's table";
        }
        // A field written with a number the schema lacks, or with another wire type than it
        // declares, lands in the unknown set when parsed. Nested records come through this method
        // too, so each has its own check.
        EXPECT_TRUE(m.GetReflection()->GetUnknownFields(m).empty()) << _path << ": fields outside the schema";
    }

    // Settles presence or element count first and leaves the content to Value. Map keys and mapped
    // values come back in here as fields 1 and 2 of their entry.
    template <class V>
    void Field(const V& value, const pbuf::Message& m, const pbuf::FieldDescriptor* fd, uint32_t flags) {
        const auto& r = *m.GetReflection();
        if constexpr (SharedOf<V>::value && !IsBytes<V>) {
            using E = typename SharedOf<V>::Element;
            if constexpr (RecordModel::RecordType<E>) {
                // Null has to mean absent and non-null present, even for a nested record that
                // holds nothing and is written with length 0.
                ASSERT_EQ(r.HasField(m, fd), value != nullptr) << _path;
                if (value) Record<E>(*value, r.GetMessage(m, fd));
            } else if constexpr (SeqOf<E>::value) {
                const int count = r.FieldSize(m, fd);
                // A repeated field has no presence of its own, so a null list and an empty one
                // both compare as 0 elements. The ASSERT also keeps the indexes below inside the
                // message.
                ASSERT_EQ(count, value ? static_cast<int>(value->size()) : 0) << _path;
                int i = 0;
                if (value)
                    for (const auto& element : *value) Value(element, Slot{m, fd, i++}, flags);
            } else if constexpr (MapKind<E>::value) {
                const int count = r.FieldSize(m, fd);
                ASSERT_EQ(count, value ? static_cast<int>(value->size()) : 0) << _path;
                int i = 0;
                if (value)
                    for (const auto& [key, mapped] : *value) {
                        // Entries are paired by position, not looked up by key, so the map's
                        // iteration order has to be the order in which they were written.
                        const auto& entry = r.GetRepeatedMessage(m, fd, i++);
                        const auto* ed = entry.GetDescriptor();
                        Comparer k(_path + "[key]"), v(_path + "[value]");
                        k.Field(key, entry, ed->FindFieldByNumber(1), flags);
                        v.Field(mapped, entry, ed->FindFieldByNumber(2), flags);
                    }
            }
        } else if constexpr (std::is_same_v<V, RecordModel::Text> || RecordModel::IsOptional<V>::value) {
            ASSERT_EQ(r.HasField(m, fd), value.has_value()) << _path;
            if (value) Value(*value, Slot{m, fd}, flags);
        } else if constexpr (IsBytes<V>) {
            // An empty array is not null, so it has to be present with length 0.
            ASSERT_EQ(r.HasField(m, fd), value != nullptr) << _path;
            if (value) Value(value, Slot{m, fd}, flags);
        } else if constexpr (std::is_same_v<V, std::any>) {
        } else {
            // Value forms are always written, except zeros of a SkipZero field.
            bool zero = false;
            // Only numbers, bools and enumerations can count as zero; dates, spans and decimals
            // are expected on the wire whatever they hold.
            if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) zero = value == V{};
            const bool expected = !(zero && (flags & RecordModel::FieldFlags::SkipZero));
            ASSERT_EQ(r.HasField(m, fd), expected) << _path;
            // Also runs when the field is rightly absent: the getter then returns the schema's
            // default, which has to equal the zero in the record.
            Value(value, Slot{m, fd}, flags);
        }
    }

    // The order of the branches matters: bool and uint64_t are integral types too and would be
    // read through Int if the general branch came first.
    template <class E>
    void Value(const E& value, const Slot& s, uint32_t flags) {
        if constexpr (std::is_same_v<E, bool>) {
            EXPECT_EQ(s.Bool(), value) << _path;
        } else if constexpr (std::is_enum_v<E>) {
            // Compared as plain numbers, so a value outside the declared members, such as -3, is
            // checked like the others.
            EXPECT_EQ(s.Int(), static_cast<int64_t>(value)) << _path;
        } else if constexpr (std::is_same_v<E, uint64_t>) {
            EXPECT_EQ(s.UInt64(), value) << _path;
        } else if constexpr (std::is_integral_v<E>) {
            EXPECT_EQ(s.Int(), static_cast<int64_t>(value)) << _path;
        } else if constexpr (std::is_floating_point_v<E>) {
            EXPECT_EQ(s.Double(), static_cast<double>(value)) << _path;
        } else if constexpr (std::is_same_v<E, std::string>) {
            EXPECT_EQ(s.String(), value) << _path;
        } else if constexpr (RecordModel::IsOptional<E>::value) {
            // An element of a repeated field cannot be absent, so an empty optional has nothing to
            // be compared with.
            ASSERT_TRUE(value.has_value()) << _path;
            Value(*value, s, flags);
        } else if constexpr (IsBytes<E>) {
            EXPECT_EQ(s.String(), std::string(value->begin(), value->end())) << _path;
        } else if constexpr (std::is_same_v<E, DateTime>) {
            const TimeParts t = ReadTime(s.Sub());
            EXPECT_FALSE(t.HasKind) << _path << ": dates travel without their kind";
            // The two extreme dates are markers and not distances: unit 15 with 1 for the largest
            // and -1 for the smallest. The return matters, because UnitTicks has no length for
            // unit 15.
            if (value == DateTime::MaxValue() || value == DateTime::MinValue()) {
                EXPECT_EQ(t.Scale, 15u) << _path;
                EXPECT_EQ(t.Value, value == DateTime::MaxValue() ? 1 : -1) << _path;
                return;
            }
            const int64_t distance = value.Ticks() - DateTime::UnixEpochTicks;
            EXPECT_EQ(t.Scale, ExpectedScale(distance)) << _path;
            // Scale and product are checked separately, as 24 hours and 1 day give the same
            // product but only the day is the expected form. For 4009 hours the message holds
            // value 4009 and scale 1.
            EXPECT_EQ(t.Value * UnitTicks(t.Scale), distance) << _path;
        } else if constexpr (std::is_same_v<E, TimeSpan>) {
            const TimeParts t = ReadTime(s.Sub());
            if (value == TimeSpan::MaxValue() || value == TimeSpan::MinValue()) {
                EXPECT_EQ(t.Scale, 15u) << _path;
                EXPECT_EQ(t.Value, value == TimeSpan::MaxValue() ? 1 : -1) << _path;
                return;
            }
            EXPECT_EQ(t.Scale, ExpectedScale(value.Ticks())) << _path;
            EXPECT_EQ(t.Value * UnitTicks(t.Scale), value.Ticks()) << _path;
        } else if constexpr (std::is_same_v<E, Decimal>) {
            const auto& m = s.Sub();
            const auto* d = m.GetDescriptor();
            const auto& r = *m.GetReflection();
            EXPECT_EQ(r.GetUInt64(m, d->FindFieldByNumber(1)), value.Low()) << _path;
            EXPECT_EQ(r.GetUInt32(m, d->FindFieldByNumber(2)), value.High()) << _path;
            // The sign is the lowest bit and the scale sits above it: scale 4 and negative gives 4
            // * 2 + 1 = 9. A zero is expected to carry neither.
            const uint32_t signScale = value.IsZero() ? 0u : value.Scale() * 2u + (value.IsNegative() ? 1u : 0u);
            EXPECT_EQ(r.GetUInt32(m, d->FindFieldByNumber(3)), signScale) << _path;
        } else if constexpr (SharedOf<E>::value) {
            using R = typename SharedOf<E>::Element;
            if constexpr (RecordModel::RecordType<R>) {
                ASSERT_NE(value, nullptr) << _path;
                Record<R>(*value, s.Sub());
            } else {
                static_assert(sizeof(R) == 0, "no comparison for this element");
            }
        } else {
            static_assert(sizeof(E) == 0, "no comparison for this value");
        }
    }

private:
    std::string _path;
};

// ---- 3. changes through reflection ----------------------------------------------

class Changer {
public:
    template <class R>
    void Record(pbuf::Message& m) {
        const auto* d = m.GetDescriptor();
        RecordModel::ForEachFieldDescriptor<R>([&](const auto& f) {
            if (!Travels(f)) return;
            const auto* fd = d->FindFieldByName(std::string(f.Name));
            if (!fd) return;  // reported by the comparison
            Field<ValueOf<decltype(f)>>(m, fd, f.Flags);
        });
    }

    template <class V>
    void Field(pbuf::Message& m, const pbuf::FieldDescriptor* fd, uint32_t flags) {
        const auto& r = *m.GetReflection();
        if constexpr (SharedOf<V>::value && !IsBytes<V>) {
            using E = typename SharedOf<V>::Element;
            if constexpr (RecordModel::RecordType<E>) {
                // MutableMessage creates a sub-message that is missing, so the presence test comes
                // first: without it a null record would turn into an empty one, and a record that
                // contains itself would be entered without end.
                if (r.HasField(m, fd)) Record<E>(*r.MutableMessage(&m, fd));
            } else if constexpr (SeqOf<E>::value) {
                using El = typename SeqOf<E>::Element;
                // Taken before the append, so the loop touches only the original elements and
                // `count` is afterwards the index of the added one.
                const int count = r.FieldSize(m, fd);
                for (int i = 0; i < count; ++i) Element<El>(m, fd, i, flags);
                // One more element after the changed ones (the last, changed
                // once more: for a set it sorts after the others).
                if (count > 0) {
                    // Lists of records keep their length. For text ending in 3, the last element
                    // becomes "3+ü" and the appended copy "3+ü+ü", which sorts after it because
                    // the shorter one is its prefix.
                    if constexpr (!SharedOf<El>::value || IsBytes<El>) {
                        AppendCopyOfLast(m, fd);
                        Element<El>(m, fd, count, flags);
                    }
                }
            } else if constexpr (MapKind<E>::value) {
                // Values only: the keys keep their order and stay unique.
                for (int i = 0; i < r.FieldSize(m, fd); ++i) {
                    auto* entry = r.MutableRepeatedMessage(&m, fd, i);
                    const auto* vfd = entry->GetDescriptor()->FindFieldByNumber(2);
                    // A mapped value may itself be a list, and HasField is not allowed on a
                    // repeated field, so is_repeated is asked first.
                    if (vfd->is_repeated() || entry->GetReflection()->HasField(*entry, vfd))
                        Field<typename MapKind<E>::Value>(*entry, vfd, flags);
                }
            }
        } else if constexpr (std::is_same_v<V, RecordModel::Text>) {
            if (r.HasField(m, fd)) Element<std::string>(m, fd, -1, flags);
        } else if constexpr (RecordModel::IsOptional<V>::value) {
            if (r.HasField(m, fd)) Element<typename V::value_type>(m, fd, -1, flags);
        } else if constexpr (std::is_same_v<V, std::any>) {
        } else {
            // An optional field that was left out, such as a skipped zero, stays out; a required
            // one is changed in any case.
            if (r.HasField(m, fd) || !fd->is_optional()) Element<V>(m, fd, -1, flags);
        }
    }

    // Index -1 means the field itself, as in Slot. Each branch computes the new value from the
    // current one, read through the slot before it is set.
    template <class E>
    void Element(pbuf::Message& m, const pbuf::FieldDescriptor* fd, int index, uint32_t flags) {
        const auto& r = *m.GetReflection();
        const Slot s{m, fd, index};
        if constexpr (std::is_same_v<E, bool>) {
            SetBool(m, fd, index, !s.Bool());
        } else if constexpr (std::is_enum_v<E>) {
            // The complement never equals its input: -3 becomes 2.
            int64_t next = ~s.Int();
            if constexpr (RecordModel::DiceEnum<E>) {
                if (Zidavo::Client::Wire::IsStrictFor<E>(flags) || (flags & RecordModel::FieldFlags::Computed)) {
                    // Another declared member.
                    const auto entries = RecordModel::EnumEntries<E>();
                    size_t at = 0;
                    while (at < entries.size() && static_cast<int64_t>(entries[at].Value) != s.Int()) ++at;
                    // Steps to the next declared member and wraps from the last to the first; an
                    // enumeration with a single member keeps its value.
                    next = static_cast<int64_t>(entries[(at + 1) % entries.size()].Value);
                }
            }
            SetInt(m, fd, index, next);
        } else if constexpr (std::is_same_v<E, uint64_t>) {
            // The complement of UINT64_MAX is 0, which a SkipZero field would not write back; the
            // lowest bit turns it into 1.
            SetUInt64(m, fd, index, ~s.UInt64() | 1u);
        } else if constexpr (std::is_same_v<E, uint8_t>) {
            // Stays within a byte: 0x7E becomes 0xBF, and 0xC0 wraps to 0x01.
            SetInt(m, fd, index, (s.Int() + 0x41) & 0xFF);
        } else if constexpr (std::is_integral_v<E>) {
            // The cast to E brings the complement back into the field's own range. -38 becomes 37,
            // and an unsigned 32-bit 1007 becomes 4294966288 instead of -1008. A result of 0 is
            // replaced by 3, as a skipped zero would not come back.
            int64_t next = static_cast<int64_t>(static_cast<E>(~s.Int()));
            if (next == 0) next = 3;
            SetInt(m, fd, index, next);
        } else if constexpr (std::is_floating_point_v<E>) {
            // -1.375 becomes -1.75, again exact in binary.
            SetDouble(m, fd, index, s.Double() * 2 + 1);
        } else if constexpr (std::is_same_v<E, std::string> || IsBytes<E>) {
            // The added text is valid UTF-8, as a string field needs; a byte array gets a single
            // byte 1.
            SetString(m, fd, index, s.String() + (IsBytes<E> ? std::string("\x01", 1) : std::string("+\xC3\xBC")));
        } else if constexpr (RecordModel::IsOptional<E>::value) {
            Element<typename E::value_type>(m, fd, index, flags);
        } else if constexpr (std::is_same_v<E, DateTime> || std::is_same_v<E, TimeSpan>) {
            pbuf::Message& t = Sub(m, fd, index);
            const auto* d = t.GetDescriptor();
            const auto& tr = *t.GetReflection();
            const int64_t value = tr.GetInt64(t, d->FindFieldByNumber(1));
            const uint32_t scale = tr.GetUInt32(t, d->FindFieldByNumber(2));
            // Keep the unit the largest exact one: add one of the next larger unit.
            static constexpr int64_t Step[] = {1, 24, 60, 60, 1000, 10000};
            // A marker flips between largest and smallest by its sign. Otherwise the step leaves
            // the remainder by the next unit as it was: 4009 hours plus 24 is 4033, still 1 past a
            // whole day, so hours remain the largest exact unit.
            if (scale == 15) tr.SetInt64(&t, d->FindFieldByNumber(1), -value);
            else tr.SetInt64(&t, d->FindFieldByNumber(1), value + Step[scale]);
        } else if constexpr (std::is_same_v<E, Decimal>) {
            pbuf::Message& dm = Sub(m, fd, index);
            const auto* d = dm.GetDescriptor();
            const auto& dr = *dm.GetReflection();
            const uint64_t low = dr.GetUInt64(dm, d->FindFieldByNumber(1));
            // Only the low 64 bits change, and they never become 0: with a high part of 0 that
            // would make the decimal zero, which is expected without sign and scale.
            dr.SetUInt64(&dm, d->FindFieldByNumber(1), low + 2 == 0 ? 1 : low + 2);
        } else if constexpr (SharedOf<E>::value) {
            using R = typename SharedOf<E>::Element;
            if constexpr (RecordModel::RecordType<R>) Record<R>(Sub(m, fd, index));
        }
        (void)r;
    }

private:
    // Creates a singular sub-message that is missing, so callers that want absent fields left
    // alone test for presence first.
    static pbuf::Message& Sub(pbuf::Message& m, const pbuf::FieldDescriptor* fd, int index) {
        const auto& r = *m.GetReflection();
        return index < 0 ? *r.MutableMessage(&m, fd) : *r.MutableRepeatedMessage(&m, fd, index);
    }
    static void SetBool(pbuf::Message& m, const pbuf::FieldDescriptor* fd, int i, bool v) {
        const auto& r = *m.GetReflection();
        i < 0 ? r.SetBool(&m, fd, v) : r.SetRepeatedBool(&m, fd, i, v);
    }
    static void SetUInt64(pbuf::Message& m, const pbuf::FieldDescriptor* fd, int i, uint64_t v) {
        const auto& r = *m.GetReflection();
        i < 0 ? r.SetUInt64(&m, fd, v) : r.SetRepeatedUInt64(&m, fd, i, v);
    }
    static void SetDouble(pbuf::Message& m, const pbuf::FieldDescriptor* fd, int i, double v) {
        const auto& r = *m.GetReflection();
        // The schema's type decides here, not the record's: reflection accepts SetFloat only on a
        // float field.
        if (fd->cpp_type() == pbuf::FieldDescriptor::CPPTYPE_FLOAT)
            i < 0 ? r.SetFloat(&m, fd, static_cast<float>(v)) : r.SetRepeatedFloat(&m, fd, i, static_cast<float>(v));
        else
            i < 0 ? r.SetDouble(&m, fd, v) : r.SetRepeatedDouble(&m, fd, i, v);
    }
    static void SetString(pbuf::Message& m, const pbuf::FieldDescriptor* fd, int i, const std::string& v) {
        const auto& r = *m.GetReflection();
        i < 0 ? r.SetString(&m, fd, v) : r.SetRepeatedString(&m, fd, i, v);
    }
    // Narrows to the width the schema declares, so the caller has to pass a value that fits;
    // Element does so by casting through the field's C++ type first.
    static void SetInt(pbuf::Message& m, const pbuf::FieldDescriptor* fd, int i, int64_t v) {
        const auto& r = *m.GetReflection();
        switch (fd->cpp_type()) {
            case pbuf::FieldDescriptor::CPPTYPE_INT32:
                i < 0 ? r.SetInt32(&m, fd, static_cast<int32_t>(v)) : r.SetRepeatedInt32(&m, fd, i, static_cast<int32_t>(v));
                break;
            case pbuf::FieldDescriptor::CPPTYPE_INT64:
                i < 0 ? r.SetInt64(&m, fd, v) : r.SetRepeatedInt64(&m, fd, i, v);
                break;
            case pbuf::FieldDescriptor::CPPTYPE_UINT32:
                i < 0 ? r.SetUInt32(&m, fd, static_cast<uint32_t>(v))
                      : r.SetRepeatedUInt32(&m, fd, i, static_cast<uint32_t>(v));
                break;
            default: ADD_FAILURE() << fd->full_name() << " is not an integer field";
        }
    }
    // Needs at least one element, as `last` would be -1 otherwise. The index is fixed before the
    // add; asked for afterwards it would name the new element.
    static void AppendCopyOfLast(pbuf::Message& m, const pbuf::FieldDescriptor* fd) {
        const auto& r = *m.GetReflection();
        const int last = r.FieldSize(m, fd) - 1;
        switch (fd->cpp_type()) {
            case pbuf::FieldDescriptor::CPPTYPE_INT32: r.AddInt32(&m, fd, r.GetRepeatedInt32(m, fd, last)); break;
            case pbuf::FieldDescriptor::CPPTYPE_INT64: r.AddInt64(&m, fd, r.GetRepeatedInt64(m, fd, last)); break;
            case pbuf::FieldDescriptor::CPPTYPE_UINT32: r.AddUInt32(&m, fd, r.GetRepeatedUInt32(m, fd, last)); break;
            case pbuf::FieldDescriptor::CPPTYPE_UINT64: r.AddUInt64(&m, fd, r.GetRepeatedUInt64(m, fd, last)); break;
            case pbuf::FieldDescriptor::CPPTYPE_BOOL: r.AddBool(&m, fd, r.GetRepeatedBool(m, fd, last)); break;
            case pbuf::FieldDescriptor::CPPTYPE_DOUBLE: r.AddDouble(&m, fd, r.GetRepeatedDouble(m, fd, last)); break;
            case pbuf::FieldDescriptor::CPPTYPE_FLOAT: r.AddFloat(&m, fd, r.GetRepeatedFloat(m, fd, last)); break;
            case pbuf::FieldDescriptor::CPPTYPE_STRING: r.AddString(&m, fd, r.GetRepeatedString(m, fd, last)); break;
            case pbuf::FieldDescriptor::CPPTYPE_MESSAGE: r.AddMessage(&m, fd)->CopyFrom(r.GetRepeatedMessage(m, fd, last)); break;
            default: ADD_FAILURE() << fd->full_name();
        }
    }
};

// ---- the run of one record ---------------------------------------------------------

inline std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned on purpose: as a signed char, 0xC3 would be negative and its shifted value would
    // index before the digits. Here it gives "C3".
    for (unsigned char c : bytes) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(Digits[c >> 4]);
        out.push_back(Digits[c & 15]);
    }
    return out;
}

template <class T>
std::string ModelBytes(const std::shared_ptr<T>& record) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(record), writer);
    // Copied into a string of its own, as the writer ends with this function.
    return std::string(writer.Buffer());
}

// The same record written by the walk over its table alone: the records of
// the hot paths have a write of their own (wire/model/CompiledCodec.h),
// which must give these bytes.
template <class T>
std::string WalkedBytes(const std::shared_ptr<T>& record) {
    // A named local, so that it lives through the write below; a temporary would be gone before
    // it.
    const WireTest::RecordsOwnCode walkOnly(false);
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Wire::WriteRecord(*record, writer);
    return std::string(writer.Buffer());
}

// The same bytes read by the walk alone (the records of the hot paths have a
// read of their own too).
template <class T>
std::shared_ptr<T> WalkedRead(const std::string& bytes) {
    const WireTest::RecordsOwnCode walkOnly(false);
    // Starts null and is filled through the reference, so a null result means nothing was read;
    // CrossCheck tests for that.
    std::shared_ptr<T> record;
    Zidavo::Client::Wire::ProtoReader reader(bytes.data(), bytes.size());
    Zidavo::Client::Wire::ReadRecord(record, reader);
    return record;
}

template <class T>
std::shared_ptr<T> ModelRead(const std::string& bytes) {
    // The type asked of ReadRoot and the cast have to match exactly: any_cast throws if the result
    // holds another type, a base pointer included.
    return std::any_cast<std::shared_ptr<T>>(
        Zidavo::Client::Serializers().ReadRoot(typeid(std::shared_ptr<T>), bytes.data(), bytes.size()));
}

// Returns void so that ASSERT can leave it at the first result that would make the later steps
// meaningless, such as a missing schema message or bytes that do not parse.
template <RecordModel::RecordType T>
void CrossCheck(const char* messageName) {
    const std::string full = std::string(SchemaPackage) + messageName;
    const pbuf::Descriptor* descriptor = pbuf::DescriptorPool::generated_pool()->FindMessageTypeByName(full);
    ASSERT_NE(descriptor, nullptr) << "no message " << full << " in tests/wire/proto";
    const pbuf::Message* prototype = pbuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
    ASSERT_NE(prototype, nullptr);

    // The record answers its table key under the table's name.
    const int key = Zidavo::Client::Serializers().GetKey<T>();
    ASSERT_GT(key, 0) << RecordModel::TypeNameOf<T>() << " is not registered";
    // (The table keeps the dotted name where two records share a short one.)
    const std::string_view tableName = Zidavo::Client::Wire::KeyTypeName(key);
    if (tableName != RecordModel::TypeNameOf<T>()) {
        EXPECT_EQ(RecordModel::ShortTypeNameOf<T>(), tableName);
    }

    auto record = std::make_shared<T>();
    Filler filler;
    filler.FillRecord(*record, 0);
    // These bytes are the reference that the other ways of writing and libprotobuf's own output
    // are measured against.
    const std::string ours = ModelBytes(record);
    // The root goes through a buffer kept aside and is copied out once; the
    // record's own write straight into a writer gives the same bytes.
    {
        Zidavo::Client::Wire::ProtoWriter direct;
        Zidavo::Client::Wire::WriteRecord(*record, direct);
        EXPECT_EQ(Hex(direct.Buffer()), Hex(ours)) << "the direct write gives other bytes";
        EXPECT_EQ(Hex(WalkedBytes(record)), Hex(ours)) << "the walk over the table gives other bytes";
        // A root held as its own pointer skips the dispatch by key; the
        // dispatch's routine for the key gives the same bytes.
        Zidavo::Client::Wire::ProtoWriter dispatched;
        Zidavo::Client::Serializers().Serialize(key, std::any(record), dispatched);
        EXPECT_EQ(Hex(dispatched.Buffer()), Hex(ours)) << "the dispatch by key gives other bytes";
        // And as its base pointer, which goes the dispatch's way at the root.
        Zidavo::Client::Wire::ProtoWriter asBase;
        // The any now holds a shared_ptr<Record>, so the record's real type is no longer visible
        // in the held type.
        Zidavo::Client::Serializers().WriteRoot(std::any(std::shared_ptr<RecordModel::Record>(record)), asBase);
        EXPECT_EQ(Hex(asBase.Buffer()), Hex(ours)) << "the root held as a base pointer gives other bytes";
    }

    // New hands ownership to the caller, while the prototype stays with the factory.
    std::unique_ptr<pbuf::Message> message(prototype->New());
    // Parsing also fails when a field the schema marks as required is missing.
    ASSERT_TRUE(message->ParseFromString(ours)) << "libprotobuf rejects " << Hex(ours);
    Comparer(messageName).Record(*record, *message);
    // libprotobuf's generated code writes fields in ascending order of number, so equal bytes also
    // confirm the model's field order and its integer lengths, which a comparison of values would
    // miss.
    EXPECT_EQ(Hex(message->SerializeAsString()), Hex(ours)) << "libprotobuf writes other bytes";

    Changer().Record<T>(*message);
    // Taken after all changes. The message is not touched again, so it serves as the expected
    // value for both reads that follow.
    const std::string theirs = message->SerializeAsString();
    const auto back = ModelRead<T>(theirs);
    ASSERT_NE(back, nullptr);
    Comparer(std::string(messageName) + " (changed)").Record(*back, *message);
    EXPECT_EQ(Hex(ModelBytes(back)), Hex(theirs)) << "the model writes the changed record otherwise";
    EXPECT_EQ(Hex(WalkedBytes(back)), Hex(theirs)) << "the walk over the table writes the changed record otherwise";
    const auto walked = WalkedRead<T>(theirs);
    ASSERT_NE(walked, nullptr);
    Comparer(std::string(messageName) + " (changed, read by the walk)").Record(*walked, *message);
    // The model's writing was tested on `back` just before, so a difference here points to what
    // the walk read.
    EXPECT_EQ(Hex(ModelBytes(walked)), Hex(theirs)) << "the walk over the table reads the changed record otherwise";
}

// One row of a cross-check table: a record type and its schema message.
struct CrossCheckRow {
    const char* Message;
    void (*Run)(const char*);

    template <RecordModel::RecordType T>
    static CrossCheckRow Of(const char* message) {
        return {message, &CrossCheck<T>};
    }
};

// The message name becomes part of the test's name, where gtest allows only letters, digits and
// underscores and wants no duplicates within one table.
inline std::string RowName(const testing::TestParamInfo<CrossCheckRow>& info) { return info.param.Message; }

class CrossCheckRows : public testing::TestWithParam<CrossCheckRow> {};

}  // namespace WireCheck

// Names one message of a schema file whose header the rows' file includes: a
// static library member is linked in only when something refers to it, and
// the generated pool knows only the files that are linked.
// Each anchor has a name of its own: a unity batch holds several tables.
#define DICE_CROSS_CHECK_SCHEMA(Message) DICE_CROSS_CHECK_ANCHOR(Message, __COUNTER__)
// This extra step is needed because an argument next to ## is pasted unexpanded: passing it
// through here first turns __COUNTER__ into its number, so the name becomes DiceSchemaAnchor0 and
// not one with the macro's own name in it.
#define DICE_CROSS_CHECK_ANCHOR(Message, n) DICE_CROSS_CHECK_ANCHOR_NAMED(Message, n)
// The call to descriptor() is the reference that pulls the schema's object file into the link. The
// variable itself is not read, hence maybe_unused, and being static it stays local to its
// translation unit.
#define DICE_CROSS_CHECK_ANCHOR_NAMED(Message, n) \
    [[maybe_unused]] static const ::google::protobuf::Descriptor* const DiceSchemaAnchor##n = Message::descriptor()

// One table of rows, written inside namespace WireCheck: every row runs as
// its own test (<Area>/CrossCheckRows.Record/<Message>).
#define DICE_CROSS_CHECK_ROWS(Area, ...) \
    INSTANTIATE_TEST_SUITE_P(Area, CrossCheckRows, testing::Values(__VA_ARGS__), &::WireCheck::RowName)

#endif  // DICE_WIRE_PROTO
