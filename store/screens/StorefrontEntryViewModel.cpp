/*
 * Turns one store listing into the texts, pictures, colours and sizes of a store card, and passes
 * the card's taps on to the purchase manager and the surrounding screen. A listing enters through
 * SetData, which resets the card, picks the icon and item picture, sorts the credits into bonus
 * items, sizes the card and then announces its properties to the bindings. Most values are not
 * stored but worked out from the listing when a binding reads them, so a change outside the card
 * shows only after a property change is raised. Pictures and maze art arrive later through
 * callbacks, and a generation number ties each picture to the listing that asked for it. Services
 * are looked up at the moment of use and may be absent, in which case the card falls back to blank
 * or default values.
 */
#include "store/screens/StorefrontEntryViewModel.h"

#include <cmath>
#include <sstream>

#include <algorithm>

#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/config/FeatureGate.h"
#include "core/logging/LogManager.h"
#include "core/registry/ComponentExtensions.h"
#include "engine/ui/controls/Layout.h"
#include "gameplay/ports/ServerClock.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/economy/InventoryService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "store/screens/StoreScreenServices.h"
#include "store/screens/StorefrontViewModel.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;
using Duvevoze::Common::InventoryAdjustmentDto;
using StoreScreens::Find;
using StoreScreens::Localized;
using Commodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;
using Line = StorefrontEntryViewModel::Line;

void Warn(const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("StorefrontEntryViewModel")->Log(Duvevoze::Common::LogLevel::Warn, line);
}

// Null lines are dropped here, so callers can dereference every line they get. Index 0 therefore
// means the first line that exists, which the card treats as the main item; a missing adjustment
// gives an empty list.
std::vector<Line> LinesOf(const std::shared_ptr<InventoryAdjustmentDto>& adjustment) {
    std::vector<Line> lines;
    if (adjustment && adjustment->Adjustments)
        for (const auto& line : *adjustment->Adjustments)
            if (line) lines.push_back(line);
    return lines;
}

// 0 stands both for a quantity of zero and for no lines at all; DiscountedValue relies on this to
// treat either as a free original.
int FirstQuantity(const std::shared_ptr<InventoryAdjustmentDto>& adjustment) {
    const auto lines = LinesOf(adjustment);
    return lines.empty() ? 0 : lines.front()->Quantity();
}

// A line without a key becomes the empty string, so the comparisons with fixed keys below need no
// null check.
std::string KeyOf(const Line& line) { return line->CommodityKey().value_or(""); }

// The manifest is asked for again on each call, and a missing manifest looks the same to callers
// as an unknown commodity: both give null, which they must check.
std::shared_ptr<Duvevoze::Zidavo::Common::DiceCommodityDto> EntryCommodityOf(const std::string& key) {
    const auto manifest = Commodities::Instance().CommodityManifest();
    return manifest ? manifest->GetCommodity(key) : nullptr;
}

// An unknown commodity or one without a category gives the empty string, which matches none of the
// category names compared against in this code.
std::string CategoryOf(const std::string& key) {
    const auto commodity = EntryCommodityOf(key);
    return commodity ? commodity->CategoryKey.value_or("") : "";
}

// An exact list, not a prefix test: a further card of this kind has to be added here, or it will
// count as a bonus item unless its category is Scratchers, and will miss the second version's mark
// and quantity sprite.
bool IsScratcherV2Key(const std::string& key) {
    return key == "Scratcher.CommonScratcher" || key == "Scratcher.SuperScratcher" || key == "Scratcher.MegaScratcher";
}

// The name shown for an item: a mystery die, a vanity die, or the manifest's name.
std::string ItemNameOf(const std::string& key) {
    const auto commodity = EntryCommodityOf(key);
    if (!commodity) return "";
    // Tested before the manifest's own name is read, so a mystery item is shown under one general
    // name and its manifest name stays hidden.
    if (commodity->CategoryKey == "Redeemables")
        return Localized("MysteryVanityDice", "Mystery Vanity Varo", "Mystery Vanity Varo item");
    std::string name = commodity->Name.value_or("");
    if (StorefrontConstants::Credits::IsVanityDie(key)) name += " " + Localized("VanityDice", "Vanity Varo", "Vanity Varo text");
    return name;
}

}  // namespace

// Quantities below 2 show the bare name: 1 of "Hat" gives "Hat", while 3 gives "3 x Hat".
std::string CreditText(int quantity, const std::string& name) {
    return quantity < 2 ? name : IntExtensions::GroupedString(quantity) + " x " + name;
}

// The strings are the contract with the scene: its bindings and click handlers find these members
// by name, and the RaisePropertyChanged calls below use the same names. Renaming one here without
// the others leaves a part of the card unbound. "BannerText" is served by BannerTextShown, not by
// the optional-valued BannerText, and Bonus1 to Bonus3 map to the zero-based indexes 0 to 2.
void StorefrontEntryViewModel::Describe(Engine::ClassBuilder<StorefrontEntryViewModel>& c) {
    using E = StorefrontEntryViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Listing", &E::Listing)
        .Property("IsOnSale", &E::IsOnSale)
        .Property("EntryBackground", &E::EntryBackground)
        .Property("Quantity", &E::Quantity)
        .Property("OriginalQuantity", &E::OriginalQuantity)
        .Property("QuantitySprite", &E::QuantitySprite)
        .Property("IsCommodityFromScratchersV2", &E::IsCommodityFromScratchersV2)
        .Property("ListingName", &E::ListingName)
        .Property("ListingNameType", &E::ListingNameType)
        .Property("ExtraCredits", &E::ExtraCredits)
        .Property("HasExtraCreditsInfo", &E::HasExtraCreditsInfo)
        .Property("LocalizedPrice", &E::LocalizedPrice)
        .Property("OriginalPrice", &E::OriginalPrice)
        .Property("SavingsText", &E::SavingsText)
        .Property("BannerText", &E::BannerTextShown)
        .Property("IsBestValue", &E::IsBestValue)
        .Property("ShouldBannerTextShow", &E::ShouldBannerTextShow)
        .Property("FormatedDiamondsValue", &E::FormatedDiamondsValue)
        .Property("DiscountedValue", &E::DiscountedValue)
        .Property("DiscountedTextValue", &E::DiscountedTextValue)
        .Property("ShouldShowTimer", &E::ShouldShowTimer)
        .Property("ShouldShowLimitedTime", &E::ShouldShowLimitedTime)
        .Property("RemainingTime", &E::RemainingTime)
        .Property("IsThereBonus", &E::IsThereBonus)
        .Property("ShouldFooterExist", &E::ShouldFooterExist)
        .Property("NumberOfBonusItems", &E::NumberOfBonusItems)
        .Property("IsOneCommodityLayout", &E::IsOneCommodityLayout)
        .Property("Bonus1Sprite", [](const E& e) { return e.BonusSprite(0); })
        .Property("Bonus2Sprite", [](const E& e) { return e.BonusSprite(1); })
        .Property("Bonus3Sprite", [](const E& e) { return e.BonusSprite(2); })
        .Property("Bonus1Number", [](const E& e) { return e.BonusNumber(0); })
        .Property("Bonus2Number", [](const E& e) { return e.BonusNumber(1); })
        .Property("Bonus3Number", [](const E& e) { return e.BonusNumber(2); })
        .Property("IsRemoveAds", &E::IsRemoveAds)
        .Property("ShouldShowNoAdsText", &E::ShouldShowNoAdsText)
        .Property("HaveNoAdsAndMoreBonus", &E::HaveNoAdsAndMoreBonus)
        .Property("IsAnyBonus", &E::IsAnyBonus)
        .Property("NoAdsPrefixText", &E::NoAdsPrefixText)
        .Property("IsScratchersV2Enabled", &E::IsScratchersV2Enabled)
        .Property("ItemName", &E::ItemName)
        .Property("ItemSprite", &E::ItemSprite)
        .Property("Icon", &E::Icon)
        .Property("BackgroundColor",
                  [](const E& e) { return e.Colour("BVThemeStoreV2ItemOnSaleBackgroundColor", "BVThemeStoreV2ItemDefaultBackgroundColor"); })
        .Property("QuantityColor",
                  [](const E& e) { return e.Colour("BVThemeStoreV2ItemOnSaleQuantityText", "BVThemeStoreV2ItemDefaultQuantityText"); })
        .Property("RebatePercentageColor",
                  [](const E& e) {
                      return e.Colour("BVThemeStoreV2ItemOnSaleRebatePercentageText", "BVThemeStoreV2ItemDefaultRebatePercentageText");
                  })
        .Property("RebateTextColor",
                  [](const E& e) { return e.Colour("BVThemeStoreV2ItemOnSaleRebateText", "BVThemeStoreV2ItemDefaultRebateText"); })
        .Property("GlowColor", [](const E& e) { return e.Colour("BVThemeStoreV2ListGlowOnSale", "BVThemeStoreV2ListGlowDefault"); })
        .Property("InfosColorListV3",
                  [](const E& e) { return e.Colour("BVThemeStoreV3OnSaleInfosColor", "BVThemeStoreV3NormalInfosColor"); })
        .Property("ExtraValueColorListV3",
                  [](const E& e) { return e.Colour("BVThemeStoreV3OnSaleExtraValueColor", "BVThemeStoreV3NormalExtraValueColor"); })
        .Property("NoAdsGlowColor", &E::NoAdsGlowColor)
        .Method("BuyListing", &E::BuyListing)
        .Method("EditVanityInfoPopupInfos", &E::EditVanityInfoPopupInfos)
        .Method("UpdateIcon", &E::UpdateIcon);
}

// Data that is empty or of another type becomes a null listing, which clears the card instead of
// leaving the previous listing on it.
void StorefrontEntryViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    SetListing(data.TryAs<std::shared_ptr<StoreListing>>().value_or(nullptr));
}

// The order matters. The generation goes up before LoadItemTexture so that its requests carry the
// new number, and the bonus items are sorted out before LayOutCard, which needs to know whether
// the listing removes adverts.
void StorefrontEntryViewModel::SetListing(std::shared_ptr<StoreListing> listing) {
    _listing = std::move(listing);
    ++_listingGeneration;
    // Cleared before a new icon is picked, because an icon name that belongs to no known family
    // keeps the current picture, and that would be the previous listing's.
    _icon = Engine::Value();
    _itemName.clear();
    _itemSprite = Engine::Value();
    StoreEntryValues::PickIcon(*this, _mazeAssets);
    LoadItemTexture();
    WorkOutBonusItems();
    LayOutCard();
    // The zone gets three shares of the free height instead of one when the no-ads mention stands
    // over further items, and the prefix text changes with it.
    if (_bonusZone) {
        const bool includes = HaveNoAdsAndMoreBonus();
        _bonusZoneFlexibleHeight = includes ? 3 : 1;
        _bonusZone->flexibleHeight = static_cast<float>(_bonusZoneFlexibleHeight);
        _noAdsPrefixText = includes ? Localized("IncludesText", "Includes Text in the store")
                                    : Localized("PlusText", "Plus Text in the store");
    }
    // LayOutCard has already announced once, but the prefix text is set after it, so the bindings
    // must read again.
    RaiseAllPropertiesChanged();
    // An entry that is not active in the hierarchy starts no countdown here; OnActivated starts it
    // when the entry comes into view.
    if (ShouldShowTimer() && GetGameObject().ActiveInHierarchy())
        Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _countdown, Countdown());
}

std::optional<std::string> StorefrontEntryViewModel::IconName() const {
    return _listing ? StoreEntryValues::IconName(*_listing) : std::nullopt;
}

// The order is significant: EntryIconSettings pairs its fields with the roll, diamond and
// scratch-card names by position, so a name added, removed or moved needs the same change there.
const std::vector<std::string>& StorefrontEntryViewModel::RollIconNames() {
    static const std::vector<std::string> names{"HandfulOfRolls", "PileOfRolls",   "ScoopOfRolls",
                                                "BasketOfRolls",  "BarrelOfRolls", "DumptruckOfRolls"};
    return names;
}

const std::vector<std::string>& StorefrontEntryViewModel::DiamondIconNames() {
    static const std::vector<std::string> names{"HandfulOfDiamonds", "PileOfDiamonds",   "ScoopOfDiamonds",
                                                "BasketOfDiamonds",  "BarrelOfDiamonds", "DumptruckOfDiamonds"};
    return names;
}

const std::vector<std::string>& StorefrontEntryViewModel::ScratcherIconNames() {
    static const std::vector<std::string> names{"ScratchersSmall", "ScratchersMedium", "ScratchersLarge"};
    return names;
}

// The order must match the list of piles in StoreEntryValues::Icon. These names have no field on
// the entry, since their pictures come from the maze art, so IconSprite gives null for them.
const std::vector<std::string>& StorefrontEntryViewModel::MazeIconNames() {
    static const std::vector<std::string> names{"MazeExtraExtraSmall", "MazeExtraSmall", "MazeSmall",
                                                "MazeMedium",          "MazeLarge",      "MazeExtraLarge"};
    return names;
}

// Asks for the maze art at most once at a time: nothing happens when the art is already held, a
// request is under way or the maze service is absent. When no art comes back, the request flag is
// lowered and `arrived` is not called, so a later call may ask again.
void EntryMazeArt::Request(Engine::Ref<KivoGUI::ViewModel> owner, std::function<void()> arrived) {
    if (_art || _requested) return;
    auto* maze = Find<IMazeStoreAssets>();
    if (!maze) return;
    // Raised before the call, so that an answer delivered during the call itself can lower it
    // again.
    _requested = true;
    // This holder is a member of `owner`: alive while the owner is.
    maze->GetMazeStoreAssets([owner, held = this, arrived = std::move(arrived)](std::shared_ptr<const MazeStoreArt> art) {
        // This check must come first: `held` is a plain pointer into the owner and may be used
        // only once the owner is known to exist.
        if (!owner) return;
        held->_requested = false;
        held->_art = std::move(art);
        if (held->_art) arrived();
    });
}

// Chooses the source by the family the name belongs to: rolls and diamonds use the assigned
// sprites, scratch cards use assigned or second-version art, and maze piles use the maze art. A
// name outside these families gives back `current`, so an unknown name leaves the picture as it
// was.
Engine::Value StoreEntryValues::Icon(const std::string& iconName, const std::map<std::string, Engine::Value>& editor,
                                     const Engine::Value& current, const MazeStoreArt* maze) {
    using E = StorefrontEntryViewModel;
    auto among = [&iconName](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), iconName) != names.end();
    };
    auto assigned = [&] {
        const auto found = editor.find(iconName);
        // A name without an assigned sprite gives an empty value rather than the current picture.
        return found == editor.end() ? Engine::Value() : found->second;
    };
    if (among(E::RollIconNames()) || among(E::DiamondIconNames())) return assigned();
    if (among(E::ScratcherIconNames())) {
        const auto* scratchers = Find<IStoreScratchers>();
        const auto* images = Find<StaticImages>();
        // The second version's art needs both the version switched on and the image service
        // present; failing either, the card shows the assigned first-version sprite.
        if (!(scratchers && scratchers->IsScratchersV2Enabled() && images)) return assigned();
        if (iconName == "ScratchersSmall") return images->ScratchersV2SmallSprite();
        if (iconName == "ScratchersMedium") return images->ScratchersV2MediumSprite();
        // Only "ScratchersLarge" can reach this point, since the name is known to be one of the
        // three.
        return images->ScratchersV2LargeSprite();
    }
    if (among(E::MazeIconNames())) {
        // Until the maze art has arrived the icon is empty, not the current picture.
        if (!maze) return Engine::Value();
        // Pointers to members, in the order of MazeIconNames, so that a name's position picks its
        // field: "MazeSmall" is at position 2 and gives PileofCoinsSmall.
        const Engine::Value MazeStoreArt::* piles[] = {
            &MazeStoreArt::PileofCoinsExtraExtraSmall, &MazeStoreArt::PileofCoinsExtraSmall, &MazeStoreArt::PileofCoinsSmall,
            &MazeStoreArt::PileofCoinsMedium,          &MazeStoreArt::PileofCoinsLarge,      &MazeStoreArt::PileofCoinsExtraLarge};
        const auto& names = E::MazeIconNames();
        return maze->*piles[std::find(names.begin(), names.end(), iconName) - names.begin()];
    }
    return current;
}

// No details, no "Icon" entry and an entry with a null value all come out as no name.
std::optional<std::string> StoreEntryValues::IconName(const StoreListing& listing) {
    if (!listing.DisplayDetails) return std::nullopt;
    const auto found = listing.DisplayDetails->find("Icon");
    if (found == listing.DisplayDetails->end()) return std::nullopt;
    return found->second;
}

namespace {

// The icon settings in the order of the roll, diamond and scratch-card icon names.
using EntryIcons = StorefrontEntryViewModel;
// The position in this table is the only link between a name and its field. It has to hold as many
// fields as the three name lists have names, 6 + 6 + 3 = 15, because the index is not checked
// against the table's size.
constexpr Engine::Value EntryIcons::* EntryIconSettings[] = {
    &EntryIcons::_handfulOfRollsSprite,    &EntryIcons::_pileOfRollsSprite,      &EntryIcons::_scoopOfRollsSprite,      &EntryIcons::_basketOfRollsSprite,
    &EntryIcons::_barrelOfRollsSprite,     &EntryIcons::_dumptruckOfRollsSprite, &EntryIcons::_handfulOfDiamondsSprite, &EntryIcons::_pileOfDiamondsSprite,
    &EntryIcons::_scoopOfDiamondsSprite,   &EntryIcons::_basketOfDiamondsSprite, &EntryIcons::_barrelOfDiamondsSprite,  &EntryIcons::_dumptruckOfDiamondsSprite,
    &EntryIcons::_scratchersSmallSprite,   &EntryIcons::_scratchersMediumSprite, &EntryIcons::_scratchersLargeSprite};

std::vector<std::string> EntryIconSettingNames() {
    std::vector<std::string> names;
    for (const auto* kind : {&EntryIcons::RollIconNames(), &EntryIcons::DiamondIconNames(), &EntryIcons::ScratcherIconNames()})
        names.insert(names.end(), kind->begin(), kind->end());
    return names;
}

}  // namespace

// Gives the address of the entry's own field, which the template writes its sprites through.
// "PileOfDiamonds" is the second name after the six rolls, index 7, and leads to
// _pileOfDiamondsSprite; a name outside the three lists gives null, so a caller must check any
// name it did not take from them.
Engine::Value* StorefrontEntryViewModel::IconSprite(const std::string& iconName) {
    const auto names = EntryIconSettingNames();
    const auto found = std::find(names.begin(), names.end(), iconName);
    return found == names.end() ? nullptr : &(this->*EntryIconSettings[found - names.begin()]);
}

std::map<std::string, Engine::Value> StorefrontEntryViewModel::IconSprites() const {
    std::map<std::string, Engine::Value> sprites;
    const auto names = EntryIconSettingNames();
    for (std::size_t i = 0; i < names.size(); ++i) sprites[names[i]] = this->*EntryIconSettings[i];
    return sprites;
}

// Passes the present icon in as the fallback, so an unknown name changes nothing. With `announce`
// false the bindings hear nothing, and the caller has to raise the change itself.
void StorefrontEntryViewModel::UpdateIcon(const std::string& iconName, bool announce) {
    _icon = StoreEntryValues::Icon(iconName, IconSprites(), _icon, _mazeAssets.Art());
    if (announce) RaisePropertyChanged("Icon", _icon);
}

// Reads the feature gate directly, whereas IsScratchersV2Enabled and the icon choice ask the
// scratch-card service.
bool StoreEntryValues::ScratchersV2On() { return FeatureGate::IsOn("ScratchersV2"); }

void StorefrontEntryViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    _onScratchersReady = StoreEntryValues::OnScratchersV2Ready<StorefrontEntryViewModel>(*this, [](StorefrontEntryViewModel& e) {
        e.RaisePropertyChanged("Icon", e._icon);
        e.RaisePropertyChanged("QuantitySprite", e.QuantitySprite());
    });
}

// The picture and name of the item a listing gives: a mystery die at once,
// a vanity item once its thumbnail arrives (the last to arrive wins).
void StorefrontEntryViewModel::LoadItemTexture() {
    // Either service may be missing: vanity items then get no picture or name, but a mystery die
    // still works because its sprite is assigned on the entry.
    auto* content = Find<DownloadableContentManager>();
    auto* textures = Find<TextureManager>();
    for (const auto& line : CreditLines()) {
        const std::string key = KeyOf(line);
        if (key.empty()) {
            Warn("Null commodityKey for line of " + std::to_string(line->Quantity()) +
                 " in StorefrontEntryViewModel.LoadItemTexture");
            continue;
        }
        const auto commodity = EntryCommodityOf(key);
        if (!commodity) {
            Warn("Commodity not found for [" + key + "] in StorefrontEntryViewModel.LoadItemTexture");
            continue;
        }
        if (commodity->CategoryKey == "Redeemables") {
            _itemSprite = _misteryDiceSprite;
            _itemName = ItemNameOf(key);
            RaisePropertyChanged("ItemSprite", _itemSprite);
            RaisePropertyChanged("ItemName", _itemName);
            // The mystery die settles the picture, so the lines after it are not looked at.
            return;
        }
        // An item without downloadable content, such as a plain currency, is passed over without a
        // warning, unlike a missing key or commodity.
        if (!content || !textures || !content->HasContentManifestItem(key)) continue;
        const auto item = content->GetContentManifestItem(key);
        textures->GetSpriteAsync(item->ThumbnailLargeUrl.value_or(""),
                                 [self = Engine::Ref<StorefrontEntryViewModel>(this), generation = _listingGeneration,
                                  key](std::shared_ptr<Engine::UI::Sprite> sprite) {
                                     // A reused entry shows another listing by now [dc:storefront-entry-stale-picture].
                                     if (!self || self->_listingGeneration != generation) return;
                                     self->_itemSprite = sprite ? Engine::Value::BoxShared(sprite) : Engine::Value();
                                     self->_itemName = ItemNameOf(key);
                                     self->RaisePropertyChanged("ItemSprite", self->_itemSprite);
                                     self->RaisePropertyChanged("ItemName", self->_itemName);
                                 });
    }
}

// The countdown stopped with the entry's object: a sale that ended while the
// entry was away is laid out again at once, as the countdown does at its end.
void StorefrontEntryViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    // Started even when no sale is running: the countdown's loop is then skipped and the card is
    // laid out straight away.
    if (_listing) Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _countdown, Countdown());
}

std::vector<Line> StorefrontEntryViewModel::CreditLines() const { return _listing ? LinesOf(_listing->Credit) : std::vector<Line>{}; }
std::vector<Line> StorefrontEntryViewModel::DebitLines() const { return _listing ? LinesOf(_listing->Debit) : std::vector<Line>{}; }

// Collects what the bonus zone lists, from the first credit line on. "NoAds" becomes a flag
// because it has its own mention on the card, and scratch cards, bonus rolls and maze coins are
// left out. Credits of 100 BonusRoll, NoAds and one vanity die thus leave one bonus item and the
// flag set.
void StorefrontEntryViewModel::WorkOutBonusItems() {
    _bonusItems.clear();
    _isRemoveAds = false;
    for (const auto& line : CreditLines()) {
        const std::string key = KeyOf(line);
        if (key == "NoAds") {
            _isRemoveAds = true;
            continue;
        }
        // A commodity the manifest lacks cannot be drawn or named: skipped, as
        // the picture and credit-text steps skip it [dc:storefront-entry-unknown-bonus-skipped].
        const auto commodity = EntryCommodityOf(key);
        if (!commodity) continue;
        if (commodity->CategoryKey == "Scratchers" || key == "BonusRoll" || key == "Maze.Currency" || IsScratcherV2Key(key))
            continue;
        _bonusItems.push_back(line);
    }
}

// The taller layouts need both a sale and a footer, and the bonus zone decides between them.
// Otherwise the height depends only on whether the listing removes adverts. The layout element is
// optional; without one only the stored height changes.
void StorefrontEntryViewModel::LayOutCard() {
    if (IsOnSale() && ShouldFooterExist() && IsThereBonus()) _preferredHeight = _expandedEntryHeight;
    else if (IsOnSale() && ShouldFooterExist()) _preferredHeight = _noBonusCardHeight;
    else _preferredHeight = _isRemoveAds ? _normalEntryHeight : _withAdsEntryHeight;
    if (auto* element = GetComponent<Engine::UI::LayoutElement>())
        element->preferredHeight = static_cast<float>(_preferredHeight);
    RaiseAllPropertiesChanged();
}

// Runs once a second while the sale lasts. The text is raised after the wait, so the last pass can
// raise an empty one; the layout that follows announces every property, which lets the timer parts
// hide.
Engine::Routine StorefrontEntryViewModel::Countdown() {
    while (ShouldShowTimer()) {
        co_await Engine::WaitSeconds(1);
        RaisePropertyChanged("RemainingTime", RemainingTime());
    }
    LayOutCard();
}

// The number shown large on the card. It is normally the first line's quantity, but when that line
// is a scratch card all scratch-card lines are added up: 3 common, 50 rolls and 2 super cards give
// 5. A listing without credits counts as 1.
int StoreEntryValues::Count(const StoreListing& listing) {
    const auto lines = LinesOf(listing.Credit);
    if (lines.empty()) return 1;
    if (CategoryOf(KeyOf(lines.front())) != "Scratchers") return lines.front()->Quantity();
    int quantity = 0;
    for (const auto& line : lines)
        if (CategoryOf(KeyOf(line)) == "Scratchers") quantity += line->Quantity();
    return quantity;
}

// Only the first credit line decides; a second-version card further down the list does not mark
// the listing.
bool StoreEntryValues::IsFromScratchersV2(const StoreListing& listing) {
    const auto lines = LinesOf(listing.Credit);
    return !lines.empty() && IsScratcherV2Key(KeyOf(lines.front()));
}

// Empty when there is no purchase manager, no listing or no price known for it.
std::string StoreEntryValues::Price(const std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto>& listing) {
    const auto* purchases = Find<InAppPurchaseManager>();
    return purchases && listing ? purchases->GetLocalizedPrice(listing).value_or("") : "";
}

// The debit quantities serve only to tell whether the price differs. The text itself comes from
// the purchase manager for the original listing, and equal quantities give an empty text so that
// the same price is not shown twice.
std::string StoreEntryValues::OriginalPrice(const StoreListing& listing) {
    if (!listing.OriginalListing) return "";
    const auto own = LinesOf(listing.Debit);
    const auto original = LinesOf(listing.OriginalListing->Debit);
    if (own.empty() || original.empty() || original.front()->Quantity() == own.front()->Quantity()) return "";
    return Price(listing.OriginalListing);
}

// Joins the credits after the first one, a line of text for each. `write` receives the quantity,
// name and category and decides the wording; this function adds only the plus signs and line
// breaks. With CreditText, 5 of "Gem" and 1 of "Hat" give "+ 5 x Gem", then " + Hat" on the next
// line.
std::string StoreEntryValues::ExtraCredits(
    const StoreListing& listing, const std::function<std::string(int, const std::string&, const std::string&)>& write) {
    const auto lines = LinesOf(listing.Credit);
    std::string text;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string key = KeyOf(lines[i]);
        const auto commodity = EntryCommodityOf(key);
        if (!commodity) {
            Warn("Item provides credit for unrecognized CommodityKey [" + key + "]");
            continue;
        }
        // When the first line is a scratch card, Count has already added these to the main number,
        // and listing them too would show them twice.
        if (commodity->CategoryKey == "Scratchers") continue;
        // The test is on the text, not on the index, so the first credit actually written gets the
        // plain plus even when earlier ones were skipped.
        text += (text.empty() ? "+ " : "\n + ") + write(lines[i]->Quantity(), commodity->Name.value_or(""), commodity->CategoryKey.value_or(""));
    }
    return text;
}

std::string StorefrontEntryViewModel::Quantity() const {
    return _listing ? IntExtensions::GroupedString(StoreEntryValues::Count(*_listing)) : "1";
}

std::string StorefrontEntryViewModel::OriginalQuantity() const {
    // Also guards the dereference below: IsOnSale must hold only when both the listing and its
    // original exist. DisplayName and DiscountedValue depend on the same rule.
    if (!IsOnSale()) return "";
    const auto own = CreditLines();
    const auto original = LinesOf(_listing->OriginalListing->Credit);
    if (own.empty() || original.empty() || original.front()->Quantity() == own.front()->Quantity()) return "";
    return IntExtensions::GroupedString(original.front()->Quantity());
}

bool StorefrontEntryViewModel::IsCommodityFromScratchersV2() const {
    return _listing && StoreEntryValues::IsFromScratchersV2(*_listing);
}

// The second-version scratch cards share one sprite key, whichever of them comes first. Other
// listings use the first line's own key, and no sprite gives an empty text.
std::string StorefrontEntryViewModel::QuantitySprite() const {
    const auto lines = CreditLines();
    const std::optional<std::string> key =
        IsCommodityFromScratchersV2() ? std::optional<std::string>("ScratcherV2")
                                      : (lines.empty() ? std::nullopt : lines.front()->CommodityKey());
    return CommodityStringHelper::GetSprite(key).value_or("");
}

std::string StorefrontEntryViewModel::DisplayName() const {
    if (!_listing) return "";
    // During a sale the card keeps the name of the original listing. If that has no display name,
    // the fallback is the Name of the listing on sale.
    const Duvevoze::Common::StoreListingSkuDto& named = IsOnSale() ? *_listing->OriginalListing : *_listing;
    if (named.DisplayDetails) {
        const auto found = named.DisplayDetails->find("DisplayName");
        if (found != named.DisplayDetails->end() && found->second) return *found->second;
    }
    return _listing->Name.value_or("");
}

namespace {

// Every white-space character separates; consecutive ones give empty words.
std::vector<std::string> Words(const std::string& text) {
    // Starts with one empty word, so even an empty text gives a list whose front can be read, as
    // ListingName does. "Pile of Rolls" gives three words.
    std::vector<std::string> words(1);
    for (const char c : text) {
        // The cast is needed because passing a negative char to std::isspace is undefined, and
        // bytes of non-English text can be negative.
        if (std::isspace(static_cast<unsigned char>(c))) words.emplace_back();
        else words.back() += c;
    }
    return words;
}

}  // namespace

std::string StorefrontEntryViewModel::ListingName() const { return Words(DisplayName()).front(); }

// The words after the first, so "Pile of Rolls" splits into "Pile" and "of Rolls". Separators come
// back as plain spaces, whatever they were, and doubled ones stay doubled.
std::string StorefrontEntryViewModel::ListingNameType() const {
    const auto words = Words(DisplayName());
    std::string rest;
    for (std::size_t i = 1; i < words.size(); ++i) rest += (i > 1 ? " " : "") + words[i];
    return rest;
}

std::string StorefrontEntryViewModel::ExtraCredits() const {
    if (!_listing) return "";
    return StoreEntryValues::ExtraCredits(
        *_listing, [](int quantity, const std::string& name, const std::string&) { return CreditText(quantity, name); });
}

std::string StorefrontEntryViewModel::LocalizedPrice() const { return StoreEntryValues::Price(_listing); }

std::string StorefrontEntryViewModel::OriginalPrice() const {
    return _listing ? StoreEntryValues::OriginalPrice(*_listing) : "";
}

std::string StorefrontEntryViewModel::SavingsText() const {
    // Written as a negated comparison so that a not-a-number bonus is rejected too. Exactly 0.01
    // or less shows nothing.
    if (!_listing || !(_listing->PercentBonus > 0.01f)) return "";
    // PercentBonus is a fraction, rounded to the nearest whole percent: 0.126 becomes 12.6, then
    // 13.1 with the half added, and shows as "13%".
    return std::to_string(static_cast<int>(std::floor(_listing->PercentBonus * 100.0f + 0.5f))) + "%";
}

// Two kinds of nothing are kept apart: no listing or no details gives an empty text, while details
// without a banner entry give no value.
std::optional<std::string> StorefrontEntryViewModel::BannerText() const {
    if (!_listing || !_listing->DisplayDetails) return std::string();
    const auto found = _listing->DisplayDetails->find("BannerText");
    if (found == _listing->DisplayDetails->end()) return std::nullopt;
    return found->second;
}

// Begins at the second line because the first is already the card's main number. Only the first
// match is shown, and its digits are not grouped: 1500 gives "+1500".
std::string StorefrontEntryViewModel::FormatedDiamondsValue() const {
    const auto lines = CreditLines();
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (CategoryOf(KeyOf(lines[i])) == "ZizizevEdud") return "+" + std::to_string(lines[i]->Quantity());
    return "";
}

float StorefrontEntryViewModel::DiscountedValue() const {
    if (!IsOnSale()) return 0;
    const int original = FirstQuantity(_listing->OriginalListing->Debit);
    // A free original has no meaningful discount: dividing by 0 gave a
    // not-a-number share, turned into a whole number for the banner
    // [dc:storefront-entry-free-original-no-discount].
    if (original == 0) return 0;
    const float share = static_cast<float>(FirstQuantity(_listing->Debit)) / static_cast<float>(original);
    // Rounding the paid share up rounds the discount down, so it is not overstated: 200 instead of
    // 300 is a share of 66.7, rounded up to 67, which leaves 33.
    return 100.0f - std::ceil(100.0f * share);
}

std::string StorefrontEntryViewModel::DiscountedTextValue() const {
    // The translated text carries its own percent sign, so the number is put directly before it:
    // 33 with the English default reads "33% Discount".
    return std::to_string(static_cast<int>(DiscountedValue())) +
           Localized("DiscountText", "% Discount", "Text % Discount in the store entry banner");
}

namespace {

// The end belongs to the bonus-roll storefront, not to the listing, so cards of other storefronts
// follow the same clock. No catalogue, no mapping or no end date means no timer.
std::optional<Duvevoze::Common::DateTime> BonusRollSaleEnd() {
    auto* catalogue = Find<StorefrontsManager>();
    const auto mapping = catalogue ? catalogue->GetStorefrontMapping(StorefrontNames::BonusRolls) : nullptr;
    if (!mapping || !mapping->EndDate) return std::nullopt;
    return mapping->EndDate;
}

}  // namespace

// Compared with the approximate server time, and strictly: at the very moment of the end the timer
// is already off.
bool StorefrontEntryViewModel::ShouldShowTimer() const {
    const auto end = BonusRollSaleEnd();
    return end && *end > ApproximateServerTime();
}

std::string StorefrontEntryViewModel::RemainingTime() const {
    if (!ShouldShowTimer()) return "";
    // The end can be dereferenced because ShouldShowTimer has just found one.
    return TimeSpanExtensions::FriendlyText(*BonusRollSaleEnd() - ApproximateServerTime());
}

// Gives a commodity key, not a picture; the image binding on the card finds the picture by that
// key. A slot beyond the bonus items gives an empty key, and BonusNumber gives 0 for it.
std::string StorefrontEntryViewModel::BonusSprite(std::size_t index) const {
    return index < _bonusItems.size() ? KeyOf(_bonusItems[index]) : "";
}

int StorefrontEntryViewModel::BonusNumber(std::size_t index) const {
    return index < _bonusItems.size() ? _bonusItems[index]->Quantity() : 0;
}

bool StorefrontEntryViewModel::ShouldShowNoAdsText() const {
    const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
    // With no inventory loaded the player is taken to see adverts still, so the mention shows.
    return !inventory || inventory->GetQuantity("NoAds") == 0;
}

bool StorefrontEntryViewModel::IsScratchersV2Enabled() const {
    const auto* scratchers = Find<IStoreScratchers>();
    return scratchers && scratchers->IsScratchersV2Enabled();
}

// Read from the active colour database whenever a view reads it, so a theme
// change reaches a card without a new listing [dc:storefront-entry-colours-read-live].
Engine::Color StorefrontEntryViewModel::Colour(const char* onSale, const char* regular) const {
    const auto* colours = Find<IStoreColors>();
    const auto colour = colours ? colours->GetColor(IsOnSale() ? onSale : regular) : std::nullopt;
    // White stands in when there is no colour service or it does not know the key.
    return colour.value_or(Engine::Color::White());
}

Engine::Color StorefrontEntryViewModel::NoAdsGlowColor() const {
    const auto* colours = Find<IStoreColors>();
    return (colours ? colours->GetColor("BVThemeStoreV3NoAdsGlowColor") : std::nullopt).value_or(Engine::Color::White());
}

void StorefrontEntryViewModel::BuyListing() {
    // Sent before the checks below, so the parents hear of the tap even when no purchase follows.
    GetGameObject().SendMessageUpwards("ClickBuyListing", {}, Engine::SendMessageOptions::DontRequireReceiver);
    auto* purchases = Find<InAppPurchaseManager>();
    auto* catalogue = Find<StorefrontsManager>();
    if (!purchases || !_listing) return;
    // The catalogue is optional here: without it, or without a context, the purchase goes ahead
    // with an empty one.
    purchases->Purchase(_listing, catalogue ? catalogue->GetContext().value_or("") : "");
}

// The index comes from the tag of the tapped slot, which can lie past the last bonus item; such a
// tap is ignored. The sign is tested before the cast, since a negative value would become a huge
// one. Only the popup's contents are set here, and a card that is not under a StorefrontViewModel
// does nothing.
void StorefrontEntryViewModel::EditVanityInfoPopupInfos(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _bonusItems.size()) return;
    const std::string key = KeyOf(_bonusItems[static_cast<std::size_t>(index)]);
    if (auto* screen = GetComponentInParent<StorefrontViewModel>()) screen->SetVanityInfoPopupInfos(key, ItemNameOf(key));
}

}  // namespace Zidavo::Client
