// The rivalries manager: nothing asked before the remote settings; one full
// download, kept in the server's order, each game over refreshing the
// opponent's rivalry in its place (a new rival last); the assets scene
// loaded after the first good download, even of an empty list; local games
// and games without an opponent ask for nothing.
#include "RivalryFixture.h"

namespace CompetitionTests::Rivalries {

TEST_F(RivalryTest, NothingIsAskedBeforeTheSettingsArrive) {
    Start();
    ASSERT_NE(manager, nullptr) << "the activator makes and registers the manager";
    Step(10);
    EXPECT_EQ(RequestsTo(ListRoute), 0);
    EXPECT_EQ(manager->GetRivalryConfig(), nullptr);
    EXPECT_TRUE(manager->GetRivalryList().empty());
    EXPECT_EQ(manager->SceneName(), "RivalryAssetsForTests");
    Settings();
    Step(2);
    EXPECT_EQ(RequestsTo(ListRoute), 1);
    ASSERT_NE(manager->GetRivalryConfig(), nullptr);
    EXPECT_EQ(manager->GetRivalryConfig()->TrackConfig.size(), 5u);
}

TEST_F(RivalryTest, TheCacheKeepsTheServersOrderARefreshInPlaceANewRivalLast) {
    Load({Rival(30), Rival(10), Rival(20)});
    EXPECT_EQ(CachedIds(*manager), (std::vector<int32_t>{30, 10, 20}));
    EXPECT_TRUE(manager->HasLoadedRivalries());

    GameOver(10);
    ASSERT_EQ(RequestsTo(RivalRoute(10)), 1);
    Answer(RivalRoute(10), Rival(10, /*level=*/4));
    EXPECT_EQ(CachedIds(*manager), (std::vector<int32_t>{30, 10, 20}));
    EXPECT_EQ(manager->GetRivalryData("10")->Rivalry->Level, 4);

    GameOver(40);
    Answer(RivalRoute(40), Rival(40));
    EXPECT_EQ(CachedIds(*manager), (std::vector<int32_t>{30, 10, 20, 40}));

    // The key is the record's own user id, not the id asked for.
    manager->UpdateRivalry("99");
    Answer(RivalRoute(99), Rival(20, /*level=*/9));
    EXPECT_EQ(CachedIds(*manager), (std::vector<int32_t>{30, 10, 20, 40}));
    EXPECT_EQ(manager->GetRivalryData("20")->Rivalry->Level, 9);
    EXPECT_EQ(manager->GetRivalryData("99"), nullptr);

    // A failed refresh or one without data keeps the entry.
    manager->UpdateRivalry("30");
    Fail(RivalRoute(30));
    manager->UpdateRivalry("30");
    Answer<RivalUserDto>(RivalRoute(30), nullptr);
    EXPECT_EQ(manager->GetRivalryData("30")->Rivalry->Level, 1);
    EXPECT_TRUE(log->Has("Something wrong happened when updating Rivalry for ID 30"));

    // The list handed out is the caller's own.
    auto list = manager->GetRivalryList();
    list.clear();
    EXPECT_EQ(manager->GetRivalryList().size(), 4u);
}

TEST_F(RivalryTest, AnEmptyOrMissingListStillLoadsTheAssetsScene) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing list" : "empty list");
        if (manager) {
            manager->GetGameObject().Destroy();
            Step(1);
        }
        assetScenesLoaded = 0;
        Start();
        Settings();
        Step(2);
        auto reply = RivalList({});
        if (missing) reply->Rivals = nullptr;
        Answer(ListRoute, reply);
        Step(2);
        EXPECT_EQ(assetScenesLoaded, 1);
        EXPECT_TRUE(manager->GetRivalryList().empty());
    }
}

TEST_F(RivalryTest, AFailedDownloadKeepsTheCacheAndLoadsNoScene) {
    Start();
    Settings();
    Step(2);
    // A refresh that comes first is kept until the full download replaces it.
    GameOver(5);
    Answer(RivalRoute(5), Rival(5));
    Fail(ListRoute);
    Step(2);
    EXPECT_EQ(assetScenesLoaded, 0);
    EXPECT_FALSE(manager->HasLoadedRivalries());
    EXPECT_EQ(CachedIds(*manager), std::vector<int32_t>{5});
    EXPECT_TRUE(log->Has("Something wrong happened when fetching user rivalries"));
    EXPECT_EQ(RequestsTo(ListRoute), 0) << "not retried";
}

TEST_F(RivalryTest, GameOversWithoutAnOnlineOpponentAskForNothing) {
    Load({Rival(10)});
    sent.clear();
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(nullptr, nullptr, nullptr));  // no game record
    GameOver(10, "-local-1");                             // a game on the device
    GameOver(0);                                          // nobody in the second seat
    EXPECT_TRUE(sent.empty()) << sent.front();
    GameOver(10);
    EXPECT_EQ(sent, std::vector<std::string>{RivalRoute(10)});
}

TEST_F(RivalryTest, TheTrackBarFillsByTheLastCompletedNodeWithinTheTrack) {
    Start();
    struct Case {
        int Index;
        float Fill;
    };
    for (const Case& c : {Case{-1, 0.0f}, Case{0, 0.12f}, Case{2, 0.5f}, Case{4, 1.0f}, Case{7, 1.0f}})
        EXPECT_FLOAT_EQ(manager->GetTrackBarFillAmountByIndex(c.Index), c.Fill) << c.Index;
    EXPECT_EQ(manager->GetDistanceBetweenTrackBarNodes(), 90);
}

TEST_F(RivalryTest, AMalformedTrackSettingLeavesNoConfigButTheListIsStillAsked) {
    Start();
    Settings("[{not json");
    Step(2);
    EXPECT_EQ(manager->GetRivalryConfig(), nullptr);
    EXPECT_EQ(RequestsTo(ListRoute), 1);
}


// Entries without a rival are skipped; every change of the cache is told by
// name; the manager leaves the registry with its object.
TEST_F(RivalryTest, EmptyEntriesAreSkippedChangesAreRaisedAndTheManagerUnregistersWithItsObject) {
    Start();
    Settings();
    Step(2);
    std::vector<std::string> changes;
    auto listening = manager->ListenOnPropertyChanged([&](const std::string& name) { changes.push_back(name); });
    auto userless = Rival(20);
    userless->User = nullptr;
    Answer(ListRoute, RivalList({nullptr, Rival(10), userless}));
    Step(1);
    EXPECT_EQ(CachedIds(*manager), std::vector<int32_t>{10});
    EXPECT_EQ(changes, std::vector<std::string>{"Rivalries"});
    ASSERT_NE(manager->GetType().FindProperty("Rivalries"), nullptr);

    // A refresh answered with no rival changes nothing and tells nothing.
    manager->UpdateRivalry("30");
    auto empty = std::make_shared<RivalUserDto>();
    Answer(RivalRoute(30), empty);
    EXPECT_EQ(changes.size(), 1u);
    GameOver(10);
    Answer(RivalRoute(10), Rival(10, /*level=*/3));
    EXPECT_EQ(changes.size(), 2u);

    manager->GetGameObject().Destroy();
    Step(1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<RivalriesManager>());
}

}  // namespace CompetitionTests::Rivalries
