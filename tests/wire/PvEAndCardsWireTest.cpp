// Player-versus-environment games, the DMS seasons and the recommended-card
// configuration on the wire, byte for byte.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "records/competition/TournamentRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/pve/PvERecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::AchievementWithProgress;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::LeaderboardRankMethod;
using Duvevoze::Common::TournamentType;
using Duvevoze::Common::TournamentSeasons::RankRewardModel;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// Each row pairs a record filled by a function with the exact bytes its write must give. The fresh
// rows fix which fields travel at zero: a new game writes fields 2, 4 and 5 as 0 and leaves out
// its absent id and winner.
TEST(PvEWire, GameRows) {
    CheckGolden({
        Golden<PvEGameModel>("a fresh game", [](auto&) {}, "10 00 20 00 28 00"),
        Golden<PvEGameModel>("won by 7", [](PvEGameModel& g) {
            // The text goes out as field 1: header 0A, length 02, then the two characters 61 62.
            g.Id = "ab";
            g.CurrentPlayerId = 7;
            g.WinningPlayerId = 7;
            // One assignment gives two fields: Won is 4, and it is expected in field 4 (20 04) and
            // again in field 5 (28 04).
            g.Status = PvEGameStatus::Won;
        }, "0A 02 61 62 10 07 18 07 20 04 28 04"),
        Golden<PvEGameModel>("a held zero winner is written", [](PvEGameModel& g) { g.WinningPlayerId = 0; },
                             "10 00 18 00 20 00 28 00"),
        Golden<PvEOpponentModel>("a fresh opponent", [](auto&) {}, "08 00 20 00 30 00 48 00"),
        Golden<PvEPlayerModel>("a fresh player", [](auto&) {}, "08 00 20 00 30 00 48 00 D0 0C 00"),
        Golden<PvEPlayerModel>("dice 3 and 5, never packed",
                               [](PvEPlayerModel& p) { p.RolledDice = MakeArray<int32_t>({3, 5}); },
                               "08 00 20 00 30 00 48 00 C8 0C 03 C8 0C 05 D0 0C 00"),
        Golden<PvEGameStateModel>("a fresh state", [](auto&) {}, "10 00"),
        Golden<PvEGameStateModel>("a state with a fresh game",
                                  [](PvEGameStateModel& s) { s.Game = Make<PvEGameModel>(); },
                                  "0A 06 10 00 20 00 28 00 10 00"),
        Golden<PvEGameResponse>("the game reply writes as the state",
                                [](PvEGameResponse& s) { s.Game = Make<PvEGameModel>(); },
                                "0A 06 10 00 20 00 28 00 10 00"),
        Golden<PvEMutateGameResponse>("a fresh mutation reply", [](auto&) {}, "10 00"),
        Golden<PvEPlayTurnResponse>("a fresh turn reply", [](auto&) {}, ""),
        Golden<PvEPlayTurnResponse>("a null state is left out",
                                    [](PvEPlayTurnResponse& r) {
                                        // Three elements go in and two come out. Each fresh state
                                        // takes 0A 02 10 00, and the null between them leaves no
                                        // bytes, so a reader of this reply gets a shorter array
                                        // without a gap.
                                        r.States = MakeArray<Ptr<PvEGameStateModel>>(
                                            {Make<PvEGameStateModel>(), nullptr, Make<PvEGameStateModel>()});
                                    },
                                    "0A 02 10 00 0A 02 10 00"),
    });
}

// Covers what a read accepts beyond what a write produces: status fields in either order, packed
// dice, unknown fields, and lists or achievements that are missing or come in pieces.
TEST(PvEWire, StatusAndDiceOnRead) {
    struct Case {
        const char* Bytes;
        bool Fails;
        // Compared only when the read succeeds; the failing rows leave it value-initialized.
        PvEGameStatus Status;
    };
    // Fields 4 and 5 both set the status, and the later one on the wire wins: 20 04 28 09 gives
    // Lost (9), while 28 09 20 04 gives Won (4). Field 4 refuses an undeclared value such as 7,
    // but field 5 takes 7 or 8 as it stands, so a record can hold a status that has no name.
    const Case cases[] = {
        {"20 09 28 05", false, PvEGameStatus::Tied}, {"20 04 28 09", false, PvEGameStatus::Lost},
        {"28 09 20 04", false, PvEGameStatus::Won},  {"28 07", false, static_cast<PvEGameStatus>(7)},
        {"20 07", true, {}},                         {"20 01", true, {}},
        {"20 02", true, {}},                         {"20 06", true, {}},
        {"28 08", false, static_cast<PvEGameStatus>(8)},
    };
    for (const auto& c : cases) {
        // Adds the row's bytes to a failure message, since all rows share the same two checks.
        SCOPED_TRACE(c.Bytes);
        if (c.Fails) {
            EXPECT_THROW(Decode<PvEGameModel>(Hex(c.Bytes)), UndeclaredEnumValueException);
            continue;
        }
        EXPECT_EQ(Decode<PvEGameModel>(Hex(c.Bytes))->Status, c.Status);
    }
    PvEMutateGameResponse mutation;
    mutation.SetCompletedAchievements(MakeArray<Ptr<AchievementWithProgress>>({Make<AchievementWithProgress>()}));
    // The twelve characters are four bytes with their spaces: 10 00, then the header 8A 19, which
    // is 10 + 25 * 128 = 3210 = 401 * 8 + 2. Stopping there keeps the achievement's own length and
    // content out of this check.
    EXPECT_EQ(ToHex(Encode(mutation)).substr(0, 12), "10 00 8A 19 ") << "each achievement is one field 401";
    // A missing field 3 and a field 3 of zero must stay apart: the first leaves no winner, the
    // second a winner with id 0. The golden row with a held zero winner checks the same
    // distinction on write.
    EXPECT_FALSE(Decode<PvEGameModel>(Hex("10 00"))->WinningPlayerId.has_value());
    EXPECT_EQ(Decode<PvEGameModel>(Hex("18 00"))->WinningPlayerId, 0);
    // Fields 11 to 16 of a game, and 12 of a player, are skipped whatever their wire type.
    EXPECT_EQ(*Decode<PvEGameModel>(Hex("58 01 62 01 61 0A 01 62"))->Id, "b");
    // 62 00 is field 12 with an empty body. The read has to step over it and still find field 202
    // (D0 0C) with its value 4.
    EXPECT_EQ(Decode<PvEPlayerModel>(Hex("62 00 D0 0C 04"))->GameBonusRollCount, 4);

    // CA 0C is field 201 as a length-delimited run: two bytes, 03 and 05. The write never uses
    // this form, it repeats C8 0C before each die, but the read must take both.
    EXPECT_EQ(std::vector<int32_t>(*Decode<PvEPlayerModel>(Hex("CA 0C 02 03 05"))->RolledDice),
              (std::vector<int32_t>{3, 5}));
    // Decoding into a record that already exists adds to its array: the held 1 stays in front and
    // the 6 from the wire follows it.
    auto held = Make<PvEPlayerModel>();
    held->RolledDice = MakeArray<int32_t>({1});
    Decode<PvEPlayerModel>(Hex("C8 0C 06"), held);
    EXPECT_EQ(std::vector<int32_t>(*held->RolledDice), (std::vector<int32_t>{1, 6}));

    // With no bytes at all the two members differ: States stays null, so callers have to check it,
    // while the achievements come back as the shared empty array.
    const auto turn = Decode<PvEPlayTurnResponse>(Hex(""));
    EXPECT_EQ(turn->States, nullptr);
    EXPECT_EQ(turn->CompletedAchievements(), PvEPlayTurnResponse::EmptyAchievements());
    // Two states (0A) stand on either side of one achievement (12 00). Both states must land in
    // the same array although their fields are not adjacent, and the second, with an empty body,
    // still counts as an element.
    const auto states = Decode<PvEPlayTurnResponse>(Hex("0A 02 10 01 12 00 0A 00"));
    ASSERT_EQ(states->States->size(), 2u);
    const auto& first = *(*states->States)[0];
    // The array's element type also admits derived replies, so the dynamic type is compared: a
    // read must create the plain state model.
    EXPECT_EQ(typeid(first), typeid(PvEGameStateModel));
    EXPECT_EQ(states->CompletedAchievements()->size(), 1u);
    // The achievement just read must have gone into an array of the record's own. Had the read
    // appended to the shared empty one, every record still pointing at it would show that
    // achievement.
    EXPECT_TRUE(PvEPlayTurnResponse::EmptyAchievements()->empty());
    // Here achievements are field 401, not field 2 as in the turn reply, so each empty one takes
    // 8A 19 00.
    const auto mutated = Decode<PvEMutateGameResponse>(Hex("8A 19 00 8A 19 00"));
    EXPECT_EQ(mutated->CompletedAchievements()->size(), 2u);
    EXPECT_TRUE(PvEMutateGameResponse::EmptyAchievements()->empty());

    // Setting null puts back the shared empty array, never a null one.
    mutation.SetCompletedAchievements(nullptr);
    EXPECT_EQ(mutation.CompletedAchievements(), PvEMutateGameResponse::EmptyAchievements());
    EXPECT_EQ(ToHex(Encode(mutation)), "10 00");
    // The same reset on the other reply type, which has its own empty array. With States null as
    // well, nothing is left to write, hence the empty text.
    PvEPlayTurnResponse cleared;
    cleared.SetCompletedAchievements(MakeArray<Ptr<AchievementWithProgress>>({Make<AchievementWithProgress>()}));
    cleared.SetCompletedAchievements(nullptr);
    EXPECT_EQ(cleared.CompletedAchievements(), PvEPlayTurnResponse::EmptyAchievements());
    EXPECT_EQ(ToHex(Encode(cleared)), "");

    // A bare enumeration travels as field 1 of a message, so Lost, which is 9, becomes 08 09.
    // Undeclared values fail here in both directions, unlike field 5 of a game, which reads 7
    // without complaint.
    EXPECT_EQ(ToHex(EncodeRoot(PvEGameStatus::Lost)), "08 09");
    EXPECT_THROW(DecodeRoot<PvEGameStatus>("08 02"), UndeclaredEnumValueException);
    EXPECT_THROW(EncodeRoot(static_cast<PvEGameStatus>(7)), UndeclaredEnumValueException);
}

// A write accepts only the exact declared type. A derived object fits the pointer, so the compiler
// lets it through, and the check has to happen while encoding.
TEST(PvEWire, SidesAndStatesMustBeExactlyTheirTypes) {
    PvEGameModel game;
    game.Opponent = Make<PvEPlayerModel>();
    EXPECT_THROW(Encode(game), UnexpectedSubTypeException);
    PvEPlayTurnResponse turn;
    // PvEGameResponse writes the same bytes as a plain state when it is the root, yet as an
    // element of States it is refused: the type decides, not the content.
    turn.States = MakeArray<Ptr<PvEGameStateModel>>({Make<PvEGameResponse>()});
    EXPECT_THROW(Encode(turn), UnexpectedSubTypeException);
    turn.States = MakeArray<Ptr<PvEGameStateModel>>({Make<PvEMutateGameResponse>()});
    EXPECT_THROW(Encode(turn), UnexpectedSubTypeException);
    PvEGameModel undefined;
    // The same 7 that a read takes from field 5 cannot be written back, so reading a game does not
    // guarantee that it can be sent on.
    undefined.SetStatusOrdinal(7);
    EXPECT_THROW(Encode(undefined), UndeclaredEnumValueException);
}

// Rows for the season records, followed by the cases where a read does not mirror a write: empty
// lists come back as null, split lists are joined, and null elements fail.
TEST(DmsSeasonWire, SeasonRows) {
    // The nested message expected for a date left unset: its length 4, then field 1 as 1 and field
    // 2 as 15. The row that uses it supplies the header 2A, because EndDate is written even when
    // nobody set it.
    const std::string minDate = "04 08 01 10 0F";
    CheckGolden({
        Golden<DmsSeasonsResponse>("no seasons write nothing",
                                   [](DmsSeasonsResponse& r) { r.ActiveSeasons = MakeList<Ptr<DmsSeasonDto>>(); }, ""),
        Golden<DmsSeasonInfoDto>("dates always travel; the epoch as an empty message",
                                 [](DmsSeasonInfoDto& s) { s.StartDate = DateTime::UnixEpoch(); },
                                 "22 00 2A " + minDate),
        Golden<DmsSeasonPlayerDto>("zeros still travel; a negative rank takes ten bytes",
                                   [](DmsSeasonPlayerDto& p) { p.Rank = -1; },
                                   "08 00 10 00 19 00 00 00 00 00 00 00 00 20 FF FF FF FF FF FF FF FF FF 01"),
        Golden<DmsSeasonPlayerDto>("the average as eight bytes, least significant first",
                                   [](DmsSeasonPlayerDto& p) { p.AverageScore = 1.5; },
                                   "08 00 10 00 19 00 00 00 00 00 00 F8 3F 20 00"),
        Golden<RankRewardModel>("a rank reward without rewards",
                                [](RankRewardModel& r) { r.RankMethod = LeaderboardRankMethod::Percentage; }, "10 00 18 01"),
        Golden<Duvevoze::Common::Response<DmsSeasonsResponse>>(
            "the seasons reply", [](auto& r) { r.Data = Make<DmsSeasonsResponse>(); }, "10 01 AA 06 00"),
    });
    // An empty list and a null one both write nothing, so an empty list does not survive a round
    // trip: it comes back as null.
    EXPECT_EQ(Decode<DmsSeasonsResponse>(Hex(""))->ActiveSeasons, nullptr);
    EXPECT_EQ(Decode<RankRewardModel>(Hex("10 00 18 01"))->Rewards, nullptr);
    // Two runs of field 7 join.
    const auto info = Decode<DmsSeasonInfoDto>(Hex("3A 02 10 01 0A 01 6E 3A 02 10 02"));
    ASSERT_EQ(info->RankRewards->size(), 2u);
    // Joining keeps wire order: threshold 1 from before the interrupting field 1 (0A 01 6E), then
    // threshold 2 from after it.
    EXPECT_EQ((*info->RankRewards)[1]->RankThreshold, 2);
    // 18 is field 3, the rank method. Percentage is 1, and 2 is not declared.
    EXPECT_THROW(Decode<RankRewardModel>(Hex("18 02")), UndeclaredEnumValueException);
    EXPECT_EQ(ToHex(EncodeRoot(LeaderboardRankMethod::Percentage)), "08 01");
    EXPECT_THROW(DecodeRoot<LeaderboardRankMethod>("08 02"), UndeclaredEnumValueException);

    DmsSeasonsResponse seasons;
    // A null in this list fails the write, whereas a null in the turn reply's States array is
    // skipped. The treatment belongs to the individual member, so one cannot be inferred from the
    // other.
    seasons.ActiveSeasons = MakeList<Ptr<DmsSeasonDto>>({nullptr});
    EXPECT_THROW(Encode(seasons), NullReferenceException);
    DmsSeasonInfoDto withNull;
    withNull.RankRewards = MakeList<Ptr<RankRewardModel>>({nullptr});
    EXPECT_THROW(Encode(withNull), NullReferenceException);
}

// Maps travel as one nested message per entry, key in field 1 and value in field 2; lists repeat
// their header for each element. The checks after the rows cover what a read makes of incomplete
// entries, packed lists and containers the record already holds.
TEST(RecommendedCardWire, ConfigurationRows) {
    CheckGolden({
        Golden<RecommendedCardConfigResponse>("all parts null", [](auto&) {}, ""),
        Golden<RecommendedCardGeneralConfigDto>("no maps", [](auto&) {}, "08 00"),
        Golden<RecommendedCardGeneralConfigDto>("empty maps write nothing",
                                                [](RecommendedCardGeneralConfigDto& g) {
                                                    g.CooldownMinutes = MakeMap<std::string, int32_t>();
                                                    g.FixedCards = MakeMap<int32_t, Text>();
                                                },
                                                "08 00"),
        Golden<RecommendedCardGeneralConfigDto>("a cooldown of abc",
                                                [](RecommendedCardGeneralConfigDto& g) {
                                                    // The entry's length 7 is the key's five bytes (0A
                                                    // 03 61 62 63) plus the value's two (10 05).
                                                    g.CooldownMinutes = MakeMap<std::string, int32_t>({{"abc", 5}});
                                                },
                                                "08 00 12 07 0A 03 61 62 63 10 05"),
        Golden<RecommendedCardGeneralConfigDto>("a fixed card x",
                                                [](RecommendedCardGeneralConfigDto& g) {
                                                    g.FixedCards = MakeMap<int32_t, Text>({{3, "x"}});
                                                },
                                                "08 00 2A 05 08 03 12 01 78"),
        Golden<RecommendedCardGeneralConfigDto>("a fixed card without its text",
                                                [](RecommendedCardGeneralConfigDto& g) {
                                                    // An absent text drops field 2 altogether, leaving
                                                    // an entry of two bytes. An empty text is a
                                                    // different value, read from 12 00.
                                                    g.FixedCards = MakeMap<int32_t, Text>({{3, std::nullopt}});
                                                },
                                                "08 00 2A 02 08 03"),
        Golden<RecommendedCardFastPlayTiersConfigDto>("tiers 1 and 2",
                                                      [](RecommendedCardFastPlayTiersConfigDto& f) {
                                                          f.PriorityTiers = MakeList<int32_t>({1, 2});
                                                      },
                                                      "08 01 08 02"),
        Golden<RecommendedCardDmsTowerConfigDto>("a hidden tower -1",
                                                 [](RecommendedCardDmsTowerConfigDto& d) {
                                                     // A negative int32 is widened to 64 bits before it
                                                     // is written: nine bytes of FF carry 63 bits and the
                                                     // final 01 carries the last, ten in all.
                                                     d.HiddenTowers = MakeList<int32_t>({-1});
                                                 },
                                                 "10 FF FF FF FF FF FF FF FF FF 01"),
        Golden<RecommendedCardTournamentConfigDto>(
            "weekly and premium first",
            [](RecommendedCardTournamentConfigDto& t) {
                // Weekly is 2 and Premium 5, each written behind its own header 10, in list order.
                t.PriorityTournamentTypes = MakeList<TournamentType>({TournamentType::Weekly, TournamentType::Premium});
            },
            "10 02 10 05"),
        Golden<RecommendedCardWageringTiersConfigDto>(
            "a wagering tier a", [](RecommendedCardWageringTiersConfigDto& w) { w.PriorityTiers = MakeList<Text>({"a"}); },
            "0A 01 61"),
        Golden<Duvevoze::Common::Response<RecommendedCardConfigResponse>>(
            "the reply", [](auto& r) { r.Data = Make<RecommendedCardConfigResponse>(); }, "10 01 AA 06 00"),
    });

    // A fixed card without a key reads under 0.
    const auto fixed = Decode<RecommendedCardGeneralConfigDto>(Hex("2A 02 12 00"));
    ASSERT_EQ(fixed->FixedCards->count(0), 1u);
    // Field 2 is present with length 0, so the value is an empty string rather than an absent one.
    EXPECT_EQ(fixed->FixedCards->at(0), std::optional<std::string>(""));
    // Without field 2 the text stays absent, and the entry writes back as its key alone.
    const auto keyOnly = Decode<RecommendedCardGeneralConfigDto>(Hex("2A 02 08 03 2A 00"));
    ASSERT_EQ(keyOnly->FixedCards->size(), 2u);
    EXPECT_FALSE(keyOnly->FixedCards->at(3).has_value());
    EXPECT_FALSE(keyOnly->FixedCards->at(0).has_value());
    // The entries arrived as 3, then 0, but are written with key 0 first, and that key is written
    // although it is zero. The leading 08 00 is the record's field 1, which travels even when
    // unset.
    EXPECT_EQ(ToHex(Encode(*keyOnly)), "08 00 2A 02 08 00 2A 02 08 03");
    // Packed integer and enumeration lists read as unpacked; an empty packed field is an empty list.
    EXPECT_EQ(std::vector<int32_t>(*Decode<RecommendedCardFastPlayTiersConfigDto>(Hex("0A 02 01 02"))->PriorityTiers),
              (std::vector<int32_t>{1, 2}));
    const auto emptyPacked = Decode<RecommendedCardFastPlayTiersConfigDto>(Hex("0A 00"));
    // The field was present, so a list is created even though it holds no elements. Writing that
    // list again gives no bytes.
    ASSERT_NE(emptyPacked->PriorityTiers, nullptr);
    EXPECT_TRUE(emptyPacked->PriorityTiers->empty());
    EXPECT_EQ(std::vector<TournamentType>(
                  *Decode<RecommendedCardTournamentConfigDto>(Hex("12 02 02 05"))->PriorityTournamentTypes),
              (std::vector<TournamentType>{TournamentType::Weekly, TournamentType::Premium}));
    // Reading appends to a held list; fields beyond the table (and inside entries) are skipped.
    auto towers = Make<RecommendedCardDmsTowerConfigDto>();
    towers->PriorityTowers = MakeList<int32_t>({7});
    Decode<RecommendedCardDmsTowerConfigDto>(Hex("08 02 08 03"), towers);
    EXPECT_EQ(std::vector<int32_t>(*towers->PriorityTowers), (std::vector<int32_t>{7, 2, 3}));
    // 1A 01 61 is field 3, which this record does not have. Only the text from field 1 may reach
    // the list, so its size is 1 and not 2.
    EXPECT_EQ(Decode<RecommendedCardWageringTiersConfigDto>(Hex("1A 01 61 0A 01 62"))->PriorityTiers->size(), 1u);
    // Inside the entry an unknown field 3 (18 09) sits between key and value. It is passed over
    // and the value 4 still reaches key a.
    EXPECT_EQ(Decode<RecommendedCardGeneralConfigDto>(Hex("12 07 0A 01 61 18 09 10 04"))->CooldownMinutes->at("a"), 4);
    // A map the record holds is filled in place, not replaced.
    auto general = Make<RecommendedCardGeneralConfigDto>();
    general->CooldownMinutes = MakeMap<std::string, int32_t>({{"x", 1}});
    // A second handle on the map the record holds. If the read built a new map, this one would
    // keep its single entry and the size check below would fail.
    const auto heldMap = general->CooldownMinutes;
    Decode<RecommendedCardGeneralConfigDto>(Hex("12 05 0A 01 61 10 04"), general);
    EXPECT_EQ(general->CooldownMinutes, heldMap);
    EXPECT_EQ(heldMap->size(), 2u);
    EXPECT_EQ(heldMap->at("a"), 4);
}

// Input and records that must raise an error rather than be repaired or dropped. A missing key
// matters only for text keys: an integer-keyed entry without one reads under 0, while 22 02 10 07,
// a value alone, fails.
TEST(RecommendedCardWire, BadInputFails) {
    // TournamentType 6, in a list, unpacked and packed; on write too.
    EXPECT_THROW(Decode<RecommendedCardTournamentConfigDto>(Hex("10 06")), UndeclaredEnumValueException);
    // The packed form is checked element by element: 6 comes second in the run of two and still
    // fails the read.
    EXPECT_THROW(Decode<RecommendedCardTournamentConfigDto>(Hex("22 02 01 06")), UndeclaredEnumValueException);
    RecommendedCardTournamentConfigDto types;
    types.HiddenTournamentTypes = MakeList<TournamentType>({static_cast<TournamentType>(6)});
    EXPECT_THROW(Encode(types), UndeclaredEnumValueException);
    // A string-keyed entry without key; a duplicate key.
    EXPECT_THROW(Decode<RecommendedCardGeneralConfigDto>(Hex("22 02 10 07")), ProtoException);
    // The same key twice is an error, not an overwrite, even when both entries are identical. The
    // next check does the same for an integer key.
    EXPECT_THROW(Decode<RecommendedCardGeneralConfigDto>(Hex("1A 03 0A 01 61 1A 03 0A 01 61")), ProtoException);
    EXPECT_THROW(Decode<RecommendedCardGeneralConfigDto>(Hex("2A 02 08 01 2A 02 08 01")), ProtoException);
    // An absent element of a list of texts is not skipped: the write fails at it.
    struct AbsentText {
        const char* Name;
        // Puts one list with an absent text into an otherwise empty reply.
        std::function<void(RecommendedCardConfigResponse&)> Set;
    };
    // The absent text stands last, alone or first, so the failure does not depend on its position
    // or on a valid text being written before it.
    const AbsentText absent[] = {
        {"tournament ids first", [](auto& r) { r.TournamentConfig = Make<RecommendedCardTournamentConfigDto>();
                                               r.TournamentConfig->PriorityTournamentIds = MakeList<Text>({"t", std::nullopt}); }},
        {"tournament ids hidden", [](auto& r) { r.TournamentConfig = Make<RecommendedCardTournamentConfigDto>();
                                                r.TournamentConfig->HiddenTournamentIds = MakeList<Text>({std::nullopt}); }},
        {"wagering tiers first", [](auto& r) { r.WageringConfig = Make<RecommendedCardWageringTiersConfigDto>();
                                               r.WageringConfig->PriorityTiers = MakeList<Text>({"a", std::nullopt}); }},
        {"wagering tiers hidden", [](auto& r) { r.WageringConfig = Make<RecommendedCardWageringTiersConfigDto>();
                                                r.WageringConfig->HiddenTiers = MakeList<Text>({std::nullopt, "b"}); }},
    };
    for (const auto& c : absent) {
        SCOPED_TRACE(c.Name);
        // A new reply for each case, so that an absent text left by an earlier case cannot cause
        // the exception.
        RecommendedCardConfigResponse reply;
        c.Set(reply);
        // The whole reply is encoded, so the error has to come up through the nested configuration
        // message.
        EXPECT_THROW(Encode(reply), NullReferenceException);
    }
}

}  // namespace
}  // namespace WireTest
