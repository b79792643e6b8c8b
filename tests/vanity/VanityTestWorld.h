/*
 * Runs a VanityItemManager in a stepped engine world whose surroundings belong to the test. SetUp
 * puts a ready test, a request queue, a clock and the awards fake into process-wide hooks and
 * registries, and TearDown takes them out again, since they outlive a single test. A test first
 * fills in the manifest, inventory and awards, then calls Start, which creates the manager and
 * runs its first frames. Requests the manager queues pile up in `requests` until an Answer method
 * picks them by route and calls their completion handlers. Nothing is answered on its own, so a
 * test decides when and in what order replies arrive.
 */
#pragma once
// A world with a vanity item manager over a commodity manifest, an inventory
// and awards set by the test; its requests are held by the test and answered
// by hand (on the engine's fake clock).
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryHoldings.h"
#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "vanity/VanityItemManager.h"
#include "vanity/VanityItemOrders.h"
#include "vanity/VanityPorts.h"

namespace VanityTests {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::DiceCommodityDto;
using Zidavo::Client::VanityItemManager;
namespace Services = Duvevoze::Client::Services;
namespace Common = Duvevoze::Common;

// The queries hand back copies of the public fields, so a test changes what the manager sees by
// assigning to them at any moment, even after Start.
class FakeAwards final : public Zidavo::Client::IVanityAwards {
public:
    std::vector<DefinitionPtr> Definitions;
    std::vector<AchievementPtr> Progress;
    std::vector<AchievementPtr> Ready;
    // One entry per call, empty lists included, so a claim of nothing can be told from no claim at
    // all.
    std::vector<std::vector<AchievementPtr>> Claims;
    std::vector<std::shared_ptr<Zidavo::Client::VanityItem>> Queued;
    bool Populated = true;

    // Does nothing: the awards change only when the test changes them.
    void UpdateAwards(bool) override {}
    bool PopulateInProgress() const override { return false; }
    bool AwardsPopulated() const override { return Populated; }
    std::vector<DefinitionPtr> AllAwards() const override { return Definitions; }
    std::vector<AchievementPtr> AllAwardsInProgress() const override { return Progress; }
    void RecordAchievementCompletion(const std::vector<AchievementPtr>& a) override { Claims.push_back(a); }
    std::vector<std::shared_ptr<Zidavo::Client::VanityItem>> QueuedUnlockedVanityItems() const override { return Queued; }
    void ClearQueuedUnlockedVanityItems() override { Queued.clear(); }
    int Level() const override { return 1; }
    std::vector<AchievementPtr> ReadyVanityMetaAchievements() const override { return Ready; }
    KivoGUI::ViewModel* OpenDiceMenu(bool) override { return nullptr; }
};

// One manifest row. Dice leave out both frame fields, so {"Paws.VanityDice", "VanityDice", "Paws"}
// is a complete row.
struct Commodity {
    std::string Key;
    std::string Category;
    std::string Name;
    std::optional<std::string> FrameName = std::nullopt;
    std::optional<int32_t> FrameLevel = std::nullopt;
};

// An achievement awarding `key`, dated when both dates are given.
inline std::shared_ptr<Common::AchievementWithProgress> Awarding(const std::string& key, int order = 0,
                                                                 std::optional<Common::DateTime> start = std::nullopt,
                                                                 std::optional<Common::DateTime> end = std::nullopt) {
    auto achievement = std::make_shared<Common::AchievementWithProgress>();
    auto reward = std::make_shared<Common::AchievementReward>();
    // The key is not checked against the manifest, so an achievement may award something that is
    // no vanity item, such as "BonusRoll".
    reward->SetCommodityKey(key);
    achievement->AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Common::AchievementReward>>({reward});
    achievement->SetOrder(order);
    achievement->SetStartDate(start);
    achievement->SetEndDate(end);
    return achievement;
}

class VanityWorld : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so eight steps add up to exactly one second with
    // no rounding drift.
    static constexpr float Frame = 0.125f;
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    std::deque<std::shared_ptr<Services::NetworkRequest>> requests;
    std::shared_ptr<FakeAwards> awards = std::make_shared<FakeAwards>();
    // Not owned: the component belongs to `world`. Null until Start, and dangling once TearDown
    // has reset the world.
    VanityItemManager* vanity = nullptr;
    // The clock hook reads this field at each call, so assigning to it moves the time for the
    // manager's orders.
    Common::DateTime now = Common::DateTime::FromUnixMilliseconds(1'800'000'000'000);

    void SetUp() override {
        Services::LocalStorage::IsFilePersistenceEnabled = false;
        Services::NetworkService::AutoFlush = false;
        VanityItemManager::SetReadyTest([] { return true; });
        // This hook and the clock below capture the fixture, so they must be cleared before it is
        // destroyed.
        VanityItemManager::SetRequestQueue([this](std::shared_ptr<Services::NetworkRequest> r) { requests.push_back(std::move(r)); });
        Zidavo::Client::VanityItemOrders::SetClock([this] { return now; });
        CommonServiceFactory::Register<Zidavo::Client::IVanityAwards>(awards);
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
    }
    void TearDown() override {
        // The world goes first, so the manager is destroyed while its hooks, awards and request
        // factory are still in place.
        world.reset();
        VanityItemManager::SetReadyTest(nullptr);
        VanityItemManager::SetRequestQueue(nullptr);
        Zidavo::Client::VanityItemOrders::SetClock(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::IVanityAwards>();
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        // The two services are singletons; without these resets the next test would start with
        // this one's manifest and inventory.
        Services::CommodityService<DiceCommodityDto>::Instance().SetCommodityManifest(nullptr);
        Services::InventoryService::Instance().SetInventory(nullptr);
        Services::NetworkService::AutoFlush = true;
        Services::NetworkService::Reset();
        Services::LocalStorage::IsFilePersistenceEnabled = true;
    }

    // Replaces the whole manifest rather than adding to it. If a key is listed twice, the last row
    // wins.
    void Manifest(const std::vector<Commodity>& commodities) {
        auto map = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceCommodityDto>>();
        for (const auto& c : commodities) {
            auto dto = std::make_shared<DiceCommodityDto>();
            dto->Key = c.Key;
            dto->CategoryKey = c.Category;
            dto->Name = c.Name;
            if (c.FrameName) dto->FrameName = *c.FrameName;
            dto->FrameLevel = c.FrameLevel;
            (*map)[c.Key] = dto;
        }
        Services::CommodityService<DiceCommodityDto>::Instance().SetCommodityManifest(
            std::make_shared<Services::CommodityManifest<DiceCommodityDto>>(map));
    }
    // Replaces the inventory with a new one holding a quantity of 1 for each key.
    void Own(const std::vector<std::string>& keys) {
        auto inventory = std::make_shared<Services::Inventory>();
        for (const auto& key : keys) inventory->Create(key)->Quantity = 1;
        Services::InventoryService::Instance().SetInventory(inventory);
    }
    void Start() {
        // Manifest, Own and the awards should be set before this, as the manager's first three
        // frames run here.
        vanity = &world->CreateObject("Singletons").AddComponent<VanityItemManager>();
        Step(3);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(Frame);
    }
    // The keys of a list, in order.
    static std::vector<std::string> Keys(const VanityItemManager::ListPtr& list) {
        // A null list and an empty one both give an empty result; a null element shows up as
        // "null".
        std::vector<std::string> keys;
        if (list)
            for (const auto& item : *list) keys.push_back(item ? item->CommodityKey() : "null");
        return keys;
    }
    // Held requests to `route` (as sent, "me/vanity-items/VanityFrames").
    std::vector<std::shared_ptr<Services::NetworkRequest>> Held(const std::string& route) const {
        // The requests stay held; matching is on the full route, so "me/vanity-items" does not
        // pick up "me/vanity-items/VanityFrames".
        std::vector<std::shared_ptr<Services::NetworkRequest>> found;
        for (const auto& r : requests)
            if (r->MethodName == route) found.push_back(r);
        return found;
    }
    // Answers and drops every held equipped-items request with `items` (none: a failure).
    void AnswerEquipped(std::optional<std::map<std::string, std::string>> items) {
        // Copy, then drop, then answer: a handler may queue a new request, which pushes onto
        // `requests`. That one stays held for the next answer instead of being dropped or
        // disturbing the loop.
        auto held = Held("me/vanity-items");
        std::erase_if(requests, [](const auto& r) { return r->MethodName == "me/vanity-items"; });
        for (const auto& request : held) {
            auto reply = std::make_shared<Common::Response<Common::EquippedVanityItems>>();
            // An empty map is a success with nothing equipped; only nullopt is a failure. A
            // success leaves IsSuccess at its default, which is true.
            if (items) {
                reply->Data = std::make_shared<Common::EquippedVanityItems>();
                for (const auto& [domain, key] : *items) (*reply->Data->Items)[domain] = key;
            } else {
                auto error = std::make_shared<Common::Error>();
                error->ErrorCode = -1;
                reply->Error = error;
                reply->IsSuccess = false;
            }
            request->CompletionHandler()(reply);
        }
    }
    // Answers and drops the held requests to `route`, with success or an error.
    void AnswerPlain(const std::string& route, bool success) {
        // Same order as in AnswerEquipped, for the same reason: handlers may add to `requests`.
        auto held = Held(route);
        std::erase_if(requests, [&](const auto& r) { return r->MethodName == route; });
        for (const auto& request : held) {
            auto reply = std::make_shared<Common::Response<>>();
            if (!success) {
                auto error = std::make_shared<Common::Error>();
                error->ErrorCode = -3;
                reply->Error = error;
                reply->IsSuccess = false;
            }
            request->CompletionHandler()(reply);
        }
    }
};

// The Legendary family of three levels and two dice, each awarded by an undated achievement.
inline std::vector<Commodity> Catalogue() {
    // The frames share one FrameName and differ only in level, so owning levels 1 and 2 makes
    // level 1 an outranked frame.
    return {{"Legendary.VF.1", "VanityFrames", "Legendary", "Legendary", 1},
            {"Legendary.VF.2", "VanityFrames", "Legendary", "Legendary", 2},
            {"Legendary.VF.3", "VanityFrames", "Legendary", "Legendary", 3},
            {"Paws.VanityDice", "VanityDice", "Paws"},
            {"Stars.VanityDice", "VanityDice", "Stars"}};
}

}  // namespace VanityTests
