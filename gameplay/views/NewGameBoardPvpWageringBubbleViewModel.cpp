/*
 * Shows a bubble on wagering boards that says whose move is awaited, counts down the time left and
 * slides out after a while or on a swipe. Board events and refreshes lead to ActivateAndShow,
 * which switches the object on and then calls Show. Switching on runs OnActivated, which starts
 * the countdown and the timed dismissal. Both routines keep the value _run had at their start and
 * do nothing more once it has moved on, so raising _run is how a showing is ended.
 */
#include "gameplay/views/NewGameBoardPvpWageringBubbleViewModel.h"

#include "engine/Reflection.h"
#include "engine/World.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::TimeSpan;

void NewGameBoardPvpWageringBubbleViewModel::Describe(Engine::ClassBuilder<NewGameBoardPvpWageringBubbleViewModel>& c)
{
    using V = NewGameBoardPvpWageringBubbleViewModel;
    c.Property("IsBubbleActive", &V::IsBubbleActive)
        .Property("PvpWageringBubbleText", &V::PvpWageringBubbleText)
        .Property("TimerText", &V::TimerText)
        .Method("HandleSwipe", &V::HandleSwipe);
}

bool NewGameBoardPvpWageringBubbleViewModel::IsWageringBoard() const
{
    const Gameboard* board = Board();
    return board && board->GameType() == GameType::PvPWagering;
}

void NewGameBoardPvpWageringBubbleViewModel::SetIsBubbleActive(bool active)
{
    // Callers need not check the state first: setting the same value again raises no notification.
    // OnDeactivated relies on this when the bubble has already slid out.
    if (active == _isActive) return;
    _isActive = active;
    RaisePropertyChanged("IsBubbleActive", active);
}

int NewGameBoardPvpWageringBubbleViewModel::Hours() const
{
    const Gameboard* board = Board();
    const auto limit = board ? board->TurnTimeLimitMinutes() : std::nullopt;
    // Whole hours for the text: a limit of 2880 minutes gives 48. No board, no limit, or a limit
    // of zero or less gives 24, in step with the one-day fallback of CountdownSpan.
    return limit && *limit > 0 ? *limit / 60 : 24;
}

// The text names the turn limit's hours: the countdown runs over the same
// limit (one second short, as over a day without one), not always over a day.
// [dc:wagering-bubble-turn-limit-countdown]
TimeSpan NewGameBoardPvpWageringBubbleViewModel::CountdownSpan() const
{
    const Gameboard* board = Board();
    const auto limit = board ? board->TurnTimeLimitMinutes() : std::nullopt;
    if (!limit || *limit <= 0) return WageringBubbleOneDay;
    return TimeSpan::FromMinutes(*limit) - WageringBubbleOneSecond;
}

std::string NewGameBoardPvpWageringBubbleViewModel::PvpWageringBubbleText() const
{
    const Gameboard* board = Board();
    if (!board) return {};
    const std::string hours = std::to_string(Hours());
    // An accepted game names the player to move: the signed-in user gets the hours, the opponent
    // is waited for by name. Before acceptance there is a text only at turn count 1 while it is
    // not the player's turn. Other states give an empty string.
    if (board->IsGameAccepted()) {
        const auto me = SignedInUserId();
        if (me && board->CurrentPlayerId() == *me)
            return FormatShownText(GetLocalizedString("ActivePlayerTurnWagering",
                                                      "It\u2019s your turn to roll! You have {0} hours to play your turn.",
                                                      "Shown on the high rollers gameboard chat bubble to remind the player to play their turn"),
                                   hours);
        if (board->CurrentPlayerId() == board->OpponentPlayerId())
            return FormatShownText(GetLocalizedString("WaitingForPlayerTurn", "Waiting for {0} to play their turn, check back soon!",
                                                      "Shown on the high rollers gameboard chat bubble. tells the player how long to "
                                                      "wait for their opponent's turn"),
                                   board->OpponentPlayerName());
        return {};
    }
    if (!board->IsPlayerTurn() && board->TurnCount() == 1)
        return FormatShownText(GetLocalizedString("GameStartedWagering", "Game on! {0} has {1} hours to call your bet.",
                                                  "In the high rollers gameboard chat bubble, informs the playerthat the other player "
                                                  "has accepted and the game has started"),
                               board->OpponentPlayerName(), hours);
    return {};
}

std::string NewGameBoardPvpWageringBubbleViewModel::TimerText() const { return TimeSpanExtensions::FriendlyText(_timeleft); }

void NewGameBoardPvpWageringBubbleViewModel::Show()
{
    // Raised before the checks, so the text follows the board even when the bubble is already out
    // or cannot be shown.
    RaisePropertyChanged("PvpWageringBubbleText", PvpWageringBubbleText());
    if (!IsActiveAndEnabled()) return;
    // A bubble already on screen does not slide in again; its routines are stopped and both timers
    // start over. The slide-in path below starts no timers itself: they come from OnActivated when
    // the object is switched on.
    if (_isActive) {
        StopAllRoutines();
        StartTimers();
        return;
    }
    SetIsBubbleActive(true);
    RaiseTrigger("TransitionIn");
}

void NewGameBoardPvpWageringBubbleViewModel::SlideOut()
{
    // A swipe and the timed dismissal can both ask for this; the second call finds the bubble
    // inactive and raises no further trigger.
    if (!_isActive) return;
    SetIsBubbleActive(false);
    ++_run;  // the countdown and the timed dismissal of this showing end
    RaiseTrigger("TransitionOut");
}

void NewGameBoardPvpWageringBubbleViewModel::ActivateAndShow()
{
    // Must come before Show, which stops after updating the text when the object is not active and
    // enabled.
    GetGameObject().SetActive(true);
    Show();
}

void NewGameBoardPvpWageringBubbleViewModel::StartTimers()
{
    // A new number for each start outdates the routines of the previous one. If run 1 is still
    // waiting to dismiss when a refresh starts run 2, the old wait can no longer close the renewed
    // bubble.
    const int run = ++_run;
    if (Board()) StartRoutine(UpdateTime(run));
    StartRoutine(Dismiss(swipe.chatBubbleTime, run));
}

void NewGameBoardPvpWageringBubbleViewModel::OnActivated()
{
    CommonGameboardViewModel::OnActivated();
    StartTimers();
}

void NewGameBoardPvpWageringBubbleViewModel::OnDeactivated()
{
    CommonGameboardViewModel::OnDeactivated();
    ++_run;
    // Hidden with its object whatever hid it (the back button, or a refresh on
    // the player's move): a bubble that is off never reads as shown, and the
    // next showing slides in again. [dc:wagering-bubble-off-when-disabled]
    _shouldClose = false;
    SetIsBubbleActive(false);
}

void NewGameBoardPvpWageringBubbleViewModel::OnLoaded()
{
    CommonGameboardViewModel::OnLoaded();
    const Engine::Ref<NewGameBoardPvpWageringBubbleViewModel> self(this);
    Follow<GameboardEvents::OpponentDiceAnimationEndedEvent>([self](const auto&) {
        if (self && self->IsWageringBoard()) self->ActivateAndShow();
    });
    Follow<GameboardEvents::NavigateBackEvent>([self](const auto&) {
        if (self && self->_isActive && self->IsActiveAndEnabled()) self->_shouldClose = true;
    });
    // Remembers whether the opponent's roll will be replayed, for the segue handler below. With a
    // replay the bubble waits for OpponentDiceAnimationEndedEvent; without one it appears when the
    // segue completes. The flag must therefore arrive before the segue ends.
    Follow<GameboardEvents::OnGameboardWillTransitionInEvent>([self](const GameboardEvents::OnGameboardWillTransitionInEvent& e) {
        if (self) self->_willAnimateOpponentRoll = e.WillAnimateOpponentRoll;
    });
    Follow<GameboardEvents::GameboardSegueCompletedEvent>([self](const auto&) {
        if (!self || self->_willAnimateOpponentRoll || !self->IsWageringBoard()) return;
        const Gameboard* board = self->Board();
        // No bubble on entering a board where no turn has been counted yet.
        if (!board || board->TurnCount() <= 0) return;
        self->ActivateAndShow();
    });
}

void NewGameBoardPvpWageringBubbleViewModel::OnGameboardRefreshed(GameDataUpdateContext updateContext)
{
    CommonGameboardViewModel::OnGameboardRefreshed(updateContext);
    const Gameboard* board = Board();
    // IsWageringBoard is false without a board, so a missing board hides the bubble too. On the
    // opponent's turn, each refresh updates the text and restarts the timers.
    if (!IsWageringBoard() || (board && board->IsPlayerTurn())) {
        GetGameObject().SetActive(false);
        return;
    }
    ActivateAndShow();
}

Engine::Routine NewGameBoardPvpWageringBubbleViewModel::UpdateTime(int run)
{
    const Gameboard* board = Board();
    if (!board) co_return;
    // The time left is worked out from the board's dates and the server's clock once per start;
    // after that it is only counted down locally, so a later start corrects any drift.
    _timeleft = WageringBubbleTimeLeft(board->LastMoveDate(), board->CreatedDate(), CountdownSpan(), ApproximateServerTime());
    while (_timeleft > TimeSpan::Zero() && run == _run) {
        // The second is taken off before the text is raised: starting from 3 seconds, the bubble
        // shows 2, 1 and 0, and the loop then ends.
        _timeleft -= WageringBubbleOneSecond;
        RaisePropertyChanged("TimerText", TimerText());
        co_await Engine::WaitSeconds(1.0);
    }
}

Engine::Routine NewGameBoardPvpWageringBubbleViewModel::Dismiss(float seconds, int run)
{
    co_await Engine::WaitSeconds(seconds);
    if (run == _run) SlideOut();
}

void NewGameBoardPvpWageringBubbleViewModel::OnFrame()
{
    CommonGameboardViewModel::OnFrame();
    // Touches are polled every frame. A swipe while the bubble is out has no effect, since
    // SlideOut returns at once.
    HandleTouchSwipe();
}

void NewGameBoardPvpWageringBubbleViewModel::HandleSwipe() { HandleTouchSwipe(); }

void NewGameBoardPvpWageringBubbleViewModel::BeginSwipe(Engine::Vec2 position)
{
    swipe.BeginSwipe(position, GetWorld().GetTime().Time());
}

// The swipe object judges the gesture from the positions and world times of its begin and end; the
// bubble leaves only if it accepts the gesture.
void NewGameBoardPvpWageringBubbleViewModel::EndSwipe(Engine::Vec2 position)
{
    if (swipe.EndSwipe(position, GetWorld().GetTime().Time())) SlideOut();
}

void NewGameBoardPvpWageringBubbleViewModel::HandleTouchSwipe()
{
    if (swipe.HandleTouchSwipe(GetWorld().GetInput(), GetWorld().GetTime().Time())) SlideOut();
}

void NewGameBoardPvpWageringBubbleViewModel::HandleMouseSwipe()
{
    if (swipe.HandleMouseSwipe(GetWorld().GetInput(), GetWorld().GetTime().Time())) SlideOut();
}

}  // namespace Zidavo::Client
