// The engine's pause notice in the assembled client: every component with a
// pause or resume step is in the woken client, active and enabled, so the
// notice reaches it; a resume with a signed-in user sends the server clock's
// heartbeat, and neither a pause nor a resume signed out sends anything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkService.h"
#include "tests/app/WokenClient.h"

namespace {

using AppPauseWiring = DiceTests::WokenClient;

// The owners of the pause and resume steps that live as long as the client
// (the scratch card's and the highlight targets' live with their screens).
TEST_F(AppPauseWiring, EveryLongLivedPauseStepTakesTheNotice) {
    for (int i = 0; i < 10; ++i) World().Step(1.0f / 30);
    const std::vector<std::string> owners = {
        "HeartbeatOnWake",      // the server clock's heartbeat on resume
        "ServicesFrameDriver",  // the stored writes finished before the pause
        "AuthenticationManager",
        "GamesManager",
        "HeartbeatManager",         // the analytics heartbeats and their back-fill
        "AnalyticsServiceAndroid",  // the analytics flush
        "PerformanceReportingManager",
        "FacebookManager",
        "DiceAnalytics",  // the game's analytics: the app-open after a long pause
    };
    const auto components = World().FindObjectsOfType<Engine::Component>();
    for (const auto& owner : owners) {
        int live = 0;
        for (const Engine::Component* component : components)
            if (component->GetType().Name() == owner && component->IsActiveAndEnabled()) ++live;
        EXPECT_EQ(live, 1) << owner;
    }
}

TEST_F(AppPauseWiring, AResumeSignedInSendsTheClockHeartbeat) {
    using Duvevoze::Client::Services::NetworkService;
    auto& users = Duvevoze::Client::Services::UserService::Instance();
    std::vector<std::string> queued;
    const bool includeQueue = NetworkService::IncludeQueueTimeForRequestHandlers;
    NetworkService::IncludeQueueTimeForRequestHandlers = true;  // seen as queued
    NetworkService::NetworkRequestStarted.push_back(
        [&queued](const Duvevoze::Client::Services::NetworkRequestStartedEventArgs& e) {
            if (e.Request->MethodName.rfind("heartbeat", 0) == 0) queued.push_back(e.Request->MethodName);
        });
    users.Logout();
    World().SetAppPaused(true);
    World().SetAppPaused(false);
    EXPECT_TRUE(queued.empty()) << "signed out";

    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 7;
    users.SetUser(user);
    World().SetAppPaused(true);
    EXPECT_TRUE(queued.empty()) << "a pause sends nothing";
    World().SetAppPaused(false);
    EXPECT_EQ(queued, std::vector<std::string>{"heartbeat/object"});
    World().SetAppPaused(false);
    EXPECT_EQ(queued.size(), 1u) << "no second resume without a pause";
    NetworkService::NetworkRequestStarted.pop_back();
    NetworkService::IncludeQueueTimeForRequestHandlers = includeQueue;
    users.Logout();
}

}  // namespace
