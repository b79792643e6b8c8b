#pragma once
// The games-services link of the assembled client: after a Google sign-in
// succeeds, the games services are connected (GooglePlayGamesConnection) and
// the server authorisation code they give is handed to the account's server
// (UserService::Update with a GooglePlayGamesRequest, POST
// "me/googleplaygames"), which ties the games-services identity to the
// signed-in account.
//
// A code that comes before an account is signed in (a sign-in from the login
// screen is still being adopted) waits in memory for the next sign-in; it is
// never logged nor written anywhere. A failed or cancelled Google sign-in
// connects nothing and drops a code still waiting. Registered under its own type while it exists. Main
// thread.
#include <optional>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"

namespace Zidavo::Client {

class GoogleGamesServicesLink : public Engine::Component {
    ENGINE_CLASS(GoogleGamesServicesLink, Engine::Component)
public:
    static constexpr const char* ObjectName = "GoogleGamesServicesLink";

    enum class State { Idle, Connecting, WaitingForAccount, Sending, Linked, Failed };

    State GetState() const { return _state; }
    // Counts every change of state, so that a watcher sees a repeat too.
    int Changes() const { return _changes; }
    // Why the last attempt failed (no code, or the server's error).
    const std::string& Failure() const { return _failure; }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void SignInChanged();
    void CodeArrived(std::optional<std::string> code);
    void Send();
    void SetState(State state, std::string failure = {});

    State _state = State::Idle;
    int _changes = 0;
    std::string _failure;
    std::optional<std::string> _pendingCode;
    Duvevoze::Client::Services::DomainEventSubscription _onSocialAuth;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

}  // namespace Zidavo::Client
