#pragma once
// What both tree-climb lobbies share: the column of cells built from the
// current tree (goal on top, milestones by descending score, padding at the
// bottom), the score, goal and time texts, the timed reward's countdown, the
// manager's notifications, the climb flags the scrollers drive, the seen mark
// of a timed reward passed while the player quits a climb, and the commands
// (back, help, the player's stats, the timed reward, the grand prize).
//
//   class TreeClimbLobbyViewModel : public TreeClimbLobbyBase { ... };
//   lobby.UpdateList();            // the displayed cells follow the tree
//   lobby.OnListUpdatedCallback.Connect([](int from, int to, int goal) { ... });
//
// The first lobby and the second differ in when they rebuild the list, how
// they come on screen and a few texts; each says so in its own file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "events/treeclimb/TreeClimbLobbyCells.h"
#include "events/treeclimb/TreeClimbLobbyScrollers.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "games/lobby/MainMenuServices.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Engine::UI {
class Slider;
class RectTransform;
}  // namespace Engine::UI

namespace Zidavo::Client {

class IndeterminateOperation;
class TreeClimbStaticData;

// The tables a lobby's column is laid out from.
struct TreeClimbLobbyOrnaments {
    std::vector<Engine::Color> Colors;
    std::vector<float> Positions;
};

// The column of `tree` (nullptr: none) top to bottom, before its rewards are
// matched: kind, score, side, ornament colour and position, index.
std::vector<TreeClimbLobbyCellModel> TreeClimbLobbyColumn(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbDto* tree,
                                                          const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto* activeTimed,
                                                          const TreeClimbLobbyOrnaments& ornaments);

class TreeClimbLobbyBase : public TreeClimbScrolledLobby {
    ENGINE_CLASS(TreeClimbLobbyBase, TreeClimbScrolledLobby)
public:
    using EntryMethod = TreeClimbEntryMethod;
    static void Describe(Engine::ClassBuilder<TreeClimbLobbyBase>& c);

    // Set by the screen's layout.
    Engine::Ref<Engine::UI::Slider> _slider;
    Engine::Ref<Engine::UI::RectTransform> _progressBarRect;

    // --- What the view reads ---------------------------------------------------
    float GoalProgress() const;
    float PlayerProgression() const;
    bool GoalMet() const;
    std::string PlayerScore() const;
    std::string EndGoalScore() const;
    int CurrentScore() const override;
    void SetCurrentScore(int score) override;
    bool ShouldHideScore() const override { return _shouldHideScore; }
    void SetShouldHideScore(bool hide) override;
    bool ScrollingScore() const override { return _scrollingScore; }
    void SetScrollingScore(bool scrolling) override { _scrollingScore = scrolling; }
    float SliderValue() const override;
    void SetSliderValue(float value) override;
    virtual std::string RemainingTime() const = 0;
    std::string TimedRewardTimeLeft() const;
    bool IsTimedRewardAvailable() const;
    bool IsBlockingInput() const { return _isBlockingInput; }
    void SetIsBlockingInput(bool blocking);
    int32_t PlayerSnowflakes() const;
    int32_t PreviousPlayerSnowflakes() const { return _previousPlayerSnowflakes; }
    void SetPreviousPlayerSnowflakes(int32_t score) { _previousPlayerSnowflakes = score; }
    std::string TreeClimbLobbyTitle() const;
    bool HasHeaderImage() const;
    Engine::Value HeaderImage() const;
    // The displayed cells, and the boxes the column's collection binding reads.
    const std::vector<TreeClimbLobbyCellModel>& TreeClimbLobbyCellsData() const { return _cells; }
    const std::vector<Engine::Value>& TreeClimbLobbyCellValues() const { return _cellValues; }
    bool IsClimbing() const { return _isClimbing; }
    bool IsLobbyReady() const { return _lobbyReady; }
    TreeClimbManager* Manager() const { return _treeClimbManager.Get(); }
    const TreeClimbTimedRewardPtr& ActiveTimedReward() const { return _activeTimedReward; }
    // The cell views under the scroll view, in child order.
    std::vector<TreeClimbLobbyCellViewModel*> CellViews() const;

    // --- Operations ------------------------------------------------------------
    // Rebuilds the displayed cells from the current tree, keeping their objects.
    void RebuildCells();
    void InitializeList();
    void CheckForActiveRewardOnClimbingQuit();
    Engine::Routine SetIsBlockingInputAfterDelay(bool isBlockingInput, float delaySeconds);
    // The screen went: replies and notifications that arrive later change nothing.
    bool IsGone() const { return *_gone; }

    // --- Commands --------------------------------------------------------------
    virtual void NavigateBack();
    void ShowHelp();
    void OpenMeStats();
    void GoToTimedReward();
    // The vanity-dice reward screen on the grand prize (the screen stored in
    // Views under its ViewName, handed the current tree).
    void ShowMilestonePrize() override;

protected:
    void OnTeardown() override;
    // Stores the manager and follows its notifications (once).
    void FollowManager(TreeClimbManager& manager);
    virtual void OnManagerNotice(const std::string& name);
    // The activation steps both lobbies share (score hidden, frame, countdown).
    void ActivateShared();
    void StartTimedRewardCountdown();
    // Loads the signed-in player's medium picture into the player's picture
    // (nothing without a user or a picture address).
    void LoadPlayerPicture();
    // The busy indicator of a showing (the first lobby's).
    void BeginBusy();
    void EndBusy();
    // The target of GoToTimedReward: the transform measured and whether its reward is reached.
    virtual Engine::UI::RectTransform* TimedRewardTarget() const = 0;
    // Lays the progress bar out over the milestone cells; false without one.
    bool LayOutProgressBar();
    // A showing's wait for the manager's answer: ready, or not ready (an error).
    enum class ShowingAnswer { Waiting, Ready, NotReady };
    ShowingAnswer _showingAnswer = ShowingAnswer::Waiting;

    Engine::Ref<TreeClimbManager> _treeClimbManager;
    Engine::Ref<TreeClimbStaticData> _tcStaticData;
    // The scroll to the timed reward's step, in normalized list position per frame.
    static constexpr float _scrollToRewardSpeed = 0.005f;
    int32_t _climbingScore = 0;
    bool _shouldHideScore = false;
    bool _isClimbing = false;
    bool _isBlockingInput = false;
    TreeClimbTimedRewardPtr _activeTimedReward;
    bool _scrollingScore = false;
    int32_t _previousPlayerSnowflakes = 0;
    std::vector<Engine::Value> _cellValues;
    std::shared_ptr<IndeterminateOperation> _op;
    Engine::RoutineHandle _timedRewardCountdown;
    // Shared with the callbacks of requests and routines that may outlive the screen.
    std::shared_ptr<bool> _gone = std::make_shared<bool>(false);
    Engine::Subscription _onManager;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;

private:
    Engine::Routine UpdateTimedRewardTimeLeft();
    Engine::Routine ScrollToTimedReward(float target, bool down);
};

}  // namespace Zidavo::Client
