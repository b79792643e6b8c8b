#pragma once
// AwardsHeaderViewModel: the awards screen's header: the player's picture in
// the equipped frame, the name with the XP held, the level badge, the XP
// still needed for the next level with its progress bar, and the frame's
// level. Its numbers come from the awards manager: the level, the next level
// achievement (the first still incomplete) and the progress record of the
// last achievements reply. Each enabling sets the default avatar and frame
// and loads the real ones again (the frame once the vanity items know what
// the player wears). Main thread.
#include <functional>
#include <string>

#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/progress/AchievementRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class AwardsHeaderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(AwardsHeaderViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<AwardsHeaderViewModel>& c);

    bool IsLoaded() const;
    std::string PlayerName() const;
    // "{name} | {xp} XP".
    std::string PlayerInformation() const;
    int TotalXPEarnedThisLevel() const { return StarsInInventory(); }
    int StarsInInventory() const;
    std::string ProfileFrameLevelText() const { return std::to_string(_playerProfileFrameLevel); }
    int TotalXPToNextLevel() const;
    int CurrentXPToNextLevel() const;
    // "{n} XP needed to reach level {L}" in its colours.
    std::string XPToNextLevelInfo() const;
    float ProgressPercentage() const;
    int Level() const;
    const Engine::Value& PlayerProfilePicture() const { return _playerProfilePicture; }
    const Engine::Value& PlayerProfileFrame() const { return _playerProfileFrame; }
    // The badge of the awards level (level 1 without awards).
    Engine::Value RankBadge() const;

    void SetUserProgress(RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> progress) { _userProgress = std::move(progress); }
    // The set-up waits until the services are up and the player may play;
    // a test stands in for that condition (an empty one ends it).
    static void SetReadyToPlayTest(std::function<bool()> test);

    // Set on the screen's template only.
    int _playerProfileFrameLevel = 0;

protected:
    void OnActivated() override;

private:
    static Engine::Routine Setup(Engine::Ref<AwardsHeaderViewModel> self);

    RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> _userProgress;
    Engine::Value _playerProfilePicture;
    Engine::Value _playerProfileFrame;
    // Answers of an earlier enabling's set-up are dropped.
    int _setups = 0;
};

}  // namespace Zidavo::Client
