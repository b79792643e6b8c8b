/*
 * Exercises the static event hub: handlers are filed in a list per event type, and Raise calls
 * those in the list of the type it is given. The tests cover failing handlers, changes made during
 * a raise, scanning for automatic handlers, and announcing server events to a listener. Since the
 * lists and the listener outlive a single test, many tests unregister or reset at their end. That
 * matters because the callbacks often capture local variables by reference.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "core/common/Exceptions.h"
#include "core/events/DomainEvents.h"

using Duvevoze::Client::Services::AutoHandlerLibrary;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::IDomainEventAutoHandler;
using Duvevoze::Common::DomainEventHandlers;
using Duvevoze::Common::DomainEventType;
using Duvevoze::Common::IDomainEvent;
using Duvevoze::Common::IDomainEventHandler;

namespace {

// Each test raises its own event types: the handler lists are class-wide.

struct NobodyListens : IDomainEvent {};

TEST(DomainEvents, RaisingAnEventNobodyHandlesDoesNothing) {
    EXPECT_NO_THROW(DomainEvents::Raise(NobodyListens{}));
}

struct Ping : IDomainEvent {
    int Value = 0;
};

// The second of three handlers throws. Raise must swallow the exception, write one error line and
// go on, so the expected calls are A, B and C3, in the order of registration.
TEST(DomainEvents, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    // Must be installed before the raise, or the error line would go to the previous logger
    // factory.
    CoreTests::LogCapture log;
    std::vector<std::string> calls;
    auto a = DomainEvents::RegisterDomainEventHandler<Ping>([&](const Ping&) { calls.push_back("A"); });
    auto b = DomainEvents::RegisterDomainEventHandler<Ping>([&](const Ping&) {
        calls.push_back("B");
        throw std::runtime_error("boom");
    });
    auto c = DomainEvents::RegisterDomainEventHandler<Ping>([&](const Ping& p) { calls.push_back("C" + std::to_string(p.Value)); });

    Ping ping;
    ping.Value = 3;
    EXPECT_NO_THROW(DomainEvents::Raise(ping));
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C3"}));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, Duvevoze::Common::LogLevel::Error);
    EXPECT_EQ(lines[0].Context, "DomainEvents");
    EXPECT_EQ(lines[0].Text, "Error handler Handle - boom");

    // The lambdas refer to the local calls vector, so they must leave the list before the test
    // returns.
    for (auto& h : {a, b, c}) DomainEvents::UnregisterDomainEventHandler(h);
    EXPECT_EQ(DomainEvents::HandlerCount<Ping>(), 0u);
}

struct Tick : IDomainEvent {};

// Raise works on a snapshot of the list. In the first raise self removes itself and victim and
// adds late, yet victim still runs and late does not. The second raise sees the changed list, in
// which only late is left, so the counts end at 1, 1 and 1.
TEST(DomainEvents, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    int selfRemoving = 0, addedLater = 0, removedByOther = 0;
    // Declared ahead of the registrations so that the first lambda can reach all three by
    // reference; victim and late are filled in after that lambda has been created.
    std::shared_ptr<IDomainEventHandler<Tick>> self, late, victim;
    self = DomainEvents::RegisterDomainEventHandler<Tick>([&](const Tick&) {
        ++selfRemoving;
        DomainEvents::UnregisterDomainEventHandler(self);
        DomainEvents::UnregisterDomainEventHandler(victim);
        if (!late) late = DomainEvents::RegisterDomainEventHandler<Tick>([&](const Tick&) { ++addedLater; });
    });
    victim = DomainEvents::RegisterDomainEventHandler<Tick>([&](const Tick&) { ++removedByOther; });

    DomainEvents::Raise(Tick{});
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(removedByOther, 1) << "still in this raise's snapshot";
    EXPECT_EQ(addedLater, 0) << "registered during the raise";

    DomainEvents::Raise(Tick{});
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(removedByOther, 1);
    EXPECT_EQ(addedLater, 1);
    DomainEvents::UnregisterDomainEventHandler(late);
}

struct BaseEvent : IDomainEvent {};
struct DerivedEvent : BaseEvent {};

// The list is chosen by the template argument at compile time, not by the object's dynamic type,
// and base classes are not searched. Raising a DerivedEvent therefore leaves the base handler
// alone, unless the caller names BaseEvent explicitly.
TEST(DomainEvents, DispatchIsByTheDeclaredType) {
    int baseCalls = 0, derivedCalls = 0;
    auto onBase = DomainEvents::RegisterDomainEventHandler<BaseEvent>([&](const BaseEvent&) { ++baseCalls; });
    auto onDerived = DomainEvents::RegisterDomainEventHandler<DerivedEvent>([&](const DerivedEvent&) { ++derivedCalls; });

    DerivedEvent record;
    DomainEvents::Raise(record);
    EXPECT_EQ(baseCalls, 0);
    EXPECT_EQ(derivedCalls, 1);

    DomainEvents::Raise<BaseEvent>(record);  // the same record, declared as its base
    EXPECT_EQ(baseCalls, 1);
    EXPECT_EQ(derivedCalls, 1);

    DomainEvents::UnregisterDomainEventHandler(onBase);
    DomainEvents::UnregisterDomainEventHandler(onDerived);
}

struct Twice : IDomainEvent {};

// The same handler may be filed twice and is then called twice per raise. Removing it once leaves
// one entry, so the second raise adds one call: 2 + 1 = 3.
TEST(DomainEvents, OneUnregistrationRemovesOneOccurrence) {
    int calls = 0;
    auto handler = std::make_shared<Duvevoze::Common::GenericHandler<Twice>>([&](const Twice&) { ++calls; });
    DomainEvents::RegisterDomainEventHandler<Twice>(handler);
    DomainEvents::RegisterDomainEventHandler<Twice>(handler);
    DomainEvents::Raise(Twice{});
    EXPECT_EQ(calls, 2);
    DomainEvents::UnregisterDomainEventHandler<Twice>(handler);
    DomainEvents::Raise(Twice{});
    EXPECT_EQ(calls, 3);
    DomainEvents::UnregisterDomainEventHandler<Twice>(handler);
}

struct LoginEvent : IDomainEvent {};
struct LogoutEvent : IDomainEvent {};

// Overrides one Handle per event class. The separate counters show which overload a raise has
// reached.
class SessionWatcher : public DomainEventHandlers<LoginEvent, LogoutEvent> {
public:
    void Handle(const LoginEvent&) override { ++Logins; }
    void Handle(const LogoutEvent&) override { ++Logouts; }
    int Logins = 0, Logouts = 0;
};

TEST(DomainEvents, AHandlerOfSeveralClassesIsFiledUnderEach) {
    auto watcher = std::make_shared<SessionWatcher>();
    // No event type is named here, so one call files the watcher under both of its classes. The
    // matching unregistration without a type takes it out of both lists again.
    DomainEvents::RegisterDomainEventHandler(watcher);
    DomainEvents::Raise(LoginEvent{});
    DomainEvents::Raise(LogoutEvent{});
    EXPECT_EQ(watcher->Logins, 1);
    EXPECT_EQ(watcher->Logouts, 1);

    DomainEvents::UnregisterDomainEventHandler(watcher);
    DomainEvents::Raise(LoginEvent{});
    DomainEvents::Raise(LogoutEvent{});
    EXPECT_EQ(watcher->Logins, 1);
    EXPECT_EQ(watcher->Logouts, 1);
}

struct Scanned : IDomainEvent {};

// The scan creates the instance itself and the test never gets a pointer to it, so construction
// and handling are counted in static members.
class ScannedHandler : public IDomainEventAutoHandler<Scanned> {
public:
    static inline int Created = 0;
    static inline int Handled = 0;
    ScannedHandler() { ++Created; }
    void Handle(const Scanned&) override { ++Handled; }
};

// Handlers of this kind get into the lists through the scan only. Both ways of registering by
// hand, with the event type deduced and with it named, must throw and leave the list empty.
TEST(DomainEvents, AnAutomaticHandlerCannotBeRegisteredByHand) {
    auto handler = std::make_shared<ScannedHandler>();
    for (int form = 0; form < 2; ++form) {
        try {
            if (form == 0) DomainEvents::RegisterDomainEventHandler(handler);
            else DomainEvents::RegisterDomainEventHandler<Scanned>(handler);
            // Reached only when the registration above did not throw.
            ADD_FAILURE() << "form " << form << " accepted an automatic handler";
        } catch (const Duvevoze::Common::ArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), "Handler should not be of type IDomainEventAutoHandler");
            EXPECT_EQ(e.ParamName(), "handler");
        }
    }
    EXPECT_EQ(DomainEvents::HandlerCount<Scanned>(), 0u);
}

struct ScanFails : IDomainEvent {};
// Throws while being constructed, so the scan fails before there is an object to register.
class FailingAutoHandler : public IDomainEventAutoHandler<ScanFails> {
public:
    FailingAutoHandler() { throw std::runtime_error("cannot start"); }
    void Handle(const ScanFails&) override {}
};

TEST(DomainEvents, TheScanCreatesEachListedClassOnceAndRegistersIt) {
    AutoHandlerLibrary game("Zidavo.Client");
    game.Add<ScannedHandler>();
    AutoHandlerLibrary empty("Duvevoze.Client.Services");
    // The library without classes comes first, to show that it adds nothing and does not stop the
    // scan from reaching the next one.
    const AutoHandlerLibrary* libraries[] = {&empty, &game};
    ScannedHandler::Handled = 0;  // the counters are class-wide: a repeated run starts them again
    // Other tests may already have built a ScannedHandler in this process, so only the difference
    // counts.
    const int createdBefore = ScannedHandler::Created;
    DomainEvents::RegisterDomainEventHandlers(libraries);
    EXPECT_EQ(ScannedHandler::Created, createdBefore + 1);
    DomainEvents::Raise(Scanned{});
    EXPECT_EQ(ScannedHandler::Handled, 1);

    AutoHandlerLibrary broken("Broken");
    broken.Add<FailingAutoHandler>();
    const AutoHandlerLibrary* failing[] = {&broken};
    // An exception from a constructor reaches the caller of the scan, unlike one thrown by a
    // handler during Raise, which is only logged.
    EXPECT_THROW(DomainEvents::RegisterDomainEventHandlers(failing), std::runtime_error);
}

struct Cleared : IDomainEvent {};

TEST(DomainEvents, RemoveAllHandlersEmptiesEveryList) {
    int calls = 0;
    auto h = DomainEvents::RegisterDomainEventHandler<Cleared>([&](const Cleared&) { ++calls; });
    // The test still holds h, so the handler object lives on; it is merely no longer listed and
    // gets no more calls.
    DomainEvents::RemoveAllHandlers();
    DomainEvents::Raise(Cleared{});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DomainEvents::HandlerCount<Cleared>(), 0u);
}

// Server events: only marked types are announced to the realtime dispatcher.
struct LocalOnlyEvent : IDomainEvent {};
// Declaring a ServerEventName is what marks a type for the server. The name is the one announced,
// and it need not match the struct's own name.
struct ClubMemberJoined : IDomainEvent {
    static constexpr std::string_view ServerEventName = "ClubMemberJoinedEvent";
    int MemberId = 0;
};
struct PrizeReady : IDomainEvent {
    static constexpr std::string_view ServerEventName = "PrizeReady";
};

TEST(DomainEvents, OnlyServerMarkedTypesAreAnnouncedOnce) {
    static_assert(!DomainEvents::IsServerEvent<LocalOnlyEvent>());
    static_assert(DomainEvents::IsServerEvent<ClubMemberJoined>());

    // Announced before the dispatcher exists: replayed when it subscribes.
    auto early = DomainEvents::RegisterDomainEventHandler<PrizeReady>([](const PrizeReady&) {});

    std::vector<DomainEventType> announced;
    DomainEvents::SetServerEventListener([&](const DomainEventType& t) { announced.push_back(t); });
    // Replay covers the marked types registered so far. Another marked type registered by an
    // earlier test and not reset would arrive here too and break this count.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].ServerEventName, "PrizeReady");

    int joined = 0;
    auto local = DomainEvents::RegisterDomainEventHandler<LocalOnlyEvent>([](const LocalOnlyEvent&) {});
    // The first handler of a marked type triggers the announcement; the second one below adds
    // none. Together with the replayed PrizeReady that makes two.
    auto first = DomainEvents::RegisterDomainEventHandler<ClubMemberJoined>([&](const ClubMemberJoined& e) { joined += e.MemberId; });
    auto second = DomainEvents::RegisterDomainEventHandler<ClubMemberJoined>([](const ClubMemberJoined&) {});
    ASSERT_EQ(announced.size(), 2u) << "the unmarked type is not announced; the marked one once";
    EXPECT_EQ(announced[1].ServerEventName, "ClubMemberJoinedEvent");
    EXPECT_TRUE(announced[1] == DomainEventType::Of<ClubMemberJoined>());

    // The dispatcher raises a decoded record through the announced type.
    ClubMemberJoined decoded;
    decoded.MemberId = 12;
    // The record is passed as an untyped pointer, so it must really be of the type that
    // announced[1] describes. The first handler adds its MemberId, 12, to joined.
    DomainEvents::RaiseRecord(announced[1], &decoded);
    EXPECT_EQ(joined, 12);

    // The listener writes to the local announced vector and must be gone before that vector is.
    DomainEvents::SetServerEventListener(nullptr);
    // The four handlers have different static types; converting each to HandlerPtr lets them share
    // one list.
    for (const auto& h : {DomainEvents::HandlerPtr(early), DomainEvents::HandlerPtr(local), DomainEvents::HandlerPtr(first),
                          DomainEvents::HandlerPtr(second)}) {
        DomainEvents::UnregisterDomainEventHandler(h);
    }
}

// A type of its own, because one that was already announced would not be announced again.
struct ResetAnnounced : IDomainEvent {
    static constexpr std::string_view ServerEventName = "ResetAnnounced";
};

// Before the reset one registration gives one listener call. Afterwards the count stays at 1
// although the type is registered again, and a new listener gets a single replay: the announcement
// made before the reset has been forgotten.
TEST(DomainEvents, ResetForgetsHandlersAnnouncementsAndTheListener) {
    int listenerCalls = 0;
    DomainEvents::SetServerEventListener([&](const DomainEventType&) { ++listenerCalls; });
    auto handler = DomainEvents::RegisterDomainEventHandler<ResetAnnounced>([](const ResetAnnounced&) {});
    ASSERT_EQ(listenerCalls, 1);

    DomainEvents::Reset();
    EXPECT_EQ(DomainEvents::HandlerCount<ResetAnnounced>(), 0u);
    auto again = DomainEvents::RegisterDomainEventHandler<ResetAnnounced>([](const ResetAnnounced&) {});
    EXPECT_EQ(listenerCalls, 1) << "the listener was removed";
    std::vector<DomainEventType> replayed;
    DomainEvents::SetServerEventListener([&](const DomainEventType& t) { replayed.push_back(t); });
    ASSERT_EQ(replayed.size(), 1u) << "announced afresh after the reset, once";
    EXPECT_EQ(replayed[0].ServerEventName, "ResetAnnounced");
    // Clears the second listener, which refers to the local replayed vector, along with the
    // handler.
    DomainEvents::Reset();
}

}  // namespace

namespace {

struct Subscribed : Duvevoze::Common::IDomainEvent {
    int Value = 0;
};

// The subscription object owns the registration. Two raises inside the block add 2 each, once
// before and once after the move. The raise after the block would add 100, so a total of 4 proves
// that the handler has gone.
TEST(DomainEvents, ASubscriptionUnregistersItsHandlerWhenItGoes) {
    using Duvevoze::Client::Services::DomainEvents;
    using Duvevoze::Client::Services::DomainEventSubscription;
    int total = 0;
    {
        DomainEventSubscription subscription =
            DomainEvents::Subscribe<Subscribed>([&](const Subscribed& e) { total += e.Value; });
        EXPECT_EQ(DomainEvents::HandlerCount<Subscribed>(), 1u);
        Subscribed first;
        first.Value = 2;
        DomainEvents::Raise(first);
        // Both objects are destroyed at the end of the block, but only moved still holds the
        // registration.
        DomainEventSubscription moved = std::move(subscription);
        DomainEvents::Raise(first);
        EXPECT_EQ(DomainEvents::HandlerCount<Subscribed>(), 1u) << "moving keeps the one registration";
    }
    EXPECT_EQ(DomainEvents::HandlerCount<Subscribed>(), 0u);
    Subscribed after;
    after.Value = 100;
    DomainEvents::Raise(after);
    EXPECT_EQ(total, 4);
}

}  // namespace
