// The second-version scratchers' service against held requests on the fake
// clock: pages, the displayed count, one card and all cards redeemed, the
// failures that stop a redeem-all, and the previous player's late replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "store/ports/StoreScreenPorts.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/QuietWorld.h"

namespace {

using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
using Zidavo::Client::ScratchersV2CelebrationLevel;
using Zidavo::Client::ScratchersV2IsRefreshingEvent;
using Zidavo::Client::ScratchersV2Manager;

// Each route starts like the next: the page route, the batch route, and the single redeem with an
// id behind it. Counts by route hold only while the lookup tells a route from a longer one with
// the same beginning.
constexpr const char* PageRoute = "me/scratchers/v2/";
constexpr const char* BatchRoute = "me/scratchers/v2/redeem";
constexpr const char* InventoryRoute = "inventory/me/inventory";

// Defaults give a plain card with one BonusRoll. The contents are copied pair by pair, so a key
// named twice stays two entries and adding them up is left to the manager.
std::shared_ptr<ScratcherDto> Card(const std::string& id, int level = 0,
                                   std::vector<std::pair<std::string, int>> contents = {{"BonusRoll", 1}},
                                   int64_t dayOffset = 0) {
    auto card = std::make_shared<ScratcherDto>();
    card->Id = id;
    card->RewardLevel = level;
    // Seconds become milliseconds here. The 64-bit dayOffset makes the whole sum 64-bit, which it
    // must be: 1.8 billion × 1000 does not fit in 32 bits.
    card->Date = Duvevoze::Common::DateTime::FromUnixMilliseconds((1'800'000'000 - dayOffset * 86'400) * 1000);
    card->Contents = RecordModel::MakeList<std::shared_ptr<PrizeBoxContentDto>>();
    for (const auto& [key, quantity] : contents) {
        auto content = std::make_shared<PrizeBoxContentDto>();
        content->CommodityKey = key;
        content->Quantity = quantity;
        card->Contents->push_back(content);
    }
    return card;
}

// Cards "c<first>" … "c<first + count - 1>", each a day older than the one before.
std::shared_ptr<ScratchersResponse> Page(int first, int count, bool hasMore) {
    auto page = std::make_shared<ScratchersResponse>();
    page->Scratchers = RecordModel::MakeList<std::shared_ptr<ScratcherDto>>();
    // The index is also the age in days, so Page(100, 20) continues Page(0, 100) without a gap,
    // and the last card of a page is its oldest, which is what asking for cards "before" a date
    // needs.
    for (int i = first; i < first + count; ++i) page->Scratchers->push_back(Card("c" + std::to_string(i), 0, {{"BonusRoll", 1}}, i));
    page->HasMore = hasMore;
    return page;
}

// The fixture counts the manager's own events and the global ones separately, and holds its
// requests, so a test can decide the order in which replies arrive.
class ScratchersV2ManagerTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    void SetUp() override {
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        ScratchersV2Manager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<Zidavo::Client::EngineRandomImpl>(3));
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        // Subscribed before the manager is created, because it starts refreshing at once and that
        // first event belongs in the record.
        onReady = DomainEvents::Subscribe<Zidavo::Client::ScratchersV2ReadyEvent>([this](const auto&) { ++readyEvents; });
        onRefreshing = DomainEvents::Subscribe<ScratchersV2IsRefreshingEvent>(
            [this](const ScratchersV2IsRefreshingEvent& e) { refreshing.push_back(e.IsRefreshing); });
        onStoreCount = DomainEvents::Subscribe<Zidavo::Client::ScratcherCountChangedEvent>([this](const auto&) { ++storeCounts; });
        manager = &world->CreateObject("Singletons").AddComponent<ScratchersV2Manager>();
        // These events belong to the manager object and can be followed only once it exists; the
        // counters therefore start after its creation.
        manager->ScratchersCountChanged.Add([this] { ++countChanges; });
        manager->SingleScratcherRedeemed.Add([this] { ++singles; });
        manager->MultipleScratchersRedeemed.Add([this] { ++multiples; });
        manager->MultipleScratchersRedeemFailed.Add([this] { ++failures; });
    }
    void TearDown() override {
        // The handlers write to members of this fixture, so they are let go first and events
        // raised while the world is destroyed are not counted.
        onReady = {};
        onRefreshing = {};
        onStoreCount = {};
        world.reset();
        ScratchersV2Manager::SetRequestQueue(nullptr);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
    }
    void Step(int frames = 1) {
        // An eighth of a second is exact in binary, so many frames add up without rounding.
        for (int i = 0; i < frames; ++i) world->Step(0.125f);
    }
    // A missing request, missing parameters and a missing name all read as "(none)", so a test can
    // expect an absent parameter without checking for null first.
    std::string Query(const std::shared_ptr<NetworkRequest>& request, const std::string& name) {
        if (!request || !request->QueryParams) return "(none)";
        return request->QueryParams->Get(name).value_or("(none)");
    }
    // A request of another type, or one without ids, gives an empty list. A size of 0 therefore
    // does not prove that an empty batch was sent.
    std::vector<std::string> BatchIds(const std::shared_ptr<NetworkRequest>& request) {
        const auto* body = request ? dynamic_cast<const RedeemScratchersRequest*>(request->RequestRecord().get()) : nullptr;
        return body && body->Ids ? std::vector<std::string>(body->Ids->begin(), body->Ids->end()) : std::vector<std::string>{};
    }
    // Answers a request that Take already removed from the held list. That lets a test read its
    // query first, or keep it back and deliver the reply late.
    template <class T>
    void AnswerTaken(const std::shared_ptr<NetworkRequest>& request, std::shared_ptr<T> data) {
        auto reply = std::make_shared<Duvevoze::Common::Response<T>>();
        reply->Data = std::move(data);
        request->CompletionHandler()(reply);
    }
    void AnswerInventory() { Answer(InventoryRoute, std::make_shared<Duvevoze::Common::InventoryResponse>()); }

    std::unique_ptr<Engine::World> world;
    ScratchersV2Manager* manager = nullptr;
    Engine::Subscription onReady, onRefreshing, onStoreCount;
    int readyEvents = 0, countChanges = 0, singles = 0, multiples = 0, failures = 0;
    int storeCounts = 0;  // ScratcherCountChangedEvent, which the storefronts follow
    std::vector<bool> refreshing;
};

TEST_F(ScratchersV2ManagerTest, TheFirstPageSetsTheListAndTheCountShowsWhenMoreAreHeld) {
    // Created, it asks for the first page of 100; its first frame decides the switch.
    auto first = Take(PageRoute);
    EXPECT_EQ(Query(first, "limit"), "100");
    EXPECT_EQ(Query(first, "before"), "(none)");
    // The first frame announces readiness although the page is still unanswered: the version
    // switch does not wait for the list.
    Step();
    EXPECT_EQ(readyEvents, 1);
    EXPECT_FALSE(manager->IsScratchersV2Enabled()) << "no switch: the first version";
    EXPECT_TRUE(manager->IsRefreshing());
    AnswerTaken(first, Page(0, 100, true));
    EXPECT_EQ(manager->ScratchersCount(), 100);
    EXPECT_EQ(manager->FormattedScratchersCount(), "100+");
    EXPECT_EQ(manager->CurrentScratcher()->Id, "c0");
    EXPECT_EQ(countChanges, 1);
    // Refreshing starts with creation and ends with the reply, one pair for one request.
    EXPECT_EQ(refreshing, (std::vector<bool>{true, false}));

    manager->GetCurrentScratchers();
    // The same 100 cards without "more" lose the plus sign, so the sign comes from HasMore and not
    // from reaching 100.
    Answer(PageRoute, Page(0, 100, false));
    EXPECT_EQ(manager->FormattedScratchersCount(), "100");
    manager->GetCurrentScratchers();
    Fail(PageRoute);
    EXPECT_EQ(manager->ScratchersCount(), 100) << "a failed page keeps the list";
    EXPECT_EQ(countChanges, 3) << "and is announced all the same";
    EXPECT_EQ(storeCounts, 3) << "each change reaches the storefronts too";
    EXPECT_FALSE(manager->IsRefreshing());
    manager->GetCurrentScratchers();
    // A reply without a list empties the cards; a failed request, as just before, leaves them. The
    // two must not be treated alike.
    Answer(PageRoute, std::make_shared<ScratchersResponse>());
    EXPECT_EQ(manager->FormattedScratchersCount(), "0");
}

TEST_F(ScratchersV2ManagerTest, ObtainedCardsAreTheToastsListWhateverTheInventoryHolds) {
    Answer(PageRoute, Page(0, 20, false));
    // 150 obtained cards are shown as "100+" although no further page is involved, while 3 are
    // shown as they are.
    for (const auto& [count, shown] : std::vector<std::pair<int, std::string>>{{150, "100+"}, {3, "3"}}) {
        ScratcherObtainedEvent obtained;
        obtained.Scratchers = Page(500, count, false)->Scratchers;
        obtained.FromStore = true;
        DomainEvents::Raise(obtained);
        // Obtaining cards triggers a fetch of the whole list: 20 + 150 = 170 cards in the first
        // round, 20 + 3 = 23 in the second.
        Answer(PageRoute, Page(0, 20 + count, false));
        // Switches count and current card over to the cards just obtained: c500 is the first of
        // those, c0 the first of the whole list.
        manager->SetIsRedeemingLastTransactionScratchers(true);
        EXPECT_EQ(manager->FormattedScratchersCount(), shown);
        EXPECT_EQ(manager->CurrentScratcher()->Id, "c500");
        EXPECT_TRUE(manager->AreLastTransactionScratchersFromStore());
        // Switching back must bring the full list again, untouched by the view of the transaction.
        manager->SetIsRedeemingLastTransactionScratchers(false);
        EXPECT_EQ(manager->ScratchersCount(), 20 + count);
    }
}

TEST_F(ScratchersV2ManagerTest, ARedeemedCardsContentsAreSummedAndItLeavesTheListByItsId) {
    auto page = std::make_shared<ScratchersResponse>();
    page->Scratchers = RecordModel::MakeList<std::shared_ptr<ScratcherDto>>(
        {Card("a", 7, {{"BonusRoll", 3}, {"Stars", 10}, {"BonusRoll", 2}}), Card("b", -1), Card("c")});
    Answer(PageRoute, page);

    manager->RedeemMyCurrentScratcher(ScratchersV2Manager::ContextQuickScratch);
    auto redeem = Take("me/scratchers/v2/redeem/a");
    EXPECT_EQ(Query(redeem, "context"), "QuickScratch");
    // The reply's prize box is empty, so the totals checked below come from the contents of the
    // card itself.
    AnswerTaken(redeem, std::make_shared<PrizeBoxDto>());
    // Meanwhile the list changed: a new card stands in front.
    auto reordered = std::make_shared<ScratchersResponse>();
    reordered->Scratchers = RecordModel::MakeList<std::shared_ptr<ScratcherDto>>({Card("new"), Card("a"), Card("b")});
    manager->GetCurrentScratchers();
    Answer(PageRoute, reordered);
    EXPECT_EQ(singles, 0) << "complete once the inventory is in";
    // The redeem reply alone does not complete the redeem. Listeners are told after the inventory
    // has arrived, so what they read there already holds the reward.
    AnswerInventory();
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(manager->RedeemedScratchersRewards(), (ScratchersV2Manager::RewardTotals{{"BonusRoll", 5}, {"Stars", 10}}));
    EXPECT_EQ(manager->RedeemedScratcherCelebrationLevel(), ScratchersV2CelebrationLevel::Jackpot) << "7 clamps to 4";
    // Three cards less "a" leave "new" and "b". Removing by position would have taken "new", which
    // the player never scratched.
    ASSERT_EQ(manager->ScratchersCount(), 2);
    EXPECT_EQ(manager->CurrentScratcher()->Id, "new") << "the redeemed card left, not the first";

    // A refused redeem keeps the card; a level below 0 is None.
    manager->RedeemMyCurrentScratcher(ScratchersV2Manager::ContextManualScratch);
    // After a refused redeem the card must stay and the refreshing state must end, or the player
    // could not try again.
    Fail("me/scratchers/v2/redeem/new");
    EXPECT_EQ(manager->CurrentScratcher()->Id, "new");
    EXPECT_FALSE(manager->IsRefreshing());
    manager->GetCurrentScratchers();
    auto low = std::make_shared<ScratchersResponse>();
    // "b" stands in front to be redeemed; once it leaves, the card with the empty id becomes
    // current for the check that follows.
    low->Scratchers = RecordModel::MakeList<std::shared_ptr<ScratcherDto>>({Card("b", -1), Card("")});
    Answer(PageRoute, low);
    manager->RedeemMyCurrentScratcher(ScratchersV2Manager::ContextManualScratch);
    Answer("me/scratchers/v2/redeem/b", std::make_shared<PrizeBoxDto>());
    AnswerInventory();
    EXPECT_EQ(manager->RedeemedScratcherCelebrationLevel(), ScratchersV2CelebrationLevel::None);

    // A card without an id sends nothing; an empty list only announces.
    manager->RedeemMyCurrentScratcher(ScratchersV2Manager::ContextManualScratch);
    EXPECT_TRUE(requests.empty());
    manager->GetCurrentScratchers();
    Answer(PageRoute, std::make_shared<ScratchersResponse>());
    // Every earlier reply in this test has raised the counter too, so the check looks at the
    // difference.
    const int before = countChanges;
    manager->RedeemMyCurrentScratcher(ScratchersV2Manager::ContextManualScratch);
    EXPECT_EQ(countChanges, before + 1);
    EXPECT_TRUE(requests.empty());
}

TEST_F(ScratchersV2ManagerTest, RedeemAllLoadsEveryPageThenRedeemsInBatchesOfFifty) {
    Answer(PageRoute, Page(0, 100, true));
    // The list says there is more, so loading begins again at the first page, with a limit of 200
    // and no date, rather than going on from the 100 cards already held.
    manager->RedeemAllOrLastTransactionScratchers();
    auto page = Take(PageRoute);
    EXPECT_EQ(Query(page, "limit"), "200");
    EXPECT_EQ(Query(page, "before"), "(none)");
    // The service returns 100 cards for a limit of 200. Whether another page is needed must follow
    // from HasMore and not from a page that is not full.
    AnswerTaken(page, Page(0, 100, true));
    // The loading goes on in a frame after the reply, so each answer is followed by a step before
    // the next request is looked for.
    Step();
    page = Take(PageRoute);
    EXPECT_NE(Query(page, "before"), "(none)") << "the date of the last card of the page before";
    AnswerTaken(page, Page(100, 20, false));
    Step();

    std::vector<size_t> batches;
    // An empty batches lets the loop run once even when nothing was sent; the break then leaves
    // it, and the comparison of the sizes fails instead of a null request being used.
    while (RequestsTo(BatchRoute) > 0 || batches.empty()) {
        auto batch = Take(BatchRoute);
        if (!batch) break;
        EXPECT_EQ(Query(batch, "context"), "RedeemAll");
        const auto ids = BatchIds(batch);
        batches.push_back(ids.size());
        AnswerTaken(batch, Page(static_cast<int>(batches.size() * 100), static_cast<int>(ids.size()), false));
        Step();
    }
    // 120 cards in batches of at most 50: 50, 50 and the remaining 20, each sent after the answer
    // to the one before.
    EXPECT_EQ(batches, (std::vector<size_t>{50, 50, 20}));
    EXPECT_EQ(multiples, 0);
    // One inventory fetch serves all three batches, and success is announced after its reply and
    // not after the last batch.
    EXPECT_EQ(RequestsTo(InventoryRoute), 1);
    AnswerInventory();
    Step();
    EXPECT_EQ(multiples, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(manager->ScratchersCount(), 0);
    EXPECT_EQ(manager->RedeemedQuantityOf("BonusRoll"), 120);
    EXPECT_EQ(manager->FormattedScratchersCount(), "0");
    EXPECT_TRUE(requests.empty()) << "no refetch after a redeem-all that went through";
}

TEST_F(ScratchersV2ManagerTest, AFailedBatchStopsTheRestKeepsWhatWasPaidAndFetchesTheListAgain) {
    // Everything is already loaded here, so the redeem sends its first batch at once without
    // asking for a page. 80 cards make batches of 50 and 30.
    Answer(PageRoute, Page(0, 80, false));
    manager->RedeemAllOrLastTransactionScratchers();
    Answer(BatchRoute, Page(0, 50, false));
    Step();
    Fail(BatchRoute);
    Step();
    // The failed batch is not sent again. The service alone knows what is left, so the list is
    // fetched instead of being worked out here.
    EXPECT_EQ(RequestsTo(BatchRoute), 0);
    EXPECT_EQ(RequestsTo(InventoryRoute), 0);
    EXPECT_EQ(RequestsTo(PageRoute), 1) << "the list is fetched again";
    // The 50 paid by the first batch still count, although the redeem-all as a whole is reported
    // as failed.
    EXPECT_EQ(manager->RedeemedQuantityOf("BonusRoll"), 50);
    EXPECT_EQ(multiples, 0);
    EXPECT_EQ(failures, 1) << "the lobby hears of the failure";
    Answer(PageRoute, Page(50, 30, false));
    EXPECT_EQ(manager->ScratchersCount(), 30);
    EXPECT_FALSE(manager->IsRefreshing());
}

TEST_F(ScratchersV2ManagerTest, PagesThatDoNotMoveOnStopTheRedeemAllBeforeAnyBatch) {
    for (bool emptyPage : {true, false}) {
        // Brings both rounds to the same start, 100 cards with more to come, whether or not the
        // page requested on creation is still held.
        manager->GetCurrentScratchers();
        while (RequestsTo(PageRoute) > 0) Answer(PageRoute, Page(0, 100, true));
        manager->RedeemAllOrLastTransactionScratchers();
        // The first page is good. The second must bring new cards, or the loading would go round
        // for as long as the service says "more".
        Answer(PageRoute, Page(0, 100, true));
        Step();
        // An empty page that still says "more", or the same page again.
        Answer(PageRoute, emptyPage ? Page(0, 0, true) : Page(0, 100, true));
        Step();
        EXPECT_EQ(RequestsTo(BatchRoute), 0) << emptyPage;
        EXPECT_EQ(RequestsTo(PageRoute), 1) << "only the refetch of the first page";
        // Both rounds use one manager and one counter, hence 1 and then 2.
        EXPECT_EQ(failures, emptyPage ? 1 : 2);
        // The refetch is answered so that no page request of this round is left for the next one
        // to meet.
        Answer(PageRoute, Page(0, 100, true));
    }
}

TEST_F(ScratchersV2ManagerTest, AnEmptyLastPageEndsTheLoadingAndAPageWithoutAnAnswerFailsIt) {
    for (bool answered : {true, false}) {
        manager->GetCurrentScratchers();
        while (RequestsTo(PageRoute) > 0) Answer(PageRoute, Page(0, 100, true));
        manager->RedeemAllOrLastTransactionScratchers();
        Answer(PageRoute, Page(0, 100, true));
        Step();
        // Taken out by hand, because one of the rounds answers with no response object at all,
        // which Answer does not do.
        auto last = Take(PageRoute);
        ASSERT_TRUE(last);
        if (answered) {
            // The cards were redeemed elsewhere meanwhile: the page travels without its list.
            auto empty = std::make_shared<ScratchersResponse>();
            empty->HasMore = false;
            AnswerTaken(last, empty);
        } else {
            // A null response stands for a request that ended without an answer. It must fail the
            // load, where an empty page without "more" ends it normally.
            last->CompletionHandler()(nullptr);
        }
        Step();
        if (answered) {
            // The 100 cards of the first page are redeemed although the last page brought none;
            // the first batch takes 50 of them.
            EXPECT_EQ(BatchIds(Take(BatchRoute)).size(), 50u) << "the cards of the earlier page";
            EXPECT_EQ(failures, 0);
        } else {
            EXPECT_EQ(RequestsTo(BatchRoute), 0) << "a load that did not finish redeems nothing";
            EXPECT_EQ(failures, 1);
        }
        // Anything still held is dropped, so the next round's lookups find its own requests.
        requests.clear();
    }
}

TEST_F(ScratchersV2ManagerTest, ASignInEmptiesTheListsAndDropsThePreviousPlayersReplies) {
    Answer(PageRoute, Page(0, 5, false));
    // The redeem is left unanswered, so that its reply can arrive after another player has signed
    // in.
    manager->RedeemMyCurrentScratcher(ScratchersV2Manager::ContextManualScratch);
    manager->GetCurrentScratchers();
    // Taken before the sign-in, because the sign-in asks for a page on the same route and the two
    // could no longer be told apart.
    auto stale = Take(PageRoute);
    // The list is emptied in the event itself, without waiting for the new player's page, so the
    // old count is never shown to the new player.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    EXPECT_EQ(manager->ScratchersCount(), 0);
    AnswerTaken(stale, Page(0, 5, false));
    Answer("me/scratchers/v2/redeem/c0", std::make_shared<PrizeBoxDto>());
    EXPECT_EQ(manager->ScratchersCount(), 0) << "the previous player's cards never come back";
    // The late redeem reply would normally lead to an inventory fetch; after the sign-in it is
    // ignored as a whole.
    EXPECT_EQ(RequestsTo(InventoryRoute), 0);
    // The new player's own page is taken as usual, so dropping old replies must go by the request
    // and not shut out every reply.
    Answer(PageRoute, Page(10, 2, false));
    EXPECT_EQ(manager->CurrentScratcher()->Id, "c10");
}

TEST_F(ScratchersV2ManagerTest, MockRewardsTakeTheFirstKeysOfTheTable) {
    // Counts the table cannot serve are refused with false: 0 asks for nothing and 12 for more
    // than may be asked.
    EXPECT_FALSE(manager->LoadMockRewards(0));
    EXPECT_FALSE(manager->LoadMockRewards(12));
    // The page requested on creation is still unanswered here: mock rewards need no reply and give
    // each key the quantity 999 and the highest celebration.
    ASSERT_TRUE(manager->LoadMockRewards(3));
    EXPECT_EQ(manager->RedeemedScratchersRewards(),
              (ScratchersV2Manager::RewardTotals{{"Rainbow.VanityDice", 999}, {"Flames.VanityFrame.1", 999}, {"BonusRoll", 999}}));
    EXPECT_EQ(manager->RedeemedScratcherCelebrationLevel(), ScratchersV2CelebrationLevel::Jackpot);
}

}  // namespace
