#pragma once
// Links the Google account the games services signed in with to the signed-in
// player, as the login screen and the lobby header both do. When the Google
// account already belongs to another account the player is asked whether to
// switch to it ("Switching accounts"); a no ends in the user service's
// user-cancelled error. The callbacks hold nothing of the caller.
//
//   GoogleAccountLink::Attach(email, token, [](const ErrorPtr& error) { ... });
#include <functional>
#include <memory>
#include <string>

namespace Duvevoze::Common {
class Error;
}

namespace Zidavo::Client {

struct GoogleAccountLink {
    using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;
    static void Attach(const std::string& email, const std::string& token, std::function<void(const ErrorPtr&)> done);
    // "Oops...": the Google account could not be linked.
    static void ShowConnectError();
};

}  // namespace Zidavo::Client
