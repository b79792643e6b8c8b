// The wagering manager's received challenges: the answer dialog, accepting
// (the affordability test, the accept request, the local charge once the
// server accepted, the board), declining (a declined turn), and the open
// challenges that a rematch answers first.
#include "competition/wagering/PVPWageringManager.h"

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/envelope/Response.h"
#include "records/game/GameReplies.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

constexpr const char* WageringAnswersLog = "PVPWageringManager";

}  // namespace

// The game, tier and opponent go into members before the dialog opens, because the two callbacks
// carry nothing but the manager and read those members when the player answers. A null game
// returns before anything is changed.
void PVPWageringManager::ShowAcceptOrDeclineChallengeDialog(std::shared_ptr<Game> game, WageringTierPtr tier) {
    if (!game) return;
    // CanCreateFreeGame reads this mark: one left on by OnOpponentSelection would otherwise
    // outlive that selection.
    _isChallenger = false;
    _game = std::move(game);
    _selectedTier = std::move(tier);
    // The challenger of a received challenge is its first player.
    auto opponent = _game->OpponentPlayer();
    if (!opponent) opponent = _game->Player1;
    // With neither player known the selection is emptied, so that an opponent from an earlier game
    // does not stay behind.
    _selectedOpponent = opponent ? ConvertPlayerToBuddy(*opponent) : nullptr;
    const Engine::Ref<PVPWageringManager> self(this);
    PVPWageringDialogViewModel::Show(
        PVPWageringDialogViewModel::Mode::AcceptChallenge,
        [self] {
            if (self) self->OnChallengeAccepted();
        },
        [self] {
            if (self) self->OnChallengeDeclined();
        });
}

// Tests the wager against the holdings and sends the accept request. The charge is left to
// HandleAcceptPvpWageringChallengeResponse, so a refused or failed accept takes nothing from the
// local count.
void PVPWageringManager::OnChallengeAccepted() {
    // One answer at a time: a second accept would charge twice. [dc:wagering-one-request-in-flight]
    if (_requestInFlight || !_game || !_selectedTier) return;
    const int32_t wager = WagerOf(_selectedTier.get());
    const auto inventory = InventoryService::Instance().Inventory();
    const int32_t held = inventory ? inventory->GetQuantity(WagerCommodity) : 0;
    // The shortage is the wager less what is held: with a wager of 50, holding 50 gives 0 and goes
    // on, holding 49 gives 1 and stops here. A missing inventory counts as holding 0.
    if (wager - held >= 1) {
        Competition::ShowEntryShortage("PvPWagering", WagerCommodity, wager, held,
                                       Localized("PlayPvpWagering", "play this Ziru Zurudud game",
                                                 "Shown in the 'not enough currency' pop up if the player s trying to start a Ziru Zurudud game with not enough funds"));
        return;
    }
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Set only once the factory was found: an earlier return must not leave the flag on, as it is
    // the reply below that clears it.
    _requestInFlight = true;
    const Engine::Ref<PVPWageringManager> self(this);
    QueueRequest(factory->AcceptPvpWageringChallenge(_game->GameId.value_or(""), [self](const auto& error, const auto& reply) {
        if (!self) return;
        self->_requestInFlight = false;
        // An error of the call itself comes before one carried in the reply. With neither an error
        // nor a reply the data is null, which the handler treats as a failure.
        self->HandleAcceptPvpWageringChallengeResponse(error ? error : (reply ? reply->Error : nullptr), reply ? reply->Data : nullptr);
    }));
}

void PVPWageringManager::HandleAcceptPvpWageringChallengeResponse(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                                  const std::shared_ptr<GameGetResponse>& data) {
    // An accepted reply without its game is no acceptance: nothing to charge or
    // open. [dc:wagering-accept-without-game]
    if (error || !data || !data->Game) {
        ShowCreateGameError();
        return;
    }
    // The wager is passed as a negative change, 50 as -50, and only after the failures above have
    // returned.
    InventoryService::Instance().AdjustInventoryLocally(WagerCommodity, -WagerOf(_selectedTier.get()));
    _game = std::make_shared<Game>(data.get());
    auto* games = FindGamesManager();
    if (!games) return;
    // Outside legacy mode the games manager opens the game and the board's pre-game view, if there
    // is one, goes on the root stack. In legacy mode the board view model is driven directly
    // below.
    if (games->CurrentBoardMode() != IGamesManager::BoardMode::Legacy) {
        if (!games->TryToOpenGame(data)) return;
        if (auto* board = FindService<IPvpWageringBoard>())
            if (KivoGUI::ViewModel* preGame = board->PreGameView())
                if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(preGame, /*isIsolated=*/true, /*allowBack=*/true);
        return;
    }
    auto* board = FindService<PVPGameBoardViewModel>();
    if (!board) return;
    // The accepted game joins the lists from the server, as it now stands there.
    games->UpdateGameSummaries();
    board->SetGame(_game);
    board->Show(false);
    board->PopUpWageringPreGame();
}

// Declines the game that ShowAcceptOrDeclineChallengeDialog stored. A success passes silently;
// only an error is shown to the player.
void PVPWageringManager::OnChallengeDeclined() {
    auto* games = FindGamesManager();
    if (!games || !_game) return;
    // The declined turn: no state, nothing charged.
    games->DeclineGameRequest(_game->GameId.value_or(""), [](const auto& error, const auto&) {
        if (!error) return;
        Competition::Alert(Localized("DeclineMatchError", "Unable to Decline Game", "Shown when there is a server error declining a game"),
                           Localized("DeclineMatchErrorMEssage", "We ran into an error while declining the game. Please try again in a moment.",
                                     "This message is called when an error is recieved while declining a game."));
    });
}

// Reads the open challenges again for PvpWageringRematchedGame. The rematch waits in onComplete,
// so it runs without a factory, after a failed read and when the manager is gone as well. A failed
// read keeps the earlier list.
void PVPWageringManager::UpdatePvpWageringGames(std::function<void()> onComplete) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        if (onComplete) onComplete();
        return;
    }
    const Engine::Ref<PVPWageringManager> self(this);
    QueueRequest(factory->GetGames({}, [self, onComplete = std::move(onComplete)](const auto& error, const auto& reply) {
        if (self) {
            const auto& failure = error ? error : (reply ? reply->Error : nullptr);
            // The order of these tests protects the later ones: a missing reply without an error
            // is caught first, an error next, so reply is not null when its Data is read.
            if (!reply && !error) Competition::Log(Duvevoze::Common::LogLevel::Warn, WageringAnswersLog, "Null response getting games from server");
            else if (failure)
                Competition::Log(Duvevoze::Common::LogLevel::Warn, WageringAnswersLog,
                                 "Error getting games from server: " + Competition::ErrorText(failure));
            else if (!reply->Data)
                Competition::Log(Duvevoze::Common::LogLevel::Info, WageringAnswersLog, "Got response with null data");
            else {
                // The reply is the whole list of open challenges: one answered
                // or withdrawn since goes. [dc:wagering-open-challenges-emptied]
                self->_pvpWageringGames.clear();
                // A reply without ShowGames leaves the list empty. Games are kept only if they
                // have a wagering tier and still wait for an answer.
                if (reply->Data->ShowGames)
                    for (const auto& game : *reply->Data->ShowGames)
                        if (game && game->PvPWageringTier && game->Status == GameStatus::Requested) self->_pvpWageringGames.push_back(game);
            }
        }
        if (onComplete) onComplete();
    }));
}

// Finds a challenge the opponent has already sent in the same tier. Player1 is the challenger: for
// opponent 7, a game with 7 as Player1 matches, one with 7 as the second player does not. The
// first match in list order wins, and null means that none is waiting.
std::shared_ptr<GameInfoDto> PVPWageringManager::PvpWageringRematchedGame(const Duvevoze::Zidavo::Common::PlayerDto& opponent,
                                                                          const Duvevoze::Zidavo::Common::PvPWageringTierDto& tier) const {
    for (const auto& game : _pvpWageringGames)
        if (game && game->PvPWageringTier && game->PvPWageringTier->TierKey.value_or("") == tier.TierKey.value_or("") &&
            game->Player1 && game->Player1->UserId == opponent.UserId)
            return game;
    return nullptr;
}

}  // namespace Zidavo::Client
