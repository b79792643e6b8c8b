/*
 * Shows the totals of a redeem-all as a row of cells and presents them one at a time. The
 * transition in builds the cells from the manager's totals; the end of the segue starts Reveal(),
 * which waits for the cell templates, scrolls to each focal point and starts that cell's
 * animation. While _revealing is set, a drag neither reorders the cells nor ends in a snap. Cells
 * and focal points share their indices. The second view model waits until the manager exists and
 * then follows its count event until teardown.
 */
#include "events/scratchers/ScratchersV2AllRewards.h"

#include <cmath>

#include "content/localization/LocalizationManager.h"
#include "core/events/DomainEvents.h"
#include "core/text/CompositeFormat.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "gameplay/ports/Registry.h"
#include "progress/awards/AwardsManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/paging/TransitionButtons.h"
#include "ui/widgets/scrolling/ScrollRectDrag.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

namespace {

// The tolerance grows with the values but never falls below 1e-6. For positions between 0 and 1
// that floor decides, so a difference of 1e-7 counts as equal.
bool AllRewardsApproximately(float a, float b) {
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace

void ScratchersV2AllRewardsViewModel::Describe(Engine::ClassBuilder<ScratchersV2AllRewardsViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("RewardCells",
                  [](const ScratchersV2AllRewardsViewModel& vm) {
                      return Engine::BoxEach(vm.RewardCells());
                  })
        .Property("ShowHeader", &ScratchersV2AllRewardsViewModel::ShowHeader)
        .Property("FitListToChildren", &ScratchersV2AllRewardsViewModel::FitListToChildren)
        .Method("HidePopup", &ScratchersV2AllRewardsViewModel::HidePopup);
}

// Each point is the middle of its cell's share of the range 0 to 1: four cells give 0.125, 0.375,
// 0.625 and 0.875. With n at 0 the loop never runs, so nothing is divided by zero.
std::vector<float> ScratchersV2AllRewardsViewModel::FocalPointsFor(size_t n) {
    std::vector<float> points;
    for (size_t i = 0; i < n; ++i) points.push_back((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
    return points;
}

// Callers check the result against their list, since an empty one also gives 0. Position 0.7 among
// 0.125, 0.375, 0.625 and 0.875 gives index 2.
size_t ScratchersV2AllRewardsViewModel::NearestCell(float position, const std::vector<float>& points) {
    size_t nearest = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (std::abs(position - points[i]) < std::abs(position - points[nearest])) nearest = i;
    return nearest;
}

float ScratchersV2AllRewardsViewModel::SnapStep(float position, float target, float velocity, float direction, float dt,
                                                bool& arrived) {
    const float next = position + velocity * dt;
    // A step past the target is clamped to it: from 0.36 towards 0.375 at 0.5 per second, a frame
    // of 0.1 s would reach 0.41, so 0.375 is returned. Zero distance counts as the positive side,
    // as in SnapTo(), so a snap that starts on its target ends in its first frame.
    const float side = next - target >= 0 ? 1.0f : -1.0f;
    arrived = side == direction;
    return arrived ? target : next;
}

void ScratchersV2AllRewardsViewModel::OnCreated() {
    ViewModel::OnCreated();
    _rewardCells.clear();
    _focalPoints.clear();
    if (Engine::UI::ScrollRect* scroll = _scrollView.Get())
        if (!scroll->GetComponent<ScrollRectDragNotifier>()) scroll->GetGameObject().AddComponent<ScrollRectDragNotifier>();
    // The cells' shared measures: the screen's centre and half its width.
    const auto* rect = GetComponent<Engine::UI::RectTransform>();
    const float width = rect ? rect->Size().x : 0.0f;
    // These measures are static, so the view created last sets them for every cell model. The
    // lossy scale brings the width into world units to match Center: a width of 1000 at scale 0.01
    // and multiplier 1 gives 5.
    ScratchersV2RewardCellModel::HalfWidth = width * 0.5f * GetTransform().LossyScale().x * _halfWidthMultiplier;
    ScratchersV2RewardCellModel::Center = GetTransform().Position().x;
    ScratchersV2RewardCellModel::MaxDepth = _maxDepth;
}

void ScratchersV2AllRewardsViewModel::OnActivated() {
    ViewModel::OnActivated();
    SetFitListToChildren(true);
    // Reveal() waits for this count. The subscription comes before the early return below, so
    // cells are counted even when there is no drag notifier.
    _onCellInstantiated = DomainEvents::Subscribe<ScratchersV2RewardCellInstantiatedEvent>(
        [self = Engine::Ref<ScratchersV2AllRewardsViewModel>(this)](const auto&) {
            if (self) ++self->_cellsInstantiated;
        });
    Engine::UI::ScrollRect* scroll = _scrollView.Get();
    auto* notifier = scroll ? scroll->GetComponent<ScrollRectDragNotifier>() : nullptr;
    if (!notifier) return;
    const Engine::Ref<ScratchersV2AllRewardsViewModel> self(this);
    // This stops only a snap begun by EndDrag(). The reveal awaits its own SnapTo() directly, so
    // no handle here refers to it.
    _onBeginDrag = notifier->BeginDrag.Connect([self] {
        if (self) self->StopSnap();
    });
    _onDrag = notifier->Drag.Connect([self] {
        if (self && !self->_revealing) self->OrderCellsAround(NearestCell(self->Position(), self->_focalPoints));
    });
    _onEndDrag = notifier->EndDrag.Connect([self] {
        if (self) self->EndDrag();
    });
}

void ScratchersV2AllRewardsViewModel::OnDeactivated() {
    _onCellInstantiated = {};
    _onBeginDrag = {};
    _onDrag = {};
    _onEndDrag = {};
    // Without focal points EndDrag() has nothing to snap to. The count and the flag are reset as
    // well, because a reveal that is cut short never reaches its own reset of _revealing.
    _focalPoints.clear();
    _cellsInstantiated = 0;
    _revealing = false;
    ViewModel::OnDeactivated();
}

void ScratchersV2AllRewardsViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    // The list is rebuilt from the manager's current totals on each transition in; without a
    // manager it stays empty.
    _rewardCells.clear();
    if (const auto* manager = FindService<ScratchersV2Manager>())
        for (const auto& reward : manager->RedeemedScratchersRewards())
            _rewardCells.push_back(std::make_shared<ScratchersV2RewardCellModel>(
                reward, RewardCellPositionType::Mobile, ScratchersV2CelebrationLevel::Small, false, false, false));
    _showHeader = false;
    RaiseAllPropertiesChanged();
}

void ScratchersV2AllRewardsViewModel::HandleSegueComplete() {
    // The active state decides both whether a reveal starts and what the event reports as
    // HasSeguedIn, so the event is raised in either case.
    if (IsActiveAndEnabled()) _revealRoutine = StartRoutine(Reveal());
    ScratchersV2RewardsViewSegueCompleteEvent done;
    done.Type = RewardsViewType::AllRewards;
    done.HasSeguedIn = IsActiveAndEnabled();
    DomainEvents::Raise(done);
    ViewModel::HandleSegueComplete();
}

Engine::Routine ScratchersV2AllRewardsViewModel::Reveal() {
    _revealing = true;
    SetShowHeader(true);
    co_await Engine::WaitSeconds(_hudDropDuration);
    const size_t n = _rewardCells.size();
    // The points must exist before the first SnapTo() below, which reads one per cell.
    _focalPoints = FocalPointsFor(n);
    RaisePropertyChanged("RewardCells");
    // Each wait has its time-out: a cell template that never reports, or has
    // no flight to land, must not stop the reveal. [dc:scratcher-all-rewards-timeouts]
    double deadline = GetGameObject().GetWorld().GetTime().Time() + _cellTimeout * static_cast<double>(std::max<size_t>(n, 1));
    co_await Engine::WaitUntil([this, n, deadline] {
        return _cellsInstantiated >= static_cast<int>(n) || GetGameObject().GetWorld().GetTime().Time() >= deadline;
    });
    for (size_t i = 0; i < n; ++i) {
        co_await SnapTo(_focalPoints[i]);
        // The copied shared pointer keeps this cell's model alive across the wait, even if the
        // list is rebuilt meanwhile.
        const CellModel model = _rewardCells[i];
        model->BeginInAnimation = true;
        // Cleared before the notice goes out, so that the wait below cannot take an earlier
        // completion for this one.
        model->AnimationComplete = false;
        RaisePropertyChanged("RewardCells");
        // Set anew after the scroll, so the time spent snapping does not count against the cell's
        // animation.
        deadline = GetGameObject().GetWorld().GetTime().Time() + _cellTimeout;
        // A named awaiter: gcc 12 destroys the captures of an awaited temporary twice.
        auto landed = Engine::WaitUntil([this, model, deadline] {
            return model->AnimationComplete || GetGameObject().GetWorld().GetTime().Time() >= deadline;
        });
        co_await landed;
    }
    if (auto* awards = FindService<AwardsManager>()) awards->UpdateAwards(true);
    _revealing = false;
    // The width is read while the list is still fitted to its children, and put back one frame
    // after the fitting is switched off.
    Engine::UI::ScrollRect* scroll = _scrollView.Get();
    auto* scrollRect = scroll ? scroll->GetComponent<Engine::UI::RectTransform>() : nullptr;
    const float width = scrollRect ? scrollRect->Size().x : 0.0f;
    SetFitListToChildren(false);
    co_await Engine::WaitFrame();
    if (scrollRect) scrollRect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, width);
    DomainEvents::Raise(ScrollRectEnableDragEvent(ScrollDirection::Horizontal, true));
    SetShowHeader(false);
}

float ScratchersV2AllRewardsViewModel::Position() const {
    const Engine::UI::ScrollRect* scroll = _scrollView.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0.0f;
}

Engine::Routine ScratchersV2AllRewardsViewModel::SnapTo(float target) {
    const float distance = target - Position();
    const float direction = distance >= 0 ? 1.0f : -1.0f;
    // The speed is constant and covers the distance in _slowness seconds: 0.25 in 0.5 s is 0.5 per
    // second. A _slowness of zero or less uses a thousandth of a second instead of dividing by
    // zero.
    const float velocity = _slowness > 0 ? distance / _slowness : distance / 1e-3f;
    for (bool arrived = false; !arrived;) {
        // Fetched again on each pass, because the scroll list may go away during the frame wait.
        Engine::UI::ScrollRect* scroll = _scrollView.Get();
        if (!scroll) co_return;
        const float dt = GetGameObject().GetWorld().GetTime().DeltaTime();
        scroll->SetHorizontalNormalizedPosition(SnapStep(Position(), target, velocity, direction, dt, arrived));
        co_await Engine::WaitFrame();
    }
}

void ScratchersV2AllRewardsViewModel::StartSnap(float target) { _snapRoutine = StartRoutine(SnapTo(target)); }

void ScratchersV2AllRewardsViewModel::StopSnap() {
    StopRoutine(_snapRoutine);
    _snapRoutine = {};
}

void ScratchersV2AllRewardsViewModel::EndDrag() {
    if (_revealing) return;
    const float x = Position();
    const size_t nearest = NearestCell(x, _focalPoints);
    OrderCellsAround(nearest);
    // The bounds test covers an empty list. A position already on its point starts no snap.
    if (nearest < _focalPoints.size() && !AllRewardsApproximately(x, _focalPoints[nearest])) {
        // The handle holds one routine only, so the old snap is stopped first; otherwise two could
        // move the list at once.
        StopSnap();
        StartSnap(_focalPoints[nearest]);
    }
}

void ScratchersV2AllRewardsViewModel::OrderCellsAround(size_t centred) {
    if (centred >= _rewardCells.size()) return;
    ScratchersV2RewardCellModel::CenteredCellIndex = static_cast<int32_t>(centred);
    _rewardCells[centred]->ReorderOrderIndex = 0;
    // The rank runs on from the left side to the right: with five cells and index 2 centred, cells
    // 0 to 4 get 2, 1, 0, 3 and 4.
    int32_t rank = 0;
    for (size_t i = centred; i-- > 0;) {
        _rewardCells[i]->ReorderOrderIndex = ++rank;
        _rewardCells[i]->IsRightOfCenter = false;
    }
    for (size_t i = centred + 1; i < _rewardCells.size(); ++i) {
        _rewardCells[i]->ReorderOrderIndex = ++rank;
        _rewardCells[i]->IsRightOfCenter = true;
    }
    RaisePropertyChanged("RewardCells");
}

void ScratchersV2AllRewardsViewModel::SetShowHeader(bool show) {
    _showHeader = show;
    RaisePropertyChanged("ShowHeader");
}

void ScratchersV2AllRewardsViewModel::SetFitListToChildren(bool fit) {
    _fitListToChildren = fit;
    RaisePropertyChanged("FitListToChildren");
}

void ScratchersV2AllRewardsViewModel::HidePopup() {
    // Pop() works on the stack, not on this view, so it is called only while this view is on top.
    if (!KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(this)) return;
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

// ---- the awards menu's cell ----

void ScratchersV2AwardsMenuCell::Describe(Engine::ClassBuilder<ScratchersV2AwardsMenuCell>& c) {
    c.Namespace("Zidavo.Client")
        .Property("HasScratchers", &ScratchersV2AwardsMenuCell::HasScratchers)
        .Property("ScratchersCountText", &ScratchersV2AwardsMenuCell::ScratchersCountText)
        .Method("ShowScratcher", &ScratchersV2AwardsMenuCell::ShowScratcher)
        .Method("BuyMoreScratchers", &ScratchersV2AwardsMenuCell::BuyMoreScratchers);
}

void ScratchersV2AwardsMenuCell::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    StartRoutine(WaitForService());
}

Engine::Routine ScratchersV2AwardsMenuCell::WaitForService() {
    // The cell may appear before the manager is registered; until then its getters answer with no
    // scratchers and "0".
    co_await Engine::WaitUntil([] { return FindService<ScratchersV2Manager>() != nullptr; });
    ScratchersV2Manager* manager = FindService<ScratchersV2Manager>();
    _manager = manager;
    // The cell's own subscription, ended with the cell. [dc:scratcher-awards-cell-unsubscribes]
    _onCountChanged = manager->ScratchersCountChanged.Add([self = Engine::Ref<ScratchersV2AwardsMenuCell>(this)] {
        if (!self) return;
        self->RaisePropertyChanged("HasScratchers");
        self->RaisePropertyChanged("ScratchersCountText");
    });
    // Bindings may have read those fallback values already, so both properties are announced once
    // the manager is known.
    RaisePropertyChanged("HasScratchers");
    RaisePropertyChanged("ScratchersCountText");
}

void ScratchersV2AwardsMenuCell::OnTeardown() {
    // The handler id is empty if the wait never finished, and the manager may have gone first;
    // both are tested before the removal.
    if (ScratchersV2Manager* manager = _manager.Get(); manager && _onCountChanged)
        manager->ScratchersCountChanged.Remove(*_onCountChanged);
    _onCountChanged.reset();
    ViewModel::OnTeardown();
}

bool ScratchersV2AwardsMenuCell::HasScratchers() const {
    const ScratchersV2Manager* manager = _manager.Get();
    return manager && manager->HasScratchers();
}

std::string ScratchersV2AwardsMenuCell::ScratchersCountText() const {
    using Modules::Localization::LocalizationManager;
    const std::string* text =
        LocalizationManager::GetString("YouHaveXScratchers", "You have:\n{0} Scratchers", "Awards menu scratcher cell text");
    const ScratchersV2Manager* manager = _manager.Get();
    // The count goes in as text because it can be capped with a plus sign, as in "You have:\n3
    // Scratchers" against a capped count such as "50+".
    return Duvevoze::Common::Format(text ? *text : std::string("You have:\n{0} Scratchers"),
                                    manager ? manager->FormattedScratchersCount() : std::string("0"));
}

void ScratchersV2AwardsMenuCell::ShowScratcher() {
    // False selects the inventory's cards rather than those of the last transaction; with none
    // held the store opens instead.
    if (ScratchersV2Manager* manager = _manager.Get()) manager->PresentScratcherOrStore(false);
}

void ScratchersV2AwardsMenuCell::BuyMoreScratchers() {
    if (ScratchersV2Manager* manager = _manager.Get()) manager->OpenScratcherStore();
}

}  // namespace Zidavo::Client
