#pragma once
// UserService: the signed-in device user of the services library. This is
// its core: starting with a given or cached user, the session header of the
// network service, and signing out. The account routes and their flows build
// on it.
//
//   UserService::Instance().Initialize(initialUser, [] { ready(); });
//   if (UserService::Instance().IsLoggedIn()) ...
//
// Held by the service registry (created on first use). Main thread.
#include <functional>
#include <memory>

#include "core/registry/Singleton.h"

namespace Duvevoze::Common {
struct DeviceUserDto;
}  // namespace Duvevoze::Common

namespace Duvevoze::Client::Services {

class UserService : public Common::Singleton<UserService> {
public:
    using UserPtr = std::shared_ptr<Common::DeviceUserDto>;

    UserService() = default;
    virtual ~UserService() = default;

    // With a user: keeps it, stores it in the disk cache, sets the session
    // header and calls onReady at once. Without: reads the cached user (none
    // when nothing is cached), sets or clears the session header and calls
    // onReady on the main thread when the read completes.
    void Initialize(UserPtr initialUser, std::function<void()> onReady);

    const UserPtr& User() const { return _user; }
    bool IsLoggedIn() const { return _user != nullptr; }
    // Keeps the user, stores it in the disk cache and sets the session header.
    void SetUser(UserPtr user);

    // Forgets the user, empties the disk cache, drops the session header and
    // raises UserLoggedOutEvent.
    void Logout();

protected:
    bool _startedLogin = false;

private:
    void ApplySessionHeader();

    UserPtr _user;
    // Guards the cached-user read against a Logout or a new user that comes
    // before it completes.
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

}  // namespace Duvevoze::Client::Services
