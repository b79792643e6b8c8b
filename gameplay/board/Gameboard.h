#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/events/DomainEvents.h"
#include "gameplay/board/AvatarData.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/board/ITurnSubmitter.h"
#include "gameplay/board/RollScores.h"
#include "gameplay/rules/IRollService.h"
#include "gameplay/rules/IRulesService.h"
#include "gameplay/rules/TurnData.h"

namespace Duvevoze::Zidavo::Common {
struct MessageDto;
}

namespace Zidavo::Client {

// The model of one open game on the board: its game data, the rules, the roll
// service, the turn submitter of its game type and the device player's turn
// in progress. Rolls, holds, keeps the picked category with its pending
// score, decides the five-of-a-kind bonus, hands the finished turn to the
// submitter and saves the turn in progress after every change. Views read it
// and call its operations; it keeps no view state. Main thread only.
//
// Ownership: the board shares its game data with its submitter and the
// events; it owns its submitter (disposed with the board) and shares the rules
// and the roll service with the factory.
class Gameboard {
public:
    static constexpr int DefaultPendingScoreValue = -1;

    Gameboard(std::shared_ptr<Zidavo::Client::GameData> gameData, std::shared_ptr<const IRulesService> rulesService,
              std::shared_ptr<ITurnSubmitter> turnSubmitter, std::shared_ptr<IRollService> rollService);
    ~Gameboard();
    Gameboard(const Gameboard&) = delete;
    Gameboard& operator=(const Gameboard&) = delete;

    void Dispose();

    // ---- turn actions ----

    // Rolls the unheld dice from the dealt sequence. True when a contextual
    // prompt stopped the roll. The board neither tests CanRoll nor charges for
    // the bonus roll (the game actions do). A roll that needs more dealt dice
    // than remain throws DealtDiceExhaustedError and changes nothing.
    bool TryToRoll(bool skipContextualPromptsCheck = false);
    // Flips the hold of die `index` of the current roll; nothing without a
    // roll or such a die.
    void ToggleDieHeld(int index);

    std::optional<RollCategory> SelectedRollCategory() const { return _selectedRollCategory; }
    void SetSelectedRollCategory(std::optional<RollCategory> value);
    void ClearSelectedRollCategory();
    // From the current roll's kept scores (a score card asks all 13 cells).
    int ScoreCurrentRollForCategory(RollCategory category) const
    {
        const RollData* roll = CurrentRoll();
        return roll && _rulesService ? _rollScores.Of(*_rulesService, *roll, category) : 0;
    }
    int PendingScore() const { return HasPendingScore() ? _pendingScore : 0; }
    bool HasPendingScore() const { return _pendingScore != DefaultPendingScoreValue; }
    bool HasDevicePlayerPendingVuzezuvBonus(RollCategory rollCategory) const;

    // Plays the dice in the picked category. True when refused because no
    // category is picked (an alert is shown); false when submitted, stopped
    // by a prompt, or ignored while a submission is under way.
    bool TrySubmitTurn(bool skipContextualPromptsCheck = false);
    void PlayTripleReplay();
    void ForfeitGame();
    void DMSRiskIt();
    void FreshStartDMSGame();

    // ---- roll limits and costs ----
    bool IsSubmittingTurn() const { return _turnSubmitter && _turnSubmitter->IsSubmittingTurn(); }
    const std::shared_ptr<ITurnSubmitter>& TurnSubmitter() const { return _turnSubmitter; }
    int CurrentRollSequence() const { return _turnData.CurrentRollSequence(); }
    bool HasRolled() const { return CurrentRollSequence() > 0; }
    int MaximumNumberOfRolls() const { return _rulesService ? _rulesService->MaximumNumberOfRolls() : 0; }
    int RollsRemaining() const { return MaximumNumberOfRolls() - CurrentRollSequence(); }
    bool IsBonusRollAvailable() const;
    bool IsTripleReplayAvailable() const;
    bool CanRoll() const;
    int GetReRollCostAmount() const;
    std::string GetReRollCostCommodity() const;
    const RollData* CurrentRoll() const { return _turnData.CurrentRoll(); }
    bool IsCurrentRollVuzezuv() const;
    const TurnData& Turn() const { return _turnData; }

    // ---- developer operations (compiled out of release builds) ----
    void RollVuzezuv(int value);
    void RollCustomValues(std::span<const int> values);
    void ForceDownloadGame();
    void LogGameStatus() const;
    void LogGameInfo() const;

    // ---- game facts ----
    bool HasGameData() const { return _gameData != nullptr; }
    const std::shared_ptr<Zidavo::Client::GameData>& GameData() const { return _gameData; }
    std::string GameId() const { return _gameData ? _gameData->GameId : std::string(); }
    int CurrentPlayerId() const { return _gameData ? _gameData->CurrentPlayerId : 0; }
    Zidavo::Client::GameType GameType() const { return _gameData ? _gameData->GameType : GameType::Unknown; }
    RecordModel::Text PvpWageringTier() const { return _gameData ? _gameData->PvpWageringTier : RecordModel::Text(); }
    bool IsPhantom() const { return _gameData && _gameData->IsPhantom; }
    bool ShowFreshStartPrompt() const { return _gameData && _gameData->ShowFreshStartPrompt; }
    RecordModel::Text FreshStartCostKey() const { return _gameData ? _gameData->FreshStartCostKey : RecordModel::Text(); }
    std::optional<int> TurnTimeLimitMinutes() const { return _gameData ? _gameData->TurnTimeLimitMinutes : std::nullopt; }
    Duvevoze::Common::DateTime CreatedDate() const { return _gameData ? _gameData->CreatedDate : Duvevoze::Common::DateTime(); }
    std::optional<Duvevoze::Common::DateTime> LastMoveDate() const { return _gameData ? _gameData->LastMoveDate : std::nullopt; }
    bool IsGameAccepted() const { return _gameData && _gameData->IsAccepted; }
    int FreshStartCost() const { return _gameData ? _gameData->FreshStartCost.value_or(0) : 0; }
    Ptr<PlayerDto> DevicePlayer() const { return _gameData ? _gameData->DevicePlayer : nullptr; }
    Ptr<PlayerDto> OpponentPlayer() const { return _gameData ? _gameData->OpponentPlayer : nullptr; }
    Ptr<ClientGameState> DevicePlayerState() const;
    std::string DevicePlayerName() const;
    std::string OpponentPlayerName() const;
    int OpponentPlayerId() const;
    bool IsGameOver() const { return _gameData && _gameData->GameOutcome != GameOutcome::Unknown; }
    bool IsPlayerTurn() const;
    bool AreDiceShown() const { return IsPlayerTurn() && HasRolled(); }
    bool IsSoloGameMode() const { return _gameData && _gameData->IsSoloGameMode(); }
    bool CanChat() const;
    bool CanForfeit() const;
    // The device player's turns played so far.
    int TurnCount() const;
    int OpponentLastTurnCount() const;
    // The device player's scored cells among Ones to Sixes.
    int LeftTurnCount() const;
    bool IsSelectedRollCategoryLeft() const;
    // The opponent's last roll as unheld dice; none before it has played.
    std::optional<RollData> OpponentLastRoll() const;
    std::optional<RollCategory> OpponentLastRollCategory() const;
    int LastRollPoints() const;
    // The label shown where a solo game's opponent name would be.
    std::string TournamentOpponentName() const;
    // ---- what the board screens show of the players (GameboardScreenQueries.cpp) ----
    // A player's avatar as the screens bind it: id, level, small picture and
    // equipped vanity items, without a name; empty without that player.
    AvatarData PlayerAvatar() const;
    AvatarData OpponentAvatar() const;
    // Unread chat messages of this game, and the chat opened (until a chat
    // screen lands it only marks them read).
    int UnreadMessages() const;
    void ShowChat();
    // The newest message of the game's chat held so far; none without one.
    std::shared_ptr<Duvevoze::Zidavo::Common::MessageDto> MostRecentMessage() const;
    // The commodity key of the opponent's dice skin; empty for the classic die.
    std::string OpponentDiceSkinKey() const;
    // The tournament's name and the score to beat; empty and 0 until the
    // tournament feature fills them.
    std::string TournamentName() const;
    int TournamentOpponentScore() const;
    int UpperScoreNeededForBonus() const { return _rulesService ? _rulesService->UpperScoreNeededForBonus() : 0; }
    int UpperScoreBonus() const { return _rulesService ? _rulesService->UpperScoreBonus() : 0; }

    // ---- score cards ----
    bool HasPlayerScore(const PlayerDto* player, RollCategory rollCategory) const;
    bool HasDevicePlayerScore(RollCategory c) const { return HasPlayerScore(DevicePlayer().get(), c); }
    bool HasOpponentPlayerScore(RollCategory c) const { return HasPlayerScore(OpponentPlayer().get(), c); }
    // The category's score on the card, the five-of-a-kind bonus removed
    // unless asked for.
    int GetPlayerScore(const PlayerDto* player, RollCategory rollCategory, bool includeVuzezuvBonus) const;
    int GetDevicePlayerScore(RollCategory c) const { return GetPlayerScore(DevicePlayer().get(), c, false); }
    int GetOpponentPlayerScore(RollCategory c) const { return GetPlayerScore(OpponentPlayer().get(), c, false); }
    int GetTotalPlayerScore(const PlayerDto* player) const { return player ? player->Score : 0; }
    int TotalDevicePlayerScore() const { return GetTotalPlayerScore(DevicePlayer().get()); }
    int TotalOpponentPlayerScore() const { return GetTotalPlayerScore(OpponentPlayer().get()); }
    bool HasPlayerVuzezuvBonus(const PlayerDto* player, RollCategory rollCategory) const;
    bool HasDevicePlayerVuzezuvBonus(RollCategory c) const { return HasPlayerVuzezuvBonus(DevicePlayer().get(), c); }
    bool HasOpponentPlayerVuzezuvBonus(RollCategory c) const { return HasPlayerVuzezuvBonus(OpponentPlayer().get(), c); }
    bool HasPlayedVuzezuv() const;

    // ---- triple replay ----
    bool IsTripleReplayFree() const;
    int GetTripleReplayCostAmount() const;
    std::string GetTripleReplayCostCommodity() const;

private:
    void UpdateGameData(const GameDataUpdateEvent& evt);
    void RequestCachedTurn(std::optional<GameDataUpdateContext> thenRefresh);
    void LoadCachedTurnData(const Ptr<LocalDtos::GameTurnDto>& gameTurnDto);
    void SaveTurnInProgress() const;
    void RaiseVuzezuvEvents() const;

    std::shared_ptr<Zidavo::Client::GameData> _gameData;
    TurnData _turnData;
    std::shared_ptr<const IRulesService> _rulesService;
    std::shared_ptr<IRollService> _rollService;
    std::shared_ptr<ITurnSubmitter> _turnSubmitter;
    std::optional<RollCategory> _selectedRollCategory;
    int _pendingScore = DefaultPendingScoreValue;
    // The current roll's 13 scores; every change of _turnData drops them.
    mutable RollScores _rollScores;

    // Cleared on Dispose so that a cached-turn answer arriving later is dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Game data updates, the five-of-a-kind die animation's end, the end of a submit.
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

}  // namespace Zidavo::Client
