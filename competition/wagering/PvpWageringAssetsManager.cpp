/*
 * Turns lists that run parallel to the tiers into tables that are read by tier key. Init derives
 * one list of keys from the tiers and files every list against it, so position matters only there
 * and the getters need nothing but a key. The single pictures do not depend on Init. The same
 * object is registered under its own type and under two interfaces, so the game cells and the
 * board can reach it without knowing the class.
 */
#include "competition/wagering/PvpWageringAssetsManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// Entry i of the list under the key of tier i, for the tiers the list reaches;
// a key already filed keeps its first entry. [dc:wagering-assets-short-lists]
template <class T>
void WageringAssetsFile(std::map<std::string, T>& table, const std::vector<T>& list, const std::vector<std::string>& keys) {
    // With the keys a, b, c and two entries, a and b are filed and c stays out of the table. With
    // the keys a, a, b and three entries, a keeps entry 0, entry 1 is dropped and b still gets
    // entry 2.
    for (std::size_t i = 0; i < keys.size() && i < list.size(); ++i) table.emplace(keys[i], list[i]);
}

}  // namespace

void PvpWageringAssetsManager::Describe(Engine::ClassBuilder<PvpWageringAssetsManager>& c) {
    c.Namespace("Zidavo.Client")
        .Property("GameWonImage", &PvpWageringAssetsManager::GameWonImage)
        .Property("GameLostImage", &PvpWageringAssetsManager::GameLostImage)
        .Property("GameTiedImage", &PvpWageringAssetsManager::GameTiedImage)
        .Property("WinStreakImage", &PvpWageringAssetsManager::WinStreakImage)
        .Property("WageringBackground", &PvpWageringAssetsManager::WageringBackground)
        .Property("CommodityIcon", &PvpWageringAssetsManager::CommodityIcon)
        .Property("LockedTierBtnBkg", &PvpWageringAssetsManager::LockedTierBtnBkg)
        .Property("WagerWinLose", &PvpWageringAssetsManager::WagerWinLose)
        .Property("WagerTie", &PvpWageringAssetsManager::WagerTie)
        .Property("WagerDecline", &PvpWageringAssetsManager::WagerDecline)
        .Property("HRLogo", &PvpWageringAssetsManager::HRLogo);
}

void PvpWageringAssetsManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<PvpWageringAssetsManager>(*this);
    CommonServiceFactory::Register<ICellWageringAssets>(*this);
    CommonServiceFactory::Register<IWageringTurnSliders>(*this);
}

void PvpWageringAssetsManager::OnTeardown() {
    // The registrations are taken back before the base class tears down, so a lookup no longer
    // finds a component that is going away.
    CommonServiceFactory::Unregister<IWageringTurnSliders>(*this);
    CommonServiceFactory::Unregister<ICellWageringAssets>(*this);
    CommonServiceFactory::Unregister<PvpWageringAssetsManager>(*this);
    Component::OnTeardown();
}

std::shared_ptr<Engine::UI::Sprite> PvpWageringAssetsManager::TurnSliderOfTier(const std::string& tierKey) const {
    // A key that was not filed gives an empty value, and a value that holds something other than a
    // sprite pointer fails the conversion; both end as null.
    return GetGameboardTurnSliders(tierKey).TryAs<std::shared_ptr<Engine::UI::Sprite>>().value_or(nullptr);
}

// A tier that is null or has no key still adds an empty key, which holds its position: for the
// tiers A, null, C the last one gets entry 2, not entry 1. Calling this again adds only keys that
// are not filed yet and replaces no entry, since filing does not overwrite.
void PvpWageringAssetsManager::Init(const Tiers& tiers) {
    std::vector<std::string> keys;
    if (tiers)
        for (const auto& tier : *tiers) keys.push_back(tier && tier->TierKey ? *tier->TierKey : std::string());
    WageringAssetsFile(_gameboardSliders, _gameboardTurnSliders, keys);
    // These are the strokes of the game cells; the general ones, the only ones with a default, are
    // filed from _strokes further down.
    WageringAssetsFile(_gameCellStrokes, _gcStrokes, keys);
    WageringAssetsFile(_tierDividers, _dividers, keys);
    WageringAssetsFile(_tierTrims, _trims, keys);
    WageringAssetsFile(_tierLocks, _Locks, keys);
    // Two sets of banners are kept apart: GetGameTierBanner reads this table and GetTierBanner
    // reads the next one.
    WageringAssetsFile(_gameTierBanners, _gameBanners, keys);
    WageringAssetsFile(_tierBanners, _banners, keys);
    WageringAssetsFile(_tierCommodities, _commodities, keys);
    WageringAssetsFile(_tierButtons, _buttons, keys);
    WageringAssetsFile(_tierRewards, _rewardIcons, keys);
    WageringAssetsFile(_tierColorKeys, _colorKeys, keys);
    WageringAssetsFile(_tierSubmitLabelColorKeys, _submitLabelColorKeys, keys);
    WageringAssetsFile(_tierWagerIcons, _wagerIcons, keys);
    WageringAssetsFile(_tierStrokes, _strokes, keys);
    WageringAssetsFile(_tierBtnBkgs, _btnBkgs, keys);
    // Set even when the tiers were null and nothing was filed, so it tells that Init ran, not that
    // a key will be found.
    _initialised = true;
}

Engine::Value PvpWageringAssetsManager::GetStroke(const std::string& tierKey) const {
    const auto found = _tierStrokes.find(tierKey);
    // The default stands in only for a missing key; an empty picture that was filed is returned as
    // it is.
    return found == _tierStrokes.end() ? _defaultStroke : found->second;
}

std::optional<std::string> PvpWageringAssetsManager::GetColorKey(const std::string& tierKey) const {
    const auto found = _tierColorKeys.find(tierKey);
    // No value means the key was not filed, which callers can tell from a colour key filed as
    // empty text.
    return found == _tierColorKeys.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<std::string> PvpWageringAssetsManager::GetSubmitLabelColorKey(const std::string& tierKey) const {
    const auto found = _tierSubmitLabelColorKeys.find(tierKey);
    return found == _tierSubmitLabelColorKeys.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// The theme is looked up at each call and nothing is cached, so a caller that keeps the colour has
// to ask again after a theme change. A missing world, theme database or entry each leads to opaque
// white.
Engine::Color PvpWageringAssetsManager::ThemeColor(const std::string& colorKey) {
    Engine::World* world = Engine::World::Current();
    const auto active = world ? ActiveColorDatabase::Instance(*world) : nullptr;
    const auto entry = active && active->ColorDatabase ? active->ColorDatabase->GetEntry(colorKey) : std::nullopt;
    return entry ? entry->colorValue : Engine::Color{1, 1, 1, 1};
}

void RegisterPvpWageringAssetsTypes() { Engine::TypeRegistry::Instance().Register<PvpWageringAssetsManager>("Competition"); }

}  // namespace Zidavo::Client
