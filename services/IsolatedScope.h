#pragma once
// IsolatedScope: registrations made through it are undone together by
// Dispose (event handlers first, then services), so a test or a feature can
// take back everything it put on the bus and in the registry.
//
//   auto scope = IsolatedScope::Open();
//   scope->RegisterDomainEventHandler<LoginEvent>([](const LoginEvent&) {...});
//   scope->RegisterSingleton<IClock>(clock);
//   scope->Dispose();
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"

namespace Duvevoze::Client::Services {

class IsolatedScope {
public:
    static std::unique_ptr<IsolatedScope> Open() { return std::unique_ptr<IsolatedScope>(new IsolatedScope()); }
    ~IsolatedScope() = default;

    template <Common::DomainEvent T>
    std::shared_ptr<Common::IDomainEventHandler<T>> RegisterDomainEventHandler(std::function<void(const T&)> handler) {
        auto registered = DomainEvents::RegisterDomainEventHandler<T>(std::move(handler));
        _handlers.push_back([registered] { DomainEvents::UnregisterDomainEventHandler<T>(registered); });
        return registered;
    }

    template <class T>
    void RegisterSingleton(std::shared_ptr<T> service) {
        Common::CommonServiceFactory::Register<T>(std::move(service));
        _undo.push_back([] { Common::CommonServiceFactory::Unregister<T>(); });
    }
    template <class T>
    void RegisterSingleton() {
        RegisterSingleton<T>(std::make_shared<T>());
    }

    // Every undo step runs, in registration order, even when one throws: a
    // handler left registered would run after its owner is gone. Both lists
    // are emptied; the first error is thrown afterwards. A second call does
    // nothing. [dc:isolated-scope-undo-all]
    void Dispose();

private:
    IsolatedScope() = default;
    static void RunAll(std::vector<std::function<void()>>& steps, std::exception_ptr& firstError);

    std::vector<std::function<void()>> _handlers;
    std::vector<std::function<void()>> _undo;
};

}  // namespace Duvevoze::Client::Services
