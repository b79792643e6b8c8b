// The tutorial's entry screen: offered to a player who is not logged in once
// the services library is ready, pushed once the view stack holds a view;
// start and skip, each once per process.
#include "tests/tutorial/scripted_BoardFixture.h"

#include "core/scenes/SceneLoader.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/user/AccountRecords.h"
#include "services/DuvevozeServices.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/views/Views.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/paging/TransitionButtons.h"

namespace TutorialTest {
namespace {

using Duvevoze::Client::Services::DuvevozeServicesInitializedEvent;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::UserService;

// The fixture gives an entry screen its surroundings: a Views component, the view stack and a root
// canvas in the board fixture's world. A test creates an entry, raises the services event and
// steps the world. The entry goes onto the stack once that holds a view, so tests choose the order
// of the event and the bottom view.
class TutorialEntryTest : public TutorialBoardTest {
protected:
    TutorialEntryTest()
    {
        LocalStorage::IsFilePersistenceEnabled = false;
        world.CreateObject("Views").AddComponent<KivoGUI::Views>();
        stack = &world.CreateObject("RootViewStack").AddComponent<KivoGUI::RootViewStack>();
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Screens");
        Step();
    }
    ~TutorialEntryTest() override
    {
        // The user service is one instance shared by the process. A user left logged in here would
        // keep the entry from being offered in the next test.
        if (UserService::Instance().IsLoggedIn()) UserService::Instance().Logout();
    }
    // Creates an entry and steps once, but leaves the services event to the caller, who may first
    // want to check the hidden state. The reference dangles once the entry is deleted, so tests
    // that go on after that hold an Engine::Ref.
    TutorialViewModel& NewEntry()
    {
        auto& object = world.CreateObject("TutorialEntry", canvas);
        object.AddComponent<Engine::UI::RectTransform>();
        auto* created = &object.AddComponent<TutorialViewModel>();
        Step();
        return *created;
    }
    // Pushes a plain view and steps long enough for a waiting entry to follow it. The returned
    // view may therefore no longer be the stack's current one.
    KivoGUI::ViewModel& PushBottomView()
    {
        auto& object = world.CreateObject("MainMenu", canvas);
        object.AddComponent<Engine::UI::RectTransform>();
        auto& menu = object.AddComponent<KivoGUI::ViewModel>();
        stack->Push(&menu, false, false);
        for (int i = 0; i < 8; ++i) Step(1);
        DiceTests::StepFrames(world, 8, 0.25f);
        return menu;
    }

    // Both pointers are set by the constructor and own nothing; the objects belong to the world.
    KivoGUI::RootViewStack* stack = nullptr;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(TutorialEntryTest, WaitsHiddenForTheServicesThenIsPushedOnceTheStackHoldsAView)
{
    TutorialViewModel& entry = NewEntry();
    Engine::Ref<TutorialViewModel> ref(&entry);
    EXPECT_FALSE(entry.GetGameObject().ActiveSelf());
    DomainEvents::Raise(DuvevozeServicesInitializedEvent{});
    // No step lies between the event and this check: the entry shows itself while the event is
    // being raised.
    EXPECT_TRUE(entry.GetGameObject().ActiveSelf());
    StepSeconds(0.5f);
    EXPECT_EQ(stack->Count(), 0) << "nothing is pushed before the stack's first view";
    PushBottomView();
    ASSERT_TRUE(ref);
    EXPECT_EQ(stack->Current(), &entry);
}

TEST_F(TutorialEntryTest, ALoggedInPlayerIsNeverOfferedIt)
{
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 11;
    user->Name = "kim";
    // The login comes before the entry exists, so it already holds when the services event
    // arrives.
    UserService::Instance().SetUser(user);
    TutorialViewModel& entry = NewEntry();
    Engine::Ref<TutorialViewModel> ref(&entry);
    DomainEvents::Raise(DuvevozeServicesInitializedEvent{});
    Step();
    // The entry deletes itself instead of staying hidden, so pushing a view later finds nothing to
    // offer.
    EXPECT_FALSE(ref);
    PushBottomView();
    EXPECT_FALSE(TutorialGameboardViewModel::Flow());
}

TEST_F(TutorialEntryTest, SkipRaisesOneCompletionAndLaterCommandsOfAnyEntryAreIgnored)
{
    int skipped = 0;
    // A skip adds 1 and a plain completion adds 100, so a total of 1 means exactly one event, and
    // that it was a skip. Two skips would give 2, a skip and a completion 101.
    DomainEventSubscription onCompleted = DomainEvents::Subscribe<GameboardEvents::TutorialCompletedEvent>(
        [&](const auto& e) { skipped += e.Skipped ? 1 : 100; });
    PushBottomView();
    TutorialViewModel& entry = NewEntry();
    Engine::Ref<TutorialViewModel> ref(&entry);
    DomainEvents::Raise(DuvevozeServicesInitializedEvent{});
    DiceTests::StepFrames(world, 8, 0.25f);
    ASSERT_EQ(stack->Current(), &entry);
    // Set by hand so that the later check shows the skip clearing it.
    state.running = true;
    EXPECT_FALSE(entry.IsTransitioning());
    EXPECT_TRUE(entry.IsVisible());
    EXPECT_TRUE(KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(&entry));
    entry.Skip();
    EXPECT_NE(stack->Current(), &entry);
    // The entry has left the stack but is deleted only in later frames, so these calls still reach
    // a live object.
    entry.Skip();
    entry.StartTutorial();
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(state.running);
    EXPECT_TRUE(TutorialViewModel::HasScheduledDelete());
    StepSeconds(2.0f);
    EXPECT_FALSE(ref) << "deleted once it left the screen";

    // A new object ignores the command too, so the guard is not kept per entry.
    TutorialViewModel& second = NewEntry();
    DomainEvents::Raise(DuvevozeServicesInitializedEvent{});
    DiceTests::StepFrames(world, 8, 0.25f);
    second.Skip();
    EXPECT_EQ(skipped, 1);
}

TEST_F(TutorialEntryTest, TheLoadedBoardReplacesTheEntryAndTheTutorialRuns)
{
    PushBottomView();
    TutorialViewModel& entry = NewEntry();
    Engine::Ref<TutorialViewModel> ref(&entry);
    DomainEvents::Raise(DuvevozeServicesInitializedEvent{});
    DiceTests::StepFrames(world, 8, 0.25f);
    root = &BuildTutorialGameboard(world, false);
    Step();
    board = root->GetComponent<TutorialGameboardViewModel>();
    entry.LoadTutorialView(*board);
    StepSeconds(1.0f);
    EXPECT_EQ(stack->Current(), board);
    EXPECT_TRUE(state.running);
    ASSERT_TRUE(TutorialGameboardViewModel::Flow());
    EXPECT_TRUE(board->ShowNext());
    StepSeconds(1.0f);
    EXPECT_FALSE(ref);
}


// The flow's skip takes the legacy board off the stack wherever it stands:
// from the top, or from under a view pushed over it.
TEST_F(TutorialEntryTest, TheFlowsSkipTakesTheBoardOffTheStackOnTopOrBelow)
{
    // The loader's state outlives a test, so it is reset before use and again at the end.
    SceneLoader::ResetForTests();
    auto& loader = world.CreateObject("SceneLoader").AddComponent<SceneLoader>();
    RegisterTutorialBoardScenes(world);
    SceneLoadingOptions options;
    options.sceneName = TutorialGameboardSceneName;
    options.lazyLoadViewModels = {TutorialGameboardViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(options);
    KivoGUI::ViewModel& menu = PushBottomView();
    // The callback runs during the steps that follow and fills in board, which is why the pointer
    // is asserted only after them.
    loader.LoadSceneForViewModel<TutorialGameboardViewModel>([&](TutorialGameboardViewModel& shown) {
        board = &shown;
        shown.Show(false);
    });
    StepSeconds(3.0f);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(stack->Current(), board);
    for (const bool coveredByAnother : {false, true}) {
        SCOPED_TRACE(coveredByAnother ? "below another view" : "on top");
        // The first pass takes the board off the stack, so the second has to show the same board
        // again before it can cover it.
        if (!stack->IsViewInStack(board)) {
            board->Show(false);
            StepSeconds(3.0f);
        }
        KivoGUI::ViewModel* top = board;
        if (coveredByAnother) {
            auto& object = world.CreateObject("Over", canvas);
            object.AddComponent<Engine::UI::RectTransform>();
            top = &object.AddComponent<KivoGUI::ViewModel>();
            stack->Push(top, true, true);
            StepSeconds(1.0f);
            ASSERT_EQ(stack->Current(), top);
        }
        ASSERT_TRUE(stack->IsViewInStack(board));
        ASSERT_FALSE(board->IsTransitioning());
        TutorialGameboardViewModel::Flow()->OnSkip();
        StepSeconds(3.0f);
        EXPECT_FALSE(stack->IsViewInStack(board));
        // Skipping from the top uncovers the menu; skipping from below leaves the covering view
        // current.
        EXPECT_EQ(stack->Current(), coveredByAnother ? top : &menu);
        if (coveredByAnother) {
            stack->Pop(nullptr);
            StepSeconds(1.0f);
        }
    }
    SceneLoader::ResetForTests();
}

}  // namespace
}  // namespace TutorialTest
