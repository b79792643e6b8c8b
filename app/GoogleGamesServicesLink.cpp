/*
 * Moves the link from state to state as events arrive. A change of sign-in asks the connection for
 * a code, CodeArrived stores it, and Send uses it up, either at once or when a login event comes
 * later. The code in _pendingCode is what these steps share: while it is set, there is a code that
 * has not been sent. The callbacks hold a Ref to the component and test it first, because an
 * answer can come after the component is gone.
 */
#include "app/GoogleGamesServicesLink.h"

#include <memory>
#include <utility>

#include "accounts/GoogleSignIn.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::ErrorPtr;
using Duvevoze::Client::Services::UserLoggedInEvent;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

void LinkLog(Duvevoze::Common::LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("GoogleGamesServicesLink")->Log(level, line);
}

// The service's existence is tested first, so Instance() is not asked for before the service is
// registered.
bool AccountSignedIn() { return CommonServiceFactory::ServiceExists<UserService>() && UserService::Instance().IsLoggedIn(); }

}  // namespace

void GoogleGamesServicesLink::OnFirstFrame() {
    Component::OnFirstFrame();
    CommonServiceFactory::Register<GoogleGamesServicesLink>(*this);
    const Engine::Ref<GoogleGamesServicesLink> self(this);
    _onSocialAuth = DomainEvents::Subscribe<SocialAuthChangedEvent>([self](const SocialAuthChangedEvent&) {
        if (self) self->SignInChanged();
    });
    _onLoggedIn = DomainEvents::Subscribe<UserLoggedInEvent>([self](const UserLoggedInEvent&) {
        // A login with no code waiting leaves the state as it is.
        if (self && self->_pendingCode) self->Send();
    });
}

void GoogleGamesServicesLink::OnTeardown() {
    // The subscriptions go first, so that no event reaches a component that is half taken down.
    _onSocialAuth = {};
    _onLoggedIn = {};
    CommonServiceFactory::Unregister<GoogleGamesServicesLink>(*this);
    Component::OnTeardown();
}

void GoogleGamesServicesLink::SignInChanged() {
    // Only a sign-in that succeeded opens the games services; a code still
    // waiting for an account is not handed to whoever signs in after a
    // failed or cancelled one.
    if (!GoogleAuthManager::IsLoggedIn()) return _pendingCode.reset();
    // With no connection registered, the state and any code still waiting stay as they were.
    if (!CommonServiceFactory::ServiceExists<GooglePlayGamesConnection>()) return;
    SetState(State::Connecting);
    // The connection keeps the handler and answers it on each outcome; a
    // later sign-in replaces it. The handler outlives nothing: it checks this
    // component is still there.
    CommonServiceFactory::GetService<GooglePlayGamesConnection>().Connect(
        [self = Engine::Ref<GoogleGamesServicesLink>(this)](std::optional<std::string> code) {
            if (self) self->CodeArrived(std::move(code));
        });
}

void GoogleGamesServicesLink::CodeArrived(std::optional<std::string> code) {
    // An empty string counts as no code, and an older code still waiting is dropped with it.
    if (!code || code->empty()) {
        _pendingCode.reset();
        LinkLog(Duvevoze::Common::LogLevel::Warn, "The games services gave no authorisation code");
        return SetState(State::Failed, "no authorisation code");
    }
    _pendingCode = std::move(code);
    if (!AccountSignedIn()) return SetState(State::WaitingForAccount);
    Send();
}

void GoogleGamesServicesLink::Send() {
    // Tested again here because the login event checks only the code and not the account.
    if (!_pendingCode || !AccountSignedIn()) return;
    auto request = std::make_shared<Duvevoze::Common::GooglePlayGamesRequest>();
    // Takes the code and clears the member in one step, so a second login event during the request
    // finds nothing to send. A refused code is not put back; another attempt needs a new one.
    request->AuthCode = std::exchange(_pendingCode, std::nullopt);
    SetState(State::Sending);
    UserService::Instance().Update(request, [self = Engine::Ref<GoogleGamesServicesLink>(this)](const ErrorPtr& error) {
        if (!self) return;
        if (error) {
            LinkLog(Duvevoze::Common::LogLevel::Warn, "The server refused the games-services link: " + error->ToString());
            return self->SetState(State::Failed, error->ToString());
        }
        self->SetState(State::Linked);
    });
}

void GoogleGamesServicesLink::SetState(State state, std::string failure) {
    _state = state;
    // The reason defaults to empty, so moving on to any state without one clears the last failure.
    _failure = std::move(failure);
    ++_changes;
}

}  // namespace Zidavo::Client
