/*
 * Turns the manager's named notices into what the play button and the free-game countdown show,
 * and turns a tap into a game start. Each view model takes the manager on its first frame and
 * subscribes to it; a notice then updates a flag or refills a text buffer before the matching
 * property is raised. That order matters, because the raise hands out the buffer as it stands. The
 * play button also keeps a timed hold, which a tap or a failed start begins and a routine or the
 * next activation ends.
 */
#include "events/treeclimb/TreeClimbLobbyButtons.h"

#include "core/text/StringExtensions.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

// ---- the play button ----

void TreeClimbEnterGameButtonViewModel::Describe(Engine::ClassBuilder<TreeClimbEnterGameButtonViewModel>& c) {
    using Self = TreeClimbEnterGameButtonViewModel;
    // The two text properties call their method first and box the buffer after, so a binding that
    // reads before any notice has come still gets a current text.
    c.Namespace("Zidavo.Client")
        .Property("EnablePlayButton", &Self::EnablePlayButton)
        .Property("CanEnterGame", &Self::CanEnterGame, &Self::SetCanEnterGame)
        .Property("LobbyIsClimbing", &Self::LobbyIsClimbing, &Self::SetLobbyIsClimbing)
        .Property("IsInGracePeriod", &Self::IsInGracePeriod)
        .Property("IsTreeClimbComplete", &Self::IsTreeClimbComplete)
        .Property("EnterGameButtonText", [](Self& vm) {
            vm.EnterGameButtonText();
            return Engine::Value::BoxShared(vm._enterGameButtonText);
        })
        .Property("FreeplayTime", [](Self& vm) {
            vm.FreeplayTime();
            return Engine::Value::BoxShared(vm._freeplayTime);
        })
        .Method("AttemptEnterGame", &Self::AttemptEnterGame);
}

TreeClimbManager* TreeClimbEnterGameButtonViewModel::Manager() const { return _tcManager.Get(); }

// The manager is looked up only here. If it is missing, IsInGracePeriod answers true, which keeps
// the button disabled, and a tap starts nothing.
void TreeClimbEnterGameButtonViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (auto* manager = FindService<TreeClimbManager>()) _tcManager = Engine::Ref<TreeClimbManager>(manager);
    SetListeners();
}

void TreeClimbEnterGameButtonViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Activation lifts a hold left from before: StartRefresh begins no wait on an inactive object,
    // so nothing else would end it.
    _canEnterGame = true;
    RaisePropertyChanged("EnablePlayButton", EnablePlayButton());
}

void TreeClimbEnterGameButtonViewModel::OnTeardown() {
    // Dropped before the base teardown, so no notice reaches a view model that is being taken
    // down.
    _onManager = {};
    ViewModel::OnTeardown();
}

void TreeClimbEnterGameButtonViewModel::SetListeners() {
    TreeClimbManager* manager = Manager();
    if (!manager) return;
    const Engine::Ref<TreeClimbEnterGameButtonViewModel> self(this);
    // Assigning replaces an earlier subscription, so a repeated call does not make each notice
    // count twice.
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (self) self->HandleManagerPropertyChanged(name);
    });
}

void TreeClimbEnterGameButtonViewModel::HandleManagerPropertyChanged(const std::string& name) {
    if (name == "FreeplayTime") {
        FreeplayTime();
        RaisePropertyChanged("FreeplayTime", Engine::Value::BoxShared(_freeplayTime));
        // The label is redone with the time because a free game may have become available or been
        // used up; when nothing changed, the call returns the text it has.
        EnterGameButtonText();
        RaisePropertyChanged("EnterGameButtonText", Engine::Value::BoxShared(_enterGameButtonText));
    } else if (name == "TreeClimbComplete") {
        RaisePropertyChanged("IsTreeClimbComplete", IsTreeClimbComplete());
    } else if (name == "CurrentTreeClimbUpdate") {
        EnterGameButtonText();
        RaisePropertyChanged("EnterGameButtonText", Engine::Value::BoxShared(_enterGameButtonText));
    } else if (name == "TreeClimbBeginClimbing") {
        SetLobbyIsClimbing(true);
    } else if (name == "TreeClimbEndClimbing") {
        SetLobbyIsClimbing(false);
    } else if (name == "TreeClimbGameStartFailed") {
        // The failure starts the three seconds anew: a tap at 0 s whose start fails at 2 s gives
        // the button back at 5 s, not at 3 s.
        StartRefresh();
    }
}

void TreeClimbEnterGameButtonViewModel::SetCanEnterGame(bool can) {
    _canEnterGame = can;
    RaisePropertyChanged("CanEnterGame", can);
}

void TreeClimbEnterGameButtonViewModel::SetLobbyIsClimbing(bool climbing) {
    _lobbyIsClimbing = climbing;
    RaisePropertyChanged("EnablePlayButton", EnablePlayButton());
}

// A missing manager counts as a grace period, which disables the button. A completed tree answers
// false even while the manager reports one.
bool TreeClimbEnterGameButtonViewModel::IsInGracePeriod() const {
    const TreeClimbManager* manager = Manager();
    if (!manager) return true;
    return manager->IsInGracePeriod() && !IsTreeClimbComplete();
}

bool TreeClimbEnterGameButtonViewModel::IsTreeClimbComplete() const {
    const TreeClimbManager* manager = Manager();
    return manager && manager->CurrentTreeClimb() && manager->CurrentTreeClimb()->Complete;
}

const std::string& TreeClimbEnterGameButtonViewModel::EnterGameButtonText() {
    const TreeClimbManager* manager = Manager();
    const bool free = manager && manager->FreeGameAvailable();
    // What the label depends on, as one value: a free game gives (true, 0), a price of 50 gives
    // (false, 50), no manager gives (false, 0). While the game is free the price is left out, so a
    // price change then does not rebuild the label.
    const std::pair<bool, int> madeFor{free, free || !manager ? 0 : manager->PaidGameCost()};
    if (_labelMadeFor == madeFor) return *_enterGameButtonText;
    _labelMadeFor = madeFor;
    if (free)
        *_enterGameButtonText = TreeClimbLocalized("TreeClimbEnterGameFreeButtonLabel", "Play for Free!",
                                                   "Label shown on Enter Tree Climb Game button if the game is free");
    else
        *_enterGameButtonText = StringExtensions::FillPlaces(
            TreeClimbLocalized("TreeClimbEnterGameCostButtonLabel", "Play Again {0}{1}",
                               "Label shown on Enter Tree Climb Game button if the game is not free"),
            {std::to_string(madeFor.second), PriceSprite});
    return *_enterGameButtonText;
}

// When the manager has no time to give, the buffer is emptied, so an old countdown does not stay
// on the screen.
const std::string& TreeClimbEnterGameButtonViewModel::FreeplayTime() {
    const TreeClimbManager* manager = Manager();
    if (manager && manager->FreeplayTime())
        _freeplayTime->assign(*manager->FreeplayTime());
    else
        _freeplayTime->clear();
    return *_freeplayTime;
}

// The start is requested on every tap, even when the player cannot pay, and the manager decides
// what follows. The hold is taken only when a free or affordable game is there; otherwise the
// button can be tapped again at once.
void TreeClimbEnterGameButtonViewModel::AttemptEnterGame() {
    EnterGame();
    const TreeClimbManager* manager = Manager();
    if (!manager || !(manager->FreeGameAvailable() || manager->CanStartPaidGame())) return;
    SetCanEnterGame(false);
    StartRefresh();
}

void TreeClimbEnterGameButtonViewModel::EnterGame() {
    if (TreeClimbManager* manager = Manager()) manager->StartTreeClimbGame();
}

void TreeClimbEnterGameButtonViewModel::StartRefresh() {
    // A later tap or failure starts the wait again rather than a second one beside it.
    StopRoutine(_refresh);
    if (GetGameObject().ActiveInHierarchy()) _refresh = StartRoutine(RefreshButton());
}

// Only the hold ends here. EnablePlayButton is worked out again, so the button stays disabled if a
// climb or the grace period is still on.
Engine::Routine TreeClimbEnterGameButtonViewModel::RefreshButton() {
    co_await Engine::WaitSeconds(RefreshSeconds);
    _canEnterGame = true;
    RaisePropertyChanged("EnablePlayButton", EnablePlayButton());
}

// ---- the free-game countdown ----

void TreeClimbFreeGameCountdownViewModel::Describe(Engine::ClassBuilder<TreeClimbFreeGameCountdownViewModel>& c) {
    using Self = TreeClimbFreeGameCountdownViewModel;
    c.Namespace("Zidavo.Client")
        .Property("FreeGameCountdownText", [](Self& vm) {
            vm.FreeGameCountdownText();
            return Engine::Value::BoxShared(vm._countdownText);
        })
        .Property("IsInGracePeriod", &Self::IsInGracePeriod);
}

TreeClimbManager* TreeClimbFreeGameCountdownViewModel::Manager() const { return _treeClimbManager.Get(); }

// With no manager on the first frame there is no subscription, and the countdown text stays empty.
void TreeClimbFreeGameCountdownViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    TreeClimbManager* manager = FindService<TreeClimbManager>();
    if (!manager) return;
    _treeClimbManager = Engine::Ref<TreeClimbManager>(manager);
    const Engine::Ref<TreeClimbFreeGameCountdownViewModel> self(this);
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (self) self->HandleTreeClimbManagerPropertyChange(name);
    });
}

void TreeClimbFreeGameCountdownViewModel::OnTeardown() {
    _onManager = {};
    ViewModel::OnTeardown();
}

const std::string& TreeClimbFreeGameCountdownViewModel::FreeGameCountdownText() {
    const TreeClimbManager* manager = Manager();
    if (manager && manager->FreeplayTime())
        _countdownText->assign(*manager->FreeplayTime());
    else
        _countdownText->clear();
    return *_countdownText;
}

// Asks for the service on each call instead of using the one kept, and without it answers false,
// where the play button answers true.
bool TreeClimbFreeGameCountdownViewModel::IsInGracePeriod() const {
    const auto* manager = FindService<TreeClimbManager>();
    return manager && manager->IsInGracePeriod();
}

void TreeClimbFreeGameCountdownViewModel::HandleTreeClimbManagerPropertyChange(const std::string& propertyName) {
    if (propertyName != "FreeplayTime") return;
    // Refills the buffer before the raise below boxes it; the result is not needed here.
    FreeGameCountdownText();
    RaisePropertyChanged("FreeGameCountdownText", Engine::Value::BoxShared(_countdownText));
}

void RegisterTreeClimbLobbyButtonTypes() {
    Engine::TypeRegistry::Instance().Register<TreeClimbEnterGameButtonViewModel>("Events");
    Engine::TypeRegistry::Instance().Register<TreeClimbFreeGameCountdownViewModel>("Events");
}

}  // namespace Zidavo::Client
