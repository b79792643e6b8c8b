#pragma once
// Views: typed access to the principal view-model instances of the app. It
// registers itself as the `Views` service when created.
//
// The screens live in feature folders above this one, so the registry keeps
// them by type instead of one named property each:
//
//   // a screen stores itself once its scene has loaded:
//   views.Set<TournamentConfirmViewModel>(this);
//   // a caller opens it:
//   if (auto* dialog = views.Get<TournamentConfirmViewModel>()) rootViews.Push(dialog);
//   // screens that register themselves in the service registry are read from there:
//   auto* awards = views.FromRegistry<AwardsMenuViewModel>();
//
// A reference is replaced when the screen stores itself again and never
// cleared: after its scene unloaded it reads as null (the Ref is dead).
//
// MainMenu: the start routine waits, checking once per frame, until the main
// menu or the main lobby is registered in the service registry, and keeps the
// main menu when both are. The lobby layer names the two types at start-up:
//   KivoGUI::Views::SetMainMenuTypes<MainMenuViewModel, MainLobbyViewModel>();
#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "core/registry/CommonServiceFactory.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

class Views : public Engine::Component {
    ENGINE_CLASS(Views, Engine::Component)
public:
    virtual ViewModel* MainMenu() const { return _mainMenu.Get(); }

    template <class T>
    T* Get() const {
        auto it = stored_.find(typeid(T));
        if (it == stored_.end()) return nullptr;
        return dynamic_cast<T*>(it->second.Get());
    }
    template <class T>
    void Set(T* viewModel) {
        stored_[typeid(T)] = Engine::Ref<ViewModel>(viewModel);
    }
    template <class T>
    static T* FromRegistry() {
        using Duvevoze::Common::CommonServiceFactory;
        return CommonServiceFactory::FindService<T>();
    }

    // What the start routine looks for: the main menu first, else the main lobby.
    template <class TMainMenu, class TMainLobby>
    static void SetMainMenuTypes() {
        MainMenuProbe() = []() -> ViewModel* {
            if (auto* menu = FromRegistry<TMainMenu>()) return menu;
            return FromRegistry<TMainLobby>();
        };
    }
    static std::function<ViewModel*()>& MainMenuProbe();

    // The end-of-game screen, found through the probe its layer sets; with no
    // probe set (or none found) there is no such screen.
    static std::function<ViewModel*()>& EndOfGameProbe();
    static ViewModel* EndOfGameViewModel() { return EndOfGameProbe() ? EndOfGameProbe()() : nullptr; }

    // Screens of the layers above their managers, stored under the name the
    // manager pushes them by ("TournamentView"): null until the screen stores
    // itself, and again once its scene unloaded.
    ViewModel* GetNamed(const std::string& name) const {
        auto it = named_.find(name);
        return it == named_.end() ? nullptr : it->second.Get();
    }
    void SetNamed(const std::string& name, ViewModel* viewModel) { named_[name] = Engine::Ref<ViewModel>(viewModel); }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine WaitForMainMenu();

    Engine::Ref<ViewModel> _mainMenu;
    std::map<std::type_index, Engine::Ref<ViewModel>> stored_;
    std::map<std::string, Engine::Ref<ViewModel>> named_;
};

}  // namespace KivoGUI
