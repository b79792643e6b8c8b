/*
 * Carries a purchase from the player's tap through the platform store and the game server to its
 * confirmation. Purchase asks the store, which answers through ProcessPurchase or
 * OnPurchaseFailed. A delivered purchase is journalled, sent by Send and judged by OnReply, and
 * Settle then confirms it to the store and removes the entry. Until then RetryJournal can send it
 * again, while _inFlight keeps one transaction from being sent twice at once. Listings paid with a
 * commodity take a shorter path without store or journal. Initialize must run first, as it fills
 * the product map that deliveries are matched against.
 */
#include "store/purchase/InAppPurchaseManager.h"

#include <algorithm>
#include <cctype>

#include "accounts/AuthenticationManager.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/LocalizedText.h"
#include "records/economy/PurchaseEvents.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/serialization/Errors.h"
#include "services/storage/LocalStorage.h"
#include "services/net/NetworkService.h"
#include "services/net/RequestRoad.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;

void PurchaseLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("InAppPurchaseManager")->Log(level, line);
}

// This road and the ports below are function statics: they are built at first use, shared by the
// whole process and can be set before the manager is created.
Duvevoze::Client::Services::RequestRoad& PurchaseRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}
InAppPurchaseManager::Tracker& TrackerPort() {
    static InAppPurchaseManager::Tracker tracker;
    return tracker;
}
InAppPurchaseManager::SignedInUser& UserPort() {
    static InAppPurchaseManager::SignedInUser user;
    return user;
}
std::function<std::string()>& LayoutPort() {
    static std::function<std::string()> layout;
    return layout;
}
std::function<bool()>& SessionPort() {
    static std::function<bool()> open;
    return open;
}

// A test that was set decides alone. Without one, and without an authentication manager, the
// session counts as open, so purchases are not held back for an opening that nobody would
// announce.
bool SessionOpen() {
    if (SessionPort()) return SessionPort()();
    if (!CommonServiceFactory::ServiceExists<AuthenticationManager>()) return true;
    return CommonServiceFactory::GetService<AuthenticationManager>().IsSessionOpen();
}

std::optional<int32_t> SignedInUserId() {
    // A port that was set decides even when it answers none; the user service is not asked as
    // well.
    if (UserPort()) return UserPort()();
    const auto& user = Duvevoze::Client::Services::UserService::Instance().User();
    return user ? std::optional<int32_t>(user->Id) : std::nullopt;
}

// No reply, a transport failure, a time-out, a server fault, maintenance or
// throttling: the purchase may yet be credited, so it is sent again.
bool IsRetryable(const std::shared_ptr<const Duvevoze::Common::Error>& error) {
    const int status = static_cast<int>(error->StatusCode);
    // The status is tested before the code: a 503 is retried whatever its ErrorCode, while a 400
    // is retried just for the codes listed below.
    if (status >= 500) return true;
    switch (error->ErrorCode) {
        case -1: case -10: case -13: case -14: case -15: case -19: return true;
        default: return false;
    }
}

// OnReply takes this code as the end of the purchase, not as a failure to show the player.
constexpr int CreditedBefore = 15001;
constexpr int InsufficientCommodities = 15011;  // a commodity debit beyond the holding

// The server refused the request's session (none yet, one it forgot, another
// user's), not the purchase: the same purchase is credited under an open one.
bool IsSessionRefusal(const std::shared_ptr<const Duvevoze::Common::Error>& error) {
    using Sessions = Duvevoze::Common::Errors::Sessions;
    // Compared by number, so a different message in the server's error does not matter.
    const int code = error->ErrorCode;
    return code == Sessions::SessionTokenRequired()->ErrorCode || code == Sessions::SessionTokenInvalid()->ErrorCode ||
           code == Sessions::SessionTokenDoesNotMatchUserId()->ErrorCode;
}

// Each attempt goes to the log as the event states it, so that a player's
// report can be followed from the platform store's answer to analytics.
void RaiseAttempted(const PurchaseAttemptedEvent& attempted) {
    PurchaseLog(LogLevel::Info, attempted.ToString());
    DomainEvents::Raise(attempted);
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void InAppPurchaseManager::Describe(Engine::ClassBuilder<InAppPurchaseManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void InAppPurchaseManager::SetRequestQueue(RequestQueue queue) { PurchaseRoad().Set(std::move(queue)); }
void InAppPurchaseManager::SetTracker(Tracker tracker) { TrackerPort() = std::move(tracker); }

bool InAppPurchaseManager::HasTracker() { return static_cast<bool>(TrackerPort()); }
void InAppPurchaseManager::SetSignedInUser(SignedInUser user) { UserPort() = std::move(user); }
void InAppPurchaseManager::SetStoreLayout(std::function<std::string()> layout) { LayoutPort() = std::move(layout); }
void InAppPurchaseManager::SetSessionOpen(std::function<bool()> open) { SessionPort() = std::move(open); }

// Returned by reference, so the caller can switch it as well as read it. Off at the start and
// shared by the whole process.
bool& InAppPurchaseManager::LogPurchasingEnabled() {
    static bool enabled = false;
    return enabled;
}

void InAppPurchaseManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<InAppPurchaseManager>(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    const Engine::Ref<InAppPurchaseManager> self(this);
    // Either event may come before the store is ready; RetryJournal then returns at once, and
    // OnInitialized runs it later.
    _onConnectivity = DomainEvents::Subscribe<Duvevoze::Client::Services::ConnectivityChangedEvent>(
        [self](const Duvevoze::Client::Services::ConnectivityChangedEvent& e) {
            if (self && e.IsOnline) self->RetryJournal();
        });
    // What waited for the session goes once it is open. [dc:purchase-waits-for-session]
    _onSession = DomainEvents::Subscribe<SessionStateChangedEvent>([self](const SessionStateChangedEvent& e) {
        if (self && e.State == SessionState::Open) self->RetryJournal();
    });
}

void InAppPurchaseManager::OnTeardown() {
    Component::OnTeardown();
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<InAppPurchaseManager>(*this);
}

// Looked up at each use and null while no store is registered, so callers test it.
IPlatformStore* InAppPurchaseManager::Store() const {
    return CommonServiceFactory::FindService<IPlatformStore>();
}

// Opened at first use and kept for the manager's life, so all entries pass through one object.
PurchaseJournal& InAppPurchaseManager::Journalled() {
    if (!_journal)
        _journal = std::make_unique<PurchaseJournal>(
            std::filesystem::path(Duvevoze::Client::Services::IOUtility::PersistentDataPath()) / PurchaseJournal::FileName);
    return *_journal;
}

std::vector<PurchaseJournalEntry> InAppPurchaseManager::Journal() const {
    // Does not open the journal: before Initialize or a first delivery the list is empty, even if
    // the file holds entries.
    return _journal ? _journal->Entries() : std::vector<PurchaseJournalEntry>{};
}

// May be called again with more listings. The product map is extended each time, but the platform
// store is initialised just once.
void InAppPurchaseManager::Initialize(const std::vector<Listing>& skus) {
    PurchaseLog(LogLevel::Info, "InAppPurchaseManager initializing with " + std::to_string(skus.size()));
    std::vector<std::string> products;
    for (const auto& listing : skus) {
        // A listing without a product id is paid with a commodity, so the platform store has
        // nothing to know about it.
        if (!listing || !listing->IapSku || listing->IapSku->empty()) continue;
        // The id is lowered first, so "Dice.TestPack" is matched as well. Such a product is
        // neither requested from the store nor entered in the map.
        if (Lower(*listing->IapSku).find("test") != std::string::npos) continue;
        // Listings may share a product id. The product is requested once and the last listing
        // wins: for A and then B with the same id, products gets one entry and the map holds B.
        if (std::find(products.begin(), products.end(), *listing->IapSku) == products.end()) products.push_back(*listing->IapSku);
        _listingsByProductId[*listing->IapSku] = listing;
    }
    auto* store = Store();
    if (!store) {
        PurchaseLog(LogLevel::Warn, "Purchasing initialization failed: no platform store");
        // _started is still false here, so a later call can try again once a store is registered;
        // OnInitialized then clears this flag.
        _isPurchasingDisabled = true;
        return;
    }
    // Opened now so that Journal() shows the entries of an earlier run before any purchase is
    // delivered.
    Journalled();
    if (_started) {
        // One initialisation per process; new products are added, and
        // purchases that waited for a product are handed over again.
        // [dc:purchase-store-initialized-once]
        store->AddProducts(products);
        if (_ready) {
            store->RedeliverUnconfirmed();
            // Send passes over an entry whose product has no listing; the map filled above may let
            // it go now.
            RetryJournal();
        }
        return;
    }
    // Set before the store is called, so that an Initialize made during its answer takes the
    // branch above.
    _started = true;
    store->Initialize(products, this);
    StartRoutine(InitializationTimeOut());
}

Engine::Routine InAppPurchaseManager::InitializationTimeOut() {
    co_await Engine::WaitSeconds(InitializationTimeoutSeconds);
    // Acts just when the store has answered neither way. The flag is not final: an OnInitialized
    // that comes later clears it.
    if (!_isPurchasingDisabled && !_ready) {
        PurchaseLog(LogLevel::Warn, "Purchasing initialization timed out");
        _isPurchasingDisabled = true;
    }
}

void InAppPurchaseManager::OnInitialized(const std::vector<PlatformProduct>& products) {
    PurchaseLog(LogLevel::Info, "InAppPurchaseManager Initialized");
    // Must be set before RetryJournal below, which returns while the store is not ready.
    _ready = true;
    _isPurchasingDisabled = false;
    // A product without a price keeps the one known before, or has none, and GetLocalizedPrice
    // then falls back to dollars.
    for (const auto& product : products)
        if (!product.LocalizedPrice.empty()) _localizedPrices[product.Id] = product.LocalizedPrice;
    RetryJournal();
}

void InAppPurchaseManager::OnInitializeFailed(const std::string& reason) {
    PurchaseLog(LogLevel::Warn, "Purchasing initialization failed: " + reason);
    _isPurchasingDisabled = true;
}

// The store's own price comes first. Without it the price is worked out from the listing's first
// debit, and a listing without a debit has none.
std::optional<std::string> InAppPurchaseManager::GetLocalizedPrice(const Listing& listing) const {
    if (!listing) return std::nullopt;
    if (listing->IapSku)
        if (const auto found = _localizedPrices.find(*listing->IapSku); found != _localizedPrices.end()) return found->second;
    PurchaseLog(LogLevel::Warn, "Displaying USD for price [" + listing->Name.value_or("") +
                            "] because 3rd party store hasn't provided localized price for item [" +
                            listing->IapSku.value_or("") + "]");
    if (!listing->Debit || !listing->Debit->Adjustments || listing->Debit->Adjustments->empty()) return std::nullopt;
    return UsdPriceText(FirstDebitQuantity(*listing));
}

void InAppPurchaseManager::Purchase(const Listing& listing, const std::string& context) {
    if (!listing) return;
    // Disabled means that the initialisation failed or timed out; the not-ready case below means
    // that the store may still answer. Each has its own alert.
    if (_isPurchasingDisabled) {
        Alert("PurchasingDisabledAlertTitle", "Sorry!", "PurchaseDisabledAlertMessage",
              "Purchasing is not enabled on your device right now. Please login with an account that allows purchasing "
              "and try again.",
              "when purchasing could not be initialized on the device");
        return;
    }
    if (!listing->IapSku || listing->IapSku->empty()) {
        // Paid with a soft currency (a commodity debit): the server's own
        // route takes the debit and gives the credit; no platform store is
        // asked. [dc:purchase-soft-currency-listing]
        PurchaseWithCommodities(listing, context);
        return;
    }
    auto* store = Store();
    if (!_ready || !store) {
        // The player tapped: say so rather than do nothing. [dc:purchase-store-not-ready-alert]
        Alert("PurchasingNotReadyAlertTitle", "Sorry!", "PurchasingNotReadyAlertMessage",
              "The store is not ready yet. Please try again in a moment.",
              "when the device's store has not answered yet");
        return;
    }
    // Reported before the store is asked, so it counts started purchases, not completed ones.
    // Without a layout provider store_layout is an empty string.
    if (TrackerPort())
        TrackerPort()("purchase_initiated", {{"context", context},
                                             {"store_sku", *listing->IapSku},
                                             {"store_layout", LayoutPort() ? LayoutPort()() : std::string()}});
    BeginOverlay();
    // Set before the store is asked, because its answer reads them: ProcessPurchase compares
    // _awaitedProduct to tell the tapped purchase from a re-delivered one, and both answers put
    // the context in the attempt event.
    _listingBeingPurchased = listing;
    _currentContext = context;
    _awaitedProduct = *listing->IapSku;
    store->Purchase(*listing->IapSku);
}

void InAppPurchaseManager::PurchaseWithCommodities(const Listing& listing, const std::string& context) {
    // The name is needed because it is what the request sends; the debit marks the listing as one
    // that can be paid this way.
    if (!listing->Debit || !listing->Debit->Adjustments || listing->Debit->Adjustments->empty() || !listing->Name) {
        PurchaseLog(LogLevel::Error, "Listing [" + listing->Name.value_or("") + "] has no platform product to buy");
        ShowFailedAlert();
        return;
    }
    // Left before BeginOverlay, so no overlay goes up that no reply would take down.
    if (!CommonServiceFactory::ServiceExists<Modules::Networking::DiceNetworkRequestFactory>()) return;
    BeginOverlay();
    // Taken when the request is made and carried to the reply, so that UpdateInventory can order
    // this inventory against those of other requests.
    const uint64_t stamp = InventoryService::NewRequestStamp();
    const Engine::Ref<InAppPurchaseManager> self(this);
    auto queued = CommonServiceFactory::GetService<Modules::Networking::DiceNetworkRequestFactory>().PurchaseInternal(
        listing->Name, [self, listing, context, stamp](const auto& error, const auto& reply) {
            if (!self) return;
            // Three sources make one result: an error of the request, an error inside the reply,
            // and a reply without data, which becomes a serialization error.
            // OnCommodityPurchaseReply relies on this and uses data without a test when there is
            // no error.
            auto failure = error;
            if (!failure && reply && reply->Error) failure = reply->Error;
            if (!failure && (!reply || !reply->Data)) failure = Duvevoze::Common::Errors::General::SerializationError();
            self->OnCommodityPurchaseReply(listing, context, stamp, failure, reply ? reply->Data : nullptr);
        });
    PurchaseRoad().Send(std::move(queued));
}

// Ends a commodity purchase in one step: the attempt is reported either way, then comes an alert
// or the credit. Nothing is journalled, so a failed request is not sent again from here.
void InAppPurchaseManager::OnCommodityPurchaseReply(const Listing& listing, const std::string& context, uint64_t stamp,
                                                    const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                    const std::shared_ptr<const Duvevoze::Common::PurchaseResponse>& data) {
    EndOverlay();
    PurchaseAttemptedEvent attempted(listing, context);
    attempted.Success = !error;
    // An error without a message is reported by its number, as in "error 15011".
    if (error) attempted.Error = error->Message.value_or("error " + std::to_string(error->ErrorCode));
    RaiseAttempted(attempted);
    if (error) {
        PurchaseLog(LogLevel::Warn, "The purchase of listing [" + listing->Name.value_or("") + "] was refused (code " +
                                        std::to_string(error->ErrorCode) + ")");
        if (error->ErrorCode == InsufficientCommodities)
            Alert("CannotAffordListingTitle", "Sorry!", "CannotAffordListingMessage",
                  "You do not have enough to make this purchase.", "when the player lacks what a listing costs");
        else
            ShowFailedAlert();
        return;
    }
    PurchaseCreditedEvent credited;
    credited.StoreSkuId = listing->Name;
    // No platform product was involved, so the product id is left empty.
    credited.ProductId = std::string();
    credited.StorefrontName = std::string();
    // data is set here, since the caller turned a missing one into an error; the transaction
    // inside it may still be null.
    const auto& transaction = data->TransactionResponse;
    if (transaction && transaction->Adjustments && transaction->Adjustments->Adjustments)
        credited.Adjustments = transaction->Adjustments;
    DomainEvents::Raise(credited);
    // Comes after the credited event, so its handlers run before the returned inventory is handed
    // to the service.
    if (transaction && transaction->Inventory)
        InventoryService::Instance().UpdateInventory(InventoryService::FromResponse(*transaction->Inventory), stamp);
}

void InAppPurchaseManager::BeginOverlay() {
    // Ends an overlay that is still up, so that no more than one operation is shown and each one
    // raised is also completed.
    EndOverlay();
    _purchaseOperation = std::make_shared<IndeterminateOperation>(
        GetLocalizedString("PleaseWait", "Please Wait...", "An indeterminate progress message that is shown while doing background work"));
    DomainEvents::Raise(IndeterminateOperationChangedEvent(_purchaseOperation));
    // The time-out of an earlier overlay is not stopped; it finds another operation in place when
    // it wakes and ends by itself.
    _answerTimeOut = StartRoutine(StoreAnswerTimeOut(_purchaseOperation));
}

void InAppPurchaseManager::EndOverlay() {
    // With no overlay up this does nothing, so each path that ends a purchase may call it without
    // asking first.
    if (!_purchaseOperation) return;
    _purchaseOperation->CurrentStatus = IndeterminateOperation::Status::Complete;
    // The member is emptied before the event goes out, so a handler that calls back into the
    // overlay methods finds no overlay up.
    auto operation = std::move(_purchaseOperation);
    _purchaseOperation = nullptr;
    DomainEvents::Raise(IndeterminateOperationChangedEvent(operation));
}

// A store that keeps the player waiting: the overlay goes and the alert says the
// purchase will come. [dc:purchase-store-answer-timeout]
Engine::Routine InAppPurchaseManager::StoreAnswerTimeOut(std::shared_ptr<IndeterminateOperation> operation) {
    co_await Engine::WaitSeconds(StoreAnswerTimeoutSeconds);
    // Another or no operation means that this overlay has ended. The routine holds its own shared
    // pointer, so a new operation cannot have the old one's address and be mistaken for it.
    if (_purchaseOperation != operation) co_return;
    // _awaitedProduct stays set, so a delivery after the time-out still counts as the purchase the
    // player tapped.
    EndOverlay();
    Alert("PurchasePendingAlertTitle", "Purchase Pending", "PurchasePendingAlertMessage",
          "The store has not completed your purchase yet. It will be credited as soon as the store completes it.",
          "when the device's store has not completed a purchase in time");
}

// Takes a paid purchase from the store. The answer is Pending except for one already credited,
// because the confirmation comes from Settle after the server has replied. Purchases that cannot
// be matched or assigned to a user are left out of the journal, and the store keeps them.
PurchaseProcessing InAppPurchaseManager::ProcessPurchase(const PlatformPurchase& purchase) {
    // Ids only: the receipt and its signature are proofs of payment.
    PurchaseLog(LogLevel::Info, "Purchase delivered: product [" + purchase.ProductId + "], transaction [" + purchase.TransactionId + "]");
    auto& journal = Journalled();
    if (const auto* known = journal.Find(purchase.TransactionId)) {
        // Delivered again: credited before means only the confirmation is
        // missing; otherwise it is on its way already.
        if (known->Credited) {
            // Removes the journal entry, so known must not be used after this call.
            Settle(purchase.TransactionId);
            return PurchaseProcessing::Complete;
        }
        // A journal entry that is not in flight is, for example, one from an earlier run, as
        // _inFlight lives in memory.
        if (!_inFlight.contains(purchase.TransactionId)) Send(*known);
        return PurchaseProcessing::Pending;
    }
    const auto found = _listingsByProductId.find(purchase.ProductId);
    if (found == _listingsByProductId.end()) {
        // Kept unconfirmed: the platform store hands it over again once a
        // fill has registered its product.
        PurchaseLog(LogLevel::Error, "Was unable to find product identifier [" + purchase.ProductId + "] for purcahse");
        return PurchaseProcessing::Pending;
    }
    const auto user = SignedInUserId();
    // An entry carries its buyer's id, which Send compares, so without a user none can be written.
    // The purchase is handled when the store hands it over again.
    if (!user) {
        PurchaseLog(LogLevel::Warn, "A purchase was delivered while nobody is signed in; it waits for a sign-in");
        return PurchaseProcessing::Pending;
    }
    const Listing listing = found->second;
    const bool quiet = _awaitedProduct != purchase.ProductId;
    // Cleared at the first match, so a second delivery of the same product under another
    // transaction is quiet.
    if (!quiet) _awaitedProduct.reset();
    // Not the purchase this run started (one delivered at a start, or
    // re-delivered): its listing comes from its product.
    if (quiet) PurchaseLog(LogLevel::Warn, "No store listing is currently set to be purchased, so finding one...");
    PurchaseLog(LogLevel::Info, "Purchasing listing name [" + listing->Name.value_or("") + "]");
    if (!quiet) {
        PurchaseAttemptedEvent attempted(listing, _currentContext);
        // Success means here that the store delivered the purchase; the server's credit is
        // announced later by PurchaseCreditedEvent.
        attempted.Success = true;
        RaiseAttempted(attempted);
    } else {
        // Send reads this mark and passes it to OnReply, which then shows no alert for a refusal;
        // Settle removes it.
        _quiet.insert(purchase.TransactionId);
    }
    // The store's own id for the product is not the listing's: the player
    // is not waiting on this purchase; it is sent all the same.
    if (!purchase.StoreSpecificId.empty() && listing->IapSku != purchase.StoreSpecificId) {
        if (LogPurchasingEnabled())
            PurchaseLog(LogLevel::Warn, "You did not purchase / already purchased this sku: " + purchase.StoreSpecificId);
        EndOverlay();
    }
    PurchaseJournalEntry entry{purchase.TransactionId, purchase.ProductId, listing->Name.value_or(""),
                               purchase.Receipt,       purchase.Signature, *user, false};
    // Journalled before it is sent: when Send holds it back or the reply is lost, RetryJournal
    // finds the entry, and OnReply drops a reply that has none.
    journal.Put(entry);
    Send(entry);
    return PurchaseProcessing::Pending;
}

// Sends one journal entry if it can go now. Each early return leaves the entry where it is, so a
// call that comes too soon loses nothing and a later RetryJournal tries again.
void InAppPurchaseManager::Send(const PurchaseJournalEntry& entry) {
    const auto user = SignedInUserId();
    if (!user || *user != entry.UserId) return;  // the buyer's purchase waits for the buyer
    if (!_listingsByProductId.contains(entry.ProductId)) return;
    // Sent before the session is open, the request would carry no session
    // (or a forgotten one) and be refused; it waits in the journal for the
    // open. [dc:purchase-waits-for-session]
    if (!SessionOpen()) return;
    // insert reports false for a transaction already on its way. This is the last of the checks on
    // purpose: marking an entry that is then held back would block its later sending, since the
    // mark is removed in OnReply.
    if (!_inFlight.insert(entry.TransactionId).second) return;
    auto request = std::make_shared<Duvevoze::Common::PurchaseRequest>();
    request->StoreListingName = entry.ListingName;
    request->StoreReceiptData = entry.Receipt;
    request->StoreReceiptSignature = entry.Signature;
    request->TransactionId = entry.TransactionId;
    // The order of requests, not a clock time, decides which returned
    // inventory is the newer one. [dc:purchase-inventory-stamp]
    const uint64_t stamp = InventoryService::NewRequestStamp();
    const bool quiet = _quiet.contains(entry.TransactionId);
    const Engine::Ref<InAppPurchaseManager> self(this);
    // Copied for the callback, because entry is a reference and need not outlive this call.
    const std::string id = entry.TransactionId;
    auto queued = CommonServiceFactory::GetService<Modules::Networking::DiceNetworkRequestFactory>().Purchase(
        request, [self, id, quiet, stamp](const auto& error, const auto& reply) {
            if (!self) return;
            std::shared_ptr<const Duvevoze::Common::PurchaseResponse> data = reply ? reply->Data : nullptr;
            auto failure = error;
            if (!failure && reply && reply->Error) failure = reply->Error;
            // Just a missing reply is turned into an error here. A reply without data passes as a
            // success, and OnReply then announces a credit without adjustments.
            if (!failure && !reply) {
                PurchaseLog(LogLevel::Error, "Null response from Purchase");
                failure = Duvevoze::Common::Errors::General::SerializationError();
            }
            self->OnReply(id, quiet, stamp, failure, data);
        });
    PurchaseRoad().Send(std::move(queued));
}

// Sorts the server's answer into four outcomes: credited, held for a session, sent again later, or
// final. The first and the last settle the purchase; the two in between keep the entry and leave
// the store unconfirmed.
void InAppPurchaseManager::OnReply(const std::string& transactionId, bool quiet, uint64_t stamp,
                                   const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                   const std::shared_ptr<const Duvevoze::Common::PurchaseResponse>& data) {
    // Done first, because Send refuses a transaction that is still marked.
    _inFlight.erase(transactionId);
    auto& journal = Journalled();
    const auto* entry = journal.Find(transactionId);
    // No entry means that the purchase was settled in the meantime.
    if (!entry) return;
    // Tested with contains because operator[] would insert a null listing for an unknown product,
    // which ProcessPurchase would then find and use.
    const auto listing = _listingsByProductId.contains(entry->ProductId) ? _listingsByProductId[entry->ProductId] : nullptr;
    if (!error) {
        EndOverlay();
        // The server answers again, so the next failure starts from the shortest wait.
        _retryDelay = FirstRetrySeconds;
        // The credited mark is journalled before the credit is announced and confirmed. If the app
        // ends before Settle, the next run finds the mark and just confirms, without sending or
        // announcing the purchase a second time.
        if (!entry->Credited) {
            // Changed as a copy and put back. The code below reads the copy, as Put may replace
            // what entry points to.
            auto credited = *entry;
            credited.Credited = true;
            journal.Put(credited);
            PurchaseCreditedEvent event;
            event.StoreSkuId = credited.ListingName;
            event.ProductId = credited.ProductId;
            event.StorefrontName = std::string();
            // The price is 0 when the product has no listing in this run.
            event.PriceInCents = listing ? FirstDebitQuantity(*listing) : 0;
            const auto& transaction = data ? data->TransactionResponse : nullptr;
            if (transaction && transaction->Adjustments && transaction->Adjustments->Adjustments) {
                event.Adjustments = transaction->Adjustments;
                PurchaseLog(LogLevel::Info, "Credited with " + std::to_string(transaction->Adjustments->Adjustments->size()));
            } else {
                // Only what the server returned is announced: the client
                // credits nothing itself. [dc:credited-server-adjustments-only]
                PurchaseLog(LogLevel::Warn, "Purchase had no inventory adjustments");
            }
            DomainEvents::Raise(event);
            if (transaction && transaction->Inventory)
                InventoryService::Instance().UpdateInventory(InventoryService::FromResponse(*transaction->Inventory), stamp);
        }
        Settle(transactionId);
        return;
    }
    if (IsSessionRefusal(error)) {
        // Not an answer about the purchase: it stays journalled and
        // unconfirmed, and goes again under an open session (now, after the
        // back-off, when the session is open; otherwise at its open).
        // [dc:purchase-waits-for-session]
        PurchaseLog(LogLevel::Warn, "The purchase of transaction [" + transactionId +
                                "] waits for an open session (code " + std::to_string(error->ErrorCode) + ")");
        if (SessionOpen()) ScheduleRetry();
        return;
    }
    if (IsRetryable(error)) {
        PurchaseLog(LogLevel::Warn, "The purchase of transaction [" + transactionId + "] will be sent again (code " +
                                std::to_string(error->ErrorCode) + ")");
        // The overlay is left up: the player still waits, until a later reply or
        // StoreAnswerTimeOut ends it.
        ScheduleRetry();
        return;
    }
    // The answers from here on are final, so the purchase is settled and not sent again.
    EndOverlay();
    if (error->ErrorCode == CreditedBefore) {
        // Credited by an earlier request: fetch what the server holds.
        auto fetch = InventoryService::Instance().UpdateInventory(nullptr, Duvevoze::Client::Services::NetworkRequestPriority::High);
        PurchaseRoad().Send(std::move(fetch));
        Settle(transactionId);
        return;
    }
    if (LogPurchasingEnabled()) PurchaseLog(LogLevel::Warn, "Error in purchasing: " + error->Message.value_or(""));
    // A refused purchase is settled too, or each start and each retry would send it again. quiet
    // was captured at the sending, so the mark that Settle erases is not missed below.
    Settle(transactionId);
    if (!quiet) ShowFailedAlert();
}

void InAppPurchaseManager::Settle(const std::string& transactionId) {
    _quiet.erase(transactionId);
    // Confirmed before the entry is removed. In the other order, an end of the app between the two
    // would lose the credited mark, and the store's next delivery would be taken for a new
    // purchase.
    if (auto* store = Store()) store->Confirm(transactionId);
    Journalled().Remove(transactionId);
}

void InAppPurchaseManager::ScheduleRetry() {
    // One timer serves the whole journal, so several failures together start one wait and lengthen
    // the delay once.
    if (_retry.IsRunning()) return;
    const double delay = _retryDelay;
    // Doubles up to the limit: with _retryDelay at 10 this call waits 10 and leaves 20 for the
    // next, or LastRetrySeconds if that is lower.
    _retryDelay = std::min(_retryDelay * 2, LastRetrySeconds);
    _retry = StartRoutine(RetryLater(delay));
}

Engine::Routine InAppPurchaseManager::RetryLater(double seconds) {
    co_await Engine::WaitSeconds(seconds);
    RetryJournal();
}

// Goes through the journal on each occasion that may unblock it: the store ready, new products,
// the connection back, the session open or the back-off over. Send's own checks make repeated
// calls harmless.
void InAppPurchaseManager::RetryJournal() {
    if (!_ready) return;
    for (const auto& entry : Journalled().Entries()) {
        // A credited entry lacks just its confirmation, so it is settled without asking the
        // server.
        if (entry.Credited) {
            Settle(entry.TransactionId);
            continue;
        }
        Send(entry);
    }
}

// The purchases the store still holds unconfirmed come again. [dc:purchase-restore-redelivers]
void InAppPurchaseManager::RestorePurchases() {
    // Does nothing without a store or before it is ready. What the store hands over goes through
    // ProcessPurchase like any other delivery.
    if (auto* store = Store(); store && _ready) store->RedeliverUnconfirmed();
}

void InAppPurchaseManager::OnPurchaseFailed(const std::string& productId, PlatformPurchaseFailure reason) {
    PurchaseLog(LogLevel::Warn, std::string("Purchase failed: ") + FailureName(reason));
    // The purchase is no longer awaited, so a later delivery of this product counts as quiet. A
    // failure of another product leaves the mark alone.
    if (_awaitedProduct == productId) _awaitedProduct.reset();
    PurchaseAttemptedEvent attempted(_listingBeingPurchased, _currentContext);
    attempted.Success = false;
    // The attempt event carries the reason's name in lower case, while the log above keeps its own
    // casing.
    attempted.Error = Lower(FailureName(reason));
    RaiseAttempted(attempted);
    EndOverlay();
    // A cancellation is the player's own choice and gets its own words; the other reasons share
    // the general failure alert.
    if (reason == PlatformPurchaseFailure::UserCancelled)
        Alert("PurchaseCancelledAlertTitle", "Purchase Cancelled", "PurchaseCancelledAlertMessage", "Purchase was cancelled.",
              "when purchase is cancelled by user");
    else
        ShowFailedAlert();
}

void InAppPurchaseManager::ShowFailedAlert() {
    Alert("PurchaseFailedAlertTitle", "Sorry!", "PurchaseFailedAlertMessage",
          "We are unable to complete your purchase right now. Please try again soon.", "when purchasing had errors");
}

// The translators' notes name the situation: "The title of an alert box "
// and "The body of an alert box " followed by `when`.
void InAppPurchaseManager::Alert(const char* titleKey, const char* titleEnglish, const char* messageKey,
                                 const char* messageEnglish, const char* when) {
    AlertEvent alert;
    alert.Title = GetLocalizedString(titleKey, titleEnglish, std::string("The title of an alert box ") + when);
    alert.Message = GetLocalizedString(messageKey, messageEnglish, std::string("The body of an alert box ") + when);
    // Raised as an event, so the purchase flow needs no reference to the screen that shows it.
    DomainEvents::Raise(alert);
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> InAppPurchaseManager::Commands() {
    // The command holds a Ref, so it does nothing once the manager is gone.
    const Engine::Ref<InAppPurchaseManager> self(this);
    return {{"logpurchasing", "Log details of purchasing to the console", [self](auto) {
                 if (self) self->LogPurchasing();
             }}};
}

}  // namespace Zidavo::Client
