#pragma once
// Name-only property announcements of long-lived managers (and plain objects):
// a listener is told which property changed and reads the value itself.
#include <string>

#include "engine/Subscription.h"
#include "engine/ui/Signal.h"

namespace Zidavo::Client {

// The subscription side: Listen returns a subscription that ends itself
// (safe after the notifier has gone); Subscribe returns the id that
// Unsubscribe takes.
class INotifyPropertyChanged {
public:
    using Handler = std::function<void(const std::string& propertyName)>;
    virtual ~INotifyPropertyChanged() = default;
    virtual Engine::Subscription ListenOnPropertyChanged(Handler handler) = 0;
    virtual int SubscribeOnPropertyChanged(Handler handler) = 0;
    virtual void UnsubscribeOnPropertyChanged(int id) = 0;
};

class IPropertyNotifier {
public:
    virtual ~IPropertyNotifier() = default;
    virtual void RaisePropertyChanged(const std::string& propertyName) = 0;
};

// The event both notifier kinds carry. Handlers run in subscription order; a
// handler added during a notification first runs on the next one, and a
// handler removed during one is not called again (see Engine::UI::Signal).
using PropertyChangedSignal = Engine::UI::Signal<const std::string&>;

}  // namespace Zidavo::Client
