/*
 * Runs a storefront where a listing is chosen first and bought second: the screen waits until
 * purchases are ready, builds its listings, selects a default and raises a StoreShownEvent.
 * Entries and screen talk through engine messages: an index goes down to the rows, and the chosen
 * or released listing comes back up and ends in _selectedListing, which the buy button reads. The
 * index works because each listing carries its position as OrdinalIndex, written when the list is
 * built, so the build has to come before the selection. Listings are kept between shows and built
 * again when the catalogue version or the storefront changes, or after a purchase is credited.
 */
#include "store/screens/StorefrontLegacyViewModel.h"

#include <cmath>

#include "core/config/FeatureGate.h"
#include "core/scenes/SceneLoader.h"
#include "core/text/StringExtensions.h"
#include "engine/BoxedLists.h"
#include "records/economy/PurchaseEvents.h"
#include "records/economy/StoreScreenEvents.h"
#include "services/config/ConfigManager.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "store/screens/StoreScreenServices.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;
using StoreScreens::Find;
using StoreScreens::Localized;

bool PurchasesReady() { return StorefrontScreenSteps::PurchasesReady(); }

// A value that holds something other than a listing gives null, and so does an empty one; the
// callers treat null as no listing.
StoreListingPtr LegacyListingIn(const Engine::Value& value) { return value.TryAs<StoreListingPtr>().value_or(nullptr); }

// The same listing: the same object, or the same catalogue name.
bool SameListing(const StoreListingPtr& a, const StoreListingPtr& b) {
    // The name test matters after a rebuild: each build copies the catalogue records, so a
    // selection made earlier and the row for the same listing can be different objects. Listings
    // without a name match by object alone, and null matches nothing.
    return a && b && (a == b || (a->Name && a->Name == b->Name));
}

}  // namespace

void StorefrontLegacyViewModel::Describe(Engine::ClassBuilder<StorefrontLegacyViewModel>& c) {
    using S = StorefrontLegacyViewModel;
    // These strings are the contract with the views and with the engine messages, and
    // RaisePropertyChanged has to use the same ones. "DeselectListing", which the entries send,
    // and "DeselectCommodity" both lead to the same method.
    c.Namespace("Zidavo.Client")
        .Property("Title", &S::Title)
        .Property("Listings", &S::Listings)
        .Property("IsOnBonusRolls", &S::IsOnBonusRolls)
        .Property("IsOnMazeCoins", &S::IsOnMazeCoins)
        .Property("IsScratchersStore", &S::IsScratchersStore)
        .Property("ShowBonusRollVideoButton", &S::ShowBonusRollVideoButton)
        .Property("IsOfferwallAvailable", &S::IsOfferwallAvailable)
        .Property("ShowScratcherVideoButton", &S::ShowScratcherVideoButton)
        .Property("IsAnyEarningAvailable", &S::IsAnyEarningAvailable)
        .Property("IsMazeActive", &S::IsMazeActive)
        .Property("CoinsText", &S::CoinsText)
        .Property("IsCountdownSale", &S::IsCountdownSale)
        .Property("MazeCoin", &S::MazeCoin)
        .Property("ShowScratcherIcon", &S::ShowScratcherIcon)
        .Property("IsScratchersV2Enabled", &S::IsScratchersV2Enabled)
        .Property("EarnScratchersText", &S::EarnScratchersText)
        .Property("ScratcherSprite", &S::ScratcherSprite)
        .Property("DisplayedScratchersCount", &S::DisplayedScratchersCount)
        .Property("HasScratchers", &S::HasScratchers)
        .Method("OnLoaded", &S::OnLoaded)
        .Method("PopulateStorefront", &S::PopulateStorefront)
        .Method("SelectListing", &S::SelectListing)
        .Method("DeselectListing", &S::DeselectCommodity)
        .Method("DeselectCommodity", &S::DeselectCommodity)
        .Method("BuySelectedListing", &S::BuySelectedListing)
        .Method("SelectDefaultItem", &S::SelectDefaultItem)
        .Method("ShowBonusRolls", &S::ShowBonusRolls)
        .Method("ShowMazeCoins", &S::ShowMazeCoins)
        .Method("WatchVideo", &S::WatchVideo)
        .Method("WatchScratcherVideo", &S::WatchScratcherVideo)
        .Method("OpenScratchers", &S::OpenScratchers)
        .Method("RedeemScratchers", &S::RedeemScratchers)
        .Method("VisitOfferwall", &S::VisitOfferwall)
        .Method("Dismiss", &S::Dismiss);
}

void StorefrontLegacyViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    if (auto* loader = Find<SceneLoader>(); loader && !_isEmbedded) loader->HandleViewModelLoaded(*this);
}

// Assigning empty subscriptions drops the listeners before the base class tears the screen down,
// so no event from the longer-lived catalogue or event hub arrives at a half-closed screen.
void StorefrontLegacyViewModel::OnTeardown() {
    _onStorefronts = {};
    _onCredited = {};
    _onRootViewChanged = {};
    _onScratcherCount = {};
    KivoGUI::ViewModel::OnTeardown();
}

void StorefrontLegacyViewModel::OnLoaded() {
    // A second call would start the two waiting routines again and register the version handlers
    // twice.
    if (_loaded) return;
    _loaded = true;
    // The handlers and routines below can run after the screen is gone. They hold this reference
    // and test it before each use, where a captured this would dangle.
    const Engine::Ref<StorefrontLegacyViewModel> self(this);
    _onStorefronts = StorefrontScreenSteps::OnStorefronts(*this);
    // The ad-driven properties are computed on reading, so nothing tells the views of a change
    // unless it is raised here. IsAnyEarningAvailable combines the other three and has to be
    // raised along with them.
    RegisterVersionChangeHandler<AdsAvailabilityChangedEvent>([self](const AdsAvailabilityChangedEvent&) {
        if (!self) return;
        self->RaisePropertyChanged("IsOfferwallAvailable", self->IsOfferwallAvailable());
        self->RaisePropertyChanged("IsAnyEarningAvailable", self->IsAnyEarningAvailable());
        self->RaisePropertyChanged("ShowScratcherVideoButton", self->ShowScratcherVideoButton());
        self->RaisePropertyChanged("ShowBonusRollVideoButton", self->ShowBonusRollVideoButton());
    });
    RegisterVersionChangeHandler<ScratchersV2ReadyEvent>([self](const ScratchersV2ReadyEvent&) {
        if (!self) return;
        self->RaisePropertyChanged("EarnScratchersText", self->EarnScratchersText());
        self->RaisePropertyChanged("ScratcherSprite", self->ScratcherSprite());
    });
    // Back on top after the scratch cards: the video button works again.
    _onRootViewChanged = DomainEvents::Subscribe<KivoGUI::RootViewChangedEvent>([self](const KivoGUI::RootViewChangedEvent& e) {
        if (self && e.NewView == self.Get()) self->_scratchersOpen = false;
    });
    // Both on the application host: they go on while the screen is hidden.
    if (_isMainStorefront && FeatureGate::IsOn("DiceUXV5")) KivoGUI::KivoApplication::StartApplicationRoutine(Preload(self));
    KivoGUI::KivoApplication::StartApplicationRoutine(WaitForMaze(self));
    // Both properties read the scratch card service, so they are raised together: the shown count
    // and the flag for having at least one card.
    _onScratcherCount = DomainEvents::Subscribe<ScratcherCountChangedEvent>([self](const ScratcherCountChangedEvent&) {
        if (!self) return;
        self->RaisePropertyChanged("DisplayedScratchersCount", self->DisplayedScratchersCount());
        self->RaisePropertyChanged("HasScratchers", self->HasScratchers());
    });
    // A credit can change the listings (limits): the next build builds anew.
    _onCredited = DomainEvents::Subscribe<PurchaseCreditedEvent>([self](const PurchaseCreditedEvent&) {
        if (!self) return;
        // An empty version is enough to make the check in BuildListings fail. Nothing is rebuilt
        // at this moment, so the list on the screen and the selection stay until the next build.
        self->_builtStoreVersion.reset();
        self->_builtStorefront.reset();
    });
}

// The bonus-roll store is built before the player first opens it.
Engine::Routine StorefrontLegacyViewModel::Preload(Engine::Ref<StorefrontLegacyViewModel> self) {
    if (!self) co_return;
    // The storefront is set and announced before the wait, so the title and the storefront flags
    // already read as bonus rolls while purchases are still starting.
    self->_storefront = StorefrontNames::BonusRolls;
    self->RaiseAllPropertiesChanged();
    while (!PurchasesReady()) {
        co_await Engine::WaitFrame();
        // The screen can be destroyed during any waited frame, so the reference is tested after
        // each one, before a member is touched.
        if (!self) co_return;
    }
    self->BuildListings();
}

// Waits frame by frame without a time limit and ends early if the screen goes. The flag it sets is
// one of the conditions of IsMazeActive.
Engine::Routine StorefrontLegacyViewModel::WaitForMaze(Engine::Ref<StorefrontLegacyViewModel> self) {
    while (self && !Find<IStoreMaze>()) co_await Engine::WaitFrame();
    if (self) self->_mazeKnown = true;
}

// The storefront is kept in the member, not handed to the routine. If Show is called twice before
// purchases are ready, both routines read the later name when they wake.
void StorefrontLegacyViewModel::Show(const std::string& storefront) {
    _storefront = storefront;
    if (auto* catalogue = Find<StorefrontsManager>()) catalogue->RefreshStoreListings();
    KivoGUI::KivoApplication::StartApplicationRoutine(ShowWhenReady(Engine::Ref<StorefrontLegacyViewModel>(this)));
}

Engine::Routine StorefrontLegacyViewModel::ShowWhenReady(Engine::Ref<StorefrontLegacyViewModel> self) {
    while (!PurchasesReady()) {
        co_await Engine::WaitFrame();
        if (!self) co_return;
    }
    // The test inside the loop is skipped when purchases are ready at once, so the reference is
    // tested here as well.
    if (!self) co_return;
    // Has to come before the default selection, which indexes _listings and relies on the ordinals
    // written by the build.
    self->BuildListings();
    // Each show selects the default again: a selection kept from another
    // storefront would have the buy button buy a listing not on the screen.
    // [dc:legacy-storefront-selection]
    self->SelectDefaultItem();
    // A screen that is already on top is not pushed a second time; switching from one storefront
    // to another then just changes its content.
    if (auto* stack = Find<KivoGUI::RootViewStack>(); stack && stack->Current() != self.Get())
        stack->Push(self.Get(), !self->_isMainStorefront, true);
    StoreShownEvent shown;
    // Read after the build on purpose: a storefront without listings is replaced by bonus rolls
    // during the build, and the event names what is really shown.
    shown.Storefront = self->_storefront;
    DomainEvents::Raise(shown);
}

// Fills the screen where it stands, without touching the view stack. The routine belongs to this
// component, not to the application host as in Show, which is why it takes no reference to the
// screen.
void StorefrontLegacyViewModel::PopulateStorefront(const std::string& storefront) {
    StartRoutine(PopulateWhenReady(storefront));
}

// The name is taken by value because a coroutine keeps its parameters across waits; a reference to
// the caller's string could dangle after the first frame.
Engine::Routine StorefrontLegacyViewModel::PopulateWhenReady(std::string storefront) {
    _storefront = std::move(storefront);
    while (!PurchasesReady()) co_await Engine::WaitFrame();
    BuildListings();
    StoreShownEvent shown;
    shown.Storefront = _storefront;
    DomainEvents::Raise(shown);
    SelectDefaultItem();
}

// Builds the list if the kept one no longer fits, then raises every property. The selection is not
// touched: it may still point to a copy from the former build, kept alive by its shared pointer,
// until SelectDefaultItem replaces it.
void StorefrontLegacyViewModel::BuildListings() {
    auto* catalogue = Find<StorefrontsManager>();
    // Without a catalogue there is no version, and a missing version counts as not built, so such
    // a build is repeated on every call.
    const std::optional<std::string> version =
        catalogue ? std::optional<std::string>(catalogue->CurrentStoreVersion()) : std::nullopt;
    if (!(_builtStoreVersion && version == _builtStoreVersion && _builtStorefront == _storefront)) {
        // Takes _storefront by reference and may change it to bonus rolls when the requested one
        // is empty.
        _listings = StorefrontScreenSteps::Listings(_storefront);
        // The legacy screen marks no best value.
        for (const auto& listing : _listings) listing->IsBestValue = false;
        _builtStoreVersion = version;
        // Stores the name after a possible fallback. If an empty storefront fell back to bonus
        // rolls, asking for it again differs from the stored name and builds again, while asking
        // for bonus rolls at the same version reuses the list.
        _builtStorefront = _storefront;
        ++_buildCount;
    }
    // Raised even when the build was skipped, since the buttons, counts and maze values can have
    // changed without the listings.
    RaiseAllPropertiesChanged();
}

void StorefrontLegacyViewModel::HandleSegueComplete() {
    KivoGUI::ViewModel::HandleSegueComplete();
    // Sends the default selection again once the transition is over, which replaces a choice made
    // while it was running. An inactive screen is left alone.
    if (GetGameObject().ActiveInHierarchy()) SelectDefaultItem();
}

// Picks the configured index, tells the rows and sets the screen's own choice. With 4 listings a
// configured 3 stays, while 5 is greater than 3 and becomes 0.
void StorefrontLegacyViewModel::SelectDefaultItem() {
    const auto* config = Find<Duvevoze::Client::Services::ConfigManager>();
    int index = config ? config->IapInitialSelectedIndex() : 0;
    // The size is cast to int before the subtraction: for an empty list this gives -1, where the
    // unsigned size would wrap to a huge number.
    if (index > static_cast<int>(_listings.size()) - 1) index = 0;
    // Each entry below compares the index with its listing's ordinal, and the one that matches
    // answers with "SelectListing". Having no entries yet is allowed.
    GetGameObject().BroadcastMessage("SelectEntryIndex", Engine::Value::From(index),
                                     Engine::SendMessageOptions::DontRequireReceiver);
    // Without entries (no views) the screen still knows what its button buys.
    if (!_listings.empty() && index >= 0) _selectedListing = _listings[static_cast<std::size_t>(index)];
}

void StorefrontLegacyViewModel::SelectListing(const Engine::Value& listing) {
    // A message that carries no listing leaves the current choice as it is.
    if (auto selected = LegacyListingIn(listing)) _selectedListing = selected;
}

void StorefrontLegacyViewModel::DeselectCommodity(const Engine::Value& listing) {
    // Clears the choice only if it is the listing being released. A late message from the row that
    // was ticked before therefore cannot wipe out the row chosen since.
    if (SameListing(_selectedListing, LegacyListingIn(listing))) _selectedListing.reset();
}

void StorefrontLegacyViewModel::BuySelectedListing() {
    auto* purchases = Find<InAppPurchaseManager>();
    // With nothing selected, or before the purchase manager is registered, the press does nothing.
    if (!_selectedListing || !purchases) return;
    purchases->Purchase(_selectedListing, _storefront);
}

void StorefrontLegacyViewModel::WatchVideo() {
    // Blocked from OpenScratchers until this screen is the top view again.
    if (_scratchersOpen) return;
    if (auto* ads = Find<IStoreAds>()) ads->ShowIncentivizedVideo("BonusRoll", {});
}

void StorefrontLegacyViewModel::WatchScratcherVideo() {
    auto* ads = Find<IStoreAds>();
    if (!ads) return;
    // The video may have earned scratch cards.
    ads->ShowIncentivizedVideo("Scratcher", [self = Engine::Ref<StorefrontLegacyViewModel>(this)] {
        if (self) self->RaisePropertyChanged("DisplayedScratchersCount", self->DisplayedScratchersCount());
    });
}

void StorefrontLegacyViewModel::OpenScratchers() {
    // Set before the routine starts, so the bonus roll video is blocked from the press on, not
    // just from the moment the cards appear.
    _scratchersOpen = true;
    StartRoutine(StorefrontScreenSteps::OpenScratchersWhenDecided(Engine::Ref<StorefrontLegacyViewModel>(this)));
}

void StorefrontLegacyViewModel::RedeemScratchers() {
    if (auto* scratchers = Find<IStoreScratchers>()) scratchers->PresentScratcher();
}

void StorefrontLegacyViewModel::VisitOfferwall() {
    auto* ads = Find<IStoreAds>();
    // Asked again at the press, because the button may still show an answer that has changed since
    // it was last raised.
    if (ads && ads->IsOfferwallAvailable()) ads->ShowOfferwall();
}

void StorefrontLegacyViewModel::Dismiss() {
    if (auto* stack = Find<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

std::string StorefrontLegacyViewModel::Title() const { return StorefrontScreenSteps::Title(_storefront); }

std::vector<Engine::Value> StorefrontLegacyViewModel::Listings() const {
    return Engine::BoxEach(_listings);
}

bool StorefrontLegacyViewModel::ShowBonusRollVideoButton() const {
    const auto* ads = Find<IStoreAds>();
    return ads && ads->IsIncentivizedVideoAvailable("BonusRoll") && IsOnBonusRolls();
}

bool StorefrontLegacyViewModel::IsOfferwallAvailable() const {
    const auto* ads = Find<IStoreAds>();
    return ads && ads->IsOfferwallAvailable() && IsOnBonusRolls();
}

bool StorefrontLegacyViewModel::ShowScratcherVideoButton() const {
    const auto* ads = Find<IStoreAds>();
    return ads && ads->IsIncentivizedVideoAvailable("Scratcher") && IsScratchersStore();
}

// The flag says that the maze service was seen once; the fresh lookup covers a service that has
// gone since. Both are needed for the maze to count as active.
bool StorefrontLegacyViewModel::IsMazeActive() const {
    const auto* maze = Find<IStoreMaze>();
    return _mazeKnown && maze && maze->IsMazeReady();
}

// Uses the second lookup without a null test because IsMazeActive has just found the service in
// the same expression; IsCountdownSale relies on the same.
std::string StorefrontLegacyViewModel::CoinsText() const { return IsMazeActive() ? Find<IStoreMaze>()->CurrencyName() : ""; }

bool StorefrontLegacyViewModel::IsCountdownSale() const { return IsMazeActive() && Find<IStoreMaze>()->IsEndingSoon(); }

// Text already formatted by the service wins over the plain number, which is otherwise written
// with digit grouping. Without the service the count reads "0".
std::string StorefrontLegacyViewModel::DisplayedScratchersCount() const {
    const auto* scratchers = Find<IStoreScratchers>();
    if (!scratchers) return "0";
    if (auto formatted = scratchers->FormattedScratcherCount()) return *formatted;
    return IntExtensions::GroupedString(scratchers->ScratcherCount());
}

bool StorefrontLegacyViewModel::HasScratchers() const {
    const auto* scratchers = Find<IStoreScratchers>();
    return scratchers && scratchers->ScratcherCount() > 0;
}

// --- Entry -------------------------------------------------------------------

void StorefrontEntryLegacyViewModel::Describe(Engine::ClassBuilder<StorefrontEntryLegacyViewModel>& c) {
    using E = StorefrontEntryLegacyViewModel;
    // "SelectEntryIndex" has to match the message the screen broadcasts. IsSelected is the one
    // property with a setter, so a toggle bound to it goes through SetIsSelected.
    c.Namespace("Zidavo.Client")
        .Property("Listing", &E::Listing)
        .Property("IsOnSale", &E::IsOnSale)
        .Property("HasExtraCreditsInfo", &E::HasExtraCreditsInfo)
        .Property("IsCommodityFromScratchersV2", &E::IsCommodityFromScratchersV2)
        .Property("IsSelected", &E::IsSelected, &E::SetIsSelected)
        .Property("Quantity", &E::Quantity)
        .Property("SavingsText", &E::SavingsText)
        .Property("LocalizedPrice", &E::LocalizedPrice)
        .Property("OriginalPrice", &E::OriginalPrice)
        .Property("ExtraCredits", &E::ExtraCredits)
        .Property("InfoColumn", &E::InfoColumn)
        .Property("Icon", &E::Icon)
        .Method("UpdateIcon", &E::UpdateIcon)
        .Method("Select", &E::Select)
        .Method("SelectEntryIndex", &E::SelectEntryIndex);
}

void StorefrontEntryLegacyViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    // Data of another type clears the row to no listing, and the text getters then give empty
    // text.
    SetListing(LegacyListingIn(data));
}

// Rows can be given a new listing, so everything derived from the old one is reset. The tick is
// cleared directly, without a message: the screen's choice is not this row's to release at that
// point.
void StorefrontEntryLegacyViewModel::SetListing(StoreListingPtr listing) {
    _listing = std::move(listing);
    _isSelected = false;
    // Cleared before the new icon is picked, because UpdateIcon hands the current icon on to the
    // lookup and the old listing's picture could otherwise carry over.
    _icon = Engine::Value();
    StoreEntryValues::PickIcon(*this, _mazeAssets);
    RaiseAllPropertiesChanged();
}

// With announce false only the field changes, and the caller has to raise the change itself.
void StorefrontEntryLegacyViewModel::UpdateIcon(const std::string& iconName, bool announce) {
    _icon = StoreEntryValues::Icon(iconName, _iconSprites, _icon, _mazeAssets.Art());
    if (announce) RaisePropertyChanged("Icon", _icon);
}

void StorefrontEntryLegacyViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    // Quantity shows a different sprite for the second scratch card version, so the combined text
    // is raised along with the icon once that version is ready.
    _onScratchersReady =
        StoreEntryValues::OnScratchersV2Ready<StorefrontEntryLegacyViewModel>(*this, [](StorefrontEntryLegacyViewModel& e) {
            e.RaisePropertyChanged("Icon", e._icon);
            e.RaisePropertyChanged("InfoColumn", e.InfoColumn());
        });
}

// Ticking B while A is ticked runs in this order: A is released and sends "DeselectListing", the
// screen clears its choice, then B sends "SelectListing". Sending B's message first would also
// work, but just because the screen compares listings before clearing.
void StorefrontEntryLegacyViewModel::SetIsSelected(bool selected) {
    _isSelected = selected;
    // The rows are one choice, as a group of toggles: the row ticked unticks
    // the others of its list, whose "DeselectListing" the screen hears.
    if (selected) ReleaseOtherRows();
    // A row without a listing still ticks and releases the others, but has nothing to report to
    // the screen.
    if (!_listing) return;
    GetGameObject().SendMessageUpwards(selected ? "SelectListing" : "DeselectListing", Engine::Value::BoxShared(_listing),
                                       Engine::SendMessageOptions::DontRequireReceiver);
}

void StorefrontEntryLegacyViewModel::ReleaseOtherRows() {
    // The list is the screen's (the collection may wrap each row).
    auto* screen = GetComponentInParent<StorefrontLegacyViewModel>(true);
    // Without a legacy storefront above, the direct parent stands in for the list; a row with
    // neither has no others to release.
    Engine::GameObject* list = screen ? &screen->GetGameObject() : GetGameObject().Parent();
    if (!list) return;
    for (auto* other : list->GetComponentsInChildren<StorefrontEntryLegacyViewModel>(true)) {
        // Rows that are not ticked are skipped, so the screen hears a release only from a row that
        // had been chosen.
        if (other == this || !other->_isSelected) continue;
        other->SetIsSelected(false);
        // SetIsSelected changes the state and sends the message but raises no property, so the
        // released row's view has to be told here.
        other->RaisePropertyChanged("IsSelected", false);
    }
}

void StorefrontEntryLegacyViewModel::Select() {
    SetIsSelected(true);
    RaisePropertyChanged("IsSelected", _isSelected);
}

void StorefrontEntryLegacyViewModel::SelectEntryIndex(int index) {
    // Only the entry of that index selects itself: the others' deselection
    // of the screen's choice would race the selected one's message.
    // [dc:legacy-storefront-selection]
    const bool selected = _listing && _listing->OrdinalIndex == index;
    // Written directly, not through SetIsSelected. Every row gets the broadcast and sets its own
    // flag, so the former one unticks without being released by the new one.
    _isSelected = selected;
    if (selected)
        GetGameObject().SendMessageUpwards("SelectListing", Engine::Value::BoxShared(_listing),
                                           Engine::SendMessageOptions::DontRequireReceiver);
    RaisePropertyChanged("IsSelected", _isSelected);
}

// Gives the count in large type followed by a picture; a count of 50 starts with
// "<size=30>50</size>". The picture comes from the first credit line alone, except that second
// version scratch cards use their own key.
std::string StorefrontEntryLegacyViewModel::Quantity() const {
    if (!_listing) return "";
    // Credit, its list and the first line can each be missing; any gap leads to no key, and the
    // count is then shown with whatever GetSprite gives for that, or no picture.
    const auto lines = _listing->Credit && _listing->Credit->Adjustments && !_listing->Credit->Adjustments->empty()
                           ? _listing->Credit->Adjustments->front()
                           : nullptr;
    const std::optional<std::string> key = StoreEntryValues::IsFromScratchersV2(*_listing)
                                               ? std::optional<std::string>("ScratcherV2")
                                               : (lines ? lines->CommodityKey() : std::nullopt);
    return "<size=30>" + IntExtensions::GroupedString(StoreEntryValues::Count(*_listing)) + "</size>" +
           CommodityStringHelper::GetSprite(key, "", 25).value_or("");
}

std::string StorefrontEntryLegacyViewModel::SavingsText() const {
    // Bonuses are whole percents stored in single precision. One percent is stored as 1.01 - 1,
    // slightly below 0.01, so it shows nothing; two percent is the smallest bonus that appears.
    if (!_listing || !(_listing->PercentBonus > 0.01f)) return "";
    const std::string text = Localized("StorefrontPercentBonus", "{0}{1:0%}{2}\nMORE!",
                                       "Represents the percentage bonus shown on a storefront item.");
    // Rounds to the nearest percent instead of cutting off: a 15 percent bonus is stored as about
    // 0.1499999, which times 100 would be cut to 14, while adding 0.5 before the floor gives 15.
    const std::string percent = std::to_string(static_cast<int>(std::floor(_listing->PercentBonus * 100.0f + 0.5f))) + "%";
    return StringExtensions::FillPlaces(text, {"<size=+5>", percent, "</size>"});
}

std::string StorefrontEntryLegacyViewModel::LocalizedPrice() const { return StoreEntryValues::Price(_listing); }

std::string StorefrontEntryLegacyViewModel::OriginalPrice() const {
    return _listing ? StoreEntryValues::OriginalPrice(*_listing) : "";
}

std::string StorefrontEntryLegacyViewModel::ExtraCredits() const {
    if (!_listing) return "";
    return StoreEntryValues::ExtraCredits(*_listing, [](int quantity, const std::string& name, const std::string& category) {
        // A commodity of no category has no picture.
        const std::string sprite = category.empty() ? "" : CommodityStringHelper::GetSprite(category).value_or("");
        // A single item is written without its number. A quantity of 3 gives "3 x " and the name,
        // a quantity of 1 just the name, each followed by a space and the picture.
        return quantity < 2 ? name + " " + sprite : IntExtensions::GroupedString(quantity) + " x " + name + " " + sprite;
    });
}

}  // namespace Zidavo::Client
