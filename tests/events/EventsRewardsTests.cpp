// The events and rewards screen over the event manager fed by hand, the
// community event manager, a games manager holding summaries and a fake of
// the competition modes: the tabs, the lists it reads from their owners,
// the counts of the inbox, the link, the featured die, the tournaments in
// progress and the two lobbies it opens; the community event's lobby cell;
// the passed-buddy toast's texts.
#include <map>

#include "content/images/StaticImages.h"
#include "engine/ui/Signal.h"
#include "events/community/CommunityEventManager.h"
#include "events/hub/EventsRewardsViewmodel.h"
#include "events/lobby/CommunityEventCell.h"
#include "events/weekly/PassedBuddyToast.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/store/GamesManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "tests/events/EventsFixture.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/IViewModelListener.h"
#include "ui/framework/views/Views.h"

namespace EventsHubTests {
namespace {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Zidavo::Client::CommunityEventCellViewModel;
using Zidavo::Client::CommunityEventManager;
using Zidavo::Client::EventsRewardsViewmodel;
using Zidavo::Client::IHubCompetitions;
using Zidavo::Client::LobbyShownEvent;
using Type = RewardInboxItemType;

// Time stands still unless a test assigns `Now`, so comparisons with an end date can be hit
// exactly.
class HubClock final : public Zidavo::Client::IServerClock {
public:
    DateTime Now = DateTime::FromUnixMilliseconds(1'800'000'000'000);
    DateTime ApproximateServerTime() const override { return Now; }
};

// Tests write the public fields and then invoke `changed` by hand. Writing a field alone announces
// nothing, so the getters can already return new values while the screen has not been told.
class HubFakeCompetitions final : public IHubCompetitions {
public:
    std::vector<TournamentDtoPtr> active;
    std::vector<TierPtr> tiers;
    std::vector<EntryPtr> entries;
    // Lookup by id uses this map only, never `active`. A tournament can therefore be listed
    // without being found by id, and the other way round.
    std::map<std::string, TournamentDtoPtr> dtos;
    bool season = false;
    // Null until a test assigns it, which is how a lobby that has not loaded looks to the screen.
    Engine::Ref<KivoGUI::ViewModel> lobby;
    Engine::Ref<KivoGUI::ViewModel> dms;
    int lobbyOpened = 0;
    Engine::UI::Signal<const std::string&> changed;

    std::vector<TournamentDtoPtr> ActiveTournaments() const override { return active; }
    std::vector<TierPtr> FastPlayTiers() const override { return tiers; }
    std::vector<EntryPtr> RecentEntries() const override { return entries; }
    TournamentDtoPtr GetDto(const std::string& id) const override {
        // An id that is not in the map gives null, the case of game "g7" below.
        const auto found = dtos.find(id);
        return found == dtos.end() ? nullptr : found->second;
    }
    bool HasActiveSeason() const override { return season; }
    Engine::Subscription ListenOnChanges(std::function<void(const std::string&)> handler) override {
        return changed.Connect([handler](const std::string& name) { handler(name); });
    }
    KivoGUI::ViewModel* TournamentLobby() const override { return lobby.Get(); }
    void OpenTournamentLobby() override { ++lobbyOpened; }
    KivoGUI::ViewModel* DmsLobby() const override { return dms.Get(); }
};

// Sets the id, name and end only. A test that depends on entry times fills in Start and LastEntry
// itself; an `end` of nullopt makes a tournament without an end.
Ptr<ClientTournamentDto> HubTournament(const std::string& id, std::optional<DateTime> end) {
    auto dto = std::make_shared<ClientTournamentDto>();
    dto->TournamentMetadata = std::make_shared<TournamentMetadataModel>();
    dto->TournamentMetadata->Id = id;
    dto->TournamentMetadata->Name = "Tournament " + id;
    dto->TournamentMetadata->End = end;
    return dto;
}

Ptr<GameInfoDto> HubGame(const std::string& id, std::optional<std::string> tournament, GameStatus status) {
    auto game = std::make_shared<GameInfoDto>();
    game->GameId = id;
    game->TournamentId = std::move(tournament);
    game->Status = status;
    return game;
}

Ptr<CommunityEventModel> HubCommunityEvent(const std::string& key, DateTime end) {
    auto event = std::make_shared<CommunityEventModel>();
    event->Key = key;
    event->Name = "Coins";
    event->EndDate = end;
    return event;
}

// Collects a view model's triggers.
class HubTriggerLog : public Engine::Component, public KivoGUI::IViewModelListener {
    ENGINE_CLASS(HubTriggerLog, Engine::Component)
public:
    void OnRaisePropertyChanged(std::optional<std::string_view>, const Engine::Value&) override {}
    // The tag is copied into a string, because the view may refer to text that does not outlive
    // the call.
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { tags.emplace_back(tag); }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
    std::vector<std::string> tags;
};

// Adds the screen and its other sources to the event manager's fixture. The community manager has
// a queue of its own, so its routes never mix with the held `requests` that Answer and RequestsTo
// work on. The clock and the competitions are shared with the service registry, so a change a test
// makes through these pointers is what the screen sees.
class EventsHub : public EventsTests::EventManagerTest {
protected:
    std::shared_ptr<HubClock> clock = std::make_shared<HubClock>();
    std::shared_ptr<HubFakeCompetitions> competitions = std::make_shared<HubFakeCompetitions>();
    Zidavo::Client::GamesManager* games = nullptr;
    CommunityEventManager* community = nullptr;
    EventsRewardsViewmodel* hub = nullptr;
    KivoGUI::RootViewStack* stack = nullptr;
    std::vector<std::string> heard;
    std::vector<std::string> communityRoutes;
    Engine::Subscription listening;

    void SetUp() override {
        EventManagerTest::SetUp();
        CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
        CommonServiceFactory::Register<IHubCompetitions>(competitions);
        // Only the route is kept and the request itself is dropped, so nothing can answer it.
        // Tests deliver community events by calling HandleGetCommunityEventsResponse directly.
        CommunityEventManager::SetRequestQueue([this](std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> r) {
            communityRoutes.push_back(r->MethodName);
        });
        CommunityEventManager::SetReadyToPlayTest([] { return false; });
    }
    void TearDown() override {
        // The subscription ends before the base TearDown destroys the world and, with it, the
        // screen listened to.
        listening = {};
        CommunityEventManager::SetRequestQueue(nullptr);
        CommunityEventManager::SetReadyToPlayTest(nullptr);
        CommonServiceFactory::Unregister<IHubCompetitions>();
        CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>();
        // Last, because it destroys the world that holds the managers and the screen.
        EventManagerTest::TearDown();
    }
    // The managers, then the screen (loaded, off screen), listened to.
    void Open() {
        // Has to come first: it creates the event manager, whose game object also takes the two
        // managers added next.
        Start();
        games = &manager->GetGameObject().AddComponent<Zidavo::Client::GamesManager>();
        community = &manager->GetGameObject().AddComponent<CommunityEventManager>();
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        auto& object = world->CreateObject("EventsRewards");
        hub = &object.AddComponent<EventsRewardsViewmodel>();
        // Sent by hand, as the test has no view to load the screen. The option keeps the message
        // from requiring a handler.
        object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        // Subscribed after OnLoaded, so what loading announces is not recorded. Notices without a
        // property name are skipped. The Step that follows may still add some, which is why tests
        // clear `heard` before the action they check.
        listening = hub->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            if (name) heard.emplace_back(*name);
        });
        Step();
    }
    CommunityEventManager& Community() { return *community; }
    // Expects values that hold events; an event without a title shows up as empty text.
    static std::vector<std::string> Titles(const EventsRewardsViewmodel::Values& values) {
        std::vector<std::string> titles;
        for (const auto& value : values) titles.push_back(value.TryAs<Ptr<EventModel>>().value_or(nullptr)->Title.value_or(""));
        return titles;
    }
};

TEST_F(EventsHub, TheMenuStateIsClampedToTheTwoTabs) {
    Open();
    // The stored results alternate 1, 0, 1, 0, so each round after the first is a real change of
    // tab and both notices are due. The value 5 is cut to 1 and -3 is raised to 0.
    const std::pair<int, int> cases[] = {{5, 1}, {-3, 0}, {1, 1}, {0, 0}};
    for (const auto& [set, stored] : cases) {
        heard.clear();
        hub->SetMenuState(set);
        EXPECT_EQ(hub->MenuState(), stored) << set;
        EXPECT_EQ(hub->IsEventsTab(), stored == 0) << set;
        EXPECT_EQ(heard, (std::vector<std::string>{"MenuState", "IsEventsTab"})) << set;
    }
    // By name, as the view sets it.
    hub->GetType().FindProperty("MenuState")->Set(*hub, Engine::Value(7));
    // Setting the property by name goes through the same clamp: 7 becomes 1.
    EXPECT_EQ(hub->MenuState(), 1);
    hub->OpenEventsMenu();
    EXPECT_TRUE(hub->IsEventsTab());
    hub->OpenRewardsMenu();
    EXPECT_EQ(hub->MenuState(), 1);
    EXPECT_GE(RequestsTo("reward-inbox"), 1) << "the rewards tab refreshes the inbox";
}

TEST_F(EventsHub, AHiddenEventIsLeftOutButCountsAndCommunityEventsAloneAreEvents) {
    Open();
    EXPECT_FALSE(hub->HasEvents());
    auto hidden = EventsTests::Event(2, "Hidden");
    hidden->HideFromEventLobby = true;
    heard.clear();
    Answer("event-lobby", EventsTests::Lobby("e1", {EventsTests::Event(1, "Shown"), hidden, EventsTests::Event(3, "Also")}));
    EXPECT_EQ(Titles(hub->ActiveEvents()), (std::vector<std::string>{"Shown", "Also"}));
    EXPECT_TRUE(hub->HasEvents());
    // Searched for rather than compared with the whole list, since other notices arrive with it
    // and their order is not the point here.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "ActiveEvents"), heard.end()) << "re-announced from the manager";
    EXPECT_TRUE(hub->HasMarquees());
    EXPECT_EQ(hub->Marquees().size(), 1u);

    // Only a hidden event: no cell, still events.
    manager->UpdateEvents();
    // The previous reply used up its held request, so a refresh has to be asked for before each
    // Answer. Each reply also carries a new version, here e2 after e1, and its lists replace the
    // old ones.
    Answer("event-lobby", EventsTests::Lobby("e2", {hidden}));
    EXPECT_TRUE(hub->ActiveEvents().empty());
    // HasEvents is not derived from ActiveEvents, which is empty at this point: the hidden event
    // still counts.
    EXPECT_TRUE(hub->HasEvents());

    // No lobby event at all, one community event.
    manager->UpdateEvents();
    // Sends an empty list, not an unset one, so the held events are really cleared. The marquee
    // still comes with it.
    Answer("event-lobby", EventsTests::Lobby("e3", {}));
    // Establishes that nothing is left, so the true result further down can only come from the
    // community event.
    EXPECT_FALSE(hub->HasEvents());
    heard.clear();
    auto list = std::make_shared<CommunityEventsListModel>();
    list->Events = RecordModel::MakeList<Ptr<CommunityEventModel>>({HubCommunityEvent("c1", clock->Now.AddDays(1))});
    Community().HandleGetCommunityEventsResponse(*list);
    EXPECT_TRUE(hub->HasEvents());
    EXPECT_EQ(hub->CommunityEvent().size(), 1u);
}

TEST_F(EventsHub, TheInboxCountsEveryEntryAndTheTournamentKindsApart) {
    Open();
    heard.clear();
    // Three entries, of which one is of a tournament-lobby kind. The V2 game reward names a game
    // but stays in the inbox, so it is counted with the rest: 3 in all, 1 for tournaments.
    Answer("reward-inbox", EventsTests::Inbox({EventsTests::Entry("t1", Type::RegularTournament), EventsTests::Entry("o1", Type::Offerwall),
                                               EventsTests::Entry("v2", Type::EndGameRewardV2, R"({"gameId":"g3"})")}));
    EXPECT_EQ(hub->UnclaimedRewardsCount(), 3);
    EXPECT_EQ(hub->UnclaimedTournamentRewardsCount(), 1);
    EXPECT_TRUE(hub->HasUnclaimedTournamentLobbyRewards());
    EXPECT_TRUE(hub->HasRewards());
    EXPECT_FALSE(hub->NoRewards());
    EXPECT_EQ(hub->Rewards().size(), 3u);
    // The recount first, then the lists, in this order.
    const std::vector<std::string> expected = {"HasUnclaimedTournamentLobbyRewards", "UnclaimedTournamentRewardsCount", "Rewards",
                                               "HasRewards", "NoRewards", "UnclaimedRewardsCount"};
    // Looks for the six names as one unbroken run. Other notices may come before or after it, but
    // one in between or a changed order fails the test, and the message then prints everything
    // heard.
    auto from = std::search(heard.begin(), heard.end(), expected.begin(), expected.end());
    EXPECT_NE(from, heard.end()) << testing::PrintToString(heard);

    // The other tournament-lobby kinds count too.
    manager->UpdateRewards();
    Answer("reward-inbox", EventsTests::Inbox({EventsTests::Entry("a", Type::CustomerService), EventsTests::Entry("b", Type::PremiumTournament),
                                               EventsTests::Entry("c", Type::SitAndGo), EventsTests::Entry("d", Type::SpecialEvent),
                                               EventsTests::Entry("e", Type::CommunityEvent)}, "r2"));
    EXPECT_EQ(hub->UnclaimedTournamentRewardsCount(), 4);
    // Five, not eight: the reply replaces the three earlier entries instead of adding to them.
    // Four of the five count as tournament kinds.
    EXPECT_EQ(hub->UnclaimedRewardsCount(), 5);
}

TEST_F(EventsHub, TheLinkOpensTheScreenInAnyLetterCaseOnlyUnderItsHost) {
    Open();
    struct Case {
        const char* host;
        const char* path;
        bool opens;
    };
    // The first two differ only in letter case and both open. The third changes the last part of
    // the path and the fourth only the host, so each refusal has a single cause.
    const Case cases[] = {{"game", "/EVENTLOBBY/open", true}, {"game", "/eventLobby/open", true},
                          {"game", "/eventLobby/close", false}, {"other", "/eventLobby/open", false}};
    for (const Case& c : cases) {
        Zidavo::Client::DeepLinkRequestedEvent link;
        link.Host = c.host;
        link.AbsolutePath = c.path;
        DomainEvents::Raise(link);
        // Gives the stack 3.75 s of frames to finish bringing the screen in before it is asked
        // what is current.
        Step(30);
        EXPECT_EQ(stack->Current() == hub, c.opens) << c.host << c.path;
        // Takes the screen off again so that the next link starts without it. Otherwise a refused
        // link would still find the screen current from the round before.
        if (stack->Current() == hub) stack->Pop(nullptr);
        Step(30);
    }
    // By now the screen has been popped, so Find has to locate it by its being loaded and not by
    // its being on the stack.
    EXPECT_EQ(EventsRewardsViewmodel::Find(), hub);
}

TEST_F(EventsHub, WithoutAFeaturedDieTheListStillHoldsOneEmptyItem) {
    Open();
    EXPECT_FALSE(hub->HasDice());
    const auto dice = hub->FeaturedDice();
    // The list has one null item even though HasDice is false, so callers must ask HasDice and not
    // the list's size. The assertion is fatal because the next line indexes the list.
    ASSERT_EQ(dice.size(), 1u);
    EXPECT_TRUE(dice[0].IsNull());
    EXPECT_EQ(hub->FeaturedDie(), nullptr);
    EXPECT_FALSE(hub->ShowBannerAds()) << "no banner ads in this client";
    EXPECT_FALSE(hub->HasAchievement());
    EXPECT_FALSE(hub->HasDMS());
}

TEST_F(EventsHub, EnteredTournamentsAreTheRunningOnesOfFinishedGamesOncePerGame) {
    Open();
    const DateTime later = clock->Now.AddHours(5), earlier = clock->Now.AddHours(-1);
    // Measured against the fixed clock: "run" ends in five hours, "past" ended an hour ago and
    // "open" has no end. The map is filled before any game is added, as games name tournaments by
    // id only.
    competitions->dtos = {{"run", HubTournament("run", later)}, {"past", HubTournament("past", earlier)},
                          {"open", HubTournament("open", std::nullopt)}};
    // A tournament with no end, or one already past: not entered, but a tournament in progress.
    games->UpdateGameSummary(HubGame("g1", "open", GameStatus::Won));
    games->UpdateGameSummary(HubGame("g2", "past", GameStatus::Won));
    EXPECT_TRUE(hub->EnteredTournaments().empty());
    EXPECT_TRUE(hub->HasActiveTournament());
    // Two finished games of the running one: yielded twice; a game still played and one of no tournament: not.
    games->UpdateGameSummary(HubGame("g3", "run", GameStatus::Won));
    games->UpdateGameSummary(HubGame("g4", "run", GameStatus::Won));
    games->UpdateGameSummary(HubGame("g5", "run", GameStatus::Playing));
    games->UpdateGameSummary(HubGame("g6", std::nullopt, GameStatus::Won));
    // Names a tournament the port cannot find, so GetDto gives null and the game is left out.
    games->UpdateGameSummary(HubGame("g7", "unknown", GameStatus::Won));
    // Cleared after the summaries are in, so the exact list checked below holds only what
    // RefreshGames announces.
    heard.clear();
    games->RefreshGames();
    const auto entered = hub->EnteredTournaments();
    // Of g1 to g7 only g3 and g4 pass: won, and in a tournament that is known and still running.
    // The list has an item per game, so both items are the same tournament object.
    ASSERT_EQ(entered.size(), 2u);
    for (const auto& value : entered) EXPECT_EQ(value.TryAs<Ptr<ClientTournamentDto>>().value_or(nullptr), competitions->dtos["run"]);
    EXPECT_EQ(heard, (std::vector<std::string>{"HasActiveTournament", "NoRewards", "EnteredTournaments"}));

    // No finished tournament game: a fast-play entry waiting for players is one in progress.
    EXPECT_FALSE(hub->HasTournamentHistory());
    auto waiting = std::make_shared<SitAndGoPlayerModel>();
    waiting->Status = SitAndGoStatus::WaitingForPlayers;
    auto done = std::make_shared<SitAndGoPlayerModel>();
    done->Status = SitAndGoStatus::Completed;
    competitions->entries = {waiting, done};
    heard.clear();
    // The new entries become known to the screen through this call. The signal carries the name of
    // what changed, and for "RecentEntries" the screen raises seven notices; only their number is
    // checked.
    competitions->changed.Invoke("RecentEntries");
    EXPECT_EQ(heard.size(), 7u) << testing::PrintToString(heard);
    // The two entries part by status: the waiting one is an entered fast play, the completed one
    // belongs to the completed tournaments.
    EXPECT_EQ(hub->EnteredFastPlays().size(), 1u);
    EXPECT_EQ(hub->CompletedTournaments().size(), 1u);
    // It was false a moment ago although won tournament games were already present, so those games
    // alone do not make a history; the recent entries do.
    EXPECT_TRUE(hub->HasTournamentHistory());
}

TEST_F(EventsHub, TheTournamentsAreTheEnterableOnesAndTheSeasonComesFromThePort) {
    Open();
    EXPECT_FALSE(hub->HasTournaments());
    auto enterable = HubTournament("a", clock->Now.AddDays(2));
    enterable->TournamentMetadata->Start = clock->Now.AddHours(-1);
    // Entry opened an hour ago and closes in an hour, so the clock lies inside the window.
    enterable->TournamentMetadata->LastEntry = clock->Now.AddHours(1);
    auto closed = HubTournament("b", clock->Now.AddDays(2));
    closed->TournamentMetadata->Start = clock->Now.AddHours(-2);
    // Entry closed an hour ago although the tournament itself runs for two more days. LastEntry,
    // not End, is what keeps it out of the list.
    closed->TournamentMetadata->LastEntry = clock->Now.AddHours(-1);
    competitions->active = {enterable, closed};
    heard.clear();
    // The name given to the signal decides what is announced again: "Tournaments" brings the three
    // list notices, while "SeasonsUpdated" below brings a single one.
    competitions->changed.Invoke("Tournaments");
    EXPECT_EQ(heard, (std::vector<std::string>{"HasTournaments", "Tournaments", "EnteredTournaments"}));
    EXPECT_TRUE(hub->HasTournaments());
    ASSERT_EQ(hub->Tournaments().size(), 1u);
    // Compares pointers: the screen hands on the port's own record, not a copy.
    EXPECT_EQ(hub->Tournaments()[0].TryAs<Ptr<ClientTournamentDto>>().value_or(nullptr), enterable);
    EXPECT_FALSE(hub->HasActiveSeason());
    // Set before the signal is invoked, so the value is already right for a listener that reads it
    // on the notice.
    competitions->season = true;
    heard.clear();
    competitions->changed.Invoke("SeasonsUpdated");
    EXPECT_EQ(heard, (std::vector<std::string>{"HasActiveSeason"}));
    EXPECT_TRUE(hub->HasActiveSeason());
}

TEST_F(EventsHub, TheTournamentLobbyOpensOnlyOnceLoadedAndTheLaddersWhenItRegisters) {
    Open();
    std::vector<LobbyShownEvent::ShownType> shown;
    auto onShown = DomainEvents::Subscribe<LobbyShownEvent>([&](const LobbyShownEvent& e) { shown.push_back(e.LobbyType); });
    // With no lobby in the port the call neither opens anything nor raises LobbyShownEvent.
    hub->ShowTournamentLobby();
    EXPECT_EQ(competitions->lobbyOpened, 0) << "no lobby yet: the trigger only";
    EXPECT_TRUE(shown.empty());
    auto& tournamentLobby = world->CreateObject("TournamentLobby").AddComponent<KivoGUI::ViewModel>();
    competitions->lobby = Engine::Ref<KivoGUI::ViewModel>(&tournamentLobby);
    // The same call again. The lobby reference is all that changed, and now there is one opening
    // and one event.
    hub->ShowTournamentLobby();
    EXPECT_EQ(competitions->lobbyOpened, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], LobbyShownEvent::ShownType::Tournaments);

    // Makes the hub the current screen first, so the ladder's lobby later has a screen to come in
    // over.
    stack->Push(hub, false, true);
    Step(30);
    // The port has no ladder lobby yet. Unlike the tournament call, this one stays pending: five
    // frames later nothing is shown, yet the request is not lost.
    hub->ShowDmsLobby();
    Step(5);
    EXPECT_EQ(shown.size(), 1u) << "waits for the ladder's lobby";
    auto& ladder = world->CreateObject("Ladder").AddComponent<KivoGUI::ViewModel>();
    // Setting the reference is enough. ShowDmsLobby is not called again, and the pending request
    // finishes within the next frames.
    competitions->dms = Engine::Ref<KivoGUI::ViewModel>(&ladder);
    Step(30);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], LobbyShownEvent::ShownType::Dms);
    // The ladder ends up on the stack itself, whereas the tournament lobby is opened through the
    // port's OpenTournamentLobby.
    EXPECT_EQ(stack->Current(), &ladder);
}

TEST_F(EventsHub, TheScreenSettlesOnTheEventsTabAfterASegue) {
    Open();
    stack->Push(hub, false, true);
    Step(30);
    ASSERT_EQ(stack->Current(), hub);
    // Moves to the other tab, so that the 0 at the end can only come from the return to the
    // screen.
    hub->OpenRewardsMenu();
    EXPECT_EQ(hub->MenuState(), 1);
    auto& other = world->CreateObject("Other").AddComponent<KivoGUI::ViewModel>();
    stack->Push(&other, false, true);
    // Each push or pop is given its frames before the next one, so the return starts from a
    // settled stack.
    Step(30);
    stack->Pop(nullptr);
    Step(30);
    ASSERT_EQ(stack->Current(), hub);
    // The rewards tab chosen earlier is not remembered across leaving and coming back.
    EXPECT_EQ(hub->MenuState(), 0);
}

// ---- the community event's lobby cell ----

TEST_F(EventsHub, TheCommunityCellShowsTheSpecialIconUntilTheArtAndPlayNowOnceEnded) {
    Open();
    auto& images = world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    // A plain string serves as the icon so that the cell's image can be compared by value.
    images._specialEventIconSprite = Engine::Value(std::string("special-event-icon"));
    Step();
    auto& community = Community();
    const auto event = HubCommunityEvent("c1", clock->Now.AddHours(2));
    auto& cell = world->CreateObject("Cell").AddComponent<CommunityEventCellViewModel>();
    cell.SetData(Engine::Value::BoxShared(event));
    EXPECT_EQ(cell.Title(), "Coins");
    EXPECT_EQ(cell.Subtitle(), "Coins Event");
    EXPECT_EQ(cell.Image().TryAs<std::string>(), "special-event-icon") << "no art yet";
    ASSERT_TRUE(cell.EndTimer());
    // Tests the prefix only; the remaining time behind it is left open.
    EXPECT_EQ(cell.EndTimer()->rfind("Ends in: ", 0), 0u) << *cell.EndTimer();
    // Moves the clock to the end date exactly. With no frame stepped in between, the next read
    // already gives the other text, so the timer is worked out on each read and an event counts as
    // over at the very moment of its end.
    clock->Now = event->EndDate;
    ASSERT_TRUE(cell.EndTimer());
    EXPECT_EQ(cell.EndTimer()->find("Ends in"), std::string::npos) << *cell.EndTimer();
    EXPECT_NE(cell.EndTimer()->find("PlayNow"), std::string::npos) << *cell.EndTimer();
    // The manager's notice with no art for the event keeps the icon.
    auto list = std::make_shared<CommunityEventsListModel>();
    // Holds the same event object the cell shows, so the notice concerns this cell and is not
    // about some other event.
    list->Events = RecordModel::MakeList<Ptr<CommunityEventModel>>({event});
    community.HandleGetCommunityEventsResponse(*list);
    EXPECT_EQ(cell.Image().TryAs<std::string>(), "special-event-icon");

    // A tap opens the event through the manager: its trigger, then the refresh the screen waits for.
    auto& triggers = world->CreateObject("Triggers").AddComponent<HubTriggerLog>();
    // Listens only around the tap, so `tags` holds what this one click raised.
    cell.AddListener(triggers);
    communityRoutes.clear();
    cell.ClickCell();
    cell.RemoveListener(triggers);
    EXPECT_EQ(triggers.tags, std::vector<std::string>{"CommunityEventDetails"});
    EXPECT_EQ(communityRoutes, std::vector<std::string>{"community-events"}) << "the manager's open refreshes first";

    // Other data: no event, no texts; the tap does nothing.
    cell.SetData(Engine::Value::BoxShared(std::make_shared<EventModel>()));
    // The cell was just given an event of another type. Its texts become unset instead of keeping
    // those of the community event it showed before.
    EXPECT_FALSE(cell.Title());
    EXPECT_FALSE(cell.Subtitle());
    EXPECT_FALSE(cell.EndTimer());
    communityRoutes.clear();
    cell.ClickCell();
    // `communityRoutes` was cleared before the tap, so an empty list shows that no refresh was
    // asked for.
    EXPECT_TRUE(communityRoutes.empty());
}

// The number given to the constructor goes into the description, here 3. The headline sits in Name
// while Title stays empty, so code that shows this toast has to read Name. The description is
// compared exactly, including the two spaces after the first exclamation mark.
TEST(PassedBuddyToastText, NamesTheBuddiesPassedWithTheTwoSpacesKept) {
    const Zidavo::Client::PassedBuddyToast toast(3);
    EXPECT_EQ(toast.Type(), Zidavo::Client::ToastType::PassedBuddy);
    EXPECT_EQ(toast.Name, "Rank up");
    EXPECT_EQ(toast.Description, "You passed 3 buddies!  Keep going!");
    EXPECT_TRUE(toast.Title.empty());
    EXPECT_EQ(toast.PrizeCount, 0);
}

}  // namespace
}  // namespace EventsHubTests
