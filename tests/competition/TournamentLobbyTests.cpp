// The tournament lobby: its lists over the managers (price order, the
// enterable filter, the season's bounds), the season figures, the section
// flags, the shown event's context and the links it answers.
#include "CompetitionFixture.h"

#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "engine/ui/RectTransform.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/competition/CompetitionEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::FastPlayManager;
using Zidavo::Client::ShowContext;
using Zidavo::Client::TournamentLobbyViewModel;
using Zidavo::Client::TournamentManager;
using Duvevoze::Common::TournamentSeasons::TournamentSeasonDto;
using Duvevoze::Common::TournamentSeasons::TournamentSeasonsResponse;

// Tests call Start first, since the pointers are null until then. Replies are mostly fed straight
// into the managers' handlers, and the lobby is then read as a view over what they hold.
class TournamentLobbyTest : public CompetitionTest {
protected:
    TournamentManager* manager = nullptr;
    FastPlayManager* fastPlay = nullptr;
    TournamentLobbyViewModel* lobby = nullptr;
    KivoGUI::RootViewStack* stack = nullptr;

    void Start() {
        // The stack and the views are in place before the lobby, as opening it later goes through
        // them and LobbyOnTop reads the stack.
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        manager = &world->CreateObject("Singletons").AddComponent<TournamentManager>();
        fastPlay = &manager->GetGameObject().AddComponent<FastPlayManager>();
        ready = true;
        Step(3);
        auto& object = world->CreateObject("TournamentLobby");
        object.AddComponent<Engine::UI::RectTransform>();
        lobby = &object.AddComponent<TournamentLobbyViewModel>();
        lobby->OnLoaded();
        // The lobby is loaded and then hidden, so a test starts with it off screen and has to open
        // it by call or by link. Its lists can be read all the same.
        object.SetActive(false);
        requests.clear();
        sent.clear();
    }
    // Host, path and query are passed separately, and the query keeps its leading question mark.
    // The two steps give the handlers time to act before the caller looks at the stack.
    void Link(const std::string& host, const std::string& path, const std::string& query = "") {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = host;
        e.AbsolutePath = path;
        e.Query = query;
        DomainEvents::Raise(e);
        Step(2);
    }
    // Compares identity, so another view on top, or an empty stack, counts as not shown.
    bool LobbyOnTop() const { return stack->Current() == lobby; }
    // An active season from `start` to `end` with the player's totals.
    void Season(const DateTime& start, const DateTime& end, double average) {
        auto reply = std::make_shared<TournamentSeasonsResponse>();
        auto season = std::make_shared<TournamentSeasonDto>();
        season->Season = std::make_shared<Duvevoze::Common::TournamentSeasons::TournamentSeasonInfoDto>();
        season->Season->SeasonKey = "s1";
        season->Season->StartDate = start;
        season->Season->EndDate = end;
        season->Player = std::make_shared<Duvevoze::Common::TournamentSeasons::TournamentSeasonPlayerDto>();
        season->Player->AverageScore = average;
        season->Player->TotalRewards = 4;
        season->Player->TotalEntries = 9;
        reply->ActiveSeasons = RecordModel::MakeList<Ptr<TournamentSeasonDto>>({season});
        // Handed straight to the manager, so a season can begin in the middle of a test, after the
        // entries it is meant to filter have already arrived.
        manager->HandleSeasonsReply(reply, "", true);
    }
};

TEST_F(TournamentLobbyTest, TournamentsByThePricePaidEnterableOnlyAndTiersByTheirNextPrice) {
    Start();
    const DateTime now = clock->Now;
    // Started three days ago and ended yesterday, with the status set to match, so the dates and
    // the status agree that it can no longer be entered.
    auto ended = Model("ended", TournamentType::Daily, now.AddDays(-3), {});
    ended->TournamentMetadata->End = now.AddDays(-1);
    ended->TournamentMetadata->Status = Duvevoze::Common::TournamentStatus::Ended;
    // The reply is deliberately out of price order: paid-a comes first and ends third, behind the
    // free entry and the one that costs 1. The two that cost 2 keep the order they arrived in.
    manager->HandleTournamentsReply(List({Model("paid-a", TournamentType::Premium, now, {Cost("BonusRoll", 2)}),
                                          Model("free", TournamentType::Daily, now, {Cost("BonusRoll", 1)}, /*freeEntry=*/true),
                                          ended, Model("paid-b", TournamentType::Premium, now, {Cost("BonusRoll", 2)}),
                                          Model("cheap", TournamentType::Premium, now, {Cost("BonusRoll", 1)})}),
                                     false);
    std::vector<std::string> ids;
    for (const auto& dto : lobby->Tournaments()) ids.push_back(dto->TournamentMetadata->Id.value_or(""));
    EXPECT_EQ(ids, (std::vector<std::string>{"free", "cheap", "paid-a", "paid-b"})) << "stable: paid-a before paid-b; ended left out";
    EXPECT_TRUE(lobby->HasTournaments());

    auto tier = [](int32_t id, int32_t next) {
        auto t = std::make_shared<SitAndGoTierModel>();
        t->TierMetadata = std::make_shared<SitAndGoTierMetadataModel>();
        t->TierMetadata->TierId = id;
        t->NextEntryCommodityQuantity = next;
        return t;
    };
    auto tiers = std::make_shared<SitAndGoListModel>();
    // The prices 5, 0, 5 and 1 sort to tiers 2, 4, 1, 3. Tiers 1 and 3 tie at 5 and keep their
    // order from the reply.
    tiers->ActiveTiers = RecordModel::MakeList<Ptr<SitAndGoTierModel>>({tier(1, 5), tier(2, 0), tier(3, 5), tier(4, 1)});
    fastPlay->HandleGetFastPlayResponse(*tiers);
    std::vector<int32_t> order;
    for (const auto& t : lobby->FastPlay()) order.push_back(t->TierMetadata->TierId);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 1, 3}));
}

TEST_F(TournamentLobbyTest, SeasonFiguresBoundsAndFlagsThatStay) {
    Start();
    // Without a season the label is empty while the figures show dashes, so a missing value is not
    // mistaken for a score of 0.
    EXPECT_FALSE(lobby->HasActiveSeason());
    EXPECT_EQ(lobby->SeasonEndLabel(), "");
    EXPECT_EQ(lobby->Trophies(), "--");
    EXPECT_EQ(lobby->AvgScore(), "--");
    EXPECT_EQ(lobby->GamesPlayed(), "--");
    const DateTime start = clock->Now.AddDays(-10);
    const DateTime end = clock->Now.AddDays(10);
    auto entry = [](const std::string& room, SitAndGoStatus status, const DateTime& at) {
        auto e = std::make_shared<SitAndGoPlayerModel>();
        e->RoomId = room;
        e->Status = status;
        e->EntryDate = at;
        return e;
    };
    auto entries = std::make_shared<SitAndGoPlayerEntriesModel>();
    // One completed entry on each bound, one a second too early, and one still waiting for players
    // whose date would fit but whose status keeps it out of the completed list.
    entries->Entries = RecordModel::MakeList<Ptr<SitAndGoPlayerModel>>(
        {entry("at-start", SitAndGoStatus::Completed, start), entry("at-end", SitAndGoStatus::Completed, end),
         entry("before", SitAndGoStatus::Completed, start.AddSeconds(-1)), entry("waiting", SitAndGoStatus::WaitingForPlayers, start)});
    fastPlay->HandleGetRecentPlayerEntriesResponse(*entries);
    // The completed list needs a season to take its bounds from, whereas the history flag looks
    // past the season. The two may therefore disagree, as they do here.
    EXPECT_TRUE(lobby->CompletedFastPlays().empty()) << "no season: none listed";
    EXPECT_TRUE(lobby->HasRewardsOrHistory()) << "yet the history flag turns on";
    EXPECT_EQ(lobby->EnteredFastPlays().size(), 1u);
    EXPECT_TRUE(lobby->HasPending());

    // The same entries are now filtered by the season's dates without being sent again, so the
    // list is worked out from the current season when it is read.
    Season(start, end, 187.9);
    EXPECT_TRUE(lobby->HasActiveSeason());
    // The average is cut, not rounded: 187.9 shows as 187, where rounding would give 188.
    EXPECT_EQ(lobby->AvgScore(), "187");
    EXPECT_EQ(lobby->Trophies(), "4");
    EXPECT_EQ(lobby->GamesPlayed(), "9");
    // Finding the prefix at position 0 checks the start of the label alone; the time left after it
    // depends on the clock.
    EXPECT_EQ(lobby->SeasonEndLabel().rfind("Season Ends In: ", 0), 0u) << lobby->SeasonEndLabel();
    std::vector<std::string> rooms;
    for (const auto& e : lobby->CompletedFastPlays()) rooms.push_back(e->RoomId.value_or(""));
    EXPECT_EQ(rooms, (std::vector<std::string>{"at-start", "at-end"})) << "both bounds included";
    EXPECT_FALSE(lobby->HasRewards());
    EXPECT_FALSE(lobby->ClaimPrize()) << "no rewards: nothing to scroll to";
}

TEST_F(TournamentLobbyTest, TheShownEventNamesTheContextAndLinksFallBackToTheLobby) {
    Start();
    std::vector<std::string> contexts;
    // The subscription is held in a local for the length of the test. It is declared after
    // `contexts`, which its handler captures by reference, so it is destroyed first.
    auto onShown = DomainEvents::Subscribe<Zidavo::Client::TournamentLobbyShownEvent>(
        [&contexts](const Zidavo::Client::TournamentLobbyShownEvent& e) { contexts.push_back(e.Context); });
    EXPECT_EQ(TournamentLobbyViewModel::ContextName(ShowContext::MainMenu), "mainmenu");
    EXPECT_EQ(TournamentLobbyViewModel::ContextName(ShowContext::SitNGoEndOfTurn), "sitngoendofturn");
    TournamentLobbyViewModel::Open(ShowContext::Stats);
    Step(20);
    EXPECT_TRUE(LobbyOnTop());
    EXPECT_EQ(lobby->Context(), ShowContext::Stats);
    lobby->AnnounceShown();  // what the completed transition does
    // Comparing the whole list also proves that the event came once, not merely that the right
    // name was among those sent.
    EXPECT_EQ(contexts, std::vector<std::string>{"stats"});
    // The lobby has to be off the stack before the links are tried, or a link that did nothing
    // would still seem to have opened it.
    stack->Pop(nullptr);
    Step(20);
    ASSERT_FALSE(LobbyOnTop());

    struct Case {
        const char* host;
        const char* path;
        const char* query;
        bool lobby;
    };
    // The upper-case path shows that case is ignored, and the wrong host that the path alone is
    // not enough. An unknown tournament or tier 77, which no manager holds, falls back to the
    // lobby; an unknown path does nothing.
    for (const Case& c : std::vector<Case>{{"game", "/TOURNAMENT/LOBBY/OPEN", "", true},
                                           {"other", "/tournament/lobby/open", "", false},
                                           {"game", "/tournament/open", "", true},
                                           {"game", "/tournament/open", "?tournamentid=nobody", true},
                                           {"game", "/fastPlay/open", "?tierid=77", true},
                                           {"game", "/something/else", "", false}}) {
        Link(c.host, c.path, c.query);
        Step(20);
        EXPECT_EQ(LobbyOnTop(), c.lobby) << c.host << c.path << c.query;
        // Closed again after each hit, so every case starts without the lobby and its result is
        // its own.
        if (LobbyOnTop()) {
            stack->Pop(nullptr);
            Step(20);
        }
    }
    EXPECT_EQ(lobby->Context(), ShowContext::Stats) << "a link keeps the context";
}

TEST_F(TournamentLobbyTest, AFastPlayLinkToAHeldTierIsTheManagersAndLeavesTheLobby) {
    Start();
    auto tiers = std::make_shared<SitAndGoListModel>();
    auto tier = std::make_shared<SitAndGoTierModel>();
    tier->TierMetadata = std::make_shared<SitAndGoTierMetadataModel>();
    tier->TierMetadata->TierId = 12;
    tiers->ActiveTiers = RecordModel::MakeList<Ptr<SitAndGoTierModel>>({tier});
    fastPlay->HandleGetFastPlayResponse(*tiers);
    // The tiers alone are not enough here: the recent entries are asked for and answered too, and
    // readiness is asserted before the link is sent.
    fastPlay->GetRecentPlayerEntries(std::nullopt, true, nullptr);
    auto entries = std::make_shared<SitAndGoPlayerEntriesModel>();
    entries->Entries = RecordModel::MakeList<Ptr<SitAndGoPlayerModel>>({});
    entries->Version = "v1";
    Answer("sit-and-go/entries/recent", entries);
    ASSERT_TRUE(fastPlay->FastPlayReady());
    // The same kind of link as the one for tier 77 above, but tier 12 is held, so the manager
    // takes it and the fallback to the lobby must not happen as well.
    Link("game", "/fastPlay/open", "?tierid=12");
    Step(20);
    EXPECT_FALSE(LobbyOnTop()) << "the details are the link's, the lobby stays";
    EXPECT_EQ(fastPlay->CurrentFastPlay(), fastPlay->GetModelForTierId(12)) << "the manager took the link";
}

}  // namespace
}  // namespace CompetitionTests
