/*
 * Adapts the base board to a player who does not wait for an opponent: showing in landscape, the
 * last-turn text, the roll button and the scoring of a turn. Showing and rolling handle their
 * special case first and otherwise fall back to the base board. Submitting lets the base score the
 * turn, then writes the result into the device player's state.
 */
#include "gameplay/legacy/NoAlternateTurnsGameBoardViewModel.h"

#include "core/text/CompositeFormat.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {

void NoAlternateTurnsGameBoardViewModel::Show(bool ignoreOngoingTransition)
{
    if (!BoardScreenPorts().Screen.IsLandscape()) return BaseGameBoardViewModel::Show(ignoreOngoingTransition);
    // In landscape the board stands beside the other screens: no push, no transition.
    GetGameObject().SetActive(true);
    // The segue handler is called by hand because no transition runs here to complete; the visible
    // flag is set first so that the handler finds the board shown.
    SetIsVisible(true);
    HandleSegueComplete();
}

// Without a game, or without a last roll of the device player, there is no text. A game with no
// last move gets the "no turns" sentence instead.
std::optional<std::string> NoAlternateTurnsGameBoardViewModel::LastTurnPlayed() const
{
    if (!_game) return std::nullopt;
    if (!_game->LastMove || _game->LastMove->empty())
        return GetLocalizedString("NoTurns", "No turns have been made",
                                  "Detail text in game cells in the main menu, shown in place of the opponent's last move");
    const auto me = DevicePlayer();
    if (!me || !me->LastRoll) return std::nullopt;
    // The text is built in two steps: with the English defaults, 25 points in a category give "25
    // on" and the category's name, which then fills {1} of "{0} played {1}".
    const std::string move =
        Duvevoze::Common::Format(GetLocalizedString("LastRollString", "{0} on {1}", "String to show for last roll"),
                                 me->LastRoll->Points, RollCategoryLocalizedNames::GetLocalizedName(me->LastRoll->Category));
    return Duvevoze::Common::Format(GetLocalizedString("LastTurnPlayedText", "{0} played {1}",
                                                       "Shown on the gameboard banner to display the last player's move"),
                                    me->DisplayName.value_or(""), move);
}

void NoAlternateTurnsGameBoardViewModel::Roll()
{
    const auto me = DevicePlayer();
    // A press spends a triple replay only while the button offers one and at least one remains in
    // this game; otherwise it is an ordinary roll.
    if (ShowTripleReplayButton() && me && me->DoOverStatus && me->DoOverStatus->NumberRemainingInGame >= 1) {
        IGamesManager* games = FindGamesManager();
        if (!games || !_game) return;
        // The answer may arrive after the board is gone, so the callback holds a reference it can
        // test.
        const Engine::Ref<NoAlternateTurnsGameBoardViewModel> self(this);
        games->ActivatePvPTripleReplay(_game->GameId.value_or(""), me, [self](auto reply, auto error) {
            if (self) self->OnSuccessfulTripleReplay(std::move(reply), std::move(error));
        });
        return;
    }
    BaseGameBoardViewModel::Roll();
}

void NoAlternateTurnsGameBoardViewModel::SubmitTurn()
{
    ScoreTurn(false);
    // Scoring may end without a submission under way, so the turn is written only when the flag is
    // set and a game and a score type are present.
    if (!IsSubmittingTurn() || !_game || !_scoreType) return;
    if (const auto me = DevicePlayer()) WriteDevicePlayerTurn(*me);
}

}  // namespace Zidavo::Client
