// The ladder's season manager: asked once the player is ready, then only
// when 30 minutes have passed, a season is unknown or the update is forced;
// every reply announces "Seasons" and only a good one replaces the season;
// the seasons' leaderboard reads it through its port.
#include "CompetitionFixture.h"

#include "competition/tournaments/SeasonsLeaderboard.h"
#include "competition/towers/DMSSeasonManager.h"
#include "records/competition/TowerRecords.h"

namespace CompetitionTests {
namespace DmsSeasons {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSSeasonManager;

constexpr const char* SeasonsRoute = "dms/me/seasons";

// Each season gets the given name and 4 defeated masters. With no names the list is present but
// empty, which serves as a reply without a season.
Ptr<DmsSeasonsResponse> Seasons(std::vector<std::string> names) {
    auto reply = std::make_shared<DmsSeasonsResponse>();
    reply->ActiveSeasons = RecordModel::MakeList<Ptr<DmsSeasonDto>>({});
    for (const auto& name : names) {
        auto season = std::make_shared<DmsSeasonDto>();
        season->Season = std::make_shared<DmsSeasonInfoDto>();
        season->Season->Name = name;
        season->Player = std::make_shared<DmsSeasonPlayerDto>();
        season->Player->TotalMastersDefeated = 4;
        reply->ActiveSeasons->push_back(season);
    }
    return reply;
}

class DMSSeasonManagerTest : public CompetitionTest {
protected:
    // Null until Start is called; SetUp only installs the hooks.
    DMSSeasonManager* manager = nullptr;
    std::vector<std::string> notices;
    Engine::Subscription onNotice;

    void SetUp() override {
        CompetitionTest::SetUp();
        DMSSeasonManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            // The name is copied before the next line moves the request away and leaves r empty.
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // The manager asks through this function, so a later change of the ready flag reaches it
        // without another call.
        DMSSeasonManager::SetReadyToPlayTest([this] { return ready; });
    }
    void TearDown() override {
        // The subscription and both static hooks hold lambdas that use this fixture, so they are
        // dropped before the base class takes its world down.
        onNotice = {};
        DMSSeasonManager::SetRequestQueue(nullptr);
        DMSSeasonManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    void Start() {
        manager = &world->CreateObject("Singletons").AddComponent<DMSSeasonManager>();
        // Listening starts before the first step, so the notice of the first reply cannot be
        // missed. The two steps before ready is set show that readiness, not creation, sends the
        // first request.
        onNotice = manager->ListenOnPropertyChanged([this](const std::string& name) { notices.push_back(name); });
        Step(2);
        EXPECT_EQ(RequestsTo(SeasonsRoute), 0) << "asked before the player was ready";
        ready = true;
        Step(2);
    }
};

TEST_F(DMSSeasonManagerTest, AskedOnceReadyThenEveryHalfHourUnlessForced) {
    Start();
    ASSERT_EQ(RequestsTo(SeasonsRoute), 1);
    Answer(SeasonsRoute, Seasons({"First", "Second"}));
    ASSERT_TRUE(manager->ActiveSeason());
    // Of several seasons in a reply, the first in the list becomes the active one.
    EXPECT_EQ(manager->ActiveSeason()->Season->Name, std::optional<std::string>("First"));
    EXPECT_EQ(notices, std::vector<std::string>{"Seasons"});

    struct Case {
        int Minutes;
        bool Force;
        bool Sent;
    };
    // Each from the last request sent.
    for (const Case& c : {Case{20, false, false}, Case{45, false, true}, Case{1, true, true}, Case{70, false, true}}) {
        // A skipped update must not move the clock for the next case. If the 20 minutes stayed,
        // the next case would come 65 minutes after the last request and not 45.
        const DateTime before = clock->Now;
        clock->Now = clock->Now.AddMinutes(c.Minutes);
        manager->UpdateSeasons(c.Force);
        EXPECT_EQ(RequestsTo(SeasonsRoute), c.Sent ? 1 : 0) << c.Minutes << " minutes, forced " << c.Force;
        // Answering takes the request off the list, so the count starts from zero in the next
        // case.
        if (c.Sent) Answer(SeasonsRoute, Seasons({"Later"}));
        else clock->Now = before;  // the skipped one is not a request
    }
}

TEST_F(DMSSeasonManagerTest, ABadOrEmptyReplyKeepsTheSeasonAndStillAnnounces) {
    Start();
    // Before any good reply every update goes out, even with one in flight.
    manager->UpdateSeasons(false);
    // One request is left from Start and one comes from this call; neither has been answered yet.
    EXPECT_EQ(RequestsTo(SeasonsRoute), 2);
    Fail(SeasonsRoute);
    EXPECT_FALSE(manager->ActiveSeason());
    // The failed reply ends the updating state although the other request is still waiting for its
    // answer.
    EXPECT_FALSE(manager->IsUpdating());
    Answer(SeasonsRoute, Seasons({"Kept"}));
    manager->UpdateSeasons(true);
    // The reply itself succeeds but lists no season, so "Kept" stays active.
    Answer(SeasonsRoute, Seasons({}));
    ASSERT_TRUE(manager->ActiveSeason());
    EXPECT_EQ(manager->ActiveSeason()->Season->Name, std::optional<std::string>("Kept"));
    // One notice for each reply: the failed, the good and the empty one.
    EXPECT_EQ(notices.size(), 3u);
}

TEST_F(DMSSeasonManagerTest, TheSeasonsLeaderboardReadsTheSeasonThroughItsPort) {
    Start();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsSeasonLeaderboard>());
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IDmsSeasonLeaderboard>();
    // The port is registered as soon as the manager runs, so a reader must expect a null season
    // until the first good reply.
    EXPECT_FALSE(port.ActiveSeason());
    Answer(SeasonsRoute, Seasons({"Ladder"}));
    ASSERT_TRUE(port.ActiveSeason());
    EXPECT_EQ(port.ActiveSeason()->Player->TotalMastersDefeated, 4);
    // Set on the manager and read back through the port, which shows that the port reads the
    // manager's present value.
    manager->HasOpenedSeasonLeaderboardMenu = true;
    EXPECT_TRUE(port.HasOpenedSeasonLeaderboardMenu());
    // Gone with the manager.
    manager->GetGameObject().Destroy();
    Step(1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsSeasonLeaderboard>());
}

}  // namespace DmsSeasons
}  // namespace CompetitionTests
