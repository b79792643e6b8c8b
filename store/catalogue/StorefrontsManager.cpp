#include "store/catalogue/StorefrontsManager.h"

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

StorefrontsManager::VariableSource& VariablePort() {
    static StorefrontsManager::VariableSource source;
    return source;
}

StorefrontsManager::VerboseSwitch& VerbosePort() {
    static StorefrontsManager::VerboseSwitch flip;
    return flip;
}

void Log(const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("StorefrontsManager")->Log(Duvevoze::Common::LogLevel::Info, line);
}

}  // namespace

void StorefrontsManager::Describe(Engine::ClassBuilder<StorefrontsManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void StorefrontsManager::SetVariableSource(VariableSource source) { VariablePort() = std::move(source); }

void StorefrontsManager::SetAnalyticsVerboseSwitch(VerboseSwitch flip) { VerbosePort() = std::move(flip); }

void StorefrontsManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    _storefrontABTestConstants = DisplayValues;
    if (auto stored = PurchaseStateFile::Load()) _purchaseState = stored;
    _storefrontRedesignVariableDebugValue = StorefrontDisplayVariableValue();
    CommonServiceFactory::Register<StorefrontsManager>(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    const Engine::Ref<StorefrontsManager> self(this);
    _onPurchaseCredited = Duvevoze::Client::Services::DomainEvents::Subscribe<PurchaseCreditedEvent>(
        [self](const PurchaseCreditedEvent& e) {
            if (self) self->OnPurchaseCredited(e.StoreSkuId);
        });
}

void StorefrontsManager::OnPurchaseCredited(const std::optional<std::string>& listingName) {
    _purchaseState->IncrementListingPurchased(listingName);
    PurchaseStateFile::Save(_purchaseState);
    RaisePropertyChanged(StoreFrontProperty);
}

void StorefrontsManager::OnTeardown() {
    PropertyNotifyingComponent::OnTeardown();
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<StorefrontsManager>(*this);
}

std::string StorefrontsManager::StorefrontDisplayVariableValue() const {
    if (VariablePort())
        if (auto value = VariablePort()(DisplayVariable)) return *value;
    return DisplayDefault;
}

void StorefrontsManager::AnalyticsVerbose() {
    // Without an analytics service there is no switch to flip; the line
    // still tells the developer the state.
    const bool verbose = VerbosePort() ? VerbosePort()() : false;
    Log(std::string("AnalyticsService IsVerbose = ") + (verbose ? "True" : "False"));
}

void StorefrontsManager::StorefrontsDisplay() {
    _useDebug = true;
    _indexABTest = (_indexABTest + 1) % static_cast<int>(_storefrontABTestConstants.size());
    _storefrontRedesignVariableDebugValue = _storefrontABTestConstants[static_cast<std::size_t>(_indexABTest)];
    Log("Storefront Diplay = " + _storefrontRedesignVariableDebugValue);
}

void StorefrontsManager::Fill(const Duvevoze::Common::StoreDto& store) {
    _storefrontMappingsByName = std::make_shared<std::map<std::string, std::shared_ptr<Duvevoze::Common::StoreFrontMappingDto>>>();
    _listingsByStorefront.clear();
    if (!store.StoreFronts) return;
    for (const auto& [name, mapping] : *store.StoreFronts) {
        (*_storefrontMappingsByName)[name] = mapping;
        auto& listings = _listingsByStorefront[name];
        if (!mapping || !mapping->StoreFront || !mapping->StoreFront->Listings) continue;
        for (const auto& entry : *mapping->StoreFront->Listings) {
            if (!entry || !entry->StoreListing) continue;
            listings.push_back(entry->StoreListing);
            if (entry->Name) _listingsByName[*entry->Name] = entry->StoreListing;
        }
    }
    if (CommonServiceFactory::ServiceExists<InAppPurchaseManager>()) {
        std::vector<InAppPurchaseManager::Listing> all;
        for (const auto& [name, listing] : _listingsByName) all.push_back(listing);
        CommonServiceFactory::GetService<InAppPurchaseManager>().Initialize(all);
    }
}

StoreListings StorefrontsManager::GetSkusForStorefront(const std::string& storefront) {
    const auto found = _listingsByStorefront.find(storefront);
    if (found == _listingsByStorefront.end()) return {};
    StorefrontFallbacks::Walk(storefront, found->second, *_purchaseState,
                              Duvevoze::Client::Services::InventoryService::Instance().Inventory());
    return found->second;
}

std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> StorefrontsManager::GetListingByName(const std::string& name) const {
    const auto found = _listingsByName.find(name);
    return found == _listingsByName.end() ? nullptr : found->second;
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> StorefrontsManager::Commands() {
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
