#pragma once
// The Rure Rarur menu's other two tabs. The leaderboard tab: the season's
// community figures, how to reach the Master tier, the two frames the season
// gives away (the Master tier's and the top players') with their names, the
// button to the ranked leaderboard and the play button. The prizes tab: the
// season's banner, the progress towards the next rank, the prizes of the rank
// held and of the next, one section per tier from the second to the Master
// tier, the Masters of the season and the time to the rank prizes.
//
// Both follow the manager's "SeasonsUpdated". A season too thin for a text
// (fewer than two tiers for the Master text, five for the prize sections, a
// tier without levels) gives the text without that part rather than reading
// past the lists. [dc:ranked-tabs-thin-seasons] Main thread.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "competition/ranked/RankedPlayManager.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/competition/RankedPlayRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class VizaDidavLeaderboardTabViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(VizaDidavLeaderboardTabViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* DefaultMasterRankName = "RankMaster";
    static void Describe(Engine::ClassBuilder<VizaDidavLeaderboardTabViewModel>& c);

    const RankedSeasonPtr& ActiveSeason() const { return _activeSeason; }
    std::string RankedCommunityProgress() const;
    std::string ReachMasterTier() const;
    const std::string& DuelMasterFrameName() const { return _duelMasterFrameName; }
    const std::string& DuelChampionFrameName() const { return _duelChampionFrameName; }
    const Engine::Value& DuelMasterFrame() const { return _duelMasterFrame; }
    const Engine::Value& ChampionFrame() const { return _championFrame; }
    bool FramesLoaded() const { return _framesLoaded; }
    void OpenRankedLeaderboard();
    void CreateRankedGameButtonPressed();
    void GetActiveSeason(const std::string& propertyName);

protected:
    void OnFirstFrame() override;
    void OnActivated() override;

private:
    Engine::Routine GetFrames();

    RankedSeasonPtr _activeSeason;
    bool _framesLoaded = false;
    std::string _duelMasterFrameName;
    std::string _duelChampionFrameName;
    Engine::Value _duelMasterFrame;
    Engine::Value _championFrame;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _frames;
};

class VizaDidavRewardsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(VizaDidavRewardsViewModel, KivoGUI::ViewModel)
public:
    using Rewards = RecordModel::Array<std::shared_ptr<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>>;
    static void Describe(Engine::ClassBuilder<VizaDidavRewardsViewModel>& c);

    const RankedSeasonPtr& ActiveSeason() const { return _activeSeason; }
    const Engine::Value& TopMarquee() const { return _topMarquee; }
    std::string MarqueeTitle() const;
    std::string MarqueeSubtitle() const;
    std::string MarqueeTimeRemainingString() const;
    Engine::Value RankIcon() const;
    Engine::Value NextRankIcon() const;
    float CurrentProgressToNextRank() const;
    std::string CurrentProgressToNextRankString() const;
    std::string WinsToNextRankString() const;
    bool IsMasterTierFinished() const;
    std::string CongratulationsMessage() const;
    std::string CurrentRankPrizeString() const;
    std::string NextRankPrizeString() const;
    bool ShowSilverTier() const { return ShowTier(2); }
    bool ShowGoldTier() const { return ShowTier(3); }
    bool ShowEmeraldTier() const { return ShowTier(4); }
    std::string SilverTierRewardsString() const { return TierRewardsString(1); }
    std::string GoldTierRewardsString() const { return TierRewardsString(2); }
    std::string EmeraldTierRewardsString() const { return TierRewardsString(3); }
    std::string MasterTierRewardsString() const { return TierRewardsString(4); }
    std::string PlayersReachedMasterString() const;
    std::string RankedPrizesAvailibleTimeString() const;
    void StartDiceDuel();
    void GetActiveSeason(const std::string& propertyName);
    std::string GenerateRewardsString(const Rewards& rewards) const;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    bool ShowTier(int below) const;
    std::string TierRewardsString(std::size_t tier) const;
    std::string LevelPrize(const std::optional<std::array<int, 2>>& place) const;

    RankedSeasonPtr _activeSeason;
    std::optional<std::array<int, 2>> _tierAndLevel;
    std::optional<std::array<int, 2>> _nextTierAndLevel;
    Engine::Color _mainTextColor = Engine::Color::White();
    Engine::Value _topMarquee;
    bool _registered = false;
    uint64_t _marqueeRequest = 0;
    Engine::Subscription _onManager;
};

void RegisterRankedMenuTabTypes();

}  // namespace Zidavo::Client
