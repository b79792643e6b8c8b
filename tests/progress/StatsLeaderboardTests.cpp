// The XP leaderboard: the first load, the windows of global paging, the
// nearby section and its paging, the placeholders, the buddies tab and the
// tab colours, with the server's replies scripted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "progress/stats/StatsLeaderboardViewModel.h"
#include "tests/progress/LeaderboardFixture.h"
#include "services/serialization/Errors.h"

namespace Zidavo::Client {
namespace {

using namespace Zidavo::Client::Testing;

// Drives the leaderboard screen through whole visits by activating its object, answering the page
// requests it queues and reading back its lists, tails and flags. Open starts the first load,
// which queues the top page and then the nearby page, and Answer and Fail use up that queue from
// the front. A test therefore has to settle those two, in that order, before a reply can reach a
// later paging request. Buddy replies wait in a queue of their own. Deactivating the object and
// opening it again begins a new visit on the same screen.
class LeaderboardTest : public ::testing::Test {
protected:
    void Open(bool connected = false) {
        // Set before activation, because activation itself starts the first load, and with a
        // connection that load asks for the buddies too.
        screen->connected = connected;
        object.SetActive(true);
    }
    // Answers the oldest page request.
    void Answer(RecordModel::Ptr<LeaderboardUserInfoResponse> page) {
        // A failed assertion leaves this helper but not the calling test, which goes on with its
        // next line.
        ASSERT_FALSE(screen->pages.empty());
        // The handler is moved out and its slot removed before it runs, so a request it makes
        // joins a queue that no longer holds the one being answered.
        auto reply = std::move(screen->pages.front());
        screen->pages.pop_front();
        reply(nullptr, std::move(page));
    }
    // Takes from the same queue as Answer, so the two can be mixed, as when the top page fails and
    // the nearby one arrives. The handler gets an error and a null page.
    void Fail() {
        ASSERT_FALSE(screen->pages.empty());
        auto reply = std::move(screen->pages.front());
        screen->pages.pop_front();
        reply(Duvevoze::Common::Errors::General::InternalServerError(), nullptr);
    }
    std::size_t Placeholders() const { return screen->EmptyGlobalCells().size(); }

    // Declared ahead of the object and the screen, which live in it.
    Engine::World world;
    // The object is switched off before the screen is added to it, so the first load waits for
    // Open and a test can change the screen's settings beforehand.
    Engine::GameObject& object = [this]() -> Engine::GameObject& {
        auto& o = world.CreateObject("Leaderboard");
        o.SetActive(false);
        return o;
    }();
    ScriptedLeaderboard* screen = &object.AddComponent<ScriptedLeaderboard>();
};

TEST_F(LeaderboardTest, NothingIsAskedBeforeTheLeaderboardsAreOpened) {
    // The connection is on, so a missing connection cannot be the reason that nothing is asked.
    screen->opened = false;
    Open(true);
    EXPECT_TRUE(screen->asked.empty());
}

TEST_F(LeaderboardTest, TheFirstLoadAsksTheTopFiveTheNearbyWindowAndTheBuddies) {
    Open(true);
    ASSERT_EQ(screen->asked.size(), 3u);
    EXPECT_EQ(screen->asked[0].Kind, "global");
    EXPECT_EQ(screen->asked[0].Behavior, LoadBehavior::Top);
    EXPECT_EQ(screen->asked[0].Start, 1);
    EXPECT_EQ(screen->asked[0].PageSize, 5);
    EXPECT_EQ(screen->asked[1].Kind, "nearby");
    EXPECT_EQ(screen->asked[1].Behavior, LoadBehavior::None);
    // The nearby request is centred on a user, so its start carries the player's id, where the
    // global request above carries a rank.
    EXPECT_EQ(screen->asked[1].Start, Me);
    EXPECT_EQ(screen->asked[1].PageSize, 5);
    EXPECT_EQ(screen->asked[2].Kind, "buddies");
    EXPECT_EQ(screen->FirstLoadsOut(), 3);
}

TEST_F(LeaderboardTest, GlobalPagingWalksFixedWindows) {
    Open();
    Answer(Page(1, 5));
    // The nearby tail ends at 42 while the global tail stays at 5: the two lists page
    // independently of each other.
    Answer(Page(38, 42, 40));
    EXPECT_EQ(screen->GlobalTailIndex(), 5);
    EXPECT_EQ(screen->NearbyTailIndex(), 42);
    EXPECT_FALSE(screen->CanLoadPreviousGlobal());
    struct Step {
        const char* what;
        bool forward;
        int64_t askedStart;
        int32_t askedSize;
        int64_t from, to;  // the window answered
        int32_t tail;
        bool canGoBack;
    };
    // Going forward asks for 20 rows from the tail plus one, so tail 25 asks from 26. Going back
    // steps to the window before: 26 to 45 gives 6 to 25. Before 6 to 25 lies the opening window,
    // which holds five rows, so the request is (1, 5) and not another 20. The last step shows that
    // walking forward again from there gives the same windows.
    const Step steps[] = {
        {"5 -> 6..25", true, 6, 20, 6, 25, 25, true},
        {"25 -> 26..45", true, 26, 20, 26, 45, 45, true},
        {"back from 26..45 asks (6, 20)", false, 6, 20, 6, 25, 25, true},
        {"back from 6..25 asks (1, 5)", false, 1, 5, 1, 5, 5, false},
        {"5 -> 6..25 again", true, 6, 20, 6, 25, 25, true},
    };
    for (const Step& step : steps) {
        // Cleared so that asked[0] is this step's own request.
        screen->asked.clear();
        if (step.forward) screen->LoadMoreGlobal();
        else screen->LoadPreviousGlobal();
        ASSERT_EQ(screen->asked.size(), 1u) << step.what;
        EXPECT_EQ(screen->asked[0].Behavior, LoadBehavior::None) << step.what;
        EXPECT_EQ(screen->asked[0].Start, step.askedStart) << step.what;
        EXPECT_EQ(screen->asked[0].PageSize, step.askedSize) << step.what;
        Answer(Page(step.from, step.to));
        EXPECT_EQ(screen->GlobalTailIndex(), step.tail) << step.what;
        EXPECT_EQ(screen->CanLoadPreviousGlobal(), step.canGoBack) << step.what;
        // The first entry has the window's first rank, so a new page replaces the one shown
        // instead of being added to it.
        ASSERT_FALSE(screen->GlobalEntries().empty()) << step.what;
        EXPECT_EQ(screen->GlobalEntries().front()->Rank, step.from) << step.what;
        // Holds for the step back to 1 to 5 as well, since each reply in the table is as long as
        // the page that was asked for.
        EXPECT_TRUE(screen->HasMoreGlobal()) << step.what;
    }
}

TEST_F(LeaderboardTest, CanLoadPreviousIsFalseUpToRankSix) {
    Open();
    Answer(Page(1, 5));
    // A page that ends before it starts has no rows, so the nearby section stays empty here.
    Answer(Page(1, 0));
    screen->LoadMoreGlobal();
    Answer(Page(6, 6));  // one row: the window ends at rank 6
    // Tail 6 is the highest at which going back is still refused; the walk above shows it allowed
    // at 25.
    EXPECT_EQ(screen->GlobalTailIndex(), 6);
    EXPECT_FALSE(screen->CanLoadPreviousGlobal());
}

TEST_F(LeaderboardTest, AFullPageKeepsMoreAndAShortOneHidesItWithAPlaceholder) {
    Open();
    Answer(Page(1, 5));
    Answer(Page(38, 42));
    screen->LoadMoreGlobal();
    Answer(Page(6, 25));
    EXPECT_TRUE(screen->HasMoreGlobal());
    // The count is compared with the one before the short page, so the check concerns the single
    // row that replaces the "more" row, whatever number of placeholders came before.
    const std::size_t before = Placeholders();
    screen->LoadMoreGlobal();
    Answer(Page(26, 44));  // 19 rows
    EXPECT_FALSE(screen->HasMoreGlobal());
    EXPECT_EQ(Placeholders(), before + 1);
}

TEST_F(LeaderboardTest, PlaceholdersFillSevenRows) {
    struct Case {
        const char* what;
        bool top;         // the top reply arrives (else it fails)
        int64_t topRows;
        int64_t nearbyRows;
        std::size_t placeholders;
    };
    // The count is 7 less the top rows, the "more" row and the nearby rows, and it stops at zero.
    // Three on top, the "more" row and two nearby make six, which leaves one. Five, one and five
    // make eleven, which leaves none. A failed top request brings no "more" row, so the full seven
    // remain.
    const Case cases[] = {
        {"a failed top request and no nearby: seven", false, 0, 0, 7},
        {"five on top with the more row: one", true, 5, 0, 1},
        {"three on top, more row, two nearby: one", true, 3, 2, 1},
        {"five on top, more row, five nearby: none", true, 5, 5, 0},
    };
    for (const Case& c : cases) {
        // The cases share one screen. Switching it off and on starts a new visit, and the queue is
        // emptied in between so that Answer cannot pick up a request from the case before.
        object.SetActive(false);
        screen->pages.clear();
        Open();
        if (c.top) Answer(Page(1, c.topRows));
        else Fail();
        // Two rows become 40 to 41, and none becomes 40 to 39, an empty page.
        Answer(Page(40, 40 + c.nearbyRows - 1));
        EXPECT_EQ(Placeholders(), c.placeholders) << c.what;
    }
}

TEST_F(LeaderboardTest, AFailedTopRequestAloneShowsSevenPlaceholdersOrSixWithTheMoreRow) {
    Open();
    Fail();
    // Seven are already there while the nearby request is still out, and its failure below does
    // not change the count.
    EXPECT_EQ(Placeholders(), 7u);
    Fail();  // the nearby request too
    EXPECT_EQ(Placeholders(), 7u);
    // A top reply arriving empty still brings the "more" row.
    object.SetActive(false);
    Open();
    // Unlike a failure, an empty reply counts as an answer: the "more" row takes one of the seven
    // places and six are left.
    Answer(Page(1, 0));
    EXPECT_EQ(Placeholders(), 6u);
}

TEST_F(LeaderboardTest, APageHoldingThePlayerHidesTheNearbySection) {
    Open();
    Answer(Page(1, 5));
    Answer(Page(8, 12, 10));
    ASSERT_TRUE(screen->DeviceUser());
    // The player's entry comes from the nearby page, which marks rank 10 as theirs.
    EXPECT_EQ(screen->DeviceUser()->Rank, 10);
    EXPECT_TRUE(screen->ShowNearbyUsers());
    EXPECT_TRUE(screen->HasMoreNearby());
    screen->LoadMoreGlobal();
    // Ranks 6 to 25 include the player at 10, so the section goes away together with its own
    // paging.
    Answer(Page(6, 25, 10));
    EXPECT_FALSE(screen->ShowNearbyUsers());
    EXPECT_FALSE(screen->HasMoreNearby());
    // Until the next visit.
    object.SetActive(false);
    // Nothing has been answered in the new visit when these checks run, so the player's entry can
    // only come from the visit before, while the lists and the hidden section have been reset.
    Open();
    EXPECT_TRUE(screen->ShowNearbyUsers());
    EXPECT_TRUE(screen->GlobalEntries().empty());
    ASSERT_TRUE(screen->DeviceUser()) << "the player's entry survives the reset";
}

TEST_F(LeaderboardTest, NearbyPagingAppendsOnePageAtATime) {
    Open();
    Answer(Page(1, 5));
    Answer(Page(38, 42, 40));
    screen->asked.clear();
    screen->LoadMoreNearby();
    screen->LoadMoreNearby();  // a second tap while the page is out
    ASSERT_EQ(screen->asked.size(), 1u);
    // The next nearby page starts after tail 42 and asks for 20 rows, although the first nearby
    // page had five.
    EXPECT_EQ(screen->asked[0].Start, 43);
    EXPECT_EQ(screen->asked[0].PageSize, 20);
    Answer(Page(43, 62));
    // Unlike global paging, the rows are added: 5 + 20 = 25.
    EXPECT_EQ(screen->NearbyEntries().size(), 25u);
    EXPECT_EQ(screen->NearbyTailIndex(), 62);
    EXPECT_TRUE(screen->HasMoreNearby());
    screen->LoadMoreNearby();
    // Ranks 63 to 70 are eight rows where 20 were asked for, which ends the paging.
    Answer(Page(63, 70));
    EXPECT_FALSE(screen->HasMoreNearby());
}

TEST_F(LeaderboardTest, ASecondGlobalTapWhileAPageIsOutIsIgnored) {
    Open();
    Answer(Page(1, 5));
    Answer(Page(38, 42));
    screen->asked.clear();
    screen->LoadMoreGlobal();
    screen->LoadMoreGlobal();
    screen->LoadPreviousGlobal();
    EXPECT_EQ(screen->asked.size(), 1u);
    EXPECT_TRUE(screen->IsLoading());
    // The failure has to clear the loading mark as well, or the list would go on counting as
    // loading with no request out.
    Fail();
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_EQ(screen->GlobalTailIndex(), 5) << "a failed page changes nothing";
}

TEST_F(LeaderboardTest, WithoutTheSocialNetworkTheBuddiesTabShowsSevenPlaceholders) {
    Open(false);
    Answer(Page(1, 5));
    Answer(Page(38, 42));
    // Checked before the tab is even opened: with no buddy entries, the seven rows are filled by
    // placeholders alone.
    EXPECT_EQ(screen->EmptyBuddyCells().size(), 7u);
    screen->ToggleBuddyList();
    EXPECT_TRUE(screen->BuddiesEntries().empty());
}

TEST_F(LeaderboardTest, TheBuddiesReplyFillsItsTabAndAConnectionReloadsIt) {
    Open(true);
    auto buddies = std::make_shared<BuddiesLeaderboardUserInfoResponse>();
    buddies->Leaderboard = RecordModel::MakeList<RecordModel::Ptr<LeaderboardUserInfoEntry>>();
    buddies->Leaderboard->push_back(Entry(1, Me));
    buddies->Leaderboard->push_back(Entry(2));
    // Buddy replies have their own queue, so the top and nearby requests can stay unanswered
    // throughout this test.
    screen->buddyReplies.front()(nullptr, buddies);
    screen->buddyReplies.pop_front();
    EXPECT_EQ(screen->BuddiesEntries().size(), 2u);
    EXPECT_EQ(screen->EmptyBuddyCells().size(), 5u);
    // As the tab's two lists bind them.
    for (const auto& [name, count] : {std::pair<const char*, std::size_t>{"BuddiesEntries", 2}, {"EmptyBuddyCells", 5}}) {
        const Engine::PropertyInfo* property = screen->GetType().FindProperty(name);
        ASSERT_TRUE(property) << name;
        const auto rows = property->Get(*screen).TryAs<std::vector<Engine::Value>>();
        ASSERT_TRUE(rows) << name;
        EXPECT_EQ(rows->size(), count) << name;
    }
    screen->ReloadBuddies();
    // The old rows disappear as soon as the reload starts, not when its reply arrives.
    EXPECT_TRUE(screen->BuddiesEntries().empty());
    EXPECT_TRUE(screen->IsLoading());
    ASSERT_EQ(screen->buddyReplies.size(), 1u);
    screen->buddyReplies.front()(nullptr, buddies);
    // The first load's two page requests are still out here, so the loading mark on this tab does
    // not wait for them.
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_EQ(screen->BuddiesEntries().size(), 2u);
}

TEST_F(LeaderboardTest, TheTabColoursSwapOnEachToggle) {
    // Colour channels run from 0 to 1, hence the division by 255.
    const Engine::Color active{46 / 255.0f, 101 / 255.0f, 138 / 255.0f, 1.0f};
    const Engine::Color inactive{240 / 255.0f, 231 / 255.0f, 231 / 255.0f, 1.0f};
    // As the tabs' texts bind them.
    const auto bound = [this](const char* name) {
        const Engine::PropertyInfo* property = screen->GetType().FindProperty(name);
        // A missing property, or one that is not a colour, gives no value, so the comparison fails
        // instead of the test reading through a null pointer.
        return property ? property->Get(*screen).TryAs<Engine::Color>() : std::nullopt;
    };
    // No reply is given in this test: the colours follow the selected tab and not the loaded data.
    Open();
    EXPECT_EQ(bound("GlobalListTextColor"), active);
    EXPECT_EQ(bound("BuddyListTextColor"), inactive);
    screen->ToggleBuddyList();
    EXPECT_FALSE(screen->IsGlobalList());
    EXPECT_EQ(bound("GlobalListTextColor"), inactive);
    EXPECT_EQ(bound("BuddyListTextColor"), active);
    screen->ToggleGlobalList();
    EXPECT_EQ(bound("GlobalListTextColor"), active);
    EXPECT_EQ(bound("BuddyListTextColor"), inactive);
}

}  // namespace
}  // namespace Zidavo::Client
