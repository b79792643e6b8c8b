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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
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

    DMSPrePostViewModel();
    ~DMSPrePostViewModel() override;

    using KivoGUI::ViewModel::SetData;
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

    // --- the buttons -----------------------------------------------------------
    void Back();
    void PreContinue();
    void PostContinue();
    void RequestDmsFreshStart();
    void RequestWatchVideo();
    void ResetDmsGame();
    void PayAhead();
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    void FreshStart(bool video);
    void Close();

    std::optional<DMSPrePostDto> _data;
    bool _payAheadPressed = false;
    bool _registered = false;
    std::unique_ptr<IndeterminateOperationPopup> _busy;
    std::shared_ptr<PortsRegistration> _ports;
    Duvevoze::Client::Services::DomainEventSubscription _onAds;
};

void RegisterDMSPrePostTypes();

}  // namespace Zidavo::Client
