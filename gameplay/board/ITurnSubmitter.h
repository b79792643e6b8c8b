#pragma once

#include <memory>

#include "core/events/DomainEvents.h"
#include "gameplay/board/GameData.h"
#include "gameplay/rules/TurnData.h"
#include "gameplay/support/AlertEvent.h"

namespace Zidavo::Client {

// Everything that ends or changes a turn on the side where the game lives
// (the server, the tower endpoints or the device). The board is the only
// caller; it owns its submitter and disposes it with itself.
class ITurnSubmitter {
public:
    virtual ~ITurnSubmitter() = default;

    // True from the start of a submission until its reply has been handled.
    virtual bool IsSubmittingTurn() const = 0;
    // `score` is the category's points under the rules; `vuzezuvBonus` the
    // extra five-of-a-kind bonus of this turn (50 or 0).
    virtual void SubmitTurn(const TurnData& turnData, RollCategory rollCategory, int score, int vuzezuvBonus) = 0;
    virtual void SubmitForfeit() = 0;
    virtual void SubmitTripleReplay() = 0;
    virtual void SubmitFreshStart() = 0;
    // The next submitted turn tells the server not to validate its dice
    // against the dealt sequence (developer dice).
    virtual void DisableRollValidation() = 0;
    virtual void Dispose() = 0;
};

// The shared base: the submitting flag with its start and end events, the
// roll-validation switch and following the game's data updates.
class AbstractTurnSubmitter : public ITurnSubmitter {
public:
    ~AbstractTurnSubmitter() override;

    bool IsSubmittingTurn() const override { return _isSubmittingTurn; }
    void SubmitFreshStart() override {}
    void DisableRollValidation() override { RollValidationDisabled = true; }
    void Dispose() override;

    const std::shared_ptr<Zidavo::Client::GameData>& GameData() const { return _gameData; }
    bool RollValidationDisabled = false;

    // The "are you sure" alert before a forfeit, texts and buttons set; the
    // caller adds what accepting and dismissing it do (also the legacy board's forfeit).
    static AlertEvent ForfeitConfirmAlert();

protected:
    // Registers for the game's data updates when `gameData` is present.
    explicit AbstractTurnSubmitter(std::shared_ptr<Zidavo::Client::GameData> gameData);

    // The only way to change the flag: a change to true raises
    // TurnSubmitStartEvent, a change to false TurnSubmitEndEvent; writing the
    // value it already has does nothing.
    void SetCurrentlySubmittingTurn(bool value);
    void SetGameData(std::shared_ptr<Zidavo::Client::GameData> gameData) { _gameData = std::move(gameData); }

    // Raises PlayedTurnEvent for the device player from the current game data.
    void RaisePlayedTurnEvent(const std::string& gameId, RollCategory category, int score, int vuzezuvBonus) const;

private:
    void UpdateGameData(const GameDataUpdateEvent& evt);

    std::shared_ptr<Zidavo::Client::GameData> _gameData;
    bool _isSubmittingTurn = false;
    Duvevoze::Client::Services::DomainEventSubscription _gameDataUpdated;
};

// The submitter of game types that are not tracked anywhere (Unknown,
// Tutorial, LuckyDice): each request raises one start and one end event and
// changes nothing. One instance serves every such board and survives Dispose.
class DefaultTurnSubmitter final : public AbstractTurnSubmitter {
public:
    DefaultTurnSubmitter() : AbstractTurnSubmitter(nullptr) {}

    bool IsSubmittingTurn() const override { return false; }
    void SubmitTurn(const TurnData&, RollCategory, int, int) override { Pulse(); }
    void SubmitForfeit() override { Pulse(); }
    void SubmitTripleReplay() override { Pulse(); }

private:
    void Pulse()
    {
        SetCurrentlySubmittingTurn(true);
        SetCurrentlySubmittingTurn(false);
    }
};

}  // namespace Zidavo::Client
