/*
 * Plays a platform store inside the process: it announces products, answers purchases from a
 * script and signs a receipt for each payment. Pay records a purchase in _unconfirmed and saves
 * the ledger before Deliver shows it to the listener, and only Confirm removes it. Purchases left
 * over are read back by the constructor and delivered again once the store is ready. Initialize
 * has to come first, because it sets the listener that the deliveries call.
 */
#include "platform/store/LoopbackPlatformStore.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "dice/StoreStandInKeys.h"
#include "engine/DurableFile.h"
#include "platform/store/ReceiptSignature.h"

namespace Zidavo::Client {

// There is no default case, so a compiler can warn when a new reason is added without a name; a
// value outside the enum still ends as "Unknown".
const char* FailureName(PlatformPurchaseFailure reason) {
    switch (reason) {
        case PlatformPurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case PlatformPurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case PlatformPurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case PlatformPurchaseFailure::UserCancelled: return "UserCancelled";
        case PlatformPurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case PlatformPurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
        case PlatformPurchaseFailure::Unknown: break;
    }
    return "Unknown";
}

namespace {

std::string NewTransactionId() {
    // Seeded once per process. Two 64-bit numbers follow the prefix in hex without padding, so the
    // length of an id varies.
    static std::mt19937_64 random{std::random_device{}()};
    std::ostringstream text;
    text << "LB-" << std::hex << random() << random();
    return text.str();
}

}  // namespace

// An empty key argument selects the build's own key. The ledger is loaded last, when its path is
// already set.
LoopbackPlatformStore::LoopbackPlatformStore(std::filesystem::path ledgerFile, std::map<std::string, int32_t> pricesInCents,
                                             std::string privateKeyHex)
    : _ledgerFile(std::move(ledgerFile)),
      _prices(std::move(pricesInCents)),
      _privateKey(privateKeyHex.empty() ? std::string(Dice::BuildSettings::StoreStandInPrivateKey) : std::move(privateKeyHex)) {
    LoadLedger();
}

LoopbackPlatformStore::~LoopbackPlatformStore() {
    // The retry that SaveLedger registers captures `this`, so it must not outlive the store.
    if (!_ledgerFile.empty()) Engine::ForgetFailedWrite(_ledgerFile);
}

// Commas go in from the right, so the positions still to come do not shift: 123456789 cents has
// the whole part "1234567", which becomes "1234,567" and then "1,234,567", giving "$1,234,567.89".
// A rest below ten gets a zero: 5 gives "$0.05".
std::string UsdPriceText(int cents) {
    std::string whole = std::to_string(cents / 100);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ",");
    const int rest = cents % 100;
    return "$" + whole + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void LoopbackPlatformStore::Initialize(const std::vector<std::string>& productIds, IPlatformStoreListener* listener) {
    _listener = listener;
    _products = productIds;
    // Late and Never both stay silent here; FinishInitialization completes the start afterwards.
    switch (_initialization) {
        case Initialization::Immediate: Ready(); break;
        case Initialization::Fails:
            if (_listener) _listener->OnInitializeFailed("PurchasingUnavailable");
            break;
        case Initialization::Late:
        case Initialization::Never: break;
    }
}

void LoopbackPlatformStore::FinishInitialization() {
    // Does nothing once the store is ready, so repeated calls do not announce the products twice.
    if (!_ready && _listener) Ready();
}

void LoopbackPlatformStore::ReportUnavailable() {
    // _ready is left as it was: a store that was already ready still takes purchases after this
    // report.
    if (_listener) _listener->OnInitializeFailed("PurchasingUnavailable");
}

void LoopbackPlatformStore::ReportAvailable() {
    // Unlike FinishInitialization this runs even when the store is ready, so the listener gets the
    // product list and the unconfirmed purchases once more.
    if (_listener) Ready();
}

void LoopbackPlatformStore::Ready() {
    // Set before the listener is called, since it may purchase from inside OnInitialized and
    // RedeliverUnconfirmed does nothing while this is false.
    _ready = true;
    std::vector<PlatformProduct> products;
    for (const auto& id : _products) {
        const auto price = _prices.find(id);
        // A product without a configured price is still offered, with an empty price text.
        products.push_back({id, id, price == _prices.end() ? std::string() : UsdPriceText(price->second)});
    }
    _listener->OnInitialized(products);
    // Comes after the product list, so the listener has heard of the products before old purchases
    // for them arrive.
    RedeliverUnconfirmed();
}

void LoopbackPlatformStore::AddProducts(const std::vector<std::string>& productIds) {
    bool added = false;
    for (const auto& id : productIds)
        if (std::find(_products.begin(), _products.end(), id) == _products.end()) {
            _products.push_back(id);
            added = true;
        }
    // The listener gets the full list again, not just the additions, and unconfirmed purchases are
    // not redelivered. Before the store is ready the new ids only wait for Ready.
    if (added && _ready) {
        std::vector<PlatformProduct> products;
        for (const auto& id : _products) {
            const auto price = _prices.find(id);
            products.push_back({id, id, price == _prices.end() ? std::string() : UsdPriceText(price->second)});
        }
        _listener->OnInitialized(products);
    }
}

void LoopbackPlatformStore::ScriptNext(Answer answer, PlatformPurchaseFailure failure) { _script.push_back({answer, failure}); }

void LoopbackPlatformStore::Purchase(const std::string& productId) {
    // Ignored without any callback, and the script is not advanced.
    if (!_ready || !_listener) return;
    Scripted next{Answer::Success, PlatformPurchaseFailure::Unknown};
    // One scripted answer is taken per purchase, in order, and an empty script means success. It
    // is taken before the product check, so an unknown product uses one up as well.
    if (!_script.empty()) {
        next = _script.front();
        _script.pop_front();
    }
    if (std::find(_products.begin(), _products.end(), productId) == _products.end()) {
        _listener->OnPurchaseFailed(productId, PlatformPurchaseFailure::ProductUnavailable);
        return;
    }
    // Only Success pays now. Deferred keeps just the product id, with no transaction until
    // SettleDeferred; Silent neither pays nor tells the listener.
    switch (next.answer) {
        case Answer::Success: Deliver(Pay(productId)); break;
        case Answer::Failure: _listener->OnPurchaseFailed(productId, next.failure); break;
        case Answer::Deferred: _deferred.push_back(productId); break;
        case Answer::Silent: break;
    }
}

bool LoopbackPlatformStore::SettleDeferred() {
    if (_deferred.empty() || !_listener) return false;
    // Copied and removed before the delivery, because the pop destroys the front element and the
    // listener may call back into the store. The oldest deferred purchase is settled first.
    const std::string productId = _deferred.front();
    _deferred.pop_front();
    Deliver(Pay(productId));
    return true;
}

std::string LoopbackPlatformStore::DeliverUnrequested(const std::string& productId) {
    const auto purchase = Pay(productId);
    // If the store is not ready the purchase is already in the ledger, and Ready delivers it
    // later.
    if (_listener && _ready) Deliver(purchase);
    return purchase.TransactionId;
}

void LoopbackPlatformStore::DeliverAgain(const std::string& transactionId) {
    // Works only until the purchase is confirmed; after that the id is not found and nothing
    // happens.
    const auto found = _unconfirmed.find(transactionId);
    if (found != _unconfirmed.end()) Deliver(found->second);
}

PlatformPurchase LoopbackPlatformStore::Pay(const std::string& productId) {
    PlatformPurchase purchase;
    purchase.ProductId = purchase.StoreSpecificId = productId;
    // Only StoreSpecificId takes the renamed id; ProductId and the receipt keep the one that was
    // asked for.
    if (const auto renamed = _storeSpecificIds.find(productId); renamed != _storeSpecificIds.end())
        purchase.StoreSpecificId = renamed->second;
    purchase.TransactionId = NewTransactionId();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    purchase.Receipt = nlohmann::json{{"store", "loopback"},
                                      {"transactionId", purchase.TransactionId},
                                      {"productId", productId},
                                      {"time", now.count()}}
                           .dump();
    // The signature covers this exact receipt text, so the receipt has to be kept and passed on
    // byte for byte.
    purchase.Signature = ReceiptSignature::Sign(_privateKey, purchase.Receipt);
    // Paid: kept until the game confirms it, across restarts.
    _unconfirmed[purchase.TransactionId] = purchase;
    // Saved before the purchase is returned for delivery, so if the program stops while the
    // listener is handling it, it comes back at the next start.
    SaveLedger();
    return purchase;
}

void LoopbackPlatformStore::Deliver(const PlatformPurchase& purchase) {
    ++_deliveries;
    const auto copy = purchase;  // the listener may confirm (and erase) it
    // With any other answer the purchase stays in the ledger until Confirm is called with its id.
    if (_listener->ProcessPurchase(copy) == PurchaseProcessing::Complete) Confirm(copy.TransactionId);
}

void LoopbackPlatformStore::Confirm(const std::string& transactionId) {
    // erase returns 0 for an unknown or already confirmed id, so a repeated confirmation does not
    // rewrite the file.
    if (_unconfirmed.erase(transactionId)) SaveLedger();
}

void LoopbackPlatformStore::RedeliverUnconfirmed() {
    if (!_listener || !_ready) return;
    // A copy of the list, because a delivery may confirm purchases and erase them from the map
    // during the loop. The check before each delivery then skips those confirmed in the meantime.
    std::vector<PlatformPurchase> pending;
    for (const auto& [id, purchase] : _unconfirmed) pending.push_back(purchase);
    for (const auto& purchase : pending)
        if (_unconfirmed.contains(purchase.TransactionId)) Deliver(purchase);
}

std::vector<PlatformPurchase> LoopbackPlatformStore::Unconfirmed() const {
    std::vector<PlatformPurchase> list;
    for (const auto& [id, purchase] : _unconfirmed) list.push_back(purchase);
    return list;
}

void LoopbackPlatformStore::LoadLedger() {
    std::ifstream in(_ledgerFile);
    if (!in) return;
    // With exceptions turned off, a malformed file gives a value that is not an array, and the
    // store starts with no purchases.
    const auto ledger = nlohmann::json::parse(in, nullptr, false);
    if (!ledger.is_array()) return;
    for (const auto& entry : ledger) {
        if (!entry.is_object()) continue;
        PlatformPurchase purchase{entry.value("productId", ""), entry.value("storeSpecificId", ""),
                                  entry.value("transactionId", ""), entry.value("receipt", ""), entry.value("signature", "")};
        // The transaction id is the map's key, so an entry without one is dropped; of two entries
        // with the same id the later one stays.
        if (!purchase.TransactionId.empty()) _unconfirmed[purchase.TransactionId] = purchase;
    }
}

void LoopbackPlatformStore::SaveLedger() const {
    // Without a path the purchases live in memory only.
    if (_ledgerFile.empty()) return;
    auto ledger = nlohmann::json::array();
    for (const auto& [id, p] : _unconfirmed)
        ledger.push_back({{"productId", p.ProductId},
                          {"storeSpecificId", p.StoreSpecificId},
                          {"transactionId", p.TransactionId},
                          {"receipt", p.Receipt},
                          {"signature", p.Signature}});
    const std::string bytes = ledger.dump();
    // A failed write does not reach the caller: the purchase stays in _unconfirmed and play goes
    // on. The registered retry calls SaveLedger again, so it writes the ledger as it is by then,
    // not these bytes.
    try {
        Engine::ReplaceFileDurably(_ledgerFile, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const std::system_error& e) {
        // Main thread, as the store; the rewrite ends with the store.
        Engine::ReportFailedWrite(_ledgerFile, e, "your purchase", [this] { SaveLedger(); });
        return;
    }
    // A successful write covers everything an earlier failed one would have saved, so its report
    // is withdrawn.
    Engine::ForgetFailedWrite(_ledgerFile);
}

}  // namespace Zidavo::Client
