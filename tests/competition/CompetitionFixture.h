/*
 * Gives competition tests a fixture that replaces what surrounds the tournament and fast-play
 * managers, plus builders for the records the tests feed them. SetUp points logging, storage
 * paths, request queues and services at the fixture's own objects, and then creates the world.
 * From there a manager's request lands in a held list, its events are copied into vectors, and its
 * calls to the store, awards, scratchers and inbox are noted by recorders. Step advances the world
 * and lets file work finish. Much of this state is static, so TearDown has to put the hooks back
 * before the fixture is destroyed.
 */
#pragma once
// The competition managers on the engine's fake clock and a fixed server
// clock: their requests are held by the test and answered by hand; their files
// go through local storage on a worker of the test's own, in a scratch folder;
// the store, the awards, the scratchers and the reward inbox are recorders.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "analytics/DiceAnalytics.h"
#include "competition/fastplay/FastPlayManager.h"
#include "competition/tournaments/TournamentDialogs.h"
#include "competition/tournaments/TournamentManager.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/ServerClock.h"
#include "records/competition/CompetitionEvents.h"
#include "records/economy/InventoryHoldings.h"
#include "records/envelope/Response.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameReplies.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/TestFolder.h"
#include "wire/model/Serializers.h"

namespace CompetitionTests {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkRequest;

using DiceTests::CapturedLog;

// Time here does not follow the world's steps: it stays at Now until a test assigns another value,
// so deadlines can be crossed without stepping through hours of frames.
class TestClock final : public Zidavo::Client::IServerClock {
public:
    DateTime Now = DateTime(2026, 12, 29, 10, 0, 0, 0, DateTimeKind::Utc);
    DateTime ApproximateServerTime() const override { return Now; }
};

// One shape serves both ways of opening the store. A plain popup is recorded with Lacking 0 and
// empty Key and Action, so those fields tell the two apart.
struct StoreCall {
    int Lacking = 0;
    std::string Key, Action, Context;
};

class RecordingStore final : public Zidavo::Client::IStorefrontOpener {
public:
    void ShowStorefrontWithMessage(int quantityLacking, const std::string& commodityKey, const std::string& actionText,
                                   const std::string& context) override {
        Calls.push_back({quantityLacking, commodityKey, actionText, context});
    }
    void ShowStorefrontPopup(const std::string& context) override { Calls.push_back({0, "", "", context}); }
    std::vector<StoreCall> Calls;
};

class RecordingAwards final : public Zidavo::Client::IStoreAwards {
public:
    // Counts forced updates alone; an unforced call leaves no trace in the recorder.
    void UpdateAwards(bool forced) override { Forced += forced ? 1 : 0; }
    int Forced = 0;
};

class RecordingScratchers final : public Zidavo::Client::IScratchersRefresh {
public:
    void UpdateScratchers() override { ++Refreshes; }
    int Refreshes = 0;
};

class RecordingInbox final : public Zidavo::Client::IEndOfGameRewardInbox {
public:
    // No game is ever reported as unclaimed, whatever has been added to Claims.
    bool IsUnclaimedGame(const std::string&) const override { return false; }
    void ClaimRewardsForGameId(const std::string& gameId) override { Claims.push_back(gameId); }
    // Completes before returning, so a caller's continuation runs inside its own call instead of
    // on a later frame. The check matters because calling an empty std::function throws.
    void UpdateRewards(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    std::vector<std::string> Claims;
};

// ---- records ----

inline Ptr<TournamentCommodity> Cost(const std::string& key, int64_t quantity, bool hidden = false) {
    auto cost = std::make_shared<TournamentCommodity>();
    cost->Key = key;
    cost->Quantity = Decimal(quantity);
    cost->IsHidden = hidden;
    return cost;
}

// With a reward of zero or less, Rewards is an empty list and not null. Standing(300) therefore
// has a list with nothing in it, while Standing(500, "BonusRoll", 20) holds one commodity of
// quantity 20.
inline Ptr<TournamentRankStanding> Standing(int64_t rankScore, const std::string& rewardKey = "BonusRoll", int64_t reward = 0) {
    auto standing = std::make_shared<TournamentRankStanding>();
    standing->RankScore = rankScore;
    standing->Rewards = RecordModel::MakeList<Ptr<TournamentCommodity>>({});
    if (reward > 0) standing->Rewards->push_back(Cost(rewardKey, reward));
    return standing;
}

// A tournament running around the clock's now (started an hour ago, entries for a day).
inline Ptr<TournamentModel> Model(const std::string& id, TournamentType type, const DateTime& now,
                                  std::vector<Ptr<TournamentCommodity>> costs = {}, bool freeEntry = false,
                                  std::optional<int64_t> highScore = std::nullopt) {
    // The times hang on the moment passed in, not on the clock object, so moving the clock later
    // does not shift a model already built. With now at 10:00 on 29 December, it starts at 09:00
    // that day, takes entries until 10:00 on the 30th and ends at 11:00 on the 30th.
    auto model = std::make_shared<TournamentModel>();
    auto meta = std::make_shared<TournamentMetadataModel>();
    meta->Id = id;
    meta->Name = "Tournament " + id;
    meta->Type = type;
    meta->Start = now.AddHours(-1);
    meta->LastEntry = now.AddHours(24);
    meta->End = now.AddHours(25);
    // Without costs EntryCost keeps its default instead of becoming an empty list, unlike a
    // standing's Rewards.
    if (!costs.empty()) meta->EntryCost = std::make_shared<RecordModel::ListOf<Ptr<TournamentCommodity>>>(costs.begin(), costs.end());
    model->TournamentMetadata = meta;
    model->LeaderboardId = "lb-" + id;
    // Player data is present even when the player has no score yet; that case shows as an unset
    // HighScore, which differs from a score of zero.
    auto player = std::make_shared<ActiveTournamentV4PlayerModel>();
    player->HasFreeEntry = freeEntry;
    player->HighScore = highScore;
    model->PlayerData = player;
    // Three ranks from the highest score down, of which only the 500 rank pays anything: 20 of
    // "BonusRoll".
    model->Standings = RecordModel::MakeList<Ptr<TournamentRankStanding>>({Standing(500, "BonusRoll", 20), Standing(300), Standing(100)});
    return model;
}

inline Ptr<TournamentResponseModel> List(std::vector<Ptr<TournamentModel>> models) {
    auto list = std::make_shared<TournamentResponseModel>();
    list->ActiveTournaments = std::make_shared<RecordModel::ListOf<Ptr<TournamentModel>>>(models.begin(), models.end());
    return list;
}

// Replaces the whole inventory instead of adding to it, so a second call must list again whatever
// should still be held.
inline void SetHoldings(std::vector<std::pair<std::string, int32_t>> items) {
    auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
    for (const auto& [key, quantity] : items) inventory->Create(key)->Quantity = quantity;
    Duvevoze::Client::Services::InventoryService::Instance().SetInventory(inventory);
}

// A missing inventory reads as zero held, so this can be called before any SetHoldings.
inline int32_t Held(const std::string& key) {
    const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(key) : 0;
}

class CompetitionTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    // Keeps the route names alone. The requests themselves go to the inherited requests list,
    // where the test answers them.
    std::vector<std::string> sent;  // every route, in order
    // The managers' readiness tests read this through the fixture each time they are asked, so a
    // test can flip it midway without installing anything again.
    bool ready = false;
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    // Read while the members are being initialised, before SetUp installs the capturing log, so
    // this is the factory TearDown has to restore.
    std::shared_ptr<ILoggerFactory> oldFactory = LogManager::Instance().Factory();
    Duvevoze::Client::Services::BackgroundWork worker;
    DiceTests::TestFolder folder;
    std::filesystem::path dir;
    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<RecordingAwards> awards = std::make_shared<RecordingAwards>();
    std::shared_ptr<RecordingScratchers> scratchers = std::make_shared<RecordingScratchers>();
    std::shared_ptr<RecordingInbox> inbox = std::make_shared<RecordingInbox>();
    std::vector<KivoGUI::AlertEvent> alerts;
    std::vector<Zidavo::Client::EventNeedsInventoryEvent> shortages;
    std::vector<Zidavo::Client::TournamentEnteredEvent> entered;
    DomainEventSubscription onAlert, onShortage, onEntered;
    std::unique_ptr<Engine::World> world;

    void SetUp() override {
        using Duvevoze::Client::Services::LocalStorage;
        log->self = log;
        LogManager::Instance().SetFactory(log);
        dir = folder.Create("dice-competition");
        // Paths come before LocalStorage::Initialize, so storage starts out on the scratch folder.
        // Both paths name the same folder, and Path() looks there too.
        Duvevoze::Client::Services::IOUtility::SetPaths(dir.string(), dir.string());
        LocalStorage::IsFilePersistenceEnabled = true;
        LocalStorage::Initialize(worker, std::make_shared<ProtobufSerializer>(std::make_shared<const Zidavo::Client::Serializers>()));
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        // The name is copied before the request is moved, since r is null afterwards. Both
        // managers share this queue, so sent shows their requests interleaved as they were made.
        auto queue = [this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        };
        Zidavo::Client::TournamentManager::SetRequestQueue(queue);
        Zidavo::Client::FastPlayManager::SetRequestQueue(queue);
        Zidavo::Client::TournamentManager::SetReadyToPlayTest([this] { return ready; });
        Zidavo::Client::FastPlayManager::SetReadyToPlayTest([this] { return ready; });
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        // The fixture keeps its own pointer to each registered double, so assigning clock->Now or
        // reading store->Calls works on the very object the managers are given.
        CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
        CommonServiceFactory::Register<Zidavo::Client::IStorefrontOpener>(store);
        CommonServiceFactory::Register<Zidavo::Client::IStoreAwards>(awards);
        CommonServiceFactory::Register<Zidavo::Client::IScratchersRefresh>(scratchers);
        CommonServiceFactory::Register<Zidavo::Client::IEndOfGameRewardInbox>(inbox);
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& e) { alerts.push_back(e); });
        onShortage = DomainEvents::Subscribe<Zidavo::Client::EventNeedsInventoryEvent>(
            [this](const Zidavo::Client::EventNeedsInventoryEvent& e) { shortages.push_back(e); });
        onEntered = DomainEvents::Subscribe<Zidavo::Client::TournamentEnteredEvent>(
            [this](const Zidavo::Client::TournamentEnteredEvent& e) { entered.push_back(e); });
        world = std::make_unique<Engine::World>();
        // Preferences go to the scratch folder as well, so they disappear with it at the end of
        // the test.
        world->GetPrefs().SetFolder(dir);
    }
    void TearDown() override {
        // The handlers write into this fixture's vectors, so their subscriptions are dropped
        // first, ahead of the world's destruction.
        onAlert = {};
        onShortage = {};
        onEntered = {};
        // The order matters: the world goes first, then the worker finishes whatever is still
        // queued, and only then does storage shut down. The folder is removed at the very end,
        // after the last file work.
        world.reset();
        worker.Drain();
        Duvevoze::Client::Services::LocalStorage::Shutdown();
        // The queue and readiness lambdas capture this fixture. Being held statically, they would
        // outlive it and point at a destroyed object if they were not cleared here.
        Zidavo::Client::TournamentManager::SetRequestQueue(nullptr);
        Zidavo::Client::FastPlayManager::SetRequestQueue(nullptr);
        Zidavo::Client::TournamentManager::SetReadyToPlayTest(nullptr);
        Zidavo::Client::FastPlayManager::SetReadyToPlayTest(nullptr);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
        Duvevoze::Client::Services::InventoryService::Instance().SetInventory(nullptr);
        Duvevoze::Client::Services::IOUtility::SetPaths("", "");
        LogManager::Instance().SetFactory(oldFactory);
        // SetUp made the log refer to itself; that link is cut once the old factory is back in
        // place.
        log->self.reset();
        folder.Remove();
    }

    // Each frame is an eighth of a second, which a float holds exactly, so Step(8) advances the
    // world by one full second. Draining after every frame means file work queued in one frame is
    // finished before the next begins, which keeps results independent of thread timing.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world->Step(0.125f);
            worker.Drain();
        }
    }
    std::string Path(const std::string& file) const { return (dir / file).string(); }

    // A created game's reply.
    static Ptr<Duvevoze::Zidavo::Common::GameGetResponse> CreatedGame(const std::string& gameId) {
        // Only the game's id is filled in; a test that needs more of the game sets it on the
        // returned reply before answering with it.
        auto reply = std::make_shared<Duvevoze::Zidavo::Common::GameGetResponse>();
        reply->Game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
        reply->Game->GameId = gameId;
        return reply;
    }
};

}  // namespace CompetitionTests
