/*
 * Works out how a finished game ended for the device player and controls when the screen may be
 * dismissed. A derived screen assigns _game, and the won, lost, tied and outcome-line answers are
 * computed from that record at each read, so nothing has to be reset between games, but bindings
 * must be raised again after an assignment. Activation makes the screen dismissable and announces
 * all its properties; Dismiss, or the hardware back key, starts the transition out and withdraws
 * that permission until the next activation.
 */
#include "gameplay/consequence/GameConsequenceViewModel.h"

#include "core/text/StringExtensions.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameExtensions;

std::string ConsequenceNameOf(const Ptr<PlayerDto>& player) { return player ? player->DisplayName.value_or("") : std::string(); }

// False when either side is missing, so callers must decide what an unknown player means: a
// negated test counts a missing id as somebody else.
bool IsPlayer(const std::optional<int32_t>& id, const Ptr<PlayerDto>& player)
{
    return id && player && *id == player->UserId;
}

constexpr std::string_view WonNote = "Displayed on the end of game overlay";

}  // namespace

void GameConsequenceViewModel::Describe(Engine::ClassBuilder<GameConsequenceViewModel>& c)
{
    using V = GameConsequenceViewModel;
    c.Property("DevicePlayerWonGame", &V::DevicePlayerWonGame)
        .Property("DevicePlayerLostGame", &V::DevicePlayerLostGame)
        .Property("IsTiedGame", &V::IsTiedGame)
        .Property("GameOutcomeText", [](const V& v) { return v.GameOutcomeText().value_or(""); })
        .Property("CanDismiss", &V::CanDismiss, &V::SetCanDismiss)
        .Method("Dismiss", &V::Dismiss);
}

Ptr<PlayerDto> GameConsequenceViewModel::DevicePlayer() const { return GameExtensions::GetDevicePlayer(_game.get()); }

Ptr<PlayerDto> GameConsequenceViewModel::OpponentPlayer() const
{
    return GameExtensions::GetOpponentPlayer(_game.get());
}

bool GameConsequenceViewModel::DevicePlayerWonGame() const
{
    if (!_game) return false;
    const auto me = DevicePlayer();
    // A resignation is won by whoever did not resign. With ResigningPlayerId 9 and a device player
    // 7 this is true, and it is also true when no resigning id was recorded.
    if (_game->Status == GameStatus::Resigned)
        return !_game->ResigningPlayerId || !IsPlayer(_game->ResigningPlayerId, me);
    return _game->Status == GameStatus::Won && IsPlayer(_game->WinningPlayerId, me);
}

bool GameConsequenceViewModel::DevicePlayerLostGame() const
{
    if (!_game) return false;
    const auto me = DevicePlayer();
    switch (_game->Status) {
    case GameStatus::Resigned: return IsPlayer(_game->ResigningPlayerId, me);
    // A won game with no winning id, or with no device player found, counts as lost here, which
    // matches the false that DevicePlayerWonGame gives.
    case GameStatus::Won: return !IsPlayer(_game->WinningPlayerId, me);
    case GameStatus::Expired: return true;
    default: return false;
    }
}

bool GameConsequenceViewModel::IsTiedGame() const { return _game && _game->Status == GameStatus::Tied; }

std::optional<std::string> GameConsequenceViewModel::GameOutcomeText() const
{
    if (!_game) return std::nullopt;
    const auto me = DevicePlayer();
    const auto opponent = OpponentPlayer();
    // Both lines are lambdas so that just the chosen one is looked up and formatted. They are
    // shared because a win and a resignation end in the same two texts with the test turned round.
    const auto youWon = [&] {
        return FormatShownText(GetLocalizedString("EndOfGameOverlayYouWon", "YOU WON!", WonNote), ConsequenceNameOf(me));
    };
    const auto theyWon = [&] {
        return FormatShownText(GetLocalizedString("EndOfGameOverlayNameWon", "{0} WON!", WonNote), ConsequenceNameOf(opponent));
    };
    switch (_game->Status) {
    case GameStatus::Won: return IsPlayer(_game->WinningPlayerId, me) ? youWon() : theyWon();
    case GameStatus::Tied:
        return GetLocalizedString("EndOfGameOverlayTied", "YOU TIED",
                                  "Shown to the user then they the same points as their opponent in a finished game");
    case GameStatus::Resigned: return IsPlayer(_game->ResigningPlayerId, me) ? theyWon() : youWon();
    case GameStatus::Rejected:
        // The player whose turn it still was is the one who got turned down: if CurrentPlayerId is
        // the device player's, the line names the opponent as the decliner, otherwise the device
        // player declined.
        if (me && _game->CurrentPlayerId == me->UserId)
            return StringExtensions::LeanFormat(
                GetLocalizedString("EndOfGameOverlayWereDeclinedv3", "~ DECLINED",
                                   "Shown to the user after they have been rejected from an invited game"),
                ConsequenceNameOf(opponent));
        return GetLocalizedString("EndOfGameOverlayDeclined2", "YOU DECLINED",
                                  "Shown to the user after they have rejected an invited game");
    default: break;
    }
    GameplayLog().Error("Unknown game outcome status = " + RecordModel::EnumToString(_game->Status) +
                        " WinningPlayerId = " + (_game->WinningPlayerId ? std::to_string(*_game->WinningPlayerId) : ""));
    return std::nullopt;
}

void GameConsequenceViewModel::SetCanDismiss(bool value)
{
    _canDismiss = value;
    RaisePropertyChanged("CanDismiss", value);
}

void GameConsequenceViewModel::Dismiss()
{
    // Clearing the flag after starting the transition makes a back press during the way out do
    // nothing, since the handler in OnFirstFrame tests CanDismiss.
    TransitionOut(false);
    SetCanDismiss(false);
}

void GameConsequenceViewModel::OnActivated()
{
    ViewModel::OnActivated();
    SetCanDismiss(true);
    // _game may have been assigned while the screen was hidden, and that assignment announces
    // nothing by itself.
    RaiseAllPropertiesChanged();
}

void GameConsequenceViewModel::OnFirstFrame()
{
    ViewModel::OnFirstFrame();
    // The subscription is held in _onBack and the handler keeps an Engine::Ref instead of a bare
    // this, so it can test whether the screen still exists before touching it.
    _onBack = DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>(
        [self = Engine::Ref<GameConsequenceViewModel>(this)](const KivoGUI::HardwareBackEvent&) {
            if (!self || !self->IsActiveAndEnabled() || !self->CanDismiss()) return;
            self->TransitionOut(false);
            self->SetCanDismiss(false);
        });
}

}  // namespace Zidavo::Client
