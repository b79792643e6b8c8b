/*
 * Plays a tree-climb game to its end without the player, one submitted turn at a time.
 * AutoplayTreeClimbGame picks the routine for the board mode in use and starts it, replacing a run
 * already under way. Both routines raise _cheat_shouldWaitForTurnFinish, submit, then poll the
 * flag until the PlayedTurnEvent subscription made in OnCreated clears it. A refused submission or
 * a wait that runs out ends the run with a warning, and a board that goes away ends it silently.
 */
#include "events/treeclimb/TreeClimbAutoplay.h"

#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/BuildPolicy.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/Gameboard.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::LogLevel;

namespace {

// A turn sent whose PlayedTurnEvent has not come in this long (game time) failed: the autoplay stops.
constexpr double TreeClimbAutoplayTurnWait = 60.0;
// What the legacy board's dice rows take to show a roll before a cell can play it.
constexpr double TreeClimbAutoplayRollPause = 0.5;

// The common board showing a tree-climb game, or none. Asked afresh after
// every wait: the cache may have replaced the board meanwhile.
Gameboard* TreeClimbAutoplayCommonBoard(const std::string& gameId) {
    auto* cache = FindService<IGameboardCache>();
    Gameboard* board = cache ? cache->CurrentGameboard() : nullptr;
    if (!board || board->GameType() != GameType::TreeClimb) return nullptr;
    // An empty id matches whichever tree-climb game is showing, as the readiness check needs. A
    // real id ties a run to its own game.
    if (!gameId.empty() && board->GameId() != gameId) return nullptr;
    return board;
}

bool TreeClimbAutoplayOnLegacyBoard() {
    // Without a games manager the board counts as common.
    if (IGamesManager* games = FindGamesManager()) return games->CurrentBoardMode() == IGamesManager::BoardMode::Legacy;
    return false;
}

}  // namespace

void TreeClimbAutoplay::Describe(Engine::ClassBuilder<TreeClimbAutoplay>& c) {
    // The lambda drops the bool result, so a caller through this binding learns of a refusal only
    // from the log.
    c.Namespace("Zidavo.Client").Method("AutoplayTreeClimbGame", [](TreeClimbAutoplay& a) { a.AutoplayTreeClimbGame(); });
}

void RegisterTreeClimbAutoplayTypes() { Engine::TypeRegistry::Instance().Register<TreeClimbAutoplay>("Events"); }

void TreeClimbAutoplay::OnCreated() {
    Engine::Component::OnCreated();
    const Engine::Ref<TreeClimbAutoplay> self(this);
    // The event's contents are not read: its arrival alone clears the flag that the running
    // routine polls.
    _onPlayedTurn = DomainEvents::Subscribe<PlayedTurnEvent>([self](const PlayedTurnEvent&) {
        if (self) self->_cheat_shouldWaitForTurnFinish = false;
    });
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild) Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
}

void TreeClimbAutoplay::OnTeardown() {
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    Engine::Component::OnTeardown();
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> TreeClimbAutoplay::Commands() {
    const Engine::Ref<TreeClimbAutoplay> self(this);
    return {{"AutoplayTc", "Autoplay the tree climb game",
             [self](Duvevoze::Common::CommandHandlerAttribute::Args) {
                 if (self) self->AutoplayTreeClimbGame();
             }}};
}

bool TreeClimbAutoplay::AutoplayTreeClimbGame() {
    const bool legacy = TreeClimbAutoplayOnLegacyBoard();
    BaseGameBoardViewModel* legacyBoard = legacy ? FindLegacyBoard(LegacyBoardKind::TreeClimb) : nullptr;
    // The legacy board must hold a game and be active on screen, because a loaded board can exist
    // without showing. The common board only has to be in the cache with a tree-climb game.
    const bool ready = legacy ? legacyBoard && legacyBoard->GetGame() && legacyBoard->GetGameObject().ActiveInHierarchy()
                              : TreeClimbAutoplayCommonBoard({}) != nullptr;
    if (!ready) {
        TreeClimbLog(LogLevel::Info, NotInGameMessage);
        return false;
    }
    // Two runs would share the one flag and submit over each other, so the old one is stopped
    // first. It may have been stopped in mid-wait, hence the reset.
    StopRoutine(_autoplayRoutine);
    _cheat_shouldWaitForTurnFinish = false;
    _autoplayRoutine = StartRoutine(legacy ? AutoplayLegacyBoard() : AutoplayCommonBoard());
    return true;
}

Engine::Routine TreeClimbAutoplay::AutoplayCommonBoard() {
    // Taken once at the start, so that opening another tree-climb game during a wait ends the run
    // instead of playing that game.
    const std::string gameId = TreeClimbAutoplayCommonBoard({}) ? TreeClimbAutoplayCommonBoard({})->GameId() : std::string();
    for (int c = 0; c < 13; ++c) {
        const auto category = static_cast<RollCategory>(c);
        Gameboard* board = TreeClimbAutoplayCommonBoard(gameId);
        if (!board || board->IsGameOver()) co_return;
        if (board->HasDevicePlayerScore(category)) continue;
        // Dice already rolled this turn are kept: only a roll sequence of 0 rolls, so a turn begun
        // by hand is finished with the dice it has.
        if (board->CurrentRollSequence() == 0) board->TryToRoll(/*skipContextualPromptsCheck=*/true);
        board->SetSelectedRollCategory(category);
        // Set before submitting, since a PlayedTurnEvent raised inside TrySubmitTurn would
        // otherwise be overwritten and the loop would wait out the full limit.
        _cheat_shouldWaitForTurnFinish = true;
        board->TrySubmitTurn(/*skipContextualPromptsCheck=*/true);
        // Refused on the spot (nothing sent): no played turn will come.
        if (_cheat_shouldWaitForTurnFinish && !board->IsSubmittingTurn()) {
            _cheat_shouldWaitForTurnFinish = false;
            TreeClimbLog(LogLevel::Warn, "AutoplayTc stopped: a turn was not played");
            co_return;
        }
        double waited = 0.0;
        // Polls in steps of 0.1, so about 600 passes reach the limit of 60. The board pointer is
        // not used after a wait; the next category looks it up again.
        while (_cheat_shouldWaitForTurnFinish && waited < TreeClimbAutoplayTurnWait) {
            co_await Engine::WaitSeconds(0.1);
            waited += 0.1;
            if (!TreeClimbAutoplayCommonBoard(gameId)) co_return;
        }
        // Still set here means the wait ran out. Clearing it keeps IsWaitingForTurnFinish from
        // reporting a turn nobody waits for.
        if (_cheat_shouldWaitForTurnFinish) {
            _cheat_shouldWaitForTurnFinish = false;
            TreeClimbLog(LogLevel::Warn, "AutoplayTc stopped: a turn was not played");
            co_return;
        }
    }
}

Engine::Routine TreeClimbAutoplay::AutoplayLegacyBoard() {
    const Engine::Ref<BaseGameBoardViewModel> board(FindLegacyBoard(LegacyBoardKind::TreeClimb));
    if (!board) co_return;
    // The cells are listed once and held as Refs, because the loop crosses waits during which a
    // cell may go away.
    std::vector<Engine::Ref<GameBoardCellViewModel>> cells;
    for (GameBoardCellViewModel* cell : board->Cells())
        if (cell && cell->GetGameObject().ActiveInHierarchy()) cells.emplace_back(cell);
    for (const auto& cell : cells) {
        // The game is read anew for each cell: a turn's reply can put a new Game object on the
        // board.
        if (!board || !board->GetGame() || board->GetGame()->IsGameOver()) co_return;
        if (!cell || cell->IsScoreLocked()) continue;
        board->Roll();
        co_await Engine::WaitSeconds(TreeClimbAutoplayRollPause);
        // Both can have gone during the roll pause, so they are tested again before the dice are
        // played.
        if (!board || !cell) co_return;
        board->PlayDice(cell->_rollCategory);
        // Raised before SubmitTurn for the same reason as on the common board: the event may come
        // during the call.
        _cheat_shouldWaitForTurnFinish = true;
        board->SubmitTurn();
        // Refused on the spot (nothing sent): no played turn will come.
        if (_cheat_shouldWaitForTurnFinish && !board->IsSubmittingTurn()) {
            _cheat_shouldWaitForTurnFinish = false;
            TreeClimbLog(LogLevel::Warn, "AutoplayTc stopped: a turn was not played");
            co_return;
        }
        double waited = 0.0;
        while (_cheat_shouldWaitForTurnFinish && waited < TreeClimbAutoplayTurnWait) {
            co_await Engine::WaitSeconds(0.1);
            waited += 0.1;
            if (!board) co_return;
        }
        if (_cheat_shouldWaitForTurnFinish) {
            _cheat_shouldWaitForTurnFinish = false;
            TreeClimbLog(LogLevel::Warn, "AutoplayTc stopped: a turn was not played");
            co_return;
        }
    }
}

}  // namespace Zidavo::Client
