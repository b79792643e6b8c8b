#pragma once
// The signed-in device user as the game model reads it: the user service's
// user while one is signed in, else none.
namespace Duvevoze::Common {
struct DeviceUserDto;
}

namespace Zidavo::Client {

const Duvevoze::Common::DeviceUserDto* CurrentDeviceUser();

}  // namespace Zidavo::Client
