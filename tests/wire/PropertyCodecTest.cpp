// Computed properties of the common value kinds: written from the getter's
// value and read into a gathered value inside the walk, the setters called
// once per message in declaration order, zeros left out where the row says
// so, and a record whose gathered values outgrow the read's own storage.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/wire/WireTestRecords.h"
#include "wire/model/CompiledCodec.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using Duvevoze::Common::DateTime;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::ProtoWriter;
using Zidavo::Client::Wire::SerializationException;

struct PropertyKinds : RecordOf<PropertyKinds> {
    int32_t CountValue = 0;
    Text TitleValue;
    bool ActiveValue = false;
    std::optional<DateTime> EndsValue;
    double RatioValue = 0;
    // Setters in the order called (not on the wire).
    std::vector<int> SetOrder;

    int32_t GetCount() const { return CountValue; }
    void SetCount(int32_t v) { CountValue = v, SetOrder.push_back(1); }
    Text GetTitle() const { return TitleValue; }
    void SetTitle(Text v) { TitleValue = std::move(v), SetOrder.push_back(2); }
    bool GetActive() const { return ActiveValue; }
    void SetActive(bool v) { ActiveValue = v, SetOrder.push_back(3); }
    std::optional<DateTime> GetEnds() const { return EndsValue; }
    void SetEnds(std::optional<DateTime> v) { EndsValue = v, SetOrder.push_back(4); }
    double GetRatio() const { return RatioValue; }
    void SetRatio(double v) { RatioValue = v, SetOrder.push_back(5); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(Count, 1, &Self::GetCount, &Self::SetCount, FieldFlags::SkipZero),
            DICE_PROPERTY(Title, 2, &Self::GetTitle, &Self::SetTitle),
            DICE_PROPERTY(Active, 3, &Self::GetActive, &Self::SetActive),
            DICE_PROPERTY(Ends, 4, &Self::GetEnds, &Self::SetEnds),
            DICE_PROPERTY(Ratio, 5, &Self::GetRatio, &Self::SetRatio),
        };
    }
};

// Fourteen texts: their gathered values take more than the read keeps on its stack.
struct ManyTexts : RecordOf<ManyTexts> {
    std::array<Text, 14> Values;
    std::vector<int> SetOrder;

    template <int I>
    Text Get() const {
        return Values[I];
    }
    template <int I>
    void Set(Text v) {
        Values[I] = std::move(v);
        SetOrder.push_back(I);
    }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(V0, 1, &Self::Get<0>, &Self::Set<0>),     DICE_PROPERTY(V1, 2, &Self::Get<1>, &Self::Set<1>),
            DICE_PROPERTY(V2, 3, &Self::Get<2>, &Self::Set<2>),     DICE_PROPERTY(V3, 4, &Self::Get<3>, &Self::Set<3>),
            DICE_PROPERTY(V4, 5, &Self::Get<4>, &Self::Set<4>),     DICE_PROPERTY(V5, 6, &Self::Get<5>, &Self::Set<5>),
            DICE_PROPERTY(V6, 7, &Self::Get<6>, &Self::Set<6>),     DICE_PROPERTY(V7, 8, &Self::Get<7>, &Self::Set<7>),
            DICE_PROPERTY(V8, 9, &Self::Get<8>, &Self::Set<8>),     DICE_PROPERTY(V9, 10, &Self::Get<9>, &Self::Set<9>),
            DICE_PROPERTY(V10, 11, &Self::Get<10>, &Self::Set<10>), DICE_PROPERTY(V11, 12, &Self::Get<11>, &Self::Set<11>),
            DICE_PROPERTY(V12, 13, &Self::Get<12>, &Self::Set<12>), DICE_PROPERTY(V13, 14, &Self::Get<13>, &Self::Set<13>),
        };
    }
};

// A getter and a setter that refuse their value.
struct Refusing : RecordOf<Refusing> {
    bool RefuseGet = false;
    int32_t Kept = 0;
    int32_t GetGuarded() const {
        if (RefuseGet) throw std::runtime_error("no value yet");
        return Kept;
    }
    void SetGuarded(int32_t v) {
        if (v < 0) throw std::invalid_argument("negative");
        Kept = v;
    }
    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_PROPERTY(Guarded, 1, &Self::GetGuarded, &Self::SetGuarded)};
    }
};

// Records that nest themselves, with a date written inside the walk: as a
// member, an optional member and a property.
struct DeepDate : RecordOf<DeepDate> {
    Ptr<DeepDate> Child;
    DateTime When;
    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Child, 1), DICE_FIELD(When, 2)}; }
};
struct DeepOptionalDate : RecordOf<DeepOptionalDate> {
    Ptr<DeepOptionalDate> Child;
    std::optional<DateTime> When;
    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Child, 1), DICE_FIELD(When, 2)}; }
};
struct DeepPropertyDate : RecordOf<DeepPropertyDate> {
    Ptr<DeepPropertyDate> Child;
    std::optional<DateTime> Kept;
    std::optional<DateTime> GetWhen() const { return Kept; }
    void SetWhen(std::optional<DateTime> v) { Kept = v; }
    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Child, 1), DICE_PROPERTY(When, 2, &Self::GetWhen, &Self::SetWhen)};
    }
};

// A root and `children` nested below it, the deepest holding the date.
template <class T>
T Chain(int children, DateTime date) {
    T root;
    T* at = &root;
    for (int i = 0; i < children; ++i) {
        at->Child = Make<T>();
        at = at->Child.get();
    }
    if constexpr (std::is_same_v<T, DeepPropertyDate>) at->Kept = date;
    else at->When = date;
    return root;
}

template <class T>
DateTime DeepestDate(const T& root) {
    const T* at = &root;
    while (at->Child) at = at->Child.get();
    if constexpr (std::is_same_v<T, DeepPropertyDate>) return *at->Kept;
    else if constexpr (std::is_same_v<T, DeepOptionalDate>) return *at->When;
    else return at->When;
}

template <class T>
void CheckDateAtTheNestingLimit() {
    const DateTime date(1970, 1, 2);
    // The deepest record 63 levels down: its date is the 64th nested message.
    const auto within = Chain<T>(ProtoWriter::MaxDepth - 1, date);
    const std::string bytes = Encode(within);
    EXPECT_EQ(DeepestDate(*Decode<T>(bytes)), date);
    // One level more: the date would be the 65th, refused as every message there is.
    ProtoWriter w;
    w.WriteVarint(7);
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord(Chain<T>(ProtoWriter::MaxDepth, date), w), ProtoException);
    EXPECT_EQ(ToHex(std::string(w.Buffer())), "07");
    EXPECT_EQ(w.Depth(), 0);
}

TEST(PropertyCodec, DatesWrittenInsideTheWalkKeepTheNestingLimit) {
    CheckDateAtTheNestingLimit<DeepDate>();
    CheckDateAtTheNestingLimit<DeepOptionalDate>();
    CheckDateAtTheNestingLimit<DeepPropertyDate>();
    // Without its date the deepest optional form is written 64 levels down.
    auto undated = Chain<DeepOptionalDate>(ProtoWriter::MaxDepth, DateTime());
    DeepOptionalDate* at = &undated;
    while (at->Child) at = at->Child.get();
    at->When.reset();
    EXPECT_NO_THROW(Encode(undated));
}

TEST(PropertyCodec, FastKindsWriteTheirBytesAndLeaveOutZerosWhereAsked) {
    struct Case {
        const char* Name;
        void (*Set)(PropertyKinds&);
        const char* Expected;
    };
    const Case cases[] = {
        // Count 0 is left out (SkipZero), Active false and Ratio 0 are written.
        {"defaults", [](PropertyKinds&) {}, "18 00 29 00 00 00 00 00 00 00 00"},
        {"all set",
         [](PropertyKinds& p) {
             p.CountValue = 300;
             p.TitleValue = "ab";
             p.ActiveValue = true;
             p.EndsValue = DateTime(1970, 1, 2);
             p.RatioValue = 0.5;
         },
         "08 AC 02 12 02 61 62 18 01 22 02 08 02 29 00 00 00 00 00 00 E0 3F"},
        {"negative count", [](PropertyKinds& p) { p.CountValue = -1; },
         "08 FF FF FF FF FF FF FF FF FF 01 18 00 29 00 00 00 00 00 00 00 00"},
        {"empty title", [](PropertyKinds& p) { p.TitleValue = ""; }, "12 00 18 00 29 00 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        PropertyKinds p;
        c.Set(p);
        EXPECT_EQ(ToHex(Encode(p)), c.Expected) << c.Name;
        // And back: each setter once, in declaration order.
        auto back = Decode<PropertyKinds>(Encode(p));
        EXPECT_EQ(back->CountValue, p.CountValue) << c.Name;
        EXPECT_EQ(back->TitleValue, p.TitleValue) << c.Name;
        EXPECT_EQ(back->ActiveValue, p.ActiveValue) << c.Name;
        EXPECT_EQ(back->EndsValue, p.EndsValue) << c.Name;
        EXPECT_EQ(back->RatioValue, p.RatioValue) << c.Name;
    }
}

TEST(PropertyCodec, SettersRunOnceInDeclarationOrderWhateverTheFieldOrder) {
    // Active, Title, Count, Title again: the later title wins.
    auto back = Decode<PropertyKinds>(Hex("18 01 12 02 61 62 08 05 12 01 7A"));
    EXPECT_EQ(back->SetOrder, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(back->CountValue, 5);
    EXPECT_EQ(back->TitleValue, "z");
    EXPECT_TRUE(back->ActiveValue);
    // A property the message leaves out keeps its value and its setter is not called.
    EXPECT_EQ(back->RatioValue, 0);
    // Wrong wire types and bad values still fail.
    EXPECT_THROW(Decode<PropertyKinds>(Hex("18 02")), SerializationException);
    EXPECT_THROW(Decode<PropertyKinds>(Hex("0A 00")), SerializationException);
    EXPECT_THROW(Decode<PropertyKinds>(Hex("22 02 18 03")), SerializationException);
}

TEST(PropertyCodec, GatheredValuesBeyondTheReadsOwnStorage) {
    ManyTexts many;
    for (size_t i = 0; i < many.Values.size(); ++i) many.Values[i] = std::string(20 + i, static_cast<char>('a' + i));
    // Field i + 1, length-delimited: every header and length takes one byte.
    const auto field = [&](size_t i) {
        return std::string{static_cast<char>(((i + 1) << 3) | 2), static_cast<char>(many.Values[i]->size())} +
               *many.Values[i];
    };
    std::string forward, reversed;
    for (size_t i = 0; i < many.Values.size(); ++i) forward += field(i);
    for (size_t i = many.Values.size(); i-- > 0;) reversed += field(i);
    EXPECT_EQ(Encode(many), forward);
    // Read in reverse field order, the setters still in declaration order.
    auto back = Decode<ManyTexts>(reversed);
    EXPECT_EQ(back->Values, many.Values);
    std::vector<int> order;
    for (int i = 0; i < 14; ++i) order.push_back(i);
    EXPECT_EQ(back->SetOrder, order);
    // A message that fails half-way gives its gathered values back (ASan watches).
    EXPECT_THROW(Decode<ManyTexts>(reversed + "\x0A\x05"), SerializationException);
}

TEST(PropertyCodec, RefusalsNameTheField) {
    Refusing r;
    r.RefuseGet = true;
    Zidavo::Client::Wire::ProtoWriter w;
    w.WriteVarint(7);
    try {
        Zidavo::Client::Wire::WriteRecord(r, w);
        ADD_FAILURE() << "the getter's refusal was not reported";
    } catch (const SerializationException& e) {
        EXPECT_STREQ(e.what(), "Field Guarded has no wire form for its value: no value yet");
    }
    EXPECT_EQ(ToHex(std::string(w.Buffer())), "07");  // the writer as it was
    try {
        Decode<Refusing>(Hex("08 FF FF FF FF FF FF FF FF FF 01"));
        ADD_FAILURE() << "the setter's refusal was not reported";
    } catch (const SerializationException& e) {
        EXPECT_NE(std::string(e.what()).find("Field Guarded refused its value: negative"), std::string::npos) << e.what();
    }
}

// The same records with a write of their own, made at compile time
// (wire/model/CompiledCodec.h) as the records of the hot paths have: the
// nesting limit, the zeros left out and the refusals are the walk's.
TEST(PropertyCodec, CompiledWritesKeepTheWalksLimitsZerosAndRefusals) {
    namespace Compiled = Zidavo::Client::Wire::Codec::Compiled;
    struct Uninstall {
        ~Uninstall() { Compiled::Install<DeepDate, DeepOptionalDate, DeepPropertyDate, PropertyKinds, Refusing>(false); }
    } uninstall;
    Compiled::Install<DeepDate, DeepOptionalDate, DeepPropertyDate, PropertyKinds, Refusing>(true);
    ASSERT_NE(Zidavo::Client::Wire::Codec::CompiledWriteOf<DeepDate>::Value.load(), nullptr);

    CheckDateAtTheNestingLimit<DeepDate>();
    CheckDateAtTheNestingLimit<DeepOptionalDate>();
    CheckDateAtTheNestingLimit<DeepPropertyDate>();
    // A 65th nested record, dated or not, is refused, and the writer is as it was.
    auto deeper = Chain<DeepOptionalDate>(ProtoWriter::MaxDepth + 1, DateTime());
    DeepOptionalDate* at = &deeper;
    while (at->Child) at = at->Child.get();
    at->When.reset();
    ProtoWriter w;
    w.WriteVarint(7);
    try {
        Zidavo::Client::Wire::WriteRecord(deeper, w);
        ADD_FAILURE() << "a 65th nested message was written";
    } catch (const ProtoException& e) {
        EXPECT_STREQ(e.what(),
                     "Messages are nested too deeply to be written (more than 64 levels; a record that holds itself?)");
    }
    EXPECT_EQ(ToHex(std::string(w.Buffer())), "07");
    EXPECT_EQ(w.Depth(), 0);

    PropertyKinds p;
    EXPECT_EQ(ToHex(Encode(p)), "18 00 29 00 00 00 00 00 00 00 00");  // Count 0 left out, Active and Ratio written
    p.CountValue = -1;
    p.TitleValue = "ab";
    p.EndsValue = DateTime(1970, 1, 2);
    EXPECT_EQ(ToHex(Encode(p)), "08 FF FF FF FF FF FF FF FF FF 01 12 02 61 62 18 00 22 02 08 02 29 00 00 00 00 00 00 00 00");

    Refusing r;
    r.RefuseGet = true;
    try {
        Zidavo::Client::Wire::WriteRecord(r, w);
        ADD_FAILURE() << "the getter's refusal was not reported";
    } catch (const SerializationException& e) {
        EXPECT_STREQ(e.what(), "Field Guarded has no wire form for its value: no value yet");
    }
    EXPECT_EQ(ToHex(std::string(w.Buffer())), "07");

    // The compiled read of a record that nests itself keeps the reader's
    // limit: around it, the same records or the same refusal as the walk's.
    ASSERT_NE(Zidavo::Client::Wire::Codec::CompiledReadOf<DeepDate>::Value.load(), nullptr);
    const auto outcome = [](const std::string& bytes) -> std::string {
        try {
            const auto read = Decode<DeepDate>(bytes);
            int depth = 0;
            for (const DeepDate* at = read.get(); at->Child; at = at->Child.get()) ++depth;
            return "read " + std::to_string(depth) + " levels";
        } catch (const SerializationException& e) {
            return e.what();
        }
    };
    std::string nested;
    for (int levels = 1; levels <= Zidavo::Client::Wire::ProtoReader::MaxDepth + 1; ++levels) {
        ProtoWriter piece;
        piece.WriteTag(1, Zidavo::Client::Wire::WireType::LengthDelimited);
        piece.WriteLengthDelimited(nested);
        nested = std::string(piece.Buffer());
        if (levels < Zidavo::Client::Wire::ProtoReader::MaxDepth - 1) continue;
        const std::string compiled = outcome(nested);
        Compiled::Install<DeepDate>(false);
        EXPECT_EQ(compiled, outcome(nested)) << levels << " levels";
        Compiled::Install<DeepDate>(true);
    }
    EXPECT_NE(outcome(nested).find("nest"), std::string::npos) << outcome(nested);
}

// The same records read by code of their own: the values gathered over a
// message, the setters' order, the skipped and repeated fields and the
// refusals with their texts are the walk's.
TEST(PropertyCodec, CompiledReadsGatherAndSetAsTheWalk) {
    namespace Compiled = Zidavo::Client::Wire::Codec::Compiled;
    struct Uninstall {
        ~Uninstall() { Compiled::Install<PropertyKinds, ManyTexts, Refusing>(false); }
    } uninstall;
    const auto order = [](const std::vector<int>& setOrder) {
        std::string out = " set";
        for (int i : setOrder) out += " " + std::to_string(i);
        return out;
    };
    const auto outcome = [&](auto* tag, const ByteVector& bytes) -> std::string {
        using T = std::remove_pointer_t<decltype(tag)>;
        try {
            const auto read = Decode<T>(bytes);
            std::string out = "read " + ToHex(Encode(*read));
            if constexpr (requires { read->SetOrder; }) out += order(read->SetOrder);
            return out;
        } catch (const SerializationException& e) {
            return std::string("fails: ") + e.what();
        }
    };
    const auto both = [&](auto* tag, const ByteVector& bytes) -> std::string {
        using T = std::remove_pointer_t<decltype(tag)>;
        SCOPED_TRACE(ToHex(std::string(bytes.begin(), bytes.end())));
        Compiled::Install<T>(false);
        const std::string walked = outcome(tag, bytes);
        Compiled::Install<T>(true);
        EXPECT_NE(Zidavo::Client::Wire::Codec::CompiledReadOf<T>::Value.load(), nullptr);
        EXPECT_EQ(outcome(tag, bytes), walked);
        return walked;
    };
    PropertyKinds* kinds = nullptr;
    EXPECT_EQ(both(kinds, Hex("18 01 12 02 61 62 08 05 12 01 7A")),
              "read 08 05 12 01 7A 18 01 29 00 00 00 00 00 00 00 00 set 1 2 3");
    EXPECT_EQ(both(kinds, Hex("")), "read 18 00 29 00 00 00 00 00 00 00 00 set");
    // Unknown fields of each wire type around the known ones.
    EXPECT_EQ(both(kinds, Hex("F8 06 01 08 03 82 07 01 00 8D 07 01 02 03 04 91 07 01 02 03 04 05 06 07 08")),
              "read 08 03 18 00 29 00 00 00 00 00 00 00 00 set 1");
    for (const char* bad : {"18 02", "0A 00", "22 02 18 03", "08", "12 05 61"}) both(kinds, Hex(bad));
    EXPECT_NE(both(kinds, Hex("18 02")).find("A boolean must be 0 or 1, not 2"), std::string::npos);

    ManyTexts many;
    for (size_t i = 0; i < many.Values.size(); ++i) many.Values[i] = std::string(3 + i, static_cast<char>('a' + i));
    std::string reversed;
    for (size_t i = many.Values.size(); i-- > 0;)
        reversed += std::string{static_cast<char>(((i + 1) << 3) | 2), static_cast<char>(many.Values[i]->size())} +
                    *many.Values[i];
    EXPECT_EQ(both(static_cast<ManyTexts*>(nullptr), ByteVector(reversed.begin(), reversed.end())).substr(0, 5), "read ");
    reversed += "\x0A\x05";  // a text cut short: the gathered values are given back (ASan watches)
    both(static_cast<ManyTexts*>(nullptr), ByteVector(reversed.begin(), reversed.end()));

    Refusing* refusing = nullptr;
    EXPECT_NE(both(refusing, Hex("08 FF FF FF FF FF FF FF FF FF 01")).find("Field Guarded refused its value: negative"),
              std::string::npos);
    // A repeated field: the last value is the one set, or refused.
    EXPECT_EQ(both(refusing, Hex("08 FF FF FF FF FF FF FF FF FF 01 08 05")), "read 08 05");
    EXPECT_NE(both(refusing, Hex("08 05 08 FF FF FF FF FF FF FF FF FF 01")).find("refused its value: negative"),
              std::string::npos);
}

}  // namespace
}  // namespace WireTest
