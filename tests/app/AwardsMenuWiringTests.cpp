// The awards screen in the assembled client: a tapped achievement toast opens
// the awards list on top of the root view stack, but not over a first-time
// lesson that is showing; a ranked game-over toast's rematch asks for a buddy
// game against that game's opponent and opens the new game; the rewards page
// opens the tournament and towers lobbies.
#include <gtest/gtest.h>

#include "app/AwardsMenuWiring.h"
#include "app/WakeUpClient.h"
#include "engine/Reflection.h"
#include "engine/ui/Graphic.h"
#include "vanity/themes/ThemeColorAccessors.h"
#include "competition/ranked/RankedScreens.h"
#include "competition/tournaments/SeasonsLeaderboard.h"
#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "competition/tournaments/TournamentManager.h"
#include "progress/TournamentPorts.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "core/config/AppConfig.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/ports/Registry.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/menu/DailyGoalsModuleViewModel.h"
#include "records/competition/WageringRecords.h"
#include "records/envelope/Response.h"
#include "records/game/GameDto.h"
#include "records/game/GameReplies.h"
#include "services/net/NetworkService.h"
#include "services/features/FeatureService.h"
#include "core/events/DomainEvents.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "tests/support/QuietWorld.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/AchievementToastCommands.h"
#include "ui/widgets/feedback/Toast.h"

namespace {

using namespace Zidavo::Client;

// A screen of the player's, under the awards screen.
class PlainScreen final : public KivoGUI::ViewModel {
    ENGINE_CLASS(PlainScreen, KivoGUI::ViewModel)
};

// Each test gets a client started from scratch in its own world. The reset state is static,
// reached through class names, so it outlives a fixture object and has to be cleared around every
// test, or one test's client would meet what the previous one left behind.
class AwardsMenuWiring : public ::testing::Test {
protected:
    AwardsMenuWiring() {
        // The resets come before StartClient, because the start-up would otherwise run against the
        // application, scene loader and bootstrap state of an earlier test in the same process.
        KivoGUI::KivoApplication::ResetForNewWorld();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        StartClient(world);
        // An EXPECT, since gtest's fatal assertions return from the function and cannot be used in
        // a constructor. A client that does not wake is reported here, and the test body still
        // runs.
        EXPECT_TRUE(StepUntilAwake(world));
        Step(5);
    }
    // The world is shut down by hand while the static services are still as the test left them,
    // and the resets follow. Left to the member's own destructor, the world would go after the
    // resets. AppConfig is cleared here and not in the constructor.
    ~AwardsMenuWiring() override {
        world.Shutdown();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        AppConfig::ResetForTests();
    }
    void Step(int frames) { DiceTests::StepFrames(world, frames); }
    Engine::World world;
};

using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;

// Every request the client queues while it lives, in order.
class QueuedRequests {
public:
    // The handler captures this, so the recorder has to stay at one address while it is
    // subscribed; it is used as a plain local and not copied. Requests started before its
    // construction, such as those of the start-up, are not in the list.
    QueuedRequests() : _includeQueue(NetworkService::IncludeQueueTimeForRequestHandlers) {
        NetworkService::IncludeQueueTimeForRequestHandlers = true;  // seen as queued, before the offline answer
        NetworkService::NetworkRequestStarted.push_back(
            [this](const Duvevoze::Client::Services::NetworkRequestStartedEventArgs& e) { requests.push_back(e.Request); });
    }
    // Undoes the constructor by position: pop_back drops the newest handler, which is this
    // recorder's own as long as handlers added later have been removed first. Recorders therefore
    // have to end in the reverse order of their creation.
    ~QueuedRequests() {
        NetworkService::NetworkRequestStarted.pop_back();
        NetworkService::IncludeQueueTimeForRequestHandlers = _includeQueue;
    }
    // Filters by exact route, in queue order, and returns a copy. A list taken earlier does not
    // grow, so a test that answers one request and expects another has to call this again.
    std::vector<std::shared_ptr<NetworkRequest>> To(const std::string& route) const {
        std::vector<std::shared_ptr<NetworkRequest>> found;
        for (const auto& r : requests)
            if (r->MethodName == route) found.push_back(r);
        return found;
    }
    // Shared ownership keeps a request and its completion handler usable by the test even if the
    // network service lets go of it.
    std::vector<std::shared_ptr<NetworkRequest>> requests;

private:
    // The flag's value before this recorder, put back at its end so that the setting does not leak
    // into later tests.
    bool _includeQueue;
};

// The board service's hand-over, recorded instead of opening a board.
struct RecordedBoards final : IGameboardService {
    // Game ids in the order they were handed over. A null response or one without a game or id is
    // recorded as an empty string, so an unwanted hand-over still shows up as an entry.
    std::vector<std::string> opened;
    bool RequestGameboard(const Ptr<GameGetResponse>& response) override {
        opened.push_back(response && response->Game ? response->Game->GameId.value_or("") : "");
        return true;
    }
    // The other ways to open a board refuse and record nothing, so a rematch that took one of them
    // would leave the list empty and fail the test.
    bool RequestGameboard(std::shared_ptr<DmsGameData>) override { return false; }
    bool RequestLocalGameboard(Ptr<Duvevoze::Zidavo::Common::GameDto>) override { return false; }
    void CheckGameOutcomeOnCurrentGameboard(const Ptr<GameGetResponse>&) override {}
};

// A reply of the server holding a game, completing the request before the offline network does.
void AnswerWithGame(const std::shared_ptr<NetworkRequest>& request, const std::string& gameId) {
    // OnComplete is called directly, with no frame stepped. The callers look for the follow-up
    // request or the opened board right after this returns, so they also check that the client
    // reacts within the completion itself.
    auto reply = std::make_shared<Duvevoze::Common::Response<GameGetResponse>>();
    reply->Data = std::make_shared<GameGetResponse>();
    reply->Data->Game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    reply->Data->Game->GameId = gameId;
    request->OnComplete(reply);
}

// The opponent's id is the one thing that varies: 77 stands for a real opponent, while 0 and -1
// are the ids for which no game may be asked.
std::shared_ptr<GameInfoDto> RankedSummary(int32_t opponentId) {
    auto summary = std::make_shared<GameInfoDto>();
    summary->GameId = "ranked-1";
    summary->OpponentUserId = opponentId;
    summary->OpponentName = "Opal";
    return summary;
}

// A toast of the banner that is not a ranked game's end.
class AchievementLikeToast final : public Toast {
public:
    AchievementLikeToast() : Toast(ToastType::Achievement) {}
};

TEST_F(AwardsMenuWiring, ATappedToastOpensTheAwardsListButNotOverALesson) {
    auto* commands = FindService<IAchievementToastCommands>();
    auto* menu = FindService<AwardsMenuViewModel>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    ASSERT_TRUE(commands && menu && stack);
    // The fresh client shows its tutorial's entry; the player is on a screen of their own.
    auto& lobby = world.CreateObject("Lobby").AddComponent<PlainScreen>();
    // Pushed without a transition, so the lobby is the screen below before the lesson and the tap
    // come into play.
    stack->PushWithoutTransition(&lobby);
    FtueMenuViewModel* lesson = FindService<FtueMenuViewModel>();
    // A client that has no lesson at this point gets one built by hand, with OnLoaded called
    // directly. The assertion that follows makes sure the service lookup finds this very object,
    // since a lesson that cannot be looked up would prove nothing.
    if (!lesson) {
        lesson = &world.CreateObject("Lesson").AddComponent<FtueMenuViewModel>();
        lesson->OnLoaded();
    }
    ASSERT_EQ(FindService<FtueMenuViewModel>(), lesson);
    // Both the object and the component are switched on, whatever state the lesson was found in,
    // so that it counts as showing.
    lesson->GetGameObject().SetActive(true);
    lesson->SetEnabled(true);
    KivoGUI::ViewModel* before = stack->Current();
    commands->OpenAwards();
    // Frames are run before checking that nothing opened; without them an opening that takes a few
    // frames would go unnoticed.
    Step(30);
    EXPECT_EQ(stack->Current(), before) << "nothing opens over the lesson";
    EXPECT_NE(stack->Current(), menu);

    // Just the object is switched off; the component stays enabled. The second tap therefore shows
    // that an inactive object is enough for the lesson to stop blocking.
    lesson->GetGameObject().SetActive(false);
    commands->OpenAwards();
    Step(60);
    EXPECT_EQ(stack->Current(), menu) << (stack->Current() ? stack->Current()->GetType().Name() : std::string("none"))
                                      << " visible " << menu->IsVisible();
    EXPECT_EQ(menu->MenuState(), AwardsMenuViewModel::AwardMenuState::Awards);
}

// Which version's cards open is known once the features have been read: the
// offline client has read none, so the tap waits; an empty rollout leaves the
// second version off and the first version's card opens.
TEST_F(AwardsMenuWiring, ATappedScratcherToastOpensTheFirstVersionsCard) {
    auto* commands = FindService<IAchievementToastCommands>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    ASSERT_TRUE(commands && stack);
    commands->Scratch();
    Step(30);
    EXPECT_EQ(dynamic_cast<ScratcherViewModel*>(stack->Current()), nullptr) << "waits for the features";
    Duvevoze::Client::Services::FeatureService::Instance().HandleRefreshReply(
        Duvevoze::Client::Services::FeatureService::Manifest{});
    // Steps one frame at a time and stops as soon as the card is on top, with 600 frames as the
    // limit, so the test does not depend on how long the opening takes.
    for (int i = 0; i < 600 && !dynamic_cast<ScratcherViewModel*>(stack->Current()); ++i) Step(1);
    EXPECT_NE(dynamic_cast<ScratcherViewModel*>(stack->Current()), nullptr);
}

TEST_F(AwardsMenuWiring, ARankedToastsRematchAsksForABuddyGameAgainstItsOpponentAndOpensIt) {
    auto* commands = FindService<IAchievementToastCommands>();
    ASSERT_TRUE(commands);
    // The test keeps its own pointer to the recorder it registers, to read the opened ids later.
    // Registration comes before the tap so that the rematch ends in this service and not in a real
    // board.
    auto boards = std::make_shared<RecordedBoards>();
    Duvevoze::Common::CommonServiceFactory::Register<IGameboardService>(boards);
    QueuedRequests queued;
    commands->Rematch(std::make_shared<RankedGameOverToast>(RankedSummary(77)));

    // Read without stepping a frame: the creation request has to be queued within the Rematch
    // call.
    const auto creates = queued.To("games/pvp");
    ASSERT_EQ(creates.size(), 1u);
    // The cast gives null if the request carries another kind of record, which the assertion turns
    // into a clear failure before the fields are read.
    const auto body = std::dynamic_pointer_cast<const Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>(creates[0]->RequestRecord());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->OpponentUserId, std::optional<int32_t>(77));
    EXPECT_EQ(body->StartContext, std::optional<int32_t>(2)) << "the rematch context's number";

    AnswerWithGame(creates[0], "rematch-9");
    // The route is built from the id in the creation's answer: "rematch-9" leads to
    // "games/rematch-9".
    const auto downloads = queued.To("games/rematch-9");
    ASSERT_EQ(downloads.size(), 1u) << "the new game is fetched";
    EXPECT_TRUE(boards->opened.empty()) << "opened only once fetched";
    AnswerWithGame(downloads[0], "rematch-9");
    EXPECT_EQ(boards->opened, std::vector<std::string>{"rematch-9"});
    // A few more frames would bring out a late second creation. The recorder still holds the
    // first, so the count has to stay at one.
    Step(5);
    EXPECT_EQ(queued.To("games/pvp").size(), 1u);
    Duvevoze::Common::CommonServiceFactory::Register<IGameboardService>(std::make_shared<GameboardService>());
}

// A refused rematch is a game not found; a reply without a game asks for no
// download; a game that cannot be fetched is a game that cannot be opened.
TEST_F(AwardsMenuWiring, ARematchTheServerRefusesOrThatCannotBeFetchedEndsInItsAlert) {
    auto* commands = FindService<IAchievementToastCommands>();
    ASSERT_TRUE(commands);
    const auto failure = [](const std::shared_ptr<NetworkRequest>& request) {
        auto error = std::make_shared<Duvevoze::Common::Error>();
        error->ErrorCode = 500;
        request->OnComplete(Duvevoze::Common::Response<>::Failure<GameGetResponse>(error));
    };
    // Unlike the failure above, this reply carries no error; its Data is simply left unset.
    const auto empty = [](const std::shared_ptr<NetworkRequest>& request) {
        auto reply = std::make_shared<Duvevoze::Common::Response<GameGetResponse>>();
        request->OnComplete(reply);
    };
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<NetworkRequest>&)> create;
        std::function<void(const std::shared_ptr<NetworkRequest>&)> download;  // none: no download asked
        const char* alertTitle;                                                  // none: no alert
    };
    const Case cases[] = {
        {"the creation refused", failure, nullptr, "Game Not Found"},
        {"a reply without a game", empty, nullptr, nullptr},
        {"the download refused", [](const auto& r) { AnswerWithGame(r, "rematch-4"); }, failure, "Could not open the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> alerts;
        // The handler writes to alerts by reference, so alerts is declared first and outlives the
        // subscription object.
        auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
            [&alerts](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert.Title); });
        // A new recorder for each case starts its list empty, so the single creation expected
        // below belongs to this case and not to an earlier one.
        QueuedRequests queued;
        commands->Rematch(std::make_shared<RankedGameOverToast>(RankedSummary(77)));
        const auto creates = queued.To("games/pvp");
        ASSERT_EQ(creates.size(), 1u);
        c.create(creates[0]);
        const auto downloads = queued.To("games/rematch-4");
        ASSERT_EQ(downloads.size(), c.download ? 1u : 0u);
        if (c.download) c.download(downloads[0]);
        // The whole list is compared, so a second alert fails the case as much as a wrong title
        // does.
        if (c.alertTitle) EXPECT_EQ(alerts, std::vector<std::string>{c.alertTitle});
        else EXPECT_TRUE(alerts.empty());
        Step(2);
    }
}

TEST_F(AwardsMenuWiring, ARematchWithoutAnOpponentOrOfAnotherToastAsksNothing) {
    auto* commands = FindService<IAchievementToastCommands>();
    ASSERT_TRUE(commands);
    struct Case {
        const char* what;
        std::shared_ptr<const Toast> toast;
    };
    const Case cases[] = {
        {"opponent id 0", std::make_shared<RankedGameOverToast>(RankedSummary(0))},
        {"opponent id -1", std::make_shared<RankedGameOverToast>(RankedSummary(-1))},
        {"no summary", std::make_shared<RankedGameOverToast>(nullptr)},
        {"an achievement toast", std::make_shared<AchievementLikeToast>()},
        {"no toast", nullptr},
    };
    for (const auto& c : cases) {
        QueuedRequests queued;
        commands->Rematch(c.toast);
        // Two frames pass so that a request put off to the next frame would also be caught.
        Step(2);
        EXPECT_TRUE(queued.To("games/pvp").empty()) << c.what;
    }
}

TEST_F(AwardsMenuWiring, TheRewardsPageOpensTheTournamentLobbyFromAnAwardAndTheTowersLobbyOnceItIsThere) {
    auto* menu = FindService<AwardsMenuViewModel>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    ASSERT_TRUE(menu && stack);
    auto& lobby = world.CreateObject("Lobby").AddComponent<PlainScreen>();
    stack->PushWithoutTransition(&lobby);
    if (!FindService<TournamentLobbyViewModel>()) world.CreateObject("TournamentLobby").AddComponent<TournamentLobbyViewModel>();
    Step(2);
    TournamentLobbyViewModel* tournaments = FindService<TournamentLobbyViewModel>();
    ASSERT_TRUE(tournaments);
    menu->OpenSeasonsTournamentLobby();
    Step(30);
    EXPECT_EQ(stack->Current(), tournaments);
    EXPECT_EQ(tournaments->Context(), ShowContext::ContextualAward);

    // The lobby goes back on top, so the towers check starts from a known screen and not from the
    // tournament lobby just opened.
    stack->PushWithoutTransition(&lobby);
    // Noted before the request, because it decides whether the waiting half of the test applies:
    // with the towers' lobby already present there is nothing to wait for.
    const bool towersThere = FindService<EventsDMSViewmodel>() != nullptr;
    menu->OpenSeasonsDMSLobby();
    Step(5);
    if (!towersThere) {
        EXPECT_EQ(stack->Current(), &lobby) << "waits for the towers' lobby";
        // The lobby appears but the menu is not asked again, so the screen can only open from the
        // request made earlier, which has to have been kept.
        world.CreateObject("TowersLobby").AddComponent<EventsDMSViewmodel>();
    }
    Step(30);
    EXPECT_EQ(stack->Current(), FindService<EventsDMSViewmodel>());
}

// The screen's backdrop is painted from the shipped palette as the scene is
// built, and the accessors are found by their names with their keys.
TEST_F(AwardsMenuWiring, TheBackdropTakesThePalettesAwardColourAndTheAccessorsAreKnownByName) {
    auto* menu = FindService<AwardsMenuViewModel>();
    ASSERT_TRUE(menu);
    Engine::GameObject* backdrop = menu->GetGameObject().Find(AwardsMenuBackdropName);
    ASSERT_TRUE(backdrop);
    auto* image = backdrop->GetComponent<Engine::UI::Image>();
    ASSERT_TRUE(image && backdrop->GetComponent<ThemeColorDatabaseAccessor>());
    // 0x2E5C8A, the shipped palette's award background.
    const Engine::Color color = image->GetColor();
    // 0x2E is 46, and 46 / 255 is about 0.1804. One colour level is about 0.0039, far above the
    // tolerance of 0.0001, so a channel that is off by a single level fails.
    EXPECT_NEAR(color.r, 0x2E / 255.0f, 1e-4f);
    EXPECT_NEAR(color.g, 0x5C / 255.0f, 1e-4f);
    EXPECT_NEAR(color.b, 0x8A / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);

    for (const char* name : {"ThemeColorDatabaseAccessor", "ThemeColorDatabaseAccessorText", "ThemeColorDatabaseAccessorVerticalGradient",
                             "ThemeColorDatabaseButtonAccessor", "ThemeColorDatabaseButtonFourStateAccessor",
                             "ThemeColorDatabaseCameraAccessor"})
        EXPECT_NE(Engine::TypeRegistry::Instance().Find(name), nullptr) << name;
}

TEST_F(AwardsMenuWiring, TheGoalsTabsStartOnGeneralAndTheirCommandsSwitchThem) {
    auto* menu = FindService<AwardsMenuViewModel>();
    ASSERT_TRUE(menu);
    auto* tabs = menu->GetGameObject().GetComponentInChildren<GoalsViewModel>(true);
    ASSERT_TRUE(tabs) << "the goals' tabs stand beside the day's goals";
    EXPECT_EQ(tabs->ActiveTab(), GoalsViewModel::GoalTabs::General);
    const auto& type = tabs->GetType();
    // Checked before use, since the calls below go straight through the pointers these lookups
    // return.
    ASSERT_TRUE(type.FindMethod("ShowAchievements") && type.FindMethod("ShowGeneral"));
    type.FindMethod("ShowAchievements")->Invoke(*tabs, {});
    // Read through reflection as a number, which pins both the property's name and the value 1 for
    // the achievements tab.
    EXPECT_EQ(type.FindProperty("ActiveTab")->Get(*tabs).As<int>(), 1);
    type.FindMethod("ShowGeneral")->Invoke(*tabs, {});
    EXPECT_EQ(tabs->ActiveTab(), GoalsViewModel::GoalTabs::General);
}

TEST_F(AwardsMenuWiring, TheStatsSeasonPanelOpensTheTournamentSeasonsLeaderboard) {
    auto* lobbies = FindService<IProgressSeasonsLobbies>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* tournaments = FindService<TournamentManager>();
    ASSERT_TRUE(lobbies && stack && tournaments);
    auto& lobby = world.CreateObject("Lobby").AddComponent<PlainScreen>();
    stack->PushWithoutTransition(&lobby);
    // Cleared first, so that finding it true afterwards can be put down to this opening.
    tournaments->HasOpenedSeasonLeaderboardMenu = false;
    lobbies->OpenSeasonLeaderboard(IProgressSeasonsLobbies::Season::Tournament);
    Step(60);
    EXPECT_TRUE(tournaments->HasOpenedSeasonLeaderboardMenu);
    // The cast is null for any other screen, and the message then names the one on top, or "none"
    // for an empty stack.
    auto* board = dynamic_cast<SeasonsLeaderboardViewModel*>(stack->Current());
    ASSERT_TRUE(board) << (stack->Current() ? stack->Current()->GetType().Name() : std::string("none"));
    EXPECT_EQ(board->SeasonDisplayType(), SeasonsLeaderboardViewModel::SeasonType::Tournament);
}

}  // namespace
