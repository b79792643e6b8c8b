#pragma once
// The maze's art holders: components whose fields a package's template sets
// and whose read-only properties the maze screens read (a sprite boxed in a
// value, or a colour). Three packages carry one each: "maze" the maze screen,
// tiles, reward cards and pop-ups (`MazeAssetsManager`), "maze_pervasive" the
// maze art shown outside the maze (`MazePervasiveAssetsManager`), "maze_store"
// the coin piles of the maze-coin listings (`MazeStoreAssetsManager`).
//
// Nobody creates a holder: the maze service's loaders hand one over and the
// matching release gives it back (`MazeManager::GetMazeAssets`,
// `MazeManager::ReleaseMazeAssets`, ...). Every user of one loaded template
// shares the one holder of that template; the last release destroys it.
//
// A field left empty gives an empty sprite or a zero colour. Each holder
// registers itself in the service registry under its own type while it lives.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Value.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class BundleAsset;


// Property, field.
#define DICE_MAZE_ASSETS_SPRITES(X) \
    X(Background, _background) \
    X(MazeTitle, _mazeTitle) \
    X(CloudsSprite, _cloudsSprite) \
    X(RewardsTopBackground, _rewardsTopBackground) \
    X(RewardsBottomBackground, _rewardsBottomBackground) \
    X(HeaderBackground, _headerBackground) \
    X(HeaderHelpButton, _headerHelpButton) \
    X(SubHeaderMazeTitle, _headerMazeTitle) \
    X(HeaderTimerBackground, _headerTimerBackground) \
    X(HeaderSaleBanner, _headerSaleBanner) \
    X(HeaderAddCoinButton, _headerAddCoinButton) \
    X(TileStartIcon, _tileStartIcon) \
    X(HiddenTile, _hiddenTile) \
    X(ExplorableTile, _explorableTile) \
    X(AdjacentExplorableTile, _adjacentExplorableTile) \
    X(TileCostBkg, _tileCostBkg) \
    X(TileRewardAmountBubble, _tileRewardAmountBubble) \
    X(TileExploreButton, _tileExploreButton) \
    X(MazeCurrencyIcon, _mazeCurrencyIcon) \
    X(ScratcherSprite, _scratcherSprite) \
    X(PrizeBoxSprite, _prizeBoxSprite) \
    X(RewardCardProgressBar, _rewardCardProgressBar) \
    X(RewardCardProgressBarBackground, _rewardCardProgressBarBackground) \
    X(RewardCardButtonCoinIcon, _rewardCardButtonCoinIcon) \
    X(RewardCardBackground, _rewardCardBackground) \
    X(RewardCardButton, _rewardCardButton) \
    X(RewardCardCompletedButton, _rewardCardCompletedButton) \
    X(RewardHeavyGreenCheckbox, _rewardHeavyGreenCheckbox) \
    X(GetMorePopupTile, _getMorePopupTile) \
    X(GetMorePopupCloseButton, _getMorePopupCloseButton) \
    X(GetMoreConfirmationButton, _getMoreConfirmationButton) \
    X(GetMoreDismissButton, _getMoreDismissButton) \
    X(RewardShinyBackground, _rewardShinyBackground) \
    X(RewardBanner, _rewardBanner) \
    X(RewardPopUpBackground, _rewardPopUpBackground) \
    X(BasicPopupEndOfMazeImage, _basicPopupEndOfMazeImage) \
    X(BasicYouHaveEarnedCoinsImage, _basicYouHaveEarnedCoinsImage) \
    X(PopupIconClose, _popupIconClose) \
    X(PopupIconClosePressed, _popupIconClosePressed)

#define DICE_MAZE_ASSETS_COLORS(X) \
    X(HeaderTimerColor, _headerTimerColor) \
    X(HeaderTimerWarningColor, _headerTimerWarningColor) \
    X(HeaderSaleTextColor, _headerSaleTextColor) \
    X(CoinsLostTextColor, _coinsLostTextColor) \
    X(CoinsGainedTextColor, _coinsGainedTextColor) \
    X(TileCostColor, _tileCostColor) \
    X(TileAmountColor, _tileAmountColor) \
    X(RewardCardProgressTextColor, _rewardCardProgressTextColor) \
    X(GetMorePopupTitleTextColor, _getMorePopupTitleTextColor) \
    X(GetMorePopupSubtitleTextColor, _getMorePopupSubtitleTextColor) \
    X(GetMorePopupMessageTextColor, _getMorePopupMessageTextColor) \
    X(GetMorePopupConfirmationButtonTextColor, _getMorePopupConfirmationButtonTextColor) \
    X(GetMorePopupDismissButtonTextColor, _getMorePopupDismissButtonTextColor) \
    X(RewardPopupBannerTextColor, _rewardPopupBannerTextColor) \
    X(RewardPopupHeaderHighTextColor, _rewardPopupHeaderHighTextColor) \
    X(RewardPopupHeaderLowTextColor, _rewardPopupHeaderLowTextColor) \
    X(RewardPopupCompleteButtonTextColor, _rewardPopupCompleteButtonTextColor) \
    X(RewardPopupCompleteButtonCostTextColor, _rewardPopupCompleteButtonCostTextColor) \
    X(RewardPopupGotItButtonTextColor, _rewardPopupGotItButtonTextColor) \
    X(BasicPopupTitleColor, _basicPopupTitleColor) \
    X(BasicPopupMessageColor, _basicPopupMessageColor) \
    X(BasicPopupButtonTextColor, _basicPopupButtonTextColor) \
    X(BasicPopupExtraCoinsColor, _basicPopupExtraCoinsColor)

#define DICE_MAZE_PERVASIVE_SPRITES(X) \
    X(MazeCurrencyIcon, _mazeCurrencyIcon) \
    X(MazeMainMenuSprite, _mazeMainMenuSprite) \
    X(MainMenuEntryTitle, _mainMenuEntryTitle) \
    X(MainMenuEntryBackground, _mainMenuEntryBackground) \
    X(HeaderSaleBanner, _headerSaleBanner)

#define DICE_MAZE_PERVASIVE_COLORS(X) \
    X(MainMenuEntryDescriptionColor, _mainMenuEntryDescriptionColor) \
    X(MainMenuEntryTimerColor, _mainMenuEntryTimerColor) \
    X(MainMenuEntryTimerWarningColor, _mainMenuEntryTimerWarningColor) \
    X(MainMenuEntryArrowColor, _mainMenuEntryArrowColor) \
    X(HeaderSaleTextColor, _headerSaleTextColor)

#define DICE_MAZE_STORE_SPRITES(X) \
    X(PileofCoinsExtraExtraSmall, _pileofCoinsExtraExtraSmall) \
    X(PileofCoinsExtraSmall, _pileofCoinsExtraSmall) \
    X(PileofCoinsSmall, _pileofCoinsSmall) \
    X(PileofCoinsMedium, _pileofCoinsMedium) \
    X(PileofCoinsLarge, _pileofCoinsLarge) \
    X(PileofCoinsExtraLarge, _pileofCoinsExtraLarge)

#define DICE_MAZE_STORE_COLORS(X)

#define DICE_MAZE_HOLDER_SPRITE(Property, field) \
    Engine::Value field;                         \
    const Engine::Value& Property() const { return field; }
#define DICE_MAZE_HOLDER_COLOR(Property, field) \
    Engine::Color field{0, 0, 0, 0};            \
    Engine::Color Property() const { return field; }

// What the three holders share: the loaded template they came from, and how
// many users hold them (the loaders and releases keep both).
class MazeArtHolder : public Engine::Component {
    ENGINE_CLASS(MazeArtHolder, Engine::Component)
public:
    const std::shared_ptr<BundleAsset>& LoadedAsset() const { return _loadedAsset; }
    int HoldCount() const { return _holds; }

    // The loaders' bookkeeping.
    void SetLoadedAsset(std::shared_ptr<BundleAsset> asset) { _loadedAsset = std::move(asset); }
    void Hold() { ++_holds; }
    // True when this was the last hold.
    bool LetGo() { return --_holds <= 0; }

private:
    std::shared_ptr<BundleAsset> _loadedAsset;
    int _holds = 0;
};

class MazeAssetsManager : public MazeArtHolder {
    ENGINE_CLASS(MazeAssetsManager, MazeArtHolder)
public:
    static void Describe(Engine::ClassBuilder<MazeAssetsManager>& c);
    static constexpr const char* BundleName = "maze";
    static constexpr const char* AssetName = "MazeAssetsManager";

    DICE_MAZE_ASSETS_SPRITES(DICE_MAZE_HOLDER_SPRITE)
    DICE_MAZE_ASSETS_COLORS(DICE_MAZE_HOLDER_COLOR)

    // Every sprite a placeholder named for its property, every colour opaque:
    // the art the templates registered in code carry until real art ships.
    void FillPlaceholders();

protected:
    void OnCreated() override;
    void OnTeardown() override;
};

class MazePervasiveAssetsManager : public MazeArtHolder {
    ENGINE_CLASS(MazePervasiveAssetsManager, MazeArtHolder)
public:
    static void Describe(Engine::ClassBuilder<MazePervasiveAssetsManager>& c);
    static constexpr const char* BundleName = "maze_pervasive";
    static constexpr const char* AssetName = "MazePervasiveAssetsManager";

    DICE_MAZE_PERVASIVE_SPRITES(DICE_MAZE_HOLDER_SPRITE)
    DICE_MAZE_PERVASIVE_COLORS(DICE_MAZE_HOLDER_COLOR)

    void FillPlaceholders();

protected:
    void OnCreated() override;
    void OnTeardown() override;
};

class MazeStoreAssetsManager : public MazeArtHolder {
    ENGINE_CLASS(MazeStoreAssetsManager, MazeArtHolder)
public:
    static void Describe(Engine::ClassBuilder<MazeStoreAssetsManager>& c);
    static constexpr const char* BundleName = "maze_store";
    static constexpr const char* AssetName = "MazeStoreAssetsManager";

    DICE_MAZE_STORE_SPRITES(DICE_MAZE_HOLDER_SPRITE)

    // The pile of a listing's "Icon" ("MazeSmall" → PileofCoinsSmall); none for another name.
    Engine::Value PileForIcon(const std::string& icon) const;

    void FillPlaceholders();

protected:
    void OnCreated() override;
    void OnTeardown() override;
};

// The generic maze dialog's shared default extra-coins colour
// (`MazeGenericDialogViewModel.DefaultBasicPopupExtraCoinsColor`): each maze
// holder that arrives through `MazeManager::GetMazeAssets` copies its own in.
Engine::Color& MazeDefaultBasicPopupExtraCoinsColor();

// The three holders' templates, registered in code under their asset names
// with placeholder art (the packages' bundles name these templates).
void RegisterMazeArtTemplates(Engine::World& world);

}  // namespace Zidavo::Client
