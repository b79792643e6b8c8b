#pragma once
// A platform store for this machine, which has none: prices from a table,
// a scripted answer per purchase, signed receipts, and a ledger file that
// keeps paid but unconfirmed purchases across restarts and hands them over
// again at each initialisation.
//
//   LoopbackPlatformStore store(dataFolder / "LoopbackStoreLedger.json", {{"dice.rolls50", 499}});
//   store.ScriptNext(LoopbackPlatformStore::Answer::Deferred);
//   store.Initialize(ids, &listener);   // ready at once (see SetInitialization)
//   store.Purchase("dice.rolls50");     // deferred: SettleDeferred() pays it
//
// A receipt is JSON {"store","transactionId","productId","time"} signed with
// Ed25519 (the build setting's stand-in key). Main thread.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PlatformStore.h"

namespace Zidavo::Client {

class LoopbackPlatformStore final : public IPlatformStore {
public:
    enum class Answer { Success, Failure, Deferred, Silent };
    enum class Initialization { Immediate, Late, Never, Fails };

    // Prices in US cents by product id; products outside the table have no
    // localized price. An empty private key takes the build setting's.
    LoopbackPlatformStore(std::filesystem::path ledgerFile, std::map<std::string, int32_t> pricesInCents,
                          std::string privateKeyHex = {});
    ~LoopbackPlatformStore() override;
    LoopbackPlatformStore(const LoopbackPlatformStore&) = delete;
    LoopbackPlatformStore& operator=(const LoopbackPlatformStore&) = delete;

    void Initialize(const std::vector<std::string>& productIds, IPlatformStoreListener* listener) override;
    void AddProducts(const std::vector<std::string>& productIds) override;
    void Purchase(const std::string& productId) override;
    void Confirm(const std::string& transactionId) override;
    void RedeliverUnconfirmed() override;

    // Scripting (tests and the developer command).
    void SetInitialization(Initialization mode) { _initialization = mode; }
    // A late initialisation answers now.
    void FinishInitialization();
    // The device's store reports, after it was ready, that it cannot sell
    // now (billing switched off, another account); and that it can again.
    void ReportUnavailable();
    void ReportAvailable();
    // The answer to the next purchase (then Success again).
    void ScriptNext(Answer answer, PlatformPurchaseFailure failure = PlatformPurchaseFailure::Unknown);
    // Pays the oldest deferred purchase and hands it over.
    bool SettleDeferred();
    // A purchase paid outside the app (another device, a refund reversed...)
    // handed over now; answers its transaction id.
    std::string DeliverUnrequested(const std::string& productId);
    // The store's own id of a product, when it is not the product id (as a
    // store that renames its products answers).
    void SetStoreSpecificId(const std::string& productId, std::string storeSpecificId) {
        _storeSpecificIds[productId] = std::move(storeSpecificId);
    }
    // Hands the purchase with this transaction id over once more.
    void DeliverAgain(const std::string& transactionId);

    // Paid purchases the game has not confirmed.
    std::vector<PlatformPurchase> Unconfirmed() const;
    int Deliveries() const { return _deliveries; }
    bool IsInitialized() const { return _ready; }

private:
    PlatformPurchase Pay(const std::string& productId);
    void Deliver(const PlatformPurchase& purchase);
    void Ready();
    void LoadLedger();
    // A failed write (a full disk) is reported and kept to be written again;
    // the purchases stay in memory meanwhile.
    void SaveLedger() const;

    std::filesystem::path _ledgerFile;
    std::map<std::string, int32_t> _prices;
    std::string _privateKey;
    IPlatformStoreListener* _listener = nullptr;
    std::vector<std::string> _products;
    Initialization _initialization = Initialization::Immediate;
    bool _ready = false;
    struct Scripted {
        Answer answer;
        PlatformPurchaseFailure failure;
    };
    std::deque<Scripted> _script;
    std::deque<std::string> _deferred;
    std::map<std::string, PlatformPurchase> _unconfirmed;  // by transaction id
    std::map<std::string, std::string> _storeSpecificIds;  // by product id, where they differ
    int _deliveries = 0;
};

}  // namespace Zidavo::Client
