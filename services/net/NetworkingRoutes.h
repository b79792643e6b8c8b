#pragma once

#include <map>
#include <string>

namespace Duvevoze::Client::Services {

// The library's route names and their paths, so an application can move a
// route. The default table maps every name to itself.
class NetworkingRoutes {
public:
    static constexpr const char* Batching = "$batch";
    static constexpr const char* BatchingParallel = "$batchparallel";
    static constexpr const char* AuthorizePusher = "pusher/authenticate";
    static constexpr const char* AutoLogin = "me/sessions";
    static constexpr const char* MultipleAccountAutoLogin = "me/sessions/autologin";
    static constexpr const char* Login = "me/sessions";
    static constexpr const char* CreateAccount = "users";
    static constexpr const char* Open = "device/open";
    static constexpr const char* Update = "me/profile";
    static constexpr const char* UpdateGameCenter = "me/profile/gamecenter";
    static constexpr const char* UpdateGooglePlay = "me/googleplaygames";
    static constexpr const char* UpdatePicture = "me/picture";
    static constexpr const char* RemovePicture = "me/picture";
    static constexpr const char* Features = "config/features";
    static constexpr const char* AdjustInventory = "inventory/adjust";
    static constexpr const char* UpdateInventory = "inventory/me/inventory";
    static constexpr const char* AllPossibleInventory = "inventory/all-possible-inventory";
    static constexpr const char* CommodityManifest = "commodities/manifest";
    static constexpr const char* TestServerEvent = "debug-menu/test-server-event";

    NetworkingRoutes();
    // The default table, then each override written over it (new names added).
    explicit NetworkingRoutes(const std::map<std::string, std::string>& routeOverrides);

    // The path of a name; an unknown name throws std::out_of_range.
    const std::string& operator[](const std::string& routeName) const;
    std::size_t Size() const { return _routes.size(); }

    static const NetworkingRoutes& DefaultRoutes();

private:
    std::map<std::string, std::string> _routes;
};

}  // namespace Duvevoze::Client::Services
