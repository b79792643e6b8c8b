#pragma once
// InventoryService: the player's holdings of commodities by key, kept in step
// with the game's server. It fetches the holdings, asks the server to credit
// or debit them, changes them on the device where a feature must show the
// result before the server answers, and announces every change on the
// domain event bus.
//
//   auto& inventory = InventoryService::Instance();
//   NetworkService::QueueNetworkRequest(inventory.UpdateInventory(nullptr, NetworkRequestPriority::High));
//   if (auto refused = inventory.AdjustInventoryLocally("BonusRoll", -1)) ...  // "Insufficient funds."
//   if (auto request = inventory.AdjustInventory("BonusRoll", 5, nullptr, nullptr, NetworkRequestPriority::High))
//       NetworkService::QueueNetworkRequest(request);
//
// Replies are ordered by when their request was built: every request takes a
// stamp from one process-wide counter, and a reply whose stamp is older than
// that of the reply applied last is dropped. (A wall clock would make every
// later reply stale once the device's clock is set back.) [dc:inventory-request-stamp]
//
// Only a server reply applied in this process makes the holdings known: the
// stored copy keeps no items (its layout has no fields), so what is read back
// after a restart is "not loaded", never "present but empty". While nothing
// is known a local debit is refused and a local credit waits for the fetch.
// [dc:inventory-unknown-after-restart] [dc:inventory-local-change-guarded]
//
// Main thread only; created by the service registry on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/IDomainEvent.h"
#include "core/registry/Singleton.h"
#include "records/economy/InventoryHoldings.h"
#include "records/model/Types.h"
#include "services/net/NetworkRequest.h"

namespace Duvevoze::Common {
class Error;
struct InventoryResponse;
struct InventoryInfo;
struct LedgerEntryType;
struct ReferenceType;
struct CommodityCreditRequest;
}  // namespace Duvevoze::Common

namespace Duvevoze::Client::Services {

using InventoryPtr = std::shared_ptr<Inventory>;
using InventoryItemPtr = std::shared_ptr<InventoryItem>;
using InventoryMap = RecordModel::Map<std::string, InventoryItemPtr>;
// The build order of a request: larger is built later.
using InventoryStamp = std::uint64_t;

// One item's quantity changed: by a replacement of the whole inventory
// (EntireInventoryUpdated) or by a local adjustment. A key the new inventory
// no longer holds is announced with an item of quantity 0.
struct InventoryItemUpdatedEvent : Common::IDomainEvent {
    InventoryItemPtr InventoryItem;
    int32_t PreviousQuantity = 0;
    bool EntireInventoryUpdated = false;
};

// After every replacement of the whole inventory, also when nothing changed.
struct InventoryUpdatedEvent : Common::IDomainEvent {};

class InventoryService : public Common::Singleton<InventoryService> {
public:
    using ErrorPtr = std::shared_ptr<const Common::Error>;
    using ErrorCallback = std::function<void(const ErrorPtr&)>;
    using RequestPtr = std::shared_ptr<NetworkRequest>;

    static constexpr const char* CreditMemo = "In game bonus";
    static constexpr const char* DebitMemo = "In game use";

    // The next stamp of the process-wide counter (never 0).
    static InventoryStamp NewRequestStamp();
    // Builds the holdings from a fetch reply (one item per owned line) or from
    // the item list of an adjustment reply; a later duplicate key wins.
    static InventoryPtr FromResponse(const Common::InventoryResponse& response);
    static InventoryPtr FromItems(const RecordModel::List<std::shared_ptr<Common::InventoryInfo>>& items);

    // The holdings this process learnt from the server (and changed on the
    // device since), or null before the first applied reply.
    InventoryPtr Inventory() const { return _inventory; }
    // Replaces the whole inventory and announces the changes. An inventory
    // holding a count no holding can be (below 0: a hostile or broken reply,
    // a 64-bit value cut to 32 bits) is refused with a warning and the last
    // good one kept; false then.
    bool SetInventory(InventoryPtr inventory);
    // The first line of `inventory` whose count no holding can be, as
    // "KEY (COUNT)"; none when every count is one.
    static std::optional<std::string> ImpossibleCount(const Services::Inventory& inventory);

    // Fetch: GET "inventory/me/inventory"; returned unqueued.
    RequestPtr UpdateInventory(ErrorCallback onComplete, NetworkRequestPriority priority);
    // Applies a server inventory unless a reply to a later-built request was
    // applied already; no stamp means "built now".
    // False when the inventory was refused (SetInventory).
    bool UpdateInventory(InventoryPtr updatedInventory, std::optional<InventoryStamp> stamp = std::nullopt);
    // GET "inventory/all-possible-inventory"; queued here.
    RequestPtr UpdateAllPossibleInventory(ErrorCallback onComplete, NetworkRequestPriority priority);

    // Server adjustment: POST "inventory/adjust"; returned unqueued, or null
    // (quantity 0, or a device-first change refused). Without onComplete the
    // device is changed first. The server decides whose inventory changes
    // from the session; UserId is informative.
    RequestPtr AdjustInventory(const std::string& commodityKey, int32_t quantity,
                               std::shared_ptr<Common::LedgerEntryType> entryType,
                               std::shared_ptr<Common::ReferenceType> referenceType, ErrorCallback onComplete,
                               RequestPtr dependsOnRequest, NetworkRequestPriority priority, bool partOfInventoryBatch);
    // LedgerEntryType.Unknown, ReferenceType.Game, not part of a batch.
    RequestPtr AdjustInventory(const std::string& commodityKey, int32_t quantity, ErrorCallback onComplete,
                               RequestPtr dependsOnRequest, NetworkRequestPriority priority);
    // The same with a batch flag.
    RequestPtr AdjustInventory(const std::string& commodityKey, int32_t quantity, ErrorCallback onComplete,
                               RequestPtr dependsOnRequest, NetworkRequestPriority priority, bool partOfInventoryBatch);
    // Several adjustments as one dependent chain: the earlier ones are queued
    // here at Low; the last (High) is returned for the caller to queue.
    RequestPtr AdjustInventory(const std::vector<std::pair<std::string, int32_t>>& commodityKeyAndQuantityPairs,
                               ErrorCallback onComplete);

    // Changes a quantity on the device only; "Insufficient funds." for a debit
    // beyond the holding (or while nothing is known).
    ErrorPtr AdjustInventoryLocally(const std::string& commodityKey, int32_t quantity);

    // A new map of the current items (the same objects), or null.
    InventoryMap CreateInventoryDictionary() const;
    void InventoryItemUpdate(const InventoryItemPtr& item, int32_t previousQuantity, bool entireInventoryUpdated);

    // The stamp of the request whose reply was applied last (0: none yet).
    InventoryStamp LastRequestStamp() const { return _lastRequestStamp; }
    // The body of the next server adjustment (tests read the fields).
    static std::shared_ptr<Common::CommodityCreditRequest> CreditRequest(
        const std::string& commodityKey, int32_t quantity, const std::shared_ptr<Common::LedgerEntryType>& entryType,
        const std::shared_ptr<Common::ReferenceType>& referenceType);

private:
    // A fetch whose completion does nothing, queued at High.
    void QueueCorrectingFetch();

    InventoryPtr _inventory;
    InventoryStamp _lastRequestStamp = 0;
};

}  // namespace Duvevoze::Client::Services
