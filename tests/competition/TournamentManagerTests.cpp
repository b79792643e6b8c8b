// The tournament manager: its fetches and what their replies change, the
// controllers and their files, the pushes, links and game ends it follows,
// and the ids it refuses.
#include "CompetitionFixture.h"

#include <fstream>

#include "competition/tournaments/TournamentRules.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/rewards/EndGameRewardContext.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::TournamentManager;
using Zidavo::Client::TournamentPtr;
using Seasons = TournamentSeasons::TournamentSeasonsResponse;

// Routes are compared whole: RequestsTo(ListRoute) finds one request while a seasons request is
// also pending, although the seasons and history routes begin with the same text.
constexpr const char* ListRoute = "tournaments";
constexpr const char* TournamentManagerSeasonsRoute = "tournaments/me/seasons";
constexpr const char* HistoryRoute = "tournaments/history";

// Fills in just the key and the running window, by which the tests tell seasons apart. The inner
// info record has to exist first, since the key and both dates are written through it.
Ptr<TournamentSeasons::TournamentSeasonDto> Season(const std::string& key, const DateTime& start, const DateTime& end) {
    auto season = std::make_shared<TournamentSeasons::TournamentSeasonDto>();
    season->Season = std::make_shared<TournamentSeasons::TournamentSeasonInfoDto>();
    season->Season->SeasonKey = key;
    season->Season->StartDate = start;
    season->Season->EndDate = end;
    return season;
}

class TournamentManagerTest : public CompetitionTest {
protected:
    // Owned by the world, not by the test. It dangles once the world is reset or the manager's
    // object is destroyed, until the next Start points it at a new manager.
    TournamentManager* manager = nullptr;
    // Names in the order raised. The list grows over a whole test, so an expected count includes
    // earlier raises unless StartWith has emptied it.
    std::vector<std::string> raised;
    // Each Start replaces it, so a test that builds a second manager listens to the newest one.
    Engine::Subscription onChange;

    // Listens before ready is set, so that whatever the start-up raises is recorded as well. The
    // two steps are the frames in which the manager notices the player and sends its requests;
    // answering them is left to the caller.
    void Start() {
        manager = &world->CreateObject("Singletons").AddComponent<TournamentManager>();
        onChange = manager->ListenOnPropertyChanged([this](const std::string& name) { raised.push_back(name); });
        ready = true;
        Step(2);
    }
    // Answers the start-up's three requests with the list.
    void StartWith(std::vector<Ptr<TournamentModel>> models) {
        // Afterwards no request of the start-up is pending, so a later RequestsTo counts what the
        // test itself caused.
        Start();
        Answer(TournamentManagerSeasonsRoute, std::make_shared<Seasons>());
        Answer(ListRoute, List(std::move(models)));
        Answer(HistoryRoute, std::make_shared<TournamentHistoryResponse>());
        // Drops the raises of the start-up, so that Count starts from zero in the test body. Tests
        // that need those raises call Start and answer by themselves.
        raised.clear();
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(raised.begin(), raised.end(), name)); }
};

TEST_F(TournamentManagerTest, WaitsForThePlayerThenAsksSeasonsBeforeTheList) {
    manager = &world->CreateObject("Singletons").AddComponent<TournamentManager>();
    // The player is not ready yet, so three frames must pass without a request, while the service
    // is registered from the start.
    Step(3);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(Duvevoze::Common::CommonServiceFactory::ServiceExists<TournamentManager>()) << "registered at once";
    ready = true;
    Step(2);
    // Asserted, not just expected, because the lines below index up to the third entry.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], TournamentManagerSeasonsRoute);
    EXPECT_EQ(sent[1], ListRoute);
    EXPECT_EQ(sent[2], HistoryRoute);
    EXPECT_FALSE(manager->TournamentsReady());
    // The filters: the daily, then up to five premium tournaments, all standard.
    const auto& query = requests[1]->QueryParams;
    // Entry 1 is the list request, as requests and sent fill in the same order here. The query is
    // a pointer and is checked before it is read.
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->Get("filters[0].type"), "1");
    EXPECT_EQ(query->Get("filters[0].subtype"), "1");
    EXPECT_EQ(query->Get("filters[0].count"), "1");
    EXPECT_EQ(query->Get("filters[1].type"), "5");
    EXPECT_EQ(query->Get("filters[1].subtype"), "1");
    EXPECT_EQ(query->Get("filters[1].count"), "5");
}

// One list reply feeds two stores: the active list as received and a record per controller, of
// which just the latter gets the time of the reply. The daily is created with a free entry, which
// GetFreeDaily looks for.
TEST_F(TournamentManagerTest, AListReplyFillsControllersAndFiles) {
    StartWith({Model("daily1", TournamentType::Daily, clock->Now, {}, true),
               Model("prem1", TournamentType::Premium, clock->Now, {Cost("BonusRoll", 2)})});
    EXPECT_TRUE(manager->TournamentsReady());
    ASSERT_NE(manager->ActiveTournaments(), nullptr);
    EXPECT_EQ(manager->ActiveTournaments()->size(), 2u);
    EXPECT_EQ(manager->ActiveTournaments()->front()->LastUpdated, DateTime::MinValue()) << "the active list is not stamped";
    EXPECT_EQ(manager->GetDto("daily1")->LastUpdated, clock->Now) << "the controller's record is";
    EXPECT_EQ(manager->DailyTournaments().size(), 1u);
    EXPECT_EQ(manager->PremiumTournaments().size(), 1u);
    ASSERT_NE(manager->GetFreeDaily(), nullptr);
    EXPECT_EQ(manager->GetTournamentName("prem1"), "Tournament prem1");
    // The files are looked for after a further frame, so a write deferred to the next frame passes
    // too. A file name is TournamentDto, the id and .dat.
    Step();
    EXPECT_TRUE(std::filesystem::exists(Path("TournamentDtodaily1.dat")));
    EXPECT_TRUE(std::filesystem::exists(Path("TournamentDtoprem1.dat")));
}

// Round 0 answers with an empty list, round 1 with an error. Both must end the wait and leave the
// one known tournament in place; otherwise a bad reply would empty the screens or keep them
// waiting.
TEST_F(TournamentManagerTest, AnEmptyOrFailedListKeepsTheDataAndReadinessReturns) {
    StartWith({Model("daily1", TournamentType::Daily, clock->Now)});
    for (int round = 0; round < 2; ++round) {
        // A forced refresh takes readiness away at once, before any reply, while the old list
        // stays readable.
        manager->UpdateTournaments(true);
        EXPECT_FALSE(manager->TournamentsReady());
        Answer(TournamentManagerSeasonsRoute, std::make_shared<Seasons>());
        if (round == 0) Answer(ListRoute, List({}));
        else Fail(ListRoute);
        EXPECT_TRUE(manager->TournamentsReady()) << round;
        ASSERT_NE(manager->ActiveTournaments(), nullptr);
        EXPECT_EQ(manager->ActiveTournaments()->size(), 1u) << round;
        // Still zero in the second round although raised is not cleared in between, so neither
        // reply told the listeners of a change.
        EXPECT_EQ(Count("Tournaments"), 0) << round;
    }
}

// The clock moves by hand only. Right after the start-up's reply no time has passed, so nothing
// may be sent; 31 minutes later the same call asks for the list once.
TEST_F(TournamentManagerTest, UnforcedRefreshWaitsHalfAnHour) {
    StartWith({Model("daily1", TournamentType::Daily, clock->Now)});
    sent.clear();
    manager->UpdateTournaments(false);
    EXPECT_TRUE(sent.empty());
    clock->Now = clock->Now.AddMinutes(31);
    manager->UpdateTournaments(false);
    EXPECT_EQ(RequestsTo(ListRoute), 1);
}

TEST_F(TournamentManagerTest, SeasonsLaterRunningOneWinsAndNoListIsNotFinished) {
    Start();
    auto reply = std::make_shared<Seasons>();
    // Both s1 and s2 are running, while old ended two days ago. The expected s2 started before s1,
    // so the latest start does not decide; s2 stands later in the list and also ends later.
    reply->ActiveSeasons = RecordModel::MakeList<Ptr<TournamentSeasons::TournamentSeasonDto>>(
        {Season("s1", clock->Now.AddDays(-1), clock->Now.AddDays(1)), Season("old", clock->Now.AddDays(-9), clock->Now.AddDays(-2)),
         Season("s2", clock->Now.AddDays(-2), clock->Now.AddDays(2))});
    Answer(TournamentManagerSeasonsRoute, reply);
    ASSERT_NE(manager->ActiveSeason(), nullptr);
    EXPECT_EQ(manager->ActiveSeason()->Season->SeasonKey, "s2");
    // A season that is over cannot become the active one, but it stays available by its key.
    EXPECT_NE(manager->GetSeasonDto("old"), nullptr);
    EXPECT_TRUE(manager->FinishedRetrievingSeasons());
    EXPECT_EQ(Count("Seasons"), 1);

    manager->UpdateTournaments(true);
    Answer(TournamentManagerSeasonsRoute, std::make_shared<Seasons>());
    EXPECT_EQ(Count("Seasons"), 2) << "raised also without a season list";
    // A good reply without a list clears the active season. A reply with an error leaves it alone,
    // as a test further down shows.
    EXPECT_EQ(manager->ActiveSeason(), nullptr);
}

// A reply without a season list still raises, so that listeners can redraw, but retrieval does not
// count as finished. The count then stays at 1 through the failed reply, as that one raises
// nothing.
TEST_F(TournamentManagerTest, SeasonsWithoutListLeaveRetrievalUnfinished) {
    Start();
    Answer(TournamentManagerSeasonsRoute, std::make_shared<Seasons>());
    EXPECT_EQ(Count("Seasons"), 1);
    EXPECT_FALSE(manager->FinishedRetrievingSeasons());
    manager->UpdateTournaments(true);
    Fail(TournamentManagerSeasonsRoute);
    EXPECT_EQ(Count("Seasons"), 1) << "an error reply raises nothing";
}

// A faulty seasons reply writes its console line and changes nothing: the
// running season stays, no "Seasons" is raised.
TEST_F(TournamentManagerTest, AFaultySeasonsReplyIsLoggedAndKeepsTheSeason) {
    Start();
    auto running = std::make_shared<Seasons>();
    running->ActiveSeasons = RecordModel::MakeList<Ptr<TournamentSeasons::TournamentSeasonDto>>(
        {Season("s1", clock->Now.AddDays(-1), clock->Now.AddDays(1))});
    // The good reply sets the season and makes the single raise that the final count allows for.
    Answer(TournamentManagerSeasonsRoute, running);
    ASSERT_NE(manager->ActiveSeason(), nullptr);

    // Without data the line names the missing data, also when the reply carries an error.
    manager->UpdateTournaments(true);
    Fail(TournamentManagerSeasonsRoute);
    EXPECT_TRUE(log->Has("Null data in response for GetTournamentSeasons"));

    // With data and an error, the error's own message, not the missing-data line.
    manager->UpdateTournaments(true);
    // Take hands over the request itself, so the test can call its handler with a reply of its own
    // making: one that holds both data and an error.
    auto request = Take(TournamentManagerSeasonsRoute);
    ASSERT_NE(request, nullptr);
    auto reply = std::make_shared<Duvevoze::Common::Response<Seasons>>();
    reply->Data = std::make_shared<Seasons>();
    reply->Error = std::make_shared<Duvevoze::Common::Error>(500, std::string("Seasons are resting"),
                                                             Duvevoze::Common::HttpStatusCode{500});
    request->CompletionHandler()(reply);
    EXPECT_TRUE(log->Has("Seasons are resting"));

    // Three replies came in and one raise is expected, so both faulty ones must have stopped
    // before the season was touched.
    EXPECT_EQ(Count("Seasons"), 1) << "only the good reply raised";
    ASSERT_NE(manager->ActiveSeason(), nullptr) << "the season of the good reply stays";
    EXPECT_EQ(manager->ActiveSeason()->Season->SeasonKey, "s1");
}

// The callback runs twice: at once with null, since nothing is stored for t9, and again when the
// fetch is answered. Callers therefore have to accept null and wait for the second call.
TEST_F(TournamentManagerTest, AnUncachedRecordIsDeliveredAsNoneThenFetched) {
    StartWith({});
    std::vector<TournamentPtr> delivered;
    manager->GetDto("t9", [&](const TournamentPtr& dto) { delivered.push_back(dto); });
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], nullptr);
    Answer("tournaments/t9", Model("t9", TournamentType::Premium, clock->Now));
    ASSERT_EQ(delivered.size(), 2u);
    ASSERT_NE(delivered[1], nullptr);
    // The fetched record reaches its file by the next frame, just like a record from the list.
    Step();
    EXPECT_TRUE(std::filesystem::exists(Path("TournamentDtot9.dat")));
}

TEST_F(TournamentManagerTest, ACachedRecordIsReadWithoutARequest) {
    StartWith({Model("t9", TournamentType::Premium, clock->Now)});
    // Gives the manager a frame to write the file; the rest of the test depends on it.
    Step();
    // Resetting first destroys the old world before the new one is built. A plain assignment would
    // build the new world while the old one and its manager were still alive. What then remains of
    // t9 is its file.
    world.reset();
    world = std::make_unique<Engine::World>();
    // The new world has to look in the same folder, or the file of the first run would not be
    // found.
    world->GetPrefs().SetFolder(dir);
    requests.clear();
    sent.clear();
    // The second start-up answers with an empty list, so t9 cannot come from there. Clearing sent
    // afterwards leaves room for just what GetDto might send.
    StartWith({});
    sent.clear();
    const auto dto = manager->GetDto("t9");
    ASSERT_NE(dto, nullptr);
    EXPECT_EQ(dto->TournamentMetadata->Name, "Tournament t9");
    EXPECT_TRUE(sent.empty());
}

TEST_F(TournamentManagerTest, AnUndecodableCacheFileIsFetchedAgain) {
    StartWith({});
    {
        // The inner block closes the stream, which flushes the bytes to disk before GetDto opens
        // the file.
        std::ofstream out(Path("TournamentDtobad.dat"), std::ios::binary);
        out << "\xff\xff\xff\xff not a record";
    }
    std::vector<TournamentPtr> delivered;
    // A file that cannot be read counts as no file: null is delivered at once and one fetch goes
    // out, as for an id never stored.
    manager->GetDto("bad", [&](const TournamentPtr& dto) { delivered.push_back(dto); });
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], nullptr);
    EXPECT_EQ(RequestsTo("tournaments/bad"), 1);
}

// Ids arrive from the server's list as well as from callers, so the first model already carries a
// refused one. Both ways must end in the same refusal, before a path or a route is made from the
// id.
TEST_F(TournamentManagerTest, RefusedIdsTouchNoFileAndSendNothing) {
    StartWith({Model("../x", TournamentType::Premium, clock->Now), Model("ok", TournamentType::Premium, clock->Now)});
    EXPECT_EQ(manager->ActiveTournaments()->size(), 1u) << "the refused id is left out of the list";
    sent.clear();
    // The ids contain a path separator, a query mark or percent escapes, or are empty.
    for (const std::string id : {"../x", "a/b", "a?b", "%2e%2e", ""}) {
        bool called = false;
        // A refused id returns null without calling back. An unknown but accepted id would call
        // back with null and then fetch.
        EXPECT_EQ(manager->GetDto(id, [&](const TournamentPtr&) { called = true; }), nullptr) << id;
        EXPECT_FALSE(called) << id;
        EXPECT_FALSE(manager->EnterTournamentDetails(id)) << id;
        manager->EnterTournament(id, StartContext::DeepLink);
    }
    EXPECT_TRUE(sent.empty());
    // Lets any pending write happen, so that the folder scan would catch it.
    Step();
    // Of the tournament files, ok's alone may exist; other files in the folder are passed over by
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "TournamentDtook.dat" || name.find("Tournament") == std::string::npos) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "x.dat"));
    EXPECT_TRUE(log->Has("not accepted"));
}

TEST_F(TournamentManagerTest, LinkOpensDetailsByIdOrEntersTheFreeDaily) {
    StartWith({Model("daily1", TournamentType::Daily, clock->Now, {}, true)});
    // Raises the event the way the platform side would, so the manager is reached through its own
    // subscription and not by a direct call.
    auto link = [](const std::string& host, const std::string& path, const std::string& query) {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = host;
        e.AbsolutePath = path;
        e.Query = query;
        DomainEvents::Raise(e);
    };
    link("game", "/TOURNAMENT/Enter", "?tournamentid=daily1");
    EXPECT_EQ(manager->CurrentTournament(), manager->GetDto("daily1")) << "case of the path ignored";

    // Opening the details may have sent something, so the list is emptied before the links that
    // must send nothing.
    sent.clear();
    link("other", "/tournament/enter", "?tournamenttype=1");
    EXPECT_TRUE(sent.empty()) << "another host";
    // Percent decoding turns this value into ../x, so the check has to look at the decoded text.
    link("game", "/tournament/enter", "?tournamentid=%2e%2e%2fx");
    EXPECT_TRUE(sent.empty()) << "a decoded id that is not accepted";
    // With a type and no id, the link enters the free daily, which is daily1 because of its free
    // entry flag.
    link("game", "/tournament/enter", "?tournamenttype=1");
    ASSERT_EQ(RequestsTo("games/tournament"), 1) << "the free daily entered";
    // The cast gives null when the body is of another type, so the assertion below checks the kind
    // of request before its field is read.
    const auto body = std::dynamic_pointer_cast<const Duvevoze::Zidavo::Common::DiceCreateTournamentGameRequest>(
        requests.back()->RequestRecord());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->StartContext, static_cast<int32_t>(StartContext::DeepLink));
}

TEST_F(TournamentManagerTest, InvitePushRefreshesAndOpensTheTournamentAfterTheReply) {
    StartWith({Model("prem1", TournamentType::Premium, clock->Now)});
    auto push = [](Duvevoze::Zidavo::Common::PushMessageType type, std::map<std::string, std::string> params) {
        Zidavo::Client::PushMessageReceivedEvent e;
        e.Message.Type = type;
        e.Message.Params = std::make_shared<RecordModel::MapOf<std::string, std::string>>(params.begin(), params.end());
        DomainEvents::Raise(e);
    };
    // No TournamentId among the parameters, so the push asks for the lists and opens nothing, even
    // after both replies and two more frames.
    push(Duvevoze::Zidavo::Common::PushMessageType::TournamentInvite, {{"other", "1"}});
    EXPECT_EQ(RequestsTo(ListRoute), 1);
    Answer(TournamentManagerSeasonsRoute, std::make_shared<Seasons>());
    Answer(ListRoute, List({Model("prem1", TournamentType::Premium, clock->Now)}));
    Step(2);
    EXPECT_EQ(manager->CurrentTournament(), nullptr) << "no id: only a refresh";

    push(Duvevoze::Zidavo::Common::PushMessageType::PremiumTournamentInvite, {{"TournamentId", "prem1"}});
    // The tournament is already known from the earlier list, yet it must not open while the new
    // one is outstanding.
    Step(2);
    EXPECT_EQ(manager->CurrentTournament(), nullptr) << "waits for the list";
    Answer(TournamentManagerSeasonsRoute, std::make_shared<Seasons>());
    Answer(ListRoute, List({Model("prem1", TournamentType::Premium, clock->Now)}));
    // Opening happens in the frames after the reply, not inside the reply's handler alone.
    Step(2);
    ASSERT_NE(manager->CurrentTournament(), nullptr);
    EXPECT_EQ(manager->CurrentTournament()->TournamentMetadata->Id, "prem1");
}

TEST_F(TournamentManagerTest, AGameEndOpensStandingsAndClaimsOncePerGame) {
    StartWith({});
    auto game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    game->GameId = "g1";
    game->TournamentId = "t9";
    auto reward = std::make_shared<EndGameRewardContext>();
    // The same game object is raised each time, so the manager has to recognise the repeat by
    // itself.
    auto raise = [&] {
        Zidavo::Client::GameOverEvent e(game, reward, nullptr);
        DomainEvents::Raise(e);
    };
    // Two events before any frame runs: the repeat must be dropped on arrival, not after the first
    // fetch is answered.
    raise();
    raise();
    Step(2);
    EXPECT_EQ(RequestsTo("tournaments/t9"), 1) << "one fetch for the game";
    EXPECT_EQ(manager->CurrentHistory(), nullptr) << "the first delivery (none) is ignored";
    Answer("tournaments/t9", Model("t9", TournamentType::Premium, clock->Now));
    ASSERT_NE(manager->CurrentHistory(), nullptr);
    ASSERT_NE(manager->CurrentGame(), nullptr);
    // The work that follows a game end is done once, after the record has arrived.
    EXPECT_EQ(scratchers->Refreshes, 1);
    EXPECT_EQ(awards->Forced, 1);
    raise();
    Step(2);
    EXPECT_EQ(scratchers->Refreshes, 1) << "the same game again changes nothing";
    EXPECT_TRUE(inbox->Claims.empty()) << "no scratcher in the reward: nothing to claim";
}

TEST_F(TournamentManagerTest, TargetScoreTakesTheFirstListedStandingAboveTheHighScore) {
    struct Case {
        std::optional<int64_t> high;
        int64_t score;
    };
    // A high score of 50 gives 500, not the closest standing: the first listed one above wins.
    // PrizeScoreOf of the board, with standings 500, 300 and 100, gives 100 for the same 50. With
    // 600 nothing is above, hence 0; without a high score the answer is 100.
    for (const Case c : {Case{250, 500}, Case{50, 500}, Case{600, 0}, Case{std::nullopt, 100}, Case{300, 500}, Case{499, 500}}) {
        StartWith({Model("t1", TournamentType::Premium, clock->Now, {}, false, c.high)});
        EXPECT_EQ(manager->GetTournamentScore("t1"), c.score) << c.high.value_or(-1);
        EXPECT_EQ(manager->GetTournamentScore("absent"), 0);
        // Each round calls StartWith again and so makes a new manager. The old one has to be gone
        // by then, and the step lets the destruction take effect.
        manager->GetGameObject().Destroy();
        Step();
    }
}

TEST_F(TournamentManagerTest, CostQuantity) {
    StartWith({});
    SetHoldings({{"A", 3}});
    EXPECT_EQ(TournamentManager::GetTournamentCostQuantity(
                  *Zidavo::Client::TournamentRules::FromModel(*Model("t", TournamentType::Daily, clock->Now, {Cost("A", 10)}, true))),
              0)
        << "a free entry with a price";
    // Three of A do not cover the price of 10, yet 10 is the answer: the first visible option is
    // used when none can be paid.
    EXPECT_EQ(TournamentManager::GetTournamentCostQuantity(
                  *Zidavo::Client::TournamentRules::FromModel(*Model("t", TournamentType::Premium, clock->Now, {Cost("A", 10)}))),
              10);
    // The one option is hidden, so there is no cost to show. The largest int32 puts such an entry
    // behind every real price, where 0 would make it look free.
    EXPECT_EQ(TournamentManager::GetTournamentCostQuantity(*Zidavo::Client::TournamentRules::FromModel(
                  *Model("t", TournamentType::Premium, clock->Now, {Cost("H", 1, true)}))),
              std::numeric_limits<int32_t>::max())
        << "no option to pay by sorts last";
}

TEST_F(TournamentManagerTest, HistoryKeepsTheOldListOnAnEmptyReply) {
    // Start and not StartWith, so that the first history reply is the test's own and its raise is
    // counted.
    Start();
    auto history = std::make_shared<TournamentHistoryResponse>();
    history->TournamentHistory = RecordModel::MakeList<Ptr<TournamentHistoryModel>>({std::make_shared<TournamentHistoryModel>()});
    Answer(HistoryRoute, history);
    ASSERT_NE(manager->TournamentHistory(), nullptr);
    EXPECT_EQ(manager->TournamentHistory()->size(), 1u);
    manager->GetTournamentHistory();
    Answer(HistoryRoute, std::make_shared<TournamentHistoryResponse>());
    EXPECT_EQ(manager->TournamentHistory()->size(), 1u);
    manager->GetTournamentHistory();
    Fail(HistoryRoute);
    // All three replies raise, also the empty and the failed one, unlike the tournament list,
    // which stays silent on those.
    EXPECT_EQ(Count("History"), 3);
    EXPECT_TRUE(log->Has("Error from GetTournamentHistory: "));
}

TEST_F(TournamentManagerTest, LeaderboardPagesFetchTheRecordFirstAndRefuseABuddiesNearbyPage) {
    StartWith({});
    using Zidavo::Client::LeaderboardType;
    std::vector<std::size_t> pages;
    // Nothing is known of t9 yet, so the page request has to wait for the record.
    manager->FetchLeaderboardEntries("t9", LeaderboardType::Global, 0, 25,
                                     [&](const auto& rows) { pages.push_back(rows.size()); }, nullptr);
    EXPECT_EQ(RequestsTo("leaderboard/global"), 0) << "the record first";
    // The new controller's own fetch has no listener: its reply is dropped; the page's fetch carries on.
    ASSERT_EQ(RequestsTo("tournaments/t9"), 2);
    Answer("tournaments/t9", Model("t9", TournamentType::Premium, clock->Now));
    EXPECT_EQ(RequestsTo("leaderboard/global"), 0);
    Answer("tournaments/t9", Model("t9", TournamentType::Premium, clock->Now));
    ASSERT_EQ(RequestsTo("leaderboard/global"), 1);
    auto empty = std::make_shared<LeaderboardUserInfoResponse>();
    empty->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({});
    // A page without rows ends the fetch without calling the listener, so a listener cannot learn
    // from a call that the board has ended.
    Answer("leaderboard/global", empty);
    EXPECT_TRUE(pages.empty()) << "an empty page is not handed on";
    // The record is there now, so the page is asked for directly, with no further record fetch to
    // answer.
    manager->FetchLeaderboardEntries("t9", LeaderboardType::Global, 0, 25,
                                     [&](const auto& rows) { pages.push_back(rows.size()); }, nullptr);
    auto page = std::make_shared<LeaderboardUserInfoResponse>();
    page->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({std::make_shared<LeaderboardUserInfoEntry>()});
    Answer("leaderboard/global", page);
    EXPECT_EQ(pages, std::vector<std::size_t>{1});

    sent.clear();
    // The callback fails the test if it runs: the mismatch is reported through one alert and
    // neither sends a request nor delivers rows.
    manager->FetchNearbyLeaderboardEntries("t9", LeaderboardType::Buddy, [](const auto&) { FAIL(); });
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Leaderboard Type Mismatch");
    EXPECT_EQ(alerts[0].Message, "An incorrect leaderboardtype was passed.");
}

}  // namespace
}  // namespace CompetitionTests
