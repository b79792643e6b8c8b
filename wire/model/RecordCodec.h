#pragma once
// The write and read routines of every record, walked at run time over the
// record's field table (records/model/FieldTable.h): field number, value
// address or accessors, flags, and one routine per value type. The compiler
// makes a constant table per record and a small routine per value type,
// never a routine per record, so a unit that names hundreds of records
// stays small; the common value kinds (integers, booleans, doubles, texts)
// are handled inside the walk itself.
//
//   WriteRecord(record, writer)      the record's fields at the writer's position
//   ReadRecord(instance, reader)     merges the current message into instance
//                                    (creating it when null) and leaves it set
//
// A write is one pass: a nested message reserves one length byte and, only
// when its body reaches 128 bytes, moves the body up for the longer length
// (records' nested messages are mostly small, and measuring every record
// first costs a second walk of the table). A write that fails (undeclared
// enumeration values, missing list elements, unexpected sub-types) leaves
// the writer as it was before the record.
//
// Fields whose number is still 0 are not mapped yet and are neither written
// nor read. The value kinds and when each is written follow the shared
// encoding rules (docs/drafts/wire.md).

#include <algorithm>
#include <any>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/masking/ObfuscatorUtility.h"
#include "records/model/FieldTable.h"
#include "records/model/Model.h"
#include "wire/model/BlockedRuns.h"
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

template <class V> struct OptionalInner { using Type = V; };
template <class V> struct OptionalInner<std::optional<V>> { using Type = V; };

template <class V>
inline constexpr bool IsBytes = std::is_same_v<V, RecordModel::Bytes>;

template <class V>
concept Integral = std::is_integral_v<V> && !std::is_same_v<V, bool>;

// Values that a packed run may hold.
template <class V>
inline constexpr bool IsPackable = std::is_arithmetic_v<V> || std::is_enum_v<V>;

// ---- instance creation ----------------------------------------------------

// A record whose named instances every holder shares (the value-object
// enumerations: ledger entry types, event categories, inbox item types). Its
// read never fills the instance that a field (or the caller) holds: the first
// occurrence in a message makes a new instance, a later one in the same
// message merges into that new one, so a named instance is never rewritten.
// [dc:value-object-read-new]
template <class R>
concept ReadsAsNewInstance = requires {
    requires R::ReadsAsNewInstance;
};

template <class R>
Ptr<R> CreateInstance() {
    if constexpr (std::is_default_constructible_v<R> && !std::is_abstract_v<R>) {
        return std::make_shared<R>();
    } else {
        throw CannotCreateInstanceException("No parameterless constructor found for " +
                                            std::string(RecordModel::ShortTypeNameOf<R>()));
    }
}
// A new instance made in the read's room (ReadArena.h).
template <class R>
Ptr<R> CreateInstance(ProtoReader& r) {
    if constexpr (std::is_default_constructible_v<R> && !std::is_abstract_v<R>) return r.Arena().Make<R>();
    else return CreateInstance<R>();
}

// ---- the walker's table -----------------------------------------------------

// Value kinds that the walk reads and writes itself, without a call.
enum class FastKind : uint8_t {
    None, Int32, Int64, UInt64, Bool, Double, Text, String,
    // The same values in an optional (nothing is written for an empty one).
    OptionalInt32, OptionalInt64, OptionalBool, OptionalDouble,
    // Written inside the walk (its small message through one cursor), read
    // by its routine.
    DateTime, OptionalDateTime
};

// What the codec does with one value type (a field's, or a property's boxed value).
struct WireOps {
    // A value of a fast kind (a data member's or a property's); None for
    // every other row. A row that leaves out zeros (FieldFlags::SkipZero)
    // keeps its kind: the walk tests the flag.
    FastKind Kind = FastKind::None;
    // A fast data member's field header, little end first, and its length
    // in bytes (a property's is made with the walk's plan).
    uint8_t HeaderSize = 0;
    uint64_t Header = 0;
    void (*Write)(const void* value, uint32_t number, uint32_t flags, ProtoWriter& w) = nullptr;
    void (*Read)(ProtoReader& r, void* value, uint32_t flags, bool& fresh) = nullptr;
    // Properties: a value of the field's type made in storage the walk
    // provides (on its stack, mostly), gathered over a message.
    uint16_t BoxSize = 0;
    uint16_t BoxAlign = 0;
    // Whether a read replaces the value whole (a number, a text, a date), so
    // the getter's value is not needed before it.
    bool ReadReplaces = false;
    void (*MakeBox)(void* storage) = nullptr;
    void (*EndBox)(void* box) = nullptr;
};

struct WireRecord;
using WireTable = RecordModel::FieldTable<WireOps, WireRecord>;

// A sub-type that travels nested inside its base's message.
struct SubTypeEntry {
    int32_t Number;
    const std::type_info* Type;
    const WireTable& (*Table)();
    // A new sub-type instance holding the base part of `base`.
    Ptr<RecordModel::Record> (*Promote)(const RecordModel::Record& base);
};

// A computed map property that is a list's elements by position (position
// -> element): the record names the list beside the property's number,
//   static constexpr auto WirePositionMaps() { return std::make_tuple(std::pair{11, &Self::Rolls}); }
// and the writer walks the list, with the bytes the map would give, instead
// of the map that the property's getter builds on every write (the records'
// own reads, CompiledCodec.h, fill the list by position too).
struct PositionMapEntry {
    int32_t Number;
    void (*Write)(const RecordModel::Record& record, uint32_t number, uint32_t flags, ProtoWriter& w);
};

// What the codec knows of a record beyond its fields.
struct WireRecord {
    const std::type_info* Type = nullptr;
    Ptr<RecordModel::Record> (*Create)(ProtoReader& r) = nullptr;  // throws when the record cannot be made
    const SubTypeEntry* SubTypes = nullptr;
    size_t SubTypeCount = 0;
    // The bytes the length of the last nested message of this record took:
    // the room kept before the next one's body (ProtoWriter::BeginNested).
    std::atomic<uint8_t>* LengthBytes = nullptr;
    const PositionMapEntry* PositionMaps = nullptr;
    size_t PositionMapCount = 0;
    // What the walks make of the record's rows, once (RecordCodec.cpp).
    std::atomic<void*>* Plan = nullptr;
    // The record's own write, made for it from its field list at compile
    // time (CompiledCodec.h), once installed; null: the walk over the table.
    std::atomic<void (*)(const RecordModel::Record&, ProtoWriter&)>* Compiled = nullptr;
    // The same for the record's read (a record without sub-types only).
    std::atomic<void (*)(Ptr<RecordModel::Record>&, ProtoReader&)>* CompiledReader = nullptr;
};

template <class T>
struct LengthGuessOf {
    static inline std::atomic<uint8_t> Value{1};
};

template <class T>
struct PlanOf {
    static inline std::atomic<void*> Value{nullptr};
};

using CompiledWrite = void (*)(const RecordModel::Record&, ProtoWriter&);

// Set by InstallCompiledCodecs (CompiledCodecs.cpp) for the records that
// have a write of their own; every other record keeps the walk.
template <class T>
struct CompiledWriteOf {
    static inline std::atomic<CompiledWrite> Value{nullptr};
};

using CompiledRead = void (*)(Ptr<RecordModel::Record>&, ProtoReader&);

template <class T>
struct CompiledReadOf {
    static inline std::atomic<CompiledRead> Value{nullptr};
};

template <RecordType T>
const WireTable& WireTableOf();

// ---- the walk over a table (RecordCodec.cpp) ---------------------------------

void WriteMessage(const RecordModel::Record& record, const WireTable& table, ProtoWriter& w);
// Merges the current message into `instance` (made when null; replaced by a
// sub-type instance when the message carries one).
void ReadMessage(Ptr<RecordModel::Record>& instance, const WireTable& table, ProtoReader& r);
// Field `number` read as the nested message of one of the table's sub-types
// (`instance` becomes that sub-type, keeping the values read so far); false,
// nothing read, when no sub-type has the number.
bool ReadSubType(Ptr<RecordModel::Record>& instance, const WireTable& table, uint32_t number, ProtoReader& r);
// A nested record of the table's own type that walks it (no write of its
// own), and any other nested record (RecordCodec.cpp).
void WalkNested(const RecordModel::Record& record, const WireTable& table, ProtoWriter& w);
void WriteNestedOther(const RecordModel::Record& record, const WireTable& table, ProtoWriter& w);
// A nested record's message, its length before it (the record's own guess
// of the length's size kept for it, then corrected). Which way it goes is
// asked inline, so that a list of records that walk their table takes one
// call per element (a call to ask it cost such a list a tenth of its write).
[[gnu::always_inline]] inline void WriteNestedMessage(const RecordModel::Record& record, const WireTable& table,
                                                      ProtoWriter& w) {
    if (typeid(record) == *table.Extra.Type && table.Extra.Compiled->load(std::memory_order_relaxed) == nullptr)
        return WalkNested(record, table, w);
    WriteNestedOther(record, table, w);
}
// A list or array of records, each element under the field's header: the
// list's loop, each element's nested message and its walk in one frame
// (RecordCodec.cpp), so that a record without a write of its own pays no
// call per element. `at` gives the record at an index, null for a missing
// element (an array skips it; a list fails as the element's own write would).
using RecordAt = const RecordModel::Record* (*)(const void* elements, size_t index);
void WriteRecordRun(ProtoWriter& w, uint32_t number, const WireTable& table, const void* elements, size_t count,
                    RecordAt at, bool isArray);
// Writes the root record at the writer's position; on failure the writer is
// cut back to where the record began.
void WriteRoot(const RecordModel::Record& record, const WireTable& table, ProtoWriter& w);

// Gives the records of the hot paths their compiled write and read
// (CompiledCodecs.cpp; KnownTypes() does it once), or takes them away (`on`
// false: every record walks its table, with the same bytes and records; for
// the tests that compare the two).
void InstallCompiledCodecs(bool on = true);
// The feature replies' part of it (CompiledFeatureCodecs.cpp).
void InstallCompiledFeatureCodecs(bool on);

// ---- forward declarations --------------------------------------------------

template <class V>
void WriteField(ProtoWriter& w, uint32_t number, const V& value, uint32_t flags);
template <class V>
void ReadField(ProtoReader& r, V& value, uint32_t flags, bool& fresh);

// ---- single values ---------------------------------------------------------

template <class E>
int32_t CheckedEnumNumber(E value, uint32_t flags) {
    const auto number = static_cast<int64_t>(RecordModel::EnumNumber(value));
    if constexpr (RecordModel::DiceEnum<E>) {
        if (IsStrictFor<E>(flags) && !DeclaredNumbers<E>::Has(value))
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
            (static_cast<int64_t>(static_cast<U>(number)) != number || !DeclaredNumbers<E>::Has(value)))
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

// The varint of a numeric, boolean or enumeration value.
template <class V>
uint64_t VarintOf(const V& value, uint32_t flags) {
    if constexpr (std::is_same_v<V, bool>) return value ? 1 : 0;
    else if constexpr (std::is_enum_v<V>) return static_cast<uint64_t>(static_cast<int64_t>(CheckedEnumNumber(value, flags)));
    else if constexpr (std::is_signed_v<V>) return static_cast<uint64_t>(static_cast<int64_t>(value));
    else return static_cast<uint64_t>(value);
}

// A varint field, header and value through one cursor.
[[gnu::always_inline]] inline void PutVarintField(ProtoWriter& w, uint32_t number, uint64_t value) {
    uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + ProtoWriter::MaxVarintSize);
    w.Commit(ProtoWriter::PutVarint(ProtoWriter::PutTag(p, number, WireType::Varint), value));
}

// A length-delimited field of `size` bytes.
[[gnu::always_inline]] inline void PutBytesField(ProtoWriter& w, uint32_t number, const void* data, size_t size) {
    if (size >= ProtoWriter::AppendedRun && w.Room() < ProtoWriter::MaxTagSize + ProtoWriter::MaxVarintSize + size) {
        w.AppendLengthDelimited(number, data, size);
        return;
    }
    uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + ProtoWriter::MaxVarintSize + size);
    p = ProtoWriter::PutVarint(ProtoWriter::PutTag(p, number, WireType::LengthDelimited), size);
    w.Commit(ProtoWriter::PutBytes(p, data, size));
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
    } else if constexpr (std::is_same_v<V, uint8_t>) {
        if (raw > 0xFF) r.Fail("A byte must be 0 to 255, not " + std::to_string(raw));
        return static_cast<uint8_t>(raw);
    } else if constexpr (std::is_integral_v<V>) {
        return r.Narrow<V>(raw);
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

// The three value messages are small (under 128 bytes): measured by writing
// them to a scratch writer that never leaves the stack, written with their
// length after the body.
template <class V>
void WriteValueBody(ProtoWriter& w, const V& value) {
    if constexpr (std::is_same_v<V, Duvevoze::Common::DateTime>) WriteDateTimeBody(w, value);
    else if constexpr (std::is_same_v<V, Duvevoze::Common::TimeSpan>) WriteTimeSpanBody(w, value);
    else WriteDecimalBody(w, value);
}

template <class V>
void WriteValueMessage(ProtoWriter& w, uint32_t number, const V& value) {
    w.WriteTag(number, WireType::LengthDelimited);
    const size_t mark = w.BeginNested();
    if constexpr (std::is_same_v<V, Duvevoze::Common::DateTime>) w.Commit(PutDateTimeBody(w.Claim(MaxTimeBodySize), value));
    else WriteValueBody(w, value);
    w.EndNested(mark);
}

// ---- collections -----------------------------------------------------------

template <class E>
[[gnu::always_inline]] inline bool SkipsElement(uint32_t number, const E& element, bool isArray) {
    if constexpr (IsShared<E>::value || RecordModel::IsOptional<E>::value) {
        if (!element) {
            // An array skips a missing element; a list cannot hold one.
            if (isArray) return true;
            throw NullReferenceException("A list holds a missing element (field " + std::to_string(number) + ")");
        }
    }
    return false;
}

// Room for the rest of a list at once, at its first element's size: the
// elements of a list are mostly alike, and one growth beats a run of
// doublings that each copy the buffer. A guess beyond a few megabytes is
// left to the doublings.
inline void ReserveForRest(ProtoWriter& w, size_t firstSize, size_t rest) {
    constexpr size_t MaxGuess = size_t{1} << 22;
    if (rest > 0 && firstSize <= MaxGuess / rest) w.ReserveMore(firstSize * rest);
}

template <class E>
inline constexpr bool IsVarintElement =
    (std::is_integral_v<E> || std::is_enum_v<E>) && ScalarWireType<E>() == WireType::Varint;

// One varint field per element, as WriteField writes each (no element is
// skipped: a number cannot be missing).
template <class Element, class Collection>
void WriteVarintElements(ProtoWriter& w, uint32_t number, const Collection& elements, uint32_t flags) {
    const size_t count = elements.size();
    if (count == 0) return;
    // The header as one word: eight bytes stored at once, its own kept (the
    // claim leaves room for the last store).
    uint8_t header[8] = {};
    const auto headerSize = static_cast<size_t>(ProtoWriter::PutTag(header, number, WireType::Varint) - header);
    uint64_t word;
    std::memcpy(&word, header, sizeof word);
    uint8_t* p = w.Claim(count * (headerSize + ProtoWriter::MaxVarintSize) + sizeof word);
    for (const Element& element : elements) {
        std::memcpy(p, &word, sizeof word);
        p = ProtoWriter::PutVarint(p + headerSize, VarintOf(element, flags));
    }
    w.Commit(p);
}

template <class E>
E ReadOneElement(ProtoReader& r, uint32_t flags) {
    // Starts empty, so a record element is always a new instance.
    E element{};
    bool fresh = false;
    ReadField(r, element, flags, fresh);
    return element;
}

// Whether V holds a record.
template <class V>
constexpr bool IsSharedRecord() {
    if constexpr (IsShared<V>::value) return RecordType<std::remove_const_t<typename IsShared<V>::Element>>;
    else return false;
}

// A long run of records into an empty list: read in blocks, the list's
// room made once the whole run is read (AppendInBlocks says why).
template <class E, class Collection>
void ReadRecordRunInBlocks(ProtoReader& r, Collection& to, uint32_t flags, uint32_t number, WireType type) {
    AppendInBlocks<E>(to, [&](const auto& add) {
        do add(ReadOneElement<E>(r, flags));
        while (r.TryReadFieldHeader(number, type));
    });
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
    // The run's field, taken before its first value: a nested record's read moves the reader's own.
    const uint32_t number = r.FieldNumber();
    const WireType type = r.CurrentWireType();
    if constexpr (IsPackable<E> && !CollectionTraits<Collection>::IsSet) {
        if (type == WireType::Varint) {
            // Numbers one by one: a run of up to a buffer's worth is read
            // once, into the buffer, and lands in the list in one step (no
            // pass to count it first). A longer run is counted from its
            // next value on before the buffer lands, so the list grows once
            // for the whole run, then goes on as below.
            constexpr size_t Buffered = 64;
            E buffer[Buffered];
            size_t count = 0;
            const auto land = [&](size_t rest) {
                const size_t needed = to.size() + count + rest;
                if (needed > to.capacity()) to.reserve(std::max(needed, to.capacity() * 2));
                to.insert(to.end(), buffer, buffer + count);
                count = 0;
            };
            try {
                buffer[count++] = ReadOneElement<E>(r, flags);
                while (count < Buffered && r.TryReadFieldHeader(number, type)) buffer[count++] = ReadOneElement<E>(r, flags);
            } catch (...) {
                land(0);  // what was read before the failure stays, as element by element
                throw;
            }
            const bool more = count == Buffered && r.TryReadFieldHeader(number, type);
            land(more ? r.CountRun() : 0);
            if (!more) return;
            add(ReadOneElement<E>(r, flags));
            while (r.TryReadFieldHeader(number, type)) add(ReadOneElement<E>(r, flags));
            return;
        }
    }
    if constexpr (!CollectionTraits<Collection>::IsSet) {
        // Room for the whole run at once; a list that gathers several runs
        // still grows geometrically. A long run of records (a leaderboard
        // page's rows) into an empty list takes its room once it is read.
        const size_t run = r.CountRun();
        const size_t needed = to.size() + run;
        if constexpr (IsSharedRecord<E>()) {
            if (to.capacity() == 0 && run > ElementsUnderLargeRequest<E>)
                return ReadRecordRunInBlocks<E>(r, to, flags, number, type);
        }
        if (needed > to.capacity()) to.reserve(std::max(needed, to.capacity() * 2));
        if constexpr (IsBytes<E>) {
            // A run of byte arrays (a batch reply's members, read and let go
            // together): their holders share one allocation, so that each
            // array takes one for its bytes alone. A run the count missed
            // goes on one by one below.
            const auto holders = std::make_shared<ArrayOf<uint8_t>[]>(run);
            for (size_t i = 0;;) {
                r.AppendBytes(holders[i]);
                to.push_back(E(holders, &holders[i]));
                if (++i == run || !r.TryReadFieldHeader(number, type)) return;
            }
        }
    }
    add(ReadOneElement<E>(r, flags));
    // Take the rest of a run of the same field at once.
    while (r.TryReadFieldHeader(number, type)) add(ReadOneElement<E>(r, flags));
}

// ---- maps ------------------------------------------------------------------

template <class K>
inline constexpr bool IsStringKey = std::is_same_v<K, std::string> || std::is_same_v<K, Text>;

// ---- one field -------------------------------------------------------------

template <class V>
void WriteField(ProtoWriter& w, uint32_t number, const V& value, uint32_t flags) {
    using RecordModel::FieldFlags::SkipZero;
    if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
        if ((flags & SkipZero) && IsZero(value)) return;
        if constexpr (ScalarWireType<V>() == WireType::Varint) {
            PutVarintField(w, number, VarintOf(value, flags));
        } else {
            w.WriteTag(number, ScalarWireType<V>());
            WriteScalar(w, value, flags);
        }
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::MaskedInt32>) {
        WriteField(w, number, value.Get(), flags);
    } else if constexpr (std::is_same_v<V, std::string>) {
        PutBytesField(w, number, value.data(), value.size());
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::DateTime> || std::is_same_v<V, Duvevoze::Common::TimeSpan> ||
                         std::is_same_v<V, Duvevoze::Common::Decimal>) {
        WriteValueMessage(w, number, value);
    } else if constexpr (RecordModel::IsOptional<V>::value) {
        if (value) WriteField(w, number, *value, flags);
    } else if constexpr (IsBytes<V>) {
        if (value) PutBytesField(w, number, value->data(), value->size());
    } else if constexpr (IsShared<V>::value) {
        using E = std::remove_const_t<typename IsShared<V>::Element>;
        if (!value) return;
        if constexpr (RecordType<E>) {
            w.WriteTag(number, WireType::LengthDelimited);
            WriteNestedMessage(*value, WireTableOf<E>(), w);
        } else if constexpr (CollectionTraits<E>::IsCollection) {
            // The element type by name: a bool array's elements are bit proxies.
            using Element = typename CollectionTraits<E>::Element;
            if constexpr (IsVarintElement<Element>) {
                // Numbers, flags and enumerations: one header made once, every
                // element through one cursor.
                if (!(flags & SkipZero)) {
                    WriteVarintElements<Element>(w, number, *value, flags);
                    return;
                }
            }
            if constexpr (IsSharedRecord<Element>() && !CollectionTraits<E>::IsSet) {
                using Held = std::remove_const_t<typename IsShared<Element>::Element>;
                const RecordAt at = [](const void* elements, size_t index) -> const RecordModel::Record* {
                    const Element& element = (*static_cast<const E*>(elements))[index];
                    return element ? static_cast<const RecordModel::Record*>(element.get()) : nullptr;
                };
                WriteRecordRun(w, number, WireTableOf<Held>(), &*value, value->size(), at, CollectionTraits<E>::IsArray);
                return;
            }
            // A record element's header and message written here, not by a
            // call of WriteField per element (which clang keeps out of line).
            const auto write = [&](const Element& element) {
                if constexpr (IsSharedRecord<Element>()) {
                    w.WriteTag(number, WireType::LengthDelimited);
                    WriteNestedMessage(*element, WireTableOf<std::remove_const_t<typename IsShared<Element>::Element>>(), w);
                } else {
                    WriteField(w, number, element, flags);
                }
            };
            bool first = true;
            for (const Element& element : *value) {
                if (SkipsElement(number, element, CollectionTraits<E>::IsArray)) continue;
                if (!first) {
                    write(element);
                    continue;
                }
                first = false;
                const size_t before = w.Size();
                write(element);
                ReserveForRest(w, w.Size() - before, value->size() - 1);
            }
        } else if constexpr (MapTraits<E>::IsMap) {
            for (const auto& entry : *value) {
                w.WriteTag(number, WireType::LengthDelimited);
                const size_t mark = w.BeginNested();
                WriteField(w, 1, entry.first, flags);
                WriteField(w, 2, entry.second, flags);
                w.EndNested(mark);
            }
        } else {
            static_assert(sizeof(E) == 0, "no wire form for this shared value");
        }
    } else {
        static_assert(sizeof(V) == 0, "no wire form for this field type");
    }
}

// Reads a nested record into `value`, keeping it in place if the read fails.
template <class E, class P>
void ReadNestedRecord(ProtoReader& r, P& value, Ptr<RecordModel::Record> holder) {
    try {
        ReadNested(r, [&] { ReadMessage(holder, WireTableOf<E>(), r); });
    } catch (...) {
        if (holder) value = std::static_pointer_cast<E>(std::move(holder));
        throw;
    }
    value = std::static_pointer_cast<E>(std::move(holder));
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
        r.ReadStringInto(value);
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
        if (flags & RecordModel::FieldFlags::LastWins) {
            // One value, not a sequence: the later field replaces it whole.
            value = r.Arena().Make<ArrayOf<uint8_t>>();
            r.AppendBytes(*value);
            fresh = true;
            return;
        }
        if (!fresh || !value) {
            value = value ? r.Arena().Make<ArrayOf<uint8_t>>(*value) : r.Arena().Make<ArrayOf<uint8_t>>();
            fresh = true;
        }
        r.AppendBytes(*value);
    } else if constexpr (IsShared<V>::value) {
        using Held = typename IsShared<V>::Element;
        using E = std::remove_const_t<Held>;
        if constexpr (RecordType<E>) {
            if constexpr (ReadsAsNewInstance<E>) {
                // `fresh`: this message's read already made the instance held.
                Ptr<RecordModel::Record> holder = fresh ? Ptr<RecordModel::Record>(value) : nullptr;
                fresh = true;
                ReadNestedRecord<E>(r, value, std::move(holder));
            } else if constexpr (std::is_const_v<Held>) {
                // A shared, unchangeable record: merge into a copy of it.
                ReadNestedRecord<E>(r, value, value ? value->CloneRecord() : nullptr);
            } else {
                ReadNestedRecord<E>(r, value, std::move(value));
            }
        } else if constexpr (CollectionTraits<E>::IsCollection) {
            using Element = typename CollectionTraits<E>::Element;
            if constexpr (CollectionTraits<E>::IsArray) {
                if (!fresh || !value) {
                    value = value ? r.Arena().Make<E>(*value) : r.Arena().Make<E>();
                    fresh = true;
                }
            } else if (!value) {
                value = r.Arena().Make<E>();
            }
            ReadElementsInto<Element>(r, *value, flags);
        } else if constexpr (MapTraits<E>::IsMap) {
            using K = typename MapTraits<E>::Key;
            using MV = typename MapTraits<E>::Value;
            if (!value) value = r.Arena().Make<E>();
            [[maybe_unused]] bool haveKey = false;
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
            // Without field 1 a number or enumeration key is 0, taken
            // unchecked (even where no member is 0: a strict enumeration's
            // writer refuses it later); a text key cannot be absent.
            if constexpr (IsStringKey<K>) {
                if (!haveKey) r.Fail("A dictionary entry has no key");
            }
            // Entries mostly come in key order (the writer walks an ordered
            // map): the end is the hint, so each lands without a search.
            const size_t before = value->size();
            value->emplace_hint(value->end(), std::move(entry.first), std::move(entry.second));
            if (value->size() == before) r.Fail("A dictionary entry repeats a key already present");
        } else {
            static_assert(sizeof(E) == 0, "no wire form for this shared value");
        }
    } else {
        static_assert(sizeof(V) == 0, "no wire form for this field type");
    }
}

// ---- the walker ------------------------------------------------------------

// One routine per value type, plus per record its sub-types and maker.
template <class E>
constexpr bool PassesAsInt32(uint32_t flags) {
    if constexpr (std::is_same_v<std::underlying_type_t<E>, int32_t>) return !IsStrictFor<E>(flags);
    else return false;
}

struct WireWalker {
    using Ops = WireOps;
    using RecordExtra = WireRecord;

    template <class V>
    static void WriteAt(const void* value, uint32_t number, uint32_t flags, ProtoWriter& w) {
        WriteField(w, number, *static_cast<const V*>(value), flags);
    }
    template <class V>
    static void ReadAt(ProtoReader& r, void* value, uint32_t flags, bool& fresh) {
        ReadField(r, *static_cast<V*>(value), flags, fresh);
    }
    template <class V>
    static void MakeBox(void* storage) {
        ::new (storage) V{};
    }
    template <class V>
    static void EndBox(void* box) {
        static_cast<V*>(box)->~V();
    }
    template <class V>
    static constexpr bool ReplacedByRead() {
        using Inner = typename OptionalInner<V>::Type;
        return std::is_arithmetic_v<Inner> || std::is_enum_v<Inner> || std::is_same_v<Inner, std::string> ||
               std::is_same_v<Inner, Duvevoze::Common::MaskedInt32> || std::is_same_v<Inner, Duvevoze::Common::DateTime> ||
               std::is_same_v<Inner, Duvevoze::Common::TimeSpan> || std::is_same_v<Inner, Duvevoze::Common::Decimal>;
    }

    template <class V>
    static constexpr FastKind KindOf(uint32_t flags) {
        if constexpr (std::is_same_v<V, int32_t>) return FastKind::Int32;
        // An unchecked enumeration over int32 travels exactly as its number does.
        else if constexpr (std::is_enum_v<V>) return PassesAsInt32<V>(flags) ? FastKind::Int32 : FastKind::None;
        else if constexpr (std::is_same_v<V, int64_t>) return FastKind::Int64;
        else if constexpr (std::is_same_v<V, uint64_t>) return FastKind::UInt64;
        else if constexpr (std::is_same_v<V, bool>) return FastKind::Bool;
        else if constexpr (std::is_same_v<V, double>) return FastKind::Double;
        else if constexpr (std::is_same_v<V, Text>) return FastKind::Text;
        else if constexpr (std::is_same_v<V, std::string>) return FastKind::String;
        else if constexpr (std::is_same_v<V, std::optional<int32_t>>) return FastKind::OptionalInt32;
        else if constexpr (std::is_same_v<V, std::optional<int64_t>>) return FastKind::OptionalInt64;
        else if constexpr (std::is_same_v<V, std::optional<bool>>) return FastKind::OptionalBool;
        else if constexpr (std::is_same_v<V, std::optional<double>>) return FastKind::OptionalDouble;
        else if constexpr (std::is_same_v<V, Duvevoze::Common::DateTime>) return FastKind::DateTime;
        else if constexpr (std::is_same_v<V, std::optional<Duvevoze::Common::DateTime>>) return FastKind::OptionalDateTime;
        else return FastKind::None;
    }

    // A value kept on the device only (a map of untyped values) has no wire
    // form; its field stays at number 0 and its routines refuse to run.
    template <class V> struct NoWireForm : std::false_type {};
    template <class K> struct NoWireForm<std::shared_ptr<RecordModel::MapOf<K, std::any>>> : std::true_type {};
    static void RefuseWrite(const void*, uint32_t, uint32_t, ProtoWriter&) {
        throw SerializationException("A value without a wire form reached the writer");
    }
    static void RefuseRead(ProtoReader&, void*, uint32_t, bool&) {
        throw SerializationException("A value without a wire form reached the reader");
    }

    template <class V>
    static constexpr Ops For(uint32_t flags, int32_t number) {
        if constexpr (NoWireForm<V>::value) {
            return {FastKind::None, 0, 0, &RefuseWrite, &RefuseRead};
        } else {
            const FastKind kind = number > 0 ? KindOf<V>(flags) : FastKind::None;
            Ops ops{kind, 0, 0, &WriteAt<V>, &ReadAt<V>};
            if (kind == FastKind::None) return ops;
            const WireType type = kind == FastKind::Double || kind == FastKind::OptionalDouble ? WireType::Fixed64
                                  : kind == FastKind::Text || kind == FastKind::String || kind == FastKind::DateTime ||
                                            kind == FastKind::OptionalDateTime
                                      ? WireType::LengthDelimited
                                      : WireType::Varint;
            uint64_t tag = (static_cast<uint64_t>(number) << 3) | static_cast<uint32_t>(type);
            while (true) {
                const uint64_t byte = tag < 0x80 ? tag : ((tag & 0x7F) | 0x80);
                ops.Header |= byte << (8 * ops.HeaderSize++);
                if (tag < 0x80) break;
                tag >>= 7;
            }
            return ops;
        }
    }
    template <class V>
    static constexpr Ops ForProperty(uint32_t flags) {
        static_assert(sizeof(V) <= 0xFFFF && alignof(V) <= 0xFFFF);
        // The box of a fast kind is written and read inside the walk, as a
        // data member of that kind is.
        return {KindOf<V>(flags), 0,          0,          &WriteAt<V>,         &ReadAt<V>,
                sizeof(V),        alignof(V), ReplacedByRead<V>(), &MakeBox<V>, &EndBox<V>};
    }

    template <class R>
    static Ptr<RecordModel::Record> Create(ProtoReader& r) {
        return CreateInstance<R>(r);
    }
    template <class T, class D>
    static Ptr<RecordModel::Record> Promote(const RecordModel::Record& base) {
        Ptr<D> derived = CreateInstance<D>();
        static_cast<T&>(*derived) = static_cast<const T&>(base);
        return derived;
    }
    template <class T>
    struct SubTypeTable {
        static constexpr auto Value = std::apply(
            [](auto... sub) {
                return std::array<SubTypeEntry, sizeof...(sub)>{SubTypeEntry{
                    sub.Number, &typeid(typename decltype(sub)::Type), &WireTableOf<typename decltype(sub)::Type>,
                    &Promote<T, typename decltype(sub)::Type>}...};
            },
            RecordModel::SubTypesOf<T>());
    };
    // Entry I of T's position maps, written as its map would be: an entry
    // per element (field 1 the position, field 2 the element), none for a
    // missing or empty list (the getter's missing map).
    template <class T, size_t I>
    static void WritePositionMap(const RecordModel::Record& record, uint32_t number, uint32_t flags, ProtoWriter& w) {
        constexpr auto member = std::get<I>(T::WirePositionMaps()).second;
        const auto& list = static_cast<const T&>(record).*member;
        if (!list || list->empty()) return;
        int32_t position = 0;
        for (const auto& element : *list) {
            w.WriteTag(number, WireType::LengthDelimited);
            const size_t mark = w.BeginNested();
            WriteField(w, 1, position, flags);
            WriteField(w, 2, element, flags);
            w.EndNested(mark);
            ++position;
        }
    }
    template <class T>
    struct PositionMapTable {
        static constexpr auto Make() {
            if constexpr (requires { T::WirePositionMaps(); }) {
                constexpr auto maps = T::WirePositionMaps();
                return [&]<size_t... I>(std::index_sequence<I...>) {
                    return std::array<PositionMapEntry, sizeof...(I)>{
                        PositionMapEntry{std::get<I>(maps).first, &WritePositionMap<T, I>}...};
                }(std::make_index_sequence<std::tuple_size_v<decltype(maps)>>{});
            } else {
                return std::array<PositionMapEntry, 0>{};
            }
        }
        static constexpr auto Value = Make();
    };
    template <class T>
    static constexpr RecordExtra ForRecord() {
        return {&typeid(T),
                &Create<T>,
                SubTypeTable<T>::Value.data(),
                SubTypeTable<T>::Value.size(),
                &LengthGuessOf<T>::Value,
                PositionMapTable<T>::Value.data(),
                PositionMapTable<T>::Value.size(),
                &PlanOf<T>::Value,
                &CompiledWriteOf<T>::Value,
                &CompiledReadOf<T>::Value};
    }
};

template <RecordType T>
const WireTable& WireTableOf() {
    return RecordModel::TableFor<WireWalker, T>();
}

// ---- records ---------------------------------------------------------------

// One field at the root of a message (the dispatch's lists, pairs and
// enumerations); a write that fails leaves the writer as it was.
template <class V>
void WriteRootField(ProtoWriter& w, uint32_t number, const V& value, uint32_t flags) {
    const auto start = w.Here();
    try {
        WriteField(w, number, value, flags);
    } catch (...) {
        w.Rewind(start);
        throw;
    }
}

template <RecordType T>
void WriteRecord(const T& record, ProtoWriter& w) {
    WriteRoot(record, WireTableOf<T>(), w);
}

template <RecordType T>
void ReadRecord(Ptr<T>& instance, ProtoReader& r) {
    Ptr<RecordModel::Record> holder = std::move(instance);
    if constexpr (ReadsAsNewInstance<T>) holder = nullptr;  // never a named instance
    try {
        ReadMessage(holder, WireTableOf<T>(), r);
    } catch (...) {
        instance = std::static_pointer_cast<T>(std::move(holder));
        throw;
    }
    instance = std::static_pointer_cast<T>(std::move(holder));
}

}  // namespace Codec

using Codec::ReadRecord;
using Codec::WriteRecord;

}  // namespace Zidavo::Client::Wire
