/*
 * Sends a tower game's turns, automatic plays, triple replays and fresh starts, and brings the
 * replies into the shared DmsGameData. Nothing of a turn's result is written to that data before
 * the server accepts it, so a refused turn needs no undo. SubmitTurn and SubmitAutoPlay mark a
 * submission as running and both end in HandleReply, which updates the data, raises the events and
 * clears the mark. The other two requests handle their replies in their own callbacks. Each
 * callback first checks the _alive token, so a reply that arrives after the token is gone or
 * cleared touches nothing.
 */
#include "gameplay/board/DmsTurnSubmitter.h"

#include "core/events/DomainEntityEvents.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/legacy/DMSBoardPorts.h"
#include "services/serialization/Errors.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {

using Duvevoze::Common::Errors;

using Duvevoze::Client::Services::DomainEvents;

DmsTurnSubmitter::DmsTurnSubmitter(std::shared_ptr<Zidavo::Client::GameData> gameData)
    : AbstractTurnSubmitter(std::move(gameData))
{
}

// Sends the rolls, the category and the turn number; the score and bonus are not sent, only
// remembered for the played-turn event that HandleReply raises. Without tower data or the request
// factory it logs and returns before the submitting mark is set, so the mark cannot stick.
void DmsTurnSubmitter::SubmitTurn(const TurnData& turnData, RollCategory rollCategory, int score, int vuzezuvBonus)
{
    DmsGameData* data = Dms();
    IDiceNetworkRequestFactory* requests = FindService<IDiceNetworkRequestFactory>();
    if (!data || !requests) {
        GameplayLog().Error("A tower turn needs tower game data and the request factory.");
        return;
    }
    SetCurrentlySubmittingTurn(true);
    submittedScore = score;
    submittedVuzezuvBonus = vuzezuvBonus;
    submittedCategory = rollCategory;
    // The cached turn in progress stays until the tower has the turn (as for
    // an online turn): a kill or a refusal meanwhile keeps the rolls.

    auto rolls = turnData.ToJaggedArray();
    // Marks the dice of the last roll as kept, since scoring uses them all. With three rolls only
    // the third is changed; the first two keep the choices the player made. Empty turns and null
    // dice are skipped.
    if (!rolls->empty() && rolls->back())
        for (const auto& roll : *rolls->back())
            if (roll) roll->Kept = true;
    // The count held before this turn, as the state is not advanced until the reply. It is 0 when
    // there is no device player or state yet.
    const int turnNumber = data->DevicePlayer && data->DevicePlayer->State ? data->DevicePlayer->State->TurnCount : 0;

    // The lambda captures a raw this, so it must test this token before using any member. A weak
    // pointer keeps the request from prolonging the token's life.
    std::weak_ptr<bool> alive = _alive;
    requests->DmsSubmitTurn(data->TowerId, data->GameId, turnNumber, std::move(rolls), static_cast<int>(rollCategory),
                            RollValidationDisabled, [this, alive](IDiceNetworkRequestFactory::PlayTurnReply reply) {
                                if (const auto token = alive.lock(); token && *token) HandleReply(reply);
                            });
}

// Asks the server to play the game to a win or a loss. Unlike SubmitTurn it does nothing while
// another submission is running.
void DmsTurnSubmitter::SubmitAutoPlay(bool win)
{
    DmsGameData* data = Dms();
    IDiceNetworkRequestFactory* requests = FindService<IDiceNetworkRequestFactory>();
    if (!data || !requests || IsSubmittingTurn()) return;
    SetCurrentlySubmittingTurn(true);
    // Overwrites what the last real turn left. After a turn of 25 points, HandleReply would
    // otherwise report 25 again for the automatic play.
    submittedScore = 0;
    submittedVuzezuvBonus = 0;
    submittedCategory = RollCategory{};
    std::weak_ptr<bool> alive = _alive;
    requests->DmsAutoPlay(data->TowerId, win, [this, alive](IDiceNetworkRequestFactory::PlayTurnReply reply) {
        if (const auto token = alive.lock(); token && *token) HandleReply(reply);
    });
}

// Sorts a reply into three cases: refused or absent, unreadable, and accepted. Only the accepted
// one changes the game data, and all of them reach the last line, which ends the submission.
void DmsTurnSubmitter::HandleReply(const IDiceNetworkRequestFactory::PlayTurnReply& reply)
{
    // The switch covers one submission only: any reply, even a refusal, turns roll validation back
    // on.
    RollValidationDisabled = false;
    // Holds the game data for the whole method, so the raw pointer below stays valid even if an
    // event handler makes the submitter's owner let go of it.
    const std::shared_ptr<Zidavo::Client::GameData> keep = GameData();
    DmsGameData* data = Dms();
    const auto* error = reply ? reply->Error.get() : nullptr;
    // Null when the reply or its data is missing, which the second branch below catches before any
    // element is read.
    const auto& states = reply && reply->Data ? reply->Data->States : nullptr;

    if (error || !reply) {
        // Every refused turn is reported, with or without a message.
        ShowSubmitError(error);
    } else if (!states || states->size() < 2 || !(*states)[1] || !(*states)[1]->Game || !states->back()) {
        // A reply the turn cannot be read from: the turn did not count.
        GameplayLog().Error("Tower turn reply without the game state after the turn.");
        ShowSubmitError(nullptr);
    } else if (data) {
        // Dropped before the board hears of the new data, which reloads the cached turn.
        if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameTurnDtos(data->GameId);
        // Element 1 holds the game after the turn, while the tower status comes from the last
        // element. With two states these are the same element; with three, the game is read from
        // the second and the status from the third.
        const auto& game = (*states)[1]->Game;
        data->UpdateGameData(*game, states->back()->TowerStatus);
        DomainEvents::Raise(GameDataUpdateEvent{{}, keep, GameDataUpdateContext::TurnSubmitted});
        // The tower's screens and cells show the status the reply brought.
        if (data->TowerModel) Entities<Duvevoze::Zidavo::Common::TowerInfoModel>::RaiseEntityChanged(data->TowerModel);
        // Raised after the data update, so a listener that looks at the game data already finds
        // the result of the turn.
        RaisePlayedTurnEvent(data->GameId, submittedCategory, submittedScore, submittedVuzezuvBonus);
        // An outcome other than Unknown means this turn ended the game, because UpdateGameData
        // sets Unknown while a game is requested or being played.
        if (data->GameOutcome != GameOutcome::Unknown) {
            IDmsEndOfGame* endOfGame = FindService<IDmsEndOfGame>();
            if (!endOfGame || endOfGame->IsNewEndOfGameOverlayActive())
                DomainEvents::Raise(GameOverEvent(std::static_pointer_cast<DmsGameData>(keep)));
            else
                endOfGame->ShowPostGameScreen(game);
            // Only a reply with a third state raises the tower's own game-over event; a finished
            // game with two states is just presented.
            if (states->size() == 3) {
                DMSGameOverEvent over;
                over.WinningPlayerId = game->WinningPlayerId;
                over.TowerId = data->TowerId;
                over.Tower = data->TowerModel;
                over.IsDms2 = data->TowerModel && data->TowerModel->Tower && data->TowerModel->Tower->DynamicChestRewards &&
                              !data->TowerModel->Tower->DynamicChestRewards->empty();
                DomainEvents::Raise(over);
            }
        }
        // Runs for each accepted turn, finished game or not. The callback captures nothing, so it
        // needs no token and may run after the submitter is gone.
        if (IGameplayInventory* inventory = FindService<IGameplayInventory>())
            inventory->UpdateInventory([](bool succeeded) {
                if (succeeded) return;
                RaiseAlert(GetLocalizedString("InventoryRefreshError", "Sorry!", "Title of the inventory refresh error"),
                           GetLocalizedString(
                               "InventoryRefreshErrorMessage",
                               "We ran into an error while updating your account. Please try again in a moment.",
                               "Message of the inventory refresh error"));
            });
        // Every accepted turn asks for the awards again; the achievements it
        // completed are recorded and toasted.
        if (auto* awards = FindService<IDmsBoardAwards>()) {
            const auto completed = reply->Data->CompletedAchievements();
            awards->HandleTurnAwards({completed->begin(), completed->end()});
        }
    }
    // Cleared last, so that a handler of the events above that calls SubmitAutoPlay is still
    // turned away.
    SetCurrentlySubmittingTurn(false);
}

// Accepts null, which stands for a failure without an error object and gets the general alert. The
// two expiry errors are recognised by their code alone.
void DmsTurnSubmitter::ShowSubmitError(const Duvevoze::Common::Error* error) const
{
    if (error && (error->ErrorCode == Errors::MasterShowdown::ChallengeExpired()->ErrorCode ||
                  error->ErrorCode == Errors::MasterShowdown::TowerExpired()->ErrorCode)) {
        RaiseAlert(GetLocalizedString("ChallengeExpiredTitle", "This challenge has expired", "Title of the expired challenge alert"),
                   GetLocalizedString("ChallengeExpiredMessage", "The game you are trying to play is no longer playable.",
                                      "Message of the expired challenge alert"));
        return;
    }
    RaiseAlert(GetLocalizedString("SubmitTurnError", "Unable to Submit Turn", "Title of the submit turn error"),
               GetLocalizedString("SubmitTurnErrorMessage",
                                  "We ran into an error while submitting your turn. Please try again in a moment.",
                                  "Message of the submit turn error"));
}

// Guarded by its own flag rather than the submitting mark, so a second request is ignored until
// the first is answered.
void DmsTurnSubmitter::SubmitTripleReplay()
{
    DmsGameData* data = Dms();
    IGamesManager* games = FindGamesManager();
    if (_tripleReplayInProgress || !data || !games) return;
    _tripleReplayInProgress = true;
    std::weak_ptr<bool> alive = _alive;
    games->ActivateDMSTripleReplay(
        data->TowerId, data->GameId, data->DevicePlayer,
        [this, alive](Ptr<Duvevoze::Zidavo::Common::MutateGameResponse> response, IGamesManager::ErrorPtr error) {
            const auto token = alive.lock();
            if (!token || !*token) return;
            // Cleared before the result is examined, so the player can try again after a failure.
            _tripleReplayInProgress = false;
            const std::shared_ptr<Zidavo::Client::GameData> keep = GameData();
            DmsGameData* dms = Dms();
            // The response must carry a game and the data must still be a tower game; anything
            // else falls through to the failure handling.
            if (response && !error && response->Game && dms) {
                dms->UpdateGameData(*response->Game, response->TowerStatus);
                DomainEvents::Raise(GameDataUpdateEvent{{}, keep, GameDataUpdateContext::TripleReplay});
                return;
            }
            const auto& status = dms && dms->DevicePlayer ? dms->DevicePlayer->DoOverStatus : nullptr;
            const std::string key = status && status->CostCommodityKey ? *status->CostCommodityKey : std::string();
            const int cost = status ? status->Cost : 0;
            IGameplayInventory* inventory = FindService<IGameplayInventory>();
            const int owned = inventory ? inventory->OwnedQuantity(key) : 0;
            // Tells a failed request from a missing price. With a cost of 3 and 3 owned, the
            // player is asked to try again; with 1 owned, the store opens for the missing 2.
            // Without a status the cost counts as 0.
            if (owned >= cost)
                RaiseAlert("", GetLocalizedString("TripleReplayFailed", "Using Triple Replay failed. Please try again.",
                                                  "Shown when a triple replay request fails"));
            else if (inventory)
                inventory->ShowStorefrontWithMessage(
                    cost - owned, key,
                    GetLocalizedString("InsufficientTripleReplayCommodity", "use a Triple Replay!",
                                       "Store message when the player lacks the triple replay price"),
                    "BonusRollStore");
        });
}

// Hands the rewind to the towers service with the price UpdateGameData last stored. No progress
// flag is kept here.
void DmsTurnSubmitter::SubmitFreshStart()
{
    DmsGameData* data = Dms();
    IDmsFreshStart* towers = FindService<IDmsFreshStart>();
    if (!data || !towers) return;
    std::weak_ptr<bool> alive = _alive;
    towers->RequestRewindDMSGame(
        data->TowerId, data->FreshStartCostKey, data->FreshStartCost,
        [this, alive](bool success, Ptr<Duvevoze::Zidavo::Common::GameModel> game) {
            // A failure ends silently, since the service shows its own errors.
            const auto token = alive.lock();
            if (!token || !*token || !success || !game) return;
            const std::shared_ptr<Zidavo::Client::GameData> keep = GameData();
            DmsGameData* dms = Dms();
            if (!dms) return;
            // The towers manager has written the tower's new status into the
            // tower this game shares: the game begun again is the one it names.
            dms->UpdateGameData(*game, dms->TowerModel ? dms->TowerModel->Status : nullptr);
            // The refresh goes out before the fresh start event, so listeners of the second
            // already have the new game.
            DomainEvents::Raise(GameDataUpdateEvent{{}, keep, GameDataUpdateContext::GameDataRefresh});
            DomainEvents::Raise(GameboardEvents::FreshStartEvent{});
        });
}

}  // namespace Zidavo::Client
