// The inventory service against the economy fake over the loopback server:
// the real request road and codec, the requests as the server recorded them.
#include "tests/services/NetTestSupport.h"

#include <climits>
#include <cstdint>
#include <regex>

#include "core/registry/CommonServiceFactory.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/TestLogCapture.h"
#include "devserver/AccountServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/ProtoBytes.h"

namespace {

using namespace ServicesTests;
using Duvevoze::Common::CommonServiceFactory;
namespace Common = Duvevoze::Common;
using DiceDto = Duvevoze::Zidavo::Common::DiceCommodityDto;

// Each test starts with a logged-in user for whom the server holds 2 BonusRoll and 5 ZizizevEdud,
// while nothing has been fetched by the fixture. Tests change the server's side through economy,
// act through InventoryService, and compare Held, the device's count, with economy.Holding, the
// server's.
class InventoryLoopbackTest : public LoopbackTest {
protected:
    // Members are built in declaration order, so accounts has to stay above economy, which takes a
    // reference to it.
    Dice::Testing::AccountServerFake accounts{server};
    Dice::Testing::EconomyServerFake economy{server, accounts};
    // The id the account fake gave at login. The economy fake's holdings and rewards are keyed by
    // it.
    int userId = 0;

    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        // DefaultHeaders is static and outlives a test, so a value set by an earlier test would
        // still be there.
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Register<Common::ISerializer>(
            std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        // A process-wide flag: off for the length of a test, and put back on in TearDown.
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        int calls = 0;
        // The callback counts an answer of either kind, error included. That is why the login is
        // asserted separately before the user's id is read.
        UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        ASSERT_TRUE(UserService::Instance().IsLoggedIn());
        userId = UserService::Instance().User()->Id;
        // Set on the server alone. The device learns of these counts when a test calls Fetch.
        economy.SetHolding(userId, "BonusRoll", 2);
        economy.SetHolding(userId, "ZizizevEdud", 5);
    }
    // The cache is flushed while file persistence is still off; the flag goes back on last.
    void TearDown() override {
        LoopbackTest::TearDown();
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = true;
    }

    InventoryService& Inventory() { return InventoryService::Instance(); }
    // -1 means that no inventory is loaded, which keeps it apart from 0, the count of a key that
    // the loaded inventory does not list.
    int32_t Held(const std::string& key) { return Inventory().Inventory() ? Inventory().Inventory()->GetQuantity(key) : -1; }

    // Queues `request` and waits for `done`, then for the road to be idle.
    bool Run(const std::shared_ptr<NetworkRequest>& request, const std::function<bool()>& done) {
        // A null request is accepted, because AdjustInventory returns null when it has nothing to
        // send. `done` must then come true without one.
        if (request) NetworkService::QueueNetworkRequest(request);
        // Waiting for idle as well lets a follow-up request, such as the correcting fetch after a
        // refusal, finish before the test reads the holdings.
        return Pump(done) && Pump([&] { return Idle(); });
    }
    // The fetch's error is ignored, so this shows that the fetch ended, not that it succeeded;
    // tests check Held for that. A failed ASSERT in here leaves this helper but does not stop the
    // calling test.
    void Fetch() {
        bool done = false;
        ASSERT_TRUE(Run(Inventory().UpdateInventory([&](const ErrorPtr&) { done = true; }, NetworkRequestPriority::High),
                        [&] { return done; }));
    }
    // A server adjustment with a completion, run to its end; its error.
    ErrorPtr Adjust(const std::string& key, int32_t quantity) {
        // Stays null when the adjustment succeeds.
        ErrorPtr error;
        bool done = false;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(Run(Inventory().AdjustInventory(
                            key, quantity,
                            [&](const ErrorPtr& e) {
                                error = e;
                                done = true;
                            },
                            nullptr, NetworkRequestPriority::High),
                        [&] { return done; }));
        return error;
    }
    // Decoded in the order the server recorded them. A retried request counts twice, and callers
    // check the pointers before reading through them.
    std::vector<std::shared_ptr<Common::CommodityCreditRequest>> Bodies() {
        std::vector<std::shared_ptr<Common::CommodityCreditRequest>> bodies;
        for (const auto& request : server.RequestsTo("inventory/adjust"))
            bodies.push_back(Dice::Testing::DecodeBody<Common::CommodityCreditRequest>(request));
        return bodies;
    }
};

TEST_F(InventoryLoopbackTest, AFetchBringsTheServersHoldings) {
    Fetch();
    EXPECT_EQ(Held("BonusRoll"), 2);
    EXPECT_EQ(Held("ZizizevEdud"), 5);
    // at(0) throws when no fetch was recorded, which fails the test instead of reading past the
    // end.
    EXPECT_EQ(server.RequestsTo("inventory/me/inventory").at(0).Method, "GET");
}

// Both calls return null for different reasons. Zero is complete at once and calls back; -3
// against the 2 held would leave -1, so the device refuses it before a request is built.
TEST_F(InventoryLoopbackTest, NothingIsSentForZeroOrARefusedDeviceFirstChange) {
    Fetch();
    int calls = 0;
    EXPECT_EQ(Inventory().AdjustInventory("BonusRoll", 0, [&](const ErrorPtr&) { ++calls; }, nullptr,
                                          NetworkRequestPriority::High),
              nullptr);
    EXPECT_EQ(Inventory().AdjustInventory("BonusRoll", -3, nullptr, nullptr, NetworkRequestPriority::High), nullptr);
    // A null return shows that the caller got no request. The wait gives one queued by other means
    // time to reach the server before its record is checked.
    PumpFor(0.2);
    // The one call comes from the zero adjustment; the refused debit was given no completion.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(server.RequestsTo("inventory/adjust").empty());
    EXPECT_EQ(Held("BonusRoll"), 2);
}

// The device goes first; the server refuses; the device follows the server.
TEST_F(InventoryLoopbackTest, ARefusedDeviceFirstChangeIsCorrectedByAFetch) {
    Fetch();
    // The device still shows 2, so it accepts the debit of 1 that the server can no longer cover.
    economy.SetHolding(userId, "BonusRoll", 0);  // spent elsewhere meanwhile
    // The request is built here but not sent until Run queues it, so the count of 1 checked below
    // cannot come from a reply.
    auto request = Inventory().AdjustInventory("BonusRoll", -1, nullptr, nullptr, NetworkRequestPriority::High);
    ASSERT_TRUE(request);
    EXPECT_EQ(Held("BonusRoll"), 1) << "changed on the device at once";
    // There is no completion to wait for, so the wait is for the second fetch: the first was Fetch
    // above, the second is the correction.
    ASSERT_TRUE(Run(request, [&] { return server.RequestsTo("inventory/me/inventory").size() == 2; }));
    EXPECT_EQ(Held("BonusRoll"), 0);
    EXPECT_EQ(economy.AppliedAdjustments(), 0);

    // Accepted: the reply's full list is applied, no fetch.
    economy.SetHolding(userId, "BonusRoll", 4);
    // The device is not told of these Stars. Reading 9 after a debit of ZizizevEdud therefore
    // shows that the reply's whole list was applied and not just the adjusted key.
    economy.SetHolding(userId, "Stars", 9);
    request = Inventory().AdjustInventory("ZizizevEdud", -2, nullptr, nullptr, NetworkRequestPriority::High);
    ASSERT_TRUE(Run(request, [&] { return Held("Stars") == 9; }));
    EXPECT_EQ(Held("ZizizevEdud"), 3);
    EXPECT_EQ(Held("BonusRoll"), 4);
    // Still the opening fetch and the one correction.
    EXPECT_EQ(server.RequestsTo("inventory/me/inventory").size(), 2u);
}

TEST_F(InventoryLoopbackTest, BodiesCarryMemosAndAFreshTransactionId) {
    Fetch();
    // A credit needs an issued reward behind it; without one the server answers 15030, as
    // CreditsOnlyAgainstIssuedRewards shows. The debit below needs none.
    economy.Reward(userId, "Stars", 3);
    std::vector<int> codes;
    // Success is recorded as 0, so the size of codes tells how many completions have run and the
    // values tell how they ended.
    auto record = [&](const ErrorPtr& e) { codes.push_back(e ? e->ErrorCode : 0); };
    // Each adjustment is run to its end before the next is built, which fixes the order of the
    // bodies: credit first, debit second.
    ASSERT_TRUE(Run(Inventory().AdjustInventory("Stars", 3, record, nullptr, NetworkRequestPriority::High),
                    [&] { return codes.size() == 1; }));
    ASSERT_TRUE(Run(Inventory().AdjustInventory("BonusRoll", -1, record, nullptr, NetworkRequestPriority::High),
                    [&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    // Checked before the fields are read, since a null body would crash the test.
    ASSERT_TRUE(bodies[0] && bodies[1]);
    // The memo follows the sign of the quantity: +3 is a bonus, -1 a use.
    EXPECT_EQ(bodies[0]->Memo, "In game bonus");
    EXPECT_EQ(bodies[1]->Memo, "In game use");
    EXPECT_EQ(bodies[0]->UserId, userId);
    const std::regex hex32("[0-9a-f]{32}");
    // regex_match has to cover the whole string, so the id is exactly 32 lowercase hex digits. An
    // absent id becomes an empty string and fails.
    EXPECT_TRUE(std::regex_match(bodies[0]->TransactionId.value_or(""), hex32));
    EXPECT_NE(bodies[0]->TransactionId, bodies[1]->TransactionId);
    EXPECT_EQ(Held("Stars"), 3);
    EXPECT_EQ(Held("BonusRoll"), 1);
}

// The server credited, but its reply was lost (503); the road sends the same
// body again and the server answers the first result: credited once.
TEST_F(InventoryLoopbackTest, ARetriedCreditIsCountedOnce) {
    Fetch();
    economy.Reward(userId, "BonusRoll", 5);
    economy.Reward(userId, "BonusRoll", 5);  // a second reward must not be spent by the retry
    // Armed after the opening fetch, so that the 503 meets the credit.
    economy.ApplyThenAnswerStatus(503);
    const ErrorPtr error = Adjust("BonusRoll", 5);
    EXPECT_EQ(error, nullptr);
    const auto sent = server.RequestsTo("inventory/adjust");
    ASSERT_EQ(sent.size(), 2u);
    // The transaction id is part of the body, so equal bodies mean that the retry carried the same
    // id.
    EXPECT_EQ(sent[0].Body, sent[1].Body);
    // 2 held and 5 credited once make 7. Counting the retry as well would give 12, which the
    // second reward would have allowed.
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 7);
    EXPECT_EQ(economy.AppliedAdjustments(), 1);
    EXPECT_EQ(Held("BonusRoll"), 7);
}

TEST_F(InventoryLoopbackTest, CreditsOnlyAgainstIssuedRewards) {
    Fetch();
    // No reward was issued in this test, so the credit of 5 has nothing to stand on and the
    // server's count stays at 2.
    const ErrorPtr error = Adjust("BonusRoll", 5);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode, 15030);
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 2);
    EXPECT_EQ(Held("BonusRoll"), 2) << "the reply's correcting fetch";
}

TEST_F(InventoryLoopbackTest, ABodyNamingAnotherUserIsRefused) {
    Fetch();
    // This changes the client's user object in place, after the login. The body then names userId
    // + 1 while the session is still that of userId.
    UserService::Instance().User()->Id = userId + 1;
    // Both users get a matching reward, so the refusal cannot be put down to a missing one.
    economy.Reward(userId, "BonusRoll", 1);
    economy.Reward(userId + 1, "BonusRoll", 1);
    const ErrorPtr error = Adjust("BonusRoll", 1);
    // Put back before the assertions, because a failing ASSERT leaves the test and the changed id
    // would stay in the shared user.
    UserService::Instance().User()->Id = userId;
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode, -4);
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 2);
    EXPECT_EQ(economy.Holding(userId + 1, "BonusRoll"), 0);
}

TEST_F(InventoryLoopbackTest, AnUnreadableReplyIsASerializationError) {
    Fetch();
    // Names the adjust route, so the correcting fetch that follows is answered normally.
    economy.AnswerNextUnreadable("inventory/adjust");
    TestLogCapture log;
    const ErrorPtr error = Adjust("BonusRoll", -1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode, -14);
    EXPECT_EQ(Held("BonusRoll"), 2) << "the correcting fetch brought the server's count";
}

// The inventory reply as the server writes it, with `count` as the bonus
// rolls' line: the wire form of one map entry {key, {1: count}}, the count a
// varint of its 64-bit two's complement (as a 64-bit writer sends it).
Dice::Testing::Bytes InventoryReplyHolding(std::uint64_t count) {
    Dice::Testing::ProtoWriter line;
    line.Varint(1, count);
    Dice::Testing::ProtoWriter entry;
    entry.String(1, "BonusRoll").Message(2, line);
    return Dice::Testing::DataEnvelope(Dice::Testing::ProtoWriter().Message(1, entry).Data());
}

// Counts no holding can be are refused with a warning, the last good
// inventory kept and the fetch reported failed; a good count still goes in.
TEST_F(InventoryLoopbackTest, ACountNoHoldingCanBeIsRefusedAndTheLastInventoryKept) {
    Fetch();
    ASSERT_EQ(Held("BonusRoll"), 2);
    // The hand-written reply reads as the server's: a count of 7 goes in.
    server.PushReply("inventory/me/inventory", Dice::Testing::ScriptedReply::Envelope(InventoryReplyHolding(7)));
    // The scripted reply answers this fetch in place of the fake's own, which would still say 2.
    Fetch();
    ASSERT_EQ(Held("BonusRoll"), 7);
    ASSERT_EQ(Held("ZizizevEdud"), 0) << "the reply held one line";
    // Brings the device back to 2, the count that each refused case below has to leave in place.
    server.PushReply("inventory/me/inventory", Dice::Testing::ScriptedReply::Envelope(InventoryReplyHolding(2)));
    Fetch();
    // A negative count reads and is refused by the inventory; one past the
    // 32 bits of the count fails the reply's read (never its low bits kept).
    const std::string negative = "Refused the server's inventory: BonusRoll (";
    const std::string pastRange = "past the range of its 32-bit integer";
    struct Case {
        const char* name;
        std::uint64_t wire;
        // A reference to one of the two strings above, not a copy. The check at the end of the
        // loop compares addresses to tell the two kinds of refusal apart.
        const std::string& logged;
    };
    // Negative counts are sign-extended to 64 bits, so -1 goes out as 64 one-bits. 2^31 is the
    // first count above INT32_MAX. 2^32 + 7 has 7 in its low 32 bits, so a read that cut it down
    // would show 7 here instead of 2.
    for (const Case& c : {Case{"minus one", static_cast<std::uint64_t>(std::int64_t{-1}), negative},
                          Case{"minus five", static_cast<std::uint64_t>(std::int64_t{-5}), negative},
                          Case{"the lowest 32-bit count", static_cast<std::uint64_t>(std::int64_t{INT32_MIN}), negative},
                          Case{"2^31", std::uint64_t{1} << 31, pastRange},
                          Case{"2^32 - 1", (std::uint64_t{1} << 32) - 1, pastRange},
                          Case{"2^32", std::uint64_t{1} << 32, pastRange},
                          Case{"2^32 + 7", (std::uint64_t{1} << 32) + 7, pastRange},
                          Case{"the highest 64-bit count", static_cast<std::uint64_t>(INT64_MAX), pastRange},
                          Case{"2^63", std::uint64_t{1} << 63, pastRange}}) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so its counts do not include the warnings of the case
        // before.
        TestLogCapture log;
        server.PushReply("inventory/me/inventory", Dice::Testing::ScriptedReply::Envelope(InventoryReplyHolding(c.wire)));
        ErrorPtr error;
        bool done = false;
        // Not Fetch, because the error is needed here.
        ASSERT_TRUE(Run(Inventory().UpdateInventory(
                            [&](const ErrorPtr& e) {
                                error = e;
                                done = true;
                            },
                            NetworkRequestPriority::High),
                        [&] { return done; }));
        EXPECT_TRUE(error) << "a refused reply is no success";
        EXPECT_EQ(Held("BonusRoll"), 2) << "the last good count";
        // A negative count must be warned of exactly once; for a count past the range one warning
        // or more will do.
        if (&c.logged == &negative) EXPECT_EQ(log.Count(Duvevoze::Client::Services::LogLevel::Warn, c.logged), 1u);
        else EXPECT_GE(log.Count(Duvevoze::Client::Services::LogLevel::Warn, c.logged), 1u);
    }
    // The highest count a holding can be goes in.
    server.PushReply("inventory/me/inventory", Dice::Testing::ScriptedReply::Envelope(InventoryReplyHolding(INT32_MAX)));
    Fetch();
    EXPECT_EQ(Held("BonusRoll"), INT32_MAX);
    // The device holds INT32_MAX at this point, so the 0 read below has to come from this reply.
    server.PushReply("inventory/me/inventory", Dice::Testing::ScriptedReply::Envelope(InventoryReplyHolding(0)));
    Fetch();
    EXPECT_EQ(Held("BonusRoll"), 0) << "none held is a count";
}

// A chain: every adjustment waits for the one before; the first error is
// reported; only the last reply refreshes the device.
TEST_F(InventoryLoopbackTest, AChainKeepsTheFirstErrorAndAppliesOnlyItsLastReply) {
    Fetch();
    // Covers the credit in the middle of the chain; the debits on either side need no reward.
    economy.Reward(userId, "Stars", 2);
    std::vector<int> codes;
    // The returned request is the last link. Queueing that one is enough to run the links before
    // it.
    auto last = Inventory().AdjustInventory({{"BonusRoll", -1}, {"Stars", 2}, {"ZizizevEdud", -1}},
                                            [&](const ErrorPtr& e) { codes.push_back(e ? e->ErrorCode : 0); });
    ASSERT_TRUE(last);
    ASSERT_TRUE(Run(last, [&] { return codes.size() == 1; }));
    // One completion answers for the whole chain, not one for each link.
    EXPECT_EQ(codes, (std::vector<int>{0}));
    EXPECT_EQ(Held("BonusRoll"), 1);
    EXPECT_EQ(Held("Stars"), 2);
    EXPECT_EQ(Held("ZizizevEdud"), 4);
    // The one fetch is the opening one: the counts above came from the last reply.
    EXPECT_EQ(server.RequestsTo("inventory/me/inventory").size(), 1u);

    // Emptied so that the wait for one code means the second chain's answer.
    codes.clear();
    // BonusRoll is down to 1, so the debit of 9 fails on the server with 15011, and that code is
    // what the caller gets.
    last = Inventory().AdjustInventory({{"BonusRoll", -9}, {"ZizizevEdud", -1}},
                                       [&](const ErrorPtr& e) { codes.push_back(e ? e->ErrorCode : 0); });
    ASSERT_TRUE(Run(last, [&] { return codes.size() == 1; }));
    EXPECT_EQ(codes, (std::vector<int>{15011}));
    // Compared with the server's own counts and not with fixed numbers: after a failed chain the
    // device has to agree with the server.
    EXPECT_EQ(Held("BonusRoll"), economy.Holding(userId, "BonusRoll"));
    EXPECT_EQ(Held("ZizizevEdud"), economy.Holding(userId, "ZizizevEdud"));
}

// A quantity of 0 in a list builds no link: the last other one answers the
// caller and refreshes the holdings, and each link is sent once.
TEST_F(InventoryLoopbackTest, AChainLeavesOutItsZeroQuantities) {
    Fetch();
    using Pairs = std::vector<std::pair<std::string, int32_t>>;
    // A zero at the end, then zeros on both sides of the one real link. Each pass debits 1, so
    // BonusRoll goes from 2 to 1 and then to 0.
    for (const Pairs& pairs : {Pairs{{"BonusRoll", -1}, {"Stars", 0}}, Pairs{{"Stars", 0}, {"BonusRoll", -1}, {"Stars", 0}}}) {
        // Taken anew in each pass, since both passes share one server and its record of requests.
        const std::size_t sent = Bodies().size();
        const int32_t held = Held("BonusRoll");
        std::vector<int> codes;
        auto last = Inventory().AdjustInventory(pairs, [&](const ErrorPtr& e) { codes.push_back(e ? e->ErrorCode : 0); });
        ASSERT_TRUE(last);
        EXPECT_TRUE(codes.empty()) << "no answer before the server's";
        ASSERT_TRUE(Run(last, [&] { return codes.size() == 1; }));
        EXPECT_EQ(codes, (std::vector<int>{0}));
        EXPECT_EQ(Bodies().size(), sent + 1) << "sent once";
        EXPECT_EQ(economy.Holding(userId, "BonusRoll"), held - 1);
        EXPECT_EQ(Held("BonusRoll"), held - 1) << "the reply refreshed the holdings";
    }
    std::vector<int> codes;
    // With nothing but zeros no request comes back, and the completion has run before the call
    // returns, so no pumping is needed.
    EXPECT_FALSE(Inventory().AdjustInventory(Pairs{{"Stars", 0}, {"BonusRoll", 0}},
                                             [&](const ErrorPtr& e) { codes.push_back(e ? e->ErrorCode : 0); }));
    EXPECT_EQ(codes, (std::vector<int>{0})) << "nothing to send: answered at once";
}

TEST_F(InventoryLoopbackTest, TheManifestIsFetchedByVersion) {
    // The third entry's category begins with the second's name, so a lookup that matched by prefix
    // would find two dice instead of one.
    economy.SetManifest({{"BonusRoll", "BonusRolls", "Bonus Roll", "Bonus Rolls"},
                         {"Paws.VanityDice", "VanityDice", "Paws", "Paws"},
                         {"Dots.VanityDice", "VanityDiceX", "Dots", "Dots"}},
                        "7");
    auto& commodities = CommodityService<DiceDto>::Instance();
    // Unlike the inventory's requests, nothing is queued here: UpdateCommodities sends its own,
    // and the helper waits for the completion.
    auto update = [&] {
        bool done = false;
        ErrorPtr error;
        commodities.UpdateCommodities(
            [&](const ErrorPtr& e) {
                error = e;
                done = true;
            },
            NetworkRequestPriority::High);
        EXPECT_TRUE(Pump([&] { return done; }));
        EXPECT_EQ(error, nullptr);
    };
    update();
    auto sent = server.RequestsTo("commodities/manifest");
    ASSERT_EQ(sent.size(), 1u);
    // The fallback text keeps a parameter that was not sent apart from one sent with no version in
    // it.
    EXPECT_EQ(sent[0].QueryValue("version").value_or("<absent>"), "") << "a fresh install names no version";
    auto manifest = commodities.CommodityManifest();
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->Count(), 3);
    EXPECT_EQ(manifest->GetCategoryKey("BonusRoll"), "BonusRolls");
    // An unknown key is not an error: the commodity is null and the category is nullopt.
    EXPECT_EQ(manifest->GetCommodity("Nope"), nullptr);
    EXPECT_EQ(manifest->GetCategoryKey("Nope"), std::nullopt);
    const auto dice = manifest->GetCommoditiesByCategory("VanityDice");
    ASSERT_EQ(dice.size(), 1u);
    EXPECT_EQ(dice[0]->Key, "Paws.VanityDice");
    EXPECT_EQ(CommodityService<DiceDto>::CachedVersion(), "7");

    // The same version while a manifest is held: the held one stays.
    update();
    EXPECT_EQ(server.RequestsTo("commodities/manifest").at(1).QueryValue("version"), "7");
    // Pointers are compared, so it must be the same object and not an equal new one.
    EXPECT_EQ(commodities.CommodityManifest(), manifest);

    // The same version without a manifest (its file gone): the request names
    // no version, so the server sends its map and it is installed.
    commodities.SetCommodityManifest(nullptr);
    // The version stays at 7 but the map now has one entry. A count of 1 below therefore shows
    // that this map was installed, where the old one had 3.
    economy.SetManifest({{"BonusRoll", "BonusRolls", "Bonus Roll", "Bonus Rolls"}}, "7");
    update();
    EXPECT_EQ(server.RequestsTo("commodities/manifest").at(2).QueryValue("version"), "");
    manifest = commodities.CommodityManifest();
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->Count(), 1);
    EXPECT_EQ(CommodityService<DiceDto>::CachedVersion(), "7");

    // A restart: read lazily from the cache.
    CommonServiceFactory::Unregister<CommodityService<DiceDto>>();
    // After Unregister, Instance() gives a new service, so it is asked for again here instead of
    // going through the earlier `commodities` reference. No update runs in between, so the
    // manifest has to come from the cache.
    ASSERT_TRUE(CommodityService<DiceDto>::Instance().CommodityManifest());
    EXPECT_EQ(CommodityService<DiceDto>::Instance().CommodityManifest()->Count(), 1);
}

// A reply that does not decode is reported to the caller as a failure, and
// the held manifest and its version stay.
TEST_F(InventoryLoopbackTest, AnUnreadableManifestReplyIsAFailureAndKeepsTheManifest) {
    economy.SetManifest({{"BonusRoll", "BonusRolls", "Bonus Roll", "Bonus Rolls"}}, "7");
    auto& commodities = CommodityService<DiceDto>::Instance();
    // Hands the error back instead of expecting success, because the second call is meant to fail.
    auto update = [&] {
        bool done = false;
        ErrorPtr error;
        commodities.UpdateCommodities(
            [&](const ErrorPtr& e) {
                error = e;
                done = true;
            },
            NetworkRequestPriority::High);
        EXPECT_TRUE(Pump([&] { return done; }));
        return error;
    };
    ASSERT_EQ(update(), nullptr);
    const auto held = commodities.CommodityManifest();
    ASSERT_TRUE(held);
    // A new version with one more entry, so that keeping the old manifest differs visibly from
    // installing this one.
    economy.SetManifest({{"BonusRoll", "BonusRolls", "Bonus Roll", "Bonus Rolls"}, {"XP", "XP", "XP", "XP"}}, "8");
    economy.AnswerNextUnreadable("commodities/manifest");
    TestLogCapture log;
    const ErrorPtr error = update();
    ASSERT_TRUE(error) << "a reply that did not decode was reported as success";
    // Manifest and version have to stay together. Were the version to move to 8 without its map,
    // the next request would name a version whose entries the device lacks.
    EXPECT_EQ(commodities.CommodityManifest(), held);
    EXPECT_EQ(CommodityService<DiceDto>::CachedVersion(), "7");
}

// Needs no server or login. A default-built manifest answers its lookups with 0, null and an empty
// list.
TEST(CommodityManifestTest, AnEmptyManifest) {
    const CommodityManifest<DiceDto> empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.GetCommodity("BonusRoll"), nullptr);
    EXPECT_TRUE(empty.GetCommoditiesByCategory("VanityDice").empty());
    // Built from a map: that very map.
    auto map = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceDto>>();
    const CommodityManifest<DiceDto> held(map);
    // Equal pointers: the manifest shares the map it was given and makes no copy.
    EXPECT_EQ(held.AllCommodities(), map);
}

}  // namespace
