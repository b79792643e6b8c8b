// The inventory service on its own: replies handed to the request handlers
// directly, no network. The stale guard, whole replacements, local changes,
// the bodies of adjustments and a restart over the stored file.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <regex>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/ReferenceType.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/economy/InventoryService.h"
#include "services/serialization/Errors.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
namespace Common = Duvevoze::Common;

// An item event reduced to plain values at the moment it is raised. Later changes to the live item
// do not alter it, and expected events can be written as literals and compared with ==.
struct Seen {
    std::string Key;
    int32_t Quantity;
    int32_t Previous;
    bool Entire;
    bool operator==(const Seen&) const = default;
};

// GoogleTest prints failed comparisons through this operator, which it finds because it stands in
// the same namespace as Seen. A drop from 2 to 1 by a replacement prints as BonusRoll=1 (was 2,
// whole).
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.Key << "=" << s.Quantity << " (was " << s.Previous << (s.Entire ? ", whole" : ", local") << ")";
}

// Returns a new object on each call, so handing in the same quantities twice is a real replacement
// and not the same pointer again.
InventoryPtr Holding(std::initializer_list<std::pair<const char*, int32_t>> items) {
    auto inventory = std::make_shared<Inventory>();
    for (const auto& [key, quantity] : items) inventory->Create(key)->Quantity = quantity;
    return inventory;
}

// A successful fetch reply in the form a completion handler receives it: one line for each key,
// the key in the map and the count in the line.
std::shared_ptr<Common::Response<Common::InventoryResponse>> FetchReply(
    std::initializer_list<std::pair<const char*, int32_t>> items) {
    auto reply = std::make_shared<Common::Response<Common::InventoryResponse>>();
    reply->Data = std::make_shared<Common::InventoryResponse>();
    for (const auto& [key, quantity] : items) {
        auto line = std::make_shared<Common::UserInventoryLineItemDto>();
        line->SetCount(quantity);
        (*reply->Data->OwnedItems)[key] = line;
    }
    return reply;
}

// Records the events that the service raises, so a test can check what was announced beside what
// is held. The handlers write to items and wholeUpdates; these are declared first, and so are
// built before the subscriptions and destroyed after them.
class InventoryServiceTest : public ::testing::Test {
protected:
    std::vector<Seen> items;
    int wholeUpdates = 0;
    DomainEventSubscription onItem = DomainEvents::Subscribe<InventoryItemUpdatedEvent>(
        [this](const InventoryItemUpdatedEvent& e) {
            // The values are copied out of the event. An item without a key would show as "?".
            items.push_back({e.InventoryItem->CommodityKey.value_or("?"), e.InventoryItem->Quantity, e.PreviousQuantity,
                             e.EntireInventoryUpdated});
        });
    DomainEventSubscription onWhole =
        DomainEvents::Subscribe<InventoryUpdatedEvent>([this](const InventoryUpdatedEvent&) { ++wholeUpdates; });

    void SetUp() override { LocalStorage::IsFilePersistenceEnabled = false; }
    void TearDown() override { LocalStorage::IsFilePersistenceEnabled = true; }

    InventoryService& Service() { return InventoryService::Instance(); }
    // Drops what the preparation of a test has raised, so that the expectations after it count the
    // step under test. The service itself is not touched.
    void Forget() {
        items.clear();
        wholeUpdates = 0;
    }
    // -1 stands for "not loaded", as distinct from 0 for a key that is not held.
    int32_t Held(const std::string& key) { return Service().Inventory() ? Service().Inventory()->GetQuantity(key) : -1; }
};

// Replies applied by the order in which their requests were built.
TEST_F(InventoryServiceTest, StaleRepliesAreDroppedByBuildOrder) {
    enum class Applied { Before, Same, After };  // the stamp applied first, against the second reply's
    struct Row {
        const char* name;
        // Chooses the road of the second reply: an all-possible request's completion handler, or a
        // direct update with a stamp.
        bool secondIsAllPossible;
        Applied applied;
        bool secondApplied;
    };
    // The two roads differ on a tie. A fetch is dropped when its stamp is lower than the applied
    // one; an all-possible reply is dropped when it is lower or equal.
    const Row rows[] = {
        {"a fetch answered after a later-built one: dropped", false, Applied::After, false},
        {"a fetch with the stamp already applied: applied", false, Applied::Same, true},
        {"a fetch built later: applied", false, Applied::Before, true},
        {"all-possible answered after a later-built fetch: dropped", true, Applied::After, false},
        {"all-possible with the stamp already applied: dropped", true, Applied::Same, false},
        {"all-possible built later: applied", true, Applied::Before, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new service for each row, with no inventory and no applied stamp. The stamp counter is
        // static and simply goes on.
        CommonServiceFactory::Unregister<InventoryService>();
        const InventoryStamp before = InventoryService::NewRequestStamp();
        std::shared_ptr<NetworkRequest> allPossible;
        if (row.secondIsAllPossible) allPossible = Service().UpdateAllPossibleInventory(nullptr, NetworkRequestPriority::Low);
        // The all-possible request takes its stamp while it is being built, and the test works it
        // out from the one before: if `before` is 10, the request has 11 and `after` is 12.
        // Nothing else may draw a stamp in between.
        const InventoryStamp second = row.secondIsAllPossible ? before + 1 : InventoryService::NewRequestStamp();
        const InventoryStamp after = InventoryService::NewRequestStamp();
        // The stamp of the reply applied first, placed before, level with or after the second
        // one's.
        const InventoryStamp first = row.applied == Applied::Before ? before : row.applied == Applied::Same ? second : after;
        // The first reply brings 7 and the second 3, so the final count tells which of them
        // stands.
        Service().UpdateInventory(Holding({{"BonusRoll", 7}}), first);
        Forget();
        if (allPossible) {
            auto reply = std::make_shared<Common::Response<GetAllPossibleInventoryResponse>>();
            reply->Data = std::make_shared<GetAllPossibleInventoryResponse>();
            reply->Data->Inventory = Holding({{"BonusRoll", 3}});
            // The handler is called directly, so the reply is processed before the call returns
            // and the request is never queued.
            allPossible->CompletionHandler()(reply);
        } else {
            Service().UpdateInventory(Holding({{"BonusRoll", 3}}), second);
        }
        EXPECT_EQ(Held("BonusRoll"), row.secondApplied ? 3 : 7);
        EXPECT_EQ(wholeUpdates, row.secondApplied ? 1 : 0);
        EXPECT_EQ(items.size(), row.secondApplied ? 1u : 0u);
        // A dropped reply leaves the applied stamp as it was, too.
        EXPECT_EQ(Service().LastRequestStamp(), row.secondApplied ? second : first);
    }
}

TEST_F(InventoryServiceTest, AnAllPossibleReplyWithoutHoldingsChangesNothing) {
    Service().UpdateInventory(Holding({{"BonusRoll", 2}}), InventoryService::NewRequestStamp());
    // Built after the update above, so its reply is not stale and it is the missing holdings that
    // stop it.
    auto request = Service().UpdateAllPossibleInventory(nullptr, NetworkRequestPriority::Low);
    auto reply = std::make_shared<Common::Response<GetAllPossibleInventoryResponse>>();
    // Data is present, but its Inventory is left unset.
    reply->Data = std::make_shared<GetAllPossibleInventoryResponse>();
    Forget();
    request->CompletionHandler()(reply);
    EXPECT_EQ(Held("BonusRoll"), 2);
    EXPECT_EQ(wholeUpdates, 0);
}

// The device's clock going back changes nothing: stamps come from a counter.
TEST_F(InventoryServiceTest, AClockSetBackDoesNotMakeLaterRepliesStale) {
    auto first = Service().UpdateInventory(nullptr, NetworkRequestPriority::High);
    // Between the two builds the clock goes back 365 days. Stamps taken from the clock would make
    // the second fetch look older than the first, and its reply would be dropped.
    LocalCache::Now = [] { return LocalCache::Clock::now() - std::chrono::hours(24 * 365); };
    auto second = Service().UpdateInventory(nullptr, NetworkRequestPriority::High);
    // Now is static, so the real clock is put back before the replies are handled.
    LocalCache::Now = nullptr;
    // The later-built fetch answers first with 2; the earlier one comes late with 9 and must not
    // replace it.
    second->CompletionHandler()(FetchReply({{"BonusRoll", 2}}));
    first->CompletionHandler()(FetchReply({{"BonusRoll", 9}}));
    EXPECT_EQ(Held("BonusRoll"), 2) << "the reply to the later-built fetch stays";
    // And a purchase reply built after both still applies.
    Service().UpdateInventory(Holding({{"BonusRoll", 12}}));
    EXPECT_EQ(Held("BonusRoll"), 12);
}

TEST_F(InventoryServiceTest, ReplacementAnnouncesChangedAndVanishedItemsOnly) {
    Service().UpdateInventory(Holding({{"BonusRoll", 2}, {"ZizizevEdud", 5}, {"Stars", 0}}));
    // The events come in key order, not in the order listed above. Stars is announced although it
    // goes from 0 to 0, because the key is new.
    EXPECT_EQ(items, (std::vector<Seen>{{"BonusRoll", 2, 0, true}, {"Stars", 0, 0, true}, {"ZizizevEdud", 5, 0, true}}));
    EXPECT_EQ(wholeUpdates, 1);

    Forget();
    Service().UpdateInventory(Holding({{"BonusRoll", 2}, {"ZizizevEdud", 5}, {"Stars", 0}}));
    EXPECT_TRUE(items.empty()) << "identical quantities raise no item event";
    EXPECT_EQ(wholeUpdates, 1);

    // A key the server no longer lists reads 0 in every view.
    Forget();
    Service().UpdateInventory(Holding({{"BonusRoll", 1}, {"Stars", 0}}));
    // ZizizevEdud is missing from the new list and is announced as falling from 5 to 0. Stars is
    // still 0 and raises nothing.
    EXPECT_EQ(items, (std::vector<Seen>{{"BonusRoll", 1, 2, true}, {"ZizizevEdud", 0, 5, true}}));
    EXPECT_EQ(Service().Inventory()->Get("ZizizevEdud"), nullptr);

    // Null: nothing applied, nothing raised.
    Forget();
    Service().UpdateInventory(nullptr);
    EXPECT_EQ(wholeUpdates, 0);
    EXPECT_EQ(Held("BonusRoll"), 1);
    // The write itself accepts null and announces it.
    Service().SetInventory(nullptr);
    EXPECT_EQ(Service().Inventory(), nullptr);
    EXPECT_EQ(wholeUpdates, 1);
    // BonusRoll falls from 1 to 0 and is announced; Stars was 0 already and is not.
    EXPECT_EQ(items, (std::vector<Seen>{{"BonusRoll", 0, 1, true}}));
}

TEST_F(InventoryServiceTest, LocalChanges) {
    // One local change to a service that holds a single BonusRoll: whether it is refused, the
    // key's count afterwards and the item events it raises.
    struct Row {
        const char* name;
        const char* key;
        int32_t quantity;
        bool refused;
        int32_t after;
        std::vector<Seen> events;
    };
    // The limits on both sides: 1 - 1 = 0 is allowed, 1 - 2 = -1 is refused, and 1 + 2147483647 =
    // 2147483648 is one past the 32-bit range. A refused change keeps the count and raises
    // nothing, and neither does a change of zero.
    const std::vector<Row> rows = {
        {"a debit of the one held", "BonusRoll", -1, false, 0, {{"BonusRoll", 0, 1, false}}},
        {"a debit of none held", "ZizizevEdud", -1, true, 0, {}},
        {"a debit beyond the holding", "BonusRoll", -2, true, 1, {}},
        {"a new key credited", "Stars", 4, false, 4, {{"Stars", 4, 0, false}}},
        {"zero", "BonusRoll", 0, false, 1, {}},
        {"a credit past the 32-bit range", "BonusRoll", std::numeric_limits<int32_t>::max(), true, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without a new service a row would start from the count the row before left behind.
        CommonServiceFactory::Unregister<InventoryService>();
        Service().UpdateInventory(Holding({{"BonusRoll", 1}}));
        Forget();
        const auto error = Service().AdjustInventoryLocally(row.key, row.quantity);
        EXPECT_EQ(error != nullptr, row.refused);
        // The code depends on the direction: a debit that is not covered gives 15011, a credit
        // that would overflow gives 15010.
        if (error && row.quantity < 0) {
            EXPECT_EQ(error->ErrorCode, 15011);
            EXPECT_EQ(error->Message.value_or(""), "Insufficient funds.");
        }
        if (error && row.quantity > 0) {
            EXPECT_EQ(error->ErrorCode, 15010);
        }
        EXPECT_EQ(Held(row.key), row.after);
        EXPECT_EQ(items, row.events);
        EXPECT_EQ(wholeUpdates, 0) << "a local change is no replacement";
    }
}

// Before the first applied reply nothing is known: no debit can be covered,
// and a credit is left to the fetch that the caller makes.
TEST_F(InventoryServiceTest, LocalChangesWhileNothingIsKnown) {
    // What the rest relies on: there is no inventory at all, which is not the same as an empty
    // one.
    ASSERT_EQ(Service().Inventory(), nullptr);
    const auto refused = Service().AdjustInventoryLocally("BonusRoll", -1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->ErrorCode, 15011);
    // The credit reports no error, yet it creates no inventory: a count of 3 here would be a guess
    // at what the server holds.
    EXPECT_EQ(Service().AdjustInventoryLocally("BonusRoll", 3), nullptr);
    EXPECT_EQ(Service().Inventory(), nullptr);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(Service().CreateInventoryDictionary(), nullptr);
    // A device-first adjustment is refused with it and sends nothing.
    EXPECT_EQ(Service().AdjustInventory("BonusRoll", -1, nullptr, nullptr, NetworkRequestPriority::High), nullptr);
}

TEST_F(InventoryServiceTest, RepliesWithoutDataOrWithAFailureChangeNothing) {
    Service().UpdateInventory(Holding({{"BonusRoll", 4}}));
    Forget();
    // Both fetches are built after the update above, so their replies are not dropped as stale and
    // it is their content that decides.
    auto fetch = Service().UpdateInventory(nullptr, NetworkRequestPriority::High);
    auto failed = Common::Response<>::Failure<Common::InventoryResponse>(Common::Errors::General::Maintenance());
    ErrorPtr seen;
    int calls = 0;
    auto fetch2 = Service().UpdateInventory(
        [&](const ErrorPtr& e) {
            seen = e;
            ++calls;
        },
        NetworkRequestPriority::High);
    // A failure reaches the caller's completion once, with its error, and the holdings stay at 4.
    fetch2->CompletionHandler()(failed);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(seen);
    EXPECT_EQ(Held("BonusRoll"), 4);
    EXPECT_EQ(wholeUpdates, 0);
    // This reply carries neither data nor an error. The fetch was built without a completion, so
    // the handler has to manage without one.
    fetch->CompletionHandler()(std::make_shared<Common::Response<Common::InventoryResponse>>());
    EXPECT_EQ(wholeUpdates, 0) << "a success without data applies nothing";
}

TEST_F(InventoryServiceTest, AdjustmentBodies) {
    auto user = std::make_shared<Common::DeviceUserDto>();
    user->Id = 4711;
    // Comes before the bodies are built, because CreditRequest takes the user's id from
    // UserService and not from an argument.
    UserService::Instance().Initialize(user, nullptr);
    // Builds the body without sending it. The pair differs in the sign of the quantity, which
    // decides the memo.
    const auto credit = InventoryService::CreditRequest("BonusRoll", 5, Common::LedgerEntryType::Unknown(),
                                                        Common::ReferenceType::Game());
    const auto debit = InventoryService::CreditRequest("BonusRoll", -1, Common::LedgerEntryType::Unknown(),
                                                       Common::ReferenceType::Game());
    EXPECT_EQ(credit->UserId, 4711);
    EXPECT_EQ(credit->Memo, "In game bonus");
    EXPECT_EQ(debit->Memo, "In game use");
    EXPECT_EQ(debit->Quantity, -1);
    EXPECT_EQ(credit->ItemType, Common::InventoryItemType::Own);
    ASSERT_TRUE(credit->LedgerEntryType);
    // The type given as Unknown is still written into the body, not left out.
    EXPECT_EQ(credit->LedgerEntryType->InternalValue, "Unknown");
    EXPECT_EQ(credit->ReferenceType, Common::ReferenceType::Game());
    EXPECT_FALSE(credit->ReferenceId);
    EXPECT_FALSE(credit->ReferenceAction);
    const std::regex hex32("[0-9a-f]{32}");
    EXPECT_TRUE(std::regex_match(credit->TransactionId.value_or(""), hex32)) << *credit->TransactionId;
    // Each body gets its own id, even when two are built one after the other.
    EXPECT_NE(credit->TransactionId, debit->TransactionId);

    // Quantity 0: completes at once, no request.
    int calls = 0;
    // Success adds 1 and an error adds 100, so a total of 1 means one call and no error. After the
    // empty chain below, 2 means the same for both.
    EXPECT_EQ(Service().AdjustInventory("BonusRoll", 0, [&](const ErrorPtr& e) { calls += e ? 100 : 1; }, nullptr,
                                        NetworkRequestPriority::High),
              nullptr);
    EXPECT_EQ(calls, 1);
    // An empty chain likewise.
    EXPECT_EQ(Service().AdjustInventory({}, [&](const ErrorPtr& e) { calls += e ? 100 : 1; }), nullptr);
    EXPECT_EQ(calls, 2);
}

// After a restart only the file is there: it keeps no items, so the
// inventory is not loaded until a reply comes (not "present but empty").
TEST_F(InventoryServiceTest, ARestartOverTheStoredFileIsNotLoaded) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    const fs::path data = fs::temp_directory_path() / ("dice-inventory-" + std::to_string(::getpid()));
    // Ids are reused, so a directory left by an earlier process is removed first.
    fs::remove_all(data);
    fs::create_directories(data);
    // The paths are process-wide; they are kept here to be put back at the end.
    const auto previousData = IOUtility::PersistentDataPath(), previousTemp = IOUtility::TemporaryCachePath();
    IOUtility::SetPaths(data.string(), data.string());
    LocalStorage::IsFilePersistenceEnabled = true;
    DiskBasedCache::ResetForTests();
    BackgroundWork worker;
    worker.Start();
    LocalStorage::Initialize(worker, std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));

    Service().UpdateInventory(Holding({{"BonusRoll", 3}}));
    // The file is written in the background, so looking for it without this wait would be a race.
    LocalStorage::WaitForAllPendingWrites();
    const fs::path file = DiskBasedCache::FilePath(CacheKeys::InventoryKey());
    ASSERT_TRUE(fs::exists(file));
    // The stored record is an empty message: read back, it holds no items.
    LocalCache::Flush();
    // The memory cache has just been flushed, so this record has to come from the file.
    const auto readBack = DiskBasedCache::Get<Inventory>(CacheKeys::InventoryKey());
    ASSERT_TRUE(readBack);
    // The 3 BonusRoll held when the file was written are not in it.
    EXPECT_TRUE(readBack->InventoryItems->empty());

    // A new process: not loaded, debits refused.
    CommonServiceFactory::Unregister<InventoryService>();
    // Null and not an empty inventory, although the file is there to be read.
    EXPECT_EQ(Service().Inventory(), nullptr);
    EXPECT_TRUE(Service().AdjustInventoryLocally("BonusRoll", -1));

    // The order matters: outstanding work ends while the paths still lead to the temporary
    // directory, and LocalStorage is reset while the worker it was given still exists. Then the
    // paths go back, and the directory is deleted last.
    worker.Drain();
    LocalStorage::ResetForTests();
    IOUtility::SetPaths(previousData, previousTemp);
    DiskBasedCache::ResetForTests();
    fs::remove_all(data);
}

// The holdings' items walked in key order, read from the map itself: an item
// created after the walk was set up is seen; no map walks nothing.
TEST(InventoryHoldingsTest, AllItemsWalksTheLiveMap) {
    const auto inventory = Holding({{"ZizizevEdud", 5}, {"BonusRoll", 2}});
    // Taken before Stars is created, so finding Stars in the walk shows that the map is read
    // during the walk and not copied here.
    const auto items = inventory->AllItems();
    inventory->Create("Stars")->Quantity = 1;
    std::vector<std::string> walked;
    for (const auto& item : items) walked.push_back(*item->CommodityKey + "=" + std::to_string(item->Quantity));
    // In key order, although ZizizevEdud was created first.
    EXPECT_EQ(walked, (std::vector<std::string>{"BonusRoll=2", "Stars=1", "ZizizevEdud=5"}));
    EXPECT_EQ((*inventory->AllItems().begin()).get(), inventory->Get("BonusRoll").get()) << "the live item, not a copy";
    Inventory none;
    // With no map at all, begin and end must compare equal, so a loop over the items ends at once
    // instead of reading through null.
    none.InventoryItems = nullptr;
    EXPECT_TRUE(none.AllItems().begin() == none.AllItems().end());
}

}  // namespace
