#pragma once
// DMSCellViewModel: the main-menu cell of one Vuzo Vadevi tower. It shows the
// master the player faces next (avatar, name, tier level, prizes), a status
// line counting down to the next entry or to the end of the current one
// (re-read every second), the tower's main-menu colours and pictures and the
// texts of its first-use pages, and opens the tower screen when tapped.
//
//   cell.SetData(Engine::Value::BoxShared(tower));   // as the menu's list of towers hands it each one
//   cell.OpenTower();
//
// A newer copy of its tower (same id) replaces it. Main thread.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competition/towers/skins/TowerSkins.h"
#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/competition/TowerRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class DMSCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSCellViewModel, KivoGUI::ViewModel)
public:
    using TowerPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    using SpritePtr = DiceMasters::SpritePtr;
    // The prize sprites' tint.
    static constexpr Engine::Color CommodityColor = DiceMasters::Rgba(3, 89, 147, 255);
    static constexpr Engine::Color NoSettingsColor{0.5f, 0.5f, 0.5f, 1.0f};

    static void Describe(Engine::ClassBuilder<DMSCellViewModel>& c);

    DMSCellViewModel();
    ~DMSCellViewModel() override;

    void SetData(const Engine::Value& data) override;
    const TowerPtr& Tower() const { return _tower; }
    // The shown master's place: the status's, moved to the next tier's first
    // master past its tier's last.
    int32_t TierIndex() const { return _tierIndex; }
    int32_t DiceMasterIndex() const { return _diceMasterIndex; }

    bool PlayableDMSGame() const;
    bool IsDefaultTower() const;
    const std::string& CurrentDMSName() const { return _dmsName; }
    std::string CurrentDMSTierText() const;
    Engine::Color MainMenuColor(Engine::Color DiceMasters::TowerMainMenuSettings::*color) const;
    std::string TextSetting(DiceMasters::Text DiceMasters::TowerSkinTextSettings::*text) const;
    std::string MainMenuSubtitleText() const;
    std::string GameInfo() const;
    std::optional<std::string> MasterPrizes() const;
    std::optional<std::string> PrizeText() const;
    bool DMS2ElementsAvailable() const { return static_cast<bool>(_DMS2BackgroundTexture); }

    void OpenTower();
    void DownloadImages();
    void DownloadMasterAvatar();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine UpdateTimedValues();
    Engine::Routine DownloadGame();
    // The master at the status's own position, or none off the tower.
    std::shared_ptr<Duvevoze::Zidavo::Common::MasterChallengeModel> StatusMaster() const;
    std::shared_ptr<Duvevoze::Zidavo::Common::MasterChallengeModel> ShownMaster() const;
    void Store(SpritePtr DMSCellViewModel::*slot, const char* property, SpritePtr sprite);

    TowerPtr _tower;
    std::shared_ptr<const DiceMasters::TowerMainMenuSettings> _menuSettings;
    DiceMasters::TowerMasterImages _masterSettings;
    std::shared_ptr<const DiceMasters::TowerSkinTextSettings> _textSettings;
    std::string _dmsName;
    int32_t _tierIndex = 0;
    int32_t _diceMasterIndex = 0;
    SpritePtr _DMSButtonTexture, _DMSButtonHighlightTexture, _DMSBackgroundTexture, _DMSBackgroundHighlightTexture,
        _DMS2BackgroundTexture, _DMS2BackgroundHighlightTexture, _DMS2BackgroundTitleTexture, _DMS2CellBackgroundTexture;
    bool _isMasterAvatarStale = false;
    int64_t _previousDownloadGameRequestFrame = std::numeric_limits<int32_t>::min();
    std::string _previousGameInfo;
    Engine::RoutineHandle _timedValues;
    Duvevoze::Client::Services::DomainEventSubscription _towerReceivedHandler;
};

void RegisterDMSCellViewModelTypes();

}  // namespace Zidavo::Client
