/*
 * Backs one wagering tier's card: it turns the tier handed to SetData into bindable texts, colours
 * and images, and acts on the card's button. Nearly every getter works its answer out on demand
 * from the tier, the wagering manager and the assets manager, so the screen sees a change only
 * when a property is raised. SetData raises them all, while two event subscriptions made in
 * OnCreated refresh the button text and the wager's visibility. A click stores the tier in the
 * manager first, then either goes straight to opponent selection or opens the picker.
 */
#include "competition/wagering/TierCardViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/PvpWageringGameRewards.h"
#include "competition/wagering/WageringEvents.h"
#include "core/text/StringExtensions.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;

namespace {

// Both services are looked up at each use and may be absent, so callers test the pointer before
// using it.
PVPWageringManager* TierCardManager() { return FindService<PVPWageringManager>(); }
PvpWageringAssetsManager* TierCardAssets() { return FindService<PvpWageringAssetsManager>(); }

}  // namespace

void TierCardViewModel::Describe(Engine::ClassBuilder<TierCardViewModel>& c) {
    using V = TierCardViewModel;
    // These names must match the strings passed to RaisePropertyChanged below, or a raised change
    // would not refer to the property described here.
    c.Namespace("Zidavo.Client")
        .Property("TierKey", &V::TierKey)
        .Property("TierName", &V::TierName)
        .Property("TierUnlocked", &V::TierUnlocked)
        .Property("ShowWager", &V::ShowWager, &V::SetShowWager)
        .Property("ShowParticleEffect", &V::ShowParticleEffect)
        .Property("DiamondReward", &V::DiamondReward)
        .Property("BonusRollReward", &V::BonusRollReward)
        .Property("StarsReward", &V::StarsReward)
        .Property("Wager", &V::Wager)
        .Property("WageringFee", &V::WageringFee)
        .Property("SelectOpponentText", &V::SelectOpponentText)
        .Property("WagerIcon", &V::WagerIcon)
        .Property("Stroke", &V::Stroke)
        .Property("TierBanner", &V::TierBanner)
        .Property("LockedTierIcon", &V::LockedTierIcon)
        .Property("SelectOpponentBtnBkg", &V::SelectOpponentBtnBkg)
        .Property("LockedTierBtnBkg", &V::LockedTierBtnBkg)
        .Property("TierColor", &V::TierColor)
        .Property("OpponentButtonColor", &V::OpponentButtonColor)
        .Method("UpdateButtonText", &V::UpdateButtonText)
        .Method("ChangeMaterial", &V::ChangeMaterial)
        .Method("SetData", &V::SetData)
        .Method("OnSelectOpponentButtonClick", &V::OnSelectOpponentButtonClick);
}

void TierCardViewModel::OnCreated() {
    ViewModel::OnCreated();
    // The handlers reach the card through this Ref and test it first, so an event that finds it
    // empty does nothing.
    const Engine::Ref<TierCardViewModel> self(this);
    _onFreeEntry = DomainEvents::Subscribe<FreeEntryGameStartedEvent>([self](const auto&) {
        if (self) self->UpdateButtonText();
    });
    _onTransition = DomainEvents::Subscribe<PvpWageringLobbyTransitionEvent>([self](const PvpWageringLobbyTransitionEvent& e) {
        if (self) self->OnLobbyTransition(e.IsTransitioning);
    });
}

void TierCardViewModel::SetData(const Engine::Value& data) {
    // A value of another type gives a null tier, which the getters accept: the key and name become
    // empty and the rewards read "0".
    _tier = data.TryAs<std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto>>().value_or(nullptr);
    ChangeMaterial();
    RaiseAllPropertiesChanged();
}

void TierCardViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The children are searched once, at the first activation, inactive ones included. If SetData
    // runs before that, its ChangeMaterial call finds an empty list, which is why ChangeMaterial
    // is called again below.
    if (!_glaresFound) {
        _glaresFound = true;
        for (SmoothGlare* glare : GetComponentsInChildren<SmoothGlare>(/*includeInactive=*/true)) _smoothGlares.emplace_back(glare);
    }
    ChangeMaterial();
}

void TierCardViewModel::ChangeMaterial() {
    const bool unlocked = TierUnlocked();
    for (const auto& glare : _smoothGlares) {
        if (!glare) continue;
        glare->SetEnabled(unlocked);
        // An unlocked tier's glare is only switched on; the material is cleared for a locked tier
        // alone.
        if (unlocked) continue;
        if (auto* graphic = glare->GetGameObject().GetComponent<Engine::UI::Graphic>()) graphic->SetMaterial(nullptr);
    }
}

std::string TierCardViewModel::TierKey() const { return _tier ? _tier->TierKey.value_or("") : std::string(); }
std::string TierCardViewModel::TierName() const { return _tier ? _tier->TierName.value_or("") : std::string(); }

// Raises both properties at every call, even when the value stays the same.
void TierCardViewModel::SetShowWager(bool show) {
    _showWager = show;
    RaisePropertyChanged("ShowWager", show);
    RaisePropertyChanged("ShowParticleEffect", ShowParticleEffect());
}

void TierCardViewModel::OnLobbyTransition(bool isTransitioning) {
    const auto* manager = TierCardManager();
    // A featured tier shows its wager throughout; any other hides it while the lobby moves and
    // shows it again afterwards. With no manager no tier counts as featured, so a running
    // transition hides the wager.
    SetShowWager((manager && manager->IsFeaturedTier(TierKey())) || !isTransitioning);
}

// Both texts depend on whether the tier is free, which a started free-entry game can change, so
// they are raised together.
void TierCardViewModel::UpdateButtonText() {
    RaisePropertyChanged("Wager", Wager());
    RaisePropertyChanged("SelectOpponentText", SelectOpponentText());
}

bool TierCardViewModel::IsFreeTier() const {
    const auto* manager = TierCardManager();
    return manager && _tier && manager->IsFreeTier(TierKey());
}

bool TierCardViewModel::BuddiesDisabled() const {
    const auto* manager = TierCardManager();
    // A missing manager or configuration counts as matching switched off, so the button label
    // falls back to the direct-play wording.
    return !manager || !manager->Configuration() || !manager->Configuration()->BuddyMatchingEnabled;
}

std::string TierCardViewModel::WinnerReward(const char* commodity) const {
    return std::to_string(_tier ? PvpWageringGameRewards::GetWinnerReward(*_tier, commodity) : 0);
}

std::string TierCardViewModel::Wager() const {
    // For a free tier the word replaces the number, and WageringFee, which inserts this text,
    // shows it too.
    if (IsFreeTier()) return Localized("Free", "Free", "Shown after text on buttons when an action can be taken without cost");
    return std::to_string(PVPWageringManager::WagerOf(_tier.get()));
}

std::string TierCardViewModel::WageringFee() const {
    return StringExtensions::FillPlaces(Localized("WageringFee", "WAGERING FEE:", "in the pvp wagering game cards"), {Wager()});
}

std::string TierCardViewModel::SelectOpponentText() const {
    // The order decides the label: a locked tier names its level even for a suspended player, and
    // suspension comes before the choice between playing and selecting.
    if (!TierUnlocked())
        return StringExtensions::FillPlaces(Localized("PvpWageringUnlockAtLevel", ""), {std::to_string(_tier ? _tier->RequiredXpLevel : 0)});
    const auto* manager = TierCardManager();
    if (manager && manager->IsPlayerSuspended()) return Localized("PvpWageringContinue", "");
    // OnSelectOpponentButtonClick branches on this same condition; change both together, or the
    // label will promise a different action from the one taken.
    if (IsFreeTier() || BuddiesDisabled())
        return Localized("PvpWageringPlayOpponent", "Play Opponent", "Text displayed on a button to play agaisnt an opponent.");
    return Localized("PvpWageringSelectOpponent", "Select opponent", "Text displayed on a button to select an opponent.");
}

void TierCardViewModel::OnSelectOpponentButtonClick() {
    auto* manager = TierCardManager();
    if (!manager || !_tier) return;
    if (manager->IsPlayerSuspended()) {
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
        return;
    }
    // A locked tier cannot be played: its button only names the level. [dc:wagering-locked-card-inert]
    if (!TierUnlocked()) return;
    // Must come before either branch below, since the picker requests buddies for the selected
    // tier.
    manager->SetSelectedTier(_tier);
    // A free tier, or buddy matching off: the server picks the opponent.
    if (IsFreeTier() || BuddiesDisabled()) {
        // Clears any opponent chosen earlier, so that the selection reported next does not run
        // with an old one still stored.
        manager->SetSelectedOpponent(nullptr);
        manager->OnOpponentSelection(nullptr);
        return;
    }
    manager->OnSelectOpponentOpen();
}

Engine::Value TierCardViewModel::WagerIcon() const {
    const auto* assets = TierCardAssets();
    // Without the assets manager the image getters return an empty Value. Without a tier the
    // lookup runs with an empty key.
    return assets ? assets->GetWagerIcon(TierKey()) : Engine::Value();
}
Engine::Value TierCardViewModel::Stroke() const {
    const auto* assets = TierCardAssets();
    return assets ? assets->GetStroke(TierKey()) : Engine::Value();
}
Engine::Value TierCardViewModel::TierBanner() const {
    const auto* assets = TierCardAssets();
    return assets ? assets->GetTierBanner(TierKey()) : Engine::Value();
}
Engine::Value TierCardViewModel::LockedTierIcon() const {
    const auto* assets = TierCardAssets();
    return assets ? assets->GetTierLock(TierKey()) : Engine::Value();
}
Engine::Value TierCardViewModel::SelectOpponentBtnBkg() const {
    const auto* assets = TierCardAssets();
    return assets ? assets->GetBtnBkg(TierKey()) : Engine::Value();
}
Engine::Value TierCardViewModel::LockedTierBtnBkg() const {
    const auto* assets = TierCardAssets();
    // Takes no tier key, unlike the other images: locked cards share one background.
    return assets ? assets->LockedTierBtnBkg() : Engine::Value();
}
Engine::Color TierCardViewModel::TierColor() const {
    const auto* assets = TierCardAssets();
    // A missing assets manager and a tier without a colour key both end as an empty key, so
    // ThemeColor is called in every case and decides the result.
    return PvpWageringAssetsManager::ThemeColor(assets ? assets->GetColorKey(TierKey()).value_or("") : std::string());
}
Engine::Color TierCardViewModel::OpponentButtonColor() const {
    const auto* assets = TierCardAssets();
    return PvpWageringAssetsManager::ThemeColor(assets ? assets->GetSubmitLabelColorKey(TierKey()).value_or("") : std::string());
}

void RegisterTierCardTypes() { Engine::TypeRegistry::Instance().Register<TierCardViewModel>("Competition"); }

}  // namespace Zidavo::Client
