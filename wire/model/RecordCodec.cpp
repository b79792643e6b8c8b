#include "wire/model/RecordCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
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
[[gnu::always_inline]] inline uint8_t* PutHeader(uint8_t* p, const WireOps& ops) {
    // Eight bytes stored, the header's own kept: every caller claims more room
    // than that. Read into locals first: a byte store could alias the row.
    const uint64_t header = ops.Header;
    const size_t size = ops.HeaderSize;
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(header >> (8 * i));
    return p + size;
}

[[gnu::always_inline]] inline void PutVarintRow(const WireOps& ops, uint64_t value, ProtoWriter& w) {
    uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + ProtoWriter::MaxVarintSize);
    w.Commit(ProtoWriter::PutVarint(PutHeader(p, ops), value));
}

[[gnu::always_inline]] inline void PutBytesRow(const WireOps& ops, const std::string& text, ProtoWriter& w) {
    uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + ProtoWriter::MaxVarintSize + text.size());
    p = ProtoWriter::PutVarint(PutHeader(p, ops), text.size());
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

// Fast rows are data members that travel (their kind says so), so the walk
// reads and writes them without a call.
[[gnu::always_inline]] inline void WriteRow(const Row& row, const Record& record, const WireRecord& extra,
                                            ProtoWriter& w) {
    const WireOps& ops = row.Value;
    if (ops.Kind == FastKind::None) return WriteOtherRow(row, record, extra, w);
    const void* value = row.Field.ValueIn(record);
    switch (ops.Kind) {
        case FastKind::Int32:
            PutVarintRow(ops, static_cast<uint64_t>(static_cast<int64_t>(*static_cast<const int32_t*>(value))), w);
            return;
        case FastKind::Int64:
            PutVarintRow(ops, static_cast<uint64_t>(*static_cast<const int64_t*>(value)), w);
            return;
        case FastKind::UInt64:
            PutVarintRow(ops, *static_cast<const uint64_t*>(value), w);
            return;
        case FastKind::Bool:
            PutVarintRow(ops, *static_cast<const bool*>(value) ? 1 : 0, w);
            return;
        case FastKind::Double: {
            uint64_t bits;
            std::memcpy(&bits, value, sizeof bits);
            uint8_t* p = w.Claim(ProtoWriter::MaxTagSize + 8);
            w.Commit(ProtoWriter::PutFixed64(PutHeader(p, ops), bits));
            return;
        }
        case FastKind::Text: {
            const auto& text = *static_cast<const Text*>(value);
            if (text) PutBytesRow(ops, *text, w);
            return;
        }
        case FastKind::String:
            PutBytesRow(ops, *static_cast<const std::string*>(value), w);
            return;
        case FastKind::None:
            return;
    }
}

void WriteFields(const Record& record, const WireTable& table, ProtoWriter& w) {
    if (table.Base) WriteFields(record, *table.Base, w);
    for (const Row& row : table.Rows()) WriteRow(row, record, table.Extra, w);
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
        for (size_t i = 0; i < _pendingCount; ++i)
            if (At(i).Index == index) return At(i);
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
        std::sort(sorted, sorted + _pendingCount, [](const Pending* a, const Pending* b) { return a->Index < b->Index; });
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

// The rows of a record's levels by field number, made once per table (and
// per thread, so that reads on two threads share no state): a field's row is
// then one look-up, whatever order the fields come in and however many are
// absent. It holds what FindRow answers: the first row (base levels first)
// that reads the number, with its index over all levels.
struct RowsByNumber {
    // Numbers above this are left to the search (the tables' numbers stay
    // far below it).
    static constexpr uint32_t MaxDense = 4096;
    bool Dense = false;
    std::vector<uint16_t> IndexPlusOne;  // by number; 0: no row reads it
    std::vector<const Row*> ByIndex;     // every row of every level, root level first

    const Row* Find(uint32_t number, size_t& index) const {
        if (number >= IndexPlusOne.size()) return nullptr;
        const uint16_t at = IndexPlusOne[number];
        if (at == 0) return nullptr;
        index = at - 1u;
        return ByIndex[index];
    }
};

std::unique_ptr<RowsByNumber> MakeRowsByNumber(const WireTable& table) {
    auto rows = std::make_unique<RowsByNumber>();
    std::vector<const WireTable*> levels;
    for (const WireTable* level = &table; level; level = level->Base) levels.push_back(level);
    std::reverse(levels.begin(), levels.end());
    uint32_t highest = 0;
    for (const WireTable* level : levels) {
        for (const Row& row : level->Rows()) {
            rows->ByIndex.push_back(&row);
            if (row.Field.Number > 0 && row.Field.CanSet)
                highest = std::max(highest, static_cast<uint32_t>(row.Field.Number));
        }
    }
    if (highest > RowsByNumber::MaxDense || rows->ByIndex.size() >= 0xFFFF) return rows;  // searched instead
    rows->IndexPlusOne.assign(highest + 1, 0);
    for (size_t i = 0; i < rows->ByIndex.size(); ++i) {
        const FieldSlot& field = rows->ByIndex[i]->Field;
        if (!(field.Number > 0 && field.CanSet)) continue;
        uint16_t& at = rows->IndexPlusOne[static_cast<uint32_t>(field.Number)];
        if (at == 0) at = static_cast<uint16_t>(i + 1);  // the first row that reads it, as the search finds
    }
    rows->Dense = true;
    return rows;
}

const RowsByNumber& RowsByNumberOf(const WireTable& table) {
    // A few recent tables in slots by address, the rest in a map.
    struct Slot {
        const WireTable* Table = nullptr;
        const RowsByNumber* Rows = nullptr;
    };
    thread_local Slot recent[64];
    thread_local std::unordered_map<const WireTable*, std::unique_ptr<RowsByNumber>> made;
    Slot& slot = recent[(reinterpret_cast<uintptr_t>(&table) >> 5) & 63];
    if (slot.Table == &table) return *slot.Rows;
    auto& held = made[&table];
    if (!held) held = MakeRowsByNumber(table);
    slot = {&table, held.get()};
    return *held;
}

void ReadRow(const Row& row, Record& record, ProtoReader& r, bool& fresh) {
    const FieldSlot& field = row.Field;
    void* value = field.ValueIn(record);
    switch (row.Value.Kind) {
        case FastKind::Int32:
            *static_cast<int32_t*>(value) = static_cast<int32_t>(r.ReadVarint());
            return;
        case FastKind::Int64:
            *static_cast<int64_t*>(value) = static_cast<int64_t>(r.ReadVarint());
            return;
        case FastKind::UInt64:
            *static_cast<uint64_t*>(value) = r.ReadVarint();
            return;
        case FastKind::Bool:
            *static_cast<bool*>(value) = r.ReadBool();
            return;
        case FastKind::Double:
            *static_cast<double*>(value) = r.ReadDouble();
            return;
        case FastKind::Text:
            r.ReadStringInto(*static_cast<Text*>(value));
            return;
        case FastKind::String:
            r.ReadStringInto(*static_cast<std::string*>(value));
            return;
        case FastKind::None:
            break;
    }
    row.Value.Read(r, value, field.Flags, fresh);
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
    ReadState state(RowCount(table));
    RowHint hint;
    const RowsByNumber& byNumber = RowsByNumberOf(table);
    while (uint32_t number = r.ReadFieldHeader()) {
        if (!instance) instance = table.Extra.Create();
        size_t index = 0;
        const Row* row = byNumber.Dense ? byNumber.Find(number, index) : FindRowAfter(table, number, index, hint);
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
