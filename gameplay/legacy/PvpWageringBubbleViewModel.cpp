/*
 * Runs a chat bubble that shows one line of text about a wagering game and a countdown, and that
 * goes away by itself, by a swipe or when it is set inactive. Showing it leads through Begin,
 * which takes the game from the parent board and starts two routines, one for the countdown and
 * one for the timed dismissal. Both carry the run number they were started with and compare it
 * with the shared counter after waiting, so raising the counter is what retires them. Swipes and
 * the timed dismissal meet in SlideOut.
 */
#include "gameplay/legacy/PvpWageringBubbleViewModel.h"

#include "engine/Reflection.h"
#include "engine/World.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/LocalizedText.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

void PvpWageringBubbleViewModel::Describe(Engine::ClassBuilder<PvpWageringBubbleViewModel>& c)
{
    c.Property("IsBubbleActive", &PvpWageringBubbleViewModel::IsBubbleActive)
        .Property("PvpWageringBubbleText", &PvpWageringBubbleViewModel::PvpWageringBubbleText)
        .Property("TimerText", &PvpWageringBubbleViewModel::TimerText)
        .Method("HandleSwipe", &PvpWageringBubbleViewModel::HandleSwipe);
}

void PvpWageringBubbleViewModel::SetIsBubbleActive(bool active)
{
    // Setting the same value again returns before anything is announced or the run number moves.
    if (active == _isBubbleActive) return;
    _isBubbleActive = active;
    // A bubble the board hides counts down no more, nor sends itself away later.
    if (!active) ++_run;
    RaisePropertyChanged("IsBubbleActive", active);
}

void PvpWageringBubbleViewModel::Show()
{
    // A second call while the bubble is up neither replays the trigger nor restarts the countdown.
    if (_isBubbleActive) return;
    SetIsBubbleActive(true);
    RaiseTrigger("TransitionIn");
    Begin();
}

void PvpWageringBubbleViewModel::Begin()
{
    const auto* board = GetComponentInParent<BaseGameBoardViewModel>();
    _game = board ? board->GetGame() : nullptr;
    RaisePropertyChanged("PvpWageringBubbleText", PvpWageringBubbleText());
    // Each showing gets its own number. Starting from 0, a first showing runs as 1, hiding it
    // makes 2 and the next showing runs as 3, so a routine left over from the first finds 1
    // against 3 and stops.
    const int run = ++_run;
    // Without a board or a game the text is empty and no countdown runs, but the timed dismissal
    // below still sends the bubble away.
    if (_game) StartRoutine(UpdateTime(run));
    StartRoutine(Dismiss(swipe.chatBubbleTime, run));
}

void PvpWageringBubbleViewModel::SlideOut()
{
    // The swipe and the timed dismissal can both arrive here; the one that comes second finds the
    // bubble inactive, so the trigger fires once per showing.
    if (!_isBubbleActive) return;
    SetIsBubbleActive(false);  // the countdown and the timed dismissal of this showing end
    RaiseTrigger("TransitionOut");
}

std::string PvpWageringBubbleViewModel::PvpWageringBubbleText() const
{
    if (!_game) return {};
    const auto me = _game->DevicePlayer();
    const auto opponent = _game->OpponentPlayer();
    const std::string opponentName = opponent ? opponent->DisplayName.value_or("") : std::string();
    // An accepted game speaks of whose turn it is. One not yet accepted has a line only while the
    // first player's turn count is exactly 1; every other case gives empty text.
    if (_game->IsGameAccepted) {
        if (me && _game->CurrentPlayerId == me->UserId)
            return GetLocalizedString("ActivePlayerTurn", "It\u2019s your turn to roll! You have 24 hours to play your turn.",
                                      "Shown on the high rollers gameboard chat bubble to remind the player to play their turn");
        if (opponent && _game->CurrentPlayerId == opponent->UserId)
            return FormatShownText(GetLocalizedString("WaitingForPlayerTurn", "Waiting for {0} to play their turn, check back soon!",
                                                      "Shown on the high rollers gameboard chat bubble. tells the player how long to "
                                                      "wait for their opponent's turn"),
                                   opponentName);
        return {};
    }
    if (_game->Player1 && _game->Player1->State && _game->Player1->State->TurnCount == 1)
        return FormatShownText(GetLocalizedString("GameStarted", "Game on! {0} has 24 hours to call your bet.",
                                                  "In the high rollers gameboard chat bubble, informs the playerthat the other player "
                                                  "has accepted and the game has started"),
                               opponentName);
    return {};
}

std::string PvpWageringBubbleViewModel::TimerText() const { return TimeSpanExtensions::FriendlyText(_timeleft); }

Engine::Routine PvpWageringBubbleViewModel::UpdateTime(int run)
{
    if (!_game) co_return;
    // The time left is worked out once per showing and then counted down locally, without asking
    // the server clock again.
    _timeleft = WageringBubbleTimeLeft(_game->LastMoveDate, _game->CreatedDate, WageringBubbleOneDay, ApproximateServerTime());
    while (_timeleft > Duvevoze::Common::TimeSpan::Zero() && run == _run) {
        // The second is taken off before the text is announced, so with 3 seconds left the
        // announced values are 2, 1 and 0, and the loop then ends.
        _timeleft -= WageringBubbleOneSecond;
        RaisePropertyChanged("TimerText", TimerText());
        co_await Engine::WaitSeconds(1.0);
    }
}

Engine::Routine PvpWageringBubbleViewModel::Dismiss(float seconds, int run)
{
    co_await Engine::WaitSeconds(seconds);
    if (run == _run) SlideOut();
}

void PvpWageringBubbleViewModel::OnFrame()
{
    ViewModel::OnFrame();
    HandleTouchSwipe();
}

void PvpWageringBubbleViewModel::HandleSwipe() { HandleTouchSwipe(); }

void PvpWageringBubbleViewModel::BeginSwipe(Engine::Vec2 position) { swipe.BeginSwipe(position, GetWorld().GetTime().Time()); }

void PvpWageringBubbleViewModel::EndSwipe(Engine::Vec2 position)
{
    if (swipe.EndSwipe(position, GetWorld().GetTime().Time())) SlideOut();
}

void PvpWageringBubbleViewModel::HandleTouchSwipe()
{
    // The input is polled here on every frame, also while the bubble is hidden; a swipe recognised
    // then has no effect because SlideOut returns early.
    if (swipe.HandleTouchSwipe(GetWorld().GetInput(), GetWorld().GetTime().Time())) SlideOut();
}

void PvpWageringBubbleViewModel::HandleMouseSwipe()
{
    if (swipe.HandleMouseSwipe(GetWorld().GetInput(), GetWorld().GetTime().Time())) SlideOut();
}

}  // namespace Zidavo::Client
