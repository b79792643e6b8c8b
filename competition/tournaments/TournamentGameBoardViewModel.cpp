/*
 * Runs the board for a single game of a tournament or a fast-play tier, told apart by which id the
 * game carries. Once the transition to the board ends, the matching record is fetched to give the
 * score to beat and its label. A submitted turn goes to the games manager, and its reply either
 * restores the board and alerts the player or refreshes tournaments and inventory and announces
 * the end of the turn and of the game. The scene builder at the end assembles the board, whose
 * load message puts it in the registry.
 */
#include "competition/tournaments/TournamentGameBoardViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/tournaments/TournamentManager.h"
#include "content/scenes/LoadSource.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardScene.h"
#include "records/envelope/Error.h"
#include "services/serialization/Errors.h"
#include "tutorial/lessons/FtueManager.h"

namespace Zidavo::Client {

using Competition::Alert;
using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::ScreenTrigger;

void TournamentGameBoardViewModel::Describe(Engine::ClassBuilder<TournamentGameBoardViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("PrizeScore", &TournamentGameBoardViewModel::PrizeScore)
        .Property("OpponentScoreText", &TournamentGameBoardViewModel::OpponentScoreText)
        .Property("PopupMessage", &TournamentGameBoardViewModel::PopupMessage);
}

// A tournament takes precedence over a tier, and 0 stands for no score to show. With standings of
// 1000, 500 and 200 from front to back, a high score of 300 gives 500, a high score of 1000 gives
// 0 as nothing is left to beat, and no high score gives 200, the last standing.
int64_t TournamentGameBoardViewModel::PrizeScoreOf(const ClientTournamentDto* tournament,
                                                   const Duvevoze::Common::SitAndGoTierModel* tier) {
    if (tournament) {
        if (!tournament->Standings || tournament->Standings->empty()) return 0;
        const auto& standings = *tournament->Standings;
        if (tournament->PlayerData && tournament->PlayerData->HighScore) {
            // The nearest threshold above the player's best.
            for (auto i = standings.size(); i-- > 0;)
                if (standings[i] && standings[i]->RankScore > *tournament->PlayerData->HighScore) return standings[i]->RankScore;
            return 0;
        }
        return standings.back() ? standings.back()->RankScore : 0;
    }
    return tier ? tier->AverageScore : 0;
}

std::string TournamentGameBoardViewModel::OpponentScoreText() const {
    if (_game && _game->TournamentId) return Localized("TournamentPrizeScore", "Prize Score");
    return Localized("TournamentAverageScore", "Average Score");
}

void TournamentGameBoardViewModel::OnLoaded() {
    CommonServiceFactory::Register<TournamentGameBoardViewModel>(*this);
    RegisterLegacyBoard(LegacyBoardKind::Tournament, *this);
}

void TournamentGameBoardViewModel::Show(bool ignoreOngoingTransition) {
    NoAlternateTurnsGameBoardViewModel::Show(ignoreOngoingTransition);
    // Runs at every showing, after the base class has shown the board.
    RegisterCommandHandlers();
}

void TournamentGameBoardViewModel::HandleSegueComplete() {
    NoAlternateTurnsGameBoardViewModel::HandleSegueComplete();
    // The base call comes first, and a board that is disabled or hidden by then fetches no record
    // and starts no lesson.
    if (!IsActiveAndEnabled() || !IsVisible()) return;
    // Cleared before the lookup, so a board reused for another game does not keep the earlier
    // game's record while the new one is awaited.
    _tournamentInfo = nullptr;
    _fastPlayInfo = nullptr;
    auto* lessons = FindService<FtueManager>();
    if (_game && _game->TournamentId) {
        if (auto* manager = FindService<TournamentManager>()) {
            // The answer can arrive after the board is destroyed, so the callback holds a checked
            // reference instead of a bare `this`.
            const Engine::Ref<TournamentGameBoardViewModel> self(this);
            manager->GetDto(*_game->TournamentId, [self](const TournamentPtr& dto) {
                // The first answer of an uncached tournament is none: the score stays 0 until the record.
                if (!self || !dto) return;
                self->_tournamentInfo = dto;
                self->RaisePropertyChanged("PrizeScore", self->PrizeScore());
                self->RaisePropertyChanged("OpponentScoreText", self->OpponentScoreText());
            });
        }
        // The lesson check does not wait for the tournament record.
        if (lessons) lessons->CheckFtue(ScreenTrigger::TournamentGameboard, false);
    } else if (_game && _game->SitAndGoTierId) {
        // The tier comes back directly from the call, so the properties can be raised right after
        // it, even when no tier was found.
        if (auto* fastPlay = FindService<FastPlayManager>()) _fastPlayInfo = fastPlay->GetModelForTierId(*_game->SitAndGoTierId);
        RaisePropertyChanged("PrizeScore", PrizeScore());
        RaisePropertyChanged("OpponentScoreText", OpponentScoreText());
        if (lessons) lessons->CheckFtue(ScreenTrigger::SitNGoGameboard, false);
    }
}

void TournamentGameBoardViewModel::RaiseGameOverEvent() {
    if (!IsGameOver()) return;
    // Once per game, however often the board asks. [dc:tournament-game-over-once]
    const std::string gameId = _game->GameId.value_or("");
    // Both conditions must hold to skip: a different game id raises the event again, and so does
    // the same id once the flag has been reset.
    if (_gameOverRaisedFor == gameId && HasRaisedGameOver()) return;
    // The id and the flag are set before the event goes out, so a handler that leads back here
    // does not raise it a second time.
    _gameOverRaisedFor = gameId;
    SetHasRaisedGameOver(true);
    GameOverEvent over(_game, _game->EndGameReward(), _game->RewardsDto(), GameType::PvP);
    DomainEvents::Raise(over);
}

void TournamentGameBoardViewModel::SubmitTurn() {
    NoAlternateTurnsGameBoardViewModel::SubmitTurn();
    // The base class decides whether the turn is really being submitted; if it is not, nothing is
    // sent.
    if (!IsSubmittingTurn() || !_game) return;
    IGamesManager* games = FindGamesManager();
    if (!games) {
        // With nobody to send the turn to, no reply would ever come, so the submission is ended
        // here as failed.
        EndSubmission(false);
        return;
    }
    const Engine::Ref<TournamentGameBoardViewModel> self(this);
    games->SubmitTurn(DefaultGameData(*_game), false, false, UsedBonusRoll(), DisableRollValidation(),
                      [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr) {
                          if (self) self->OnTurnReply(error);
                      });
}

void TournamentGameBoardViewModel::OnTurnReply(const std::shared_ptr<const Duvevoze::Common::Error>& error) {
    // Cleared on success and failure alike, so the setting covers one submission only.
    ClearDisableRollValidation();
    if (error) {
        ClearAllScores();
        EndSubmission(false);
        // Compared by code, since the reply is a separate error object from the one the factory
        // function returns.
        if (error->ErrorCode == Duvevoze::Common::Errors::Tournaments::TournamentGameNotPlayable()->ErrorCode)
            Alert(Localized("TournamentNotPlayableTitle", "This tournament has expired"),
                  Localized("TournamentNotPlayableMessage", "The game you are trying to play is no longer playable."));
        else
            Alert(Localized("SubmitTurnError", "Unable to Submit Turn"),
                  Localized("SubmitTurnErrorMessage",
                            "We ran into an error while submitting your turn. Please try again in a moment."));
    } else {
        if (auto* manager = FindService<TournamentManager>()) manager->UpdateTournaments(true);
        // The turn already counts at this point: a failed inventory refresh only alerts the player
        // and undoes nothing.
        if (auto* inventory = FindService<IGameplayInventory>())
            inventory->UpdateInventory([](bool ok) {
                if (!ok)
                    Alert(Localized("InventoryRefreshError", "Sorry!"),
                          Localized("InventoryRefreshErrorMessage",
                                    "We ran into an error while updating your account. Please try again in a moment."));
            });
        EndOfTurnoverlayShownEvent shown;
        shown.NumTurnsWaitingOnMe = static_cast<int>(YourTurnGames().size());
        shown.Action = EndOfTurnAction::PlayTournamentTurn;
        DomainEvents::Raise(shown);
        EndSubmission(true);
        // Called after every accepted turn; it returns at once while the game is not over.
        RaiseGameOverEvent();
    }
    SetIsSubmittingTurn(false);
    RaiseAllPropertiesChanged();
}

// ---- the scene ----

namespace {

Engine::GameObject& BuildTournamentGameboard(Engine::World& world) {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject("TournamentGameboard");
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    auto& board = root.AddComponent<TournamentGameBoardViewModel>();
    // Needs the board component to exist already, as the shared parts are given a reference to it.
    AddNoAlternateTurnsBoardParts(world, root, board);
    // Last: the board is told it has loaded, hides and is reported to the scene loader.
    root.AddComponent<LoadSource>();
    return root;
}

}  // namespace

void RegisterTournamentGameboardScene(Engine::World& world) {
    // The builder runs when the scene is loaded, not at registration, and builds into the world of
    // the scene it receives.
    world.RegisterScene(TournamentGameboardSceneName, [](Engine::Scene& scene) { BuildTournamentGameboard(scene.GetWorld()); });
}

void RegisterTournamentBoardTypes() { Engine::TypeRegistry::Instance().Register<TournamentGameBoardViewModel>("Competition"); }

}  // namespace Zidavo::Client
