// Counts past the range of the field that holds them: the bytes are
// libprotobuf's (a varint field of any value, as a 64-bit writer sends it),
// read by each kind of integer field the records hold, with the compiled
// codecs and with the walk. A value in range reads as itself; one past it
// fails the read, never kept as its low bits (libprotobuf's own int32 would
// read 2^32 as 0).
#include <gtest/gtest.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/economy/InventoryHoldings.h"
#include "records/economy/InventoryRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/WireTestRecords.h"
#include "tests/wire/RecordsOwnCode.h"
#include "wire/model/RecordCodec.h"
#include "wire/model/ProtoReader.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace CountRange {

using google::protobuf::UnknownFieldSet;

// EXPECT rather than ASSERT, which cannot be used in a function that returns a value: a failed
// write marks the test failed and the string is still returned.
std::string FieldBytes(const UnknownFieldSet& fields) {
    std::string out;
    EXPECT_TRUE(fields.SerializeToString(&out));
    return out;
}

// Field `number` holding the varint `raw`.
std::string VarintField(int number, uint64_t raw) {
    UnknownFieldSet fields;
    // AddVarint takes all 64 bits and has no declared type to narrow them, so 2^32 goes out as a
    // five-byte varint.
    fields.AddVarint(number, raw);
    return FieldBytes(fields);
}

// Field `number` as a packed run of one varint.
std::string PackedField(int number, uint64_t raw) {
    std::string run;
    {
        // The coded stream gives back its unused buffer space when it is destroyed, so `run` has
        // its final length only once this inner scope closes.
        google::protobuf::io::StringOutputStream stream(&run);
        google::protobuf::io::CodedOutputStream out(&stream);
        out.WriteVarint64(raw);
    }
    UnknownFieldSet fields;
    fields.AddLengthDelimited(number, run);
    return FieldBytes(fields);
}

// A map entry {1: "k", 2: raw} as field `number`.
std::string MapEntryField(int number, uint64_t raw) {
    UnknownFieldSet entry;
    // The key is fixed because the map row in Kinds looks its value up with at("k").
    entry.AddLengthDelimited(1, "k");
    entry.AddVarint(2, raw);
    UnknownFieldSet fields;
    fields.AddLengthDelimited(number, FieldBytes(entry));
    return FieldBytes(fields);
}

enum class Range { Int32, UInt32, Int64 };

// Holds picks the range that Expected applies. Read decodes `raw` and widens the result to 64
// bits, so both sides of the comparison have one type whatever the field's width.
struct Kind {
    const char* Name;
    Range Holds;
    // The value read from `raw`; a refused read throws.
    std::function<int64_t(uint64_t raw)> Read;
};

// A null result becomes a runtime_error, which the test does not catch as a refusal, so a record
// that came back empty cannot pass for a refused value.
template <class T>
Ptr<T> DecodeBytes(const std::string& bytes) {
    auto record = Decode<T>(bytes);
    if (!record) throw std::runtime_error("nothing read");
    return record;
}

// In each row the field number and the member read back belong together and change together. The
// braces of int64_t{...} allow widening only, so a member of a type that might not fit would not
// compile.
std::vector<Kind> Kinds() {
    namespace C = Duvevoze::Common;
    namespace Z = Duvevoze::Zidavo::Common;
    using Zidavo::Client::Wire::ProtoReader;
    return {
        {"int32 member (a game's bonus rolls)", Range::Int32,
         [](uint64_t raw) { return int64_t{DecodeBytes<Z::PlayerDto>(VarintField(6, raw))->GameBonusRollCount}; }},
        {"int32 member (a holding's quantity)", Range::Int32,
         [](uint64_t raw) { return int64_t{DecodeBytes<Duvevoze::Client::Services::InventoryItem>(VarintField(1, raw))->Quantity}; }},
        {"masked int32 property (an inventory line's count)", Range::Int32,
         [](uint64_t raw) { return int64_t{DecodeBytes<C::UserInventoryLineItemDto>(VarintField(1, raw))->Count()}; }},
        {"optional int32 (a list's count)", Range::Int32,
         [](uint64_t raw) { return int64_t{DecodeBytes<C::TournamentsFilter>(VarintField(3, raw))->Count.value()}; }},
        {"packed int32 array (bonus rolls used by turn)", Range::Int32,
         [](uint64_t raw) { return int64_t{DecodeBytes<Z::DoOverState>(PackedField(4, raw))->PaidUsedByTurn->at(0)}; }},
        {"unpacked int32 array element", Range::Int32,
         [](uint64_t raw) { return int64_t{DecodeBytes<Z::DoOverState>(VarintField(4, raw))->PaidUsedByTurn->at(0)}; }},
        {"int32 map value (badges earned)", Range::Int32,
         [](uint64_t raw) {
             return int64_t{DecodeBytes<Z::Rivalry::RivalryEndGameRewardDto>(MapEntryField(102, raw))->BadgesEarned->at("k")};
         }},
        {"int64 member (a rivalry's points)", Range::Int64,
         [](uint64_t raw) { return DecodeBytes<Z::Rivalry::RivalryStatsDto>(VarintField(2, raw))->Vuzezuvs; }},
        {"uint32 value", Range::UInt32,
         [](uint64_t raw) {
             // Kept in a local so that the pointer given to the reader stays valid through the
             // read.
             const std::string bytes = VarintField(1, raw);
             ProtoReader r(bytes.data(), bytes.size());
             // The header comes first on the wire and has to be consumed before the value can be
             // read.
             EXPECT_EQ(r.ReadFieldHeader(), 1u);
             return int64_t{r.ReadUInt32()};
         }},
        {"int32 value", Range::Int32,
         [](uint64_t raw) {
             const std::string bytes = VarintField(1, raw);
             ProtoReader r(bytes.data(), bytes.size());
             EXPECT_EQ(r.ReadFieldHeader(), 1u);
             return int64_t{r.ReadInt32()};
         }},
    };
}

// What a field of `range` reads `raw` as, or none when it is past the range.
std::optional<int64_t> Expected(Range range, uint64_t raw) {
    // A negative number travels as its 64-bit two's complement: 2^64 - 1 becomes -1 here and is in
    // range for an int32, while 2^31 stays positive and is one past it.
    const auto asSigned = static_cast<int64_t>(raw);
    switch (range) {
        case Range::Int32:
            if (asSigned < std::numeric_limits<int32_t>::min() || asSigned > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            return asSigned;
        case Range::UInt32:
            // Compared unsigned, so the 64-bit form of -1 counts as far too large instead of as a
            // small negative number.
            if (raw > std::numeric_limits<uint32_t>::max()) return std::nullopt;
            return asSigned;
        case Range::Int64:
            // All 64-bit patterns fit; 2^63 reads as the smallest int64.
            return asSigned;
    }
    return std::nullopt;
}

TEST(CountRange, EveryCountFieldReadsItsRangeAndRefusesWhatIsPastIt) {
    struct Value {
        const char* Name;
        uint64_t Raw;
    };
    // Both edges of each 32-bit range with the first value past them. 2^32 + 7 has 7 as its low 32
    // bits, so a read that cut the value down would return a believable 7, not just a 0.
    const Value values[] = {
        {"0", 0},
        {"2^31 - 1", (uint64_t{1} << 31) - 1},
        {"2^31", uint64_t{1} << 31},
        {"2^32 - 1", (uint64_t{1} << 32) - 1},
        {"2^32", uint64_t{1} << 32},
        {"2^32 + 7", (uint64_t{1} << 32) + 7},
        {"2^63 - 1", (uint64_t{1} << 63) - 1},
        {"2^63", uint64_t{1} << 63},
        {"-1", static_cast<uint64_t>(int64_t{-1})},
        {"-2^31", static_cast<uint64_t>(int64_t{std::numeric_limits<int32_t>::min()})},
        {"-2^31 - 1", static_cast<uint64_t>(int64_t{std::numeric_limits<int32_t>::min()} - 1)},
    };
    RecordsOwnCode ownCode(true);
    for (const bool compiled : {true, false}) {
        // Set before Kinds() is read through, so each pass uses one way of decoding. The last two
        // kinds call ProtoReader directly and involve no record.
        ownCode.Set(compiled);
        for (const Kind& kind : Kinds()) {
            for (const Value& value : values) {
                SCOPED_TRACE(std::string(kind.Name) + ", " + value.Name + (compiled ? ", compiled" : ", walk"));
                const std::optional<int64_t> expected = Expected(kind.Holds, value.Raw);
                if (expected) {
                    EXPECT_EQ(kind.Read(value.Raw), *expected);
                } else {
                    try {
                        const int64_t read = kind.Read(value.Raw);
                        // Reached only when a value past the range was returned instead of
                        // refused.
                        ADD_FAILURE() << "read as " << read;
                    } catch (const Zidavo::Client::Wire::ProtoException& e) {
                        // The text is checked because a ProtoException thrown for another reason,
                        // such as a malformed field, would otherwise count as the refusal.
                        EXPECT_NE(std::string(e.what()).find("past the range of its"), std::string::npos) << e.what();
                    }
                }
            }
        }
    }
}

}  // namespace CountRange
}  // namespace WireTest
