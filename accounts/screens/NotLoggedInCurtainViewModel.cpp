#include "accounts/screens/NotLoggedInCurtainViewModel.h"

#include "engine/GameObject.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

void NotLoggedInCurtainViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    StartRoutine(DismissOnLogin());
}

Engine::Routine NotLoggedInCurtainViewModel::DismissOnLogin() {
    // Looked up at each check: the service may be replaced meanwhile.
    // [dc:curtain-current-user-service]
    auto signedIn = Engine::WaitUntil([] { return Duvevoze::Client::Services::UserService::Instance().IsLoggedIn(); });
    co_await signedIn;
    GetGameObject().Destroy();
}

}  // namespace Zidavo::Client
