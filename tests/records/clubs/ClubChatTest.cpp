// Club records: chat messages.

#include <gtest/gtest.h>

#include "records/clubs/ClubRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "records/progress/AlbumRecords.h"
#include "records/progress/StatisticsRecords.h"

namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::MakeMap;

// Compares chat messages by pointer operator, by Equals and by hash: the time stamp and the player
// decide, while the text and the kind of the time do not. The last part checks that a new club
// starts with an empty inventory of its own.
TEST(ClubChat, SamePlayerAtTheSameInstantIsTheSameMessage) {
    using Duvevoze::Common::Modules::ClubChat::ClubChatDto;
    auto a = Make<ClubChatDto>();
    a->TimeStamp = DateTime(2026, 2, 2, 10, 0, 0, 0, DateTimeKind::Utc);
    a->PlayerId = 7;
    a->Message = "hi";
    auto b = Make<ClubChatDto>();
    b->TimeStamp = DateTime(2026, 2, 2, 10, 0, 0, 0, DateTimeKind::Local);  // the kind is not compared
    b->PlayerId = 7;
    b->Message = "something else";
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    b->PlayerId = 8;
    EXPECT_FALSE(a == b);
    b->PlayerId = 7;
    // A single tick of difference is enough, so time stamps are compared without rounding.
    b->TimeStamp = b->TimeStamp + TimeSpan::FromTicks(1);
    EXPECT_FALSE(a == b);

    const Ptr<ClubChatDto> none;
    // The operator accepts null on either side: one null is unequal, two nulls are equal.
    EXPECT_FALSE(a == none);
    EXPECT_FALSE(none == a);
    EXPECT_TRUE(none == Ptr<ClubChatDto>());
    // The cast chooses between the overloads for ClubChatDto and for Record; a bare nullptr would
    // fit both.
    EXPECT_FALSE(a->Equals(static_cast<const ClubChatDto*>(nullptr)));
    const Duvevoze::Common::Modules::Clubs::ClubMemberDto notAChat;
    // The Record overload checks the run-time type, so another kind of record is simply unequal.
    EXPECT_FALSE(a->Equals(static_cast<const RecordModel::Record*>(&notAChat)));
    EXPECT_TRUE(a->Equals(static_cast<const RecordModel::Record*>(a.get())));

    const Duvevoze::Common::Modules::Clubs::ClubDto club;
    ASSERT_TRUE(club.Inventory);
    ASSERT_TRUE(club.Inventory->Images);
    EXPECT_TRUE(club.Inventory->Images->empty());
    EXPECT_NE(club.Inventory, Duvevoze::Common::Modules::Clubs::ClubDto().Inventory);
}

}  // namespace
