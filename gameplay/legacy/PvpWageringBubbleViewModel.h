#pragma once
// The chat bubble of a wagering game on the PvP board: whose move it is (the
// player's own turn, or waiting for the opponent) or, at the start, that the
// opponent has a day to answer the bet, with a countdown below. The board
// shows it (once until it is discarded) and discards it; showing it plays
// its "TransitionIn" trigger, sending it away "TransitionOut". It hides
// itself after `chatBubbleTime`, and a quick upward swipe sends it away.
// "IsBubbleActive" is announced on every change; "TimerText" every second
// of the countdown (from the last move, or the creation, plus 23:59:59).
//
//   bubble.Show();                       // the board's test passed
//   bubble.PvpWageringBubbleText();      // "Waiting for Ann to play their turn, check back soon!"
//
// Main thread.
#include <memory>
#include <string>

#include "core/values/TimeSpan.h"
#include "engine/Routine.h"
#include "gameplay/views/WageringBubbleSupport.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class Game;

class PvpWageringBubbleViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PvpWageringBubbleViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<PvpWageringBubbleViewModel>& c);

    // The layout's settings (swipe distance and time, the time shown).
    WageringBubbleSwipe swipe;

    bool IsBubbleActive() const { return _isBubbleActive; }
    void SetIsBubbleActive(bool active);
    void Show();
    std::string PvpWageringBubbleText() const;
    std::string TimerText() const;
    Duvevoze::Common::TimeSpan TimeLeft() const { return _timeleft; }

    void HandleSwipe();
    void BeginSwipe(Engine::Vec2 position);
    void EndSwipe(Engine::Vec2 position);
    void HandleTouchSwipe();
    void HandleMouseSwipe();
    // Sends the bubble away as a swipe does.
    void SlideOut();

protected:
    void OnFrame() override;

private:
    // What enabling the bubble does: the board's game, the text, the countdown and the timed dismissal.
    void Begin();
    Engine::Routine UpdateTime(int run);
    Engine::Routine Dismiss(float seconds, int run);

    bool _isBubbleActive = false;
    std::shared_ptr<Game> _game;
    Duvevoze::Common::TimeSpan _timeleft;
    int _run = 0;
};

}  // namespace Zidavo::Client
