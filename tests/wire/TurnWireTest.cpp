// The records of one turn on the wire: rolls, categories, turn stamps, the
// turn submission and the gifting-game request.

#include <gtest/gtest.h>

#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "tests/wire/GoldenRows.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::DateTime;

// A fresh Roll on every call, so two dice in a list are separate objects. A die left at kept =
// false still writes its flag, as 10 00.
Ptr<Roll> Die(int32_t face, bool kept = false) {
    auto roll = Make<Roll>();
    roll->Die = face;
    roll->Kept = kept;
    return roll;
}

// A row is a name, a function that changes a default record, and the expected bytes in hex. The
// default rows pin which fields are written at zero: dropping or adding one such field changes the
// bytes even though no value was set.
TEST(TurnWire, GoldenRows) {
    // A key is the field number times 8 plus the wire type, with numbers above 15 spread over more
    // bytes. So 08 is field 1 as a number, 32 is field 6 with a length in front, and C8 0C is
    // 1608, field 201 as a number.
    CheckGolden({
        Golden<Roll>("Roll default", [](Roll&) {}, "08 00 10 00"),
        Golden<Roll>("Roll kept six", [](Roll& r) { r = *Die(6, true); }, "08 06 10 01"),
        Golden<RollCategoryWithPoints>("RollCategoryWithPoints default", [](auto&) {}, "08 00 10 00 18 00"),
        Golden<RollCategoryWithPoints>(
            "Varo one field per element",
            [](RollCategoryWithPoints& r) { r.SetVaro(MakeArray<int32_t>({1, 2, 3})); },
            "08 00 10 00 18 00 20 01 20 02 20 03"),
        Golden<RollCategoryWithPoints>(
            "Category outside the enumeration passes",
            [](RollCategoryWithPoints& r) { r.SetCategory(static_cast<RollCategory>(13)); }, "08 0D 10 00 18 00"),
        Golden<UserTurnInfoDto>("UserTurnInfoDto default", [](auto&) {}, "08 00"),
        Golden<TurnState>("TurnState default", [](auto&) {}, "10 00"),
        Golden<Turn>("Turn default: the smallest date", [](auto&) {}, "08 00 12 04 08 01 10 0F"),
        Golden<Turn>("Turn at the epoch: an empty date",
                     [](Turn& t) { t.Timestamp = DateTime(DateTime::UnixEpochTicks); }, "08 00 12 00"),
        Golden<TurnCreateRequest>("TurnCreateRequest default", [](auto&) {},
                                  "10 00 18 00 38 00 40 00 48 00 50 00 58 00 70 00"),
        Golden<TurnCreateRequest>(
            "one roll of one die",
            [](TurnCreateRequest& t) { t.Rolls = MakeList<List<Ptr<Roll>>>({MakeList<Ptr<Roll>>({Die(3)})}); },
            "10 00 18 00 32 08 08 00 12 04 08 03 10 00 38 00 40 00 48 00 50 00 58 00 70 00"),
        Golden<TurnCreateRequest>(
            "as the turn submission fills it",
            [](TurnCreateRequest& t) {
                t.GameId = "g1";
                // A fresh state is not left out: it becomes field 4 with ten bytes (22 0A), its
                // five plain fields at 0. Without this line the field would be missing, as in the
                // default row.
                t.State = Make<ClientGameState>();
                // The version goes out as text, so 7 becomes the one character 37 in field 5 (2A
                // 01 37), not a number.
                t.StateVersion = TurnCreateRequest::StateVersionText(7);
                // The two flags set here turn fields 7 and 10 to 01 (38 01 and 50 01); the other
                // plain fields stay written at 00.
                t.Accepted = true;
                t.UsedBonusRoll = true;
            },
            "0A 02 67 31 10 00 18 00 22 0A 08 00 20 00 38 00 40 00 50 00 2A 01 37 "
            "38 01 40 00 48 00 50 01 58 00 70 00"),
        Golden<DiceCreateGiftingGameRequest>("gift to user 5",
                                             [](DiceCreateGiftingGameRequest& g) { g.OpponentUserId = 5; },
                                             "10 00 C8 0C 05"),
    });
}

// A category written as a root is wrapped in field 1 and is not checked against the enumeration in
// either direction. The casts carry the number in and out, so a category this client does not know
// survives the round trip.
TEST(TurnWire, CategoriesTravelAsBareNumbers) {
    const Zidavo::Client::Serializers model;
    for (int32_t number : {13, -1, 0}) {
        SCOPED_TRACE(number);
        Zidavo::Client::Wire::ProtoWriter w;
        model.WriteRoot(static_cast<RollCategory>(number), w);
        // Kept in a named string because ReadRoot below takes a bare pointer and a length, which
        // need the bytes to stay alive during the call.
        const std::string bytes = w.Release();
        // A negative number is widened to 64 bits first. At seven bits a byte that takes nine full
        // bytes and a tenth holding the last bit, hence 01 at the end.
        if (number == -1) {
            EXPECT_EQ(ToHex(bytes), "08 FF FF FF FF FF FF FF FF FF 01");
        }
        // ReadRoot picks the type at run time and returns a std::any. The any_cast below throws if
        // anything other than a RollCategory is inside.
        const auto back = model.ReadRoot(typeid(RollCategory), bytes.data(), bytes.size());
        EXPECT_EQ(static_cast<int32_t>(std::any_cast<RollCategory>(back)), number);
    }
}

// Field 4 may arrive as one number per element (20 01 20 02 20 03) or packed into one block of
// three bytes (22 03 01 02 03). Both must read the same, into a fresh record and into one that
// already holds values.
TEST(TurnWire, VaroReadsPackedAndAppendsToAHeldArray) {
    auto held = Make<RollCategoryWithPoints>();
    const auto six = MakeArray<int32_t>({6});
    held->SetVaro(six);
    for (const char* bytes : {"20 01 20 02 20 03", "22 03 01 02 03"}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(*RootRead<RollCategoryWithPoints>(bytes)->Varo(), (std::vector<int32_t>{1, 2, 3}));
        // A new copy for each encoding: reading adds to the record it is given, so a reused one
        // would start the second round from 6, 1, 2, 3 instead of 6.
        auto into = Make<RollCategoryWithPoints>(*held);
        EXPECT_EQ(*RootRead<RollCategoryWithPoints>(bytes, into)->Varo(), (std::vector<int32_t>{6, 1, 2, 3}));
    }
    EXPECT_EQ(*six, (std::vector<int32_t>{6}));  // the held array itself is never filled
}

TEST(TurnWire, TurnRequestRollsRoundTripAndAnEmptyListIsNone) {
    TurnCreateRequest request;
    request.Rolls = MakeList<List<Ptr<Roll>>>();
    for (int roll = 0; roll < 3; ++roll) {
        auto dice = MakeList<Ptr<Roll>>();
        // Faces step on by one per die and wrap after 6, and the first dice of a roll are the kept
        // ones. Roll 2 gives 3, 4, 5, 6, 1 with two kept, so swapped rolls, dice or flags show up
        // in the bytes.
        for (int die = 0; die < 5; ++die) dice->push_back(Die(1 + (roll + die) % 6, die < roll));
        request.Rolls->push_back(dice);
    }
    // One entry per roll, keyed by its position, each with its five dice in order.
    EXPECT_EQ(ToHex(RootWrite(request)),
              "10 00 18 00 "
              "32 20 08 00 12 04 08 01 10 00 12 04 08 02 10 00 12 04 08 03 10 00 12 04 08 04 10 00 12 04 08 05 10 00 "
              "32 20 08 01 12 04 08 02 10 01 12 04 08 03 10 00 12 04 08 04 10 00 12 04 08 05 10 00 12 04 08 06 10 00 "
              "32 20 08 02 12 04 08 03 10 01 12 04 08 04 10 01 12 04 08 05 10 00 12 04 08 06 10 00 12 04 08 01 10 00 "
              "38 00 40 00 48 00 50 00 58 00 70 00");
    const auto back = RootRead<TurnCreateRequest>(Raw(RootWrite(request)));
    // ASSERT stops the test here, since the loops below index the list without a bounds check.
    ASSERT_EQ(back->Rolls->size(), 3u);
    for (size_t roll = 0; roll < 3; ++roll)
        for (size_t die = 0; die < 5; ++die) {
            EXPECT_EQ((*back->Rolls)[roll]->at(die)->Die, (*request.Rolls)[roll]->at(die)->Die);
            EXPECT_EQ((*back->Rolls)[roll]->at(die)->Kept, (*request.Rolls)[roll]->at(die)->Kept);
        }

    TurnCreateRequest empty;
    empty.Rolls = MakeList<List<Ptr<Roll>>>();
    // The same bytes as a default request, so a reader cannot tell an empty list from none and
    // gives back null.
    EXPECT_EQ(ToHex(RootWrite(empty)), "10 00 18 00 38 00 40 00 48 00 50 00 58 00 70 00");
    EXPECT_EQ(RootRead<TurnCreateRequest>(Raw(RootWrite(empty)))->Rolls, nullptr);

    // A roll without dice travels as its key alone and comes back as a null roll.
    TurnCreateRequest gap;
    gap.Rolls = MakeList<List<Ptr<Roll>>>({MakeList<Ptr<Roll>>(), MakeList<Ptr<Roll>>({Die(4, false)})});
    const std::string gapBytes = RootWrite(gap);
    // The second entry keeps key 1 although the first has no dice, so the die showing 4 stays at
    // position 1 instead of moving up.
    EXPECT_EQ(ToHex(gapBytes), "10 00 18 00 32 02 08 00 32 08 08 01 12 04 08 04 10 00 38 00 40 00 48 00 50 00 58 00 70 00");
    const auto gapBack = RootRead<TurnCreateRequest>(Raw(gapBytes));
    ASSERT_EQ(gapBack->Rolls->size(), 2u);
    EXPECT_EQ((*gapBack->Rolls)[0], nullptr);
    EXPECT_EQ((*gapBack->Rolls)[1]->at(0)->Die, 4);
}

// No version and version 0 give the same text, so the receiver cannot tell them apart. The largest
// value checks that the full unsigned range is printed; a signed conversion would give -1.
TEST(TurnWire, StateVersionIsDecimalTextAndZeroForNone) {
    EXPECT_EQ(TurnCreateRequest::StateVersionText(std::nullopt), "0");
    EXPECT_EQ(TurnCreateRequest::StateVersionText(0), "0");
    EXPECT_EQ(TurnCreateRequest::StateVersionText(UINT64_MAX), "18446744073709551615");
}

// The bytes hold a field 3 message (1A 02 08 01) after the game id and player id, and the rolls
// still equal the shared empty ones afterwards.
TEST(TurnWire, ReadTurnStateKeepsTheSharedEmptyRolls) {
    const auto state = RootRead<TurnState>("0A 01 67 10 07 1A 02 08 01");
    EXPECT_EQ(state->GameId, "g");
    EXPECT_EQ(state->PlayerId, 7);
    EXPECT_EQ(state->HeldRolls(), TurnState::EmptyRolls());
}

// Field 201 comes first and field 101 (A8 06 01) belongs to no member, yet the rest is read.
// Writing the record again puts the fields in ascending order and does not carry field 101 along.
TEST(TurnWire, GiftingRequestReadsFieldsInAnyOrderAndSkipsOthers) {
    const auto request = RootRead<DiceCreateGiftingGameRequest>("C8 0C 05 A8 06 01 08 01 10 01");
    EXPECT_EQ(request->OpponentUserId, 5);
    EXPECT_EQ(request->StartContext, 1);
    EXPECT_TRUE(request->DoNotLoadMessages);
    EXPECT_EQ(ToHex(RootWrite(std::any(request))), "08 01 10 01 C8 0C 05");
}

}  // namespace
}  // namespace WireTest
