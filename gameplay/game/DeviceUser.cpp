#include "gameplay/game/DeviceUser.h"

#include "services/net/NetworkService.h"
// (keep the line above first: see services/net/NetworkRequestFactory.h)
#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

const Duvevoze::Common::DeviceUserDto* CurrentDeviceUser()
{
    using Duvevoze::Client::Services::UserService;
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<UserService>()) return nullptr;
    return UserService::Instance().User().get();
}

}  // namespace Zidavo::Client
