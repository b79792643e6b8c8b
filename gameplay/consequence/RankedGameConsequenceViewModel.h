#pragma once
// The consequence screen of ranked games: the rank emblems of both players and
// of the device player's next rank, the progress towards it, and what each
// side takes away (the winner's prize, or on a tie each player's ante back).

#include <vector>

#include "core/events/DomainEvents.h"
#include "gameplay/consequence/PVPGameCompletedViewModel.h"
#include "gameplay/ports/OpponentImages.h"

namespace Zidavo::Client {

class IRankedStanding;

class RankedGameConsequenceViewModel : public PVPGameCompletedViewModel {
    ENGINE_CLASS(RankedGameConsequenceViewModel, PVPGameCompletedViewModel)
public:
    static void Describe(Engine::ClassBuilder<RankedGameConsequenceViewModel>& c);

    // When its scene has loaded ("OnLoaded"): follows the game-over event and the back control.
    virtual void OnLoaded();
    // Computes the three emblems and notifies every property.
    void Initialize();
    void HandleRankedPlayManagerPropertyChange(const std::string& name);

    SpritePtr PlayerRank() const { return _playerRank; }
    SpritePtr OpponentRank() const { return _opponentRank; }
    SpritePtr NextRank() const { return _nextRank; }
    std::string RankProgress() const;
    float RankProgressPercentage() const;
    std::string WinRewardLeftSide() const;
    std::string WinRewardRightSide() const;
    bool DevicePlayerWonOrTied() const { return DevicePlayerWonGame() || IsTiedGame(); }
    bool DevicePlayerLostOrTied() const { return DevicePlayerLostGame() || IsTiedGame(); }

    // The ranked play button: once ranked play's menu is loaded the screen
    // leaves and the menu comes on top.
    void EnterVizaDidav();
    void HandleSegueComplete() override;
    void LoadImages() override;

protected:
    void OnFirstFrame() override;

private:
    IRankedStanding* Standing();
    std::string PrizeOf(const Ptr<PlayerDto>& side) const;

    IRankedStanding* _rankedPlayManager = nullptr;
    SpritePtr _playerRank;
    SpritePtr _opponentRank;
    SpritePtr _nextRank;
    bool _loaded = false;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
    Engine::Subscription _onRankedPlay;
    OpponentImages _opponentImages;
};

}  // namespace Zidavo::Client
