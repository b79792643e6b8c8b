/*
 * Signs the device user in and out, keeps that account's record on disk and changes it through
 * server requests. Methods check their arguments and the signed-in state first and throw at once;
 * what the server answers arrives later through handlers wrapped in WhileAlive. Sign-in results
 * end in OnUserLoggedIn, which replaces _user, stores it and raises UserLoggedInEvent, while
 * profile replies edit _user in place and go through UserInfoUpdated. Two pieces of shared state
 * settle races: _generation tells a late cache load that the user has changed, and _startedLogin
 * makes automatic sign-in give way to one already under way. Methods that call
 * RequiresUserLoggedIn throw until a stored user has loaded or a sign-in has been adopted.
 */
#include "services/accounts/UserService.h"

#include "services/net/NetworkService.h"
#include "core/common/Exceptions.h"
#include "core/events/DomainEvents.h"
#include "services/ServicesLog.h"
#include "services/accounts/UserEvents.h"
#include "services/net/NetworkRequestFactory.h"
#include "services/net/RequestRoad.h"
#include "services/storage/DiskBasedCache.h"

namespace Duvevoze::Client::Services {

using Common::Errors;
using Factory = NetworkRequestFactory;

namespace {

// One road shared by SetRequestQueue and Queue, whatever the service instance. As a function-local
// static it is built at the first call, so it does not depend on the order in which other source
// files initialise their globals.
RequestRoad& UserRoad() {
    static RequestRoad road;
    return road;
}

// Callers pass !text.empty() for strings, so an empty string is reported just like a null
// argument: Login("", "x", callback) throws ArgumentNullException naming "email", and no request
// is queued.
void Require(bool present, const char* parameter) {
    if (!present) throw Common::ArgumentNullException(parameter);
}

// Compares error codes rather than pointers, so a server reply matches the catalogue entry even
// though they are different objects. A null error means success and matches nothing; entry is
// dereferenced whenever error is set, so it must not be null.
bool SameCode(const ErrorPtr& error, const ErrorPtr& entry) { return error && error->ErrorCode == entry->ErrorCode; }

// Adds const and copies only the pointer: the event shares the live record, and a handler that
// keeps it sees later edits made through _user.
std::shared_ptr<const Common::DeviceUserDto> Snapshot(const UserService::UserPtr& user) { return user; }

}  // namespace

// Replies and the continuations handed to callers may come after the service
// was unregistered: they then do nothing (the callbacks they carry included).
template <class Handler>
auto UserService::WhileAlive(Handler handler) const {
    // The weak pointer is tested before handler runs, so handlers may capture a raw this: it is
    // not touched once _life is gone. The weak pointer does not keep the service alive either. The
    // lambda is not mutable, so a wrapped handler must be callable as const.
    return [alive = std::weak_ptr<const int>(_life), handler = std::move(handler)](auto&&... args) {
        if (alive.expired()) return;
        handler(std::forward<decltype(args)>(args)...);
    };
}

UserService::UserService() {
    // Picture addresses come by this event rather than in the upload's reply, which is why
    // UpdatePicture itself leaves _user alone.
    _pictureHandler = DomainEvents::Subscribe<Common::UserPictureUpdatedEvent>(
        [this](const Common::UserPictureUpdatedEvent& event) {
            // The event can arrive after a sign-out; there is then no record to hold the picture,
            // and nothing must be written to the cache.
            if (!_user) return;
            _user->UserPicture = event.Pictures;
            UserInfoUpdated(_user);
        });
}

// Cancels no request by hand. Destroying the members releases _life and _generation, of which
// pending handlers hold only weak pointers, so those handlers find them expired and return.
UserService::~UserService() = default;

void UserService::SetRequestQueue(RequestQueue queue) { UserRoad().Set(std::move(queue)); }

void UserService::Queue(std::shared_ptr<NetworkRequest> request) {
    UserRoad().Send(std::move(request));
}

// ---- keeping the user ----

void UserService::Initialize(UserPtr initialUser, std::function<void()> onReady) {
    // Taking a new number also outdates a load started by an earlier call, so only the latest
    // Initialize can deliver its cached user.
    const int generation = ++*_generation;
    // With a user at hand the disk is not read, and onReady runs before this call returns;
    // otherwise it runs from the cache callback. Callers must cope with both timings.
    if (initialUser) {
        SetUser(std::move(initialUser));
        if (onReady) onReady();
        return;
    }
    // This one weak pointer answers both questions the callback has: whether the service still
    // exists, and whether the count has moved since. It has to be locked before any member is
    // touched through this.
    std::weak_ptr<int> alive = _generation;
    DiskBasedCache::GetAsync<Common::DeviceUserDto>(
        CacheKey::UserKey(), [this, alive, generation, onReady = std::move(onReady)](UserPtr cached) {
            // The service is gone, or a user was set or signed out meanwhile:
            // the cached record is stale.
            auto current = alive.lock();
            // Example: Initialize takes number 1 and starts loading, then a sign-in raises the
            // count to 2. The load comes back with 1, differs, and is dropped, so it cannot
            // overwrite the new account; its onReady is not called.
            if (!current || *current != generation) return;
            // A file that decodes to a user without a session secret (an empty
            // or cut file reads as the empty record) is no account: it goes the
            // way of any damaged file, so the login screen can offer the
            // device's account back rather than run as "user 0".
            // [dc:account-file-without-secret]
            if (cached && (!cached->SecretKey || cached->SecretKey->empty())) {
                ServicesLog::Error("The stored account is damaged (it holds no session secret); it is not used");
                LocalCache::Remove(CacheKey::UserKey());
                cached.reset();
            }
            // May be null when no usable account is stored. The record is assigned directly, not
            // through SetUser, since it has just come from the disk and needs no writing back;
            // only the session parameter has to be brought in line before onReady runs.
            _user = std::move(cached);
            ApplySessionHeader();
            if (onReady) onReady();
        });
}

// Raising the count first makes a cache load still in flight stale. A null user is allowed and
// removes the stored record through PersistUserInfo. No event is raised here.
void UserService::SetUser(UserPtr user) {
    ++*_generation;
    _user = std::move(user);
    PersistUserInfo();
}

// Brings disk and network in line with _user, in both directions: a null _user deletes the stored
// record and clears the session parameter. Anything that replaces _user or its SecretKey has to
// end here or in ApplySessionHeader, or requests go on carrying the previous session.
void UserService::PersistUserInfo() {
    if (_user) DiskBasedCache::Set(CacheKey::UserKey(), _user);
    else DiskBasedCache::Remove(CacheKey::UserKey());
    ApplySessionHeader();
}

// For edits inside the current record. Unlike PersistUserInfo it raises an event and does not
// rebuild the session parameter, so it suits changes of name, e-mail, picture or guest state but
// not a change of SecretKey.
void UserService::UserInfoUpdated(const UserPtr& user) {
    DiskBasedCache::Set(CacheKey::UserKey(), user);
    UserInfoUpdatedEvent event;
    event.User = Snapshot(user);
    DomainEvents::Raise(event);
}

// The secret travels in the default query parameters, despite the method's name. Without a user,
// nullopt builds them with no session.
void UserService::ApplySessionHeader() {
    NetworkService::BuildDefaultQueryParameters(_user ? _user->SecretKey : std::nullopt);
}

// State is cleared before the event goes out, so a handler of UserLoggedOutEvent finds no user and
// its own requests carry no session. Raising the count keeps a pending cache load from bringing
// the old account back. It works with nobody signed in too, and then still flushes the cache and
// raises the event.
void UserService::Logout() {
    ++*_generation;
    _startedLogin = false;
    _user.reset();
    DiskBasedCache::Flush();
    NetworkService::BuildDefaultQueryParameters(std::nullopt);
    DomainEvents::Raise(UserLoggedOutEvent{});
}

// ---- guards ----

void UserService::RequiresUserLoggedIn() const {
    if (!_user)
        throw Common::InvalidOperationException("One must first authenticate before trying to take action on a user.");
}

// Three cases: with no user it passes; with true, any signed-in user is refused; with false, a
// guest passes and only a full account is refused. The false form lets a guest move over to an
// existing account.
void UserService::EnsureUserNotAlreadyLoggedIn(bool throwIfLoggedIn) const {
    if (!_user) return;
    if (throwIfLoggedIn)
        throw Common::InvalidOperationException("You are attempting to authenticate and a user is already logged in");
    if (!_user->IsGuest)
        throw Common::InvalidOperationException(
            "You are attempting to authenticate and a non guest user is already logged in");
}

// ---- adopting a sign-in result ----

void UserService::HandleUserLoginResponse(const ErrorPtr& error, const LoginResponsePtr& data,
                                          const ErrorCallback& callback) {
    // The old account is signed out before the new one is adopted, so its cache is flushed before
    // the new record is written, and listeners see UserLoggedOutEvent followed by
    // UserLoggedInEvent. On an error the current user stays as it was.
    if (!error && data) {
        if (_user) Logout();
        OnUserLoggedIn(data);
    }
    // A success without an account in it adopts nothing and is no success.
    // [dc:login-reply-without-data]
    if (callback) callback(error ? error : (data ? nullptr : Errors::General::SerializationError()));
    _startedLogin = false;
}

// The one place where a sign-in result becomes the device user. It does not sign out a previous
// user; callers that may have one call Logout first.
void UserService::OnUserLoggedIn(const LoginResponsePtr& userLoginResponse) {
    ++*_generation;
    // The reply object itself becomes the user record, shared and not copied, so later profile
    // edits change the object the caller may still hold.
    _user = userLoginResponse;
    // Comes before the event so that requests sent by its handlers already carry the new session.
    PersistUserInfo();
    UserLoggedInEvent event;
    event.User = Snapshot(_user);
    // A reply that leaves the flag out counts as a first sign-in; only an explicit false marks a
    // returning player.
    event.IsNewUser = userLoginResponse->FirstLoginForGame.value_or(true);
    event.FacebookConnectIncentives = userLoginResponse->FacebookConnectIncentives;
    DomainEvents::Raise(event);
    _startedLogin = false;
}

// ---- automatic sign-in ----

void UserService::AttemptAutoLogin(LoginResponseCallback callback) {
    // Throws for any signed-in user, guests included, before a request is queued.
    EnsureUserNotAlreadyLoggedIn(true);
    Require(static_cast<bool>(callback), "callback");
    // The reply holds the account's secret: it goes to the caller only, never
    // to a log, and nothing is adopted until the player has confirmed.
    Queue(Factory::AutoLogin(WhileAlive([this, callback](const ErrorPtr& error, const auto& response) {
        // The flag is read when the reply arrives, not when the request is sent: a sign-in started
        // in between wins, and the caller gets Aborted even if the server found an account.
        if (_startedLogin) return callback(nullptr, Errors::Autologin::Aborted());
        callback(error ? nullptr : response->Data, error);
    })));
}

// Second half of AttemptAutoLogin: sends nothing, adopts the result the caller kept and answers
// before returning. The flag is tested again because the player may have started another sign-in
// while the confirmation was open.
void UserService::AutoLogin(LoginResponsePtr userLoginResponse, ErrorCallback callback) {
    Require(userLoginResponse != nullptr, "userLoginResponse");
    const bool aborted = _startedLogin;
    // The flag is copied beforehand because OnUserLoggedIn clears it and its event handlers may
    // change it; the callback must report the decision taken here.
    if (!aborted) OnUserLoggedIn(userLoginResponse);
    if (callback) callback(aborted ? Errors::Autologin::Aborted() : nullptr);
}

// Like AttemptAutoLogin it adopts nothing and yields to a started sign-in, but it has no check for
// a signed-in user, so it can also be used while one is present.
void UserService::AttemptMultipleAccountAutoLogin(AutoLoginResponseCallback callback) {
    Require(static_cast<bool>(callback), "callback");
    Queue(Factory::MultipleAccountAutoLogin(WhileAlive([this, callback](const ErrorPtr& error, const auto& response) {
        if (_startedLogin) return callback(nullptr, Errors::Autologin::Aborted());
        callback(error ? nullptr : response->Data, error);
    })));
}

// ---- sign-in ----

void UserService::Login(const std::string& email, const std::string& password, ErrorCallback callback) {
    // Thrown errors concern only the arguments and the signed-in state; what the server says about
    // the credentials reaches the callback.
    Require(!email.empty(), "email");
    Require(!password.empty(), "password");
    auto request = std::make_shared<Common::UserLoginRequest>();
    request->Email = email;
    request->Password = password;
    Login(std::move(request), std::move(callback), true);
}

// Fills only the SSO fields; e-mail and password stay unset, so the request carries a single kind
// of identity.
void UserService::Login(Common::SsoType ssoType, const std::string& ssoToken, ErrorCallback callback) {
    Require(!ssoToken.empty(), "ssoToken");
    auto request = std::make_shared<Common::UserLoginRequest>();
    request->SsoType = ssoType;
    request->SsoToken = ssoToken;
    Login(std::move(request), std::move(callback), true);
}

// The Game Center forms (sign-in, creation, link, profile) serve an iOS
// build; the Android build's devices have no Game Center identity, so no
// screen of this client calls them. [dc:game-center-ios-only]
void UserService::Login(std::shared_ptr<Common::GameCenterAuthRequest> gameCenterAuthRequest, ErrorCallback callback) {
    Require(gameCenterAuthRequest != nullptr, "gameCenterAuthRequest");
    auto request = std::make_shared<Common::UserLoginRequest>();
    request->GameCenterAuthRequest = std::move(gameCenterAuthRequest);
    Login(std::move(request), std::move(callback), true);
}

void UserService::Login(std::shared_ptr<Common::UserLoginRequest> userLoginRequest, ErrorCallback callback,
                        bool ensureUserNotAlreadyLoggedIn) {
    // The guard comes before the flag: a refused sign-in must not leave
    // StartedLogin set, or every later automatic sign-in reports aborted.
    // [dc:started-login-after-guard]
    EnsureUserNotAlreadyLoggedIn(ensureUserNotAlreadyLoggedIn);
    // Stays set until the reply has been handled. During that time AttemptAutoLogin, AutoLogin and
    // AttemptMultipleAccountAutoLogin answer Aborted.
    _startedLogin = true;
    // The reply's data is read only when there is no error. HandleUserLoginResponse then adopts
    // the account before it calls back, so a caller told of success already finds the user signed
    // in.
    Queue(Factory::Login(std::move(userLoginRequest),
                         WhileAlive([this, callback = std::move(callback)](const ErrorPtr& error, const auto& reply) {
                             HandleUserLoginResponse(error, error ? nullptr : reply->Data, callback);
                         })));
}

// ---- account creation ----

void UserService::Create(ErrorCallback callback, const std::string& name) {
    // Creates an account with no e-mail, SSO token or Game Center identity; an empty name asks the
    // server to generate one.
    Create(std::make_shared<Common::UserCreateRequest>(), name, std::move(callback));
}

void UserService::Create(const std::string& email, const std::string& password, ErrorCallback callback,
                         const std::string& name) {
    Require(!email.empty(), "email");
    Require(!password.empty(), "password");
    auto request = std::make_shared<Common::UserCreateRequest>();
    request->Email = email;
    request->Password = password;
    Create(std::move(request), name, std::move(callback));
}

void UserService::Create(Common::SsoType ssoType, const std::string& ssoToken, ErrorCallback callback,
                         const std::string& name) {
    Require(!ssoToken.empty(), "ssoToken");
    auto request = std::make_shared<Common::UserCreateRequest>();
    request->SsoType = ssoType;
    request->SsoToken = ssoToken;
    Create(std::move(request), name, std::move(callback));
}

void UserService::Create(std::shared_ptr<Common::GameCenterAuthRequest> gameCenterAuthRequest, ErrorCallback callback,
                         const std::string& name) {
    Require(gameCenterAuthRequest != nullptr, "gameCenterAuthRequest");
    auto request = std::make_shared<Common::UserCreateRequest>();
    // PlayerName must be read before the next line moves the pointer away. It becomes the display
    // name, while the name argument sets Name separately.
    request->DisplayName = gameCenterAuthRequest->PlayerName;
    request->GameCenterAuthRequest = std::move(gameCenterAuthRequest);
    Create(std::move(request), name, std::move(callback));
}

// The end of the other Create forms. It writes the naming fields into the caller's request object,
// so that object should not be reused for something else.
void UserService::Create(std::shared_ptr<Common::UserCreateRequest> createRequest, const std::string& name,
                         ErrorCallback callback) {
    Require(createRequest != nullptr, "createRequest");
    // As with Login: refuse before marking a sign-in as started.
    EnsureUserNotAlreadyLoggedIn(true);
    _startedLogin = true;
    // Example: name "" sends AutoGenerateName true and leaves Name as the request had it; name
    // "Mia" sends AutoGenerateName false and Name "Mia".
    createRequest->AutoGenerateName = name.empty();
    if (!name.empty()) createRequest->Name = name;
    Queue(Factory::CreateAccount(
        std::move(createRequest),
        WhileAlive([this, callback = std::move(callback)](const ErrorPtr& error, const auto& response) {
            HandleUserLoginResponse(error, error ? nullptr : response->Data, callback);
        })));
}

// ---- sign in or create ----

void UserService::LoginOrCreate(const std::string& email, PasswordCallback passwordCallBack, ErrorCallback callback) {
    // The arguments in their order: a call missing both names the e-mail.
    Require(!email.empty(), "email");
    Require(static_cast<bool>(passwordCallBack), "passwordCallBack");
    // A throw-away password: the account's owner sets one later.
    const std::string password = NewRequestId();
    // Creation is tried first, and the "e-mail in use" error serves as the test for an existing
    // account. Any other result, success included, goes straight to callback. Only that one error
    // leads to asking for the player's password and signing in with it.
    Create(email, password,
           [this, email, passwordCallBack, callback](const ErrorPtr& error) {
               if (!SameCode(error, Errors::Users::EmailInUse())) {
                   if (callback) callback(error);
                   return;
               }
               // The player may take any length of time to type, so the continuation gets its own
               // WhileAlive. The enclosing lambda needs none, as it runs inside a reply handler
               // that is already guarded.
               passwordCallBack(WhileAlive([this, email, callback](const std::string& playerPassword) {
                   Login(email, playerPassword, callback);
               }));
           });
}

// The reverse order of the e-mail form: sign-in first, since the server names the missing account
// with SsoTokenHasNoAccount, and creation with the same token only then. Other errors, such as a
// refused token, must not create an account.
void UserService::LoginOrCreate(Common::SsoType ssoType, const std::string& ssoToken, ErrorCallback callback) {
    Login(ssoType, ssoToken, [this, ssoType, ssoToken, callback](const ErrorPtr& error) {
        if (SameCode(error, Errors::Sessions::SsoTokenHasNoAccount())) return Create(ssoType, ssoToken, callback);
        if (callback) callback(error);
    });
}

void UserService::LoginOrCreate(std::shared_ptr<Common::GameCenterAuthRequest> gameCenterAuthRequest,
                                ErrorCallback callback, const std::string& name) {
    // Follows the SSO form but waits for the Game Center error code. The request is captured as
    // well as passed, because Create needs it again after the sign-in has failed.
    Login(gameCenterAuthRequest, [this, gameCenterAuthRequest, callback, name](const ErrorPtr& error) {
        if (SameCode(error, Errors::Sessions::GameCenterPlayerIdHasNoAccount()))
            return Create(gameCenterAuthRequest, callback, name);
        if (callback) callback(error);
    });
}

// ---- profile ----

void UserService::UpdateEmail(const std::string& email, PasswordCallback passwordCallBack, ErrorCallback callback) {
    RequiresUserLoggedIn();
    Require(!email.empty(), "email");
    auto request = std::make_shared<Common::UserUpdateRequest>();
    request->Email = email;
    // The password question is asked only when the address belongs to another account and the
    // caller supplied passwordCallBack. With a null one, as AttachGooglePlayEmail passes, the
    // "e-mail in use" error reaches callback unchanged.
    Update(std::move(request), [this, email, passwordCallBack, callback](const ErrorPtr& error) {
        if (!SameCode(error, Errors::Users::EmailInUse()) || !passwordCallBack) {
            if (callback) callback(error);
            return;
        }
        passwordCallBack(WhileAlive([this, email, callback](const std::string& password) {
            auto login = std::make_shared<Common::UserLoginRequest>();
            login->Email = email;
            login->Password = password;
            // Passing false lets a guest sign in to the account that owns the address;
            // HandleUserLoginResponse signs the guest out when the reply brings an account.
            Login(std::move(login), callback, false);
        }));
    });
}

// The local record is updated from the request, not from the reply, and only after the server has
// accepted it. The reply handler keeps updateRequest and reads it then, so the caller must not
// alter it in the meantime.
void UserService::Update(std::shared_ptr<Common::UserUpdateRequest> updateRequest, ErrorCallback callback) {
    RequiresUserLoggedIn();
    Require(updateRequest != nullptr, "updateRequest");
    using Reply = std::shared_ptr<Common::Response<Common::UserUpdateResponse>>;
    auto onReply = [this, updateRequest, callback](const ErrorPtr& error, const Reply& response) {
        // The user may have signed out while the request was under way; the record is then left
        // alone but callback still runs.
        if (!error && _user) {
            bool changed = false;
            // Copies a field only if it was sent, is not empty and differs. Example: Name "Ana"
            // over "Ana" leaves changed false; "Ben" over "Ana" writes the field and sets it true.
            // An unset field means "not part of this update" and must not erase the local value.
            auto mirror = [&changed](Common::Text& field, const Common::Text& value) {
                if (value && !value->empty() && field != value) {
                    field = value;
                    changed = true;
                }
            };
            mirror(_user->Name, updateRequest->Name);
            mirror(_user->DisplayName, updateRequest->DisplayName);
            // Worked out before the e-mail is mirrored; afterwards both sides are equal and the
            // comparison would always be false.
            const bool emailChanged = updateRequest->Email && !updateRequest->Email->empty() &&
                                      _user->Email != updateRequest->Email;
            mirror(_user->Email, updateRequest->Email);
            if (emailChanged) _user->IsGuest = false;
            const bool sentSocialToken = updateRequest->FacebookAccessToken && !updateRequest->FacebookAccessToken->empty();
            // A linked social account ends the guest state just as a new e-mail does. The token
            // itself is not kept in the record, so changed does not show it, and the next line
            // tests sentSocialToken separately.
            if (sentSocialToken) _user->IsGuest = false;
            if (sentSocialToken || changed) UserInfoUpdated(_user);
            const auto& rewards = response->Data ? response->Data->FacebookConnectInventives : nullptr;
            // An absent or empty list raises no event, so listeners can count on at least one
            // adjustment. The order is fixed: profile event, awards event, then callback.
            if (rewards && rewards->Adjustments && !rewards->Adjustments->empty()) {
                UserReceivedFacebookConnectAwardsEvent awards;
                awards.Adjustments = rewards->Adjustments;
                DomainEvents::Raise(awards);
            }
        }
        if (callback) callback(error);
    };
    Queue(Factory::Update(updateRequest, WhileAlive(std::move(onReply))));
}

void UserService::Update(const std::string& name, const std::string& displayName, const std::string& password,
                         std::optional<bool> promotedBuddiesEnabled, ErrorCallback callback) {
    Update(name, displayName, password, promotedBuddiesEnabled, std::nullopt, std::move(callback));
}

// Empty strings and nullopt mean "leave as it is", while false is a real value. Example: three
// empty strings, nullopt and false send a request holding only PresenceEnabled = false. A name
// therefore cannot be cleared through this form.
void UserService::Update(const std::string& name, const std::string& displayName, const std::string& password,
                         std::optional<bool> promotedBuddiesEnabled, std::optional<bool> presenceEnabled,
                         ErrorCallback callback) {
    RequiresUserLoggedIn();
    auto request = std::make_shared<Common::UserUpdateRequest>();
    bool any = false;
    // The comma joins both assignments into the one statement the if controls; any is set only
    // along with a field.
    if (promotedBuddiesEnabled) request->PromotedBuddiesEnabled = promotedBuddiesEnabled, any = true;
    if (presenceEnabled) request->PresenceEnabled = presenceEnabled, any = true;
    if (!name.empty()) request->Name = name, any = true;
    if (!displayName.empty()) request->DisplayName = displayName, any = true;
    if (!password.empty()) request->Password = password, any = true;
    // With nothing to send, success is reported at once, before the method returns, and no request
    // is queued.
    if (!any) {
        if (callback) callback(nullptr);
        return;
    }
    Update(std::move(request), std::move(callback));
}

void UserService::Update(std::shared_ptr<Common::GameCenterUpdateRequest> request, ErrorCallback callback) {
    RequiresUserLoggedIn();
    Require(request != nullptr, "request");
    Queue(Factory::Update(request, WhileAlive([this, request, callback](const ErrorPtr& error, const ResponsePtr&) {
        if (!error && _user) {
            // Only the player's id is mirrored; PlayerName goes to the server but is not copied
            // into the record here.
            _user->GameCenterUserId = request->PlayerId;
            UserInfoUpdated(_user);
        }
        if (callback) callback(error);
    })));
}

// Needs no signed-in user and changes no local state, hence no RequiresUserLoggedIn and no this in
// the handler.
void UserService::Update(std::shared_ptr<Common::GooglePlayGamesRequest> request, ErrorCallback callback) {
    Require(request != nullptr, "request");
    Queue(Factory::Update(std::move(request), WhileAlive([callback](const ErrorPtr& error, const ResponsePtr&) {
        if (callback) callback(error);
    })));
}

// ---- linking an identity ----

void UserService::Attach(std::shared_ptr<Common::UserLoginRequest> request, const ErrorPtr& noAccountError,
                         UserFoundCallback userFoundCallback, std::function<void()> linkStep, ErrorCallback callback) {
    // Uses a login request as a lookup, sent directly and not through Login, which would refuse a
    // signed-in user and adopt the result. Example with current Id 7: a reply with Id 9 asks the
    // player, Id 7 calls callback with no error, noAccountError runs linkStep, and any other error
    // goes to callback.
    Queue(Factory::Login(std::move(request), WhileAlive([this, noAccountError, userFoundCallback, linkStep, callback](
                                                 const ErrorPtr& error, const auto& response) {
        const LoginResponsePtr found = error ? nullptr : response->Data;
        if (found && _user && found->Id != _user->Id) {
            // The identity belongs to another account: the player decides.
            userFoundCallback(found, WhileAlive([this, found, callback](bool switchAccounts) {
                // The lookup already returned the full sign-in result, so switching needs no
                // second request: the old user is signed out and found is adopted. Declining
                // changes nothing and reports UserCancelledOperation.
                if (switchAccounts) return HandleUserLoginResponse(nullptr, found, callback);
                if (callback) callback(Errors::General::UserCancelledOperation());
            }));
            return;
        }
        // From here linkStep is responsible for the outcome; callback is not called by Attach, or
        // the caller would hear twice. It runs inside the guarded handler, so link steps may
        // capture this.
        if (SameCode(error, noAccountError)) return linkStep();
        if (callback) callback(error);
    })));
}

void UserService::AttachGooglePlayEmail(const std::string& googleAccessToken, const std::string& email,
                                        Common::SsoType ssoType, UserFoundCallback userFoundCallback,
                                        ErrorCallback callback) {
    RequiresUserLoggedIn();
    Require(!googleAccessToken.empty(), "googleAccessToken");
    Require(!email.empty(), "email");
    Require(static_cast<bool>(userFoundCallback), "userFoundCallback");
    auto request = std::make_shared<Common::UserLoginRequest>();
    request->SsoType = ssoType;
    request->SsoToken = googleAccessToken;
    // The token serves only to look for an existing account; with none found, the link step sets
    // the e-mail on the current user.
    Attach(std::move(request), Errors::Sessions::SsoTokenHasNoAccount(), std::move(userFoundCallback),
           [this, email, callback] { UpdateEmail(email, nullptr, callback); }, callback);
}

void UserService::AttachGooglePlay(const std::string& googleAccessToken, UserFoundCallback userFoundCallback,
                                   std::function<void()> noAccountCallback, ErrorCallback callback) {
    RequiresUserLoggedIn();
    Require(!googleAccessToken.empty(), "googleAccessToken");
    Require(static_cast<bool>(userFoundCallback), "userFoundCallback");
    Require(static_cast<bool>(noAccountCallback), "noAccountCallback");
    auto request = std::make_shared<Common::UserLoginRequest>();
    request->SsoType = Common::SsoType::GooglePlayGame;
    request->SsoToken = googleAccessToken;
    // Links nothing itself when the identity is free: noAccountCallback takes the place of the
    // link step, and callback is not called in that case.
    Attach(std::move(request), Errors::Sessions::SsoTokenHasNoAccount(), std::move(userFoundCallback),
           std::move(noAccountCallback), std::move(callback));
}

void UserService::AttachFacebookAccessToken(const std::string& facebookAccessToken, bool facebookTimelineEnabled,
                                            UserFoundCallback userFoundCallback, ErrorCallback callback) {
    RequiresUserLoggedIn();
    Require(!facebookAccessToken.empty(), "facebookAccessToken");
    Require(static_cast<bool>(userFoundCallback), "userFoundCallback");
    auto request = std::make_shared<Common::UserLoginRequest>();
    request->SsoType = Common::SsoType::Facebook;
    request->SsoToken = facebookAccessToken;
    // The timeline choice is sent only with the link step's update. That update also ends the
    // guest state and may raise the connect awards.
    Attach(std::move(request), Errors::Sessions::SsoTokenHasNoAccount(), std::move(userFoundCallback),
           [this, facebookAccessToken, facebookTimelineEnabled, callback] {
               auto update = std::make_shared<Common::UserUpdateRequest>();
               update->FacebookAccessToken = facebookAccessToken;
               update->FacebookTimelineEnabled = facebookTimelineEnabled;
               Update(std::move(update), callback);
           },
           callback);
}

void UserService::AttachGameCenter(std::shared_ptr<Common::GameCenterAuthRequest> gameCenterAuthRequest,
                                   UserFoundCallback userFoundCallback, ErrorCallback callback) {
    RequiresUserLoggedIn();
    Require(gameCenterAuthRequest != nullptr, "gameCenterAuthRequest");
    Require(static_cast<bool>(userFoundCallback), "userFoundCallback");
    auto request = std::make_shared<Common::UserLoginRequest>();
    // Copied and not moved, since the link step reads PlayerId and PlayerName from the same object
    // after the reply.
    request->GameCenterAuthRequest = gameCenterAuthRequest;
    // A Game Center identity without an account is answered with the Game
    // Center no-account error, as in LoginOrCreate.
    Attach(std::move(request), Errors::Sessions::GameCenterPlayerIdHasNoAccount(), std::move(userFoundCallback),
           [this, gameCenterAuthRequest, callback] {
               auto update = std::make_shared<Common::GameCenterUpdateRequest>();
               update->PlayerId = gameCenterAuthRequest->PlayerId;
               update->PlayerName = gameCenterAuthRequest->PlayerName;
               Update(std::move(update), callback);
           },
           callback);
}

// ---- picture ----

void UserService::UpdatePicture(std::vector<std::uint8_t> imageData, ErrorCallback callback) {
    RequiresUserLoggedIn();
    auto upload = std::make_shared<Common::ImageUpload>();
    // The bytes are copied into an array the request shares, so imageData may go out of scope when
    // this method returns.
    upload->ImageStream = std::make_shared<RecordModel::ArrayOf<std::uint8_t>>(imageData.begin(), imageData.end());
    // The new addresses arrive with UserPictureUpdatedEvent.
    Queue(Factory::UpdatePicture(std::move(upload), WhileAlive([callback](const ErrorPtr& error, const auto&) {
        if (callback) callback(error);
    })));
}

void UserService::RemovePicture(ErrorCallback callback) {
    RequiresUserLoggedIn();
    Queue(Factory::RemovePicture(WhileAlive([this, callback](const ErrorPtr& error, const ResponsePtr&) {
        if (!error && _user) {
            // The record may thus hold a null picture; PersistUserChanges creates an empty one
            // before it writes addresses.
            _user->UserPicture = nullptr;
            UserInfoUpdated(_user);
        }
        if (callback) callback(error);
    })));
}

// ---- session open ----

void UserService::Open(const std::optional<std::string>& pushToken,
                       const std::optional<std::string>& facebookAccessToken, OpenCallback callback) {
    RequiresUserLoggedIn();
    auto request = std::make_shared<Common::OpenRequest>();
    request->PushToken = pushToken;
    request->FacebookAccessToken = facebookAccessToken;
    Queue(Factory::Open(std::move(request), WhileAlive([this, callback](const ErrorPtr& error, const auto& response) {
        // The server's own error goes to the caller: a refused session token
        // (4101, 4102) must read as such, not as a failed decoding. Only a
        // failure without one is the serialization error. [dc:open-server-error]
        if (error || !response->Data) {
            if (callback) callback(nullptr, error ? error : Errors::General::SerializationError());
            return;
        }
        const auto& data = response->Data;
        // Of the user in the reply only the picture is taken over; SecretKey and the other local
        // fields stay. A reply without a user leaves the record alone but still counts as a
        // successful open.
        if (_user && data->User) {
            _user->UserPicture = data->User->UserPicture;
            UserInfoUpdated(_user);
        }
        // Raised after the picture has been stored and before callback, so AppOpenEvent handlers
        // see the updated user and have run by the time the caller continues.
        AppOpenEvent opened;
        opened.Response = data;
        DomainEvents::Raise(opened);
        if (callback) callback(data, nullptr);
    })));
}

// ---- recovery ----

void UserService::RecoverAccount(const std::string& secret, ErrorCallback callback) {
    Require(!secret.empty(), "secret");
    Queue(Factory::GetRecoveryInfo(secret, WhileAlive([this, callback](const ErrorPtr& error, const auto& response) {
        const LoginResponsePtr data = error ? nullptr : response->Data;
        // Signed out even with nobody signed in: the cache of the old account goes.
        if (data) Logout();
        // After the sign-out above _user is null, so the Logout inside does not run a second time.
        // On a failure nothing was signed out, and the current user remains.
        HandleUserLoginResponse(error, data, callback);
    })));
}

// Sends the same request as RecoverAccount but only shows the result; the current user stays
// signed in. The account received can be handed to AdoptRecoveredAccount once the player agrees.
void UserService::CheckRecoveryCode(const std::string& code, LoginResponseCallback callback) {
    Require(!code.empty(), "code");
    Require(static_cast<bool>(callback), "callback");
    Queue(Factory::GetRecoveryInfo(code, WhileAlive([callback](const ErrorPtr& error, const auto& response) {
        const LoginResponsePtr data = error ? nullptr : response->Data;
        // The caller gets either an account with a null error or a null account with an error,
        // never null for both.
        callback(data, error ? error : (data ? nullptr : Errors::General::SerializationError()));
    })));
}

// Sends no request and has no callback; listeners learn of it through the sign-out and sign-in
// events. The order matters, since Logout flushes the cache and would wipe a record stored before
// it.
void UserService::AdoptRecoveredAccount(LoginResponsePtr account) {
    Require(account != nullptr, "account");
    Logout();
    OnUserLoggedIn(account);
}

// ---- merging the server's copy of the profile ----

void UserExtensions::PersistUserChanges(Common::DeviceUserDto& existingUser, const Common::UserDto& updatedUser) {
    // Both copies must describe the same account; otherwise another player's name and picture
    // would be stored under this user.
    if (existingUser.Id != updatedUser.Id) {
        ServicesLog::Warn("Ignoring attempt to update user from a different user's Dto");
        return;
    }
    // Gives take a target to write into. Creating the empty object does not count as a change and
    // does not by itself cause a write to disk.
    if (!existingUser.UserPicture) existingUser.UserPicture = std::make_shared<Common::UserPicture>();
    bool pictureChanged = false;
    if (const auto& updated = updatedUser.UserPicture) {
        auto& existing = *existingUser.UserPicture;
        auto take = [&pictureChanged](Common::Text& mine, const Common::Text& theirs) {
            // An unset address or the literal text "(null)" leaves the local one in place. An
            // empty string does replace it, unlike an empty display name below.
            if (theirs && *theirs != "(null)" && mine != theirs) {
                mine = theirs;
                pictureChanged = true;
            }
        };
        take(existing.Small, updated->Small);
        take(existing.Medium, updated->Medium);
        take(existing.Large, updated->Large);
        take(existing.XLarge, updated->XLarge);
        take(existing.XXLarge, updated->XXLarge);
    }
    const bool nameChanged = updatedUser.DisplayName && !updatedUser.DisplayName->empty() &&
                             existingUser.DisplayName != updatedUser.DisplayName;
    // existingUser has to be the record the service itself holds, because PersistUserInfo writes
    // the service's _user and not this parameter. No UserInfoUpdatedEvent is raised on this path.
    if (nameChanged) existingUser.DisplayName = updatedUser.DisplayName;
    // The existing user is the signed-in one: store it once, whatever changed.
    if (nameChanged || pictureChanged) UserService::Instance().PersistUserInfo();
}

}  // namespace Duvevoze::Client::Services
