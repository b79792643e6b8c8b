// The fast-play manager: readiness, the lists and their files, entering a
// tier (price test, busy indicator, local charge), the results push, the
// links and their tier ids.
#include "CompetitionFixture.h"

#include "gameplay/ports/PushMessageEvents.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::FastPlayManager;

// The entries route begins with the tiers route. The start test expects one request for each, so
// RequestsTo has to count whole routes and not prefixes.
constexpr const char* TiersRoute = "sit-and-go";
constexpr const char* EntriesRoute = "sit-and-go/entries/recent";
constexpr const char* FastPlayManagerCreateRoute = "games/sit-and-go";

// The key names only the commodity the next entry costs; the prize is always paid in BonusRoll. A
// default tier is therefore free (cost 0, though a key is present) and has one prize step of 10.
Ptr<SitAndGoTierModel> Tier(int32_t id, int32_t nextCost = 0, const std::string& key = "BonusRoll", int32_t grandPrize = 10) {
    auto tier = std::make_shared<SitAndGoTierModel>();
    tier->TierMetadata = std::make_shared<SitAndGoTierMetadataModel>();
    tier->TierMetadata->TierId = id;
    tier->TierMetadata->TierName = "Tier " + std::to_string(id);
    auto step = std::make_shared<SitAndGoRankReward>();
    auto reward = std::make_shared<SitAndGoReward>();
    reward->CommodityKey = "BonusRoll";
    reward->Quantity = grandPrize;
    step->Rewards = RecordModel::MakeList<Ptr<SitAndGoReward>>({reward});
    tier->TierMetadata->RankRewards = RecordModel::MakeList<Ptr<SitAndGoRankReward>>({step});
    tier->NextEntryCommodityKey = key;
    tier->NextEntryCommodityQuantity = nextCost;
    tier->AverageScore = 180;
    return tier;
}

// An empty vector gives a list that is present but has no tiers, which is how a test tells the
// manager that nothing is on offer.
Ptr<SitAndGoListModel> Tiers(std::vector<Ptr<SitAndGoTierModel>> tiers) {
    auto list = std::make_shared<SitAndGoListModel>();
    list->ActiveTiers = std::make_shared<RecordModel::ListOf<Ptr<SitAndGoTierModel>>>(tiers.begin(), tiers.end());
    return list;
}

// The default version is the text the cache test later reads back from the preferences, so
// changing it here breaks that expectation. The entries carry a room id and nothing else.
Ptr<SitAndGoPlayerEntriesModel> Entries(std::vector<std::string> rooms, Text version = "v1") {
    auto list = std::make_shared<SitAndGoPlayerEntriesModel>();
    list->Entries = RecordModel::MakeList<Ptr<SitAndGoPlayerModel>>({});
    for (const auto& room : rooms) {
        auto entry = std::make_shared<SitAndGoPlayerModel>();
        entry->RoomId = room;
        list->Entries->push_back(entry);
    }
    list->Version = std::move(version);
    return list;
}

// Shared start-up for the manager's tests. A test calls Start and answers the two list requests
// itself, or calls StartWith, which answers both and empties the request records so that later
// counts begin at zero.
class FastPlayManagerTest : public CompetitionTest {
protected:
    // The world owns the component, so this pointer is valid only as long as that world. A test
    // that replaces the world has to call Start again before using it.
    FastPlayManager* manager = nullptr;
    std::vector<std::shared_ptr<Zidavo::Client::IndeterminateOperation>> busy;
    // Declared after busy because members are destroyed in reverse order: the subscription goes
    // before the vector its callback writes to.
    DomainEventSubscription onBusy = DomainEvents::Subscribe<Zidavo::Client::IndeterminateOperationChangedEvent>(
        [this](const Zidavo::Client::IndeterminateOperationChangedEvent& e) { busy.push_back(e.Operation); });

    // The component exists before ready is set, and the steps after that let it send its first
    // requests. Nothing is answered here, so the manager is left waiting for both lists.
    void Start() {
        manager = &world->CreateObject("Singletons").AddComponent<FastPlayManager>();
        ready = true;
        Step(3);
    }
    // With no rooms given, the entries request still gets a reply with an empty list. That reply
    // is what makes the manager ready, so leaving it out would block every entry into a tier.
    void StartWith(std::vector<Ptr<SitAndGoTierModel>> tiers, std::vector<std::string> rooms = {}) {
        Start();
        Answer(TiersRoute, Tiers(std::move(tiers)));
        Answer(EntriesRoute, Entries(std::move(rooms)));
        requests.clear();
        sent.clear();
    }
    // Looks only at the newest operation, and reads its status through the shared pointer at the
    // time of the call. A finished operation therefore counts as closed even though its event was
    // recorded while it was underway.
    bool BusyOpen() const {
        return !busy.empty() && busy.back()->CurrentStatus == Zidavo::Client::IndeterminateOperation::Status::Underway;
    }
    // The query is passed with its leading question mark, as in "?tierid=12", or as an empty
    // string when the link has none.
    void Link(const std::string& path, const std::string& query) {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = "game";
        e.AbsolutePath = path;
        e.Query = query;
        DomainEvents::Raise(e);
    }
};

TEST_F(FastPlayManagerTest, ReadyOnlyAfterAnEntriesReply) {
    Start();
    EXPECT_EQ(RequestsTo(TiersRoute), 1);
    EXPECT_EQ(RequestsTo(EntriesRoute), 1);
    Answer(TiersRoute, Tiers({Tier(12)}));
    EXPECT_FALSE(manager->FastPlayReady());
    // Tier 12 is already known from the reply above, yet the call is refused: opening details
    // waits for the entries, not just for the tier.
    EXPECT_FALSE(manager->EnterFastPlayDetails("12"));
    Answer(EntriesRoute, Entries({"r1"}));
    EXPECT_TRUE(manager->FastPlayReady());
    EXPECT_TRUE(manager->EnterFastPlayDetails("12"));
    EXPECT_EQ(manager->CurrentFastPlay(), manager->GetModelForTierId(12));
}

TEST_F(FastPlayManagerTest, AFailedRefreshKeepsHeldEntriesUsable) {
    Start();
    Fail(EntriesRoute);
    EXPECT_FALSE(manager->FastPlayReady()) << "nothing held yet";
    // The failed first request left nothing to fall back on, so a second one is sent to give the
    // manager entries it can hold during the refresh below.
    manager->GetRecentPlayerEntries(std::nullopt, false, nullptr);
    Answer(EntriesRoute, Entries({"r1"}));
    manager->UpdateAll(true);
    EXPECT_FALSE(manager->FastPlayReady()) << "waits for the refresh";
    Fail(EntriesRoute);
    EXPECT_TRUE(manager->FastPlayReady()) << "the failure gives the held entries back";
    ASSERT_NE(manager->GetModelForRoomId("r1"), nullptr);
}

TEST_F(FastPlayManagerTest, ListsReplaceWholesaleLaterDuplicatesWin) {
    // Ids arrive as 1, 2, 1. The second tier 1 takes over the place of the first, so the result is
    // two tiers in the order 1, 2, with the cost of 3 coming from the last one.
    StartWith({Tier(1), Tier(2, 0, "BonusRoll", 50), Tier(1, 3)});
    const auto tiers = manager->FastPlayTiers();
    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_EQ(tiers[0]->TierMetadata->TierId, 1) << "first position";
    EXPECT_EQ(tiers[0]->NextEntryCommodityQuantity, 3) << "last value";
    ASSERT_NE(manager->GetLobbyEntryTier(), nullptr);
    EXPECT_EQ(manager->GetLobbyEntryTier()->TierMetadata->TierId, 2);
    EXPECT_EQ(manager->GetFastPlayTournamentName(2), "Tier 2");
    EXPECT_EQ(manager->GetFastPlayScore(2), 180);
    EXPECT_EQ(manager->GetFastPlayScore(std::nullopt), 0);
    manager->UpdateFastPlay();
    // A reply without tiers empties the held list instead of being merged into it, and the lobby
    // tier goes with it.
    Answer(TiersRoute, Tiers({}));
    EXPECT_TRUE(manager->FastPlayTiers().empty());
    EXPECT_EQ(manager->GetLobbyEntryTier(), nullptr);
    EXPECT_EQ(manager->GetModelForRoomId(""), nullptr);
    EXPECT_TRUE(log->Has("Empty roomId passed to GetModelForRoomId - ignoring"));
}

TEST_F(FastPlayManagerTest, CachedListsComeBackAtTheNextStartAndTheVersionIsStored) {
    StartWith({Tier(7)}, {"r1"});
    Step();
    world.reset();
    world = std::make_unique<Engine::World>();
    // The new world reads the same folder as the one just dropped, so the lists found after the
    // start can only come from the files the first manager wrote.
    world->GetPrefs().SetFolder(dir);
    // The first run may have stored the version already. Removing the key means the last
    // expectation passes only if the second start stores it again, from the cached entries, since
    // no request is answered in this run.
    world->GetPrefs().DeleteKey(FastPlayManager::RecentPlayerEntriesVerisonPrefsKey);
    Start();
    ASSERT_NE(manager->GetModelForTierId(7), nullptr);
    ASSERT_NE(manager->GetModelForRoomId("r1"), nullptr);
    EXPECT_FALSE(manager->FastPlayReady()) << "cached entries do not make it ready";
    EXPECT_EQ(world->GetPrefs().GetString(FastPlayManager::RecentPlayerEntriesVerisonPrefsKey), "v1");
}

TEST_F(FastPlayManagerTest, EnteringTestsThePriceAndChargesAfterTheServer) {
    StartWith({Tier(1), Tier(2, 5)});
    // Free: no inventory test, no charge.
    SetHoldings({{"BonusRoll", 0}});
    manager->CreateFastPlayGame(1, 0, "BonusRoll", StartContext::SitAndGoEventLobby);
    EXPECT_TRUE(BusyOpen());
    Answer(FastPlayManagerCreateRoute, CreatedGame("g1"));
    EXPECT_FALSE(BusyOpen());
    EXPECT_EQ(Held("BonusRoll"), 0);
    // Exactly enough: sent, then charged.
    SetHoldings({{"BonusRoll", 5}});
    manager->CreateFastPlayGame(2, 5, "BonusRoll", StartContext::SitAndGoEventLobby);
    // This request is taken out to inspect its record and stays unanswered, which is why the same
    // entry is made again below.
    const auto request = Take(FastPlayManagerCreateRoute);
    ASSERT_NE(request, nullptr);
    const auto body =
        std::dynamic_pointer_cast<const Duvevoze::Zidavo::Common::DiceCreateSitAndGoGameRequest>(request->RequestRecord());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->SitAndGoTierId, 2);
    EXPECT_EQ(body->ExpectedEntryCost, 5);
    EXPECT_EQ(body->ExpectedEntryCommodityKey, std::optional<std::string>("BonusRoll"));
    // (answered below through a second request)
    manager->CreateFastPlayGame(2, 5, "BonusRoll", StartContext::SitAndGoEventLobby);
    // Two entries at 5 have been asked for by now and the holdings are untouched. The charge waits
    // for the server's reply, and the single reply that follows takes 5 once, leaving 0.
    EXPECT_EQ(Held("BonusRoll"), 5);
    Answer(FastPlayManagerCreateRoute, CreatedGame("g2"));
    EXPECT_EQ(Held("BonusRoll"), 0);
    EXPECT_EQ(RequestsTo(TiersRoute), 2) << "the tiers are refreshed after each entry";
    // Short by one: the store, nothing sent.
    SetHoldings({{"BonusRoll", 4}});
    // Emptied so that the next check sees only what the short attempt sends. With 4 held against a
    // price of 5, the store is asked for the missing 1.
    sent.clear();
    manager->CreateFastPlayGame(2, 5, "BonusRoll", StartContext::SitAndGoEventLobby);
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(store->Calls.size(), 1u);
    EXPECT_EQ(store->Calls[0].Lacking, 1);
    EXPECT_EQ(store->Calls[0].Context, "BonusRollStore");
    ASSERT_EQ(shortages.size(), 1u);
    // The shortage event and the store call carry different context texts; both are expected from
    // the one refused entry.
    EXPECT_EQ(shortages[0].Context, "FastPlay");
}

TEST_F(FastPlayManagerTest, AFailedEntryClosesTheIndicatorAndChargesNothing) {
    StartWith({Tier(2, 5)});
    SetHoldings({{"BonusRoll", 9}});
    manager->CreateFastPlayGame(2, 5, "BonusRoll", StartContext::SitAndGoEventLobby);
    EXPECT_TRUE(BusyOpen());
    Fail(FastPlayManagerCreateRoute);
    EXPECT_FALSE(BusyOpen());
    EXPECT_EQ(Held("BonusRoll"), 9);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Sorry!");
}

// The same push is raised twice, differing only in whether it opened the app. The first leaves the
// manager ready and sends nothing; the second asks for the entries again and drops readiness until
// they arrive.
TEST_F(FastPlayManagerTest, TheResultsPushActsOnlyWhenItOpenedTheApp) {
    StartWith({Tier(1)}, {"r1"});
    auto push = [](bool fromAppOpen) {
        Zidavo::Client::PushMessageReceivedEvent e;
        e.IsFromAppOpen = fromAppOpen;
        e.Message.Type = Duvevoze::Zidavo::Common::PushMessageType::SitAndGoResults;
        e.Message.Params = std::make_shared<RecordModel::MapOf<std::string, std::string>>();
        (*e.Message.Params)["roomId"] = "r1";
        DomainEvents::Raise(e);
    };
    push(false);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(manager->FastPlayReady());
    push(true);
    EXPECT_EQ(RequestsTo(EntriesRoute), 1);
    EXPECT_FALSE(manager->FastPlayReady());
    // The reply holds two rooms, so the standings that appear must have been picked by the push's
    // room id.
    Answer(EntriesRoute, Entries({"r1", "r2"}));
    Step(2);
    ASSERT_NE(manager->CurrentStandings(), nullptr);
    EXPECT_EQ(manager->CurrentStandings()->RoomId, "r1");
}

// Parsing needs the whole text to be a number that fits 32 bits: "12x" is rejected, not cut to 12,
// and 99999999999 is above the largest value, 2147483647. A negative number still parses; whether
// such a tier exists is decided by the lookup afterwards.
TEST_F(FastPlayManagerTest, TierIdsOfLinks) {
    EXPECT_EQ(FastPlayManager::ParseTierId("12"), 12);
    EXPECT_EQ(FastPlayManager::ParseTierId("x"), std::nullopt);
    EXPECT_EQ(FastPlayManager::ParseTierId("99999999999"), std::nullopt);
    EXPECT_EQ(FastPlayManager::ParseTierId(""), std::nullopt);
    EXPECT_EQ(FastPlayManager::ParseTierId("12x"), std::nullopt);
    EXPECT_EQ(FastPlayManager::ParseTierId("-3"), -3);

    StartWith({Tier(12), Tier(13, 5)});
    Link("/fastPlay/open", "?tierid=x");
    EXPECT_TRUE(log->Has("FastPlay tierId in deeplink couldn't be parsed as a number"));
    // The odd capitals show that the path is matched without regard to case: the link gets as far
    // as the tier lookup, where 99 is not found.
    Link("/fastplay/OPEN", "?tierid=99");
    EXPECT_TRUE(log->Has("Deeplink requested for tier that doesn't exist"));
    Link("/fastPlay/open", "");
    // Also covers the two bad links before it, as either of them would have left a current tier
    // behind.
    EXPECT_EQ(manager->CurrentFastPlay(), nullptr) << "no tier id: nothing";
    Link("/fastPlay/open", "?tierid=12");
    EXPECT_EQ(manager->CurrentFastPlay(), manager->GetModelForTierId(12));
}

TEST_F(FastPlayManagerTest, ALinkEntersAFreeTierButOpensAPaidOnesDetails) {
    StartWith({Tier(12), Tier(13, 5)});
    SetHoldings({{"BonusRoll", 9}});
    // Changes the model the manager holds, so it has to happen before the link is raised. The cost
    // is already 0 from the helper; only the key is taken away.
    manager->GetModelForTierId(12)->NextEntryCommodityKey = std::nullopt;
    Link("/fastPlay/enter", "?tierid=12");
    ASSERT_EQ(RequestsTo(FastPlayManagerCreateRoute), 1) << "free: entered";
    const auto body = std::dynamic_pointer_cast<const Duvevoze::Zidavo::Common::DiceCreateSitAndGoGameRequest>(
        requests.back()->RequestRecord());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->StartContext, static_cast<int32_t>(StartContext::DeepLink));
    EXPECT_EQ(body->ExpectedEntryCost, 0);
    // A free next entry that names no commodity sends no key (absent, not empty).
    EXPECT_EQ(body->ExpectedEntryCommodityKey, std::nullopt);
    // The 9 held would cover the price of 5, so it is not a shortage that stops this entry. The
    // request count stays at 1 and the details open instead.
    Link("/fastPlay/enter", "?tierid=13");
    EXPECT_EQ(RequestsTo(FastPlayManagerCreateRoute), 1) << "paid: nothing spent by the link";
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(manager->CurrentFastPlay(), manager->GetModelForTierId(13)) << "its details are opened for the player's Enter";
}

TEST_F(FastPlayManagerTest, AGameEndRefreshesEntriesAndClaimsAScratcher) {
    StartWith({Tier(1)}, {"r1"});
    auto game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    game->GameId = "g1";
    game->SitAndGoRoomId = "r1";
    // This game has no room id, so it must not cause a request. It is raised first, while the sent
    // list is still empty, so that nothing from the real game can hide a mistake.
    Zidavo::Client::GameOverEvent plain(std::make_shared<Duvevoze::Zidavo::Common::GameDto>(), nullptr, nullptr);
    DomainEvents::Raise(plain);
    Step(2);
    EXPECT_TRUE(sent.empty()) << "a game without a room is not fast play's";
    Zidavo::Client::GameOverEvent over(game, nullptr, nullptr);
    DomainEvents::Raise(over);
    Step(2);
    EXPECT_EQ(awards->Forced, 1);
    // The standings are expected only after this reply, since the finished game's entry is looked
    // up again by its room id in the refreshed list.
    Answer(EntriesRoute, Entries({"r1"}));
    EXPECT_EQ(manager->CurrentStandings(), manager->GetModelForRoomId("r1"));
    EXPECT_EQ(scratchers->Refreshes, 1);
    EXPECT_TRUE(inbox->Claims.empty());
}

}  // namespace
}  // namespace CompetitionTests
