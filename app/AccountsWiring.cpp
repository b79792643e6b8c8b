#include "app/AccountsWiring.h"

#include <memory>

#include "services/net/NetworkService.h"
#include "accounts/AuthenticationManager.h"
#include "accounts/PlayerReadiness.h"
#include "accounts/DeveloperImpersonation.h"
#include "accounts/DeviceAccountSignIn.h"
#include "accounts/DeviceTokens.h"
#include "accounts/GoogleSignIn.h"
#include "app/GoogleGamesServicesLink.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "services/config/ConfigManager.h"

namespace Zidavo::Client {

namespace {
bool readyToPlayInstalled = false;
}

bool ReadyToPlayTestInstalled() { return readyToPlayInstalled; }

void RegisterAccountsWakeUpSteps() {
    RegisterAccountsTypes();
    // Runs only outside release builds (the start-up's own part refuses it there).
    WakeUpProviders::Provide(WakeUpStep::Impersonation, [](Bootstrap& b) {
        const auto log = Duvevoze::Common::LogManager::GetLogger("WakeUp");
        const auto found =
            DeveloperImpersonation::Read(b.GetWorld().GetApplication().PersistentDataPath());
        if (!found.Refused.empty()) log->Log(Duvevoze::Common::LogLevel::Warn, "Impersonation ignored: " + found.Refused);
        if (!found.User) return;
        b.InitialUser = found.User;
        log->Log(Duvevoze::Common::LogLevel::Info,
                 "Wake-up step 16 (developer impersonation) ran: starting as user " + std::to_string(found.User->Id));
    });
    // Without the platform's tokens (registered at step 13): no push token, no
    // device token, no advertising id.
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        // The feature managers wait for a signed-in player through the login step.
        Duvevoze::Client::Services::ConfigManager::SetReadyToPlayTest(PlayerReadyToPlay);
        readyToPlayInstalled = true;
        if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<IDeviceTokens>())
            Duvevoze::Common::CommonServiceFactory::Register<IDeviceTokens>(std::make_shared<NoDeviceTokens>());
    });
}

void AddAccountsObjects(Engine::Scene& scene) {
    scene.CreateObject(GoogleAuthManager::ObjectName).AddComponent<GoogleAuthManager>();
    // Kept across scene loads by itself.
    scene.CreateObject(GooglePlayGamesConnection::ObjectName).AddComponent<GooglePlayGamesConnection>();
    // After a Google sign-in, the games services' code goes to the account's server.
    scene.CreateObject(GoogleGamesServicesLink::ObjectName).AddComponent<GoogleGamesServicesLink>();
}

void ResetAccountsForTests() {
    Duvevoze::Common::CommonServiceFactory::Unregister<IDeviceTokens>();
    Duvevoze::Common::CommonServiceFactory::Unregister<IDeviceAccountConfirmation>();
    AuthenticationManager::SetRequestQueue(nullptr);
    AuthenticationManager::SetFeatureRefresh(nullptr);
    readyToPlayInstalled = false;
}

}  // namespace Zidavo::Client
