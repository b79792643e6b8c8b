#pragma once
// The Google bridges of the accounts layer, both through the engine's native
// bridge (the app's native side):
//
// GoogleAuthManager runs the Google sign-in and hands the caller the
// player's e-mail and a sign-in token, which the login screens pass to the
// user service to sign in or to link the identity:
//
//   auth.Connect([](std::optional<std::string> email, std::optional<std::string> token) {
//       if (!email || !token) return;   // cancelled or failed
//       ...
//   });
//
// GooglePlayGamesConnection connects to the games services and hands the
// caller the server authorisation code (GooglePlayGamesRequest.AuthCode).
//
// Both start the native work with a bridge call and hear the outcome as
// messages the native side sends to their scene objects ("GoogleAuthManager",
// "GooglePlayGamesConnection"). Native calls are made on the main thread: the
// engine's bridge is a main-thread object. Handlers run on the main thread.
// Neither the token nor the code is ever logged.
#include <functional>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "platform/google/GoogleSignInPort.h"

namespace Zidavo::Client {

// The Google sign-in state changed (signed in, cancelled or failed).
struct SocialAuthChangedEvent : Duvevoze::Common::IDomainEvent {};

// Registered under its own type and as the platform's IGoogleSignIn while it exists.
class GoogleAuthManager : public Engine::Component, public IGoogleSignIn {
    ENGINE_CLASS(GoogleAuthManager, Engine::Component)
public:
    static constexpr const char* ObjectName = "GoogleAuthManager";
    static constexpr const char* GoogleLoggedInPrefsKey = "Zidavo.Google.LoggedIn";
    // The app's activity class (IGoogleSignIn's), whose sign-in method the
    // bridge calls with the current activity.
    static constexpr const char* ActivityClass = IGoogleSignIn::ActivityClass;
    static constexpr const char* SignInMethod = "signInWithLegacyGoogleAuth";

    using SignInHandler = std::function<void(std::optional<std::string> email, std::optional<std::string> token)>;

    static void Describe(Engine::ClassBuilder<GoogleAuthManager>& c);

    // Starts the sign-in; the outcome reaches `onComplete` once, later. A
    // handler still waiting from an earlier call is dropped. A failing
    // native call throws Engine::NativeBridgeError (nothing stays waiting).
    void Connect(SignInHandler onComplete);
    // Messages of the native side; `parms` is "email,token" on success.
    void HandleGoogleAuthSucceeded(std::string parms);
    void HandleGoogleAuthFailed(std::string parms);
    void HandleGoogleAuthCancelled(std::string parms);

    // The last Google sign-in on this device succeeded.
    static bool IsLoggedIn();
    bool SignedIn() const override { return IsLoggedIn(); }
    bool IsWaiting() const { return static_cast<bool>(_signInHandler); }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void EndWithoutSignIn();

    SignInHandler _signInHandler;
};

class GooglePlayGamesConnection : public Engine::Component {
    ENGINE_CLASS(GooglePlayGamesConnection, Engine::Component)
public:
    static constexpr const char* ObjectName = "GooglePlayGamesConnection";
    // The app's native authenticator class: "build", "connect" (with the
    // current activity, this object's name and the client id), "getAuthCode".
    static constexpr const char* AuthenticatorClass = "com.dice.client.GoogleAuthenticator";

    using ConnectHandler = std::function<void(std::optional<std::string> authCode)>;

    static void Describe(Engine::ClassBuilder<GooglePlayGamesConnection>& c);

    // The app's Google web client id (a build setting by default).
    static void SetClientId(std::string clientId);
    static const std::string& ClientId();

    // Starts the connection; the handler hears the code (or none) on each
    // outcome and stays set. A native start that fails answers none at once.
    void Connect(ConnectHandler handler);
    void OnGooglePlayGamesConnected(std::string data);
    void OnGooglePlayGamesConnectionFailed(std::string data);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    ConnectHandler _connectHandler;
    std::string _objectName;
};

}  // namespace Zidavo::Client
