#pragma once
// The tower screen's rows: one `DMSTierViewModel` per tier (its prizes, header
// and background pictures, whether it is beaten, and its masters from the top
// down) and one `DMSMasterCellViewModel` per master of a tier (locked,
// current, beaten, the one above the highest ever beaten; name, level,
// average, difficulty, prizes, avatar and theme colours).
//
//   tierRow.SetData(Engine::Value::Box(DiceMasters::Tier(tierModel, 0, tower)));
//   masterCell.SetData(Engine::Value::Box(DiceMasters::MasterChallenge(master, 2, 0, tierModel, tower)));
//
// `DMSMasterCellViewModel::RowOf` is the one reading of a master's flags and
// texts; the screen's `TierRows` (what the terminal prints) reads it too.
// Pictures load through the texture manager once the row is active.
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/skins/TowerSkins.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/bindings/collection/ElementComparer.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class DMSMasterCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSMasterCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<DMSMasterCellViewModel>& c);
    // The master's flags and texts; `cellsInTier` numbers the levels n..1.
    static DMSMasterRow RowOf(const DiceMasters::MasterChallenge& master, int32_t cellsInTier);
    // A master's background: 1 × 256 pixels whose row i (from the bottom) is
    // the colour i/256 of the way from `bottom` to `top`, as a sprite.
    static Engine::Value GradientSprite(const Engine::Color& bottom, const Engine::Color& top);

    void SetData(const Engine::Value& data) override;
    int32_t MasterTierIndex() const { return _masterTierIndex; }
    int32_t MasterIndex() const { return _masterIndex; }
    // The flags and texts as shown now.
    DMSMasterRow Row() const;
    bool IsCurrentInteractiveMaster();
    bool CanChallenge();
    bool IsWinStreak() const;
    Engine::Value MasterAvatar() const;
    Engine::Value LockedMasterAvatar() const;
    // The background: 1 x 256 pixels from the bottom colour (row 0) toward
    // the top colour, built on first read and again once the colours change.
    Engine::Value BackgroundTexture();
    const DiceMasters::TowerMasterImages& MasterImages() const { return _masterImages; }
    bool AreMasterImagesStale() const { return _areMasterImagesStale; }

    void OnMasterCompletedAnimationFinished();
    // The challenge was pressed: the challenge button's layer, when set,
    // stops drawing over its neighbours.
    void OnInitiateChallenge();

    // Editor setting: the canvas that lifts the cell's challenge button.
    Engine::Ref<Engine::UI::Canvas> _challengeButtonLayer;

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine GetMasterImages();
    int32_t CellsInContainer() const;

    std::shared_ptr<const DiceMasters::MasterChallenge> _data;
    DiceMasters::TowerMasterImages _masterImages;
    // The locked avatar the texture manager handed out (given back when replaced).
    DiceMasters::SpritePtr _lockedAvatarHeld;
    Engine::Value _backgroundTexture;
    int32_t _masterIndex = 0;
    int32_t _masterTierIndex = 0;
    bool _areMasterImagesStale = false;
    std::shared_ptr<const DiceMasters::TowerSkinColorSettings> _colorSettings;
};

class DMSTierViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSTierViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<DMSTierViewModel>& c);
    // "Prizes: {0}" over the tier's rewards: each quantity (none for a die or
    // frame) and its sprite in the skin's highest-reached colour.
    static std::string PrizesText(const Duvevoze::Zidavo::Common::TierModel& tier,
                                  const DiceMasters::TowerSkinColorSettings& colors);

    void SetData(const Engine::Value& data) override;
    int32_t TierIndex() const { return _index; }
    // The tier's masters from its top master down.
    std::vector<Engine::Value> Masters() const;
    // Master rows are the same row when their masters' ids are equal (two
    // absent rows too); anything but a master row is unequal.
    static KivoGUI::ElementComparer MastersComparer();
    bool TierComplete() const;
    bool HasRewards() const;
    std::string TierPrizes() const;
    Engine::Value TierHeaderAvatar() const;
    Engine::Value MasterTierBackground() const;
    void RaiseAllProperties() { RaisePropertyChanged("TierComplete", TierComplete()); }

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine GetTierImages();

    std::shared_ptr<const Duvevoze::Zidavo::Common::TierModel> _tier;
    int32_t _index = 0;
    DiceMasters::TowerInfoPtr _tower;
    DiceMasters::TowerTierImages _tierImages;
    std::shared_ptr<const DiceMasters::TowerSkinColorSettings> _colorSettings;
    Duvevoze::Client::Services::DomainEventSubscription _onTowerReceived;
};

void RegisterDMSTowerCellTypes();

}  // namespace Zidavo::Client
