// The catalogue's download against the economy fake of the loopback server:
// the version and its cache file, retries, the hourly refresh, the
// variables in the query, the test hooks. Game time comes from the engine's
// fake clock; only the request road waits in real time.
#include "tests/services/NetTestSupport.h"

#include <filesystem>
#include <iostream>

#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/economy/PurchaseEvents.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/LocalStorage.h"
#include "store/catalogue/StorefrontsManager.h"
#include <mutex>
#include "devserver/AccountServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/MazeServerFake.h"

namespace {

using namespace ServicesTests;
using Dice::Testing::EconomyServerFake;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::StorefrontsManager;
namespace Common = Duvevoze::Common;
namespace fs = std::filesystem;

// The captured lines, and the game time of each retry warning (the line
// comes just before the wait).
class TimedLog final : public Common::ILoggerFactory, public Common::ILogger {
public:
    // The aliasing constructor of shared_ptr: the logger points at this object and shares the
    // ownership held in `self`. With `self` unset it would still point here but keep nothing
    // alive, so SetUp fills it before installing the factory.
    std::shared_ptr<Common::ILogger> GetLogger(std::string_view) override { return {self, this}; }
    bool IsEnabled(Common::LogLevel) const override { return true; }
    void Log(Common::LogLevel, std::string_view message) override {
        // One lock covers both lists, so that lines logged from several threads at once do not
        // corrupt them.
        std::lock_guard lock(_lock);
        Lines.emplace_back(message);
        // A warning logged while no world exists is kept as a line but gets no time.
        if (message.starts_with("Failed to download storefronts") && Engine::World::Current())
            RetryWarnings.push_back(Engine::World::Current()->GetTime().Time());
    }
    // Owning itself makes a cycle, so the log can be freed only after TearDown resets this member.
    std::shared_ptr<void> self;
    std::vector<std::string> Lines;
    std::vector<double> RetryWarnings;

private:
    std::mutex _lock;
};

// Runs a real StorefrontsManager in an engine world and lets its requests travel to the fakes.
// SetUp prepares the services and a user but no world, so a test can set `ready`, the variables or
// the server's failures before Start creates the manager. Afterwards Run moves game time and the
// road together, while Wait moves game time alone.
class StorefrontCatalogueTest : public LoopbackTest {
protected:
    // `economy` is constructed with `accounts`, so the order of declaration matters: members are
    // built top down and destroyed bottom up.
    Dice::Testing::AccountServerFake accounts{server};
    EconomyServerFake economy{server, accounts};
    fs::path folder;
    // Taken while the fixture is constructed, before SetUp points IOUtility at the test's folder,
    // so that TearDown can restore both.
    std::string previousData = IOUtility::PersistentDataPath(), previousTemp = IOUtility::TemporaryCachePath();
    std::unique_ptr<Engine::World> world;
    StorefrontsManager* manager = nullptr;
    bool ready = true;
    std::vector<double> queuedAt;  // game time of each "store" request
    int announced = 0;
    Engine::Subscription onChanged;
    std::shared_ptr<TimedLog> log = std::make_shared<TimedLog>();
    std::shared_ptr<Common::ILoggerFactory> previousLog;
    std::function<void()> deliverVariables;  // the variables' delivery the catalogue hooked

    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        NetworkService::DefaultHeaders = nullptr;
        auto serializer = std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>());
        CommonServiceFactory::Register<Common::ISerializer>(serializer);
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        // Process id and test name together give each test its own folder. Leftovers of an earlier
        // run with the same id are removed first, since a cached catalogue would change what the
        // first request asks.
        folder = fs::temp_directory_path() / ("catalogue-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The paths are set before LocalStorage::Initialize, so they already name the test's
        // folder when the storage starts.
        IOUtility::SetPaths(folder.string(), folder.string());
        LocalStorage::IsFilePersistenceEnabled = true;
        LocalStorage::Initialize(worker, serializer);
        int calls = 0;
        UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
        // Later tests read the user's id, so SetUp waits for the answer. `calls` is a local, and
        // the callback that writes it has run by the time SetUp goes on.
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        economy.UseDeveloperDefaults();
        log->self = log;
        previousLog = Common::LogManager::Instance().Factory();
        Common::LogManager::Instance().SetFactory(log);
        // The hooks are static and capture this fixture, so TearDown has to clear them. `ready` is
        // read at each ask, which lets a test hold the catalogue back and release it later.
        StorefrontsManager::SetReadyToPlayTest([this] { return ready; });
        StorefrontsManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> request) {
            // Noted before the request is passed on, so this is the game time at which the
            // catalogue queued it. Requests that tests queue on NetworkService directly do not
            // show up in this list.
            queuedAt.push_back(world->GetTime().Time());
            NetworkService::QueueNetworkRequest(std::move(request));
        });
    }
    void TearDown() override {
        // The subscription ends before the manager it listens to is destroyed, and the manager
        // goes before its static hooks are cleared.
        onChanged = {};
        world.reset();
        StorefrontsManager::SetReadyToPlayTest(nullptr);
        StorefrontsManager::SetRequestQueue(nullptr);
        StorefrontsManager::SetVariableSource(nullptr);
        StorefrontsManager::SetVariablesLoadedHook(nullptr);
        Common::LogManager::Instance().SetFactory(previousLog);
        if (HasFailure())
            for (const auto& line : log->Lines) std::cout << "  log: " << line << "\n";
        log->self.reset();
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        LoopbackTest::TearDown();
        LocalStorage::ResetForTests();
        IOUtility::SetPaths(previousData, previousTemp);
        fs::remove_all(folder);
    }
    // The experiments' variables the catalogue asks for, read from
    // `variables` as they stand at each ask; the returned listener delivers
    // them once the catalogue has hooked it.
    std::function<void()>& ServeVariables(const std::map<std::string, std::string>& variables) {
        // Only a reference is captured: the caller's map has to outlive the catalogue's asks, and
        // a change to it shows at the next ask without setting the source again.
        StorefrontsManager::SetVariableSource([&variables](const std::string& name) -> std::optional<std::string> {
            const auto found = variables.find(name);
            return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        // The listener is stored, not called, so `deliverVariables` stays empty until the
        // catalogue hooks it; the tests check it before calling.
        StorefrontsManager::SetVariablesLoadedHook(
            [this](std::function<void()> listener) { deliverVariables = std::move(listener); });
        return deliverVariables;
    }
    void Start() {
        world = std::make_unique<Engine::World>();
        // Set before the manager is added, so its preferences belong to the test's folder from the
        // start and vanish with it.
        world->GetPrefs().SetFolder(folder);
        manager = &world->CreateObject("Singletons").AddComponent<StorefrontsManager>();
        onChanged = manager->ListenOnPropertyChanged([this](const std::string& name) {
            // Other property names pass uncounted, so `announced` is the number of storefront
            // announcements alone.
            if (name == StorefrontsManager::StoreFrontProperty) ++announced;
        });
    }
    // Frames of `frame` game seconds while the road runs in real time, until
    // `done` with an idle road and no refresh running for ten frames in a row
    // (the worker's completions reach the main thread a frame later), or
    // about 20 s.
    bool Run(const std::function<bool()>& done, float frame = 0.05f) {
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        int quiet = 0;
        while (quiet < 10) {
            // `done` may already hold when a request has been counted but its answer is still
            // being applied or written to the cache file, hence the further conditions.
            const bool settled = done() && Idle() && !manager->IsUpdatingStoreListings() && !LocalStorage::IsWriting();
            // One unsettled frame starts the count again, so an idle moment between two requests
            // does not end the run.
            quiet = settled ? quiet + 1 : 0;
            const auto now = std::chrono::steady_clock::now();
            // The real-time limit turns a condition that never comes true into a false result
            // instead of an endless loop.
            if (now - start > std::chrono::seconds(20)) return false;
            worker.Update();
            // The network gets the real seconds since the last turn, the world gets `frame`. A
            // test can thus pass through long game-time waits quickly while request timing stays
            // real.
            NetworkService::Update(std::chrono::duration<float>(now - last).count());
            last = now;
            world->Step(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Game time only: nothing is asked of the road.
    void Wait(double seconds, float frame = 10.0f) {
        // The last step is not shortened: Wait(3600) takes 360 steps of 10 seconds, and Wait(1)
        // still takes one full step of 10.
        for (double t = 0; t < seconds; t += frame) world->Step(frame);
    }
    std::vector<Dice::Testing::RecordedRequest> StoreRequests() { return server.RequestsTo("store"); }
    std::string Routes() {
        std::string text;
        for (const auto& r : server.Requests()) text += " " + r.Route();
        return text;
    }
    std::size_t Listings(const std::string& storefront) { return manager->GetSkusForStorefront(storefront).size(); }
    int Lines(const std::string& start) {
        int n = 0;
        // With position 0, rfind can match only at the beginning, so this is a prefix test; the
        // bool adds 0 or 1.
        for (const auto& line : log->Lines) n += line.rfind(start, 0) == 0;
        return n;
    }
};

// The developer server's bonus-roll storefront: two plain listings, then
// one without adverts, one with diamonds on top, one on sale and the
// welcome offer a player buys once.
constexpr std::size_t DeveloperBonusRollListings = 6;

TEST_F(StorefrontCatalogueTest, AFirstLaunchAsksForEverythingAndKeepsTheVersionOnlyWithItsFile) {
    Start();
    EXPECT_EQ(manager->CurrentStoreVersion(), "none");
    EXPECT_EQ(manager->GetStorefrontMapping("BonusRollStore"), nullptr) << "empty until the first fill";
    // The server counts a request before its answer is applied on the client; waiting for the
    // version as well keeps the checks below from seeing a catalogue not yet filled.
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 1 && manager->CurrentStoreVersion() != "none"; }));
    EXPECT_EQ(StoreRequests().at(0).QueryValue("version"), "none");
    EXPECT_EQ(Listings("BonusRollStore"), DeveloperBonusRollListings);
    EXPECT_EQ(Listings("DiamondStore"), 1u);
    EXPECT_NE(manager->GetStorefrontMapping("DiamondStore"), nullptr);
    EXPECT_TRUE(fs::exists(StorefrontsManager::CachedStorefrontsFilename()));
    EXPECT_EQ(manager->CurrentStoreVersion(), "dev-store-1");
    EXPECT_EQ(announced, 1) << "the first success of a process is announced";
    ASSERT_TRUE(manager->SaleStoreListingByName("bonusrolls120")) << "the sale storefront, ignoring case";
    EXPECT_FALSE(manager->SaleStoreListingByName("BonusRolls50")) << "only in another storefront";
}

TEST_F(StorefrontCatalogueTest, AnUnchangedVersionIsFilledFromTheCacheFileAndHourlyRefreshesAskAgain) {
    Start();
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 1 && manager->CurrentStoreVersion() != "none"; }));
    // The server's catalogue changes under the same version: what the client
    // shows next can only come from its file.
    economy.SetStorefronts({{"BonusRollStore", {"BonusRolls50"}}}, "dev-store-1");
    // These 360 steps make the hourly refresh due; the Run that follows moves the request along
    // the road.
    Wait(3600);
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 2; }));
    EXPECT_EQ(StoreRequests().at(1).QueryValue("version"), "dev-store-1");
    // The server now holds a single listing for this storefront, so finding six proves that the
    // cache file was used.
    EXPECT_EQ(Listings("BonusRollStore"), DeveloperBonusRollListings);
    EXPECT_EQ(Listings("DiamondStore"), 1u);
    // One request at launch and one for the hour: with the file readable, no further request for
    // the full catalogue was queued.
    EXPECT_EQ(queuedAt.size(), 2u);

    // A new version: the new storefronts, the old listings still found by name.
    economy.SetStorefronts({{"BonusRollStore", {"BonusRolls50"}}}, "dev-store-2");
    Wait(3600);
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 3 && manager->CurrentStoreVersion() == "dev-store-2"; }));
    EXPECT_EQ(Listings("BonusRollStore"), 1u);
    EXPECT_EQ(Listings("DiamondStore"), 0u);
    EXPECT_TRUE(manager->GetListing("Diamonds10")) << "a removed listing is still found";
    EXPECT_EQ(manager->CurrentStoreVersion(), "dev-store-2");
    // The first fill and the new version count one each; the refresh that found the same version
    // announced nothing.
    EXPECT_EQ(announced, 2);
}

TEST_F(StorefrontCatalogueTest, AMissingCacheFileAsksForTheFullCatalogueAgain) {
    Start();
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 1 && manager->CurrentStoreVersion() != "none"; }));
    fs::remove(StorefrontsManager::CachedStorefrontsFilename());
    manager->RefreshStoreListings();
    // Three requests in all: the one at launch, the refresh with the known version, and the repeat
    // with "none" once the file turns out to be gone.
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 3 && manager->CurrentStoreVersion() == "dev-store-1"; }));
    EXPECT_EQ(StoreRequests().at(1).QueryValue("version"), "dev-store-1");
    EXPECT_EQ(StoreRequests().at(2).QueryValue("version"), "none") << "the preference went with the file";
    EXPECT_EQ(Lines("Failed to load cached store data from ["), 1);
    EXPECT_EQ(Listings("BonusRollStore"), DeveloperBonusRollListings);
    EXPECT_TRUE(fs::exists(StorefrontsManager::CachedStorefrontsFilename()));
}

TEST_F(StorefrontCatalogueTest, FailuresRetryWithADoublingWaitUpToAMinuteAndLogTheErrorOnce) {
    // Eight failures lined up in advance make the ninth request the first to succeed.
    for (int i = 0; i < 8; ++i) economy.FailNext("store", 1);
    Start();
    // The waits add up to 183 game seconds, which is 732 frames of 0.25. The default frame of 0.05
    // would need 3660 and use up much more of Run's real-time limit.
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 9; }, 0.25f));
    ASSERT_EQ(queuedAt.size(), 9u);
    ASSERT_EQ(log->RetryWarnings.size(), 8u);
    const double waits[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (std::size_t i = 0; i < 8; ++i) {
        // Warning i comes just before the wait that ends with request i + 1, so the time the
        // failed request spent on the road is left out. For i = 6 the expected wait is 60, where
        // doubling 32 would have given 64.
        const double gap = queuedAt[i + 1] - log->RetryWarnings[i];
        EXPECT_GE(gap, waits[i]) << "retry " << i + 1;
        // Half a second is two frames of 0.25, the room left for a wait that ends, and a request
        // that is queued, on frame boundaries.
        EXPECT_LE(gap, waits[i] + 0.5) << "retry " << i + 1;
    }
    EXPECT_EQ(Lines("Error getting stores data, will retry: "), 1) << "the error is logged once a process";
    EXPECT_EQ(Lines("Failed to download storefronts, will retry..."), 8);
    EXPECT_EQ(StoreRequests().at(8).QueryValue("version"), "none");
    EXPECT_EQ(Listings("BonusRollStore"), DeveloperBonusRollListings);
}

TEST_F(StorefrontCatalogueTest, AFailedAnswerAsksForTheFullCatalogueNext) {
    Start();
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 1 && manager->CurrentStoreVersion() == "dev-store-1"; }));
    economy.FailNext("store", 1);
    manager->RefreshStoreListings();
    // Settled once the retry is in and its answer applied (the retry asks
    // for the full catalogue, so the version reads "none" until then).
    ASSERT_TRUE(Run([&] { return StoreRequests().size() >= 3 && manager->CurrentStoreVersion() == "dev-store-1"; }));
    // The exact count is checked after the wait, because `>= 3` alone would let a fourth request
    // pass.
    ASSERT_EQ(StoreRequests().size(), 3u);
    EXPECT_EQ(StoreRequests().at(1).QueryValue("version"), "dev-store-1");
    EXPECT_EQ(Lines("Failed to get store data - will request again..."), 1);
    EXPECT_EQ(StoreRequests().at(2).QueryValue("version"), "none") << "not the version of the failed answer";
    EXPECT_EQ(manager->CurrentStoreVersion(), "dev-store-1");
    EXPECT_EQ(Listings("BonusRollStore"), DeveloperBonusRollListings);
}

TEST_F(StorefrontCatalogueTest, NothingIsAskedBeforeThePlayerIsReadyAndARefreshDuringARefreshIsDropped) {
    ready = false;
    Start();
    Wait(60);
    EXPECT_TRUE(StoreRequests().empty());
    ready = true;
    // One frame is enough for the waiting catalogue to see `ready` and begin its refresh, so the
    // two calls below fall into a refresh that is certainly running.
    world->Step(0.05f);
    ASSERT_TRUE(manager->IsUpdatingStoreListings());
    manager->RefreshStoreListings();
    manager->RefreshStoreListings();
    ASSERT_TRUE(Run([&] { return !StoreRequests().empty(); }));
    // Run ends only after ten settled frames, so a request caused by either of the dropped calls
    // would have shown up here.
    EXPECT_EQ(StoreRequests().size(), 1u);

    // A credited purchase counts and refreshes.
    Zidavo::Client::PurchaseCreditedEvent credited;
    credited.StoreSkuId = "BonusRolls50";
    // Raised directly, without a purchase: the event alone makes the catalogue count the listing
    // and ask the server again.
    Duvevoze::Client::Services::DomainEvents::Raise(credited);
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 2; }));
    EXPECT_EQ(manager->Purchases().GetNumPurchased("BonusRolls50"), 1);
}

TEST_F(StorefrontCatalogueTest, TheVariablesTravelEscapedAndEachLaterDeliveryRefreshes) {
    // The characters &, =, % and / have meanings of their own in a URL. Unescaped,
    // "Winter&Sale=50%" would break off after "Winter" and start a second parameter named Sale.
    std::map<std::string, std::string> variables{{"StorefrontMapping", "Winter&Sale=50%"},
                                                 {"ScheduledStoreFronts", "big deal/2"}};
    std::function<void()>& deliver = ServeVariables(variables);
    Start();
    Wait(30);
    EXPECT_TRUE(StoreRequests().empty()) << "the variables were not delivered yet";
    ASSERT_TRUE(deliver);
    deliver();
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 1; }));
    const auto request = StoreRequests().at(0);
    EXPECT_EQ(request.QueryValue("StoreFrontMappingOverrides"), "Winter&Sale=50%");
    EXPECT_EQ(request.QueryValue("TargetedScheduledStoreFronts"), "big deal/2");
    EXPECT_EQ(request.QueryValue("version"), "none");

    // The source reads this map through a reference, so the erased variable is missing from the
    // next request.
    variables.erase("ScheduledStoreFronts");
    deliver();
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 2; }));
    EXPECT_FALSE(StoreRequests().at(1).QueryValue("TargetedScheduledStoreFronts"));
}

// What the variables steer on the server: the mapping's storefronts replace
// the regular ones of their names, the scheduled storefront comes with its
// window, and a name the server does not know serves the regular catalogue,
// asked for in full as another version.
TEST_F(StorefrontCatalogueTest, TheServerServesTheMappingAndTheScheduledStorefrontTheVariablesName) {
    std::map<std::string, std::string> variables{{"StorefrontMapping", "WinterSale"},
                                                 {"ScheduledStoreFronts", "WeekendRolls"}};
    std::function<void()>& deliver = ServeVariables(variables);
    Start();
    world->Step(0.05f);  // the catalogue starts listening on its first frame
    ASSERT_TRUE(deliver);
    deliver();
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 1 && manager->CurrentStoreVersion() != "none"; }));
    // Keeps the order in which the manager returns the listings, so the comparisons below check
    // the order as well; a listing without a name shows as "?".
    auto names = [&](const std::string& storefront) {
        std::vector<std::string> out;
        for (const auto& listing : manager->GetSkusForStorefront(storefront)) out.push_back(listing->Name.value_or("?"));
        return out;
    };
    EXPECT_EQ(names("BonusRollStore"), (std::vector<std::string>{"BonusRolls150Sale", "BonusRolls500NoAds"}));
    EXPECT_EQ(Listings("DiamondStore"), 1u) << "a storefront the mapping does not name stays";
    EXPECT_EQ(names("StoreBanner"), (std::vector<std::string>{"BonusRolls150Sale"}));
    const auto banner = manager->GetStorefrontMapping("StoreBanner");
    ASSERT_TRUE(banner);
    ASSERT_TRUE(banner->StartDate && banner->EndDate);
    // The window is held against the real UTC time, not against the world's game time.
    EXPECT_LT(*banner->StartDate, Common::DateTime::UtcNow());
    EXPECT_GT(*banner->EndDate, Common::DateTime::UtcNow());
    // The version differs with the variables too. It is kept here because the next request must
    // carry it, telling the server which catalogue the client holds.
    const std::string chosen = manager->CurrentStoreVersion();
    EXPECT_NE(chosen, "dev-store-1");

    // Assigning the whole map also drops ScheduledStoreFronts, so the banner's window is expected
    // to go together with the mapping.
    variables = {{"StorefrontMapping", "NoSuchMapping"}};
    deliver();
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 2 && manager->CurrentStoreVersion() == "dev-store-1"; }));
    EXPECT_EQ(StoreRequests().at(1).QueryValue("version"), chosen);
    EXPECT_EQ(Listings("BonusRollStore"), DeveloperBonusRollListings);
    // The banner's mapping itself must still be there, only without a start date.
    EXPECT_FALSE(manager->GetStorefrontMapping("StoreBanner")->StartDate);
}

// The three remote variables are defined, with their defaults, when the
// catalogue starts: the experiments service delivers only defined ones.
TEST_F(StorefrontCatalogueTest, TheThreeRemoteVariablesAreDefinedWithTheirDefaults) {
    std::vector<std::pair<std::string, std::string>> defined;
    // Set before Start, because the definitions are made while the catalogue starts. `defined`
    // keeps their order, which the comparison checks too.
    StorefrontsManager::SetVariableDefiner(
        [&](const std::string& name, const std::string& defaultValue) { defined.emplace_back(name, defaultValue); });
    Start();
    Wait(1);
    // TearDown does not clear this hook, and the lambda refers to the local `defined`, so it has
    // to go before the test returns.
    StorefrontsManager::SetVariableDefiner(nullptr);
    EXPECT_EQ(defined, (std::vector<std::pair<std::string, std::string>>{
                           {"StorefrontMapping", ""}, {"ScheduledStoreFronts", ""}, {"StorefrontDisplay", "list_v1"}}));
}

TEST_F(StorefrontCatalogueTest, AnOverrideReplacesAStorefrontAndEndsEveryLaterRefresh) {
    Start();
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 1; }));
    // Counting from here keeps the check independent of how many announcements the first fill
    // made.
    const int before = announced;
    auto only = manager->GetListing("Diamonds10");
    Zidavo::Client::StoreListings listings;
    listings.push_back(only);
    manager->OverrideListingsForStorefront("BonusRollStore", listings);
    EXPECT_EQ(announced, before + 1);
    const std::string version = manager->CurrentStoreVersion();
    // The override gives the catalogue a version of its own, 32 lowercase hexadecimal characters,
    // in place of the server's.
    EXPECT_EQ(version.size(), 32u);
    EXPECT_EQ(version.find_first_not_of("0123456789abcdef"), std::string::npos);
    manager->RefreshStoreListings();
    Wait(3600);
    // Neither the explicit refresh nor the hourly one may send anything; these ten settled frames
    // give a wrongly queued request time to reach the server before the count is checked.
    ASSERT_TRUE(Run([] { return true; }));
    EXPECT_EQ(StoreRequests().size(), 1u);
    ASSERT_EQ(Listings("BonusRollStore"), 1u);
    // Pointers are compared: the storefront hands back the very listing object it was given, not a
    // copy.
    EXPECT_EQ(manager->GetSkusForStorefront("BonusRollStore")[0], only);

    manager->Purchases().IncrementListingPurchased(std::string("Diamonds10"));
    bool purged = false;
    // The lambda captures nothing and takes its pointers as arguments: a coroutine copies its
    // parameters into its own frame, whereas captures would be lost with the temporary lambda once
    // this statement ends.
    manager->StartRoutine([](StorefrontsManager* m, bool* done) -> Engine::Routine {
        co_await m->PurgePurchaseCounts();
        *done = true;
    }(manager, &purged));
    ASSERT_TRUE(Run([&] { return purged; }));
    EXPECT_EQ(manager->Purchases().GetNumPurchased("Diamonds10"), 0);
}

}  // namespace

namespace {

class RunningMaze final : public Zidavo::Client::IStoreMazeManager {
public:
    // The test assigns this between two openings of the store, so the same registered object
    // serves both cases.
    std::string Id;
    std::string MazeId() const override { return Id; }
    bool IsMazeCurrencyLoaded() const override { return true; }
};

// Opening the main store asks the server for the running maze's coins and
// announces the balance the reply carries; no maze, or one without an id,
// asks nothing.
TEST_F(StorefrontCatalogueTest, TheMainStoreAsksForTheMazeCoinsOfARunningMaze) {
    Start();
    // The launch refresh is finished before the server's handler is replaced, so it does not mix
    // with the requests under test.
    ASSERT_TRUE(Run([&] { return StoreRequests().size() == 1; }));
    int balances = 0;
    // Stays at -1 if no event comes, so a missing balance is not mistaken for a balance of zero.
    int32_t coins = -1;
    auto onBalance = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::CurrencyBalanceChangedEvent>(
        [&](const auto& e) {
            ++balances;
            coins = e.CoinsBalance;
        });
    // The maze's own fake answers its routes, the economy the rest.
    Dice::Testing::MazeServerFake mazes{accounts, economy};
    server.SetHandler([&](const Dice::Testing::RecordedRequest& request) {
        // An empty reply means that the maze fake does not answer this request, which then falls
        // through to the economy.
        if (auto reply = mazes.Handle(request)) return *reply;
        return economy.Handle(request);
    });
    // The store is opened three times: with no maze manager registered, with one that has no id
    // yet, and with one whose id is set. The single request counted below must come from the last.
    manager->ShowMainStorefront("BonusRollStore");
    auto maze = std::make_shared<RunningMaze>();
    CommonServiceFactory::Register<Zidavo::Client::IStoreMazeManager>(maze);
    manager->ShowMainStorefront("BonusRollStore");
    maze->Id = Dice::Testing::MazeServerFake::MazeId;
    manager->ShowMainStorefront("BonusRollStore");
    ASSERT_TRUE(Run([&] { return balances > 0; }));
    CommonServiceFactory::Unregister<Zidavo::Client::IStoreMazeManager>();
    const auto asked = server.RequestsTo(std::string("me/maze-event/") + Dice::Testing::MazeServerFake::MazeId);
    EXPECT_EQ(asked.size(), 1u) << Routes();
    EXPECT_EQ(balances, 1);
    EXPECT_EQ(coins, Dice::Testing::MazeServerFake::StartingCoins);
    EXPECT_EQ(manager->GetContext(), "BonusRollStore");
}

}  // namespace

namespace {

// A listing paid with commodities is bought on the server: its debit is
// taken there, refused when short or over the listing's limit.
TEST_F(StorefrontCatalogueTest, ASoftCurrencyListingIsPaidOnTheServer) {
    Start();
    // Costs 50 diamonds, more than the 10 the player starts with, so the table below can show a
    // refusal for lack of funds.
    economy.AddStoreListing({"GoldenDie", "", 0, {{"Golden.VanityDice", 1}}, std::nullopt, {{"ZizizevEdud", 50}}});
    const int user = UserService::Instance().User()->Id;
    // Sends one purchase and waits for its answer; the result is the error code, or empty when the
    // server accepted.
    auto buy = [&](const std::string& listing) {
        std::optional<int> code;
        bool answered = false;
        auto request = CommonServiceFactory::GetService<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>()
                           .PurchaseInternal(listing, [&](const auto& error, const auto&) {
                               // Kept apart from `code`, because a success leaves `code` empty and
                               // could not be told from an answer still on its way.
                               answered = true;
                               if (error) code = error->ErrorCode;
                           });
        NetworkService::QueueNetworkRequest(request);
        EXPECT_TRUE(Run([&] { return answered; }));
        return code;
    };
    struct Row {
        const char* listing;
        std::optional<int> refusal;
        int diamonds, paws;
    };
    // The rows run in order against one account and build on each other: the first takes 5 of 10
    // diamonds and uses up the limit that the second one meets.
    const Row rows[] = {
        {"PawsDie", std::nullopt, 5, 1},  // 5 of the 10 diamonds
        {"PawsDie", 15030, 5, 1},         // a limit of one
        {"GoldenDie", 15011, 5, 1},       // 50 diamonds: short
        {"BonusRolls50", 15004, 5, 1},    // sold through the platform store only
    };
    for (const Row& row : rows) {
        EXPECT_EQ(buy(row.listing), row.refusal) << row.listing;
        // Checked after refusals as well, where the holdings must stay as the first row left them:
        // 5 diamonds and one die.
        EXPECT_EQ(economy.Holding(user, "ZizizevEdud"), row.diamonds) << row.listing;
        EXPECT_EQ(economy.Holding(user, "Paws.VanityDice"), row.paws) << row.listing;
    }
}

}  // namespace

namespace {

// The same transaction sent again gets the first reply and changes nothing,
// even past the listing's limit.
TEST_F(StorefrontCatalogueTest, ASoftCurrencyPurchaseIsTakenOncePerTransaction) {
    Start();
    const int user = UserService::Instance().User()->Id;
    // Builds the request by hand instead of through the factory, so that the transaction id can be
    // chosen, repeated or left out.
    auto send = [&](const std::optional<std::string>& transaction) {
        auto body = std::make_shared<Common::PurchaseRequest>();
        body->StoreListingName = "PawsDie";
        // The same marker fills both receipt fields, since a listing paid with commodities has no
        // platform receipt to send.
        body->StoreReceiptData = Common::PurchaseRequest::InternalPurchaseMarker;
        body->StoreReceiptSignature = Common::PurchaseRequest::InternalPurchaseMarker;
        body->TransactionId = transaction;
        Outcome outcome;
        NetworkService::QueueNetworkRequest(
            std::make_shared<NetworkRequest>("store/internal/purchase", Record(outcome), HttpMethod::Post, body));
        // `outcome` is a local that the callback fills in, so the answer has to be in before it is
        // read and goes out of scope.
        EXPECT_TRUE(Run([&] { return outcome.Calls == 1; }));
        return outcome.Error ? std::optional<int>(outcome.Error->ErrorCode) : std::nullopt;
    };
    EXPECT_EQ(send(std::string("T-1")), std::nullopt);
    EXPECT_EQ(send(std::string("T-1")), std::nullopt) << "the stored reply";
    // Ten diamonds less one price of 5: a second debit would have left 0, and a second credit
    // would have made two dice.
    EXPECT_EQ(economy.Holding(user, "ZizizevEdud"), 5);
    EXPECT_EQ(economy.Holding(user, "Paws.VanityDice"), 1);
    EXPECT_EQ(send(std::string("T-2")), 15030) << "a new transaction meets the limit";
    // Without an id there is no stored reply to match, so the purchase is judged anew and meets
    // the limit.
    EXPECT_EQ(send(std::nullopt), 15030);
}

}  // namespace
