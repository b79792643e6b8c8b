#pragma once
// The climb of the tree-climb lobbies: the column is placed at the score the
// player saw last, then the player's slider moves up to the current score
// while the column scrolls along, pausing at each milestone passed on the
// way until its reward's details close. Every gap between two neighbouring
// cells takes the same share of the slider (0 at the bottom, 1 at the top),
// whatever their score difference.
//
//   TreeClimbClimbPath         the arithmetic over the cells' scores: score to
//                              slider position and back, the milestones passed
//   TreeClimbClimb             one climb frame by frame over a path (speed, the
//                              score reached, the next milestone to pause at)
//   TreeClimbScrolledLobby     what a lobby gives the scroller: its slider, its
//                              shown score and the goal's prize (both lobbies
//                              derive from it)
//   TreeClimbLobbyScroller     the first lobby's scroller (the lobby stored in
//                              Views as TreeClimbManager::LobbyViewName)
//   TreeClimbLobbyScrollerV2   the second lobby's (the lobby inside the
//                              container stored as V2LobbyContainerViewName)
//
// A lobby raises OnListUpdatedCallback(previous score, current score, goal)
// once its list is laid out; the scroller answers by placing and climbing.
// Main thread only.
#include <cstddef>
#include <vector>

#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "events/treeclimb/TreeClimbLobbyCells.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {

// The cells' scores in ascending order, and the score of the cell found
// first (the top cell, which stands at position 1).
struct TreeClimbClimbPath {
    std::vector<int> scores;
    int topScore = 0;

    // Fewer than two cells give no gap to climb along.
    bool CanClimb() const { return scores.size() >= 2; }
    // The share of the slider one gap takes: 1 / (cells − 1).
    float Segment() const;
    // 0 for 0 (and below), 1 for the top cell's score (and above).
    float ToSliderPosition(int score) const;
    // The score at a slider position, rounded half to even.
    int ToScore(float position, float segment) const;
    int ToScore(float position) const { return ToScore(position, Segment()); }
    // Every cell score s with oldScore < s <= newScore, ascending.
    void PassedPrizes(int oldScore, int newScore, std::vector<int>& out) const;
    std::vector<int> PassedPrizes(int oldScore, int newScore) const;
};

// One climb, frame by frame: the slider's speed and place, the score shown
// and the milestones still to pause at. No allocation per frame.
struct TreeClimbClimb {
    struct Settings {
        float acceleration = 0.35f;
        float maxVelocity = 0.3f;
        float arrivalRadius = 150.0f;
        float arrivalSpeedModifier = 1.5f;
        float scrollBarVelocityModifier = 0.006f;
    };
    // The slider counts as arrived this close to the end.
    static constexpr float ArrivalTolerance = 1e-4f;

    const TreeClimbClimbPath* path = nullptr;
    Settings settings;
    float end = 0.0f;
    float slider = 0.0f;
    float velocity = 0.0f;
    int previousScore = -1;
    int currentScore = -1;
    std::vector<int> goalsPassed;
    std::size_t nextGoal = 0;

    // Sets up a climb from `start` to `end` (clamped to the slider's range).
    void Begin(const TreeClimbClimbPath& climbPath, float start, float endPosition, std::vector<int> passed);
    // The score at the slider now; previousScore/currentScore move along.
    int ReadScore();
    // The next milestone passed at the score read and not handled yet, or
    // none (-1); each is given out once.
    int TakeNextMilestone();
    // Moves the slider one frame; the returned value is the speed applied.
    float Advance();
    // The list's position after a frame at `velocity`: unchanged at either
    // end (0 or 1), never past them.
    float ScrollList(float position) const;
    bool Arrived() const { return slider >= end; }
};

// What the climb needs of a lobby. The score shown is the climb's while
// ScrollingScore is set; setting CurrentScore announces "PlayerScore".
class TreeClimbScrolledLobby : public ScrollableLobbyViewModel<TreeClimbLobbyCellModel> {
    ENGINE_CLASS(TreeClimbScrolledLobby, ScrollableLobbyViewModelBase)
public:
    virtual float SliderValue() const = 0;
    virtual void SetSliderValue(float value) = 0;
    virtual int CurrentScore() const = 0;
    virtual void SetCurrentScore(int score) = 0;
    virtual bool ShouldHideScore() const = 0;
    virtual void SetShouldHideScore(bool hide) = 0;
    virtual bool ScrollingScore() const = 0;
    virtual void SetScrollingScore(bool scrolling) = 0;
    // The goal's grand prize (the vanity-dice screen).
    virtual void ShowMilestonePrize() = 0;
};

using TreeClimbLobbyScrollerBase = LobbyScroller<TreeClimbScrolledLobby, TreeClimbLobbyCellViewModel, TreeClimbLobbyCellModel>;

// What both scrollers share; they differ in where they find their lobby and
// in how they order the found cells' scores.
class TreeClimbLobbyScrollerCommon : public TreeClimbLobbyScrollerBase {
    ENGINE_CLASS(TreeClimbLobbyScrollerCommon, TreeClimbLobbyScrollerBase)
public:
    float ConvertSnowflakeValueToNonLinearSliderPosition(int aSnowflakeCount) const;
    int CalculateSnowflakeValueForSliderPosition(float normalizedSliderPosition, float segmentNormalizedLength) const;
    std::vector<int> GetListOfPassedPrizes(int oldSnowflakesCount, int newSnowflakesCount) const;
    void OnEndMoveObjectAndScrollLobby();

    TreeClimbScrolledLobby* Lobby() const { return _lobby.Get(); }
    const std::vector<int>& ScoreList() const { return _path.scores; }
    bool ShouldPauseClimb() const { return _shouldPauseClimb; }
    bool IsTreeClimbing() const { return _climbActive; }
    float CurrentNonLinearEndPosition() const { return _currentNonLinearEndPosition; }
    const std::vector<Engine::Ref<TreeClimbLobbyCellViewModel>>& FoundCells() const { return _foundCells; }

protected:
    Engine::Routine PositionLobbyAndSlideToNewRankEnum(int oldSnowflakeCount, int newSnowflakeCount, int goalCount) override;
    Engine::Routine MoveObjectAndScrollLobbyEnum(float startPosition, float endPosition, std::vector<int> goalsPassed);

    // The lobby this scroller animates, or none yet.
    virtual TreeClimbScrolledLobby* FindLobby() const = 0;
    // The found cells' scores, in found order, into ascending order.
    virtual void OrderScores(std::vector<int>& scores) const = 0;

    void OnFirstFrame() override;
    void OnDeactivated() override;
    void OnTeardown() override;
    // Listens for the reward screens' closing (once the service exists).
    void ListenToService();

private:
    void CollectCells();
    // What the milestone g reached asks of the climb: go on, wait for its
    // details screen to close, or try again shortly (the screen is still on
    // its way out from the milestone before).
    enum class MilestoneStop { Pass, Pause, Retry };
    MilestoneStop HandleMilestone(int g);
    void StopClimb(bool restore);
    // The details screen the climb paused on is still on the stack.
    bool DetailsStillShown() const;

    TreeClimbManager* Manager() const;

    Engine::Ref<TreeClimbManager> _tcManager;
    TreeClimbClimbPath _path;
    bool _shouldPauseClimb = false;
    float _currentNonLinearEndPosition = 0.0f;
    std::vector<Engine::Ref<TreeClimbLobbyCellViewModel>> _foundCells;
    TreeClimbClimb _climb;
    int _goal = 0;
    bool _climbActive = false;
    Engine::RoutineHandle _treeClimbRoutine;
    Engine::Subscription _onManager;
    Engine::Ref<KivoGUI::ViewModel> _pausedOn;
};

class TreeClimbLobbyScroller : public TreeClimbLobbyScrollerCommon {
    ENGINE_CLASS(TreeClimbLobbyScroller, TreeClimbLobbyScrollerCommon)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbLobbyScroller>& c);

protected:
    TreeClimbScrolledLobby* FindLobby() const override;
    // The cells come top first: their scores reversed.
    void OrderScores(std::vector<int>& scores) const override;
};

class TreeClimbLobbyScrollerV2 : public TreeClimbLobbyScrollerCommon {
    ENGINE_CLASS(TreeClimbLobbyScrollerV2, TreeClimbLobbyScrollerCommon)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbLobbyScrollerV2>& c);

protected:
    void OnCreated() override;
    // The lobby under the container, or (in the content itself) the one
    // above the scroller.
    TreeClimbScrolledLobby* FindLobby() const override;
    void OrderScores(std::vector<int>& scores) const override;
};

// The scrollers' classes created by name.
void RegisterTreeClimbLobbyScrollerTypes();

}  // namespace Zidavo::Client
