// What both tree-climb lobbies share: the column, the texts, the countdown,
// the manager's notifications, the seen mark on quitting a climb, commands.
#include "events/treeclimb/TreeClimbLobbyCore.h"

#include <algorithm>
#include <utility>

#include "core/text/CompositeFormat.h"
#include "core/text/StringExtensions.h"
#include "content/textures/TextureManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::LogLevel;
namespace TC = Duvevoze::Zidavo::Common::TreeClimb;
using TreeClimbLobbyCellType = TreeClimbLobbyCellModel::CellType;

namespace {

// Turns the manager's current tree into the lobby's column of cells and the texts, flags and
// progress its view binds to. Manager notices arrive by name in OnManagerNotice, which updates the
// climb and input flags or raises the countdown's property. RebuildCells sorts the rewards through
// TreeClimbLobbyColumn, matches rewards to the rows and boxes the records for the list;
// LayOutProgressBar then measures the cell views made from them. The manager's climb and the
// scroll to the timed reward share `_isClimbing`, which holds back help and a second scroll.
// Callbacks that can outlive the lobby check a shared `_gone` flag, set first in teardown.
KivoGUI::RootViewStack* TreeClimbLobbyStack() { return FindService<KivoGUI::RootViewStack>(); }

// The translated format decides where number and sprite go: with the default "{0}{1}", 250 gives
// "250" followed by the sprite. A translation whose placeholders make Format throw falls back to
// that same order, so a bad text cannot break the binding that reads it.
std::string TreeClimbLobbyScoreText(int32_t score) {
    const std::string format =
        TreeClimbLocalized("TreeClimbScore", "{0}{1}",
                           "Scores shown in tree climb to display a number for the score, and the commodity next to it");
    const std::string snowflake = TreeClimbInlineSprite(TreeClimbManager::PointsCommodity);
    try {
        return Duvevoze::Common::Format(format, std::to_string(score), snowflake);
    } catch (...) {
        return std::to_string(score) + snowflake;
    }
}

// Sets just the type and score. Index, side and ornament depend on the row's place, so
// TreeClimbLobbyColumn fills them after sorting.
TreeClimbLobbyCellModel TreeClimbLobbyRow(TreeClimbLobbyCellType type, int32_t score) {
    TreeClimbLobbyCellModel row;
    row.Type = type;
    row.Score = score;
    return row;
}

}  // namespace

// ---- the column ----

std::vector<TreeClimbLobbyCellModel> TreeClimbLobbyColumn(const TC::TreeClimbDto* tree, const TC::TreeClimbTimedRewardDto* activeTimed,
                                                          const TreeClimbLobbyOrnaments& ornaments) {
    // Goes from the highest score down to the padding's 0. With fixed rewards at 5 and 20, an
    // active timed one at 20 and a goal of 50, the rows are goal 50, fixed 20, timed 20, fixed 5,
    // padding 0. A null tree gives no rows at all, not even the goal and padding.
    std::vector<TreeClimbLobbyCellModel> rows;
    if (!tree) return rows;
    if (tree->FixedRewards) {
        // The 3 extra places are for the timed reward, the goal and the padding.
        rows.reserve(tree->FixedRewards->size() + 3);
        for (const auto& reward : *tree->FixedRewards)
            if (reward) rows.push_back(TreeClimbLobbyRow(TreeClimbLobbyCellType::FixedMilestone, reward->Score));
    }
    if (tree->TimedRewards && activeTimed) rows.push_back(TreeClimbLobbyRow(TreeClimbLobbyCellType::TimedMilestone, activeTimed->Score));
    rows.push_back(TreeClimbLobbyRow(TreeClimbLobbyCellType::EndGoal, tree->Goal));
    rows.push_back(TreeClimbLobbyRow(TreeClimbLobbyCellType::Padding, 0));
    // Equal scores keep the order above: fixed, timed, goal, padding.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Score > b.Score; });
    // Colours and positions are used together or not at all: if either list is empty, each row
    // gets a clear colour and a caret at 0. This also keeps the modulo below from dividing by
    // zero.
    const bool decorated = !ornaments.Colors.empty() && !ornaments.Positions.empty();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        row.Index = static_cast<int>(i);
        row.AnchorLeft = i % 2 == 0;
        // Each list wraps at its own length, so they may differ in size: with 3 colours and 2
        // positions, row 4 takes colour 1 and position 0.
        row.OrnamentColor = decorated ? ornaments.Colors[i % ornaments.Colors.size()] : Engine::Color{0, 0, 0, 0};
        row.CaretPosition = decorated ? ornaments.Positions[i % ornaments.Positions.size()] : 0.0f;
    }
    return rows;
}

// ---- registration ----

void TreeClimbLobbyBase::Describe(Engine::ClassBuilder<TreeClimbLobbyBase>& c) {
    using Self = TreeClimbLobbyBase;
    // Bindings find properties by these strings, and the RaisePropertyChanged calls below repeat
    // them. Renaming a property means changing both places, since the compiler does not compare
    // them.
    c.Namespace("Zidavo.Client")
        .Property("GoalProgress", &Self::GoalProgress)
        // Writable for the view's slider binding; a written value changes nothing.
        .Property("PlayerProgression", &Self::PlayerProgression, [](Self&, float) {})
        .Property("GoalMet", &Self::GoalMet)
        .Property("PlayerScore", &Self::PlayerScore)
        .Property("EndGoalScore", &Self::EndGoalScore)
        .Property("CurrentScore", &Self::CurrentScore, &Self::SetCurrentScore)
        .Property("ShouldHideScore", &Self::ShouldHideScore, &Self::SetShouldHideScore)
        .Property("ScrollingScore", &Self::ScrollingScore, &Self::SetScrollingScore)
        .Property("SliderValue", &Self::SliderValue, &Self::SetSliderValue)
        .Property("RemainingTime", &Self::RemainingTime)
        .Property("TimedRewardTimeLeft", &Self::TimedRewardTimeLeft)
        .Property("IsTimedRewardAvailable", &Self::IsTimedRewardAvailable)
        .Property("IsBlockingInput", &Self::IsBlockingInput, &Self::SetIsBlockingInput)
        .Property("PlayerSnowflakes", &Self::PlayerSnowflakes)
        .Property("PreviousPlayerSnowflakes", &Self::PreviousPlayerSnowflakes, &Self::SetPreviousPlayerSnowflakes)
        .Property("TreeClimbLobbyTitle", &Self::TreeClimbLobbyTitle)
        .Property("HasHeaderImage", &Self::HasHeaderImage)
        .Property("HeaderImage", &Self::HeaderImage)
        .Property("ViewPort", [](const Self& vm) { return Engine::Value(vm._scrollrect); })
        .Property("TreeClimbLobbyCellsData", &Self::TreeClimbLobbyCellValues)
        .Property("PlayerName", [](const Self& vm) { return vm.ScrollableLobbyViewModelBase::PlayerName(); })
        .Property("PlayerPicture", [](const Self& vm) { return vm.ScrollableLobbyViewModelBase::PlayerPicture(); })
        .Property("PlayerVanityFrame", [](const Self& vm) { return vm.ScrollableLobbyViewModelBase::PlayerVanityFrame(); })
        .Method("NavigateBack", &Self::NavigateBack)
        .Method("ShowHelp", &Self::ShowHelp)
        .Method("OpenMeStats", &Self::OpenMeStats)
        .Method("GoToTimedReward", &Self::GoToTimedReward)
        .Method("ShowMilestonePrize", &Self::ShowMilestonePrize);
}

// The flag goes up before anything is released, so a picture or notice that arrives from here on
// returns early. EndBusy must still run, or listeners would keep showing an operation as underway
// after the lobby is gone.
void TreeClimbLobbyBase::OnTeardown() {
    *_gone = true;
    _onManager = {};
    _handlers.clear();
    EndBusy();
    ScrollableLobbyViewModelBase::OnTeardown();
}

void TreeClimbLobbyBase::FollowManager(TreeClimbManager& manager) {
    // Calling again with the manager already followed keeps the present subscription. Another
    // manager replaces both the reference and the subscription.
    if (_treeClimbManager.Get() == &manager && _onManager) return;
    _treeClimbManager = Engine::Ref<TreeClimbManager>(&manager);
    const Engine::Ref<TreeClimbLobbyBase> self(this);
    const std::shared_ptr<bool> gone = _gone;
    // The callback holds its own share of the flag and a reference, not a bare `this`, so it can
    // find out that the lobby has gone without touching it.
    _onManager = manager.ListenOnPropertyChanged([self, gone](const std::string& name) {
        if (*gone || !self) return;
        self->OnManagerNotice(name);
    });
}

// Matches the manager's notice names exactly; a name not listed here is ignored.
void TreeClimbLobbyBase::OnManagerNotice(const std::string& name) {
    if (name == "TreeClimbTimeLeftUpdate") {
        RaisePropertyChanged("RemainingTime");
    } else if (name == "TreeClimbBeginClimbing") {
        _isClimbing = true;
    } else if (name == "TreeClimbEndClimbing") {
        _isClimbing = false;
    } else if (name == "TreeClimbGameStartPending") {
        // Input is blocked for a pending start just when the screen is not in landscape; in
        // landscape this call unblocks it. A failed start lifts the block either way.
        SetIsBlockingInput(!TreeClimbIsLandscape());
    } else if (name == "TreeClimbGameStartFailed") {
        SetIsBlockingInput(false);
    }
}

// Ends the operation before it first, so listeners get a completion for the old one before the new
// one starts and `_op` holds the latest.
void TreeClimbLobbyBase::BeginBusy() {
    EndBusy();
    _op = std::make_shared<IndeterminateOperation>("", IndeterminateOperation::Status::Underway);
    DomainEvents::Raise(IndeterminateOperationChangedEvent(_op));
}

void TreeClimbLobbyBase::EndBusy() {
    if (!_op) return;
    // Taken out of the member before the event is raised, so a listener that calls back into
    // EndBusy finds nothing left to end.
    const auto op = std::move(_op);
    _op.reset();
    // An operation already marked complete through another holder of the pointer is dropped
    // without a second event.
    if (op->CurrentStatus == IndeterminateOperation::Status::Complete) return;
    op->CurrentStatus = IndeterminateOperation::Status::Complete;
    DomainEvents::Raise(IndeterminateOperationChangedEvent(op));
}

void TreeClimbLobbyBase::ActivateShared() {
    RaisePropertyChanged("GoalProgress");
    RaisePropertyChanged("IsTimedRewardAvailable");
    // From here PlayerScore reads as empty until SetShouldHideScore(false) is called.
    SetShouldHideScore(true);
    SetPlayerVanityFrame(false);
}

void TreeClimbLobbyBase::LoadPlayerPicture() {
    const auto* user = FindService<ISignedInUser>();
    // Each missing piece (user, id, picture address, texture service) ends the load quietly and
    // leaves the current picture in place.
    if (!user || !user->SignedInUserId()) return;
    const std::string url = user->SignedInUserPictureUrlMedium().value_or("");
    if (url.empty()) return;
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    const Engine::Ref<TreeClimbLobbyBase> self(this);
    const std::shared_ptr<bool> gone = _gone;
    textures->GetSpriteAsync(url, [self, gone](TextureManager::Sprite sprite) {
        // A picture that could not be read keeps the one shown.
        if (*gone || !self || !sprite) return;
        self->_playerPicture = std::move(sprite);
        self->RaisePropertyChanged("PlayerPicture");
    });
}

void TreeClimbLobbyBase::StartTimedRewardCountdown() {
    // A true answer also proves that Manager() is not null, which the next line relies on.
    if (!IsTimedRewardAvailable()) return;
    _activeTimedReward = Manager()->GetActiveTimedReward();
    // Stopping the earlier routine first keeps a repeated call from leaving two countdowns that
    // each raise the property every second.
    StopRoutine(_timedRewardCountdown);
    _timedRewardCountdown = StartRoutine(UpdateTimedRewardTimeLeft());
}

// Ticks once a second until there is no reward, no expiration, or the expiration has passed. The
// test comes before the wait: with 0.4 s left it still waits a full second and raises once more,
// so the view reads the text again after the expiration.
Engine::Routine TreeClimbLobbyBase::UpdateTimedRewardTimeLeft() {
    for (;;) {
        // Read anew on each pass, so a reward replaced during the wait is the one tested next. The
        // local copy keeps it alive through the test.
        const TreeClimbTimedRewardPtr reward = _activeTimedReward;
        if (!reward || !reward->Expiration || !(*reward->Expiration > TreeClimbServerNow())) co_return;
        co_await Engine::WaitSeconds(1.0);
        RaisePropertyChanged("TimedRewardTimeLeft");
    }
}

// ---- what the view reads ----

float TreeClimbLobbyBase::GoalProgress() const {
    const TreeClimbManager* manager = Manager();
    // The empty pointer in the other branch makes the result a temporary, and binding it to a
    // const reference keeps it alive to the end of the method. The same form is used in the
    // methods below.
    const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
    if (!tree) return 0.0f;
    // No division by a goal of 0 or less. [dc:treeclimb-lobby-goal-zero]
    if (tree->Goal <= 0) return 0.0f;
    // The casts keep the division from truncating: 20 of 50 gives 0.4. The result is not capped,
    // so 60 of 50 gives 1.2.
    return static_cast<float>(tree->CurrentScore) / static_cast<float>(tree->Goal);
}

float TreeClimbLobbyBase::PlayerProgression() const {
    const TreeClimbManager* manager = Manager();
    return manager ? manager->CurrentClimbProgress() : 0.0f;
}

bool TreeClimbLobbyBase::GoalMet() const {
    const TreeClimbManager* manager = Manager();
    const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
    return tree && tree->CurrentScore >= tree->Goal;
}

std::string TreeClimbLobbyBase::PlayerScore() const {
    const TreeClimbManager* manager = Manager();
    if (!manager || !manager->CurrentTreeClimb() || _shouldHideScore) return "";
    return TreeClimbLobbyScoreText(CurrentScore());
}

std::string TreeClimbLobbyBase::EndGoalScore() const {
    const TreeClimbManager* manager = Manager();
    if (!manager || !manager->CurrentTreeClimb()) return "";
    return TreeClimbLobbyScoreText(manager->CurrentTreeClimb()->Goal);
}

// While `_scrollingScore` is set this is the number the climb animation wrote, not the manager's.
// Code that needs the real score, such as IsTimedRewardAvailable, asks the manager directly.
int TreeClimbLobbyBase::CurrentScore() const {
    if (_scrollingScore) return _climbingScore;
    const TreeClimbManager* manager = Manager();
    return manager ? manager->CurrentScore() : 0;
}

// Stores the animated number alone and leaves the manager's score untouched. It shows in
// PlayerScore once `_scrollingScore` is set and the score is not hidden.
void TreeClimbLobbyBase::SetCurrentScore(int score) {
    _climbingScore = score;
    RaisePropertyChanged("PlayerScore");
}

void TreeClimbLobbyBase::SetShouldHideScore(bool hide) {
    _shouldHideScore = hide;
    RaisePropertyChanged("PlayerScore");
}

// The slider itself holds the value, with no copy here: without a slider, reads give 0 and writes
// are dropped.
float TreeClimbLobbyBase::SliderValue() const {
    const Engine::UI::Slider* slider = _slider.Get();
    return slider ? slider->Value() : 0.0f;
}

void TreeClimbLobbyBase::SetSliderValue(float value) {
    if (Engine::UI::Slider* slider = _slider.Get()) slider->SetValue(value);
}

std::string TreeClimbLobbyBase::TimedRewardTimeLeft() const {
    if (!IsTimedRewardAvailable() || !_activeTimedReward || !_activeTimedReward->Expiration) return "";
    auto left = *_activeTimedReward->Expiration - TreeClimbServerNow();
    // The expiration can pass between two ticks; the zero span then keeps negative parts out of
    // the text.
    if (left.Ticks() < 0) left = Duvevoze::Common::TimeSpan();
    // Every whole hour goes into the hours place: the texts have no days
    // place, and 26 h 30 m would read 2 h 30 m. [dc:treeclimb-lobby-timed-hours]
    std::string text;
    StringExtensions::LeanFormat(text, TreeClimbLocalized("TreeClimbRewardInfosTimeLeftInHoursDesc", "~h ~m ~s left"),
                                 {static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds()});
    return text;
}

bool TreeClimbLobbyBase::IsTimedRewardAvailable() const {
    const TreeClimbManager* manager = Manager();
    const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
    if (!tree || !tree->TimedRewards) return false;
    const auto active = manager->GetActiveTimedReward();
    // Reaching the score ends the offer: with a reward at 20, a score of 19 still has it available
    // and 20 does not.
    return active && manager->CurrentScore() < active->Score;
}

void TreeClimbLobbyBase::SetIsBlockingInput(bool blocking) {
    _isBlockingInput = blocking;
    RaisePropertyChanged("IsBlockingInput");
}

// The value is applied when the delay ends, whatever happened meanwhile, so it overwrites a
// SetIsBlockingInput made during the wait.
Engine::Routine TreeClimbLobbyBase::SetIsBlockingInputAfterDelay(bool isBlockingInput, float delaySeconds) {
    co_await Engine::WaitSeconds(delaySeconds);
    SetIsBlockingInput(isBlockingInput);
}

int32_t TreeClimbLobbyBase::PlayerSnowflakes() const {
    const TreeClimbManager* manager = Manager();
    return manager ? manager->CurrentScore() : 0;
}

std::string TreeClimbLobbyBase::TreeClimbLobbyTitle() const {
    const TreeClimbManager* manager = Manager();
    return manager && manager->CurrentTreeClimb() ? manager->CurrentTreeName() : std::string();
}

bool TreeClimbLobbyBase::HasHeaderImage() const {
    const TreeClimbManager* manager = Manager();
    const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
    return tree && tree->LobbyHeaderImage && !tree->LobbyHeaderImage->empty();
}

Engine::Value TreeClimbLobbyBase::HeaderImage() const {
    if (!HasHeaderImage()) return {};
    // HasHeaderImage was true, so there is a tree and therefore a manager to ask.
    return Manager()->LobbyHeaderImage();
}

// Gathered afresh from the scroll rect's children on each call. The pointers are not owned, so use
// them at once rather than keep them while the list may change its cells.
std::vector<TreeClimbLobbyCellViewModel*> TreeClimbLobbyBase::CellViews() const {
    std::vector<TreeClimbLobbyCellViewModel*> cells;
    const Engine::UI::ScrollRect* list = Scrollrect();
    if (!list) return cells;
    for (TreeClimbLobbyCellViewModel* cell : list->GetGameObject().GetComponentsInChildren<TreeClimbLobbyCellViewModel>(false))
        if (cell) cells.push_back(cell);
    return cells;
}

// ---- the list ----

void TreeClimbLobbyBase::InitializeList() {
    const TreeClimbManager* manager = Manager();
    const auto& tree = manager ? manager->CurrentTreeClimb() : TreeClimbPtr();
    // Starts from the goal and the padding: 4 fixed rewards and an active timed one make 7 blank
    // records. Null entries among the fixed rewards are counted here but skipped by
    // TreeClimbLobbyColumn, and RebuildCells sets the final size.
    std::size_t rows = 2;
    if (tree && tree->FixedRewards) rows += tree->FixedRewards->size();
    if (tree && tree->TimedRewards && manager->GetActiveTimedReward()) rows += 1;
    _cells.assign(rows, TreeClimbLobbyCellModel{});
}

void TreeClimbLobbyBase::RebuildCells() {
    TreeClimbManager* manager = Manager();
    // Held as a shared pointer of its own, because the column builder below gets just the raw
    // pointer. The active timed reward is held for the same reason.
    const TreeClimbPtr tree = manager ? manager->CurrentTreeClimb() : nullptr;
    if (!tree) return;
    TreeClimbLobbyOrnaments ornaments;
    if (const TreeClimbStaticData* art = _tcStaticData.Get()) {
        ornaments.Colors = art->_treeClimbOrnamentColors;
        ornaments.Positions = art->_treeClimbOrnamentPosition;
    }
    const TreeClimbTimedRewardPtr active = manager->GetActiveTimedReward();
    const std::vector<TreeClimbLobbyCellModel> sorted = TreeClimbLobbyColumn(tree.get(), active.get(), ornaments);
    // Grows before the loop so that every sorted row has a record to write to; surplus records are
    // cut after it.
    if (_cells.size() < sorted.size()) _cells.resize(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        auto& shown = _cells[i];
        const auto& row = sorted[i];
        shown.AnchorLeft = row.AnchorLeft;
        shown.CaretPosition = row.CaretPosition;
        shown.Score = row.Score;
        shown.Type = row.Type;
        shown.Ornament = row.Ornament;
        shown.OrnamentColor = row.OrnamentColor;
        // Every cell is matched, the goal and the padding too.
        shown.FixedReward = manager->GetFixedRewardByScore(row.Score);
        shown.TimedReward = manager->GetTimedRewardByScore(row.Score);
        shown.Index = static_cast<int>(i);
    }
    _cells.resize(sorted.size());
    _cellValues.resize(_cells.size());
    // Boxed after the resize and after all fields are written, so each box is made from a finished
    // record. Changing `_cells` later calls for boxing again.
    for (std::size_t i = 0; i < _cells.size(); ++i) _cellValues[i] = Engine::Value::Box(_cells[i]);
    RaiseAllPropertiesChanged();
    // A list binding given no value stays empty: the column gets its boxes.
    RaisePropertyChanged("TreeClimbLobbyCellsData");
}

bool TreeClimbLobbyBase::LayOutProgressBar() {
    Engine::UI::RectTransform* bar = _progressBarRect.Get();
    int milestones = 0;
    // Negative means no milestone has been met yet, so a milestone measured at height 0 still
    // counts as found. The first one's height stands for all of them.
    float milestoneHeight = -1.0f;
    float paddingHeight = 0.0f;
    for (TreeClimbLobbyCellViewModel* cell : CellViews()) {
        const auto* rect = cell->GetGameObject().GetComponent<Engine::UI::RectTransform>();
        const float height = rect ? rect->GetRect().height : 0.0f;
        if (cell->IsMilestone()) {
            if (milestoneHeight < 0.0f) milestoneHeight = height;
            ++milestones;
        } else if (cell->IsEndGoal()) {
            // Despite its name this holds the goal cell's height. The goal also counts as one of
            // the milestones in the bar's length.
            paddingHeight = height;
            ++milestones;
        }
    }
    // False means nothing was changed, because the bar or a milestone cell is not there yet.
    if (!bar || milestoneHeight < 0.0f) return false;
    const float total = static_cast<float>(milestones) * milestoneHeight;
    bar->SetSizeDelta({bar->SizeDelta().x, total});
    const Engine::Vec2 at = bar->GetGameObject().GetTransform().LocalPosition();
    // With 3 milestones of height 100 and a goal of 160, the count is 4, the length 400 and the
    // new y -(160 + 400 - 50) = -510. Width and x stay as they were.
    bar->GetGameObject().GetTransform().SetLocalPosition({at.x, -(paddingHeight + total - 0.5f * milestoneHeight)});
    return true;
}

// ---- the timed reward and quitting a climb ----

void TreeClimbLobbyBase::CheckForActiveRewardOnClimbingQuit() {
    TreeClimbManager* manager = Manager();
    // Applies during a climb alone, and compares the manager's score rather than the animated one.
    // A score equal to the reward's counts as passed.
    if (!_isClimbing || !_activeTimedReward || !manager) return;
    if (manager->CurrentScore() < _activeTimedReward->Score) return;
    // Through the manager, whose mark names the player and refuses a key that
    // cannot be a preference's. [dc:treeclimb-lobby-seen-mark]
    if (!manager->MarkTimedRewardSeen(*_activeTimedReward))
        TreeClimbLog(LogLevel::Warn, "The passed timed reward's key cannot mark it seen");
}

void TreeClimbLobbyBase::GoToTimedReward() {
    if (_isClimbing) return;
    Engine::UI::RectTransform* target = TimedRewardTarget();
    Engine::UI::ScrollRect* list = Scrollrect();
    if (!target || !list || !list->content) return;
    // A target at y -600 with height 100 gives 500. With the content at y 800 that is less, so
    // `down` is true and the scroll must lower the content's y.
    const float position = -target->AnchoredPosition().y - target->GetRect().height;
    const bool down = position < list->content->AnchoredPosition().y;
    // Runs as a routine of the application, not of this lobby, which is why ScrollToTimedReward
    // holds a reference and tests it after each frame.
    KivoGUI::KivoApplication::StartApplicationRoutine(ScrollToTimedReward(position, down));
}

Engine::Routine TreeClimbLobbyBase::ScrollToTimedReward(float target, bool down) {
    const Engine::Ref<TreeClimbLobbyBase> self(this);
    // Raised for the length of the scroll so that a second tap on GoToTimedReward or ShowHelp does
    // nothing. Turning off vertical scrolling keeps the player's drag from competing with the
    // steps.
    _isClimbing = true;
    SetVerticalScrolling(false);
    for (;;) {
        // The lobby may have gone during the last frame's wait; there is then nothing to restore.
        if (!self) co_return;
        Engine::UI::ScrollRect* list = self->Scrollrect();
        if (!list || !list->content) break;
        const float content = list->content->AnchoredPosition().y;
        // Stops once the content has reached or passed the target, so a step that overshoots does
        // not make it swing back and forth.
        if (down ? !(target < content) : !(target > content)) break;
        const float before = list->VerticalNormalizedPosition();
        const float step = down ? TreeClimbLobbyBase::_scrollToRewardSpeed : -TreeClimbLobbyBase::_scrollToRewardSpeed;
        list->SetVerticalNormalizedPosition(std::clamp(before + step, 0.0f, 1.0f));
        // The scroll ends at either end of the list, where it cannot bring the
        // target any nearer. [dc:treeclimb-lobby-scroll-ends]
        if (list->VerticalNormalizedPosition() == before) break;
        co_await Engine::WaitFrame();
    }
    if (!self) co_return;
    // Each break above leads here, so scrolling and the climb flag are restored even when the list
    // has vanished midway.
    self->SetVerticalScrolling(true);
    self->_isClimbing = false;
}

// ---- commands ----

void TreeClimbLobbyBase::NavigateBack() {
    RaiseTrigger("NavigateBack");
    RaiseTrigger("HeaderButton");
    // Runs before the pop, while the lobby is still on the stack, so a reward passed in this climb
    // is marked seen first.
    CheckForActiveRewardOnClimbingQuit();
    auto* views = FindService<KivoGUI::Views>();
    if (auto* stack = TreeClimbLobbyStack()) stack->Pop(views ? views->MainMenu() : nullptr);
}

void TreeClimbLobbyBase::ShowHelp() {
    if (_isClimbing) return;
    if (auto* lessons = FindService<IMenuLessons>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::TreeClimbLobby, true);
}

void TreeClimbLobbyBase::OpenMeStats() {
    auto* stats = FindService<IStatsScreen>();
    auto* stack = TreeClimbLobbyStack();
    KivoGUI::ViewModel* view = stats ? stats->StatsView() : nullptr;
    // Both are checked before the settings are written, so a missing screen or stack leaves the
    // stats page as it was. The settings go in before the push, ready when the page appears.
    if (!view || !stack) return;
    stats->SetStatsSettings(OwnStatsPageSettings());
    stack->Push(view, false, true);
}

void TreeClimbLobbyBase::ShowMilestonePrize() {
    TreeClimbManager* manager = Manager();
    auto* stack = TreeClimbLobbyStack();
    auto* views = FindService<KivoGUI::Views>();
    if (!manager || !manager->CurrentTreeClimb() || !stack || !views) return;
    // The cast gives null both when nothing is stored under the name and when the view there is of
    // another type.
    auto* screen = dynamic_cast<TreeClimbVanityDiceRewardInfosViewModel*>(views->GetNamed(TreeClimbVanityDiceRewardInfosViewModel::ViewName));
    if (!screen) return TreeClimbLog(LogLevel::Warn, "No vanity-dice reward screen for the grand prize");
    // Set before the check below, so a screen that is already open gets the current tree's data
    // without being pushed a second time.
    screen->SetGrandPrizeRewardData(*manager->CurrentTreeClimb());
    if (stack->Current() == screen) return;
    KivoGUI::ViewModel* details = views->GetNamed(TreeClimbRewardInfosViewModel::ViewName);
    // Closes the ordinary reward details if they are on top, so the grand prize takes their place
    // instead of stacking over them.
    if (details && stack->Current() == details) stack->Pop(nullptr);
    stack->Push(screen, true, true);
}

}  // namespace Zidavo::Client
