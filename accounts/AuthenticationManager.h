#pragma once
// AuthenticationManager: brings the signed-in player's device session up and
// keeps it current. It waits for a user, completes the user's first-sign-in
// date from the profile when the device lacks it, and opens the session
// ("device/open"), retrying until the server accepts it. It reopens the
// session when the push token changes, when the advertising id first becomes
// known, when a different user signs in (or any sign-in while a push token is
// known), and when the app returns after at least 90 s in the background. A
// sign-out closes the session and the next user gets one of their own.
//
//   auto& auth = CommonServiceFactory::GetService<AuthenticationManager>();
//   auth.SetHasCompletedLogin(true);          // the login step is done
//   if (auth.IsReadyToPlay()) ...             // a user and the login step
//   AuthenticationManager::SetGuestLogin(true);
//
// A registered singleton (created by the start-up), alive for the whole
// process. Retries wait 0.5 s three times, then twice as long each time up to
// 30 s; the features manifest is refreshed once per open routine. A refused
// session token (4101, 4102: the server no longer knows the session), in the
// reply of the open or of any other request, is not retried: the player is
// signed out, once, to sign in again. Its state
// (State(), SessionStateChangedEvent) says which of these it is in. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounts/AuthenticationEvents.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Common {
class Error;
struct OpenResponse;
}  // namespace Duvevoze::Common

namespace Zidavo::Client {

class IDeviceTokens;

class AuthenticationManager : public Engine::Component {
    ENGINE_CLASS(AuthenticationManager, Engine::Component)
public:
    static constexpr int NewSessionPeriodSeconds = 90;
    static constexpr const char* PushTokenPrefsKey = "LastOpenedPushToken";
    static constexpr const char* GuestLoginPrefsKey = "LoggedInAsGuest";
    static constexpr const char* GoogleAdIdPrefsKey = "GoogleAdId";
    // The first retries of an open wait this long; later ones twice as long
    // each time, up to MaximumRetrySeconds.
    static constexpr double FirstRetrySeconds = 0.5;
    static constexpr int RetriesAtFirstDelay = 3;
    static constexpr double MaximumRetrySeconds = 30.0;
    static constexpr double PushTokenCheckSeconds = 30.0;

    static void Describe(Engine::ClassBuilder<AuthenticationManager>& c);

    // The player chose (or stopped) playing as a guest.
    static void SetGuestLogin(bool loggedInAsGuest);
    static bool IsLoggedInAsGuest();

    bool HasCompletedLogin() const { return _hasCompletedLogin; }
    // Set by the login screens, and by the tutorial's start screen when a
    // user is already signed in.
    void SetHasCompletedLogin(bool completed) { _hasCompletedLogin = completed; }
    // A user has been seen by the session routine (cleared on sign-out) and
    // the login step is complete; does not wait for the session open.
    bool IsReadyToPlay() const { return _isLoggedIn && _hasCompletedLogin; }
    bool IsSessionOpen() const { return _isSessionOpen; }
    SessionState State() const { return _state; }
    // The failure of the last open (Retrying, Refused); none otherwise.
    const std::shared_ptr<const Duvevoze::Common::Error>& LastError() const { return _lastError; }

    // Whether the server refused the session token itself: retrying it
    // cannot succeed, the player must sign in again.
    static bool IsTokenRefusal(const Duvevoze::Common::Error& error);

    // The wait before retry number `retry` (1 for the first).
    static double RetryDelaySeconds(int retry);

    // Where the profile fetch goes (NetworkService::QueueNetworkRequest by
    // default) and how the features manifest is refreshed
    // (FeatureService::RefreshFeatures); none restores the default.
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    static void SetRequestQueue(RequestQueue queue);
    static void SetFeatureRefresh(std::function<void()> refresh);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnAppPaused(bool paused) override;
    void OnTeardown() override;

private:
    Engine::Routine OpenSession();
    Engine::Routine TrackPushToken();
    Engine::Routine TrackGoogleAdId();
    // Takes the platform's push token; true when it is new (stored then).
    bool UpdatePushToken();
    void HandleNewPushToken();
    // Closes the session and starts a fresh open routine.
    void Reopen();
    void OnSignedIn();
    void FetchFirstLoginDate();
    // Returns whether the open was accepted for `userId`.
    bool HandleOpenReply(const std::shared_ptr<Duvevoze::Common::OpenResponse>& data,
                         const std::shared_ptr<const Duvevoze::Common::Error>& error, std::int32_t userId);
    IDeviceTokens& Tokens();
    // Records and announces a change of state (nothing for the same state).
    void SetState(SessionState state, std::shared_ptr<const Duvevoze::Common::Error> error = nullptr,
                  double retryInSeconds = 0);
    // The server refused the token: signs the player out to sign in again.
    void SignInAgain(const std::shared_ptr<const Duvevoze::Common::Error>& error);

    bool _isSessionOpen = false;
    SessionState _state = SessionState::SignedOut;
    std::shared_ptr<const Duvevoze::Common::Error> _lastError;
    std::optional<double> _whenAppClosed;  // real seconds of the engine clock
    std::string _pushToken;
    bool _isLoggedIn = false;
    bool _hasCompletedLogin = false;
    // Whose session is open (a different user's sign-in reopens).
    std::optional<std::int32_t> _sessionUserId;
    std::shared_ptr<IDeviceTokens> _noTokens;
    Engine::Subscription _onPushTokenReceived;
    Duvevoze::Client::Services::DomainEventSubscription _onPushTokenUpdated;
    Duvevoze::Client::Services::DomainEventSubscription _onUserLoggedIn;
    Duvevoze::Client::Services::DomainEventSubscription _onUserLoggedOut;
    Duvevoze::Client::Services::DomainEventSubscription _onTokenRefused;
};

// The accounts layer's classes created by name (the registered singletons).
void RegisterAccountsTypes();

}  // namespace Zidavo::Client
