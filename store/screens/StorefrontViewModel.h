#pragma once
// StorefrontViewModel: the screen of one storefront of the catalogue (the
// bonus-roll, maze-coin or scratch-card store), one entry per listing, with
// the best value marked, the ways to earn without paying, the tabs and the
// banner that says what the player lacks. StorefrontPopupViewModel is the
// same screen as a popup (no marquee, the scroll arrows always low).
//
// The catalogue opens it by class name and calls Show; an insufficient-
// inventory screen that embeds it sends "PopulateStorefront"; entries send
// "ClickBuyListing" up when a buy button is pressed.
//
// Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "store/catalogue/StoreListing.h"
#include "store/catalogue/StorefrontScreens.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/screens/StoreScreenServices.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class StorefrontsManager;

struct StorefrontNames {
    static constexpr const char* BonusRolls = "BonusRollStore";
    static constexpr const char* MazeCoins = "MazeCurrencyStore";
    static constexpr const char* Scratchers = "ScratchersStore";
    static constexpr const char* Banner = "StoreBanner";
};

using StoreListingPtr = std::shared_ptr<StoreListing>;

// Gives each listing its position and marks the one that gives most bonus
// rolls for the money: PercentBonus is the extra share of rolls against the
// dearest listing (in single precision, floored to hundredths), and the
// first listing with the highest share is the best value.
void MarkBestValue(std::vector<StoreListingPtr>& listings);

StorefrontsManager* StorefrontCatalogue();
Engine::Subscription ListenToStorefronts(StorefrontsManager& catalogue, std::function<void()> changed);

// The maze currency's icon as a screen holds it: none until the maze's
// shared art has come. The first reading asks the maze for the art, once.
struct MazeCoinIcon {
    Engine::Value Icon;
    bool Requested = false;
};

// What both storefront screens share.
struct StorefrontScreenSteps {
    // The purchase manager is initialised (or purchasing found disabled).
    static bool PurchasesReady();
    static std::string Title(const std::string& storefront);
    // The storefront's listings from the catalogue, each positioned and its
    // extra share worked out; an empty storefront becomes "BonusRollStore".
    static std::vector<StoreListingPtr> Listings(std::string& storefront);
    // The app-wide switch of the first version of scratch cards.
    static bool ShowScratcherIcon();
    static bool IsScratchersV2Enabled();
    // The shared scratch-card picture of the version in use.
    static Engine::Value ScratcherSprite();
    static std::string EarnScratchersText();
    // The maze currency's icon, or none; the first reading asks the maze's
    // art for it and `screen` announces "MazeCoin" when it arrives.
    static Engine::Value ReadMazeCoin(MazeCoinIcon& coin, KivoGUI::ViewModel& screen);
    // Calls `rebuild` when the catalogue announces "Storefronts" while the
    // screen is active and has a storefront.
    template <class Screen>
    static Engine::Subscription OnStorefronts(Screen& screen);
    // Waits frame by frame until the remote switch of the second version of
    // scratch cards has a value: on, the screen shows "ScratchersStore";
    // off, the first version presents a scratch card.
    template <class Screen>
    static Engine::Routine OpenScratchersWhenDecided(Engine::Ref<Screen> self);
};

class StorefrontViewModel : public KivoGUI::ViewModel, public IStorefrontViewModel {
    ENGINE_CLASS(StorefrontViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StorefrontViewModel>& c);

    // Scene setting: the lobby's store screen rather than a popup.
    bool _isMainStorefront = false;

    void Show(const std::string& storefront) override;
    void Show(const std::string& storefront, const InsufficientInventoryMessage& message) override;
    virtual bool IsPopup() const { return false; }
    virtual Engine::Vec2 ScrollIndicatorBottomPosition() const;

    // Messages and commands by name.
    void OnLoaded();
    void PopulateStorefront(const std::string& storefront);
    void ShowBonusRolls() { Show(StorefrontNames::BonusRolls); }
    void ShowMazeCoins() { Show(StorefrontNames::MazeCoins); }
    void OpenScratchers();
    void WatchVideo();
    void WatchScratcherVideo();
    void VisitOfferwall();
    void Dismiss();
    void ToggleVanityInfoPopup();
    void SetVanityInfoPopupInfos(const std::string& commodityKey, const std::string& itemName);
    void ClickBuyListing() { _hasAttemptedToPurchase = true; }

    // Properties.
    std::string Title() const;
    const std::string& Storefront() const { return _storefront; }
    const std::vector<StoreListingPtr>& ListingRecords() const { return _listings; }
    std::vector<Engine::Value> Listings() const;
    std::vector<Engine::Value> ListingsWithoutAds() const;
    std::vector<Engine::Value> ListingsWithAds() const;
    std::string AdditionalInfo() const;
    bool ShouldShowAdditionalInfo() const { return _message.has_value(); }
    bool CanPurchase() const { return !IsTransitioning(); }
    bool IsOnBonusRolls() const { return _storefront == StorefrontNames::BonusRolls; }
    bool IsOnMazeCoins() const { return _storefront == StorefrontNames::MazeCoins; }
    bool IsScratchersStore() const { return _storefront == StorefrontNames::Scratchers; }
    bool IsMazeActive() const;
    std::string CoinsText() const;
    bool IsCountdownSale() const;
    Engine::Value MazeCoin() const;
    bool ShowScratcherIcon() const { return StorefrontScreenSteps::ShowScratcherIcon(); }
    bool IsScratchersV2Enabled() const { return StorefrontScreenSteps::IsScratchersV2Enabled(); }
    std::string EarnScratchersText() const { return StorefrontScreenSteps::EarnScratchersText(); }
    Engine::Value ScratcherSprite() const { return StorefrontScreenSteps::ScratcherSprite(); }
    bool IsIncentivizedVideoAvailable() const;
    bool IsOfferwallAvailable() const;
    bool ShowScratcherVideoButton() const;
    bool IsAnyEarningAvailable() const {
        return IsIncentivizedVideoAvailable() || IsOfferwallAvailable() || ShowScratcherVideoButton();
    }
    bool ShowListLayout() const;
    bool ShowNoAdsHeader() const { return true; }
    Engine::Vec2 OverlayPosition() const { return {-205, -120}; }
    bool RefreshScrollIndicator() const { return true; }
    bool ShouldShowMarquee() const;
    bool IsVanityInfoPopupActivated() const { return _vanityInfoPopupActivated; }
    const std::string& PopupItemName() const { return _popupItemName; }
    const std::string& PopupItemCommodityKey() const { return _popupItemCommodityKey; }
    bool IsOnline() const { return _isOnline; }
    bool HasAttemptedToPurchase() const { return _hasAttemptedToPurchase; }

    void HandleSegueBegin() override;
    void HandleSegueComplete() override;
    void OnWillTransitionOut() override;

    // Builds the listings of the storefront set (the bonus-roll store when it
    // has none) and announces every property.
    void BuildListings();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void AnnounceEarning();
    Engine::Routine ShowWhenReady(Engine::Ref<StorefrontViewModel> self);
    Engine::Routine PopulateWhenReady(std::string storefront);
    Engine::Routine Preload(Engine::Ref<StorefrontViewModel> self);
    Engine::Routine WaitForMaze(Engine::Ref<StorefrontViewModel> self);
    void RaiseShown();

    std::string _storefront;
    std::vector<StoreListingPtr> _listings;
    std::optional<InsufficientInventoryMessage> _message;
    bool _isOnline = true;
    bool _vanityInfoPopupActivated = false;
    std::string _popupItemName;
    std::string _popupItemCommodityKey;
    bool _hasAttemptedToPurchase = false;
    bool _loaded = false;
    // The maze service has been seen (waited for at loading when the maze is on).
    bool _mazeKnown = false;
    // Read by a property: the first reading asks for the art.
    mutable MazeCoinIcon _mazeCoin;
    Engine::Subscription _onStorefronts;
    Duvevoze::Client::Services::DomainEventSubscription _onConnectivity;
};

class StorefrontPopupViewModel : public StorefrontViewModel {
    ENGINE_CLASS(StorefrontPopupViewModel, StorefrontViewModel)
public:
    static void Describe(Engine::ClassBuilder<StorefrontPopupViewModel>&) {}
    bool IsPopup() const override { return true; }
    Engine::Vec2 ScrollIndicatorBottomPosition() const override { return {0, 10}; }
};

template <class Screen>
Engine::Subscription StorefrontScreenSteps::OnStorefronts(Screen& screen) {
    Engine::Subscription none;
    auto* catalogue = StorefrontCatalogue();
    if (!catalogue) return none;
    return ListenToStorefronts(*catalogue, [self = Engine::Ref<Screen>(&screen)] {
        if (self && self->GetGameObject().ActiveInHierarchy() && !self->Storefront().empty()) self->BuildListings();
    });
}

template <class Screen>
Engine::Routine StorefrontScreenSteps::OpenScratchersWhenDecided(Engine::Ref<Screen> self) {
    std::optional<bool> activation;
    while (self) {
        const auto* scratchers = StoreScreens::Find<IStoreScratchers>();
        activation = scratchers ? scratchers->ScratchersV2Activation() : std::nullopt;
        if (activation) break;
        co_await Engine::WaitFrame();
    }
    if (!self) co_return;
    if (*activation) self->Show(StorefrontNames::Scratchers);
    else if (auto* scratchers = StoreScreens::Find<IStoreScratchers>()) scratchers->PresentScratcher();
}

}  // namespace Zidavo::Client
