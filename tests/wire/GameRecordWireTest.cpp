// The game record on the wire with both players, the last roll, ranked-play
// antes, gifts with their prize box and the wagering tier.

#include <gtest/gtest.h>

#include "records/competition/RankedPlayRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameDto.h"
#include "records/gamestate/ClientGameState.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "tests/wire/GoldenRows.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Decimal;
using Duvevoze::Common::PlayerType;
using Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
using GiftingGame::GiftRewardDto;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;

// Pins how game, player, roll, ante, wagering tier and gift records are written and read.
// CheckGolden compares whole outputs with expected hex, and the later tests use RootRead and
// RootWrite for enum checks, merging, appending and skipped fields. RootRead returns a new record,
// or fills the one passed as its second argument, keeping what the input does not mention. This
// string and the next are the outputs of untouched records, reused as expected output and as
// input. A new field that is written by default changes them, and with them the length prefixes of
// records that nest one.
constexpr const char* DefaultGame =
    "12 04 08 01 10 0F 20 00 38 00 68 00 78 00 80 01 00 88 01 00 90 01 00 BA 01 00 E0 01 00 C0 02 00";
// Fields 1, 4, 5, 6, 15 and 16, all zero, make 13 bytes: the 0D in front of a default player
// nested in a game. The name, state, dice and StateVersion are missing because they are unset.
constexpr const char* DefaultPlayer = "08 00 20 00 28 00 30 00 78 00 80 01 00";

// Sets the quantity alone, so an entry is just 18 and the number, and tests can tell entries apart
// by it.
Ptr<CommodityAndQuantityModel> Amount(int32_t quantity) {
    auto amount = Make<CommodityAndQuantityModel>();
    amount->Quantity = quantity;
    return amount;
}

// Flattens an array so that order and content can be compared at once. The array and each of its
// entries must be non-null, as both are dereferenced unchecked.
std::vector<int32_t> Quantities(const Array<Ptr<CommodityAndQuantityModel>>& amounts) {
    std::vector<int32_t> out;
    for (const auto& a : *amounts) out.push_back(a->Quantity);
    return out;
}

TEST(GameRecordWire, GoldenRows) {
    CheckGolden({
        Golden<GameDto>("from its constructor: 32 bytes", [](auto&) {}, DefaultGame),
        Golden<GameDto>("largest Version",
                        [](GameDto& g) { g.Version = UINT64_MAX; },
                        "12 04 08 01 10 0F 20 00 38 00 68 00 78 00 80 01 FF FF FF FF FF FF FF FF FF 01 "
                        "88 01 00 90 01 00 BA 01 00 E0 01 00 C0 02 00"),
        Golden<GameDto>("price 1.5 and a winner 0",
                        [](GameDto& g) {
                            // The price is a nested message at field 23: BA 01 04, then 08 0F 18
                            // 02 with 15 in field 1 and 2 in field 3. The default price is written
                            // too, as an empty message (BA 01 00).
                            g.TournamentPricePaid = *Decimal::Parse("1.5");
                            // Player id 0 is a value of its own: it adds 28 00, which the default
                            // record does not have.
                            g.WinningPlayerId = 0;
                        },
                        "12 04 08 01 10 0F 20 00 28 00 38 00 68 00 78 00 80 01 00 88 01 00 90 01 00 "
                        "BA 01 04 08 0F 18 02 E0 01 00 C0 02 00"),
        Golden<GameDto>("both players and the last roll",
                        [](GameDto& g) {
                            g.GameId = "g";
                            g.CurrentPlayerId = 1;
                            g.LastRoll = Make<LastRollDto>();
                            g.Player1 = Make<PlayerDto>();
                            g.Player1->UserId = 1;
                            g.Player2 = Make<PlayerDto>();
                            g.Player2->UserId = 2;
                            // The state adds 12 bytes to the second player: 3A 0A and ten bytes of
                            // content. Its length is therefore 13 + 12 = 25, or 19 in hex, against
                            // 0D for the first player.
                            g.Player2->State = Make<ClientGameState>();
                        },
                        "0A 01 67 12 04 08 01 10 0F 20 01 38 00 52 04 08 00 10 00 "
                        "5A 0D 08 01 20 00 28 00 30 00 78 00 80 01 00 "
                        "62 19 08 02 20 00 28 00 30 00 3A 0A 08 00 20 00 38 00 40 00 50 00 78 00 80 01 00 "
                        "68 00 78 00 80 01 00 88 01 00 90 01 00 BA 01 00 E0 01 00 C0 02 00"),
        Golden<PlayerDto>("player defaults", [](auto&) {}, DefaultPlayer),
        Golden<PlayerDto>("StateVersion 0 is written", [](PlayerDto& p) { p.StateVersion = 0; },
                          "08 00 20 00 28 00 30 00 40 00 78 00 80 01 00"),
        Golden<LastRollDto>("last roll defaults", [](auto&) {}, "08 00 10 00"),
        Golden<LastRollDto>("category 13 passes", [](LastRollDto& l) { l.Category = static_cast<RollCategory>(13); },
                            "08 0D 10 00"),
        Golden<LastRollDto>("category -1 passes", [](LastRollDto& l) { l.Category = static_cast<RollCategory>(-1); },
                            "08 FF FF FF FF FF FF FF FF FF 01 10 00"),
        Golden<RankedPlayAnteRewardData>("a null reward between two",
                                         [](RankedPlayAnteRewardData& a) {
                                             // The null is left out, so the output holds two
                                             // entries of field 2, with quantities 1 and 2, and
                                             // nothing between them.
                                             a.WinRewards = MakeArray<Ptr<CommodityAndQuantityModel>>(
                                                 {Amount(1), nullptr, Amount(2)});
                                         },
                                         "12 02 18 01 12 02 18 02"),
        Golden<PvPWageringTierDto>("tier defaults", [](auto&) {}, "18 00 50 00"),
        Golden<PvPWageringTierDto>("tier locked", [](PvPWageringTierDto& t) { t.TierUnlocked = false; },
                                   "18 00 48 00 50 00"),
        Golden<GiftRewardDto>("gift with its prize box",
                              [](GiftRewardDto& g) {
                                  g.PrizeBox = Make<PrizeBoxDto>();
                                  g.PrizeBox->Id = "p";
                                  auto content = Make<PrizeBoxContentDto>();
                                  content->CommodityKey = "c";
                                  content->Quantity = 2;
                                  // The box is 18 bytes (hex 12): 3 for the id, 6 for field 3, 2
                                  // for field 4 and 7 for the content. A change inside the content
                                  // alters both its own length and the box's.
                                  g.PrizeBox->Contents = MakeList<Ptr<PrizeBoxContentDto>>({content});
                              },
                              "10 00 1A 12 0A 01 70 1A 04 08 01 10 0F 20 00 2A 05 0A 01 63 10 02"),
        Golden<PrizeBoxContentDto>("tag and tags, an empty tag included",
                                   [](PrizeBoxContentDto& c) {
                                       c.CommodityKey = "c";
                                       c.Tag = "t";
                                       // An empty string in a list is still an entry and is
                                       // written as 22 00, unlike a null entry in an array of
                                       // records.
                                       c.Tags = MakeList<std::string>({"", "b"});
                                   },
                                   "0A 01 63 10 00 1A 01 74 22 00 22 01 62"),
    });
}

TEST(GameRecordWire, EnumerationRules) {
    // TournamentType is checked both ways; the others pass any number.
    for (const char* bad : {"A0 01 06", "A0 01 FF FF FF FF FF FF FF FF FF 01"}) {
        // Names the input in a failure message, since both inputs run through the same check.
        SCOPED_TRACE(bad);
        EXPECT_THROW(RootRead<GameDto>(bad), UndeclaredEnumValueException);
    }
    // 5 is accepted while 6 above is refused, which fixes the upper end of the tournament types.
    EXPECT_EQ(RootRead<GameDto>("A0 01 05")->TournamentType, Duvevoze::Common::TournamentType::Premium);
    // Sets field 7 to 42, field 26 to 9 and field 40 to 123. The numbers are compared through
    // casts, and the phantom type is dereferenced first because it is optional.
    const auto passing = RootRead<GameDto>("38 2A D0 01 09 C0 02 7B");
    EXPECT_EQ(static_cast<int32_t>(passing->Status), 42);
    EXPECT_EQ(static_cast<int32_t>(*passing->PhantomUserType), 9);
    EXPECT_EQ(static_cast<int32_t>(passing->Outcome), 123);
    GameDto badType;
    badType.TournamentType = static_cast<Duvevoze::Common::TournamentType>(6);
    EXPECT_THROW(RootWrite(badType), UndeclaredEnumValueException);
    // PlayerType is strict in a player, nested or not.
    for (const char* bad : {"80 01 03", "80 01 FF FF FF FF FF FF FF FF FF 01"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(RootRead<PlayerDto>(bad), UndeclaredEnumValueException);
    }
    // The same bad value wrapped as the game's field 11, with length 3: the error has to come out
    // of the nested read and fail the whole game.
    EXPECT_THROW(RootRead<GameDto>("5A 03 80 01 03"), UndeclaredEnumValueException);
    PlayerDto badPlayer;
    badPlayer.PlayerType = static_cast<PlayerType>(3);
    EXPECT_THROW(RootWrite(badPlayer), UndeclaredEnumValueException);
}

TEST(GameRecordWire, ReadRules) {
    // A default record reads back with Status and Outcome 0 although neither names 0.
    const auto game = RootRead<GameDto>(DefaultGame);
    EXPECT_EQ(static_cast<int32_t>(game->Status), 0);
    EXPECT_EQ(static_cast<int32_t>(game->Outcome), 0);
    EXPECT_EQ(game->Player1, nullptr);
    // Fields 33 and 34 belong to nothing; 4 of the wagering tier neither.
    EXPECT_EQ(ToHex(RootWrite(std::any(RootRead<GameDto>("88 02 01 92 02 01 00 20 05")))),
              "12 04 08 01 10 0F 20 05 38 00 68 00 78 00 80 01 00 88 01 00 90 01 00 BA 01 00 E0 01 00 C0 02 00");
    // 20 05 is skipped and 18 01 then lands in MinBonusRoll.
    EXPECT_EQ(RootRead<PvPWageringTierDto>("20 05 18 01")->MinBonusRoll, 1);
    // A zero on the wire gives a winner with id 0, not a missing winner.
    EXPECT_TRUE(RootRead<GameDto>("28 00")->WinningPlayerId.has_value());
    // A player is merged into the one the game holds.
    auto held = Make<GameDto>();
    held->Player1 = Make<PlayerDto>();
    held->Player1->Name = "kept";
    // Keeps the pointer, so the check below can tell a merge into the same object from a
    // replacement with equal content.
    const auto player1 = held->Player1;
    // Field 11 holds only 08 07, so UserId changes and the name must stay.
    RootRead<GameDto>("5A 02 08 07", held);
    EXPECT_EQ(held->Player1, player1);
    EXPECT_EQ(player1->UserId, 7);
    EXPECT_EQ(player1->Name, "kept");
    // The ante arrays gather runs and append to what is held.
    const auto ante = RootRead<RankedPlayAnteRewardData>("12 02 18 01 1A 02 18 02 12 02 18 03");
    // Field 2 comes twice with a field 3 between. Quantities 1 and 3 still gather in one array,
    // and the 2 goes to the other.
    EXPECT_EQ(Quantities(ante->WinRewards), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Quantities(ante->CompleteGameIncentive), (std::vector<int32_t>{2}));
    auto heldAnte = Make<RankedPlayAnteRewardData>();
    heldAnte->WinRewards = MakeArray<Ptr<CommodityAndQuantityModel>>({Amount(4)});
    RootRead<RankedPlayAnteRewardData>("12 02 18 05", heldAnte);
    EXPECT_EQ(Quantities(heldAnte->WinRewards), (std::vector<int32_t>{4, 5}));
    // A list that never occurs on the wire stays null and is not created empty.
    EXPECT_EQ(RootRead<PrizeBoxDto>("0A 01 70")->Contents, nullptr);
}

// Fixes which player data takes part in the format: Rolls neither go out nor get changed by a
// read, while RolledDice is field 12, accepted packed or as single values. Empty lists are checked
// as well.
TEST(PlayerRecordWire, RollsStayOffTheWireAndDealtDiceAppend) {
    PlayerDto withRolls;
    withRolls.Rolls = MakeArray<Array<Ptr<Roll>>>({MakeArray<Ptr<Roll>>({Make<Roll>()})});
    EXPECT_EQ(ToHex(RootWrite(withRolls)), DefaultPlayer);
    // Field 13 is skipped; a read keeps the Rolls the record had.
    const auto rolls = withRolls.Rolls;
    auto into = Make<PlayerDto>(withRolls);
    // Field 13 comes once as a number (68 01) and once with a length (6A 01 00). Both must be
    // stepped over correctly for 08 04 to set UserId.
    RootRead<PlayerDto>("68 01 6A 01 00 08 04", into);
    EXPECT_EQ(into->Rolls, rolls);
    EXPECT_EQ(into->UserId, 4);

    const auto fresh = RootRead<PlayerDto>(DefaultPlayer);
    EXPECT_FALSE(fresh->StateVersion.has_value());
    EXPECT_EQ(fresh->RolledDice, nullptr);
    EXPECT_EQ(fresh->State, nullptr);
    EXPECT_EQ(*RootRead<PlayerDto>("62 02 03 04")->RolledDice, (std::vector<int32_t>{3, 4}));
    auto dealt = Make<PlayerDto>();
    dealt->RolledDice = MakeArray<int32_t>({1});
    // The dice come one per tag here and join the held 1, giving 1, 3, 4.
    RootRead<PlayerDto>("60 03 60 04", dealt);
    EXPECT_EQ(*dealt->RolledDice, (std::vector<int32_t>{1, 3, 4}));
    PlayerDto emptyDice;
    // An empty array writes nothing, just like a null one, so a reader cannot tell the two apart.
    emptyDice.RolledDice = MakeArray<int32_t>();
    EXPECT_EQ(ToHex(RootWrite(emptyDice)), DefaultPlayer);

    LastRollDto noBuffs;
    noBuffs.ActiveBuffIds = MakeList<std::string>();
    EXPECT_EQ(ToHex(RootWrite(noBuffs)), "08 00 10 00");
    // An empty buff list likewise does not survive a round trip: its bytes are those of a default
    // roll and read back as null.
    EXPECT_EQ(RootRead<LastRollDto>("08 00 10 00")->ActiveBuffIds, nullptr);
}

}  // namespace
}  // namespace WireTest
