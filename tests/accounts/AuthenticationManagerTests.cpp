// The session open on the engine's fake clock: every request is held until
// the test answers it, so the times of the opens, the retries and the reopen
// triggers can be read exactly.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "accounts/AuthenticationEvents.h"
#include "accounts/AuthenticationManager.h"
#include "accounts/DeviceTokens.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/serialization/Errors.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"

namespace {

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;
using Zidavo::Client::AppUpdateDesiredEvent;
using Zidavo::Client::AuthenticationManager;
using Zidavo::Client::IDeviceTokens;
using Zidavo::Client::PushTokenUpdatedEvent;

constexpr float Frame = 0.125f;  // exact in binary, so times add up exactly

// The platform's tokens as a test sets them.
class ScriptedTokens final : public IDeviceTokens {
public:
    std::string Push, Device, AdId;
    std::function<void(const std::string&)> Received;
    std::string PushToken() const override { return Push; }
    void SetPushToken(const std::string& token) override { Push = token; }
    std::string DeviceToken() const override { return Device; }
    std::string GooglePlayAdId() const override { return AdId; }
    Engine::Subscription OnPushTokenReceived(std::function<void(const std::string&)> handler) override {
        Received = std::move(handler);
        return Engine::Subscription([this] { Received = nullptr; });
    }
};

// Collects the lines of every logger.
class CapturedLog final : public ILoggerFactory, public ILogger {
public:
    std::shared_ptr<ILogger> GetLogger(std::string_view) override { return {shared_from_this_, this}; }
    bool IsEnabled(LogLevel) const override { return true; }
    void Log(LogLevel, std::string_view message) override {
        std::lock_guard lock(_lock);
        Lines.emplace_back(message);
    }
    int Count(const std::string& part) const {
        std::lock_guard lock(_lock);
        int n = 0;
        for (const auto& line : Lines) n += line.find(part) != std::string::npos;
        return n;
    }
    std::shared_ptr<void> shared_from_this_;
    std::vector<std::string> Lines;

private:
    mutable std::mutex _lock;
};

std::shared_ptr<DeviceUserDto> MakeUser(int id, bool firstLoginKnown = true) {
    auto user = std::make_shared<DeviceUserDto>();
    user->Id = id;
    user->Name = "user" + std::to_string(id);
    user->SecretKey = "secret-" + std::to_string(id);
    if (firstLoginKnown) user->FirstLoginDate = DateTime(630000000000000000LL, DateTimeKind::Utc);
    return user;
}

class AuthenticationManagerTest : public ::testing::Test {
protected:
    struct Sent {
        std::shared_ptr<NetworkRequest> Request;
        double Time = 0;
    };
    std::deque<Sent> sent;
    std::vector<double> openTimes;
    int featureRefreshes = 0;
    bool persistence = LocalStorage::IsFilePersistenceEnabled;
    std::shared_ptr<ScriptedTokens> tokens = std::make_shared<ScriptedTokens>();
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    std::shared_ptr<ILoggerFactory> oldFactory = LogManager::Instance().Factory();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    AuthenticationManager* auth = nullptr;

    void SetUp() override {
        log->shared_from_this_ = log;
        LogManager::Instance().SetFactory(log);
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Unregister<UserService>();
        auto queue = [this](std::shared_ptr<NetworkRequest> r) {
            const double now = world->GetTime().RealtimeSinceStartup();
            if (r->MethodName == "device/open") openTimes.push_back(now);
            sent.push_back({std::move(r), now});
        };
        UserService::SetRequestQueue(queue);
        AuthenticationManager::SetRequestQueue(queue);
        AuthenticationManager::SetFeatureRefresh([this] { ++featureRefreshes; });
        CommonServiceFactory::Register<IDeviceTokens>(tokens);
    }
    void TearDown() override {
        world.reset();
        CommonServiceFactory::Unregister<IDeviceTokens>();
        CommonServiceFactory::Unregister<UserService>();
        UserService::SetRequestQueue(nullptr);
        AuthenticationManager::SetRequestQueue(nullptr);
        AuthenticationManager::SetFeatureRefresh(nullptr);
        LocalCache::Flush();
        NetworkService::DefaultHeaders = nullptr;
        LocalStorage::IsFilePersistenceEnabled = persistence;
        LogManager::Instance().SetFactory(oldFactory);
        log->shared_from_this_.reset();
    }

    UserService& Users() { return UserService::Instance(); }

    void Start() {
        auth = &world->CreateObject("Singletons").AddComponent<AuthenticationManager>();
        world->Step(Frame);
    }
    void Step(double seconds) {
        for (double t = 0; t < seconds; t += Frame) world->Step(Frame);
    }
    int Pending(const std::string& path) const {
        int n = 0;
        for (const auto& s : sent) n += s.Request->MethodName == path;
        return n;
    }
    // Answers the oldest request to `path`; false when there is none.
    bool Answer(const std::string& path, ResponsePtr reply) {
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            if (it->Request->MethodName != path) continue;
            auto request = it->Request;
            sent.erase(it);
            request->OnComplete(std::move(reply));
            return true;
        }
        return false;
    }
    bool AcceptOpen(std::shared_ptr<OpenResponse> data = std::make_shared<OpenResponse>()) {
        auto r = std::make_shared<Response<OpenResponse>>();
        r->Data = std::move(data);
        return Answer("device/open", r);
    }
    bool FailOpen() {
        return Answer("device/open", Response<>::Failure<OpenResponse>(Errors::General::SerializationError()));
    }
    // Steps until an open is waiting (at most `seconds`).
    bool StepUntilOpenSent(double seconds = 60) {
        for (double t = 0; t <= seconds; t += Frame) {
            if (Pending("device/open")) return true;
            world->Step(Frame);
        }
        return Pending("device/open") > 0;
    }
    void SignInAndOpen(int id) {
        Users().SetUser(MakeUser(id));
        ASSERT_TRUE(StepUntilOpenSent());
        ASSERT_TRUE(AcceptOpen());
        world->Step(Frame);
        ASSERT_TRUE(auth->IsSessionOpen());
    }
};

TEST_F(AuthenticationManagerTest, NoUserNoOpenThenTheFrameAfterASignIn) {
    Start();
    Step(5);
    EXPECT_EQ(sent.size(), 0u);
    EXPECT_FALSE(auth->IsReadyToPlay());

    // Without a first sign-in date the profile is asked for, without waiting.
    Users().SetUser(MakeUser(7, false));
    world->Step(Frame);
    EXPECT_EQ(Pending("device/open"), 1);
    EXPECT_EQ(Pending("me/profile"), 1);
    EXPECT_FALSE(auth->IsReadyToPlay()) << "the login step is not complete";
    auth->SetHasCompletedLogin(true);
    EXPECT_TRUE(auth->IsReadyToPlay()) << "ready before the session opens";

    auto profile = std::make_shared<Response<UserGetResponse>>();
    profile->Data = std::make_shared<UserGetResponse>();
    profile->Data->FirstLoginDate = DateTime(630000000000000000LL, DateTimeKind::Utc);
    ASSERT_TRUE(Answer("me/profile", profile));
    EXPECT_EQ(Users().User()->FirstLoginDate, profile->Data->FirstLoginDate);

    // The reply's user is merged into the device user.
    auto opened = std::make_shared<OpenResponse>();
    opened->User = std::make_shared<UserDto>();
    opened->User->Id = 7;
    opened->User->DisplayName = "Seven";
    ASSERT_TRUE(AcceptOpen(opened));
    world->Step(Frame);
    EXPECT_TRUE(auth->IsSessionOpen());
    EXPECT_EQ(Users().User()->DisplayName, "Seven");
    EXPECT_EQ(featureRefreshes, 1);
    EXPECT_EQ(log->Count("secret-7"), 0);
}

TEST_F(AuthenticationManagerTest, AKnownFirstSignInDateAsksNoProfile) {
    Users().SetUser(MakeUser(3));
    Start();
    ASSERT_TRUE(StepUntilOpenSent(1));
    EXPECT_EQ(Pending("me/profile"), 0);
}

// A failed profile fetch leaves the first sign-in date unknown; the next
// session routine (here a return after 90 s) asks for it again, and once it
// is known a later routine asks nothing.
TEST_F(AuthenticationManagerTest, AFailedFirstSignInDateIsAskedAgainByTheNextOpen) {
    Start();
    Users().SetUser(MakeUser(5, false));
    ASSERT_TRUE(StepUntilOpenSent(1));
    ASSERT_TRUE(Answer("me/profile", Response<>::Failure<UserGetResponse>(Errors::General::SerializationError())));
    EXPECT_EQ(log->Count("Failed to get profile for FirstLoginDate: "), 1);
    EXPECT_FALSE(Users().User()->FirstLoginDate);
    ASSERT_TRUE(AcceptOpen());
    world->Step(Frame);
    ASSERT_TRUE(auth->IsSessionOpen());

    const auto returnAfter = [this](float seconds) {
        world->SetAppPaused(true);
        world->Step(seconds);
        world->SetAppPaused(false);
        return StepUntilOpenSent(1);
    };
    ASSERT_TRUE(returnAfter(90));
    EXPECT_EQ(Pending("me/profile"), 1) << "the reopen asks for the date again";
    auto profile = std::make_shared<Response<UserGetResponse>>();
    profile->Data = std::make_shared<UserGetResponse>();
    profile->Data->FirstLoginDate = DateTime(630000000000000000LL, DateTimeKind::Utc);
    ASSERT_TRUE(Answer("me/profile", profile));
    EXPECT_EQ(Users().User()->FirstLoginDate, profile->Data->FirstLoginDate);
    ASSERT_TRUE(AcceptOpen());
    world->Step(Frame);

    ASSERT_TRUE(returnAfter(90));
    EXPECT_EQ(Pending("me/profile"), 0) << "a known date is not asked for";
}

TEST_F(AuthenticationManagerTest, FailuresRetryHalfASecondApartThreeTimesThenBackOff) {
    Users().SetUser(MakeUser(5));
    Start();
    // Two failures, then the server accepts: three opens 0.5 s apart.
    for (int failure = 0; failure < 2; ++failure) {
        ASSERT_TRUE(StepUntilOpenSent());
        ASSERT_TRUE(FailOpen());
    }
    ASSERT_TRUE(StepUntilOpenSent());
    ASSERT_TRUE(AcceptOpen());
    world->Step(Frame);
    EXPECT_TRUE(auth->IsSessionOpen());
    ASSERT_EQ(openTimes.size(), 3u);
    // Each reply arrives at once; the retry starts on the frame after its wait.
    EXPECT_NEAR(openTimes[1] - openTimes[0], 0.5 + Frame, Frame);
    EXPECT_NEAR(openTimes[2] - openTimes[1], 0.5 + Frame, Frame);
    EXPECT_EQ(log->Count("Will try to open session again..."), 2);
    EXPECT_EQ(log->Count("Failed to open session: "), 2);
    EXPECT_EQ(featureRefreshes, 1) << "features once per routine, not once per attempt";

    // A fresh routine (a return after 90 s) that keeps failing backs off.
    openTimes.clear();
    world->SetAppPaused(true);
    Step(90);
    world->SetAppPaused(false);
    const double expected[] = {0.5, 0.5, 0.5, 1, 2, 4, 8, 16, 30, 30};
    for (std::size_t i = 0; i <= std::size(expected); ++i) {
        ASSERT_TRUE(StepUntilOpenSent()) << "open " << i;
        ASSERT_TRUE(FailOpen());
    }
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(openTimes[i + 1] - openTimes[i], expected[i] + Frame, Frame) << "retry " << i + 1;
    EXPECT_EQ(featureRefreshes, 2);
}

// The states a player can be shown, in order, as the session goes.
std::string Name(Zidavo::Client::SessionState state) {
    using Zidavo::Client::SessionState;
    switch (state) {
        case SessionState::SignedOut: return "signed-out";
        case SessionState::Opening: return "opening";
        case SessionState::Retrying: return "retrying";
        case SessionState::Open: return "open";
        case SessionState::Refused: return "refused";
    }
    return "?";
}

TEST_F(AuthenticationManagerTest, ARefusedTokenSignsThePlayerOutOnceInsteadOfRetrying) {
    std::vector<std::string> states;
    auto onState = DomainEvents::Subscribe<Zidavo::Client::SessionStateChangedEvent>(
        [&](const Zidavo::Client::SessionStateChangedEvent& e) {
            states.push_back(Name(e.State) + (e.Error ? "(" + std::to_string(e.Error->ErrorCode) + ")" : ""));
        });
    for (const ErrorPtr& refusal : {Errors::Sessions::SessionTokenInvalid(), Errors::Sessions::SessionTokenRequired()}) {
        SCOPED_TRACE(refusal->ErrorCode);
        states.clear();
        log->Lines.clear();
        Users().SetUser(MakeUser(5));
        if (!auth) Start();
        auth->SetHasCompletedLogin(true);
        // An ordinary failure is retried; then the server no longer knows the token.
        ASSERT_TRUE(StepUntilOpenSent());
        ASSERT_TRUE(FailOpen());
        ASSERT_TRUE(StepUntilOpenSent());
        ASSERT_TRUE(Answer("device/open", Response<>::Failure<OpenResponse>(refusal)));
        world->Step(Frame);
        EXPECT_FALSE(Users().IsLoggedIn()) << "signed out to sign in again";
        EXPECT_FALSE(auth->HasCompletedLogin());
        EXPECT_EQ(auth->State(), Zidavo::Client::SessionState::Refused);
        ASSERT_NE(auth->LastError(), nullptr);
        EXPECT_EQ(auth->LastError()->ErrorCode, refusal->ErrorCode);
        // Nothing more is sent, however long the player takes.
        Step(120);
        EXPECT_EQ(Pending("device/open"), 0);
        EXPECT_EQ(log->Count("refused the session token"), 1);
        EXPECT_EQ(log->Count("Will try to open session again"), 1);
        const std::string code = std::to_string(refusal->ErrorCode);
        EXPECT_EQ(states, (std::vector<std::string>{"opening", "retrying(-14)", "refused(" + code + ")"}));

        // The next sign-in opens a session of its own.
        Users().SetUser(MakeUser(6));
        ASSERT_TRUE(StepUntilOpenSent(1));
        ASSERT_TRUE(AcceptOpen());
        world->Step(Frame);
        EXPECT_TRUE(auth->IsSessionOpen());
        EXPECT_EQ(auth->State(), Zidavo::Client::SessionState::Open);
        EXPECT_EQ(states.back(), "open");
        // Signed out again for the next case: the routine waits for a user.
        Users().Logout();
        world->Step(Frame);
        EXPECT_EQ(auth->State(), Zidavo::Client::SessionState::SignedOut);
    }
}

TEST_F(AuthenticationManagerTest, ARefusalOfASwitchedAccountsOpenSignsNobodyOut) {
    Users().SetUser(MakeUser(5));
    Start();
    ASSERT_TRUE(StepUntilOpenSent());
    // Another account signs in while the first one's open is on its way.
    Users().SetUser(MakeUser(6));
    ASSERT_TRUE(Answer("device/open", Response<>::Failure<OpenResponse>(Errors::Sessions::SessionTokenInvalid())));
    world->Step(Frame);
    EXPECT_TRUE(Users().IsLoggedIn());
    EXPECT_EQ(Users().User()->Id, 6);
    EXPECT_NE(auth->State(), Zidavo::Client::SessionState::Refused);
    ASSERT_TRUE(StepUntilOpenSent());
    ASSERT_TRUE(AcceptOpen());
    world->Step(Frame);
    EXPECT_TRUE(auth->IsSessionOpen());
}

TEST_F(AuthenticationManagerTest, AReturnAfterNinetySecondsReopens) {
    struct Case {
        double Away;
        bool Reopens;
    };
    for (const Case c : {Case{89, false}, Case{90, true}}) {
        SCOPED_TRACE(c.Away);
        world = std::make_unique<Engine::World>();
        CommonServiceFactory::Unregister<UserService>();
        sent.clear();
        Start();
        SignInAndOpen(1);
        world->SetAppPaused(true);
        // One step of the whole time away: the clock reads it exactly.
        world->Step(static_cast<float>(c.Away));
        world->SetAppPaused(false);
        world->Step(Frame);
        EXPECT_EQ(auth->IsSessionOpen(), !c.Reopens);
        EXPECT_EQ(Pending("device/open"), c.Reopens ? 1 : 0);
    }
}

TEST_F(AuthenticationManagerTest, OnlyANewPushTokenReopensAndIsStored) {
    world->GetPrefs().SetString(AuthenticationManager::PushTokenPrefsKey, "stored");
    Start();
    SignInAndOpen(1);
    // The stored token and an empty one change nothing.
    for (const char* same : {"stored", ""}) {
        tokens->Push = same;
        tokens->Received(same);
        PushTokenUpdatedEvent event;
        event.PushToken = same;
        DomainEvents::Raise(event);
        world->Step(Frame);
        EXPECT_TRUE(auth->IsSessionOpen()) << '"' << same << '"';
    }
    EXPECT_EQ(Pending("device/open"), 0);

    // A new token from the push event: one reopen, carrying it.
    PushTokenUpdatedEvent fresh;
    fresh.PushToken = "fresh";
    DomainEvents::Raise(fresh);
    world->Step(Frame);
    EXPECT_EQ(Pending("device/open"), 1);
    EXPECT_EQ(world->GetPrefs().GetString(AuthenticationManager::PushTokenPrefsKey), "fresh");
    ASSERT_TRUE(AcceptOpen());
    world->Step(Frame);

    // A token the platform delivers later is picked up by the 30 s check too.
    tokens->Push = "later";
    Step(31);
    EXPECT_EQ(Pending("device/open"), 1);
    EXPECT_EQ(world->GetPrefs().GetString(AuthenticationManager::PushTokenPrefsKey), "later");
}

TEST_F(AuthenticationManagerTest, EverySignInOfAnotherAccountGetsItsOwnSession) {
    Start();
    auth->SetHasCompletedLogin(true);
    SignInAndOpen(1);
    EXPECT_TRUE(auth->IsReadyToPlay());

    // The same account signing in again, no push token: the session stays.
    auto again = std::make_shared<UserLoginResponse>();
    again->Id = 1;
    again->SecretKey = "secret-1b";
    Users().Logout();
    EXPECT_FALSE(auth->IsReadyToPlay()) << "readiness falls on sign-out";
    Users().AutoLogin(again, nullptr);
    ASSERT_TRUE(StepUntilOpenSent(1)) << "after a sign-out the next sign-in opens a session";
    ASSERT_TRUE(AcceptOpen());
    world->Step(Frame);
    EXPECT_TRUE(auth->IsReadyToPlay());

    // Another account signs in while the session is open and no push token
    // is known: it gets a session of its own.
    UserLoggedInEvent signedIn;
    Users().SetUser(MakeUser(2));
    signedIn.User = Users().User();
    DomainEvents::Raise(signedIn);
    world->Step(Frame);
    EXPECT_FALSE(auth->IsSessionOpen());
    EXPECT_EQ(Pending("device/open"), 1);
    EXPECT_EQ(NetworkService::SessionTokenHeader(), "secret-2");

    // The same account's sign-in event while open: nothing.
    ASSERT_TRUE(AcceptOpen());
    world->Step(Frame);
    DomainEvents::Raise(signedIn);
    world->Step(Frame);
    EXPECT_TRUE(auth->IsSessionOpen());
}

TEST_F(AuthenticationManagerTest, AnUpdateNoticeCountsAsOpenAndMergesNothing) {
    std::vector<std::shared_ptr<const ClientUpdate>> updates;
    auto watch = DomainEvents::Subscribe<AppUpdateDesiredEvent>(
        [&](const AppUpdateDesiredEvent& e) { updates.push_back(e.UpdateData); });
    Users().SetUser(MakeUser(4));
    Start();
    ASSERT_TRUE(StepUntilOpenSent());
    auto reply = std::make_shared<OpenResponse>();
    reply->ClientUpdate = std::make_shared<ClientUpdate>();
    reply->User = std::make_shared<UserDto>();
    reply->User->Id = 4;
    reply->User->DisplayName = "Changed";
    ASSERT_TRUE(AcceptOpen(reply));
    world->Step(Frame);
    EXPECT_TRUE(auth->IsSessionOpen());
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], reply->ClientUpdate);
    EXPECT_NE(Users().User()->DisplayName, "Changed");
}

TEST_F(AuthenticationManagerTest, TheAdvertisingIdIsTrackedUntilStoredOnce) {
    Start();
    SignInAndOpen(1);
    tokens->AdId = "ad-1";
    world->Step(Frame);
    EXPECT_TRUE(auth->IsSessionOpen()) << "waits for the device token as well";
    tokens->Device = "device-1";
    world->Step(Frame);
    EXPECT_EQ(world->GetPrefs().GetString(AuthenticationManager::GoogleAdIdPrefsKey), "ad-1");
    EXPECT_EQ(Pending("device/open"), 1) << "the server hears of the id";

    // A later start with the stored id does not track it again.
    world = std::make_unique<Engine::World>();
    world->GetPrefs().SetString(AuthenticationManager::GoogleAdIdPrefsKey, "ad-1");
    sent.clear();
    tokens->AdId.clear();
    tokens->Device.clear();
    CommonServiceFactory::Unregister<UserService>();
    Start();
    SignInAndOpen(1);
    tokens->AdId = "ad-2";
    tokens->Device = "device-2";
    Step(1);
    EXPECT_TRUE(auth->IsSessionOpen());
    EXPECT_EQ(world->GetPrefs().GetString(AuthenticationManager::GoogleAdIdPrefsKey), "ad-1");
}

TEST_F(AuthenticationManagerTest, TheGuestFlagIsAPreferenceOfOneOrZero) {
    EXPECT_FALSE(AuthenticationManager::IsLoggedInAsGuest());
    AuthenticationManager::SetGuestLogin(true);
    EXPECT_EQ(world->GetPrefs().GetInt(AuthenticationManager::GuestLoginPrefsKey), 1);
    EXPECT_TRUE(AuthenticationManager::IsLoggedInAsGuest());
    AuthenticationManager::SetGuestLogin(false);
    EXPECT_EQ(world->GetPrefs().GetInt(AuthenticationManager::GuestLoginPrefsKey), 0);
    EXPECT_FALSE(AuthenticationManager::IsLoggedInAsGuest());
}

}  // namespace
