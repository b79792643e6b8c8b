/*
 * Gives the wire tests sample records and the helpers that carry them to bytes and back. Each
 * record's Fields() pairs its members with wire numbers for the codec. Encode returns raw bytes in
 * a string, ToHex spells them out for comparison, and Hex turns spelled-out bytes into the vector
 * that Decode reads. State reshapes its rolls on the way, through a getter and setter pair.
 */
#pragma once
// Small records with field numbers, one per value kind, for the encoding
// tests; their layouts follow the shape of the game's records.

#include <cstdint>
#include <string>
#include <vector>

#include "records/model/Model.h"
#include "wire/model/ProtoReader.h"
#include "wire/model/ProtoWriter.h"
#include "wire/model/RecordCodec.h"

namespace WireTest {

using namespace RecordModel::Aliases;
using RecordModel::Make;
using RecordModel::MakeArray;
using RecordModel::MakeList;
using RecordModel::MakeMap;

DICE_ENUM(Strict, int32_t, (One, 1), (Two, 2))
DICE_ENUM(GameStatus, int32_t, (Requested, 1), (Playing, 3))  // pass-through by name

struct Inner : RecordOf<Inner> {
    int32_t A = 0;
    Text B;
    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(A, 1), DICE_FIELD(B, 2)}; }
};

struct Kinds : RecordOf<Kinds> {
    int32_t I32 = 0;
    bool Flag = false;
    Text Name;
    List<int32_t> Ints;
    Array<Ptr<Inner>> InnerArray;
    List<Ptr<Inner>> InnerList;
    DateTime When;
    TimeSpan Span;
    Decimal Price;
    // Neither enumeration names a member for 0, so both fields start at a named one.
    Strict StrictValue = Strict::One;
    GameStatus Status = GameStatus::Requested;
    Map<std::string, int32_t> Counts;
    Map<int32_t, Text> Labels;
    Ptr<Inner> Child;
    Bytes Blob;
    std::optional<int32_t> Maybe;
    int64_t I64 = 0;
    uint64_t U64 = 0;
    double D = 0;
    Set<std::string> Tags;
    std::optional<Strict> MaybeStrict;
    // Listed under number 0, which means it has no place on the wire.
    int32_t Unmapped = 0;

    // Numbers up to 15 fit a one-byte tag and those from 16 need two: as varints, 15 gives 78 and
    // 16 gives 80 01.
    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(I32, 1),
            DICE_FIELD(Flag, 2),
            DICE_FIELD(Name, 3),
            DICE_FIELD(Ints, 4),
            DICE_FIELD(InnerArray, 5),
            DICE_FIELD(InnerList, 6),
            DICE_FIELD(When, 12),
            DICE_FIELD(Span, 13),
            DICE_FIELD(Price, 14),
            DICE_FIELD(StrictValue, 15),
            DICE_FIELD(Status, 16),
            DICE_FIELD(Counts, 17),
            DICE_FIELD(Labels, 18),
            DICE_FIELD(Child, 19),
            DICE_FIELD(Blob, 20),
            DICE_FIELD(Maybe, 21),
            DICE_FIELD(I64, 22),
            DICE_FIELD(U64, 23),
            DICE_FIELD(D, 24),
            DICE_FIELD(Tags, 25),
            DICE_FIELD(MaybeStrict, 26),
            DICE_FIELD(Unmapped, 0),
        };
    }
};

// A base with a derived record that repeats the base's fields in one message.
struct BaseDto : RecordOf<BaseDto> {
    int32_t Id = 0;
    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Id, 1)}; }
};
struct DerivedDto : RecordOf<DerivedDto, BaseDto> {
    int32_t Extra = 0;
    // Lists the record's own field only; Id keeps number 1 from the base's list. As a varint,
    // field 101 has tag 101 * 8 = 808, bytes A8 06.
    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Extra, 101)}; }
};

// The one record whose zeros are left out.
struct Entry : RecordOf<Entry> {
    int32_t UserId = 0;
    int32_t Rank = 0;
    static constexpr auto Fields() {
        // Both members default to 0, so a number left out reads back as the same value.
        return RecordModel::FieldList{DICE_FIELD(UserId, 1, FieldFlags::SkipZero), DICE_FIELD(Rank, 2, FieldFlags::SkipZero)};
    }
};

// The rolls container: a list of lists on the record, a map by position on
// the wire, gathered over the whole message and set once.
struct TRoll : RecordOf<TRoll> {
    int32_t Die = 0;
    bool Kept = false;
    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Die, 1), DICE_FIELD(Kept, 2)}; }
};

struct State : RecordOf<State> {
    using RollsMap = Map<int32_t, List<Ptr<TRoll>>>;
    int32_t TurnCount = 0;
    List<List<Ptr<TRoll>>> Rolls;

    // Two turns [[a, b], [c]] become {0: [a, b], 1: [c]}. Null and empty rolls both give a null
    // map, so the wire can't tell them apart.
    RollsMap GetRollsContainer() const {
        if (!Rolls || Rolls->empty()) return nullptr;
        auto map = MakeMap<int32_t, List<Ptr<TRoll>>>();
        for (size_t i = 0; i < Rolls->size(); ++i) map->emplace(static_cast<int32_t>(i), (*Rolls)[i]);
        return map;
    }
    void SetRollsContainer(RollsMap map) {
        if (!map || map->empty()) {
            Rolls = nullptr;
            return;
        }
        auto lists = MakeList<List<Ptr<TRoll>>>();
        // Distinct positions, each below the entry count, fill every slot exactly once.
        lists->resize(map->size());
        for (const auto& [position, rolls] : *map) {
            // A gap fails here: positions 0 and 2 make a size of 2, and 2 is out of range.
            if (position < 0 || static_cast<size_t>(position) >= map->size()) throw std::out_of_range("position");
            (*lists)[static_cast<size_t>(position)] = rolls;
        }
        // Set only after the whole map has passed, so a throw leaves the old rolls in place.
        Rolls = lists;
    }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TurnCount, 1),
            DICE_FIELD(Rolls, 0),
            DICE_PROPERTY(RollsContainer, 11, &Self::GetRollsContainer, &Self::SetRollsContainer, FieldFlags::Computed),
        };
    }
};

using ByteVector = std::vector<uint8_t>;

// Anything but a hex digit is skipped, so spacing is free; a last digit without a partner yields
// no byte.
inline ByteVector Hex(const std::string& text) {
    ByteVector out;
    unsigned value = 0;
    int digits = 0;
    for (char c : text) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) continue;
        value = value * 16 + static_cast<unsigned>(d);
        if (++digits == 2) {
            out.push_back(static_cast<uint8_t>(value));
            value = 0;
            digits = 0;
        }
    }
    return out;
}

// Golden strings must match this spelling: upper case, one space between bytes, none at the ends.
inline std::string ToHex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, since a negative char would index before the digit table.
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

template <class T>
std::string Encode(const T& record) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Wire::WriteRecord(record, writer);
    return writer.Release();
}

// Pass a record to read over its present content; otherwise the pointer starts null and ReadRecord
// has to supply the record.
template <class T>
Ptr<T> Decode(const ByteVector& bytes, Ptr<T> into = nullptr) {
    Zidavo::Client::Wire::ProtoReader reader(bytes.data(), bytes.size());
    Zidavo::Client::Wire::ReadRecord(into, reader);
    return into;
}

// Takes raw bytes as Encode returns them, not hex text: "0A" here means the two bytes 30 41.
template <class T>
Ptr<T> Decode(const std::string& bytes) {
    return Decode<T>(ByteVector(bytes.begin(), bytes.end()));
}

}  // namespace WireTest
