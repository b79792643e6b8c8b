#pragma once
// StorefrontEntryViewModel: one listing of a storefront screen, handed over
// by the screen's collection binding (SetData with a StoreListing): the
// quantity and what comes on top of it, the price and a sale's struck-out
// price, the extra value, banner, best-value mark, the sale countdown, the
// colours of a sale, the bonus items and the buy button.
//
// Main thread; the countdown is a routine of the entry, once a second.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/economy/InventoryRecords.h"
#include "store/catalogue/StoreListing.h"
#include "store/ports/StoreScreenPorts.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class LayoutElement;
}

namespace Zidavo::Client {

struct MazeStoreArt;

// The maze store's art as an entry holds it: asked for on the first maze
// icon, kept once it has come (a reused entry keeps it for its next listing).
class EntryMazeArt {
public:
    const MazeStoreArt* Art() const { return _art.get(); }
    // Asks the maze for its store art unless it is here or on its way;
    // `arrived` runs when it comes, while `owner` lives (not when the maze
    // could not load it). Without a maze service nothing is asked.
    void Request(Engine::Ref<KivoGUI::ViewModel> owner, std::function<void()> arrived);

private:
    std::shared_ptr<const MazeStoreArt> _art;
    bool _requested = false;
};

class StorefrontEntryViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StorefrontEntryViewModel, KivoGUI::ViewModel)
public:
    using Line = std::shared_ptr<Duvevoze::Common::LineItemAdjustmentDto>;
    static void Describe(Engine::ClassBuilder<StorefrontEntryViewModel>& c);

    // Scene settings.
    int _normalEntryHeight = 100;
    int _withAdsEntryHeight = 100;
    int _expandedEntryHeight = 130;
    int _noBonusCardHeight = 300;
    // The area that shows the bonus items (none: the card has no zone).
    Engine::Ref<Engine::UI::LayoutElement> _bonusZone;
    // The icons of bonus-roll, diamond and first-version scratch-card
    // listings, by size, and the picture of a mystery vanity die.
    Engine::Value _handfulOfRollsSprite, _pileOfRollsSprite, _scoopOfRollsSprite, _basketOfRollsSprite,
        _barrelOfRollsSprite, _dumptruckOfRollsSprite;
    Engine::Value _handfulOfDiamondsSprite, _pileOfDiamondsSprite, _scoopOfDiamondsSprite, _basketOfDiamondsSprite,
        _barrelOfDiamondsSprite, _dumptruckOfDiamondsSprite;
    Engine::Value _scratchersSmallSprite, _scratchersMediumSprite, _scratchersLargeSprite;
    Engine::Value _misteryDiceSprite;
    // The card's background, regular and on sale.
    Engine::Value _normalBackground;
    Engine::Value _onSaleBackground;

    // The icon names of each kind, in size order.
    static const std::vector<std::string>& RollIconNames();
    static const std::vector<std::string>& DiamondIconNames();
    static const std::vector<std::string>& ScratcherIconNames();
    static const std::vector<std::string>& MazeIconNames();
    // The icon setting of a display-details icon name ("PileOfRolls" is
    // _pileOfRollsSprite); none for a name without one.
    Engine::Value* IconSprite(const std::string& iconName);

    void SetData(const Engine::Value& data) override;
    void SetListing(std::shared_ptr<StoreListing> listing);
    void BuyListing();
    void EditVanityInfoPopupInfos(int index);
    // Picks the icon for a display-details icon name; an unknown name leaves
    // it as it is.
    void UpdateIcon(const std::string& iconName, bool announce);

    const std::shared_ptr<StoreListing>& Listing() const { return _listing; }
    bool IsOnSale() const { return _listing && _listing->OriginalListing; }
    const Engine::Value& EntryBackground() const { return IsOnSale() ? _onSaleBackground : _normalBackground; }
    std::string Quantity() const;
    std::string OriginalQuantity() const;
    std::string QuantitySprite() const;
    bool IsCommodityFromScratchersV2() const;
    std::string ListingName() const;
    std::string ListingNameType() const;
    std::string ExtraCredits() const;
    bool HasExtraCreditsInfo() const { return !ExtraCredits().empty(); }
    std::string LocalizedPrice() const;
    std::string OriginalPrice() const;
    std::string SavingsText() const;
    // None (no display details entry) differs from empty (no display details).
    std::optional<std::string> BannerText() const;
    std::string BannerTextShown() const { return BannerText().value_or(""); }
    bool IsBestValue() const { return _listing && _listing->IsBestValue; }
    bool ShouldBannerTextShow() const { return !BannerTextShown().empty() && !IsBestValue(); }
    std::string FormatedDiamondsValue() const;
    float DiscountedValue() const;
    std::string DiscountedTextValue() const;
    bool ShouldShowTimer() const;
    bool ShouldShowLimitedTime() const { return ShouldShowTimer() && IsOnSale() && DiscountedValue() > 0; }
    std::string RemainingTime() const;
    bool IsThereBonus() const { return !_bonusItems.empty(); }
    bool ShouldFooterExist() const { return IsThereBonus() || (IsOnSale() && ShouldShowTimer()); }
    int NumberOfBonusItems() const { return static_cast<int>(_bonusItems.size()); }
    bool IsOneCommodityLayout() const { return _bonusItems.size() == 1; }
    std::string BonusSprite(std::size_t index) const;
    int BonusNumber(std::size_t index) const;
    bool IsRemoveAds() const { return _isRemoveAds; }
    bool ShouldShowNoAdsText() const;
    bool HaveNoAdsAndMoreBonus() const { return _isRemoveAds && !_bonusItems.empty(); }
    bool IsAnyBonus() const { return !_bonusItems.empty() || (_isRemoveAds && ShouldShowNoAdsText()); }
    const std::string& NoAdsPrefixText() const { return _noAdsPrefixText; }
    bool IsScratchersV2Enabled() const;
    Engine::Color Colour(const char* onSale, const char* regular) const;
    Engine::Color NoAdsGlowColor() const;
    const std::string& ItemName() const { return _itemName; }
    const Engine::Value& ItemSprite() const { return _itemSprite; }
    const Engine::Value& Icon() const { return _icon; }

    // The card's layout.
    int PreferredHeight() const { return _preferredHeight; }
    int BonusZoneFlexibleHeight() const { return _bonusZoneFlexibleHeight; }
    const std::vector<Line>& BonusItems() const { return _bonusItems; }
    // The sale's countdown runs: it ends, laying the card out again, once the
    // bonus-roll storefront's end date has passed.
    bool IsCountingDown() const { return _countdown.IsRunning(); }

protected:
    void OnActivated() override;
    void OnFirstFrame() override;

private:
    void LoadItemTexture();
    std::optional<std::string> IconName() const;
    void LayOutCard();
    void WorkOutBonusItems();
    Engine::Routine Countdown();
    std::vector<Line> CreditLines() const;
    std::vector<Line> DebitLines() const;
    std::string DisplayName() const;
    // The fifteen icon settings by their icon names.
    std::map<std::string, Engine::Value> IconSprites() const;

    std::shared_ptr<StoreListing> _listing;
    std::vector<Line> _bonusItems;
    EntryMazeArt _mazeAssets;
    bool _isRemoveAds = false;
    std::string _noAdsPrefixText;
    std::string _itemName;
    Engine::Value _itemSprite;
    Engine::Value _icon;
    // Counts the listings set, so that a picture asked for an earlier one is dropped.
    int _listingGeneration = 0;
    Duvevoze::Client::Services::DomainEventSubscription _onScratchersReady;
    int _preferredHeight = 0;
    int _bonusZoneFlexibleHeight = 1;
    Engine::RoutineHandle _countdown;
};

// The text of one credit line: the name below 2, else "2,500 x Name".
std::string CreditText(int quantity, const std::string& name);

// What both entry kinds show of a listing.
struct StoreEntryValues {
    // 1 without credit; the scratch cards summed; else the first credit.
    static int Count(const StoreListing& listing);
    static bool IsFromScratchersV2(const StoreListing& listing);
    static std::string Price(const std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto>& listing);
    // A sale's original price when the first debit differs; else empty.
    static std::string OriginalPrice(const StoreListing& listing);
    // The further credit lines, each written by `text` (quantity, commodity
    // name, category key); unknown commodities are logged and skipped,
    // scratch cards skipped.
    static std::string ExtraCredits(const StoreListing& listing,
                                    const std::function<std::string(int, const std::string&, const std::string&)>& text);
    // The icon for a display-details icon name: the scene's sprite of that
    // name, the shared second-version scratch-card sprites when that version
    // is on, the maze store art's coin pile of that size (none while the art
    // is not loaded); `current` for any other.
    static Engine::Value Icon(const std::string& iconName, const std::map<std::string, Engine::Value>& editor,
                              const Engine::Value& current, const MazeStoreArt* maze);
    // The listing's display detail "Icon", or none.
    static std::optional<std::string> IconName(const StoreListing& listing);
    // For a listing of second-version scratch cards: whether it is one, and
    // its icon picked again when that version becomes ready (announced by
    // the entry). Only with "ScratchersV2" on as the entry starts.
    template <class Entry>
    static Duvevoze::Client::Services::DomainEventSubscription OnScratchersV2Ready(
        Entry& entry, void (*announce)(Entry&));
    // Picks the icon of the entry's listing at once; for a "Maze" icon whose
    // art has not come, asks the maze for it and picks the icon of the
    // listing shown when it arrives, announcing "Icon".
    template <class Entry>
    static void PickIcon(Entry& entry, EntryMazeArt& maze);
    static bool ScratchersV2On();
};

template <class Entry>
Duvevoze::Client::Services::DomainEventSubscription StoreEntryValues::OnScratchersV2Ready(Entry& entry,
                                                                                          void (*announce)(Entry&)) {
    if (!ScratchersV2On()) return {};
    return Duvevoze::Client::Services::DomainEvents::Subscribe<ScratchersV2ReadyEvent>(
        [self = Engine::Ref<Entry>(&entry), announce](const ScratchersV2ReadyEvent&) {
            if (!self || !self->Listing() || !IsFromScratchersV2(*self->Listing())) return;
            const auto icon = IconName(*self->Listing());
            const auto& sizes = StorefrontEntryViewModel::ScratcherIconNames();
            if (icon && std::find(sizes.begin(), sizes.end(), *icon) != sizes.end()) self->UpdateIcon(*icon, false);
            announce(*self);
        });
}

template <class Entry>
void StoreEntryValues::PickIcon(Entry& entry, EntryMazeArt& maze) {
    auto nameOf = [&entry] { return entry.Listing() ? IconName(*entry.Listing()) : std::nullopt; };
    const auto name = nameOf();
    if (!name) return;
    if (name->rfind("Maze", 0) == 0 && !maze.Art()) {
        maze.Request(Engine::Ref<KivoGUI::ViewModel>(&entry), [&entry, nameOf] {
            if (const auto now = nameOf()) entry.UpdateIcon(*now, true);
        });
        return;
    }
    entry.UpdateIcon(*name, false);
}

}  // namespace Zidavo::Client
