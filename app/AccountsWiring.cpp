#include "app/AccountsWiring.h"

#include <memory>

#include "services/net/NetworkService.h"
// (keep the line above first: the request road before the records)
#include "accounts/AuthenticationManager.h"
#include "accounts/DeveloperImpersonation.h"
#include "accounts/DeviceAccountSignIn.h"
#include "accounts/DeviceTokens.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"

namespace Zidavo::Client {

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
    // No platform layer yet: no push token, no device token, no advertising id.
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<IDeviceTokens>())
            Duvevoze::Common::CommonServiceFactory::Register<IDeviceTokens>(std::make_shared<NoDeviceTokens>());
    });
}

void ResetAccountsForTests() {
    Duvevoze::Common::CommonServiceFactory::Unregister<IDeviceTokens>();
    Duvevoze::Common::CommonServiceFactory::Unregister<IDeviceAccountConfirmation>();
    AuthenticationManager::SetRequestQueue(nullptr);
    AuthenticationManager::SetFeatureRefresh(nullptr);
}

}  // namespace Zidavo::Client
