#pragma once
// InAppPurchaseManager: sells real-money listings through the platform store
// and lets the game server credit them. The road of one purchase:
//
//   Purchase -> busy overlay -> platform store -> delivery -> journal
//   -> POST "store/purchase" -> PurchaseCreditedEvent -> inventory applied
//   with the request's stamp -> entry settled -> confirmed to the platform
//   store -> counts, "Storefronts", refresh (the catalogue, on the event)
//
// The client credits nothing itself. A delivered purchase is answered
// Pending to the platform store and journalled; it is confirmed only once
// the server has credited it (or has finally refused it), so a purchase
// interrupted anywhere is sent again: after a back-off (5 s doubling to
// 5 min) while running, at every start once the platform store is ready and
// a fill knows the product, and when asked (connectivity back). The
// platform transaction id travels as the request's TransactionId: the server
// credits each transaction once. A purchase goes to the server only while the
// device session is open (a journalled one at a start waits for the open),
// and a refusal of the session rather than of the purchase (4101-4103) keeps
// it for the next open. Receipts and signatures are never logged.
//
// A registered singleton, alive for the whole process. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "records/economy/StoreRecords.h"
#include "records/envelope/Error.h"
#include "store/purchase/IPlatformStore.h"
#include "store/purchase/PurchaseJournal.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class IndeterminateOperation;

class InAppPurchaseManager : public Engine::Component,
                             public Duvevoze::Common::ICommandHandler,
                             private IPlatformStoreListener {
    ENGINE_CLASS(InAppPurchaseManager, Engine::Component)
public:
    using Listing = std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    using Tracker = std::function<void(const std::string& event, const std::map<std::string, std::string>& parameters)>;
    using SignedInUser = std::function<std::optional<int32_t>()>;

    static constexpr double InitializationTimeoutSeconds = 10;
    // A store that never answers a purchase does not hold the screen longer.
    static constexpr double StoreAnswerTimeoutSeconds = 120;
    static constexpr double FirstRetrySeconds = 5;
    static constexpr double LastRetrySeconds = 300;

    static void Describe(Engine::ClassBuilder<InAppPurchaseManager>& c);
    // Where "store/purchase" requests go (NetworkService by default).
    static void SetRequestQueue(RequestQueue queue);
    // The analytics event sink ("purchase_initiated"); none: not tracked.
    static void SetTracker(Tracker tracker);
    static bool HasTracker();
    // The signed-in user's id (the user service's by default).
    static void SetSignedInUser(SignedInUser user);
    // The display value reported as "store_layout" (the catalogue's).
    static void SetStoreLayout(std::function<std::string()> layout);
    // Whether the device session is open (the authentication manager's by
    // default; without one, always).
    static void SetSessionOpen(std::function<bool()> open);

    // Registers the listings' products with the platform store: the first
    // call initialises it, later calls add new products (and hand over
    // purchases that waited for them).
    void Initialize(const std::vector<Listing>& skus);
    bool IsInitialized() const { return _isPurchasingDisabled || _ready; }
    bool IsPurchasingDisabled() const { return _isPurchasingDisabled; }
    // Null for a null listing; the store's price text, or "$1.99" from the
    // first debit line.
    std::optional<std::string> GetLocalizedPrice(const Listing& listing) const;
    void Purchase(const Listing& listing, const std::string& context);
    // Asks the platform store to hand over every unconfirmed purchase again.
    void RestorePurchases();
    // Sends every journalled purchase that is due now (also called when the
    // connection returns).
    void RetryJournal();
    void ShowFailedAlert();
    void LogPurchasing() { SetPurchaseLogging(true); }
    // Purchase logging is the run's (the developer command turns it on for
    // every manager); a test hands it back off.
    static void SetPurchaseLogging(bool on) { LogPurchasingEnabled() = on; }

    // Purchases waiting for the server or for their confirmation.
    std::vector<PurchaseJournalEntry> Journal() const;
    bool IsOverlayOpen() const { return _purchaseOperation != nullptr; }

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    // The platform store's notifications.
    void OnInitialized(const std::vector<PlatformProduct>& products) override;
    void OnInitializeFailed(const std::string& reason) override;
    PurchaseProcessing ProcessPurchase(const PlatformPurchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, PlatformPurchaseFailure reason) override;

    static bool& LogPurchasingEnabled();
    IPlatformStore* Store() const;
    PurchaseJournal& Journalled();
    void Send(const PurchaseJournalEntry& entry);
    void OnReply(const std::string& transactionId, bool quiet, uint64_t stamp,
                 const std::shared_ptr<const Duvevoze::Common::Error>& error,
                 const std::shared_ptr<const Duvevoze::Common::PurchaseResponse>& data);
    void Settle(const std::string& transactionId);
    // A listing paid with commodities, bought through the server's own route.
    void PurchaseWithCommodities(const Listing& listing, const std::string& context);
    void OnCommodityPurchaseReply(const Listing& listing, const std::string& context, uint64_t stamp,
                                  const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                  const std::shared_ptr<const Duvevoze::Common::PurchaseResponse>& data);
    void ScheduleRetry();
    void BeginOverlay();
    void EndOverlay();
    void Alert(const char* titleKey, const char* titleEnglish, const char* messageKey, const char* messageEnglish,
               const char* when);
    Engine::Routine InitializationTimeOut();
    Engine::Routine StoreAnswerTimeOut(std::shared_ptr<IndeterminateOperation> operation);
    Engine::Routine RetryLater(double seconds);

    bool _started = false;
    bool _ready = false;
    bool _isPurchasingDisabled = false;
    std::shared_ptr<IndeterminateOperation> _purchaseOperation;
    Listing _listingBeingPurchased;
    std::string _currentContext;
    // The product of the purchase this run started and the platform store
    // has not delivered yet: its delivery is the one the player waits for.
    std::optional<std::string> _awaitedProduct;
    std::map<std::string, std::string> _localizedPrices;
    std::map<std::string, Listing> _listingsByProductId;
    std::unique_ptr<PurchaseJournal> _journal;
    std::set<std::string> _inFlight;
    std::set<std::string> _quiet;
    double _retryDelay = FirstRetrySeconds;
    Engine::RoutineHandle _retry;
    Engine::RoutineHandle _answerTimeOut;
    Duvevoze::Client::Services::DomainEventSubscription _onConnectivity;
    Duvevoze::Client::Services::DomainEventSubscription _onSession;
};

}  // namespace Zidavo::Client
