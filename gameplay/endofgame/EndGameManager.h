#pragma once
// The long-lived owner of the end-of-game overlay's game: the finished game
// and its two players, the reward cards it earned, the claim of its reward,
// the rematch, and two developer switches (which game types use the overlay,
// and one card or several).
//
// A registered singleton behind the feature "EndOfGameOverlay": it exists
// only while that feature is on, so callers test the feature before they ask
// for it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "engine/Routine.h"
#include "gameplay/board/GameType.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/rules/GameRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class DmsGameData;

// What the end-of-game overlay needs of the events service's reward inbox.
// The events service registers itself under this interface; until it does,
// every game counts as unclaimed, a refresh completes at once and a claim
// does nothing.
class IEndOfGameRewardInbox {
public:
    virtual ~IEndOfGameRewardInbox() = default;
    virtual bool IsUnclaimedGame(const std::string& gameId) const = 0;
    // Refreshes the inbox, then claims the reward mapped to the game.
    virtual void ClaimRewardsForGameId(const std::string& gameId) = 0;
    virtual void UpdateRewards(std::function<void()> onComplete) = 0;
};

class EndGameManager : public PropertyNotifyingComponent, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(EndGameManager, PropertyNotifyingComponent)
public:
    static void Describe(Engine::ClassBuilder<EndGameManager>& c);
    using CardList = std::vector<std::shared_ptr<RewardCardData>>;

    Ptr<GameDto> FinishedGame;
    Ptr<PlayerDto> DevicePlayer;
    Ptr<PlayerDto> OpponentPlayer;
    std::map<GameType, bool> NewEogoFeatureActivation;
    bool IsMultiCardDisplay = false;

    // The cards in presentation order (the summary card apart).
    const CardList& RewardCardsData() const { return _rewardCardsData; }
    const std::shared_ptr<RewardCardData>& SummaryCardData() const { return _summaryCardData; }
    // Player2 of the finished game has user id -1.
    bool IsLocalGame() const;
    // True with no finished game or no reward inbox yet; otherwise the inbox
    // still holds the game's end-of-game reward.
    bool IsGameUnclaimed() const;
    // True while the game is unclaimed, and also once the claim that this
    // presentation started (ApplyRewards, as the overlay opened) has taken
    // it: the presentation then shows that reward coming in. A game whose
    // reward was claimed before, as at a second open, is not. [dc:eog-presents-own-claim]
    bool IsPresentingUnclaimedReward() const;
    bool IsRequestingRematch() const { return _isRequestingRematch; }

    bool IsNewEogoActive(GameType gameType) const;
    void HandleGameOver(Ptr<GameDto> game);
    void HandlePvpRewards(const Duvevoze::Zidavo::Common::EndGameRewardsDto* rewardDto);
    void HandleDmsRewards(const Duvevoze::Zidavo::Common::TowerInfoModel* towerModel);
    void ApplyRewards();
    void LocalRematch();
    void PvpRematch();
    // Opens the card screen once the scratchers' version switch is known
    // (the prize view starts the same routine).
    void OpenScratchersOverlay();
    Engine::Routine OpenScratchersAfterFeaturesHaveLoaded();

    void ToggleNewEogo(const std::string& gameTypeString);
    void ToggleMultiCardDisplay();
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void HandleCreatePvpGame(const IDiceNetworkRequestFactory::GameReply& response);
    void HandleDownloadGame(const IGamesManager::ErrorPtr& error, const IGamesManager::GameResponsePtr& response);
    IEndOfGameRewardInbox* Inbox() const;

    bool _isRequestingRematch = false;
    // ApplyRewards found the finished game unclaimed and claimed it.
    bool _claimedByPresentation = false;
    EndOfGameRewardFactory* _rewardFactory = nullptr;
    CardList _rewardCardsData;
    std::shared_ptr<RewardCardData> _summaryCardData;
};

// Registers the manager (with its feature gate) for the start-up's singletons.
void RegisterEndOfGameTypes();

}  // namespace Zidavo::Client
