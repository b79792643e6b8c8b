#pragma once
// Base component of the feature managers that announce property changes:
//
//   class GamesManager : public Zidavo::Client::PropertyNotifyingComponent {
//       void SetGames(...) { _games = ...; RaisePropertyChanged("Games"); }
//   };
//   // in a view model's first frame (an Engine::Subscription member: it ends
//   // with the view model, and is safe if the manager goes first):
//   _gamesSub = games.ListenOnPropertyChanged([self = Engine::Ref<GamesViewModel>(this)](const std::string& n) {
//       if (self && n == "Games") self->RaisePropertyChanged("GameCells", Engine::Value()); });
#include "engine/Component.h"
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Zidavo::Client {

class PropertyNotifyingComponent : public Engine::Component, public INotifyPropertyChanged {
    ENGINE_CLASS(PropertyNotifyingComponent, Engine::Component)
public:
    Engine::Subscription ListenOnPropertyChanged(Handler handler) override { return _onPropertyChanged.Connect(std::move(handler)); }
    int SubscribeOnPropertyChanged(Handler handler) override { return _onPropertyChanged.Subscribe(std::move(handler)); }
    void UnsubscribeOnPropertyChanged(int id) override { _onPropertyChanged.Unsubscribe(id); }
    void RaisePropertyChanged(const std::string& propertyName) { _onPropertyChanged.Invoke(propertyName); }

private:
    PropertyChangedSignal _onPropertyChanged;
};

}  // namespace Zidavo::Client
