#pragma once
// The cells of the tree-climb lobbies' column: the record behind one cell
// (`TreeClimbLobbyCellModel`: a milestone, the goal or the padding at the
// bottom) and its view (`TreeClimbLobbyCellViewModel`: the flags the view
// shows, the reward's picture and texts, and the tap that opens the reward's
// details). Both lobbies make the records; the lobby's cell collection (or,
// in the second lobby, the cell holder) hands each view its record:
//
//   auto cell = std::make_shared<TreeClimbLobbyCellModel>(TreeClimbLobbyCellModel::CellType::FixedMilestone, 5);
//   cell->FixedReward = manager.GetFixedRewardByScore(5);
//   view.SetData(Engine::Value(cell));   // a std::shared_ptr<TreeClimbLobbyCellModel>
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/scroll/ScrollHelpers.h"

namespace Zidavo::Client {

class TreeClimbStaticData;

struct TreeClimbLobbyCellModel : ScrollableLobbyCellModel {
    enum class CellType { FixedMilestone = 0, EndGoal = 1, Me = 2, Padding = 3, TimedMilestone = 4 };

    CellType Type = CellType::FixedMilestone;
    // Copied by the lobbies, never set by them.
    Engine::Value Ornament;
    Engine::Color OrnamentColor{};
    // The rewards whose Score is the cell's (none when the cell has none).
    TreeClimbFixedRewardPtr FixedReward;
    TreeClimbTimedRewardPtr TimedReward;

    TreeClimbLobbyCellModel() = default;
    TreeClimbLobbyCellModel(CellType type, int score) : Type(type) { Score = score; }

    bool IsMilestone() const { return Type == CellType::FixedMilestone || Type == CellType::TimedMilestone; }
};

class TreeClimbLobbyCellViewModel : public ScrollableLobbyCellViewModel {
    ENGINE_CLASS(TreeClimbLobbyCellViewModel, ScrollableLobbyCellViewModel)
public:
    using Model = TreeClimbLobbyCellModel;
    using CellType = TreeClimbLobbyCellModel::CellType;
    // Where the vanity-dice reward screen stores itself in Views.
    static constexpr const char* VanityDiceRewardViewName = "TreeClimbVanityDiceRewardInfosViewModel";

    static void Describe(Engine::ClassBuilder<TreeClimbLobbyCellViewModel>& c);

    // Takes a std::shared_ptr<TreeClimbLobbyCellModel>; any other value
    // leaves the cell without a record.
    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<TreeClimbLobbyCellModel>& Data() const { return _data; }

    int Index() const override { return _data ? _data->Index : 0; }
    bool IsMe() const override { return false; }

    bool IsMilestone() const { return _data && _data->IsMilestone(); }
    bool IsPadding() const { return Is(CellType::Padding); }
    bool IsEndGoal() const { return Is(CellType::EndGoal); }
    bool IsFixedMilestone() const { return Is(CellType::FixedMilestone); }
    bool IsTimedMilestone() const { return Is(CellType::TimedMilestone); }
    bool IsGlowing() const;
    bool IsRewardGranted() const;
    bool IsTimedRewardPadding() const;
    bool IsDataReady() const { return static_cast<bool>(_data); }
    int ScoreInt() const { return _data ? _data->Score : 0; }
    std::string Score() const;
    bool AnchorLeft() const { return _data && _data->AnchorLeft; }
    float CaretPosition() const { return _data ? _data->CaretPosition : 0.0f; }
    Engine::Color OrnamentColor() const { return _data ? _data->OrnamentColor : Engine::Color{}; }
    const std::string& PointsText() const { return _pointsText; }
    const std::string& RewardText() const { return _rewardText; }
    const Engine::Value& RewardSprite() const { return _rewardSprite; }
    // Hours (all of them), minutes and seconds a timed milestone's reward
    // has left; empty for any other cell.
    std::string TimedRewardTimeLeft() const;
    bool IsLobbyClimbing() const { return _isLobbyClimbing; }

    // How opening the details went: shown (the climb's pause waits for the
    // screen to close), no screen to show them, or the screen still
    // transitioning (out, after its last closing) and refusing to come back.
    enum class InfosOpening { Shown, NoScreen, Busy };
    // Opens the reward's details (the vanity-dice screen for a vanity die).
    InfosOpening OpenMilestoneInfos();
    // True when a details screen shows the cell's reward.
    bool ShowMilestoneInfos() { return OpenMilestoneInfos() == InfosOpening::Shown; }
    // The tap: nothing while the lobby climbs.
    void TapShowMilestoneInfos();
    void RaiseDataReadyPropertyChanged();
    // 1500 gives "1.5k", 20000 "20k", 250 "250".
    static std::string FormatQuantity(float quantity);
    void LoadRewardIcon(const std::string& commodityKey);
    void LoadItem(const std::string& commodityKey);

protected:
    void OnTeardown() override;

private:
    bool Is(CellType type) const { return _data && _data->Type == type; }
    void SetUpReward();

    TreeClimbStaticData* StaticData() const;
    TreeClimbManager* Manager() const;

    Engine::Ref<TreeClimbStaticData> _tcStaticData;
    std::shared_ptr<TreeClimbLobbyCellModel> _data;
    std::string _pointsText;
    std::string _rewardText;
    Engine::Value _rewardSprite;
    Engine::Ref<TreeClimbManager> _tcManager;
    bool _isLobbyClimbing = false;
    // The maze art's coin icon, once asked for and answered.
    std::optional<Engine::Value> _mazeCurrencyIcon;
    bool _mazeAssetsAsked = false;
    Engine::Subscription _onManager;
    // A picture arriving for an earlier record is dropped.
    uint64_t _binding = 0;
};

// The cells' classes created by name.
void RegisterTreeClimbLobbyCellTypes();

}  // namespace Zidavo::Client
