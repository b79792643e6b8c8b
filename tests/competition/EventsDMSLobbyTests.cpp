// The Vuzo Vadevi lobby: the season countdown on a fixed clock (days, hours,
// minutes and seconds forms; the start instant shown, the end instant and a
// season not yet begun not), the history page asked for the running season
// (its key escaped in the route), an empty page, a failed page keeping the
// list, and the active towers following the towers manager's notices.
#include "CompetitionFixture.h"

#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "competition/towers/TowersManager.h"
#include "core/values/TimeSpan.h"
#include "engine/ui/RectTransform.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/competition/TowerRecords.h"
#include "services/accounts/UserEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace CompetitionTests {
namespace DMSLobby {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSSeasonManager;
using Zidavo::Client::EventsDMSViewmodel;
using Zidavo::Client::TowersManager;

constexpr const char* LobbySeasonsRoute = "dms/me/seasons";

// Only the nested season record is filled in, since the countdown and the history request read the
// key and dates from there. A bare DmsSeasonDto without that record is a separate case in the
// countdown table.
Ptr<DmsSeasonDto> LobbySeason(const std::string& key, const DateTime& start, const DateTime& end) {
    auto season = std::make_shared<DmsSeasonDto>();
    season->Season = std::make_shared<DmsSeasonInfoDto>();
    season->Season->SeasonKey = key;
    season->Season->Name = "Season of the Cliff";
    season->Season->StartDate = start;
    season->Season->EndDate = end;
    return season;
}

// Gives one defeat per name, in the order given, all with the same scores. With no names the page
// still carries a list, an empty one, which differs from a default-made response whose list was
// not set; the tests use both.
Ptr<DefeatedMastersResponse> LobbyHistory(std::vector<std::string> masters) {
    auto page = std::make_shared<DefeatedMastersResponse>();
    page->DefeatedMasters = RecordModel::MakeList<Ptr<DefeatedMasterModel>>({});
    for (const auto& name : masters) {
        auto defeat = std::make_shared<DefeatedMasterModel>();
        defeat->Master = std::make_shared<MasterModel>();
        defeat->Master->Name = name;
        defeat->PlayerScore = 240;
        defeat->MasterScore = 180;
        page->DefeatedMasters->push_back(defeat);
    }
    return page;
}

// The challenge status is the part that matters here: it decides whether the lobby lists the
// tower.
Ptr<TowerInfoModel> LobbyTower(const std::string& id, MasterChallengeStatus status) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = id;
    info->Tower->Name = "Tower " + id;
    info->Status = std::make_shared<TowerStatusModel>();
    info->Status->MasterChallengeStatus = status;
    return info;
}

// The countdown is a static function of a season and an instant, so this test needs no world,
// managers or fixture clock.
TEST(EventsDMSLobbyCountdown, TheFormsByWhatIsLeftAndOnlyWhileTheSeasonRuns) {
    const DateTime now(2026, 12, 29, 10, 0, 0, 0, DateTimeKind::Utc);
    // Turns a number of seconds left into an end instant, or a start still to come, relative to
    // the fixed now.
    const auto left = [&](int64_t seconds) { return now.AddSeconds(static_cast<double>(seconds)); };
    struct Case {
        const char* Name;
        Ptr<DmsSeasonDto> Season;
        std::optional<std::string> Text;
    };
    // The first case is (26 * 60 + 3) * 60 + 4 = 93784 seconds: with a day or more left the
    // seconds are dropped, so the 4 does not show. Exactly 3600 seconds already takes the hours
    // form and keeps its zero minutes and seconds. The start instant counts as running and the end
    // instant does not, so a season with nothing left gives no text rather than 0s.
    const std::vector<Case> cases{
        {"1d 2h 3m 4s", LobbySeason("s", now.AddDays(-1), left(((24 + 2) * 60 + 3) * 60 + 4)), "Season Ends in: 1d 2h 3m"},
        {"59m 59s", LobbySeason("s", now.AddDays(-1), left(59 * 60 + 59)), "Season Ends in: 59m 59s"},
        {"1h exactly", LobbySeason("s", now.AddDays(-1), left(3600)), "Season Ends in: 1h 0m 0s"},
        {"59 s", LobbySeason("s", now.AddDays(-1), left(59)), "Season Ends in: 59s"},
        {"at the start instant", LobbySeason("s", now, left(30)), "Season Ends in: 30s"},
        {"at the end instant", LobbySeason("s", now.AddDays(-1), now), std::nullopt},
        {"ended", LobbySeason("s", now.AddDays(-2), now.AddDays(-1)), std::nullopt},
        {"not begun", LobbySeason("s", left(1), now.AddDays(3)), std::nullopt},
        {"no season record", std::make_shared<DmsSeasonDto>(), std::nullopt},
        {"no season", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The last case passes a null pointer here, so the function has to accept one.
        EXPECT_EQ(EventsDMSViewmodel::SeasonCountdown(c.Season.get(), now), c.Text);
    }
}

class EventsDMSLobbyTest : public CompetitionTest {
protected:
    DMSSeasonManager* seasons = nullptr;
    TowersManager* towers = nullptr;
    EventsDMSViewmodel* lobby = nullptr;

    void SetUp() override {
        CompetitionTest::SetUp();
        // Requests are held instead of sent, so a test decides when and how each is answered. The
        // route is also noted in sent, which keeps the full history for counting and for failure
        // messages.
        const auto hold = [this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        };
        DMSSeasonManager::SetRequestQueue(hold);
        // The first test depends on nothing being asked during set-up: it expects exactly one
        // entry in sent after the lobby is shown.
        DMSSeasonManager::SetReadyToPlayTest([] { return false; });
        TowersManager::SetRequestQueue(hold);
        TowersManager::SetReadyToPlayTest([] { return false; });
        auto& singletons = world->CreateObject("Singletons");
        seasons = &singletons.AddComponent<DMSSeasonManager>();
        towers = &singletons.AddComponent<TowersManager>();
        auto& object = world->CreateObject("EventsDMS");
        // Made inactive before the lobby is added, so that its first activation happens in Show
        // and each test chooses what the managers already know by then.
        object.SetActive(false);
        lobby = &object.AddComponent<EventsDMSViewmodel>();
        lobby->OnLoaded();
        Step(1);
    }
    // The queues and ready tests are static and outlive the test, and the queue lambda captures
    // this fixture. Left in place, a later request would reach a destroyed object.
    void TearDown() override {
        DMSSeasonManager::SetRequestQueue(nullptr);
        DMSSeasonManager::SetReadyToPlayTest(nullptr);
        TowersManager::SetRequestQueue(nullptr);
        TowersManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    // Hands the manager a season around the fixture clock, begun 3 days ago and ending in 4,
    // without any request. Calling it again with the same key still gives a notice, which the
    // tests use to make the lobby ask for its history again.
    void RunningSeason(const std::string& key) {
        auto reply = std::make_shared<DmsSeasonsResponse>();
        reply->ActiveSeasons = RecordModel::MakeList<Ptr<DmsSeasonDto>>({LobbySeason(key, clock->Now.AddDays(-3), clock->Now.AddDays(4))});
        seasons->HandleSeasonsReply(false, reply);
    }
    void Show() {
        lobby->GetGameObject().SetActive(true);
        Step(1);
    }
};

TEST_F(EventsDMSLobbyTest, ShownItAsksForTheSeasonsAndThePageOfItsKeyEscapedInTheRoute) {
    Show();
    EXPECT_EQ(RequestsTo(LobbySeasonsRoute), 1) << "the seasons are fetched now, whatever their age";
    EXPECT_EQ(sent.size(), 1u) << "no season yet: no history asked";
    // The seasons' notice brings the page of the season's key.
    RunningSeason("a/b?c");
    // The slash becomes %2F and the question mark %3F; unescaped, the key would add a path segment
    // and start a query string.
    ASSERT_EQ(RequestsTo("me/dms/history/a%2Fb%3Fc"), 1) << ::testing::PrintToString(sent);
    const auto request = Take("me/dms/history/a%2Fb%3Fc");
    ASSERT_TRUE(request && request->QueryParams);
    // The query parameter holds the raw key, unlike the route.
    EXPECT_EQ(*request->QueryParams->Get("seasonId"), "a/b?c");
    EXPECT_EQ(*request->QueryParams->Get("pageSize"), "10");
    EXPECT_EQ(*request->QueryParams->Get("before"), "");
    EXPECT_FALSE(lobby->HasRewards()) << "nothing before the page";
    auto reply = std::make_shared<Duvevoze::Common::Response<DefeatedMastersResponse>>();
    reply->Data = LobbyHistory({"Aveno", "Bidu"});
    request->CompletionHandler()(reply);
    ASSERT_EQ(lobby->DefeatedMasters().size(), 2u);
    EXPECT_EQ(*lobby->DefeatedMasters()[1]->Master->Name, "Bidu");
    EXPECT_TRUE(lobby->HasRewards());
}

TEST_F(EventsDMSLobbyTest, AnEmptyPageClearsTheRewardsAndAFailedOneKeepsThem) {
    RunningSeason("s1");
    // Here the season is known before the lobby is shown, the reverse of the test above.
    Show();
    Answer("me/dms/history/s1", LobbyHistory({"Aveno"}));
    EXPECT_TRUE(lobby->HasRewards());
    // A new season notice asks again; a failure keeps the list shown.
    RunningSeason("s1");
    Fail("me/dms/history/s1");
    EXPECT_TRUE(lobby->HasRewards());
    ASSERT_EQ(lobby->DefeatedMasters().size(), 1u);
    RunningSeason("s1");
    Answer("me/dms/history/s1", LobbyHistory({}));
    EXPECT_FALSE(lobby->HasRewards());
    EXPECT_TRUE(lobby->DefeatedMasters().empty());
    // The wire carries an empty page as one without its list.
    RunningSeason("s1");
    // Fills the list again first; it was already empty, so the clearing below would otherwise
    // prove nothing.
    Answer("me/dms/history/s1", LobbyHistory({"Aveno"}));
    RunningSeason("s1");
    Answer("me/dms/history/s1", std::make_shared<DefeatedMastersResponse>());
    EXPECT_FALSE(lobby->HasRewards());
    EXPECT_TRUE(lobby->DefeatedMasters().empty());
    // A login asks again.
    Duvevoze::Client::Services::DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent());
    // The earlier requests to this route were answered or failed and no longer count, so the one
    // found is the login's.
    EXPECT_EQ(RequestsTo("me/dms/history/s1"), 1);
}

TEST_F(EventsDMSLobbyTest, TheActiveTowersFollowTheTowersNoticesAndTheCountdownTicks) {
    RunningSeason("s1");
    Show();
    auto list = std::make_shared<TowersResponse>();
    list->Towers = RecordModel::MakeArray<Ptr<TowerInfoModel>>(
        {LobbyTower("1", MasterChallengeStatus::InProgress), LobbyTower("2", MasterChallengeStatus::Expired),
         LobbyTower("3", MasterChallengeStatus::NotStarted)});
    towers->HandleTowersReply(true, nullptr, list);
    const auto ids = [&] {
        std::vector<std::string> held;
        for (const auto& tower : lobby->ActiveDMS()) held.push_back(*tower->Tower->Id);
        return held;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"1", "3"})) << "an expired tower is not entered from the lobby";
    const auto timer = lobby->ChallengeEndTimer();
    EXPECT_EQ(timer, std::optional<std::string>("Season Ends in: 4d 0h 0m"));
    // The season ends 4 days after the old time, so moving on 4 days less 5 seconds leaves 5. The
    // text is worked out from the clock when asked, with no step between.
    clock->Now = clock->Now.AddDays(4).AddSeconds(-5);
    EXPECT_EQ(lobby->ChallengeEndTimer(), std::optional<std::string>("Season Ends in: 5s"));
}

// The towers manager's link waits for the lobby to load, then pushes it.
using EventsDMSLobbyLinkTest = CompetitionTest;
// Runs on the base fixture because the lobby must not exist yet when the link arrives.
TEST_F(EventsDMSLobbyLinkTest, TheLobbyLinkPushesTheLobbyOnceItHasLoaded) {
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    world->CreateObject("Views").AddComponent<KivoGUI::Views>();
    TowersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
    // True here, unlike in the lobby fixture.
    TowersManager::SetReadyToPlayTest([] { return true; });
    world->CreateObject("Singletons").AddComponent<TowersManager>();
    Step(3);
    Zidavo::Client::DeepLinkRequestedEvent link;
    link.Host = "game";
    link.AbsolutePath = "/DiceMaster/Lobby/Open";
    DomainEvents::Raise(link);
    Step(2);
    EXPECT_EQ(stack.Current(), nullptr) << "no lobby yet";
    auto& object = world->CreateObject("EventsDMS");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& lobby = object.AddComponent<EventsDMSViewmodel>();
    // Loaded first and then hidden, so the push has to come from the waiting link.
    lobby.OnLoaded();
    object.SetActive(false);
    Step(20);
    EXPECT_EQ(stack.Current(), &lobby);
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::Views>().GetNamed(TowersManager::LobbyView), &lobby);
    // This fixture has no tear-down for these, so they are cleared by hand. The checks above are
    // all EXPECT, which carry on after a failure; an ASSERT would return early and skip this.
    TowersManager::SetRequestQueue(nullptr);
    TowersManager::SetReadyToPlayTest(nullptr);
}

}  // namespace DMSLobby
}  // namespace CompetitionTests
