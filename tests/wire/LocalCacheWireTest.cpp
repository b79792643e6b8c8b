// The records the device caches one to a file, byte for byte through the
// model's dispatch: a user's XP, the developer tests' record, the user
// attributes' float entry and a cached tournament, written flat over the
// server's tournament record, which the two layouts read across each other.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>

#include "records/competition/TournamentRecords.h"
#include "records/envelope/Response.h"
#include "records/local/ClientTournamentDto.h"
#include "records/local/LocalRecords.h"
#include "records/model/Dump.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"
#include "wire/model/KnownTypes.h"

namespace WireTest {
namespace {

using namespace Zidavo::Client::LocalDtos;
using Duvevoze::Common::Response;
using Duvevoze::Common::TournamentModel;
using Duvevoze::Common::TournamentRankStanding;
using Zidavo::Client::Wire::InvalidCastException;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The first byte is the length, so a row puts only the field's key in front: 12 in XP, AA 06 in
// the cached tournament. It is a macro because adjacent string literals join at compile time,
// which a constant could not do.
#define MIN_DATE "04 08 01 10 0F"

// Checks the registry in both directions, from type to key and from key to name, since a record
// stored under the wrong key would be read back with another layout.
TEST(LocalCacheWire, EveryKeyIsRegisteredUnderItsOwnName) {
    const auto& known = Zidavo::Client::Wire::KnownTypes();
    // The tag carries only a type, so one lambda can serve several records; T is taken from it and
    // no record is created.
    auto named = [&](auto tag, int key) {
        using T = typename decltype(tag)::type;
        EXPECT_EQ(known.KeyOf(typeid(T)), key) << RecordModel::ShortTypeNameOf<T>();
        EXPECT_EQ(RecordModel::ShortTypeNameOf<T>(), Zidavo::Client::Wire::KeyTypeName(key));
    };
    // The leading :: is needed because this record lives in the global namespace, not in LocalDtos
    // like the two after it.
    named(std::type_identity<::ClientTournamentDto>{}, 408);
    named(std::type_identity<TestDto>{}, 415);
    named(std::type_identity<XP>{}, 417);
    // The pair is checked apart from the lambda because its registered name is spelled in the form
    // of a key-value type, not taken from the C++ type.
    EXPECT_EQ(known.KeyOf(typeid(std::pair<std::string, float>)), 743);
    EXPECT_EQ(Zidavo::Client::Wire::KeyTypeName(743), "KeyValuePair<string,float>");
}

// protoc --encode=dice.wirecheck.XP / TestDto / UserAttributes (tests/wire/proto/local_cache_check.proto).
TEST(LocalCacheWire, XpTestRecordAndFloatAttributes) {
    // These rows fix which fields are written at their defaults: XP writes both count and date,
    // the test record only its size, and the attributes only entries that exist.
    CheckGolden({
        Golden<XP>("a new XP: the count and the zero date always", [](auto&) {}, "08 00 12 " MIN_DATE),
        Golden<XP>("120, fetched at the origin",
                   [](XP& x) {
                       // This assignment replaces the whole record, so the date has to be set
                       // after it. 120 is 78 in hex, and the origin date has an empty body: 12 00.
                       x = XP(120);
                       x.LastFetched = Epoch();
                   },
                   "08 78 12 00"),
        Golden<TestDto>("a new test record: the size always", [](auto&) {}, "10 00"),
        Golden<TestDto>("a name and a negative size",
                        [](TestDto& t) {
                            t.Name = "n";
                            // Field 2 is written as a signed 64-bit varint, so -1 costs ten bytes
                            // where a small positive size costs one.
                            t.Size = -1;
                        },
                        "0A 01 6E 10 FF FF FF FF FF FF FF FF FF 01"),
        Golden<UserAttributes>("one float attribute: four little-endian bytes",
                               [](UserAttributes& u) { u.FloatAttributes = MakeMap<std::string, float>({{"f", 1.5f}}); },
                               "12 08 0A 01 66 15 00 00 C0 3F"),
        Golden<UserAttributes>("a float of 0 is still written",
                               [](UserAttributes& u) { u.FloatAttributes = MakeMap<std::string, float>({{"z", 0.0f}}); },
                               "12 08 0A 01 7A 15 00 00 00 00"),
    });
    // An empty message leaves the new record's own default date in place, and a message with only
    // the count (08 78) is accepted as well.
    EXPECT_EQ(RootRead<XP>("")->LastFetched, DateTime());
    EXPECT_EQ(RootRead<XP>("08 78")->XpCount, 120);
    auto test = RootRead<TestDto>("");
    // A missing name stays without a value and does not become an empty string, while the missing
    // size is plainly 0.
    EXPECT_FALSE(test->Name.has_value());
    EXPECT_EQ(test->Size, 0);

    // An entry without field 2 is 0; an empty dictionary writes nothing and reads back absent.
    EXPECT_EQ(RootRead<UserAttributes>("12 03 0A 01 66")->FloatAttributes->at("f"), 0.0f);
    UserAttributes empty;
    // The dictionary exists but has no entries, so no field is written and the fact that it
    // existed is lost: reading gives null.
    empty.FloatAttributes = MakeMap<std::string, float>();
    EXPECT_EQ(ToHex(RootWrite(empty)), "");
    EXPECT_EQ(RootRead<UserAttributes>("")->FloatAttributes, nullptr);
    // Two inputs the dictionary reader must refuse. The first entry holds only field 2 (15 and
    // four bytes). The second message gives the key f twice, and the later entry neither replaces
    // the earlier one nor is ignored.
    const struct {
        const char* name;
        const char* hex;
    } refused[] = {
        {"an entry without its key", "12 05 15 00 00 C0 3F"},
        {"a repeated key", "12 08 0A 01 66 15 00 00 C0 3F 12 03 0A 01 66"},
    };
    for (const auto& c : refused) EXPECT_THROW(RootRead<UserAttributes>(c.hex), SerializationException) << c.name;

    // The entry as a root value.
    using Entry = std::pair<std::string, float>;
    // As a root value the pair stands without the outer 12 08 it has inside UserAttributes, so its
    // key and value are the top-level fields 1 and 2.
    EXPECT_EQ(ToHex(EncodeRoot(std::any(Entry{"f", 1.5f}))), "0A 01 66 15 00 00 C0 3F");
    EXPECT_EQ(DecodeRoot<Entry>("0A 01 66 15 00 00 C0 3F"), Entry("f", 1.5f));
}

// protoc --encode=dice.wirecheck.ClientTournamentDto (tests/wire/proto/local_cache_check.proto).
TEST(LocalCacheWire, ACachedTournamentIsItsModelThenTwoFieldsOfItsOwn) {
    // The model's fields keep their low numbers and the cached record adds 101 (AA 06) and 102 (B2
    // 06), so its own fields come last. Only the date is written at its default.
    CheckGolden({
        Golden<::ClientTournamentDto>("a new cached tournament: the zero date alone", [](auto&) {},
                                      "AA 06 " MIN_DATE),
        Golden<::ClientTournamentDto>("model fields first, then 101 and 102 in order",
                                      [](::ClientTournamentDto& t) {
                                          t.LeaderboardId = "l";
                                          t.Standings = MakeList<Ptr<TournamentRankStanding>>(
                                              {Make<TournamentRankStanding>()});
                                          t.BuddiesLeaderboardId = "b";
                                          // One day after the origin gives the two-byte body 08
                                          // 02, where the origin itself gives an empty one.
                                          t.LastUpdated = Epoch(TimeSpan::TicksPerDay);
                                          // The empty text in the middle keeps its place as B2 06
                                          // 00; dropping it would shift the later prize texts.
                                          t.GrandPrizeStrings = MakeList<std::string>({"a", "", "c"});
                                      },
                                      "12 01 6C 1A 06 10 00 18 00 20 00 2A 01 62 AA 06 02 08 02 "
                                      "B2 06 01 61 B2 06 00 B2 06 01 63"),
        Golden<::ClientTournamentDto>("empty lists write nothing",
                                      [](::ClientTournamentDto& t) {
                                          // Both lists are empty but not null, and the bytes are
                                          // the same as for a new record.
                                          t.Standings = MakeList<Ptr<TournamentRankStanding>>();
                                          t.GrandPrizeStrings = MakeList<std::string>();
                                      },
                                      "AA 06 " MIN_DATE),
    });
    auto empty = RootRead<::ClientTournamentDto>("");
    // Comparing the dumps covers the whole record at once; the checks after it spell out which
    // members must be null.
    EXPECT_EQ(RecordModel::Dump(*empty), RecordModel::Dump(::ClientTournamentDto()));
    EXPECT_EQ(empty->TournamentMetadata, nullptr);
    EXPECT_EQ(empty->Standings, nullptr);
    EXPECT_EQ(empty->GrandPrizeStrings, nullptr);
    EXPECT_EQ(empty->LastUpdated, DateTime());
    const auto prizes = RootRead<::ClientTournamentDto>("B2 06 01 61 B2 06 00 B2 06 01 63")->GrandPrizeStrings;
    EXPECT_EQ(*prizes, (std::vector<std::string>{"a", "", "c"}));

    // Reading into a record that holds standings appends after them.
    auto held = Make<::ClientTournamentDto>();
    auto first = Make<TournamentRankStanding>();
    // Each standing gets its own threshold, 1 here and 2 and 3 in the message, so the order after
    // the read can be checked.
    first->RankThreshold = 1;
    held->Standings = MakeList<Ptr<TournamentRankStanding>>({first});
    // 1A 02 18 02 is one standing whose field 3 is 2. The read gets the held record and adds to
    // its list.
    held = RootRead<::ClientTournamentDto>("1A 02 18 02 1A 02 18 03", held);
    ASSERT_EQ(held->Standings->size(), 3u);
    // The element that was already there must be the same object, neither copied nor rebuilt.
    EXPECT_EQ(held->Standings->at(0), first);
    EXPECT_EQ(held->Standings->at(1)->RankThreshold, 2);
    EXPECT_EQ(held->Standings->at(2)->RankThreshold, 3);

    ::ClientTournamentDto missing;
    // A null standing fails the write, as there is no way to mark a missing element in the list.
    missing.Standings = MakeList<Ptr<TournamentRankStanding>>({nullptr});
    EXPECT_THROW(RootWrite(missing), NullReferenceException);
}

// Reading is tolerant in both directions because the two layouts share their base fields. Writing
// is strict: the object's run-time type must be the one the key or the field declares.
TEST(LocalCacheWire, TheCachedTournamentAndTheModelReadAcrossButNeverWriteAsEachOther) {
    // The model's message is a cached tournament never stamped, without prize texts.
    TournamentModel model;
    model.LeaderboardId = "l";
    model.BuddiesLeaderboardId = "b";
    // The model is written with only two texts set, so these six bytes serve as the reference for
    // the round trip through the other type.
    const std::string modelBytes = RootWrite(model);
    EXPECT_EQ(ToHex(modelBytes), "12 01 6C 2A 01 62");
    auto cached = RootRead<::ClientTournamentDto>(Raw(modelBytes));
    EXPECT_EQ(*cached->LeaderboardId, "l");
    EXPECT_EQ(*cached->BuddiesLeaderboardId, "b");
    // The model's message has no field 101 or 102, so the date keeps the new record's default and
    // the prize texts stay null.
    EXPECT_EQ(cached->LastUpdated, DateTime());
    EXPECT_EQ(cached->GrandPrizeStrings, nullptr);

    // The cached tournament's message read as the model: the same model, 101 and 102 skipped.
    cached->LastUpdated = Epoch();
    cached->GrandPrizeStrings = MakeList<std::string>({"p"});
    auto asModel = RootRead<TournamentModel>(Raw(RootWrite(*cached)));
    // The read builds the type that was asked for, even though the bytes came from the derived
    // record.
    EXPECT_TRUE(asModel->IsExactly<TournamentModel>());
    // Equal bytes after the detour show that no base field was changed or lost, and that the two
    // extra fields were dropped.
    EXPECT_EQ(ToHex(RootWrite(*asModel)), ToHex(modelBytes));

    // Each layout writes exactly its own type: the model through the cached tournament's
    // key is a cast failure, the cached tournament where a model belongs a sub-type failure.
    const Zidavo::Client::Serializers serializers;
    Zidavo::Client::Wire::ProtoWriter writer;
    EXPECT_THROW(serializers.Serialize(408, std::any(Make<TournamentModel>()), writer), InvalidCastException);
    // The cast fails before the first byte is written, so the caller's writer is left empty and
    // holds no half record.
    EXPECT_EQ(writer.Size(), 0u);
    Zidavo::Client::Wire::ProtoWriter base;
    // Here the declared type is named as a template argument while the object is a cached
    // tournament, so the writer has to look at the run-time type to notice.
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord<TournamentModel>(*cached, base), UnexpectedSubTypeException);
    Response<TournamentModel> reply;
    // The pointer converts to the base type without complaint, so a cached tournament can end up
    // in a reply unnoticed; the check comes only when the reply is written.
    reply.Data = cached;
    EXPECT_THROW(RootWrite(reply), UnexpectedSubTypeException);
    Duvevoze::Common::TournamentResponseModel list;
    // The same refusal applies to list elements, not just to single fields.
    list.ActiveTournaments = MakeList<Ptr<TournamentModel>>({cached});
    EXPECT_THROW(RootWrite(list), UnexpectedSubTypeException);
    // At the root, its own run-time type picks its own key.
    EXPECT_EQ(ToHex(EncodeRoot(std::any(std::static_pointer_cast<TournamentModel>(cached)))),
              "12 01 6C 2A 01 62 AA 06 00 B2 06 01 70");
}

}  // namespace
}  // namespace WireTest
