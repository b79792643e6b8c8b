// The event manager's claims: the refreshes after a claim (also a refused
// one), one request per reward id whatever the callers, one award event per
// grant, and the follow-ups of a game's payouts run once.
#include "gameplay/ports/PvpBoardPorts.h"
#include "records/progress/AwardEvents.h"
#include "store/ports/EconomyPorts.h"
#include "tests/events/EventsFixture.h"

namespace EventsTests {
namespace {

using Type = RewardInboxItemType;

// Counts forced updates only. A call with forced set to false leaves the count alone, so Forced ==
// 1 says that one forced refresh took place.
class CountingAwards final : public Zidavo::Client::IStoreAwards {
public:
    int Forced = 0;
    void UpdateAwards(bool forced) override { Forced += forced ? 1 : 0; }
};

// Only UpdateAllVanityItems is counted; the other overrides are there to complete the interface
// and do nothing.
class CountingVanity final : public Zidavo::Client::IStoreVanity {
public:
    int Updates = 0;
    void UpdateAllVanityItems() override { ++Updates; }
    bool IsClassicDieEquipped() const override { return false; }
    bool IsClassicFrameEquipped() const override { return false; }
    void EquipFacebookDie() override {}
    void EquipFacebookFrame() override {}
};

// Builds a claim's reply with one grant per pair, in the order given. Tests rely on that order
// when they compare the award events.
Ptr<ClaimRewardResponse> Granted(const std::string& id, std::vector<std::pair<std::string, int32_t>> rewards) {
    auto reply = std::make_shared<ClaimRewardResponse>();
    reply->RewardId = id;
    // Starts from an empty list, so the list is there to push to, and a reply without grants
    // carries an empty list rather than a null one.
    reply->RewardsReceived = RecordModel::MakeList<Ptr<GrantedRewardDto>>({});
    for (const auto& [key, quantity] : rewards) {
        auto granted = std::make_shared<GrantedRewardDto>();
        granted->SetCommodityKey(key);
        granted->SetQuantity(quantity);
        reply->RewardsReceived->push_back(granted);
    }
    return reply;
}

// The card versions' switch is evaluated (or not) by the test.
class CountingScratchers final : public Zidavo::Client::IScratchersRefresh {
public:
    // True by default, so a claim's card refresh need not wait unless a test turns this off first.
    bool Decided = true;
    int Updates = 0;
    void UpdateScratchers() override { ++Updates; }
    bool IsVersionDecided() const override { return Decided; }
};

class EventClaims : public EventManagerTest {
protected:
    std::shared_ptr<CountingAwards> awards = std::make_shared<CountingAwards>();
    std::shared_ptr<CountingVanity> vanity = std::make_shared<CountingVanity>();
    std::shared_ptr<CountingScratchers> scratchers = std::make_shared<CountingScratchers>();
    std::vector<std::string> claimed;  // the award events' types
    // Declared after claimed, the vector its lambda writes to. Members are destroyed in reverse
    // order, so the subscription goes before the vector does; keep the two in this order.
    Duvevoze::Client::Services::DomainEventSubscription onClaimed =
        Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::AwardClaimedEvent>(
            [this](const Zidavo::Client::AwardClaimedEvent& e) { claimed.push_back(e.Type); });

    void SetUp() override {
        EventManagerTest::SetUp();
        // The counters are registered before Start and before any claim, so no refresh can run
        // without being counted.
        CommonServiceFactory::Register<Zidavo::Client::IStoreAwards>(awards);
        CommonServiceFactory::Register<Zidavo::Client::IStoreVanity>(vanity);
        CommonServiceFactory::Register<Zidavo::Client::IScratchersRefresh>(scratchers);
        Start();
        // Clears the lobby's request out of the way, since a test below expects the list of
        // requests to be empty.
        Take("event-lobby");
        // Every test starts with one tournament reward, t1, which is claimed by its id, and two
        // payouts of the same game, p1 and p2, which can be claimed together through "g1".
        Answer("reward-inbox", Inbox({Entry("t1", Type::RegularTournament, std::nullopt, {{"BonusRoll", 250}}),
                                      Entry("p1", Type::EndGameReward, R"({"gameId":"g1"})"),
                                      Entry("p2", Type::EndGameReward, R"({"gameId":"g1"})")}));
    }
    void TearDown() override {
        CommonServiceFactory::Unregister<Zidavo::Client::IStoreAwards>();
        CommonServiceFactory::Unregister<Zidavo::Client::IStoreVanity>();
        CommonServiceFactory::Unregister<Zidavo::Client::IScratchersRefresh>();
        EventManagerTest::TearDown();
    }
};

TEST_F(EventClaims, ARefusedClaimStillRefreshesAndCompletesAfterTheInbox) {
    std::vector<std::string> order;
    manager->ClaimReward("t1", [&] { order.push_back("completed"); });
    Fail(ClaimRoute("t1"));
    EXPECT_TRUE(log->Has("Error claiming reward: Server error"));
    EXPECT_TRUE(claimed.empty());
    // InventoryRoute gives this text when no fetch is waiting. The check is an ASSERT because the
    // next line needs a real route to fail.
    ASSERT_NE(InventoryRoute(), "(no inventory fetch)");
    // The inventory fetch fails as well, after the claim itself. The awards, vanity items and
    // cards must still be refreshed once each, so one failure does not stop the steps after it.
    Fail(InventoryRoute());
    EXPECT_TRUE(log->Has("Error updating inventory after claim: "));
    EXPECT_EQ(awards->Forced, 1);
    EXPECT_EQ(vanity->Updates, 1);
    EXPECT_EQ(scratchers->Updates, 1);
    EXPECT_TRUE(order.empty()) << "not before the inbox is back";
    Answer("reward-inbox", Inbox({Entry("t1", Type::RegularTournament)}));
    EXPECT_EQ(order, (std::vector<std::string>{"completed"}));
    EXPECT_EQ(RewardIds(), (std::vector<std::string>{"t1"})) << "refused: still to claim";
    EXPECT_FALSE(manager->IsClaimedOrClaiming("t1")) << "it may be claimed again";
}

// Three screens claim a game's payouts and the player taps twice: one POST per
// reward id, one award event per grant, every caller answered once.
TEST_F(EventClaims, EachRewardIdIsSentOnceWhateverTheCallers) {
    for (int i = 0; i < 3; ++i) manager->ClaimRewardsForGameId("g1");
    // The calls by game id are not merged at this stage: each asks for the inbox itself. Merging
    // happens per reward id, once the replies name the rewards.
    EXPECT_EQ(RequestsTo("reward-inbox"), 3);
    const auto inbox = [] {
        return Inbox({Entry("p1", Type::EndGameReward, R"({"gameId":"g1"})"),
                      Entry("p2", Type::EndGameReward, R"({"gameId":"g1"})")});
    };
    // All three replies list p1 and p2, six entries in all, yet only one POST for each id is
    // expected below.
    for (int i = 0; i < 3; ++i) Answer("reward-inbox", inbox());
    int taps = 0;
    // Both taps come while p1 is already being claimed. They send nothing more, but each callback
    // must still run, which gives the 2 checked further down.
    manager->ClaimReward("p1", [&] { ++taps; });
    manager->ClaimReward("p1", [&] { ++taps; });
    EXPECT_EQ(RequestsTo(ClaimRoute("p1")), 1);
    EXPECT_EQ(RequestsTo(ClaimRoute("p2")), 1);
    // A game whose claims are merely on their way already counts as not unclaimed, before any of
    // them is answered.
    EXPECT_FALSE(manager->IsUnclaimedGame("g1"));

    Answer(ClaimRoute("p1"), Granted("p1", {{"ZizizevEdud", 10}}));
    EXPECT_EQ(InventoryRoute(), "(no inventory fetch)") << "the follow-ups wait for the game's last claim";
    Answer(ClaimRoute("p2"), Granted("p2", {{"BonusRoll", 2}, {"ZizizevEdud", 5}}));
    // One grant from p1 and two from p2 give three events, in the order of the replies. The
    // repeated key is not merged, because events go by grant and not by commodity.
    EXPECT_EQ(claimed, (std::vector<std::string>{"ZizizevEdud", "BonusRoll", "ZizizevEdud"}));
    AnswerInventory();
    EXPECT_EQ(InventoryRoute(), "(no inventory fetch)") << "one inventory fetch for the two claims";
    EXPECT_EQ(awards->Forced, 1);
    EXPECT_EQ(RequestsTo("reward-inbox"), 1);
    Answer("reward-inbox", inbox());  // the server's list is behind: the claimed ids are not offered again
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(manager->IsUnclaimedGame("g1"));

    // Claimed: a later claim completes at once and sends nothing.
    manager->ClaimReward("p2", [&] { ++taps; });
    manager->ClaimRewardsForGameId("g1", RecordModel::MakeList<std::string>({"p1", "p2"}));
    // Only the single claim of p2 has a callback, so taps goes from 2 to 3. The claim by game id
    // adds no request and no award event.
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(RequestsTo(ClaimRoute("p1")) + RequestsTo(ClaimRoute("p2")), 0);
    EXPECT_EQ(claimed.size(), 3u);
}

// Before the card versions' switch is evaluated the cards are not refreshed:
// the refresh waits for it, frame by frame, and then runs once.
TEST_F(EventClaims, TheCardsAreRefreshedOnceTheirVersionIsKnown) {
    // Has to be set before the claim, as the fixture's default would let the cards refresh at
    // once.
    scratchers->Decided = false;
    manager->ClaimReward("t1", nullptr);
    Answer(ClaimRoute("t1"), Granted("t1", {{"BonusRoll", 250}}));
    AnswerInventory();
    EXPECT_EQ(awards->Forced, 1) << "the other refreshes do not wait";
    // Three frames pass undecided and nothing may run. After the switch is decided two frames
    // pass, and the count must be 1 and not 2, which shows that the waiting ends with the first
    // refresh.
    Step(3);
    EXPECT_EQ(scratchers->Updates, 0);
    scratchers->Decided = true;
    Step(2);
    EXPECT_EQ(scratchers->Updates, 1);
}

TEST_F(EventClaims, AGameWithoutAPayoutClaimsNothing) {
    // The inbox is asked first, as only its reply can tell which rewards belong to the game. It
    // lists none for "g9", so neither a claim nor a follow-up fetch may be left in requests.
    manager->ClaimRewardsForGameId("g9");
    Answer("reward-inbox", Inbox({Entry("t1", Type::RegularTournament)}));
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(manager->IsUnclaimedGame("g9"));
}

}  // namespace
}  // namespace EventsTests
