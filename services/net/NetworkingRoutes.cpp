/*
 * Builds the table from route name to path and looks paths up in it; the shared default table is
 * built on the first call of DefaultRoutes.
 */
#include "services/net/NetworkingRoutes.h"

#include <stdexcept>

namespace Duvevoze::Client::Services {

NetworkingRoutes::NetworkingRoutes() {
    // Names with the same text share one entry: Login and AutoLogin are both "me/sessions", so an
    // override moves both, and these 19 names give 17 entries.
    for (const char* name :
         {Batching, BatchingParallel, AuthorizePusher, AutoLogin, MultipleAccountAutoLogin, Login, CreateAccount, Open,
          Update, UpdateGameCenter, UpdateGooglePlay, UpdatePicture, RemovePicture, Features, AdjustInventory,
          UpdateInventory, AllPossibleInventory, CommodityManifest, TestServerEvent})
        _routes[name] = name;
}

NetworkingRoutes::NetworkingRoutes(const std::map<std::string, std::string>& routeOverrides) : NetworkingRoutes() {
    for (const auto& [name, path] : routeOverrides) _routes[name] = path;
}

const std::string& NetworkingRoutes::operator[](const std::string& routeName) const {
    auto it = _routes.find(routeName);
    if (it == _routes.end()) throw std::out_of_range("The route name was not found in the routes table: " + routeName);
    return it->second;
}

const NetworkingRoutes& NetworkingRoutes::DefaultRoutes() {
    static const NetworkingRoutes routes;
    return routes;
}

}  // namespace Duvevoze::Client::Services
