// The game creation requests: one message of the base fields 1 and 2 and
// each request's own fields from 201; the older flat request; do-overs.

#include <gtest/gtest.h>

#include "records/competition/WageringRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/GameCreateRequests.h"
#include "tests/wire/GoldenRows.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::PhantomUserType;

// Pins the exact bytes of the game creation and do-over records, and what a read makes of such
// bytes. CheckGolden takes rows of a record type, a function that sets the record up and the
// expected hex; the later tests go through RootRead and RootWrite, and one calls the serializer
// model directly. The rows separate plain fields, which are written even at zero, from optional
// ones, which are written once assigned. Tags combine field number and wire type: C8 0C is 1608,
// or 201 times 8 plus type 0.
TEST(GameCreationWire, GoldenRows) {
    CheckGolden({
        Golden<DiceCreateRandomGameRequest>("random with nothing set: field 2 alone", [](auto&) {}, "10 00"),
        Golden<DiceCreateRandomGameRequest>("StartContext -1 takes ten bytes",
                                            [](DiceCreateRandomGameRequest& r) { r.StartContext = -1; },
                                            "08 FF FF FF FF FF FF FF FF FF 01 10 00"),
        Golden<DiceCreateRandomGameRequest>("bot and tutorial flags",
                                            [](DiceCreateRandomGameRequest& r) {
                                                r.StartContext = 3;
                                                r.FembotLust = true;
                                                // An assigned false is written, here as D0 0C 00 at
                                                // field 202. The first row leaves both flags unset
                                                // and has neither 201 nor 202.
                                                r.IsTutorialGame = false;
                                            },
                                            "08 03 10 00 C8 0C 01 D0 0C 00"),
        Golden<DiceCreateSitAndGoGameRequest>("sit-and-go tier 0 is written", [](auto&) {}, "10 00 C8 0C 00"),
        Golden<DiceCreateTournamentGameRequest>("tournament writes 204 when false", [](auto&) {}, "10 00 E0 0C 00"),
        Golden<DiceCreateTournamentGameRequest>("tournament with its price",
                                                [](DiceCreateTournamentGameRequest& t) {
                                                    t.TournamentId = "t";
                                                    t.ExpectedEntryCommodityKey = "c";
                                                    // A cost of 0 counts as set and gives D8 0C 00 at
                                                    // field 203; the row above leaves it unset and has
                                                    // no 203.
                                                    t.ExpectedEntryCost = 0;
                                                },
                                                "10 00 CA 0C 01 74 D2 0C 01 63 D8 0C 00 E0 0C 00"),
        Golden<DiceCreateRankedGameRequest>("ranked cost at 202",
                                            [](DiceCreateRankedGameRequest& r) {
                                                // The cost is field 202 here, but 203 in the
                                                // tournament and wagering requests, so field numbers
                                                // cannot be carried over from one request type to
                                                // another.
                                                r.ExpectedEntryCost = 0;
                                                r.SeasonKey = "s";
                                            },
                                            "10 00 D0 0C 00 DA 0C 01 73"),
        Golden<DiceCreatePvPWageringGameRequest>("wagering cost 0 with a value is written",
                                                 [](DiceCreatePvPWageringGameRequest& w) {
                                                     w.WageringTierKey = "k";
                                                     w.ExpectedEntryCost = 0;
                                                     w.OpponentUserId = 9;
                                                 },
                                                 "10 00 CA 0C 01 6B D8 0C 00 E8 0C 09"),
        Golden<DiceCreatePvPGameRequest>("by name", [](DiceCreatePvPGameRequest& p) { p.OpponentName = "a"; },
                                         "10 00 CA 0C 01 61"),
        Golden<DiceCreatePhantomGameRequest>("phantom type unset is 0", [](auto&) {}, "10 00 C8 0C 00"),
        Golden<DiceCreatePhantomGameRequest>("phantom type 7 passes",
                                             [](DiceCreatePhantomGameRequest& p) {
                                                 // The cast puts a bare number into the enum: writing
                                                 // does not check it, and 7 goes out at field 201 as
                                                 // it stands.
                                                 p.PhantomUserType = static_cast<PhantomUserType>(7);
                                                 p.PhantomUserId = "x";
                                             },
                                             "10 00 C8 0C 07 D2 0C 01 78"),
        Golden<DiceGameCreateRequest>("flat request from its constructor", [](auto&) {},
                                      "08 00 10 00 18 01 68 00 78 00"),
        Golden<DiceGameCreateRequest>("flat request with tier 0 writes field 12",
                                      [](DiceGameCreateRequest& r) { r.SitAndGoTierId = 0; },
                                      "08 00 10 00 18 01 60 00 68 00 78 00"),
        Golden<DiceCreateGameRequestBase>("the base alone", [](auto&) {}, "10 00"),
        Golden<DoOverStatusModel>("do-over status with null keys", [](auto&) {}, "18 00 20 00 28 00 30 00 38 00"),
        Golden<DoOverRequest>("do-over request", [](DoOverRequest& r) { r.BonusRollsSpent = 2; }, "08 02"),
        Golden<DoOverState>("do-over state with null arrays", [](auto&) {}, "08 00 10 00 18 00 40 00"),
        Golden<DoOverCost>("do-over cost", [](DoOverCost& c) { c.CostCommodityKey = "b"; }, "0A 01 62 10 00"),
    });
}

TEST(GameCreationWire, ReadRules) {
    // The flat request's pre-filled AllowDuplicate survives an empty message.
    EXPECT_TRUE(RootRead<DiceGameCreateRequest>("")->AllowDuplicate);
    // 18 00 is field 3 with value 0. It overrides the constructor's true, so a false has to be on
    // the wire to reach the reader.
    EXPECT_FALSE(RootRead<DiceGameCreateRequest>("18 00")->AllowDuplicate);
    // No tier must stay distinct from tier 0, which the golden row writes as 60 00.
    EXPECT_FALSE(RootRead<DiceGameCreateRequest>("")->SitAndGoTierId.has_value());
    // StartContext without a value stays without one.
    EXPECT_FALSE(RootRead<DiceCreateRandomGameRequest>("10 00")->StartContext.has_value());
    // The value is sign-extended to 64 bits and cut into groups of seven: nine bytes of FF carry
    // 63 bits and the final 01 carries the last.
    EXPECT_EQ(RootRead<DiceCreateRandomGameRequest>("08 FF FF FF FF FF FF FF FF FF 01")->StartContext, -1);
    // Own fields before the base's read the same; 101 is skipped.
    const auto sitAndGo = RootRead<DiceCreateSitAndGoGameRequest>("C8 0C 04 A8 06 05 08 02 10 01");
    // C8 0C 04 sets field 201, A8 06 05 is field 101, and 08 02 10 01 are the base's fields 1 and
    // 2. Skipping 101 must also consume its value 5, or that byte would be taken for the next tag.
    EXPECT_EQ(sitAndGo->SitAndGoTierId, 4);
    EXPECT_EQ(sitAndGo->StartContext, 2);
    EXPECT_TRUE(sitAndGo->DoNotLoadMessages);
    EXPECT_EQ(static_cast<int32_t>(RootRead<DiceCreatePhantomGameRequest>("C8 0C 07")->PhantomUserType), 7);
}

// The key given to Serialize has to match the object's own type: a random-game request under the
// base's key throws instead of going out as a bare base. RootWrite takes no key and finds the type
// from the object, even when the std::any holds a pointer to Record, so the ranked request's field
// 204 (E0 0C 00) is written.
TEST(GameCreationWire, EachRequestIsWrittenOnlyByItsOwnMapping) {
    const Zidavo::Client::Serializers model;
    Zidavo::Client::Wire::ProtoWriter w;
    const int baseKey = model.GetKey<DiceCreateGameRequestBase>();
    EXPECT_THROW(model.Serialize(baseKey, std::make_shared<DiceCreateRandomGameRequest>(), w),
                 Zidavo::Client::Wire::UnexpectedSubTypeException);
    // At the root, the request's own type picks its key.
    EXPECT_EQ(ToHex(RootWrite(std::any(std::shared_ptr<RecordModel::Record>(
                  Made<DiceCreateRankedGameRequest>([](auto& r) { r.FembotLust = false; }))))),
              "10 00 E0 0C 00");
}

TEST(DoOverWire, ArraysOfCostsAndCountersAppend) {
    auto cost = [](int32_t n) {
        auto c = Make<DoOverCost>();
        // The commodity key stays unset and is left out, so each entry is two bytes: 10 and the
        // cost.
        c->Cost = n;
        return c;
    };
    DoOverConfig config;
    // The null entry is dropped without a placeholder, so 22 02 10 01 is followed at once by 22 02
    // 10 02. The cost at index 2 therefore reads back at index 1.
    config.CostByTurn = MakeArray<Ptr<DoOverCost>>({cost(1), nullptr, cost(2)});
    const std::string bytes = RootWrite(config);
    EXPECT_EQ(ToHex(bytes), "08 00 10 00 18 00 22 02 10 01 22 02 10 02");
    EXPECT_EQ(RootRead<DoOverConfig>(Raw(bytes))->CostByTurn->size(), 2u);
    auto held = Make<DoOverConfig>();
    held->CostByTurn = MakeArray<Ptr<DoOverCost>>({cost(9)});
    // Reading into a record that holds an array adds to it: 9 stays at index 0, and 1 and 2
    // follow.
    RootRead<DoOverConfig>("22 02 10 01 22 02 10 02", held);
    ASSERT_EQ(held->CostByTurn->size(), 3u);
    EXPECT_EQ(held->CostByTurn->at(0)->Cost, 9);
    EXPECT_EQ(held->CostByTurn->at(2)->Cost, 2);

    const std::vector<int32_t> paid{1, 0, 2};
    // 22 03 packs field 4 into one run of three bytes, while the next line repeats tag 20 for each
    // value. Both forms must give the same array, with the 0 keeping its place.
    EXPECT_EQ(*RootRead<DoOverState>("22 03 01 00 02")->PaidUsedByTurn, paid);
    EXPECT_EQ(*RootRead<DoOverState>("20 01 20 00 20 02")->PaidUsedByTurn, paid);
    // Field 1 (08 05) interrupts field 4, which then changes from packed to single values; the 7
    // still joins the earlier three.
    EXPECT_EQ(*RootRead<DoOverState>("22 03 01 00 02 08 05 20 07")->PaidUsedByTurn,
              (std::vector<int32_t>{1, 0, 2, 7}));
}

}  // namespace
}  // namespace WireTest
