// The purchase road end to end: the purchase manager with the loopback
// platform store, the real request road and codec against the economy fake
// of the loopback server. Retries and time-outs run on the engine's fake
// clock; only the request road waits in real time. Every row checks the
// invariants: the server credited the purchase once or refused it, the
// platform store heard of it as confirmed only then, nothing is left in the
// journal, and the credited event was raised at most once.
#include "tests/services/NetTestSupport.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "accounts/AuthenticationEvents.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/logging/LogManager.h"
#include "tests/store/CapturedLog.h"
#include "engine/DurableFile.h"
#include "engine/World.h"
#include "gameplay/support/AlertEvent.h"
#include "platform/store/LoopbackPlatformStore.h"
#include "records/economy/PurchaseEvents.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "tests/services/TestLogCapture.h"
#include "devserver/AccountServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "tests/support/RecordingFileLayer.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "tests/support/LoopbackNetwork.h"

namespace {

using namespace ServicesTests;
using Dice::Testing::EconomyServerFake;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::InAppPurchaseManager;
using Zidavo::Client::LoopbackPlatformStore;
using Zidavo::Client::PlatformPurchaseFailure;
namespace Common = Duvevoze::Common;
using Fault = EconomyServerFake::PurchaseFault;

// Plays whole purchases between a real manager, a scripted platform store and a fake server, and
// checks what each side holds at the end. A purchase goes from Purchase to the store, is delivered
// and journalled, is sent to the server, and only after the reply is it announced, confirmed to
// the store and removed from the journal. Start and Stop imitate an app process: ledger, journal
// and server outlive it, while the world, the manager and the store object do not. Run drives the
// frames, and ExpectSettled compares all sides once a purchase is over.
std::shared_ptr<Common::StoreListingSkuDto> PurchaseLoopbackListing(const std::string& name, const std::string& sku, int cents) {
    auto listing = std::make_shared<Common::StoreListingSkuDto>();
    listing->Name = name;
    listing->IapSku = sku;
    listing->Debit = std::make_shared<Common::InventoryAdjustmentDto>();
    listing->Debit->Adjustments = RecordModel::MakeList<std::shared_ptr<Common::LineItemAdjustmentDto>>();
    auto line = std::make_shared<Common::LineItemAdjustmentDto>();
    line->SetCommodityKey(std::string("USP"));
    line->SetQuantity(cents);
    listing->Debit->Adjustments->push_back(line);
    return listing;
}

class PurchaseLoopbackTest : public LoopbackTest {
protected:
    // Declared before the economy fake, which takes it by reference; members are constructed in
    // order of declaration.
    Dice::Testing::AccountServerFake accounts{server};
    EconomyServerFake economy{server, accounts};
    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;
    std::shared_ptr<LoopbackPlatformStore> store;
    InAppPurchaseManager* manager = nullptr;
    // Names, products and prices match what SetUp gives the server, so an ordinary purchase of
    // either listing is accepted.
    std::shared_ptr<Common::StoreListingSkuDto> rolls = PurchaseLoopbackListing("Rolls50", "dice.rolls50", 499);
    std::shared_ptr<Common::StoreListingSkuDto> dice = PurchaseLoopbackListing("Dice10", "dice.diamonds10", 199);
    std::vector<Zidavo::Client::PurchaseCreditedEvent> credited;
    std::vector<Zidavo::Client::PurchaseAttemptedEvent> attempted;
    std::vector<std::string> alerts;
    // Rises when an operation gets under way and falls at its other status change, so 0 means that
    // each overlay opened was also closed.
    int overlaysOpen = 0;
    Duvevoze::Client::Services::DomainEventSubscription onCredited, onAttempted, onAlert, onOverlay;
    int userId = 0;
    std::string privateKey;  // empty: the build setting's
    // The device session as the purchase manager reads it; a process ends
    // with it closed, and a start opens it unless told not to.
    bool sessionOpen = true;

    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Register<Common::ISerializer>(
            std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        // The process id and the test name keep test processes running side by side out of each
        // other's journal and ledger.
        folder = std::filesystem::temp_directory_path() /
                 ("purchase-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        IOUtility::SetPaths(folder.string(), folder.string());
        int calls = 0;
        UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        userId = UserService::Instance().User()->Id;
        // The hook reads the member at each call, so Start, Stop and OpenSession change the answer
        // without installing it again.
        InAppPurchaseManager::SetSessionOpen([this] { return sessionOpen; });
        // Starting from 2 rather than 0 makes a credit of 50 show as 52, so an added credit can be
        // told from a replaced holding.
        economy.SetHolding(userId, "BonusRoll", 2);
        economy.AddStoreListing({"Rolls50", "dice.rolls50", 499, {{"BonusRoll", 50}}, std::nullopt});
        // The last field is the purchase limit; the test of final refusals adds this listing again
        // with 0 to go over it.
        economy.AddStoreListing({"Dice10", "dice.diamonds10", 199, {{"ZizizevEdud", 10}}, 1});
        onCredited = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::PurchaseCreditedEvent>(
            [this](const auto& e) { credited.push_back(e); });
        onAttempted = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::PurchaseAttemptedEvent>(
            [this](const auto& e) { attempted.push_back(e); });
        onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::AlertEvent>(
            [this](const auto& e) { alerts.push_back(e.Title + " / " + e.Message); });
        onOverlay = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::IndeterminateOperationChangedEvent>(
            [this](const auto& e) {
                overlaysOpen += e.Operation->CurrentStatus == Zidavo::Client::IndeterminateOperation::Status::Underway ? 1 : -1;
            });
    }
    void TearDown() override {
        // Ends the manager while the subscriptions still exist; they are dropped only afterwards,
        // and must be, as their callbacks capture this fixture.
        Stop();
        onCredited = {};
        onAttempted = {};
        onAlert = {};
        onOverlay = {};
        CommonServiceFactory::Unregister<InventoryService>();
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        InAppPurchaseManager::SetSignedInUser(nullptr);
        InAppPurchaseManager::SetSessionOpen(nullptr);
        // Purchase logging is a static switch that some tests turn on, so it is turned off for the
        // next one.
        InAppPurchaseManager::SetPurchaseLogging(false);
        LoopbackTest::TearDown();
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = true;
        std::filesystem::remove_all(folder);
    }

    // A start of the app over the same data folder. The platform store is
    // ready at once, so a journalled purchase is due before the session
    // opens unless `openSession` opens it first.
    void Start(bool initialize = true, bool openSession = true) {
        world = std::make_unique<Engine::World>();
        // The ledger file lets unconfirmed purchases survive a restart. Only the rolls have a
        // store price, so the dice show the price taken from their debit.
        store = std::make_shared<LoopbackPlatformStore>(folder / "ledger.json",
                                                        std::map<std::string, int32_t>{{"dice.rolls50", 499}}, privateKey);
        // Registered before the manager is created, so the manager finds this run's store and not
        // none.
        CommonServiceFactory::Register<Zidavo::Client::IPlatformStore>(store);
        manager = &world->CreateObject("Singletons").AddComponent<InAppPurchaseManager>();
        if (openSession) {
            OpenSession();
        } else {
            sessionOpen = false;
            NetworkService::DefaultHeaders = nullptr;
        }
        // Passing false lets a test choose the first set of listings itself, or change how the
        // store initialises beforehand.
        if (initialize) manager->Initialize({rolls, dice});
    }
    // The session open: the signed-in user's session on every request,
    // and the state announced as the authentication manager does.
    void OpenSession() {
        // The order matters: the session goes onto the requests and the flag is set before the
        // event is raised, because the event may lead to a journalled purchase being sent.
        NetworkService::BuildDefaultQueryParameters(UserService::Instance().User()->SecretKey);
        sessionOpen = true;
        Zidavo::Client::SessionStateChangedEvent open;
        open.State = Zidavo::Client::SessionState::Open;
        Duvevoze::Client::Services::DomainEvents::Raise(open);
    }
    // The process ends: nothing more is answered.
    void Stop() {
        // The manager is a component in the world and goes with it, so the bare pointer is cleared
        // right after.
        world.reset();
        manager = nullptr;
        CommonServiceFactory::Unregister<Zidavo::Client::IPlatformStore>();
        store.reset();
        // Work still queued for the ended run is drained before the network is started again on
        // the same server. The server keeps its credits and its list of requests, which is why
        // later counts include earlier runs.
        worker.Drain();
        Dice::Testing::StartLoopbackNetwork(server.BaseUrl(), worker);
        NetworkService::DefaultHeaders = nullptr;
        sessionOpen = false;
    }
    void Restart(bool initialize = true, bool openSession = true) {
        Stop();
        Start(initialize, openSession);
    }
    static constexpr float Frame = 0.05f;
    // Frames of 50 ms of game time each, while the request road
    // runs in real time; until `done` and an idle road, or about 15 s.
    bool Run(const std::function<bool()>& done = [] { return false; }, double gameSeconds = 1e9) {
        auto start = std::chrono::steady_clock::now();
        auto last = start;
        double stepped = 0;
        // Without a condition only game time ends the loop: Run({}, 2) steps 40 frames of 0.05 s.
        // With one, the road must be idle in the same pass, so a reply still under way is handled
        // before the test looks.
        while (!(done && done() && Idle()) && stepped < gameSeconds) {
            auto now = std::chrono::steady_clock::now();
            // Only this real-time limit gives false. Using up gameSeconds returns true, so that
            // result says nothing about `done`.
            if (now - start > std::chrono::seconds(15)) return false;
            worker.Update();
            // The request road gets real elapsed time and the world a fixed frame. Thirty game
            // seconds of retries and time-outs are thus 600 short passes, not half a minute of
            // waiting.
            NetworkService::Update(std::chrono::duration<float>(now - last).count());
            last = now;
            if (world) world->Step(Frame);
            stepped += Frame;
            // Gives the loopback server's side some real time between passes; without it the loop
            // would spin through game time before a reply could arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames as Run steps them, until `done` alone (requests may still be
    // under way), or about 15 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(15)) return false;
            // A limit of exactly one Frame means one step, so `done` is asked again after each
            // frame and the loop can stop in the middle of a request.
            Run({}, Frame);
        }
        return true;
    }
    std::string Routes() {
        std::string text;
        for (const auto& r : server.Requests()) text += " " + r.Route();
        return text;
    }
    int32_t Held(const std::string& key) {
        const auto inventory = InventoryService::Instance().Inventory();
        // -1 stands for no inventory at all, so it cannot be taken for a holding of 0.
        return inventory ? inventory->GetQuantity(key) : -1;
    }
    // The invariants of a settled purchase.
    void ExpectSettled(int credits) {
        // Both counts run for the whole test, so a loop passes its running total. A test that
        // clears `credited` between rows has to compare by itself instead.
        EXPECT_EQ(economy.CreditedPurchases(), credits);
        EXPECT_EQ(static_cast<int>(credited.size()), credits) << "the credited event is raised once per credit";
        EXPECT_TRUE(store->Unconfirmed().empty()) << "settled purchases are confirmed";
        EXPECT_TRUE(manager->Journal().empty());
        EXPECT_EQ(overlaysOpen, 0);
    }
};

TEST_F(PurchaseLoopbackTest, ASuccessIsCreditedByTheServerAndConfirmedAfterwards) {
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->GetLocalizedPrice(rolls), "$4.99");
    EXPECT_EQ(manager->GetLocalizedPrice(dice), "$1.99") << "no store price: the debit in dollars";
    manager->Purchase(rolls, "BonusRollStore");
    EXPECT_EQ(overlaysOpen, 1);
    // Checked before any frame runs: the store has answered within Purchase, but confirming has to
    // wait for the server. Confirming earlier would let the store forget a purchase that was never
    // credited.
    EXPECT_EQ(store->Unconfirmed().size(), 1u) << "answered pending until the server credits it";
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 52);
    // The server's own holding is checked above; this is the client's copy, which has to follow
    // from the reply: 2 + 50.
    EXPECT_EQ(Held("BonusRoll"), 52);
    ASSERT_EQ(attempted.size(), 1u);
    EXPECT_TRUE(attempted[0].Success);
    EXPECT_EQ(attempted[0].Context, "BonusRollStore");
    EXPECT_EQ(credited[0].StoreSkuId, "Rolls50");
    EXPECT_EQ(credited[0].ProductId, "dice.rolls50");
    EXPECT_EQ(credited[0].PriceInCents, 499);
    ASSERT_TRUE(credited[0].Adjustments);
    EXPECT_EQ(credited[0].Adjustments->Adjustments->at(0)->Quantity(), 50);
    EXPECT_TRUE(alerts.empty());
    // The platform transaction id travels with the request.
    const auto body = Dice::Testing::DecodeBody<Common::PurchaseRequest>(server.RequestsTo("store/purchase").at(0));
    ASSERT_TRUE(body && body->TransactionId);
    // rfind from position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(body->TransactionId->rfind("LB-", 0), 0u);
}

TEST_F(PurchaseLoopbackTest, AReplyWithoutAdjustmentsAnnouncesNoneButAppliesTheInventory) {
    // The listing's own credit is no word of the server's: it is not announced.
    rolls->Credit = std::make_shared<Common::InventoryAdjustmentDto>();
    rolls->Credit->Adjustments = RecordModel::MakeList<std::shared_ptr<Common::LineItemAdjustmentDto>>();
    auto line = std::make_shared<Common::LineItemAdjustmentDto>();
    line->SetCommodityKey(std::string("BonusRoll"));
    line->SetQuantity(50);
    rolls->Credit->Adjustments->push_back(line);
    // Despite the call's name this purchase succeeds: the server credits it and returns the
    // inventory, and only leaves the adjustments out of the reply.
    economy.FailNextPurchase(Fault::NoAdjustments);
    Start();
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
    EXPECT_FALSE(credited[0].Adjustments);
    EXPECT_EQ(credited[0].PriceInCents, 499);
    EXPECT_EQ(Held("BonusRoll"), 52) << "the returned inventory is still applied";
}

TEST_F(PurchaseLoopbackTest, PlatformFailuresAreToldAndNothingIsSent) {
    const std::pair<PlatformPurchaseFailure, const char*> rows[] = {
        {PlatformPurchaseFailure::PurchasingUnavailable, "purchasingunavailable"},
        {PlatformPurchaseFailure::ExistingPurchasePending, "existingpurchasepending"},
        {PlatformPurchaseFailure::ProductUnavailable, "productunavailable"},
        {PlatformPurchaseFailure::UserCancelled, "usercancelled"},
        {PlatformPurchaseFailure::PaymentDeclined, "paymentdeclined"},
        {PlatformPurchaseFailure::DuplicateTransaction, "duplicatetransaction"},
        {PlatformPurchaseFailure::Unknown, "unknown"},
    };
    Start();
    for (const auto& [reason, name] : rows) {
        attempted.clear();
        alerts.clear();
        // A script covers one purchase only, so each row sets its own.
        store->ScriptNext(LoopbackPlatformStore::Answer::Failure, reason);
        manager->Purchase(rolls, "BonusRollStore");
        // No frame has run since Purchase, so the attempt, the alert and the closing of the
        // overlay all happen within the call.
        ASSERT_EQ(attempted.size(), 1u) << name;
        EXPECT_FALSE(attempted[0].Success);
        EXPECT_EQ(attempted[0].Error, name);
        ASSERT_EQ(alerts.size(), 1u) << name;
        // The alert subscriber joins title and message with " / ", so the part before it is the
        // title. Only a cancellation by the player has its own.
        EXPECT_EQ(alerts[0].substr(0, alerts[0].find(" / ")),
                  reason == PlatformPurchaseFailure::UserCancelled ? "Purchase Cancelled" : "Sorry!");
        EXPECT_EQ(overlaysOpen, 0) << name;
    }
    EXPECT_TRUE(server.RequestsTo("store/purchase").empty());
    ExpectSettled(0);
}

TEST_F(PurchaseLoopbackTest, ServerTroubleIsRetriedUntilCreditedOnce) {
    const std::pair<const char*, std::vector<Fault>> rows[] = {
        {"500", {Fault::Status500}},
        {"503", {Fault::Status503}},
        {"stall", {Fault::Stall}},
        {"reply lost after crediting", {Fault::DropAfterCrediting}},
        {"three in a row", {Fault::Status503, Fault::Stall, Fault::Status500}},
    };
    Start();
    int credits = 0;
    for (const auto& [what, faults] : rows) {
        // Faults queue up and each send uses one. In the last row three sends fail and the fourth
        // is credited, still as one purchase.
        for (const Fault fault : faults) economy.FailNextPurchase(fault);
        manager->Purchase(rolls, "BonusRollStore");
        ASSERT_TRUE(Run([&] { return static_cast<int>(credited.size()) == credits + 1; })) << what << Routes();
        ++credits;
        ExpectSettled(credits);
        // The start value plus 50 per row, so 252 after the fifth. A retry credited twice, as
        // could happen when only the reply is lost, would show here.
        EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 2 + 50 * credits) << what;
        // Trouble that a retry can cure is kept from the player, even three times in a row.
        EXPECT_TRUE(alerts.empty()) << what << ": " << (alerts.empty() ? "" : alerts[0]);
    }
}

TEST_F(PurchaseLoopbackTest, FinalRefusalsAreConfirmedAndTold) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
        std::shared_ptr<Common::StoreListingSkuDto> listing;
    };
    auto mismatched = PurchaseLoopbackListing("Rolls50", "dice.diamonds10", 199);  // the name of one, the product of another
    const Row rows[] = {
        {"product differs from the name", [] {}, mismatched},
        {"over the limit", [&] { economy.AddStoreListing({"Dice10", "dice.diamonds10", 199, {{"ZizizevEdud", 10}}, 0}); },
         dice},
    };
    Start();
    for (const auto& row : rows) {
        alerts.clear();
        row.arrange();
        // Initialised again with this row's listing, so the manager connects the product with the
        // listing under test, including the mismatched one.
        manager->Initialize({row.listing});
        manager->Purchase(row.listing, "BonusRollStore");
        ASSERT_TRUE(Run([&] { return !alerts.empty(); })) << row.what;
        EXPECT_EQ(alerts[0].substr(0, 6), "Sorry!") << row.what;
        // Zero credits, yet the store's list and the journal must be empty: a final refusal
        // settles the purchase too, otherwise it would be delivered and sent again at later
        // starts.
        ExpectSettled(0);
    }
}

TEST_F(PurchaseLoopbackTest, AForgedReceiptIsRefused) {
    // Set before Start, which hands it to the platform store. The receipts are then made with a
    // key other than the build setting's, and the server does not accept them.
    privateKey = "0000000000000000000000000000000000000000000000000000000000000001";
    Start();
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_TRUE(Run([&] { return !alerts.empty(); }));
    ExpectSettled(0);
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 2);
}

TEST_F(PurchaseLoopbackTest, AKillBeforeTheReplyIsCreditedOnceAfterARestart) {
    Start();
    // The server credits and the reply is lost, so at the restart the two sides disagree: the
    // server has finished, the client still holds the purchase as open.
    economy.FailNextPurchase(Fault::DropAfterCrediting);
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_TRUE(Run([&] { return economy.CreditedPurchases() == 1; }));
    Restart();
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    // The purchase sent again after the restart is recognised by the server, so the credit count
    // stays 1 while the client finally gets its one event.
    ExpectSettled(1);
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 52);
    EXPECT_EQ(Held("BonusRoll"), 52);
}

// A full disk when the purchase is delivered: nothing ends, the player is
// told once and the purchase stays in the journal's memory; once there is
// room the retry writes the journal, owner-only.
TEST_F(PurchaseLoopbackTest, AFullDiskNeitherEndsNorLosesAPurchase) {
    const auto journalFile = folder / Zidavo::Client::PurchaseJournal::FileName;
    Start();
    {
        // The failing layer is in force only inside this block; leaving it is what gives the disk
        // room again.
        auto files = Dice::Testing::RecordingFileLayer::Install();
        files->SetFailure("write", ENOSPC);
        manager->Purchase(rolls, "BonusRollStore");  // paid and delivered at once; not sent yet
        const auto notice = Engine::TakeFailedWriteNotice();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->noSpace);
        EXPECT_EQ(notice->what, "your purchase");
        EXPECT_FALSE(Engine::TakeFailedWriteNotice()) << "told once";
        EXPECT_EQ(manager->Journal().size(), 1u) << "kept in memory";
        EXPECT_FALSE(std::filesystem::exists(journalFile));
        Engine::RetryFailedWrites();  // still full
        // A retry that fails must keep the write pending, or the successful retry below would have
        // nothing left to write.
        EXPECT_TRUE(Engine::HasFailedWrites());
    }
    // Room again: the retry writes the journal (and the store's ledger).
    Engine::RetryFailedWrites();
    EXPECT_FALSE(Engine::HasFailedWrites());
    ASSERT_TRUE(std::filesystem::exists(journalFile));
    // The mask drops the set-id and sticky bits; what remains must be exactly read and write for
    // the owner, since the journal holds receipts.
    EXPECT_EQ(std::filesystem::status(journalFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Once the disk has room again the purchase kept through the full disk is
// credited once in the same run: the retry writes the journal and the
// purchase goes to the server.
TEST_F(PurchaseLoopbackTest, APurchaseKeptThroughAFullDiskIsCreditedOnceWhenThereIsRoom) {
    Start();
    {
        auto files = Dice::Testing::RecordingFileLayer::Install();
        files->SetFailure("write", ENOSPC);
        manager->Purchase(rolls, "BonusRollStore");
        ASSERT_TRUE(Engine::HasFailedWrites());
    }
    Engine::RetryFailedWrites();
    ASSERT_FALSE(Engine::HasFailedWrites());
    // Still exactly one entry after the retry: writing the journal late neither drops the purchase
    // nor adds it a second time.
    ASSERT_EQ(manager->Journal().size(), 1u);
    // Waits for the event and for the empty journal, as seeing one does not prove the other.
    ASSERT_TRUE(Run([&] { return !credited.empty() && manager->Journal().empty(); })) << Routes();
    ExpectSettled(1);
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 52);
    EXPECT_EQ(Held("BonusRoll"), 52);
}

// A purchase left in the journal by an earlier run (its reply lost to a
// kill, or kept through a full disk and never sent) is due at the next start
// as soon as the platform store is ready, before the session is open: it
// waits for the open, then is credited once. Sent without the session, the
// server would refuse it for the session, and that refusal used to settle
// the paid purchase without a credit.
TEST_F(PurchaseLoopbackTest, AJournalledPurchaseWaitsAfterARestartForTheSessionAndIsCreditedOnce) {
    struct Row {
        const char* what;
        std::function<void()> firstRun;  // ends with the purchase journalled on disk
    };
    // The server's list of requests runs on across the rows, so the second row compares with the
    // count at its own start; its lambda reads this variable by reference.
    size_t sentBeforeRow = 0;
    const Row rows[] = {
        {"killed before the reply",
         [&] {
             Start();
             // All replies are lost, not just the next one; otherwise a retry could settle the
             // purchase before the process ends.
             economy.DropPurchaseReplies(true);  // credited, then every reply lost
             manager->Purchase(rolls, "BonusRollStore");
             // RunUntil and not Run, because Run would also wait for an idle road, and here the
             // process has to end with the purchase still open.
             ASSERT_TRUE(RunUntil([&] { return economy.CreditedPurchases() == 1; }));
             economy.DropPurchaseReplies(false);
         }},
        {"kept through a full disk, killed before it was sent",
         [&] {
             // Started with the session closed, so the purchase is paid for and delivered but has
             // no chance to be sent.
             Start(true, false);
             {
                 auto files = Dice::Testing::RecordingFileLayer::Install();
                 files->SetFailure("write", ENOSPC);
                 manager->Purchase(rolls, "BonusRollStore");
                 ASSERT_TRUE(Engine::TakeFailedWriteNotice());
             }
             Engine::RetryFailedWrites();
             ASSERT_FALSE(Engine::HasFailedWrites());
             Run({}, 2);
             EXPECT_EQ(server.RequestsTo("store/purchase").size(), sentBeforeRow) << "the session never opened";
         }},
    };
    const int heldBefore = economy.Holding(userId, "BonusRoll");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Taken before the first run, which in one row already credits the purchase and in the
        // other does not. Both must end at exactly one more.
        const int credits = economy.CreditedPurchases();
        credited.clear();
        alerts.clear();
        sentBeforeRow = server.RequestsTo("store/purchase").size();
        row.firstRun();
        // A failed assertion inside the lambda leaves only the lambda, so the test has to stop
        // here itself.
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(std::filesystem::exists(folder / Zidavo::Client::PurchaseJournal::FileName));
        // The first row has already sent the purchase at least once, so silence after the restart
        // is measured against this count and not against 0.
        const size_t sent = server.RequestsTo("store/purchase").size();
        Restart(true, false);
        overlaysOpen = 0;  // the busy overlay went with the ended process
        ASSERT_EQ(manager->Journal().size(), 1u) << "read back from the journal";
        // 600 frames, ample time for a purchase that ignored the closed session to be sent.
        Run({}, 30);
        EXPECT_EQ(server.RequestsTo("store/purchase").size(), sent) << "nothing goes before the session is open";
        EXPECT_EQ(manager->Journal().size(), 1u);
        EXPECT_EQ(store->Unconfirmed().size(), 1u);
        OpenSession();
        ASSERT_TRUE(Run([&] { return !credited.empty() && manager->Journal().empty(); })) << Routes();
        EXPECT_EQ(economy.CreditedPurchases(), credits + 1);
        EXPECT_EQ(credited.size(), 1u);
        EXPECT_TRUE(store->Unconfirmed().empty());
        EXPECT_TRUE(alerts.empty()) << alerts.front();
        EXPECT_EQ(overlaysOpen, 0);
        Stop();
    }
    // One credit of 50 for each of the two rows.
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), heldBefore + 50 * 2);
}

// The server refuses a purchase's session, not the purchase: no session on
// the request, or one the server has forgotten, while the client still
// counts its session as open. The purchase stays journalled and
// unconfirmed, no failure is told, and it is credited once the session is
// open again.
TEST_F(PurchaseLoopbackTest, ARefusalOfTheSessionKeepsThePurchaseForTheNextSession) {
    const std::pair<const char*, std::function<void()>> rows[] = {
        {"no session", [] { NetworkService::BuildDefaultQueryParameters(std::nullopt); }},
        {"a forgotten session", [] { NetworkService::BuildDefaultQueryParameters(std::string("forgotten-secret")); }},
    };
    Start();
    int credits = 0;
    for (const auto& [what, loseSession] : rows) {
        SCOPED_TRACE(what);
        // Changes only what the requests carry. `sessionOpen` stays true, so the manager sees no
        // reason to wait and does send the purchase.
        loseSession();
        const size_t sent = server.RequestsTo("store/purchase").size();
        manager->Purchase(rolls, "BonusRollStore");
        ASSERT_TRUE(Run([&] { return server.RequestsTo("store/purchase").size() > sent; }));
        // Twenty more frames after the refusal, so a late settling, alert or credit would be
        // caught by the checks below.
        Run({}, 1);
        EXPECT_TRUE(credited.size() == static_cast<size_t>(credits));
        EXPECT_EQ(economy.CreditedPurchases(), credits);
        EXPECT_EQ(manager->Journal().size(), 1u) << "not settled by a refusal of the session";
        EXPECT_EQ(store->Unconfirmed().size(), 1u) << "not confirmed to the platform store";
        EXPECT_TRUE(alerts.empty()) << alerts.front();
        // Puts a valid session back on the requests and announces it, which is what gets the kept
        // purchase sent again.
        OpenSession();
        ASSERT_TRUE(Run([&] { return static_cast<int>(credited.size()) == credits + 1 && manager->Journal().empty(); }))
            << Routes();
        ++credits;
        ExpectSettled(credits);
        EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 2 + 50 * credits);
        EXPECT_TRUE(alerts.empty()) << alerts.front();
    }
}

TEST_F(PurchaseLoopbackTest, AQuietDeliveryAtStartIsCreditedWithoutAlertsOrAttempt) {
    Start();
    store->DeliverUnrequested("dice.rolls50");
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
    EXPECT_TRUE(attempted.empty());
    // A quiet refusal stays quiet.
    economy.AddStoreListing({"Rolls50", "dice.other", 499, {{"BonusRoll", 50}}, std::nullopt});
    // The server now knows Rolls50 under another product, so it refuses this delivery for good.
    store->DeliverUnrequested("dice.rolls50");
    ASSERT_TRUE(Run([&] { return manager->Journal().empty(); }));
    EXPECT_TRUE(alerts.empty());
    // Still one credit in total, but the refused delivery is confirmed and out of the journal as
    // well.
    ExpectSettled(1);
}

TEST_F(PurchaseLoopbackTest, AProductUnknownUntilTheNextFillWaitsUnconfirmed) {
    Start(false);
    // The first fill lacks the rolls, so the delivery below names a product that no listing
    // explains yet.
    manager->Initialize({dice});
    store->DeliverUnrequested("dice.rolls50");
    Run({}, 2);
    EXPECT_TRUE(server.RequestsTo("store/purchase").empty());
    // It stays with the store: confirming it without knowing the listing would lose a paid
    // purchase. The second fill supplies the listing and the purchase goes on.
    EXPECT_EQ(store->Unconfirmed().size(), 1u);
    manager->Initialize({rolls, dice});
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
}

TEST_F(PurchaseLoopbackTest, ADuplicateDeliveryIsSentOnceAndCreditedOnce) {
    Start();
    economy.FailNextPurchase(Fault::Status500);
    manager->Purchase(rolls, "BonusRollStore");
    // Read before any frame, while the purchase is still unconfirmed; after the credit this list
    // is empty.
    const std::string transaction = store->Unconfirmed().at(0).TransactionId;
    store->DeliverAgain(transaction);
    store->DeliverAgain(transaction);
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
    // Three deliveries of one transaction make one journal entry. If each had been sent by itself
    // there would be more than these two requests.
    EXPECT_EQ(server.RequestsTo("store/purchase").size(), 2u) << "the failed send and one retry";
}

TEST_F(PurchaseLoopbackTest, AnotherUserSignedInHoldsThePurchaseForItsBuyer) {
    Start();
    // The first send has to fail, so that the purchase is still open when the user changes.
    economy.FailNextPurchase(Fault::Status500);
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_TRUE(Run([&] { return !server.RequestsTo("store/purchase").empty(); }));
    // Any id other than the buyer's will do; the journal entry remembers who paid.
    InAppPurchaseManager::SetSignedInUser([] { return std::optional<int32_t>(999999); });
    Run({}, 30);
    EXPECT_EQ(server.RequestsTo("store/purchase").size(), 1u) << "not sent while another user is signed in";
    EXPECT_EQ(manager->Journal().size(), 1u);
    InAppPurchaseManager::SetSignedInUser(nullptr);
    // Taking the hook away announces nothing, so the retry is asked for directly once the buyer
    // counts as signed in again.
    manager->RetryJournal();
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
}

TEST_F(PurchaseLoopbackTest, AReceiptCreditedToAnotherAccountIsSettledWithoutACredit) {
    Start();
    manager->Purchase(rolls, "BonusRollStore");
    // Copied now, because the receipt and signature leave the store's list when the purchase is
    // confirmed.
    const auto paid = store->Unconfirmed().at(0);
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    Stop();
    // The same receipt journalled for another account (a copied receipt).
    int calls = 0;
    UserService::Instance().Logout();
    UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    const int other = UserService::Instance().User()->Id;
    ASSERT_NE(other, userId);
    {
        // Scoped, so this journal object is gone before the app started below opens the same file.
        Zidavo::Client::PurchaseJournal journal(folder / Zidavo::Client::PurchaseJournal::FileName);
        journal.Put({paid.TransactionId, paid.ProductId, "Rolls50", paid.Receipt, paid.Signature, other, false});
    }
    credited.clear();
    alerts.clear();
    Start();
    ASSERT_TRUE(Run([&] { return manager->Journal().empty(); }));
    EXPECT_TRUE(credited.empty());
    // Confirmed although this account got nothing: the server has already dealt with the receipt,
    // so sending it again could never end differently.
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(economy.CreditedPurchases(), 1) << "credited once, to the buyer";
    EXPECT_TRUE(alerts.empty()) << "credited before: no failure to tell";
    EXPECT_EQ(economy.Holding(other, "BonusRoll"), 0);
}

TEST_F(PurchaseLoopbackTest, DeferredThenSettled) {
    Start();
    store->ScriptNext(LoopbackPlatformStore::Answer::Deferred);
    manager->Purchase(rolls, "BonusRollStore");
    // Five game seconds without an answer: nothing is sent, because nothing is paid yet, and the
    // overlay stays open for the player who is waiting.
    Run({}, 5);
    EXPECT_TRUE(server.RequestsTo("store/purchase").empty());
    EXPECT_EQ(overlaysOpen, 1);
    ASSERT_TRUE(store->SettleDeferred());
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
    EXPECT_EQ(attempted.size(), 1u) << "the awaited purchase, not a quiet one";
}

TEST_F(PurchaseLoopbackTest, NoStoreAnswerClosesTheOverlayAfterATimeOut) {
    Start();
    store->ScriptNext(LoopbackPlatformStore::Answer::Silent);
    manager->Purchase(rolls, "BonusRollStore");
    // One second short of the limit; the two seconds that follow go past it, so both sides of the
    // time-out are checked.
    Run({}, InAppPurchaseManager::StoreAnswerTimeoutSeconds - 1);
    EXPECT_EQ(overlaysOpen, 1);
    EXPECT_TRUE(alerts.empty());
    Run({}, 2);
    EXPECT_EQ(overlaysOpen, 0);
    ASSERT_EQ(alerts.size(), 1u);
    // The time-out ends only the waiting. The message says so, since the store may still complete
    // the purchase later.
    EXPECT_NE(alerts[0].find("credited as soon as the store completes it"), std::string::npos);
}

TEST_F(PurchaseLoopbackTest, AnUnreadableJournalStillCreditsOnceThroughTheStoresRedelivery) {
    Start();
    economy.FailNextPurchase(Fault::DropAfterCrediting);
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_TRUE(Run([&] { return economy.CreditedPurchases() == 1; }));
    Stop();
    // Written after Stop, so no running manager can replace it. The entry is lost, but the store's
    // ledger still lists the purchase as unconfirmed and delivers it again at the next start.
    std::ofstream(folder / Zidavo::Client::PurchaseJournal::FileName) << "{not json";
    Start();
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 52);
}

TEST_F(PurchaseLoopbackTest, StoreNotReadyAndSoftCurrencyListings) {
    Start(false);
    // Has to come before Initialize, which would otherwise find the store ready at once.
    store->SetInitialization(LoopbackPlatformStore::Initialization::Late);
    manager->Initialize({rolls});
    EXPECT_FALSE(manager->IsInitialized());
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_EQ(alerts.size(), 1u) << "the player hears the store is not ready";
    Run({}, InAppPurchaseManager::InitializationTimeoutSeconds + 1);
    // Disabled only after the time-out has passed; until then the store merely counts as not
    // initialized.
    EXPECT_TRUE(manager->IsPurchasingDisabled());
    store->FinishInitialization();
    EXPECT_FALSE(manager->IsPurchasingDisabled()) << "a late ready clears the time-out";
    // A listing with a debit but no platform product goes to the server's own
    // route, never to the platform store; the server knows no such listing, so
    // the player hears it failed once and the overlay closes.
    auto soft = PurchaseLoopbackListing("Dice40", "", 40);
    // The helper stores an empty product id; resetting it makes the product absent, which is the
    // case meant here.
    soft->IapSku.reset();
    alerts.clear();
    manager->Purchase(soft, "BonusRollStore");
    ASSERT_TRUE(Run([&] { return alerts.size() == 1u; }));
    EXPECT_EQ(server.RequestsTo("store/internal/purchase").size(), 1u);
    EXPECT_EQ(overlaysOpen, 0);
    EXPECT_TRUE(store->Unconfirmed().empty());
    // Neither product nor debit: nothing to buy it with, refused at once.
    auto nothing = PurchaseLoopbackListing("Nothing", "", 0);
    nothing->IapSku.reset();
    // A price of 0 would still leave a debit line behind, so the debit itself has to be removed.
    nothing->Debit.reset();
    alerts.clear();
    manager->Purchase(nothing, "BonusRollStore");
    EXPECT_EQ(alerts.size(), 1u);
    // Still the one request of the listing before: this refusal is made on the device, without
    // asking the server.
    EXPECT_EQ(server.RequestsTo("store/internal/purchase").size(), 1u);
}

TEST_F(PurchaseLoopbackTest, AStoreThatStopsSellingIsToldUntilItSellsAgain) {
    Start();
    ASSERT_FALSE(manager->IsPurchasingDisabled());
    // The device's store reports, once ready, that it cannot sell now.
    store->ReportUnavailable();
    // Initialized and disabled are separate states: a store can have answered and still refuse to
    // sell.
    EXPECT_TRUE(manager->IsPurchasingDisabled());
    EXPECT_TRUE(manager->IsInitialized()) << "the screens do not wait on a store that has answered";
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Sorry! / Purchasing is not enabled on your device right now. Please login with an account "
                         "that allows purchasing and try again.");
    EXPECT_TRUE(attempted.empty()) << "no attempt is made";
    EXPECT_EQ(overlaysOpen, 0);
    EXPECT_TRUE(store->Unconfirmed().empty()) << "nothing is asked of the store";
    // Ready again: the same purchase goes through.
    store->ReportAvailable();
    EXPECT_FALSE(manager->IsPurchasingDisabled());
    alerts.clear();
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    ExpectSettled(1);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PurchaseLoopbackTest, TwoFillsInitialiseOnceAndTestProductsAreSkipped) {
    Start(false);
    auto test = PurchaseLoopbackListing("Test", "dice.TEST.rolls", 99);
    manager->Initialize({rolls, test});
    manager->Initialize({rolls, dice, test});
    EXPECT_EQ(manager->GetLocalizedPrice(test), "$0.99") << "never registered, so no store price";
    // Success is scripted on purpose: even a store ready to say yes has nothing to sell for a
    // product that was never registered.
    store->ScriptNext(LoopbackPlatformStore::Answer::Success);
    manager->Purchase(test, "BonusRollStore");
    EXPECT_TRUE(store->Unconfirmed().empty()) << "the store does not know the product";
}

using StoreTests::CapturedLog;

TEST_F(PurchaseLoopbackTest, NoReceiptReachesTheLog) {
    // There are two logs to watch: this one captures the services' lines, the factory installed
    // below captures the client's.
    TestLogCapture servicesLog;
    auto log = std::make_shared<CapturedLog>();
    log->self = log;
    const auto oldFactory = Common::LogManager::Instance().Factory();
    Common::LogManager::Instance().SetFactory(log);
    Start();
    InAppPurchaseManager* m = manager;
    m->LogPurchasing();
    // One failure first, so the lines written about trouble and retries are searched too.
    economy.FailNextPurchase(Fault::Status503);
    manager->Purchase(rolls, "BonusRollStore");
    // The texts to search for are copied now, as the credit below removes the purchase from the
    // store's list.
    const auto purchase = store->Unconfirmed().at(0);
    ASSERT_TRUE(Run([&] { return !credited.empty(); }));
    Common::LogManager::Instance().SetFactory(oldFactory);
    log->self.reset();
    // Without this check an empty log would pass the search that follows.
    EXPECT_FALSE(log->Lines.empty());
    for (const auto& line : log->Lines) {
        EXPECT_EQ(line.find(purchase.Signature), std::string::npos) << line;
        EXPECT_EQ(line.find(purchase.Receipt), std::string::npos) << line;
    }
    EXPECT_FALSE(servicesLog.AnyContains(purchase.Signature));
    EXPECT_FALSE(servicesLog.AnyContains(purchase.Receipt));
}

// What the log says of a delivery the player is not waiting on, and of one
// whose store id is not the listing's product: the first is found by its
// product; the second closes the player's overlay, and with purchase logging
// on says so; both are credited all the same.
TEST_F(PurchaseLoopbackTest, TheLogTellsAQuietDeliveryAndAStoreIdThatIsNotTheListings) {
    auto log = std::make_shared<CapturedLog>();
    log->self = log;
    const auto oldFactory = Common::LogManager::Instance().Factory();
    Common::LogManager::Instance().SetFactory(log);
    // Counts lines, not occurrences, and matches part of a line, so the texts below may leave out
    // what follows them.
    const auto logged = [&log](const std::string& text) {
        return std::count_if(log->Lines.begin(), log->Lines.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    Start();
    store->DeliverUnrequested("dice.rolls50");
    ASSERT_TRUE(Run([&] { return credited.size() == 1; }));
    EXPECT_EQ(logged("No store listing is currently set to be purchased, so finding one..."), 1);

    // From here on the store reports the purchase under an id that differs from the listing's own
    // product id.
    store->SetStoreSpecificId("dice.rolls50", "com.store.rolls50");
    manager->Purchase(rolls, "BonusRollStore");
    ASSERT_TRUE(Run([&] { return credited.size() == 2; }));
    EXPECT_EQ(logged("You did not purchase / already purchased this sku: "), 0) << "only with purchase logging on";
    manager->LogPurchasing();
    manager->Purchase(rolls, "BonusRollStore");
    EXPECT_EQ(logged("You did not purchase / already purchased this sku: com.store.rolls50"), 1);
    // Read before any frame has run, so the overlay closes with the delivery and not with the
    // credit.
    EXPECT_FALSE(manager->IsOverlayOpen()) << "closed at the delivery";
    ASSERT_TRUE(Run([&] { return credited.size() == 3; }));
    // The count is still the one from the first delivery, so neither of the two purchases made by
    // the player added a line.
    EXPECT_EQ(logged("No store listing is currently set to be purchased"), 1) << "the awaited purchases are not quiet";
    Common::LogManager::Instance().SetFactory(oldFactory);
    log->self.reset();
    ExpectSettled(3);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

}  // namespace
