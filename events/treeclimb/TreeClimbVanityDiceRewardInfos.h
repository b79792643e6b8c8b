#pragma once
// The popup of a tree-climb reward that is a vanity dice set: the grand
// prize of the tree, or a fixed or time-limited milestone whose commodity is
// a die. It shows the set's name, rarity and six faces, the player's progress
// towards the score that unlocks it, an unlock or congratulation text, a
// header naming the kind of reward and, for a time-limited reward not yet
// reached, the time left until it expires.
//
//   popup.SetFixedRewardData(*reward, manager.CurrentScore());
//   stack.Push(&popup, /*isIsolated=*/true, /*allowBack=*/true);
//
// Stores itself in Views as `ViewName` on its scene's load. The faces are
// the commodity art's own sprites: the popup never alters them (the classic
// set is the app's shared default), it only lets go of its reference.
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "engine/Routine.h"
#include "engine/ui/controls/Assets.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "records/economy/InventoryRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TreeClimbVanityDiceRewardInfosViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbVanityDiceRewardInfosViewModel, KivoGUI::ViewModel)
public:
    using Sprite = std::shared_ptr<Engine::UI::Sprite>;
    using Sprites = std::vector<Sprite>;
    static constexpr const char* ViewName = "TreeClimbVanityDiceRewardInfosViewModel";
    // Unselected faces 1 to 6, then selected faces 1 to 6.
    static constexpr std::size_t FaceSlots = 12;
    static void Describe(Engine::ClassBuilder<TreeClimbVanityDiceRewardInfosViewModel>& c);

    TreeClimbVanityDiceRewardInfosViewModel();

    void SetGrandPrizeRewardData(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbDto& tree);
    void SetFixedRewardData(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbFixedRewardDto& reward, int32_t currentScore);
    void SetTimedRewardData(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto& reward, int32_t currentScore);
    // Pops the popup when it is on top and tells the tree climb it closed.
    void HidePopup();
    // Stores the popup in Views (its scene's load).
    void OnLoaded();

    TreeClimbRewardType Type() const { return _type; }
    const Ptr<Duvevoze::Common::LineItemAdjustmentDto>& Reward() const { return _reward; }
    std::string HeaderTitle() const;
    std::string DiceName() const;
    int32_t Rarity() const;
    std::string UnlockText() const;
    float TreeClimbScoreProgress() const;
    std::string TreeClimbProgressFormatted() const;
    bool TreeClimbCompleted() const { return _isRewardGranted; }
    // Faces 1 to 6 (entries 0 to 5); none before the faces are loaded.
    Sprite Face(int index) const;
    bool ShowFaces() const { return _showFaces; }
    bool ShowTimeLeft() const { return _type == TreeClimbRewardType::Timed && !_isRewardGranted; }
    const std::string& TimeLeftText() const { return _timeLeftTxt; }
    // The face loading waits for the popup's next activation.
    bool IsFaceLoadDeferred() const { return _loadFacesWhenActive; }

protected:
    void OnActivated() override;
    void OnWillTransitionOut() override;

private:
    void SetRewardData(TreeClimbRewardType type, const Ptr<Duvevoze::Common::LineItemAdjustmentDto>& reward,
                       bool granted, int32_t unlockScore, int32_t currentScore);
    void LoadFacesNowOrLater();
    void LoadRewardDice();
    void ForgetReward();

    TreeClimbRewardType _type = TreeClimbRewardType::Invalid;
    Ptr<Duvevoze::Common::LineItemAdjustmentDto> _reward;
    bool _isRewardGranted = false;
    int32_t _unlockScore = 0;
    Sprites _faces;
    int32_t _currentScore = 0;
    bool _loadFacesWhenActive = false;
    std::string _timeLeftTxt;
    Ptr<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto> _currentTimedReward;
    bool _showFaces = false;
    Engine::RoutineHandle _timeLeftRoutine;
    // Told apart from the faces of an earlier reward.
    uint64_t _filling = 0;
};

void RegisterTreeClimbVanityDiceRewardInfosTypes();

}  // namespace Zidavo::Client
