/*
 * Sets up a world in which the scratchers manager runs with its requests, holdings and randomness
 * under the test's control. SetUp points the manager's static hooks at the fixture and fills the
 * shared commodity and inventory services; TearDown takes this back, since those outlive a test.
 * Most tests can begin with Start, which sets the holdings, creates the manager and answers its
 * first manifest request. A test that needs another beginning calls Hold, CreateManager and
 * AnswerManifest itself, in that order. After that, time moves only through Step.
 */
#pragma once
// The first-version scratchers on the engine's fake clock: the inventory and
// the commodity manifest set by hand, the manager's requests held by the test
// and answered with records, the random source seeded by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "events/scratchers/ScratchersManager.h"
#include "records/envelope/Response.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/HeldRequests.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace ScratchersTests {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::CommodityManifest;
using Duvevoze::Client::Services::CommodityService;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Zidavo::Common::DiceCommodityDto;
using Zidavo::Client::ScratchersManager;
using Commodities = CommodityService<DiceCommodityDto>;

inline constexpr const char* ManifestRoute = "scratchers/manifest";

// Builds an adjustment with a single line, the smallest grant a manifest entry can carry.
inline Ptr<InventoryAdjustmentDto> Grant(const std::string& key, int32_t quantity) {
    auto line = std::make_shared<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    auto grant = std::make_shared<InventoryAdjustmentDto>();
    grant->Adjustments = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({line});
    return grant;
}

// "Common" wins 5 bonus rolls, "Super" 2 "ZizizevEdud"; "Loser" is listed without a grant.
inline Ptr<ScratcherManifestResponse> Manifest() {
    auto manifest = std::make_shared<ScratcherManifestResponse>();
    manifest->ScratcherInventoryAdjustments = RecordModel::MakeMap<std::string, Ptr<InventoryAdjustmentDto>>();
    (*manifest->ScratcherInventoryAdjustments)["Common"] = Grant("BonusRoll", 5);
    (*manifest->ScratcherInventoryAdjustments)["Super"] = Grant("ZizizevEdud", 2);
    (*manifest->ScratcherInventoryAdjustments)["Loser"] = nullptr;
    return manifest;
}

class ScratchersTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    std::unique_ptr<Engine::World> world;
    // Null until CreateManager runs. The world owns both components, so these pointers must not be
    // used after TearDown has reset it; `toaster` also stays null when the manager is made without
    // one.
    ScratchersManager* manager = nullptr;
    Zidavo::Client::ToasterManager* toaster = nullptr;
    // The prize count of each toast, in the order shown.
    std::vector<int> toasts;
    Engine::Subscription onToast;
    // Read through the hook at each call, so a test can change it while the manager is running.
    bool inventoryLoaded = true;
    // Read once in SetUp. A later change does not reach the generator that is already registered.
    std::uint32_t seed = 7;

    void SetUp() override {
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        // This hook and the next capture the fixture, so they are set before any manager exists
        // and must be cleared in TearDown.
        ScratchersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
        ScratchersManager::SetInventoryLoadedTest([this] { return inventoryLoaded; });
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        CommonServiceFactory::Register<IRandom>(std::make_shared<Zidavo::Client::EngineRandomImpl>(seed));
        world = std::make_unique<Engine::World>();
        SetCommodities();
        // Starts with an empty inventory rather than a null one.
        Hold({});
    }
    void TearDown() override {
        // Drops the toast connection while the toaster still exists; the next line destroys it
        // with the world.
        onToast = {};
        world.reset();
        ScratchersManager::SetRequestQueue(nullptr);
        ScratchersManager::SetInventoryLoadedTest(nullptr);
        // SetUp does not set a presenter. Clearing it here covers a test that installed its own.
        ScratchersManager::SetPresenter(nullptr);
        Commodities::Instance().SetCommodityManifest(nullptr);
        InventoryService::Instance().SetInventory(nullptr);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
    }

    static Ptr<DiceCommodityDto> Commodity(const std::string& key, const std::string& category) {
        auto commodity = std::make_shared<DiceCommodityDto>();
        commodity->Key = key;
        commodity->CategoryKey = category;
        return commodity;
    }
    static void SetCommodities() {
        auto all = RecordModel::MakeMap<std::string, Ptr<DiceCommodityDto>>();
        // "Unlisted" and "EmptyScratcher" have no entry in Manifest(), while "Loser" has one with
        // a null grant, so both cases can be tested. "BonusRoll" gets another category and stands
        // for a holding that is no scratcher.
        for (const char* key : {"Common", "Super", "Loser", "Unlisted", "EmptyScratcher"})
            (*all)[key] = Commodity(key, "Scratchers");
        (*all)["BonusRoll"] = Commodity("BonusRoll", "BonusRoll");
        Commodities::Instance().SetCommodityManifest(std::make_shared<CommodityManifest<DiceCommodityDto>>(all));
    }
    // Replaces the holdings (announcing every change, as a fetch does).
    static void Hold(const std::vector<std::pair<std::string, int32_t>>& items) {
        auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
        for (const auto& [key, quantity] : items) inventory->Create(key)->Quantity = quantity;
        InventoryService::Instance().SetInventory(inventory);
    }
    // The toaster is added and connected before the manager, so a toast from the manager's first
    // frame is already counted.
    void CreateManager(bool withToaster = true) {
        auto& singletons = world->CreateObject("Singletons");
        if (withToaster) {
            toaster = &singletons.AddComponent<Zidavo::Client::ToasterManager>();
            onToast = toaster->ToastShown.Connect([this](const Zidavo::Client::Toast& t) { toasts.push_back(t.PrizeCount); });
        }
        manager = &singletons.AddComponent<ScratchersManager>();
    }
    void Step(int frames = 1) {
        // An eighth of a second is exact in binary, so eight frames add up to one second without
        // rounding.
        for (int i = 0; i < frames; ++i) world->Step(0.125f);
    }
    // Lets a refresh run to its manifest request and answers it.
    void AnswerManifest(Ptr<ScratcherManifestResponse> manifest = Manifest()) {
        // The request has to be in the held list before it can be answered, hence a frame first.
        // The frame after the answer lets the manager act on it.
        Step();
        Answer(ManifestRoute, std::move(manifest));
        Step();
    }
    // Creates the manager and completes its first refresh.
    void Start(const std::vector<std::pair<std::string, int32_t>>& items) {
        // Set before the manager exists, so its first refresh already finds these items.
        Hold(items);
        CreateManager();
        AnswerManifest();
    }
    std::string Current() {
        auto current = manager->CurrentScratcher();
        // A current scratcher without a key gives an empty string, which keeps it apart from
        // having none at all.
        return current ? current->Key.value_or("") : "(none)";
    }
};

}  // namespace ScratchersTests
