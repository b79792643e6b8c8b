/*
 * Lets a plain object announce property changes by forwarding listening and raising to one signal
 * it owns. Nothing is raised by itself: the code that changes a value stores it first, then raises
 * its name, since listeners read it back.
 */
#pragma once
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Zidavo::Client {

// The announcement for plain objects that are not components.
class PropertyNotifier : public INotifyPropertyChanged, public IPropertyNotifier {
public:
    Engine::Subscription ListenOnPropertyChanged(Handler handler) override { return _onPropertyChanged.Connect(std::move(handler)); }
    int SubscribeOnPropertyChanged(Handler handler) override { return _onPropertyChanged.Subscribe(std::move(handler)); }
    void UnsubscribeOnPropertyChanged(int id) override { _onPropertyChanged.Unsubscribe(id); }
    void RaisePropertyChanged(const std::string& propertyName) override { _onPropertyChanged.Invoke(propertyName); }

private:
    PropertyChangedSignal _onPropertyChanged;
};

}  // namespace Zidavo::Client
