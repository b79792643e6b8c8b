// The weekly challenge lobby's work: one rebuild of its list (UpdateList)
// with 200 buddies and 10 milestones, and one frame of 40 rows' glue
// elements following their markers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "events/lobby/EventManager.h"
#include "events/weekly/VerticalGlueElement.h"
#include "events/weekly/WeeklyChallengeManager.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "events/weekly/WeeklyChallengeStaticImages.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "services/storage/LocalStorage.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

using namespace Zidavo::Client;
using namespace Duvevoze::Common::RecurringChallenges;
using Duvevoze::Client::Services::NetworkRequest;

// Both benchmarks build their world from these options; with the console echo off, printing cannot
// add to the measured time.
Engine::WorldOptions Quiet() {
    Engine::WorldOptions o;
    o.echoConsole = false;
    return o;
}

// Plays the server for one held request: the first whose MethodName equals the route gets the
// data, wrapped in a Response. Without a match it returns silently and the data is dropped, so the
// request must already be queued when this is called.
template <class T>
void Answer(std::vector<std::shared_ptr<NetworkRequest>>& held, const std::string& route, std::shared_ptr<T> data) {
    for (auto it = held.begin(); it != held.end(); ++it)
        if ((*it)->MethodName == route) {
            auto reply = std::make_shared<Duvevoze::Common::Response<T>>();
            reply->Data = std::move(data);
            // The shared pointer is copied before the erase, which destroys the element that it
            // points to. The erase comes before the handler because a handler that sends another
            // request appends to the same vector, which may invalidate the iterator.
            auto request = *it;
            held.erase(it);
            request->CompletionHandler()(reply);
            return;
        }
}

// The request queue's lambda captures this object, so an instance must stay where it was built.
// Its setup is process-wide, so two instances alive together would overwrite each other's hooks.
struct WeeklyLobby {
    Engine::World world{Quiet()};
    std::vector<std::shared_ptr<NetworkRequest>> held;
    WeeklyChallengeLobbyViewModel* lobby = nullptr;

    WeeklyLobby() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;  // no cache file
        // Requests are collected here instead of being sent, until Answer replies to them by
        // route.
        EventManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { held.push_back(std::move(r)); });
        WeeklyChallengeManager::SetReadyToPlayTest([] { return true; });
        Duvevoze::Common::CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
        AppConfig::SetIsDuvevozeServicesInitialized(true);
        auto& images = world.CreateObject("Images").AddComponent<WeeklyChallengeStaticImages>();
        for (int i = 0; i < 4; ++i) images._weeklyChallengeMountainTiles.push_back(Engine::Value::From(i));
        for (int i = 0; i < 3; ++i) images._weeklyChallengeSkyTiles.push_back(Engine::Value::From(i));
        for (int i = 0; i < 3; ++i) images._weeklyChallengeRainbowTiles.push_back(Engine::Value::From(i));
        for (int i = 0; i < 3; ++i) images._weeklyChallengeRanks.push_back(Engine::Value::From(i));
        auto* manager = &world.CreateObject("Singletons").AddComponent<WeeklyChallengeManager>();
        // These frames let the manager start and run before the first Answer looks for its
        // request.
        for (int i = 0; i < 3; ++i) world.Step(0.1f);
        auto challenge = std::make_shared<RecurringChallengeDto>();
        challenge->Id = 1;
        challenge->Goal = 1000;
        challenge->CurrentScore = 450;
        challenge->Milestones = RecordModel::MakeList<Ptr<RecurringChallengeMilestoneDto>>({});
        for (int i = 1; i <= 10; ++i) {
            auto milestone = std::make_shared<RecurringChallengeMilestoneDto>();
            // Scores run from 150 to 1500: the current score of 450 equals the third milestone,
            // and the last four, from 1050 up, lie above the goal of 1000.
            milestone->Score = i * 150;
            challenge->Milestones->push_back(milestone);
        }
        auto list = std::make_shared<RecurringChallengesResponse>();
        list->Challenges = RecordModel::MakeList<Ptr<RecurringChallengeDto>>({challenge});
        Answer(held, "me/challenges", list);
        auto buddies = std::make_shared<RecurringChallengeBuddiesResponse>();
        buddies->Buddies = RecordModel::MakeList<Ptr<RecurringChallengeBuddyDto>>({});
        for (int i = 0; i < 200; ++i) {
            auto buddy = std::make_shared<RecurringChallengeBuddyDto>();
            buddy->User = std::make_shared<Duvevoze::Common::UserInfo>();
            buddy->User->Name = "buddy" + std::to_string(i);
            // Spreads the buddies over the milestones without ties: 37 and 1600 share no factor,
            // so all 200 values differ. Buddy 43 has 1591, and buddy 44 wraps to 28.
            buddy->Progress = (i * 37) % 1600;
            buddies->Buddies->push_back(buddy);
        }
        // The 1 in the route is the Id given to the challenge above; the two must change together.
        Answer(held, "me/challenges/1/buddies", buddies);
        (void)manager;
        // Created after both replies, so the challenge and its buddies have been delivered before
        // the lobby's first frame.
        lobby = &world.CreateObject("Lobby").AddComponent<WeeklyChallengeLobbyViewModel>();
        world.Step(0.1f);
    }
    // Runs before the members are destroyed. The queue hook must go first, since held is destroyed
    // before world and a late request would otherwise be pushed into a dead vector.
    ~WeeklyLobby() {
        EventManager::SetRequestQueue(nullptr);
        WeeklyChallengeManager::SetReadyToPlayTest(nullptr);
        AppConfig::SetIsDuvevozeServicesInitialized(false);
        Duvevoze::Common::CommonServiceFactory::Unregister<Modules::Networking::DiceNetworkRequestFactory>();
    }
};

void BM_WeeklyUpdateList200Buddies(benchmark::State& state) {
    WeeklyLobby weekly;
    for (auto _ : state) {
        // Called directly, with no world step, so the timing covers the rebuild and not a frame.
        weekly.lobby->UpdateList();
        benchmark::DoNotOptimize(weekly.lobby->WeeklyChallengeLobbyCellsData().size());
    }
}
BENCHMARK(BM_WeeklyUpdateList200Buddies)->Unit(benchmark::kMicrosecond);

void BM_WeeklyGlueFrame40Rows(benchmark::State& state) {
    Engine::World world{Quiet()};
    std::vector<Engine::GameObject*> markers;
    for (int i = 0; i < 40; ++i) {
        auto& marker = world.CreateObject("Marker");
        auto& glued = world.CreateObject("Glued");
        auto& top = world.CreateObject("Top");
        top.GetTransform().SetPosition({0, 50.0f * static_cast<float>(i) + 25});
        auto& glue = marker.AddComponent<VerticalGlueElement>();
        glue._grabGluedElement = Engine::Ref<GrabTransform>(&glued.AddComponent<GrabTransform>());
        glue._grabTopLimit = Engine::Ref<GrabTransform>(&top.AddComponent<GrabTransform>());
        markers.push_back(&marker);
    }
    // One untimed frame takes the components' first-frame work out of the measurement.
    world.Step(0.016f);
    float y = 0;
    for (auto _ : state) {
        // Climbs by 3 a frame to 2001, then restarts at 0. Row i's marker passes its top limit
        // once y exceeds 100 * i + 25, so rows 0 to 19 cross theirs during a sweep (row 19 at
        // 1926) and rows 20 to 39 stay below.
        y = y > 2000 ? 0 : y + 3;
        // Moving the 40 markers is part of the timed work, along with the frame that follows.
        for (std::size_t i = 0; i < markers.size(); ++i) markers[i]->GetTransform().SetPosition({0, y - 50.0f * static_cast<float>(i)});
        world.Step(0.016f);
    }
}
BENCHMARK(BM_WeeklyGlueFrame40Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
