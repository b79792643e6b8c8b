/*
 * Builds a small world around the login screen and replaces the network with a queue that the test
 * empties by hand. A test calls the screen, takes the oldest request with Take or one of the
 * Answer helpers, and completes it, which runs the screen's reply code before the call returns.
 * Event subscriptions meanwhile collect alerts, the number of busy indicators and the sign-outs
 * for the test to compare. Much of the state lies in statics such as the request queue, the guest
 * flag and the cache, so it is set on construction and put back on destruction.
 */
#pragma once
// A world with the root view stack, a login screen with its two sub-views
// and overlay, and a user service whose requests the test answers by hand.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "accounts/AuthenticationManager.h"
#include "accounts/screens/LoginViewModel.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkRequest.h"
#include "services/net/NetworkService.h"
#include "records/envelope/Response.h"
#include "services/serialization/Errors.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace LoginTests {

using namespace Zidavo::Client;
using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DeviceUserDto;
using Duvevoze::Common::Errors;
using Duvevoze::Common::Response;
using Duvevoze::Common::UserLoginResponse;
using Duvevoze::Common::UserUpdateResponse;

// Derived fixtures add their own screens to the same world. Their destructors run before this one,
// so the world and the services still exist while they take their hooks out.
class LoginTest : public ::testing::Test {
protected:
    LoginTest() : world(DiceTests::QuietWorld()) {
        KivoGUI::KivoApplication::ResetForNewWorld();
        PackEnglishTable(world.GetResources());
        Zidavo::Client::Modules::Localization::LocalizationManager::Initialize("en");
        // Without files and with an empty cache, nothing stored by an earlier test can sign a user
        // in here.
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Register<UserService>(std::make_shared<UserService>());
        // Requests stop in this queue and wait there until the test completes them.
        UserService::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { queued.push_back(std::move(r)); });
        AuthenticationManager::SetGuestLogin(false);
        stack = &world.CreateObject("RootViewStack").AddComponent<KivoGUI::RootViewStack>();
        auto& object = world.CreateObject("Login");
        login = &object.AddComponent<LoginViewModel>();
        // The sub-views have to be set before OnLoaded runs, since the tests compare the active
        // view with these very objects.
        login->_emailSignInViewModel = Engine::Ref<KivoGUI::ViewModel>(Child(object, "EmailSignIn"));
        login->_usernameViewModel = Engine::Ref<KivoGUI::ViewModel>(Child(object, "Username"));
        login->_overlayBackgroundViewModel = Engine::Ref<KivoGUI::ViewModel>(Child(object, "Overlay"));
        login->OnLoaded();
        // The event is copied with its callbacks, so a test presses a button by calling OnAccept
        // or OnDismiss on the kept alert.
        _onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
        _onBusy = DomainEvents::Subscribe<IndeterminateOperationChangedEvent>([this](const auto& e) {
            // An operation that gets under way adds one and a change to another status takes one
            // off, so 0 means that whatever began has ended.
            busy += e.Operation->CurrentStatus == IndeterminateOperation::Status::Underway ? 1 : -1;
        });
        _onOut = DomainEvents::Subscribe<UserLoggedOutEvent>([this](const auto&) { ++signOuts; });
        Step();
    }
    // The subscriptions go first because their lambdas hold this. The world is shut down while the
    // user service is still registered, and the static state is reset after that.
    ~LoginTest() override {
        _onAlert = {};
        _onBusy = {};
        _onOut = {};
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Unregister<UserService>();
        UserService::SetRequestQueue(nullptr);
        AuthenticationManager::SetGuestLogin(false);
        LocalCache::Flush();
        NetworkService::DefaultHeaders = nullptr;
        Zidavo::Client::Modules::Localization::LocalizationManager::ResetForTests();
        DomainEvents::RemoveAllHandlers();
    }
    // The world owns the child, so the returned pointer is good only as long as the world keeps
    // the object.
    KivoGUI::ViewModel* Child(Engine::GameObject& parent, const char* name) {
        auto& child = world.CreateObject(name, &parent);
        return &child.AddComponent<KivoGUI::ViewModel>();
    }
    void Step(int frames = 1, float dt = 1.0f / 60) {
        DiceTests::StepFrames(world, frames, dt);
    }
    static UserService& Users() { return UserService::Instance(); }

    // The oldest queued request, taken off the queue (fails the test when
    // none is there or it is not `path`).
    std::shared_ptr<NetworkRequest> Take(const std::string& path) {
        EXPECT_FALSE(queued.empty()) << "no request for " << path;
        // The expectation above does not stop the test, so null is returned and callers check for
        // it.
        if (queued.empty()) return nullptr;
        auto request = queued.front();
        queued.pop_front();
        // Another path marks the test as failed, but the request is still taken off and returned.
        EXPECT_EQ(request->MethodName, path);
        return request;
    }
    template <class T>
    std::shared_ptr<const T> Sent(const std::shared_ptr<NetworkRequest>& request) {
        // The cast gives null for a record of another type, so asserting on the result also checks
        // which kind of request was sent.
        return request ? std::dynamic_pointer_cast<const T>(request->RequestRecord()) : nullptr;
    }
    static std::shared_ptr<UserLoginResponse> Account(int id, const std::string& name, bool firstLogin) {
        auto account = std::make_shared<UserLoginResponse>();
        account->Id = id;
        account->Name = name;
        account->DisplayName = name;
        account->SecretKey = "secret-" + std::to_string(id);
        account->FirstLoginForGame = firstLogin;
        return account;
    }
    // Answers the oldest request, which must be `path`, with a signed-in account.
    void AnswerAccount(const std::string& path, int id, const std::string& name, bool firstLogin) {
        auto reply = std::make_shared<Response<UserLoginResponse>>();
        reply->Data = Account(id, name, firstLogin);
        // The request has left the queue before it completes, so one sent from its reply code can
        // be taken next.
        if (auto request = Take(path)) request->OnComplete(reply);
    }
    // T is the reply record the request expects. The default suits sign-in and account creation;
    // profile updates need UserUpdateResponse.
    template <class T = UserLoginResponse>
    void AnswerError(const std::string& path, const ErrorPtr& error) {
        if (auto request = Take(path)) request->OnComplete(Response<>::Failure<T>(error));
    }
    void AnswerUpdate() {
        auto reply = std::make_shared<Response<UserUpdateResponse>>();
        reply->Data = std::make_shared<UserUpdateResponse>();
        if (auto request = Take("me/profile")) request->OnComplete(reply);
    }
    // Signs the device in as `name` (a guest when asked), without a request.
    void SignIn(int id, const std::string& name, bool guest) {
        auto user = std::make_shared<DeviceUserDto>();
        user->Id = id;
        user->Name = name;
        user->IsGuest = guest;
        Users().SetUser(user);
        AuthenticationManager::SetGuestLogin(guest);
    }
    std::string LastAlert() const { return alerts.empty() ? std::string() : alerts.back().Message; }

    // Declared first and so destroyed last, after the subscriptions and the kept alerts.
    Engine::World world;
    KivoGUI::RootViewStack* stack = nullptr;
    LoginViewModel* login = nullptr;
    std::deque<std::shared_ptr<NetworkRequest>> queued;
    std::vector<KivoGUI::AlertEvent> alerts;
    int busy = 0;  // indicators under way
    int signOuts = 0;

private:
    DomainEventSubscription _onAlert;
    DomainEventSubscription _onBusy;
    DomainEventSubscription _onOut;
};

}  // namespace LoginTests
