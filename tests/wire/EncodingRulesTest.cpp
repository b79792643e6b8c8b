// The shared encoding rules, byte for byte.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/wire/WireTestRecords.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using Duvevoze::Common::DateTimeKind;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::SerializationException;

// The bytes of a Kinds record whose every field but the one set by `set` is
// at its default, with the always-written defaults cut away: the fields
// written for a fresh Kinds are 1, 2, 12, 13, 14, 15, 16, 22, 23, 24.
const std::string DefaultTail = "62 04 08 01 10 0F 6A 00 72 00 78 01 80 01 01 B0 01 00 B8 01 00 C1 01 00 00 00 00 00 00 00 00";

std::string EncodeKinds(const std::function<void(Kinds&)>& set) {
    Kinds k;
    set(k);
    return ToHex(Encode(k));
}

TEST(EncodingRules, DefaultRecordWritesEveryValueField) {
    EXPECT_EQ(EncodeKinds([](Kinds&) {}), "08 00 10 00 " + DefaultTail);
}

struct ByteCase {
    const char* Name;
    std::function<void(Kinds&)> Set;
    std::string Expected;  // bytes of fields 1 and 2 plus the field under test
};

TEST(EncodingRules, ValueKindsByteTable) {
    const std::vector<ByteCase> cases = {
        {"int32 -1 takes ten bytes", [](Kinds& k) { k.I32 = -1; }, "08 FF FF FF FF FF FF FF FF FF 01 10 00 "},
        {"bool true", [](Kinds& k) { k.Flag = true; }, "08 00 10 01 "},
        {"null string absent", [](Kinds& k) { k.Name = std::nullopt; }, "08 00 10 00 "},
        {"empty string 1A 00", [](Kinds& k) { k.Name = ""; }, "08 00 10 00 1A 00 "},
        {"list never packed", [](Kinds& k) { k.Ints = MakeList<int32_t>({1, 2}); }, "08 00 10 00 20 01 20 02 "},
        {"empty list nothing", [](Kinds& k) { k.Ints = MakeList<int32_t>(); }, "08 00 10 00 "},
        {"array skips null element",
         [](Kinds& k) { k.InnerArray = MakeArray<Ptr<Inner>>({nullptr, Make<Inner>()}); }, "08 00 10 00 2A 02 08 00 "},
        {"map entry string key",
         [](Kinds& k) { k.Counts = MakeMap<std::string, int32_t>({{"a", 3}}); }, "08 00 10 00 "},
    };
    for (const auto& c : cases) {
        const std::string bytes = EncodeKinds(c.Set);
        // Field 17 (the map) sorts after the defaults in field order.
        if (std::string(c.Name) == "map entry string key") {
            // Field 17 stands between 16 and 22 in field order.
            std::string expected = "08 00 10 00 " + DefaultTail;
            expected.replace(expected.find("80 01 01"), 8, "80 01 01 8A 01 05 0A 01 61 10 03");
            EXPECT_EQ(bytes, expected) << c.Name;
        } else {
            EXPECT_EQ(bytes, c.Expected + DefaultTail) << c.Name;
        }
    }
}

struct DateCase {
    const char* Name;
    Duvevoze::Common::DateTime Value;
    std::string Expected;
};

TEST(EncodingRules, DatesAsNestedMessagesWithTheirScale) {
    using Duvevoze::Common::DateTime;
    const std::vector<DateCase> cases = {
        {"never set", DateTime(), "62 04 08 01 10 0F"},
        {"largest", DateTime::MaxValue(), "62 04 08 02 10 0F"},
        {"epoch", DateTime::UnixEpoch(), "62 00"},
        {"1970-01-02", DateTime(1970, 1, 2), "62 02 08 02"},
        {"one second before the epoch", DateTime(1969, 12, 31, 23, 59, 59), "62 04 08 01 10 03"},
        {"ticks", DateTime(DateTime::UnixEpochTicks + 1), "62 04 08 02 10 05"},
    };
    for (const auto& c : cases) {
        Kinds k;
        k.When = c.Value;
        const std::string hex = ToHex(Encode(k));
        EXPECT_NE(hex.find(c.Expected + " 6A"), std::string::npos) << c.Name << ": " << hex;
        auto back = Decode<Kinds>(Encode(k));
        EXPECT_EQ(back->When.Ticks(), c.Value.Ticks()) << c.Name;
    }
}

TEST(EncodingRules, TimeSpansAndDecimals) {
    using Duvevoze::Common::Decimal;
    using Duvevoze::Common::TimeSpan;
    Zidavo::Client::Wire::ProtoWriter w;
    Zidavo::Client::Wire::WriteTimeSpanBody(w, TimeSpan::FromMinutes(90));
    EXPECT_EQ(ToHex(w.Release()), "08 B4 01 10 02");
    Zidavo::Client::Wire::WriteTimeSpanBody(w, TimeSpan::Zero());
    EXPECT_EQ(ToHex(w.Release()), "");
    Zidavo::Client::Wire::WriteDecimalBody(w, *Decimal::Parse("1.5"));
    EXPECT_EQ(ToHex(w.Release()), "08 0F 18 02");
    Zidavo::Client::Wire::WriteDecimalBody(w, Decimal(-1));
    EXPECT_EQ(ToHex(w.Release()), "08 01 18 01");
    Zidavo::Client::Wire::WriteDecimalBody(w, Decimal(0));
    EXPECT_EQ(ToHex(w.Release()), "");

    Kinds k;
    k.Span = TimeSpan::MaxValue();
    k.Price = *Decimal::Parse("-123.4500");
    auto back = Decode<Kinds>(Encode(k));
    EXPECT_EQ(back->Span, TimeSpan::MaxValue());
    EXPECT_EQ(back->Price.ToString(), "-123.4500");
}

TEST(EncodingRules, DateReadRules) {
    // Kind 1 reads as a UTC date at the same distance.
    auto utc = Decode<Kinds>(Hex("62 06 08 02 10 03 18 01"));
    EXPECT_EQ(utc->When.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc->When.Ticks(), Duvevoze::Common::DateTime::UnixEpochTicks + 10'000'000);
    // A bare fixed64 is ticks from the epoch.
    auto fixed = Decode<Kinds>(Hex("61 0A 00 00 00 00 00 00 00"));
    EXPECT_EQ(fixed->When.Ticks(), Duvevoze::Common::DateTime::UnixEpochTicks + 10);
    for (const char* bad : {"62 02 18 03", "62 02 10 06", "62 04 08 04 10 0F", "62 0A 08 FE FF FF FF FF FF FF FF 7F"}) {
        EXPECT_THROW(Decode<Kinds>(Hex(bad)), SerializationException) << bad;
    }
}

TEST(EncodingRules, ListsReadPackedOrUnpackedAndAppend) {
    EXPECT_EQ(*Decode<Kinds>(Hex("20 01 20 02"))->Ints, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(*Decode<Kinds>(Hex("22 02 01 02"))->Ints, (std::vector<int32_t>{1, 2}));
    // Interleaved occurrences append in order of arrival.
    EXPECT_EQ(*Decode<Kinds>(Hex("20 01 08 05 20 02"))->Ints, (std::vector<int32_t>{1, 2}));
    // A read appends to the list already there.
    auto existing = Make<Kinds>();
    existing->Ints = MakeList<int32_t>({7});
    EXPECT_EQ(*Decode<Kinds>(Hex("20 01"), existing)->Ints, (std::vector<int32_t>{7, 1}));
    // No occurrence leaves the property as the constructor left it.
    EXPECT_EQ(Decode<Kinds>(Hex(""))->Ints, nullptr);
    // An empty nested message in a list of records is a default record.
    auto records = Decode<Kinds>(Hex("32 00 32 02 08 04"));
    ASSERT_EQ(records->InnerList->size(), 2u);
    ASSERT_NE((*records->InnerList)[0], nullptr);
    EXPECT_EQ((*records->InnerList)[1]->A, 4);
}

TEST(EncodingRules, LongUnpackedRunsReadWhole) {
    // Runs around the reader's buffer of 64 numbers: each lands whole and in
    // order after what the list held, and a value that stops the run leaves
    // the field read as far as it got.
    for (const int count : {1, 63, 64, 65, 128, 129, 1000}) {
        std::string run;
        std::vector<int32_t> expected = {7};
        for (int i = 0; i < count; ++i) {
            run += "20 " + ToHex(std::string(1, static_cast<char>(i % 100))) + " ";
            expected.push_back(i % 100);
        }
        expected.push_back(99);
        auto existing = Make<Kinds>();
        existing->Ints = MakeList<int32_t>({7});
        const auto read = Decode<Kinds>(Hex(run + "08 05 20 63"), existing);  // another field, then the run again
        EXPECT_EQ(*read->Ints, expected) << count;
        EXPECT_EQ(read->I32, 5) << count;

        auto cut = Make<Kinds>();
        EXPECT_THROW(Decode<Kinds>(Hex(run + "20 FF"), cut), ProtoException) << count;
        ASSERT_NE(cut->Ints, nullptr) << count;
        EXPECT_EQ(cut->Ints->size(), static_cast<size_t>(count)) << count;
    }
}

TEST(EncodingRules, ArraysAreReplacedNotFilled) {
    auto shared = MakeArray<Ptr<Inner>>();
    auto k = Make<Kinds>();
    k->InnerArray = shared;
    Decode<Kinds>(Hex("2A 00 2A 00"), k);
    EXPECT_TRUE(shared->empty());
    EXPECT_EQ(k->InnerArray->size(), 2u);
    auto blob = Decode<Kinds>(Hex("A2 01 01 AA A2 01 01 BB"));
    EXPECT_EQ(*blob->Blob, (std::vector<uint8_t>{0xAA, 0xBB}));
}

TEST(EncodingRules, NullListElementFailsTheWrite) {
    Kinds k;
    k.InnerList = MakeList<Ptr<Inner>>({nullptr});
    EXPECT_THROW(Encode(k), NullReferenceException);
}

// A write that fails after some bytes went out leaves the writer's earlier
// bytes, and nothing else: the strict value comes after the list and the name.
TEST(EncodingRules, AFailedWriteLeavesTheWriterAsItWas) {
    Kinds k;
    k.Name = "written before the fault";
    k.InnerList = MakeList<Ptr<Inner>>({Make<Inner>(), Make<Inner>()});
    k.StrictValue = static_cast<Strict>(7);
    Zidavo::Client::Wire::ProtoWriter w;
    w.WriteTag(1, Zidavo::Client::Wire::WireType::Varint);
    w.WriteVarint(5);
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord(k, w), UndeclaredEnumValueException);
    EXPECT_EQ(ToHex(std::string(w.Buffer())), "08 05");
    k.StrictValue = Strict::Two;
    Zidavo::Client::Wire::WriteRecord(k, w);
    EXPECT_EQ(w.Buffer().substr(2), Encode(k));
}

// Nested bodies of 127, 128 and 16,384 bytes: the length takes one, two and
// three bytes, written before the body.
TEST(EncodingRules, NestedLengthsOfOneToThreeBytes) {
    for (const size_t text : {size_t{123}, size_t{124}, size_t{16379}}) {
        Kinds k;
        k.Child = Make<Inner>();
        k.Child->B = std::string(text, 'x');
        const std::string bytes = Encode(k);
        // A = 0 (two bytes), then B's header, length and text.
        const size_t body = 2 + 1 + (text < 128 ? 1 : 2) + text;
        std::string expected = "\x9A\x01";
        for (size_t v = body; ; v >>= 7) {
            if (v < 0x80) { expected += static_cast<char>(v); break; }
            expected += static_cast<char>((v & 0x7F) | 0x80);
        }
        // The child's header and length, its body, then field 22 (I64; the
        // empty fields 20 and 21 write nothing).
        const size_t at = bytes.find(expected + std::string("\x08\x00\x12", 3));
        ASSERT_NE(at, std::string::npos) << text;
        ASSERT_GT(bytes.size(), at + expected.size() + body) << text;
        EXPECT_EQ(ToHex(bytes.substr(at + expected.size() + body, 2)), "B0 01") << text;
        EXPECT_EQ(Decode<Kinds>(bytes)->Child->B, k.Child->B) << text;
    }
}

TEST(EncodingRules, BooleansAreZeroOrOne) {
    EXPECT_TRUE(Decode<Kinds>(Hex("10 01"))->Flag);
    EXPECT_THROW(Decode<Kinds>(Hex("10 02")), ProtoException);
}

TEST(EncodingRules, StrictAndPassThroughEnumerations) {
    Kinds k;
    k.StrictValue = static_cast<Strict>(7);
    EXPECT_THROW(Encode(k), UndeclaredEnumValueException);
    k.StrictValue = Strict::Two;
    k.Status = static_cast<GameStatus>(42);
    auto back = Decode<Kinds>(Encode(k));
    EXPECT_EQ(back->Status, static_cast<GameStatus>(42));
    EXPECT_EQ(back->StrictValue, Strict::Two);
    EXPECT_THROW(Decode<Kinds>(Hex("78 07")), UndeclaredEnumValueException);
    // An optional strict value is still checked.
    Kinds o;
    o.MaybeStrict = static_cast<Strict>(9);
    EXPECT_THROW(Encode(o), UndeclaredEnumValueException);
}

// A pass-through enumeration travels as its int32 number: a negative one
// sign-extended to ten bytes, read back unchanged.
TEST(EncodingRules, PassThroughEnumerationsTravelAsTheirInt32Number) {
    for (const auto& [number, hex] : std::vector<std::pair<int32_t, std::string>>{
             {0, "80 01 00"}, {42, "80 01 2A"}, {300, "80 01 AC 02"}, {-3, "80 01 FD FF FF FF FF FF FF FF FF 01"}}) {
        const std::string bytes = EncodeKinds([status = static_cast<GameStatus>(number)](Kinds& k) { k.Status = status; });
        EXPECT_NE(bytes.find(hex), std::string::npos) << number << ": " << bytes;
        Kinds k;
        k.Status = static_cast<GameStatus>(number);
        EXPECT_EQ(Decode<Kinds>(Encode(k))->Status, static_cast<GameStatus>(number)) << number;
    }
}

// A writer over the caller's byte vector writes the bytes the writer's own
// string gets, whether they stay in the inline buffer or outgrow it, and
// replaces what the vector held.
TEST(EncodingRules, AWriterOverACallersVectorGetsTheSameBytes) {
    using Zidavo::Client::Wire::ProtoWriter;
    for (const size_t text : {size_t{0}, size_t{100}, size_t{600}, size_t{70000}}) {
        Kinds k;
        k.Child = Make<Inner>();
        k.Child->B = std::string(text, 'y');
        std::vector<uint8_t> into = {1, 2, 3};
        ProtoWriter writer(into);
        Zidavo::Client::Wire::WriteRecord(k, writer);
        writer.Finish();
        const std::string expected = Encode(k);
        EXPECT_EQ(std::string(into.begin(), into.end()), expected) << text;
        EXPECT_EQ(writer.Size(), 0u) << "starts again empty";
    }
}

TEST(EncodingRules, MapsAsEntries) {
    Kinds k;
    k.Labels = MakeMap<int32_t, Text>({{1, std::nullopt}, {2, "b"}});
    auto back = Decode<Kinds>(Encode(k));
    ASSERT_EQ(back->Labels->size(), 2u);
    EXPECT_FALSE(back->Labels->at(1).has_value());
    EXPECT_EQ(back->Labels->at(2), "b");
    // A repeated key fails; so does an entry without its string key.
    EXPECT_THROW(Decode<Kinds>(Hex("92 01 02 08 01 92 01 02 08 01")), ProtoException);
    EXPECT_THROW(Decode<Kinds>(Hex("8A 01 02 10 03")), ProtoException);
    // A missing int key is 0.
    EXPECT_EQ(Decode<Kinds>(Hex("92 01 03 12 01 61"))->Labels->at(0), "a");
}

TEST(EncodingRules, SetsDropRepeatedStrings) {
    auto k = Decode<Kinds>(Hex("CA 01 01 61 CA 01 01 61 CA 01 01 62"));
    EXPECT_EQ(k->Tags->size(), 2u);
}

TEST(EncodingRules, NestedRecordsMergeIntoTheCurrentValue) {
    auto k = Make<Kinds>();
    k->Child = Make<Inner>();
    k->Child->B = "kept";
    auto child = k->Child;
    Decode<Kinds>(Hex("9A 01 02 08 05"), k);
    EXPECT_EQ(k->Child, child);
    EXPECT_EQ(child->A, 5);
    EXPECT_EQ(child->B, "kept");
}

// Texts are read into the value already there: a later field replaces it
// whole, whatever the lengths, and a length that runs past the data leaves it
// as it was.
TEST(EncodingRules, TextsReadOverTheValueAlreadyThere) {
    EXPECT_EQ(Decode<Kinds>(Hex("1A 05 6C 6F 6E 67 65 1A 01 61"))->Name, "a");
    auto k = Make<Kinds>();
    k->Name = std::string(40, 'n');
    k->Child = Make<Inner>();
    k->Child->B = "a text longer than the inline buffer of a string";
    Decode<Kinds>(Hex("1A 00 9A 01 03 12 01 78"), k);
    EXPECT_EQ(k->Name, "");
    EXPECT_EQ(k->Child->B, "x");
    k->Name = "kept";
    EXPECT_THROW(Decode<Kinds>(Hex("1A 05 61"), k), ProtoException);
    EXPECT_EQ(k->Name, "kept");
    // A map's string key, read into a fresh key each entry.
    auto counts = Decode<Kinds>(Hex("8A 01 07 0A 03 6F 6E 65 10 01 8A 01 05 0A 01 74 10 02"))->Counts;
    ASSERT_EQ(counts->size(), 2u);
    EXPECT_EQ(counts->at("one"), 1);
    EXPECT_EQ(counts->at("t"), 2);
}

TEST(EncodingRules, DerivedRecordsRepeatBaseFieldsInOneMessage) {
    DerivedDto d;
    d.Id = 3;
    d.Extra = 4;
    EXPECT_EQ(ToHex(Encode(d)), "08 03 A8 06 04");
    // A derived instance at its base's routine is an unexpected sub-type.
    EXPECT_THROW(Encode<BaseDto>(d), Zidavo::Client::Wire::UnexpectedSubTypeException);
}

TEST(EncodingRules, SkipZeroRecordLeavesZerosOut) {
    Entry e;
    EXPECT_EQ(ToHex(Encode(e)), "");
    e.Rank = 2;
    EXPECT_EQ(ToHex(Encode(e)), "10 02");
}

TEST(EncodingRules, UnknownFieldsAreSkippedWhateverTheirWireType) {
    auto k = Decode<Kinds>(Hex("F8 07 01 F9 07 01 02 03 04 05 06 07 08 FA 07 01 00 FD 07 01 02 03 04 08 09"));
    EXPECT_EQ(k->I32, 9);
}

TEST(EncodingRules, RollsContainer) {
    auto roll = [](int die) {
        auto r = Make<TRoll>();
        r->Die = die;
        r->Kept = true;
        return r;
    };
    State s;
    s.Rolls = MakeList<List<Ptr<TRoll>>>({MakeList<Ptr<TRoll>>({roll(3)}), MakeList<Ptr<TRoll>>(), MakeList<Ptr<TRoll>>({roll(5)})});
    // Positions 0, 1, 2; the middle entry has its position alone.
    EXPECT_EQ(ToHex(Encode(s)), "08 00 5A 08 08 00 12 04 08 03 10 01 5A 02 08 01 5A 08 08 02 12 04 08 05 10 01");
    auto back = Decode<State>(Encode(s));
    ASSERT_EQ(back->Rolls->size(), 3u);
    EXPECT_EQ((*back->Rolls)[0]->at(0)->Die, 3);
    EXPECT_EQ((*back->Rolls)[1], nullptr);  // an empty inner list comes back absent
    EXPECT_EQ((*back->Rolls)[2]->at(0)->Die, 5);
    // Entries in any order are placed at their positions once all are read.
    auto shuffled = Decode<State>(Hex("5A 02 08 01 5A 06 08 00 12 02 08 04"));
    ASSERT_EQ(shuffled->Rolls->size(), 2u);
    EXPECT_EQ((*shuffled->Rolls)[0]->at(0)->Die, 4);
    // A repeated position, or one outside 0 .. entries - 1, fails the read.
    EXPECT_THROW(Decode<State>(Hex("5A 02 08 00 5A 02 08 00")), ProtoException);
    EXPECT_THROW(Decode<State>(Hex("5A 02 08 00 5A 02 08 05")), ProtoException);
    // No rolls: no field 11.
    EXPECT_EQ(ToHex(Encode(State())), "08 00");
}

TEST(EncodingRules, MalformedInputFails) {
    for (const char* bad : {"08", "0A 05 01", "1A 02 61", "9A 01 03 08 01", "00", "08 80 80 80 80 80 80 80 80 80 80 01",
                            "0B", "0C", "A2 01 FF FF FF FF 0F", "10 01 07"}) {
        EXPECT_THROW(Decode<Kinds>(Hex(bad)), ProtoException) << bad;
    }
    // A known field with a wire type its kind cannot take.
    EXPECT_THROW(Decode<Kinds>(Hex("0A 00")), ProtoException);
    EXPECT_THROW(Decode<Kinds>(Hex("19 00 00 00 00 00 00 00 00")), ProtoException);
}

TEST(EncodingRules, DeepNestingStopsAtTheLimit) {
    // Field 19 (Child) holds Inner, whose field 2 is a string: nesting is
    // bounded by the record shapes; unknown groups nest without bound.
    std::string bytes;
    for (int i = 0; i < 10000; ++i) bytes += "\xFB\x07";  // start group 127
    EXPECT_THROW(Decode<Kinds>(bytes), ProtoException);
}

TEST(EncodingRules, LongNestedMessagesGetLongerLengthPrefixes) {
    Kinds k;
    k.Child = Make<Inner>();
    k.Child->B = std::string(300, 'x');
    const std::string bytes = Encode(k);
    auto back = Decode<Kinds>(bytes);
    EXPECT_EQ(back->Child->B, std::string(300, 'x'));
    // 9A 01 | length 305 as varint B1 02 | 08 00 | 12 AC 02 ...
    EXPECT_EQ(ToHex(bytes.substr(bytes.find('\x9A'), 5)), "9A 01 B1 02 08");
}

}  // namespace
}  // namespace WireTest
