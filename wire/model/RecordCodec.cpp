#include "wire/model/RecordCodec.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace Zidavo::Client::Wire::Codec {

using RecordModel::FieldRow;
using RecordModel::FieldSlot;
using RecordModel::Record;

namespace {

using Row = FieldRow<WireOps>;

bool Travels(const FieldSlot& field) { return field.Number > 0; }

// Storage for one property's value during a step: inline for the usual
// values (numbers, texts, pointers), the heap only for a larger one.
class BoxStorage {
public:
    static constexpr size_t InlineSize = 64;
    explicit BoxStorage(const WireOps& ops) {
        if (ops.BoxSize <= InlineSize && ops.BoxAlign <= alignof(std::max_align_t)) {
            _at = _inline;
        } else {
            _at = ::operator new(ops.BoxSize, std::align_val_t(ops.BoxAlign));
            _align = ops.BoxAlign;
        }
    }
    BoxStorage(const BoxStorage&) = delete;
    BoxStorage& operator=(const BoxStorage&) = delete;
    ~BoxStorage() {
        if (_at != _inline) ::operator delete(_at, std::align_val_t(_align));
    }
    void* At() const { return _at; }

private:
    alignas(std::max_align_t) unsigned char _inline[InlineSize];
    void* _at;
    size_t _align = 0;
};

// A property's value, read from its getter for the time of one step.
class PropertyBox {
public:
    PropertyBox(const Row& row, const Record& record) : _row(row), _storage(row.Value) {
        row.Value.MakeBox(_storage.At());
        try {
            row.Field.GetInto(row.Field.Descriptor, record, _storage.At());
        } catch (...) {
            // A getter that refuses its value must not take the box with it.
            row.Value.EndBox(_storage.At());
            throw;
        }
    }
    PropertyBox(const PropertyBox&) = delete;
    PropertyBox& operator=(const PropertyBox&) = delete;
    ~PropertyBox() { _row.Value.EndBox(_storage.At()); }
    const void* Value() const { return _storage.At(); }

private:
    const Row& _row;
    BoxStorage _storage;
};

// A computed wire form may refuse a value it has no form for (a turn's throw
// that is not five dice): the write fails as the model's own failure.
void WriteProperty(const Row& row, const Record& record, uint32_t number, ProtoWriter& w) {
    try {
        const PropertyBox box(row, record);
        row.Value.Write(box.Value(), number, row.Field.Flags, w);
    } catch (const SerializationException&) {
        throw;
    } catch (const std::exception& e) {
        throw SerializationException(std::string("Field ") + std::string(row.Field.Name) +
                                     " has no wire form for its value: " + e.what());
    }
}

// A fast row's prepared header, then its value, through one cursor.
[[gnu::always_inline]] inline uint8_t* PutHeader(uint8_t* p, uint64_t header, size_t size) {
    // Eight bytes stored, the header's own kept: every caller claims more room
    // than that.
    ProtoWriter::PutFixed64(p, header);
    return p + size;
}

[[gnu::always_inline]] inline void PutVarintRow(uint64_t header, size_t headerSize, uint64_t value, ProtoWriter& w) {
    uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + ProtoWriter::MaxVarintSize);
    w.Commit(ProtoWriter::PutVarint(PutHeader(p, header, headerSize), value));
}

[[gnu::always_inline]] inline void PutBytesRow(uint64_t header, size_t headerSize, const std::string& text,
                                               ProtoWriter& w) {
    uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + ProtoWriter::MaxVarintSize + text.size());
    p = ProtoWriter::PutVarint(PutHeader(p, header, headerSize), text.size());
    w.Commit(ProtoWriter::PutBytes(p, text.data(), text.size()));
}

// Any row that is not of a fast kind: properties, rows not mapped yet, and
// value types with routines of their own.
// A property that its record writes from a list by position (no map built).
const PositionMapEntry* PositionMapOf(const WireRecord& extra, int32_t number) {
    for (size_t i = 0; i < extra.PositionMapCount; ++i)
        if (extra.PositionMaps[i].Number == number) return &extra.PositionMaps[i];
    return nullptr;
}

void WritePositionMap(const PositionMapEntry& map, const Row& row, const Record& record, uint32_t number,
                      ProtoWriter& w) {
    try {
        map.Write(record, number, row.Field.Flags, w);
    } catch (const SerializationException&) {
        throw;
    } catch (const std::exception& e) {
        throw SerializationException(std::string("Field ") + std::string(row.Field.Name) +
                                     " has no wire form for its value: " + e.what());
    }
}

void WriteOtherRow(const Row& row, const Record& record, const WireRecord& extra, ProtoWriter& w) {
    const FieldSlot& field = row.Field;
    if (!Travels(field) || !field.CanGet) return;
    const auto number = static_cast<uint32_t>(field.Number);
    if (field.IsProperty) {
        if (const PositionMapEntry* map = PositionMapOf(extra, field.Number))
            return WritePositionMap(*map, row, record, number, w);
        WriteProperty(row, record, number, w);
        return;
    }
    row.Value.Write(field.ValueIn(record), number, field.Flags, w);
}

// What a record's write and read walk, made once per table from its levels'
// rows and shared by every thread (what a walk learns in it, a value's place
// in the record, is the same on every thread, stored atomically).
//
// The write is a list of steps, one per row that travels, base levels
// first: a fast row's kind, prepared header and the value's place in the
// record, so that writing a number or a text touches one small entry and
// no row, with no walk down the levels.
//
// The read finds a field's row by number in one look-up, whatever order the
// fields come in and however many are absent. It holds what FindRow
// answers: the first row (base levels first) that reads the number, with
// its index over all levels, and beside it what the read of the field needs
// (its kind, routine and flags, and the value's place once learnt).
struct ReadEntry {
    const Row* RowAt = nullptr;  // nullptr: no row reads the number
    void (*Read)(ProtoReader& r, void* value, uint32_t flags, bool& fresh) = nullptr;
    // A data member's distance from the record's Record base; 0 until the
    // first read learns it (no field lives at the base's own start), through
    // std::atomic_ref.
    alignas(std::atomic_ref<int32_t>::required_alignment) int32_t Offset = 0;
    uint32_t Flags = 0;
    uint16_t Index = 0;
    uint16_t Slot = 0;  // a property's place in RecordPlan::Properties
    FastKind Kind = FastKind::None;
    bool IsProperty = false;
};

// A property that a read gathers: its row, its index over all levels, and
// where its value lives in the message's box storage (laid out once per
// record, so a read places a value without searching or allocating).
struct PropertySlot {
    const Row* RowAt = nullptr;
    uint32_t BoxOffset = 0;
    uint32_t Index = 0;
};

// What a write step does: a fast kind of the table, split by whether the
// row leaves out zeros (FieldFlags::SkipZero), so that the rows that do not
// pay no test for it.
enum class StepKind : uint8_t {
    None, Int32, Int64, UInt64, Bool, Double, Text, String,
    OptionalInt32, OptionalInt64, OptionalBool, OptionalDouble, DateTime, OptionalDateTime,
    Int32NonZero, Int64NonZero, UInt64NonZero, BoolNonZero, DoubleNonZero,
    OptionalInt32NonZero, OptionalInt64NonZero, OptionalBoolNonZero, OptionalDoubleNonZero,
    // Properties: one of a fast kind (its kind in WriteStep::PropertyKind),
    // any other (WriteOtherRow). Dispatched with the kinds above, so a data
    // member pays no test for being one.
    FastProperty, Property
};

StepKind StepKindOf(FastKind kind, bool skipZero) {
    switch (kind) {
        case FastKind::None: return StepKind::None;
        case FastKind::Int32: return skipZero ? StepKind::Int32NonZero : StepKind::Int32;
        case FastKind::Int64: return skipZero ? StepKind::Int64NonZero : StepKind::Int64;
        case FastKind::UInt64: return skipZero ? StepKind::UInt64NonZero : StepKind::UInt64;
        case FastKind::Bool: return skipZero ? StepKind::BoolNonZero : StepKind::Bool;
        case FastKind::Double: return skipZero ? StepKind::DoubleNonZero : StepKind::Double;
        // Texts and dates are written whatever the flag says, as their routines do.
        case FastKind::Text: return StepKind::Text;
        case FastKind::String: return StepKind::String;
        case FastKind::OptionalInt32: return skipZero ? StepKind::OptionalInt32NonZero : StepKind::OptionalInt32;
        case FastKind::OptionalInt64: return skipZero ? StepKind::OptionalInt64NonZero : StepKind::OptionalInt64;
        case FastKind::OptionalBool: return skipZero ? StepKind::OptionalBoolNonZero : StepKind::OptionalBool;
        case FastKind::OptionalDouble: return skipZero ? StepKind::OptionalDoubleNonZero : StepKind::OptionalDouble;
        case FastKind::DateTime: return StepKind::DateTime;
        case FastKind::OptionalDateTime: return StepKind::OptionalDateTime;
    }
    return StepKind::None;
}

struct WriteStep {
    const Row* RowAt = nullptr;
    const WireRecord* Extra = nullptr;  // of the row's own level (its position maps)
    // A data member of no fast kind: its value type's routine, called with
    // the value's place.
    void (*Write)(const void* value, uint32_t number, uint32_t flags, ProtoWriter& w) = nullptr;
    uint32_t Number = 0;
    uint32_t Flags = 0;
    bool IsProperty = false;
    uint64_t Header = 0;
    // A data member's distance from the record's Record base; 0 until the
    // first write learns it (through std::atomic_ref).
    alignas(std::atomic_ref<int32_t>::required_alignment) int32_t Offset = 0;
    uint8_t HeaderSize = 0;
    // None: the routine above. A property of a fast kind is read from its
    // getter into a box and written as a data member of that kind.
    StepKind Kind = StepKind::None;
    StepKind PropertyKind = StepKind::None;
};

// A fast kind's field header, little end first, as WireWalker::For makes a
// data member's (a property's row has none: its number is not known there).
uint64_t PreparedHeader(uint32_t number, FastKind kind, uint8_t& size) {
    WireType type = WireType::Varint;
    if (kind == FastKind::Double || kind == FastKind::OptionalDouble) type = WireType::Fixed64;
    else if (kind == FastKind::Text || kind == FastKind::String || kind == FastKind::DateTime ||
             kind == FastKind::OptionalDateTime)
        type = WireType::LengthDelimited;
    uint8_t bytes[8] = {};
    size = static_cast<uint8_t>(ProtoWriter::PutTag(bytes, number, type) - bytes);
    uint64_t header = 0;
    for (int i = 7; i >= 0; --i) header = (header << 8) | bytes[i];
    return header;
}

struct RecordPlan {
    std::vector<WriteStep> Steps;
    // Numbers above this are left to the search (the tables' numbers stay
    // far below it).
    static constexpr uint32_t MaxDense = 4096;
    bool Dense = false;
    size_t RowTotal = 0;              // rows of every level
    std::vector<ReadEntry> ByNumber;  // by number; RowAt null: no row reads it
    // Every property a read may set, in declaration order (base levels
    // first, the order the setters are called in), and the storage that
    // their values take side by side.
    std::vector<PropertySlot> Properties;
    std::vector<uint32_t> SlotByIndex;  // by row index: the property's slot (properties only)
    size_t BoxBytes = 0;
    size_t BoxAlign = 1;

    ReadEntry* Find(uint32_t number) {
        if (number >= ByNumber.size()) return nullptr;
        ReadEntry& entry = ByNumber[number];
        return entry.RowAt ? &entry : nullptr;
    }
};

std::unique_ptr<RecordPlan> MakeRecordPlan(const WireTable& table) {
    auto rows = std::make_unique<RecordPlan>();
    std::vector<const WireTable*> levels;
    for (const WireTable* level = &table; level; level = level->Base) levels.push_back(level);
    std::reverse(levels.begin(), levels.end());
    std::vector<const Row*> byIndex;  // every row of every level, root level first
    uint32_t highest = 0;
    for (const WireTable* level : levels) {
        for (const Row& row : level->Rows()) {
            byIndex.push_back(&row);
            if (row.Field.Number > 0 && row.Field.CanSet)
                highest = std::max(highest, static_cast<uint32_t>(row.Field.Number));
        }
    }
    rows->RowTotal = byIndex.size();
    rows->SlotByIndex.assign(byIndex.size(), 0);
    for (size_t i = 0; i < byIndex.size(); ++i) {
        const Row& row = *byIndex[i];
        if (!(row.Field.IsProperty && row.Field.Number > 0 && row.Field.CanSet)) continue;
        const size_t align = row.Value.BoxAlign;
        const size_t at = (rows->BoxBytes + align - 1) / align * align;
        rows->SlotByIndex[i] = static_cast<uint32_t>(rows->Properties.size());
        rows->Properties.push_back({&row, static_cast<uint32_t>(at), static_cast<uint32_t>(i)});
        rows->BoxBytes = at + row.Value.BoxSize;
        rows->BoxAlign = std::max(rows->BoxAlign, align);
    }
    for (const WireTable* level : levels) {
        for (const Row& row : level->Rows()) {
            // A row that does not travel, or cannot be read from the record, is never written.
            if (!Travels(row.Field) || !row.Field.CanGet) continue;
            WriteStep step;
            step.RowAt = &row;
            step.Extra = &level->Extra;
            step.Header = row.Value.Header;
            step.HeaderSize = row.Value.HeaderSize;
            FastKind kind = row.Value.Kind;
            step.Write = row.Value.Write;
            step.Number = static_cast<uint32_t>(row.Field.Number);
            step.Flags = row.Field.Flags;
            step.IsProperty = row.Field.IsProperty;
            if (step.IsProperty) {
                if (PositionMapOf(level->Extra, row.Field.Number) || !row.Field.GetInto) kind = FastKind::None;
                if (kind != FastKind::None) step.Header = PreparedHeader(step.Number, kind, step.HeaderSize);
            }
            step.Kind = StepKindOf(kind, row.Field.Has(RecordModel::FieldFlags::SkipZero));
            if (step.IsProperty) {
                step.PropertyKind = step.Kind;
                step.Kind = step.PropertyKind != StepKind::None ? StepKind::FastProperty : StepKind::Property;
                // A property has no place in the record: the walk's offset is
                // never learnt for it (nor used).
                step.Offset = 1;
            }
            rows->Steps.push_back(step);
        }
    }
    if (highest > RecordPlan::MaxDense || byIndex.size() >= 0xFFFF) return rows;  // searched instead
    rows->ByNumber.assign(highest + 1, ReadEntry{});
    for (size_t i = 0; i < byIndex.size(); ++i) {
        const Row& row = *byIndex[i];
        const FieldSlot& field = row.Field;
        if (!(field.Number > 0 && field.CanSet)) continue;
        ReadEntry& entry = rows->ByNumber[static_cast<uint32_t>(field.Number)];
        if (entry.RowAt) continue;  // the first row that reads it, as the search finds
        entry.RowAt = &row;
        entry.Read = row.Value.Read;
        entry.Flags = field.Flags;
        entry.Index = static_cast<uint16_t>(i);
        entry.Slot = static_cast<uint16_t>(rows->SlotByIndex[i]);
        entry.Kind = row.Value.Kind;
        entry.IsProperty = field.IsProperty;
    }
    rows->Dense = true;
    return rows;
}

// Out of line and cold: inlined into the walks (clang does so), the making's
// registers and stack were saved and restored at every record's write.
[[gnu::noinline, gnu::cold]] RecordPlan& MakeRecordPlanOnce(const WireTable& table) {
    std::atomic<void*>& slot = *table.Extra.Plan;
    std::unique_ptr<RecordPlan> made = MakeRecordPlan(table);
    void* expected = nullptr;
    if (slot.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) return *made.release();
    return *static_cast<RecordPlan*>(expected);
}

// Made on first use and kept for good; two threads that both make one keep
// the first.
[[gnu::always_inline]] inline RecordPlan& RecordPlanOf(const WireTable& table) {
    if (void* plan = table.Extra.Plan->load(std::memory_order_acquire)) return *static_cast<RecordPlan*>(plan);
    return MakeRecordPlanOnce(table);
}

template <class V>
[[gnu::always_inline]] inline const V& As(const void* value) {
    return *static_cast<const V*>(value);
}

[[gnu::always_inline]] inline void PutDoubleRow(uint64_t header, size_t headerSize, double value, ProtoWriter& w) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + 8);
    w.Commit(ProtoWriter::PutFixed64(PutHeader(p, header, headerSize), bits));
}

// The date's message under one claim; its length (below 128) after the body.
// At the deepest level the routine refuses it.
[[gnu::always_inline]] inline void PutDateRow(WriteStep& step, const void* value, const Duvevoze::Common::DateTime& date,
                                              ProtoWriter& w) {
    if (w.Depth() >= ProtoWriter::MaxDepth) return step.Write(value, step.Number, step.Flags, w);
    uint8_t* p = PutHeader(w.Claim(ProtoWriter::MaxTagSize + 1 + MaxTimeBodySize), step.Header, step.HeaderSize);
    uint8_t* const end = PutDateTimeBody(p + 1, date);
    *p = static_cast<uint8_t>(end - (p + 1));
    w.Commit(end);
}

// One value of a fast kind: its prepared header and the value through one
// cursor. A kind that leaves out zeros tests the value, then falls through
// to the kind that writes it.
void WriteFastProperty(WriteStep& step, const Record& record, ProtoWriter& w);

[[gnu::always_inline]] inline void WriteFast(StepKind kind, WriteStep& step, const Record& record, const void* value,
                                             ProtoWriter& w) {
    using Duvevoze::Common::DateTime;
    const uint64_t header = step.Header;
    const size_t headerSize = step.HeaderSize;
    switch (kind) {
        case StepKind::Int32NonZero:
            if (As<int32_t>(value) == 0) break;
            [[fallthrough]];
        case StepKind::Int32:
            PutVarintRow(header, headerSize, static_cast<uint64_t>(static_cast<int64_t>(As<int32_t>(value))), w);
            break;
        case StepKind::Int64NonZero:
            if (As<int64_t>(value) == 0) break;
            [[fallthrough]];
        case StepKind::Int64:
            PutVarintRow(header, headerSize, static_cast<uint64_t>(As<int64_t>(value)), w);
            break;
        case StepKind::UInt64NonZero:
            if (As<uint64_t>(value) == 0) break;
            [[fallthrough]];
        case StepKind::UInt64:
            PutVarintRow(header, headerSize, As<uint64_t>(value), w);
            break;
        case StepKind::BoolNonZero:
            if (!As<bool>(value)) break;
            [[fallthrough]];
        case StepKind::Bool:
            PutVarintRow(header, headerSize, As<bool>(value) ? 1 : 0, w);
            break;
        case StepKind::DoubleNonZero:
            if (As<double>(value) == 0) break;
            [[fallthrough]];
        case StepKind::Double:
            PutDoubleRow(header, headerSize, As<double>(value), w);
            break;
        case StepKind::Text:
            if (const auto& text = As<Text>(value)) PutBytesRow(header, headerSize, *text, w);
            break;
        case StepKind::String:
            PutBytesRow(header, headerSize, As<std::string>(value), w);
            break;
        case StepKind::OptionalInt32NonZero:
            if (const auto& o = As<std::optional<int32_t>>(value); o && *o == 0) break;
            [[fallthrough]];
        case StepKind::OptionalInt32:
            if (const auto& o = As<std::optional<int32_t>>(value))
                PutVarintRow(header, headerSize, static_cast<uint64_t>(static_cast<int64_t>(*o)), w);
            break;
        case StepKind::OptionalInt64NonZero:
            if (const auto& o = As<std::optional<int64_t>>(value); o && *o == 0) break;
            [[fallthrough]];
        case StepKind::OptionalInt64:
            if (const auto& o = As<std::optional<int64_t>>(value)) PutVarintRow(header, headerSize, static_cast<uint64_t>(*o), w);
            break;
        case StepKind::OptionalBoolNonZero:
            if (const auto& o = As<std::optional<bool>>(value); o && !*o) break;
            [[fallthrough]];
        case StepKind::OptionalBool:
            if (const auto& o = As<std::optional<bool>>(value)) PutVarintRow(header, headerSize, *o ? 1 : 0, w);
            break;
        case StepKind::OptionalDoubleNonZero:
            if (const auto& o = As<std::optional<double>>(value); o && *o == 0) break;
            [[fallthrough]];
        case StepKind::OptionalDouble:
            if (const auto& o = As<std::optional<double>>(value)) PutDoubleRow(header, headerSize, *o, w);
            break;
        case StepKind::DateTime:
            PutDateRow(step, value, As<DateTime>(value), w);
            break;
        case StepKind::OptionalDateTime:
            if (const auto& o = As<std::optional<DateTime>>(value)) PutDateRow(step, value, *o, w);
            break;
        case StepKind::None:
            step.Write(value, step.Number, step.Flags, w);
            break;
        case StepKind::FastProperty:
            WriteFastProperty(step, record, w);
            break;
        case StepKind::Property:
            WriteOtherRow(*step.RowAt, record, *step.Extra, w);
            break;
        default:
            // Every step's kind is one of the above (MakeRecordPlan): no range
            // check before the jump.
            __builtin_unreachable();
    }
}

// A property of a fast kind: the getter's value in a box on the stack, then
// written as a data member of that kind. A getter's refusal fails the write
// as WriteProperty's does.
void WriteFastProperty(WriteStep& step, const Record& record, ProtoWriter& w) {
    const Row& row = *step.RowAt;
    try {
        const PropertyBox box(row, record);
        // Of a fast kind: no property step again.
        WriteFast(step.PropertyKind, step, record, box.Value(), w);
    } catch (const SerializationException&) {
        throw;
    } catch (const std::exception& e) {
        throw SerializationException(std::string("Field ") + std::string(row.Field.Name) +
                                     " has no wire form for its value: " + e.what());
    }
}

// Data members and properties of a fast kind are written inside the walk.
[[gnu::always_inline]] inline void WalkPlan(RecordPlan& plan, const Record& record, ProtoWriter& w) {
    const char* const base = reinterpret_cast<const char*>(&record);
    for (WriteStep& step : plan.Steps) {
        const void* value;
        std::atomic_ref<int32_t> offset(step.Offset);
        if (const int32_t at = offset.load(std::memory_order_relaxed); at != 0) {
            value = base + at;
        } else {
            value = step.RowAt->Field.ValueIn(record);
            offset.store(static_cast<int32_t>(static_cast<const char*>(value) - base), std::memory_order_relaxed);
        }
        WriteFast(step.Kind, step, record, value, w);
    }
}

[[gnu::always_inline]] inline void WalkSteps(const Record& record, const WireTable& table, ProtoWriter& w) {
    WalkPlan(RecordPlanOf(table), record, w);
}

// Out of line: inlined into its callers (clang does so), its registers and
// stack are taken on the way to every record of a write of its own too.
[[gnu::noinline]] void WalkFields(const Record& record, const WireTable& table, ProtoWriter& w) {
    WalkSteps(record, table, w);
}

// A record with a write of its own (CompiledCodec.h) takes it: the same
// bytes. Asked before the walk's call, not inside it: the walk's entry (the
// registers and the stack its steps take) cost a small nested record of its
// own write, built by clang, a third again of its write.
[[gnu::always_inline]] inline void WriteFields(const Record& record, const WireTable& table, ProtoWriter& w) {
    if (const CompiledWrite compiled = table.Extra.Compiled->load(std::memory_order_relaxed))
        return compiled(record, w);
    WalkFields(record, table, w);
}

// The sub-type entry for the exact type of `record`, which is not the table's own.
const SubTypeEntry& SubTypeOf(const Record& record, const WireTable& table) {
    const std::type_info& exact = typeid(record);
    for (size_t i = 0; i < table.Extra.SubTypeCount; ++i)
        if (*table.Extra.SubTypes[i].Type == exact) return table.Extra.SubTypes[i];
    throw UnexpectedSubTypeException("Unexpected sub-type: " + record.GetRecordType().Name + " where " +
                                     table.Type().Name + " is mapped");
}

// A sub-type travels inside its base's message: its whole message first,
// under its field number, then the base's own fields.
void WriteWithSubType(const Record& record, const WireTable& table, ProtoWriter& w) {
    const SubTypeEntry& sub = SubTypeOf(record, table);
    w.WriteTag(static_cast<uint32_t>(sub.Number), WireType::LengthDelimited);
    const size_t mark = w.BeginNested();
    WriteFields(record, sub.Table(), w);
    w.EndNested(mark);
    WriteFields(record, table, w);
}

// The record of the table's own type (the usual one) without a call of its own.
[[gnu::always_inline]] inline void WriteMessageBody(const Record& record, const WireTable& table, ProtoWriter& w) {
    if (typeid(record) == *table.Extra.Type) WriteFields(record, table, w);
    else WriteWithSubType(record, table, w);
}

// A nested record: its length kept at its record type's guess, its body,
// then its length, in one frame with the body's writer inlined.
template <void (*WriteBody)(const Record&, const WireTable&, ProtoWriter&)>
[[gnu::always_inline]] inline void WriteNestedAtGuess(const Record& record, const WireTable& table, ProtoWriter& w) {
    std::atomic<uint8_t>& guess = *table.Extra.LengthBytes;
    const size_t kept = guess.load(std::memory_order_relaxed);
    const size_t mark = w.BeginNested(kept);
    WriteBody(record, table, w);
    const size_t took = w.EndNested(mark, kept);
    if (took != kept) guess.store(static_cast<uint8_t>(took), std::memory_order_relaxed);
}

}  // namespace

void WriteMessage(const Record& record, const WireTable& table, ProtoWriter& w) { WriteMessageBody(record, table, w); }

// A nested record of the table's own type that walks it. (A frame for the
// nested message and another for its walk cost a list of small records a
// third of its write, built by clang.)
void WalkNested(const Record& record, const WireTable& table, ProtoWriter& w) {
    WriteNestedAtGuess<WalkSteps>(record, table, w);
}

// A nested record with a write of its own, or of a sub-type.
void WriteNestedOther(const Record& record, const WireTable& table, ProtoWriter& w) {
    WriteNestedAtGuess<WriteMessageBody>(record, table, w);
}

void WriteRecordRun(ProtoWriter& w, uint32_t number, const WireTable& table, const void* elements, size_t count,
                    RecordAt at, bool isArray) {
    uint8_t tag[8] = {};
    const size_t tagSize = static_cast<size_t>(ProtoWriter::PutTag(tag, number, WireType::LengthDelimited) - tag);
    uint64_t header = 0;
    for (int i = 7; i >= 0; --i) header = (header << 8) | tag[i];
    if (count == 0) return;
    // Asked once for the run: a record's own write is installed before any
    // write, and the plan and the length's guess are the table's.
    RecordPlan* const plan =
        table.Extra.Compiled->load(std::memory_order_relaxed) == nullptr ? &RecordPlanOf(table) : nullptr;
    const std::type_info& own = *table.Extra.Type;
    std::atomic<uint8_t>& guess = *table.Extra.LengthBytes;
    bool first = true;
    for (size_t i = 0; i < count; ++i) {
        const Record* record = at(elements, i);
        if (!record) {
            if (isArray) continue;
            throw NullReferenceException("A list holds a missing element (field " + std::to_string(number) + ")");
        }
        const size_t before = w.Size();
        // PutHeader stores eight bytes.
        w.Commit(PutHeader(w.Claim(sizeof header), header, tagSize));
        if (plan && typeid(*record) == own) {
            const size_t kept = guess.load(std::memory_order_relaxed);
            const size_t mark = w.BeginNested(kept);
            WalkPlan(*plan, *record, w);
            const size_t took = w.EndNested(mark, kept);
            if (took != kept) guess.store(static_cast<uint8_t>(took), std::memory_order_relaxed);
        } else {
            WriteNestedOther(*record, table, w);
        }
        if (first) {
            first = false;
            ReserveForRest(w, w.Size() - before, count - 1);
        }
    }
}

void WriteRoot(const Record& record, const WireTable& table, ProtoWriter& w) {
    const auto start = w.Here();
    try {
        WriteMessage(record, table, w);
    } catch (...) {
        w.Rewind(start);
        throw;
    }
}

namespace {

// The per-message read state: which array fields were replaced by this
// read, and the values of properties gathered until the message ends. A
// property's value has its place in storage laid out once per record
// (RecordPlan::Properties): inline in the state for the usual records, one
// allocation for a record whose properties need more, none for a message
// that sets no property.
class ReadState {
public:
    explicit ReadState(const RecordPlan& plan) : _plan(plan), _rows(plan.RowTotal) {
        if (_rows > InlineRows) {
            _moreFlags.resize(2 * _rows);
        } else {
            // A fixed size is cleared inline, without a call.
            std::memset(_fresh, 0, sizeof _fresh);
            std::memset(_made, 0, sizeof _made);
        }
    }
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;
    ~ReadState() {
        if (_boxes == nullptr) return;
        if (_madeCount != 0)
            for (const PropertySlot& slot : _plan.Properties)
                if (Made(slot.Index)) slot.RowAt->Value.EndBox(_boxes + slot.BoxOffset);
        if (_boxes != _inline) ::operator delete(_boxes, std::align_val_t(_plan.BoxAlign));
    }

    bool& Fresh(size_t index) { return _rows > InlineRows ? _moreFlags[index].Value : _fresh[index]; }

    struct Pending {
        void* Box;
        bool& Fresh;
    };
    // The gathered value of the property in `slot`, made (and filled from
    // the getter unless the read replaces it whole) at its first field.
    Pending PendingFor(const PropertySlot& slot, const Record& record) {
        if (_boxes == nullptr) AllocateBoxes();
        void* box = _boxes + slot.BoxOffset;
        bool& made = Made(slot.Index);
        if (!made) {
            const Row& row = *slot.RowAt;
            row.Value.MakeBox(box);
            made = true;
            ++_madeCount;
            if (row.Field.CanGet && !row.Value.ReadReplaces) row.Field.GetInto(row.Field.Descriptor, record, box);
        }
        return {box, Fresh(slot.Index)};
    }

    // Hands every gathered property to its setter, in declaration order.
    void SetProperties(Record& record, ProtoReader& r) {
        if (_madeCount == 0) return;
        for (const PropertySlot& slot : _plan.Properties) {
            if (!Made(slot.Index)) continue;
            const FieldSlot& field = slot.RowAt->Field;
            try {
                field.SetFrom(field.Descriptor, record, _boxes + slot.BoxOffset);
            } catch (const SerializationException&) {
                throw;
            } catch (const std::exception& e) {
                r.Fail(std::string("Field ") + std::string(field.Name) + " refused its value: " + e.what());
            }
        }
    }

private:
    static constexpr size_t InlineRows = 64;
    static constexpr size_t InlineBoxBytes = 512;
    struct Flag {
        bool Value = false;
    };
    bool& Made(size_t index) { return _rows > InlineRows ? _moreFlags[_rows + index].Value : _made[index]; }
    void AllocateBoxes() {
        if (_plan.BoxBytes <= InlineBoxBytes && _plan.BoxAlign <= alignof(std::max_align_t))
            _boxes = _inline;
        else
            _boxes = static_cast<unsigned char*>(::operator new(_plan.BoxBytes, std::align_val_t(_plan.BoxAlign)));
    }

    const RecordPlan& _plan;
    size_t _rows;
    size_t _madeCount = 0;
    unsigned char* _boxes = nullptr;  // _inline or the heap; nullptr until the first property
    bool _fresh[InlineRows];
    bool _made[InlineRows];  // by row: the property's value is made
    std::vector<Flag> _moreFlags;  // fresh, then made, for a record of more rows
    alignas(std::max_align_t) unsigned char _inline[InlineBoxBytes];
};

size_t RowCount(const WireTable& table) { return table.RowCount + (table.Base ? RowCount(*table.Base) : 0); }

// Where the last field of a message was found: fields mostly come in the
// order of the table, so the row after it is tried first.
struct RowHint {
    const WireTable* Level = nullptr;
    size_t First = 0;  // index over all levels of the level's first row
    size_t Position = 0;
};

bool Reads(const Row& row, uint32_t number) {
    return row.Field.Number > 0 && static_cast<uint32_t>(row.Field.Number) == number && row.Field.CanSet;
}

// The row that reads `number` in `table`'s levels (the deepest level's rows
// last), with its index over all levels; nullptr when none does.
const Row* FindRow(const WireTable& table, uint32_t number, size_t& index, RowHint& hint) {
    size_t first = 0;
    if (table.Base) {
        if (const Row* row = FindRow(*table.Base, number, index, hint)) return row;
        first = RowCount(*table.Base);
    }
    const Row* rows = table.RowData;
    for (size_t i = 0; i < table.RowCount; ++i) {
        if (Reads(rows[i], number)) {
            index = first + i;
            hint = {&table, first, i};
            return &rows[i];
        }
    }
    return nullptr;
}

const Row* FindRowAfter(const WireTable& table, uint32_t number, size_t& index, RowHint& hint) {
    if (hint.Level && hint.Position + 1 < hint.Level->RowCount) {
        const Row& next = hint.Level->RowData[hint.Position + 1];
        if (Reads(next, number)) {
            ++hint.Position;
            index = hint.First + hint.Position;
            return &next;
        }
    }
    return FindRow(table, number, index, hint);
}

// A fast kind's value read in place; false for every other kind.
[[gnu::always_inline]] inline bool ReadFast(FastKind kind, void* value, ProtoReader& r) {
    switch (kind) {
        case FastKind::Int32:
            *static_cast<int32_t*>(value) = r.ReadInt32();
            return true;
        case FastKind::Int64:
            *static_cast<int64_t*>(value) = static_cast<int64_t>(r.ReadVarint());
            return true;
        case FastKind::UInt64:
            *static_cast<uint64_t*>(value) = r.ReadVarint();
            return true;
        case FastKind::Bool:
            *static_cast<bool*>(value) = r.ReadBool();
            return true;
        case FastKind::Double:
            *static_cast<double*>(value) = r.ReadDouble();
            return true;
        case FastKind::Text:
            r.ReadStringInto(*static_cast<Text*>(value));
            return true;
        case FastKind::String:
            r.ReadStringInto(*static_cast<std::string*>(value));
            return true;
        case FastKind::OptionalInt32:
            *static_cast<std::optional<int32_t>*>(value) = r.ReadInt32();
            return true;
        case FastKind::OptionalInt64:
            *static_cast<std::optional<int64_t>*>(value) = static_cast<int64_t>(r.ReadVarint());
            return true;
        case FastKind::OptionalBool:
            *static_cast<std::optional<bool>*>(value) = r.ReadBool();
            return true;
        case FastKind::OptionalDouble:
            *static_cast<std::optional<double>*>(value) = r.ReadDouble();
            return true;
        case FastKind::DateTime:
        case FastKind::OptionalDateTime:
        case FastKind::None:
            break;
        default:
            // Every kind is one of the above (WireWalker::KindOf): no range
            // check before the jump.
            __builtin_unreachable();
    }
    return false;
}

void ReadRow(const Row& row, Record& record, ProtoReader& r, bool& fresh) {
    const FieldSlot& field = row.Field;
    void* value = field.ValueIn(record);
    if (!ReadFast(row.Value.Kind, value, r)) row.Value.Read(r, value, field.Flags, fresh);
}

}  // namespace

bool ReadSubType(Ptr<Record>& instance, const WireTable& table, uint32_t number, ProtoReader& r) {
    for (size_t i = 0; i < table.Extra.SubTypeCount; ++i) {
        const SubTypeEntry& sub = table.Extra.SubTypes[i];
        if (static_cast<uint32_t>(sub.Number) != number) continue;
        Ptr<Record> derived = instance;
        // Becomes the sub-type, keeping every value read so far.
        if (!instance->GetRecordType().IsSameOrDerivedFrom(sub.Table().Type())) derived = sub.Promote(*instance);
        ReadNested(r, [&] { ReadMessage(derived, sub.Table(), r); });
        instance = derived;
        return true;
    }
    return false;
}

void ReadMessage(Ptr<Record>& instance, const WireTable& table, ProtoReader& r) {
    // A record with a read of its own (CompiledCodec.h) takes it: the same record.
    if (const CompiledRead compiled = table.Extra.CompiledReader->load(std::memory_order_relaxed))
        return compiled(instance, r);
    RecordPlan& byNumber = RecordPlanOf(table);
    ReadState state(byNumber);
    RowHint hint;
    while (uint32_t number = r.ReadFieldHeader()) {
        if (!instance) instance = table.Extra.Create(r);
        if (byNumber.Dense) {
            if (ReadEntry* entry = byNumber.Find(number)) {
                if (entry->IsProperty) {
                    const auto pending = state.PendingFor(byNumber.Properties[entry->Slot], *instance);
                    if (!ReadFast(entry->Kind, pending.Box, r)) entry->Read(r, pending.Box, entry->Flags, pending.Fresh);
                    continue;
                }
                char* base = reinterpret_cast<char*>(instance.get());
                void* value;
                std::atomic_ref<int32_t> offset(entry->Offset);
                if (const int32_t at = offset.load(std::memory_order_relaxed); at != 0) {
                    value = base + at;
                } else {
                    value = entry->RowAt->Field.ValueIn(*instance);
                    offset.store(static_cast<int32_t>(static_cast<char*>(value) - base), std::memory_order_relaxed);
                }
                if (!ReadFast(entry->Kind, value, r)) entry->Read(r, value, entry->Flags, state.Fresh(entry->Index));
                continue;
            }
            if (!ReadSubType(instance, table, number, r)) r.SkipField();
            continue;
        }
        size_t index = 0;
        const Row* row = FindRowAfter(table, number, index, hint);
        if (row) {
            if (row->Field.IsProperty) {
                const auto pending = state.PendingFor(byNumber.Properties[byNumber.SlotByIndex[index]], *instance);
                if (!ReadFast(row->Value.Kind, pending.Box, r)) row->Value.Read(r, pending.Box, row->Field.Flags, pending.Fresh);
            } else {
                ReadRow(*row, *instance, r, state.Fresh(index));
            }
        } else if (!ReadSubType(instance, table, number, r)) {
            r.SkipField();
        }
    }
    if (!instance) instance = table.Extra.Create(r);
    state.SetProperties(*instance, r);
}

}  // namespace Zidavo::Client::Wire::Codec
