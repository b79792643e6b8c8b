#pragma once
// The legacy storefront: the player selects a listing, then presses the
// screen's one buy button. StorefrontPopupLegacyViewModel is the same as a
// popup. Entries (StorefrontEntryLegacyViewModel) send "SelectListing" and
// "DeselectListing" up; the screen broadcasts "SelectEntryIndex" down to
// select its default listing.
//
// Main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "store/catalogue/StorefrontScreens.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "store/screens/StorefrontViewModel.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class StorefrontLegacyViewModel : public KivoGUI::ViewModel, public IStorefrontViewModel {
    ENGINE_CLASS(StorefrontLegacyViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StorefrontLegacyViewModel>& c);

    bool _isMainStorefront = false;
    // Scene setting: a storefront inside another screen (filled by
    // "PopulateStorefront"), which the scene loader must not take for the
    // screen opened by this class's name.
    bool _isEmbedded = false;

    void Show(const std::string& storefront) override;
    // The legacy screen has no message: the storefront alone.
    void Show(const std::string& storefront, const InsufficientInventoryMessage&) override { Show(storefront); }

    void OnLoaded();
    void PopulateStorefront(const std::string& storefront);
    void SelectListing(const Engine::Value& listing);
    void DeselectCommodity(const Engine::Value& listing);
    void BuySelectedListing();
    void SelectDefaultItem();
    void ShowBonusRolls() { Show(StorefrontNames::BonusRolls); }
    void ShowMazeCoins() { Show(StorefrontNames::MazeCoins); }
    void WatchVideo();
    void WatchScratcherVideo();
    void OpenScratchers();
    void RedeemScratchers();
    void VisitOfferwall();
    void Dismiss();

    std::string Title() const;
    const std::string& Storefront() const { return _storefront; }
    const std::vector<StoreListingPtr>& ListingRecords() const { return _listings; }
    std::vector<Engine::Value> Listings() const;
    const StoreListingPtr& SelectedListing() const { return _selectedListing; }
    bool IsOnBonusRolls() const { return _storefront == StorefrontNames::BonusRolls; }
    bool IsOnMazeCoins() const { return _storefront == StorefrontNames::MazeCoins; }
    bool IsScratchersStore() const { return _storefront == StorefrontNames::Scratchers; }
    bool ShowBonusRollVideoButton() const;
    bool IsOfferwallAvailable() const;
    bool ShowScratcherVideoButton() const;
    bool IsAnyEarningAvailable() const {
        return ShowBonusRollVideoButton() || IsOfferwallAvailable() || ShowScratcherVideoButton();
    }
    // The maze is known and ready (the legacy screen asks nothing more of it).
    bool IsMazeActive() const;
    std::string CoinsText() const;
    bool IsCountdownSale() const;
    // The maze currency's icon, asked for on the first reading whatever the maze's state.
    Engine::Value MazeCoin() const {
        return StorefrontScreenSteps::ReadMazeCoin(_mazeCoin, const_cast<StorefrontLegacyViewModel&>(*this));
    }
    bool ShowScratcherIcon() const { return StorefrontScreenSteps::ShowScratcherIcon(); }
    bool IsScratchersV2Enabled() const { return StorefrontScreenSteps::IsScratchersV2Enabled(); }
    std::string EarnScratchersText() const { return StorefrontScreenSteps::EarnScratchersText(); }
    Engine::Value ScratcherSprite() const { return StorefrontScreenSteps::ScratcherSprite(); }
    std::string DisplayedScratchersCount() const;
    bool HasScratchers() const;
    bool IsScratchersOpen() const { return _scratchersOpen; }
    // The number of builds so far (a skipped build does not count).
    int BuildCount() const { return _buildCount; }

    void HandleSegueComplete() override;
    void BuildListings();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine ShowWhenReady(Engine::Ref<StorefrontLegacyViewModel> self);
    Engine::Routine PopulateWhenReady(std::string storefront);
    Engine::Routine Preload(Engine::Ref<StorefrontLegacyViewModel> self);
    Engine::Routine WaitForMaze(Engine::Ref<StorefrontLegacyViewModel> self);

    std::string _storefront;
    std::vector<StoreListingPtr> _listings;
    StoreListingPtr _selectedListing;
    std::optional<std::string> _builtStoreVersion;
    std::optional<std::string> _builtStorefront;
    bool _scratchersOpen = false;
    bool _loaded = false;
    int _buildCount = 0;
    // The maze service has been seen (waited for at loading).
    bool _mazeKnown = false;
    mutable MazeCoinIcon _mazeCoin;
    Engine::Subscription _onStorefronts;
    Duvevoze::Client::Services::DomainEventSubscription _onCredited;
    Duvevoze::Client::Services::DomainEventSubscription _onRootViewChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onScratcherCount;
};

class StorefrontPopupLegacyViewModel : public StorefrontLegacyViewModel {
    ENGINE_CLASS(StorefrontPopupLegacyViewModel, StorefrontLegacyViewModel)
public:
    static void Describe(Engine::ClassBuilder<StorefrontPopupLegacyViewModel>&) {}
};

class StorefrontEntryLegacyViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StorefrontEntryLegacyViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StorefrontEntryLegacyViewModel>& c);

    // Scene setting: the icons by display-details name, as the current entry's.
    std::map<std::string, Engine::Value> _iconSprites;

    void SetData(const Engine::Value& data) override;
    void SetListing(StoreListingPtr listing);
    void UpdateIcon(const std::string& iconName, bool announce);
    const Engine::Value& Icon() const { return _icon; }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    void Select();
    void SelectEntryIndex(int index);

    const StoreListingPtr& Listing() const { return _listing; }
    std::string Quantity() const;
    std::string SavingsText() const;
    std::string LocalizedPrice() const;
    std::string OriginalPrice() const;
    std::string ExtraCredits() const;
    std::string InfoColumn() const { return Quantity() + "\n" + ExtraCredits(); }
    bool IsOnSale() const { return _listing && _listing->OriginalListing; }
    bool HasExtraCreditsInfo() const { return !ExtraCredits().empty(); }
    bool IsCommodityFromScratchersV2() const { return _listing && StoreEntryValues::IsFromScratchersV2(*_listing); }

protected:
    void OnFirstFrame() override;

private:
    void ReleaseOtherRows();

    StoreListingPtr _listing;
    Engine::Value _icon;
    EntryMazeArt _mazeAssets;
    Duvevoze::Client::Services::DomainEventSubscription _onScratchersReady;
    bool _isSelected = false;
};

}  // namespace Zidavo::Client
