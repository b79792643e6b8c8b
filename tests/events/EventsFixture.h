/*
 * Supplies builders for inbox, event and lobby records and the EventManagerTest fixture, which
 * points process-wide services at test ones in SetUp and puts them back in TearDown. Queued
 * requests land in the inherited `requests`, and their routes in `sent`. A test usually calls
 * Start(), hands a reply to a held request with the inherited Answer or Fail, then calls Step() so
 * that frames pass and the worker finishes its file work. A fixture derived from this one runs
 * this SetUp before its own and this TearDown after its own.
 */
#pragma once
// The event manager on the engine's fake clock: its requests are held by the
// test and answered by hand with records; its cache files go through local
// storage on a worker of the test's own, in a scratch folder; its log is
// captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "events/lobby/EventManager.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/TestFolder.h"
#include "wire/model/Serializers.h"

namespace EventsTests {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::NetworkRequest;
using Zidavo::Client::EventManager;

using DiceTests::CapturedLog;

// Metadata left out stays unset, which is a different case from the empty text some tests pass.
inline Ptr<RewardInboxEntryModel> Entry(const std::string& id, RewardInboxItemType type, Text metadata = std::nullopt,
                                        std::vector<std::pair<std::string, int32_t>> rewards = {}) {
    auto entry = std::make_shared<RewardInboxEntryModel>();
    entry->RewardId = id;
    entry->Title = "Entry " + id;
    entry->ItemType = type;
    entry->Metadata = std::move(metadata);
    // An empty list rather than a null one, so the loop below has something to add to and an entry
    // without rewards still carries a list.
    entry->Rewards = RecordModel::MakeList<Ptr<RewardModel>>({});
    for (const auto& [key, quantity] : rewards) {
        auto reward = std::make_shared<RewardModel>();
        reward->SetCommodityKey(key);
        reward->SetQuantity(quantity);
        entry->Rewards->push_back(reward);
    }
    return entry;
}

inline Ptr<UnclaimedRewardsResponse> Inbox(std::vector<Ptr<RewardInboxEntryModel>> entries, Text version = "r1") {
    auto inbox = std::make_shared<UnclaimedRewardsResponse>();
    // Copies the pointers, not the records: an entry the test keeps is the very object in the
    // reply.
    inbox->UnclaimedRewards = std::make_shared<RecordModel::ListOf<Ptr<RewardInboxEntryModel>>>(entries.begin(), entries.end());
    inbox->Version = std::move(version);
    return inbox;
}

inline Ptr<EventModel> Event(int32_t id, const std::string& title) {
    auto event = std::make_shared<EventModel>();
    event->Id = id;
    event->Title = title;
    return event;
}

// With `withLists` false both lists stay unset, as in a reply that only confirms a version. That
// differs from an empty `events`, which sends a real empty list and still one marquee.
inline Ptr<EventsResponse> Lobby(Text version, std::vector<Ptr<EventModel>> events = {}, bool withLists = true) {
    auto lobby = std::make_shared<EventsResponse>();
    lobby->Version = std::move(version);
    if (withLists) {
        lobby->Events = std::make_shared<RecordModel::ListOf<Ptr<EventModel>>>(events.begin(), events.end());
        auto marquee = std::make_shared<MarqueeModel>();
        marquee->Id = 7;
        lobby->Marquees = RecordModel::MakeList<Ptr<MarqueeModel>>({marquee});
    }
    return lobby;
}

class EventManagerTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    // Nothing here shortens it, so an empty list proves that no request was queued since SetUp.
    std::vector<std::string> sent;  // every route, in order
    // Read afresh whenever the manager asks, so a test can flip it in the middle of the start-up
    // wait.
    bool ready = false;
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    // Taken while the fixture is constructed, before SetUp installs the captured log, so that
    // TearDown can restore it.
    std::shared_ptr<ILoggerFactory> oldFactory = LogManager::Instance().Factory();
    Duvevoze::Client::Services::BackgroundWork worker;
    DiceTests::TestFolder folder;
    std::filesystem::path dir;
    std::unique_ptr<Engine::World> world;
    // Owned by `world`; it dangles once the world is reset.
    EventManager* manager = nullptr;

    void SetUp() override {
        using Duvevoze::Client::Services::LocalStorage;
        log->self = log;
        LogManager::Instance().SetFactory(log);
        dir = folder.Create("dice-events");
        Duvevoze::Client::Services::IOUtility::SetPaths(dir.string(), dir.string());
        LocalStorage::IsFilePersistenceEnabled = true;
        LocalStorage::Initialize(worker, std::make_shared<ProtobufSerializer>(std::make_shared<const Zidavo::Client::Serializers>()));
        // A static switch that would outlast the test, hence the reset to true in TearDown.
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        // The hook captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed. The route is read before the pointer is moved away.
        EventManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        EventManager::SetReadyToPlayTest([this] { return ready; });
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        world = std::make_unique<Engine::World>();
        world->GetPrefs().SetFolder(dir);
    }
    void TearDown() override {
        // The order matters: the manager goes with the world while its services still stand, then
        // the worker finishes the file work already queued, and only then do local storage and, at
        // the end, the folder go.
        world.reset();
        worker.Drain();
        Duvevoze::Client::Services::LocalStorage::Shutdown();
        EventManager::SetRequestQueue(nullptr);
        EventManager::SetReadyToPlayTest(nullptr);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(false);
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        Duvevoze::Client::Services::IOUtility::SetPaths("", "");
        LogManager::Instance().SetFactory(oldFactory);
        log->self.reset();
        folder.Remove();
    }

    void CreateManager() { manager = &world->CreateObject("Singletons").AddComponent<EventManager>(); }
    // A frame is 0.125 s, so Step(30) covers 3.75 s. Draining inside the loop lets file work
    // started in one frame finish before the next begins.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world->Step(0.125f);
            worker.Drain();
        }
    }
    // Creates the manager (when not yet), lets the start-up wait end and the cache files be read.
    void Start() {
        if (!manager) CreateManager();
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
        ready = true;
        Step(3);
    }
    std::string Path(const char* file) const { return (dir / file).string(); }

    void AnswerInventory() { Answer(InventoryRoute(), std::make_shared<InventoryResponse>()); }
    // The inventory fetch's route, whatever the network service names it.
    std::string InventoryRoute() const {
        // Finds the route by elimination. The rfind at position 0 is a prefix test, so claims such
        // as "reward-inbox/p1/claim" are passed over as well as the inbox itself.
        for (const auto& r : requests)
            if (r->MethodName != "event-lobby" && r->MethodName.rfind("reward-inbox", 0) != 0) return r->MethodName;
        return "(no inventory fetch)";
    }
    static std::string ClaimRoute(const std::string& id) { return "reward-inbox/" + id + "/claim"; }
    // No value means no request or no query at all; a version sent as empty text stays distinct
    // from that, which is why tests print "(none)" for the former.
    static std::optional<std::string> VersionSent(const std::shared_ptr<NetworkRequest>& request) {
        if (!request || !request->QueryParams) return std::nullopt;
        return request->QueryParams->Get("version");
    }
    std::vector<std::string> RewardIds() const {
        std::vector<std::string> ids;
        for (const auto& entry : manager->UnclaimedRewardList()) ids.push_back(entry->RewardId.value_or(""));
        return ids;
    }
};

}  // namespace EventsTests
