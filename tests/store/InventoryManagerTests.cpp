// The inventory manager on the engine's fake clock: its fetches are held by
// the test and answered by hand; the manifest update waits in the request
// queue (no automatic flush), where the test counts it.
#include <gtest/gtest.h>

#include <deque>
#include <mutex>

#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "tests/store/CapturedLog.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/PurchaseEvents.h"
#include "records/envelope/Response.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/economy/CommodityDefinitions.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "store/economy/InventoryManager.h"
#include "store/ports/EconomyPorts.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::InventoryManager;
namespace Common = Duvevoze::Common;

// Runs an inventory manager in a world stepped by hand, with the test playing the server. Requests
// pass through an injected queue into `fetches`; Answer takes the oldest and calls its completion
// handler, so the test decides when a fetch ends and with what holdings. Counting doubles for the
// vanity items, the social connection and the frame screen tell a plain fetch from one that is
// followed by a vanity refresh. Start has to run before a load can be expected, because it meets
// both readiness conditions and gives the manager a frame to notice.
constexpr float Frame = 0.125f;

using StoreTests::CapturedLog;

class CountingVanity final : public Zidavo::Client::IStoreVanity {
public:
    int Updates = 0, DieEquips = 0, FrameEquips = 0;
    // The classic die counts as equipped and the classic frame does not, so a social reward is
    // expected to equip the new die once and leave the frame alone.
    bool ClassicDie = true, ClassicFrame = false;
    void UpdateAllVanityItems() override { ++Updates; }
    bool IsClassicDieEquipped() const override { return ClassicDie; }
    bool IsClassicFrameEquipped() const override { return ClassicFrame; }
    void EquipFacebookDie() override { ++DieEquips; }
    void EquipFacebookFrame() override { ++FrameEquips; }
};

// Stays refreshing from a restart until the test clears the flag, which lets a test hold a vanity
// refresh at the point where it waits for the screen.
class Screen final : public Zidavo::Client::IVanityFrameCollectionScreen {
public:
    int Restarts = 0;
    bool Refreshing = false;
    void RestartRefreshAllProperties() override {
        ++Restarts;
        Refreshing = true;
    }
    bool IsRefreshing() const override { return Refreshing; }
};

class Social final : public Zidavo::Client::ISocialConnection {
public:
    // Starts disconnected, so a test about social rewards has to switch it on itself.
    bool Connected = false;
    bool IsConnected() const override { return Connected; }
};

class InventoryManagerTest : public ::testing::Test {
protected:
    // Held requests in the order they were made; the front is the oldest.
    std::deque<std::shared_ptr<NetworkRequest>> fetches;
    bool ready = false;
    std::shared_ptr<CountingVanity> vanity = std::make_shared<CountingVanity>();
    std::shared_ptr<Social> social = std::make_shared<Social>();
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    // Taken when the fixture is constructed, before SetUp installs the capturing log, so TearDown
    // can put the earlier factory back.
    std::shared_ptr<Common::ILoggerFactory> oldFactory = Common::LogManager::Instance().Factory();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    InventoryManager* manager = nullptr;

    void SetUp() override {
        log->self = log;
        Common::LogManager::Instance().SetFactory(log);
        LocalStorage::IsFilePersistenceEnabled = false;
        NetworkService::AutoFlush = false;
        // Both hooks are in place before the manager is created at the end of SetUp, so none of
        // its requests can take another road.
        InventoryManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { fetches.push_back(std::move(r)); });
        InventoryManager::SetReadyToPlayTest([this] { return ready; });
        CommonServiceFactory::Register<Zidavo::Client::IStoreVanity>(vanity);
        CommonServiceFactory::Register<Zidavo::Client::ISocialConnection>(social);
        manager = &world->CreateObject("Singletons").AddComponent<InventoryManager>();
    }
    void TearDown() override {
        // The world goes first and takes the manager with it, while the hooks and services it uses
        // are still there.
        world.reset();
        // The hooks are static and capture this fixture, so they must be cleared before it is
        // destroyed.
        InventoryManager::SetRequestQueue(nullptr);
        InventoryManager::SetReadyToPlayTest(nullptr);
        NetworkService::AutoFlush = true;
        NetworkService::Reset();
        LocalStorage::IsFilePersistenceEnabled = true;
        // A process-wide flag: left on, the next test would begin with one of the two readiness
        // conditions already met.
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(false);
        Common::LogManager::Instance().SetFactory(oldFactory);
        log->self.reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(Frame);
    }
    // Leaves one inventory fetch held and one manifest request pending, so most tests answer that
    // first fetch before they count anything new.
    void Start() {
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
        ready = true;
        Step();
    }
    // Answers the oldest held fetch with these holdings.
    void Answer(std::initializer_list<std::pair<const char*, int32_t>> items) {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_FALSE(fetches.empty());
        auto reply = std::make_shared<Common::Response<Common::InventoryResponse>>();
        reply->Data = std::make_shared<Common::InventoryResponse>();
        for (const auto& [key, count] : items) {
            auto line = std::make_shared<Common::UserInventoryLineItemDto>();
            line->SetCount(count);
            (*reply->Data->OwnedItems)[key] = line;
        }
        // The request leaves the queue before its handler runs, so a fetch queued by the handler
        // cannot be confused with it, and the local pointer keeps it alive during the call.
        auto request = fetches.front();
        fetches.pop_front();
        request->CompletionHandler()(reply);
    }
    void Login(bool isNewUser, bool withRewards) {
        UserLoggedInEvent e;
        e.User = std::make_shared<Common::DeviceUserDto>();
        e.IsNewUser = isNewUser;
        if (withRewards) {
            auto rewards = std::make_shared<Common::InventoryAdjustmentDto>();
            rewards->Adjustments = RecordModel::MakeList<std::shared_ptr<Common::LineItemAdjustmentDto>>(
                {std::make_shared<Common::LineItemAdjustmentDto>()});
            // Without rewards this pointer stays null, which is a different case from an empty
            // list of adjustments.
            e.FacebookConnectIncentives = rewards;
        }
        DomainEvents::Raise(e);
    }
};

TEST_F(InventoryManagerTest, NothingLoadsBeforeTheServicesAndThePlayerAreReady) {
    Step(3);
    Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
    Step(3);
    // The services being ready is not enough on its own; the fetch appears only in the first frame
    // after the player is ready too.
    EXPECT_TRUE(fetches.empty());
    EXPECT_EQ(NetworkService::PendingRequestCount(), 0u);
    ready = true;
    Step();
    EXPECT_EQ(fetches.size(), 1u) << "the inventory";
    EXPECT_EQ(NetworkService::PendingRequestCount(), 1u) << "the manifest";
    // Loaded means both the inventory and the manifest. Answering the fetch gives only the first,
    // and the manifest request stays in the queue for the whole test.
    EXPECT_FALSE(manager->IsLoaded());
    Answer({{"BonusRoll", 2}});
    EXPECT_FALSE(manager->IsLoaded()) << "no manifest yet";
}

TEST_F(InventoryManagerTest, LoginsFetchAsTheUserNeeds) {
    Start();
    Answer({{"BonusRoll", 2}});
    // Counted after the start, so the login below must add exactly one manifest request to it.
    const std::size_t manifests = NetworkService::PendingRequestCount();

    // A new user without social rewards: one fetch (the load), no refresh.
    Login(true, false);
    EXPECT_EQ(fetches.size(), 1u);
    EXPECT_EQ(NetworkService::PendingRequestCount(), manifests + 1);
    Answer({{"BonusRoll", 2}});
    Step(2);
    EXPECT_EQ(vanity->Updates, 0);

    // A returning user: the load and a fetch that refreshes vanity items.
    Login(false, false);
    // Two fetches are answered but Updates goes only from 0 to 1: the load refreshes nothing, the
    // second fetch does.
    EXPECT_EQ(fetches.size(), 2u);
    Answer({{"BonusRoll", 2}});
    Answer({{"BonusRoll", 2}});
    Step(2);
    EXPECT_EQ(vanity->Updates, 1);

    // A credited purchase: a fetch, then the refresh.
    DomainEvents::Raise(Zidavo::Client::PurchaseCreditedEvent{});
    ASSERT_EQ(fetches.size(), 1u);
    Answer({{"BonusRoll", 7}});
    Step(2);
    // Updates is never reset, so this is the login's refresh plus the purchase's.
    EXPECT_EQ(vanity->Updates, 2);
}

TEST_F(InventoryManagerTest, SocialRewardsFetchOnlyWhileConnected) {
    Start();
    // Answers the load from Start, so an empty queue below means that the rewards asked for
    // nothing.
    Answer({});
    auto rewards = RecordModel::MakeList<std::shared_ptr<Common::LineItemAdjustmentDto>>(
        {std::make_shared<Common::LineItemAdjustmentDto>()});
    // Rewards arrive by a direct call or by an event; while disconnected, both must be ignored.
    manager->HandleFacebookConnectIncentivizes(rewards);
    UserReceivedFacebookConnectAwardsEvent awards;
    awards.Adjustments = rewards;
    DomainEvents::Raise(awards);
    EXPECT_TRUE(fetches.empty()) << "not connected";

    social->Connected = true;
    manager->HandleFacebookConnectIncentivizes(RecordModel::MakeList<std::shared_ptr<Common::LineItemAdjustmentDto>>());
    EXPECT_TRUE(fetches.empty()) << "no rewards";
    DomainEvents::Raise(awards);
    ASSERT_EQ(fetches.size(), 1u);
    Answer({{"Paws.VanityDice", 1}});
    Step();
    EXPECT_EQ(vanity->Updates, 1);
    EXPECT_EQ(vanity->DieEquips, 1) << "the classic die was equipped";
    EXPECT_EQ(vanity->FrameEquips, 0);
}

// At most one vanity refresh runs: a new one stops the one in progress, whose
// finishing action never runs.
TEST_F(InventoryManagerTest, OneVanityRefreshAtATime) {
    auto screen = std::make_shared<Screen>();
    CommonServiceFactory::Register<Zidavo::Client::IVanityFrameCollectionScreen>(screen);
    social->Connected = true;
    Start();
    Answer({});
    auto rewards = RecordModel::MakeList<std::shared_ptr<Common::LineItemAdjustmentDto>>(
        {std::make_shared<Common::LineItemAdjustmentDto>()});
    manager->HandleFacebookConnectIncentivizes(rewards);
    Answer({});
    Step(3);
    EXPECT_EQ(screen->Restarts, 1);
    EXPECT_EQ(vanity->DieEquips, 0) << "waits while the screen refreshes";
    // This fetch brings no equip action of its own. DieEquips could therefore rise only if the
    // first refresh, still waiting on the screen, were to continue after being replaced.
    manager->UpdateUserInventory();
    Answer({});
    EXPECT_EQ(screen->Restarts, 2);
    screen->Refreshing = false;
    Step(3);
    EXPECT_EQ(vanity->DieEquips, 0) << "the stopped refresh's action never ran";
    // One update for each of the two refreshes, so stopping the first did not undo the update it
    // had already made.
    EXPECT_EQ(vanity->Updates, 2);
}

TEST_F(InventoryManagerTest, TheInventoryCommandLogsGroupedQuantities) {
    Start();
    Answer({{"BonusRoll", 12345}, {"Stars", 7}});
    // Drops what the start and the answer logged, so the comparison covers the command's own
    // lines.
    log->Lines.clear();
    ASSERT_TRUE(Common::CommandRegistry::Instance().Execute("inventory"));
    EXPECT_EQ(log->Lines, (std::vector<std::string>{"BonusRoll: 12,345", "Stars: 7"}));
    // The sign stays in front and does not count as a digit when grouping: -1500 gives -1,500.
    EXPECT_EQ(InventoryManager::InventoryLine("ZizizevEdud", -1500), "ZizizevEdud: -1,500");
}

TEST_F(InventoryManagerTest, CreditChangesTheDeviceFirstAndAsksTheServer) {
    Start();
    Answer({{"BonusRoll", 1}});
    ASSERT_TRUE(Common::CommandRegistry::Instance().Execute("credit BonusRoll 5"));
    // 1 + 5 = 6 is visible while the adjust request is still held unanswered, so the device does
    // not wait for the server.
    EXPECT_EQ(InventoryService::Instance().Inventory()->GetQuantity("BonusRoll"), 6);
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches.front()->MethodName, "inventory/adjust");
    // A debit past 0 is refused on the device and sends nothing.
    fetches.clear();
    // 6 - 9 would be -3. The command still counts as executed, so the refusal shows only in the
    // unchanged quantity and the empty queue.
    ASSERT_TRUE(Common::CommandRegistry::Instance().Execute("credit BonusRoll -9"));
    EXPECT_TRUE(fetches.empty());
    EXPECT_EQ(InventoryService::Instance().Inventory()->GetQuantity("BonusRoll"), 6);
}

// The rows rule out the looser tests: "Scratcher" fails while "Scratchers" passes, so a prefix is
// not enough; "EmptyScratcher" fails, so neither is a suffix; "scratcherv2" fails, so case counts.
TEST(CommodityDefinitionsTest, IsScratcherIsExact) {
    const std::pair<const char*, bool> rows[] = {
        {"Scratcher.CommonScratcher", true}, {"Scratcher.SuperScratcher", true}, {"Scratcher.MegaScratcher", true},
        {"ScratcherV2", true},  {"Scratchers", true}, {"UnknownScratcher", true},
        {"scratcherv2", false}, {"Scratcher", false}, {"EmptyScratcher", false}, {"", false},
    };
    for (const auto& [key, expected] : rows) EXPECT_EQ(CommodityDefinitions::IsScratcher(key), expected) << key;
}

}  // namespace
