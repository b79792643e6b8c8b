#include "events/treeclimb/TreeClimbGameBoardViewModel.h"

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/board/GameData.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GameExtensions.h"
#include "records/game/GameReplies.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

namespace {

void TreeClimbBoardAlert(std::string title, std::string message) {
    KivoGUI::AlertEvent alert;
    alert.Title = std::move(title);
    alert.Message = std::move(message);
    DomainEvents::Raise(alert);
}

}  // namespace

void TreeClimbGameBoardViewModel::Describe(Engine::ClassBuilder<TreeClimbGameBoardViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("OpponentScoreText", &TreeClimbGameBoardViewModel::OpponentScoreText)
        .Property("PrizeScore", &TreeClimbGameBoardViewModel::PrizeScore);
}

void RegisterTreeClimbGameBoardTypes() { Engine::TypeRegistry::Instance().Register<TreeClimbGameBoardViewModel>("Events"); }

std::string TreeClimbGameBoardViewModel::OpponentScoreText() const {
    // No English default of its own: the table's text, else the key.
    return " " + TreeClimbLocalized("WaitingOpponentText");
}

void TreeClimbGameBoardViewModel::OnLoaded() {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(TreeClimbManager::LegacyBoardViewName, this);
    RegisterLegacyBoard(LegacyBoardKind::TreeClimb, *this);
}

void TreeClimbGameBoardViewModel::NavigateBack() {
    NoAlternateTurnsGameBoardViewModel::NavigateBack();
    if (auto* manager = FindService<TreeClimbManager>()) manager->RefreshCurrentTreeClimb();
}

void TreeClimbGameBoardViewModel::SubmitTurn() {
    NoAlternateTurnsGameBoardViewModel::SubmitTurn();
    if (!IsSubmittingTurn() || !_game) return;
    IGamesManager* games = FindGamesManager();
    if (!games) {
        EndSubmission(false);
        return;
    }
    const Engine::Ref<TreeClimbGameBoardViewModel> self(this);
    games->SubmitTurn(DefaultGameData(*_game), false, false, UsedBonusRoll(), DisableRollValidation(),
                      [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
                          if (self) self->OnTurnReply(error, reply);
                      });
}

void TreeClimbGameBoardViewModel::OnTurnReply(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                              const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply) {
    ClearDisableRollValidation();
    if (error) {
        // The board stays, the pending scores cleared: the player chooses again.
        ClearAllScores();
        EndSubmission(false);
        TreeClimbBoardAlert(
            TreeClimbLocalized("SubmitTurnError", "Unable to Submit Turn",
                               "Shown when there is a server error submitting a turn from the game board"),
            TreeClimbLocalized("SubmitTurnErrorMessage",
                               "We ran into an error while submitting your turn. Please try again in a moment.",
                               "This message is called when an error is recieved while submitting a turn."));
    } else {
        if (auto* inventory = FindService<IGameplayInventory>())
            inventory->UpdateInventory([](bool ok) {
                // The turn stands whatever the inventory says.
                if (!ok)
                    TreeClimbBoardAlert(
                        TreeClimbLocalized("InventoryRefreshError", "Sorry!",
                                           "Shown as the title of a popup message when there's an error refreshing the "
                                           "player's inventory"),
                        TreeClimbLocalized("InventoryRefreshErrorMessage",
                                           "We ran into an error while updating your account. Please try again in a moment.",
                                           "Shown as the body of a popup message when there's an error refreshing the "
                                           "player's inventory"));
            });
        EndSubmission(true);
        // The games manager hands this board the server's game only here (no
        // received-game event follows): the player moves again at once, and
        // the next turn must carry the server's state version. The last
        // turn's game is in `Finalizing`, which counts as over (its result
        // comes later), so the board raises the end of the game now and the
        // tree climb shows its results, pending. [dc:treeclimb-board-takes-reply]
        if (reply && reply->Game && _game && reply->Game->GameId == _game->GameId) {
            SetGame(std::make_shared<Game>(reply.get()));
            if (IsGameOver()) RaiseGameOverEvent();
        }
    }
    SetIsSubmittingTurn(false);
    RaiseAllPropertiesChanged();
}

bool ShowOnTreeClimbBoard(std::shared_ptr<Game> game) {
    BaseGameBoardViewModel* board = FindLegacyBoard(LegacyBoardKind::TreeClimb);
    // Not loaded yet: the board's scene comes in when it is first asked for.
    if (!board)
        if (Engine::World* world = Engine::World::Current(); world && world->HasScene(TreeClimbGameBoardViewModel::SceneName)) {
            world->LoadScene(TreeClimbGameBoardViewModel::SceneName, Engine::LoadSceneMode::Additive);
            board = FindLegacyBoard(LegacyBoardKind::TreeClimb);
        }
    if (!board || !game) return false;
    board->SetGame(std::move(game));
    // Not on the stack twice.
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Remove(board, /*segueRemovedView=*/false);
    board->Show(/*ignoreOngoingTransition=*/false);
    return true;
}

}  // namespace Zidavo::Client
