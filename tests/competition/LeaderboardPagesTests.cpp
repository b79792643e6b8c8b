// The lists the competition leaderboards share: placeholders, paging, the
// player's row, the play rule and the replies of an earlier opening.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "competition/leaderboards/LeaderboardPages.h"
#include "records/game/GameSideRecords.h"

namespace {

using Row = Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry;
using Pages = Zidavo::Client::LeaderboardPages<Row>;
using Zidavo::Client::LeaderboardRules;

// Drives the paging lists and the play rule with hand-built pages, sent in whichever order or
// state a server could return them. Pages come from Places, which builds its rows through R and
// puts user 7 at the place the test asks for, so one number decides whether the player is in a
// page. A list is opened first, then given its top and nearby pages, and further pages are applied
// after BeginLoad. A missing page is passed as nullopt, which differs from a page with no rows.
constexpr int32_t LeaderboardPagesMe = 7;

Pages::Entry R(int32_t user, int64_t rank, int64_t score = 100) {
    auto row = std::make_shared<Row>();
    row->UserId = user;
    row->Rank = rank;
    row->Score = score;
    return row;
}

// Rows of places first..last, users 100 + place (the player at `mine`).
Pages::Entries Places(int64_t first, int64_t last, int64_t mine = 0) {
    // Other rows get user 100 + place, so no generated row has the player's number 7. Places(1, 3,
    // 2) gives users 101, 7 and 103. The default of 0 for `mine` matches no place from 1 up, so
    // the page is without the player.
    Pages::Entries rows;
    for (int64_t rank = first; rank <= last; ++rank) rows.push_back(R(rank == mine ? LeaderboardPagesMe : static_cast<int32_t>(100 + rank), rank));
    return rows;
}

TEST(LeaderboardPages, PlaceholdersOfTheFirstView) {
    struct Case {
        const char* name;
        std::optional<Pages::Entries> top;
        std::optional<Pages::Entries> nearby;
        int32_t empty;
        bool showNearby;
    };
    // Six cells are to be filled. Two top rows and the load row leave 6 - 2 - 1 = 3; five, one and
    // three make nine, so the count stops at 0. A failed top page has no load row, so one nearby
    // row leaves 5.
    const std::vector<Case> cases = {
        {"two top rows: 6 - 2 - the load row", Places(1, 2), Pages::Entries{}, 3, true},
        {"five, the load row and three nearby", Places(1, 5), Places(19, 21, 20), 0, true},
        {"a failed top page: six", std::nullopt, std::nullopt, 6, true},
        {"a failed top page, one nearby row", std::nullopt, Places(20, 20, 20), 5, true},
        {"room of 3, the player second", Places(1, 3, 2), Places(1, 3, 2), 2, false},
    };
    for (const Case& c : cases) {
        // The top and nearby pages are separate replies, so the result must not depend on which
        // arrives first.
        for (const bool topFirst : {true, false}) {
            Pages pages;
            pages.Open();
            if (topFirst) pages.ApplyTop(c.top, LeaderboardPagesMe);
            pages.ApplyNearby(c.nearby, LeaderboardPagesMe);
            if (!topFirst) pages.ApplyTop(c.top, LeaderboardPagesMe);
            EXPECT_EQ(pages.EmptyCells(), c.empty) << c.name << (topFirst ? " (top first)" : " (nearby first)");
            EXPECT_EQ(pages.ShowNearbyUsers(), c.showNearby) << c.name;
        }
    }
    Pages room;
    room.Open();
    room.ApplyNearby(Places(1, 3, 2), LeaderboardPagesMe);
    room.ApplyTop(Places(1, 3, 2), LeaderboardPagesMe);
    EXPECT_TRUE(room.Nearby().empty()) << "the player is among the top rows: no nearby block";
    ASSERT_NE(room.DeviceUser(), nullptr);
    EXPECT_EQ(room.DeviceUser()->Rank, 2);
    EXPECT_FALSE(room.HasMoreNearby());
}

TEST(LeaderboardPages, FurtherPagesOfTenAndTheTails) {
    Pages pages;
    pages.Open();
    pages.ApplyTop(Places(1, 5), LeaderboardPagesMe);
    pages.ApplyNearby(Places(55, 57, 56), LeaderboardPagesMe);
    EXPECT_EQ(pages.TopTail(), 5);
    EXPECT_EQ(pages.NearbyTail(), 57) << "the nearby tail is the last row's place: the next page starts at 58";

    // BeginLoad claims the single loading slot and the next further page applied frees it, even
    // when that page is nullopt. This is why each page below is preceded by its own BeginLoad.
    ASSERT_TRUE(pages.BeginLoad());
    EXPECT_FALSE(pages.BeginLoad()) << "one further page at a time";
    pages.ApplyMoreTop(Places(6, 15), LeaderboardPagesMe);
    EXPECT_TRUE(pages.HasMoreEntries()) << "a page of ten keeps the list open";
    EXPECT_EQ(pages.TopTail(), 15);
    // Read just before the short page, so the later check measures only what ending the list adds.
    const int32_t before = pages.EmptyCells();

    ASSERT_TRUE(pages.BeginLoad());
    pages.ApplyMoreTop(Places(16, 24), LeaderboardPagesMe);
    EXPECT_FALSE(pages.HasMoreEntries()) << "nine rows end it";
    EXPECT_EQ(pages.EmptyCells(), before + 1) << "and add a placeholder";
    EXPECT_EQ(pages.Top().size(), 24u);

    ASSERT_TRUE(pages.BeginLoad());
    pages.ApplyMoreNearby(Places(58, 67), LeaderboardPagesMe);
    EXPECT_EQ(pages.NearbyTail(), 67);
    EXPECT_TRUE(pages.HasMoreNearby());
    ASSERT_TRUE(pages.BeginLoad());
    pages.ApplyMoreNearby(std::nullopt, LeaderboardPagesMe);
    EXPECT_TRUE(pages.HasMoreNearby()) << "a failed nearby page changes nothing but the loading mark";
    EXPECT_FALSE(pages.IsLoading());
    ASSERT_TRUE(pages.BeginLoad());
    pages.ApplyMoreTop(std::nullopt, LeaderboardPagesMe);
    EXPECT_FALSE(pages.HasMoreEntries()) << "a failed top page ends the list";
}

TEST(LeaderboardPages, ThePlayerFoundInAFurtherTopPageEndsTheNearbyBlock) {
    Pages pages;
    pages.Open();
    pages.ApplyTop(Places(1, 5), LeaderboardPagesMe);
    pages.ApplyNearby(Places(10, 14, 12), LeaderboardPagesMe);
    ASSERT_FALSE(pages.Nearby().empty());
    ASSERT_TRUE(pages.BeginLoad());
    // Place 12 is the player in this page too: rows 6 to 15 hold user 7 there, while the nearby
    // block already held places 10 to 14.
    pages.ApplyMoreTop(Places(6, 15, 12), LeaderboardPagesMe);
    EXPECT_FALSE(pages.ShowNearbyUsers());
    EXPECT_TRUE(pages.Nearby().empty());
    EXPECT_EQ(pages.DeviceUser()->Rank, 12);
}

TEST(LeaderboardPages, BadRepliesAndAnEarlierOpening) {
    Pages pages;
    const uint64_t first = pages.Open();
    // A repeated user and an empty row show once; the count of the page still moves the tail.
    Pages::Entries repeated = {R(1, 1), nullptr, R(1, 1), R(2, -3), R(3, int64_t{1} << 40)};
    // Five entries go in and three stay: the null and the second user 1 are dropped, while the
    // places -3 and 2^40 do not cost a row.
    pages.ApplyTop(repeated, LeaderboardPagesMe);
    EXPECT_EQ(pages.Top().size(), 3u);
    pages.ApplyNearby(Pages::Entries{R(9, int64_t{1} << 40)}, LeaderboardPagesMe);
    EXPECT_EQ(pages.NearbyTail(), INT32_MAX) << "a place beyond 32 bits is held, not wrapped";
    ASSERT_TRUE(pages.BeginLoad());
    const uint64_t second = pages.Open();
    EXPECT_FALSE(pages.IsCurrent(first)) << "replies of the earlier opening are dropped by their callers";
    EXPECT_TRUE(pages.IsCurrent(second));
    EXPECT_FALSE(pages.IsLoading()) << "a new opening may page again";
    EXPECT_TRUE(pages.Top().empty());
}

TEST(LeaderboardRules, PlayRuleAroundThePlayersPlace) {
    struct Case {
        int64_t rank;
        bool playable;
    };
    // With the player at 20, places 15 to 25 can be played: five away is in, six away (14 and 26)
    // is out.
    for (const Case& c : std::vector<Case>{{14, false}, {15, true}, {19, true}, {21, true}, {25, true}, {26, false}})
        EXPECT_EQ(LeaderboardRules::IsPlayable(100, c.rank, LeaderboardPagesMe, 20), c.playable) << c.rank;
    EXPECT_FALSE(LeaderboardRules::IsPlayable(LeaderboardPagesMe, 20, LeaderboardPagesMe, 20)) << "not the player's own row";
    // The player's place is 3 here, so -1 is only four away. The row is refused for its missing
    // place, not for its distance.
    EXPECT_FALSE(LeaderboardRules::IsPlayable(100, -1, LeaderboardPagesMe, 3)) << "a row without a place";
}

}  // namespace
