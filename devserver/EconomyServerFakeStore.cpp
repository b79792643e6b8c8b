// The economy fake's store routes.
#include <nlohmann/json.hpp>

#include "dice/StoreStandInKeys.h"
#include "platform/store/ReceiptSignature.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/StoreRecords.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;

// A listing added under an existing name replaces it. Storefronts, originals and fallbacks refer
// to listings by name and are resolved at each request, so they may be set before the listings
// they mention.
void EconomyServerFake::AddStoreListing(StoreProduct product) {
    std::lock_guard<std::mutex> guard(_lock);
    _storeListings[product.ListingName] = std::move(product);
}

// Faults queue up, and each purchase request uses the one at the front.
void EconomyServerFake::FailNextPurchase(PurchaseFault fault) {
    std::lock_guard<std::mutex> guard(_lock);
    _purchaseFaults.push_back(fault);
}

void EconomyServerFake::SetStorefronts(std::map<std::string, std::vector<std::string>> storefronts, std::string version) {
    std::lock_guard<std::mutex> guard(_lock);
    _storefronts = std::move(storefronts);
    _storeVersion = std::move(version);
}

void EconomyServerFake::AddStorefront(const std::string& name, std::vector<std::string> listings) {
    std::lock_guard<std::mutex> guard(_lock);
    _storefronts[name] = std::move(listings);
    // The version must change, or a client that already holds the catalogue would be told nothing
    // is new. Adding "Sale" to version "v1" gives "v1+Sale".
    _storeVersion += "+" + name;
}

void EconomyServerFake::SetStorefrontEndDate(const std::string& name, Duvevoze::Common::DateTime end) {
    std::lock_guard<std::mutex> guard(_lock);
    // Kept by name apart from the storefront itself, so replacing the storefront's listings does
    // not remove its end date.
    _storefrontEnds[name] = end;
    _storeVersion += "+end";
}

void EconomyServerFake::AddStorefrontMapping(const std::string& mapping,
                                             std::map<std::string, std::vector<std::string>> storefronts) {
    std::lock_guard<std::mutex> guard(_lock);
    // The base version stays as it is: StoreCatalogue adds the mapping's name to the version for
    // those clients that ask for it.
    _storefrontMappings[mapping] = std::move(storefronts);
}

void EconomyServerFake::AddScheduledStorefront(const std::string& name, const std::string& publishedAs,
                                               std::vector<std::string> listings, Duvevoze::Common::DateTime start,
                                               Duvevoze::Common::DateTime end) {
    std::lock_guard<std::mutex> guard(_lock);
    // `name` is what the client asks for, while `publishedAs` is the storefront name it finds in
    // the catalogue.
    _scheduledStorefronts[name] = {publishedAs, std::move(listings), start, end};
}

namespace {

// An empty map gives an empty list, not a null one. Quantities keep their sign, so PurchaseReply
// can pass what was taken as negative lines.
std::shared_ptr<InventoryAdjustmentDto> Lines(const std::map<std::string, int32_t>& lines) {
    auto adjustment = std::make_shared<InventoryAdjustmentDto>();
    adjustment->Adjustments = RecordModel::MakeList<std::shared_ptr<LineItemAdjustmentDto>>();
    for (const auto& [key, quantity] : lines) {
        auto line = std::make_shared<LineItemAdjustmentDto>();
        line->SetCommodityKey(key);
        line->SetQuantity(quantity);
        adjustment->Adjustments->push_back(line);
    }
    return adjustment;
}

std::shared_ptr<StoreListingSkuDto> ListingRecord(const EconomyServerFake::StoreProduct& product) {
    auto listing = std::make_shared<StoreListingSkuDto>();
    listing->Name = product.ListingName;
    // The IapSku decides how the listing is paid. With one, the debit is a single "USP" line in
    // cents (a price of 499 gives quantity 499) and the product's own Debit is ignored; without
    // one, that Debit is the price.
    if (!product.IapSku.empty()) {
        listing->IapSku = product.IapSku;
        listing->Debit = Lines({{"USP", product.PriceInCents}});
    } else {
        listing->Debit = Lines(product.Debit);
    }
    listing->Credit = Lines(product.Credit);
    listing->PurchaseLimitPerCustomer = product.Limit;
    if (!product.DisplayDetails.empty())
        listing->DisplayDetails = std::make_shared<RecordModel::MapOf<std::string, RecordModel::Text>>(
            product.DisplayDetails.begin(), product.DisplayDetails.end());
    return listing;
}

}  // namespace

// Takes no lock although it reads maps that the setters change, so the caller must hold `_lock`.
// The client's choices are applied to a copy of the storefronts, which leaves the regular
// catalogue untouched for other clients.
ScriptedReply EconomyServerFake::StoreCatalogue(const RecordedRequest& request) const {
    // What the client's experiments chose: another mapping, a storefront
    // scheduled for this player. A name the server does not know changes
    // nothing; each choice is a catalogue version of its own.
    auto storefronts = _storefronts;
    std::string version = _storeVersion;
    if (const auto name = request.QueryValue("StoreFrontMappingOverrides")) {
        if (const auto mapping = _storefrontMappings.find(*name); mapping != _storefrontMappings.end()) {
            // Replaces storefront by storefront: with regular A and B and a mapping that has only
            // B, the client gets the regular A and the mapping's B.
            for (const auto& [storefront, listings] : mapping->second) storefronts[storefront] = listings;
            // Without the suffix, a client holding the regular "v1" that now asks for a mapping
            // would match the version and keep its old storefronts.
            version += "+mapping:" + *name;
        }
    }
    const ScheduledStorefront* scheduled = nullptr;
    if (const auto name = request.QueryValue("TargetedScheduledStoreFronts")) {
        if (const auto found = _scheduledStorefronts.find(*name); found != _scheduledStorefronts.end()) {
            scheduled = &found->second;
            // Applied after the mapping, so the scheduled storefront wins when both use the same
            // name.
            storefronts[scheduled->PublishedAs] = scheduled->Listings;
            version += "+scheduled:" + *name;
        }
    }
    auto data = std::make_shared<StoreResponseDto>();
    data->Store = std::make_shared<StoreDto>();
    data->Store->Version = version;
    // A client that is up to date gets the version alone, with StoreFronts left unset. The
    // comparison uses the version with its suffixes, so it has to come after both choices.
    if (request.QueryValue("version").value_or("") == version) return DataReply(data);
    data->Store->StoreFronts = RecordModel::MakeMap<std::string, std::shared_ptr<StoreFrontMappingDto>>();
    for (const auto& [name, listings] : storefronts) {
        auto mapping = std::make_shared<StoreFrontMappingDto>();
        mapping->StoreFront = std::make_shared<StoreFrontDto>();
        mapping->StoreFront->Name = name;
        mapping->StoreFront->Listings = RecordModel::MakeList<std::shared_ptr<StoreFrontStoreListingDto>>();
        for (const std::string& listingName : listings) {
            const auto product = _storeListings.find(listingName);
            // A name without a listing is left out, and the rest of the storefront is still
            // served.
            if (product == _storeListings.end()) continue;
            auto listing = ListingRecord(product->second);
            if (const auto original = _storeListings.find(product->second.OriginalListing);
                original != _storeListings.end())
                listing->OriginalListing = ListingRecord(original->second);
            // The fallbacks' chain, each with its own (a few steps at most).
            auto* last = listing.get();
            std::string next = product->second.FallbackListing;
            // The bound ends a chain that leads back to itself: A falling back to B and B to A
            // would otherwise never finish. Each step builds a new record, so the reply holds at
            // most 12 nested fallbacks.
            for (int depth = 0; depth < 12 && !next.empty(); ++depth) {
                const auto fallback = _storeListings.find(next);
                if (fallback == _storeListings.end()) break;
                last->FallbackListing = ListingRecord(fallback->second);
                last = last->FallbackListing.get();
                next = fallback->second.FallbackListing;
            }
            auto entry = std::make_shared<StoreFrontStoreListingDto>();
            entry->Name = listingName;
            entry->StoreListing = listing;
            mapping->StoreFront->Listings->push_back(entry);
        }
        // The schedule's own window goes before a date from SetStorefrontEndDate, which is used
        // only for the other storefronts.
        if (scheduled && name == scheduled->PublishedAs) {
            mapping->StartDate = scheduled->Start;
            mapping->EndDate = scheduled->End;
        } else if (const auto end = _storefrontEnds.find(name); end != _storefrontEnds.end()) {
            mapping->EndDate = end->second;
        }
        (*data->Store->StoreFronts)[name] = mapping;
    }
    return DataReply(data);
}

// Changes the inventory and describes the result in one step. It does not check funds, so a caller
// with a debit must do that first. With `listAdjustments` false the holdings still change and are
// reported; only the list of changes is left out.
ScriptedReply EconomyServerFake::PurchaseReply(int userId, const std::map<std::string, int32_t>& credit,
                                               const std::map<std::string, int32_t>& debit, bool listAdjustments) {
    auto& inventory = Inventory(userId);
    std::map<std::string, int32_t> changes = credit;
    // Credit and debit of the same commodity become one line: a credit of 5 and a debit of 2 give
    // +3. A commodity that is only taken starts from 0 and ends negative.
    for (const auto& [key, quantity] : debit) changes[key] -= quantity;
    for (const auto& [key, quantity] : changes) inventory[key] += quantity;
    InventoryChanged(userId);
    auto data = std::make_shared<PurchaseResponse>();
    data->TransactionResponse = std::make_shared<InventoryTransactionResponse>();
    if (listAdjustments) data->TransactionResponse->Adjustments = Lines(changes);
    auto holdings = std::make_shared<InventoryResponse>();
    for (const auto& [key, count] : inventory) {
        auto line = std::make_shared<UserInventoryLineItemDto>();
        line->SetCount(count);
        (*holdings->OwnedItems)[key] = line;
    }
    data->TransactionResponse->Inventory = holdings;
    return DataReply(data);
}

// Checks run in the order repeat, listing, limit, funds, and nothing is taken or given until all
// have passed. A refusal is not stored, so the same transaction id can succeed later, for instance
// once the account holds enough.
ScriptedReply EconomyServerFake::InternalPurchase(const RecordedRequest& request, int userId) {
    const auto body = DecodeBody<PurchaseRequest>(request);
    if (!body) return ErrorReply(-14, "The body could not be read.");
    const auto once = std::make_pair(userId, body->TransactionId.value_or(""));
    // Looked up before the limit, so repeating the purchase that used up the limit gets its first
    // reply and not a 15030.
    if (body->TransactionId)
        if (const auto seen = _internalPurchases.find(once); seen != _internalPurchases.end()) return seen->second;
    const auto listing = _storeListings.find(body->StoreListingName.value_or(""));
    if (listing == _storeListings.end() || !listing->second.IapSku.empty())
        return ErrorReply(15004, "The listing is not sold for commodities.");
    // A reference into the map, starting at 0 for a first purchase. With a limit of 1 the first
    // passes (0) and the second is refused (1).
    int& bought = _purchaseCounts[{userId, listing->first}];
    if (listing->second.Limit && bought >= *listing->second.Limit)
        return ErrorReply(15030, "The transaction was rejected by a policy.");
    auto& inventory = Inventory(userId);
    // Every debit line is checked before anything is taken, so a listing that costs two
    // commodities cannot be half paid.
    for (const auto& [key, quantity] : listing->second.Debit)
        if (inventory[key] < quantity) return ErrorReply(15011, "Insufficient funds.");
    ++bought;
    SavePurchaseCount(userId, listing->first);
    ScriptedReply reply = PurchaseReply(userId, listing->second.Credit, listing->second.Debit);
    if (body->TransactionId) {
        // The stored reply includes the inventory as it was right after this purchase, so a later
        // repeat shows those quantities and not the current ones.
        _internalPurchases[once] = reply;
        SaveInternalPurchase(userId, *body->TransactionId, reply);
    }
    return reply;
}

void EconomyServerFake::DropPurchaseReplies(bool drop) {
    std::lock_guard<std::mutex> guard(_lock);
    _dropPurchaseReplies = drop;
}

int EconomyServerFake::CreditedPurchases() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _creditedPurchases;
}

// Works through the scripted fault, the receipt, the repeat, the listing and the limit before it
// credits. The receipt decides what was bought; the body only names the listing to credit.
ScriptedReply EconomyServerFake::StorePurchase(const RecordedRequest& request, int userId) {
    std::optional<PurchaseFault> fault;
    // The fault is used up by this request even when the request is then refused for another
    // reason.
    if (!_purchaseFaults.empty()) {
        fault = _purchaseFaults.front();
        _purchaseFaults.erase(_purchaseFaults.begin());
    }
    // These three faults answer before the body is read, so nothing is credited and a retry is
    // handled as a first attempt.
    if (fault == PurchaseFault::Stall) return ScriptedReply::Stalled(std::chrono::milliseconds(300));
    if (fault == PurchaseFault::Status500) return ScriptedReply::Empty(500);
    if (fault == PurchaseFault::Status503) return ScriptedReply::Empty(503);

    const auto body = DecodeBody<PurchaseRequest>(request);
    if (!body || !body->StoreReceiptData || !body->StoreReceiptSignature) return ErrorReply(-14, "The body could not be read.");
    // The signature covers the receipt text exactly as it was sent, so it is checked on that text
    // before any parsing.
    if (!Zidavo::Client::ReceiptSignature::Verify(Dice::BuildSettings::StoreStandInPublicKey, *body->StoreReceiptData,
                                                  *body->StoreReceiptSignature))
        return ErrorReply(15003, "The receipt is not valid.");
    // The verified receipt names product and transaction, not the body.
    const auto receipt = nlohmann::json::parse(*body->StoreReceiptData, nullptr, false);
    // The parser is told not to throw, so text that is not JSON yields a value that is no object
    // and is refused here.
    if (!receipt.is_object() || !receipt.contains("transactionId") || !receipt.contains("productId"))
        return ErrorReply(15003, "The receipt is not valid.");
    const std::string transaction = receipt.value("transactionId", "");
    const std::string product = receipt.value("productId", "");
    // Comes before the listing and limit checks, so a client that lost the first reply can still
    // fetch it after its limit is reached. Only the buyer gets it.
    if (const auto seen = _purchases.find(transaction); seen != _purchases.end()) {
        if (seen->second.first != userId) return ErrorReply(15001, "The purchase was credited before.");
        if (_dropPurchaseReplies) return ScriptedReply::Closed();
        return seen->second.second;
    }
    const auto listing = _storeListings.find(body->StoreListingName.value_or(""));
    // A receipt for one product must not credit the listing of another, so the listing's IapSku
    // has to equal the signed productId.
    if (listing == _storeListings.end() || listing->second.IapSku != product)
        return ErrorReply(15004, "The receipt is for another product.");
    int& bought = _purchaseCounts[{userId, listing->first}];
    if (listing->second.Limit && bought >= *listing->second.Limit)
        return ErrorReply(15030, "The transaction was rejected by a policy.");

    ++bought;
    ++_creditedPurchases;
    SavePurchaseCount(userId, listing->first);
    // Under NoAdjustments the shortened reply is also the one stored, so a repeat lacks the lines
    // as well.
    ScriptedReply reply = PurchaseReply(userId, listing->second.Credit, {}, fault != PurchaseFault::NoAdjustments);
    // Stored before the connection may be dropped below. The client's retry then finds the
    // transaction and is not credited a second time.
    _purchases[transaction] = {userId, reply};
    SavePurchase(transaction, userId, reply);
    if (fault == PurchaseFault::DropAfterCrediting || _dropPurchaseReplies) return ScriptedReply::Closed();
    return reply;
}

}  // namespace Dice::Testing
