/*
 * Shows the players, dice and rewards of a wagering game for a few seconds and then takes itself
 * away. On each entry the screen copies the manager's current game, derives the tier key and
 * players from it, and starts a closing routine. Dice begin as the plain die and change when a
 * thumbnail arrives. The game pointer and the showing counter mark which entry a late callback or
 * routine belongs to, so one left from an earlier entry is ignored.
 */
#include "competition/wagering/PvpWageringPreGameViewModel.h"

#include "vanity/EquippedVanityItemsExtensions.h"

#include "content/images/StaticImages.h"

#include "content/commodity/CommodityAssetManager.h"

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/PvpWageringGameRewards.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "social/SocialSupport.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Common::CommonServiceFactory;

namespace {

PvpWageringAssetsManager* PreGameAssets() { return FindService<PvpWageringAssetsManager>(); }

std::string PreGameName(const Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) {
    // The display name is preferred, then the plain name, then an empty text. Either is escaped
    // because it is player text that may contain rich text marks.
    return player ? Social::EscapeRichText(player->DisplayName.value_or(player->Name.value_or(""))) : std::string();
}

}  // namespace

void PvpWageringPreGameViewModel::Describe(Engine::ClassBuilder<PvpWageringPreGameViewModel>& c) {
    using V = PvpWageringPreGameViewModel;
    // "PlayerDice" and "OpponentDice" are also passed to UpdateDice as the names to raise, so they
    // must stay the same in both places.
    c.Namespace("Zidavo.Client")
        .Property("PlayerName", &V::PlayerName)
        .Property("OpponentName", &V::OpponentName)
        .Property("DiamondReward", &V::DiamondReward)
        .Property("StarsReward", &V::StarsReward)
        .Property("BonusRollReward", &V::BonusRollReward)
        .Property("WagerCommodity", &V::WagerCommodity)
        .Property("RewardLabel", &V::RewardLabel)
        .Property("RollText", &V::RollText)
        .Property("TierTrim", &V::TierTrim)
        .Property("TierBanner", &V::TierBanner)
        .Property("TierStroke", &V::TierStroke)
        .Property("RewardIcon", &V::RewardIcon)
        .Property("Background", &V::Background)
        .Property("TierColor", &V::TierColor)
        .Property("PlayerInfo", &V::PlayerInfo)
        .Property("OpponentInfo", &V::OpponentInfo)
        .Property("PlayerDice", &V::PlayerDice)
        .Property("OpponentDice", &V::OpponentDice)
        .Method("Exit", &V::Exit)
        .Method("OnLoaded", &V::OnLoaded);
}

// Reads the entry that OnLoaded puts into Views, so it finds nothing before the screen has loaded.
PvpWageringPreGameViewModel* PvpWageringPreGameViewModel::Registered() {
    return KivoGUI::Views::FromRegistry<PvpWageringPreGameViewModel>();
}

void PvpWageringPreGameViewModel::OnLoaded() {
    // OnLoaded is bound as a method and may be called more than once. The flag keeps the service
    // registration to one, while the Views entry is simply set again.
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<PvpWageringPreGameViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<PvpWageringPreGameViewModel>(this);
}

void PvpWageringPreGameViewModel::OnTeardown() {
    // The screen leaves the service registry before the base class tears it down, so it cannot be
    // found there half torn down. A screen that never loaded has nothing to unregister.
    if (_registered) CommonServiceFactory::Unregister<PvpWageringPreGameViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// Each time it comes in: the game in focus, and its six seconds.
void PvpWageringPreGameViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    // The data is read before the countdown starts, so the six seconds are spent on the current
    // game.
    Refresh();
    // On the application's host: the screen is not active yet as it starts coming in.
    KivoGUI::KivoApplication::StartApplicationRoutine(CloseLater(Engine::Ref<PvpWageringPreGameViewModel>(this), ++_showing));
}

// Static and given a counted reference, because it runs on the application and can outlast the
// screen. The showing number is the value of _showing when this countdown began.
Engine::Routine PvpWageringPreGameViewModel::CloseLater(Engine::Ref<PvpWageringPreGameViewModel> screen, int showing) {
    co_await Engine::WaitSeconds(static_cast<float>(ShowScreenDuration));
    // Suppose the screen enters as showing 1, leaves, and enters again 3 seconds later as showing
    // 2. The first routine wakes, finds 1 against 2 and does nothing; the second closes the screen
    // a full 6 seconds after its own entry.
    if (screen && screen->_showing == showing) screen->Exit();
}

void PvpWageringPreGameViewModel::Refresh() {
    const auto* manager = FindService<PVPWageringManager>();
    // Without a manager nothing is changed or raised, and the values of the last refresh stay.
    if (!manager) return;
    // Held as a shared pointer, so the game lives as long as the screen shows it even if the
    // manager moves on to another.
    _game = manager->CurrentGame();
    _tierKey = _game && _game->PvPWageringTier ? _game->PvPWageringTier->TierKey.value_or("") : std::string();
    _opponentInfo = _game ? _game->OpponentPlayer() : nullptr;
    _playerInfo = _game ? _game->DevicePlayer() : nullptr;
    // The dice follow the player fields they read, and _game must already be set because
    // UpdateDice captures it to recognise late thumbnails.
    UpdateOpponentDice();
    UpdatePlayerDice();
    // This also announces the plain dice, which UpdateDice stores without raising the property
    // itself.
    RaiseAllPropertiesChanged();
}

void PvpWageringPreGameViewModel::UpdatePlayerDice() { UpdateDice(_playerInfo, &PvpWageringPreGameViewModel::_playerDice, "PlayerDice"); }

void PvpWageringPreGameViewModel::UpdateOpponentDice() {
    UpdateDice(_opponentInfo, &PvpWageringPreGameViewModel::_opponentDice, "OpponentDice");
}

// Serves both players: slot is the member that receives the picture and name is the property
// raised for it. The plain die goes in first, so there is a picture to show while the thumbnail
// loads or when none can be had.
void PvpWageringPreGameViewModel::UpdateDice(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player,
                                             Engine::Value PvpWageringPreGameViewModel::*slot, const char* name) {
    auto* images = FindService<StaticImages>();
    this->*slot = images ? images->DefaultDieSprite() : Engine::Value{};
    auto* art = FindService<CommodityAssetManager>();
    // A player with no equipped items, or no art service, keeps the plain die.
    if (!player || !player->EquippedVanityItems || !art) return;
    const Engine::Ref<PvpWageringPreGameViewModel> self(this);
    // Captured so that the callback can compare games. Players alone would not do, since the same
    // two may meet again in a new game.
    const std::shared_ptr<Game> game = _game;
    art->StartGetDiceThumbnailSprite(EquippedVanityItemsExtensions::GetCommodityKeyForVanityDice(player->EquippedVanityItems.get()),
                                     [self, game, slot, name](CommodityAssetManager::Sprite sprite) {
                                         // A thumbnail for a game no longer shown is not this screen's.
                                         if (!self || self->_game != game || !sprite) return;
                                         // The slot is a pointer to member, so it is applied to
                                         // the raw pointer that Get() returns.
                                         self.Get()->*slot = Engine::Value::BoxShared(std::move(sprite));
                                         self->RaisePropertyChanged(name);
                                     });
}

Engine::Color PvpWageringPreGameViewModel::TierColor() const {
    const auto* assets = PreGameAssets();
    // With no assets, or no colour key for the tier, ThemeColor is asked with an empty key, so
    // this getter has no null case.
    return PvpWageringAssetsManager::ThemeColor(assets ? assets->GetColorKey(_tierKey).value_or("") : std::string());
}

void PvpWageringPreGameViewModel::Exit() {
    // Called both by the closing routine and through the bound method, so the screen may be on top
    // or covered when it runs.
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!stack) return;
    // Pop takes whatever is on top, so it is used only when that is this screen. Otherwise it
    // would close the screen the player is looking at.
    if (stack->Current() == this) stack->Pop(nullptr);
    // Another screen came over it: it goes from under that screen. [dc:wagering-pregame-removes-itself]
    else stack->Remove(this, /*segueRemovedView=*/false);
}

std::string PvpWageringPreGameViewModel::PlayerName() const { return _game ? PreGameName(_game->DevicePlayer()) : std::string(); }
std::string PvpWageringPreGameViewModel::OpponentName() const { return _game ? PreGameName(_game->OpponentPlayer()) : std::string(); }

std::string PvpWageringPreGameViewModel::TierName() const {
    return _game && _game->PvPWageringTier ? _game->PvPWageringTier->TierName.value_or("") : std::string();
}

std::string PvpWageringPreGameViewModel::WinnerReward(const char* commodity) const {
    // Without a game or a tier the reward reads "0" instead of being blank. The three reward
    // getters share this and differ only in the commodity name they pass.
    if (!_game || !_game->PvPWageringTier) return "0";
    return std::to_string(PvpWageringGameRewards::GetWinnerReward(*_game->PvPWageringTier, commodity));
}

std::string PvpWageringPreGameViewModel::WagerCommodity() const {
    return Localized("MultipleBonusRolls", "Bonus Rolls", "Label for bonus rolls as a wager commodity");
}
std::string PvpWageringPreGameViewModel::RewardLabel() const {
    return Localized("WinnerRewardLabel", "Winner Gets", "Label for winner rewards in a new Zara Vizeda game confirmation dialog.");
}
std::string PvpWageringPreGameViewModel::RollText() const { return Localized("WageringRoll", "Roll!", "Show Roll for the dice"); }

Engine::Value PvpWageringPreGameViewModel::TierTrim() const {
    const auto* assets = PreGameAssets();
    // The tier key is passed on even when empty; a missing asset service alone gives an empty
    // value here. The banner, stroke and icon getters work the same way.
    return assets ? assets->GetTierTrims(_tierKey) : Engine::Value();
}
Engine::Value PvpWageringPreGameViewModel::TierBanner() const {
    const auto* assets = PreGameAssets();
    return assets ? assets->GetTierBanner(_tierKey) : Engine::Value();
}
Engine::Value PvpWageringPreGameViewModel::TierStroke() const {
    const auto* assets = PreGameAssets();
    return assets ? assets->GetStroke(_tierKey) : Engine::Value();
}
Engine::Value PvpWageringPreGameViewModel::RewardIcon() const {
    const auto* assets = PreGameAssets();
    return assets ? assets->GetRewardIcon(_tierKey) : Engine::Value();
}
Engine::Value PvpWageringPreGameViewModel::Background() const {
    const auto* assets = PreGameAssets();
    return assets ? assets->WageringBackground() : Engine::Value();
}

void RegisterPvpWageringPreGameTypes() {
    Engine::TypeRegistry::Instance().Register<PvpWageringPreGameViewModel>("Competition");
}

}  // namespace Zidavo::Client
