#pragma once
// The chat bubble of a wagering game on the new board: whose move it is, or
// at the start that the opponent has the turn limit's hours to answer the
// bet, with a countdown below that runs from the last move (or the creation)
// over the board's turn limit, 24 hours without one, one second short. It
// comes after the opponent's replayed roll, after the board's segue (when no
// replay follows) and on each refresh while it is not the player's turn; it
// hides itself after `chatBubbleTime`, and a quick upward swipe sends it away.
//
//   bubble.PvpWageringBubbleText();   // "It’s your turn to roll! You have 48 hours to play your turn."
//
// Main thread.
#include <string>

#include "core/values/TimeSpan.h"
#include "engine/Routine.h"
#include "gameplay/views/CommonGameboardViewModel.h"
#include "gameplay/views/WageringBubbleSupport.h"

namespace Zidavo::Client {

class NewGameBoardPvpWageringBubbleViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(NewGameBoardPvpWageringBubbleViewModel, CommonGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<NewGameBoardPvpWageringBubbleViewModel>& c);

    // The layout's settings (swipe distance and time, the time shown).
    WageringBubbleSwipe swipe;

    bool IsBubbleActive() const { return _isActive; }
    void SetIsBubbleActive(bool active);
    void Show();
    std::string PvpWageringBubbleText() const;
    std::string TimerText() const;
    Duvevoze::Common::TimeSpan TimeLeft() const { return _timeleft; }
    // The hours the texts name: the board's turn limit in whole hours, 24 without one.
    int Hours() const;
    // How long a move may take, counted down one second short.
    Duvevoze::Common::TimeSpan CountdownSpan() const;

    void HandleSwipe();
    void BeginSwipe(Engine::Vec2 position);
    void EndSwipe(Engine::Vec2 position);
    void HandleTouchSwipe();
    void HandleMouseSwipe();
    void SlideOut();

    void OnLoaded() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

private:
    bool IsWageringBoard() const;
    void ActivateAndShow();
    void StartTimers();
    Engine::Routine UpdateTime(int run);
    Engine::Routine Dismiss(float seconds, int run);

    bool _isActive = false;
    bool _shouldClose = false;
    bool _willAnimateOpponentRoll = false;
    Duvevoze::Common::TimeSpan _timeleft;
    int _run = 0;
};

}  // namespace Zidavo::Client
