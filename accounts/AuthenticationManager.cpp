#include "accounts/AuthenticationManager.h"

#include "services/api/DiceNetworkRequestFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "accounts/AuthenticationEvents.h"
#include "accounts/DeviceTokens.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/DeviceInfo.h"
#include "services/DuvevozeServices.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/features/FeatureService.h"
#include "services/serialization/Errors.h"
#include "services/net/NetworkRequest.h"
#include "services/net/NetworkService.h"
#include "services/net/RequestRoad.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;

// Taken per line: lines are rare, and a logger kept from before the factory
// was installed would stay silent.
void Log(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("AuthenticationManager")->Log(level, line);
}

Duvevoze::Client::Services::RequestRoad& AuthenticationRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

std::function<void()>& FeatureRefreshPort() {
    static std::function<void()> refresh;
    return refresh;
}

void QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    AuthenticationRoad().Send(std::move(request));
}

void RefreshFeatures() {
    if (FeatureRefreshPort()) FeatureRefreshPort()();
    else Duvevoze::Client::Services::FeatureService::Instance().RefreshFeatures();
}

Engine::PlayerPrefs& Prefs() { return Engine::World::Current()->GetPrefs(); }

std::optional<std::string> SocialAccessToken() {
    if (!CommonServiceFactory::ServiceExists<ISocialAccessToken>()) return std::nullopt;
    return CommonServiceFactory::GetService<ISocialAccessToken>().AccessToken();
}

// The analytics device token goes with every request once the services
// library has its device information.
void PassDeviceToken(const std::string& deviceToken) {
    if (Duvevoze::Client::Services::DeviceInfo::Instance())
        Duvevoze::Client::Services::DuvevozeServices::SetVarnexToken(deviceToken);
}

std::optional<std::string> NonEmpty(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

void AuthenticationManager::Describe(Engine::ClassBuilder<AuthenticationManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void AuthenticationManager::SetGuestLogin(bool loggedInAsGuest) {
    Prefs().SetInt(GuestLoginPrefsKey, loggedInAsGuest ? 1 : 0);
}

bool AuthenticationManager::IsLoggedInAsGuest() { return Prefs().GetInt(GuestLoginPrefsKey, 0) == 1; }

// An unreachable server is not asked twice a second for ever. [dc:session-retry-backoff]
double AuthenticationManager::RetryDelaySeconds(int retry) {
    if (retry <= RetriesAtFirstDelay) return FirstRetrySeconds;
    // Past 2^6 the delay is long over the maximum; stop doubling there.
    const int doublings = std::min(retry - RetriesAtFirstDelay, 16);
    return std::min(FirstRetrySeconds * std::ldexp(1.0, doublings), MaximumRetrySeconds);
}

void AuthenticationManager::SetRequestQueue(RequestQueue queue) { AuthenticationRoad().Set(std::move(queue)); }

void AuthenticationManager::SetFeatureRefresh(std::function<void()> refresh) {
    FeatureRefreshPort() = std::move(refresh);
}

void AuthenticationManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<AuthenticationManager>(*this);
}

void AuthenticationManager::OnTeardown() {
    Component::OnTeardown();
    CommonServiceFactory::Unregister<AuthenticationManager>(*this);
}

IDeviceTokens& AuthenticationManager::Tokens() {
    if (CommonServiceFactory::ServiceExists<IDeviceTokens>()) return CommonServiceFactory::GetService<IDeviceTokens>();
    if (!_noTokens) _noTokens = std::make_shared<NoDeviceTokens>();
    return *_noTokens;
}

void AuthenticationManager::OnFirstFrame() {
    Component::OnFirstFrame();
    _pushToken = Prefs().GetString(PushTokenPrefsKey, "");
    const Engine::Ref<AuthenticationManager> self(this);
    _onPushTokenReceived = Tokens().OnPushTokenReceived([self](const std::string&) {
        if (self) self->HandleNewPushToken();
    });
    _onPushTokenUpdated = DomainEvents::Subscribe<PushTokenUpdatedEvent>([self](const PushTokenUpdatedEvent& e) {
        if (!self || e.PushToken.empty()) return;
        self->Tokens().SetPushToken(e.PushToken);
        self->HandleNewPushToken();
    });
    _onUserLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>(
        [self](const Duvevoze::Client::Services::UserLoggedInEvent& e) {
            if (!self || !self->_isSessionOpen) return;
            // The session belongs to one account: another account needs its own. [dc:session-other-account]
            const bool otherUser = e.User && self->_sessionUserId != e.User->Id;
            if (otherUser || !self->_pushToken.empty()) self->Reopen();
        });
    // A refused token on any request, not only the open, ends the session:
    // once, while a user is signed in. [dc:session-token-refused-anywhere]
    _onTokenRefused = DomainEvents::Subscribe<Duvevoze::Client::Services::SessionTokenRefusedEvent>(
        [self](const Duvevoze::Client::Services::SessionTokenRefusedEvent& e) {
            if (!self || !e.Error || !UserService::Instance().IsLoggedIn()) return;
            // A request of an account signed out since says nothing of this one's session.
            if (e.SessionToken != Duvevoze::Client::Services::NetworkService::SessionTokenHeader()) return;
            self->SignInAgain(e.Error);
        });
    _onUserLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>(
        [self](const Duvevoze::Client::Services::UserLoggedOutEvent&) {
            if (!self) return;
            self->_isLoggedIn = false;  // readiness falls with the user [dc:session-sign-out]
            // An open routine still running takes the next user by itself.
            if (self->_isSessionOpen) self->Reopen();
        });
    StartRoutine(OpenSession());
    StartRoutine(TrackPushToken());
    StartRoutine(TrackGoogleAdId());
}

// The time away is measured on the real-time clock: the local clock may be
// set back or jump an hour. [dc:session-pause-real-clock]
void AuthenticationManager::OnAppPaused(bool paused) {
    Component::OnAppPaused(paused);
    const double now = GetWorld().GetTime().RealtimeSinceStartup();
    if (paused) {
        _whenAppClosed = now;
        return;
    }
    if (_whenAppClosed && now - *_whenAppClosed >= NewSessionPeriodSeconds) Reopen();
}

bool AuthenticationManager::UpdatePushToken() {
    IDeviceTokens& tokens = Tokens();
    const std::string token = tokens.PushToken();
    if (token.empty() || token == _pushToken) return false;
    Prefs().SetString(PushTokenPrefsKey, token);
    if (const std::string deviceToken = tokens.DeviceToken(); !deviceToken.empty()) PassDeviceToken(deviceToken);
    _pushToken = token;
    return true;
}

void AuthenticationManager::HandleNewPushToken() {
    if (_isSessionOpen && UpdatePushToken()) Reopen();
}

void AuthenticationManager::Reopen() {
    _isSessionOpen = false;
    _sessionUserId.reset();
    StartRoutine(OpenSession());
}

void AuthenticationManager::OnSignedIn() {
    _isLoggedIn = true;
    auto& users = UserService::Instance();
    users.PersistUserInfo();
    if (!users.User()->FirstLoginDate) FetchFirstLoginDate();
}

void AuthenticationManager::FetchFirstLoginDate() {
    using Modules::Networking::DiceNetworkRequestFactory;
    // The wiring registers the game's factory; a bare host gets a plain one.
    DiceNetworkRequestFactory plain;
    DiceNetworkRequestFactory& factory = CommonServiceFactory::ServiceExists<DiceNetworkRequestFactory>()
                                             ? CommonServiceFactory::GetService<DiceNetworkRequestFactory>()
                                             : plain;
    const std::int32_t userId = UserService::Instance().User()->Id;
    QueueRequest(factory.LoadProfileSettings([userId](const auto& error, const auto& response) {
        if (error) {
            Log(LogLevel::Error, "Failed to get profile for FirstLoginDate: " + error->ToString());
            return;
        }
        auto& users = UserService::Instance();
        // The reply of an account that has signed out since is not this user's.
        // [dc:session-stale-reply]
        if (!users.IsLoggedIn() || users.User()->Id != userId || !response->Data) return;
        users.User()->FirstLoginDate = response->Data->FirstLoginDate;
        users.PersistUserInfo();
    }));
}

bool AuthenticationManager::IsTokenRefusal(const Duvevoze::Common::Error& error) {
    return Duvevoze::Client::Services::IsSessionTokenRefusal(error);
}

void AuthenticationManager::SetState(SessionState state, std::shared_ptr<const Duvevoze::Common::Error> error,
                                     double retryInSeconds) {
    _lastError = std::move(error);
    if (state == _state && state != SessionState::Retrying) return;
    _state = state;
    SessionStateChangedEvent changed;
    changed.State = state;
    changed.Error = _lastError;
    changed.RetryInSeconds = retryInSeconds;
    DomainEvents::Raise(changed);
}

// Retrying a token the server refused cannot succeed. [dc:session-token-refused]
void AuthenticationManager::SignInAgain(const std::shared_ptr<const Duvevoze::Common::Error>& error) {
    Log(LogLevel::Warn, "The server refused the session token (" + error->ToString() +
                            "); signing out so that the player signs in again");
    // As a sign-out by the player: the login step starts over.
    _hasCompletedLogin = false;
    SetGuestLogin(false);
    UserService::Instance().Logout();
    SetState(SessionState::Refused, error);
}

bool AuthenticationManager::HandleOpenReply(const std::shared_ptr<Duvevoze::Common::OpenResponse>& data,
                                            const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                            std::int32_t userId) {
    if (error || !data) return false;
    auto& users = UserService::Instance();
    // Signed out or switched while the open was in flight: that session is
    // not the current user's. [dc:session-stale-reply]
    if (!users.IsLoggedIn() || users.User()->Id != userId) return false;
    if (data->ClientUpdate) {
        AppUpdateDesiredEvent update;
        update.UpdateData = data->ClientUpdate;
        DomainEvents::Raise(update);
    } else if (data->User) {
        Duvevoze::Client::Services::UserExtensions::PersistUserChanges(*users.User(), *data->User);
    }
    _isSessionOpen = true;
    _sessionUserId = userId;
    SetState(SessionState::Open);
    return true;
}

Engine::Routine AuthenticationManager::OpenSession() {
    auto& users = UserService::Instance();
    bool featuresRefreshed = false;
    // Each routine takes its user in once (and the next user after a
    // sign-out): a reopen persists the user again and asks again for a first
    // sign-in date an earlier fetch failed to get.
    bool userTaken = false;
    int retries = 0;
    for (;;) {
        if (_isSessionOpen) co_return;
        if (!users.IsLoggedIn()) {
            // A refusal stays visible until the player signs in again.
            if (_state != SessionState::Refused) SetState(SessionState::SignedOut);
            auto signedIn = Engine::WaitUntil([&users] { return users.IsLoggedIn(); });
            co_await signedIn;
            retries = 0;
            userTaken = false;
        }
        if (!userTaken || !_isLoggedIn) {
            userTaken = true;
            OnSignedIn();
            if (_isSessionOpen) co_return;
        }
        UpdatePushToken();
        const auto socialToken = SocialAccessToken();
        Log(LogLevel::Info, "Opening the device session");
        if (_state != SessionState::Retrying) SetState(SessionState::Opening);
        struct Attempt {
            bool InFlight = true;
            std::shared_ptr<const Duvevoze::Common::Error> Error;
        };
        auto attempt = std::make_shared<Attempt>();
        if (!featuresRefreshed) {
            featuresRefreshed = true;
            RefreshFeatures();
        }
        const std::int32_t userId = users.User()->Id;
        const Engine::Ref<AuthenticationManager> self(this);
        users.Open(NonEmpty(_pushToken), socialToken,
                   [self, attempt, userId](const auto& data, const auto& error) {
                       attempt->InFlight = false;
                       attempt->Error = error;
                       if (self) self->HandleOpenReply(data, error, userId);
                   });
        auto answered = Engine::WaitWhile([attempt] { return attempt->InFlight; });
        co_await answered;
        if (_isSessionOpen) co_return;
        const bool sameUser = users.IsLoggedIn() && users.User()->Id == userId;
        if (attempt->Error && sameUser && IsTokenRefusal(*attempt->Error)) {
            SignInAgain(attempt->Error);
            continue;  // waits for the next sign-in
        }
        if (!users.IsLoggedIn()) continue;  // signed out meanwhile: wait for the next user
        const double delay = RetryDelaySeconds(++retries);
        // Without an error the reply was a signed-out or switched user's.
        if (attempt->Error) Log(LogLevel::Warn, "Failed to open session: " + attempt->Error->ToString());
        char wait[32];
        std::snprintf(wait, sizeof wait, "%g", delay);
        Log(LogLevel::Warn, std::string("Will try to open session again... (in ") + wait + " s)");
        SetState(SessionState::Retrying, attempt->Error, delay);
        co_await Engine::WaitRealSeconds(delay);
    }
}

Engine::Routine AuthenticationManager::TrackPushToken() {
    auto open = Engine::WaitUntil([this] { return _isSessionOpen; });
    co_await open;
    for (;;) {
        co_await Engine::WaitRealSeconds(PushTokenCheckSeconds);
        if (UpdatePushToken()) Reopen();
    }
}

Engine::Routine AuthenticationManager::TrackGoogleAdId() {
    if (Prefs().HasKey(GoogleAdIdPrefsKey)) co_return;
    auto known = Engine::WaitUntil([this] {
        return !Tokens().GooglePlayAdId().empty() && !Tokens().DeviceToken().empty();
    });
    co_await known;
    const std::string adId = Tokens().GooglePlayAdId();
    if (auto info = Duvevoze::Client::Services::DeviceInfo::Instance()) info->AdId = adId;
    Prefs().SetString(GoogleAdIdPrefsKey, adId);
    PassDeviceToken(Tokens().DeviceToken());
    if (_isSessionOpen) Reopen();
}

void RegisterAccountsTypes() {
    Engine::TypeRegistry::Instance().Register<AuthenticationManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
