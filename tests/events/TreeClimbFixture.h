/*
 * Gives each test a world on a fake clock, puts small recording fakes in place of the services the
 * manager looks up, and keeps outgoing requests in a list so that the test decides when and how
 * they are answered. SetUp installs the static hooks and the services before it makes the world; a
 * test then calls StartWith, or CreateManager and its own answers, and moves time with Step or
 * Seconds. The fakes are members of the test, so TearDown destroys the world first and unregisters
 * them afterwards. The builder functions make fresh records, which a test changes before handing
 * them to the manager.
 */
#pragma once
// The tree-climb manager on the engine's fake clock and a fixed server clock:
// its requests are held by the test and answered by hand; a tree of goal 20
// with fixed rewards at 5, 10 and 15 ("f5", "f10", "f15"), a timed reward at
// 12 ("t12", two days left), 3/1/2 points for a win, a loss and a tie, and an
// entry of 5 "BonusRoll", an hour old and a week long. The signed-in user is
// 42; the storefront, the games manager and the results screen are the
// test's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/ServerClock.h"
#include "records/envelope/Response.h"
#include "records/events/TreeClimbRecords.h"
#include "records/game/GameDto.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "store/ports/EconomyPorts.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/QuietWorld.h"
#include "tests/support/TestFolder.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace TreeClimbTests {

using namespace Duvevoze::Zidavo::Common::TreeClimb;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::HttpMethod;
using Duvevoze::Common::LineItemAdjustmentDto;
using Duvevoze::Common::TimeSpan;
using Zidavo::Client::TreeClimbManager;

// Time stands still until a test assigns `now`, so an entry date or an expiration can be placed
// exactly at the present or one second to either side of it.
class TreeClimbClock final : public Zidavo::Client::IServerClock {
public:
    DateTime ApproximateServerTime() const override { return now; }
    DateTime now = DateTime::UnixEpoch().AddDays(20000);
};

class TreeClimbUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return id; }
    std::optional<std::string> SignedInUserPictureUrlMedium() const override { return picture; }
    // Read afresh on every call: a test that assigns 43 halfway has the manager act for another
    // player from then on.
    std::optional<int> id = 42;
    std::optional<std::string> picture;
};

// Both ways of opening the store land in one list, in call order. The popup has no shortfall to
// report, so it records 0 and its context.
class TreeClimbStore final : public Zidavo::Client::IStorefrontOpener {
public:
    void ShowStorefrontWithMessage(int lacking, const std::string& key, const std::string& action,
                                   const std::string& context) override {
        opened.push_back({lacking, key, action, context});
    }
    void ShowStorefrontPopup(const std::string& context) override { opened.push_back({0, "", "", context}); }
    struct Opened {
        int Lacking;
        std::string Key, Action, Context;
    };
    std::vector<Opened> opened;
};

// Only TryToOpenGame and RefreshGames leave a record. GetGameTurnDto answers null at once, inside
// the call, so its caller is not left waiting for a callback; most of the others do nothing.
class TreeClimbGames final : public Zidavo::Client::IGamesManager {
public:
    void GetGameTurnDto(const std::string&, std::function<void(Ptr<Zidavo::Client::LocalDtos::GameTurnDto>)> callback) override {
        callback(nullptr);
    }
    void UpdateCachedGameTurnDtos(Ptr<Zidavo::Client::LocalDtos::GameTurnDto>) override {}
    void RemoveCachedGameTurnDtos(const std::string&) override {}
    void SubmitTurn(const Zidavo::Client::GameData&, bool, bool, bool, bool, TurnReplyHandler) override {}
    void ActivatePvPTripleReplay(const std::string&, Ptr<Zidavo::Client::PlayerDto>, TripleReplayCallback) override {}
    void ActivateDMSTripleReplay(const std::string&, const std::string&, Ptr<Zidavo::Client::PlayerDto>,
                                 std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)>) override {}
    void DownloadGame(const std::string&, TurnReplyHandler) override {}
    void DeclineGameRequest(const std::string&, TurnReplyHandler) override {}
    void UpdateCachedLocalGame(Ptr<Duvevoze::Zidavo::Common::GameDto>, bool) override {}
    bool TryToOpenGame(const GameResponsePtr& response) override {
        // A null response or one without a game still adds an entry, so the list's length is the
        // number of calls.
        opened.push_back(response && response->Game ? response->Game->GameId.value_or("") : "");
        return true;
    }
    void RefreshGames() override { ++refreshes; }
    BoardMode CurrentBoardMode() override { return BoardMode::New; }
    std::vector<std::string> opened;
    int refreshes = 0;
};

inline Ptr<LineItemAdjustmentDto> Line(const std::string& key, int32_t quantity) {
    auto line = std::make_shared<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

// The record offers as many "BonusRoll" as its score, but what a test sees credited comes from the
// reply to the claim: f20 answered with 5 adds 5, not 20.
inline Ptr<TreeClimbFixedRewardDto> Fixed(const std::string& key, int32_t score, bool claimed = false) {
    auto reward = std::make_shared<TreeClimbFixedRewardDto>();
    reward->Key = key;
    reward->Score = score;
    reward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({Line("BonusRoll", score)});
    reward->Claimed = claimed;
    return reward;
}

// Pass nullopt for a timed reward that does not run out. The quantity is 2 whatever the score.
inline Ptr<TreeClimbTimedRewardDto> Timed(const std::string& key, int32_t score, std::optional<DateTime> expiration,
                                          bool claimed = false) {
    auto reward = std::make_shared<TreeClimbTimedRewardDto>();
    reward->Key = key;
    reward->Score = score;
    reward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({Line("ZizizevEdud", 2)});
    reward->Expiration = expiration;
    reward->Claimed = claimed;
    return reward;
}

class TreeClimbTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    // Declared before the world on purpose to keep: members are destroyed in reverse order, so the
    // fakes outlive a world that is still there when the test object goes.
    TreeClimbClock clock;
    TreeClimbUser user;
    TreeClimbStore store;
    TreeClimbGames games;
    DiceTests::TestFolder folder;
    std::unique_ptr<Engine::World> world;
    // Owned by the world as a component. Null until CreateManager runs, and dangling once TearDown
    // has reset the world.
    TreeClimbManager* manager = nullptr;
    std::vector<std::string> notices;
    // Titles only, in the order the alerts were raised.
    std::vector<std::string> alerts;
    Engine::Subscription onNotice, onAlert;

    void SetUp() override {
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        // Process-wide state, as are the hooks below: TearDown has to put it back, or the next
        // test in the same run starts with it.
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        // The hook captures this test, so it must be cleared before the test object goes;
        // otherwise a later request would be pushed into a destroyed list.
        TreeClimbManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
        TreeClimbManager::SetReadyToPlayTest([] { return true; });
        TreeClimbManager::SetLandscapeTest([] { return false; });
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        // The four fakes are registered by reference and stay owned by the test, unlike the
        // request factory above, which is handed over as a shared pointer.
        CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(user);
        CommonServiceFactory::Register<Zidavo::Client::IStorefrontOpener>(store);
        CommonServiceFactory::Register<Zidavo::Client::IGamesManager>(games);
        // Made after the hooks and services, so that whatever looks them up while starting finds
        // them in place.
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        // The timed rewards' seen marks are preferences, so they are written under the test's
        // folder.
        world->GetPrefs().SetFolder(folder.Create("dice-treeclimb"));
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a.Title); });
        // Exactly the entry cost of Tree(): enough for one paid game and nothing over.
        Hold({{"BonusRoll", 5}});
    }
    void TearDown() override {
        // The listeners append to this test's vectors, so they are dropped before anything else is
        // taken down.
        onNotice = {};
        onAlert = {};
        // Must come before the services are unregistered: components still alive could otherwise
        // ask for one that is gone.
        world.reset();
        InventoryService::Instance().SetInventory(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::IGamesManager>(games);
        CommonServiceFactory::Unregister<Zidavo::Client::IStorefrontOpener>(store);
        CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>(user);
        CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>(clock);
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        TreeClimbManager::SetRequestQueue(nullptr);
        TreeClimbManager::SetReadyToPlayTest(nullptr);
        TreeClimbManager::SetLandscapeTest(nullptr);
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(false);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
    }

    // Replaces the whole inventory instead of adding to it: after Hold({{"BonusRoll", 4}}) the
    // player has 4, whatever was there before.
    static void Hold(const std::vector<std::pair<std::string, int32_t>>& items) {
        auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
        for (const auto& [key, quantity] : items) inventory->Create(key)->Quantity = quantity;
        InventoryService::Instance().SetInventory(inventory);
    }
    // Gives 0 without an inventory too, so a result of 0 does not tell the two cases apart.
    static int32_t Held(const std::string& key) {
        const auto inventory = InventoryService::Instance().Inventory();
        return inventory ? inventory->GetQuantity(key) : 0;
    }

    // Each call builds a new record with every reward unclaimed and its dates counted from the
    // clock's present value. A test that answers a refresh with it must set again any goal,
    // rewards or claims that differ from these defaults.
    Ptr<TreeClimbDto> Tree(int32_t score = 0) const {
        auto tree = std::make_shared<TreeClimbDto>();
        tree->Key = "k1";
        tree->Name = "Spruce";
        tree->StartDate = clock.now.AddHours(-1);
        tree->EndDate = clock.now.AddDays(7);
        tree->WarningDate = clock.now.AddDays(6);
        // The grace period ends a day after the event does; a test moves the clock one second past
        // this date to have the event expired.
        tree->GracePeriodEndDate = clock.now.AddDays(8);
        tree->EntryCost = Line("BonusRoll", 5);
        tree->CurrentScore = score;
        tree->Goal = 20;
        tree->CompletionRewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({Line("Paws.VanityDice", 1)});
        tree->FixedRewards = RecordModel::MakeList<Ptr<TreeClimbFixedRewardDto>>({Fixed("f5", 5), Fixed("f10", 10), Fixed("f15", 15)});
        tree->TimedRewards = RecordModel::MakeList<Ptr<TreeClimbTimedRewardDto>>({Timed("t12", 12, clock.now.AddDays(2))});
        // Three different points, so the change after a single game shows which outcome was
        // counted.
        tree->WinScore = 3;
        tree->LossScore = 1;
        tree->TieScore = 2;
        return tree;
    }
    static Ptr<TreeClimbResponse> Trees(std::vector<Ptr<TreeClimbDto>> trees) {
        auto reply = std::make_shared<TreeClimbResponse>();
        reply->Trees = std::make_shared<RecordModel::ListOf<Ptr<TreeClimbDto>>>(trees.begin(), trees.end());
        return reply;
    }
    // No lines gives an empty list, not a null one: a claim that is answered but credits nothing.
    static Ptr<TreeClimbRewardResponse> Rewards(std::vector<std::pair<std::string, int32_t>> lines) {
        auto reply = std::make_shared<TreeClimbRewardResponse>();
        reply->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({});
        for (const auto& [key, quantity] : lines) reply->Rewards->push_back(Line(key, quantity));
        return reply;
    }

    void CreateManager() {
        manager = &world->CreateObject("Singletons").AddComponent<TreeClimbManager>();
        // Listening starts before the first step, so notices raised during that step are
        // collected. StartWith relies on the first fetch being held once this returns.
        onNotice = manager->ListenOnPropertyChanged([this](const std::string& name) { notices.push_back(name); });
        Step();
    }
    // Creates the manager and answers its first fetch with `tree`.
    void StartWith(Ptr<TreeClimbDto> tree) {
        CreateManager();
        Answer("tree-climb", Trees({std::move(tree)}));
        // Counts in a test therefore start after the first load; alerts are not cleared.
        notices.clear();
    }
    // Moves frame time alone; the server clock stays where it is. An eighth of a second is exact
    // in binary, so eight steps add up to one second without rounding.
    void Step(int frames = 1, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    // Moves the server clock and the frame clock on together, one second at a time.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The server clock goes first, so the frame that follows already sees the new time.
            clock.now = clock.now.AddSeconds(1);
            world->Step(1.0f);
        }
    }

    // The oldest held request to `route` with `method`.
    std::shared_ptr<NetworkRequest> TakeBy(const std::string& route, HttpMethod method) {
        const auto found = std::find_if(requests.begin(), requests.end(),
                                        [&](const auto& r) { return r->MethodName == route && r->Method == method; });
        if (found == requests.end()) {
            // Fails the test without stopping it; Reply and Refuse ignore the null returned here,
            // so the checks after it still run.
            ADD_FAILURE() << "no request to " << route;
            return nullptr;
        }
        // Copied before the erase, which invalidates the iterator and drops the list's own
        // reference.
        auto request = *found;
        requests.erase(found);
        return request;
    }
    // The completion handler runs inside this call, so what the manager does in answer, such as
    // sending claims, can be checked on the next line.
    template <class T>
    static void Reply(const std::shared_ptr<NetworkRequest>& request, std::shared_ptr<T> data) {
        if (!request) return;
        auto reply = std::make_shared<Duvevoze::Common::Response<T>>();
        reply->Data = std::move(data);
        request->CompletionHandler()(reply);
    }
    // The code is the service's own error number; the HTTP status is 500 whatever code is passed.
    static void Refuse(const std::shared_ptr<NetworkRequest>& request, int code) {
        if (!request) return;
        auto reply = std::make_shared<Duvevoze::Common::Response<>>();
        reply->Error = std::make_shared<Duvevoze::Common::Error>(code, std::string("Server error"), Duvevoze::Common::HttpStatusCode{500});
        request->CompletionHandler()(reply);
    }
    int Count(const std::string& notice) const { return static_cast<int>(std::count(notices.begin(), notices.end(), notice)); }
    int Routes(const std::string& prefix) const {
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "me/tree-climb/k1/claim/" counts the claims of every reward.
            return r->MethodName.rfind(prefix, 0) == 0;
        }));
    }
};

}  // namespace TreeClimbTests
