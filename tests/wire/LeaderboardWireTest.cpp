// Leaderboard pages and rows, standings and the game's user information,
// byte for byte.

#include <gtest/gtest.h>

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::BuddiesLeaderboardDiceUserInfoResponse;
using Duvevoze::Zidavo::Common::DiceUserInfo;
using Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry;
using Duvevoze::Zidavo::Common::RankedPlayRankModel;
using Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;
using DiceEntry = LeaderboardEntry<DiceUserInfo>;

// UserInfo's always-written fields at their defaults.
const std::string DefaultUser = "08 00 28 00 30 00 38 00 40 00";

// The two entry layouts treat zeros differently. DiceEntry leaves zero numbers out, so a default
// one is an empty message, while both UserInfo entry types write fields 1, 2 and 4 even at 0. In
// the hex a key is field number times 8 plus wire type, so 08, 10 and 20 are fields 1, 2 and 4 as
// varints.
TEST(LeaderboardWire, SkipZeroEntriesBesideAlwaysWrittenOnes) {
    EXPECT_EQ(Encode(DiceEntry{}), "");
    ExpectGolden(LeaderboardDiceUserInfoEntry{}, "08 00 10 00 20 00");
    ExpectGolden(LeaderboardUserInfoEntry{}, "08 00 10 00 20 00");

    DiceEntry entry;
    // DisplayRank is optional, so its presence decides whether it is written, not its value: a set
    // 0 gives 18 00, and an empty message leaves it without a value.
    entry.DisplayRank = 0;
    auto back = ExpectGolden(entry, "18 00");
    EXPECT_EQ(back->DisplayRank, 0);
    EXPECT_FALSE(Decode<DiceEntry>(ByteVector{})->DisplayRank.has_value());
    LeaderboardDiceUserInfoEntry always;
    always.DisplayRank = 0;
    // Once set, field 3 takes its place between fields 2 and 4, so the bytes follow field order
    // and the optional field is not tacked on at the end.
    ExpectGolden(always, "08 00 10 00 18 00 20 00");

    // Negative numbers take ten bytes; a row with values writes them in order.
    entry.UserId = -1;
    entry.Rank = 2;
    entry.Score = 7;
    // Without this reset the 0 set earlier would still be written as 18 00 between the rank and
    // the score.
    entry.DisplayRank.reset();
    entry.Player = Make<DiceUserInfo>();
    // -1 is sign-extended to 64 bits and cut into groups of seven, hence nine FF bytes and a
    // closing 01. The player is field 5 (2A) with length 0A, the ten bytes of DefaultUser.
    back = ExpectGolden(entry, "08 FF FF FF FF FF FF FF FF FF 01 10 02 20 07 2A 0A " + DefaultUser);
    EXPECT_TRUE(back->Player->IsExactly<DiceUserInfo>());
}

// Base and derived fields share one flat message: the UserInfo fields come first, then the rank
// under field 201, with no nested wrapper for the derived part.
TEST(LeaderboardWire, DiceUserInfoIsOneMessageWithFieldTwoHundredOne) {
    DiceUserInfo user;
    user.RankedPlayRank = Make<RankedPlayRankModel>();
    // Field 201 with wire type 2 is 201 * 8 + 2 = 1610, which as a varint is CA 0C. The rank's own
    // four bytes follow its length 04.
    ExpectGolden(user, DefaultUser + " CA 0C 04 08 00 10 00");
    // Fields 12 to 200 and 101 are skipped.
    auto skipped = Decode<DiceUserInfo>(Hex("60 05 A8 06 01 C0 0C 03 CA 0C 02 08 04"));
    // The input puts varints under fields 12, 101 and 200 (60, A8 06, C0 0C) ahead of the rank, so
    // reaching Wins = 4 shows that each was skipped by its exact length.
    EXPECT_EQ(skipped->RankedPlayRank->Wins, 4);
    // A held rank is filled in place; an absent rank field keeps its value.
    auto held = Make<DiceUserInfo>();
    auto rank = Make<RankedPlayRankModel>();
    // The message read below carries only Wins, so this 9 survives only if the reader merges into
    // the held rank and does not start a new one.
    rank->MasterWinStreak = 9;
    held->RankedPlayRank = rank;
    Decode<DiceUserInfo>(Hex("CA 0C 02 08 04"), held);
    // This compares pointers, not contents: other holders of the same rank object see the update
    // too.
    EXPECT_EQ(held->RankedPlayRank, rank);
    EXPECT_EQ(rank->Wins, 4);
    EXPECT_EQ(rank->MasterWinStreak, 9);
    // Behaviors: the constructor's empty list stays, field 10 appends to it.
    auto fresh = Decode<DiceUserInfo>(ByteVector{});
    // An assertion that stops the test is needed here, because the next line dereferences the
    // list.
    ASSERT_NE(fresh->Behaviors, nullptr);
    EXPECT_TRUE(fresh->Behaviors->empty());
    auto behaviors = fresh->Behaviors;
    // 52 00 is field 10 with length 0, which still counts as one element, so the list grows from 0
    // to 1.
    Decode<DiceUserInfo>(Hex("52 00"), fresh);
    // The list object itself must stay the same; only its contents grow.
    EXPECT_EQ(fresh->Behaviors, behaviors);
    EXPECT_EQ(fresh->Behaviors->size(), 1u);

    // 38 is field 7, an enum. Neither 3 nor -1 (the ten-byte form) is declared, and the reader
    // refuses both and does not store an unknown number.
    for (const char* bad : {"38 03", "38 FF FF FF FF FF FF FF FF FF 01"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Decode<DiceUserInfo>(Hex(bad)), UndeclaredEnumValueException);
    }
    // Writing applies the same check as reading, so an undeclared value set in memory fails before
    // it can reach a peer.
    user.PlayerType = static_cast<PlayerType>(3);
    EXPECT_THROW(Encode(user), UndeclaredEnumValueException);

    // A DiceUserInfo where a plain UserInfo travels cannot be written.
    PlayerEntry invitee;
    // The field is declared as a plain UserInfo, so the pointer converts silently and the mismatch
    // shows only at run time, when the writer compares the object's actual type with the declared
    // one.
    invitee.Player = std::make_shared<DiceUserInfo>();
    EXPECT_THROW(Encode(invitee), UnexpectedSubTypeException);
    invitee.Player = Make<UserInfo>();
    ExpectGolden(invitee, "08 00 10 00 1A 0A " + DefaultUser);
}

// Covers what null, empty and filled lists look like on the wire. An empty list and a null one
// give the same bytes, so a reader cannot tell them apart and returns null for both.
TEST(LeaderboardWire, PagesListsAndMessages) {
    // 10 00 is field 2, the total, written even at 0 by these three page types. The event page
    // checked after them has no such field to write and gives an empty message.
    ExpectGolden(SimpleLeaderboardResponse<DiceUserInfo>{}, "10 00");
    ExpectGolden(LeaderboardResponse<DiceUserInfo>{}, "10 00");
    ExpectGolden(LeaderboardUserInfoResponse{}, "10 00");
    EXPECT_EQ(Encode(SimpleDiceUserInfoLeaderboardResponse{}), "");

    BuddiesLeaderboardDiceUserInfoResponse buddies;
    buddies.Messages = MakeList<std::string>({"a", "b"});
    // A list has no header of its own: each string repeats the key 1A (field 3, length-delimited)
    // with its own length, so two strings give two fields.
    ExpectGolden(buddies, "1A 01 61 1A 01 62");
    auto held = Make<BuddiesLeaderboardDiceUserInfoResponse>();
    // The list held before the read is kept and extended, so a caller that reuses a record gets
    // old and new messages together: x, then a and b.
    held->Messages = MakeList<std::string>({"x"});
    Decode<BuddiesLeaderboardDiceUserInfoResponse>(Hex("1A 01 61 1A 01 62"), held);
    EXPECT_EQ(*held->Messages, (std::vector<std::string>{"x", "a", "b"}));

    BuddiesLeaderboardResponse<DiceUserInfo> empty;
    empty.Leaderboard = MakeList<Ptr<DiceEntry>>();
    empty.InviteList = MakeList<Ptr<PlayerEntry>>();
    empty.Messages = MakeList<std::string>();
    // Three empty lists leave no trace, which is why the read below gives null lists and not empty
    // ones.
    EXPECT_EQ(Encode(empty), "");
    auto none = Decode<BuddiesLeaderboardResponse<DiceUserInfo>>(ByteVector{});
    EXPECT_EQ(none->Leaderboard, nullptr);
    EXPECT_EQ(none->InviteList, nullptr);
    EXPECT_EQ(none->Messages, nullptr);
    // One empty string is different from no strings: it is written as 1A 00 and comes back as a
    // list of one.
    empty.Messages->push_back("");
    auto oneEmpty = ExpectGolden(empty, "1A 00");
    EXPECT_EQ(*oneEmpty->Messages, (std::vector<std::string>{""}));

    // The wire has no form for a null element, so the write throws; skipping the element would
    // silently shorten the list.
    empty.Leaderboard->push_back(nullptr);
    EXPECT_THROW(Encode(empty), NullReferenceException);
    BuddiesLeaderboardUserInfoResponse platform;
    // The platform page's invite list follows the same rule, checked apart because it is a
    // different record type.
    platform.InviteList = MakeList<Ptr<PlayerEntry>>({nullptr});
    EXPECT_THROW(Encode(platform), NullReferenceException);
}

// Reading twice into one record shows the three merge rules side by side: lists append, plain
// numbers are replaced, and nested messages are merged field by field.
TEST(LeaderboardWire, TwoPagesReadIntoOneRecord) {
    // Page one: entry rank 1, total 10, standings with a high score; page two: entry rank 2, a place score.
    auto page = Make<LeaderboardResponse<DiceUserInfo>>();
    // Split up, this is 0A 02 10 01 (an entry with rank 1), 10 0A (total 10) and 1A 04 08 05 10 06
    // (standings with fields 1 and 2 set to 5 and 6).
    Decode<LeaderboardResponse<DiceUserInfo>>(Hex("0A 02 10 01 10 0A 1A 04 08 05 10 06"), page);
    Decode<LeaderboardResponse<DiceUserInfo>>(Hex("0A 02 10 02 10 0B 1A 02 18 07"), page);
    ASSERT_EQ(page->Leaderboard->size(), 2u);
    EXPECT_EQ((*page->Leaderboard)[0]->Rank, 1);
    EXPECT_EQ((*page->Leaderboard)[1]->Rank, 2);
    // The later total wins: 10 from the first page is overwritten by 11, not added to it.
    EXPECT_EQ(page->TotalEntries, 11);
    // The second page's standings hold only field 3, so 5 and 6 remain from the first page and 7
    // joins them in the same object.
    EXPECT_EQ(page->Standings->PlayerHighScore, 5);
    EXPECT_EQ(page->Standings->GrandPrizeScore, 6);
    EXPECT_EQ(page->Standings->PlaceScore, 7);

    // Standings: fields 2 to 4 always, 1 only with a value.
    ExpectGolden(StandingsResponse{}, "10 00 18 00 20 00");
    StandingsResponse high;
    // An explicit 0 adds 08 00 in front, so a player who scored 0 stays distinct from one without
    // a score.
    high.PlayerHighScore = 0;
    ExpectGolden(high, "08 00 10 00 18 00 20 00");
    EXPECT_EQ(Encode(BuddiesStandingsResponse{}), "");
    BuddiesStandingsResponse top;
    // TopScore is optional as well, but nothing else in this record is written by default, so
    // without it the message is empty.
    top.TopScore = 0;
    ExpectGolden(top, "08 00");
}

// Prize types put their own fields after the base fields in one flat message, which lets a reader
// that knows only the base type read the front part and drop the rest.
TEST(LeaderboardWire, PrizeCommoditiesKeepTheirOwnTypes) {
    // A ranged prize always carries 201 and 202; a plain read keeps the base and skips them.
    RangedTournamentCommodity ranged;
    ranged.Key = "k";
    const std::string bytes = Encode(ranged);
    const ByteVector raw(bytes.begin(), bytes.end());
    // C8 0C is 201 * 8 = 1608 and D0 0C is 202 * 8 = 1616, both varint fields with value 0.
    EXPECT_NE(ToHex(bytes).find("C8 0C 00 D0 0C 00"), std::string::npos);
    auto plain = Decode<TournamentCommodity>(raw);
    EXPECT_EQ(plain->Key, "k");
    // Writing the base copy again gives the same bytes minus the two skipped fields. They are lost
    // on a read as the base, not carried along.
    EXPECT_EQ(ToHex(Encode(*plain)) + " C8 0C 00 D0 0C 00", ToHex(bytes));
    // A capped prize without cap writes its base fields only.
    CappedTournamentCommodity capped;
    capped.Key = "k";
    // The cap is written only when it has a value, so here the derived prize and its base cannot
    // be told apart by their bytes.
    EXPECT_EQ(Encode(capped), Encode(*plain));

    BuddiesStandingsResponse standings;
    // This list is declared with the capped type itself, so its elements match exactly and no
    // sub-type failure arises.
    standings.BuddyPrizes = MakeList<Ptr<CappedTournamentCommodity>>({Make<CappedTournamentCommodity>()});
    EXPECT_NO_THROW(Encode(standings));
    // 1 is not a declared item type. The write refuses it, and so does the read of field 4 (20 01)
    // just below.
    ranged.ItemType = static_cast<CommodityItemType>(1);
    EXPECT_THROW(Encode(ranged), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<TournamentCommodity>(Hex("20 01")), UndeclaredEnumValueException);
}

TEST(LeaderboardWire, RootsThroughTheirKeys) {
    // Each row names a case, fills a fresh response and gives the expected bytes. All begin with
    // 10 01, then AA 06, which is field 101 (101 * 8 + 2 = 810) and holds Data behind a length.
    CheckGolden({
        Golden<Response<LeaderboardUserInfoResponse>>(
            "platform page",
            [](Response<LeaderboardUserInfoResponse>& r) { r.Data = Make<LeaderboardUserInfoResponse>(); },
            "10 01 AA 06 02 10 00"),
        Golden<Response<BuddiesLeaderboardUserInfoResponse>>(
            "platform buddies page",
            [](Response<BuddiesLeaderboardUserInfoResponse>& r) {
                r.Data = Make<BuddiesLeaderboardUserInfoResponse>();
                r.Data->Messages = MakeList<std::string>({"a"});
            },
            "10 01 AA 06 03 1A 01 61"),
        Golden<Response<SimpleDiceUserInfoLeaderboardResponse>>(
            "event page",
            [](Response<SimpleDiceUserInfoLeaderboardResponse>& r) {
                r.Data = Make<SimpleDiceUserInfoLeaderboardResponse>();
                // The lengths nest: six bytes of entry, plus 0A 06 in front of them, make the 08
                // that stands before the page.
                r.Data->Leaderboard = MakeList<Ptr<LeaderboardDiceUserInfoEntry>>({Make<LeaderboardDiceUserInfoEntry>()});
            },
            "10 01 AA 06 08 0A 06 08 00 10 00 20 00"),
        Golden<Response<BuddiesLeaderboardDiceUserInfoResponse>>(
            "event buddies page",
            [](Response<BuddiesLeaderboardDiceUserInfoResponse>& r) {
                // Data that is present but has nothing to write still appears as AA 06 00, so the
                // receiver gets an empty page and not a missing one.
                r.Data = Make<BuddiesLeaderboardDiceUserInfoResponse>();
            },
            "10 01 AA 06 00"),
        Golden<Response<SimpleLeaderboardResponse<DiceUserInfo>>>(
            "ranked page",
            [](Response<SimpleLeaderboardResponse<DiceUserInfo>>& r) {
                r.Data = Make<SimpleLeaderboardResponse<DiceUserInfo>>();
                // A default DiceEntry is empty, so its row is just 0A 00, followed by the page's
                // total as 10 00.
                r.Data->Leaderboard = MakeList<Ptr<DiceEntry>>({Make<DiceEntry>()});
            },
            "10 01 AA 06 04 0A 00 10 00"),
        Golden<Response<LeaderboardResponse<DiceUserInfo>>>(
            "dice page",
            [](Response<LeaderboardResponse<DiceUserInfo>>& r) {
                r.Data = Make<LeaderboardResponse<DiceUserInfo>>();
                // Standings take 1A 06 plus six bytes; with 10 00 for the total in front that
                // makes ten, the length 0A.
                r.Data->Standings = Make<StandingsResponse>();
            },
            "10 01 AA 06 0A 10 00 1A 06 10 00 18 00 20 00"),
        Golden<Response<BuddiesLeaderboardResponse<DiceUserInfo>>>(
            "dice buddies page",
            [](Response<BuddiesLeaderboardResponse<DiceUserInfo>>& r) {
                r.Data = Make<BuddiesLeaderboardResponse<DiceUserInfo>>();
                // An entry without a player writes only its two numbers, 08 00 10 00; the null
                // Player is left out and does not fail the write.
                r.Data->InviteList = MakeList<Ptr<PlayerEntry>>({Make<PlayerEntry>()});
            },
            "10 01 AA 06 06 12 04 08 00 10 00"),
    });
}

// The page is put together by hand from separately encoded rows, so the reader is checked against
// bytes that did not come from the page writer.
TEST(LeaderboardWire, ALongPageReadsEveryRowInOrderAndAFailedRowKeepsThoseBefore) {
    // A page's rows, each under field 1 as a page writes them; around and
    // past the lengths where the reader's room for them changes.
    for (const int rows : {1, 61, 62, 63, 124, 125, 300}) {
        std::string bytes;
        for (int i = 0; i < rows; ++i) {
            DiceEntry row;
            // Distinct ids and ranks make a lost, repeated or swapped row visible. The first row
            // is 08 E8 07 10 01: id 1000 and rank 1.
            row.UserId = 1000 + i;
            row.Rank = i + 1;
            const std::string one = Encode(row);
            // The length is appended below as a single byte, which is a valid varint only under
            // 128.
            ASSERT_LT(one.size(), 128u);
            bytes += '\x0A';
            bytes += static_cast<char>(one.size());
            bytes += one;
        }
        const auto page = Decode<LeaderboardResponse<DiceUserInfo>>(bytes);
        ASSERT_TRUE(page && page->Leaderboard) << rows;
        ASSERT_EQ(page->Leaderboard->size(), static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ((*page->Leaderboard)[static_cast<size_t>(i)]->UserId, 1000 + i);
            EXPECT_EQ((*page->Leaderboard)[static_cast<size_t>(i)]->Rank, i + 1);
        }
        // The explicit length 2 is needed because the literal contains a zero byte, at which a
        // plain C string would end.
        EXPECT_EQ(Encode(*page), bytes + std::string("\x10\x00", 2)) << rows;  // and TotalEntries, always written

        // A last row that breaks off fails the read; the rows before it stay.
        const std::string cut = bytes + std::string("\x0A\x05\x08", 3);
        // The record is created outside the read, so what was filled in before the exception can
        // still be inspected. The broken row announces five bytes (0A 05) but only one, 08,
        // follows.
        auto into = Make<LeaderboardResponse<DiceUserInfo>>();
        EXPECT_THROW(Decode(ByteVector(cut.begin(), cut.end()), into), Zidavo::Client::Wire::ProtoException) << rows;
        ASSERT_TRUE(into->Leaderboard) << rows;
        // The broken row is not added, not even as a blank one: the size stays at rows and the
        // last element is still the last complete row.
        EXPECT_EQ(into->Leaderboard->size(), static_cast<size_t>(rows));
        EXPECT_EQ(into->Leaderboard->back()->Rank, rows);
    }
}

}  // namespace
}  // namespace WireTest
