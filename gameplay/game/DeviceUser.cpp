/*
 * Looks up the signed-in user in the user service and fills a player's picture addresses from a
 * user's picture record.
 */
#include "gameplay/game/DeviceUser.h"

#include "services/net/NetworkService.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

const Duvevoze::Common::DeviceUserDto* CurrentDeviceUser()
{
    using Duvevoze::Client::Services::UserService;
    // Asks whether the service exists before touching its instance. The raw pointer shares no
    // ownership, so fetch it afresh instead of storing it.
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<UserService>()) return nullptr;
    return UserService::Instance().User().get();
}

void SetPictureUrls(Duvevoze::Zidavo::Common::PlayerDto& player, const Duvevoze::Common::UserPicture* picture)
{
    player.PictureUrlSmall = picture ? picture->Small : std::nullopt;
    player.PictureUrlMedium = picture ? picture->Medium : std::nullopt;
    player.PictureUrlLarge = picture ? picture->Large : std::nullopt;
}

}  // namespace Zidavo::Client
