// The model's bytes against libprotobuf's generated code, both ways. Built
// when the test target generates tests/wire/proto (cmake/WireProto.cmake).
#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "tests/wire/WireTestRecords.h"
#include "tests/wire/proto/wire_check.pb.h"
#include "wire/model/Serializers.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::Wire::ProtoException;
namespace pb = dice::wirecheck;

// Builds the record that the first two tests share. Its values sit at edges of the encoding, and
// ExpectSameAsProto repeats many of them as literals, so change the two together.
Kinds FullKinds() {
    Kinds k;
    k.I32 = -5;
    k.Flag = true;
    k.Name = "name";
    k.Ints = MakeList<int32_t>({1, -2, 300});
    k.InnerArray = MakeArray<Ptr<Inner>>({Make<Inner>()});
    auto inner = Make<Inner>();
    inner->A = 7;
    // Set but empty, which must stay distinct from unset: the first list element has to arrive
    // with the field present, while the default second element arrives without it.
    inner->B = "";
    k.InnerList = MakeList<Ptr<Inner>>({inner, Make<Inner>()});
    k.When = DateTime(2024, 2, 29, 13, 14, 15, 16, DateTimeKind::Utc);
    k.Span = TimeSpan::FromHours(-3);
    // This is 2^96 - 1, so the low 64 bits and the high 32 bits are all ones. Being positive with
    // no decimals, it leaves the sign and scale field off the wire.
    k.Price = *Decimal::Parse("79228162514264337593543950335");
    k.StrictValue = Strict::Two;
    k.Status = static_cast<GameStatus>(-9);
    // The zero under "b" checks that a map entry still writes its value when that value is the
    // default.
    k.Counts = MakeMap<std::string, int32_t>({{"a", 1}, {"b", 0}});
    k.Labels = MakeMap<int32_t, Text>({{4, "four"}});
    // The same object is also the first element of InnerList, so its contents must be written out
    // in both places.
    k.Child = inner;
    k.Blob = MakeArray<uint8_t>({0, 255, 7});
    // An optional holding zero must still be written; has_maybe() fails if zero is treated as
    // absent.
    k.Maybe = 0;
    k.I64 = INT64_MIN;
    k.U64 = UINT64_MAX;
    k.D = 0.1;
    k.Tags = RecordModel::MakeSet<std::string>({"x", "y"});
    k.MaybeStrict = Strict::One;
    return k;
}

// The ASSERT lines guard the indexing after them, but in a helper they return only from the
// helper. The calling test carries on to its byte comparison.
void ExpectSameAsProto(const Kinds& k, const pb::Kinds& p) {
    EXPECT_EQ(p.i32(), k.I32);
    EXPECT_EQ(p.flag(), k.Flag);
    EXPECT_EQ(p.name(), *k.Name);
    ASSERT_EQ(p.ints_size(), 3);
    EXPECT_EQ(p.ints(1), -2);
    EXPECT_EQ(p.innerarray_size(), 1);
    ASSERT_EQ(p.innerlist_size(), 2);
    EXPECT_EQ(p.innerlist(0).a(), 7);
    EXPECT_TRUE(p.innerlist(0).has_b());
    EXPECT_FALSE(p.innerlist(1).has_b());
    // 2024-02-29T13:14:15.016: whole milliseconds, scale 4.
    EXPECT_EQ(p.when().scale(), 4u);
    // Dividing by 10,000 turns ticks into milliseconds since the Unix epoch, here 1709212455016.
    EXPECT_EQ(p.when().value(), (k.When.Ticks() - DateTime::UnixEpochTicks) / 10'000);
    EXPECT_FALSE(p.when().has_kind());
    EXPECT_EQ(p.span().scale(), 1u);
    EXPECT_EQ(p.span().value(), -3);
    EXPECT_EQ(p.price().low(), UINT64_MAX);
    EXPECT_EQ(p.price().high(), UINT32_MAX);
    EXPECT_FALSE(p.price().has_signscale());
    EXPECT_EQ(p.strictvalue(), 2);
    EXPECT_EQ(p.status(), -9);
    ASSERT_EQ(p.counts_size(), 2);
    EXPECT_EQ(p.counts(1).key(), "b");
    EXPECT_TRUE(p.counts(1).has_value());
    EXPECT_EQ(p.labels(0).value(), "four");
    EXPECT_EQ(p.child().a(), 7);
    // The explicit length is needed because the first byte is zero; without it the string would
    // end there and be empty.
    EXPECT_EQ(p.blob(), std::string("\0\xFF\x07", 3));
    EXPECT_TRUE(p.has_maybe());
    EXPECT_EQ(p.i64(), INT64_MIN);
    EXPECT_EQ(p.u64(), UINT64_MAX);
    EXPECT_EQ(p.d(), 0.1);
    EXPECT_EQ(p.tags_size(), 2);
    EXPECT_EQ(p.maybestrict(), 1);
}

TEST(CrossCheck, ModelBytesParseWithLibprotobufAndMatchItsBytes) {
    const Kinds k = FullKinds();
    const std::string ours = Encode(k);
    pb::Kinds p;
    ASSERT_TRUE(p.ParseFromString(ours));
    ExpectSameAsProto(k, p);
    // libprotobuf writes fields in number order too, so the bytes agree.
    EXPECT_EQ(ToHex(p.SerializeAsString()), ToHex(ours));
}

TEST(CrossCheck, LibprotobufBytesReadThroughTheModel) {
    const Kinds k = FullKinds();
    pb::Kinds p;
    // Starting from the model's own bytes fills every field, so the edits below touch one scalar,
    // one nested message and one list while the rest must survive unchanged.
    ASSERT_TRUE(p.ParseFromString(Encode(k)));
    p.set_name("other");
    p.mutable_child()->set_b("child");
    p.add_ints(42);
    auto back = Decode<Kinds>(p.SerializeAsString());
    EXPECT_EQ(back->Name, "other");
    EXPECT_EQ(back->Child->B, "child");
    EXPECT_EQ(*back->Ints, (std::vector<int32_t>{1, -2, 300, 42}));
    EXPECT_EQ(back->When, k.When);
    EXPECT_EQ(back->Price, k.Price);
    EXPECT_EQ(*back->Blob, *k.Blob);
    EXPECT_EQ(back->U64, UINT64_MAX);
    EXPECT_EQ(back->Status, k.Status);
    EXPECT_EQ(back->Tags->size(), 2u);
    // Packed lists from another encoder read the same.
    pb::PackedInts packed;
    // A message carries field numbers but not its type name, so these bytes can be decoded as
    // Kinds.
    packed.add_ints(-1);
    packed.add_ints(2);
    EXPECT_EQ(*Decode<Kinds>(packed.SerializeAsString())->Ints, (std::vector<int32_t>{-1, 2}));
}

TEST(CrossCheck, NestedLengthsAcrossEveryVarintSizeMatchLibprotobuf) {
    // The writer keeps room for a nested length from the last message of the
    // same record; lengths that grow and shrink across 128 and 16384 bytes
    // must still come out minimal, as libprotobuf writes them.
    Kinds k;
    k.InnerList = MakeList<Ptr<Inner>>();
    // Each size counts the text alone; tags, A and the text's length come on top, so sizes just
    // below a boundary already cross it. Order matters: 20000 then 3 shrinks the length from three
    // bytes to one, 3 then 300 grows it to two, and 2 then 16381 jumps from one to three.
    for (int size : {0, 124, 125, 126, 127, 200, 16380, 16381, 16382, 20000, 3, 300, 300, 2, 16381, 1}) {
        auto inner = Make<Inner>();
        inner->A = size;
        inner->B = std::string(static_cast<size_t>(size), 'x');
        k.InnerList->push_back(inner);
    }
    // Index 9 is the 20000-byte element, so the longest message is also written as a single field.
    k.Child = (*k.InnerList)[9];
    const std::string ours = Encode(k);
    pb::Kinds p;
    ASSERT_TRUE(p.ParseFromString(ours));
    ASSERT_EQ(p.innerlist_size(), 16);
    EXPECT_EQ(p.innerlist(9).b().size(), 20000u);
    EXPECT_EQ(p.SerializeAsString(), ours);
    const auto back = Decode<Kinds>(ours);
    ASSERT_EQ(back->InnerList->size(), 16u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ((*back->InnerList)[i]->B, (*k.InnerList)[i]->B) << i;
}

TEST(CrossCheck, RunsOfOneFieldInterruptedByOthersReadInWireOrder) {
    // A list's elements need not stand together: each run is appended where it comes.
    pb::Kinds p;
    p.add_ints(1);
    p.add_ints(2);
    p.add_innerlist()->set_a(10);
    p.add_innerlist()->set_a(11);
    // Serialized messages can be joined end to end and read as one: repeated fields append in
    // order. The three pieces give Ints as 1, 2, then 3, then 4.
    std::string bytes = p.SerializeAsString();
    pb::Kinds more;
    more.set_i32(5);
    more.add_ints(3);
    more.add_innerlist()->set_b("c");
    more.mutable_child()->set_a(1);
    bytes += more.SerializeAsString();
    pb::Kinds last;
    last.add_ints(4);
    last.add_innerlist()->set_a(13);
    bytes += last.SerializeAsString();
    const auto back = Decode<Kinds>(bytes);
    EXPECT_EQ(back->I32, 5);
    EXPECT_EQ(*back->Ints, (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_EQ(back->InnerList->size(), 4u);
    EXPECT_EQ((*back->InnerList)[0]->A, 10);
    EXPECT_EQ((*back->InnerList)[1]->A, 11);
    EXPECT_EQ((*back->InnerList)[2]->B, "c");
    EXPECT_EQ((*back->InnerList)[3]->A, 13);
    ASSERT_NE(back->Child, nullptr);
    EXPECT_EQ(back->Child->A, 1);
    // A run cut off in the middle of its last element fails, after the elements before it.
    const std::string cut = p.SerializeAsString();
    // Dropping one byte leaves the last nested length claiming more than remains, which must throw
    // rather than return a shortened list.
    EXPECT_THROW(Decode<Kinds>(cut.substr(0, cut.size() - 1)), ProtoException);
}

TEST(CrossCheck, EnvelopeBothWays) {
    // Ours -> libprotobuf.
    auto typed = std::make_shared<Response<Duvevoze::Common::Error>>();
    typed->Error = std::make_shared<const Duvevoze::Common::Error>(-19, "timed out", HttpStatusCode::BadRequest, "trace");
    typed->IsSuccess = false;
    typed->Trace = "t";
    // The missing message must stay absent, and the status cast from a bare number must cross as
    // 569.
    typed->Data = std::make_shared<Duvevoze::Common::Error>(1, std::nullopt, static_cast<HttpStatusCode>(569));
    const std::string ours = Encode(*typed);
    pb::ErrorResponse p;
    ASSERT_TRUE(p.ParseFromString(ours));
    EXPECT_EQ(p.error().errorcode(), -19);
    EXPECT_EQ(p.error().statuscode(), 400);
    EXPECT_EQ(p.error().stacktrace(), "trace");
    EXPECT_FALSE(p.issuccess());
    EXPECT_EQ(p.data().statuscode(), 569);
    EXPECT_FALSE(p.data().has_message());
    EXPECT_EQ(p.SerializeAsString(), ours);
    // libprotobuf -> ours, as the plain envelope (field 101 skipped).
    p.mutable_error()->set_message("changed");
    // Kept in a local because ReadRoot takes a pointer and a size, which must refer to one live
    // buffer.
    const std::string theirs = p.SerializeAsString();
    auto plain = std::any_cast<Ptr<Response<>>>(
        Zidavo::Client::Serializers().ReadRoot(typeid(Response<>), theirs.data(), theirs.size()));
    EXPECT_EQ(plain->Error->Message, "changed");
    EXPECT_EQ(plain->Trace, "t");
    // A FacebookError from another encoder: proto2 writes field 100 after
    // 1 to 4, which the model also reads as the sub-type.
    pb::Error fb;
    fb.set_errorcode(8001);
    fb.mutable_facebook()->set_facebookerrorcode(190);
    const std::string fbBytes = fb.SerializeAsString();
    // The any holds a pointer to the base type even when the object is the sub-type, so the cast
    // names the base and the dynamic cast below finds the real type.
    auto error = std::any_cast<Ptr<Duvevoze::Common::Error>>(
        Zidavo::Client::Serializers().ReadRoot(typeid(Duvevoze::Common::Error), fbBytes.data(), fbBytes.size()));
    auto asFb = std::dynamic_pointer_cast<FacebookError>(error);
    ASSERT_NE(asFb, nullptr);
    EXPECT_EQ(asFb->FacebookErrorCode, 190);
    // The error code stands before field 100 on the wire, so it must still be there once the
    // sub-type is known.
    EXPECT_EQ(asFb->ErrorCode, 8001);
}

}  // namespace
}  // namespace WireTest

#endif  // DICE_WIRE_PROTO
