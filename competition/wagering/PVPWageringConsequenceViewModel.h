#pragma once
// PVPWageringConsequenceViewModel: the screen after every finished wagering
// game (the two-player screen leaves them to it): both players with their
// final scores, the result (won, lost, tied, declined), what the outcome pays
// in the tier's colours, and two buttons: "Rematch" ("Match Me Now" after the
// opponent declined: a new challenge against anyone) and "Continue". When its
// move-up animation ends it claims the game's reward from the reward inbox:
// silently for a win or a loss, with the wager animation when the bet comes
// back (a tie, or a challenge the opponent declined).
//
// It comes by itself on `GameOverEvent` for a game with a wagering tier; it
// can be left only once the move-up animation ended.
//
// PvpConsequenceAnimEventHandler passes the end of that animation back;
// PvpConsequenceMoveUpAnimation is the headless layout's animation: it
// answers "MoveUpTrigger" after its length by calling the handler.
//
// The rematch's flag goes off on every way out, a failed download of the
// opponent's challenge included. [dc:wagering-consequence-rematch-flag-cleared]
// Registered in the service registry and in `Views` once loaded. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/competition/WageringRecords.h"
#include "ui/framework/bindings/TriggerBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Zidavo::Common {
struct GameGetResponse;
struct PlayerDto;
}

namespace Zidavo::Client {

class Game;

class PVPWageringConsequenceViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PVPWageringConsequenceViewModel, KivoGUI::ViewModel)
public:
    static constexpr float MoveUpDelay = 0.5f;
    static void Describe(Engine::ClassBuilder<PVPWageringConsequenceViewModel>& c);
    // The loaded screen, or null.
    static PVPWageringConsequenceViewModel* Registered();

    void OnLoaded();
    void Refresh();
    void UpdateGameStatus();
    void Rematch();
    void OnCancel();
    void OnRematchConfirmed();
    void OnRematchCancelled();
    void OnMoveUpAnimationCompleted();
    void HandleDownloadGameError(const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);
    // The finished game shown (as the game-over handler sets it).
    void SetGame(std::shared_ptr<Game> game) { _game = std::move(game); }
    const std::shared_ptr<Game>& CurrentGame() const { return _game; }

    bool Won() const { return _won; }
    bool Tied() const { return _declined || _tied; }
    bool Lost() const { return _lost; }
    bool Declined() const { return _declined; }
    std::string RewardLabel() const;
    std::string PlayerName() const;
    std::string OpponentName() const;
    std::string PlayerScore() const;
    std::string OpponentScore() const;
    std::string ConfirmButtonText() const;
    std::string DeclineButtonText() const;
    bool CanRematch() const;
    bool IsRequestingRematch() const { return _isRequestingRematch; }
    void SetIsRequestingRematch(bool requesting);
    bool IsMovingUpAnimationCompleted() const { return _isMovingUpAnimationCompleted; }
    std::string DiamondReward() const { return OutcomeReward("ZizizevEdud"); }
    std::string StarsReward() const { return OutcomeReward("Stars"); }
    std::string BonusRollReward() const { return OutcomeReward("BonusRoll"); }
    std::string WagerCommodity() const;
    Engine::Value TierBanner() const;
    Engine::Value TierStroke() const;
    Engine::Value CommodityBg() const;
    Engine::Value SubmitButtonBackground() const;
    Engine::Value RewardIcon() const;
    Engine::Value CommodityIcon() const;
    Engine::Color TierColor() const;
    Engine::Color SubmitButtonColor() const;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnLateFrame() override;
    void OnWillTransitionOut() override;
    void HandleSegueComplete() override;
    void OnTeardown() override;

public:
    // The game's device player and opponent (none without a game).
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> PlayerInfo() const;
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> OpponentInfo() const;

private:
    Engine::Routine MoveUp();
    // At the move-up's end: the bet back (with its trigger) or the game's payout claimed.
    void ClaimTheGamesReward(const std::string& gameId);
    std::string OutcomeReward(const char* commodity) const;
    bool DeviceIsChallenger() const;
    Duvevoze::Zidavo::Common::PlayerDto* Device() const;
    Duvevoze::Zidavo::Common::PlayerDto* Opponent() const;

    std::shared_ptr<Game> _game;
    std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto> _tier;
    std::string _tierKey;
    bool _won = false, _lost = false, _declined = false, _tied = false;
    bool _isMovingUpAnimationCompleted = false;
    bool _isRequestingRematch = false;
    bool _registered = false;
    bool _refreshDue = false;
    Engine::RoutineHandle _moveUp;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

class PvpConsequenceAnimEventHandler : public Engine::Component {
    ENGINE_CLASS(PvpConsequenceAnimEventHandler, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<PvpConsequenceAnimEventHandler>& c);
    void MoveUpComplete();
    Engine::Ref<PVPWageringConsequenceViewModel> consequenceViewModel;
};

class PvpConsequenceMoveUpAnimation : public KivoGUI::TriggerBinding {
    ENGINE_CLASS(PvpConsequenceMoveUpAnimation, KivoGUI::TriggerBinding)
public:
    static void Describe(Engine::ClassBuilder<PvpConsequenceMoveUpAnimation>& c);
    Engine::Ref<PvpConsequenceAnimEventHandler> handler;

protected:
    void OnTriggerRaised(const Engine::Value& data) override;
};

void RegisterPVPWageringConsequenceTypes();

}  // namespace Zidavo::Client
