// Tournament records, histories, models, lists, tickets, results, bodies and
// the tournament enumerations, byte for byte.

#include <gtest/gtest.h>

#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::Wire::CannotCreateInstanceException;
using Zidavo::Client::Wire::InvalidCastException;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoReader;
using Zidavo::Client::Wire::ProtoWriter;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The smallest date-time: count -1 in unit 15.
#define MIN_DATE "04 08 01 10 0F"
// A double of zero takes eight bytes on the wire. This must stay above DefaultTournament:
// constants in one source file are initialised in order, and that one is built from this string.
// It is a std::string so that + can join it to the literals.
const std::string EightZeros = "00 00 00 00 00 00 00 00";
// A TournamentDto at its defaults: Game, Start, the three enumerations, the
// costs and prizes, both ranks as doubles, the rank method, the promotion's
// behaviour and the three flags.
const std::string DefaultTournament = "10 00 22 " MIN_DATE " 38 00 40 00 48 00 50 00 70 00 79 " + EightZeros +
                                      " 80 01 00 89 01 " + EightZeros +
                                      " 90 01 00 A0 01 00 B0 01 00 E0 01 00 E8 01 00 F0 01 00";
// Ten bytes: six for the start in field 4 and two each for fields 7 and 9. The enclosing messages
// below count on it with the length 0A.
const std::string DefaultMetadata = "22 " MIN_DATE " 38 00 48 00";
// Twelve bytes, the 0C of the history line below. The last field, 92 01 00, is a decimal of zero,
// an empty message that is written all the same.
const std::string TournamentWireDefaultPlayer = "08 00 38 00 78 00 80 01 00 92 01 00";

// A cached tournament of the client's own, derived from the lobby's model:
// it must not travel where a plain TournamentModel does.
struct CachedTournament : RecordModel::RecordOf<CachedTournament, TournamentModel> {};

// The static type is the plain commodity and the object behind it is the ranged one. It fits any
// list of commodities at compile time, so only the check at write time can refuse it.
Ptr<TournamentCommodity> Ranged() { return std::make_shared<RangedTournamentCommodity>(); }

TEST(TournamentWire, TheFullRecordWritesItsValueFieldsAlways) {
    TournamentDto tournament;
    // The returned record is the one read back from the bytes, so the checks that follow look at
    // the reader and not at the original.
    auto back = ExpectGolden(tournament, DefaultTournament);
    EXPECT_FALSE(back->End.has_value());
    EXPECT_FALSE(back->LastEntry.has_value());
    EXPECT_EQ(back->Start, DateTime::MinValue());

    // The optional numbers and dates go only with a value, zero included.
    tournament.End = DateTime(DateTime::UnixEpochTicks);
    tournament.ReentryCost = 0;
    tournament.Level = 0;
    tournament.Description = "";
    // Four fields join the defaults, each in its place by number: 2A 00 is the end at the epoch,
    // 60 00 and C8 01 00 are the two zero numbers, and A2 02 00 is the empty description in field
    // 36.
    back = ExpectGolden(tournament, "10 00 22 " MIN_DATE " 2A 00 38 00 40 00 48 00 50 00 60 00 70 00 79 " + EightZeros +
                                        " 80 01 00 89 01 " + EightZeros +
                                        " 90 01 00 A0 01 00 B0 01 00 C8 01 00 E0 01 00 E8 01 00 F0 01 00 A2 02 00");
    EXPECT_EQ(back->End, DateTime(DateTime::UnixEpochTicks));
    // An optional without a value does not equal 0, so this also shows that a value was present.
    EXPECT_EQ(back->Level, 0);

    // The entry commodities are plain commodities, the ranged prizes keep their range (201, 202).
    TournamentDto prizes;
    prizes.EntryCommodities = MakeList<Ptr<TournamentCommodity>>({Make<TournamentCommodity>()});
    prizes.RangedPrizes = MakeList<Ptr<RangedTournamentCommodity>>({Make<RangedTournamentCommodity>()});
    // Field 11 (5A) holds a plain commodity of four bytes. Field 19 (9A 01) holds a ranged one of
    // ten: the same four bytes, then C8 0C 05 for field 201 and D0 0C 09 for field 202.
    back = Decode<TournamentDto>(Hex("5A 04 20 00 30 00 9A 01 0A 20 00 30 00 C8 0C 05 D0 0C 09"));
    ASSERT_EQ(back->EntryCommodities->size(), 1u);
    EXPECT_TRUE((*back->EntryCommodities)[0]->IsExactly<TournamentCommodity>());
    ASSERT_EQ(back->RangedPrizes->size(), 1u);
    EXPECT_EQ((*back->RangedPrizes)[0]->MinScore, 5);
    EXPECT_EQ((*back->RangedPrizes)[0]->MaxScore, 9);
    // The ranged commodity that RangedPrizes accepts is refused among the entry commodities, where
    // its range would have no place.
    prizes.EntryCommodities->push_back(Ranged());
    EXPECT_THROW(Encode(prizes), UnexpectedSubTypeException);
}

TEST(TournamentWire, SubTournamentsAreASetAndMetadataAMap) {
    // Field 33 twice with the same id holds it once; the set sorts.
    auto back = Decode<TournamentDto>(Hex("8A 02 01 62 8A 02 01 61 8A 02 01 62"));
    ASSERT_NE(back->SubTournamentIds, nullptr);
    EXPECT_EQ(*back->SubTournamentIds, (std::set<std::string>{"a", "b"}));
    // The search looks for a part of the bytes, because the fields that are always written
    // surround the set.
    EXPECT_NE(ToHex(Encode(*back)).find("8A 02 01 61 8A 02 01 62"), std::string::npos);
    // A held set is added to.
    auto held = Make<TournamentDto>();
    held->SubTournamentIds = RecordModel::MakeSet<std::string>();
    held->SubTournamentIds->insert("z");
    // The pointer is kept so that the check below can tell adding to the held set from replacing
    // it with a new one.
    const auto set = held->SubTournamentIds;
    Decode<TournamentDto>(Hex("8A 02 01 61"), held);
    EXPECT_EQ(held->SubTournamentIds, set);
    EXPECT_EQ(set->size(), 2u);

    // Metadata entries in key order; the same key twice or an entry without key fails the read.
    TournamentDto tagged;
    tagged.Metadata = MakeMap<std::string, std::string>();
    // The keys go in as "k" and then "a" but must come out sorted, "a" first. Its empty value is
    // still written, as 12 00, which makes that entry five bytes long.
    tagged.Metadata->emplace("k", "v");
    tagged.Metadata->emplace("a", "");
    const std::string bytes = ToHex(Encode(tagged));
    EXPECT_NE(bytes.find("C2 01 05 0A 01 61 12 00 C2 01 06 0A 01 6B 12 01 76"), std::string::npos) << bytes;
    back = Decode<TournamentDto>(Hex("C2 01 06 0A 01 6B 12 01 76"));
    EXPECT_EQ(back->Metadata->at("k"), "v");
    // Protobuf maps usually let the last entry with a key win. This reader refuses the second "k",
    // although its value differs.
    EXPECT_THROW(Decode<TournamentDto>(Hex("C2 01 06 0A 01 6B 12 01 76 C2 01 06 0A 01 6B 12 01 77")),
                 SerializationException);
    // The entry carries only a value (tag 12). The missing key is not taken as an empty one.
    EXPECT_THROW(Decode<TournamentDto>(Hex("C2 01 03 12 01 76")), SerializationException);
    // No entries: no map.
    EXPECT_EQ(Decode<TournamentDto>(ByteVector{})->Metadata, nullptr);
    EXPECT_EQ(Decode<TournamentDto>(ByteVector{})->SubTournamentIds, nullptr);
}

TEST(TournamentWire, StrictEnumerationsFailOnWriteAndRead) {
    // Write: an undeclared value in each strict field.
    const std::vector<std::pair<std::string, std::function<void()>>> writes = {
        {"TournamentDto.Type 6", [] { TournamentDto t; t.Type = static_cast<TournamentType>(6); Encode(t); }},
        {"TournamentDto.SubType 3", [] { TournamentDto t; t.SubType = static_cast<TournamentSubType>(3); Encode(t); }},
        {"TournamentDto.Status 6", [] { TournamentDto t; t.Status = static_cast<TournamentStatus>(6); Encode(t); }},
        {"TournamentDto.PromoDisplayBehavior 3",
         [] { TournamentDto t; t.PromoDisplayBehavior = static_cast<PromoDisplayBehavior>(3); Encode(t); }},
        {"TournamentPlayerDto.PrizeCategory 5",
         [] { TournamentPlayerDto p; p.PrizeCategory = static_cast<TournamentPrizeCategory>(5); Encode(p); }},
        {"TournamentRankStanding.RankMethod 2",
         [] { TournamentRankStanding s; s.RankMethod = static_cast<LeaderboardRankMethod>(2); Encode(s); }},
        {"TournamentInfoDto.Type 6", [] { TournamentInfoDto i; i.Type = static_cast<TournamentType>(6); Encode(i); }},
        {"TournamentTicketDto.TournamentSubType 3",
         [] { TournamentTicketDto t; t.TournamentSubType = static_cast<TournamentSubType>(3); Encode(t); }},
        {"CreateTournamentTicketRequest.SubType 3",
         [] { CreateTournamentTicketRequest r; r.SubType = static_cast<TournamentSubType>(3); Encode(r); }},
        {"TournamentsFilter.Type -1", [] { TournamentsFilter f; f.Type = static_cast<TournamentType>(-1); Encode(f); }},
        {"TournamentResultsDto.WonPrizeCategory 5",
         [] {
             // This record has no form without arguments, so an absent id is passed.
             TournamentResultsDto r(std::nullopt);
             r.WonPrizeCategory = static_cast<TournamentPrizeCategory>(5);
             Encode(r);
         }},
        {"the buddy's PlayerType 3",
         [] {
             // The bad number sits two records down, tournament to standings to top player, and
             // the exception must still reach the caller of the outermost write.
             TournamentDto t;
             t.BuddiesStandings = Make<BuddiesStandingsResponse>();
             t.BuddiesStandings->TopPlayer = Make<UserInfo>();
             t.BuddiesStandings->TopPlayer->PlayerType = static_cast<PlayerType>(3);
             Encode(t);
         }},
    };
    // Each function changes one field and leaves the others at their defaults, so the exception
    // can only come from the field named in the label. The trace prints that label when a row
    // fails.
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        EXPECT_THROW(write(), UndeclaredEnumValueException);
    }

    // Read: an undeclared value in each strict field.
    const std::vector<std::pair<std::string, std::function<void()>>> reads = {
        {"TournamentDto field 7 of 6", [] { Decode<TournamentDto>(Hex("38 06")); }},
        {"TournamentDto field 8 of 3", [] { Decode<TournamentDto>(Hex("40 03")); }},
        {"TournamentDto field 9 of 6", [] { Decode<TournamentDto>(Hex("48 06")); }},
        {"TournamentDto field 22 of 3", [] { Decode<TournamentDto>(Hex("B0 01 03")); }},
        {"TournamentDto field 20 of 2", [] { Decode<TournamentDto>(Hex("A0 01 02")); }},
        {"TournamentPlayerDto field 7 of 5", [] { Decode<TournamentPlayerDto>(Hex("38 05")); }},
        {"TournamentMetadataModel field 7 of 6", [] { Decode<TournamentMetadataModel>(Hex("38 06")); }},
        {"TournamentMetadataModel field 9 of 6", [] { Decode<TournamentMetadataModel>(Hex("48 06")); }},
        {"TournamentRankStanding field 2 of 2", [] { Decode<TournamentRankStanding>(Hex("10 02")); }},
        {"TournamentInfoDto field 4 of 6", [] { Decode<TournamentInfoDto>(Hex("20 06")); }},
        {"TournamentsFilter field 2 of 3", [] { Decode<TournamentsFilter>(Hex("10 03")); }},
        {"TournamentTicketDto field 4 of 6", [] { Decode<TournamentTicketDto>(Hex("20 06")); }},
        {"TournamentTicketDto field 5 of 3", [] { Decode<TournamentTicketDto>(Hex("28 03")); }},
        {"CreateTournamentTicketRequest field 4 of 6", [] { Decode<CreateTournamentTicketRequest>(Hex("20 06")); }},
        {"CreateTournamentTicketRequest field 5 of 3", [] { Decode<CreateTournamentTicketRequest>(Hex("28 03")); }},
        {"the buddy's PlayerType 3", [] { Decode<TournamentDto>(Hex("82 02 04 12 02 38 03")); }},
        {"a negative type", [] { Decode<TournamentDto>(Hex("38 FF FF FF FF FF FF FF FF FF 01")); }},
    };
    // The nested row reads as follows: 82 02 04 is field 32 with four bytes, 12 02 the player
    // inside it with two, and 38 03 the player's field 7 with the undeclared 3.
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        EXPECT_THROW(read(), UndeclaredEnumValueException);
    }
}

TEST(TournamentWire, TheSixEnumerationsAsRoots) {
    EXPECT_EQ(ToHex(EncodeRoot(std::any(TournamentType::Premium))), "08 05");
    // Zero is written too: a root enumeration always has its field 1, even when the number is the
    // default.
    EXPECT_EQ(ToHex(EncodeRoot(std::any(TournamentSubType::Unknown))), "08 00");
    EXPECT_EQ(ToHex(EncodeRoot(std::any(TournamentStatus::Archived))), "08 05");
    EXPECT_EQ(ToHex(EncodeRoot(std::any(TournamentPrizeCategory::HonorableMention))), "08 04");
    EXPECT_EQ(ToHex(EncodeRoot(std::any(TournamentPriceCategory::Reentry))), "08 03");
    EXPECT_EQ(ToHex(EncodeRoot(std::any(PromoDisplayBehavior::Always))), "08 02");
    EXPECT_EQ(DecodeRoot<TournamentType>("08 04"), TournamentType::Leveled);
    EXPECT_EQ(DecodeRoot<TournamentSubType>("08 02"), TournamentSubType::Championship);
    EXPECT_EQ(DecodeRoot<TournamentStatus>("08 01"), TournamentStatus::Pending);
    EXPECT_EQ(DecodeRoot<TournamentPrizeCategory>("08 01"), TournamentPrizeCategory::None);
    EXPECT_EQ(DecodeRoot<TournamentPriceCategory>("08 01"), TournamentPriceCategory::Free);
    EXPECT_EQ(DecodeRoot<PromoDisplayBehavior>("08 01"), PromoDisplayBehavior::FirstEntry);

    // The rejected numbers lie just past the highest one written above for the same type: 6 after
    // Premium (5), 4 after Reentry (3), and so on.
    EXPECT_THROW(EncodeRoot(std::any(static_cast<TournamentType>(6))), UndeclaredEnumValueException);
    EXPECT_THROW(EncodeRoot(std::any(static_cast<TournamentPriceCategory>(4))), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<TournamentType>("08 06"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<TournamentSubType>("08 03"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<TournamentStatus>("08 06"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<TournamentPrizeCategory>("08 05"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<TournamentPriceCategory>("08 04"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<PromoDisplayBehavior>("08 03"), UndeclaredEnumValueException);
}

TEST(TournamentWire, ThePlayerStateWritesItsHighScoreOnlyWithAValue) {
    ActiveTournamentV4PlayerModel player;
    auto back = ExpectGolden(player, "08 00 10 00 20 00");
    EXPECT_FALSE(back->HighScore.has_value());
    // A score of zero differs from no score. It adds 18 00 between fields 2 and 4, and the default
    // record above has nothing there.
    player.HighScore = 0;
    player.NumEntries = 3;
    player.CanUseIncentivizedVideo = true;
    back = ExpectGolden(player, "08 03 10 00 18 00 20 01");
    EXPECT_EQ(back->HighScore, 0);
}

TEST(TournamentWire, PlayerRecordsAndTheirCumulativeScores) {
    auto back = ExpectGolden(TournamentPlayerDto{}, TournamentWireDefaultPlayer);
    EXPECT_EQ(back->CumulativeScores, nullptr);
    // The decimal arrived as an empty message and must read as zero.
    EXPECT_EQ(back->TotalPrimaryCommodityUsed, Decimal());

    // Every optional number with a value is written, zero included; texts only when set.
    TournamentPlayerDto all;
    all.TournamentId = "";
    all.Level = 0;
    all.Rank = 0;
    all.FinalRank = 0;
    all.PrizeWon = 0;
    all.BuddiesListPrizeWon = 0;
    all.NumberOfBuddiesBeaten = 0;
    all.MinScore = 0;
    all.MaxScore = 0;
    all.AverageScore = 0;
    // A zero decimal and the epoch have no content, so each goes out as a tag with length 0. Being
    // set is what puts them on the wire. The score list in field 14 was left null and is missing
    // from the bytes.
    all.TotalPricePaid = Decimal();
    all.LastInvitedTime = DateTime(DateTime::UnixEpochTicks);
    ExpectGolden(all, "08 00 12 00 20 00 28 00 30 00 38 00 40 00 48 00 50 00 58 00 60 00 68 00 78 00 80 01 00 8A 01 00 "
                      "92 01 00 9A 01 00");

    // Field 14 packed and not, in any mix: appended in wire order; written one occurrence per score.
    for (const char* hex : {"72 03 05 07 08 70 09", "70 05 70 07 70 08 70 09", "70 05 72 02 07 08 70 09"}) {
        // Tag 72 is field 14 as a packed block and 70 the same field as a single number. The three
        // inputs split 5, 7, 8, 9 differently between the two forms and must give the same list.
        SCOPED_TRACE(hex);
        back = Decode<TournamentPlayerDto>(Hex(hex));
        ASSERT_NE(back->CumulativeScores, nullptr);
        EXPECT_EQ(*back->CumulativeScores, (std::vector<int64_t>{5, 7, 8, 9}));
        // The form that was read is not remembered: the write gives every score its own tag 70, so
        // the bytes may differ from those received while the list is equal.
        EXPECT_EQ(ToHex(Encode(*back)), "08 00 38 00 70 05 70 07 70 08 70 09 78 00 80 01 00 92 01 00");
    }
    auto held = Make<TournamentPlayerDto>();
    held->CumulativeScores = MakeList<int64_t>({1});
    // The length of a packed block counts bytes and not numbers: 0B covers the 2 in one byte and
    // the -1 in ten. Both land behind the held 1.
    Decode<TournamentPlayerDto>(Hex("72 0B 02 FF FF FF FF FF FF FF FF FF 01"), held);
    EXPECT_EQ(*held->CumulativeScores, (std::vector<int64_t>{1, 2, -1}));
}

TEST(TournamentWire, MetadataHistoryAndItsSecondForm) {
    TournamentMetadataModel metadata;
    auto back = ExpectGolden(metadata, DefaultMetadata);
    EXPECT_FALSE(back->End.has_value());
    EXPECT_EQ(back->EntryCost, nullptr);
    metadata.EntryCost = MakeList<Ptr<TournamentCommodity>>({Ranged()});
    EXPECT_THROW(Encode(metadata), UnexpectedSubTypeException);
    // The list is replaced, not extended, so that the ranged commodity is gone and the null is the
    // only thing that can fail.
    metadata.EntryCost = MakeList<Ptr<TournamentCommodity>>({nullptr});
    EXPECT_THROW(Encode(metadata), NullReferenceException);

    FinishedTournamentPlayerModel finished;
    // This record has no field that is always written, so at its defaults it gives no bytes at
    // all. A rank of zero appears only once it is set.
    EXPECT_EQ(Encode(finished), "");
    finished.Rank = 0;
    finished.PrizesWon = MakeList<Ptr<TournamentCommodity>>({Make<TournamentCommodity>()});
    ExpectGolden(finished, "08 00 1A 06 1A 00 20 00 30 00");
    // A plain prize in front does not help: each element is checked, and the capped one behind it
    // fails the whole write.
    finished.PrizesWon->push_back(std::make_shared<CappedTournamentCommodity>());
    EXPECT_THROW(Encode(finished), UnexpectedSubTypeException);

    // An empty history writes nothing and reads back without a list.
    TournamentHistoryResponse history;
    history.TournamentHistory = MakeList<Ptr<TournamentHistoryModel>>();
    EXPECT_EQ(Encode(history), "");
    EXPECT_EQ(Decode<TournamentHistoryResponse>(ByteVector{})->TournamentHistory, nullptr);
    history.TournamentHistory->push_back(Make<TournamentHistoryModel>());
    history.TournamentHistory->at(0)->TournamentMetadata = Make<TournamentMetadataModel>();
    // The lengths nest: ten bytes of metadata, plus its tag and length, make the 0C of the history
    // entry.
    ExpectGolden(history, "0A 0C 0A 0A " + DefaultMetadata);

    // The second form: field 1 twice is read into the one tournament the first made.
    auto line = Decode<TournamentHistoryDto>(Hex("0A 03 0A 01 61 0A 02 10 07"));
    ASSERT_NE(line->Tournament, nullptr);
    EXPECT_EQ(line->Tournament->Id, "a");
    EXPECT_EQ(line->Tournament->Game, 7);
    ExpectGolden(TournamentHistoryDto{}, "18 00");
    EXPECT_EQ(Decode<HistoryResponse>(ByteVector{})->History, nullptr);
    HistoryResponse lines;
    lines.History = MakeList<Ptr<TournamentHistoryDto>>({Make<TournamentHistoryDto>()});
    lines.History->at(0)->Player = Make<TournamentPlayerDto>();
    // The line's 10 is sixteen bytes: two for the player's tag and length, twelve for the player
    // and two for 18 00.
    ExpectGolden(lines, "0A 10 12 0C " + TournamentWireDefaultPlayer + " 18 00");
}

TEST(TournamentWire, TheEntryRequestWritesItsFlagsAlways) {
    ExpectGolden(TournamentEntryRequest{}, "10 00 30 00 38 00");
    TournamentEntryRequest entry;
    entry.TournamentId = "t";
    entry.GameId = "g";
    entry.ExpectedEntryCommodityKey = "Gems";
    // The decimal -1.5 is written as 08 0F 18 03: the digits 15, then 3, whose lowest bit is the
    // minus sign and whose remaining bits give one decimal place.
    entry.ExpectedEntryCost = *Decimal::Parse("-1.5");
    entry.ForceEntry = true;
    ExpectGolden(entry, "0A 01 74 10 00 1A 01 67 22 04 47 65 6D 73 2A 04 08 0F 18 03 30 01 38 00");
}

TEST(TournamentWire, TheInvitationNumbersItsOwnFieldsFromOne) {
    TournamentInviteRequest none;
    EXPECT_EQ(Encode(none), "");
    // The empty list leaves no bytes, so it comes back as null and not as an empty list.
    TournamentInviteRequest empty(MakeList<int32_t>(), "t");
    auto back = ExpectGolden(empty, "12 01 74");
    EXPECT_EQ(back->UserIds, nullptr);
    // The -2 is sign-extended to 64 bits and takes ten bytes, FE to 01, while 31 takes one. Each
    // id has its own tag 08.
    back = ExpectGolden(TournamentInviteRequest(MakeList<int32_t>({31, -2}), "t"),
                        "08 1F 08 FE FF FF FF FF FF FF FF FF 01 12 01 74");
    EXPECT_EQ(*back->UserIds, (std::vector<int32_t>{31, -2}));
    // A packed block of three, after an id read one by one.
    back = Decode<TournamentInviteRequest>(Hex("08 09 0A 03 01 02 03 12 01 74"));
    EXPECT_EQ(*back->UserIds, (std::vector<int32_t>{9, 1, 2, 3}));
    auto held = Make<TournamentInviteRequest>();
    // Ids already in the record are kept, and the block is appended to the same list.
    held->UserIds = MakeList<int32_t>({4});
    Decode<TournamentInviteRequest>(Hex("0A 02 05 06"), held);
    EXPECT_EQ(*held->UserIds, (std::vector<int32_t>{4, 5, 6}));
}

TEST(TournamentWire, TheModelInNumberOrderAndOnlyAsItself) {
    ExpectGolden(TournamentRankStanding{}, "10 00 18 00 20 00");
    TournamentRankStanding tier;
    // The rewards of a standing follow the same rule as the other plain lists: a commodity of a
    // derived type is refused.
    tier.Rewards = MakeList<Ptr<TournamentCommodity>>({Ranged()});
    EXPECT_THROW(Encode(tier), UnexpectedSubTypeException);

    TournamentModel model;
    model.LeaderboardId = "g";
    model.BuddiesLeaderboardId = "b";
    // Only the two texts are set, in fields 2 and 5. The three parts left out have to read back as
    // null, not as records at their defaults.
    auto back = ExpectGolden(model, "12 01 67 2A 01 62");
    EXPECT_EQ(back->TournamentMetadata, nullptr);
    EXPECT_EQ(back->PlayerData, nullptr);
    EXPECT_EQ(back->Standings, nullptr);
    model.TournamentMetadata = Make<TournamentMetadataModel>();
    model.Standings = MakeList<Ptr<TournamentRankStanding>>({Make<TournamentRankStanding>()});
    model.PlayerData = Make<ActiveTournamentV4PlayerModel>();
    // The parts were assigned in a different order from their numbers, but the bytes run from
    // field 1 to field 5: metadata, id, standings, player, buddies' id.
    back = ExpectGolden(model, "0A 0A " + DefaultMetadata + " 12 01 67 1A 06 10 00 18 00 20 00 22 06 08 00 10 00 20 00 2A 01 62");
    EXPECT_EQ(back->ScoreToBeat(), 0);

    // The list takes only plain models: the client's own derived tournament, or none, fails the write.
    TournamentResponseModel active;
    active.ActiveTournaments = MakeList<Ptr<TournamentModel>>({Make<TournamentModel>()});
    // A model at its defaults is an empty message, so the list entry is its tag and a length of 0.
    // The entry must still produce a model on read.
    auto list = ExpectGolden(active, "0A 00");
    EXPECT_TRUE(list->ActiveTournaments->at(0)->IsExactly<TournamentModel>());
    active.ActiveTournaments->push_back(std::make_shared<CachedTournament>());
    EXPECT_THROW(Encode(active), UnexpectedSubTypeException);
    // The null takes the place of the cached tournament, so this failure is caused by the null
    // alone.
    active.ActiveTournaments->back() = nullptr;
    EXPECT_THROW(Encode(active), NullReferenceException);
    EXPECT_EQ(Decode<TournamentResponseModel>(ByteVector{})->ActiveTournaments, nullptr);

    // A full tournament record where a model belongs, through the model's key, is a cast failure both ways.
    const Zidavo::Client::Serializers serializers;
    const int key = serializers.GetKey<TournamentModel>();
    ProtoWriter writer;
    // The std::any holds a pointer to the full record while the key asks for a model, and the
    // mismatch must end in an exception before the record is treated as a model.
    EXPECT_THROW(serializers.Serialize(key, std::any(Make<TournamentDto>()), writer), InvalidCastException);
    // These bytes are valid for a model, so the failure below can only come from the record handed
    // in.
    const ByteVector bytes = Hex("12 01 67");
    ProtoReader reader(bytes.data(), bytes.size());
    EXPECT_THROW(serializers.Deserialize(key, std::any(Make<TournamentDto>()), reader), InvalidCastException);
    // The cast hides the derived object behind a pointer of the right type, so the std::any itself
    // matches. The object's real type is what has to be noticed.
    EXPECT_THROW(EncodeRoot(std::any(std::static_pointer_cast<TournamentModel>(std::make_shared<CachedTournament>()))),
                 SerializationException);
}

TEST(TournamentWire, InfosFiltersAndLists) {
    ExpectGolden(TournamentInfoDto{}, "08 00 10 00 20 00");
    TournamentInfoDto info;
    // An id of -1 takes ten bytes after its tag, nine FF and a 01. The type follows as 20 01, and
    // the text is field 7.
    info.Id = -1;
    info.Type = TournamentType::Daily;
    info.PrizeText = "p";
    ExpectGolden(info, "08 FF FF FF FF FF FF FF FF FF 01 10 00 20 01 3A 01 70");
    EXPECT_EQ(Decode<TournamentInfoResponse>(ByteVector{})->TournamentInfo, nullptr);

    ExpectGolden(TournamentsFilter{}, "08 00");
    TournamentsFilter filter;
    // Only the type in field 1 is always written. The count is optional, so 0 has to be set to
    // appear as 18 00.
    filter.Count = 0;
    auto back = ExpectGolden(filter, "08 00 18 00");
    EXPECT_EQ(back->Count, 0);
    EXPECT_FALSE(back->SubType.has_value());
    // Unknown is number zero and still a value: a filter that asks for it writes 10 00, and one
    // without a subtype writes nothing. Resetting the count takes its field off the wire again.
    filter.SubType = TournamentSubType::Unknown;
    filter.Count.reset();
    back = ExpectGolden(filter, "08 00 10 00");
    EXPECT_EQ(back->SubType, TournamentSubType::Unknown);

    TournamentsResponse tournaments;
    tournaments.Tournaments = MakeList<Ptr<TournamentDto>>();
    EXPECT_EQ(Encode(tournaments), "");
    EXPECT_EQ(Decode<TournamentsResponse>(ByteVector{})->Tournaments, nullptr);
    tournaments.Tournaments->push_back(Make<TournamentDto>());
    // The length 3A is 58 bytes: 2 for the game, 6 for the start, 10 for five small numbers, 19
    // for the two doubles, and 21 for the seven fields with two-byte tags.
    ExpectGolden(tournaments, "0A 3A " + DefaultTournament);
}

TEST(TournamentWire, TheTournamentRecordKeepsItsTwoTicketListsApart) {
    TournamentRecordDto record;
    auto back = ExpectGolden(record, "08 00 10 00 18 00 20 00");
    EXPECT_EQ(back->Tickets, nullptr);
    EXPECT_EQ(back->UsedTickets, nullptr);
    EXPECT_EQ(back->RecentTournamentIds, nullptr);
    // The winnings are optional, unlike the four fields before them, so a zero that was set adds
    // 28 00.
    record.TotalWinnings = 0;
    ExpectGolden(record, "08 00 10 00 18 00 20 00 28 00");

    // Fields 6 and 7 interleaved: each appends to its own list in wire order.
    back = Decode<TournamentRecordDto>(Hex("32 04 0A 02 74 31 3A 04 0A 02 75 31 32 04 0A 02 74 32 3A 04 0A 02 75 32"));
    ASSERT_EQ(back->Tickets->size(), 2u);
    ASSERT_EQ(back->UsedTickets->size(), 2u);
    EXPECT_EQ(back->Tickets->at(0)->Id, "t1");
    EXPECT_EQ(back->Tickets->at(1)->Id, "t2");
    EXPECT_EQ(back->UsedTickets->at(0)->Id, "u1");
    EXPECT_EQ(back->UsedTickets->at(1)->Id, "u2");
    // The write puts all of field 6 before all of field 7. How the two lists were mixed on the
    // wire is lost, but the order within each is kept.
    EXPECT_EQ(ToHex(Encode(*back)),
              "08 00 10 00 18 00 20 00 32 04 0A 02 74 31 32 04 0A 02 74 32 3A 04 0A 02 75 31 3A 04 0A 02 75 32");

    // Every field of a ticket is optional, so a fresh one gives no bytes, and the zeros and
    // Unknown below are written only because they are set.
    EXPECT_EQ(Encode(TournamentTicketDto{}), "");
    TournamentTicketDto ticket;
    ticket.Game = 0;
    ticket.TournamentType = TournamentType::Unknown;
    ticket.TournamentSubType = TournamentSubType::Standard;
    // One hour after the epoch is written as count 1 in unit 1. The count is zigzag-coded, so it
    // appears as 02.
    ticket.Expiration = DateTime(DateTime::UnixEpochTicks + TimeSpan::TicksPerHour);
    auto ticketBack = ExpectGolden(ticket, "18 00 20 00 28 01 3A 04 08 02 10 01");
    EXPECT_EQ(ticketBack->TournamentType, TournamentType::Unknown);
    EXPECT_FALSE(ticketBack->Available.has_value());

    // Only the user id in field 1 is written without being set.
    ExpectGolden(CreateTournamentTicketRequest{}, "08 00");
    CreateTournamentTicketRequest create;
    create.UserId = 0;
    create.Type = TournamentType::Premium;
    create.Available = DateTime(DateTime::UnixEpochTicks);
    ExpectGolden(create, "08 00 18 00 20 05 32 00");
}

TEST(TournamentWire, ResultsAreOnlyReadIntoAGivenRecord) {
    // Fields 3, 6, 7 and 8 always, at their smallest values too.
    TournamentResultsDto results(std::nullopt);
    const std::string defaults = "1A " MIN_DATE " 30 00 38 00 40 00";
    EXPECT_EQ(ToHex(Encode(results)), defaults);
    auto into = std::make_shared<TournamentResultsDto>(std::nullopt);
    // The bytes are read into a second record and written again, since the read cannot make a
    // record for itself.
    EXPECT_EQ(ToHex(Encode(*Decode<TournamentResultsDto>(Hex(defaults), into))), defaults);

    // Without a record to fill, any message fails, the empty one and an unmapped field included.
    for (const char* hex : {"", "0A 01 61", "F8 07 01", "1A " MIN_DATE}) {
        SCOPED_TRACE(hex);
        // Even the empty message and F8 07 01, a number in field 127, fail, so the error does not
        // depend on the content: a record is needed before any field counts.
        EXPECT_THROW(Decode<TournamentResultsDto>(Hex(hex)), CannotCreateInstanceException);
        EXPECT_THROW(RootRead<TournamentResultsDto>(hex), CannotCreateInstanceException);
    }

    // Into a given record: the same bytes succeed; held standings are filled, held prizes appended to.
    auto given = std::make_shared<TournamentResultsDto>("kept");
    // An empty message hands back the same record and changes nothing in it, so the id "kept"
    // remains.
    EXPECT_EQ(RootRead<TournamentResultsDto>(std::string(""), given), given);
    EXPECT_EQ(given->Id, "kept");
    given->Standings = Make<StandingsResponse>();
    given->Standings->PlaceScore = 4;
    // Copies of the two pointers are kept so that the checks can show that the held objects were
    // filled and not exchanged.
    const auto standings = given->Standings;
    given->WonPrizes = MakeList<Ptr<TournamentCommodity>>({Make<TournamentCommodity>()});
    const auto prizes = given->WonPrizes;
    // Besides the id, 52 02 10 05 sets only the grand prize score in the standings, so the held
    // place score of 4 must survive. The two 4A fields each add a prize to the one held, the first
    // with an empty key and the second with no content, which makes three.
    EXPECT_EQ(RootRead<TournamentResultsDto>("0A 01 61 52 02 10 05 4A 02 0A 00 4A 00", given), given);
    EXPECT_EQ(given->Id, "a");
    EXPECT_EQ(given->Standings, standings);
    EXPECT_EQ(standings->GrandPrizeScore, 5);
    EXPECT_EQ(standings->PlaceScore, 4);
    EXPECT_EQ(given->WonPrizes, prizes);
    EXPECT_EQ(prizes->size(), 3u);
    EXPECT_EQ(prizes->at(1)->Key, "");
    // Field 11 was not on the wire, and reading must not create the record for it.
    EXPECT_EQ(given->BuddiesStandings, nullptr);
    // A new standings record when none is held; a list made when none is held.
    auto fresh = std::make_shared<TournamentResultsDto>(std::nullopt);
    // Here nothing is held, so 5A 02 08 03 must create the buddies' standings with a top score of
    // 3, and 4A 00 a list with one prize.
    Decode<TournamentResultsDto>(Hex("5A 02 08 03 4A 00"), fresh);
    EXPECT_EQ(fresh->BuddiesStandings->TopScore, 3);
    EXPECT_EQ(fresh->WonPrizes->size(), 1u);

    results.WonPrizes = MakeList<Ptr<TournamentCommodity>>({Ranged()});
    EXPECT_THROW(Encode(results), UnexpectedSubTypeException);
}

TEST(TournamentWire, EnvelopesThroughTheirKeys) {
    CheckGolden({
        Golden<Response<TournamentModel>>(
            "one tournament", [](Response<TournamentModel>& r) { r.Data = Make<TournamentModel>(); }, "10 01 AA 06 00"),
        Golden<Response<TournamentModel>>("no data", [](Response<TournamentModel>&) {}, "10 01"),
        Golden<Response<TournamentHistoryResponse>>(
            "an empty history",
            [](Response<TournamentHistoryResponse>& r) { r.Data = Make<TournamentHistoryResponse>(); },
            "10 01 AA 06 00"),
        Golden<Response<TournamentResponseModel>>(
            "one active tournament",
            [](Response<TournamentResponseModel>& r) {
                r.Data = Make<TournamentResponseModel>();
                // A model at its defaults has no bytes, so Data is just the entry 0A 00 with
                // length 02.
                r.Data->ActiveTournaments = MakeList<Ptr<TournamentModel>>({Make<TournamentModel>()});
            },
            "10 01 AA 06 02 0A 00"),
        Golden<Response<TournamentResponseModel>>(
            "a failure with its trace",
            [](Response<TournamentResponseModel>& r) {
                // False has to be written as 10 00, because a reader that finds no field 2 assumes
                // success. The trace is field 3, and Data, which is not set, leaves no AA 06.
                r.IsSuccess = false;
                r.Trace = "x";
            },
            "10 00 1A 01 78"),
    });
    // Without field 2 an envelope reports success.
    auto envelope = RootRead<Response<TournamentHistoryResponse>>("AA 06 02 0A 00");
    EXPECT_TRUE(envelope->IsSuccess);
    ASSERT_EQ(envelope->Data->TournamentHistory->size(), 1u);
    // The entry 0A 00 makes a history element, but nothing inside it, so its metadata stays null.
    EXPECT_EQ(envelope->Data->TournamentHistory->at(0)->TournamentMetadata, nullptr);
}

}  // namespace
}  // namespace WireTest
