// The event manager's reward inbox: how a reply's entries are sorted into
// the inbox and the payouts of games, the notices of a reply, and what a
// malformed entry does.
#include "tests/events/EventsFixture.h"

namespace EventsTests {
namespace {

using Type = RewardInboxItemType;

std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(EventManagerTest, AnInboxReplyIsSortedIntoEntriesAndPayoutsPerGame) {
    Start();
    Answer("reward-inbox", Inbox({
        Entry("t1", Type::PremiumTournament),
        Entry("p1", Type::EndGameReward, R"({"gameId":"g1"})"),
        Entry("w1", Type::PvPWageringGameEndPayout, R"({"gameId":"g2","tier":"gold"})"),
        Entry("f1", Type::PvPWageringRefund, R"({"tier":"gold"})"),             // names no game
        Entry("r1", Type::PvPWageringRefund, R"({"gameId":"g7"})"),             // a refund is a payout too
        Entry("v2", Type::EndGameRewardV2, R"({"gameId":"g3"})"),             // an ordinary entry
        Entry("bad", Type::EndGameReward, "not json"),                         // unreadable
        Entry("nest", Type::EndGameReward, R"({"game":{"gameId":"g4"}})"),    // not at the top
        Entry("num", Type::EndGameReward, R"({"gameId":77})"),                // a value taken as text
        Entry("p2", Type::EndGameReward, R"({"gameId":"g1"})"),               // a second payout of g1
        Entry("empty", Type::EndGameReward, std::string()),
        Entry("deep", Type::EndGameReward, R"({"gameId":"g5","x":)" + Deep(40) + "}"),
        Entry("huge", Type::EndGameReward, R"({"gameId":"g6","x":")" + std::string(5000, 'a') + R"("})"),
    }));
    EXPECT_EQ(RewardIds(), (std::vector<std::string>{"t1", "f1", "v2", "bad", "nest", "empty"}));
    EXPECT_EQ(manager->UnclaimedTournamentLobbyRewardCount(), 6);
    EXPECT_TRUE(manager->HasUnclaimedRewards());
    EXPECT_TRUE(manager->RewardsReady());
    EXPECT_EQ(manager->UnclaimedGameRewards("g1"), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(manager->IsUnclaimedGame("g2"));
    EXPECT_EQ(manager->UnclaimedGameRewards("g7"), (std::vector<std::string>{"r1"}));
    EXPECT_TRUE(manager->IsUnclaimedGame("77"));
    for (const char* game : {"g3", "g4", "g5", "g6"}) EXPECT_FALSE(manager->IsUnclaimedGame(game)) << game;
    EXPECT_TRUE(log->Has("Failed to deserialize metadata for EndGameReward: ")) << "the unreadable entry";
    EXPECT_TRUE(log->Has("too long or too deeply nested (")) << "the deep and the huge one";

    // The two payouts of g1 are claimed together, after the inbox is in again.
    manager->ClaimRewardsForGameId("g1");
    EXPECT_EQ(RequestsTo(ClaimRoute("p1")), 0) << "the inbox first";
    Answer("reward-inbox", Inbox({Entry("p1", Type::EndGameReward, R"({"gameId":"g1"})"),
                                  Entry("p2", Type::EndGameReward, R"({"gameId":"g1"})")}));
    EXPECT_EQ(RequestsTo(ClaimRoute("p1")), 1);
    EXPECT_EQ(RequestsTo(ClaimRoute("p2")), 1);
    EXPECT_FALSE(manager->IsUnclaimedGame("g1")) << "forgotten at once";
}

TEST_F(EventManagerTest, AnInboxReplyAnnouncesInItsOrderAndCompletesLast) {
    Start();
    std::vector<std::string> heard;
    auto listening = manager->ListenOnPropertyChanged([&](const std::string& name) { heard.push_back(name); });
    bool completed = false;
    manager->UpdateRewards([&] {
        completed = true;
        heard.push_back("(completed)");
    });
    Take("reward-inbox");  // the start-up's refresh
    Answer("reward-inbox", Inbox({Entry("t1", Type::RegularTournament)}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(heard, (std::vector<std::string>{"Rewards", "Rewards", "UnclaimedTournamentLobbyRewardCount",
                                               "HasUnclaimedRewards", "Rewards", "(completed)"}));
}

// A reply without data or with an error keeps the lists (and the file), and
// still completes.
TEST_F(EventManagerTest, AFailedInboxReplyKeepsTheListsAndStillCompletes) {
    Start();
    Answer("reward-inbox", Inbox({Entry("t1", Type::RegularTournament)}));
    Step();
    int completions = 0;
    manager->UpdateRewards([&] { ++completions; });
    Fail("reward-inbox");
    manager->UpdateRewards([&] { ++completions; });
    Answer<UnclaimedRewardsResponse>("reward-inbox", nullptr);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(RewardIds(), (std::vector<std::string>{"t1"}));
    EXPECT_TRUE(log->Has("Failed to get rewards for user: Server error"));
    EXPECT_TRUE(log->Has("Null data for GetUnclaimedRewards"));
    Step();
    const auto kept = Duvevoze::Client::Services::LocalStorage::GetObject<UnclaimedRewardsResponse>(
        Path(EventManager::CachedRewardsFilename));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->UnclaimedRewards->size(), 1u);
}

// Signing out leaves nothing of the account: lists, versions, files.
TEST_F(EventManagerTest, SigningOutForgetsTheListsTheVersionsAndTheFiles) {
    Start();
    Answer("event-lobby", Lobby("e1", {Event(1, "One")}));
    Answer("reward-inbox", Inbox({Entry("t1", Type::RegularTournament), Entry("p1", Type::EndGameReward, R"({"gameId":"g1"})")}));
    Step();
    ASSERT_TRUE(std::filesystem::exists(Path(EventManager::CachedEventsFilename)));
    ASSERT_TRUE(std::filesystem::exists(Path(EventManager::CachedRewardsFilename)));
    manager->UpdateRewards(nullptr);  // asked before the sign-out, answered after it

    Duvevoze::Client::Services::DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedOutEvent{});
    Step();
    EXPECT_FALSE(manager->HasEvents());
    EXPECT_FALSE(manager->HasMarquees());
    EXPECT_FALSE(manager->HasUnclaimedRewards());
    EXPECT_FALSE(manager->IsUnclaimedGame("g1"));
    EXPECT_FALSE(manager->CachedEventsVersion());
    EXPECT_FALSE(world->GetPrefs().HasKey(EventManager::EventsVersionKey));
    EXPECT_FALSE(world->GetPrefs().HasKey(EventManager::RewardsVersionKey));
    EXPECT_FALSE(std::filesystem::exists(Path(EventManager::CachedEventsFilename)));
    EXPECT_FALSE(std::filesystem::exists(Path(EventManager::CachedRewardsFilename)));
    Answer("reward-inbox", Inbox({Entry("t1", Type::RegularTournament)}));
    EXPECT_FALSE(manager->HasUnclaimedRewards()) << "the last account's inbox";

    // The next account's lists are asked for as it signs in.
    requests.clear();
    Duvevoze::Client::Services::DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    EXPECT_EQ(RequestsTo("reward-inbox"), 1);
    EXPECT_EQ(RequestsTo("event-lobby"), 1);
    EXPECT_EQ(VersionSent(Take("event-lobby")).value_or("(none)"), "") << "the whole lobby";
}

}  // namespace
}  // namespace EventsTests
