// The key table, the dispatch by key, and the reply envelope on the wire.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/economy/InventoryHoldings.h"
#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "records/game/GameEnums.h"
#include "records/game/Roll.h"
#include "records/game/RollCategory.h"
#include "records/progress/AchievementRecords.h"
#include "tests/wire/WireTestRecords.h"
#include "tests/wire/RecordsOwnCode.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"
#include "wire/model/RecordCodec.h"
#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::Serializers;
using namespace Zidavo::Client::Wire;

std::string RootBytes(const std::any& object) {
    ProtoWriter w;
    Serializers().WriteRoot(object, w);
    return w.Release();
}

template <class T>
Ptr<T> RootRead(const ByteVector& bytes) {
    return std::any_cast<Ptr<T>>(Serializers().ReadRoot(typeid(T), bytes.data(), bytes.size()));
}

TEST(KeyTable, NamesByKey) {
    EXPECT_EQ(KeyTypeName(1), "AchievementReadyEvent");
    EXPECT_EQ(KeyTypeName(5), "Error");
    EXPECT_EQ(KeyTypeName(11), "List<AchievementDto>");
    EXPECT_EQ(KeyTypeName(78), "Dictionary<string,UserInventoryLineItemDto>");
    EXPECT_EQ(KeyTypeName(522), "Roll");
    EXPECT_EQ(KeyTypeName(749), "LeaderboardEntry<DiceUserInfo>");
    EXPECT_EQ(KeyTypeName(759), "KeyValuePair<int,RivalryBadgeDto>");
    EXPECT_EQ(KeyTypeName(0), "");
    // The client's own keys after the model's.
    EXPECT_EQ(KeyTypeName(760), "GetAllPossibleInventoryResponse");
    EXPECT_EQ(KeyTypeName(761), "Response<GetAllPossibleInventoryResponse>");
    EXPECT_EQ(KeyTypeName(762), "");
    EXPECT_EQ(KeyOfTypeName("FacebookError"), 5);
    EXPECT_EQ(KeyOfTypeName("Response"), 52);
    // 761 distinct names, none twice.
    std::set<std::string_view> names;
    for (int key = 1; key < KeyCount; ++key) names.insert(KeyTypeName(key));
    EXPECT_EQ(names.size(), 761u);
}

// The all-possible-inventory reply has keys of its own, so its envelope reads
// (the holdings carry no fields on the wire: they read as an empty picture).
TEST(KeyTable, TheAllPossibleInventoryReplyReads) {
    using Duvevoze::Client::Services::GetAllPossibleInventoryResponse;
    Serializers model;
    EXPECT_EQ(model.GetKey<GetAllPossibleInventoryResponse>(), 760);
    EXPECT_EQ(model.GetKey<Response<GetAllPossibleInventoryResponse>>(), 761);
    EXPECT_EQ(RecordModel::ShortTypeNameOf<GetAllPossibleInventoryResponse>(), KeyTypeName(760));
    EXPECT_EQ(RecordModel::ShortTypeNameOf<Response<GetAllPossibleInventoryResponse>>(), KeyTypeName(761));
    // Success, then data (field 101) holding field 1, an empty Inventory.
    const auto reply = RootRead<Response<GetAllPossibleInventoryResponse>>(Hex("10 01 AA 06 02 0A 00"));
    EXPECT_TRUE(reply->IsSuccess);
    ASSERT_NE(reply->Data, nullptr);
    ASSERT_NE(reply->Data->Inventory, nullptr);
    EXPECT_EQ(RootBytes(reply->Data), std::string("\x0A\x00", 2));
}

TEST(KeyTable, RegisteredTypesCarryTheirTableNames) {
    // A registered record's own short name must be the name its key lists.
    EXPECT_EQ(KeyTypeName(Serializers().GetKey<Response<>>()), "Response");
    EXPECT_EQ(RecordModel::ShortTypeNameOf<Duvevoze::Common::Error>(), KeyTypeName(5));
}

TEST(GetKeyImpl, AnswersExactTypesOnly) {
    Serializers model;
    EXPECT_EQ(model.GetKey<Duvevoze::Common::Error>(), 5);
    EXPECT_EQ(model.GetKey<FacebookError>(), 5);
    EXPECT_EQ(model.GetKey<Response<>>(), 52);
    EXPECT_EQ(model.GetKey<Duvevoze::Zidavo::Common::RollCategory>(), 523);
    EXPECT_EQ(model.GetKey<int32_t>(), -1);
    EXPECT_EQ(model.GetKey<DerivedDto>(), -1);
    EXPECT_EQ(model.GetKey<RecordModel::ListOf<Ptr<Duvevoze::Zidavo::Common::Roll>>>(), -1);
    EXPECT_FALSE(model.SerializeDateTimeKind());
}

TEST(Dispatch, EnumerationsAndOutOfRangeKeys) {
    Serializers model;
    ProtoWriter w;
    model.Serialize(523, Duvevoze::Zidavo::Common::RollCategory::Twos, w);
    EXPECT_EQ(ToHex(w.Release()), "08 01");
    model.Serialize(-1, 5, w);
    model.Serialize(762, std::string("x"), w);
    EXPECT_EQ(w.Size(), 0u);
    const auto bytes = Hex("08 01");
    ProtoReader r(bytes.data(), bytes.size());
    EXPECT_FALSE(model.Deserialize(762, {}, r).has_value());
    EXPECT_FALSE(model.Deserialize(-1, {}, r).has_value());
    ASSERT_EQ(r.ReadFieldHeader(), 1u);
    EXPECT_EQ(std::any_cast<Duvevoze::Zidavo::Common::RollCategory>(model.Deserialize(523, {}, r)),
              Duvevoze::Zidavo::Common::RollCategory::Twos);
    // A value of another type fails before anything is written or read.
    EXPECT_THROW(model.Serialize(523, 1, w), InvalidCastException);
    EXPECT_THROW(model.Serialize(523, std::any(), w), NullReferenceException);
    EXPECT_THROW(model.Serialize(5, std::make_shared<Duvevoze::Zidavo::Common::Roll>(), w), InvalidCastException);
    EXPECT_THROW(model.Deserialize(5, std::make_shared<Duvevoze::Zidavo::Common::Roll>(), r), InvalidCastException);
    EXPECT_EQ(w.Size(), 0u);
    // A key of the table whose type has no routines in this client (the subscription
    // receipt, whose layout nobody gives).
    EXPECT_THROW(model.Serialize(314, std::any(), w), TypeNotAvailableException);
}

// The dispatch's own examples: key 10 (AchievementDto), 11 (its list),
// 14 (AchievementIncrementMode, strict) and 168 (GameMode, passed through).
TEST(Dispatch, TheKeysOfTheExamples) {
    Serializers model;
    ProtoWriter w;
    model.Serialize(14, AchievementIncrementMode::Set, w);
    EXPECT_EQ(ToHex(w.Release()), "08 01");
    model.Serialize(11, RecordModel::MakeList<Ptr<AchievementDto>>(), w);
    EXPECT_EQ(w.Size(), 0u) << "an empty list writes no bytes";
    ProtoReader none(nullptr, 0);
    const auto list = std::any_cast<RecordModel::List<Ptr<AchievementDto>>>(model.Deserialize(11, {}, none));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());

    // An object key refuses another record type before anything is written or read.
    const auto reward = std::make_shared<AchievementReward>();
    EXPECT_THROW(model.Serialize(10, reward, w), InvalidCastException);
    const auto someBytes = Hex("08 07");
    ProtoReader unread(someBytes.data(), someBytes.size());
    EXPECT_THROW(model.Deserialize(10, reward, unread), InvalidCastException);
    EXPECT_EQ(w.Size(), 0u);
    EXPECT_EQ(unread.ReadFieldHeader(), 1u) << "nothing was read";
    ProtoReader empty(nullptr, 0);
    const auto made = std::any_cast<Ptr<AchievementDto>>(model.Deserialize(10, {}, empty));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Id, 0);
    const auto given = std::make_shared<AchievementDto>();
    ProtoReader idSeven(someBytes.data(), someBytes.size());
    EXPECT_EQ(std::any_cast<Ptr<AchievementDto>>(model.Deserialize(10, given, idSeven)), given);
    EXPECT_EQ(given->Id, 7);

    // Boxed readers stand at the field's value: 1 is a mode, 2 is none; any game mode passes.
    struct EnumCase {
        int Key;
        const char* Value;
        bool Fails;
    };
    for (const EnumCase& c : {EnumCase{14, "01", false}, EnumCase{14, "02", true}, EnumCase{168, "63", false}}) {
        SCOPED_TRACE(std::to_string(c.Key) + " " + c.Value);
        const auto bytes = Hex(c.Value);
        ProtoReader r(bytes.data(), bytes.size());
        if (c.Fails) {
            EXPECT_THROW(model.Deserialize(c.Key, {}, r), UndeclaredEnumValueException);
        } else if (c.Key == 14) {
            EXPECT_EQ(std::any_cast<AchievementIncrementMode>(model.Deserialize(c.Key, {}, r)), AchievementIncrementMode::Set);
        } else {
            EXPECT_EQ(static_cast<int32_t>(std::any_cast<Duvevoze::Common::GameMode>(model.Deserialize(c.Key, {}, r))), 0x63);
        }
    }
}

TEST(BoxedReaders, PairsStartFromTheGivenPair) {
    // The pair routines that AddPair registers (e.g. key 721, int to int).
    const auto onlyValue = Hex("10 09");
    ProtoReader r1(onlyValue.data(), onlyValue.size());
    auto pair = std::any_cast<std::pair<int32_t, int32_t>>(Dispatch::ReadPairKey<int32_t, int32_t>(std::pair(5, 7), r1));
    EXPECT_EQ(pair, std::pair(5, 9));
    ProtoReader r2(nullptr, 0);
    const auto fromNone = std::any_cast<std::pair<int32_t, int32_t>>(Dispatch::ReadPairKey<int32_t, int32_t>({}, r2));
    EXPECT_EQ(fromNone, std::pair(0, 0));
    // A list value is appended to, the given element first (key 728).
    using Strings = RecordModel::List<std::string>;
    const auto second = Hex("12 01 62");
    ProtoReader r3(second.data(), second.size());
    const std::pair<std::string, Strings> given("k", RecordModel::MakeList<std::string>({"a"}));
    auto withList = std::any_cast<std::pair<std::string, Strings>>(Dispatch::ReadPairKey<std::string, Strings>(given, r3));
    EXPECT_EQ(*withList.second, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(given.second->size(), 1u);
    // Writing: field 1 the key, field 2 the value.
    ProtoWriter w;
    Dispatch::WritePairKey<int32_t, int32_t>(std::pair(3, 4), w);
    EXPECT_EQ(ToHex(w.Release()), "08 03 10 04");
    ProtoReader r4(nullptr, 0);
    EXPECT_THROW((Dispatch::ReadPairKey<int32_t, int32_t>(std::string("x"), r4)), InvalidCastException);
    EXPECT_THROW(Dispatch::ReadEnumKey<Duvevoze::Zidavo::Common::RollCategory>(5, r4), InvalidCastException);
}

TEST(Dispatch, ObjectKeysMergeIntoTheGivenInstance) {
    Serializers model;
    auto error = std::make_shared<Duvevoze::Common::Error>();
    error->Message = "kept";
    const auto bytes = Hex("08 07");
    ProtoReader r(bytes.data(), bytes.size());
    auto out = std::any_cast<Ptr<Duvevoze::Common::Error>>(model.Deserialize(5, error, r));
    EXPECT_EQ(out, error);
    EXPECT_EQ(out->ErrorCode, 7);
    EXPECT_EQ(out->Message, "kept");
    ProtoReader empty(nullptr, 0);
    EXPECT_NE(std::any_cast<Ptr<Duvevoze::Common::Error>>(model.Deserialize(5, {}, empty)), nullptr);
}

TEST(ErrorSubType, FacebookErrorTravelsAsFieldHundredFirst) {
    (void)Zidavo::Client::Wire::KnownTypes();  // installs the records' own code
    ASSERT_NE(Zidavo::Client::Wire::Codec::CompiledReadOf<Duvevoze::Common::Error>::Value.load(), nullptr);
    auto fb = std::make_shared<FacebookError>();
    fb->ErrorCode = 8000;
    fb->StatusCode = HttpStatusCode::BadRequest;
    fb->Message = "m";
    fb->FacebookErrorCode = 190;
    const std::string bytes = RootBytes(std::shared_ptr<RecordModel::Record>(fb));
    // A2 06 (field 100) and the whole FacebookError, then Error's 1 to 4.
    EXPECT_EQ(ToHex(bytes), "A2 06 0D 08 C0 3E 10 90 03 1A 01 6D A8 06 BE 01 08 C0 3E 10 90 03 1A 01 6D");
    // The error's own read and the walk make the same sub-type of the same values.
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "the walk" : "the error's own read");
        const RecordsOwnCode ownCode(!walk);
        auto back = RootRead<Duvevoze::Common::Error>(ByteVector(bytes.begin(), bytes.end()));
        auto asFb = std::dynamic_pointer_cast<FacebookError>(back);
        ASSERT_NE(asFb, nullptr);
        EXPECT_EQ(asFb->FacebookErrorCode, 190);
        EXPECT_EQ(asFb->ErrorCode, 8000);
        EXPECT_EQ(asFb->Message, "m");
        // Field 100 after fields 1 and 3 keeps what came before; fields after
        // it go on into the sub-type.
        auto late = RootRead<Duvevoze::Common::Error>(Hex("08 05 1A 01 78 A2 06 03 A8 06 01 22 01 73"));
        auto lateFb = std::dynamic_pointer_cast<FacebookError>(late);
        ASSERT_NE(lateFb, nullptr);
        EXPECT_EQ(lateFb->ErrorCode, 5);
        EXPECT_EQ(lateFb->Message, "x");
        EXPECT_EQ(lateFb->FacebookErrorCode, 1);
        EXPECT_EQ(lateFb->StackTrace, "s");
        // A field no level or sub-type knows (99) is skipped: the error itself.
        auto plain = RootRead<Duvevoze::Common::Error>(Hex("08 05 9A 06 00"));
        EXPECT_EQ(std::dynamic_pointer_cast<FacebookError>(plain), nullptr);
        EXPECT_EQ(plain->ErrorCode, 5);
    }
}

TEST(Envelope, WireCases) {
    // 0A 00: an error present with code 0; IsSuccess stays true.
    auto r = RootRead<Response<>>(Hex("0A 00"));
    ASSERT_NE(r->Error, nullptr);
    EXPECT_EQ(r->Error->ErrorCode, 0);
    EXPECT_EQ(static_cast<int>(r->Error->StatusCode), 0);
    EXPECT_FALSE(r->Error->Message.has_value());
    EXPECT_TRUE(r->IsSuccess);
    // No bytes: no error, success.
    auto empty = RootRead<Response<>>(Hex(""));
    EXPECT_EQ(empty->Error, nullptr);
    EXPECT_TRUE(empty->IsSuccess);
    // A status no name covers round-trips unchanged.
    auto failed = Response<>::Failure(std::make_shared<Duvevoze::Common::Error>(-10, "x", static_cast<HttpStatusCode>(569)));
    const std::string bytes = RootBytes(failed);
    EXPECT_EQ(ToHex(bytes), "0A 11 08 F6 FF FF FF FF FF FF FF FF 01 10 B9 04 1A 01 78 10 00");
    auto back = RootRead<Response<>>(ByteVector(bytes.begin(), bytes.end()));
    EXPECT_EQ(static_cast<int>(back->Error->StatusCode), 569);
    EXPECT_FALSE(back->IsSuccess);
}

TEST(Envelope, TypedEnvelopeReadsAsPlain) {
    // A Response<Roll> with Data: field 101 is skipped by the plain envelope.
    Response<Duvevoze::Common::Error> typed;
    typed.IsSuccess = false;
    typed.Trace = "t";
    typed.Data = std::make_shared<Duvevoze::Common::Error>(3, "d", HttpStatusCode::OK);
    ProtoWriter w;
    WriteRecord(typed, w);
    const std::string bytes = w.Release();
    auto plain = RootRead<Response<>>(ByteVector(bytes.begin(), bytes.end()));
    EXPECT_FALSE(plain->IsSuccess);
    EXPECT_EQ(plain->Trace, "t");
    auto again = Decode<Response<Duvevoze::Common::Error>>(bytes);
    ASSERT_NE(again->Data, nullptr);
    EXPECT_EQ(again->Data->ErrorCode, 3);
}

TEST(Envelope, HelpersAndTexts) {
    auto e = std::make_shared<const Duvevoze::Common::Error>(-14, "Error serializing data", HttpStatusCode::BadRequest);
    EXPECT_EQ(e->ToString(), "-14: Error serializing data");
    Duvevoze::Common::Error withTrace(-14, "m", HttpStatusCode::BadRequest, "at x");
    EXPECT_EQ(withTrace.ToString(), "-14: m\nat x");
    auto failure = Response<>::Failure<Duvevoze::Zidavo::Common::Roll>(e);
    EXPECT_FALSE(failure->IsSuccess);
    auto plain = failure->ToResponse();
    EXPECT_EQ(plain->Error, e);
    EXPECT_FALSE(plain->IsSuccess);
    EXPECT_TRUE(Response<>::Success()->IsSuccess);
    EXPECT_EQ(failure->ToString(), "[Response Error=-14: Error serializing data Data=]");
    Ptr<Duvevoze::Zidavo::Common::Roll> data = *failure;
    EXPECT_EQ(data, nullptr);
}

TEST(WriteRoot, WritesAfterTheCallersBytesAndLeavesThemOnFailure) {
    // A root is written aside and copied into the caller's writer once: what
    // the writer held stays before it, a failed root leaves it as it was, and
    // inside a nested message of the caller's the root goes straight in.
    const auto reply = Response<>::Failure(std::make_shared<Duvevoze::Common::Error>(-10, "x", HttpStatusCode::Conflict));
    const std::string alone = RootBytes(reply);
    ProtoWriter w;
    w.WriteTag(1, WireType::Varint);
    w.WriteVarint(7);
    Serializers().WriteRoot(reply, w);
    EXPECT_EQ(ToHex(std::string(w.Buffer())), "08 07 " + ToHex(alone));

    auto refused = std::make_shared<Achievement>();
    refused->SetIncrementMode(static_cast<AchievementIncrementMode>(2));  // strict: no such mode
    const size_t before = w.Size();
    EXPECT_THROW(Serializers().WriteRoot(std::any(refused), w), UndeclaredEnumValueException);
    EXPECT_EQ(w.Size(), before);
    EXPECT_EQ(w.Depth(), 0);

    w.WriteTag(2, WireType::LengthDelimited);
    const size_t mark = w.BeginNested();
    Serializers().WriteRoot(reply, w);
    w.EndNested(mark);
    EXPECT_EQ(ToHex(std::string(w.Buffer())), "08 07 " + ToHex(alone) + " 12 " +
                                                  ToHex(std::string(1, static_cast<char>(alone.size()))) + " " +
                                                  ToHex(alone));
}

TEST(WriteRoot, AMessageLargerThanTheKeptBufferThenASmallOne) {
    // Past a megabyte the buffer kept for roots is given back; the next root
    // is written the same as ever.
    const auto small = Response<>::Failure(std::make_shared<Duvevoze::Common::Error>(-10, "x", HttpStatusCode::Conflict));
    const std::string smallBytes = RootBytes(small);
    auto large = std::make_shared<Response<>>();
    large->Trace = std::string(3u << 20, 't');
    const std::string largeBytes = RootBytes(std::any(large));
    EXPECT_GT(largeBytes.size(), 3u << 20);
    EXPECT_EQ(RootRead<Response<>>(ByteVector(largeBytes.begin(), largeBytes.end()))->Trace, large->Trace);
    EXPECT_EQ(RootBytes(small), smallBytes);
}

TEST(WriteRoot, LandsAfterWhatTheWriterHoldsInlineOrGrown) {
    // The root's bytes are copied after the writer's own, whether those sit
    // in its inline buffer or in storage it grew, in its string or in the
    // caller's vector, for a root that fits what is left and one that does not.
    for (const size_t held : {size_t{3}, size_t{700}}) {
        for (const size_t trace : {size_t{5}, size_t{600}, size_t{70000}}) {
            auto reply = std::make_shared<Response<>>();
            reply->Trace = std::string(trace, 'r');
            const std::string alone = RootBytes(std::any(reply));
            const std::string prefix(held, '\x01');
            ProtoWriter own;
            own.AppendCopy(prefix.data(), prefix.size());
            Serializers().WriteRoot(std::any(reply), own);
            EXPECT_EQ(own.Release(), prefix + alone) << held << " " << trace;
            std::vector<uint8_t> into = {9, 9};
            ProtoWriter over(into);
            over.AppendCopy(prefix.data(), prefix.size());
            Serializers().WriteRoot(std::any(reply), over);
            over.WriteTag(1, WireType::Varint);  // the writer goes on after the copy
            over.WriteVarint(1);
            over.Finish();
            EXPECT_EQ(std::string(into.begin(), into.end()), prefix + alone + "\x08\x01") << held << " " << trace;
        }
    }
}

TEST(WriteRoot, ARecordHeldAsItsBaseOrAsASubTypeGoesTheDispatchsWay) {
    // The pointer of the record's own type takes the short way; its base
    // pointer and a sub-type behind the base's pointer give the bytes the
    // key's routines give.
    auto error = std::make_shared<Duvevoze::Common::Error>(-10, "x", HttpStatusCode::Conflict);
    const std::string own = RootBytes(std::any(error));
    EXPECT_EQ(RootBytes(std::any(std::shared_ptr<RecordModel::Record>(error))), own);
    ProtoWriter byKey;
    Serializers().Serialize(Serializers().GetKey<Duvevoze::Common::Error>(), std::any(error), byKey);
    EXPECT_EQ(std::string(byKey.Buffer()), own);
    EXPECT_THROW(RootBytes(std::any(std::shared_ptr<Duvevoze::Common::Error>())), NullReferenceException);
}

// A varint as the wire writes it, for the bytes expected below.
std::string VarintBytes(uint64_t value) {
    std::string out;
    for (; value >= 0x80; value >>= 7) out += static_cast<char>((value & 0x7F) | 0x80);
    return out + static_cast<char>(value);
}

TEST(WriteRoot, ABatchReplysLongMembersAreTheirBytesInEveryWriter) {
    // The members of a batch reply, short and long, written as field 101
    // after IsSuccess (10 01): in a fresh writer (again and again: the
    // second takes the room of the first uncleared), after what the writer
    // held, in the caller's vector, and for a batch that outgrows the last.
    const std::vector<size_t> sizes = {0, 3, 255, 256, 1000, 5000, 70000};
    for (size_t count = 1; count <= sizes.size(); ++count) {
        auto batch = std::make_shared<BatchedResponse>();
        batch->Data = MakeList<Bytes>();
        std::string expected = "\x10\x01";
        for (size_t i = 0; i < count; ++i) {
            auto member = MakeArray<uint8_t>({});
            for (size_t b = 0; b < sizes[i]; ++b) member->push_back(static_cast<uint8_t>(b * 7 + i));
            batch->Data->push_back(member);
            expected += "\xAA\x06" + VarintBytes(sizes[i]) + std::string(member->begin(), member->end());
        }
        for (int again = 0; again < 3; ++again) EXPECT_EQ(RootBytes(std::any(batch)), expected) << count;
        ProtoWriter after;
        after.AppendCopy("\x01\x02", 2);
        Serializers().WriteRoot(std::any(batch), after);
        EXPECT_EQ(after.Release(), "\x01\x02" + expected) << count;
        std::vector<uint8_t> into = {9};
        ProtoWriter over(into);
        Serializers().WriteRoot(std::any(batch), over);
        over.Finish();
        EXPECT_EQ(std::string(into.begin(), into.end()), expected) << count;
    }
}

}  // namespace
}  // namespace WireTest
