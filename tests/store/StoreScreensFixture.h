/*
 * Builds listings and storefronts in memory and feeds them to a catalogue component that shares
 * one object with the purchase manager. SetUp swaps in the captured log, hands out the commodity
 * manifest and registers the clock and platform store before the two components are added. A test
 * then describes storefronts with RollsListing and Storefront, pushes them in with Fill and lets
 * time pass with Step. TearDown undoes this starting with the world, so the raw component pointers
 * are valid only between the two.
 */
#pragma once
// A world with the catalogue, the purchase manager over the loopback
// platform store (initialised), a commodity manifest and a server clock, for
// the store screens' tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/ports/ServerClock.h"
#include "platform/store/LoopbackPlatformStore.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "services/storage/LocalStorage.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/purchase/IPlatformStore.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "tests/store/AdjustmentLines.h"
#include "tests/store/CapturedLog.h"
#include "tests/support/FeatureSet.h"

namespace StoreTests {

namespace Common = Duvevoze::Common;
using DiceDto = Duvevoze::Zidavo::Common::DiceCommodityDto;
using ListingPtr = std::shared_ptr<Common::StoreListingSkuDto>;

// A real-money listing: `rolls` bonus rolls for `cents`.
inline ListingPtr RollsListing(const std::string& name, int rolls, int cents, const std::string& sku = "") {
    // With no sku given the name decides it: RollsListing("R100", 100, 100) gets the sku
    // "dice.R100", one of the two that the fixture's loopback store is built with.
    auto listing = std::make_shared<Common::StoreListingSkuDto>();
    listing->Name = name;
    listing->IapSku = sku.empty() ? "dice." + name : sku;
    listing->Debit = Lines({{"USP", cents}});
    listing->Credit = Lines({{"BonusRoll", rolls}});
    return listing;
}

// A feature service with the named features on.
using FeaturesOn = DiceTests::FeatureSet;

class FakeServerClock final : public Zidavo::Client::IServerClock {
public:
    // Stands still while the world steps; a test moves it by assigning a new value, which the next
    // ApproximateServerTime call returns.
    Common::DateTime Now = Common::DateTime::FromUnixMilliseconds(1'800'000'000'000);
    Common::DateTime ApproximateServerTime() const override { return Now; }
};

class StoreScreensFixture : public ::testing::Test {
protected:
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    // Read when the fixture is constructed, before SetUp installs the captured log, so that
    // TearDown can put the earlier factory back.
    std::shared_ptr<Common::ILoggerFactory> oldFactory = Common::LogManager::Instance().Factory();
    // The process id keeps test programs running side by side out of each other's folder; tests
    // within one process share the name, so TearDown removes the folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("store-screens-test-" + std::to_string(::getpid()));
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    std::shared_ptr<Zidavo::Client::LoopbackPlatformStore> store;
    std::shared_ptr<FakeServerClock> clock = std::make_shared<FakeServerClock>();
    // Owned by the world's Singletons object, like `purchases`: both pointers dangle once TearDown
    // has reset the world.
    Zidavo::Client::StorefrontsManager* catalogue = nullptr;
    Zidavo::Client::InAppPurchaseManager* purchases = nullptr;
    Common::StoreDto filled;

    void SetUp() override {
        // From here on the log holds a shared pointer to itself, a cycle that keeps it alive until
        // TearDown resets the member.
        log->self = log;
        Common::LogManager::Instance().SetFactory(log);
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        std::filesystem::create_directories(folder);
        Manifest({{"USP", ""}, {"BonusRoll", ""}, {"NoAds", ""}, {"ZizizevEdud", "ZizizevEdud"},
                  {"Scratcher.CommonScratcher", "Scratchers"}, {"Scratcher.SuperScratcher", "Scratchers"},
                  {"Scratcher.MegaScratcher", "Scratchers"}, {"Dice.VanityDice42", "VanityDice"},
                  {"A", ""}, {"B", ""}});
        Common::CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
        store = std::make_shared<Zidavo::Client::LoopbackPlatformStore>(
            folder / "ledger.json", std::map<std::string, int32_t>{{"dice.R100", 100}, {"dice.R150", 100}});
        Common::CommonServiceFactory::Register<Zidavo::Client::IPlatformStore>(store);
        auto& singletons = world->CreateObject("Singletons");
        purchases = &singletons.AddComponent<Zidavo::Client::InAppPurchaseManager>();
        catalogue = &singletons.AddComponent<Zidavo::Client::StorefrontsManager>();
        filled.StoreFronts = RecordModel::MakeMap<std::string, std::shared_ptr<Common::StoreFrontMappingDto>>();
    }

    void TearDown() override {
        // The components go first, while the services they were created with are still registered
        // and the log is still installed.
        world.reset();
        Common::CommonServiceFactory::Unregister<Zidavo::Client::IPlatformStore>();
        Common::CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>();
        Common::LogManager::Instance().SetFactory(oldFactory);
        log->self.reset();
        std::filesystem::remove_all(folder);
    }

public:
    // Commodity keys with their categories; the name is the key.
    static void Manifest(std::initializer_list<std::pair<const char*, const char*>> commodities) {
        auto all = RecordModel::MakeMap<std::string, std::shared_ptr<DiceDto>>();
        for (const auto& [key, category] : commodities) {
            auto commodity = std::make_shared<DiceDto>();
            commodity->Key = key;
            commodity->Name = key;
            // An empty category string leaves CategoryKey unset instead of storing an empty key:
            // "USP" has no category, "Dice.VanityDice42" gets "VanityDice".
            if (*category) commodity->CategoryKey = category;
            (*all)[key] = commodity;
        }
        Duvevoze::Client::Services::CommodityService<DiceDto>::Instance().SetCommodityManifest(
            std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceDto>>(all));
    }

protected:
    // Adds a storefront to the next Fill.
    void Storefront(const std::string& name, const std::vector<ListingPtr>& listings,
                    std::optional<Common::DateTime> end = std::nullopt) {
        // The same name given twice replaces the earlier mapping, while different names pile up in
        // `filled`.
        auto mapping = std::make_shared<Common::StoreFrontMappingDto>();
        mapping->StoreFront = std::make_shared<Common::StoreFrontDto>();
        mapping->StoreFront->Listings = RecordModel::MakeList<std::shared_ptr<Common::StoreFrontStoreListingDto>>();
        mapping->EndDate = end;
        for (const auto& listing : listings) {
            auto entry = std::make_shared<Common::StoreFrontStoreListingDto>();
            entry->Name = listing->Name;
            entry->StoreListing = listing;
            mapping->StoreFront->Listings->push_back(entry);
        }
        (*filled.StoreFronts)[name] = mapping;
    }

    // `filled` is kept after the call, so a second Fill passes the earlier storefronts again
    // together with those added since.
    void Fill() { catalogue->Fill(filled); }

    // The defaults advance 5 x 0.05 = 0.25 game seconds; a count of zero or less steps nothing.
    void Step(int frames = 5, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
};

}  // namespace StoreTests
