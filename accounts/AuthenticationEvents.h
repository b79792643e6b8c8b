#pragma once
// Events of the session open that other layers raise or handle. The push
// layer raises PushTokenUpdatedEvent; the app offers an update on
// AppUpdateDesiredEvent; the screens show SessionStateChangedEvent.
#include <memory>
#include <string>

#include "core/events/IDomainEvent.h"
#include "platform/update/AppUpdateDesiredEvent.h"  // the update the session open's reply asks for

namespace Duvevoze::Common {
class Error;
}

namespace Zidavo::Client {

// The push registration produced a new token.
struct PushTokenUpdatedEvent : Duvevoze::Common::IDomainEvent {
    std::string PushToken;
};

// Where the device session stands (AuthenticationManager::State()).
enum class SessionState {
    SignedOut,  // no user: waiting for a sign-in
    Opening,    // an open is on its way to the server
    Retrying,   // the last open failed; the next one waits RetryInSeconds
    Open,
    Refused,    // the server refused the session token: the player signs in again
};

// Raised on every change of the session's state, on the main thread.
struct SessionStateChangedEvent : Duvevoze::Common::IDomainEvent {
    SessionState State = SessionState::SignedOut;
    // The failure that led here (Retrying, Refused); none otherwise.
    std::shared_ptr<const Duvevoze::Common::Error> Error;
    double RetryInSeconds = 0;  // Retrying only
};

}  // namespace Zidavo::Client
