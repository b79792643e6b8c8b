#pragma once
// StorefrontsManager: the store's catalogue and its presentation. It keeps
// the storefronts of the last fill with their listings (resolved through the
// fallback walk), every listing by its catalogue name, the purchase counts,
// and the display setting "StorefrontDisplay" with the developer command
// that overrides it, plus the storefront name a store screen was last
// opened with (the purchase context).
//
// A registered singleton, alive for the whole process. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "records/economy/PurchaseState.h"
#include "records/economy/StoreRecords.h"
#include "store/catalogue/StorefrontFallbacks.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class StorefrontsManager : public PropertyNotifyingComponent, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(StorefrontsManager, PropertyNotifyingComponent)
public:
    // The experiments service's current value of a remote text variable, or
    // none while it has none. Without a source every variable keeps its
    // default (there is no experiments service on this machine).
    using VariableSource = std::function<std::optional<std::string>(const std::string& name)>;
    // Flips the analytics service's verbose switch and answers the new state.
    using VerboseSwitch = std::function<bool()>;

    static constexpr const char* StoreFrontProperty = "Storefronts";
    static constexpr const char* DisplayVariable = "StorefrontDisplay";
    static constexpr const char* DisplayDefault = "list_v1";
    static inline const std::vector<std::string> DisplayValues{"list_v1", "list_v2", "cards"};

    static void Describe(Engine::ClassBuilder<StorefrontsManager>& c);
    static void SetVariableSource(VariableSource source);
    static void SetAnalyticsVerboseSwitch(VerboseSwitch flip);

    // Display setting.
    // "StorefrontDisplay" as delivered (never the developer's choice).
    std::string StorefrontDisplayVariableValue() const;
    bool IsLegacy() const { return DisplayValue() == "list_v1"; }
    bool ABTestIsList() const { return DisplayValue() == "list_v2"; }
    const std::optional<std::string>& GetContext() const { return _context; }
    void SetContext(std::optional<std::string> storefront) { _context = std::move(storefront); }
    void AnalyticsVerbose();
    void StorefrontsDisplay();

    // Catalogue.
    // Takes the storefronts of a catalogue: each storefront's listings in
    // catalogue order; listings by name are added or replaced, never removed.
    // Every listing is handed to the purchase manager, so that the platform
    // store knows its product.
    void Fill(const Duvevoze::Common::StoreDto& store);
    // The storefront's listings after the fallback walk (which edits the
    // held list, so replacements last until the next fill); empty for an
    // unknown storefront.
    StoreListings GetSkusForStorefront(const std::string& storefront);
    std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> GetListingByName(const std::string& name) const;
    bool HasStorefronts() const { return _storefrontMappingsByName != nullptr; }
    PurchaseState& Purchases() { return *_purchaseState; }

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // A credited purchase: counted under the listing's name, the counts
    // written, "Storefronts" announced.
    void OnPurchaseCredited(const std::optional<std::string>& listingName);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    std::string DisplayValue() const { return _useDebug ? _storefrontRedesignVariableDebugValue : StorefrontDisplayVariableValue(); }

    std::string _storefrontRedesignVariableDebugValue;
    bool _useDebug = false;
    std::vector<std::string> _storefrontABTestConstants;
    int _indexABTest = 0;
    std::optional<std::string> _context;

    std::shared_ptr<std::map<std::string, std::shared_ptr<Duvevoze::Common::StoreFrontMappingDto>>> _storefrontMappingsByName;
    std::map<std::string, StoreListings> _listingsByStorefront;
    std::map<std::string, std::shared_ptr<Duvevoze::Common::StoreListingSkuDto>> _listingsByName;
    std::shared_ptr<PurchaseState> _purchaseState = std::make_shared<PurchaseState>();
    Duvevoze::Client::Services::DomainEventSubscription _onPurchaseCredited;
};

}  // namespace Zidavo::Client
