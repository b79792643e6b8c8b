/*
 * Keeps the player's holdings in memory, replaces them from server replies and changes them
 * locally when no caller waits for an answer. Requests take a stamp when they are built, and a
 * reply carries that stamp back so that an older one cannot overwrite a newer one. Whole
 * replacements go through SetInventory, which checks the counts, swaps the holdings, writes the
 * disk cache and raises the events, in that order. Local changes edit the held item in place and
 * raise a single item event. Reply callbacks look the service up again on arrival and do not hold
 * on to the instance that built the request.
 */
#include "services/economy/InventoryService.h"

#include <atomic>
#include <limits>
#include <random>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/ReferenceType.h"
#include "records/user/AccountRecords.h"
#include "services/ServicesLog.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/serialization/Errors.h"
#include "services/storage/DiskBasedCache.h"

namespace Duvevoze::Client::Services {

namespace {

using Common::Errors;

// One counter for the whole process, so stamps stay comparable even if the service is created anew
// between a request and its reply.
std::atomic<InventoryStamp>& StampCounter() {
    static std::atomic<InventoryStamp> counter{0};
    return counter;
}

// A new version-4 GUID as 32 lower-case hexadecimal digits, no hyphens.
std::string NewTransactionId() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    static constexpr char hex[] = "0123456789abcdef";
    std::string id(32, '0');
    // The low four bits of each random number pick one digit; two positions are then overwritten
    // with the fixed GUID bits.
    for (auto& c : id) c = hex[rng() & 15];
    id[12] = '4';
    // 8 plus 0 to 3 gives 8, 9, a or b, the digits that mark the standard GUID variant.
    id[16] = hex[8 + (rng() & 3)];
    return id;
}

// The service that a reply reaches: the one registered when it arrives.
InventoryService* Live() {
    // May be null when no service is registered, so the callbacks test it. They still report to
    // their caller in that case.
    return Common::CommonServiceFactory::FindService<InventoryService>();
}

// Null holdings remove the cached entry, so the cache does not keep a copy of an inventory that
// was dropped.
void Store(const InventoryPtr& inventory) {
    if (inventory) DiskBasedCache::Set(CacheKeys::InventoryKey(), inventory);
    else DiskBasedCache::Remove(CacheKeys::InventoryKey());
}

}  // namespace

// Increments before returning, so the first stamp is 1 and the initial _lastRequestStamp of 0 is
// older than any request.
InventoryStamp InventoryService::NewRequestStamp() { return ++StampCounter(); }

InventoryPtr InventoryService::FromResponse(const Common::InventoryResponse& response) {
    auto inventory = std::make_shared<Services::Inventory>();
    // Without a list of owned items the result is an empty inventory, not null; once applied, it
    // counts as known holdings with nothing in them.
    if (!response.OwnedItems) return inventory;
    for (const auto& [key, line] : *response.OwnedItems) {
        auto item = std::make_shared<InventoryItem>();
        item->CommodityKey = key;
        // A key whose line is null is kept with quantity 0 and not dropped.
        item->Quantity = line ? line->Count() : 0;
        (*inventory->InventoryItems)[key] = item;
    }
    return inventory;
}

InventoryPtr InventoryService::FromItems(const RecordModel::List<std::shared_ptr<Common::InventoryInfo>>& items) {
    auto inventory = std::make_shared<Services::Inventory>();
    if (!items) return inventory;
    for (const auto& info : *items) {
        // An entry without a key cannot be filed and is skipped. Quantities of duplicate keys are
        // not added up: 3 followed by 5 for one key leaves 5.
        if (!info || !info->CommodityKey) continue;
        auto item = std::make_shared<InventoryItem>();
        item->CommodityKey = info->CommodityKey;
        item->Quantity = info->Quantity;
        (*inventory->InventoryItems)[*info->CommodityKey] = item;
    }
    return inventory;
}

InventoryMap InventoryService::CreateInventoryDictionary() const {
    return _inventory ? _inventory->ToDictionary() : nullptr;
}

// For a local change the event carries the live item, not a copy, so its quantity can move on
// later; previousQuantity is the value fixed at the time of the change.
void InventoryService::InventoryItemUpdate(const InventoryItemPtr& item, int32_t previousQuantity,
                                           bool entireInventoryUpdated) {
    InventoryItemUpdatedEvent e;
    e.InventoryItem = item;
    e.PreviousQuantity = previousQuantity;
    e.EntireInventoryUpdated = entireInventoryUpdated;
    DomainEvents::Raise(e);
}

// Zero is a valid count, and null items are passed over. Only the first bad line is reported,
// which is enough to refuse the whole inventory.
std::optional<std::string> InventoryService::ImpossibleCount(const Services::Inventory& inventory) {
    if (!inventory.InventoryItems) return std::nullopt;
    for (const auto& [key, item] : *inventory.InventoryItems)
        if (item && item->Quantity < 0) return key + " (" + std::to_string(item->Quantity) + ")";
    return std::nullopt;
}

// Example: going from A 3, B 2 to A 3, C 1 raises C (0 to 1), then B (2 to 0), then the closing
// InventoryUpdatedEvent; A is silent because its count is the same. The check runs before anything
// is touched, so a refusal changes neither memory nor cache and raises no event. Null is accepted:
// it makes the holdings unknown and announces the old non-zero items as gone.
bool InventoryService::SetInventory(InventoryPtr inventory) {
    // Counts are shown and spent as they stand: one that no holding can be
    // is the reply's fault, not the player's balance. [dc:inventory-impossible-count]
    if (const auto bad = inventory ? ImpossibleCount(*inventory) : std::nullopt) {
        ServicesLog::Warn("Refused the server's inventory: " + *bad + " is no count a holding can be; the last one is kept");
        return false;
    }
    // Must be taken before the swap, because the events below need the old quantities.
    const InventoryMap previous = CreateInventoryDictionary();
    // Assigned before any event is raised, so a handler that calls Inventory() already sees the
    // new holdings.
    _inventory = inventory;
    Store(inventory);
    if (inventory && inventory->InventoryItems) {
        for (const auto& [key, item] : *inventory->InventoryItems) {
            if (!item) continue;
            int32_t before = 0;
            if (previous) {
                if (const auto found = previous->find(key); found != previous->end() && found->second) {
                    before = found->second->Quantity;
                    // Skips only keys that were held before with the same count. A key that is new
                    // is announced even at quantity 0, and with no previous inventory every
                    // non-null item is announced.
                    if (before == item->Quantity) continue;
                }
            }
            InventoryItemUpdate(item, before, true);
        }
    }
    // Keys the server no longer lists are gone: views must not keep their
    // counts. [dc:inventory-removed-keys-announced]
    if (previous) {
        for (const auto& [key, item] : *previous) {
            // A key that vanishes with a count of 0 is not announced, since the number shown for
            // it does not change.
            if (!item || (inventory && inventory->Get(key)) || item->Quantity == 0) continue;
            auto gone = std::make_shared<InventoryItem>();
            gone->CommodityKey = key;
            InventoryItemUpdate(gone, item->Quantity, true);
        }
    }
    DomainEvents::Raise(InventoryUpdatedEvent{});
    return true;
}

bool InventoryService::UpdateInventory(InventoryPtr updatedInventory, std::optional<InventoryStamp> stamp) {
    // The argument of value_or is evaluated even when a stamp is given, so the counter moves on
    // here regardless. Gaps do no harm: stamps are only compared for order.
    const InventoryStamp t = stamp.value_or(NewRequestStamp());
    if (!updatedInventory) return true;
    // Suppose requests 5 and 6 are under way and reply 6 is applied first. Reply 5 then finds 6 >
    // 5 and is dropped, with true returned because nothing was refused. An equal stamp still goes
    // through.
    if (_lastRequestStamp > t) return true;  // a reply to a later-built request is applied already
    if (!SetInventory(std::move(updatedInventory))) return false;
    // Moved forward only after the inventory was accepted, so a refused reply does not block a
    // good one from a slightly older request.
    _lastRequestStamp = t;
    return true;
}

InventoryService::RequestPtr InventoryService::UpdateInventory(ErrorCallback onComplete, NetworkRequestPriority priority) {
    // Taken when the request is built, not when it is queued or answered; a request built early
    // and queued late still counts as the older one.
    const InventoryStamp stamp = NewRequestStamp();
    return NetworkRequestFactory::UpdateInventory(
        [stamp, onComplete](const ErrorPtr& error, const std::shared_ptr<Common::Response<Common::InventoryResponse>>& reply) {
            if (!reply) {
                if (onComplete) onComplete(Errors::General::SerializationError());
                return;
            }
            bool refused = false;
            // A failed reply leaves the holdings and the stamp as they were; only the callback
            // hears of it.
            if (reply->Data && reply->IsSuccess && !error)
                if (auto* self = Live()) refused = !self->UpdateInventory(FromResponse(*reply->Data), stamp);
            // A refused reply is no success for the caller either.
            if (onComplete) onComplete(error ? error : refused ? Errors::General::SerializationError() : reply->Error);
        },
        priority);
}

InventoryService::RequestPtr InventoryService::UpdateAllPossibleInventory(ErrorCallback onComplete,
                                                                        NetworkRequestPriority priority) {
    const InventoryStamp stamp = NewRequestStamp();
    auto request = NetworkRequestFactory::AllPossibleInventory(
        [stamp, onComplete](const ErrorPtr& error,
                                  const std::shared_ptr<Common::Response<GetAllPossibleInventoryResponse>>& reply) {
            if (!reply) {
                if (onComplete) onComplete(Errors::General::SerializationError());
                return;
            }
            // Equal stamps are dropped here (a fetch with the same stamp is applied).
            auto* self = Live();
            // A reply without holdings would make them unknown again: ignored.
            // [dc:all-possible-inventory-needs-holdings]
            if (self && reply->Data && reply->Data->Inventory && self->_lastRequestStamp < stamp) {
                if (self->SetInventory(reply->Data->Inventory)) self->_lastRequestStamp = stamp;
            }
            if (onComplete) onComplete(error ? error : reply->Error);
        },
        priority);
    // Unlike the plain fetch, this request is already queued when it is returned. The caller may
    // keep it, for instance to make another request depend on it, but must not queue it again.
    NetworkService::QueueNetworkRequest(request);
    return request;
}

// Builds a body with a fresh transaction id on each call, so two calls with the same arguments
// describe two separate transactions. Without a signed-in user the id sent is 0. The sign of the
// quantity chooses the memo: 5 is sent with CreditMemo, -5 with DebitMemo.
std::shared_ptr<Common::CommodityCreditRequest> InventoryService::CreditRequest(
    const std::string& commodityKey, int32_t quantity, const std::shared_ptr<Common::LedgerEntryType>& entryType,
    const std::shared_ptr<Common::ReferenceType>& referenceType) {
    auto body = std::make_shared<Common::CommodityCreditRequest>();
    const auto& user = UserService::Instance().User();
    body->UserId = user ? user->Id : 0;
    body->CommodityKey = commodityKey;
    body->Quantity = quantity;
    body->LedgerEntryType = Common::LedgerEntryType::ToDto(entryType);
    body->Memo = quantity > 0 ? CreditMemo : DebitMemo;
    body->ReferenceType = referenceType;
    body->ItemType = Common::InventoryItemType::Own;
    body->TransactionId = NewTransactionId();
    return body;
}

// The fetch is built now and so gets a newer stamp than the adjustment that led to it; its reply
// replaces whatever the device changed on its own.
void InventoryService::QueueCorrectingFetch() {
    NetworkService::QueueNetworkRequest(UpdateInventory(nullptr, NetworkRequestPriority::High));
}

InventoryService::RequestPtr InventoryService::AdjustInventory(const std::string& commodityKey, int32_t quantity,
                                                             std::shared_ptr<Common::LedgerEntryType> entryType,
                                                             std::shared_ptr<Common::ReferenceType> referenceType,
                                                             ErrorCallback onComplete, RequestPtr dependsOnRequest,
                                                             NetworkRequestPriority priority,
                                                             bool partOfInventoryBatch) {
    // Nothing to change counts as success: the callback runs at once, before this method returns,
    // and there is no request to queue.
    if (quantity == 0) {
        if (onComplete) onComplete(nullptr);
        return nullptr;
    }
    // An empty callback is what selects device-first mode. Passing even a callback that does
    // nothing switches the local change off.
    const bool deviceFirst = !onComplete;
    // A local refusal ends the adjustment and nothing is sent. A credit while the holdings are
    // unknown is not a refusal: it changes nothing here, but the request is still built.
    if (deviceFirst && AdjustInventoryLocally(commodityKey, quantity)) return nullptr;
    auto body = CreditRequest(commodityKey, quantity, entryType, referenceType);
    const InventoryStamp stamp = NewRequestStamp();
    auto request = NetworkRequestFactory::AdjustInventory(
        body,
        [stamp, onComplete, deviceFirst, partOfInventoryBatch, commodityKey](
            const ErrorPtr& error, const std::shared_ptr<Common::Response<Common::InventoryGetResponse>>& reply) {
            if (!reply) {
                ServicesLog::Error("Null response to AdjustInventory");
                if (onComplete) onComplete(Errors::General::SerializationError());
                return;
            }
            // An error from the transport takes precedence over the one inside the reply. A reply
            // can also fail with neither, by IsSuccess alone, which the next line covers.
            const ErrorPtr failure = error ? error : reply->Error;
            const bool failed = failure || !reply->IsSuccess;
            // The device follows the server's full list after a single
            // adjustment, and after a refused device-first change.
            // Nobody waits for a device-first change: its refusal is told here.
            // A refusal's items are not the holdings: a fetch brings them.
            // [dc:inventory-refused-adjustment-fetch]
            if (deviceFirst && failed)
                ServicesLog::Warn("The server refused the inventory adjustment of " + commodityKey + ": " +
                                  (failure ? failure->Message.value_or(std::to_string(failure->ErrorCode)) : "no success"));
            auto* self = Live();
            // A successful batch link leaves the device alone, because the last link of the chain
            // brings the full list. A single adjustment applies its list on success and fetches on
            // failure.
            if (self && (!partOfInventoryBatch || (deviceFirst && failed))) {
                if (reply->Data && !failed) self->UpdateInventory(FromItems(reply->Data->Items), stamp);
                else self->QueueCorrectingFetch();
            }
            if (onComplete) onComplete(failure);
        },
        priority);
    // Null for an independent request; otherwise this is what links the adjustments of a chain in
    // order.
    request->DependsOn = std::move(dependsOnRequest);
    return request;
}

// An empty onComplete is passed through still empty, so device-first mode works through the
// shorter overloads as well.
InventoryService::RequestPtr InventoryService::AdjustInventory(const std::string& commodityKey, int32_t quantity,
                                                             ErrorCallback onComplete, RequestPtr dependsOnRequest,
                                                             NetworkRequestPriority priority, bool partOfInventoryBatch) {
    return AdjustInventory(commodityKey, quantity, Common::LedgerEntryType::Unknown(), Common::ReferenceType::Game(),
                           std::move(onComplete), std::move(dependsOnRequest), priority, partOfInventoryBatch);
}

InventoryService::RequestPtr InventoryService::AdjustInventory(const std::string& commodityKey, int32_t quantity,
                                                             ErrorCallback onComplete, RequestPtr dependsOnRequest,
                                                             NetworkRequestPriority priority) {
    return AdjustInventory(commodityKey, quantity, std::move(onComplete), std::move(dependsOnRequest), priority, false);
}

// Example: A -1, B 0, C 2 builds two requests. A is queued here at Low as part of a batch; C
// depends on A, has High priority and is returned unqueued. As the links carry callbacks, none of
// them changes the device first: the new counts appear once the last reply is applied.
InventoryService::RequestPtr InventoryService::AdjustInventory(
    const std::vector<std::pair<std::string, int32_t>>& commodityKeyAndQuantityPairs, ErrorCallback onComplete) {
    // A quantity of 0 builds no request: left in, a 0 last would answer the
    // caller before the chain was sent and hand back a link already queued
    // (sent twice, so charged twice). [dc:inventory-chain-skips-zero]
    std::vector<std::pair<std::string, int32_t>> pairs;
    for (const auto& pair : commodityKeyAndQuantityPairs)
        if (pair.second != 0) pairs.push_back(pair);
    // An empty list and a list of zeros end the same way, with the callback told of success at
    // once and null returned.
    if (pairs.empty()) {
        if (onComplete) onComplete(nullptr);
        return nullptr;
    }
    // The first error of the earlier adjustments wins over the last one's own.
    auto kept = std::make_shared<ErrorPtr>();
    RequestPtr previous;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const bool last = i + 1 == pairs.size();
        ErrorCallback report;
        if (last) {
            // Set even when onComplete is empty, so that the last link does not turn device-first.
            // It reads the kept error when the reply arrives, by which time earlier links have had
            // the chance to fill it.
            report = [kept, onComplete](const ErrorPtr& error) {
                if (onComplete) onComplete(*kept ? *kept : error);
            };
        } else {
            report = [kept](const ErrorPtr& error) {
                // Only the first error is stored; later ones are dropped.
                if (!*kept && error) *kept = error;
            };
        }
        // The batch flag is off for the last link alone, so its reply is the one that updates the
        // holdings.
        auto request = AdjustInventory(pairs[i].first, pairs[i].second, std::move(report), previous,
                                       last ? NetworkRequestPriority::High : NetworkRequestPriority::Low, !last);
        // A device-first link is never built here (each has its callback), so
        // every pair gives a request.
        if (!request) continue;
        // The earlier links are queued here (at Low they wait for the last,
        // which the caller queues, and go out with it in one batch).
        if (!last) NetworkService::QueueNetworkRequest(request);
        previous = request;
    }
    return previous;
}

// Returns null on success and otherwise an error with nothing changed. It raises only the item
// event, not InventoryUpdatedEvent, and takes no request stamp.
InventoryService::ErrorPtr InventoryService::AdjustInventoryLocally(const std::string& commodityKey, int32_t quantity) {
    if (quantity == 0) return nullptr;
    // Nothing known yet: a debit cannot be covered, a credit arrives with the fetch.
    if (!_inventory) return quantity < 0 ? Errors::Economy::InsufficientFunds() : nullptr;
    InventoryItemPtr item = _inventory->Get(commodityKey);
    const int32_t held = item ? item->Quantity : 0;
    // Summed in 64 bits so that the range checks see the true result: 2147483647 held plus 1 gives
    // 2147483648, which is refused below.
    const int64_t after = static_cast<int64_t>(held) + quantity;
    // Spending the exact holding is allowed: 3 held and -3 leaves 0, and the item stays in the
    // inventory with that count.
    if (after < 0) return Errors::Economy::InsufficientFunds();
    // A count past the 32-bit range would wrap round: refused.
    if (after > std::numeric_limits<int32_t>::max()) return Errors::Economy::CannotCreditQuantity();
    // Created only after both checks, so a refused change leaves no empty item behind.
    if (!item) item = _inventory->Create(commodityKey);
    // Written into the shared item, so maps handed out earlier by CreateInventoryDictionary show
    // the new count too. That is why the old count was copied into held first.
    item->Quantity = static_cast<int32_t>(after);
    InventoryItemUpdate(item, held, false);
    Store(_inventory);
    return nullptr;
}

}  // namespace Duvevoze::Client::Services
