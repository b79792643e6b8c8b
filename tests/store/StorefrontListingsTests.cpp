// Store listings and the storefront catalogue's display setting: derived
// listing values against a held commodity manifest, the key tests, the
// fallback walk over a filled catalogue, and the "StorefrontDisplay" choice
// with its developer command.
#include <gtest/gtest.h>

#include <mutex>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "records/economy/PurchaseEvents.h"
#include "core/logging/LogManager.h"
#include "tests/store/CapturedLog.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/storage/LocalStorage.h"
#include "store/catalogue/StoreListing.h"
#include "store/catalogue/StorefrontsManager.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::InventoryAdjustmentDto;
using Duvevoze::Common::LineItemAdjustmentDto;
using Duvevoze::Common::StoreListingSkuDto;
using Zidavo::Client::StoreListing;
using Zidavo::Client::StorefrontConstants;
using Zidavo::Client::StorefrontsManager;
namespace Common = Duvevoze::Common;
using DiceDto = Duvevoze::Zidavo::Common::DiceCommodityDto;
using ListingPtr = std::shared_ptr<StoreListingSkuDto>;

using StoreTests::CapturedLog;

// The outer object and its Adjustments list are created even for an empty argument, so Lines({})
// means "an adjustment with no lines", which differs from passing nullptr for no adjustment at
// all. CostPerBonusRoll tests both cases.
std::shared_ptr<InventoryAdjustmentDto> Lines(std::initializer_list<std::pair<const char*, int>> lines) {
    auto adjustment = std::make_shared<InventoryAdjustmentDto>();
    adjustment->Adjustments = RecordModel::MakeList<std::shared_ptr<LineItemAdjustmentDto>>();
    for (const auto& [key, quantity] : lines) {
        auto line = std::make_shared<LineItemAdjustmentDto>();
        line->SetCommodityKey(std::string(key));
        line->SetQuantity(quantity);
        adjustment->Adjustments->push_back(line);
    }
    return adjustment;
}

// An empty limit means the listing has no purchase limit. Fallbacks nest from the inside out: the
// innermost call is built first and becomes the last listing of the chain.
ListingPtr StorefrontListingsListing(const std::string& name, std::optional<int> limit = std::nullopt, ListingPtr fallback = nullptr,
                   std::shared_ptr<InventoryAdjustmentDto> credit = nullptr) {
    auto listing = std::make_shared<StoreListingSkuDto>();
    listing->Name = name;
    listing->PurchaseLimitPerCustomer = limit;
    listing->FallbackListing = std::move(fallback);
    listing->Credit = std::move(credit);
    return listing;
}

// Much of what the tests touch is shared by the whole process: the log factory, the commodity and
// inventory services, and the static switches of StorefrontsManager. SetUp installs test versions
// and TearDown takes them out again, so a new piece of shared state needs a line in both.
class StoreFixture : public ::testing::Test {
protected:
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    // Read while the fixture is being constructed, which is before SetUp installs the capturing
    // log, so this still holds the earlier factory for TearDown to put back.
    std::shared_ptr<Common::ILoggerFactory> oldFactory = Common::LogManager::Instance().Factory();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    // A plain pointer to the component that SetUp adds to the world. It must not be used after
    // TearDown resets the world.
    StorefrontsManager* manager = nullptr;

    void SetUp() override {
        // The log is given a pointer to itself before it becomes the factory. TearDown clears the
        // pointer again, after the old factory is back.
        log->self = log;
        Common::LogManager::Instance().SetFactory(log);
        LocalStorage::IsFilePersistenceEnabled = false;
        auto all = RecordModel::MakeMap<std::string, std::shared_ptr<DiceDto>>();
        // These three keys are the whole manifest. The "Unknown" credit in CostPerBonusRoll
        // depends on being absent here, so adding such a key would change that case.
        for (const char* key : {"USP", "BonusRoll", "ZizizevEdud"}) {
            auto commodity = std::make_shared<DiceDto>();
            commodity->Key = key;
            (*all)[key] = commodity;
        }
        CommodityService<DiceDto>::Instance().SetCommodityManifest(std::make_shared<CommodityManifest<DiceDto>>(all));
        manager = &world->CreateObject("Singletons").AddComponent<StorefrontsManager>();
    }
    void TearDown() override {
        // The world goes first, so the manager is destroyed while the manifest, the inventory
        // service and the capturing log are still in place.
        world.reset();
        // The source is static and would outlive the test. A leftover one would feed its value to
        // the next test, and DefaultsToTheLegacyListWithoutVariables needs there to be none. Some
        // sources also capture locals of the test body by reference, and those are gone by now.
        StorefrontsManager::SetVariableSource(nullptr);
        StorefrontsManager::SetAnalyticsVerboseSwitch(nullptr);
        CommodityService<DiceDto>::Instance().SetCommodityManifest(nullptr);
        CommonServiceFactory::Unregister<CommodityService<DiceDto>>();
        // Drops the inventory set by Own. OwnedVanityItems starts from an unknown inventory, so
        // one left over from an earlier test would alter its first result.
        CommonServiceFactory::Unregister<InventoryService>();
        LocalStorage::IsFilePersistenceEnabled = true;
        Common::LogManager::Instance().SetFactory(oldFactory);
        log->self.reset();
    }
    // One storefront "Main" holding these listings.
    void Fill(std::initializer_list<ListingPtr> listings) {
        // Builds the nested records from the store down to the listing entries and hands them to
        // the manager. A second call replaces what "Main" held, while purchase counts stay: the
        // eleven-step chain is counted before it is filled in.
        Common::StoreDto store;
        store.StoreFronts = RecordModel::MakeMap<std::string, std::shared_ptr<Common::StoreFrontMappingDto>>();
        auto mapping = std::make_shared<Common::StoreFrontMappingDto>();
        mapping->StoreFront = std::make_shared<Common::StoreFrontDto>();
        mapping->StoreFront->Listings = RecordModel::MakeList<std::shared_ptr<Common::StoreFrontStoreListingDto>>();
        for (const auto& listing : listings) {
            auto entry = std::make_shared<Common::StoreFrontStoreListingDto>();
            entry->Name = listing->Name;
            // The entry shares the caller's listing object instead of copying it, so its fallback
            // chain comes along unchanged.
            entry->StoreListing = listing;
            mapping->StoreFront->Listings->push_back(entry);
        }
        (*store.StoreFronts)["Main"] = mapping;
        manager->Fill(store);
    }
    // Reading is not free of effects. GetSkusForStorefront runs the fallback walk, which edits the
    // held list, so each call can change what later calls see. A listing without a name shows as
    // "?".
    std::vector<std::string> Names(const std::string& storefront = "Main") {
        std::vector<std::string> names;
        for (const auto& listing : manager->GetSkusForStorefront(storefront)) names.push_back(listing->Name.value_or("?"));
        return names;
    }
    // Sets a new inventory holding one unit of this key, so a second call does not add to the
    // first.
    void Own(const std::string& key) {
        auto inventory = std::make_shared<Inventory>();
        inventory->Create(key)->Quantity = 1;
        InventoryService::Instance().SetInventory(inventory);
    }
};

using StoreListingTest = StoreFixture;

TEST_F(StoreListingTest, CostPerBonusRoll) {
    struct Row {
        const char* what;
        std::shared_ptr<InventoryAdjustmentDto> debit, credit;
        std::optional<float> expected;
    };
    // The first row is 499 / 50 = 9.98 cents per roll. Each other row breaks one condition and
    // must give no value: the debit has to be in USP, the credit in BonusRoll, both sides need a
    // line, and the quantity must not be zero, as it is the divisor.
    const Row rows[] = {
        {"499 cents for 50 rolls", Lines({{"USP", 499}}), Lines({{"BonusRoll", 50}}), 9.98f},
        {"paid with the premium currency", Lines({{"ZizizevEdud", 40}}), Lines({{"BonusRoll", 50}}), std::nullopt},
        {"grants something else", Lines({{"USP", 499}}), Lines({{"ZizizevEdud", 50}}), std::nullopt},
        {"a commodity outside the manifest", Lines({{"USP", 499}}), Lines({{"Unknown", 50}}), std::nullopt},
        {"no credit", Lines({{"USP", 499}}), nullptr, std::nullopt},
        {"no debit lines", Lines({}), Lines({{"BonusRoll", 50}}), std::nullopt},
        {"zero rolls", Lines({{"USP", 499}}), Lines({{"BonusRoll", 0}}), std::nullopt},
    };
    for (const auto& row : rows) {
        StoreListingSkuDto record;
        record.Debit = row.debit;
        record.Credit = row.credit;
        const StoreListing listing(record);
        // Presence is compared before the value is read. With an assertion here, the dereference
        // below is never reached on an empty result.
        ASSERT_EQ(listing.CostPerBonusRoll().has_value(), row.expected.has_value()) << row.what;
        if (row.expected) {
            // 9.98 has no exact binary form, so the comparison allows a few units of rounding in
            // the last place.
            EXPECT_FLOAT_EQ(*listing.CostPerBonusRoll(), *row.expected) << row.what;
        }
    }
}

TEST_F(StoreListingTest, TakesTheRecordsOwnObjectsButNotTheSecondaryListing) {
    StoreListingSkuDto record;
    record.Name = "Rolls50";
    record.IapSku = "dice.rolls50";
    record.Debit = Lines({{"USP", 499}});
    record.Credit = Lines({{"BonusRoll", 50}});
    record.PurchaseLimitPerCustomer = 2;
    record.FallbackListing = StorefrontListingsListing("Rolls40");
    record.OriginalListing = StorefrontListingsListing("Rolls50Regular");
    record.SecondaryListing = StorefrontListingsListing("Other");
    const StoreListing listing(record);
    // Shared pointers compare by address, so an equal copy of the credit would fail here. The same
    // goes for the debit, fallback and original listing.
    EXPECT_EQ(listing.Credit, record.Credit);
    EXPECT_EQ(listing.Debit, record.Debit);
    EXPECT_EQ(listing.FallbackListing, record.FallbackListing);
    EXPECT_EQ(listing.OriginalListing, record.OriginalListing);
    EXPECT_EQ(listing.IapSku, "dice.rolls50");
    EXPECT_EQ(listing.PurchaseLimitPerCustomer, 2);
    // The record does have a secondary listing, "Other", yet the built listing leaves its own
    // pointer null.
    EXPECT_EQ(listing.SecondaryListing, nullptr);
    EXPECT_FALSE(listing.IsBestValue);
    ASSERT_TRUE(listing.FirstDebitCommodity());
    EXPECT_EQ(listing.FirstDebitCommodity()->Key, "USP");
    EXPECT_EQ(listing.ToString(),
              "[StoreListing: PercentBonus=0, FirstDebitCommodity=USP, FirstCreditCommodity=BonusRoll, CostPerBonusRoll=9.98]");
    // A listing built from nothing still prints PercentBonus as 0, while the two commodities and
    // the cost come out as empty text.
    EXPECT_EQ(StoreListing().ToString(),
              "[StoreListing: PercentBonus=0, FirstDebitCommodity=, FirstCreditCommodity=, CostPerBonusRoll=]");
}

TEST(StorefrontConstantsTest, VanityKeyTests) {
    struct Row {
        const char* key;
        bool die, frame;
    };
    // The two tests treat case differently. The die test ignores it, so "rainbow.vanitydice"
    // passes, while the frame test needs "VF" or "VanityFrame" in exact case, so "bronze.vf.1"
    // fails.
    const Row rows[] = {
        {"Rainbow.VanityDice", true, false},
        {"rainbow.vanitydice", true, false},
        {"Bronze.VF.1", false, true},
        {"Social.VanityFrame.1", false, true},
        {"social.vanityframe.1", false, false},
        {"bronze.vf.1", false, false},
        {"BonusRoll", false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(StorefrontConstants::Credits::IsVanityDie(row.key), row.die) << row.key;
        EXPECT_EQ(StorefrontConstants::Credits::IsVanityFrame(row.key), row.frame) << row.key;
        EXPECT_EQ(StorefrontConstants::Credits::IsVanityItem(row.key), row.die || row.frame) << row.key;
    }
    EXPECT_EQ(StorefrontConstants::PricePoint::ZizizevEdudKey, "ZizizevEdud");
    EXPECT_EQ(StorefrontConstants::DisplayDetails::IsFeaturedItem, "IsFeaturedItem");
}

using StorefrontFallbackTest = StoreFixture;

TEST_F(StorefrontFallbackTest, PurchaseLimits) {
    // Limit 1 bought once: replaced by its fallback, or gone without one.
    Fill({StorefrontListingsListing("A", 1, StorefrontListingsListing("A2")), StorefrontListingsListing("B", 1), StorefrontListingsListing("C"), StorefrontListingsListing("D", 2, StorefrontListingsListing("D2"))});
    manager->Purchases().IncrementListingPurchased("A");
    manager->Purchases().IncrementListingPurchased("B");
    manager->Purchases().IncrementListingPurchased("D");
    // A has 1 purchase against a limit of 1 and gives way to A2. B is used up too but has no
    // fallback, so it drops out. C has no limit, and D stays because 1 is below its limit of 2.
    EXPECT_EQ(Names(), (std::vector<std::string>{"A2", "C", "D"}));
    EXPECT_TRUE(manager->GetSkusForStorefront("Unknown").empty());
    // A replaced listing is still found by its catalogue name.
    ASSERT_TRUE(manager->GetListing("B"));
    // The walk edited the held list: it stays replaced without a new count.
    manager->Purchases().StoreListingsPurchasedCounts->clear();
    // If the walk started again from the filled catalogue, the cleared counts would bring back A
    // and B.
    EXPECT_EQ(Names(), (std::vector<std::string>{"A2", "C", "D"}));
}

// Storefront entries without a storefront, or whose storefront has no
// listings, get no list: they answer nothing, but their mapping is kept.
TEST_F(StorefrontFallbackTest, AStorefrontWithoutListingsAnswersNothing) {
    // Built by hand because Fill gives its storefront a listings list in every case.
    Common::StoreDto store;
    store.StoreFronts = RecordModel::MakeMap<std::string, std::shared_ptr<Common::StoreFrontMappingDto>>();
    auto noListings = std::make_shared<Common::StoreFrontMappingDto>();
    // The listings pointer is left unset here, which is not the same as an empty list.
    noListings->StoreFront = std::make_shared<Common::StoreFrontDto>();
    (*store.StoreFronts)["Empty"] = noListings;
    (*store.StoreFronts)["NoStorefront"] = std::make_shared<Common::StoreFrontMappingDto>();
    manager->Fill(store);
    for (const char* name : {"Empty", "NoStorefront"}) {
        EXPECT_TRUE(manager->GetSkusForStorefront(name).empty()) << name;
        EXPECT_TRUE(manager->GetStorefrontMapping(name)) << name;
    }
}

TEST_F(StorefrontFallbackTest, OwnedVanityItems) {
    // A lambda, so that each listing gets its own credit object.
    const auto die = [] { return Lines({{"Rainbow.VanityDice", 1}}); };
    // Nothing known about the inventory: only the limits apply.
    Fill({StorefrontListingsListing("Die", 5, StorefrontListingsListing("Rolls"), die()), StorefrontListingsListing("FreeDie", std::nullopt, nullptr, die())});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Die", "FreeDie"}));
    // Owned: replaced below its limit; the same listing without a limit stays.
    Own("Rainbow.VanityDice");
    // Nothing has been bought, so ownership alone moves "Die" on to "Rolls". "FreeDie" grants the
    // same owned die, but without a limit the ownership check does not apply to it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rolls", "FreeDie"}));
    // "VF" anywhere in a credit key counts, case matters.
    Fill({StorefrontListingsListing("Frame", 5, StorefrontListingsListing("F2"), Lines({{"GoldVFrame", 1}})), StorefrontListingsListing("Low", 5, nullptr, Lines({{"goldvf", 1}}))});
    // Set after Fill, which shows that ownership is looked up when the storefront is read.
    Own("GoldVFrame");
    EXPECT_EQ(Names(), (std::vector<std::string>{"F2", "Low"}));
}

TEST_F(StorefrontFallbackTest, ChainsAreFollowedUpToTenSteps) {
    // A -> B -> C with A and B used up ends at C, without a warning.
    Fill({StorefrontListingsListing("A", 1, StorefrontListingsListing("B", 1, StorefrontListingsListing("C", 1)))});
    manager->Purchases().IncrementListingPurchased("A");
    manager->Purchases().IncrementListingPurchased("B");
    // C has a limit of 1 but no purchases, so the walk may settle on it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(log->Lines.empty());

    // A chain of eleven used-up listings stops after the tenth pass.
    ListingPtr chain = StorefrontListingsListing("L11", 1);
    manager->Purchases().IncrementListingPurchased("L11");
    // The chain is built from its tail: L11 exists first, then L10 wraps it, and so on up to L1,
    // which is the one listing handed to Fill.
    for (int i = 10; i >= 1; --i) {
        chain = StorefrontListingsListing("L" + std::to_string(i), 1, chain);
        manager->Purchases().IncrementListingPurchased("L" + std::to_string(i));
    }
    Fill({chain});
    // Pass one moves from L1 to L2 and pass ten from L10 to L11. L11 is used up as well and has no
    // fallback, so one more pass would have removed it. The limit keeps it in place instead.
    EXPECT_EQ(Names(), (std::vector<std::string>{"L11"}));
    // The size is asserted first because the next line indexes the list. It also pins the warning
    // to one per walk.
    ASSERT_EQ(log->Lines.size(), 1u);
    EXPECT_EQ(log->Lines[0], "Storefront Main has fallback depths exceeding limit of 10 - giving up and settling for this depth");
}

TEST_F(StorefrontFallbackTest, ACreditedPurchaseCountsAndAnnouncesTheStorefronts) {
    std::vector<std::string> announced;
    // The callback writes into the vector by reference, so the vector is declared first and
    // outlives this handle.
    auto listening = manager->ListenOnPropertyChanged([&](const std::string& name) { announced.push_back(name); });
    Fill({StorefrontListingsListing("A", 1, StorefrontListingsListing("A2"))});
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    Zidavo::Client::PurchaseCreditedEvent credited;
    credited.StoreSkuId = "A";
    // Goes through the shared event channel and not through the manager, so this covers the
    // manager's own subscription as well as the counting.
    Duvevoze::Client::Services::DomainEvents::Raise(credited);
    EXPECT_EQ(manager->Purchases().GetNumPurchased("A"), 1);
    // Exactly one entry, which means that neither Fill nor the first read announced anything.
    EXPECT_EQ(announced, (std::vector<std::string>{"Storefronts"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A2"}));
}

using StorefrontDisplayTest = StoreFixture;

TEST_F(StorefrontDisplayTest, DefaultsToTheLegacyListWithoutVariables) {
    EXPECT_EQ(manager->StorefrontDisplayVariableValue(), "list_v1");
    EXPECT_TRUE(manager->IsLegacy());
    // The default value starts with "list" too, but this test is true just for "list_v2".
    EXPECT_FALSE(manager->ABTestIsList());
    EXPECT_EQ(manager->GetContext(), std::nullopt);
}

TEST_F(StorefrontDisplayTest, DeliveredValues) {
    struct Row {
        const char* value;
        bool legacy, list;
    };
    const Row rows[] = {{"list_v1", true, false}, {"list_v2", false, true}, {"cards", false, false}, {"grid", false, false}};
    for (const auto& row : rows) {
        // Captures the current row by reference, which holds because the next pass installs a new
        // source before the old row is gone. One manager gives four different answers, so the
        // value is not fixed at its first read.
        StorefrontsManager::SetVariableSource([&](const std::string& name) -> std::optional<std::string> {
            if (name == "StorefrontDisplay") return row.value;
            return std::nullopt;
        });
        EXPECT_EQ(manager->StorefrontDisplayVariableValue(), row.value);
        EXPECT_EQ(manager->IsLegacy(), row.legacy) << row.value;
        EXPECT_EQ(manager->ABTestIsList(), row.list) << row.value;
    }
}

TEST_F(StorefrontDisplayTest, TheDeveloperCommandCyclesButAnalyticsKeepsTheVariable) {
    StorefrontsManager::SetVariableSource([](const std::string&) -> std::optional<std::string> { return "cards"; });
    auto& commands = Common::CommandRegistry::Instance();
    ASSERT_TRUE(commands.Execute("StorefrontsDisplay"));
    // The cycle runs list_v1, list_v2, cards and back. It starts from the default and not from the
    // delivered "cards", after which the first step would have been list_v1.
    EXPECT_TRUE(manager->ABTestIsList());
    EXPECT_FALSE(manager->IsLegacy());
    // The command changes what the display flags answer, while this value still comes from the
    // variable source.
    EXPECT_EQ(manager->StorefrontDisplayVariableValue(), "cards");
    ASSERT_TRUE(commands.Execute("StorefrontsDisplay"));
    EXPECT_FALSE(manager->ABTestIsList());
    EXPECT_FALSE(manager->IsLegacy());
    ASSERT_TRUE(commands.Execute("StorefrontsDisplay"));
    EXPECT_TRUE(manager->IsLegacy());
    EXPECT_EQ(log->Lines, (std::vector<std::string>{"Storefront Diplay = list_v2", "Storefront Diplay = cards",
                                                    "Storefront Diplay = list_v1"}));
}

TEST_F(StorefrontDisplayTest, AnalyticsVerboseFlipsTheSwitch) {
    bool verbose = false;
    // The assignment yields the new value, so the switch flips the flag and returns its state
    // after the flip: true on the first call, false on the second. The log lines show that
    // returned value.
    StorefrontsManager::SetAnalyticsVerboseSwitch([&] { return verbose = !verbose; });
    auto& commands = Common::CommandRegistry::Instance();
    ASSERT_TRUE(commands.Execute("AnalyticsVerbose"));
    ASSERT_TRUE(commands.Execute("AnalyticsVerbose"));
    EXPECT_EQ(log->Lines,
              (std::vector<std::string>{"AnalyticsService IsVerbose = True", "AnalyticsService IsVerbose = False"}));
}

}  // namespace
