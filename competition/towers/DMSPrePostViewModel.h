#pragma once
// DMSPrePostViewModel: the overlay that frames a master challenge. Before the
// first turn it shows the master and the prize ("Go"); after the last it
// tells the result and walks a win through the beaten master, the cleared
// tier and the completed tower, or offers a fresh start (paid, or by a
// rewarded video) or a reset after a loss. The tower screen also shows the
// streak and the offer to skip the wait with it.
//
//   overlay.SetData(DMSPrePostDto{game, DisplayState::Pre, master, tier, tower});
//   stack.Push(&overlay, /*isIsolated=*/true, /*allowBack=*/false);
//
// It stores itself in the registry when its view has loaded and installs the
// board's `IDmsEndOfGame`, through which a finished tower game comes to it.
// Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Math.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class IndeterminateOperationPopup;
class PortsRegistration;

class DMSPrePostViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSPrePostViewModel, KivoGUI::ViewModel)
public:
    enum class DisplayState {
        None = -3, StreakInfo = -2, SkipWaitTime = -1, Pre = 0, PostLoss = 1, PostWinMaster = 2, PostWinTier = 3, PostWinTower = 4
    };
    using TowerPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    using GamePtr = std::shared_ptr<Duvevoze::Zidavo::Common::GameModel>;

    // The data of one showing.
    struct DMSPrePostDto {
        GamePtr gameModel;
        DisplayState state = DisplayState::None;
        std::shared_ptr<Duvevoze::Zidavo::Common::MasterChallengeModel> master;
        std::shared_ptr<Duvevoze::Zidavo::Common::TierModel> tier;
        // Setting the tower records the streak it entered with.
        void SetTower(TowerPtr value);
        const TowerPtr& Tower() const { return _tower; }
        int32_t EntryStreak() const { return _entryStreak; }
        void ClearDisplayState() { state = DisplayState::None; }

    private:
        TowerPtr _tower;
        int32_t _entryStreak = 0;
    };
    // The data at the tower's position.
    static DMSPrePostDto DataAtPosition(DisplayState state, const TowerPtr& tower, GamePtr game);

    static void Describe(Engine::ClassBuilder<DMSPrePostViewModel>& c);
    static void DescribeFigures(Engine::ClassBuilder<DMSPrePostViewModel>& c);

    DMSPrePostViewModel();
    ~DMSPrePostViewModel() override;

    // A boxed DMSPrePostDto shows it; data of another type is ignored.
    void SetData(const Engine::Value& data) override;
    void SetData(DMSPrePostDto data);
    const std::optional<DMSPrePostDto>& Data() const { return _data; }
    // The data held, to change in place (no trigger, no notice); none without data.
    DMSPrePostDto* HeldData() { return _data ? &*_data : nullptr; }
    DisplayState GetDisplayState() const { return _data ? _data->state : DisplayState::None; }
    bool IsModal() const override { return true; }

    // --- derived values ------------------------------------------------------
    int32_t StreakLength() const;
    bool IsTierComplete() const;
    bool IsTowerComplete() const;
    bool FreshStartAvailable() const;
    bool PlayerWon() const;
    bool IsTie() const;
    std::string StreakText() const;
    std::string BotName() const;
    std::string BotNameWon() const;
    std::string PlayerScore() const;
    std::optional<int32_t> BotScore() const;
    std::string TierName() const;
    std::string RewardText() const;
    std::string FreshStartCost() const;
    std::string PayAheadText() const;
    bool WatchVideo() const;

    // --- the streak, its chest and the timed chest rewards (DMSPrePostRewards.cpp)
    std::string ZeroStreakText() const;
    std::string StreakPrizeBannerText() const;
    int32_t ChestIndex() const;
    int32_t RewardCycle() const;
    bool LostWithStreak() const;
    bool ShowStreakLostChest() const { return GetDisplayState() == DisplayState::PostLoss; }
    Engine::Value StreakPrizeBannerTexture() const { return WholeChest(ChestIndex()); }
    Engine::Value ChestBottom() const { return ChestSprite(_streakChestBottomSprites, ChestIndex()); }
    Engine::Value ChestLid() const { return ChestSprite(_streakChestLidSprites, ChestIndex()); }
    Engine::Value LostStreakPrizeBannerTexture() const { return WholeChest(0); }
    // The commodity key of the reward in slot `index` of the streak's chest.
    std::optional<std::string> GetCommodityKeyForDynamicReward(int index) const;
    std::string DynamicRewardKey(int index) const;
    // The quantity of slot `rewardIndex`'s commodity in the streak's chest of the schedule at `tier`.
    std::string GetStreakReward(int rewardIndex, int tier) const;
    // Whole days from the tower's start to the end of the schedule at `tier`; -1 when unknown.
    int32_t GetDaysInEachTier(int tier) const;
    std::string DaysTier(int tier) const;

    // --- names, flags and prizes (DMSPrePostRewards.cpp) ------------------------
    std::string PlayerName() const;
    std::string TierNamePrize() const;
    bool IsCompletedTier() const { return GetDisplayState() == DisplayState::PostWinTier; }
    bool ShowWinLossInfoPanel() const;
    bool ShowPrePost() const;
    bool ShowFreshStartText() const { return !IsTie() && FreshStartAvailable(); }
    std::vector<std::string> VanityItemRewards() const;
    bool TierPrizeBoxAvailable() const;

    // --- pictures (DMSPrePostRewards.cpp) ---------------------------------------
    const Engine::Value& PlayerTexture() const { return _playerTexture; }
    const Engine::Value& PlayerFrameTexture() const { return _playerFrameTexture; }
    const Engine::Value& BotIconTexture() const { return _botIconTexture; }
    const Engine::Value& BotEmoticonTexture() const { return _botEmoticonTexture; }
    bool IsLoadingBotEmoticon() const { return _loadingEmoticon; }
    const Engine::Value& TierTexture() const { return _tierTexture; }
    int32_t Level() const { return _level; }
    const Engine::Value& PlayerLevelBadge() const { return _levelBadge; }
    Engine::Color BadgeTitleColor() const { return _badgeTitleColor; }
    Engine::Value HeaderTitle() const;
    Engine::Value ProfileBackgroundGradient() const;
    Engine::Color DMSProfileStroke() const { return _strokeColor; }

    // Set in the editor: the streak chests by rank (index 0 is also a lost streak's chest).
    std::vector<Engine::Value> _streakChestSprites, _streakChestBottomSprites, _streakChestLidSprites;

    // --- the buttons -----------------------------------------------------------
    void Back();
    void PreContinue();
    void PostContinue();
    void RequestDmsFreshStart();
    void RequestWatchVideo();
    void ResetDmsGame();
    void PayAhead();
    void OnFreshStartViewFinished();
    void OnLoaded();
    // Images, names and colours of the data shown (when active, with a tier).
    void Refresh();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void OnTeardown() override;

    // The picture at the address (none when it cannot be had); the texture manager's by default.
    virtual void FetchPicture(const std::string& url, std::function<void(Engine::Value)> done);

private:
    void FreshStart(bool video);
    void Close();
    void OnHardwareBack();
    void LoadPlayerFrame();
    static Engine::Value ChestSprite(const std::vector<Engine::Value>& sprites, int index);
    // The editor's chest of the rank; the shared tower chests when the editor gave none.
    Engine::Value WholeChest(int rank) const;
    const Duvevoze::Zidavo::Common::TimedChestRewardModel* ScheduleAt(int tier) const;

    Engine::Value _playerTexture, _playerFrameTexture, _botIconTexture, _botEmoticonTexture, _tierTexture, _levelBadge;
    bool _loadingEmoticon = false;
    int32_t _level = 1;
    Engine::Color _badgeTitleColor{};
    Engine::Color _strokeColor{0, 0, 0, 0}, _bottomColor{0, 0, 0, 0}, _topColor{0, 0, 0, 0};
    uint64_t _pictures = 0;  // each refresh's pictures answer only that refresh
    Duvevoze::Client::Services::DomainEventSubscription _onBack;

    std::optional<DMSPrePostDto> _data;
    bool _payAheadPressed = false;
    // Modal while shown: raised on its first frame and each later showing,
    // ended only when it was raised.
    bool _started = false;
    bool _modalRaised = false;
    void RaiseModalActive(bool active);
    bool _registered = false;
    std::unique_ptr<IndeterminateOperationPopup> _busy;
    std::shared_ptr<PortsRegistration> _ports;
    Duvevoze::Client::Services::DomainEventSubscription _onAds;
};

void RegisterDMSPrePostTypes();

}  // namespace Zidavo::Client
