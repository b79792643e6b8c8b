#pragma once
// StorefrontsManager: the store's catalogue and its presentation. It
// downloads the storefronts ("store"), keeps them with their version in a
// cache file, refreshes them every hour and after every credited purchase,
// and keeps the storefronts of the last fill with their listings (resolved
// through the fallback walk), every listing by its catalogue name, the
// purchase counts, and the display setting "StorefrontDisplay" with the
// developer command that overrides it, plus the storefront name a store
// screen was last opened with (the purchase context). It is also the one
// place that opens store screens (by class name, through the scene loader)
// and answers the "store" deep links.
//
// The download retries for ever, waiting 1, 2, 4 ... 60, 60 s (the wait is
// never reset in a process); a reply without storefronts means "nothing newer
// than your version": the cache file is read, and when it is missing the full
// catalogue is asked for again with the version "none". The version
// preference is written only once the cache file is.
//
// A registered singleton, alive for the whole process. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "engine/Routine.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "records/economy/PurchaseState.h"
#include "records/economy/StoreRecords.h"
#include "records/envelope/Response.h"
#include "store/catalogue/StorefrontFallbacks.h"
#include "store/catalogue/StorefrontScreens.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

struct DeepLinkRequestedEvent;

class StorefrontsManager : public PropertyNotifyingComponent,
                           public Duvevoze::Common::ICommandHandler,
                           public IStorefrontOpener {
    ENGINE_CLASS(StorefrontsManager, PropertyNotifyingComponent)
public:
    // The experiments service's current value of a remote text variable, or
    // none while it has none. Without a source every variable keeps its
    // default (there is no experiments service on this machine).
    using VariableSource = std::function<std::optional<std::string>(const std::string& name)>;
    // Defines a remote text variable, with its default, at the experiments
    // service: the service delivers the server's value only of a variable
    // defined.
    using VariableDefiner = std::function<void(const std::string& name, const std::string& defaultValue)>;
    // Flips the analytics service's verbose switch and answers the new state.
    using VerboseSwitch = std::function<bool()>;

    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    // Adds a listener to the experiments service's "variables loaded"
    // notification. None installed: the variables count as delivered once,
    // with their defaults, when the component starts.
    using VariablesLoadedHook = std::function<void(std::function<void()> listener)>;
    using StoreFronts = RecordModel::Map<std::string, std::shared_ptr<Duvevoze::Common::StoreFrontMappingDto>>;

    static constexpr const char* StoreFrontProperty = "Storefronts";
    static constexpr const char* CachedStoreVersionPrefsKey = "CachedStoreVersion-v3";
    static constexpr const char* MappingVariable = "StorefrontMapping";
    static constexpr const char* ScheduledVariable = "ScheduledStoreFronts";
    static constexpr const char* DirectSaleStorefront = "DirectSaleOffers";
    static constexpr double RefreshSeconds = 3600;
    static constexpr float MaxRetrySeconds = 60;
    static constexpr const char* DisplayVariable = "StorefrontDisplay";
    static constexpr const char* DisplayDefault = "list_v1";
    static inline const std::vector<std::string> DisplayValues{"list_v1", "list_v2", "cards"};

    static void Describe(Engine::ClassBuilder<StorefrontsManager>& c);
    static void SetVariableSource(VariableSource source);
    static void SetVariableDefiner(VariableDefiner definer);
    static void SetAnalyticsVerboseSwitch(VerboseSwitch flip);
    static void SetVariablesLoadedHook(VariablesLoadedHook hook);
    // Where "store" requests go (NetworkService by default).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the player may play (the authentication manager's by default).
    static void SetReadyToPlayTest(std::function<bool()> test);
    static bool HasVariableSource();
    static bool HasVariableDefiner();
    static bool HasAnalyticsVerboseSwitch();

    // Display setting.
    // "StorefrontDisplay" as delivered (never the developer's choice).
    std::string StorefrontDisplayVariableValue() const;
    bool IsLegacy() const { return DisplayValue() == "list_v1"; }
    bool ABTestIsList() const { return DisplayValue() == "list_v2"; }
    const std::optional<std::string>& GetContext() const { return _context; }
    void SetContext(std::optional<std::string> storefront) { _context = std::move(storefront); }
    void AnalyticsVerbose();
    void StorefrontsDisplay();

    // Catalogue download.
    // The preference "CachedStoreVersion-v3", or "none".
    std::string CurrentStoreVersion();
    void SetCurrentStoreVersion(const std::string& version);
    static std::string CachedStorefrontsFilename();
    bool IsUpdatingStoreListings() const { return _isUpdatingStoreListings; }
    // The refresh: dropped (not queued) while one runs or after an override.
    Engine::Routine UpdateStoreListings();
    // Starts the refresh as a routine of this component.
    void RefreshStoreListings();
    // The experiments service has (re)loaded its variables.
    void HandleVariables();

    // Catalogue.
    // Takes the storefronts of a catalogue: each storefront's listings in
    // catalogue order; listings by name are added or replaced, never removed.
    // Every listing is handed to the purchase manager, so that the platform
    // store knows its product.
    void UpdateStoreListings(const StoreFronts& storefronts);
    void Fill(const Duvevoze::Common::StoreDto& store) { UpdateStoreListings(store.StoreFronts); }
    // The storefront's listings after the fallback walk (which edits the
    // held list, so replacements last until the next fill); empty for an
    // unknown storefront.
    StoreListings GetSkusForStorefront(const std::string& storefront);
    std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> GetListing(const std::string& name) const;
    // Null before the first fill or for a name the catalogue lacks.
    std::shared_ptr<Duvevoze::Common::StoreFrontMappingDto> GetStorefrontMapping(const std::string& storefront) const;
    // The listing of "DirectSaleOffers" of that name (ignoring case), or null.
    std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> SaleStoreListingByName(const std::string& name) const;
    bool HasStorefronts() const { return _storefrontMappingsByName != nullptr; }
    // Test hooks: a storefront's listings replaced (every later refresh ends
    // at once); every purchase count cleared, ending once the file is written.
    void OverrideListingsForStorefront(const std::string& storefront, StoreListings listings);
    Engine::Routine PurgePurchaseCounts();
    PurchaseState& Purchases() { return *_purchaseState; }

    // Openers. Each picks the screen class by the display's legacy flag,
    // opens it through the scene loader and keeps the storefront as the
    // purchase context.
    static constexpr double MazeWaitSeconds = 10;
    void ShowMainStorefront(const std::string& context);
    void ShowStorefrontPopup(const std::string& context) override;
    void ShowStorefrontWithMessage(int quantityLacking, const std::string& commodityKeyLacking,
                                   const std::string& actionText, const std::string& context) override;
    // Opens the maze-coin store once the maze and its currency are ready
    // (each waited for at most 10 s), or nothing.
    Engine::Routine ShowMazeStore();
    void SetStorefrontLookups();
    // The "store" links: "/open", "/maze/open" and "/purchase", which a
    // link from outside the game confirms with the player first.
    void HandleDeepLink(const DeepLinkRequestedEvent& link);

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // A credited purchase: counted under the listing's name, the counts
    // written, "Storefronts" announced.
    void OnPurchaseCredited(const std::optional<std::string>& listingName);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    struct Attempt;
    // The variable's delivered value, or none (no source, or none delivered).
    static std::optional<std::string> VariableText(const std::string& name);
    Engine::Routine StartUp();
    void OnStoreReply(const std::shared_ptr<Attempt>& attempt, const std::shared_ptr<const Duvevoze::Common::Error>& error,
                      const std::shared_ptr<Duvevoze::Common::Response<Duvevoze::Common::StoreResponseDto>>& reply);
    void LogErrorOnce(const std::string& line);
    void RegisterDeepLinkEvent();
    void GetMazeConfig();
    void OpenScreen(const std::string& screenClass, std::function<void(Engine::Component&)> show);
    void ConfirmPurchase(const std::shared_ptr<Duvevoze::Common::StoreListingSkuDto>& listing);

    std::string DisplayValue() const { return _useDebug ? _storefrontRedesignVariableDebugValue : StorefrontDisplayVariableValue(); }

    std::string _storefrontRedesignVariableDebugValue;
    bool _useDebug = false;
    std::vector<std::string> _storefrontABTestConstants;
    int _indexABTest = 0;
    std::optional<std::string> _context;

    StoreFronts _storefrontMappingsByName;
    std::map<std::string, StoreListings> _listingsByStorefront;
    std::map<std::string, std::shared_ptr<Duvevoze::Common::StoreListingSkuDto>> _listingsByName;
    std::shared_ptr<PurchaseState> _purchaseState = std::make_shared<PurchaseState>();
    std::string _storefrontMappingName;
    std::string _scheduledStoreFronts;
    bool _areVariablesReady = false;
    bool _hasLoaded = false;
    bool _hasLoggedError = false;
    float _storefrontsRetryPeriod = 1.0f;
    bool _isUpdatingStoreListings = false;
    bool _areListingsOverridden = false;
    std::optional<std::string> _announcedVersion;
    std::map<bool, std::string> _storefrontMainViewsLookup;
    std::map<bool, std::string> _storefrontPopupViewsLookup;
    std::map<bool, std::string> _storefrontEmbeddedViewsLookup;
    Duvevoze::Client::Services::DomainEventSubscription _onDeepLink;
    Duvevoze::Client::Services::DomainEventSubscription _onPurchaseCredited;
};

}  // namespace Zidavo::Client
