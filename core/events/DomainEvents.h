#pragma once
// The domain event bus: a synchronous publish-subscribe bus, main thread only.
//
//   // Subscribe: the handler is unregistered when the member goes.
//   DomainEventSubscription _onInventory = DomainEvents::Subscribe<InventoryChangedEvent>(
//       [this](const InventoryChangedEvent& e) { Refresh(e.Count); });
//
//   // (RegisterDomainEventHandler / UnregisterDomainEventHandler: the same by hand.)
//
//   // Raise: every handler registered for the declared type runs, in
//   // registration order, before Raise returns.
//   InventoryChangedEvent changed;
//   changed.Count = 3;
//   DomainEvents::Raise(changed);
//
// Dispatch is by the type given at the raise (its static type), never by the
// record's dynamic type. Each raise works on a snapshot of the handler list:
// registrations and unregistrations made during a raise (also by its own
// handlers) take effect from the next raise. An exception thrown by a handler
// is caught and logged at Error ("Error handler Handle - <what>") and the
// other handlers still run.
//
// Handler lifetime: the bus holds a strong reference to every registered
// handler object until it is unregistered (or RemoveAllHandlers), so a
// handler that captures `this` must be unregistered before its owner dies.
//
// Server events: registering a handler for an event type that carries the
// server-event mark (IDomainEvent.h) announces the type, once, to the realtime
// dispatcher through SetServerEventListener. Unmarked types are never
// announced.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/events/IDomainEvent.h"
#include "engine/Subscription.h"

namespace Duvevoze::Common {

template <class T = void>
class IDomainEventHandler;
template <class T>
class GenericHandler;

// The run-time identity of an event class, with what the bus needs to file
// handlers for it and raise records of it without knowing the static type.
struct DomainEventType {
    struct Entry;
    using List = std::vector<Entry>;

    std::type_index Id;
    // The name the realtime server uses; empty when the type is not a server event.
    std::string_view ServerEventName;
    // The handler list of this type (one class-wide slot per type).
    std::shared_ptr<const List>& (*Slot)();
    // `handler` as an IDomainEventHandler<T> (type-erased), or none when its
    // class does not handle T.
    void* (*CastHandler)(IDomainEventHandler<>& handler);
    // Raises `*static_cast<const T*>(record)` on the bus.
    void (*RaiseRecord)(const void* record);

    bool IsServerEvent() const { return !ServerEventName.empty(); }

    template <DomainEvent T>
    static DomainEventType Of();

    friend bool operator==(const DomainEventType& a, const DomainEventType& b) { return a.Id == b.Id; }
};

// The marker of handler objects: the bus files it under every event class its
// class handles (GetIDomainEventTypes).
template <>
class IDomainEventHandler<void> {
public:
    virtual ~IDomainEventHandler() = default;
    // Every X for which this object's class implements IDomainEventHandler<X>.
    virtual std::vector<DomainEventType> GetIDomainEventTypes() const = 0;
};

using DomainEventHandlerPtr = std::shared_ptr<IDomainEventHandler<>>;

template <class T>
class IDomainEventHandler : public virtual IDomainEventHandler<> {
public:
    virtual void Handle(const T& evt) = 0;
    std::vector<DomainEventType> GetIDomainEventTypes() const override { return {DomainEventType::Of<T>()}; }
};

// Base of a class that handles several event classes:
//   class Watcher : public DomainEventHandlers<LoginEvent, LogoutEvent> {
//       void Handle(const LoginEvent&) override; void Handle(const LogoutEvent&) override; };
template <class... Ts>
class DomainEventHandlers : public IDomainEventHandler<Ts>... {
public:
    std::vector<DomainEventType> GetIDomainEventTypes() const override { return {DomainEventType::Of<Ts>()...}; }
};

struct DomainEventType::Entry {
    DomainEventHandlerPtr Handler;
    void* Typed;  // Handler as IDomainEventHandler<T> of the list's T; none if it does not handle T
};

}  // namespace Duvevoze::Common

namespace Duvevoze::Client::Services {

// The non-generic mark of automatic handlers (see IDomainEventAutoHandler).
class IDomainEventAutoHandlerMark : public virtual Common::IDomainEventHandler<> {};

// Marks a class that the start-up scan creates once and registers. Such a
// class is listed in its library's AutoHandlerLibrary; registering one by
// hand is refused.
template <class T>
class IDomainEventAutoHandler : public Common::IDomainEventHandler<T>, public virtual IDomainEventAutoHandlerMark {};

// The table of automatic handler classes of one library, in place of a
// reflection scan: each library keeps one and adds its classes in a fixed order.
class AutoHandlerLibrary {
public:
    explicit AutoHandlerLibrary(std::string name) : _name(std::move(name)) {}

    template <class H>
    void Add() {
        static_assert(std::derived_from<H, IDomainEventAutoHandlerMark>, "only automatic handlers are scanned");
        static_assert(!std::is_abstract_v<H> && std::is_default_constructible_v<H>,
                      "an automatic handler is a concrete class with a parameterless constructor");
        _factories.push_back([] { return std::static_pointer_cast<Common::IDomainEventHandler<>>(std::make_shared<H>()); });
    }

    const std::string& Name() const { return _name; }

private:
    friend class DomainEvents;
    std::string _name;
    std::vector<std::function<Common::DomainEventHandlerPtr()>> _factories;
};

// A domain-event handler's registration, ended when it is destroyed.
using DomainEventSubscription = Engine::Subscription;

class DomainEvents {
public:
    using HandlerPtr = Common::DomainEventHandlerPtr;
    using EventType = Common::DomainEventType;
    // Told about every server-event type, once, when a handler is first registered for it.
    using ServerEventListener = std::function<void(const EventType&)>;

    // Wraps `action` in a new GenericHandler<T>, appends it to T's list and
    // returns it; keep it to unregister. Two registrations of the same action
    // make two handlers.
    template <Common::DomainEvent T>
    static std::shared_ptr<Common::IDomainEventHandler<T>> RegisterDomainEventHandler(std::function<void(const T&)> action);

    // Registers `action` for T until the returned subscription ends.
    template <Common::DomainEvent T>
    static DomainEventSubscription Subscribe(std::function<void(const T&)> action) {
        auto handler = RegisterDomainEventHandler<T>(std::move(action));
        return DomainEventSubscription([handler = std::move(handler)] { UnregisterDomainEventHandler<T>(handler); });
    }

    // Registers `handler` for every event class it handles until the returned
    // subscription ends; refuses as RegisterDomainEventHandler(handler) does.
    static DomainEventSubscription Subscribe(HandlerPtr handler) {
        RegisterDomainEventHandler(handler);
        return DomainEventSubscription([handler = std::move(handler)] { UnregisterDomainEventHandler(handler); });
    }

    // Appends `handler` to T's list. Refuses (ArgumentException, parameter
    // "handler") an automatic handler and none.
    template <Common::DomainEvent T>
    static void RegisterDomainEventHandler(std::shared_ptr<Common::IDomainEventHandler<T>> handler) {
        RegisterChecked(std::move(handler), EventType::Of<T>());
    }

    // Appends `handler` to the list of every event class it handles; refuses
    // an automatic handler and none.
    static void RegisterDomainEventHandler(HandlerPtr handler);

    // Appends `handler` to the list of each given class (no refusal: the scan
    // registers automatic handlers this way).
    static void RegisterDomainEventHandler(HandlerPtr handler, std::span<const EventType> types);

    // Removes one occurrence of `handler` from T's list.
    template <Common::DomainEvent T>
    static void UnregisterDomainEventHandler(const std::shared_ptr<Common::IDomainEventHandler<T>>& handler) {
        const EventType type = EventType::Of<T>();
        UnregisterDomainEventHandler(handler, std::span<const EventType>(&type, 1));
    }
    // Removes one occurrence from the list of every class it handles.
    static void UnregisterDomainEventHandler(const HandlerPtr& handler);
    // Removes the first occurrence from the list of each given class.
    static void UnregisterDomainEventHandler(const HandlerPtr& handler, std::span<const EventType> types);

    // Empties every list.
    static void RemoveAllHandlers();

    // The bus as at process start: every list empty, no server-event type
    // announced, no listener installed (what the test runner does between tests).
    static void Reset();

    // The automatic-handler scan: for each library in order, creates each of
    // its classes once and registers it under all its event classes. A
    // constructor that throws ends the scan with that exception.
    static void RegisterDomainEventHandlers(std::span<const AutoHandlerLibrary* const> libraries);

    // Calls every handler of T (the declared type) on a snapshot of T's list.
    template <Common::DomainEvent T>
    static void Raise(const T& args);

    // Raises a record known only by its type (the realtime dispatcher's path).
    static void RaiseRecord(const EventType& type, const void* record) { type.RaiseRecord(record); }

    template <class T>
    static constexpr bool IsServerEvent() { return Common::ServerEvent<T>; }

    // Installs the realtime dispatcher's listener; it is told at once about the
    // server-event types announced so far, then about each new one.
    static void SetServerEventListener(ServerEventListener listener);

    // Number of handlers currently registered for T.
    template <Common::DomainEvent T>
    static std::size_t HandlerCount() {
        const auto& list = EventType::Of<T>().Slot();
        return list ? list->size() : 0;
    }

    template <class T>
    static std::shared_ptr<const EventType::List>& SlotOf() {
        // Never destroyed: services held by the registry's statics may still
        // unregister from the bus while the process exits.
        static auto* slot = new std::shared_ptr<const EventType::List>();
        return *slot;
    }

private:
    static void RegisterChecked(HandlerPtr handler, const EventType& type);
    static void Append(const HandlerPtr& handler, const EventType& type);
    static void ReportHandlerFailure(const std::exception* failure);
};

}  // namespace Duvevoze::Client::Services

namespace Duvevoze::Common {

template <DomainEvent T>
DomainEventType DomainEventType::Of() {
    std::string_view serverName;
    if constexpr (ServerEvent<T>) {
        serverName = T::ServerEventName;
    }
    return DomainEventType{
        typeid(T),
        serverName,
        &Client::Services::DomainEvents::SlotOf<T>,
        [](IDomainEventHandler<>& handler) -> void* {
            return static_cast<IDomainEventHandler<T>*>(dynamic_cast<IDomainEventHandler<T>*>(&handler));
        },
        [](const void* record) { Client::Services::DomainEvents::Raise(*static_cast<const T*>(record)); },
    };
}

}  // namespace Duvevoze::Common

#include "core/events/GenericHandler.h"

namespace Duvevoze::Client::Services {

template <Common::DomainEvent T>
std::shared_ptr<Common::IDomainEventHandler<T>> DomainEvents::RegisterDomainEventHandler(std::function<void(const T&)> action) {
    auto handler = std::make_shared<Common::GenericHandler<T>>(std::move(action));
    RegisterChecked(handler, EventType::Of<T>());
    return handler;
}

template <Common::DomainEvent T>
void DomainEvents::Raise(const T& args) {
    // Holding the list keeps it (and its handlers) alive through the raise,
    // whatever the handlers register or unregister meanwhile.
    const std::shared_ptr<const EventType::List> snapshot = SlotOf<T>();
    if (!snapshot) return;
    for (const auto& entry : *snapshot) {
        if (entry.Typed == nullptr) continue;
        try {
            static_cast<Common::IDomainEventHandler<T>*>(entry.Typed)->Handle(args);
        } catch (const std::exception& e) {
            ReportHandlerFailure(&e);
        } catch (...) {
            ReportHandlerFailure(nullptr);
        }
    }
}

}  // namespace Duvevoze::Client::Services
