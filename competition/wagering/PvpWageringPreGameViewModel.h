#pragma once
// PvpWageringPreGameViewModel: the six seconds before a wagering game that
// was just created or accepted: both players, the tier's art and what the
// winner gets. It closes by itself. The game is the wagering manager's game
// in focus (set before the screen is pushed).
//
// It takes itself off the stack when its time is up, whatever screen came
// over it meanwhile. [dc:wagering-pregame-removes-itself]
//
// Registered in the service registry and in `Views` once loaded. Main thread.
#include <memory>
#include <string>

#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Math.h"
#include "engine/Value.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class Game;

class PvpWageringPreGameViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PvpWageringPreGameViewModel, KivoGUI::ViewModel)
public:
    static constexpr int ShowScreenDuration = 6;
    static void Describe(Engine::ClassBuilder<PvpWageringPreGameViewModel>& c);
    // The loaded screen, or null.
    static PvpWageringPreGameViewModel* Registered();

    void Refresh();
    // Each player's die: the plain one, then the thumbnail of the equipped dice once it arrives.
    void UpdatePlayerDice();
    void UpdateOpponentDice();
    void Exit();
    void OnLoaded();

    std::string PlayerName() const;
    std::string OpponentName() const;
    std::string DiamondReward() const { return WinnerReward("ZizizevEdud"); }
    std::string StarsReward() const { return WinnerReward("Stars"); }
    std::string BonusRollReward() const { return WinnerReward("BonusRoll"); }
    std::string WagerCommodity() const;
    std::string RewardLabel() const;
    std::string RollText() const;
    std::string TierName() const;
    Engine::Value TierTrim() const;
    Engine::Value TierBanner() const;
    Engine::Value TierStroke() const;
    Engine::Value RewardIcon() const;
    Engine::Value Background() const;
    Engine::Color TierColor() const;
    const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& PlayerInfo() const { return _playerInfo; }
    const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& OpponentInfo() const { return _opponentInfo; }
    const Engine::Value& PlayerDice() const { return _playerDice; }
    const Engine::Value& OpponentDice() const { return _opponentDice; }

protected:
    void OnWillTransitionIn() override;
    void OnTeardown() override;

private:
    static Engine::Routine CloseLater(Engine::Ref<PvpWageringPreGameViewModel> screen, int showing);
    std::string WinnerReward(const char* commodity) const;
    // The player's die: the default die until the thumbnail of the equipped one arrives.
    void UpdateDice(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player, Engine::Value PvpWageringPreGameViewModel::*slot,
                    const char* name);

    std::shared_ptr<Game> _game;
    std::string _tierKey;
    bool _registered = false;
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> _playerInfo, _opponentInfo;
    Engine::Value _playerDice, _opponentDice;
    int _showing = 0;  // each time it comes in; a closing routine of an earlier one does nothing
};

void RegisterPvpWageringPreGameTypes();

}  // namespace Zidavo::Client
