#pragma once
// PvpWageringAssetsManager: the wagering pictures and colour keys. The single
// pictures and the lists in tier order are set with the scene; the wagering
// manager hands over the tiers of its first enabled configuration (`Init`),
// which files entry i of every list under the key of tier i, and the screens
// then ask by tier key.
//
//   auto* assets = FindService<PvpWageringAssetsManager>();
//   Engine::Value banner = assets ? assets->GetTierBanner(tierKey) : Engine::Value();
//
// A key never filed (a list shorter than the tiers, or no Init yet) gives no
// picture, no colour key and the default stroke; a key repeated in the tiers
// keeps the entries of its first tier. Registers itself, as the game cells'
// wagering art and as the board's turn sliders, when it is created. Main thread.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "games/lobby/GameCellServices.h"
#include "records/competition/WageringRecords.h"

namespace Zidavo::Client {

class PvpWageringAssetsManager : public Engine::Component, public ICellWageringAssets, public IWageringTurnSliders {
    ENGINE_CLASS(PvpWageringAssetsManager, Engine::Component)
public:
    using Sprite = Engine::Value;
    using Tiers = RecordModel::List<RecordModel::Ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto>>;
    static void Describe(Engine::ClassBuilder<PvpWageringAssetsManager>& c);

    // The single pictures.
    Sprite _gameWonImage, _gameLostImage, _gameTiedImage, _winStreakImage, _wageringBackground, _commodityIcon,
        _lockedTierBtnBkg, _wagerWinLose, _wagerTie, _wagerDecline, _hrLogo, _defaultStroke;
    // The lists in tier order.
    std::vector<Sprite> _gameboardTurnSliders, _gcStrokes, _dividers, _trims, _Locks, _gameBanners, _banners, _commodities,
        _buttons, _rewardIcons, _wagerIcons, _strokes, _btnBkgs;
    std::vector<std::string> _colorKeys, _submitLabelColorKeys;

    void Init(const Tiers& tiers);
    bool IsInitialised() const { return _initialised; }

    Sprite GameWonImage() const { return _gameWonImage; }
    Sprite GameLostImage() const { return _gameLostImage; }
    Sprite GameTiedImage() const { return _gameTiedImage; }
    Sprite WinStreakImage() const { return _winStreakImage; }
    Sprite CommodityIcon() const { return _commodityIcon; }
    Sprite LockedTierBtnBkg() const { return _lockedTierBtnBkg; }

    Sprite GetGameboardTurnSliders(const std::string& tierKey) const { return Find(_gameboardSliders, tierKey); }
    Sprite GetTierDivider(const std::string& tierKey) const { return Find(_tierDividers, tierKey); }
    Sprite GetTierTrims(const std::string& tierKey) const { return Find(_tierTrims, tierKey); }
    Sprite GetTierLock(const std::string& tierKey) const { return Find(_tierLocks, tierKey); }
    Sprite GetTierBanner(const std::string& tierKey) const { return Find(_tierBanners, tierKey); }
    Sprite GetCommodityBg(const std::string& tierKey) const { return Find(_tierCommodities, tierKey); }
    Sprite GetSubmitButtonBackground(const std::string& tierKey) const { return Find(_tierButtons, tierKey); }
    Sprite GetRewardIcon(const std::string& tierKey) const { return Find(_tierRewards, tierKey); }
    Sprite GetWagerIcon(const std::string& tierKey) const { return Find(_tierWagerIcons, tierKey); }
    Sprite GetBtnBkg(const std::string& tierKey) const { return Find(_tierBtnBkgs, tierKey); }
    std::optional<std::string> GetSubmitLabelColorKey(const std::string& tierKey) const;
    // The active theme's colour of the key (white without a theme or an entry).
    static Engine::Color ThemeColor(const std::string& colorKey);

    // --- the game cells' art (also the screens')
    Sprite WageringBackground() const override { return _wageringBackground; }
    Sprite HRLogo() const override { return _hrLogo; }
    Sprite WagerDecline() const override { return _wagerDecline; }
    Sprite WagerTie() const override { return _wagerTie; }
    Sprite WagerWinLose() const override { return _wagerWinLose; }
    Sprite GetGameCellStrokes(const std::string& tierKey) const override { return Find(_gameCellStrokes, tierKey); }
    Sprite GetGameTierBanner(const std::string& tierKey) const override { return Find(_gameTierBanners, tierKey); }
    Sprite GetStroke(const std::string& tierKey) const override;
    std::optional<std::string> GetColorKey(const std::string& tierKey) const override;

    // --- the board's turn slider
    std::shared_ptr<Engine::UI::Sprite> TurnSliderOfTier(const std::string& tierKey) const override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    template <class T>
    static T Find(const std::map<std::string, T>& table, const std::string& key) {
        const auto found = table.find(key);
        return found == table.end() ? T() : found->second;
    }

    bool _initialised = false;
    std::map<std::string, Sprite> _gameboardSliders, _gameCellStrokes, _tierDividers, _tierTrims, _tierLocks, _gameTierBanners,
        _tierBanners, _tierCommodities, _tierButtons, _tierRewards, _tierWagerIcons, _tierStrokes, _tierBtnBkgs;
    std::map<std::string, std::string> _tierColorKeys, _tierSubmitLabelColorKeys;
};

void RegisterPvpWageringAssetsTypes();

}  // namespace Zidavo::Client
