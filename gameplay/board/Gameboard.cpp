/*
 * Runs the device player's turn on an open board, from dealt dice to submission. Opening the board
 * or receiving new game data asks for a cached turn, which either resumes or gives way to a fresh
 * turn on the dealt dice. Rolls and holds then change the turn data, drop the kept scores, raise
 * an event for the views and save the turn together with the dice left. Submitting passes a copy
 * of the turn to the turn submitter, whose end event clears the picked category. After Dispose the
 * operations find null members and do nothing.
 */
#include "gameplay/board/Gameboard.h"

#include <algorithm>
#include <vector>

#include "dice/BuildSettings.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/ports/IContextualPrompts.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
namespace Events = GameboardEvents;

namespace {

// Whether a cached turn was played from these dealt dice: the faces its rolls
// took (every die of the first roll, then the dice each roll did not keep
// from the one before) followed by the faces left are the deal itself. A
// turn the server took before its reply arrived (the client was killed in
// between) was played from an earlier deal: it is not this turn.
bool PlayedFromDeal(const LocalDtos::GameTurnDto& turn, const RecordModel::Array<int32_t>& dealt)
{
    // For example, the deal is 3 5 2 6 1 4 4 2 5. The first roll takes 3 5 2 6 1 and dice 0 and 3
    // are held, so the second roll, 3 4 4 6 2, adds only 4 4 2. With 5 left over, the joined faces
    // equal the deal and the turn is current.
    std::vector<int32_t> faces;
    const LocalDtos::RollDataDto* previous = nullptr;
    if (turn.turnDataDto && turn.turnDataDto->rollDataDtos)
        for (const auto& roll : *turn.turnDataDto->rollDataDtos) {
            // A roll or die that is missing cannot be matched, so the turn counts as played from
            // another deal.
            if (!roll || !roll->dieDtos) return false;
            for (std::size_t i = 0; i < roll->dieDtos->size(); ++i) {
                const auto& die = (*roll->dieDtos)[i];
                if (!die) return false;
                // The hold flag that matters is on the previous roll: it decides whether the die
                // at the same position was kept or took a new face.
                const bool kept = previous && i < previous->dieDtos->size() && (*previous->dieDtos)[i] &&
                                  (*previous->dieDtos)[i]->isHeld;
                if (!kept) faces.push_back(die->value);
            }
            previous = roll.get();
        }
    if (turn.rolledDiceLeft) faces.insert(faces.end(), turn.rolledDiceLeft->begin(), turn.rolledDiceLeft->end());
    // The sizes are compared first, which also keeps std::equal within the deal. The caller has
    // already checked that `dealt` is not null.
    return faces.size() == dealt->size() && std::equal(faces.begin(), faces.end(), dealt->begin());
}

}  // namespace

Gameboard::Gameboard(std::shared_ptr<Zidavo::Client::GameData> gameData,
                     std::shared_ptr<const IRulesService> rulesService, std::shared_ptr<ITurnSubmitter> turnSubmitter,
                     std::shared_ptr<IRollService> rollService)
    : _gameData(std::move(gameData)), _rulesService(std::move(rulesService)), _rollService(std::move(rollService)),
      _turnSubmitter(std::move(turnSubmitter))
{
    // The handlers capture this board directly, so the subscriptions must not outlive it; Dispose
    // clears them.
    _subscriptions.push_back(DomainEvents::Subscribe<GameDataUpdateEvent>(
        [this](const GameDataUpdateEvent& evt) { UpdateGameData(evt); }));
    _subscriptions.push_back(DomainEvents::Subscribe<Events::VuzezuvDieRollEndedEvent>(
        [this](const Events::VuzezuvDieRollEndedEvent& evt) { ToggleDieHeld(evt.index); }));
    _subscriptions.push_back(DomainEvents::Subscribe<Events::TurnSubmitEndEvent>(
        [this](const Events::TurnSubmitEndEvent&) { ClearSelectedRollCategory(); }));
    // Opening the board loads the turn without raising a refresh event, hence the empty context.
    RequestCachedTurn(std::nullopt);
}

Gameboard::~Gameboard() { Dispose(); }

void Gameboard::Dispose()
{
    *_alive = false;
    // Events are cut off before the members they use are reset. A second Dispose, such as the
    // destructor's, finds everything empty and does nothing more.
    _subscriptions.clear();
    _gameData.reset();
    _turnData = TurnData();
    _rollScores.Drop();
    _rulesService.reset();
    _rollService.reset();
    if (_turnSubmitter) {
        _turnSubmitter->Dispose();
        _turnSubmitter.reset();
    }
}

// ---------------------------------------------------------------- cached turn

void Gameboard::RequestCachedTurn(std::optional<GameDataUpdateContext> thenRefresh)
{
    IGamesManager* games = FindGamesManager();
    if (!games || !_gameData) {
        // With no games manager there is no cache to ask, so the turn starts straight from the
        // dealt dice.
        LoadCachedTurnData(nullptr);
        if (thenRefresh) DomainEvents::Raise(Events::GameboardRefreshEvent{{}, *thenRefresh});
        return;
    }
    // The answer may come on a later frame; a disposed board ignores it.
    std::weak_ptr<bool> alive = _alive;
    games->GetGameTurnDto(_gameData->GameId, [this, alive, thenRefresh](Ptr<LocalDtos::GameTurnDto> cached) {
        // The token is null once the board is destroyed and false once it is disposed. Both are
        // tested before `this` is touched.
        const auto token = alive.lock();
        if (!token || !*token) return;
        // The turn is loaded before the refresh event, so views that answer the event read the new
        // turn.
        LoadCachedTurnData(cached);
        if (thenRefresh) DomainEvents::Raise(Events::GameboardRefreshEvent{{}, *thenRefresh});
    });
}

void Gameboard::LoadCachedTurnData(const Ptr<LocalDtos::GameTurnDto>& gameTurnDto)
{
    if (!_rollService) return;
    // Both outcomes below replace the turn data, so scores kept for the old roll must go.
    _rollScores.Drop();
    const Ptr<PlayerDto> device = DevicePlayer();
    const bool ofThisGame =
        gameTurnDto && _gameData && gameTurnDto->gameId && *gameTurnDto->gameId == _gameData->GameId;
    // The check needs a dealt sequence to compare with; without one, a cached turn of this game is
    // resumed as it is.
    const bool fromAnotherDeal =
        ofThisGame && device && device->RolledDice && !PlayedFromDeal(*gameTurnDto, device->RolledDice);
    if (fromAnotherDeal) {  // [dc:stale-cached-turn-dropped]
        GameplayLog().Info("The cached turn in progress was played from earlier dice; the server has it already.");
        if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameTurnDtos(_gameData->GameId);
    }
    if (ofThisGame && !fromAnotherDeal) {
        _turnData = gameTurnDto->turnDataDto ? TurnData::FromTurnDataDto(*gameTurnDto->turnDataDto) : TurnData();
        const auto& left = gameTurnDto->rolledDiceLeft;
        // Resuming restores the dice left, not the whole deal; otherwise the next roll would
        // repeat faces already used.
        _rollService->SetRolledDice(left ? std::span<const int>(*left) : std::span<const int>());
        return;
    }
    _turnData = TurnData();
    // No dealt sequence: an empty queue, so a roll is refused with
    // DealtDiceExhaustedError instead of inventing dice the server never dealt.
    if (device && device->RolledDice)
        _rollService->SetRolledDice(std::span<const int>(*device->RolledDice));
    else
        _rollService->SetRolledDice({});
}

void Gameboard::SaveTurnInProgress() const
{
    IGamesManager* games = FindGamesManager();
    if (!games || !_gameData || !_rollService) return;
    // The dice left are stored with the rolls because PlayedFromDeal joins the two to recognise
    // the deal.
    auto left = RecordModel::MakeArray<int32_t>();
    for (int face : _rollService->GetRolledDiceLeft()) left->push_back(face);
    games->UpdateCachedGameTurnDtos(
        RecordModel::Make<LocalDtos::GameTurnDto>(_gameData->GameId, _turnData.ToTurnDataDto(), std::move(left)));
}

void Gameboard::UpdateGameData(const GameDataUpdateEvent& evt)
{
    // The event reaches every open board's handler, so data of another game is ignored here.
    if (!evt.GameData || !_gameData || evt.GameData->GameId != _gameData->GameId) return;
    _gameData = evt.GameData;
    RequestCachedTurn(evt.UpdateContext);
}

// ---------------------------------------------------------------- turn actions

bool Gameboard::TryToRoll(bool skipContextualPromptsCheck)
{
    if (!_rollService || !_rulesService) return false;
    if (!skipContextualPromptsCheck)
        if (IContextualPrompts* prompts = FindService<IContextualPrompts>())
            if (prompts->CheckForRollingWithoutHoldingDice()) return true;

    // GetNextRoll runs before anything is stored, so when it throws for lack of dice the turn
    // stays as it was.
    _turnData.AddRollData(_rollService->GetNextRoll(_turnData.CurrentRoll()));
    _rollScores.Drop();
    // The sequence already counts the new roll. With a maximum of 3, rolls 1 to 3 leave this false
    // and the fourth sets it, which ends the bonus roll offer.
    _turnData.UsedBonusRoll = _turnData.CurrentRollSequence() > MaximumNumberOfRolls();
    DomainEvents::Raise(Events::NewDevicePlayerRollEvent::Instance());
    RaiseVuzezuvEvents();
    SaveTurnInProgress();
    return false;
}

void Gameboard::RaiseVuzezuvEvents() const
{
    if (!IsCurrentRollVuzezuv()) return;
    const Ptr<ClientGameState> state = DevicePlayerState();
    const int cell = state ? state->Cell(RollCategoryExtensions::CategoryToIndex(RollCategory::Vuzezuv))
                           : ClientGameState::UnscoredCell;
    // A negative cell is still unscored, so this is the first one; a positive cell was scored
    // before, so it is an extra. A cell of 0 was given up without points and raises neither event.
    if (cell < 0)
        DomainEvents::Raise(Events::FirstVuzezuvRolledEvent::Instance());
    else if (cell > 0)
        DomainEvents::Raise(Events::ExtraVuzezuvRolledEvent::Instance());
}

void Gameboard::ToggleDieHeld(int index)
{
    // False means no roll or no such die. Past this line the current roll exists and the index is
    // valid, which the event below relies on.
    if (!_turnData.ToggleDieHeld(index)) return;
    _rollScores.Drop();
    Events::DiceStateChangedEvent evt;
    evt.Index = index;
    evt.IsHeld = _turnData.CurrentRoll()->Varo[index].isHeld;
    evt.SkipTransition = false;
    DomainEvents::Raise(evt);
    SaveTurnInProgress();
}

void Gameboard::SetSelectedRollCategory(std::optional<RollCategory> value)
{
    // Picking the same category again raises no second event.
    if (value == _selectedRollCategory) return;
    _selectedRollCategory = value;
    // Set before the event so that listeners can already read it. A score of 0 is a real pending
    // score; only -1 means none.
    _pendingScore = value ? ScoreCurrentRollForCategory(*value) : DefaultPendingScoreValue;
    DomainEvents::Raise(SelectedGameboardCellChangedEvent{{}, _selectedRollCategory});
}

void Gameboard::ClearSelectedRollCategory()
{
    SetSelectedRollCategory(std::nullopt);
    // Also covers the case where nothing was selected and the call above returned early.
    _pendingScore = DefaultPendingScoreValue;
}

bool Gameboard::HasDevicePlayerPendingVuzezuvBonus(RollCategory rollCategory) const
{
    return HasRolled() && HasPlayedVuzezuv() && HasPendingScore() && _selectedRollCategory == rollCategory &&
           IsCurrentRollVuzezuv();
}

bool Gameboard::TrySubmitTurn(bool skipContextualPromptsCheck)
{
    // A second tap during a running submission is dropped, so one turn is not sent twice.
    if (IsSubmittingTurn()) return false;
    if (!_selectedRollCategory || !CurrentRoll()) {
        AlertEvent alert;
        alert.Message = GetLocalizedString(
            "TurnWithNoScore", "Tap on a score combination on the scoreboard before playing your dice",
            "This message is called when a user tries to submit their turn without playing any die.");
        DomainEvents::Raise(alert);
        return true;
    }
    const RollCategory category = *_selectedRollCategory;
    // Scored again from the current roll instead of taken from _pendingScore. The bonus is passed
    // separately and is not part of this score.
    const int score = ScoreCurrentRollForCategory(category);
    const int bonus = HasDevicePlayerPendingVuzezuvBonus(category) ? _rulesService->FiveOfAKindBonusValue() : 0;
    if (!skipContextualPromptsCheck)
        if (IContextualPrompts* prompts = FindService<IContextualPrompts>())
            if (prompts->CheckForSubmitTurnContextualPrompts()) return false;
    // The submitter may replace the turn through a refresh while it works;
    // hand it a copy that stays put.
    const TurnData turn = _turnData;
    // This local pointer keeps the submitter alive through the call, even if the board is disposed
    // meanwhile.
    const std::shared_ptr<ITurnSubmitter> submitter = _turnSubmitter;
    if (submitter) submitter->SubmitTurn(turn, category, score, bonus);
    return false;
}

void Gameboard::PlayTripleReplay()
{
    if (_turnSubmitter) _turnSubmitter->SubmitTripleReplay();
}

void Gameboard::ForfeitGame()
{
    if (!_gameData || IsGameOver()) return;
    // Raised before the submitter acts, so listeners hear of the forfeit ahead of its result.
    DomainEvents::Raise(Events::ForfeitGameEvent::Instance());
    if (_turnSubmitter) _turnSubmitter->SubmitForfeit();
}

void Gameboard::DMSRiskIt()
{
    // Only hides the prompt in the shared game data; the submitter is not involved.
    if (_gameData) _gameData->ShowFreshStartPrompt = false;
}

void Gameboard::FreshStartDMSGame()
{
    if (_turnSubmitter) _turnSubmitter->SubmitFreshStart();
}

// ---------------------------------------------------------------- roll limits

bool Gameboard::IsBonusRollAvailable() const
{
    if (GameType() == GameType::Local) return false;
    // With a maximum of 3, this becomes true after roll 3 and false again once roll 4 has set
    // UsedBonusRoll.
    return CurrentRollSequence() >= MaximumNumberOfRolls() && !_turnData.UsedBonusRoll;
}

bool Gameboard::IsTripleReplayAvailable() const
{
    // Offered only past the maximum, that is after the bonus roll: with a maximum of 3, from
    // sequence 4 on.
    if (GameType() == GameType::Local || CurrentRollSequence() <= MaximumNumberOfRolls()) return false;
    const Ptr<PlayerDto> device = DevicePlayer();
    const auto& status = device ? device->DoOverStatus : nullptr;
    return status && status->NumberRemainingInGame > 0 && status->NumberAvailable > 0;
}

bool Gameboard::CanRoll() const
{
    if (IsSubmittingTurn()) return false;
    // Local games get neither extra, so they stop at the maximum.
    return CurrentRollSequence() < MaximumNumberOfRolls() || IsBonusRollAvailable() || IsTripleReplayAvailable();
}

int Gameboard::GetReRollCostAmount() const
{
    if (CurrentRollSequence() < MaximumNumberOfRolls()) return 0;
    const Ptr<PlayerDto> device = DevicePlayer();
    // A bonus roll the player already holds for this game makes the extra roll free.
    if (device && device->GameBonusRollCount > 0) return 0;
    return _rulesService ? _rulesService->RerollCostAmount() : 0;
}

std::string Gameboard::GetReRollCostCommodity() const
{
    return _rulesService ? _rulesService->RerollCostCommodity() : std::string();
}

bool Gameboard::IsCurrentRollVuzezuv() const
{
    const RollData* roll = CurrentRoll();
    return roll && _rulesService && _rulesService->MatchesCombination(*roll, RollCategory::Vuzezuv);
}

// ---------------------------------------------------------------- developer operations

void Gameboard::RollVuzezuv(int value)
{
    if (!_rollService) return;
    // Parentheses matter: they build a count of equal faces, while braces would list the two
    // numbers. A negative count is raised to 0 before the cast, which would otherwise make it
    // huge.
    const std::vector<int> values(static_cast<std::size_t>(std::max(0, _rollService->NumberOfDiceToRoll())), value);
    RollCustomValues(values);
}

void Gameboard::RollCustomValues(std::span<const int> values)
{
    // Dice that the server did not deal exist only for developers; a release
    // build never injects them nor asks the server to skip its dice check.
    if constexpr (Dice::BuildSettings::ReleaseBuild) {
        (void)values;
        GameplayLog().Warn("Custom dice are not available in release builds.");
    } else {
        if (!_rollService) return;
        // Only prepares the faces; the dice change when TryToRoll asks for the next roll.
        _rollService->InjectNextRoll(values);
        if (_turnSubmitter) _turnSubmitter->DisableRollValidation();
    }
}

void Gameboard::ForceDownloadGame()
{
    // The empty callback drops the answer; the board takes new data through GameDataUpdateEvent
    // instead.
    if (IGamesManager* games = FindGamesManager(); games && _gameData)
        games->DownloadGame(_gameData->GameId, [](IGamesManager::ErrorPtr, IGamesManager::GameResponsePtr) {});
}

void Gameboard::LogGameStatus() const
{
    if (!_gameData) return;
    GameplayLog().Info("Game status: {0}\nIsPvpWagering: {1}\nGameId: {2}\nCreatedDate: {3}",
                       RecordModel::EnumToString(_gameData->GameStatus),
                       _gameData->GameType == GameType::PvPWagering ? "True" : "False", _gameData->GameId,
                       _gameData->CreatedDate.ToIsoString());
}

void Gameboard::LogGameInfo() const
{
    if (!_gameData) return;
    // Either seat may be empty, so a missing player or name is logged as an empty string.
    const auto id = [](const Ptr<PlayerDto>& p) { return p ? std::to_string(p->UserId) : std::string(); };
    const auto name = [](const Ptr<PlayerDto>& p) { return p && p->Name ? *p->Name : std::string(); };
    GameplayLog().Info("GameId: {0}\nPlayer1Id: {1}\nPlayer1Name: {2}\nPlayer2Id: {3}\nPlayer2Name: {4}",
                       _gameData->GameId, id(_gameData->Player1), name(_gameData->Player1), id(_gameData->Player2),
                       name(_gameData->Player2));
}

}  // namespace Zidavo::Client
