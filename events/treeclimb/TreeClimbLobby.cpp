// The first tree-climb lobby: its load, showing, activation, list callback,
// segues and link.
#include "events/treeclimb/TreeClimbLobby.h"

#include "core/config/FeatureGate.h"
#include "core/text/StringExtensions.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "gameplay/ports/Registry.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::LogLevel;

namespace {

KivoGUI::RootViewStack* TreeClimbFirstLobbyStack() { return FindService<KivoGUI::RootViewStack>(); }

}  // namespace

void TreeClimbLobbyViewModel::Describe(Engine::ClassBuilder<TreeClimbLobbyViewModel>& c) {
    c.Namespace("Zidavo.Client").Method("OnLoaded", &TreeClimbLobbyViewModel::OnLoaded);
}

// The answer is null while Views is not registered, while no lobby has stored itself, and when the
// stored view is of another class, so a caller has to test it.
TreeClimbLobbyViewModel* TreeClimbLobbyViewModel::Find() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<TreeClimbLobbyViewModel*>(views->GetNamed(TreeClimbManager::LobbyViewName)) : nullptr;
}

// Neither service has to exist yet: whichever is missing here is picked up later by FollowServices
// or by the next OnActivated.
void TreeClimbLobbyViewModel::OnCreated() {
    TreeClimbLobbyBase::OnCreated();
    GetBaseServices();
    if (auto* art = FindService<TreeClimbStaticData>()) _tcStaticData = Engine::Ref<TreeClimbStaticData>(art);
    if (auto* manager = FindService<TreeClimbManager>()) FollowManager(*manager);
    InitializeList();
    RaisePropertyChanged("GoalProgress");
    RaisePropertyChanged("PlayerName");
}

void TreeClimbLobbyViewModel::OnLoaded() {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(TreeClimbManager::LobbyViewName, this);
    // Storing in Views is repeated on each load, but what follows runs once. Without the flag a
    // second load would subscribe again, and one link would push the lobby twice.
    if (_loaded) return;
    _loaded = true;
    KivoGUI::KivoApplication::StartApplicationRoutine(FollowServices());
    const Engine::Ref<TreeClimbLobbyViewModel> self(this);
    // The handlers hold their own share of the flag, so they can still read it when the lobby
    // itself has gone.
    const std::shared_ptr<bool> gone = _gone;
    _handlers.push_back(DomainEvents::Subscribe<DeepLinkRequestedEvent>([self, gone](const DeepLinkRequestedEvent& link) {
        // The host has to match exactly, the path in any letter case: "/TreeClimb/Lobby/Open"
        // opens the lobby too.
        if (*gone || !self || link.Host != OpenLinkHost || !DeepLinkRequestedEvent::EqualsIgnoringCase(link.AbsolutePath, OpenLinkPath))
            return;
        // Both lobbies live in the scene: the link opens the one in force
        // only, not both on top of each other. [dc:treeclimb-lobby-link-in-force]
        if (Duvevoze::Client::Services::FeatureGate::IsOn(TreeClimbManager::FeatureNameV2)) return;
        // The link pushes the lobby directly and does not go through Show, so no acknowledgement
        // is sent and no busy indicator appears.
        if (auto* stack = TreeClimbFirstLobbyStack()) stack->Push(self.Get(), false, true);
    }));
    _handlers.push_back(DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self, gone](const KivoGUI::HardwareBackEvent&) {
        if (!*gone && self) self->CheckForActiveRewardOnClimbingQuit();
    }));
}

Engine::Routine TreeClimbLobbyViewModel::FollowServices() {
    const Engine::Ref<TreeClimbLobbyViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    // The condition also ends on a lobby that has gone, otherwise the routine would poll on for a
    // screen nobody can see.
    auto manager = Engine::WaitUntil([self, gone] { return *gone || !self || FindService<TreeClimbManager>() != nullptr; });
    co_await manager;
    // The wait has two ways to end, so this test comes before the manager is used. Past it, the
    // wait ended because the manager was found.
    if (*gone || !self) co_return;
    self->FollowManager(*FindService<TreeClimbManager>());
    if (!self->_tcStaticData)
        if (auto* art = FindService<TreeClimbStaticData>()) self->_tcStaticData = Engine::Ref<TreeClimbStaticData>(art);
}

void TreeClimbLobbyViewModel::OnActivated() {
    TreeClimbLobbyBase::OnActivated();
    // Services are fetched before the list work below, because UpdateList returns at once without
    // a manager. One already held is kept.
    if (!Manager())
        if (auto* manager = FindService<TreeClimbManager>()) FollowManager(*manager);
    if (!_tcStaticData)
        if (auto* art = FindService<TreeClimbStaticData>()) _tcStaticData = Engine::Ref<TreeClimbStaticData>(art);
    ActivateShared();
    UpdateList();
    LoadPlayerPicture();
    StartTimedRewardCountdown();
}

void TreeClimbLobbyViewModel::HandleSegueBegin() {
    TreeClimbLobbyBase::HandleSegueBegin();
    // Input stays blocked from here until HandleSegueComplete lifts it, so a tap cannot act on a
    // screen still moving.
    SetIsBlockingInput(true);
}

void TreeClimbLobbyViewModel::HandleSegueComplete() {
    TreeClimbLobbyBase::HandleSegueComplete();
    SetIsBlockingInput(false);
    // A segue can also end with the lobby inactive; the lesson is checked only when the player is
    // really on it.
    if (IsActiveAndEnabled())
        if (auto* lessons = FindService<IMenuLessons>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::TreeClimbLobby, false);
}

// The two lobby notices release the wait in Show and are not passed to the base; any other name
// is.
void TreeClimbLobbyViewModel::OnManagerNotice(const std::string& name) {
    if (name == "TreeClimbLobbyReady") {
        _lobbyReady = true;
        _showingAnswer = ShowingAnswer::Ready;
        EndBusy();
    } else if (name == "TreeClimbLobbyNotReady") {
        EndBusy();
        // The refresh failed (its alert is up): the showing ends here instead
        // of waiting for a ready that may never come. [dc:treeclimb-lobby-not-ready-ends]
        _showingAnswer = ShowingAnswer::NotReady;
    } else {
        TreeClimbLobbyBase::OnManagerNotice(name);
    }
}

// Without a refresh the lobby goes straight to the stack. With one, the routine sends the
// acknowledgement, then sleeps until OnManagerNotice records an answer, and touches the stack only
// after Ready.
Engine::Routine TreeClimbLobbyViewModel::Show(EntryMethod method, bool shouldRefresh) {
    const Engine::Ref<TreeClimbLobbyViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    if (shouldRefresh) {
        _lobbyReady = false;
        // Set before the request leaves, so that an answer of an earlier showing is not taken for
        // this one and a quick new answer is not overwritten.
        _showingAnswer = ShowingAnswer::Waiting;
        BeginBusy();
        TreeClimbManager* manager = Manager();
        const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
        if (!tree || !TreeClimbManager::IsUsableKey(tree->Key.value_or(""))) {
            // Nothing to acknowledge: no request leaves, so no answer would
            // ever end the wait. [dc:treeclimb-lobby-not-ready-ends]
            EndBusy();
            if (manager) manager->DismissLoadingDiceAndShowErrorPopup();
            co_return;
        }
        // A tree was found above, so the manager is not null here. The reply only supplies the
        // score from which the climb starts; it does not end the wait below, which is left to the
        // notices.
        manager->TreeClimbAcknowledgedScore(
            [self, gone](const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbAcknowledgeResponse& reply) {
                // A reply after the screen went changes nothing. [dc:treeclimb-lobby-gone]
                if (*gone || !self) return;
                self->_previousPlayerSnowflakes = reply.LastAcknowledgedScore;
            });
        auto answered = Engine::WaitUntil([self, gone] { return *gone || !self || self->_showingAnswer != ShowingAnswer::Waiting; });
        co_await answered;
        // After NotReady the stack is left as it was; the notice has already ended the busy state.
        if (*gone || !self || self->_showingAnswer == ShowingAnswer::NotReady) co_return;
    }
    KivoGUI::RootViewStack* stack = TreeClimbFirstLobbyStack();
    if (!stack) co_return;
    switch (method) {
        case EntryMethod::Push: stack->Push(self.Get(), false, true); break;
        case EntryMethod::Pop: stack->Pop(nullptr); break;
        // A lobby already in the stack is handed to Pop instead of being pushed a second time.
        // Otherwise the top view is noted before the push, as Current() changes with it: Home,
        // Results becomes Home, Results, Lobby and then Home, Lobby.
        case EntryMethod::Swap: {
            if (stack->IsViewInStack(self.Get())) {
                stack->Pop(self.Get());
                break;
            }
            const Engine::Ref<KivoGUI::ViewModel> top(stack->Current());
            stack->Push(self.Get(), false, true);
            // A push the stack refused (a view still in its segue) replaces nothing.
            if (top && stack->Current() == self.Get()) stack->Remove(top.Get(), false);
            break;
        }
    }
}

void TreeClimbLobbyViewModel::UpdateList() {
    if (!Manager() || !Manager()->CurrentTreeClimb()) return;
    RebuildCells();
    // Updates in quick succession leave one callback pending, so the scroller is not told of the
    // same climb twice.
    StopRoutine(_listUpdated);
    _listUpdated = StartRoutine(ListUpdatedCallback());
}

// Runs a frame after the cells were rebuilt. With 40 points acknowledged before, 65 now and a goal
// of 200, listeners get (40, 65, 200); the progress bar is laid out a tenth of a second later,
// with or without listeners.
Engine::Routine TreeClimbLobbyViewModel::ListUpdatedCallback() {
    co_await Engine::WaitFrame();
    TreeClimbManager* manager = Manager();
    const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
    if (!OnListUpdatedCallback.Empty() && tree) OnListUpdatedCallback.Invoke(_previousPlayerSnowflakes, manager->CurrentScore(), tree->Goal);
    co_await Engine::WaitSeconds(0.1);
    LayOutProgressBar();
}

// Without a tree the answer is empty, but the buffer keeps its last text, which
// RemainingTimeBuffer still returns. With the fallback pattern, a time left of "2h" gives "Ends in
// 2h".
std::string TreeClimbLobbyViewModel::RemainingTime() const {
    const TreeClimbManager* manager = Manager();
    if (!manager || !manager->CurrentTreeClimb()) return "";
    StringExtensions::LeanFormat(_remainingTimeBuffer, TreeClimbLocalized("TreeClimbEventEndsInLean", "Ends in ~"),
                                 {manager->CurrentTreeClimbTimeLeftBuffer()});
    return _remainingTimeBuffer;
}

Engine::UI::RectTransform* TreeClimbLobbyViewModel::TimedRewardTarget() const {
    Engine::UI::RectTransform* target = nullptr;
    // The loop does not stop at a match, so the last ungranted timed milestone in the order of
    // CellViews wins; null when there is none.
    for (TreeClimbLobbyCellViewModel* cell : CellViews())
        if (cell->IsTimedMilestone() && !cell->IsRewardGranted())
            target = cell->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    return target;
}

void RegisterTreeClimbLobbyTypes() {
    Engine::TypeRegistry::Instance().Register<TreeClimbLobbyViewModel>("Events");
    RegisterTreeClimbV2LobbyTypes();
}

}  // namespace Zidavo::Client
