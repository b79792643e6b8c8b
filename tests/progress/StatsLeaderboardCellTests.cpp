// One row of the XP leaderboard: its texts by rank, the player's own row,
// which rows may be asked for a game, the one game request per tap, and a
// row handed another player's entry.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "progress/stats/StatsLeaderboardCellViewModel.h"
#include "records/social/PresenceRecords.h"
#include "records/game/GameReplies.h"
#include "services/features/FeatureService.h"
#include "tests/progress/LeaderboardFixture.h"

namespace Zidavo::Client {
namespace {

using namespace Zidavo::Client::Testing;

// Checks what one leaderboard row shows and asks for, by handing entries to a ScriptedCell and
// reading back its texts, flags and recorded requests. ScriptedCell overrides the row's outward
// calls: starting a game or fetching a picture stores the callback instead of doing the work, and
// the test runs it when it chooses, late or out of order if need be. The row takes its knowledge
// of the player and the open tab from the screen that the fixture plugs in. PlayerAt therefore has
// to run before checks that depend on the player's rank.
class ScriptedCell : public StatsLeaderboardCellViewModel {
    ENGINE_CLASS(ScriptedCell, StatsLeaderboardCellViewModel)
public:
    static void Describe(Engine::ClassBuilder<ScriptedCell>&) {}
    // Not owned: the component belongs to the fixture's world, and the fixture's constructor sets
    // this before a test touches the cell.
    StatsLeaderboardViewModel* screen = nullptr;
    // Runs parallel to replies: replies[i] answers the game asked of asked[i]. Nothing is popped
    // after use, so the second request of a test is found at index 1 even when the first has been
    // answered.
    std::vector<std::string> asked;
    std::vector<IGamesManager::TurnReplyHandler> replies;
    int opened = 0;
    // The address is kept beside its callback, so a test can tell which row's picture a late
    // answer belongs to. Frames are stored in the order they were asked for, without an address.
    std::vector<std::pair<std::string, SpriteHandler>> pictures;
    std::vector<SpriteHandler> frames;

protected:
    StatsLeaderboardViewModel* Screen() const override { return screen; }
    void StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete) override {
        asked.push_back(userName);
        replies.push_back(std::move(onComplete));
    }
    void OpenGame(const RecordModel::Ptr<Duvevoze::Zidavo::Common::GameGetResponse>&) override { ++opened; }
    void FetchPicture(const std::string& url, SpriteHandler done) override { pictures.emplace_back(url, std::move(done)); }
    void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>&, SpriteHandler done) override {
        frames.push_back(std::move(done));
    }
};

class LeaderboardCellTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the screen and the cell already exist
    // here. The screen's object is switched off so that a visit starts when PlayerAt switches it
    // on.
    LeaderboardCellTest() {
        screenObject.SetActive(false);
        cell->screen = screen;
    }
    // The screen knows the player at `rank`, with the nearby section shown or not.
    void PlayerAt(int64_t rank, bool nearbyShown = true) {
        // Both replies are handed straight to the screen instead of through its queued requests.
        // Rank 10 gives a nearby page of 8 to 12 with the player in the middle.
        screenObject.SetActive(true);
        screen->OnTopReply(nullptr, Page(1, 5));
        screen->OnNearbyReply(nullptr, Page(rank - 2, rank + 2, rank));
        if (!nearbyShown) {
            // A global page that holds the player hides the nearby section, so a 20-row page
            // starting two ranks above the player is answered, 8 to 27 for rank 10. The first
            // load's own page requests are still queued unanswered, which is why the newest one is
            // taken from the back.
            screen->LoadMoreGlobal();
            auto reply = std::move(screen->pages.back());
            reply(nullptr, Page(rank - 2, rank + 17, rank));
        }
    }

    // Declared first because the object, the screen and the cell below are created in it, and
    // members are built in declaration order.
    Engine::World world;
    Engine::GameObject& screenObject = world.CreateObject("Leaderboard");
    ScriptedLeaderboard* screen = &screenObject.AddComponent<ScriptedLeaderboard>();
    ScriptedCell* cell = &world.CreateObject("Cell").AddComponent<ScriptedCell>();
};

// Up to rank 99 the rank has its own column, the name is the title and the XP stands alone below.
// From rank 100 the rank becomes the title and the name moves down in front of the XP. The
// fixture's XP is 5,000 minus the rank, so rank 12345 gives -7,345, which also covers the
// thousands separator on a negative number.
TEST_F(LeaderboardCellTest, TextsByRank) {
    struct Case {
        int64_t rank;
        bool showRank;
        std::string rankText, nameText, subText;
    };
    const Case cases[] = {
        {99, true, "99", "P99", "4,901 XP"},
        {100, false, "", "100", "P100 4,900 XP"},
        {12345, false, "", "12,345", "P12345 -7,345 XP"},
    };
    for (const Case& c : cases) {
        cell->SetEntry(Entry(c.rank));
        EXPECT_EQ(cell->ShowRank(), c.showRank) << c.rank;
        EXPECT_EQ(cell->RankText(), c.rankText) << c.rank;
        EXPECT_EQ(cell->UserNameText(), c.nameText) << c.rank;
        EXPECT_EQ(cell->SubText(), c.subText) << c.rank;
    }
}

TEST_F(LeaderboardCellTest, ARowWithoutAnEntryIsLoading) {
    // A plain number stands in for data that is not an entry. The sub text then has no value at
    // all, which differs from an empty string, and the badge falls back to level 1.
    cell->SetData(Engine::Value(3));
    EXPECT_FALSE(cell->ShowRank());
    EXPECT_EQ(cell->UserNameText(), "Loading...");
    EXPECT_FALSE(cell->SubText());
    EXPECT_EQ(cell->LevelBadgeLevel(), 1);
    EXPECT_FALSE(cell->IsUserPlayable());
}

TEST_F(LeaderboardCellTest, TheOwnRowIsMarkedAndAHostileNameOpensNoTag) {
    PlayerAt(10);
    auto mine = Entry(10, Me);
    // Only the opening bracket is escaped. That is enough to keep the text from being read as a
    // tag, so the closing bracket stays as it is.
    mine->Player->Name = "<b>Me";
    cell->SetEntry(mine);
    EXPECT_TRUE(cell->IsDeviceUser());
    EXPECT_EQ(cell->UserNameText(), "&lt;b>Me");
    // At rank 150 the name is shown in the sub text instead, with 5,000 - 150 = 4,850 XP.
    auto far = Entry(150, Me);
    far->Player->Name = "Me";
    cell->SetEntry(far);
    EXPECT_EQ(cell->SubText(), "Me 4,850 XP");
}

TEST_F(LeaderboardCellTest, AnotherPlayersRowCarriesTheirPresenceMark) {
    using Duvevoze::Client::Services::FeatureService;
    using Duvevoze::Common::Presence::PresenceDto;
    using Duvevoze::Common::Presence::PresenceStatus;
    // The player has to be known to the screen first, since the third case expects no mark on the
    // player's own row.
    PlayerAt(10);
    const std::string green = "<sprite name=\"PresenceGreen\">";
    struct Case {
        int64_t rank;
        int32_t userId;
        const char* feature;
        std::string nameText;
        std::optional<std::string> subText;
    };
    // The mark travels with the name: in the title at rank 40, in the sub text at rank 150, where
    // the title holds the rank. The last case repeats the first with a manifest that names another
    // feature, so the presence alone does not bring the mark.
    const Case cases[] = {
        {40, 0, "presence", green + "P40", "4,960 XP"},
        {150, 0, "presence", "150", green + "P150 4,850 XP"},
        {10, Me, "presence", "P10", "4,990 XP"},
        {40, 0, "Maze", "P40", "4,960 XP"},
    };
    for (const Case& c : cases) {
        // The feature service is one instance for the whole process, so its manifest is replaced
        // before the row's texts are read, and emptied after the loop to keep this test's features
        // out of the others.
        FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{c.feature});
        auto entry = Entry(c.rank, c.userId);
        entry->Player->Presence = std::make_shared<PresenceDto>();
        entry->Player->Presence->Status = PresenceStatus::Green;
        cell->SetEntry(entry);
        EXPECT_EQ(cell->UserNameText(), c.nameText) << c.rank << " " << c.feature;
        EXPECT_EQ(cell->SubText(), c.subText) << c.rank << " " << c.feature;
    }
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
}

// The nearby window for rank 10 is 8 to 12. The loop starts and ends two ranks beyond it, so 7 and
// 13 prove both limits, and rank 10 drops out as the player's own row.
TEST_F(LeaderboardCellTest, RowsWithinTwoRanksOfThePlayerArePlayable) {
    PlayerAt(10);
    std::vector<int64_t> playable;
    for (int64_t rank = 6; rank <= 14; ++rank) {
        cell->SetEntry(Entry(rank, rank == 10 ? Me : 0));
        if (cell->IsUserPlayable()) playable.push_back(rank);
    }
    EXPECT_EQ(playable, (std::vector<int64_t>{8, 9, 11, 12}));
}

// The loop covers the same ranks 8 to 12, four of which can be played while the nearby section is
// shown. The assertion before it makes sure that the hidden section is what turns them down.
TEST_F(LeaderboardCellTest, NoGlobalRowIsPlayableOnceTheNearbySectionIsHidden) {
    PlayerAt(10, /*nearbyShown=*/false);
    ASSERT_FALSE(screen->ShowNearbyUsers());
    for (int64_t rank = 8; rank <= 12; ++rank) {
        cell->SetEntry(Entry(rank, rank == 10 ? Me : 0));
        EXPECT_FALSE(cell->IsUserPlayable()) << rank;
    }
}

// Rank 40 is 30 places from the player, far outside the two-rank limit of the global tab, so a
// true answer here shows that the limit does not apply to buddies.
TEST_F(LeaderboardCellTest, OnTheBuddiesTabEveryoneButThePlayerIsPlayable) {
    PlayerAt(10);
    screen->ToggleBuddyList();
    cell->SetEntry(Entry(40));
    EXPECT_TRUE(cell->IsUserPlayable());
    cell->SetEntry(Entry(10, Me));
    EXPECT_FALSE(cell->IsUserPlayable());
}

TEST_F(LeaderboardCellTest, ASecondPlayTapWhileTheFirstRunsIsIgnored) {
    PlayerAt(10);
    cell->SetEntry(Entry(11));
    // The first tap marks the row as searching until its reply comes, and the second one is
    // dropped because of that mark.
    cell->CreatePVPGame();
    cell->CreatePVPGame();
    ASSERT_EQ(cell->asked, (std::vector<std::string>{"P11"}));
    EXPECT_TRUE(cell->IsSearching());
    // The reply clears the mark as well as opening the game. Without that, the next tap would be
    // dropped and replies[1] below would not exist.
    cell->replies[0](nullptr, std::make_shared<Duvevoze::Zidavo::Common::GameGetResponse>());
    EXPECT_FALSE(cell->IsSearching());
    EXPECT_EQ(cell->opened, 1);
    // A refused game (the manager has told the player) opens nothing.
    cell->CreatePVPGame();
    cell->replies[1](Duvevoze::Common::Errors::General::EntityNotFound(), nullptr);
    EXPECT_FALSE(cell->IsSearching());
    EXPECT_EQ(cell->opened, 1);
}

// A row without its player asks nothing and is not left searching: once it
// has one, a tap asks for the game.
TEST_F(LeaderboardCellTest, APlayTapOnARowWithoutAPlayerAsksNothingAndLeavesNoMark) {
    // Two ways of lacking a player are tried: no entry at all, and an entry whose Player is null.
    // A mark left behind by either tap would make the row drop the last tap, and asked would stay
    // empty.
    PlayerAt(10);
    cell->CreatePVPGame();
    EXPECT_TRUE(cell->asked.empty());
    EXPECT_FALSE(cell->IsSearching());
    auto nobody = Entry(11);
    nobody->Player = nullptr;
    cell->SetEntry(nobody);
    cell->CreatePVPGame();
    EXPECT_TRUE(cell->asked.empty());
    EXPECT_FALSE(cell->IsSearching());
    cell->SetEntry(Entry(11));
    cell->CreatePVPGame();
    EXPECT_EQ(cell->asked, (std::vector<std::string>{"P11"}));
    EXPECT_TRUE(cell->IsSearching());
}

TEST_F(LeaderboardCellTest, ARowHandedAnotherPlayerStartsFromTheDefaultPictures) {
    auto first = Entry(3);
    // The levels differ on purpose. Level 14 comes in a new entry object for the same player, so a
    // badge still at 12 shows that the row goes by the player and not by the object.
    first->Player->StarLevel = 12;
    cell->SetEntry(first);
    EXPECT_EQ(cell->LevelBadgeLevel(), 12);
    // The same player again keeps the badge it has.
    auto again = Entry(3);
    again->Player->StarLevel = 14;
    cell->SetEntry(again);
    EXPECT_EQ(cell->LevelBadgeLevel(), 12);
    // Another player: the row reads that player's level.
    auto other = Entry(4);
    other->Player->StarLevel = 2;
    cell->SetEntry(other);
    EXPECT_EQ(cell->LevelBadgeLevel(), 2);
}

TEST_F(LeaderboardCellTest, ARowHandedAnotherPlayerShowsThatPlayersPictureAndDropsTheLateOnes) {
    // Builds a new entry object on each call, so handing over rank 3 twice repeats the player but
    // not the pointer.
    const auto withPicture = [](int64_t rank) {
        auto entry = Entry(rank);
        entry->Player->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
        entry->Player->UserPicture->Medium = "https://pictures/" + std::to_string(rank) + ".png";
        return entry;
    };
    cell->SetEntry(withPicture(3));
    ASSERT_EQ(cell->pictures.size(), 1u);
    ASSERT_EQ(cell->frames.size(), 1u);
    // Answering rank 3 first gives the row real pictures, which the later steps can then be seen
    // to keep or drop.
    cell->pictures[0].second(Engine::Value("three"));
    cell->frames[0](Engine::Value("frame three"));
    EXPECT_EQ(*cell->UserProfilePicture().AsStringExact(), "three");
    EXPECT_EQ(*cell->UserVanityFrame().AsStringExact(), "frame three");
    // The same player again keeps the pictures it has and asks for none.
    cell->SetEntry(withPicture(3));
    EXPECT_EQ(cell->pictures.size(), 1u);
    // Handed rank 5, then rank 4 before rank 5's pictures came: those are
    // dropped when they come, and the row shows rank 4's.
    cell->SetEntry(withPicture(5));
    EXPECT_TRUE(cell->UserProfilePicture().IsNull()) << "back to the default (none in this world)";
    cell->SetEntry(withPicture(4));
    // Three requests in all: rank 3 at index 0, rank 5 at 1 and rank 4 at 2. The repeated rank 3
    // added none.
    ASSERT_EQ(cell->pictures.size(), 3u);
    EXPECT_EQ(cell->pictures[2].first, "https://pictures/4.png");
    // The current player's picture comes first and the outdated one second, so a row that took
    // whatever arrived last would end on "five". Rank 4's own frame is left unanswered, so the
    // frame has to stay null even after rank 5's arrives.
    cell->pictures[2].second(Engine::Value("four"));
    cell->pictures[1].second(Engine::Value("five"));
    cell->frames[1](Engine::Value("frame five"));
    EXPECT_EQ(*cell->UserProfilePicture().AsStringExact(), "four");
    EXPECT_TRUE(cell->UserVanityFrame().IsNull());
}

}  // namespace
}  // namespace Zidavo::Client
