// Nested records and lists of them against libprotobuf's generated code:
// the same bytes whatever the sizes of the nested messages (the room kept
// for a length is the last one's of the record type, right or wrong), where
// the writer's room runs out, and what the writer held before; a list of a
// record with a sub-type against each element's own write. Built when
// the test target generates tests/wire/proto (cmake/WireProto.cmake).
#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/envelope/Error.h"
#include "tests/wire/WireTestRecords.h"
#include "tests/wire/proto/wire_check.pb.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

namespace pb = dice::wirecheck;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoWriter;

// A text of `size` bytes that differs by element.
std::string TextOf(size_t size, int seed) {
    std::string text(size, 'a');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + static_cast<size_t>(seed)) % 26);
    return text;
}

struct Shape {
    const char* Name;
    int Count;                      // elements of the nested list
    size_t (*TextSize)(int index);  // each element's text
    bool Child;
};

// The record and libprotobuf's message for it, each made from the shape on
// its own (the message by its generated setters, never from the model's bytes).
void Make(const Shape& shape, Kinds& k, pb::Kinds& m) {
    k.I32 = -7;
    m.set_i32(-7);
    k.Flag = true;
    m.set_flag(true);
    k.Name = "walk";
    m.set_name("walk");
    if (shape.Count >= 0) k.InnerList = MakeList<Ptr<Inner>>();
    for (int i = 0; i < shape.Count; ++i) {
        auto inner = RecordModel::Make<Inner>();
        inner->A = i * 131 - 5;
        inner->B = TextOf(shape.TextSize(i), i);
        k.InnerList->push_back(inner);
        pb::Inner* e = m.add_innerlist();
        e->set_a(i * 131 - 5);
        e->set_b(*inner->B);
    }
    // The fields a fresh record always writes: the zero date (its marker
    // scale), the empty span and price, the enumerations' defaults, the numbers.
    m.mutable_when()->set_value(-1);
    m.mutable_when()->set_scale(15);
    m.mutable_span();
    m.mutable_price();
    m.set_strictvalue(1);
    m.set_status(1);
    if (shape.Child) {
        k.Child = RecordModel::Make<Inner>();
        k.Child->A = 300;
        k.Child->B = TextOf(200, 3);
        m.mutable_child()->set_a(300);
        m.mutable_child()->set_b(*k.Child->B);
    }
    k.Maybe = -1;
    m.set_maybe(-1);
    k.I64 = -(int64_t{1} << 40);
    m.set_i64(-(int64_t{1} << 40));
    k.U64 = ~uint64_t{0};
    m.set_u64(~uint64_t{0});
    k.D = 0.25;
    m.set_d(0.25);
}

const Shape Shapes[] = {
    {"no list", -1, [](int) -> size_t { return 0; }, false},
    {"empty list", 0, [](int) -> size_t { return 0; }, true},
    {"one short element", 1, [](int) -> size_t { return 3; }, true},
    {"short elements", 40, [](int i) -> size_t { return static_cast<size_t>(i % 9); }, false},
    {"elements of 128 bytes and more", 30, [](int i) -> size_t { return 126 + static_cast<size_t>(i); }, true},
    // Lengths of one, two and three bytes in turn: the room kept for each
    // is the last one's, so it is too short, right and too long by turns.
    {"lengths of every size in turn", 24,
     [](int i) -> size_t { return i % 3 == 0 ? 5 : i % 3 == 1 ? 300 : 17000; }, true},
    {"a long list", 3000, [](int i) -> size_t { return static_cast<size_t>(i % 40); }, true},
};

TEST(NestedRecordBytes, NestedRecordsAndTheirListsWriteLibprotobufsBytes) {
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.Name);
        Kinds k;
        pb::Kinds m;
        Make(shape, k, m);
        const std::string expected = m.SerializeAsString();
        // Twice: the second write takes the room guessed by the first.
        EXPECT_EQ(Encode(k), expected);
        EXPECT_EQ(Encode(k), expected);
        // After bytes of the caller's, close to the end of the writer's own
        // room (its inline buffer) and past it: the walk's room runs out mid-record.
        for (size_t before : {size_t{1}, size_t{490}, size_t{505}, size_t{511}, size_t{600}}) {
            SCOPED_TRACE(before);
            ProtoWriter w;
            const std::string prefix = TextOf(before, 1);
            w.AppendCopy(prefix.data(), prefix.size());
            Zidavo::Client::Wire::WriteRecord(k, w);
            EXPECT_EQ(w.Release(), prefix + expected);
        }
        // Into the caller's byte vector.
        std::vector<uint8_t> target(3, 9);
        ProtoWriter into(target);
        Zidavo::Client::Wire::WriteRecord(k, into);
        into.Finish();
        EXPECT_EQ(std::string(target.begin(), target.end()), expected);
    }
}

TEST(NestedRecordBytes, AMissingListElementFailsTheWriteAndLeavesTheWriterAsItWas) {
    for (size_t before : {size_t{0}, size_t{508}}) {
        SCOPED_TRACE(before);
        Kinds k;
        k.InnerList = MakeList<Ptr<Inner>>();
        for (int i = 0; i < 5; ++i) {
            auto inner = RecordModel::Make<Inner>();
            inner->B = TextOf(60, i);
            k.InnerList->push_back(inner);
        }
        (*k.InnerList)[3] = nullptr;
        ProtoWriter w;
        const std::string prefix = TextOf(before, 2);
        w.AppendCopy(prefix.data(), prefix.size());
        try {
            Zidavo::Client::Wire::WriteRecord(k, w);
            ADD_FAILURE() << "a list with a missing element was written";
        } catch (const NullReferenceException& e) {
            EXPECT_STREQ(e.what(), "A list holds a missing element (field 6)");
        }
        EXPECT_EQ(std::string(w.Buffer()), prefix);
        EXPECT_EQ(w.Depth(), 0);
        // The writer goes on as if nothing had been tried.
        (*k.InnerList)[3] = RecordModel::Make<Inner>();
        Zidavo::Client::Wire::WriteRecord(k, w);
        pb::Kinds parsed;
        ASSERT_TRUE(parsed.ParseFromString(std::string(w.Buffer()).substr(before)));
        EXPECT_EQ(parsed.innerlist_size(), 5);
    }
}

// A list and an array of a record with a sub-type on the wire, each element
// its own message under the field's number whatever its type.
struct ErrorRunRecord : RecordOf<ErrorRunRecord> {
    List<Ptr<Duvevoze::Common::Error>> Errors;
    Array<Ptr<Duvevoze::Common::Error>> Slots;
    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Errors, 1), DICE_FIELD(Slots, 2)}; }
};

// One element's field as a write of the element alone gives its message
// (the sub-type's message first, under 100, then the base's fields).
std::string ElementField(uint8_t header, const Duvevoze::Common::Error& element) {
    const std::string body = Encode<Duvevoze::Common::Error>(element);
    std::string field(1, static_cast<char>(header));
    for (size_t n = body.size(); ; n >>= 7) {
        field += static_cast<char>(n < 0x80 ? n : (n & 0x7F) | 0x80);
        if (n < 0x80) break;
    }
    return field + body;
}

TEST(NestedRecordBytes, ARunOfRecordsWritesEachElementsOwnMessageWhateverItsType) {
    using Duvevoze::Common::Error;
    using Duvevoze::Common::FacebookError;
    (void)Zidavo::Client::Wire::KnownTypes();
    struct Reinstall {
        ~Reinstall() { Zidavo::Client::Wire::Codec::InstallCompiledCodecs(true); }
    } reinstall;
    auto facebook = RecordModel::Make<FacebookError>();
    facebook->ErrorCode = 7;
    facebook->FacebookErrorCode = 190;
    facebook->Message = "token";
    // Long enough that its length takes two bytes between elements of one.
    auto longer = std::make_shared<Error>(-19, TextOf(200, 1), Duvevoze::Common::HttpStatusCode::BadRequest);
    auto plain = std::make_shared<Error>(6001, "not your turn", Duvevoze::Common::HttpStatusCode::Conflict);
    ErrorRunRecord run;
    run.Errors = MakeList<Ptr<Error>>({plain, facebook, longer, plain, facebook});
    run.Slots = MakeArray<Ptr<Error>>({nullptr, facebook, nullptr, plain});
    std::string expected;
    for (const auto& e : *run.Errors) expected += ElementField(0x0A, *e);
    expected += ElementField(0x12, *facebook) + ElementField(0x12, *plain);
    for (bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "by the walk alone" : "with the records' own code");
        Zidavo::Client::Wire::Codec::InstallCompiledCodecs(!walk);
        EXPECT_EQ(ToHex(Encode(run)), ToHex(expected));
        EXPECT_EQ(ToHex(Encode(run)), ToHex(expected));  // the lengths' guesses from the first write
    }
}

}  // namespace
}  // namespace WireTest

#endif  // DICE_WIRE_PROTO
