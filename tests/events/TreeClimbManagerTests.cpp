// The tree-climb service against held requests, on a fixed server clock:
// the first fetch, refreshes, periods and both countdowns, the button's
// removal, bad replies, and the previous player's late replies.
#include "tests/events/TreeClimbFixture.h"

#include "engine/GameObject.h"
#include "services/accounts/UserEvents.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace TreeClimbTests {
namespace {

// The first request is held, so the reply can be prepared against the fixed clock before the
// manager sees it. The expected notices are compared as a whole list, so their order counts too:
// the tree's name comes first and the lobby is announced only after the time texts.
TEST_F(TreeClimbTest, TheFirstFetchSetsTheTreeStartsBothCountdownsAndAnnouncesTheLobby) {
    CreateManager();
    auto first = Take("tree-climb");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Method, HttpMethod::Get);
    auto tree = Tree(4);
    tree->NextEntryDate = clock.now.AddMinutes(10);
    Reply(first, Trees({tree}));
    EXPECT_EQ(manager->CurrentTreeName(), "Spruce");
    EXPECT_EQ(manager->RealTimeScore(), 4);
    // Progress is the score over the tree's goal: 4 of 20 gives 0.2. The formatted text is checked
    // only for starting with "4/20", since rfind with position 0 can match nowhere but at the
    // start.
    EXPECT_FLOAT_EQ(manager->CurrentClimbProgress(), 0.2f);
    EXPECT_EQ(manager->CurrentClimbFormattedProgress().rfind("4/20", 0), 0u);
    EXPECT_EQ(notices, (std::vector<std::string>{"CurrentTreeName", "TreeClimbTimeLeftUpdate", "FreeplayTime",
                                                 "TreeClimbLobbyReady", "FreeplayTime"}));
    EXPECT_TRUE(manager->IsFreeplayCountdownRunning());
    EXPECT_FALSE(manager->FreeplayTime()) << "the countdown's first step announces without a text";
    // One second off ten minutes gives 0h 9m 59s. The event's text has no seconds place while a
    // day or more is left, so it reads 6d 23h 59m.
    Seconds(1);
    EXPECT_EQ(manager->FreeplayTime(), "Free game in 0h 9m 59s");
    EXPECT_EQ(manager->CurrentTreeClimbTimeLeft(), "6d 23h 59m");
}

// Four bad replies are tried in turn: an empty list, a list whose first entry is null, a null list
// and a failed request. The second shows that only the first entry is looked at, because a good
// tree behind the null one is not picked up.
TEST_F(TreeClimbTest, BadListsLeaveTheServiceWithoutATree) {
    CreateManager();
    Answer("tree-climb", Trees({}));
    EXPECT_FALSE(manager->HasCurrentTreeClimb());
    // Each answer uses up the held request, so the fetch has to be asked for again before the next
    // bad reply can be given.
    manager->SetCurrentTreeClimb();
    Answer("tree-climb", Trees({nullptr, Tree()}));
    EXPECT_FALSE(manager->HasCurrentTreeClimb()) << "a null first tree sets nothing";
    manager->SetCurrentTreeClimb();
    auto noList = std::make_shared<TreeClimbResponse>();
    noList->Trees = nullptr;
    Answer("tree-climb", noList);
    manager->SetCurrentTreeClimb();
    Fail("tree-climb");
    EXPECT_FALSE(manager->HasCurrentTreeClimb());
    // This covers all four replies together: a fetch that yields no tree announces nothing, not
    // even a cleared name. The getters below must still answer with neutral values and not reach
    // into a null tree.
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(manager->IsInNormalPeriod());
    EXPECT_EQ(manager->CurrentTreeName(), "");
    EXPECT_EQ(manager->CurrentClimbProgress(), 0.0f);
    EXPECT_EQ(manager->PaidGameCost(), 0);
    // Nothing to refresh, acknowledge or enter without a tree: no request leaves.
    manager->RefreshCurrentTreeClimb();
    manager->TreeClimbAcknowledgedScore();
    manager->StartTreeClimbGame();
    EXPECT_TRUE(requests.empty());
}

// Each row gives dates relative to the same unmoving clock, so an offset of 0 means exact equality
// and shows which side of each comparison the limit belongs to.
TEST_F(TreeClimbTest, ThePeriodsFollowTheServerClockStrictly) {
    struct Case {
        const char* Name;
        double StartHours, EndHours;
        // An empty value means the tree has no such date, which differs from 0, a date that is
        // exactly now.
        std::optional<double> WarningHours, GraceHours;
        bool Normal, Warning, Grace, Expired;
        // True where EventEndDate must give the end of the grace period. That happens only while
        // the grace period holds; at the grace end itself the answer falls back to EndDate.
        bool EndsAtGrace;
    };
    // Hours from now.
    const Case cases[] = {
        {"running", -1, 168, 144, 192, true, false, false, false, false},
        {"in its warning", -1, 10, -2, 20, true, true, false, false, false},
        {"at its warning date", -1, 10, 0, 20, true, false, false, false, false},
        {"before its start, grace later", 5, 10, std::nullopt, 20, false, false, true, false, true},
        {"at its end, no grace", -10, 0, std::nullopt, std::nullopt, false, false, false, false, false},
        {"past its end, no grace", -10, -0.001, std::nullopt, std::nullopt, false, false, false, true, false},
        {"in its grace", -10, -1, std::nullopt, 5, false, false, true, false, true},
        {"at its grace end", -10, -1, std::nullopt, 0, false, false, false, true, false},
    };
    StartWith(Tree());
    // This is the manager's own tree, not a copy, so changing its dates below changes what the
    // period methods answer at once. Grace means outside the normal period and before the grace
    // end, so an event starting in 5 hours with grace until 20 counts as in grace.
    auto tree = manager->CurrentTreeClimb();
    for (const Case& c : cases) {
        tree->StartDate = clock.now.AddHours(c.StartHours);
        tree->EndDate = clock.now.AddHours(c.EndHours);
        tree->WarningDate = c.WarningHours ? std::optional(clock.now.AddHours(*c.WarningHours)) : std::nullopt;
        tree->GracePeriodEndDate = c.GraceHours ? std::optional(clock.now.AddHours(*c.GraceHours)) : std::nullopt;
        EXPECT_EQ(manager->IsInNormalPeriod(), c.Normal) << c.Name;
        EXPECT_EQ(manager->IsInWarningPeriod(), c.Warning) << c.Name;
        EXPECT_EQ(manager->IsInGracePeriod(), c.Grace) << c.Name;
        EXPECT_EQ(manager->IsTreeClimbEventExpired(), c.Expired) << c.Name;
        // The grace date is dereferenced only for rows marked EndsAtGrace, and both of those have
        // one.
        EXPECT_EQ(manager->EventEndDate(), c.EndsAtGrace ? *tree->GracePeriodEndDate : tree->EndDate) << c.Name;
    }
}

TEST_F(TreeClimbTest, TheEventCountdownRewritesOneBufferAndRefreshesTheListOnceAfterExpiry) {
    auto tree = Tree();
    // The extra second makes the first tick land on exactly one day left, the smallest value that
    // still uses the template with days. The next tick leaves 86399 seconds, shown as 23h 59m 59s.
    tree->EndDate = clock.now.AddDays(1).AddSeconds(1);
    // With no grace period the event expires as soon as EndDate has passed. A grace date would put
    // off the refresh that is counted below.
    tree->GracePeriodEndDate = std::nullopt;
    StartWith(tree);
    // The reference is taken once and read after every tick, so the test fails if the manager
    // swaps in another string instead of rewriting this one.
    const std::string& buffer = manager->CurrentTreeClimbTimeLeftBuffer();
    Seconds(1);
    EXPECT_EQ(buffer, "1d 0h 0m") << "a whole day left: the template with days";
    Seconds(1);
    EXPECT_EQ(buffer, "23h 59m 59s") << "less than a day: the template without days";
    EXPECT_EQ(&buffer, &manager->CurrentTreeClimbTimeLeftBuffer());
    EXPECT_EQ(manager->CurrentTreeClimbTimeLeft(), buffer);
    // Jumps to one second before the end, so the next tick lands on the end date itself. Expiry is
    // strict, which is why the list is refreshed only by a later tick.
    clock.now = tree->EndDate.AddSeconds(-1);
    Seconds(1);
    EXPECT_EQ(buffer, "0d 0h 0m");
    EXPECT_EQ(games.refreshes, 0) << "at the end date the event is not expired yet";
    Seconds(5);
    EXPECT_EQ(games.refreshes, 1) << "once, however long the countdown runs";
    EXPECT_EQ(buffer, "0d 0h 0m");
    EXPECT_GE(Count("TreeClimbTimeLeftUpdate"), 7);
}

TEST_F(TreeClimbTest, TheFreeGameCountdownShowsTotalHoursAndEndsOnTheFreeGameText) {
    auto tree = Tree();
    // The two spare seconds are used up by the ticks below, which leaves exactly 26.5 hours.
    tree->NextEntryDate = clock.now.AddHours(26.5).AddSeconds(2);
    StartWith(tree);
    Seconds(2);
    // No days are shown: the hours place holds 26, not 2.
    EXPECT_EQ(manager->FreeplayTime(), "Free game in 26h 30m 0s");
    EXPECT_FALSE(manager->FreeGameAvailable());
    // Only the clock is moved here. FreeGameAvailable compares the dates when asked, while the
    // countdown needs the next tick to notice that it is over and to change its text.
    clock.now = *tree->NextEntryDate;
    EXPECT_TRUE(manager->FreeGameAvailable()) << "free from the entry date itself";
    Seconds(1);
    EXPECT_FALSE(manager->IsFreeplayCountdownRunning());
    EXPECT_EQ(manager->FreeplayTime()->rfind("Beat your opponent for more", 0), 0u);

    // A tree without a next entry date shows the free text at once and runs no countdown.
    manager->CurrentTreeClimb()->NextEntryDate = std::nullopt;
    manager->RefreshCurrentTreeClimb();
    auto fresh = Tree();
    Answer("me/tree-climb/k1", Trees({fresh}));
    EXPECT_FALSE(manager->IsFreeplayCountdownRunning());
    EXPECT_EQ(manager->FreeplayTime()->rfind("Beat your opponent for more", 0), 0u);
}

// The callback runs only when a refresh brings a tree. An empty reply and a failed request both
// skip it, keep the tree already held, and each add one alert and one TreeClimbLobbyNotReady.
TEST_F(TreeClimbTest, ARefreshReplacesTheTreeAndAnEmptyOneKeepsItWithTheLobbyAlert) {
    StartWith(Tree(0));
    bool called = false;
    manager->RefreshCurrentTreeClimb([&] { called = true; });
    auto refresh = TakeBy("me/tree-climb/k1", HttpMethod::Get);
    Reply(refresh, Trees({Tree(3)}));
    EXPECT_TRUE(called);
    EXPECT_EQ(manager->CurrentScore(), 3);
    EXPECT_EQ(manager->RealTimeScore(), 3);
    EXPECT_EQ(Count("CurrentTreeClimbUpdate"), 1);

    called = false;
    manager->RefreshCurrentTreeClimb([&] { called = true; });
    Answer("me/tree-climb/k1", Trees({}));
    EXPECT_FALSE(called);
    EXPECT_EQ(manager->CurrentScore(), 3) << "the old tree stays";
    EXPECT_EQ(Count("TreeClimbLobbyNotReady"), 1);
    EXPECT_EQ(alerts, (std::vector<std::string>{"Error fetching lobby"}));

    manager->RefreshCurrentTreeClimb([&] { called = true; });
    Fail("me/tree-climb/k1");
    EXPECT_FALSE(called);
    EXPECT_EQ(manager->CurrentScore(), 3) << "the old tree stays";
    // An error is announced as an empty reply is, so a lobby waiting for the refresh stops waiting.
    EXPECT_EQ(Count("TreeClimbLobbyNotReady"), 2);
    EXPECT_EQ(alerts.size(), 2u);
}

TEST_F(TreeClimbTest, KeysThatCannotLeaveAsARouteSendNothing) {
    for (const char* key : {"", "a/b", "line\nbreak"}) {
        auto tree = Tree(12);
        tree->Key = std::string(key);
        requests.clear();
        // The list is fetched from a route without a key, so an unusable key can still arrive in a
        // reply. The four calls after it are the ones that must refuse to use it.
        if (!manager) StartWith(tree);
        else {
            manager->SetCurrentTreeClimb();
            Answer("tree-climb", Trees({tree}));
        }
        manager->RefreshCurrentTreeClimb();
        manager->TreeClimbAcknowledgedScore();
        manager->StartTreeClimbGame();
        manager->CheckForUnclaimedReward();
        EXPECT_TRUE(requests.empty()) << "key \"" << key << "\"";
        EXPECT_EQ(manager->PendingRewards(), 0) << "a claim not sent is not waited for";
    }
    // The length limit is inclusive: 128 characters pass and 129 do not.
    EXPECT_FALSE(TreeClimbManager::IsUsableKey(std::string(129, 'k')));
    EXPECT_TRUE(TreeClimbManager::IsUsableKey(std::string(128, 'k')));
}

TEST_F(TreeClimbTest, RepliesOfThePreviousPlayerAreDroppedAndSignOutForgetsTheTree) {
    StartWith(Tree(3));
    manager->RefreshCurrentTreeClimb();
    // The request is taken before the sign-out and answered after it, so the reply belongs to a
    // player who is no longer there.
    auto late = TakeBy("me/tree-climb/k1", HttpMethod::Get);
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedOutEvent{});
    EXPECT_FALSE(manager->HasCurrentTreeClimb());
    EXPECT_EQ(manager->CurrentTreeClimbTimeLeft(), "");
    Reply(late, Trees({Tree(9)}));
    EXPECT_FALSE(manager->HasCurrentTreeClimb()) << "the signed-out player's reply sets nothing";

    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    // Nothing here asks for the list: signing in has already sent the fetch that this answers.
    Answer("tree-climb", Trees({Tree(6)}));
    EXPECT_EQ(manager->CurrentScore(), 6);
}

TEST_F(TreeClimbTest, TheMainMenuButtonGoesAtTheEndOfTheGracePeriod) {
    CreateManager();
    // The first fetch is still unanswered, so this button comes too soon and is not remembered
    // once a tree arrives. It has to be registered again, as the second button is.
    auto& early = world->CreateObject("EarlyButton").AddComponent<KivoGUI::ViewModel>();
    manager->RegisterMainMenuButton(&early);
    EXPECT_FALSE(manager->LobbyIsAvailable()) << "no tree yet: the button is not kept";
    auto tree = Tree();
    tree->EndDate = clock.now.AddSeconds(3);
    tree->GracePeriodEndDate = clock.now.AddSeconds(6);
    Answer("tree-climb", Trees({tree}));
    auto& button = world->CreateObject("TreeClimbButton").AddComponent<KivoGUI::ViewModel>();
    manager->RegisterMainMenuButton(&button);
    EXPECT_TRUE(manager->LobbyIsAvailable());
    Seconds(5);
    EXPECT_TRUE(manager->LobbyIsAvailable()) << "the grace period still runs";
    // Seven seconds have now passed, one more than the grace period's six. At five the event was
    // past its end date but still in grace, so the button stayed.
    Seconds(2);
    Step();
    EXPECT_FALSE(manager->LobbyIsAvailable());
}

}  // namespace
}  // namespace TreeClimbTests
