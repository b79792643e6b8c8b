#pragma once
// ApplicationRootViewModel: which of the five root pages (main lobby, goals,
// arenas, buddies, store) the page switcher shows. Its views bind
// "ActivePage"; its five commands switch it. It starts on the main lobby.
// Placed in its scene; main thread.
#include "engine/Reflection.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class ApplicationRootViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ApplicationRootViewModel, KivoGUI::ViewModel)
public:
    enum class RootScreens { MainLobby = 0, Goals = 1, Arenas = 2, Buddies = 3, Store = 4 };

    static void Describe(Engine::ClassBuilder<ApplicationRootViewModel>& c);

    RootScreens ActivePage() const { return _activePage; }
    // Announced on every set, also when the page does not change.
    void SetActivePage(RootScreens page);

    void OpenMainLobby() { SetActivePage(RootScreens::MainLobby); }
    void OpenGoals() { SetActivePage(RootScreens::Goals); }
    void OpenArenas() { SetActivePage(RootScreens::Arenas); }
    void OpenBuddies() { SetActivePage(RootScreens::Buddies); }
    void OpenStore() { SetActivePage(RootScreens::Store); }

protected:
    void OnFirstFrame() override;

private:
    RootScreens _activePage = RootScreens::MainLobby;
};

}  // namespace Zidavo::Client
