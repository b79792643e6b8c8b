// The towers manager: the towers reply in all its forms, the file written
// once a frame after a reply (an emptying one too) and read back, the
// completion actions, a new login, the fresh starts and the reset with their
// prices (held on the device, charged by the server, the device's copy asked
// for again), one change of a tower at a time, the links, and a sign-out.
#include "CompetitionFixture.h"

#include <any>
#include <fstream>

#include "competition/towers/TowersManager.h"
#include "core/events/DomainEntityEvents.h"
#include "core/text/JsonUtilities.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/tower/TowerGameModels.h"
#include "services/accounts/UserEvents.h"
#include "services/features/FeatureService.h"
#include "tutorial/ports/TutorialFeaturePorts.h"
#include "competition/towers/TowersPorts.h"

namespace CompetitionTests {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DomainEntityReceivedEvent;
using Zidavo::Client::TowersManager;
using Cost = TowersManager::ResurrectionCostType;
using Zidavo::Client::TowerGamePtr;

// These are compared as whole strings with a request's MethodName, so they must equal the route
// exactly as the manager sends it.
constexpr const char* TowersRoute = "towers";
constexpr const char* InventoryRoute = "inventory/me/inventory";

// Everything is derived from the id: Tower("7") has the game "g-7" and the tiers "7/0" and "7/1",
// each with one challenge. A tier index above 0 is what the tests use as progress. Each call makes
// new records, so two towers with the same id are still different objects.
Ptr<TowerInfoModel> Tower(const std::string& id, int tiers = 2, int32_t tierIndex = 0) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = id;
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    for (int t = 0; t < tiers; ++t) {
        auto tier = std::make_shared<TierModel>();
        tier->Name = id + "/" + std::to_string(t);
        tier->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({std::make_shared<MasterChallengeModel>()});
        info->Tower->Tiers->push_back(tier);
    }
    info->Status = std::make_shared<TowerStatusModel>();
    info->Status->GameId = "g-" + id;
    info->Status->SetTierIndex(tierIndex);
    return info;
}

// The reply shares the caller's records instead of copying them, and null entries pass through.
// Tests use both: one looks at its own tower after the reply, another sends a null among the
// towers.
Ptr<TowersResponse> Reply(std::vector<Ptr<TowerInfoModel>> towers) {
    auto reply = std::make_shared<TowersResponse>();
    reply->Towers = std::make_shared<RecordModel::ArrayOf<Ptr<TowerInfoModel>>>(towers.begin(), towers.end());
    return reply;
}

// The game and the tower's status carry the same game id, so a test can follow the new id both in
// the callback and in the held tower.
Ptr<MutateGameResponse> Mutated(const std::string& gameId, int32_t tierIndex = 0) {
    auto reply = std::make_shared<MutateGameResponse>();
    reply->Game = std::make_shared<GameModel>();
    reply->Game->Id = gameId;
    reply->TowerStatus = std::make_shared<TowerStatusModel>();
    reply->TowerStatus->GameId = gameId;
    reply->TowerStatus->SetTierIndex(tierIndex);
    return reply;
}

// Stands in for the ads. The completion runs inside ShowIncentivizedAd, so when the manager's call
// returns, the request has been sent or the refusal given, and no frame has to pass. Watches
// decides whether the video counts as seen.
class Video final : public Zidavo::Client::IGameplayAds {
public:
    bool Available = true;
    bool Watches = true;
    int Shown = 0;
    std::string InterstitialContextForGameType(int) const override { return ""; }
    bool ShouldShowInterstitialAd(const std::string&, int) const override { return false; }
    void ShowInterstitial() override {}
    void LoadInterstitial() override {}
    bool IsIncentivizedVideoAvailable(const std::string& context) const override {
        Asked.push_back(context);
        return Available;
    }
    // Availability checks and shown videos both add their context to Asked, so a wrong name in
    // either one is noticed.
    void ShowIncentivizedAd(const std::string& context, std::function<void(bool)> onComplete) override {
        ++Shown;
        Asked.push_back(context);
        onComplete(Watches);
    }
    // The contexts the ads were asked about, in order.
    mutable std::vector<std::string> Asked;
};

class TowersManagerTest : public CompetitionTest {
protected:
    // Not owned: the component belongs to its game object in the world. After that object is
    // destroyed the pointer must not be used until the next start sets it again.
    TowersManager* manager = nullptr;
    std::vector<std::string> received;  // tower ids and tier names, as announced
    std::vector<std::string> notices;
    Engine::Subscription onNotice;
    // Both subscriptions write to one vector, which keeps the order between towers and tiers. They
    // are declared after that vector, so it is constructed before them and destroyed after them.
    DomainEventSubscription onTower = DomainEvents::Subscribe<DomainEntityReceivedEvent<TowerInfoModel>>(
        [this](const auto& e) { received.push_back("tower " + e.Entity->Tower->Id.value_or("")); });
    DomainEventSubscription onTier = DomainEvents::Subscribe<DomainEntityReceivedEvent<TierModel>>(
        [this](const auto& e) { received.push_back("tier " + e.Entity->Name.value_or("")); });
    std::shared_ptr<Video> video = std::make_shared<Video>();

    void SetUp() override {
        CompetitionTest::SetUp();
        // Requests are caught here instead of going out. The route is copied to sent before the
        // request is moved away. The tests clear the two lists separately: sent is the history of
        // routes, while requests holds what can still be answered.
        TowersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // The flag is read at each call, not when the hook is set, so a test can make the game
        // ready later.
        TowersManager::SetReadyToPlayTest([this] { return ready; });
        CommonServiceFactory::Register<Zidavo::Client::IGameplayAds>(video);
    }
    // The hooks capture this fixture, so they are removed before it goes away, and before the base
    // class takes down its own part.
    void TearDown() override {
        onNotice = {};
        CommonServiceFactory::Unregister<Zidavo::Client::IGameplayAds>(*video);
        TowersManager::SetRequestQueue(nullptr);
        TowersManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    // The listener is attached before the frames run, so notices from the start are recorded too.
    // The three frames cover the read of the file and the first towers request.
    void Start() {
        manager = &world->CreateObject("Singletons").AddComponent<TowersManager>();
        onNotice = manager->ListenOnPropertyChanged([this](const std::string& name) { notices.push_back(name); });
        ready = true;
        Step(3);
    }
    // Started, the first towers request answered with these towers and the file written.
    void StartWith(std::vector<Ptr<TowerInfoModel>> towers) {
        Start();
        Answer(TowersRoute, Reply(std::move(towers)));
        // The file is written in a frame after the reply, not by the reply itself. Letting it
        // happen here keeps that write out of what the test measures.
        Step(2);
        // From here the recorders show only what the test itself causes. The log is not cleared,
        // so write counts need a baseline of their own.
        requests.clear();
        sent.clear();
        received.clear();
        notices.clear();
    }
    std::vector<std::string> HeldIds() const {
        std::vector<std::string> ids;
        for (const auto& tower : manager->Towers()) ids.push_back(tower->Tower->Id.value_or(""));
        return ids;
    }
    // Waits for queued saves before reading. A list that cannot be had gives "(no file)", which
    // keeps a removed file apart from one that holds an empty list, for which the result is empty.
    std::vector<std::string> FileIds() {
        worker.Drain();
        std::vector<std::string> ids;
        const auto list = Duvevoze::Client::Services::LocalStorage::GetList<TowerInfoModel>(Path("Towers-v3.dat"));
        if (!list) return {"(no file)"};
        for (const auto& tower : *list) ids.push_back(tower->Tower->Id.value_or(""));
        return ids;
    }
    // Counts whole lines equal to this text. Clearing the log's lines sets the count back to zero,
    // so a baseline must be taken after any clearing.
    int Writes() const {
        return static_cast<int>(std::count(log->Lines.begin(), log->Lines.end(), std::string("Saved towers...")));
    }
    void Link(const std::string& path, const std::string& query) {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = "game";
        e.AbsolutePath = path;
        e.Query = query;
        DomainEvents::Raise(e);
    }
    // Looks at a caught request without removing it, so it can still be answered. This member
    // hides the function of the same name that counts holdings, which is why the tests write
    // CompetitionTests::Held for that one.
    std::shared_ptr<NetworkRequest> Held(const std::string& route) {
        for (const auto& r : requests)
            if (r->MethodName == route) return r;
        return nullptr;
    }
};

TEST_F(TowersManagerTest, EachFormOfTheTowersReply) {
    // The forms split in two. With no reply, an error or no data, the held towers and the file
    // stay. With data, even data lacking the towers array, the reply is applied and may empty
    // both.
    enum class Kind { None, Error, NoData, NoTowers, Empty, Some };
    struct Case {
        const char* name;
        Kind kind;
        std::vector<std::string> held;
        bool loaded;
    };
    for (const Case& c : {Case{"no reply", Kind::None, {"7"}, false}, Case{"an error", Kind::Error, {"7"}, false},
                          Case{"no data", Kind::NoData, {"7"}, false}, Case{"no towers array", Kind::NoTowers, {}, true},
                          Case{"an empty array", Kind::Empty, {}, true}, Case{"towers 8 and 9", Kind::Some, {"8", "9"}, true}}) {
        SCOPED_TRACE(c.name);
        log->Lines.clear();
        // Tower 7 is on disk before the manager exists, so each round starts with something a
        // reply could wrongly keep or wrongly drop.
        Duvevoze::Client::Services::LocalStorage::SaveListAsync<TowerInfoModel>(
            Path("Towers-v3.dat"), RecordModel::MakeList<Ptr<TowerInfoModel>>({Tower("7")}));
        worker.Drain();
        // Each round makes its own manager without the Start helper, and keeps the object so that
        // it can be destroyed at the end of the round.
        auto* object = &world->CreateObject("Singletons");
        manager = &object->AddComponent<TowersManager>();
        ready = true;
        Step(3);
        ASSERT_EQ(HeldIds(), std::vector<std::string>{"7"});
        // Taken after the start's frames, so that only writes caused by the reply are counted.
        const int writesBefore = Writes();
        received.clear();
        bool completed = false;
        // The start's request is still unanswered, so this call sends nothing and only adds its
        // action to the one already out.
        manager->UpdateTowers([&] { completed = true; });
        ASSERT_EQ(RequestsTo(TowersRoute), 1) << "the call joins the start's request";
        auto request = Take(TowersRoute);
        ASSERT_TRUE(request);
        auto envelope = std::make_shared<Response<TowersResponse>>();
        switch (c.kind) {
            // With no response at all there is no envelope to pass on, so the manager's handler is
            // called directly instead of the request's own.
            case Kind::None: manager->HandleTowersReply(false, nullptr, nullptr); break;
            case Kind::Error: {
                auto failed = std::make_shared<Response<>>();
                failed->Error = std::make_shared<Error>(500, std::string("Server error"), HttpStatusCode{500});
                request->CompletionHandler()(failed);
                break;
            }
            case Kind::NoData: request->CompletionHandler()(envelope); break;
            case Kind::NoTowers: envelope->Data = std::make_shared<TowersResponse>(); request->CompletionHandler()(envelope); break;
            case Kind::Empty: envelope->Data = Reply({}); request->CompletionHandler()(envelope); break;
            case Kind::Some:
                // Between the two good towers stand a null entry and a record without its Tower.
                // Both must be skipped: they are neither held, written nor announced, and they do
                // not stop tower 9 from being taken.
                envelope->Data = Reply({Tower("8"), nullptr, std::make_shared<TowerInfoModel>(), Tower("9")});
                request->CompletionHandler()(envelope);
                break;
        }
        // The action runs for failed replies as well, and the update ends. Otherwise a caller
        // would wait forever and later calls would join a request that is no longer out.
        EXPECT_TRUE(completed);
        EXPECT_FALSE(manager->IsUpdating());
        EXPECT_EQ(HeldIds(), c.held);
        EXPECT_EQ(manager->AreTowersLoaded(), c.loaded);
        Step(2);
        if (c.loaded) {
            // For the two emptying replies the expected list is empty, not "(no file)": the file
            // is written again with no towers, so tower 7 does not come back at the next start.
            EXPECT_EQ(FileIds(), c.held) << "the file follows every applied reply";
            EXPECT_EQ(Writes(), writesBefore + 1) << "one write for the reply";
        } else {
            EXPECT_EQ(FileIds(), std::vector<std::string>{"7"});
            EXPECT_EQ(Writes(), writesBefore);
        }
        if (c.kind == Kind::Some) {
            // Each tower is announced before its own tiers, and all its tiers before the next
            // tower.
            EXPECT_EQ(received, (std::vector<std::string>{"tower 8", "tier 8/0", "tier 8/1", "tower 9", "tier 9/0", "tier 9/1"}));
        }
        if (c.kind == Kind::None) { EXPECT_TRUE(log->Has("Failed to get towers: No response")); }
        if (c.kind == Kind::Error) { EXPECT_TRUE(log->Has("Failed to get towers for user: ")); }
        // The old manager has to be gone before the next round adds another, and its leftover
        // requests must not be counted there.
        object->Destroy();
        Step();
        requests.clear();
    }
}

TEST_F(TowersManagerTest, TheSkinsDecodedValuesArePlainOnceReceived) {
    using Values = RecordModel::MapOf<std::string, std::any>;
    auto tower = Tower("1");
    tower->Tower->Skin = std::make_shared<Duvevoze::Common::PropertyGroupApiModel>();
    tower->Tower->Skin->Properties = std::make_shared<Values>();
    auto& skin = *tower->Tower->Skin->Properties;
    // Decoded properties can hold JSON values inside std::any. The reply must turn them into plain
    // types in place: the number into a 64-bit integer, the object into a map of texts, true into
    // a bool.
    skin["Size"] = nlohmann::json(40);
    skin["Colors"] = nlohmann::json::parse(R"({"Top":"#FF0000"})");
    skin["Name"] = std::string("Cliff");
    // The second tier is used, so a conversion that stopped at the tower or at its first tier
    // would be noticed.
    auto& tier = *(*tower->Tower->Tiers)[1];
    tier.Skin = std::make_shared<Duvevoze::Common::PropertyGroupApiModel>();
    tier.Skin->Properties = std::make_shared<Values>();
    (*tier.Skin->Properties)["Wide"] = nlohmann::json(true);
    StartWith({tower});
    // any_cast needs the exact stored type and throws otherwise, so this fails both if the JSON
    // value is still there and if the number was stored as a plain int.
    EXPECT_EQ(std::any_cast<std::int64_t>(skin["Size"]), 40);
    EXPECT_EQ(std::any_cast<JsonUtilities::StringMap>(skin["Colors"]), (JsonUtilities::StringMap{{"Top", "#FF0000"}}));
    EXPECT_EQ(std::any_cast<std::string>(skin["Name"]), "Cliff") << "a plain value stays";
    EXPECT_TRUE(std::any_cast<bool>((*tier.Skin->Properties)["Wide"]));
}

TEST_F(TowersManagerTest, RequestsJoinWhileOneIsOutAndTheirActionsRunInOrder) {
    StartWith({Tower("1")});
    std::vector<int> order;
    // The first action asks again while the reply's actions are running. Its own action, 3, must
    // wait for a new reply: added to the list being run, it would be called with no fresh answer.
    manager->UpdateTowers([&] {
        order.push_back(1);
        manager->UpdateTowers([&] { order.push_back(3); });
    });
    manager->UpdateTowers([&] { order.push_back(2); });
    EXPECT_EQ(RequestsTo(TowersRoute), 1);
    Answer(TowersRoute, Reply({Tower("1")}));
    // The actions run in the order of the calls, and 3 is still missing because the request it
    // belongs to has only just gone out.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(RequestsTo(TowersRoute), 1) << "the action's own call started the next request";
    Answer(TowersRoute, Reply({Tower("1")}));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TowersManagerTest, TheFileIsReadAtStartAndAnUnreadableOneIsIgnored) {
    {
        // Written and drained before the manager exists, so the list is complete on disk when the
        // start reads it.
        auto list = RecordModel::MakeList<Ptr<TowerInfoModel>>({Tower("3"), Tower("4")});
        Duvevoze::Client::Services::LocalStorage::SaveListAsync<TowerInfoModel>(Path("Towers-v3.dat"), list);
        worker.Drain();
    }
    Start();
    EXPECT_EQ(HeldIds(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(RequestsTo(TowersRoute), 1) << "a request follows the load";
    EXPECT_FALSE(manager->AreTowersLoaded()) << "only a server reply loads";

    // A login while loaded reads the file again; that reload joins the request the login sent.
    Answer(TowersRoute, Reply({Tower("3")}));
    Step(2);
    // The reply above made the towers loaded, which this case depends on. The count is checked at
    // once for the login's own request, and again after two frames, when the reload has asked as
    // well.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    EXPECT_TRUE(log->Has("Reloading towers due to login..."));
    EXPECT_EQ(RequestsTo(TowersRoute), 1);
    Step(2);
    EXPECT_EQ(RequestsTo(TowersRoute), 1);
}

TEST_F(TowersManagerTest, AnUnreadableFileGivesNoTowersAndTheServerIsAsked) {
    {
        // The inner block closes the stream, so the bytes are on disk before the manager reads the
        // file.
        std::ofstream garbage(Path("Towers-v3.dat"), std::ios::binary);
        garbage << "\xff\xff\xff not a tower list";
    }
    Start();
    EXPECT_TRUE(manager->Towers().empty());
    EXPECT_EQ(RequestsTo(TowersRoute), 1);
}

TEST_F(TowersManagerTest, RewindPrices) {
    // The cost is an argument of the call, and left is what the device holds afterwards. With 2
    // asked and 1 held nothing is charged and 1 stays; with 2 held the charge leaves 0. A missing
    // cost sends the request and charges nothing.
    struct Case {
        const char* name;
        std::optional<int32_t> cost;
        int32_t held;
        bool sent;
        int32_t left;
    };
    for (const Case& c : {Case{"two held one", 2, 1, false, 1}, Case{"two held two", 2, 2, true, 0},
                          Case{"no cost", std::nullopt, 1, true, 1}, Case{"cost 0", 0, 0, true, 0}}) {
        SCOPED_TRACE(c.name);
        StartWith({Tower("1")});
        SetHoldings({{"BonusRoll", c.held}});
        store->Calls.clear();
        // Empty until the callback runs, which separates "not answered yet" from "answered with
        // failure".
        std::optional<std::pair<bool, std::string>> result;
        manager->RequestRewindDMSGame(manager->FindTower("1"), std::string("BonusRoll"), c.cost, [&](bool ok, TowerGamePtr game) {
            result = {ok, game ? game->Id.value_or("") : "(none)"};
        });
        if (!c.sent) {
            // An unaffordable price is settled on the device: the callback has already run, with
            // no game, and the store was asked for the missing part, 2 - 1 = 1.
            ASSERT_TRUE(result);
            EXPECT_EQ(*result, std::make_pair(false, std::string("(none)")));
            ASSERT_EQ(store->Calls.size(), 1u);
            EXPECT_EQ(store->Calls[0].Lacking, 1);
            EXPECT_EQ(store->Calls[0].Key, "BonusRoll");
            EXPECT_EQ(store->Calls[0].Action, "make a fresh start on this game");
            EXPECT_EQ(store->Calls[0].Context, "BonusRollStore");
            EXPECT_TRUE(sent.empty());
        } else {
            // The callback waits for the server, although the price has already passed the
            // device's check.
            EXPECT_FALSE(result);
            auto request = Held("me/towers/1/rewind");
            ASSERT_TRUE(request);
            const auto body = std::dynamic_pointer_cast<const RewindGameRequest>(request->RequestRecord());
            ASSERT_TRUE(body);
            // The body names the game being given up, g-1. The reply's g-1b then replaces it in
            // the held tower.
            EXPECT_EQ(body->GameId, std::optional<std::string>("g-1"));
            // The tower started at tier index 0 and the reply says 1, so the progress seen below
            // can only come from the reply's status.
            Answer("me/towers/1/rewind", Mutated("g-1b", 1));
            ASSERT_TRUE(result);
            EXPECT_EQ(*result, std::make_pair(true, std::string("g-1b")));
            EXPECT_EQ(manager->FindTower("1")->Status->GameId, std::optional<std::string>("g-1b"));
            EXPECT_TRUE(manager->HasAnyProgress());
            // Asked for after every successful rewind, also one that cost nothing, so that the
            // device's own deduction gives way to the server's number.
            EXPECT_EQ(RequestsTo(InventoryRoute), 1) << "the server's count is asked for";
            worker.Drain();
            EXPECT_EQ(FileIds(), std::vector<std::string>{"1"});
        }
        // Checked for both outcomes: a refusal must leave the holdings alone, and a sent request
        // must take the price exactly once.
        EXPECT_EQ(CompetitionTests::Held("BonusRoll"), c.left);
        manager->GetGameObject().Destroy();
        Step();
        requests.clear();
        sent.clear();
    }
}

TEST_F(TowersManagerTest, ResurrectionPrices) {
    // The answer has three values: true for a new game, false for a failure or an unwatched video,
    // and none when the price could not be paid. An empty key charges nothing even with a cost of
    // 2, so that request goes out with 0 held.
    struct Case {
        const char* name;
        Cost type;
        int32_t cost;
        std::optional<std::string> key;
        int32_t held;
        bool watched;
        std::optional<std::string> query;  // the waiver sent; none: nothing sent
        std::optional<bool> result;
        int32_t left;
    };
    for (const Case& c : {Case{"paid", Cost::Paid, 2, "BonusRoll", 3, true, "False", true, 1},
                          Case{"empty key", Cost::Paid, 2, "", 0, true, "False", true, 0},
                          Case{"unaffordable", Cost::Paid, 2, "BonusRoll", 1, true, std::nullopt, std::nullopt, 1},
                          Case{"video watched", Cost::AdsVideoFree, 2, "BonusRoll", 0, true, "True", true, 0},
                          Case{"video not watched", Cost::AdsVideoFree, 2, "BonusRoll", 0, false, std::nullopt, false, 0}}) {
        SCOPED_TRACE(c.name);
        auto tower = Tower("5");
        tower->Status->ResurrectionOption = std::make_shared<ResurrectionOptionModel>();
        // Unlike a rewind, whose price is passed in by the caller, a resurrection takes its cost
        // and key from the tower's status.
        tower->Status->ResurrectionOption->Cost = c.cost;
        tower->Status->ResurrectionOption->CostKey = c.key;
        StartWith({tower});
        SetHoldings({{"BonusRoll", c.held}});
        video->Watches = c.watched;
        // One ads object serves all the rounds, so its record is emptied before each of them.
        video->Asked.clear();
        // Needed beside the result, because an empty result is also what the unaffordable case
        // delivers.
        bool called = false;
        std::optional<bool> result;
        manager->RequestResurrectDMSGame(manager->FindTower("5"), c.type, [&](std::optional<bool> ok) {
            called = true;
            result = ok;
        });
        if (c.query) {
            auto request = Held("me/towers/5/resurrect");
            ASSERT_TRUE(request);
            ASSERT_TRUE(request->QueryParams);
            // The waiver is sent in words with a capital, "True" or "False", and the comparison is
            // exact. A watched video sends "True" and leaves the holdings untouched.
            EXPECT_EQ(request->QueryParams->Get("incentivizedVideoOverrideCost"), c.query);
            EXPECT_FALSE(called);
            Answer("me/towers/5/resurrect", Mutated("g-5b"));
        } else {
            // StartWith emptied this list, so nothing at all may have gone out: no resurrection
            // and no request for the inventory.
            EXPECT_TRUE(sent.empty());
        }
        EXPECT_TRUE(called);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(CompetitionTests::Held("BonusRoll"), c.left);
        // The video is the ads' resurrection video, named as the ads know it.
        if (c.type == Cost::AdsVideoFree) {
            ASSERT_FALSE(video->Asked.empty());
            for (const std::string& context : video->Asked) EXPECT_EQ(context, "DmsResurrection");
        } else {
            // A paid resurrection must not touch the ads, not even to ask whether a video is
            // available.
            EXPECT_TRUE(video->Asked.empty());
        }
        manager->GetGameObject().Destroy();
        Step();
        requests.clear();
        sent.clear();
    }
}

class RecordingWeekly final : public Zidavo::Client::IWeeklyChallengeRefresh {
public:
    void UpdateCurrentChallenge() override { ++Refreshes; }
    int Refreshes = 0;
};

TEST_F(TowersManagerTest, EveryRewindReplyRefreshesTheWeeklyChallengeWhileItsFeatureIsOn) {
    using Duvevoze::Client::Services::FeatureService;
    // Registered before the manager starts, and taken out again at the end of the test with the
    // same instance.
    auto weekly = std::make_shared<RecordingWeekly>();
    CommonServiceFactory::Register<Zidavo::Client::IWeeklyChallengeRefresh>(weekly);
    StartWith({Tower("1")});
    // With the feature on, a failed rewind refreshes just as a successful one does. With it off,
    // even a success does not.
    struct Case {
        bool featureOn;
        bool fails;
        int refreshes;
    };
    for (const Case& c : {Case{true, false, 1}, Case{true, true, 1}, Case{false, false, 0}}) {
        // The reply is the whole list of features that are on, so an empty one switches the
        // feature off.
        FeatureService::Instance().HandleRefreshReply(c.featureOn ? FeatureService::Manifest{"RecurringChallenges"} : FeatureService::Manifest{});
        weekly->Refreshes = 0;
        // No key and no cost, so a price cannot stop the request. The null callback must be
        // accepted for a success and for a failure alike.
        manager->RequestRewindDMSGame(manager->FindTower("1"), std::nullopt, std::nullopt, nullptr);
        if (c.fails) Fail("me/towers/1/rewind");
        else Answer("me/towers/1/rewind", Mutated("g-x"));
        EXPECT_EQ(weekly->Refreshes, c.refreshes) << c.featureOn << c.fails;
    }
    // The service is reached through Instance(), so its features outlast this test. They are
    // switched off again for the tests that follow.
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
    CommonServiceFactory::Unregister<Zidavo::Client::IWeeklyChallengeRefresh>(*weekly);
}

TEST_F(TowersManagerTest, ASecondTapWhileAChangeIsOutSendsNothing) {
    StartWith({Tower("1")});
    // Five is enough for both rewinds, so the second can be refused only because the first is
    // still out, not because of its price.
    SetHoldings({{"BonusRoll", 5}});
    std::vector<std::string> results;
    manager->RequestRewindDMSGame(manager->FindTower("1"), std::string("BonusRoll"), 1,
                                  [&](bool ok, TowerGamePtr) { results.push_back(ok ? "first ok" : "first failed"); });
    manager->RequestRewindDMSGame(manager->FindTower("1"), std::string("BonusRoll"), 1,
                                  [&](bool ok, TowerGamePtr) { results.push_back(ok ? "second ok" : "second refused"); });
    // A reset is held back by a rewind as well: the limit is one change of a tower, of whatever
    // kind.
    manager->RequestResetDMSGame(manager->FindTower("1"), true, [&](bool ok) { results.push_back(ok ? "reset ok" : "reset refused"); });
    // The refused calls are answered at once, before the first change has any result.
    EXPECT_EQ(results, (std::vector<std::string>{"second refused", "reset refused"}));
    EXPECT_EQ(sent, std::vector<std::string>{"me/towers/1/rewind"});
    Answer("me/towers/1/rewind", Mutated("g-2"));
    EXPECT_EQ(results.back(), "first ok");
    // 5 - 1 = 4. A charge for the refused rewind as well would have left 3.
    EXPECT_EQ(CompetitionTests::Held("BonusRoll"), 4) << "charged once";
    manager->RequestResetDMSGame(manager->FindTower("1"), false, [&](bool ok) { results.push_back(ok ? "reset ok" : "reset refused"); });
    EXPECT_EQ(RequestsTo("me/towers/1/reset"), 1) << "the next change goes once the first is answered";
}

TEST_F(TowersManagerTest, FailedChangesRaiseTheirAlertsAndChangeNothing) {
    struct Case {
        const char* name;
        // Brings the calls' different callbacks down to one bool. For the resurrection an empty
        // answer is turned into true, so the expected false is met only by a real failure and not
        // by a price that was refused.
        std::function<void(TowersManager&, const Ptr<TowerInfoModel>&, std::function<void(bool)>)> change;
        const char* route;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"rewind", [](TowersManager& m, const auto& t, auto done) { m.RequestRewindDMSGame(t, std::nullopt, std::nullopt, [done](bool ok, TowerGamePtr) { done(ok); }); },
         "me/towers/1/rewind", "Unable to Restart Game", "We ran into an error while starting a fresh game. Please try again in a moment."},
        {"resurrection", [](TowersManager& m, const auto& t, auto done) { m.RequestResurrectDMSGame(t, Cost::Paid, [done](std::optional<bool> ok) { done(ok.value_or(true)); }); },
         "me/towers/1/resurrect", "Unable to Restart Game", "We ran into an error while starting a fresh game. Please try again in a moment."},
        {"reset keeping", [](TowersManager& m, const auto& t, auto done) { m.RequestResetDMSGame(t, true, done); },
         "me/towers/1/reset", "Unable to Reset Progress", "We ran into an error while resetting the tower. Please try again in a moment."},
        {"reset losing", [](TowersManager& m, const auto& t, auto done) { m.RequestResetDMSGame(t, false, done); },
         "me/towers/1/reset", "Unable to Reset Progress", "We ran into an error while resetting the tower. Please try again in a moment."},
    };
    // One manager goes through all four changes on the same tower. Each failure must therefore
    // release the tower, or the next change would be refused and there would be no request to
    // fail.
    StartWith({Tower("1")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        std::optional<bool> result;
        c.change(*manager, manager->FindTower("1"), [&](bool ok) { result = ok; });
        Fail(c.route);
        EXPECT_EQ(result, std::optional<bool>(false));
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].Title, c.title);
        EXPECT_EQ(alerts[0].Message, c.message);
        EXPECT_EQ(manager->FindTower("1")->Status->GameId, std::optional<std::string>("g-1"));
        // Contrast with a successful rewind, which asks for the inventory: a failure leaves the
        // device's copy as it is.
        EXPECT_EQ(RequestsTo(InventoryRoute), 0);
    }
}

// The tower's game: only a reply with a game changes the status, of the very
// record the caller passed; the held towers, their file and their announcements
// stay as they were.
TEST_F(TowersManagerTest, TheTowersGameTakesItsStatusOnlyFromAReplyWithAGame) {
    enum class Answered { Game, NoGame, Failed };
    struct Case {
        const char* name;
        Answered answer;
        // The callback's two arguments are independent. A reply without a game gives neither an
        // error nor a game, so callers cannot take a missing error to mean that a game came.
        bool error, game;
        const char* gameId;  // the status's afterwards
    };
    const Case cases[] = {
        {"a game", Answered::Game, false, true, "g-new"},
        {"a reply without a game", Answered::NoGame, false, false, "g-1"},
        {"a server error", Answered::Failed, true, false, "g-1"},
    };
    StartWith({Tower("1")});
    const int writes = Writes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        notices.clear();
        // The id equals that of the held tower, but the record is a different object. So it shows
        // whether the status goes to the caller's record or to the manager's own.
        auto tower = Tower("1");
        int calls = 0;
        bool gotError = false;
        TowerGamePtr got;
        manager->DownloadTowerGame(tower, [&](const auto& error, TowerGamePtr game) {
            ++calls;
            gotError = error != nullptr;
            got = game;
        });
        ASSERT_EQ(RequestsTo("me/towers/1"), 1);
        // The status with g-new is in the reply without a game too. Keeping g-1 there shows that
        // the status is ignored, not merely absent.
        auto reply = std::make_shared<GameResponse>();
        reply->TowerStatus = std::make_shared<TowerStatusModel>();
        reply->TowerStatus->GameId = "g-new";
        if (c.answer == Answered::Game) {
            reply->Game = std::make_shared<GameModel>();
            reply->Game->Id = "g-new";
        }
        if (c.answer == Answered::Failed) Fail("me/towers/1");
        else Answer("me/towers/1", reply);
        // Gives a file write the frames it would need, so that the unchanged count at the end
        // means something.
        Step(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(gotError, c.error);
        EXPECT_EQ(got != nullptr, c.game);
        EXPECT_EQ(tower->Status->GameId, std::optional<std::string>(c.gameId));
        EXPECT_NE(manager->FindTower("1"), tower) << "the held record is not replaced";
        EXPECT_TRUE(received.empty());
        EXPECT_TRUE(notices.empty());
    }
    EXPECT_EQ(Writes(), writes) << "the file is not written";

    sent.clear();
    // A record without its Tower, and then no record at all. Both return without calling back, so
    // a caller must not wait for an answer in these cases.
    auto bare = std::make_shared<TowerInfoModel>();
    int calls = 0;
    manager->DownloadTowerGame(bare, [&](const auto&, TowerGamePtr) { ++calls; });
    manager->DownloadTowerGame(nullptr, [&](const auto&, TowerGamePtr) { ++calls; });
    Step(2);
    EXPECT_TRUE(sent.empty()) << "no tower: nothing sent";
    EXPECT_EQ(calls, 0) << "and no answer";
}

TEST_F(TowersManagerTest, LinksNameTheirTowerExactly) {
    StartWith({Tower("7"), Tower("8")});
    // The two lookups differ for an unknown id: GetTowerForId falls back to the first held tower,
    // while FindTower gives null. A link must follow the second, or a wrong id would open tower 7.
    EXPECT_EQ(manager->GetTowerForId("42")->Tower->Id, std::optional<std::string>("7")) << "the first held";
    EXPECT_EQ(manager->FindTower("42"), nullptr);
    // The path is written in capitals, so the link is matched without regard to case. An id that
    // is no number is reported and goes no further.
    Link("/DICEMASTER/OPEN", "?towerid=abc");
    EXPECT_TRUE(log->Has("DMS towerId in deeplink couldn't be parsed as a number"));
    // The number of lines is compared, because a link without an id must log nothing at all,
    // whatever the wording.
    const size_t lines = log->Lines.size();
    Link("/diceMaster/open", "");
    EXPECT_EQ(log->Lines.size(), lines) << "no tower id: nothing";
    Link("/diceMaster/open", "?towerid=42");
    EXPECT_TRUE(log->Has("Deeplink requested for tower that doesn't exist")) << "an unknown id opens no other tower";
    // Emptied so that the complaint about tower 42 is not found by the next check.
    log->Lines.clear();
    // As text this differs from "8", so the link's id has to be read as a number before the tower
    // is looked up.
    Link("/diceMaster/open", "?towerid=+08");
    EXPECT_FALSE(log->Has("Deeplink")) << "08 names tower 8";
}

TEST_F(TowersManagerTest, ASignOutForgetsTheTowersAndAReplyThatArrivesAfter) {
    // Tier index 1 makes the tower count as progress, which the sign-out must then take away.
    StartWith({Tower("1", 2, 1)});
    ASSERT_EQ(FileIds(), std::vector<std::string>{"1"});
    auto* progress = &CommonServiceFactory::GetService<Zidavo::Client::ITowersProgress>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->HasAnyProgress());
    // Leaves a request unanswered across the sign-out, for the late reply below.
    manager->UpdateTowers();
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedOutEvent{});
    worker.Drain();
    EXPECT_TRUE(manager->Towers().empty());
    EXPECT_FALSE(progress->HasAnyProgress());
    // The file is removed, not written empty, so the next account finds nothing of this one.
    EXPECT_EQ(FileIds(), std::vector<std::string>{"(no file)"});
    // The reply belongs to the account that has left. Applying it would bring the towers back into
    // memory and, a frame later, into the file, so the frames below check that no write follows.
    Answer(TowersRoute, Reply({Tower("1")}));
    EXPECT_TRUE(manager->Towers().empty()) << "the earlier account's reply";
    Step(2);
    EXPECT_EQ(FileIds(), std::vector<std::string>{"(no file)"});
    // Although its reply is dropped, the update must count as finished, or the next account's
    // requests would join one that never ends.
    EXPECT_FALSE(manager->IsUpdating());
}

}  // namespace
}  // namespace CompetitionTests
