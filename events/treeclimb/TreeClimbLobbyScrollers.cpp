#include "events/treeclimb/TreeClimbLobbyScrollers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Common::LogLevel;

// ---- the path ----

float TreeClimbClimbPath::Segment() const {
    return CanClimb() ? 1.0f / static_cast<float>(scores.size() - 1) : 1.0f;
}

float TreeClimbClimbPath::ToSliderPosition(int score) const {
    if (!CanClimb()) return score > 0 && score >= topScore ? 1.0f : 0.0f;
    // Beyond either end the slider stays at that end, and a gap between two
    // cells of the same score adds nothing: the position never leaves 0..1
    // nor divides by zero. [dc:treeclimb-slider-clamped]
    if (score == topScore || score >= scores.back()) return 1.0f;
    if (score <= 0) return 0.0f;
    const std::size_t last = scores.size() - 2;
    std::size_t k = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        if (scores[i] > score) break;
        k = i;
    }
    const int gap = scores[k + 1] - scores[k];
    const double share = gap > 0 ? std::clamp(static_cast<double>(score - scores[k]) / gap, 0.0, 1.0) : 0.0;
    return static_cast<float>((static_cast<double>(k) + share) / static_cast<double>(scores.size() - 1));
}

int TreeClimbClimbPath::ToScore(float position, float segment) const {
    if (position >= 1.0f) return topScore;
    if (position <= 0.0f || !CanClimb() || !(segment > 0.0f)) return 0;
    // Whole segments come off while what is left stays positive, but never
    // past the last gap: k <= cells - 2 and what is left at most one
    // segment, so the score stays between two cells. [dc:treeclimb-slider-clamped]
    const std::size_t last = scores.size() - 2;
    const double seg = segment;
    double rest = position;
    std::size_t k = 0;
    while (k < last && rest - seg > 0.0) {
        rest -= seg;
        ++k;
    }
    rest = std::min(rest, seg);
    const double value = scores[k] + (scores[k + 1] - scores[k]) * (rest / seg);
    return static_cast<int>(std::nearbyint(value));  // halves to even (the default rounding)
}

void TreeClimbClimbPath::PassedPrizes(int oldScore, int newScore, std::vector<int>& out) const {
    out.clear();
    for (const int s : scores) {
        if (s > newScore) break;
        // Two cells of one score are one stop of the climb.
        if (s > oldScore && (out.empty() || out.back() != s)) out.push_back(s);
    }
}

std::vector<int> TreeClimbClimbPath::PassedPrizes(int oldScore, int newScore) const {
    std::vector<int> out;
    PassedPrizes(oldScore, newScore, out);
    return out;
}

// ---- one climb ----

void TreeClimbClimb::Begin(const TreeClimbClimbPath& climbPath, float start, float endPosition, std::vector<int> passed) {
    path = &climbPath;
    // The slider's range ends at 1: an end past it could never be reached. [dc:treeclimb-climb-end-clamped]
    end = std::clamp(endPosition, 0.0f, 1.0f);
    slider = start;
    velocity = 0.0f;
    previousScore = -1;
    currentScore = -1;
    goalsPassed = std::move(passed);
    nextGoal = 0;
}

int TreeClimbClimb::ReadScore() {
    previousScore = currentScore;
    currentScore = path ? path->ToScore(slider) : 0;
    return currentScore;
}

int TreeClimbClimb::TakeNextMilestone() {
    // Every milestone the score has passed is given out in turn, even when one
    // frame passed several of them. [dc:treeclimb-pause-each-milestone]
    if (nextGoal >= goalsPassed.size() || goalsPassed[nextGoal] > currentScore) return -1;
    return goalsPassed[nextGoal++];
}

float TreeClimbClimb::Advance() {
    const float distance = end - slider;
    const float v = distance > settings.arrivalRadius ? velocity + settings.acceleration
                                                       : distance / settings.arrivalSpeedModifier;
    velocity = std::clamp(v, 0.0f, settings.maxVelocity);
    slider += velocity;
    // The slider closes in on the end by a share of what is left each frame
    // and would reach it only after the float runs out of digits: this close
    // it has arrived. [dc:treeclimb-climb-end-clamped]
    if (end - slider <= ArrivalTolerance) slider = end;
    return velocity;
}

float TreeClimbClimb::ScrollList(float position) const {
    constexpr float eps = std::numeric_limits<float>::epsilon();
    if (std::abs(position) <= eps || std::abs(position - 1.0f) <= eps) return position;
    // The list stops at its ends instead of scrolling past them. [dc:treeclimb-scroll-clamped]
    return std::clamp(position + velocity * settings.scrollBarVelocityModifier, 0.0f, 1.0f);
}

// ---- the scrollers ----

TreeClimbManager* TreeClimbLobbyScrollerCommon::Manager() const { return _tcManager.Get(); }

float TreeClimbLobbyScrollerCommon::ConvertSnowflakeValueToNonLinearSliderPosition(int aSnowflakeCount) const {
    return _path.ToSliderPosition(aSnowflakeCount);
}

int TreeClimbLobbyScrollerCommon::CalculateSnowflakeValueForSliderPosition(float normalizedSliderPosition,
                                                                           float segmentNormalizedLength) const {
    return _path.ToScore(normalizedSliderPosition, segmentNormalizedLength);
}

std::vector<int> TreeClimbLobbyScrollerCommon::GetListOfPassedPrizes(int oldSnowflakesCount, int newSnowflakesCount) const {
    return _path.PassedPrizes(oldSnowflakesCount, newSnowflakesCount);
}

void TreeClimbLobbyScrollerCommon::ListenToService() {
    TreeClimbManager* manager = FindService<TreeClimbManager>();
    if (manager == nullptr || (manager == _tcManager.Get() && _onManager)) return;
    _tcManager = manager;
    _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<TreeClimbLobbyScrollerCommon>(this)](const std::string& name) {
        if (self && name == "TcRewardInfosClosed") self->_shouldPauseClimb = false;
    });
}

void TreeClimbLobbyScrollerCommon::OnFirstFrame() {
    TreeClimbLobbyScrollerBase::OnFirstFrame();
    ListenToService();
    if (TreeClimbScrolledLobby* lobby = FindLobby()) {
        _lobby = Engine::Ref<TreeClimbScrolledLobby>(lobby);
        Setup();
        return;
    }
    // The lobby stores itself when its scene has loaded, which may come
    // after this first frame: it is looked for once a frame until then. [dc:treeclimb-scroller-waits-for-lobby]
    StartRoutine([](Engine::Ref<TreeClimbLobbyScrollerCommon> self) -> Engine::Routine {
        while (self && !self->_lobby) {
            if (TreeClimbScrolledLobby* lobby = self->FindLobby()) {
                self->_lobby = Engine::Ref<TreeClimbScrolledLobby>(lobby);
                self->Setup();
                co_return;
            }
            co_await Engine::WaitFrame();
        }
    }(Engine::Ref<TreeClimbLobbyScrollerCommon>(this)));
}

void TreeClimbLobbyScrollerCommon::CollectCells() {
    _foundCells.clear();
    for (TreeClimbLobbyCellViewModel* cell : FindLobbyCellViewModels()) _foundCells.emplace_back(cell);
}

Engine::Routine TreeClimbLobbyScrollerCommon::PositionLobbyAndSlideToNewRankEnum(int oldSnowflakeCount, int newSnowflakeCount,
                                                                                int goalCount) {
    // A new placing replaces a climb still running.
    if (_climbActive) StopClimb(/*restore=*/false);
    const bool hasAdvanced = oldSnowflakeCount < newSnowflakeCount;
    _goal = goalCount;
    ListenToService();
    // One cell alone has no gap to share the slider out over (the segment
    // would be 1/0): the column is placed once two cells exist. [dc:treeclimb-slider-clamped]
    for (;;) {
        CollectCells();
        co_await Engine::WaitSeconds(0.1);
        std::erase_if(_foundCells, [](const Engine::Ref<TreeClimbLobbyCellViewModel>& c) { return !c; });
        if (_foundCells.size() >= 2) break;
    }
    _path.scores.clear();
    for (const auto& cell : _foundCells) _path.scores.push_back(cell->ScoreInt());
    OrderScores(_path.scores);
    // The top is the ordered list's last score: the first cell found in the
    // first lobby, and the highest in the second, whose cells may be found in
    // any order. [dc:treeclimb-slider-clamped]
    _path.topScore = _path.scores.back();

    const float start = ConvertSnowflakeValueToNonLinearSliderPosition(oldSnowflakeCount);
    const bool bad = oldSnowflakeCount < 0 || newSnowflakeCount < 0 || oldSnowflakeCount > goalCount ||
                     newSnowflakeCount > goalCount;
    TreeClimbScrolledLobby* lobby = _lobby.Get();
    if (lobby != nullptr) {
        if (Engine::UI::ScrollRect* list = lobby->Scrollrect()) list->SetVerticalNormalizedPosition(start);
        if (!hasAdvanced || bad) {
            if (bad)
                TreeClimbLog(LogLevel::Warn, "Not climbing from " + std::to_string(oldSnowflakeCount) + " to " +
                                                    std::to_string(newSnowflakeCount) + " with a goal of " +
                                                    std::to_string(goalCount));
            lobby->SetSliderValue(start);
            lobby->SetShouldHideScore(false);
            lobby->SetVerticalScrolling(true);
        } else {
            lobby->SetVerticalScrolling(false);
            _currentNonLinearEndPosition = std::clamp(ConvertSnowflakeValueToNonLinearSliderPosition(newSnowflakeCount), 0.0f, 1.0f);
            _treeClimbRoutine = StartRoutine(MoveObjectAndScrollLobbyEnum(
                start, _currentNonLinearEndPosition, GetListOfPassedPrizes(oldSnowflakeCount, newSnowflakeCount)));
        }
    }
    OnLobbyReadyForDisplay.Invoke(hasAdvanced);
}

TreeClimbLobbyScrollerCommon::MilestoneStop TreeClimbLobbyScrollerCommon::HandleMilestone(int g) {
    TreeClimbLobbyCellViewModel* cell = nullptr;
    for (const auto& found : _foundCells)
        if (found && found->ScoreInt() == g) {
            cell = found.Get();
            break;
        }
    if (cell == nullptr) return MilestoneStop::Pass;
    if (g == _goal) {
        if (TreeClimbScrolledLobby* lobby = _lobby.Get()) lobby->ShowMilestonePrize();
        return MilestoneStop::Pass;
    }
    switch (cell->OpenMilestoneInfos()) {
    case TreeClimbLobbyCellViewModel::InfosOpening::Shown:
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) _pausedOn = stack->Current();
        return MilestoneStop::Pause;
    case TreeClimbLobbyCellViewModel::InfosOpening::Busy: return MilestoneStop::Retry;
    // Without a details screen to close, nothing would end the pause. [dc:treeclimb-pause-needs-screen]
    case TreeClimbLobbyCellViewModel::InfosOpening::NoScreen: break;
    }
    return MilestoneStop::Pass;
}

Engine::Routine TreeClimbLobbyScrollerCommon::MoveObjectAndScrollLobbyEnum(float startPosition, float endPosition,
                                                                          std::vector<int> goalsPassed) {
    // A screen on its way out is asked again this often, for this many times.
    constexpr double retryWait = 0.05;
    constexpr int retries = 40;
    _climbActive = true;
    _shouldPauseClimb = false;
    _climb.settings = {_acceleration, _maxVelocity, _arrivalRadius, _arrivalSpeedModifier, _scrollBarVelocityModifier};
    _climb.Begin(_path, startPosition, endPosition, std::move(goalsPassed));
    if (TreeClimbScrolledLobby* lobby = _lobby.Get()) {
        lobby->SetSliderValue(startPosition);
        lobby->SetScrollingScore(true);
        lobby->SetShouldHideScore(false);
    }
    if (TreeClimbManager* manager = Manager()) manager->RaiseBeginClimbingEvent();
    co_await Engine::WaitSeconds(_delayBeforeScrolling);

    bool arrived = false;
    for (;;) {
        TreeClimbScrolledLobby* lobby = _lobby.Get();
        if (lobby == nullptr) break;
        _climb.slider = lobby->SliderValue();
        lobby->SetCurrentScore(_climb.ReadScore());
        // Each milestone the score passed, in turn (and the one the end
        // stands on, read once the slider arrived).
        for (int g = _climb.TakeNextMilestone(); g >= 0; g = _climb.TakeNextMilestone()) {
            MilestoneStop stop = HandleMilestone(g);
            for (int tries = 0; stop == MilestoneStop::Retry && tries < retries; ++tries) {
                co_await Engine::WaitSeconds(retryWait);
                stop = HandleMilestone(g);
            }
            _shouldPauseClimb = stop == MilestoneStop::Pause;
            while (_shouldPauseClimb) {
                co_await Engine::WaitFrame();
                if (_shouldPauseClimb && !DetailsStillShown()) _shouldPauseClimb = false;
            }
        }
        if (arrived) break;
        lobby = _lobby.Get();
        if (lobby == nullptr) break;
        const float before = _climb.slider;
        _climb.Advance();
        lobby->SetSliderValue(_climb.slider);
        if (Engine::UI::ScrollRect* list = lobby->Scrollrect())
            list->SetVerticalNormalizedPosition(_climb.ScrollList(list->VerticalNormalizedPosition()));
        co_await Engine::WaitFrame();
        lobby = _lobby.Get();
        if (lobby == nullptr) break;
        const float now = lobby->SliderValue();
        // A slider that no longer moves ends the climb where it stands.
        arrived = now >= _climb.end || now <= before;
    }
    OnEndMoveObjectAndScrollLobby();
}

bool TreeClimbLobbyScrollerCommon::DetailsStillShown() const {
    // A details screen taken off the stack without its closing notice (the
    // back key pops it) ends the pause as its closing would. [dc:treeclimb-pause-ends-with-screen]
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack == nullptr || (_pausedOn && stack->IsViewInStack(_pausedOn.Get()));
}

void TreeClimbLobbyScrollerCommon::OnEndMoveObjectAndScrollLobby() {
    TreeClimbScrolledLobby* lobby = _lobby.Get();
    if (lobby) lobby->SetScrollingScore(false);
    _climb.velocity = 0.0f;
    _treeClimbRoutine = {};
    _climbActive = false;
    _shouldPauseClimb = false;
    if (lobby) lobby->SetVerticalScrolling(true);
    if (TreeClimbManager* manager = Manager()) manager->RaiseEndClimbingEvent();
}

void TreeClimbLobbyScrollerCommon::StopClimb(bool restore) {
    if (_treeClimbRoutine.IsRunning()) StopRoutine(_treeClimbRoutine);
    if (restore)
        if (TreeClimbScrolledLobby* lobby = _lobby.Get()) lobby->SetSliderValue(_currentNonLinearEndPosition);
    OnEndMoveObjectAndScrollLobby();
}

void TreeClimbLobbyScrollerCommon::OnDeactivated() {
    // A climb cut short still leaves the slider at the score and the lobby
    // scrollable, as a finished one does.
    if (_climbActive) StopClimb(/*restore=*/true);
    TreeClimbLobbyScrollerBase::OnDeactivated();
}

void TreeClimbLobbyScrollerCommon::OnTeardown() {
    if (_climbActive) StopClimb(/*restore=*/true);
    _onManager = {};
    TreeClimbLobbyScrollerBase::OnTeardown();
}

// ---- first version ----

void TreeClimbLobbyScroller::Describe(Engine::ClassBuilder<TreeClimbLobbyScroller>& c) { c.Namespace("Zidavo.Client"); }

TreeClimbScrolledLobby* TreeClimbLobbyScroller::FindLobby() const {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<TreeClimbScrolledLobby*>(views->GetNamed(TreeClimbManager::LobbyViewName)) : nullptr;
}

void TreeClimbLobbyScroller::OrderScores(std::vector<int>& scores) const { std::reverse(scores.begin(), scores.end()); }

// ---- second version ----

void TreeClimbLobbyScrollerV2::Describe(Engine::ClassBuilder<TreeClimbLobbyScrollerV2>& c) { c.Namespace("Zidavo.Client"); }

void TreeClimbLobbyScrollerV2::OnCreated() {
    TreeClimbLobbyScrollerCommon::OnCreated();
    ListenToService();
}

TreeClimbScrolledLobby* TreeClimbLobbyScrollerV2::FindLobby() const {
    if (auto* views = FindService<KivoGUI::Views>())
        if (KivoGUI::ViewModel* container = views->GetNamed(TreeClimbManager::V2LobbyContainerViewName))
            if (auto* lobby = container->GetComponentInChildren<TreeClimbScrolledLobby>(/*includeInactive=*/true)) return lobby;
    return GetComponentInParent<TreeClimbScrolledLobby>(/*includeInactive=*/true);
}

void TreeClimbLobbyScrollerV2::OrderScores(std::vector<int>& scores) const { std::sort(scores.begin(), scores.end()); }

void RegisterTreeClimbLobbyScrollerTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<TreeClimbLobbyScroller>("Events");
    types.Register<TreeClimbLobbyScrollerV2>("Events");
}

}  // namespace Zidavo::Client
