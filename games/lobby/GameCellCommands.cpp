// The game cell's commands: opening (a routing decision), rematch, nudge,
// hide, forfeit. Every answer tests that the cell still exists; an answer
// changes the cell's summary only while the cell still shows the game it was
// asked for (a list may have recycled the cell meanwhile).
#include <set>
#include <sstream>

#include "content/localization/LocalizationManager.h"
#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/support/AlertEvent.h"
#include "games/lobby/GameCellOpening.h"
#include "games/GameInfoExtensions.h"
#include "games/lobby/GameCellTexts.h"
#include "games/lobby/GameCellViewModel.h"
#include "games/lobby/SeenGiftingGames.h"
#include "games/store/GamesManager.h"
#include "services/storage/LocalStorage.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Zidavo::Common::GameExtensions;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoExtensions;

namespace {

// Looked up at each use instead of being kept, so callbacks ask again when they run and test for
// null.
GamesManager* Games() { return FindCellService<GamesManager>(); }

std::shared_ptr<Duvevoze::Common::ILogger> CellLog() { return Duvevoze::Common::LogManager::GetLogger("GameCellViewModel"); }

// The seen-gifting-games file: one game id per line.
}  // namespace

// Decides how a game is opened below: the new board goes through TryToOpenGame on the manager, the
// legacy one through ICellLegacyBoards.
bool NewBoard(GamesManager& games) { return games.CurrentGameBoardMode() != GamesManager::GameboardMode::legacyGameboard; }

// A failed fetch: an error, or no reply, or a reply without a game.
bool FetchFailed(const GamesManager::ErrorPtr& error, const Ptr<GameGetResponse>& reply) {
    return error || !reply || !reply->Game;
}

void ShowOpenGameError(const GamesManager::ErrorPtr& error) {
    // A null error means the fetch came back without a usable game. That case is only logged as
    // different; the player gets the same alert for both.
    if (!error) LoggerExtensions::Warn(*CellLog(), "Null received for GetGame even though there was no error reported");
    AlertUnlessOpened(false);
}

// The board refused the game: the player is told rather than left with a tap
// that did nothing. [dc:board-push-refused]
void AlertUnlessOpened(bool opened) {
    if (opened) return;
    RaiseAlert(CellTexts::Get("OpenGameErrorTitle", std::nullopt, std::nullopt),
               CellTexts::Get("OpenGameErrorMessage", std::nullopt, std::nullopt));
}

bool GameCellViewModel::StillShows(const std::string& gameId) const {
    // GameId is optional, and an optional without a value equals no string. A summary without an
    // id therefore never matches, not even the empty id that OpenGame passes on for it through
    // value_or.
    return !IsDestroyed() && Info() && Info()->GameId == gameId;
}

void GameCellViewModel::HandleDownloadGameError(const ErrorPtr& error, bool) const { ShowOpenGameError(error); }

// ---- OpenGame ----

void GameCellViewModel::OpenGame() {
    // The loading flag also serves as the guard against a second tap while a request is running.
    // The branches below run from the most special case to the plain download, and each one has to
    // clear the flag itself or hand it to a callback that does.
    if (_isLoading || IsTransitioningInHierarchy() || !Info()) return;
    GamesManager* games = Games();
    if (!games) return;
    SetIsLoading(true);
    const Ptr<GameInfoDto> game = _gameInfo;
    const std::string gameId = game->GameId.value_or("");
    const auto self = Engine::Ref<GameCellViewModel>(this);
    // Shared by the callbacks that may outlive the cell. It touches the cell only while the cell
    // exists, so they can call it without a test of their own.
    const auto clearLoading = [self] {
        if (self && !self->IsDestroyed()) self->SetIsLoading(false);
    };

    // A finished fast play game opens its standings from the model the manager already has, with
    // no download. Without a room id or a model nothing opens and the loading flag is simply
    // cleared.
    if (IsFastPlay() && IsGameOver()) {
        _fastPlayDto = _fastPlayManager && game->SitAndGoRoomId ? _fastPlayManager->GetModelForRoomId(*game->SitAndGoRoomId)
                                                                : std::nullopt;
        if (_fastPlayDto) _fastPlayManager->EnterFastPlayStandings(*_fastPlayDto);
        return SetIsLoading(false);
    }
    // Finalizing is included here, so a tree climb game whose result is still being settled goes
    // to the consequence screen and not back to a board.
    if (IsTreeClimb() && (game->Status == GameStatus::Finalizing || game->Status == GameStatus::Won ||
                          game->Status == GameStatus::Tied)) {
        games->DownloadGame(gameId, [self, clearLoading](ErrorPtr error, Ptr<GameGetResponse> reply) {
            // Cleared before the reply is tested, so a failed fetch does not leave the cell
            // loading. The error alert that follows does not depend on the cell and shows even if
            // it is gone.
            clearLoading();
            if (FetchFailed(error, reply)) return ShowOpenGameError(error);
            if (self && !self->IsDestroyed() && self->_treeClimbManager)
                self->_treeClimbManager->EnterTreeClimbConsequence(std::make_shared<Game>(reply.get()));
        });
        return;
    }
    if (GameInfoExtensions::CanShowAcceptPvpWageringGamePopUp(*game)) {
        // The tier of the game asked for, whatever the cell shows by the time the answer comes.
        const auto tier = game->PvPWageringTier;
        games->DownloadGame(gameId, [self, clearLoading, tier](ErrorPtr error, Ptr<GameGetResponse> reply) {
            clearLoading();
            if (FetchFailed(error, reply)) return ShowOpenGameError(error);
            // The dialog needs only the reply and the captured tier, so it opens even when the
            // cell was destroyed during the download.
            if (auto* wagering = FindCellService<ICellWagering>())
                wagering->ShowAcceptOrDeclineChallengeDialog(std::make_shared<Game>(reply.get()), tier);
        });
        return;
    }
    if (IsRecipientGiftGameNotStarted()) {
        // No request is running while the popup is open, so the cell must not look busy. The
        // download starts only when the popup calls back with an id.
        SetIsLoading(false);
        if (auto* popup = FindCellService<ICellGiftRequestPopup>())
            popup->Show(game, [self](const std::string& id) {
                if (self && !self->IsDestroyed()) self->DownloadAndTransitionToGame(id);
            });
        return;
    }
    DownloadAndTransitionToGame(gameId);
}

void GameCellViewModel::DownloadAndTransitionToGame(const std::string& gameId) {
    GamesManager* games = Games();
    // OpenGame and Rematch arrive here with the loading flag already set, so this early way out
    // has to clear it.
    if (!games) return SetIsLoading(false);
    const auto self = Engine::Ref<GameCellViewModel>(this);
    if (IsLocal()) {
        games->GetLocalGame(gameId, [self, gameId](std::shared_ptr<Game> game) {
            GamesManager* current = Games();
            if (!self || self->IsDestroyed() || !current) return;
            self->SetIsLoading(false);
            // The new board opens a local game by its id alone and reports whether it did. The
            // legacy board needs the loaded game itself, so a null game shows nothing there.
            if (NewBoard(*current)) AlertUnlessOpened(current->TryToOpenGame(gameId));
            else if (auto* boards = FindCellService<ICellLegacyBoards>(); boards && game) boards->ShowLocalGame(game);
        });
        return;
    }
    games->DownloadGame(gameId, [self, gameId](ErrorPtr error, Ptr<GameGetResponse> reply) {
        if (!self || self->IsDestroyed()) return;
        // The asked id travels beside the reply because OnGameDownloaded compares it with what the
        // cell shows by then.
        self->OnGameDownloaded(gameId, error, reply);
    });
}

void GameCellViewModel::OnGameDownloaded(const std::string& askedGameId, const ErrorPtr& error,
                                         const Ptr<GameGetResponse>& reply) {
    SetIsLoading(false);
    if (FetchFailed(error, reply)) return ShowOpenGameError(error);
    GamesManager* games = Games();
    if (!games) return;
    const auto& record = *reply->Game;
    const bool newBoard = NewBoard(*games);
    const bool tournament = record.TournamentId.has_value();
    // Over as a game is: an expired game is not, and opens on its board.
    const bool over = GameExtensions::IsGameOver(&record);
    // A finished tournament game leads to the standings instead of a board. Without a tournament
    // manager it falls through and opens on the board like a running one.
    if (tournament && over && _tournamentManager) {
        const auto self = Engine::Ref<GameCellViewModel>(this);
        const std::string tournamentId = *record.TournamentId;
        _tournamentManager->GetDto(tournamentId, [self, tournamentId, reply](bool found) {
            // GetDto answers later, so the cell is tested again, and the manager too before it is
            // used.
            if (!self || self->IsDestroyed()) return;
            self->SetIsLoading(false);
            if (!found || !self->_tournamentManager) return;
            const auto* current = FindCellService<KivoGUI::RootViewStack>();
            const KivoGUI::ViewModel* standings = self->_tournamentManager->StandingsView();
            // Standings that are already the current root view are not entered a second time. If
            // either pointer is null the comparison is skipped and the standings are entered.
            if (current && standings && current->Current() == standings) return;
            self->_tournamentManager->EnterTournamentStandings(tournamentId, std::make_shared<Game>(reply.get()));
        });
        return;
    }
    std::optional<ICellLegacyBoards::Board> board;
    // The order of these tests decides the board: a record with both a TournamentId and a
    // TreeClimbKey counts as a tournament. Sit-and-go games share the tournament's legacy board.
    // On the new board every kind opens through the same call, so the board kind matters only to
    // the legacy path.
    if (tournament || record.SitAndGoTierId) {
        if (newBoard) return AlertUnlessOpened(games->TryToOpenGame(reply));
        board = ICellLegacyBoards::Board::Tournament;
    } else if (record.TreeClimbKey) {
        if (newBoard) return AlertUnlessOpened(games->TryToOpenGame(reply));
        board = ICellLegacyBoards::Board::TreeClimb;
    } else {
        // The reply names the opponent; only the summary of the game asked for takes it. [dc:cell-answer-recycled]
        if (StillShows(askedGameId)) {
            // A reply without an opponent clears the name. The summary is written before the
            // property is raised, so that listeners read the new value.
            const auto opponent = GameExtensions::GetOpponentPlayer(&record);
            _gameInfo->OpponentName = opponent ? opponent->Name.value_or("") : std::string();
            RaiseProperty("OpponentName");
        }
        // For a wagering game the manager is told the id before the board is opened, so it already
        // has it while the board comes up.
        if (newBoard) {
            if (record.PvPWageringTier)
                if (auto* wagering = FindCellService<ICellWagering>()) wagering->SetCurrentNotCompletedGameID(askedGameId);
            return AlertUnlessOpened(games->TryToOpenGame(reply));
        }
        board = ICellLegacyBoards::Board::PvP;
    }
    // The board kind has a value here: each branch above has either returned or set it.
    if (auto* boards = FindCellService<ICellLegacyBoards>()) boards->ShowGame(*board, std::make_shared<Game>(reply.get()));
}

// ---- Rematch ----

void GameCellViewModel::Rematch() {
    GamesManager* games = Games();
    if (!games || !Info()) return;
    if (IsLocal()) {
        // A local rematch names no earlier game: the new board gets an empty id and the legacy
        // board a null game. It creates nothing on the server, so it is handled before the loading
        // guard and the finished-game test.
        if (NewBoard(*games)) AlertUnlessOpened(games->TryToOpenGame(std::string()));
        else if (auto* boards = FindCellService<ICellLegacyBoards>()) boards->ShowLocalGame(nullptr);
        return;
    }
    // Only a finished game that is neither a tournament nor fast play can be played again, and a
    // second tap while loading is ignored.
    if (_isLoading || IsTournament() || IsFastPlay() || !IsGameOver()) return;
    SetIsLoading(true);
    const auto self = Engine::Ref<GameCellViewModel>(this);
    games->CreateGame(
        Info()->OpponentUserId, Duvevoze::Common::StartContext::PostGameRematch,
        [self](ErrorPtr error, Ptr<GameGetResponse> reply) {
            if (!self || self->IsDestroyed()) return;
            // The new game is opened by a fetch of its own, so all that is needed from this reply
            // is a game id. A reply without one counts as a failure even when no error came with
            // it.
            if (!error && reply && reply->Game && reply->Game->GameId) {
                // Loading until the new game's fetch answers.
                self->DownloadAndTransitionToGame(*reply->Game->GameId);
                return;
            }
            self->SetIsLoading(false);
            if (!error) LoggerExtensions::Warn(*CellLog(), "Null received for CreateGame even though there was no error reported");
        },
        Info()->OpponentName.value_or(""));
}

// ---- NudgeUser ----

void GameCellViewModel::NudgeUser() {
    GamesManager* games = Games();
    if (!games || !Info()) return;
    // Set before the request goes out and taken back only if the answer is an error.
    _hasNudged = true;
    const auto self = Engine::Ref<GameCellViewModel>(this);
    games->NudgeUser(Info()->GameId.value_or(""), [self](const ErrorPtr& error, const auto&) {
        if (!self || self->IsDestroyed()) return;
        if (error) {
            // Reset before ShowNudge is raised again below, so that listeners who read the
            // property find the new state.
            self->_hasNudged = false;
            RaiseAlert(CellTexts::Get("NudgeFailedTitle", "Nudge Failed",
                                      "Shown as the title of a popup message when there is an error nudging a user"),
                       CellTexts::Get("NudgeFailedMessage", "There was a problem nudging this user, please try again later.",
                                      "Shown as the body of a popup message when there's an error nudging a user"));
        } else {
            self->RaisePropertyChanged("ShowNudge", Engine::Value(false));
        }
        self->RaiseProperty("ShowNudge");
    });
    // Pushes false straight away instead of waiting for the reply; the callback raises the
    // property again once the outcome is known.
    RaisePropertyChanged("ShowNudge", Engine::Value(false));
}

// ---- HideGame ----

void GameCellViewModel::HideGame() {
    GamesManager* games = Games();
    if (!games || !Info()) return;
    const std::string gameId = Info()->GameId.value_or("");
    // The callback holds only the id, not the cell, so the alert and the clean-up run even if the
    // hidden game's cell has been destroyed.
    games->HideGame(gameId, [gameId](const ErrorPtr& error, const auto&) {
        if (error)
            return RaiseAlert(CellTexts::Get("HidingGameErrorTitle", "Sorry!", "Shown when a request to hide a game has failed"),
                              CellTexts::Get("HidingGameErrorMessage", "We could not hide this game. Please try again in a moment.",
                                             "Shown when a request to hide a game has failed"));
        // Reached only after a successful hide. With the gate off, the set of seen games is left
        // as it is.
        if (!Duvevoze::Client::Services::FeatureGate::IsOn("RecurringChallenges")) return;
        // The one set the gift-complete screen changes too. [dc:gift-seen-games-one-set]
        SeenGiftingGames::Instance().Remove(gameId);
    });
}

// ---- Forfeit ----

void GameCellViewModel::Forfeit() { DownloadAndForfeitGame(_gameInfo, this, false); }

void GameCellViewModel::DownloadAndForfeitGame(Ptr<GameInfoDto> gameinfo, GameCellViewModel* cell,
                                               bool isGiftRecipientPlayer1stForfeitDialog) {
    // The cell is needed only to clear its loading flag; the forfeit works from the summary.
    // ForfeitGame takes a full game and not a summary, which is why the game is loaded first, from
    // the local store or by download.
    GamesManager* games = Games();
    if (!games || !gameinfo) return;
    const auto owner = Engine::Ref<GameCellViewModel>(cell);
    const auto clearLoading = [owner] {
        if (owner && !owner->IsDestroyed()) owner->SetIsLoading(false);
    };
    const std::string gameId = gameinfo->GameId.value_or("");
    if (GameInfoExtensions::IsLocalGame(gameinfo.get())) {
        games->GetLocalGame(gameId, [clearLoading](std::shared_ptr<Game> game) {
            // Cleared before the manager and the game are tested, so loading ends even when the
            // forfeit cannot go ahead.
            clearLoading();
            if (GamesManager* current = Games(); current && game) current->ForfeitGame(game, nullptr, nullptr, false);
        });
        return;
    }
    games->DownloadGame(gameId, [clearLoading, isGiftRecipientPlayer1stForfeitDialog](ErrorPtr error,
                                                                                      Ptr<GameGetResponse> reply) {
        clearLoading();
        if (FetchFailed(error, reply)) return ShowOpenGameError(error);
        if (GamesManager* current = Games())
            current->ForfeitGame(std::make_shared<Game>(reply.get()), nullptr, nullptr, isGiftRecipientPlayer1stForfeitDialog);
    });
}

// Registration is an explicit call and not a static initialiser, so this function adds the cell
// type only when it is called.
void RegisterGameCellTypes() { Engine::TypeRegistry::Instance().Register<GameCellViewModel>("Games"); }

}  // namespace Zidavo::Client
