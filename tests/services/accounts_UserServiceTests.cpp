// The user service against a scripted network road: each queued request is
// checked (method, path, priority) and answered with a chosen reply; then the
// user, the cached entry, the session header and the order of the events.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "services/net/NetworkService.h"
#include "services/accounts/UserService.h"
#include "records/user/AccountRecords.h"
#include "core/common/Exceptions.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/accounts/UserEvents.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/TestLogCapture.h"

namespace {

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LogLevel;

std::shared_ptr<DeviceUserDto> MakeUser(int id, bool guest, const std::string& secret) {
    auto user = std::make_shared<DeviceUserDto>();
    user->Id = id;
    user->Name = "user" + std::to_string(id);
    user->DisplayName = "User " + std::to_string(id);
    user->IsGuest = guest;
    user->SecretKey = secret;
    user->UserPicture = std::make_shared<UserPicture>();
    user->UserPicture->Small = "http://pic/" + std::to_string(id);
    return user;
}

std::shared_ptr<UserLoginResponse> MakeLogin(int id, std::optional<bool> firstLogin = std::nullopt) {
    auto reply = std::make_shared<UserLoginResponse>();
    reply->Id = id;
    reply->Name = "user" + std::to_string(id);
    reply->SecretKey = "secret-of-" + std::to_string(id);
    reply->FirstLoginForGame = firstLogin;
    return reply;
}

// One scripted answer: what the next queued request must be, and its reply.
struct Scripted {
    HttpMethod Method;
    std::string Path;
    std::function<ResponsePtr()> Reply;
};

template <class T>
Scripted Ok(HttpMethod method, std::string path, std::shared_ptr<T> data) {
    return {method, std::move(path), [data] {
                auto r = std::make_shared<Response<T>>();
                r->Data = data;
                return ResponsePtr(r);
            }};
}
Scripted OkPlain(HttpMethod method, std::string path) {
    return {method, std::move(path), [] { return Response<>::Success(); }};
}
template <class T>
Scripted Fail(HttpMethod method, std::string path, ErrorPtr error) {
    return {method, std::move(path), [error] { return ResponsePtr(Response<>::Failure<T>(error)); }};
}

class UserServiceTest : public ::testing::Test {
protected:
    std::deque<std::shared_ptr<NetworkRequest>> queued;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<IDomainEventHandler<>>> handlers;
    bool persistence = LocalStorage::IsFilePersistenceEnabled;

    void SetUp() override {
        queued.clear();
        events.clear();
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Unregister<UserService>();
        UserService::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { queued.push_back(std::move(r)); });
        Watch<UserLoggedInEvent>([](const UserLoggedInEvent& e) { return e.IsNewUser ? "in(new)" : "in"; });
        Watch<UserLoggedOutEvent>([](const UserLoggedOutEvent&) { return "out"; });
        Watch<UserInfoUpdatedEvent>([](const UserInfoUpdatedEvent&) { return "info"; });
        Watch<UserReceivedFacebookConnectAwardsEvent>(
            [](const UserReceivedFacebookConnectAwardsEvent&) { return "awards"; });
        Watch<AppOpenEvent>([](const AppOpenEvent&) { return "open"; });
    }
    void TearDown() override {
        for (auto& h : handlers) DomainEvents::UnregisterDomainEventHandler(h);
        handlers.clear();
        CommonServiceFactory::Unregister<UserService>();
        UserService::SetRequestQueue(nullptr);
        LocalCache::Flush();
        NetworkService::DefaultHeaders = nullptr;
        LocalStorage::IsFilePersistenceEnabled = persistence;
    }

    template <class E>
    void Watch(std::function<const char*(const E&)> name) {
        handlers.push_back(DomainEvents::RegisterDomainEventHandler<E>(
            [this, name](const E& e) { events.emplace_back(name(e)); }));
    }

    UserService& Users() { return UserService::Instance(); }

    // Answers the queued requests in order with the script.
    void Run(const std::vector<Scripted>& script) {
        for (const auto& step : script) {
            ASSERT_FALSE(queued.empty()) << "no request for " << step.Path;
            auto request = queued.front();
            queued.pop_front();
            EXPECT_EQ(request->Method, step.Method) << step.Path;
            EXPECT_EQ(request->MethodName, step.Path);
            request->OnComplete(step.Reply());
        }
        EXPECT_TRUE(queued.empty()) << "unanswered: " << queued.front()->MethodName;
    }

    int CachedUserId() {
        auto cached = DiskBasedCache::Get<DeviceUserDto>(CacheKey::UserKey());
        return cached ? cached->Id : 0;
    }
    std::string Events() {
        std::string text;
        for (const auto& e : events) text += (text.empty() ? "" : ",") + e;
        return text;
    }
};

// ---- one table: operation x outcome ----

struct OperationCase {
    const char* Name;
    int StartUser;  // 0 none, 1 a guest, 2 a registered user
    std::function<void(UserService&, UserService::ErrorCallback)> Action;
    std::vector<Scripted> Script;
    int ErrorCode;  // 0: success
    int UserAfter;  // 0: none
    std::string EventsAfter;
};

const std::vector<OperationCase>& OperationCases() {
    using M = HttpMethod;
    static const std::vector<OperationCase> cases = {
        {"guest creation", 0, [](auto& s, auto cb) { s.Create(cb); },
         {Ok(M::Post, "users", MakeLogin(7))}, 0, 7, "in(new)"},
        {"creation refused", 0, [](auto& s, auto cb) { s.Create(cb, "taken"); },
         {Fail<UserLoginResponse>(M::Post, "users", Errors::Users::UsernameInUse())}, 2001, 0, ""},
        {"creation with a bad name", 0, [](auto& s, auto cb) { s.Create(cb, "x"); },
         {Fail<UserLoginResponse>(M::Post, "users", Errors::Users::InvalidUsername())}, 2003, 0, ""},
        {"e-mail creation with a bad address", 0, [](auto& s, auto cb) { s.Create("bad", "pw", cb); },
         {Fail<UserLoginResponse>(M::Post, "users", Errors::Users::InvalidEmailAddress())}, 2008, 0, ""},
        {"e-mail sign-in, returning player", 0, [](auto& s, auto cb) { s.Login("a@b", "pw", cb); },
         {Ok(M::Post, "me/sessions", MakeLogin(7, false))}, 0, 7, "in"},
        {"e-mail sign-in, first time in this game", 0, [](auto& s, auto cb) { s.Login("a@b", "pw", cb); },
         {Ok(M::Post, "me/sessions", MakeLogin(7, true))}, 0, 7, "in(new)"},
        {"e-mail sign-in refused", 0, [](auto& s, auto cb) { s.Login("a@b", "bad", cb); },
         {Fail<UserLoginResponse>(M::Post, "me/sessions", Errors::Sessions::InvalidLogin())}, 4001, 0, ""},
        {"token sign-in or create: no account yet", 0,
         [](auto& s, auto cb) { s.LoginOrCreate(SsoType::GoogleNew, "tok", cb); },
         {Fail<UserLoginResponse>(M::Post, "me/sessions", Errors::Sessions::SsoTokenHasNoAccount()),
          Ok(M::Post, "users", MakeLogin(7))},
         0, 7, "in(new)"},
        {"token sign-in or create: account found", 0,
         [](auto& s, auto cb) { s.LoginOrCreate(SsoType::Facebook, "tok", cb); },
         {Ok(M::Post, "me/sessions", MakeLogin(7, false))}, 0, 7, "in"},
        {"Game Center sign-in or create: no account yet", 0,
         [](auto& s, auto cb) { s.LoginOrCreate(std::make_shared<GameCenterAuthRequest>(), cb); },
         {Fail<UserLoginResponse>(M::Post, "me/sessions", Errors::Sessions::GameCenterPlayerIdHasNoAccount()),
          Ok(M::Post, "users", MakeLogin(7))},
         0, 7, "in(new)"},
        {"e-mail sign-in or create: address taken, password given", 0,
         [](auto& s, auto cb) {
             s.LoginOrCreate("a@b", [](auto resume) { resume("pw"); }, cb);
         },
         {Fail<UserLoginResponse>(M::Post, "users", Errors::Users::EmailInUse()),
          Ok(M::Post, "me/sessions", MakeLogin(7, false))},
         0, 7, "in"},
        {"recovery over a guest", 1, [](auto& s, auto cb) { s.RecoverAccount("c/d", cb); },
         {Ok(M::Get, "account-recovery-info/c%2Fd", MakeLogin(7, false))}, 0, 7, "out,in"},
        {"recovery with nobody signed in still flushes", 0, [](auto& s, auto cb) { s.RecoverAccount("code", cb); },
         {Ok(M::Get, "account-recovery-info/code", MakeLogin(7, false))}, 0, 7, "out,in"},
        {"recovery with an invalid link", 1, [](auto& s, auto cb) { s.RecoverAccount("code", cb); },
         {Fail<UserLoginResponse>(M::Get, "account-recovery-info/code", Errors::Users::InvalidAccountRecoveryLink())},
         2016, 1, ""},
        {"recovery with an expired link", 2, [](auto& s, auto cb) { s.RecoverAccount("code", cb); },
         {Fail<UserLoginResponse>(M::Get, "account-recovery-info/code", Errors::Users::ExpiredAccountRecoveryLink())},
         2017, 2, ""},
        {"guest takes a taken e-mail, then signs in with its password", 1,
         [](auto& s, auto cb) { s.UpdateEmail("a@b", [](auto resume) { resume("pw"); }, cb); },
         {Fail<UserUpdateResponse>(M::Put, "me/profile", Errors::Users::EmailInUse()),
          Ok(M::Post, "me/sessions", MakeLogin(7, false))},
         0, 7, "out,in"},
        {"guest takes a free e-mail", 1, [](auto& s, auto cb) { s.UpdateEmail("a@b", nullptr, cb); },
         {Ok(M::Put, "me/profile", std::make_shared<UserUpdateResponse>())}, 0, 1, "info"},
        {"taken e-mail without a password callback", 1, [](auto& s, auto cb) { s.UpdateEmail("a@b", nullptr, cb); },
         {Fail<UserUpdateResponse>(M::Put, "me/profile", Errors::Users::EmailInUse())}, 2002, 1, ""},
        {"new display name", 2, [](auto& s, auto cb) { s.Update("", "Shown", "", std::nullopt, cb); },
         {Ok(M::Put, "me/profile", std::make_shared<UserUpdateResponse>())}, 0, 2, "info"},
        {"same display name changes nothing", 2, [](auto& s, auto cb) { s.Update("", "User 2", "", true, cb); },
         {Ok(M::Put, "me/profile", std::make_shared<UserUpdateResponse>())}, 0, 2, ""},
        {"profile change refused", 2, [](auto& s, auto cb) { s.Update("taken", "", "", std::nullopt, cb); },
         {Fail<UserUpdateResponse>(M::Put, "me/profile", Errors::Users::UsernameInUse())}, 2001, 2, ""},
        {"profile reply with social rewards", 2,
         [](auto& s, auto cb) {
             auto request = std::make_shared<UserUpdateRequest>();
             request->FacebookAccessToken = "fb";
             s.Update(request, cb);
         },
         {Ok(M::Put, "me/profile",
             [] {
                 auto reply = std::make_shared<UserUpdateResponse>();
                 reply->FacebookConnectInventives = std::make_shared<InventoryAdjustmentDto>();
                 reply->FacebookConnectInventives->Adjustments =
                     std::make_shared<RecordModel::ListOf<std::shared_ptr<LineItemAdjustmentDto>>>();
                 reply->FacebookConnectInventives->Adjustments->push_back(std::make_shared<LineItemAdjustmentDto>());
                 return reply;
             }())},
         0, 2, "info,awards"},
        {"attach: the identity is another account, switch accepted", 1,
         [](auto& s, auto cb) {
             s.AttachFacebookAccessToken("fb", false, [](auto, auto decide) { decide(true); }, cb);
         },
         {Ok(M::Post, "me/sessions", MakeLogin(7, false))}, 0, 7, "out,in"},
        {"attach: the identity is another account, switch declined", 1,
         [](auto& s, auto cb) { s.AttachGooglePlay("g", [](auto, auto decide) { decide(false); }, [] {}, cb); },
         {Ok(M::Post, "me/sessions", MakeLogin(7, false))}, -17, 1, ""},
        {"attach: already linked to this account", 1,
         [](auto& s, auto cb) { s.AttachFacebookAccessToken("fb", false, [](auto, auto) { FAIL(); }, cb); },
         {Ok(M::Post, "me/sessions", MakeLogin(1, false))}, 0, 1, ""},
        {"attach: free social identity is linked through the profile", 1,
         [](auto& s, auto cb) { s.AttachFacebookAccessToken("fb", true, [](auto, auto) { FAIL(); }, cb); },
         {Fail<UserLoginResponse>(M::Post, "me/sessions", Errors::Sessions::SsoTokenHasNoAccount()),
          Ok(M::Put, "me/profile", std::make_shared<UserUpdateResponse>())},
         0, 1, "info"},
        {"attach: free Google identity takes the e-mail", 1,
         [](auto& s, auto cb) {
             s.AttachGooglePlayEmail("g", "a@b", SsoType::GoogleNew, [](auto, auto) { FAIL(); }, cb);
         },
         {Fail<UserLoginResponse>(M::Post, "me/sessions", Errors::Sessions::SsoTokenHasNoAccount()),
          Ok(M::Put, "me/profile", std::make_shared<UserUpdateResponse>())},
         0, 1, "info"},
        {"attach: free Game Center identity is linked", 2,
         [](auto& s, auto cb) {
             auto identity = std::make_shared<GameCenterAuthRequest>();
             identity->PlayerId = "G:1";
             s.AttachGameCenter(identity, [](auto, auto) { FAIL(); }, cb);
         },
         {Fail<UserLoginResponse>(M::Post, "me/sessions", Errors::Sessions::GameCenterPlayerIdHasNoAccount()),
          OkPlain(M::Post, "me/profile/gamecenter")},
         0, 2, "info"},
        {"picture removed", 2, [](auto& s, auto cb) { s.RemovePicture(cb); },
         {OkPlain(M::Delete, "me/picture")}, 0, 2, "info"},
        {"picture upload waits for the server's event", 2,
         [](auto& s, auto cb) { s.UpdatePicture({1, 2, 3}, cb); },
         {Ok(M::Put, "me/picture", std::make_shared<UserPicture>())}, 0, 2, ""},
        {"games-services code", 0,
         [](auto& s, auto cb) { s.Update(std::make_shared<GooglePlayGamesRequest>(), cb); },
         {OkPlain(M::Post, "me/googleplaygames")}, 0, 0, ""},
        {"automatic sign-in adopts what it is given", 0,
         [](auto& s, auto cb) { s.AutoLogin(MakeLogin(7, false), cb); }, {}, 0, 7, "in"},
        {"automatic sign-in replaces a user without signing out", 1,
         [](auto& s, auto cb) { s.AutoLogin(MakeLogin(7, false), cb); }, {}, 0, 7, "in"},
    };
    return cases;
}

TEST_F(UserServiceTest, EachOperationAndOutcome) {
    for (const auto& c : OperationCases()) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        if (c.StartUser) Users().Initialize(MakeUser(c.StartUser, c.StartUser == 1, "secret-of-" + std::to_string(c.StartUser)), nullptr);
        DiskBasedCache::Set(CacheKey::AppDataId(), std::make_shared<UserPicture>());  // another manager's entry
        int calls = 0;
        ErrorPtr error;
        c.Action(Users(), [&](const ErrorPtr& e) {
            ++calls;
            error = e;
        });
        Run(c.Script);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(error ? error->ErrorCode : 0, c.ErrorCode);
        const int userAfter = Users().User() ? Users().User()->Id : 0;
        EXPECT_EQ(userAfter, c.UserAfter);
        EXPECT_EQ(Users().IsLoggedIn(), c.UserAfter != 0);
        EXPECT_EQ(CachedUserId(), c.UserAfter);
        const auto header = NetworkService::SessionTokenHeader();
        if (c.UserAfter) EXPECT_EQ(header, "secret-of-" + std::to_string(c.UserAfter));
        else EXPECT_FALSE(header.has_value());
        EXPECT_EQ(Events(), c.EventsAfter);
        // Only a sign-out empties the rest of the cache.
        EXPECT_EQ(DiskBasedCache::Exists(CacheKey::AppDataId()), c.EventsAfter.find("out") == std::string::npos);
        EXPECT_FALSE(Users().StartedLogin());
    }
}

// The service unregistered while a request is in flight (a sign-out of the
// whole client, a test reset): the late reply, or a continuation the caller
// still holds, does nothing: no callback, no event, no request, and no touch
// of the gone service (a use-after-free under the sanitizers before).
TEST_F(UserServiceTest, RepliesAndContinuationsAfterTheServiceIsGoneDoNothing) {
    int calls = 0;
    auto start = [&](int startUser) {
        TearDown();
        SetUp();
        if (startUser) Users().Initialize(MakeUser(startUser, startUser == 1, "s"), nullptr);
        events.clear();
        calls = 0;
    };
    auto answerAfterTeardown = [&](const Scripted& reply) {
        ASSERT_EQ(queued.size(), 1u);
        auto request = queued.front();
        queued.pop_front();
        CommonServiceFactory::Unregister<UserService>();
        request->OnComplete(reply.Reply());
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Events(), "");
        EXPECT_TRUE(queued.empty());
    };
    for (const auto& c : OperationCases()) {
        if (c.Script.empty()) continue;
        SCOPED_TRACE(c.Name);
        start(c.StartUser);
        c.Action(Users(), [&](const ErrorPtr&) { ++calls; });
        answerAfterTeardown(c.Script.front());
    }
    {
        SCOPED_TRACE("session open");
        start(2);
        Users().Open(std::nullopt, std::nullopt, [&](const auto&, const ErrorPtr&) { ++calls; });
        auto reply = std::make_shared<OpenResponse>();
        reply->User = std::make_shared<UserDto>();
        answerAfterTeardown(Ok(HttpMethod::Post, "device/open", reply));
    }
    {
        SCOPED_TRACE("automatic sign-ins");
        start(0);
        Users().AttemptAutoLogin([&](const auto&, const ErrorPtr&) { ++calls; });
        answerAfterTeardown(Ok(HttpMethod::Get, "device/autologin", MakeLogin(7)));
        start(0);
        Users().AttemptMultipleAccountAutoLogin([&](const auto&, const ErrorPtr&) { ++calls; });
        answerAfterTeardown(Ok(HttpMethod::Get, "device/autologins", std::make_shared<AutoLoginResponse>()));
    }
    {
        SCOPED_TRACE("a password asked for, given after the teardown");
        start(0);
        std::function<void(const std::string&)> resume;
        Users().LoginOrCreate("a@b", [&](auto r) { resume = std::move(r); }, [&](const ErrorPtr&) { ++calls; });
        Run({Fail<UserLoginResponse>(HttpMethod::Post, "users", Errors::Users::EmailInUse())});
        ASSERT_TRUE(resume);
        CommonServiceFactory::Unregister<UserService>();
        resume("pw");
        EXPECT_TRUE(queued.empty());
        EXPECT_EQ(calls, 0);
    }
    {
        SCOPED_TRACE("an account switch decided after the teardown");
        start(1);
        std::function<void(bool)> decide;
        Users().AttachFacebookAccessToken(
            "fb", false, [&](auto, auto d) { decide = std::move(d); }, [&](const ErrorPtr&) { ++calls; });
        Run({Ok(HttpMethod::Post, "me/sessions", MakeLogin(7, false))});
        ASSERT_TRUE(decide);
        CommonServiceFactory::Unregister<UserService>();
        decide(true);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Events(), "");
    }
}

TEST_F(UserServiceTest, RequestBodiesCarryWhatTheOperationWasGiven) {
    Users().Create(nullptr);
    ASSERT_EQ(queued.size(), 1u);
    auto guest = std::dynamic_pointer_cast<const UserCreateRequest>(queued[0]->RequestRecord());
    ASSERT_TRUE(guest);
    EXPECT_TRUE(guest->AutoGenerateName);
    EXPECT_FALSE(guest->Name || guest->Email || guest->Password || guest->SsoToken || guest->SsoType ||
                 guest->GameCenterAuthRequest);
    EXPECT_EQ(queued[0]->Priority, NetworkRequestPriority::High);
    queued.clear();

    auto identity = std::make_shared<GameCenterAuthRequest>();
    identity->PlayerName = "Gamer";
    Users().Logout();
    Users().Create(identity, nullptr, "chosen");
    auto named = std::dynamic_pointer_cast<const UserCreateRequest>(queued[0]->RequestRecord());
    EXPECT_EQ(named->Name, "chosen");
    EXPECT_FALSE(named->AutoGenerateName);
    EXPECT_EQ(named->DisplayName, "Gamer");
    queued.clear();

    Users().Logout();
    Users().Initialize(MakeUser(2, false, "s"), nullptr);
    Users().Open(std::string("push"), std::nullopt, nullptr);
    EXPECT_EQ(queued[0]->Priority, NetworkRequestPriority::Alone);
    auto open = std::dynamic_pointer_cast<const OpenRequest>(queued[0]->RequestRecord());
    EXPECT_EQ(open->PushToken, "push");
    EXPECT_FALSE(open->FacebookAccessToken);
    queued.clear();

    Users().AttemptMultipleAccountAutoLogin([](auto, auto) {});
    EXPECT_EQ(queued[0]->MethodName, "me/sessions/autologin");
    EXPECT_EQ(queued[0]->Priority, NetworkRequestPriority::Alone);
}

TEST_F(UserServiceTest, GuardsAndMissingArgumentsThrowBeforeAnythingIsSent) {
    const std::string notSignedIn = "One must first authenticate before trying to take action on a user.";
    try {
        Users().RemovePicture(nullptr);
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.what(), notSignedIn);
    }
    using Calls = std::vector<std::pair<std::function<void()>, std::string>>;
    auto expectMissing = [](const Calls& calls) {
        for (const auto& [call, parameter] : calls) {
            try {
                call();
                ADD_FAILURE() << parameter;
            } catch (const ArgumentException& e) {
                EXPECT_EQ(e.ParamName(), parameter);
            }
        }
    };
    const Calls missing = {
        {[&] { Users().Login("", "pw", nullptr); }, "email"},
        {[&] { Users().Login("a@b", "", nullptr); }, "password"},
        {[&] { Users().Login(SsoType::Facebook, "", nullptr); }, "ssoToken"},
        {[&] { Users().Login(std::shared_ptr<GameCenterAuthRequest>(), nullptr); }, "gameCenterAuthRequest"},
        {[&] { Users().AttemptAutoLogin(nullptr); }, "callback"},
        {[&] { Users().AutoLogin(nullptr, nullptr); }, "userLoginResponse"},
        {[&] { Users().LoginOrCreate("a@b", nullptr, nullptr); }, "passwordCallBack"},
        // Tested in the order the operation lists them.
        {[&] { Users().LoginOrCreate("", nullptr, nullptr); }, "email"},
        {[&] { Users().Create("", "", nullptr); }, "email"},
    };
    expectMissing(missing);
    Users().Initialize(MakeUser(1, true, "s"), nullptr);
    const Calls signedIn = {
        {[&] { Users().AttachGooglePlay("", [](auto, auto) {}, [] {}, nullptr); }, "googleAccessToken"},
        {[&] { Users().AttachGooglePlay("g", nullptr, [] {}, nullptr); }, "userFoundCallback"},
        {[&] { Users().AttachGooglePlay("g", [](auto, auto) {}, nullptr, nullptr); }, "noAccountCallback"},
        {[&] { Users().AttachFacebookAccessToken("", false, [](auto, auto) {}, nullptr); }, "facebookAccessToken"},
        {[&] { Users().AttachGooglePlayEmail("g", "", SsoType::GoogleNew, [](auto, auto) {}, nullptr); }, "email"},
        {[&] { Users().AttachGooglePlayEmail("", "", SsoType::GoogleNew, nullptr, nullptr); }, "googleAccessToken"},
        {[&] { Users().UpdateEmail("", nullptr, nullptr); }, "email"},
    };
    expectMissing(signedIn);
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(events.empty());
}

// A refused sign-in must not leave StartedLogin set: later automatic
// sign-ins would all report aborted.
TEST_F(UserServiceTest, SignInWithAUserPresentThrowsAndLeavesNoPendingSignIn) {
    for (bool guest : {true, false}) {
        Users().Initialize(MakeUser(1, guest, "s"), nullptr);
        try {
            Users().Login("a@b", "pw", nullptr);
            FAIL();
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "You are attempting to authenticate and a user is already logged in");
        }
        EXPECT_THROW(Users().Create(nullptr), InvalidOperationException);
        EXPECT_FALSE(Users().StartedLogin());
        EXPECT_TRUE(queued.empty());
    }
    Users().Logout();
    ErrorPtr error = Errors::General::InternalServerError();
    Users().AttemptAutoLogin([&](auto, const ErrorPtr& e) { error = e; });
    Run({Ok(HttpMethod::Get, "me/sessions", MakeLogin(7))});
    EXPECT_EQ(error, nullptr);
}

TEST_F(UserServiceTest, APendingSignInMakesAutomaticSignInsReportAborted) {
    std::shared_ptr<UserLoginResponse> seen = MakeLogin(1);
    ErrorPtr autoError, multiError, adoptError;
    Users().AttemptAutoLogin([&](const auto& data, const ErrorPtr& e) {
        seen = data;
        autoError = e;
    });
    Users().AttemptMultipleAccountAutoLogin([&](auto, const ErrorPtr& e) { multiError = e; });
    Users().Create(nullptr);
    auto autoRequest = queued[0], multiRequest = queued[1];
    auto reply = std::make_shared<Response<UserLoginResponse>>();
    reply->Data = MakeLogin(9);
    autoRequest->OnComplete(reply);
    multiRequest->OnComplete(std::make_shared<Response<AutoLoginResponse>>());
    Users().AutoLogin(MakeLogin(9), [&](const ErrorPtr& e) { adoptError = e; });
    EXPECT_EQ(seen, nullptr);
    for (const auto& e : {autoError, multiError, adoptError}) {
        ASSERT_TRUE(e);
        EXPECT_EQ(e->ErrorCode, 19005);
    }
    EXPECT_FALSE(Users().IsLoggedIn());
    EXPECT_TRUE(events.empty());
}

TEST_F(UserServiceTest, AutomaticSignInHandsTheAccountOverWithoutAdoptingIt) {
    TestLogCapture log;
    std::shared_ptr<UserLoginResponse> seen;
    Users().AttemptAutoLogin([&](const auto& data, const ErrorPtr&) { seen = data; });
    Run({Ok(HttpMethod::Get, "me/sessions", MakeLogin(7))});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Id, 7);
    EXPECT_FALSE(Users().IsLoggedIn());
    EXPECT_FALSE(NetworkService::SessionTokenHeader());
    EXPECT_FALSE(log.AnyContains("secret-of-7"));
}

TEST_F(UserServiceTest, NonGuestSupplyingThePasswordOfATakenEmailIsRefused) {
    Users().Initialize(MakeUser(2, false, "s"), nullptr);
    std::function<void(const std::string&)> resume;
    Users().UpdateEmail("a@b", [&](auto next) { resume = next; }, nullptr);
    Run({Fail<UserUpdateResponse>(HttpMethod::Put, "me/profile", Errors::Users::EmailInUse())});
    ASSERT_TRUE(resume);
    try {
        resume("pw");
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "You are attempting to authenticate and a non guest user is already logged in");
    }
    EXPECT_EQ(Users().User()->Id, 2);
}

TEST_F(UserServiceTest, EmptyProfileChangeAnswersAtOnce) {
    Users().Initialize(MakeUser(2, false, "s"), nullptr);
    int calls = 0;
    Users().Update("", "", "", std::nullopt, std::nullopt, [&](const ErrorPtr& e) {
        ++calls;
        EXPECT_EQ(e, nullptr);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(queued.empty());
}

// A games-services identity that no account holds goes to the caller's
// no-account step only: no answer, no change of the signed-in player.
TEST_F(UserServiceTest, AnUnlinkedGamesIdentityCallsOnlyTheNoAccountStep) {
    Users().Initialize(MakeUser(2, false, "secret-of-2"), nullptr);
    int noAccount = 0, answers = 0;
    Users().AttachGooglePlay("g", [](auto, auto) { FAIL() << "no account was found"; }, [&] { ++noAccount; },
                             [&](const ErrorPtr&) { ++answers; });
    Run({Fail<UserLoginResponse>(HttpMethod::Post, "me/sessions", Errors::Sessions::SsoTokenHasNoAccount())});
    EXPECT_EQ(noAccount, 1);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Users().User()->Id, 2);
    EXPECT_EQ(Events(), "");
}

// A sign-in, creation or recovery answered as a success that holds no
// account: the player stays as they were and the caller hears -14.
TEST_F(UserServiceTest, ASuccessWithoutAnAccountAdoptsNothing) {
    struct Case {
        const char* What;
        int StartUser;  // 0 none, else a registered user of that id
        std::function<void(UserService&, UserService::ErrorCallback)> Action;
        Scripted Reply;
    };
    using M = HttpMethod;
    for (const Case& c : {
             Case{"creation", 0, [](auto& s, auto cb) { s.Create(cb); }, Ok<UserLoginResponse>(M::Post, "users", nullptr)},
             Case{"sign-in", 0, [](auto& s, auto cb) { s.Login("a@b", "pw", cb); },
                  Ok<UserLoginResponse>(M::Post, "me/sessions", nullptr)},
             Case{"recovery over a signed-in player", 2, [](auto& s, auto cb) { s.RecoverAccount("code", cb); },
                  Ok<UserLoginResponse>(M::Get, "account-recovery-info/code", nullptr)},
         }) {
        SCOPED_TRACE(c.What);
        TearDown();
        SetUp();
        if (c.StartUser) Users().Initialize(MakeUser(c.StartUser, false, "secret-of-2"), nullptr);
        int calls = 0;
        ErrorPtr error;
        c.Action(Users(), [&](const ErrorPtr& e) {
            ++calls;
            error = e;
        });
        Run({c.Reply});
        EXPECT_EQ(calls, 1);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->ErrorCode, -14);
        EXPECT_EQ(Users().User() ? Users().User()->Id : 0, c.StartUser);
        EXPECT_EQ(CachedUserId(), c.StartUser);
        EXPECT_EQ(Events(), "");
        EXPECT_FALSE(Users().StartedLogin());
    }
}

TEST_F(UserServiceTest, SocialTokenInAProfileChangeClearsTheGuestFlagAlways) {
    Users().Initialize(MakeUser(1, true, "s"), nullptr);
    auto request = std::make_shared<UserUpdateRequest>();
    request->FacebookAccessToken = "fb";
    Users().Update(request, nullptr);
    Run({Ok(HttpMethod::Put, "me/profile", std::make_shared<UserUpdateResponse>())});
    EXPECT_FALSE(Users().User()->IsGuest);
    EXPECT_FALSE(DiskBasedCache::Get<DeviceUserDto>(CacheKey::UserKey())->IsGuest);
    EXPECT_EQ(Events(), "info");
}

TEST_F(UserServiceTest, SessionOpenTakesThePictureAndReportsTheServersError) {
    Users().Initialize(MakeUser(2, false, "s"), nullptr);
    auto reply = std::make_shared<OpenResponse>();
    reply->User = std::make_shared<UserDto>();
    reply->User->Id = 2;
    std::shared_ptr<OpenResponse> seen;
    Users().Open(std::nullopt, std::nullopt, [&](const auto& data, const ErrorPtr&) { seen = data; });
    Run({Ok(HttpMethod::Post, "device/open", reply)});
    EXPECT_EQ(seen, reply);
    EXPECT_EQ(Users().User()->UserPicture, nullptr);  // the reply user has none
    EXPECT_EQ(Events(), "info,open");

    ErrorPtr error;
    Users().Open(std::nullopt, std::nullopt, [&](const auto& data, const ErrorPtr& e) {
        seen = data;
        error = e;
    });
    Run({Fail<OpenResponse>(HttpMethod::Post, "device/open", Errors::Sessions::SessionTokenInvalid())});
    EXPECT_EQ(seen, nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorCode, 4102);  // not hidden behind -14
    EXPECT_EQ(Events(), "info,open");

    // A success without data is the one failure reported as the serialization error.
    error = nullptr;
    Users().Open(std::nullopt, std::nullopt, [&](const auto&, const ErrorPtr& e) { error = e; });
    Run({Ok<OpenResponse>(HttpMethod::Post, "device/open", nullptr)});
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorCode, -14);
}

TEST_F(UserServiceTest, PictureEventReachesOnlyASignedInUser) {
    UserPictureUpdatedEvent changed;
    changed.Pictures = std::make_shared<UserPicture>();
    changed.Pictures->Large = "http://new";
    Users();  // constructed, listening
    DomainEvents::Raise(changed);
    EXPECT_TRUE(events.empty());
    Users().Initialize(MakeUser(2, false, "s"), nullptr);
    DomainEvents::Raise(changed);
    EXPECT_EQ(Users().User()->UserPicture->Large, "http://new");
    EXPECT_EQ(DiskBasedCache::Get<DeviceUserDto>(CacheKey::UserKey())->UserPicture->Large, "http://new");
    EXPECT_EQ(Events(), "info");
}

TEST_F(UserServiceTest, InitializeTakesTheGivenUserOrTheCachedOne) {
    Users().Initialize(MakeUser(3, false, "s3"), nullptr);
    EXPECT_EQ(CachedUserId(), 3);
    CommonServiceFactory::Unregister<UserService>();
    NetworkService::DefaultHeaders = nullptr;
    bool ready = false;
    Users().Initialize(nullptr, [&] { ready = true; });
    EXPECT_TRUE(ready);
    ASSERT_TRUE(Users().User());
    EXPECT_EQ(Users().User()->Id, 3);
    EXPECT_EQ(NetworkService::SessionTokenHeader(), "s3");

    Users().Logout();
    EXPECT_FALSE(Users().IsLoggedIn());
    EXPECT_EQ(CachedUserId(), 0);
    EXPECT_FALSE(NetworkService::SessionTokenHeader());
    EXPECT_EQ(Events(), "out");
}

TEST_F(UserServiceTest, ProfileFromTheServerIsMergedPieceByPiece) {
    Users().Initialize(MakeUser(2, false, "s"), nullptr);
    auto& user = *Users().User();
    UserDto update;
    update.Id = 2;
    update.UserPicture = std::make_shared<UserPicture>();
    update.UserPicture->Small = "(null)";
    update.UserPicture->Medium = "http://medium";
    update.DisplayName = "";
    UserExtensions::PersistUserChanges(user, update);
    EXPECT_EQ(user.UserPicture->Small, "http://pic/2");
    EXPECT_EQ(user.UserPicture->Medium, "http://medium");
    EXPECT_EQ(user.DisplayName, "User 2");
    EXPECT_EQ(DiskBasedCache::Get<DeviceUserDto>(CacheKey::UserKey())->UserPicture->Medium, "http://medium");

    TestLogCapture log;
    UserDto other;
    other.Id = 5;
    other.DisplayName = "Someone";
    UserExtensions::PersistUserChanges(user, other);
    EXPECT_EQ(user.DisplayName, "User 2");
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "Ignoring attempt to update user from a different user's Dto"));

    update.DisplayName = "Renamed";
    UserExtensions::PersistUserChanges(user, update);
    EXPECT_EQ(DiskBasedCache::Get<DeviceUserDto>(CacheKey::UserKey())->DisplayName, "Renamed");
    EXPECT_TRUE(events.empty());  // merging raises nothing
}

// ---- the account records ----

TEST(AccountRecords, DerivedFlags) {
    DeviceUserDto user;
    user.IsNameAutoGenerated = true;
    user.Name = "Player123";
    user.DisplayName = "Player123";
    EXPECT_FALSE(user.HasCustomName());
    user.DisplayName = "Ann";
    EXPECT_TRUE(user.HasCustomName());
    user.IsNameAutoGenerated = false;
    user.DisplayName = "Player123";
    EXPECT_TRUE(user.HasCustomName());

    EXPECT_FALSE(user.HasConnectedFacebook());
    user.SsoConnectionDate = std::make_shared<RecordModel::MapOf<SsoType, DateTime>>();
    (*user.SsoConnectionDate)[SsoType::GoogleNew] = DateTime::UnixEpoch();
    EXPECT_FALSE(user.HasConnectedFacebook());
    (*user.SsoConnectionDate)[SsoType::Facebook] = DateTime::UnixEpoch();
    EXPECT_TRUE(user.HasConnectedFacebook());
}

TEST(AccountRecords, TextFormsNeverShowSecrets) {
    DeviceUserDto user;
    user.Email = "a@b";
    user.Id = 12;
    user.DisplayName = "Ann";
    user.SecretKey = "SECRET-KEY";
    EXPECT_EQ(user.ToString(), "DeviceUser[Email=a@b, ShowAds=False, IsGuest=False, Id=12, DisplayName=Ann]");

    GameCenterAuthRequest identity;
    identity.PublicKeyUrl = "https://key";
    identity.PlayerId = "G:1";
    identity.BundleIdentifier = "app";
    identity.Timestamp = 42;
    identity.Signature = "SIGNATURE";
    identity.Salt = "SALT";
    identity.PlayerName = "Gamer";
    EXPECT_EQ(identity.ToString(), "pluginKeyUrl: https://key\nplayerId: G:1\nbundleIdentifier: app\ntimestamp: 42");

    UserCreateRequest create;
    create.Email = "a@b";
    create.Password = "PASSWORD";
    create.SsoToken = "TOKEN";
    create.SsoType = SsoType::Facebook;
    create.GameCenterAuthRequest = std::make_shared<GameCenterAuthRequest>(identity);
    const std::string text = create.ToString();
    for (const char* secret : {"PASSWORD", "TOKEN", "SIGNATURE", "SALT", "Gamer"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_NE(text.find("UserCreateRequest[Name="), std::string::npos);
}

}  // namespace
