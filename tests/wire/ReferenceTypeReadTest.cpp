// A credit request's reference type is mostly one of the named instances that
// every record shares: reading over it must make a new instance, or a message
// from the wire would rename "Game" for the whole client.

#include <gtest/gtest.h>

#include "records/economy/CommodityRecords.h"
#include "records/platform/ReferenceType.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;

TEST(ReferenceTypeRead, AReadOverANamedInstanceMakesANewOneAndLeavesTheNamedOneAsItWas) {
    const auto& game = ReferenceType::Game();
    auto request = Make<CommodityCreditRequest>();
    request->ReferenceType = game;
    // Field 6 holding { InternalValue "Zap", LegacyValue 9 }.
    request = RootRead<CommodityCreditRequest>("32 07 0A 03 5A 61 70 18 09", request);
    ASSERT_TRUE(request->ReferenceType);
    EXPECT_NE(request->ReferenceType.get(), game.get());
    EXPECT_EQ(request->ReferenceType->InternalValue, "Zap");
    EXPECT_EQ(request->ReferenceType->LegacyValue, 9);
    EXPECT_EQ(game->InternalValue, "Game");
    EXPECT_EQ(game->VarnexGameType, "pvp");
    EXPECT_EQ(game->LegacyValue, 0);

    // As a root, the instance handed in is not filled either.
    const auto read = RootRead<ReferenceType>("0A 03 5A 61 70", game);
    EXPECT_NE(read.get(), game.get());
    EXPECT_EQ(read->InternalValue, "Zap");
    EXPECT_EQ(game->InternalValue, "Game");
}

}  // namespace
}  // namespace WireTest
