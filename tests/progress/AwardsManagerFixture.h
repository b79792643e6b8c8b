/*
 * Drives an awards manager through a full request cycle under the test's control. SetUp puts the
 * clock and the request factory in the service registry, hooks the manager's outgoing requests
 * into a deque and creates the manager in a fresh world. A test then steps the world, finds a held
 * request by its route and completes it through the request's own handler; the helpers step the
 * world again afterwards so the manager can act on the reply. The registry, the caches and the
 * manager's two hooks are shared by the whole process, so TearDown has to put them back before the
 * next test.
 */
#pragma once
// The awards manager in a world of its own: its requests are held by the test
// and answered by hand, the server's clock is the test's, and the jobs of the
// background worker run at once (no worker is registered).
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "engine/Console.h"
#include "engine/World.h"
#include "gameplay/ports/ServerClock.h"
#include "progress/awards/AwardsManager.h"
#include "progress/records/AchievementMetadata.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/progress/AchievementFixtures.h"

namespace ProgressTests {

using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;

class TestClock final : public Zidavo::Client::IServerClock {
public:
    // A fixed UTC start. Tests assign to it directly, and since the registry holds this same
    // object, the next reading of the time sees the change.
    DateTime Now = DateTime(2026, 12, 29, 10, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    DateTime ApproximateServerTime() const override { return Now; }
};

class AwardsManagerTest : public ::testing::Test {
protected:
    // Oldest first. A request stays here until Take removes it, so the contents are what is still
    // unanswered.
    std::deque<std::shared_ptr<NetworkRequest>> requests;
    // Read through the hook on each call, so a test can flip it without setting the hook again.
    bool ready = true;
    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    // Borrowed from the world, which owns the component; it must not be used once the world is
    // reset.
    Zidavo::Client::AwardsManager* manager = nullptr;

    // The caches, services and hooks have to be in place before Start, because the manager sends
    // its first refresh within the frames that Start steps.
    void SetUp() override {
        Zidavo::Client::AchievementExtensions::ClearCaches();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        Duvevoze::Client::Services::LocalCache::Flush();
        CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        Zidavo::Client::AwardsManager::SetRequestQueue(
            [this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
        Zidavo::Client::AwardsManager::SetReadyTest([this] { return ready; });
        Start();
    }
    void TearDown() override {
        // The world goes first, so the manager is destroyed while its services and hooks still
        // exist. The hooks capture this fixture and must be cleared before it dies.
        world.reset();
        Zidavo::Client::AwardsManager::SetRequestQueue(nullptr);
        Zidavo::Client::AwardsManager::SetReadyTest(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>();
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        Duvevoze::Client::Services::LocalCache::Flush();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = true;
        Zidavo::Client::AchievementExtensions::ClearCaches();
    }
    // A manager on a new object (the one before torn down first: a restart).
    void Start() {
        // Null on the first call from SetUp. A later call leaves LocalCache and the clock alone,
        // so what the old manager stored is there for the new one; the old manager's requests are
        // dropped so that they don't count as the new one's.
        if (manager) {
            world->DestroyImmediate(manager->GetGameObject());
            requests.clear();
        }
        manager = &world->CreateObject("Singletons").AddComponent<Zidavo::Client::AwardsManager>();
        Step();
    }
    // The default of two frames passes 0.25 seconds of world time. The server clock does not move
    // with it.
    void Step(int frames = 2) {
        for (int i = 0; i < frames; ++i) world->Step(0.125f);
    }
    int Held(const std::string& route) const {
        int count = 0;
        for (const auto& r : requests) count += r->MethodName == route;
        return count;
    }
    // Removes the oldest held request to the route. With none held it records a failure without
    // stopping the test and returns null, so callers have to check.
    std::shared_ptr<NetworkRequest> Take(const std::string& route) {
        for (auto it = requests.begin(); it != requests.end(); ++it)
            if ((*it)->MethodName == route) {
                // Copied before the erase, which destroys the deque's own pointer and invalidates
                // the iterator.
                auto r = *it;
                requests.erase(it);
                return r;
            }
        ADD_FAILURE() << "no request to " << route;
        return nullptr;
    }
    template <class T>
    void Answer(const std::string& route, std::shared_ptr<T> data) {
        auto request = Take(route);
        if (!request) return;
        auto envelope = std::make_shared<Duvevoze::Common::Response<T>>();
        envelope->Data = std::move(data);
        request->CompletionHandler()(envelope);
        Step();
    }
    // Completes the request with an error envelope of code 500, where Answer delivers data.
    template <class T>
    void Fail(const std::string& route) {
        auto request = Take(route);
        if (!request) return;
        auto error = std::make_shared<Duvevoze::Common::Error>();
        error->ErrorCode = 500;
        request->CompletionHandler()(Duvevoze::Common::Response<>::Failure<T>(error));
        Step();
    }
    // The stars become the manager's Xp(): a reply with 450 stars reads back as 450 XP.
    void AnswerAwards(const std::vector<Record>& records, int stars = 0) {
        auto reply = Reply(records);
        reply->UserAchievements = std::make_shared<Duvevoze::Common::UserAchievementsV4Dto>();
        reply->UserAchievements->Stars = stars;
        Answer<AchievementGetResponse>("me/achievements", reply);
    }
    void AnswerManifest(const std::vector<int>& ids, std::optional<std::string> version) {
        auto data = std::make_shared<Duvevoze::Common::AchievementManifestResponseV2>();
        data->Version = std::move(version);
        // With no ids the list stays null instead of empty. That is the reply that makes the
        // manager fall back on its stored manifest. Order equals the id, so ids sent as 3, 1, 2
        // come back sorted as 1, 2, 3.
        if (!ids.empty()) {
            data->Achievements = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::Achievement>>();
            for (int id : ids) data->Achievements->push_back(Make({.Id = id, .Order = id}));
        }
        Answer<Duvevoze::Common::AchievementManifestResponseV2>("achievements/manifest", data);
    }
    std::vector<std::string> ConsoleLines() const {
        std::vector<std::string> lines;
        for (const auto& line : world->GetConsole().Lines()) lines.push_back(line.text);
        return lines;
    }
};

// Levels 1 to `count` with the XP of the developer server; the first `reached` complete.
inline std::vector<Record> Levels(int count, int reached,
                                  AchievementStatus reachedStatus = AchievementStatus::Complete) {
    // Indexed by level - 1, so level 4 needs 600. The table has six entries, which makes 6 the
    // highest count a caller may pass.
    static const int xp[] = {0, 100, 300, 600, 1000, 1500};
    std::vector<Record> levels;
    for (int level = count; level >= 1; --level)  // reply order is not level order
        levels.push_back(Make({.Id = 1000 + level, .Type = AchievementType::Level,
                               .Status = level <= reached ? reachedStatus : AchievementStatus::Incomplete,
                               .Metric = "player.xp", .Metadata = LevelMetadata(level), .Quantity = xp[level - 1],
                               .Title = "Level  " + std::to_string(level)}));
    return levels;
}

}  // namespace ProgressTests
