// Buffs byte for byte through the model's dispatch: a buff, the manifest, a
// user's buff and the grant reply with their envelopes, with the rules the
// cross-check rows cannot show: optional durations and expiries, the map key
// rules and values without text or record, the ledger entry type read into
// a new instance, lists absent rather than empty.

#include <gtest/gtest.h>

#include <string>

#include "records/envelope/Response.h"
#include "records/platform/LedgerEntryType.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"
#include "wire/model/KnownTypes.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::Modules::Buffs;
using RecordModel::ListOf;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::SerializationException;

// The leading 04 is the length of the message, so the macro goes straight after a tag, as in field
// 2 of a new grant reply. Of the four bytes it counts, 08 01 is -1 in zigzag form and 10 0F is the
// scale 15.
#define MIN_DATE "04 08 01 10 0F"
// "InGameUse", "consume", 4.
#define IN_GAME_USE "0A 09 49 6E 47 61 6D 65 55 73 65 12 07 63 6F 6E 73 75 6D 65 18 04"

// A type's key and a key's type name come from separate lookups, so both are checked against the
// same number: a key changed on one side alone fails here.
TEST(BuffWire, EveryKeyIsRegisteredUnderItsOwnName) {
    const auto& known = Zidavo::Client::Wire::KnownTypes();
    auto named = [&](auto tag, int key) {
        using T = typename decltype(tag)::type;
        EXPECT_EQ(known.KeyOf(typeid(T)), key) << RecordModel::ShortTypeNameOf<T>();
        EXPECT_EQ(RecordModel::ShortTypeNameOf<T>(), Zidavo::Client::Wire::KeyTypeName(key));
    };
    named(std::type_identity<BuffDto>{}, 388);
    named(std::type_identity<Response<BuffDto>>{}, 389);
    named(std::type_identity<BuffsManifest>{}, 390);
    named(std::type_identity<Response<BuffsManifest>>{}, 391);
    named(std::type_identity<UserBuffDto>{}, 392);
    named(std::type_identity<Response<ListOf<Ptr<UserBuffDto>>>>{}, 393);
    named(std::type_identity<Response<UserBuffDto>>{}, 394);
    named(std::type_identity<UserBuffResponse>{}, 395);
    named(std::type_identity<Response<UserBuffResponse>>{}, 396);
    EXPECT_EQ(known.KeyOf(typeid(std::pair<std::string, Ptr<BuffDto>>)), 741);
    EXPECT_EQ(Zidavo::Client::Wire::KeyTypeName(741), "KeyValuePair<string,BuffDto>");
}

// protoc --encode=dice.wirecheck.BuffDto / BuffsManifest / UserBuffDto (tests/wire/proto/buffs_check.proto).
TEST(BuffWire, BuffsWriteOnlyWhatIsSet) {
    CheckGolden({
        Golden<BuffDto>("a new buff: an empty message", [](auto&) {}, ""),
        Golden<BuffDto>("every field",
                        [](BuffDto& b) {
                            b.Id = "b";
                            b.CommodityKey = "c";
                            b.Category = "g";
                            b.Type = "t";
                            b.Name = "n";
                            b.Description = "d";
                            // A duration is a count and a unit: 08 02 is 1 in zigzag form and 10
                            // 01 the unit for hours, so one hour takes four bytes after 3A 04.
                            b.Duration = TimeSpan(TimeSpan::TicksPerHour);
                            b.IconName = "i";
                            b.MetaData = MakeMap<std::string, Text>({{"k", "v"}});
                        },
                        "0A 01 62 12 01 63 1A 01 67 22 01 74 2A 01 6E 32 01 64 3A 04 08 02 10 01 42 01 69 "
                        "4A 06 0A 01 6B 12 01 76"),
        Golden<BuffDto>("a zero duration has a value: an empty field 7",
                        [](BuffDto& b) { b.Duration = TimeSpan(); }, "3A 00"),
        Golden<BuffDto>("a setting without a value: field 1 alone",
                        [](BuffDto& b) { b.MetaData = MakeMap<std::string, Text>({{"k", std::nullopt}}); },
                        "4A 03 0A 01 6B"),
        Golden<UserBuffDto>("a new user buff: an empty message", [](auto&) {}, ""),
        Golden<UserBuffDto>("every field",
                            [](UserBuffDto& b) {
                                b.Id = "u";
                                b.CommodityKey = "c";
                                b.Category = "g";
                                b.Type = "t";
                                b.LedgerEntryType = LedgerEntryType::InGameUse();
                                // One minute after the epoch is again the count 1, now with the
                                // unit 2 for minutes. At the epoch itself both parts drop out,
                                // which leaves the 32 00 of the next row.
                                b.Expiry = Epoch(TimeSpan::TicksPerMinute);
                            },
                            "0A 01 75 12 01 63 1A 01 67 22 01 74 2A 16 " IN_GAME_USE " 32 04 08 02 10 02"),
        Golden<UserBuffDto>("an expiry at the origin has a value", [](UserBuffDto& b) { b.Expiry = Epoch(); },
                            "32 00"),
        Golden<UserBuffResponse>("a new grant reply: the zero date only", [](auto&) {}, "12 " MIN_DATE),
        Golden<UserBuffResponse>("a granted buff",
                                 [](UserBuffResponse& r) {
                                     r.UserBuff = Make<UserBuffDto>();
                                     r.UserBuff->Id = "u";
                                     // This date is not optional, so field 2 is written in both
                                     // reply rows: the smallest date as MIN_DATE, the epoch as the
                                     // zero-length 12 00. Taking 12 00 for an absent date would
                                     // turn the epoch into the smallest date.
                                     r.CurrentServerTime = Epoch();
                                 },
                                 "0A 03 0A 01 75 12 00"),
    });

    auto none = RootRead<BuffDto>("");
    EXPECT_FALSE(none->Duration.has_value());
    EXPECT_EQ(none->MetaData, nullptr);
    // A length of zero still means present: 3A 00 must come back as a zero duration, while the
    // empty body above leaves the optional without a value. The assertion comes first because the
    // line after it dereferences the optional.
    auto zero = RootRead<BuffDto>("3A 00");
    ASSERT_TRUE(zero->Duration.has_value());
    EXPECT_EQ(*zero->Duration, TimeSpan());
    EXPECT_FALSE(RootRead<UserBuffDto>("0A 01 75")->Expiry.has_value());
    EXPECT_EQ(RootRead<UserBuffDto>("32 00")->Expiry, Epoch());
    auto reply = RootRead<UserBuffResponse>("");
    EXPECT_EQ(reply->UserBuff, nullptr);
    EXPECT_EQ(reply->CurrentServerTime, DateTime());

    // An empty dictionary writes nothing and reads back absent.
    BuffDto emptyMeta;
    emptyMeta.MetaData = MakeMap<std::string, Text>();
    EXPECT_EQ(ToHex(RootWrite(emptyMeta)), "");
    BuffsManifest emptyBuffs;
    emptyBuffs.Buffs = MakeMap<std::string, Ptr<BuffDto>>();
    EXPECT_EQ(ToHex(RootWrite(emptyBuffs)), "");
    EXPECT_EQ(RootRead<BuffsManifest>("")->Buffs, nullptr);
}

TEST(BuffWire, TheManifestKeysEachBuffOnce) {
    CheckGolden({
        Golden<BuffsManifest>("one buff and a version",
                              [](BuffsManifest& m) {
                                  auto buff = Make<BuffDto>();
                                  buff->Id = "x";
                                  // The entry is 8 bytes: 3 for the key a, then 12 03 and the 3
                                  // bytes of the buff's own message. The version follows as field
                                  // 2 of the manifest, outside the entry.
                                  m.Buffs = MakeMap<std::string, Ptr<BuffDto>>({{"a", buff}});
                                  m.Version = "v";
                              },
                              "0A 08 0A 01 61 12 03 0A 01 78 12 01 76"),
        Golden<BuffsManifest>("a key without a buff: field 1 alone",
                              [](BuffsManifest& m) { m.Buffs = MakeMap<std::string, Ptr<BuffDto>>({{"a", nullptr}}); },
                              "0A 03 0A 01 61"),
    });
    // The second entry holds a buff whose one field is 42 00, an icon name that is present and
    // empty. It must come back as empty text, not as absent.
    auto two = RootRead<BuffsManifest>("0A 08 0A 01 61 12 03 0A 01 78 0A 07 0A 01 62 12 02 42 00");
    ASSERT_EQ(two->Buffs->size(), 2u);
    EXPECT_EQ(*two->Buffs->at("a")->Id, "x");
    EXPECT_EQ(*two->Buffs->at("b")->IconName, "");
    auto keyOnly = RootRead<BuffsManifest>("0A 03 0A 01 61");
    // A key alone still makes an entry, with a null buff. Code that looks a buff up must therefore
    // check the pointer as well as the key.
    ASSERT_EQ(keyOnly->Buffs->count("a"), 1u);
    EXPECT_EQ(keyOnly->Buffs->at("a"), nullptr);
    auto textOnly = RootRead<BuffDto>("4A 03 0A 01 6B");
    EXPECT_FALSE(textOnly->MetaData->at("k").has_value());

    // Standard protobuf map reading would take a missing key as empty text and let the last of two
    // equal keys win; this model throws in both cases. The repeated key is refused even though its
    // first entry holds no buff.
    const struct {
        const char* name;
        const char* hex;
    } refusedManifests[] = {
        {"a buff without its key", "0A 02 12 00"},
        {"an empty entry", "0A 00"},
        {"a repeated key", "0A 03 0A 01 61 0A 05 0A 01 61 12 00"},
    };
    for (const auto& c : refusedManifests)
        EXPECT_THROW(RootRead<BuffsManifest>(c.hex), SerializationException) << c.name;
    const struct {
        const char* name;
        const char* hex;
    } refusedBuffs[] = {
        {"a setting without its key", "4A 03 12 01 76"},
        {"a repeated key", "4A 06 0A 01 6B 12 01 76 4A 06 0A 01 6B 12 01 77"},
    };
    for (const auto& c : refusedBuffs) EXPECT_THROW(RootRead<BuffDto>(c.hex), SerializationException) << c.name;

    // The entry as a root value.
    using Entry = std::pair<std::string, Ptr<BuffDto>>;
    // At the root the entry has no outer tag or length: the bytes start with the key's own 0A,
    // where a manifest would put 0A 08 in front of them.
    auto buff = Make<BuffDto>();
    buff->Name = "n";
    EXPECT_EQ(ToHex(EncodeRoot(std::any(Entry{"a", buff}))), "0A 01 61 12 03 2A 01 6E");
    const auto entry = DecodeRoot<Entry>("0A 01 61 12 03 2A 01 6E");
    EXPECT_EQ(entry.first, "a");
    EXPECT_EQ(*entry.second->Name, "n");
}

// A user buff's ledger entry type is mostly a named instance that every record
// shares: reading over it makes a new instance and leaves the named one as it was.
TEST(BuffWire, TheLedgerEntryTypeIsReadIntoANewInstance) {
    const auto& inGameUse = LedgerEntryType::InGameUse();
    auto buff = Make<UserBuffDto>();
    buff->LedgerEntryType = inGameUse;
    buff = RootRead<UserBuffDto>("2A 05 0A 03 5A 61 70", buff);
    EXPECT_NE(buff->LedgerEntryType.get(), inGameUse.get());
    EXPECT_EQ(buff->LedgerEntryType->InternalValue, "Zap");
    // The new instance starts blank, not as a copy of the one it replaces: the message carried
    // field 1 alone, so consume is gone.
    EXPECT_FALSE(buff->LedgerEntryType->VarnexTransactionType.has_value());
    EXPECT_EQ(inGameUse->InternalValue, "InGameUse");
    EXPECT_EQ(inGameUse->VarnexTransactionType, "consume");
    EXPECT_EQ(inGameUse->LegacyValue, 4);

    // A second field 5 of the same message merges into the instance the first one made.
    auto twice = RootRead<UserBuffDto>("2A 05 0A 03 5A 61 70 2A 02 18 07", buff);
    // The second field 5 carries the value 7 alone. If it made yet another instance, Zap would be
    // lost, so the replacement happens once in this read and the later field fills the result.
    EXPECT_EQ(twice->LedgerEntryType->InternalValue, "Zap");
    EXPECT_EQ(twice->LedgerEntryType->LegacyValue, 7);

    // Nested in the grant reply: the user buff held is filled, its ledger entry type is new.
    auto reply = Make<UserBuffResponse>();
    reply->UserBuff = Make<UserBuffDto>();
    reply->UserBuff->Id = "kept";
    reply->UserBuff->LedgerEntryType = LedgerEntryType::GiftCredit();
    // The address is taken before the read to tell filling in place from replacing: the Id, absent
    // from the message, must survive in the same object, while the ledger entry type one level
    // down is exchanged.
    const auto* held = reply->UserBuff.get();
    reply = RootRead<UserBuffResponse>("0A 07 2A 05 0A 03 5A 61 70", reply);
    EXPECT_EQ(reply->UserBuff.get(), held);
    EXPECT_EQ(*reply->UserBuff->Id, "kept");
    EXPECT_EQ(reply->UserBuff->LedgerEntryType->InternalValue, "Zap");
    EXPECT_EQ(LedgerEntryType::GiftCredit()->InternalValue, "GiftCredit");
    EXPECT_EQ(LedgerEntryType::GiftCredit()->LegacyValue, 132);
}

TEST(BuffWire, EnvelopesCarryTheirDataAtField101) {
    // AA 06 is the two-byte tag of field 101: 101 * 8 + 2 = 810, split into 42 with the
    // continuation bit and 6. In the grant reply row the next 06 counts the tag 12 and the five
    // bytes of MIN_DATE.
    CheckGolden({
        Golden<Response<BuffDto>>("success without data", [](auto&) {}, "10 01"),
        Golden<Response<BuffDto>>("a buff", [](auto& r) { r.Data = Make<BuffDto>(); }, "10 01 AA 06 00"),
        Golden<Response<BuffsManifest>>("a failure still carries field 2", [](auto& r) { r.IsSuccess = false; },
                                        "10 00"),
        Golden<Response<UserBuffDto>>("a user buff", [](auto& r) { r.Data = Make<UserBuffDto>(); }, "10 01 AA 06 00"),
        Golden<Response<UserBuffResponse>>("a grant reply",
                                           [](auto& r) { r.Data = Make<UserBuffResponse>(); },
                                           "10 01 AA 06 06 12 " MIN_DATE),
        Golden<Response<ListOf<Ptr<UserBuffDto>>>>("an empty list writes no field 101",
                                                   [](auto& r) { r.Data = MakeList<Ptr<UserBuffDto>>(); }, "10 01"),
        Golden<Response<ListOf<Ptr<UserBuffDto>>>>(
            "two buffs, one field 101 each",
            [](auto& r) {
                auto a = Make<UserBuffDto>();
                a->Id = "a";
                // The list has no message of its own around the elements, so the second, empty
                // buff needs its own AA 06 00 to keep its place. With no elements there is nothing
                // to write, and empty and null lists look alike.
                r.Data = MakeList<Ptr<UserBuffDto>>({a, Make<UserBuffDto>()});
            },
            "10 01 AA 06 03 0A 01 61 AA 06 00"),
    });
    // A body without field 2 is a success; an absent or empty list reads back absent.
    auto bare = RootRead<Response<ListOf<Ptr<UserBuffDto>>>>("");
    // Success is the starting value, which is why a failure has to write 10 00: left out, it would
    // be read as a success.
    EXPECT_TRUE(bare->IsSuccess);
    EXPECT_EQ(bare->Data, nullptr);
    auto two = RootRead<Response<ListOf<Ptr<UserBuffDto>>>>("AA 06 03 0A 01 61 AA 06 03 0A 01 62");
    ASSERT_EQ(two->Data->size(), 2u);
    EXPECT_EQ(*two->Data->at(1)->Id, "b");

    // The single data merges into the record held.
    auto held = Make<Response<BuffDto>>();
    held->Data = Make<BuffDto>();
    held->Data->Name = "kept";
    held = RootRead<Response<BuffDto>>("AA 06 03 0A 01 69", held);
    EXPECT_EQ(*held->Data->Id, "i");
    EXPECT_EQ(*held->Data->Name, "kept");

    Response<ListOf<Ptr<UserBuffDto>>> missing;
    // The null comes second, so a good first element does not let the list through. A null element
    // is an error, neither skipped nor written as the empty message that a new buff gives.
    missing.Data = MakeList<Ptr<UserBuffDto>>({Make<UserBuffDto>(), nullptr});
    EXPECT_THROW(RootWrite(missing), NullReferenceException);
}

}  // namespace
}  // namespace WireTest
