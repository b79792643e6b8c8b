#pragma once
// Base component of the feature managers that announce property changes:
//
//   class GamesManager : public Zidavo::Client::PropertyNotifyingComponent {
//       void SetGames(...) { _games = ...; RaisePropertyChanged("Games"); }
//   };
//   // in a view model's first frame:
//   _gamesSub = games.SubscribeOnPropertyChanged([this](const std::string& n) {
//       if (n == "Games") RaisePropertyChanged("GameCells", Engine::Value()); });
//   // and in its OnTeardown: games.UnsubscribeOnPropertyChanged(_gamesSub);
//
// A subscriber that captures `this` must unsubscribe before it goes (or hold
// an Engine::Ref to itself in the handler and test it).
#include "engine/Component.h"
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Zidavo::Client {

class PropertyNotifyingComponent : public Engine::Component, public INotifyPropertyChanged {
    ENGINE_CLASS(PropertyNotifyingComponent, Engine::Component)
public:
    int SubscribeOnPropertyChanged(Handler handler) override { return _onPropertyChanged.Subscribe(std::move(handler)); }
    void UnsubscribeOnPropertyChanged(int id) override { _onPropertyChanged.Unsubscribe(id); }
    void RaisePropertyChanged(const std::string& propertyName) { _onPropertyChanged.Invoke(propertyName); }

private:
    PropertyChangedSignal _onPropertyChanged;
};

}  // namespace Zidavo::Client
