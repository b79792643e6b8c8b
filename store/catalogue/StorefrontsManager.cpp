/*
 * Holds the store's catalogue and answers which listings each storefront shows. An update fills
 * one table by storefront and one by listing name, and hands the listings to the purchase manager.
 * Reading a storefront runs the fallback walk on its stored list, using the purchase counts that
 * credited purchases raise and save. Served variables and the analytics switch come in through
 * process-wide function slots, which may be empty, so each use checks them first.
 */
#include "store/catalogue/StorefrontsManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "core/logging/LogManager.h"
#include "core/startup/RegisteredSingleton.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/economy/PurchaseEvents.h"
#include "services/economy/InventoryService.h"
#include "store/economy/PurchaseStateFile.h"
#include "store/purchase/InAppPurchaseManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// The slot is created on its first use, so a source can be set before any manager exists. It
// belongs to the process and outlasts a single manager.
StorefrontsManager::VariableSource& VariablePort() {
    static StorefrontsManager::VariableSource source;
    return source;
}

StorefrontsManager::VariableDefiner& DefinerPort() {
    static StorefrontsManager::VariableDefiner define;
    return define;
}

StorefrontsManager::VerboseSwitch& VerbosePort() {
    static StorefrontsManager::VerboseSwitch flip;
    return flip;
}

void StorefrontsLog(Duvevoze::Common::LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("StorefrontsManager")->Log(level, line);
}
void StorefrontsLog(const std::string& line) { StorefrontsLog(Duvevoze::Common::LogLevel::Info, line); }

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal is given no end for the second text and
    // would read past a shorter one. The casts matter as well: tolower is undefined for a negative
    // char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A new GUID as 32 hexadecimal digits.
std::string NewGuidText() {
    static std::mt19937_64 random{std::random_device{}()};
    // Room for 32 digits and the closing zero. Each half is padded to 16 digits, so a half of 255
    // is written as 00000000000000ff and the length never varies.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

}  // namespace

void StorefrontsManager::Describe(Engine::ClassBuilder<StorefrontsManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void StorefrontsManager::SetVariableSource(VariableSource source) { VariablePort() = std::move(source); }

void StorefrontsManager::SetVariableDefiner(VariableDefiner define) { DefinerPort() = std::move(define); }

bool StorefrontsManager::HasVariableDefiner() { return static_cast<bool>(DefinerPort()); }

void StorefrontsManager::DefineVariables() {
    // An undefined variable is never delivered: the served value would be
    // dropped and the default kept for good.
    if (!DefinerPort()) return;
    DefinerPort()(MappingVariable, "");
    DefinerPort()(ScheduledVariable, "");
    DefinerPort()(DisplayVariable, DisplayDefault);
}

void StorefrontsManager::SetAnalyticsVerboseSwitch(VerboseSwitch flip) { VerbosePort() = std::move(flip); }

bool StorefrontsManager::HasVariableSource() { return static_cast<bool>(VariablePort()); }

bool StorefrontsManager::HasAnalyticsVerboseSwitch() { return static_cast<bool>(VerbosePort()); }

// The order counts: the display values, purchase state and screen tables are ready before the deep
// link and purchase handlers are subscribed, since those handlers use them.
void StorefrontsManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    _storefrontABTestConstants = DisplayValues;
    // Without a stored state the member keeps the one it already has, so the pointer isn't
    // replaced by null. Later code reads through it without a check.
    if (auto stored = PurchaseStateFile::Load()) _purchaseState = stored;
    CommonServiceFactory::Register<StorefrontsManager>(*this);
    CommonServiceFactory::Register<IStorefrontOpener>(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    SetStorefrontLookups();
    RegisterDeepLinkEvent();
    const Engine::Ref<StorefrontsManager> self(this);
    _onPurchaseCredited = Duvevoze::Client::Services::DomainEvents::Subscribe<PurchaseCreditedEvent>(
        [self](const PurchaseCreditedEvent& e) {
            if (self) self->OnPurchaseCredited(e.StoreSkuId);
        });
}

// The count goes up before the listings are refreshed, because the fallback walk compares it with
// the purchase limit. A listing with a limit of 1 gives way at the first walk after its first
// purchase.
void StorefrontsManager::OnPurchaseCredited(const std::optional<std::string>& listingName) {
    _purchaseState->IncrementListingPurchased(listingName);
    PurchaseStateFile::Save(_purchaseState);
    RaisePropertyChanged(StoreFrontProperty);
    RefreshStoreListings();
}

// Takes back the registrations of OnCreated in reverse order, so neither the registry nor the
// service factory keeps pointing at a manager that is gone.
void StorefrontsManager::OnTeardown() {
    PropertyNotifyingComponent::OnTeardown();
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<IStorefrontOpener>(*this);
    CommonServiceFactory::Unregister<StorefrontsManager>(*this);
}

// A missing source and a source without a value give the same empty answer, so callers need only
// one default.
std::optional<std::string> StorefrontsManager::VariableText(const std::string& name) {
    return VariablePort() ? VariablePort()(name) : std::nullopt;
}

std::string StorefrontsManager::StorefrontDisplayVariableValue() const {
    return VariableText(DisplayVariable).value_or(DisplayDefault);
}

void StorefrontsManager::AnalyticsVerbose() {
    // Without an analytics service there is no switch to flip; the line
    // still tells the developer the state.
    const bool verbose = VerbosePort() ? VerbosePort()() : false;
    StorefrontsLog(std::string("AnalyticsService IsVerbose = ") + (verbose ? "True" : "False"));
}

void StorefrontsManager::StorefrontsDisplay() {
    _useDebug = true;
    // The remainder brings the index back to the start: with three values, index 2 goes to (2 + 1)
    // % 3 = 0. The list must not be empty, which is why OnCreated fills it before the command is
    // registered.
    _indexABTest = (_indexABTest + 1) % static_cast<int>(_storefrontABTestConstants.size());
    _storefrontRedesignVariableDebugValue = _storefrontABTestConstants[static_cast<std::size_t>(_indexABTest)];
    StorefrontsLog("Storefront Diplay = " + _storefrontRedesignVariableDebugValue);
}

void StorefrontsManager::UpdateStoreListings(const StoreFronts& storefronts) {
    if (!storefronts) StorefrontsLog(Duvevoze::Common::LogLevel::Warn, "UpdateStoreListings setting storefronts to null!");
    // Null is turned into an empty map, so the loop below can run and the old storefronts are
    // dropped.
    _storefrontMappingsByName = storefronts ? storefronts : RecordModel::MakeMap<std::string, std::shared_ptr<Duvevoze::Common::StoreFrontMappingDto>>();
    // This also discards lists that were changed by the fallback walk or set by an override; every
    // storefront starts again from the catalogue.
    _listingsByStorefront.clear();
    std::vector<InAppPurchaseManager::Listing> all;
    for (const auto& [name, mapping] : *_storefrontMappingsByName) {
        // A storefront without listings gets no entry in the table, and GetSkusForStorefront
        // answers an empty list for it.
        if (!mapping || !mapping->StoreFront || !mapping->StoreFront->Listings) continue;
        auto& listings = _listingsByStorefront[name];
        listings.reserve(mapping->StoreFront->Listings->size());
        for (const auto& entry : *mapping->StoreFront->Listings) {
            if (!entry || !entry->StoreListing) continue;
            listings.push_back(entry->StoreListing);
            // The key is the entry's name, not the listing's own. If two entries share a name the
            // later one wins, and an entry without a name is still shown in its storefront but
            // can't be found through GetListing.
            if (entry->Name) _listingsByName[*entry->Name] = entry->StoreListing;
        }
        all.insert(all.end(), listings.begin(), listings.end());
    }
    // This catalogue's listings, once per storefront that holds them. The
    // purchase manager keeps every product it was handed in this process, so
    // a purchase of a listing gone from the catalogue still finds it.
    if (CommonServiceFactory::ServiceExists<InAppPurchaseManager>())
        CommonServiceFactory::GetService<InAppPurchaseManager>().Initialize(all);
}

// The walk changes the stored list, not a copy. A listing that gave way stays replaced on the next
// call, which goes on from its fallback, until an update or override sets the list anew.
StoreListings StorefrontsManager::GetSkusForStorefront(const std::string& storefront) {
    const auto found = _listingsByStorefront.find(storefront);
    if (found == _listingsByStorefront.end()) return {};
    StorefrontFallbacks::Walk(storefront, found->second, *_purchaseState,
                              Duvevoze::Client::Services::InventoryService::Instance().Inventory());
    return found->second;
}

// The name must match exactly, case included. The answer is the listing as the catalogue gave it,
// whether or not a storefront now shows its fallback.
std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> StorefrontsManager::GetListing(const std::string& name) const {
    const auto found = _listingsByName.find(name);
    return found == _listingsByName.end() ? nullptr : found->second;
}

std::shared_ptr<Duvevoze::Common::StoreFrontMappingDto> StorefrontsManager::GetStorefrontMapping(
    const std::string& storefront) const {
    if (!_storefrontMappingsByName) return nullptr;
    const auto found = _storefrontMappingsByName->find(storefront);
    return found == _storefrontMappingsByName->end() ? nullptr : found->second;
}

// Searches the stored list, so after a fallback walk of this storefront a replaced listing is no
// longer found here. If names differ only by case, the first one in the list is returned.
std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> StorefrontsManager::SaleStoreListingByName(
    const std::string& name) const {
    const auto found = _listingsByStorefront.find(DirectSaleStorefront);
    if (found == _listingsByStorefront.end()) return nullptr;
    for (const auto& listing : found->second)
        if (listing && listing->Name && EqualsIgnoringCase(*listing->Name, name)) return listing;
    return nullptr;
}

// The new list is in place before the change is announced, so a listener that reads the storefront
// at once gets the new listings.
void StorefrontsManager::OverrideListingsForStorefront(const std::string& storefront, StoreListings listings) {
    SetCurrentStoreVersion(NewGuidText());
    _areListingsOverridden = true;
    _listingsByStorefront[storefront] = std::move(listings);
    RaisePropertyChanged(StoreFrontProperty);
}

Engine::Routine StorefrontsManager::PurgePurchaseCounts() {
    _purchaseState->StoreListingsPurchasedCounts = RecordModel::MakeMap<std::string, int32_t>();
    // The flag is shared with the save's callback, so it stays valid for whichever of the two,
    // routine or callback, ends last. The routine finishes only after the callback has run.
    auto written = std::make_shared<bool>(false);
    PurchaseStateFile::Save(_purchaseState, [written] { *written = true; });
    auto wait = Engine::WaitUntil([written] { return *written; });
    co_await wait;
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> StorefrontsManager::Commands() {
    // The handlers hold a reference that they test on each call, so a command that arrives after
    // the manager is gone does nothing.
    const Engine::Ref<StorefrontsManager> self(this);
    return {
        {"AnalyticsVerbose", "Analytics Verbose : ON/OFF", [self](auto) {
             if (self) self->AnalyticsVerbose();
         }},
        {"StorefrontsDisplay", "Storefronts Display : ListV1 / listV2 / cards", [self](auto) {
             if (self) self->StorefrontsDisplay();
         }},
    };
}

}  // namespace Zidavo::Client
