// Event record rules: content folders and marquees.

#include <gtest/gtest.h>

#include <unordered_set>

#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/events/ContentRecords.h"
#include "records/events/EventRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/social/SuggestedUsersCacheClock.h"

namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;

// Checks which texts are accepted as one folder name and when a marquee shows its remaining time.
TEST(ContentItems, OnlyASinglePathComponentIsASafeFolderName) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"SpringEvent2026", true}, {"dice skins v2", true}, {"ünïcode", true}, {"a.b", true}, {"...", true},
        {"", false},  {".", false},  {"..", false},  {"../x", false}, {"a/b", false}, {"a\\b", false},
        {"/abs", false}, {"C:", false}, {"x\ny", false}, {"tab\t", false},
    };
    // Only the exact names "." and ".." are refused for their dots, so "..." and "a.b" pass.
    // Separators of either style, a colon and control characters are refused wherever they stand.
    for (const auto& c : cases) EXPECT_EQ(ContentItem::IsSafeFolderName(c.name), c.safe) << c.name;
    // The explicit length keeps the zero byte inside the string; built from the literal alone it
    // would end after "a".
    EXPECT_FALSE(ContentItem::IsSafeFolderName(std::string("a\0b", 3)));

    ContentItem item;
    EXPECT_FALSE(item.HasSafeFolderName());  // absent
    // Assigning a name checks nothing, so the question has to be asked before the text becomes
    // part of a path.
    item.Item = "../../Library/Preferences";  // the record holds any text the server sent
    EXPECT_FALSE(item.HasSafeFolderName());
    item.Item = "Halloween";
    EXPECT_TRUE(item.HasSafeFolderName());
}

TEST(Marquees, ShowTimeLeftOnlyWhileRunningAndNotHidden) {
    const DateTime now(2026, 5, 5, 10, 0, 0);
    MarqueeModel marquee;
    marquee.EndTime = DateTime(2026, 5, 5, 11, 0, 0);
    EXPECT_TRUE(marquee.ShowsTimeLeft(now));
    // The end is exclusive: at EndTime itself no time is left to show.
    EXPECT_FALSE(marquee.ShowsTimeLeft(marquee.EndTime));
    // The flag wins even with an hour left.
    marquee.HideDuration = true;
    EXPECT_FALSE(marquee.ShowsTimeLeft(now));
    MarqueeDto dto;
    dto.EndTime = DateTime(2026, 5, 5, 9, 0, 0);
    EXPECT_FALSE(dto.ShowsTimeLeft(now));
}

}  // namespace
