#pragma once
// The signed-in device user as the game model reads it: the user service's
// user while one is signed in, else none.
#include "records/game/PlayerDto.h"

namespace Duvevoze::Common {
struct DeviceUserDto;
}

namespace Zidavo::Client {

const Duvevoze::Common::DeviceUserDto* CurrentDeviceUser();

// The player's small, medium and large picture addresses from a user's
// picture record; all three none without one.
void SetPictureUrls(Duvevoze::Zidavo::Common::PlayerDto& player, const Duvevoze::Common::UserPicture* picture);

}  // namespace Zidavo::Client
