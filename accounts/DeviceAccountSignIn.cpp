#include "accounts/DeviceAccountSignIn.h"

#include "services/net/NetworkService.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/Errors.h"

namespace Zidavo::Client {

void SignInToDeviceAccount(DeviceAccountCallback callback) {
    using Duvevoze::Client::Services::UserService;
    using Duvevoze::Common::CommonServiceFactory;
    UserService::Instance().AttemptAutoLogin([callback](const UserService::LoginResponsePtr& found,
                                                        const Duvevoze::Client::Services::ErrorPtr& error) {
        if (error && error->ErrorCode == Duvevoze::Common::Errors::Autologin::NoDeviceMatch()->ErrorCode)
            return callback(DeviceAccountOutcome::NoAccount, nullptr);
        if (error) return callback(DeviceAccountOutcome::Failed, error);
        if (!found || !found->SecretKey || found->SecretKey->empty())
            return callback(DeviceAccountOutcome::NoAccount, nullptr);
        if (!CommonServiceFactory::ServiceExists<IDeviceAccountConfirmation>())
            return callback(DeviceAccountOutcome::Declined, nullptr);
        const std::string shown = found->DisplayName.value_or(found->Name.value_or(""));
        CommonServiceFactory::GetService<IDeviceAccountConfirmation>().Confirm(
            shown, [callback, found](bool confirmed) {
                if (!confirmed) return callback(DeviceAccountOutcome::Declined, nullptr);
                auto& users = UserService::Instance();
                if (users.IsLoggedIn()) return callback(DeviceAccountOutcome::Declined, nullptr);
                users.AutoLogin(found, [callback](const Duvevoze::Client::Services::ErrorPtr& e) {
                    callback(e ? DeviceAccountOutcome::Failed : DeviceAccountOutcome::SignedIn, e);
                });
            });
    });
}

}  // namespace Zidavo::Client
