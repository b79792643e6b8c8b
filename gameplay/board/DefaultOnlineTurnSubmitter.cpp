/*
 * Sends one online game's turns, triple replays and forfeits to the games manager and feeds the
 * replies back into the shared game data. A turn is written into the device player's state before
 * it is sent; an error restores the snapshot, while acceptance drops the cached turn, applies the
 * server's record and raises the update events. Turns and forfeits hold the submitting flag until
 * they end, whereas a triple replay has a flag of its own. Reply callbacks check the _alive token
 * first.
 */
#include "gameplay/board/DefaultOnlineTurnSubmitter.h"

#include "gameplay/board/GameOutcomeEvents.h"
#include "services/serialization/Errors.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/GameReplies.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Common::Errors;

using Duvevoze::Client::Services::DomainEvents;

namespace {

// Clones the array behind the handle, so a later in-place change to the live state cannot reach
// the snapshot; a null handle stays null.
RecordModel::Bytes CopyBytes(const RecordModel::Bytes& bytes)
{
    return bytes ? RecordModel::Make<RecordModel::ArrayOf<std::uint8_t>>(*bytes) : nullptr;
}

RecordModel::Array<int32_t> CopyInts(const RecordModel::Array<int32_t>& values)
{
    return values ? RecordModel::Make<RecordModel::ArrayOf<int32_t>>(*values) : nullptr;
}

// A reply's game record as the new game data of the same game.
void ApplyRecord(GameData& data, const GameDto& record) { data.UpdateGameData(record); }

// Whether the main menu is the root view stack's current view: the player left
// the board before the forfeit was answered.
bool ForfeitAnsweredOnMainMenu()
{
    // A missing service counts as not being on the main menu. The MainMenu() test keeps two null
    // views from comparing equal and passing for a match.
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* views = FindService<KivoGUI::Views>();
    return stack && views && views->MainMenu() && stack->Current() == views->MainMenu();
}

}  // namespace

// Snapshots the fields that RevertClientGameState puts back: the one score cell of the chosen
// category, the turn flags and count, and clones of the two arrays.
DefaultOnlineTurnSubmitter::BackupClientGameState::BackupClientGameState(RollCategory category,
                                                                         const ClientGameState& state)
    : _score(state.Cell(RollCategoryExtensions::CategoryToIndex(category))), _submittedCategory(category),
      _needsToPlay(state.NeedsToPlay), _turnOver(state.TurnOver), _turnCount(state.TurnCount),
      _timestamp(CopyBytes(state.Timestamp)), _currentTurn(CopyInts(state.CurrentTurn))
{
}

// Clones the arrays once more, so the snapshot stays independent of the live state. Rolls has no
// saved copy and is cleared instead of restored.
void DefaultOnlineTurnSubmitter::BackupClientGameState::RevertClientGameState(ClientGameState& state) const
{
    state.SetCell(RollCategoryExtensions::CategoryToIndex(_submittedCategory), _score);
    state.NeedsToPlay = _needsToPlay;
    state.TurnOver = _turnOver;
    state.TurnCount = _turnCount;
    state.Timestamp = CopyBytes(_timestamp);
    state.CurrentTurn = CopyInts(_currentTurn);
    state.Rolls = nullptr;
}

DefaultOnlineTurnSubmitter::DefaultOnlineTurnSubmitter(std::shared_ptr<Zidavo::Client::GameData> gameData)
    : AbstractTurnSubmitter(std::move(gameData))
{
}

void DefaultOnlineTurnSubmitter::SubmitTurn(const TurnData& turnData, RollCategory rollCategory, int score,
                                            int vuzezuvBonus)
{
    const std::shared_ptr<Zidavo::Client::GameData> data = GameData();
    IGamesManager* games = FindGamesManager();
    // Checked before the submitting flag goes up, so a refused call raises neither a start nor an
    // end event and leaves the state unchanged.
    if (!data || !data->DevicePlayer || !turnData.CurrentRoll() || !games) {
        GameplayLog().Error("An online turn needs a game with a device player, a roll and the games manager.");
        return;
    }
    SetCurrentlySubmittingTurn(true);
    submittedScore = score;
    submittedVuzezuvBonus = vuzezuvBonus;
    submittedCategory = rollCategory;

    // The reference below needs an existing State, and the backup must be taken before the first
    // write, or a revert would restore the new turn's values.
    data->CreateDevicePlayerClientGameStateIfNull();
    ClientGameState& state = *data->DevicePlayer->State;
    _backup.emplace(rollCategory, state);

    // The cell takes score and bonus together, while the played-turn event gets them apart: score
    // 50 with bonus 100 stores 150, yet reports 50 with HasVuzezuvBonus set.
    state.SetCell(RollCategoryExtensions::CategoryToIndex(rollCategory), score + vuzezuvBonus);
    state.NeedsToPlay = true;
    state.TurnOver = true;
    state.TurnCount += 1;
    state.IncrementTimestamp();
    state.CurrentTurn = RecordModel::MakeArray<int32_t>();
    for (const Die& die : turnData.CurrentRoll()->Varo) state.CurrentTurn->push_back(die.Value);
    if (data->Player2 && data->DevicePlayer == data->Player2) data->IsAccepted = true;
    state.Rolls = turnData.ToRollsNestedList();
    // The last roll ends the turn, so its entries are all marked kept whatever the player held;
    // earlier rolls are left as they are. The guards cover no list, an empty list and a null last
    // entry.
    if (state.Rolls && !state.Rolls->empty() && state.Rolls->back())
        for (const auto& roll : *state.Rolls->back())
            if (roll) roll->Kept = true;

    // The cached turn in progress stays until the server has taken the turn:
    // a kill, a crash or a refusal before the reply must not lose the
    // player's rolls and holds. It goes with the accepted reply below. [dc:turn-kept-until-accepted]
    std::weak_ptr<bool> alive = _alive;
    // The reply may come after this submitter is gone, so the callback holds a weak token and uses
    // the captured pointer only while the token exists and is true.
    games->SubmitTurn(*data, false, false, turnData.UsedBonusRoll, RollValidationDisabled,
                      [this, alive](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr response) {
                          if (const auto token = alive.lock(); token && *token) HandleTurnReply(error, response);
                      });
}

void DefaultOnlineTurnSubmitter::HandleTurnReply(const IGamesManager::ErrorPtr& error,
                                                 const IGamesManager::GameResponsePtr& response)
{
    // Lasts for one answered turn: it is cleared on success and error alike, so the next
    // SubmitTurn passes false unless it is set again.
    RollValidationDisabled = false;
    const std::shared_ptr<Zidavo::Client::GameData> data = GameData();
    if (error) {
        if (data && data->DevicePlayer && data->DevicePlayer->State && _backup)
            _backup->RevertClientGameState(*data->DevicePlayer->State);
        ShowSubmitError(*error);
    } else {
        // Dropped before the board hears of the new data, which reloads the
        // cached turn.
        if (data)
            if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameTurnDtos(data->GameId);
        // An accepted reply without a game record still drops the cached turn and refreshes the
        // inventory, but changes no game data and raises no game events.
        if (response && response->Game && data) {
            ApplyRecord(*data, *response->Game);
            // Raised after ApplyRecord so that listeners read the server's values;
            // RaisePlayedTurnEvent needs the same order for its turn count and score comparison.
            DomainEvents::Raise(GameDataUpdateEvent{{}, data, GameDataUpdateContext::TurnSubmitted});
            RaisePlayedTurnEvent(response->Game->GameId.value_or(""), submittedCategory, submittedScore,
                                 submittedVuzezuvBonus);
            // A record with a known outcome ends the game, and so does Finalizing in the data just
            // updated, even while the outcome is still Unknown.
            if (response->Game->Outcome != GameOutcome::Unknown || data->GameStatus == GameStatus::Finalizing)
                DomainEvents::Raise(GameOverEvent(response->Game, response->EndGameRewardContext,
                                                  response->EndGameRewards, GameType::PvP));
        }
        RefreshInventory();
    }
    SetCurrentlySubmittingTurn(false);
}

void DefaultOnlineTurnSubmitter::ShowSubmitError(const Duvevoze::Common::Error& error)
{
    if (error.ErrorCode == Errors::Turns::GameExpired()->ErrorCode) {
        RaiseAlert(GetLocalizedString("GameExpiredErrorTitle", "This game has expired.", "Title of the expired game alert"),
                   GetLocalizedString("GameExpiredErrorMessage", "The game you are trying to play has expired.",
                                      "Message of the expired game alert"));
        return;
    }
    GameplayLog().Warn("error.ErrorCode" + std::to_string(error.ErrorCode));
    RaiseAlert(GetLocalizedString("SubmitTurnError", "Unable to Submit Turn", "Title of the submit turn error"),
               GetLocalizedString("SubmitTurnErrorMessage",
                                  "We ran into an error while submitting your turn. Please try again in a moment.",
                                  "Message of the submit turn error"));
}

void DefaultOnlineTurnSubmitter::RefreshInventory()
{
    IGameplayInventory* inventory = FindService<IGameplayInventory>();
    if (!inventory) return;
    // The callback captures nothing from the submitter, so it needs no _alive check and can show
    // its alert after the submitter is gone.
    inventory->UpdateInventory([](bool succeeded) {
        if (succeeded) return;
        RaiseAlert(GetLocalizedString("InventoryRefreshError", "Sorry!", "Title of the inventory refresh error"),
                   GetLocalizedString("InventoryRefreshErrorMessage",
                                      "We ran into an error while updating your account. Please try again in a moment.",
                                      "Message of the inventory refresh error"));
    });
}

void DefaultOnlineTurnSubmitter::SubmitTripleReplay()
{
    const std::shared_ptr<Zidavo::Client::GameData> data = GameData();
    IGamesManager* games = FindGamesManager();
    // A second request is ignored until the first is answered, so repeated taps send one
    // activation.
    if (_tripleReplayInProgress || !data || !games) return;
    _tripleReplayInProgress = true;
    std::weak_ptr<bool> alive = _alive;
    games->ActivatePvPTripleReplay(data->GameId, data->DevicePlayer,
                                   [this, alive](IGamesManager::GameResponsePtr response, IGamesManager::ErrorPtr error) {
                                       if (const auto token = alive.lock(); token && *token)
                                           HandleTripleReplayReply(response, error);
                                   });
}

void DefaultOnlineTurnSubmitter::HandleTripleReplayReply(const IGamesManager::GameResponsePtr& response,
                                                         const IGamesManager::ErrorPtr& error)
{
    // Cleared before anything else, so the early return for an error also leaves the player able
    // to ask again.
    _tripleReplayInProgress = false;
    const std::shared_ptr<Zidavo::Client::GameData> data = GameData();
    if (error) {
        const auto& status = data && data->DevicePlayer ? data->DevicePlayer->DoOverStatus : nullptr;
        const std::string key = status && status->CostCommodityKey ? *status->CostCommodityKey : std::string();
        const int cost = status ? status->Cost : 0;
        IGameplayInventory* inventory = FindService<IGameplayInventory>();
        const int owned = inventory ? inventory->OwnedQuantity(key) : 0;
        // Owning enough means the request itself failed, so a retry is suggested; otherwise the
        // store opens for the shortfall. With cost 3 and 1 owned, the test fails and the store is
        // asked for 2. A missing status counts as cost 0.
        if (owned >= cost) {
            RaiseAlert("", GetLocalizedString("TripleReplayFailed", "Using Triple Replay failed. Please try again.",
                                              "Shown when a triple replay request fails"));
        } else if (inventory) {
            inventory->ShowStorefrontWithMessage(
                cost - owned, key,
                GetLocalizedString("InsufficientTripleReplayCommodity", "use a Triple Replay!",
                                   "Store message when the player lacks the triple replay price"),
                "BonusRollStore");
        }
        return;
    }
    if (response && response->Game && data) {
        ApplyRecord(*data, *response->Game);
        DomainEvents::Raise(GameDataUpdateEvent{{}, data, GameDataUpdateContext::TripleReplay});
    }
}

void DefaultOnlineTurnSubmitter::SubmitForfeit()
{
    const std::shared_ptr<Zidavo::Client::GameData> data = GameData();
    if (!data) return;
    // Goes up before the checks and stays up while the dialog is open, so each later way out has
    // to lower it: the refusal alert, a dismissal, a missing games manager or the reply.
    SetCurrentlySubmittingTurn(true);
    const bool bothPlayers = data->Player1 && data->Player2;
    if (!bothPlayers || data->GameStatus == GameStatus::Requested || data->GameStatus == GameStatus::Searching) {
        RaiseAlert(GetLocalizedString("CantForfeitYetTitle", "Oops...", "Title when a game cannot be forfeited yet"),
                   GetLocalizedString("CantForfeitYetMessage",
                                      "You cannot forfeit until both parties have accepted the game",
                                      "Message when a game cannot be forfeited yet"));
        SetCurrentlySubmittingTurn(false);
        return;
    }
    AlertEvent alert = ForfeitConfirmAlert();
    // A gifting game's forfeit is asked by the gifting alert, which reads
    // whose gift the player gives up.
    const std::optional<int> me = SignedInUserId();
    const bool gift = data->IsGiftingGame;
    // With no signed-in id the player counts as the recipient. If Player1's UserId is 7, id 7
    // gives false and id 9 gives true. Player1 is non-null here because of the bothPlayers test.
    alert.CustomData = std::make_shared<KivoGUI::CustomAlertPayload>(
        gift ? KivoGUI::CustomAlertPayload::AlertType::GiftForfeit : KivoGUI::CustomAlertPayload::AlertType::Default,
        std::map<std::string, Engine::Value>{
            {"IsGiftGameForfeit", Engine::Value(gift)},
            {"IsGiftGameRecipientPlayer", Engine::Value(!me || data->Player1->UserId != *me)}});
    std::weak_ptr<bool> alive = _alive;
    // Accepting leaves the flag up, since AcceptForfeit goes on to wait for a reply; dismissing
    // ends the submission at once.
    alert.OnAccept = [this, alive] {
        if (const auto token = alive.lock(); token && *token) AcceptForfeit();
    };
    alert.OnDismiss = [this, alive] {
        if (const auto token = alive.lock(); token && *token) SetCurrentlySubmittingTurn(false);
    };
    DomainEvents::Raise(alert);
}

void DefaultOnlineTurnSubmitter::AcceptForfeit()
{
    const std::shared_ptr<Zidavo::Client::GameData> data = GameData();
    IGamesManager* games = FindGamesManager();
    if (!data || !games) {
        // The flag has been up since SubmitForfeit, and with no request sent there is no reply to
        // lower it.
        SetCurrentlySubmittingTurn(false);
        return;
    }
    // As for a turn, the turn in progress goes only once the server has the forfeit.
    std::weak_ptr<bool> alive = _alive;
    // The third argument marks a forfeit; a played turn passes false there. No state is written
    // ahead of the reply, so an error has nothing to revert.
    games->SubmitTurn(*data, false, true, false, false,
                      [this, alive](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr response) {
                          if (const auto token = alive.lock(); token && *token) HandleForfeitReply(error, response);
                      });
}

void DefaultOnlineTurnSubmitter::HandleForfeitReply(const IGamesManager::ErrorPtr& error,
                                                    const IGamesManager::GameResponsePtr& response)
{
    const std::shared_ptr<Zidavo::Client::GameData> data = GameData();
    if (error) {
        ShowSubmitError(*error);
    } else if (data) {
        if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameTurnDtos(data->GameId);
    }
    // Unlike a turn, a forfeit raises no PlayedTurnEvent and ends the game without looking at
    // Outcome or GameStatus.
    if (!error && response && response->Game && data) {
        ApplyRecord(*data, *response->Game);
        DomainEvents::Raise(GameDataUpdateEvent{{}, data, GameDataUpdateContext::Forfeit});
        // The wagering lobby answers a forfeit that reaches the player on the
        // main menu; anywhere else the game-over sequence shows it.
        if (response->Game->PvPWageringTier && ForfeitAnsweredOnMainMenu())
            DomainEvents::Raise(ForfeitedPvpWageringGameEvent{});
        else
            DomainEvents::Raise(GameOverEvent(response->Game, response->EndGameRewardContext,
                                              response->EndGameRewards, GameType::PvP));
    }
    SetCurrentlySubmittingTurn(false);
}

}  // namespace Zidavo::Client
