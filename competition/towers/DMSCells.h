#pragma once
// The small cells of the Vuzo Vadevi ladder that other screens place in their
// lists, each bound to one record:
// - DMSLobbyMainMenuCellViewModel: the main menu's way to the ladder, titled
//   with the running season (the season manager's "Seasons").
// - DMSRewardCellViewModel: one defeated master of the player's history, with
//   the master's avatar and colours, the score and the rewards won.
// - DMSAwardCellViewModel: one tower in progress on the awards screen, its
//   streak and chest, and a button that opens the tower's screen.
//
//   cell.SetData(Engine::Value::BoxShared(defeatedMaster));   // another record's type clears it
//
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "records/competition/TowerRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class DMSLobbyMainMenuCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSLobbyMainMenuCellViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* FeatureName = "DmsSeasons";
    static void Describe(Engine::ClassBuilder<DMSLobbyMainMenuCellViewModel>& c);

    std::string SeasonsTournamentName() const;
    std::string SeasonsTournamentSubtitle() const;

protected:
    void OnActivated() override;

private:
    Engine::Subscription _onSeasons;
};

class DMSRewardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSRewardCellViewModel, KivoGUI::ViewModel)
public:
    using MasterPtr = std::shared_ptr<Duvevoze::Zidavo::Common::DefeatedMasterModel>;
    static void Describe(Engine::ClassBuilder<DMSRewardCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const MasterPtr& Data() const { return _data; }
    Engine::Value DiceMasterIcon() const;
    std::string DiceMasterName() const;
    std::string DiceMasterScore() const;
    std::string RewardString() const;
    // Top colour, then bottom.
    std::vector<Engine::Color> ProfileBackgroundGradient() const { return {_top, _bottom}; }
    const Engine::Color& DMSProfileStroke() const { return _stroke; }

private:
    MasterPtr _data;
    Engine::Value _icon;
    Engine::Color _stroke{0, 0, 0, 0}, _bottom{0, 0, 0, 0}, _top{0, 0, 0, 0};
    // A newer record outdates the avatar of an earlier one still on its way.
    uint64_t _load = 0;
};

class DMSAwardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSAwardCellViewModel, KivoGUI::ViewModel)
public:
    using TowerPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    static void Describe(Engine::ClassBuilder<DMSAwardCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const TowerPtr& Data() const { return _tower; }
    std::string TowerName() const;
    std::string SubStreakText() const;
    Engine::Value StreakChest() const;
    int32_t StreakChestRank() const;
    void OpenTower();

private:
    TowerPtr _tower;
};

void RegisterDMSCellTypes();

}  // namespace Zidavo::Client
