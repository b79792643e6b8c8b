/*
 * Steps a world frame by frame to check when waits for services call their handlers and which wait
 * events they raise. A wait whose services already exist is answered before the call returns;
 * otherwise a watch tests once per frame, or whenever an installed host runs its step. Open
 * single-service waits are counted, and an event is raised when the first opens and when the last
 * closes. Services, wait count and host are shared by the whole process, so each wait meant to
 * stay open uses a service type of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/ServiceUtility.h"
#include "engine/World.h"

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::ApplicationRoutines;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::ServiceUtility;
using Duvevoze::Common::ServiceWaitEvent;

namespace {

constexpr float kFrame = 1.0f / 60;

// Records every ServiceWaitEvent raised while it lives.
class WaitEvents {
public:
    // The handler captures this, so the recorder must stay at one address while registered. Seen
    // is declared before _handler and therefore exists before the registration is made.
    WaitEvents()
        : _handler(DomainEvents::RegisterDomainEventHandler<ServiceWaitEvent>(
              [this](const ServiceWaitEvent& e) { Seen.push_back(e.IsWaiting); })) {}
    // Without this, a later event would be pushed into a destroyed vector.
    ~WaitEvents() { DomainEvents::UnregisterDomainEventHandler(_handler); }
    std::vector<bool> Seen;

private:
    std::shared_ptr<Duvevoze::Common::IDomainEventHandler<ServiceWaitEvent>> _handler;
};

struct Ready1 {};
struct Ready2 {};

TEST(ServiceUtility, ExistingServicesCallTheHandlerBeforeTheWaitReturns) {
    Engine::World world;
    WaitEvents events;
    CommonServiceFactory::GetService<Ready1>();
    CommonServiceFactory::GetService<Ready2>();

    Ready1* single = nullptr;
    // Capturing a local by reference is sound here because the handler runs before the call
    // returns.
    ServiceUtility::WaitForService<Ready1>([&](Ready1& r) { single = &r; });
    EXPECT_EQ(single, &CommonServiceFactory::GetService<Ready1>());

    int pairCalls = 0;
    ServiceUtility::WaitForServices<Ready1, Ready2>([&](Ready1& a, Ready2& b) {
        ++pairCalls;
        EXPECT_EQ(&a, &CommonServiceFactory::GetService<Ready1>());
        EXPECT_EQ(&b, &CommonServiceFactory::GetService<Ready2>());
    });
    EXPECT_EQ(pairCalls, 1);
    EXPECT_TRUE(events.Seen.empty()) << "no wait was needed";
}

struct Late {};

TEST(ServiceUtility, AServiceRegisteredTwoFramesLaterIsHandledInTheNextFramesTest) {
    Engine::World world;
    int calls = 0;
    ServiceUtility::WaitForService<Late>([&](Late&) { ++calls; });
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(calls, 0);

    CommonServiceFactory::Register<Late>(std::make_shared<Late>());
    EXPECT_EQ(calls, 0) << "the watch tests once per frame, not on registration";
    world.Step(kFrame);
    EXPECT_EQ(calls, 1);
    world.Step(kFrame);
    EXPECT_EQ(calls, 1) << "the watch ended";
}

struct LateA {};
struct LateB {};
struct LateC {};
struct LateD {};

TEST(ServiceUtility, TwoOverlappingWaitsRaiseTheWaitEventTwiceInAll) {
    Engine::World world;
    WaitEvents events;
    ServiceUtility::WaitForService<LateA>([](LateA&) {});
    EXPECT_EQ(events.Seen, std::vector<bool>{true});
    // The count goes from 1 to 2, which raises nothing; only the steps from 0 to 1 and from 1 to 0
    // do.
    ServiceUtility::WaitForService<LateB>([](LateB&) {});
    EXPECT_EQ(ServiceUtility::WaitingCount(), 2);

    CommonServiceFactory::GetService<LateA>();
    world.Step(kFrame);
    EXPECT_EQ(events.Seen, std::vector<bool>{true}) << "one wait is still open";

    CommonServiceFactory::GetService<LateB>();
    world.Step(kFrame);
    EXPECT_EQ(events.Seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(ServiceUtility::WaitingCount(), 0);
}

TEST(ServiceUtility, MultiServiceWaitsAreNotCounted) {
    Engine::World world;
    WaitEvents events;
    int calls = 0;
    ServiceUtility::WaitForServices<LateC, LateD>([&](LateC&, LateD&) { ++calls; });
    // One of the two services is not enough: the handler needs both to exist in the same test.
    CommonServiceFactory::GetService<LateC>();
    world.Step(kFrame);
    EXPECT_EQ(calls, 0);
    CommonServiceFactory::GetService<LateD>();
    world.Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(events.Seen.empty());
}

struct HostedService {};

TEST(ServiceUtility, AnInstalledHostRunsTheWatches) {
    std::vector<ApplicationRoutines::Step> hosted;
    // A step returns true once its wait is over. This host runs it once and keeps it only if it
    // must be tested again, so the test can drive it by hand without a world.
    ApplicationRoutines::SetHost([&](ApplicationRoutines::Step step) {
        if (!step()) hosted.push_back(std::move(step));  // the host runs the first test at once
    });
    int calls = 0;
    ServiceUtility::WaitForService<HostedService>([&](HostedService&) { ++calls; });
    // Fatal, because the lines below index the first element.
    ASSERT_EQ(hosted.size(), 1u);
    EXPECT_FALSE(hosted[0]());
    CommonServiceFactory::GetService<HostedService>();
    EXPECT_TRUE(hosted[0]());
    EXPECT_EQ(calls, 1);
    // The host refers to the local vector, so it has to be removed before that vector is
    // destroyed.
    ApplicationRoutines::SetHost(nullptr);
}

}  // namespace

namespace {

struct ArrivesLater {};

// Starts a wait when created; the wait must outlive it.
class AsksAndLeaves : public Engine::Component {
public:
    // Static, because the component is gone by the time the handler runs; the handler captures
    // nothing for the same reason.
    static inline int Handled = 0;

protected:
    void OnCreated() override {
        Component::OnCreated();
        ServiceUtility::WaitForService<ArrivesLater>([](ArrivesLater&) { ++Handled; });
    }
};

TEST(ServiceUtility, AWaitOutlivesTheComponentThatAskedAndSceneChanges) {
    Engine::World world;
    AsksAndLeaves::Handled = 0;  // class-wide: a repeated run starts it again
    // The asker wakes while its scene is being built, and goes with the scene.
    world.RegisterScene("First", [](Engine::Scene& scene) { scene.CreateObject("Asker").AddComponent<AsksAndLeaves>(); });
    world.RegisterScene("Next", [](Engine::Scene& scene) { scene.CreateObject("Content"); });
    world.LoadScene("First", Engine::LoadSceneMode::Single);
    world.Step(kFrame);
    world.LoadScene("Next", Engine::LoadSceneMode::Single);
    // Confirms that the asker really went with its scene, otherwise the later call would not prove
    // that the wait outlives it.
    ASSERT_EQ(world.FindObjectOfType<AsksAndLeaves>(true), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(AsksAndLeaves::Handled, 0);

    CommonServiceFactory::GetService<ArrivesLater>();
    // The watch opened under the first scene is still tested in this frame, after the second has
    // replaced it.
    world.Step(kFrame);
    EXPECT_EQ(AsksAndLeaves::Handled, 1);
}

}  // namespace
