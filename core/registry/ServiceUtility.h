#pragma once
// Waits until services exist in the registry, then calls a handler with them.
// Main thread only.
//
//   ServiceUtility::WaitForService<GamesManager>([this](GamesManager& games) { _games = &games; });
//
// The watch runs at once within the call - so a handler for services that
// already exist runs before the wait returns - and otherwise once per frame on
// the persistent routine host (ApplicationRoutines), so it outlives the
// component that asked. There is no time-out: a service that never appears
// never calls its handler. A handler that captures `this` must therefore guard
// against its owner having gone (hold an Engine::Ref and test it).
//
// Single-service waits are counted: the first one to start raises
// ServiceWaitEvent{IsWaiting = true}, the last one to end raises it with
// false. Multi-service waits are not counted and raise nothing.

#include <functional>
#include <type_traits>

#include "core/events/DomainEvents.h"
#include "core/registry/ApplicationRoutines.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceWaitEvent.h"

namespace Duvevoze::Common {

class ServiceUtility {
public:
    template <class T>
    static void WaitForService(std::function<void(T&)> handler) {
        if (CommonServiceFactory::ServiceExists<T>()) {
            handler(CommonServiceFactory::GetService<T>());
            return;
        }
        NotifyStartWaiting();
        ApplicationRoutines::Start([handler = std::move(handler)]() {
            if (!CommonServiceFactory::ServiceExists<T>()) return false;
            NotifyFinishWaiting();
            handler(CommonServiceFactory::GetService<T>());
            return true;
        });
    }

    // Two, three or four services; the handler gets them in the order of the
    // type arguments.
    template <class... Ts>
        requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 4)
    static void WaitForServices(std::type_identity_t<std::function<void(Ts&...)>> handler) {
        ApplicationRoutines::Start([handler = std::move(handler)]() {
            if (!(CommonServiceFactory::ServiceExists<Ts>() && ...)) return false;
            handler(CommonServiceFactory::GetService<Ts>()...);
            return true;
        });
    }

    // Single-service waits in progress.
    static int WaitingCount();
    // Forgets the count (the waits' routines died with their world): what the
    // test runner does between tests.
    static void ResetWaits();

private:
    static void NotifyStartWaiting();
    static void NotifyFinishWaiting();
};

}  // namespace Duvevoze::Common
