// The second tree-climb lobby: the container and its package content, the
// lobby proper, its cell holders and the two banner pieces.
#include "events/treeclimb/TreeClimbV2Lobby.h"

#include "content/bundles/AssetBundleManager.h"
#include "core/config/FeatureGate.h"
#include "core/text/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/treeclimb/TreeClimbLobby.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/ports/Registry.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/ScreenManager.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::LogLevel;

namespace {

// Brings the second lobby onto the navigation stack and fills it from asynchronously loaded
// templates. The container instantiates the lobby content once. Its showing changes the stack,
// waits until the lobby inside is active, then hands over to the lobby's own showing. That one
// asks the manager for the acknowledged score; the reply rebuilds the cells and lays out the
// progress bar, while the manager's ready or not-ready notice ends the showing. Each cell holder
// loads its own content and passes it the model. Loads and waits can outlast their view, so their
// callbacks test a shared `_gone` flag, which teardown sets, before touching it.
KivoGUI::RootViewStack* TreeClimbV2Stack() { return FindService<KivoGUI::RootViewStack>(); }

// Lets go of a template the bundle manager handed over.
void TreeClimbV2Release(std::shared_ptr<BundleAsset>& asset) {
    // Null is a no-op, and the caller's pointer is emptied at the end, so releasing the same
    // member twice does nothing the second time. Without a bundle manager the reference is just
    // dropped.
    if (!asset) return;
    if (auto* bundles = FindService<IAssetBundleManager>()) bundles->ReleaseLoadedAsset(asset);
    asset.reset();
}

// Puts `content` under `holder` at its origin, at scale one.
void TreeClimbV2Settle(Engine::GameObject& content) {
    // The parent is not set here: callers have already passed the holder to Instantiate, so only
    // the local position and scale are left to reset.
    content.GetTransform().SetLocalPosition({0, 0});
    content.GetTransform().SetLocalScale({1, 1});
}

// The banner image takes the sprite at its native size.
void TreeClimbV2PutBanner(Engine::UI::Image* image, const Engine::Value& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    // The size follows only when the value resolves to a sprite and the image has a rect; a sprite
    // of 600 by 150 gives a size delta of {600, 150}. Otherwise the image keeps its former size.
    const auto picture = Engine::UI::SpriteOf(sprite);
    auto* rect = image->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (picture && rect) rect->SetSizeDelta({picture->rect.width, picture->rect.height});
}

}  // namespace

// ---- the container ----

void TreeClimbV2LobbyContainerViewModel::Describe(Engine::ClassBuilder<TreeClimbV2LobbyContainerViewModel>& c) {
    c.Namespace("Zidavo.Client").Method("OnLoaded", &TreeClimbV2LobbyContainerViewModel::OnLoaded);
}

// Yields null without the Views service, with nothing stored under the name, or when the stored
// view is of another class, since the cast then fails.
TreeClimbV2LobbyContainerViewModel* TreeClimbV2LobbyContainerViewModel::Find() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<TreeClimbV2LobbyContainerViewModel*>(views->GetNamed(TreeClimbManager::V2LobbyContainerViewName))
                 : nullptr;
}

// Null until ContentArrived has stored the instantiated content, so callers must test the result
// or wait for it as Show does.
TreeClimbV2LobbyViewModel* TreeClimbV2LobbyContainerViewModel::Lobby() const {
    Engine::GameObject* content = _lobbyContent.Get();
    return content ? content->GetComponent<TreeClimbV2LobbyViewModel>() : nullptr;
}

void TreeClimbV2LobbyContainerViewModel::OnLoaded() {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(TreeClimbManager::V2LobbyContainerViewName, this);
    // A repeated load stores the container in Views again but stops here; otherwise the content
    // would be instantiated twice and one deep link would open two showings.
    if (_contentAsked) return;
    _contentAsked = true;
    const Engine::Ref<TreeClimbV2LobbyContainerViewModel> self(this);
    // The closures share ownership of the flag, so they can still read it after the container
    // itself is destroyed.
    const std::shared_ptr<bool> gone = _gone;
    _handlers.push_back(DomainEvents::Subscribe<DeepLinkRequestedEvent>([self, gone](const DeepLinkRequestedEvent& link) {
        if (*gone || !self || link.Host != TreeClimbLobbyViewModel::OpenLinkHost ||
            !DeepLinkRequestedEvent::EqualsIgnoringCase(link.AbsolutePath, TreeClimbLobbyViewModel::OpenLinkPath))
            return;
        // The link opens the lobby in force only. [dc:treeclimb-lobby-link-in-force]
        if (!Duvevoze::Client::Services::FeatureGate::IsOn(TreeClimbManager::FeatureNameV2)) return;
        // Started on the application rather than on this view, because the container need not be
        // on the stack when the link arrives.
        KivoGUI::KivoApplication::StartApplicationRoutine(self->ShowFromDeepLink());
    }));
    KivoGUI::KivoApplication::StartApplicationRoutine(InstantiateLobbyContent());
}

Engine::Routine TreeClimbV2LobbyContainerViewModel::InstantiateLobbyContent() {
    const Engine::Ref<TreeClimbV2LobbyContainerViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    // Testing `gone` first lets the wait end on teardown too; the check after it then leaves
    // before the service is used.
    auto bundles = Engine::WaitUntil([gone] { return *gone || FindService<IAssetBundleManager>() != nullptr; });
    co_await bundles;
    if (*gone || !self) co_return;
    FindService<IAssetBundleManager>()->LoadAsset<TemplateAsset>(
        TreeClimbBundleName, LobbyContentTemplate, [self, gone](std::shared_ptr<TemplateAsset> asset) {
            std::shared_ptr<BundleAsset> held = asset;
            // An asset that arrives after teardown has no owner left to release it, so it is
            // handed back here.
            if (*gone || !self) return TreeClimbV2Release(held);
            self->ContentArrived(held);
        });
}

// A null asset, a template that yields no object and content without a lobby view all end in the
// same failure branch: the cast and the conditionals turn each of them into a null `lobby`.
void TreeClimbV2LobbyContainerViewModel::ContentArrived(const std::shared_ptr<BundleAsset>& asset) {
    std::shared_ptr<BundleAsset> held = asset;
    const auto* asTemplate = dynamic_cast<const TemplateAsset*>(held.get());
    Engine::GameObject* content = asTemplate ? asTemplate->Instantiate(GetWorld(), &GetGameObject()) : nullptr;
    TreeClimbV2LobbyViewModel* lobby = content ? content->GetComponent<TreeClimbV2LobbyViewModel>() : nullptr;
    if (!lobby) {
        if (content) content->Destroy();
        TreeClimbV2Release(held);
        // Remembered, so that a showing ends with the alert instead of
        // waiting for content that will not come. [dc:treeclimb-lobby-content-failed]
        _contentFailed = true;
        TreeClimbLog(LogLevel::Warn, "The tree-climb lobby's content did not load");
        return;
    }
    TreeClimbV2Settle(*content);
    // The template is kept for as long as the content made from it; OnTeardown releases it.
    _contentAsset = std::move(held);
    _lobbyContent = Engine::Ref<Engine::GameObject>(content);
    // Comes last, once Lobby() can already find the content, which is what a waiting Show looks
    // for.
    lobby->OnLoaded();
}

// Loads both templates ahead of a showing and ends when both loads have answered. What an earlier
// preload kept is released first; without a bundle manager there is nothing to wait for.
Engine::Routine TreeClimbV2LobbyContainerViewModel::PreloadAssets() {
    const Engine::Ref<TreeClimbV2LobbyContainerViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    auto* bundles = FindService<IAssetBundleManager>();
    if (!bundles) co_return;
    for (auto& kept : _preloaded) TreeClimbV2Release(kept);
    _preloaded.clear();
    // Shared rather than local, because a load's answer can come after this routine has already
    // ended on teardown.
    auto answers = std::make_shared<int>(0);
    for (const char* name : {LobbyContentTemplate, LobbyCellContentTemplate})
        bundles->LoadAsset<TemplateAsset>(TreeClimbBundleName, name, [self, gone, answers](std::shared_ptr<TemplateAsset> asset) {
            // Counts answers, not successes: one template and one null still make 2 and end the
            // wait, with a single entry kept. Counting only kept templates would wait forever
            // after a failed load.
            ++*answers;
            std::shared_ptr<BundleAsset> held = asset;
            if (*gone || !self) return TreeClimbV2Release(held);
            if (held) self->_preloaded.push_back(std::move(held));
        });
    auto both = Engine::WaitUntil([answers, gone] { return *gone || *answers >= 2; });
    co_await both;
}

Engine::Routine TreeClimbV2LobbyContainerViewModel::ShowFromDeepLink() {
    const Engine::Ref<TreeClimbV2LobbyContainerViewModel> self(this);
    co_await PreloadAssets();
    // The container may have been torn down during the preload, so it is tested again before its
    // members are used.
    if (!self || *self->_gone) co_return;
    KivoGUI::KivoApplication::StartApplicationRoutine(self->Show(EntryMethod::Push, true));
}

void TreeClimbV2LobbyContainerViewModel::ShowContentAlert() {
    // The manager's popup is preferred; the alert below covers the time before a manager exists,
    // so a failed showing still tells the player.
    if (TreeClimbManager* manager = FindService<TreeClimbManager>()) return manager->DismissLoadingDiceAndShowErrorPopup();
    KivoGUI::AlertEvent alert;
    alert.Title = TreeClimbLocalized("TreeClimbLobbyNotReadyErrorTitle", "Error fetching lobby");
    alert.Message = TreeClimbLocalized("TreeClimbLobbyNotReadyErrorMessage",
                                       "There was an error getting the latest data.\nPlease try again in a few minutes!");
    DomainEvents::Raise(alert);
}

// Changes the stack first, then waits for the content, so the container can be on screen while its
// lobby is still loading. The wait ends on teardown, on failed content or on an active lobby, and
// each outcome is handled separately after it.
Engine::Routine TreeClimbV2LobbyContainerViewModel::Show(EntryMethod method, bool shouldRefresh) {
    const Engine::Ref<TreeClimbV2LobbyContainerViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    KivoGUI::RootViewStack* stack = TreeClimbV2Stack();
    // Content that failed to load never comes: no empty screen is pushed.
    // [dc:treeclimb-lobby-content-failed]
    if (_contentFailed) {
        ShowContentAlert();
        co_return;
    }
    if (!stack) co_return;
    // Set only past the early exits above, which would otherwise leave it true with no showing
    // running.
    _showing = true;
    switch (method) {
        // Not isolated, and back is allowed.
        case EntryMethod::Push: stack->Push(this, false, true); break;
        case EntryMethod::Pop: stack->Pop(nullptr); break;
        case EntryMethod::Swap: {
            // A container already on the stack is popped to instead of being pushed a second time.
            if (stack->IsViewInStack(this)) {
                stack->Pop(this);
                break;
            }
            // Read before the push, since afterwards the container itself is current. With Menu, A
            // on the stack, the push gives Menu, A, container, and removing A leaves Menu,
            // container.
            const Engine::Ref<KivoGUI::ViewModel> top(stack->Current());
            stack->Push(this, false, true);
            // A push the stack refused (a view still in its segue) replaces nothing.
            if (top && stack->Current() == this) stack->Remove(top.Get(), false);
            break;
        }
    }
    auto content = Engine::WaitUntil([self, gone] {
        // Failure is tested here as well as at the start, because the load may fail while this
        // showing is already waiting.
        if (*gone || !self || self->_contentFailed) return true;
        const TreeClimbV2LobbyViewModel* lobby = self->Lobby();
        return lobby && lobby->IsActiveAndEnabled();
    });
    co_await content;
    if (*gone || !self) co_return;
    if (self->_contentFailed) {
        self->_showing = false;
        self->ShowContentAlert();
        // Back off the empty screen the push put up. [dc:treeclimb-lobby-content-failed]
        if (KivoGUI::RootViewStack* now = TreeClimbV2Stack(); now && now->Current() == self.Get()) now->Pop(nullptr);
        co_return;
    }
    // Returns at once when no refresh is wanted; otherwise it lasts until the manager has
    // answered, and `_showing` stays true until then.
    co_await self->Lobby()->Show(shouldRefresh);
    if (self) self->_showing = false;
}

// Blocks the lobby's input while the view is moving; HandleSegueComplete lifts the block. While
// the content is still loading there is no lobby and the step is skipped.
void TreeClimbV2LobbyContainerViewModel::HandleSegueBegin() {
    ViewModel::HandleSegueBegin();
    if (TreeClimbV2LobbyViewModel* lobby = Lobby()) lobby->SetIsBlockingInput(true);
}

// Lifts the input block, then checks the lesson only if the container is active, so a segue that
// ends with it off screen does not trigger one.
void TreeClimbV2LobbyContainerViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    if (TreeClimbV2LobbyViewModel* lobby = Lobby()) lobby->SetIsBlockingInput(false);
    // The first lobby's lesson: both lobbies teach the same climb.
    if (IsActiveAndEnabled())
        if (auto* lessons = FindService<IMenuLessons>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::TreeClimbLobby, false);
}

void TreeClimbV2LobbyContainerViewModel::OnTeardown() {
    *_gone = true;
    // The flag above is set before anything is let go, so that an answer arriving from here on
    // releases its own asset instead of storing it in a view that is ending.
    _handlers.clear();
    TreeClimbV2Release(_contentAsset);
    for (auto& kept : _preloaded) TreeClimbV2Release(kept);
    _preloaded.clear();
    ViewModel::OnTeardown();
}

// ---- the lobby ----

void TreeClimbV2LobbyViewModel::Describe(Engine::ClassBuilder<TreeClimbV2LobbyViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("IsLobbyCellsReady", &TreeClimbV2LobbyViewModel::IsLobbyCellsReady)
        .Property("IsCellsUpdated", &TreeClimbV2LobbyViewModel::IsCellsUpdated);
}

void TreeClimbV2LobbyViewModel::OnCreated() {
    TreeClimbLobbyBase::OnCreated();
    GetBaseServices();
    // The static data may not exist yet; UpdateList waits for it and takes the reference again
    // before building the cells.
    if (auto* art = FindService<TreeClimbStaticData>()) _tcStaticData = Engine::Ref<TreeClimbStaticData>(art);
    RaisePropertyChanged("GoalProgress");
    RaisePropertyChanged("PlayerName");
}

void TreeClimbV2LobbyViewModel::OnLoaded() {
    // Guards against a second back-button subscription, which would run the reward check twice for
    // one press.
    if (_loaded) return;
    _loaded = true;
    KivoGUI::KivoApplication::StartApplicationRoutine(FollowServices());
    const Engine::Ref<TreeClimbV2LobbyViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    _handlers.push_back(DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self, gone](const KivoGUI::HardwareBackEvent&) {
        if (!*gone && self) self->CheckForActiveRewardOnClimbingQuit();
    }));
}

// Waits for the manager to exist, follows it and then starts the second wait, for its tree, since
// a manager can be there before it has a tree climb.
Engine::Routine TreeClimbV2LobbyViewModel::FollowServices() {
    const Engine::Ref<TreeClimbV2LobbyViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    auto manager = Engine::WaitUntil([self, gone] { return *gone || !self || FindService<TreeClimbManager>() != nullptr; });
    co_await manager;
    if (*gone || !self) co_return;
    self->FollowManager(*FindService<TreeClimbManager>());
    KivoGUI::KivoApplication::StartApplicationRoutine(self->InitializeListWhenTree());
}

// Fills the column as soon as a tree is known, even if no showing has asked for a refresh.
// UpdateList sets `_isCellsUpdated`, which tells this routine that its work is already done.
Engine::Routine TreeClimbV2LobbyViewModel::InitializeListWhenTree() {
    const Engine::Ref<TreeClimbV2LobbyViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    auto tree = Engine::WaitUntil([self, gone] { return *gone || !self || (self->Manager() && self->Manager()->CurrentTreeClimb()); });
    co_await tree;
    if (*gone || !self) co_return;
    // A list the first showing already built stays.
    if (!self->_isCellsUpdated) self->InitializeList();
}

void TreeClimbV2LobbyViewModel::OnActivated() {
    TreeClimbLobbyBase::OnActivated();
    // Activation can come before FollowServices has found the manager, and the shared steps below
    // should have it if it exists.
    if (!Manager())
        if (auto* manager = FindService<TreeClimbManager>()) FollowManager(*manager);
    RaisePropertyChanged("IsLobbyCellsReady");
    ActivateShared();
    // Each activation begins with the bar marked as not laid out; ScaleAndPositionProgressBar sets
    // the mark again when it finishes.
    _progressBarUpdated = false;
    LoadPlayerPicture();
    StartTimedRewardCountdown();
}

// The two answers a showing waits for are consumed here and not passed on; other notices go to the
// base class.
void TreeClimbV2LobbyViewModel::OnManagerNotice(const std::string& name) {
    if (name == "TreeClimbLobbyReady") {
        _lobbyReady = true;
        _showingAnswer = ShowingAnswer::Ready;
    } else if (name == "TreeClimbLobbyNotReady") {
        // The refresh failed (its alert is up): the showing's wait ends.
        // [dc:treeclimb-lobby-not-ready-ends]
        _showingAnswer = ShowingAnswer::NotReady;
    } else {
        TreeClimbLobbyBase::OnManagerNotice(name);
    }
}

Engine::Routine TreeClimbV2LobbyViewModel::Show(bool shouldRefresh) {
    if (!shouldRefresh) co_return;
    const Engine::Ref<TreeClimbV2LobbyViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    // Both marks are reset before the request leaves, so that the answer to an earlier refresh
    // cannot end this showing's wait.
    _lobbyReady = false;
    _showingAnswer = ShowingAnswer::Waiting;
    TreeClimbManager* manager = Manager();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the routine.
    const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
    if (!tree || !TreeClimbManager::IsUsableKey(tree->Key.value_or(""))) {
        // No request can leave, so no answer would end the wait. [dc:treeclimb-lobby-not-ready-ends]
        if (manager) manager->DismissLoadingDiceAndShowErrorPopup();
        co_return;
    }
    manager->TreeClimbAcknowledgedScore([self, gone](const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbAcknowledgeResponse& reply) {
        // A reply after the screen went changes nothing. [dc:treeclimb-lobby-gone]
        if (*gone || !self) return;
        // Kept as the starting point of the climb that ListUpdatedCallback announces once the
        // cells are laid out.
        self->_previousPlayerSnowflakes = reply.LastAcknowledgedScore;
        if (self->Manager() && self->Manager()->CurrentTreeClimb()) {
            // A rebuild still running from an earlier reply is stopped first, so two do not work
            // on the same column.
            self->StopRoutine(self->_updateList);
            if (self->IsActiveAndEnabled()) self->_updateList = self->StartRoutine(self->UpdateList());
            else KivoGUI::KivoApplication::StartApplicationRoutine(self->UpdateList());
        }
    });
    // Ended by the manager's notices, not by the reply above: the reply starts the rebuild, and
    // the two may finish in either order.
    auto answered = Engine::WaitUntil([self, gone] { return *gone || !self || self->_showingAnswer != ShowingAnswer::Waiting; });
    co_await answered;
}

Engine::Routine TreeClimbV2LobbyViewModel::UpdateList() {
    const Engine::Ref<TreeClimbV2LobbyViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    auto art = Engine::WaitUntil([self, gone] { return *gone || !self || FindService<TreeClimbStaticData>() != nullptr; });
    co_await art;
    if (*gone || !self) co_return;
    self->_tcStaticData = Engine::Ref<TreeClimbStaticData>(FindService<TreeClimbStaticData>());
    // Manager and tree are checked again because either may have gone while the art was awaited.
    if (!self->Manager() || !self->Manager()->CurrentTreeClimb()) co_return;
    // Set before the rebuild, so that InitializeListWhenTree, if it resumes later, leaves this
    // list in place.
    self->_isCellsUpdated = true;
    self->RebuildCells();
    self->StopRoutine(self->_listUpdated);
    // An inactive view gets its cells rebuilt but starts no layout or climb callback here.
    if (self->IsActiveAndEnabled()) self->_listUpdated = self->StartRoutine(self->ListUpdatedCallback());
}

// Runs as a routine of this view, so it uses members without the `_gone` test. The order matters:
// the bar is laid out before the climb is announced to the listener.
Engine::Routine TreeClimbV2LobbyViewModel::ListUpdatedCallback() {
    co_await Engine::WaitSeconds(0.1);
    co_await ScaleAndPositionProgressBar();
    TreeClimbManager* manager = Manager();
    const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
    // With 40 last acknowledged, 65 now and a goal of 100, the listener receives (40, 65, 100).
    if (!OnListUpdatedCallback.Empty() && tree) OnListUpdatedCallback.Invoke(_previousPlayerSnowflakes, manager->CurrentScore(), tree->Goal);
}

Engine::Routine TreeClimbV2LobbyViewModel::ScaleAndPositionProgressBar() {
    // First as many cell views as models must exist, as each holder loads its content by itself: 9
    // views for 12 models keep waiting. The second wait is for those views to have received their
    // data.
    auto cells = Engine::WaitUntil([this] { return CellViews().size() >= _cells.size(); });
    co_await cells;
    auto ready = Engine::WaitUntil([this] { return IsLobbyCellsReady(); });
    co_await ready;
    // A column without a milestone has no bar to lay out and keeps it as it
    // is; its climb still follows, or its score would stay hidden for good.
    // [dc:treeclimb-v2-no-milestone-climbs]
    LayOutProgressBar();
    // Set before the change is raised, so a listener that reads it in response sees the bar as
    // done.
    _progressBarUpdated = true;
    RaisePropertyChanged("IsLobbyCellsReady");
}

bool TreeClimbV2LobbyViewModel::IsLobbyCellsReady() const {
    const auto cells = CellViews();
    // No cells counts as not ready; the loop alone would answer true for an empty column and let
    // the bar be laid out over nothing.
    if (cells.empty()) return false;
    for (const TreeClimbLobbyCellViewModel* cell : cells)
        if (!cell->IsDataReady()) return false;
    return true;
}

std::string TreeClimbV2LobbyViewModel::RemainingTime() const {
    const TreeClimbManager* manager = Manager();
    if (!manager || !manager->CurrentTreeClimb()) return "";
    const std::string format = TreeClimbLocalized("TreeClimbEventEndsIn", "Ends in {0}");
    // A translation with a broken placeholder makes formatting throw; the raw text is then shown
    // instead. Normally "Ends in {0}" with a time left of "2d 4h" gives "Ends in 2d 4h".
    try {
        return Duvevoze::Common::Format(format, manager->CurrentTreeClimbTimeLeft());
    } catch (...) {
        return format;
    }
}

void TreeClimbV2LobbyViewModel::NavigateBack() {
    // The steps below apply only in forced landscape; otherwise the base class handles going back.
    // Here the check for an active reward runs before the pop, while the lobby is still on the
    // stack.
    if (!ScreenManager::ForceLandscape()) return TreeClimbLobbyBase::NavigateBack();
    RaiseTrigger("NavigateBack");
    RaiseTrigger("HeaderButton");
    CheckForActiveRewardOnClimbingQuit();
    if (auto* stack = TreeClimbV2Stack()) stack->Pop(nullptr);
}

// Picks the last timed milestone in cell order that the score has not reached, as the loop does
// not stop at a match. With a score of 50 and timed cells at 30, 60 and 90, the one at 90 is
// returned. Null means no such cell; without a manager the score counts as 0.
Engine::UI::RectTransform* TreeClimbV2LobbyViewModel::TimedRewardTarget() const {
    Engine::UI::RectTransform* target = nullptr;
    const int32_t score = Manager() ? Manager()->CurrentScore() : 0;
    for (TreeClimbLobbyCellViewModel* cell : CellViews()) {
        if (!cell->IsTimedMilestone() || score >= cell->ScoreInt()) continue;
        // The cell view sits inside its holder, so the parent's rect is the one returned.
        Engine::GameObject* holder = cell->GetGameObject().Parent();
        if (auto* rect = holder ? holder->GetComponent<Engine::UI::RectTransform>() : nullptr) target = rect;
    }
    return target;
}

// ---- the cell holder ----

void TreeClimbV2LobbyCellViewModel::Describe(Engine::ClassBuilder<TreeClimbV2LobbyCellViewModel>&) {}

void TreeClimbV2LobbyCellViewModel::OnCreated() {
    ViewModel::OnCreated();
    auto* bundles = FindService<IAssetBundleManager>();
    if (!bundles) return TreeClimbLog(LogLevel::Warn, "No asset bundles: the lobby's cell stays empty");
    const Engine::Ref<TreeClimbV2LobbyCellViewModel> self(this);
    const std::shared_ptr<bool> gone = _gone;
    bundles->LoadAsset<TemplateAsset>(TreeClimbV2LobbyContainerViewModel::TreeClimbBundleName,
                                      TreeClimbV2LobbyContainerViewModel::LobbyCellContentTemplate,
                                      [self, gone](std::shared_ptr<TemplateAsset> asset) {
                                          std::shared_ptr<BundleAsset> held = asset;
                                          // The holder can be torn down by a rebuild while its
                                          // load is pending; the late template is released instead
                                          // of being instantiated.
                                          if (*gone || !self) return TreeClimbV2Release(held);
                                          self->ContentArrived(held);
                                      });
}

void TreeClimbV2LobbyCellViewModel::ContentArrived(const std::shared_ptr<BundleAsset>& asset) {
    std::shared_ptr<BundleAsset> held = asset;
    const auto* asTemplate = dynamic_cast<const TemplateAsset*>(held.get());
    Engine::GameObject* content = asTemplate ? asTemplate->Instantiate(GetWorld(), &GetGameObject()) : nullptr;
    if (!content) {
        TreeClimbV2Release(held);
        return TreeClimbLog(LogLevel::Warn, "The tree-climb lobby's cell content did not load");
    }
    TreeClimbV2Settle(*content);
    _contentAsset = std::move(held);
    _lobbyCellContent = Engine::Ref<Engine::GameObject>(content);
    // Data set before the content arrived has been waiting in `_data` and is delivered now.
    HandDataToContent();
}

void TreeClimbV2LobbyCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Expects a shared pointer to a cell model. A value of another type or a null pointer empties
    // `_data`; a valid one is copied, so later changes to the caller's model do not reach this
    // holder.
    const auto model = data.TryAs<std::shared_ptr<TreeClimbLobbyCellModel>>();
    _data = model && *model ? std::optional<TreeClimbLobbyCellModel>(**model) : std::nullopt;
    HandDataToContent();
}

// Called from both SetData and ContentArrived, which may come in either order: the first call
// finds one half missing and returns, the second delivers. With no data, the content is left as it
// is.
void TreeClimbV2LobbyCellViewModel::HandDataToContent() {
    Engine::GameObject* content = _lobbyCellContent.Get();
    TreeClimbLobbyCellViewModel* cell = content ? content->GetComponent<TreeClimbLobbyCellViewModel>() : nullptr;
    if (!cell || !_data) return;
    cell->SetData(Engine::Value::Box(*_data));
    // Raised after SetData, so that those who react to it find the model already in the cell.
    cell->RaiseDataReadyPropertyChanged();
}

void TreeClimbV2LobbyCellViewModel::OnTeardown() {
    *_gone = true;
    // With the flag already set, a load still pending releases its own template; this releases the
    // one that was kept.
    TreeClimbV2Release(_contentAsset);
    ViewModel::OnTeardown();
}

// ---- the banners ----

void TreeClimbV2TimeRewardContentViewModel::Describe(Engine::ClassBuilder<TreeClimbV2TimeRewardContentViewModel>&) {}

void TreeClimbV2TimeRewardContentViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Stops a wait left over from an earlier activation, so that one routine at a time puts the
    // banner.
    StopRoutine(_putting);
    _putting = StartRoutine(PutBanner());
}

// Waits until the static data has registered itself, since the banner may be activated first. The
// wait has no `_gone` test because it runs as a routine of this view.
Engine::Routine TreeClimbV2TimeRewardContentViewModel::PutBanner() {
    auto art = Engine::WaitUntil([] { return FindService<TreeClimbStaticData>() != nullptr; });
    co_await art;
    TreeClimbV2PutBanner(_timeRewardBannerImage.Get(), FindService<TreeClimbStaticData>()->TimedRewardBannerSprite());
}

void TreeClimbV2TopBannerContentViewModel::Describe(Engine::ClassBuilder<TreeClimbV2TopBannerContentViewModel>&) {}

void TreeClimbV2TopBannerContentViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Reactivation replaces a pending wait, as for the timed-reward banner.
    StopRoutine(_putting);
    _putting = StartRoutine(PutBanner());
}

Engine::Routine TreeClimbV2TopBannerContentViewModel::PutBanner() {
    auto art = Engine::WaitUntil([] { return FindService<TreeClimbStaticData>() != nullptr; });
    co_await art;
    // The image reference may be empty, in which case the helper does nothing.
    TreeClimbV2PutBanner(_topBannerImage.Get(), FindService<TreeClimbStaticData>()->TopBannerSprite());
}

// Has to run before any of these classes is created by name; a new class of this lobby that
// templates use needs its own line here.
void RegisterTreeClimbV2LobbyTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<TreeClimbV2LobbyContainerViewModel>("Events");
    types.Register<TreeClimbV2LobbyViewModel>("Events");
    types.Register<TreeClimbV2LobbyCellViewModel>("Events");
    types.Register<TreeClimbV2TimeRewardContentViewModel>("Events");
    types.Register<TreeClimbV2TopBannerContentViewModel>("Events");
}

}  // namespace Zidavo::Client
