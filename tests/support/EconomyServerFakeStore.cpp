// The economy fake's store routes.
#include <nlohmann/json.hpp>

#include "dice/StoreStandInKeys.h"
#include "platform/store/ReceiptSignature.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/StoreRecords.h"
#include "tests/support/EconomyServerFake.h"
#include "tests/support/FakeCodec.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;

// Listings are keyed by name, so adding one with a name already present replaces the earlier
// product.
void EconomyServerFake::AddStoreListing(StoreProduct product) {
    std::lock_guard<std::mutex> guard(_lock);
    _storeListings[product.ListingName] = std::move(product);
}

// Faults queue up: two calls make the next two purchase requests fail, in the order given.
void EconomyServerFake::FailNextPurchase(PurchaseFault fault) {
    std::lock_guard<std::mutex> guard(_lock);
    _purchaseFaults.push_back(fault);
}

int EconomyServerFake::CreditedPurchases() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _creditedPurchases;
}

// Changes fields that `_lock` guards but takes no lock itself, so it must be called with the lock
// held.
ScriptedReply EconomyServerFake::StorePurchase(const RecordedRequest& request, int userId) {
    std::optional<PurchaseFault> fault;
    // A request uses up one fault even if it is refused further down for another reason.
    if (!_purchaseFaults.empty()) {
        fault = _purchaseFaults.front();
        _purchaseFaults.erase(_purchaseFaults.begin());
    }
    // These three answer before anything is credited, so a retry with the same receipt can still
    // be credited.
    if (fault == PurchaseFault::Stall) return ScriptedReply::Stalled(std::chrono::milliseconds(300));
    if (fault == PurchaseFault::Status500) return ScriptedReply::Empty(500);
    if (fault == PurchaseFault::Status503) return ScriptedReply::Empty(503);

    const auto body = DecodeBody<PurchaseRequest>(request);
    if (!body || !body->StoreReceiptData || !body->StoreReceiptSignature) return ErrorReply(-14, "The body could not be read.");
    // The signature covers the receipt's exact text, so it is checked on the raw string before
    // that is parsed.
    if (!Zidavo::Client::ReceiptSignature::Verify(Dice::BuildSettings::StoreStandInPublicKey, *body->StoreReceiptData,
                                                  *body->StoreReceiptSignature))
        return ErrorReply(15003, "The receipt is not valid.");
    // The verified receipt names product and transaction, not the body.
    const auto receipt = nlohmann::json::parse(*body->StoreReceiptData, nullptr, false);
    // Parsing without exceptions turns bad JSON into a discarded value, which is no object and is
    // refused here.
    if (!receipt.is_object() || !receipt.contains("transactionId") || !receipt.contains("productId"))
        return ErrorReply(15003, "The receipt is not valid.");
    const std::string transaction = receipt.value("transactionId", "");
    const std::string product = receipt.value("productId", "");
    // A repeated transaction gets the stored first reply and no second credit; from a different
    // user it is refused.
    if (const auto seen = _purchases.find(transaction); seen != _purchases.end()) {
        if (seen->second.first != userId) return ErrorReply(15001, "The purchase was credited before.");
        return seen->second.second;
    }
    const auto listing = _storeListings.find(body->StoreListingName.value_or(""));
    if (listing == _storeListings.end() || listing->second.IapSku != product)
        return ErrorReply(15004, "The receipt is for another product.");
    // The count starts at 0 for a new pair of user and listing. With a limit of 2, purchases at 0
    // and 1 pass and the third, at 2, is refused.
    int& bought = _purchaseCounts[{userId, listing->first}];
    if (listing->second.Limit && bought >= *listing->second.Limit)
        return ErrorReply(15030, "The transaction was rejected by a policy.");

    ++bought;
    ++_creditedPurchases;
    auto& inventory = Inventory(userId);
    auto data = std::make_shared<PurchaseResponse>();
    data->TransactionResponse = std::make_shared<InventoryTransactionResponse>();
    auto adjustments = std::make_shared<InventoryAdjustmentDto>();
    adjustments->Adjustments = RecordModel::MakeList<std::shared_ptr<LineItemAdjustmentDto>>();
    // The reply carries both the change and the total: a holding of 50 credited with 100 gives an
    // adjustment of 100 and an owned count of 150.
    for (const auto& [key, quantity] : listing->second.Credit) {
        inventory[key] += quantity;
        auto line = std::make_shared<LineItemAdjustmentDto>();
        line->SetCommodityKey(key);
        line->SetQuantity(quantity);
        adjustments->Adjustments->push_back(line);
    }
    data->TransactionResponse->Adjustments = adjustments;
    auto holdings = std::make_shared<InventoryResponse>();
    for (const auto& [key, count] : inventory) {
        auto line = std::make_shared<UserInventoryLineItemDto>();
        line->SetCount(count);
        (*holdings->OwnedItems)[key] = line;
    }
    data->TransactionResponse->Inventory = holdings;
    ScriptedReply reply = DataReply(data);
    // Stored before the fault below closes the connection, so the client's retry finds the
    // purchase and gets this reply instead of a second credit.
    _purchases[transaction] = {userId, reply};
    if (fault == PurchaseFault::DropAfterCrediting) return ScriptedReply::Closed();
    return reply;
}

}  // namespace Dice::Testing
