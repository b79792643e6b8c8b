#pragma once
// The handler object that wraps an action; what
// DomainEvents::RegisterDomainEventHandler<T>(action) returns.

#include <functional>
#include <utility>

#include "core/events/DomainEvents.h"

namespace Duvevoze::Common {

template <class T>
class GenericHandler : public IDomainEventHandler<T> {
public:
    explicit GenericHandler(std::function<void(const T&)> callback) : Callback(std::move(callback)) {}

    void Handle(const T& evt) override {
        if (Callback) Callback(evt);
    }

    std::function<void(const T&)> Callback;
};

}  // namespace Duvevoze::Common
