#pragma once
// The device's app-store billing as the game uses it: initialise with the
// product ids, learn that the store is ready (products with their localized
// prices) or failed, add products later, buy one, be handed each paid
// purchase (answered Complete or Pending), learn of failed purchases, and
// confirm a purchase once it has been credited. A purchase left unconfirmed
// is handed over again at the next initialisation or on request.
//
// Everything runs on the main thread.
#include <string>
#include <vector>

namespace Zidavo::Client {

enum class PlatformPurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// A price in US cents as the stores show it in English: "$1.99", "$1,234.50".
std::string UsdPriceText(int cents);

// "PurchasingUnavailable", "UserCancelled", ...
const char* FailureName(PlatformPurchaseFailure reason);

struct PlatformProduct {
    std::string Id;
    std::string StoreSpecificId;
    // Empty when the store gave none.
    std::string LocalizedPrice;
};

// One paid purchase. The receipt and its signature are proofs of payment:
// they go to the game server and nowhere else (never into a log).
struct PlatformPurchase {
    std::string ProductId;
    std::string StoreSpecificId;
    std::string TransactionId;
    std::string Receipt;
    std::string Signature;
};

enum class PurchaseProcessing { Complete, Pending };

class IPlatformStoreListener {
public:
    virtual ~IPlatformStoreListener() = default;
    virtual void OnInitialized(const std::vector<PlatformProduct>& products) = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual PurchaseProcessing ProcessPurchase(const PlatformPurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PlatformPurchaseFailure reason) = 0;
};

class IPlatformStore {
public:
    virtual ~IPlatformStore() = default;
    // Once per process; the listener must outlive the store's use.
    virtual void Initialize(const std::vector<std::string>& productIds, IPlatformStoreListener* listener) = 0;
    // Products learnt after initialisation; their prices arrive through a
    // further OnInitialized with the whole product list.
    virtual void AddProducts(const std::vector<std::string>& productIds) = 0;
    virtual void Purchase(const std::string& productId) = 0;
    // The purchase has been credited or finally refused: the store forgets it.
    virtual void Confirm(const std::string& transactionId) = 0;
    // Hands every unconfirmed purchase over again.
    virtual void RedeliverUnconfirmed() = 0;
};

}  // namespace Zidavo::Client
