/*
 * Runs the tutorial entry screen from its first frame to its destruction. The first frame either
 * checks the login state at once or hides the object until the services event arrives; a player
 * who is not logged in gets the screen pushed once the root stack holds a view. Start and skip
 * both take the screen off the stack, then leave it to an application routine that destroys it
 * when its object goes inactive. That routine sets a process-wide flag that makes later starts and
 * skips return early, while the per-object _deleted flag makes deletion happen once.
 */
#include "tutorial/scripted/TutorialViewModel.h"

#include "accounts/AuthenticationManager.h"
#include "accounts/screens/LoginViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "games/store/GamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "services/DuvevozeServices.h"
#include "services/accounts/UserService.h"
#include "tutorial/scripted/TutorialFlow.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/paging/TransitionButtons.h"

namespace Zidavo::Client {
using namespace GameboardEvents;
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DuvevozeServices;
using Duvevoze::Client::Services::DuvevozeServicesInitializedEvent;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

// Function-local static shared by every instance, so the flag outlives the screen that set it;
// only ResetForNewProcess clears it.
bool& ScheduledDelete()
{
    static bool scheduled = false;
    return scheduled;
}

void SetHasCompletedLogin(bool completed)
{
    if (auto* auth = FindService<AuthenticationManager>()) auth->SetHasCompletedLogin(completed);
}

bool OnTop(const TutorialViewModel& entry) { return KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(&entry); }

}  // namespace

void TutorialViewModel::Describe(Engine::ClassBuilder<TutorialViewModel>& c)
{
    c.Method("StartTutorial", [](TutorialViewModel& v) { v.StartTutorial(); })
        .Method("Skip", [](TutorialViewModel& v) { v.Skip(); });
}

bool TutorialViewModel::HasScheduledDelete() { return ScheduledDelete(); }
void TutorialViewModel::ResetForNewProcess() { ScheduledDelete() = false; }

void TutorialViewModel::OnCreated()
{
    ViewModel::OnCreated();
    CommonServiceFactory::Register<TutorialViewModel>(*this);
}

void TutorialViewModel::OnTeardown()
{
    ViewModel::OnTeardown();
    _initEventHandler.reset();
    // Another instance may have registered itself before this one is torn down; the identity test
    // leaves that registration in place.
    if (FindService<TutorialViewModel>() == this) CommonServiceFactory::Unregister<TutorialViewModel>();
}

void TutorialViewModel::OnFirstFrame()
{
    ViewModel::OnFirstFrame();
    if (DuvevozeServices::IsInitialized()) {
        DisplayTutorialCheck();
        return;
    }
    const Engine::Ref<TutorialViewModel> self(this);
    // The handler holds a Ref, not a bare pointer, so an event that arrives after this object is
    // gone does nothing.
    _initEventHandler = DomainEvents::Subscribe<DuvevozeServicesInitializedEvent>([self](const auto&) {
        if (self) self->DisplayTutorialCheck();
    });
    GetGameObject().SetActive(false);
}

// True means that the push was started, not that the view is on the stack yet: the routine may
// still be waiting.
bool TutorialViewModel::DisplayTutorialCheck()
{
    if (_deleted) return false;
    if (UserService::Instance().IsLoggedIn()) {
        SetHasCompletedLogin(true);
        Delete();
        return false;
    }
    // OnFirstFrame may have hidden the object, so it is activated before its routine starts.
    GetGameObject().SetActive(true);
    StartRoutine(PushAfterRootViewIsPopulated());
    SetHasCompletedLogin(false);
    return true;
}

Engine::Routine TutorialViewModel::PushAfterRootViewIsPopulated()
{
    // A missing stack counts as empty, so the wait also covers the time before the stack is
    // registered.
    static const auto empty = [] {
        const auto* stack = FindService<KivoGUI::RootViewStack>();
        return !stack || stack->Count() == 0;
    };
    co_await Engine::WaitWhile(empty);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, true, false);
}

void TutorialViewModel::StartTutorial()
{
    if (ScheduledDelete()) return;
    const Engine::Ref<TutorialViewModel> self(this);
    LoadTutorialBoardScene([self](TutorialGameboardViewModel& board) {
        if (self) self->LoadTutorialView(board);
    });
}

void LoadTutorialBoardScene(std::function<void(TutorialGameboardViewModel&)> handler)
{
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return;
    auto& loader = CommonServiceFactory::GetService<SceneLoader>();
    auto* games = FindService<GamesManager>();
    // Without a GamesManager this is false, and the script test below picks the board.
    bool legacy = games && games->CurrentGameBoardMode() == GamesManager::GameboardMode::legacyGameboard;
    if (!legacy && !FindService<INewTutorialScript>()) {
        static bool logged = false;
        // The exchange returns the old value while setting the flag, so the warning is logged on
        // the first fallback only.
        if (!std::exchange(logged, true))
            GameplayLog().Warn("The new board's tutorial script is not installed: the tutorial runs on the classic board.");
        legacy = true;
    }
    if (legacy) {
        loader.LoadSceneForViewModel<TutorialGameboardViewModel>(std::move(handler));
        return;
    }
    loader.LoadSceneForViewModel<TutorialNewGameboardViewModel>(
        [handler = std::move(handler)](TutorialNewGameboardViewModel& board) { handler(board); });
}

void TutorialViewModel::LoadTutorialView(TutorialGameboardViewModel& board)
{
    // If another view is already on top, the pop is skipped and the board is shown all the same.
    if (OnTop(*this))
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    // The pop was refused (a view in transition): nothing else happens.
    if (OnTop(*this)) return;
    board.Show(false);
    SetTutorialRunning(true);
    // The routine waits for this object to go inactive, so it is hosted by the application and not
    // by the object itself.
    KivoGUI::KivoApplication::StartApplicationRoutine(DeleteWhenFinished(Engine::Ref<TutorialViewModel>(this)));
}

void TutorialViewModel::Skip()
{
    if (ScheduledDelete()) return;
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    // Still on top means the pop did not take effect: no login screen, event or deletion follows,
    // and Skip can be called again.
    if (OnTop(*this)) return;
    LoginViewModel::Show(nullptr, nullptr, true);
    TutorialCompletedEvent skipped;
    skipped.Skipped = true;
    DomainEvents::Raise(skipped);
    SetTutorialRunning(false);
    KivoGUI::KivoApplication::StartApplicationRoutine(DeleteWhenFinished(Engine::Ref<TutorialViewModel>(this)));
}

// Static, with the Ref stored in the coroutine frame, so that after each wait the loop can notice
// the object is gone.
Engine::Routine TutorialViewModel::DeleteWhenFinished(Engine::Ref<TutorialViewModel> viewModel)
{
    if (ScheduledDelete()) co_return;
    // Set before the first wait, so both commands are already blocked while the screen is closing.
    ScheduledDelete() = true;
    while (viewModel && viewModel->GetGameObject().ActiveInHierarchy()) co_await Engine::WaitFrame();
    if (viewModel) viewModel->Delete();
}

void TutorialViewModel::Delete()
{
    // DisplayTutorialCheck and DeleteWhenFinished can both get here; the second call returns
    // without destroying again.
    if (std::exchange(_deleted, true)) return;
    _initEventHandler.reset();
    GetGameObject().Destroy();
    KivoGUI::KivoApplication::ScheduleUnloadResources();
}

}  // namespace Zidavo::Client
