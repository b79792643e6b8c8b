/*
 * Starts the Google sign-in and the games-services connection through the engine's native bridge,
 * and turns the messages that come back into handler calls. Each Connect stores its handler first
 * and then calls the bridge; the outcome arrives later at a method that Describe binds by name.
 * The sign-in handler is taken out before it runs, so it answers once, while the games handler
 * stays stored and can run again. Both flows send the same client id, held in one function-local
 * string.
 */
#include "accounts/GoogleSignIn.h"

#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "dice/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;

void GoogleLog(LogLevel level, const std::string& context, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger(context)->Log(level, line);
}

void AuthLog(LogLevel level, const std::string& line) { GoogleLog(level, "GoogleAuthManager", line); }
void GamesLog(LogLevel level, const std::string& line) { GoogleLog(level, "GooglePlayGamesConnection", line); }

// Filled from the build setting on first use and returned by reference, so SetClientId writes to
// the string that ClientId reads. A new value counts from the next Connect on.
std::string& ClientIdSetting() {
    static std::string clientId = Dice::BuildSettings::GoogleClientId;
    return clientId;
}

}  // namespace

// ---- GoogleAuthManager ----

void GoogleAuthManager::Describe(Engine::ClassBuilder<GoogleAuthManager>& c) {
    // The strings are the message names the native side sends, so renaming a method must leave its
    // string alone unless the sender changes too.
    c.Namespace("Zidavo.Client")
        .Method("HandleGoogleAuthSucceeded", &GoogleAuthManager::HandleGoogleAuthSucceeded)
        .Method("HandleGoogleAuthFailed", &GoogleAuthManager::HandleGoogleAuthFailed)
        .Method("HandleGoogleAuthCancelled", &GoogleAuthManager::HandleGoogleAuthCancelled);
}

void GoogleAuthManager::OnCreated() {
    Component::OnCreated();
    // One object under two keys. OnTeardown must mirror every type registered here, or the
    // registry keeps an entry for a component that is gone.
    CommonServiceFactory::Register<GoogleAuthManager>(*this);
    CommonServiceFactory::Register<IGoogleSignIn>(static_cast<IGoogleSignIn&>(*this));
}

void GoogleAuthManager::OnTeardown() {
    Component::OnTeardown();
    CommonServiceFactory::Unregister<GoogleAuthManager>(*this);
    CommonServiceFactory::Unregister<IGoogleSignIn>(static_cast<const IGoogleSignIn&>(*this));
}

// A missing flag reads as 0, so a device that has never signed in counts as logged out. Being
// static, it goes through the current world and needs no manager to exist.
bool GoogleAuthManager::IsLoggedIn() {
    return Engine::World::Current()->GetPrefs().GetInt(GoogleLoggedInPrefsKey, 0) == 1;
}

void GoogleAuthManager::Connect(SignInHandler onComplete) {
    // Set before the bridge call, so an outcome finds the handler however soon it arrives.
    _signInHandler = std::move(onComplete);
    AuthLog(LogLevel::Info, "GoogleAuthManager starting auth...");
    try {
        GetWorld().GetNativeBridge().Call(ActivityClass, SignInMethod, true,
                                          {Engine::Value(GooglePlayGamesConnection::ClientId())});
    } catch (...) {
        // The caller hears the failure from the exception; no handler stays
        // waiting for a sign-in that never started. [dc:google-sign-in-failed-start]
        _signInHandler = nullptr;
        throw;
    }
    AuthLog(LogLevel::Info, "GoogleAuthManager started auth");
}

void GoogleAuthManager::HandleGoogleAuthSucceeded(std::string parms) {
    // The message data is left out of this line because it carries the token.
    AuthLog(LogLevel::Info, "GoogleAuthManager: sign-in succeeded");
    // Written before the handler and the event, so code run by either already sees IsLoggedIn() as
    // true.
    GetWorld().GetPrefs().SetInt(GoogleLoggedInPrefsKey, 1);
    // Only the first comma splits: "E,ab,cd" gives the e-mail "E" and the token "ab,cd".
    const auto comma = parms.find(',');
    if (!parms.empty() && _signInHandler && comma != std::string::npos) {
        // The member is emptied before the call, so a handler that calls Connect again does not
        // have its new handler cleared afterwards.
        auto handler = std::exchange(_signInHandler, nullptr);
        handler(parms.substr(0, comma), parms.substr(comma + 1));
    }
    DomainEvents::Raise(SocialAuthChangedEvent{});
}

void GoogleAuthManager::HandleGoogleAuthFailed(std::string parms) {
    AuthLog(LogLevel::Info, "GoogleAuthManager: Failed with [" + parms + "]");
    EndWithoutSignIn();
}

void GoogleAuthManager::HandleGoogleAuthCancelled(std::string) {
    AuthLog(LogLevel::Info, "GoogleAuthManager: Cancelled");
    EndWithoutSignIn();
}

// Failure and cancellation both end here, so the caller gets two empty values either way and
// cannot tell them apart. The flag drops to 0 even when an earlier sign-in had set it to 1.
void GoogleAuthManager::EndWithoutSignIn() {
    GetWorld().GetPrefs().SetInt(GoogleLoggedInPrefsKey, 0);
    if (auto handler = std::exchange(_signInHandler, nullptr)) handler(std::nullopt, std::nullopt);
    DomainEvents::Raise(SocialAuthChangedEvent{});
}

// ---- GooglePlayGamesConnection ----

void GooglePlayGamesConnection::Describe(Engine::ClassBuilder<GooglePlayGamesConnection>& c) {
    c.Namespace("Zidavo.Client")
        .Method("OnGooglePlayGamesConnected", &GooglePlayGamesConnection::OnGooglePlayGamesConnected)
        .Method("OnGooglePlayGamesConnectionFailed", &GooglePlayGamesConnection::OnGooglePlayGamesConnectionFailed);
}

void GooglePlayGamesConnection::SetClientId(std::string clientId) { ClientIdSetting() = std::move(clientId); }

const std::string& GooglePlayGamesConnection::ClientId() { return ClientIdSetting(); }

void GooglePlayGamesConnection::OnCreated() {
    Component::OnCreated();
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void GooglePlayGamesConnection::OnFirstFrame() {
    Component::OnFirstFrame();
    // Registration waits for the first frame, so a lookup made between creation and that frame
    // does not find this component.
    CommonServiceFactory::Register<GooglePlayGamesConnection>(*this);
}

void GooglePlayGamesConnection::OnTeardown() {
    Component::OnTeardown();
    CommonServiceFactory::Unregister<GooglePlayGamesConnection>(*this);
}

void GooglePlayGamesConnection::Connect(ConnectHandler handler) {
    _connectHandler = std::move(handler);
    GamesLog(LogLevel::Info, "GooglePlayGamesConnectionA");
    GamesLog(LogLevel::Info, "GooglePlayGamesConnectionC");
    // The native side addresses its messages to this name, so it is read afresh for each
    // connection.
    _objectName = GetGameObject().Name();
    GamesLog(LogLevel::Info, "GooglePlayGamesConnectionD");
    // On this thread: the engine's native bridge belongs to the main thread.
    // [dc:games-connection-main-thread]
    try {
        auto& bridge = GetWorld().GetNativeBridge();
        bridge.Call(AuthenticatorClass, "build");
        bridge.Call(AuthenticatorClass, "connect", true, {Engine::Value(_objectName), Engine::Value(ClientId())});
        GamesLog(LogLevel::Info, "GooglePlayGamesConnectionE");
    } catch (const std::exception& e) {
        // No connection is coming: the caller hears none now rather than never.
        GamesLog(LogLevel::Warn, std::string("GooglePlayGamesConnection: could not start: ") + e.what());
        GamesLog(LogLevel::Info, "GooglePlayGamesConnectionF");
        // This runs before Connect returns, so callers must have their own state ready before they
        // call it.
        if (_connectHandler) _connectHandler(std::nullopt);
        return;
    }
    GamesLog(LogLevel::Info, "GooglePlayGamesConnectionF");
}

void GooglePlayGamesConnection::OnGooglePlayGamesConnected(std::string) {
    GamesLog(LogLevel::Info, "GPC: OnGooglePlayGamesConnected");
    // Stays empty when the bridge call below throws, so the handler still gets an answer, though
    // without a code.
    std::optional<std::string> code;
    try {
        code = GetWorld().GetNativeBridge().CallString(AuthenticatorClass, "getAuthCode");
    } catch (const std::exception& e) {
        GamesLog(LogLevel::Warn, std::string("GooglePlayGamesConnection: no authorisation code: ") + e.what());
    }
    if (_connectHandler) _connectHandler(std::move(code));
}

void GooglePlayGamesConnection::OnGooglePlayGamesConnectionFailed(std::string) {
    GamesLog(LogLevel::Info, "GPC: OnGooglePlayGamesConnectionFailed");
    // The same empty answer as a connection whose code could not be read; only the log tells the
    // two apart.
    if (_connectHandler) _connectHandler(std::nullopt);
}

}  // namespace Zidavo::Client
