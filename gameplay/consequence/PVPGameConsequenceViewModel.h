#pragma once
// The consequence screen of ordinary two-player games, the older end-of-game
// presentation: it follows GameOverEvent (the tutorial's instance follows
// TutorialGameOverEvent) and comes in unless the game has a screen of its own
// or the newer end-of-game overlay takes two-player games. It shows the
// scores, what the device player won, the level badge and the defending
// champion figures.

#include "core/events/DomainEvents.h"
#include "gameplay/consequence/PVPGameCompletedViewModel.h"
#include "gameplay/ports/OpponentImages.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

class PVPGameConsequenceViewModel : public PVPGameCompletedViewModel {
    ENGINE_CLASS(PVPGameConsequenceViewModel, PVPGameCompletedViewModel)
public:
    static void Describe(Engine::ClassBuilder<PVPGameConsequenceViewModel>& c);

    bool _isTutorialConsequence = false;  // set in the scene

    // When its scene has loaded ("OnLoaded"): follows the game-over events and the back control.
    virtual void OnLoaded();
    // Stores nothing: presents the stored game (after a game-over event stored it).
    void HandlerGameOver();
    bool ShouldSkipEogo() const;
    void TutorialEnd();
    void Close() { TransitionOut(false); }

    bool ShowBonusDiamondsBanner() const;
    bool DevicePlayerWonDiamonds() const { return _endGameReward && _endGameReward->EndGameReward > 0; }
    bool DevicePlayerWonScratchers() const { return ScratchersRewardAmount() > 0; }
    bool DevicePlayerWonExtraRewards() const;
    int ExtraRewardAmount() const;
    SpritePtr ExtraRewardRewardsSprite();
    bool DevicePlayerWonRewards() const
    {
        return DevicePlayerWonDiamonds() || DevicePlayerWonScratchers() || DevicePlayerWonExtraRewards();
    }
    int DevicePlayerRewardAmount() const { return _endGameReward ? _endGameReward->EndGameReward : 0; }
    int DevicePlayerLevelInt() const;
    std::string DevicePlayerLevel() const { return IntExtensions::GroupedString(DevicePlayerLevelInt()); }
    SpritePtr DevicePlayerBadge() const;
    bool RcGiftCompleteShowed() const;
    void SetRcGiftCompleteShowed(bool value) { _rcGiftCompleteShowed = value; }
    bool RcGiftCompleteShowing() const { return _rcGiftCompleteShowing; }
    void SetRcGiftCompleteShowing(bool value) { _rcGiftCompleteShowing = value; }

    void HandleSegueComplete() override;
    // The device player's pictures, then the opponent's defaults, replaced by
    // the opponent's own picture and frame as they arrive (an answer for an
    // earlier game is dropped).
    void LoadImages() override;

private:
    SpritePtr _mazeCurrencyIcon;
    OpponentImages _opponentImages;
    bool _hasLoadedMazeAssets = false;
    bool _rcGiftCompleteShowed = false;
    bool _rcGiftCompleteShowing = false;
    bool _loaded = false;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
    // The gifting screens' flags, followed once the hand-over exists.
    Engine::Subscription _onGiftComplete;
    void FollowGiftComplete();
};

}  // namespace Zidavo::Client
