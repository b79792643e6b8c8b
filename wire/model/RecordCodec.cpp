#include "wire/model/RecordCodec.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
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
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(header >> (8 * i));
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
    FastKind Kind = FastKind::None;
    bool IsProperty = false;
};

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
    FastKind Kind = FastKind::None;  // None: the routine above (a property: WriteOtherRow)
};

struct RecordPlan {
    std::vector<WriteStep> Steps;
    // Numbers above this are left to the search (the tables' numbers stay
    // far below it).
    static constexpr uint32_t MaxDense = 4096;
    bool Dense = false;
    size_t RowTotal = 0;              // rows of every level
    std::vector<ReadEntry> ByNumber;  // by number; RowAt null: no row reads it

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
    for (const WireTable* level : levels) {
        for (const Row& row : level->Rows()) {
            // A row that does not travel, or cannot be read from the record, is never written.
            if (!Travels(row.Field) || !row.Field.CanGet) continue;
            WriteStep step;
            step.RowAt = &row;
            step.Extra = &level->Extra;
            step.Header = row.Value.Header;
            step.HeaderSize = row.Value.HeaderSize;
            step.Kind = row.Value.Kind;
            step.Write = row.Value.Write;
            step.Number = static_cast<uint32_t>(row.Field.Number);
            step.Flags = row.Field.Flags;
            step.IsProperty = row.Field.IsProperty;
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
        entry.Kind = row.Value.Kind;
        entry.IsProperty = field.IsProperty;
    }
    rows->Dense = true;
    return rows;
}

RecordPlan& MakeRecordPlanOnce(const WireTable& table) {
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

// Fast rows are data members that travel (their kind says so), so the walk
// writes them without a call.
void WriteFields(const Record& record, const WireTable& table, ProtoWriter& w) {
    RecordPlan& plan = RecordPlanOf(table);
    const char* const base = reinterpret_cast<const char*>(&record);
    for (WriteStep& step : plan.Steps) {
        if (step.IsProperty) {
            WriteOtherRow(*step.RowAt, record, *step.Extra, w);
            continue;
        }
        const void* value;
        std::atomic_ref<int32_t> offset(step.Offset);
        if (const int32_t at = offset.load(std::memory_order_relaxed); at != 0) {
            value = base + at;
        } else {
            value = step.RowAt->Field.ValueIn(record);
            offset.store(static_cast<int32_t>(static_cast<const char*>(value) - base), std::memory_order_relaxed);
        }
        const uint64_t header = step.Header;
        const size_t headerSize = step.HeaderSize;
        switch (step.Kind) {
            case FastKind::Int32:
                PutVarintRow(header, headerSize,
                             static_cast<uint64_t>(static_cast<int64_t>(*static_cast<const int32_t*>(value))), w);
                break;
            case FastKind::Int64:
                PutVarintRow(header, headerSize, static_cast<uint64_t>(*static_cast<const int64_t*>(value)), w);
                break;
            case FastKind::UInt64:
                PutVarintRow(header, headerSize, *static_cast<const uint64_t*>(value), w);
                break;
            case FastKind::Bool:
                PutVarintRow(header, headerSize, *static_cast<const bool*>(value) ? 1 : 0, w);
                break;
            case FastKind::Double: {
                uint64_t bits;
                std::memcpy(&bits, value, sizeof bits);
                uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + 8);
                w.Commit(ProtoWriter::PutFixed64(PutHeader(p, header, headerSize), bits));
                break;
            }
            case FastKind::Text: {
                const auto& text = *static_cast<const Text*>(value);
                if (text) PutBytesRow(header, headerSize, *text, w);
                break;
            }
            case FastKind::String:
                PutBytesRow(header, headerSize, *static_cast<const std::string*>(value), w);
                break;
            case FastKind::OptionalInt32:
                if (const auto& o = *static_cast<const std::optional<int32_t>*>(value))
                    PutVarintRow(header, headerSize, static_cast<uint64_t>(static_cast<int64_t>(*o)), w);
                break;
            case FastKind::OptionalInt64:
                if (const auto& o = *static_cast<const std::optional<int64_t>*>(value))
                    PutVarintRow(header, headerSize, static_cast<uint64_t>(*o), w);
                break;
            case FastKind::OptionalBool:
                if (const auto& o = *static_cast<const std::optional<bool>*>(value))
                    PutVarintRow(header, headerSize, *o ? 1 : 0, w);
                break;
            case FastKind::OptionalDouble:
                if (const auto& o = *static_cast<const std::optional<double>*>(value)) {
                    uint64_t bits;
                    std::memcpy(&bits, &*o, sizeof bits);
                    uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + 8);
                    w.Commit(ProtoWriter::PutFixed64(PutHeader(p, header, headerSize), bits));
                }
                break;
            case FastKind::DateTime: {
                // The date's message under one claim; its length (below 128)
                // after the body. At the deepest level the routine refuses it.
                if (w.Depth() >= ProtoWriter::MaxDepth) {
                    step.Write(value, step.Number, step.Flags, w);
                    break;
                }
                uint8_t* p = PutHeader(w.Claim(ProtoWriter::MaxTagSize + 1 + MaxTimeBodySize), header, headerSize);
                uint8_t* const end = PutDateTimeBody(p + 1, *static_cast<const Duvevoze::Common::DateTime*>(value));
                *p = static_cast<uint8_t>(end - (p + 1));
                w.Commit(end);
                break;
            }
            case FastKind::None:
                step.Write(value, step.Number, step.Flags, w);
                break;
        }
    }
}

// The sub-type entry for the exact type of `record`, which is not the table's own.
const SubTypeEntry& SubTypeOf(const Record& record, const WireTable& table) {
    const std::type_info& exact = typeid(record);
    for (size_t i = 0; i < table.Extra.SubTypeCount; ++i)
        if (*table.Extra.SubTypes[i].Type == exact) return table.Extra.SubTypes[i];
    throw UnexpectedSubTypeException("Unexpected sub-type: " + record.GetRecordType().Name + " where " +
                                     table.Type().Name + " is mapped");
}

}  // namespace

void WriteMessage(const Record& record, const WireTable& table, ProtoWriter& w) {
    if (typeid(record) == *table.Extra.Type) return WriteFields(record, table, w);
    // A sub-type travels inside its base's message: its whole message first,
    // under its field number, then the base's own fields.
    const SubTypeEntry& sub = SubTypeOf(record, table);
    w.WriteTag(static_cast<uint32_t>(sub.Number), WireType::LengthDelimited);
    const size_t mark = w.BeginNested();
    WriteFields(record, sub.Table(), w);
    w.EndNested(mark);
    WriteFields(record, table, w);
}

void WriteNestedMessage(const Record& record, const WireTable& table, ProtoWriter& w) {
    std::atomic<uint8_t>& guess = *table.Extra.LengthBytes;
    const size_t kept = guess.load(std::memory_order_relaxed);
    const size_t mark = w.BeginNested(kept);
    WriteMessage(record, table, w);
    const size_t took = w.EndNested(mark, kept);
    if (took != kept) guess.store(static_cast<uint8_t>(took), std::memory_order_relaxed);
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
// read, and the values of properties gathered until the message ends (in
// storage of the state's own for the first few).
class ReadState {
public:
    explicit ReadState(size_t rows) : _rows(rows) {
        // Only the message's own rows are cleared: a small record pays for its few.
        if (rows > InlineRows) _freshMore.resize(rows);
        else std::memset(_fresh, 0, rows);
    }
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;
    ~ReadState() {
        for (size_t i = 0; i < _pendingCount; ++i) Release(At(i));
    }

    bool& Fresh(size_t index) { return _rows > InlineRows ? _freshMore[index].Value : _fresh[index]; }

    struct Pending {
        size_t Index;
        const FieldRow<WireOps>* Row;
        void* Box;
        bool Fresh;
        bool OnHeap;
    };
    Pending& PendingFor(size_t index, const FieldRow<WireOps>& row, const Record& record) {
        // A small record finds a property's gathered value by its row; a
        // larger one searches the few gathered so far.
        const bool byRow = _rows <= InlineRows;
        if (byRow) {
            if (_pendingCount == 0) std::memset(_pendingAt, 0, _rows);
            else if (_pendingAt[index] != 0) return At(_pendingAt[index] - 1u);
        } else {
            for (size_t i = 0; i < _pendingCount; ++i)
                if (At(i).Index == index) return At(i);
        }
        const WireOps& ops = row.Value;
        Pending p{index, &row, nullptr, false, false};
        const size_t start = (_arenaUsed + ops.BoxAlign - 1) / ops.BoxAlign * ops.BoxAlign;
        if (ops.BoxAlign <= alignof(std::max_align_t) && start + ops.BoxSize <= ArenaSize) {
            p.Box = _arena + start;
            _arenaUsed = start + ops.BoxSize;
        } else {
            p.Box = ::operator new(ops.BoxSize, std::align_val_t(ops.BoxAlign));
            p.OnHeap = true;
        }
        try {
            ops.MakeBox(p.Box);
        } catch (...) {
            if (p.OnHeap) ::operator delete(p.Box, std::align_val_t(ops.BoxAlign));
            throw;
        }
        if (_pendingCount < InlinePending) {
            _pending[_pendingCount] = p;
        } else {
            try {
                _morePending.push_back(p);
            } catch (...) {
                Release(p);
                throw;
            }
        }
        if (byRow && _pendingCount < 0xFF) _pendingAt[index] = static_cast<uint8_t>(_pendingCount + 1);
        Pending& added = At(_pendingCount++);
        if (row.Field.CanGet && !ops.ReadReplaces) row.Field.GetInto(row.Field.Descriptor, record, added.Box);
        return added;
    }

    // Hands every gathered property to its setter, in declaration order.
    void SetProperties(Record& record, ProtoReader& r) {
        if (_pendingCount == 0) return;
        Pending* order[InlinePending];
        std::vector<Pending*> more;
        Pending** sorted = order;
        if (_pendingCount > InlinePending) {
            more.resize(_pendingCount);
            sorted = more.data();
        }
        for (size_t i = 0; i < _pendingCount; ++i) sorted[i] = &At(i);
        // Fields mostly come in declaration order: then nothing is moved.
        const auto byIndex = [](const Pending* a, const Pending* b) { return a->Index < b->Index; };
        if (!std::is_sorted(sorted, sorted + _pendingCount, byIndex)) std::sort(sorted, sorted + _pendingCount, byIndex);
        for (size_t i = 0; i < _pendingCount; ++i) {
            const Pending& p = *sorted[i];
            try {
                p.Row->Field.SetFrom(p.Row->Field.Descriptor, record, p.Box);
            } catch (const SerializationException&) {
                throw;
            } catch (const std::exception& e) {
                r.Fail(std::string("Field ") + std::string(p.Row->Field.Name) + " refused its value: " + e.what());
            }
        }
    }

private:
    static constexpr size_t InlineRows = 64;
    static constexpr size_t InlinePending = 8;
    static constexpr size_t ArenaSize = 256;
    struct Flag {
        bool Value = false;
    };
    Pending& At(size_t i) { return i < InlinePending ? _pending[i] : _morePending[i - InlinePending]; }
    static void Release(const Pending& p) {
        p.Row->Value.EndBox(p.Box);
        if (p.OnHeap) ::operator delete(p.Box, std::align_val_t(p.Row->Value.BoxAlign));
    }

    size_t _rows;
    bool _fresh[InlineRows];
    uint8_t _pendingAt[InlineRows];  // by row: 1 + the gathered value's place, 0 for none (cleared at the first)
    std::vector<Flag> _freshMore;
    Pending _pending[InlinePending];
    std::vector<Pending> _morePending;
    size_t _pendingCount = 0;
    size_t _arenaUsed = 0;
    alignas(std::max_align_t) unsigned char _arena[ArenaSize];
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
            *static_cast<int32_t*>(value) = static_cast<int32_t>(r.ReadVarint());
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
            *static_cast<std::optional<int32_t>*>(value) = static_cast<int32_t>(r.ReadVarint());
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
        case FastKind::None:
            break;
    }
    return false;
}

void ReadRow(const Row& row, Record& record, ProtoReader& r, bool& fresh) {
    const FieldSlot& field = row.Field;
    void* value = field.ValueIn(record);
    if (!ReadFast(row.Value.Kind, value, r)) row.Value.Read(r, value, field.Flags, fresh);
}

// Field `number` as a sub-type's nested message; false when no sub-type has it.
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

}  // namespace

void ReadMessage(Ptr<Record>& instance, const WireTable& table, ProtoReader& r) {
    RecordPlan& byNumber = RecordPlanOf(table);
    ReadState state(byNumber.RowTotal);
    RowHint hint;
    while (uint32_t number = r.ReadFieldHeader()) {
        if (!instance) instance = table.Extra.Create();
        if (byNumber.Dense) {
            if (ReadEntry* entry = byNumber.Find(number)) {
                if (entry->IsProperty) {
                    auto& pending = state.PendingFor(entry->Index, *entry->RowAt, *instance);
                    entry->Read(r, pending.Box, entry->Flags, pending.Fresh);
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
                auto& pending = state.PendingFor(index, *row, *instance);
                row->Value.Read(r, pending.Box, row->Field.Flags, pending.Fresh);
            } else {
                ReadRow(*row, *instance, r, state.Fresh(index));
            }
        } else if (!ReadSubType(instance, table, number, r)) {
            r.SkipField();
        }
    }
    if (!instance) instance = table.Extra.Create();
    state.SetProperties(*instance, r);
}

}  // namespace Zidavo::Client::Wire::Codec
