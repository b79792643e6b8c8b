/*
 * Holds the steps shared by the storefront screens and the screen that sells each listing from its
 * own card. A show stores the storefront, refreshes the catalogue, waits until purchases are
 * ready, copies the catalogue's records into listings and ranks them by value, then puts the
 * screen on the view stack and raises a StoreShownEvent. Services are looked up afresh for each
 * reading, and a missing one reads as unavailable or empty. The properties are computed from those
 * services and a few fields, so a change reaches the views only when it is raised, either one by
 * one from event handlers or all together after a build.
 */
#include "store/screens/StorefrontViewModel.h"

#include <cmath>

#include "content/images/StaticImages.h"
#include "core/logging/LogManager.h"
#include "core/config/FeatureGate.h"
#include "core/scenes/SceneLoader.h"
#include "core/text/StringExtensions.h"
#include "records/economy/StoreScreenEvents.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/net/NetworkService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/ports/EconomyPorts.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "store/screens/StoreScreenServices.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::ConnectivityChangedEvent;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;
using StoreScreens::Find;
using StoreScreens::Localized;

bool StorefrontPurchasesReady() { return StorefrontScreenSteps::PurchasesReady(); }

// One "NoAds" line is enough, whatever else the listing credits. A listing without credit or lines
// does not count as removing ads.
bool RemovesAds(const StoreListing& listing) {
    if (!listing.Credit || !listing.Credit->Adjustments) return false;
    for (const auto& line : *listing.Credit->Adjustments)
        if (line && line->CommodityKey() == "NoAds") return true;
    return false;
}

// The filter has three states: a negative number keeps every listing, 1 keeps those that remove
// ads, and 0 keeps the rest. The boxes share the listing objects, so the cards see the same
// ordinals and bonuses as the screen. The pointers must not be null, which the build ensures.
std::vector<Engine::Value> Boxed(const std::vector<StoreListingPtr>& listings, int removesAds) {
    std::vector<Engine::Value> out;
    for (const auto& listing : listings)
        if (removesAds < 0 || RemovesAds(*listing) == (removesAds == 1)) out.push_back(Engine::Value::BoxShared(listing));
    return out;
}

}  // namespace

// Stands outside the unnamed namespace so that code in other source files can link to it. The
// result is null while no catalogue is registered, so callers have to test it.
StorefrontsManager* StorefrontCatalogue() { return Find<StorefrontsManager>(); }

// The catalogue reports every property change by name, and the callback runs just for the
// storefront property. The caller has to keep the returned subscription for as long as it wants to
// listen, and drop it when the screen closes.
Engine::Subscription ListenToStorefronts(StorefrontsManager& catalogue, std::function<void()> changed) {
    return catalogue.ListenOnPropertyChanged([changed = std::move(changed)](const std::string& name) {
        if (name == StorefrontsManager::StoreFrontProperty) changed();
    });
}

// A registered manager is not enough: it also has to be initialized. The screens poll this once
// per frame before they build.
bool StorefrontScreenSteps::PurchasesReady() {
    const auto* purchases = Find<InAppPurchaseManager>();
    return purchases && purchases->IsInitialized();
}

// Each storefront has its own text key, made by appending its name; a storefront named X looks up
// "StorefrontTitleX", with "Title" as the default text.
std::string StorefrontScreenSteps::Title(const std::string& storefront) {
    return Localized("StorefrontTitle" + storefront, "Title",
                     "Shown as the title text in the heading of the " + storefront + " storefront");
}

// The parameter goes both ways: when the requested storefront has no records it is changed to
// bonus rolls, so the caller's title, flags and shown event follow what the list contains. Without
// a catalogue the name changes too and the list is empty.
std::vector<StoreListingPtr> StorefrontScreenSteps::Listings(std::string& storefront) {
    auto* catalogue = Find<StorefrontsManager>();
    StoreListings records = catalogue ? catalogue->GetSkusForStorefront(storefront) : StoreListings{};
    if (records.empty()) {
        storefront = StorefrontNames::BonusRolls;
        records = catalogue ? catalogue->GetSkusForStorefront(storefront) : StoreListings{};
    }
    std::vector<StoreListingPtr> listings;
    for (const auto& record : records)
        if (record) listings.push_back(std::make_shared<StoreListing>(*record));
    // Runs after null records are dropped: it dereferences every pointer, and the ordinals have to
    // match the positions the screen uses.
    MarkBestValue(listings);
    // What each card was given to show, for a developer reading the log at debug.
    const auto log = Duvevoze::Common::LogManager::GetLogger("StorefrontViewModel");
    // Tested before the loop so that the log texts are not put together when debug logging is off.
    if (log->IsEnabled(Duvevoze::Common::LogLevel::Debug))
        for (const auto& listing : listings)
            log->Log(Duvevoze::Common::LogLevel::Debug,
                     "Storefront " + storefront + " listing " + listing->Name.value_or("") + ": " + listing->ToString());
    return listings;
}

bool StorefrontScreenSteps::ShowScratcherIcon() {
    const auto* scratchers = Find<IStoreScratchers>();
    return scratchers && scratchers->AreScratchersEnabled();
}

bool StorefrontScreenSteps::IsScratchersV2Enabled() {
    const auto* scratchers = Find<IStoreScratchers>();
    return scratchers && scratchers->IsScratchersV2Enabled();
}

// Picks the picture by the version in use at the moment of reading, which is why the screens raise
// this property when the second version becomes ready.
Engine::Value StorefrontScreenSteps::ScratcherSprite() {
    const auto* images = Find<StaticImages>();
    if (!images) return {};
    return IsScratchersV2Enabled() ? images->ScratchersV2LargeSprite() : images->ScratcherSprite();
}

std::string StorefrontScreenSteps::EarnScratchersText() {
    const auto* text = Modules::Localization::LocalizationManager::GetString("ScratcherStoreWatchVideoButtonLabel");
    const auto sprite = CommodityStringHelper::GetSprite(IsScratchersV2Enabled() ? "ScratcherV2" : "Scratchers");
    // A missing text and a missing sprite both turn into empty strings, so the label can be empty
    // but the call still succeeds.
    return StringExtensions::FillPlaces(text ? *text : "", {sprite.value_or("")});
}

// Asks for the icon on the first reading and gives what has arrived so far, which is an empty
// value until the answer comes. The answer then raises "MazeCoin" and the view reads again.
Engine::Value StorefrontScreenSteps::ReadMazeCoin(MazeCoinIcon& coin, KivoGUI::ViewModel& screen) {
    if (coin.Requested) return coin.Icon;
    auto* maze = Find<IMazeAssets>();
    // Leaves Requested false, so a reading made before the maze assets are registered does not use
    // up the one request; the next reading tries again.
    if (!maze) return {};
    // Set before the call, since the answer raises the property and a view reading it from there
    // would otherwise send a second request.
    coin.Requested = true;
    // `coin` is a member of the screen: alive while the screen is.
    maze->GetMazePervasiveAssets([self = Engine::Ref<KivoGUI::ViewModel>(&screen), held = &coin](const Engine::Value& icon) {
        // Has to come before held is used: the raw pointer leads into the screen and dangles once
        // the screen is gone.
        if (!self) return;
        held->Icon = icon;
        self->RaisePropertyChanged("MazeCoin", icon);
    });
    // Read after the request, so an answer given during the call is returned right away.
    return coin.Icon;
}

// Works in two passes: the first numbers the listings and finds the dearest cost per bonus roll,
// the second measures every priced listing against it. With costs of 4, 3 and 2 the reference is
// 4, the shares are 100, 133 and 200, and the bonuses 0, 0.33 and 1, so the third is the best
// value.
void MarkBestValue(std::vector<StoreListingPtr>& listings) {
    StoreListing* reference = nullptr;
    for (std::size_t i = 0; i < listings.size(); ++i) {
        StoreListing& listing = *listings[i];
        // Every listing gets its position, priced or not, because the rows of the legacy screen
        // find themselves by this number.
        listing.OrdinalIndex = static_cast<int32_t>(i);
        // Reset for all, since listings without a cost are skipped in the second pass and would
        // keep an old mark.
        listing.PercentBonus = 0;
        listing.IsBestValue = false;
        const auto cost = listing.CostPerBonusRoll();
        // The comparison is strict, so among equally dear listings the first stays the reference.
        if (cost && (!reference || *cost > *reference->CostPerBonusRoll())) reference = &listing;
    }
    // No listing has a cost per roll, as can happen where no rolls are sold. All bonuses stay 0
    // and nothing is marked.
    if (!reference) return;
    const float referenceCost = *reference->CostPerBonusRoll();
    StoreListing* best = nullptr;
    for (const auto& listing : listings) {
        const auto cost = listing->CostPerBonusRoll();
        if (!cost) continue;
        // Single precision on purpose: 100 rolls against 150 for the same
        // money is 150 % here, 149.99… in double.
        const float share = referenceCost * 100.0f / *cost;
        // The share is cut to a whole percent before it becomes a fraction: 133.33 gives 133, then
        // 1.33, then a bonus of about 0.33. The advertised bonus is thus not rounded up.
        listing->PercentBonus = std::floor(share) / 100.0f - 1.0f;
        // Strict again, so the earlier listing wins a tie. A single priced listing is its own
        // reference and gets the mark with a bonus of 0.
        if (!best || listing->PercentBonus > best->PercentBonus) best = listing.get();
    }
    // Not null here, because the reference itself has a cost and so passes through the second
    // loop.
    best->IsBestValue = true;
}

void StorefrontViewModel::Describe(Engine::ClassBuilder<StorefrontViewModel>& c) {
    // Views bind to these strings, and each RaisePropertyChanged call has to use the same
    // spelling, or the change reaches no binding.
    c.Namespace("Zidavo.Client")
        .Property("Title", &StorefrontViewModel::Title)
        .Property("Listings", &StorefrontViewModel::Listings)
        .Property("ListingsWithoutAds", &StorefrontViewModel::ListingsWithoutAds)
        .Property("ListingsWithAds", &StorefrontViewModel::ListingsWithAds)
        .Property("AdditionalInfo", &StorefrontViewModel::AdditionalInfo)
        .Property("ShouldShowAdditionalInfo", &StorefrontViewModel::ShouldShowAdditionalInfo)
        .Property("CanPurchase", &StorefrontViewModel::CanPurchase)
        .Property("IsOnBonusRolls", &StorefrontViewModel::IsOnBonusRolls)
        .Property("IsOnMazeCoins", &StorefrontViewModel::IsOnMazeCoins)
        .Property("IsScratchersStore", &StorefrontViewModel::IsScratchersStore)
        .Property("IsMazeActive", &StorefrontViewModel::IsMazeActive)
        .Property("CoinsText", &StorefrontViewModel::CoinsText)
        .Property("IsCountdownSale", &StorefrontViewModel::IsCountdownSale)
        .Property("MazeCoin", &StorefrontViewModel::MazeCoin)
        .Property("ShowScratcherIcon", &StorefrontViewModel::ShowScratcherIcon)
        .Property("IsScratchersV2Enabled", &StorefrontViewModel::IsScratchersV2Enabled)
        .Property("EarnScratchersText", &StorefrontViewModel::EarnScratchersText)
        .Property("ScratcherSprite", &StorefrontViewModel::ScratcherSprite)
        .Property("IsIncentivizedVideoAvailable", &StorefrontViewModel::IsIncentivizedVideoAvailable)
        .Property("IsOfferwallAvailable", &StorefrontViewModel::IsOfferwallAvailable)
        .Property("ShowScratcherVideoButton", &StorefrontViewModel::ShowScratcherVideoButton)
        .Property("IsAnyEarningAvailable", &StorefrontViewModel::IsAnyEarningAvailable)
        .Property("ShowListLayout", &StorefrontViewModel::ShowListLayout)
        .Property("ShowNoAdsHeader", &StorefrontViewModel::ShowNoAdsHeader)
        .Property("OverlayPosition", &StorefrontViewModel::OverlayPosition)
        .Property("IsPopup", &StorefrontViewModel::IsPopup)
        .Property("ScrollIndicatorBottomPosition", &StorefrontViewModel::ScrollIndicatorBottomPosition)
        .Property("RefreshScrollIndicator", &StorefrontViewModel::RefreshScrollIndicator)
        .Property("ShouldShowMarquee", &StorefrontViewModel::ShouldShowMarquee)
        .Property("IsVanityInfoPopupActivated", &StorefrontViewModel::IsVanityInfoPopupActivated)
        .Property("PopupItemName", &StorefrontViewModel::PopupItemName)
        .Property("PopupItemCommodityKey", &StorefrontViewModel::PopupItemCommodityKey)
        .Method("OnLoaded", &StorefrontViewModel::OnLoaded)
        .Method("PopulateStorefront", &StorefrontViewModel::PopulateStorefront)
        .Method("ShowBonusRolls", &StorefrontViewModel::ShowBonusRolls)
        .Method("ShowMazeCoins", &StorefrontViewModel::ShowMazeCoins)
        .Method("OpenScratchers", &StorefrontViewModel::OpenScratchers)
        .Method("WatchVideo", &StorefrontViewModel::WatchVideo)
        .Method("WatchScratcherVideo", &StorefrontViewModel::WatchScratcherVideo)
        .Method("VisitOfferwall", &StorefrontViewModel::VisitOfferwall)
        .Method("Dismiss", &StorefrontViewModel::Dismiss)
        .Method("ToggleVanityInfoPopup", &StorefrontViewModel::ToggleVanityInfoPopup)
        .Method("SetVanityInfoPopupInfos", &StorefrontViewModel::SetVanityInfoPopupInfos)
        .Method("ClickBuyListing", &StorefrontViewModel::ClickBuyListing);
}

// --- Loading ---------------------------------------------------------------

void StorefrontViewModel::OnLoaded() {
    // Keeps a repeated load from registering the handlers twice and starting further waiting
    // routines.
    if (_loaded) return;
    _loaded = true;
    // Every handler and routine below tests this reference before using the screen, since each may
    // run after the screen has been destroyed.
    const Engine::Ref<StorefrontViewModel> self(this);
    _onStorefronts = StorefrontScreenSteps::OnStorefronts(*this);
    RegisterVersionChangeHandler<ScratchersV2ReadyEvent>([self](const ScratchersV2ReadyEvent&) {
        if (!self) return;
        self->RaisePropertyChanged("EarnScratchersText", self->EarnScratchersText());
        self->RaisePropertyChanged("ScratcherSprite", self->ScratcherSprite());
    });
    _onConnectivity = DomainEvents::Subscribe<ConnectivityChangedEvent>([self](const ConnectivityChangedEvent& e) {
        if (!self) return;
        // Stored before the announcement, because the earning properties read this field and not
        // the network service.
        self->_isOnline = e.IsOnline;
        self->AnnounceEarning();
    });
    RegisterVersionChangeHandler<AdsAvailabilityChangedEvent>([self](const AdsAvailabilityChangedEvent&) {
        if (self) self->AnnounceEarning();
    });
    // On the application host: the wait goes on while the screen is hidden.
    if (FeatureGate::IsOn("Maze")) KivoGUI::KivoApplication::StartApplicationRoutine(WaitForMaze(self));
    // Only the main storefront is built ahead, so other instances do no work until they are shown
    // or populated.
    if (_isMainStorefront && FeatureGate::IsOn("DiceUXV5")) KivoGUI::KivoApplication::StartApplicationRoutine(Preload(self));
}

// The maze feature registers its service once it starts; the screen knows
// the maze from then on (and reads it through the registry, so a service
// that goes reads as absent).
Engine::Routine StorefrontViewModel::WaitForMaze(Engine::Ref<StorefrontViewModel> self) {
    while (self && !Find<IStoreMaze>()) co_await Engine::WaitFrame();
    if (self) self->_mazeKnown = true;
}

// Raises everything that depends on ads, connection and storefront in one place. The scroll
// indicator's position belongs here because it is derived from IsAnyEarningAvailable and has to
// move with the buttons.
void StorefrontViewModel::AnnounceEarning() {
    RaisePropertyChanged("IsOfferwallAvailable", IsOfferwallAvailable());
    RaisePropertyChanged("IsAnyEarningAvailable", IsAnyEarningAvailable());
    RaisePropertyChanged("IsIncentivizedVideoAvailable", IsIncentivizedVideoAvailable());
    RaisePropertyChanged("ShowScratcherVideoButton", ShowScratcherVideoButton());
    RaisePropertyChanged("ScrollIndicatorBottomPosition", Engine::Value::From(ScrollIndicatorBottomPosition()));
}

Engine::Routine StorefrontViewModel::Preload(Engine::Ref<StorefrontViewModel> self) {
    if (!self) co_return;
    // Set before the wait and read again after it, so a Show that comes in between decides which
    // storefront gets built.
    self->_storefront = StorefrontNames::BonusRolls;
    while (!StorefrontPurchasesReady()) {
        co_await Engine::WaitFrame();
        if (!self) co_return;
    }
    self->BuildListings();
}

void StorefrontViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    // Comes after the base class has done its own creation, so the loader is handed a view model
    // that is past that step.
    if (auto* loader = Find<SceneLoader>()) loader->HandleViewModelLoaded(*this);
}

void StorefrontViewModel::OnTeardown() {
    // The catalogue outlives every screen: its listener goes now, not with
    // the component's memory at the end of the frame [dc:storefront-screen-subscriptions].
    _onStorefronts = {};
    _onConnectivity = {};
    KivoGUI::ViewModel::OnTeardown();
}

// --- Show ------------------------------------------------------------------

void StorefrontViewModel::Show(const std::string& storefront) {
    _vanityInfoPopupActivated = false;
    _hasAttemptedToPurchase = false;
    _message.reset();
    _storefront = storefront;
    // Requested before the wait starts, so the refresh can proceed while purchases are still
    // getting ready.
    if (auto* catalogue = Find<StorefrontsManager>()) catalogue->RefreshStoreListings();
    KivoGUI::KivoApplication::StartApplicationRoutine(ShowWhenReady(Engine::Ref<StorefrontViewModel>(this)));
}

// The plain Show comes first because it clears the message; stored earlier, the message would be
// lost. The two raises are needed since the build started by Show may already have announced the
// properties without it.
void StorefrontViewModel::Show(const std::string& storefront, const InsufficientInventoryMessage& message) {
    _vanityInfoPopupActivated = false;
    Show(storefront);
    _message = message;
    RaisePropertyChanged("AdditionalInfo", AdditionalInfo());
    RaisePropertyChanged("ShouldShowAdditionalInfo", ShouldShowAdditionalInfo());
}

Engine::Routine StorefrontViewModel::ShowWhenReady(Engine::Ref<StorefrontViewModel> self) {
    while (!StorefrontPurchasesReady()) {
        co_await Engine::WaitFrame();
        if (!self) co_return;
    }
    // Covers the case where purchases were ready at once and the test inside the loop did not run.
    if (!self) co_return;
    self->BuildListings();
    // Pushed after the build, so the screen appears with its listings in place. If it is already
    // on top, the new content is enough.
    if (auto* stack = Find<KivoGUI::RootViewStack>(); stack && stack->Current() != self.Get())
        stack->Push(self.Get(), !self->_isMainStorefront, true);
    self->RaiseShown();
    // Comes last, when the listings are set and the screen is on the stack, so the indicator is
    // refreshed for the new content.
    self->RaisePropertyChanged("RefreshScrollIndicator", true);
}

void StorefrontViewModel::PopulateStorefront(const std::string& storefront) {
    // Runs on this component and leaves the view stack alone; Show is the path that brings the
    // screen to the front.
    StartRoutine(PopulateWhenReady(storefront));
}

// Taken by value so the coroutine owns the name across its waits; the caller's string may be gone
// by the next frame.
Engine::Routine StorefrontViewModel::PopulateWhenReady(std::string storefront) {
    _storefront = std::move(storefront);
    while (!StorefrontPurchasesReady()) co_await Engine::WaitFrame();
    BuildListings();
    RaiseShown();
}

// Call it after BuildListings, which may replace the requested storefront by bonus rolls; called
// earlier, the event would name a storefront that is not on the screen.
void StorefrontViewModel::RaiseShown() {
    StoreShownEvent shown;
    shown.Storefront = _storefront;
    DomainEvents::Raise(shown);
}

void StorefrontViewModel::BuildListings() {
    // Makes new copies on every call, with no check of the catalogue version, so pointers to
    // earlier listings do not refer to the ones now shown. The member itself is passed and may be
    // changed.
    _listings = StorefrontScreenSteps::Listings(_storefront);
    RaiseAllPropertiesChanged();
}

// --- Leaving and transitions -------------------------------------------------

void StorefrontViewModel::OnWillTransitionOut() {
    KivoGUI::ViewModel::OnWillTransitionOut();
    // A visit with a purchase attempt does not count as leaving without buying. Show clears the
    // flag, so each show starts a new visit.
    if (_hasAttemptedToPurchase) return;
    LeftStoreWithoutPurchasingEvent left;
    left.StorefrontName = _storefront;
    DomainEvents::Raise(left);
}

void StorefrontViewModel::HandleSegueBegin() {
    KivoGUI::ViewModel::HandleSegueBegin();
    // Raised at both ends of a transition, after the base class has handled the step, so the buy
    // buttons read the state that holds from then on.
    RaisePropertyChanged("CanPurchase", CanPurchase());
}

void StorefrontViewModel::HandleSegueComplete() {
    KivoGUI::ViewModel::HandleSegueComplete();
    RaisePropertyChanged("CanPurchase", CanPurchase());
}

// --- Commands --------------------------------------------------------------

void StorefrontViewModel::OpenScratchers() {
    StartRoutine(StorefrontScreenSteps::OpenScratchersWhenDecided(Engine::Ref<StorefrontViewModel>(this)));
}

void StorefrontViewModel::WatchVideo() {
    if (auto* ads = Find<IStoreAds>()) ads->ShowIncentivizedVideo("BonusRoll", {});
}

void StorefrontViewModel::WatchScratcherVideo() {
    if (auto* ads = Find<IStoreAds>()) ads->ShowIncentivizedVideo("Scratcher", {});
}

void StorefrontViewModel::VisitOfferwall() {
    auto* ads = Find<IStoreAds>();
    // Checked again at the press, as the button may have been drawn from an older answer. The
    // storefront and the connection are not part of this check.
    if (ads && ads->IsOfferwallAvailable()) ads->ShowOfferwall();
}

void StorefrontViewModel::Dismiss() {
    if (auto* stack = Find<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void StorefrontViewModel::ToggleVanityInfoPopup() {
    // Flips the state, so the same command opens and closes the popup; Show sets it back to
    // closed.
    _vanityInfoPopupActivated = !_vanityInfoPopupActivated;
    RaisePropertyChanged("IsVanityInfoPopupActivated", _vanityInfoPopupActivated);
}

// The key comes first and the name second. Both are strings, so swapped arguments would still
// compile. Each field is written before its raise, because a bound view may read the property back
// at once.
void StorefrontViewModel::SetVanityInfoPopupInfos(const std::string& commodityKey, const std::string& itemName) {
    _popupItemName = itemName;
    RaisePropertyChanged("PopupItemName", _popupItemName);
    _popupItemCommodityKey = commodityKey;
    RaisePropertyChanged("PopupItemCommodityKey", _popupItemCommodityKey);
}

// --- Properties ------------------------------------------------------------

std::string StorefrontViewModel::Title() const { return StorefrontScreenSteps::Title(_storefront); }

std::vector<Engine::Value> StorefrontViewModel::Listings() const { return Boxed(_listings, -1); }
// Despite how the name may read, these are the listings that remove ads. Together with
// ListingsWithAds they cover every listing exactly once, in catalogue order.
std::vector<Engine::Value> StorefrontViewModel::ListingsWithoutAds() const { return Boxed(_listings, 1); }
std::vector<Engine::Value> StorefrontViewModel::ListingsWithAds() const { return Boxed(_listings, 0); }

// Empty without a message, that is after a plain Show. Otherwise the three places are the lacking
// quantity, the picture of the lacking item and the action the player wanted.
std::string StorefrontViewModel::AdditionalInfo() const {
    if (!_message) return "";
    const std::string text = Localized(
        "YouNeedAdditionalv2", "You need an additional {0:n0} {1} to {2}. Get some now!",
        "Shown in a popup that allows the user to buy more inventory items in order to complete an action such as "
        "entering a tournament, event, or other feature that has entry costs");
    // The quantity is passed as finished text with its digits already grouped, and an item without
    // a picture leaves its place empty.
    return StringExtensions::FillPlaces(text, {IntExtensions::GroupedString(_message->QuantityLacking),
                                     CommodityStringHelper::GetSprite(_message->CommodityKeyLacking).value_or(""),
                                     _message->ActionText});
}

// Asks more than the legacy screen does: the feature must be on and the coin store itself active.
// The service is looked up again because it can go after it was first seen.
bool StorefrontViewModel::IsMazeActive() const {
    const auto* maze = Find<IStoreMaze>();
    return _mazeKnown && FeatureGate::IsOn("Maze") && maze && maze->IsCoinStoreActive();
}

std::string StorefrontViewModel::CoinsText() const { return IsMazeActive() ? Find<IStoreMaze>()->CurrencyName() : ""; }

// The unchecked lookup is covered by IsMazeActive, which must stay on the left: it is what proves
// the service is there.
bool StorefrontViewModel::IsCountdownSale() const { return IsMazeActive() && Find<IStoreMaze>()->IsEndingSoon(); }

Engine::Value StorefrontViewModel::MazeCoin() const {
    // While the maze is inactive no icon is requested, and one that had already arrived is held
    // back until it is active again.
    if (!IsMazeActive()) return {};
    // The cast is needed because the icon arrives later and the screen then has to raise a change,
    // which a const getter could not do.
    return StorefrontScreenSteps::ReadMazeCoin(_mazeCoin, const_cast<StorefrontViewModel&>(*this));
}

// Needs an available video, a connection and the bonus roll storefront together. The other earning
// options follow the same pattern, each tied to its own storefront.
bool StorefrontViewModel::IsIncentivizedVideoAvailable() const {
    const auto* ads = Find<IStoreAds>();
    return ads && ads->IsIncentivizedVideoAvailable("BonusRoll") && _isOnline && IsOnBonusRolls();
}

bool StorefrontViewModel::IsOfferwallAvailable() const {
    const auto* ads = Find<IStoreAds>();
    return ads && ads->IsOfferwallAvailable() && _isOnline && IsOnBonusRolls();
}

bool StorefrontViewModel::ShowScratcherVideoButton() const {
    const auto* ads = Find<IStoreAds>();
    return ads && ads->IsIncentivizedVideoAvailable("Scratcher") && _isOnline && IsScratchersStore();
}

bool StorefrontViewModel::ShowListLayout() const {
    const auto* catalogue = Find<StorefrontsManager>();
    return catalogue && catalogue->ABTestIsList();
}

Engine::Vec2 StorefrontViewModel::ScrollIndicatorBottomPosition() const {
    // The indicator sits at 120 while at least one earning option is available and at 10
    // otherwise.
    return IsAnyEarningAvailable() ? Engine::Vec2{0, 120} : Engine::Vec2{0, 10};
}

bool StorefrontViewModel::ShouldShowMarquee() const {
    if (IsPopup()) return false;
    auto* catalogue = Find<StorefrontsManager>();
    // Asks the catalogue directly and not through StorefrontScreenSteps::Listings, whose fallback
    // would return bonus roll listings for an empty banner storefront and so show a marquee with
    // nothing of its own.
    return catalogue && !catalogue->GetSkusForStorefront(StorefrontNames::Banner).empty();
}

}  // namespace Zidavo::Client
