/*
 * Commands, bound writes and the first frame all switch pages through one setter, which stores the
 * page before announcing it.
 */
#include "games/lobby/ApplicationRootViewModel.h"

namespace Zidavo::Client {

void ApplicationRootViewModel::Describe(Engine::ClassBuilder<ApplicationRootViewModel>& c) {
    c.Property("ActivePage", &ApplicationRootViewModel::ActivePage, &ApplicationRootViewModel::SetActivePage)
        .Method("OpenMainLobby", &ApplicationRootViewModel::OpenMainLobby)
        .Method("OpenGoals", &ApplicationRootViewModel::OpenGoals)
        .Method("OpenArenas", &ApplicationRootViewModel::OpenArenas)
        .Method("OpenBuddies", &ApplicationRootViewModel::OpenBuddies)
        .Method("OpenStore", &ApplicationRootViewModel::OpenStore);
}

void ApplicationRootViewModel::SetActivePage(RootScreens page) {
    _activePage = page;
    // Goals goes out as the integer 1, under the name registered in Describe.
    RaisePropertyChanged("ActivePage", Engine::Value::From(page));
}

void ApplicationRootViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // The field already holds MainLobby; this call is for its announcement, which skipping
    // unchanged values would lose.
    SetActivePage(RootScreens::MainLobby);
}

}  // namespace Zidavo::Client
