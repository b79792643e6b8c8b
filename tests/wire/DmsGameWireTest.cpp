// A Vuzo Vadevi game on the wire, byte for byte: the game and its two sides,
// the status that travels twice, the turn request with its throws, the other
// game mutations and their replies.

#include <gtest/gtest.h>

#include "records/competition/TowerRecords.h"
#include "records/envelope/Response.h"
#include "records/pve/PvERecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/rewards/RewardRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::AchievementWithProgress;
using Duvevoze::Common::GrantedRewardDto;
using Zidavo::Client::Wire::CannotCreateInstanceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

Ptr<Roll> FaceRoll(int face) {
    auto roll = Make<Roll>();
    roll->Die = face;
    return roll;
}

// `count` throws of five dice, faces counting up from 1.
PlayTurnRequest::RollArrays Throws(std::initializer_list<int> sizes) {
    auto rolls = MakeArray<Array<Ptr<Roll>>>();
    int face = 0;
    for (int size : sizes) {
        auto group = MakeArray<Ptr<Roll>>();
        for (int i = 0; i < size; ++i) group->push_back(FaceRoll(++face));
        rolls->push_back(group);
    }
    return rolls;
}

// `count` fields 102, each a die with faces 1, 2, ...
std::string Field102(int count, int first = 1) {
    std::string hex;
    for (int i = 0; i < count; ++i) {
        char die[32];
        std::snprintf(die, sizeof die, "B2 06 04 08 %02X 10 00 ", first + i);
        hex += die;
    }
    return hex;
}

std::string Trimmed(std::string hex) {
    while (!hex.empty() && hex.back() == ' ') hex.pop_back();
    return hex;
}

TEST(DmsGameWire, GameRows) {
    CheckGolden({
        Golden<GameModel>("a fresh game: the status twice, the prompt flag", [](auto&) {}, "10 00 20 00 28 00 68 00"),
        Golden<GameModel>("playing: fields 4 and 5 both 3",
                          [](GameModel& g) { g.Status = PvEGameStatus::Playing; }, "10 00 20 03 28 03 68 00"),
        Golden<GameModel>("a winner 0 and a rewind cost 0 travel",
                          [](GameModel& g) {
                              g.WinningPlayerId = 0;
                              g.RewindCost = 0;
                          },
                          "10 00 18 00 20 00 28 00 58 00 68 00"),
        Golden<GamePlayerModel>("a fresh master", [](auto&) {}, "08 00 20 00 30 00 48 00"),
        Golden<GameChallengerModel>("a fresh challenger: own fields from 201",
                                    [](GameChallengerModel& c) { c.RolledDice = MakeArray<int32_t>({3, 5}); },
                                    "08 00 20 00 30 00 48 00 C8 0C 03 C8 0C 05 D0 0C 00 D8 0C 00 E0 0C 00 E8 0C 00"),
        Golden<TurnModel>("an undefined category travels", [](TurnModel& t) { t.Category = static_cast<RollCategory>(20); },
                          "08 14 10 00"),
        Golden<PvETurnState>("an undefined category travels",
                             [](PvETurnState& t) { t.SetCategory(static_cast<RollCategory>(20)); }, "08 14 10 00"),
        Golden<PvETurnState>("buffs at field 5", [](PvETurnState& t) {
            t.SetActiveBuffIds(MakeList<std::string>({"x"}));
        }, "08 00 10 00 2A 01 78"),
        Golden<EquippedVanityItemsModel>("an empty map writes nothing",
                                         [](EquippedVanityItemsModel& e) { e.Items = MakeMap<std::string, std::string>(); },
                                         ""),
        Golden<EquippedVanityItemsModel>("one item",
                                         [](EquippedVanityItemsModel& e) {
                                             e.Items = MakeMap<std::string, std::string>({{"d", "k"}});
                                         },
                                         "0A 06 0A 01 64 12 01 6B"),
        Golden<ClientGameStateModel>("a board of three", [](ClientGameStateModel& s) {
            s.GameBoard = MakeArray<int32_t>({25, 0, 50});
        }, "08 19 08 00 08 32 10 00 18 00"),
        Golden<GameStateModel>("a fresh state", [](auto&) {}, "18 00"),
        Golden<GameResponse>("the game reply", [](GameResponse& r) { r.Game = Make<GameModel>(); },
                             "0A 08 10 00 20 00 28 00 68 00 18 00"),
        Golden<Duvevoze::Common::Response<GameResponse>>("the reply envelope",
                                                         [](auto& r) { r.Data = Make<GameResponse>(); },
                                                         "10 01 AA 06 02 18 00"),
    });
    // A field 4 of a turn state is skipped; a field 101 of a challenger too; field 401 of a game reply.
    EXPECT_EQ(Decode<PvETurnState>(Hex("20 05 2A 01 78"))->ActiveBuffIds()->size(), 1u);
    EXPECT_EQ(Decode<GameChallengerModel>(Hex("A8 06 07 D0 0C 02"))->GameBonusRollCount, 2);
    EXPECT_EQ(Decode<GameResponse>(Hex("88 19 05 18 02"))->GlobalBonusRollCount, 2);
    EXPECT_EQ(Decode<EquippedVanityItemsModel>(Hex(""))->Items, nullptr);
    EXPECT_THROW(Decode<EquippedVanityItemsModel>(Hex("0A 03 0A 01 64 0A 03 0A 01 64")), ProtoException);
    // An entry without its key is refused too.
    EXPECT_THROW(Decode<EquippedVanityItemsModel>(Hex("0A 03 12 01 6B")), SerializationException);
    // The board in either form appends to a held one.
    for (const char* board : {"0A 03 19 00 32", "08 19 08 00 08 32"}) {
        SCOPED_TRACE(board);
        EXPECT_EQ(std::vector<int32_t>(*Decode<ClientGameStateModel>(Hex(board))->GameBoard),
                  (std::vector<int32_t>{25, 0, 50}));
        auto held = Make<ClientGameStateModel>();
        held->GameBoard = MakeArray<int32_t>({1, 2});
        Decode<ClientGameStateModel>(Hex(board), held);
        EXPECT_EQ(std::vector<int32_t>(*held->GameBoard), (std::vector<int32_t>{1, 2, 25, 0, 50}));
    }
}

// Fields 4 and 5 carry one stored status; field 4 is checked against
// PvEGameStatus, field 5 is taken as it comes, and the later one decides.
TEST(DmsGameWire, TheStatusFieldsShareOneValueAndTheLaterDecides) {
    struct Case {
        const char* Bytes;
        bool Fails;
        int32_t Status;
    };
    const Case cases[] = {
        {"20 04 28 09", false, 9},
        {"28 09 20 04", false, 4},
        {"28 05", false, 5},
        {"28 07", false, 7},
        {"28 02", false, 2},
        {"20 03 28 08", false, 8},
        {"20 07", true, 0},
        {"28 07 20 07", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        if (c.Fails) {
            EXPECT_THROW(Decode<GameModel>(Hex(c.Bytes)), UndeclaredEnumValueException);
            continue;
        }
        const auto game = Decode<GameModel>(Hex(c.Bytes));
        EXPECT_EQ(game->GetStatusOrdinal(), c.Status);
    }
    // A status 7 read from field 5 alone is kept, and its write fails at field 4.
    const auto seven = Decode<GameModel>(Hex("28 07"));
    EXPECT_THROW(Encode(*seven), UndeclaredEnumValueException);
    GameModel game;
    game.SetStatusOrdinal(7);
    EXPECT_THROW(Encode(game), UndeclaredEnumValueException);
    game.Status = PvEGameStatus::Playing;
    EXPECT_EQ(ToHex(Encode(game)), "10 00 20 03 28 03 68 00");
}

TEST(DmsGameWire, ThePlayersMustBeExactlyTheirTypes) {
    GameModel game;
    game.Player2 = Make<GameChallengerModel>();
    EXPECT_THROW(Encode(game), UnexpectedSubTypeException);
    game.Player2 = Make<GamePlayerModel>();
    game.CurrentPosition = Make<TowerStatusModel>();
    EXPECT_THROW(Encode(game), UnexpectedSubTypeException);

    PlayTurnResponse turn;
    turn.States = MakeArray<Ptr<GameStateModel>>({Make<GameResponse>()});
    EXPECT_THROW(Encode(turn), UnexpectedSubTypeException);
}

TEST(DmsGameWire, TurnRequestRows) {
    CheckGolden({
        Golden<PlayTurnRequest>("no throws, no start context", [](auto&) {}, "A8 06 00 B8 06 00 C0 06 00"),
        Golden<PlayTurnRequest>("one throw", [](PlayTurnRequest& t) {
            t.GameId = "g";
            t.TurnNumber = 4;
            t.Rolls = Throws({5});
            t.CategoryId = 12;
        }, "0A 01 67 A8 06 04 " + Field102(5) + "B8 06 0C C0 06 00"),
        Golden<PayAheadRequest>("pay ahead", [](PayAheadRequest& r) { r.GameId = "g"; }, "0A 01 67 A8 06 00"),
        Golden<ResetExpirationRequest>("reset keeping the place",
                                       [](ResetExpirationRequest& r) { r.MaintainPosition = true; }, "C8 0C 01"),
        Golden<DoOverMutateGameRequest>("do-over with nothing spent", [](auto&) {}, "C8 0C 00"),
        Golden<RewindGameRequest>("rewind", [](RewindGameRequest& r) { r.GameId = "g"; }, "0A 01 67"),
        Golden<FinalizeGameRequest>("finalize", [](auto&) {}, ""),
    });
    EXPECT_EQ(*Decode<RewindGameRequest>(Hex("0A 01 67 A8 06 01 C8 0C 01"))->GameId, "g");
    EXPECT_FALSE(Decode<FinalizeGameRequest>(Hex("A8 06 01 C8 0C 01"))->GameId.has_value());
}

// Field 102 joins the throws of a turn, whatever their lengths; a read
// regroups the dice in fives and refuses a count that makes no whole throws.
TEST(DmsGameWire, ThrowsTravelJoinedAndReadBackInFives) {
    struct WriteCase {
        const char* Name;
        std::initializer_list<int> Sizes;
        int Fields;      // fields 102 written, faces 1, 2, ...
        int ReadGroups;  // groups of five read back; 0: the read is refused
    };
    const WriteCase writes[] = {
        {"three throws of five", {5, 5, 5}, 15, 3},
        {"four and six dice", {4, 6}, 10, 2},
        {"seven dice", {7}, 7, 0},
        {"an empty throw", {5, 0}, 5, 1},
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.Name);
        PlayTurnRequest turn;
        turn.Rolls = Throws(c.Sizes);
        const std::string hex = ToHex(Encode(turn));
        EXPECT_EQ(hex, Trimmed("A8 06 00 " + Field102(c.Fields) + "B8 06 00 C0 06 00"));
        if (c.ReadGroups == 0) {
            EXPECT_THROW(Decode<PlayTurnRequest>(Hex(hex)), SerializationException);
            continue;
        }
        const auto back = Decode<PlayTurnRequest>(Hex(hex));
        ASSERT_EQ(back->Rolls->size(), static_cast<size_t>(c.ReadGroups));
        for (size_t g = 0; g < back->Rolls->size(); ++g) {
            ASSERT_EQ((*back->Rolls)[g]->size(), 5u);
            for (size_t d = 0; d < 5; ++d) EXPECT_EQ((*(*back->Rolls)[g])[d]->Die, static_cast<int>(5 * g + d + 1));
        }
    }
    // A missing die is left out: three throws with one gone write fourteen
    // dice, which a read refuses as no whole throws.
    PlayTurnRequest nullDie;
    nullDie.Rolls = Throws({5, 5, 5});
    (*(*nullDie.Rolls)[1])[2] = nullptr;
    const std::string fourteen = ToHex(Encode(nullDie));
    EXPECT_EQ(fourteen, Trimmed("A8 06 00 " + Field102(7) + Field102(7, 9) + "B8 06 00 C0 06 00"));
    EXPECT_THROW(Decode<PlayTurnRequest>(Hex(fourteen)), SerializationException);
    // A missing throw has no form on the wire.
    PlayTurnRequest nullThrow;
    nullThrow.Rolls = MakeArray<Array<Ptr<Roll>>>({nullptr});
    EXPECT_THROW(Encode(nullThrow), SerializationException);

    // Reading.
    EXPECT_THROW(Decode<PlayTurnRequest>(Hex(Trimmed(Field102(7)))), SerializationException);
    EXPECT_THROW(Decode<PlayTurnRequest>(Hex(Trimmed(Field102(14)))), SerializationException);
    // Two runs of five with another field between them: two throws, in order.
    const auto runs = Decode<PlayTurnRequest>(Hex(Field102(5) + "B8 06 03 " + Trimmed(Field102(5, 6))));
    ASSERT_EQ(runs->Rolls->size(), 2u);
    EXPECT_EQ((*(*runs->Rolls)[1])[0]->Die, 6);
    EXPECT_EQ(runs->CategoryId, 3);
    // The count is judged over the message: three dice, another field, then
    // seven more are ten dice, two throws in wire order.
    const auto threeThenSeven = Decode<PlayTurnRequest>(Hex(Field102(3) + "B8 06 03 " + Trimmed(Field102(7, 4))));
    ASSERT_EQ(threeThenSeven->Rolls->size(), 2u);
    EXPECT_EQ((*(*threeThenSeven->Rolls)[0])[3]->Die, 4);
    EXPECT_EQ((*(*threeThenSeven->Rolls)[1])[4]->Die, 10);
    // A read of no dice leaves the held throws alone.
    auto held = Make<PlayTurnRequest>();
    held->Rolls = Throws({5});
    const auto rolls = held->Rolls;
    Decode<PlayTurnRequest>(Hex("B8 06 03"), held);
    EXPECT_EQ(held->Rolls, rolls);
}

TEST(DmsGameWire, TheAbstractRequestCannotBeMade) {
    EXPECT_THROW(Decode<MutateGameRequest>(Hex("0A 01 67")), CannotCreateInstanceException);
    EXPECT_THROW(Decode<MutateGameRequest>(Hex("")), CannotCreateInstanceException);
    // A concrete request read through the base's routine keeps its type.
    auto given = std::static_pointer_cast<MutateGameRequest>(Make<RewindGameRequest>());
    EXPECT_EQ(*Decode<MutateGameRequest>(Hex("0A 01 67"), given)->GameId, "g");
}

TEST(DmsGameWire, ReplyArraysStartAtTheSharedEmptyOnes) {
    CheckGolden({
        Golden<MutateGameResponse>("no achievements: fields 1 to 3 only", [](auto&) {}, "18 00"),
        Golden<FinalizeGameResponse>("finalize reply", [](auto&) {}, "18 00"),
        Golden<PlayTurnResponse>("every array unset writes nothing", [](auto&) {}, ""),
        Golden<PlayTurnResponse>("one state and one reward",
                                 [](PlayTurnResponse& r) {
                                     r.States = MakeArray<Ptr<GameStateModel>>({Make<GameStateModel>()});
                                     r.SetRewardsGranted(MakeArray<Ptr<GrantedRewardDto>>({Make<GrantedRewardDto>()}));
                                 },
                                 "0A 02 18 00 12 04 18 00 28 00"),
    });
    const auto empty = Decode<PlayTurnResponse>(Hex(""));
    EXPECT_EQ(empty->States, nullptr);
    EXPECT_EQ(empty->RewardsGranted(), PlayTurnResponse::EmptyRewards());
    EXPECT_EQ(empty->CompletedAchievements(), PlayTurnResponse::EmptyAchievements());

    // Two runs of field 401 give one new array; the shared one stays empty.
    const auto mutated = Decode<MutateGameResponse>(Hex("8A 19 00 18 01 8A 19 00"));
    EXPECT_EQ(mutated->CompletedAchievements()->size(), 2u);
    EXPECT_TRUE(MutateGameResponse::EmptyAchievements()->empty());
    const auto granted = Decode<PlayTurnResponse>(Hex("12 00 1A 00 2A 00 22 00"));
    EXPECT_EQ(granted->RewardsGranted()->size(), 1u);
    EXPECT_EQ(granted->TierRewardsGranted()->size(), 1u);
    EXPECT_EQ(granted->TowerRewardsGranted()->size(), 1u);
    EXPECT_EQ(granted->CompletedAchievements()->size(), 1u);
    EXPECT_TRUE(PlayTurnResponse::EmptyRewards()->empty());
    EXPECT_TRUE(PlayTurnResponse::EmptyAchievements()->empty());
}

}  // namespace
}  // namespace WireTest
