#pragma once
// The end-of-game screen of a one-to-one game: both players with their
// pictures, names, levels and totals, the defending-champion streak between
// them, what the opponent won, the claim of the game's event rewards, and the
// rematch (a new local game on the board of the current mode, or a new
// two-player game against the same opponent).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/consequence/GameConsequenceViewModel.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/rewards/EndGameRewardContext.h"

namespace Zidavo::Client {

class IndeterminateOperationPopup;

class PVPGameCompletedViewModel : public GameConsequenceViewModel {
    ENGINE_CLASS(PVPGameCompletedViewModel, GameConsequenceViewModel)
public:
    static void Describe(Engine::ClassBuilder<PVPGameCompletedViewModel>& c);
    PVPGameCompletedViewModel();
    ~PVPGameCompletedViewModel() override;

    virtual SpritePtr PlayerProfilePicture() const { return _playerProfilePicture; }
    virtual void SetPlayerProfilePicture(SpritePtr sprite);
    virtual SpritePtr PlayerVanityFrame() const { return _playerVanityFrame; }
    virtual void SetPlayerVanityFrame(SpritePtr sprite);
    SpritePtr OpponentProfilePicture() const { return _opponentProfilePicture; }
    void SetOpponentProfilePicture(SpritePtr sprite);
    SpritePtr OpponentVanityFrame() const { return _opponentVanityFrame; }
    void SetOpponentVanityFrame(SpritePtr sprite);

    virtual std::optional<std::string> PlayerName() const;
    std::optional<std::string> OpponentName() const;
    std::optional<std::string> OpponentNameWithPresence() const;
    int OpponentLevelInt() const;
    std::string OpponentLevel() const;
    SpritePtr OpponentPlayerBadge() const;
    virtual int TotalPlayerScore() const;
    virtual int TotalOpponentScore() const;
    int ScratchersRewardAmount() const;
    int OpponentRewardAmount() const;
    bool OpponentWonDiamonds() const;
    bool OpponentWonScratchers() const;
    bool OpponentWonRewards() const { return OpponentWonDiamonds() || OpponentWonScratchers(); }
    bool PlayerDefendingChamp() const;
    bool OpponentDefendingChamp() const;
    int PlayerDefendingChampStreak() const;
    SpritePtr DefendingChampTexture() const;
    bool IsRequestingRematch() const { return _isRequestingRematch; }

    // The reward of `playerId`: the winner's bonus, plus the reward per
    // Threshold points of the player's score. A Threshold of 0 or less has no
    // score share (the bonus still counts).
    int ComputeRewardAmount(int playerId) const;
    // Claims the game's event rewards for a signed-in user.
    void ApplyRewards();
    // Fetches the two players' head-to-head statistics afresh and announces
    // the defending-champion figures when they arrive. A fetch that brings
    // none clears them, unless `keepEarlier`: then the earlier ones stay.
    void FetchStatistics(bool keepEarlier = false);
    virtual void LoadImages();
    // The player's medium picture through the pictures port, handed to `handler`; none without an address.
    virtual void LoadPlayerProfilePicture(const Duvevoze::Zidavo::Common::PlayerDto& player,
                                          std::function<void(SpritePtr)> handler);
    virtual void Rematch();
    // The game changed under the screen: it leaves.
    void OnGameChanged();

    void SetEndGameReward(Ptr<Duvevoze::Common::EndGameRewardContext> reward) { _endGameReward = std::move(reward); }
    void SetPvpStatsData(Ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument> stats) { _pvpStatsData = std::move(stats); }
    // The two players' head-to-head statistics, once fetched (none before).
    const Ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>& PvpStatsData() const { return _pvpStatsData; }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

    Ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument> _pvpStatsData;
    Ptr<Duvevoze::Common::EndGameRewardContext> _endGameReward;
    SpritePtr _playerProfilePicture;
    SpritePtr _playerVanityFrame;
    SpritePtr _opponentProfilePicture;
    SpritePtr _opponentVanityFrame;
    bool _isRequestingRematch = false;

private:
    void SetIsRequestingRematch(bool value);
    void HandleCreatedGame(const IDiceNetworkRequestFactory::GameReply& reply);
    void HandleDownloadedGame(const IGamesManager::ErrorPtr& error, const IGamesManager::GameResponsePtr& response);
    void LocalRematch();

    std::unique_ptr<IndeterminateOperationPopup> _busy;
    // The picture the pictures port delivered, given back when replaced or at the end.
    SpritePtr _deliveredPicture;
};

}  // namespace Zidavo::Client
