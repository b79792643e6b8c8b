#include "core/events/DomainEvents.h"

#include <algorithm>

#include "core/common/Exceptions.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"

namespace Duvevoze::Client::Services {

namespace {

using Common::DomainEventType;
using ListSlot = std::shared_ptr<const DomainEventType::List>;

// Every slot that holds a list, for RemoveAllHandlers. A slot joins when its
// first list is made; lists are emptied, never dropped, so it joins once.
std::vector<ListSlot*>& KnownSlots() {
    static auto* slots = new std::vector<ListSlot*>();  // never destroyed, as the slots
    return *slots;
}

struct ServerEventAnnouncements {
    std::vector<DomainEventType> Announced;
    DomainEvents::ServerEventListener Listener;
};

ServerEventAnnouncements& Announcements() {
    static auto* announcements = new ServerEventAnnouncements();  // never destroyed, as the slots
    return *announcements;
}

// Only a class that declares its server-event name reaches the realtime
// dispatcher: a peer cannot raise an event class by naming it.
// [dc:server-events-marked-only]
void AnnounceIfServerEvent(const DomainEventType& type) {
    if (!type.IsServerEvent()) return;
    auto& a = Announcements();
    if (std::find(a.Announced.begin(), a.Announced.end(), type) != a.Announced.end()) return;
    a.Announced.push_back(type);
    if (a.Listener) a.Listener(type);
}

bool IsAutoHandler(Common::IDomainEventHandler<>& handler) {
    return dynamic_cast<IDomainEventAutoHandlerMark*>(&handler) != nullptr;
}

void RefuseAutoHandler(const DomainEvents::HandlerPtr& handler) {
    if (!handler) throw Common::ArgumentNullException("handler");
    if (IsAutoHandler(*handler)) {
        throw Common::ArgumentException("Handler should not be of type IDomainEventAutoHandler", "handler");
    }
}

}  // namespace

void DomainEvents::Append(const HandlerPtr& handler, const EventType& type) {
    ListSlot& slot = type.Slot();
    // Copy-on-write: a raise in progress keeps the list it started with.
    auto list = slot ? std::make_shared<EventType::List>(*slot) : std::make_shared<EventType::List>();
    list->push_back({handler, type.CastHandler(*handler)});
    if (!slot) KnownSlots().push_back(&slot);
    slot = std::move(list);
    AnnounceIfServerEvent(type);
}

void DomainEvents::RegisterChecked(HandlerPtr handler, const EventType& type) {
    RefuseAutoHandler(handler);
    Append(handler, type);
}

void DomainEvents::RegisterDomainEventHandler(HandlerPtr handler) {
    RefuseAutoHandler(handler);
    for (const auto& type : handler->GetIDomainEventTypes()) Append(handler, type);
}

void DomainEvents::RegisterDomainEventHandler(HandlerPtr handler, std::span<const EventType> types) {
    if (!handler) throw Common::ArgumentNullException("handler");
    for (const auto& type : types) Append(handler, type);
}

void DomainEvents::UnregisterDomainEventHandler(const HandlerPtr& handler) {
    if (!handler) return;
    const auto types = handler->GetIDomainEventTypes();
    UnregisterDomainEventHandler(handler, types);
}

void DomainEvents::UnregisterDomainEventHandler(const HandlerPtr& handler, std::span<const EventType> types) {
    if (!handler) return;
    for (const auto& type : types) {
        ListSlot& slot = type.Slot();
        if (!slot) continue;
        auto found = std::find_if(slot->begin(), slot->end(),
                                  [&](const EventType::Entry& entry) { return entry.Handler == handler; });
        if (found == slot->end()) continue;
        auto list = std::make_shared<EventType::List>(*slot);
        list->erase(list->begin() + (found - slot->begin()));
        slot = std::move(list);
    }
}

void DomainEvents::RemoveAllHandlers() {
    const auto empty = std::make_shared<const EventType::List>();
    for (ListSlot* slot : KnownSlots()) *slot = empty;
}

void DomainEvents::Reset() {
    RemoveAllHandlers();
    Announcements() = {};
}

void DomainEvents::RegisterDomainEventHandlers(std::span<const AutoHandlerLibrary* const> libraries) {
    for (const AutoHandlerLibrary* library : libraries) {
        if (library == nullptr) continue;
        for (const auto& create : library->_factories) {
            HandlerPtr handler = create();
            const auto types = handler->GetIDomainEventTypes();
            RegisterDomainEventHandler(handler, types);
        }
    }
}

void DomainEvents::SetServerEventListener(ServerEventListener listener) {
    auto& a = Announcements();
    a.Listener = std::move(listener);
    if (!a.Listener) return;
    // Copy: the listener may register handlers (and so announce) while replaying.
    const auto announced = a.Announced;
    for (const auto& type : announced) a.Listener(type);
}

void DomainEvents::ReportHandlerFailure(const std::exception* failure) {
    // The logger is fetched on the failure path only, so a factory installed
    // after the bus's first use is still honoured.
    auto logger = Common::LogManager::GetLogger("DomainEvents");
    if (failure != nullptr) {
        Common::LoggerExtensions::ErrorException(*logger, "Error handler Handle", *failure);
    } else {
        Common::LoggerExtensions::ErrorException(*logger, "Error handler Handle",
                                                 std::runtime_error("unknown exception"));
    }
}

}  // namespace Duvevoze::Client::Services
