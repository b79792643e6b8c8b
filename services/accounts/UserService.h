#pragma once
// UserService: the account of the device. It holds the signed-in device user
// with its session secret, runs every account request (automatic sign-in,
// sign-in, account creation, linking another identity, profile and picture,
// the session open, recovery) and announces sign-in, sign-out and user
// changes on the domain event bus.
//
//   auto& users = UserService::Instance();
//   users.Initialize(initialUser, [] { ready(); });
//   users.Create([](const ErrorPtr& error) { ... });  // a guest account
//   if (users.IsLoggedIn()) ...
//
// The user lives in the disk cache; the session header of every request
// carries its secret exactly while a user is present. Guards and missing
// arguments throw at once and send nothing; server failures reach the
// callback. Held by the service registry (created on first use). Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cstdint>

#include "core/registry/Singleton.h"
#include "engine/Subscription.h"

namespace Duvevoze::Common {
class Error;
enum class SsoType : int32_t;
struct DeviceUserDto;
struct UserLoginResponse;
struct UserLoginRequest;
struct UserCreateRequest;
struct AutoLoginResponse;
struct GameCenterAuthRequest;
struct GooglePlayGamesRequest;
struct OpenResponse;
struct UserUpdateRequest;
struct GameCenterUpdateRequest;
struct UserDto;
}  // namespace Duvevoze::Common

namespace Duvevoze::Client::Services {

class NetworkRequest;
using ErrorPtr = std::shared_ptr<const Common::Error>;

class UserService : public Common::Singleton<UserService> {
public:
    using UserPtr = std::shared_ptr<Common::DeviceUserDto>;
    using LoginResponsePtr = std::shared_ptr<Common::UserLoginResponse>;
    using ErrorCallback = std::function<void(const ErrorPtr&)>;
    using LoginResponseCallback = std::function<void(const LoginResponsePtr&, const ErrorPtr&)>;
    using AutoLoginResponseCallback =
        std::function<void(const std::shared_ptr<Common::AutoLoginResponse>&, const ErrorPtr&)>;
    using OpenCallback = std::function<void(const std::shared_ptr<Common::OpenResponse>&, const ErrorPtr&)>;
    // Receives a continuation; the caller passes the player's password to it.
    using PasswordCallback = std::function<void(std::function<void(const std::string&)>)>;
    // An identity being linked belongs to another account: `decide(true)`
    // switches to it, `decide(false)` keeps the current one.
    using UserFoundCallback = std::function<void(const LoginResponsePtr&, std::function<void(bool)>)>;
    // How requests reach the network; tests script the road through it.
    using RequestQueue = std::function<void(std::shared_ptr<NetworkRequest>)>;

    UserService();
    virtual ~UserService();

    // With a user: keeps it, stores it in the disk cache, sets the session
    // header and calls onReady at once. Without: reads the cached user (none
    // when nothing is cached), sets or clears the session header and calls
    // onReady on the main thread when the read completes.
    void Initialize(UserPtr initialUser, std::function<void()> onReady);

    const UserPtr& User() const { return _user; }
    bool IsLoggedIn() const { return _user != nullptr; }
    // An interactive sign-in or account creation is in flight.
    bool StartedLogin() const { return _startedLogin; }
    // Keeps the user, stores it in the disk cache and sets the session header.
    void SetUser(UserPtr user);

    // ---- automatic sign-in of the device ----
    // The device's account as the server knows it, not adopted: the caller
    // asks the player before handing it to AutoLogin (the reply carries the
    // account's secret on device identity alone).
    void AttemptAutoLogin(LoginResponseCallback callback);
    void AutoLogin(LoginResponsePtr userLoginResponse, ErrorCallback callback);
    void AttemptMultipleAccountAutoLogin(AutoLoginResponseCallback callback);

    // ---- sign-in ----
    void Login(const std::string& email, const std::string& password, ErrorCallback callback);
    void Login(Common::SsoType ssoType, const std::string& ssoToken, ErrorCallback callback);
    void Login(std::shared_ptr<Common::GameCenterAuthRequest> gameCenterAuthRequest, ErrorCallback callback);
    void Login(std::shared_ptr<Common::UserLoginRequest> userLoginRequest, ErrorCallback callback,
               bool ensureUserNotAlreadyLoggedIn);

    // ---- account creation (an empty name lets the server choose) ----
    void Create(ErrorCallback callback, const std::string& name = {});
    void Create(const std::string& email, const std::string& password, ErrorCallback callback,
                const std::string& name = {});
    void Create(Common::SsoType ssoType, const std::string& ssoToken, ErrorCallback callback,
                const std::string& name = {});
    void Create(std::shared_ptr<Common::GameCenterAuthRequest> gameCenterAuthRequest, ErrorCallback callback,
                const std::string& name = {});
    void Create(std::shared_ptr<Common::UserCreateRequest> createRequest, const std::string& name,
                ErrorCallback callback);

    // ---- sign in or create ----
    void LoginOrCreate(const std::string& email, PasswordCallback passwordCallBack, ErrorCallback callback);
    void LoginOrCreate(Common::SsoType ssoType, const std::string& ssoToken, ErrorCallback callback);
    void LoginOrCreate(std::shared_ptr<Common::GameCenterAuthRequest> gameCenterAuthRequest, ErrorCallback callback,
                       const std::string& name = {});

    // ---- profile (these require a user) ----
    void UpdateEmail(const std::string& email, PasswordCallback passwordCallBack, ErrorCallback callback);
    void Update(std::shared_ptr<Common::UserUpdateRequest> updateRequest, ErrorCallback callback);
    void Update(const std::string& name, const std::string& displayName, const std::string& password,
                std::optional<bool> promotedBuddiesEnabled, ErrorCallback callback);
    void Update(const std::string& name, const std::string& displayName, const std::string& password,
                std::optional<bool> promotedBuddiesEnabled, std::optional<bool> presenceEnabled,
                ErrorCallback callback);
    void Update(std::shared_ptr<Common::GameCenterUpdateRequest> request, ErrorCallback callback);
    // No user check: the games services may link before the session opens.
    void Update(std::shared_ptr<Common::GooglePlayGamesRequest> request, ErrorCallback callback);

    // ---- linking another identity to the signed-in account ----
    void AttachGooglePlayEmail(const std::string& googleAccessToken, const std::string& email, Common::SsoType ssoType,
                               UserFoundCallback userFoundCallback, ErrorCallback callback);
    void AttachGooglePlay(const std::string& googleAccessToken, UserFoundCallback userFoundCallback,
                          std::function<void()> noAccountCallback, ErrorCallback callback);
    void AttachFacebookAccessToken(const std::string& facebookAccessToken, bool facebookTimelineEnabled,
                                   UserFoundCallback userFoundCallback, ErrorCallback callback);
    void AttachGameCenter(std::shared_ptr<Common::GameCenterAuthRequest> gameCenterAuthRequest,
                          UserFoundCallback userFoundCallback, ErrorCallback callback);

    // ---- picture ----
    void UpdatePicture(std::vector<std::uint8_t> imageData, ErrorCallback callback);
    void RemovePicture(ErrorCallback callback);

    // The session open ("device/open"); a failure reaches the callback as
    // the server's error (a refused token as 4101 or 4102), or as the
    // serialization error when there is none.
    void Open(const std::optional<std::string>& pushToken, const std::optional<std::string>& facebookAccessToken,
              OpenCallback callback);

    // Adopts the account of a recovery code (the current user is signed out
    // only when the code is accepted).
    void RecoverAccount(const std::string& secret, ErrorCallback callback);
    // The account a recovery code names, not adopted: nothing on the device
    // changes. A reply without data answers the serialization error.
    void CheckRecoveryCode(const std::string& code, LoginResponseCallback callback);
    // Signs the current user out (whoever it is) and adopts a checked reply.
    void AdoptRecoveredAccount(LoginResponsePtr account);

    // Forgets the user, empties the disk cache, drops the session header and
    // raises UserLoggedOutEvent.
    void Logout();

    // Writes User to the cache and rebuilds the session header.
    void PersistUserInfo();
    // Writes `user` to the cache and raises UserInfoUpdatedEvent.
    static void UserInfoUpdated(const UserPtr& user);

    // Where requests go (NetworkService::QueueNetworkRequest by default);
    // none restores the default.
    static void SetRequestQueue(RequestQueue queue);

private:
    void RequiresUserLoggedIn() const;
    void EnsureUserNotAlreadyLoggedIn(bool throwIfLoggedIn) const;
    void HandleUserLoginResponse(const ErrorPtr& error, const LoginResponsePtr& data, const ErrorCallback& callback);
    void OnUserLoggedIn(const LoginResponsePtr& userLoginResponse);
    // Sends a sign-in that carries an identity to link, and handles its reply.
    void Attach(std::shared_ptr<Common::UserLoginRequest> request, const ErrorPtr& noAccountError,
                UserFoundCallback userFoundCallback, std::function<void()> linkStep, ErrorCallback callback);
    void ApplySessionHeader();
    template <class Handler>
    auto WhileAlive(Handler handler) const;
    static void Queue(std::shared_ptr<NetworkRequest> request);

    UserPtr _user;
    bool _startedLogin = false;
    // Guards the cached-user read against a Logout or a new user that comes
    // before it completes.
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
    // Expires with the service: see WhileAlive.
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
    Engine::Subscription _pictureHandler;  // a domain-event subscription
};

// Merges a newer copy of the player's public profile into the signed-in user.
struct UserExtensions {
    static void PersistUserChanges(Common::DeviceUserDto& existingUser, const Common::UserDto& updatedUser);
};

}  // namespace Duvevoze::Client::Services
