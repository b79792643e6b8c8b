// The assembled client against the account fake on the loopback server, with
// the requests it sends recorded: a fresh install signs in as a guest and the
// start-up authentication opens its session; a cold start with the same data
// folder takes the cached user (no new account) and opens with its secret; a
// sign-out drops the session header. Developer impersonation makes the
// initial user only from an owner-only settings file.
#include <gtest/gtest.h>

#include "accounts/screens/AuthenticationSwapper.h"

#include "services/net/NetworkService.h"
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "accounts/AuthenticationManager.h"
#include "accounts/DeveloperImpersonation.h"
#include "accounts/DeviceTokens.h"
#include "accounts/GoogleSignIn.h"
#include "app/GoogleGamesServicesLink.h"
#include "app/WakeUpClient.h"
#include "core/config/AppConfig.h"
#include "core/config/ServerUrls.h"
#include "core/events/DomainEvents.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/user/AccountRecords.h"
#include "services/DeviceInfo.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "tests/services/TestLogCapture.h"
#include "devserver/AccountServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/PushStandIn.h"
#include "platform/talvion/TalvionPlatform.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

namespace fs = std::filesystem;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::AuthenticationManager;

// One start of the assembled client on a data folder of the test's.
class StartedClient {
public:
    explicit StartedClient(const fs::path& data) : world(Options(data)) {
        DiceTests::ResetClientState();
        Zidavo::Client::StartClient(world);
        EXPECT_TRUE(Zidavo::Client::StepUntilAwake(world));
    }
    ~StartedClient() {
        // As a process that ends: the files stay. (The services library's
        // shut-down signs out, which empties the disk cache.)
        Duvevoze::Client::Services::LocalStorage::WaitForAllPendingWrites();
        CommonServiceFactory::Unregister<UserService>();
        DiceTests::ResetClientState();
        world.Shutdown();
    }
    // Steps frames in real time (the loopback server answers on its own
    // thread) until `done`, for at most 30 s.
    bool Pump(const std::function<bool()>& done) {
        if (DiceTests::PumpInRealTime(world, done)) return true;
        for (const auto& line : world.GetConsole().Lines()) ADD_FAILURE() << line.text;
        return false;
    }
    AuthenticationManager& Auth() { return CommonServiceFactory::GetService<AuthenticationManager>(); }
    bool LogsContain(const std::string& text) { return DiceTests::ConsoleHolds(world, text); }

    Engine::World world;

private:
    static Engine::WorldOptions Options(const fs::path& data) {
        Engine::WorldOptions options = DiceTests::QuietWorld();
        options.persistentDataPath = data;
        options.temporaryCachePath = data / "cache";
        return options;
    }
};

class OnlineAccountsTest : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    Dice::Testing::AccountServerFake accounts{server};
    Dice::Testing::ScratchFolder data;
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> oldFactory = Duvevoze::Common::LogManager::Instance().Factory();

    void SetUp() override {
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun(server.BaseUrl());
        Duvevoze::Common::LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
    }
    void TearDown() override {
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun("");
        // None before: the engine logger stays, as the start-up (once per
        // process) would have installed it for the tests after this one.
        if (oldFactory) Duvevoze::Common::LogManager::Instance().SetFactory(oldFactory);
        // The server's thread ends before the members its handlers read go.
        server.Stop();
    }
};

TEST_F(OnlineAccountsTest, AGuestIsKeptAcrossAColdStartAndSignsOutCleanly) {
    TestLogCapture servicesLog;
    std::string secret;
    {
        StartedClient client(data.Path());
        // The install id is read (and published with the device information).
        ASSERT_TRUE(client.Pump([] { return Duvevoze::Client::Services::DeviceInfo::Instance() != nullptr; }));
        auto& users = UserService::Instance();
        EXPECT_FALSE(users.IsLoggedIn());
        for (int frame = 0; frame < 30; ++frame) client.world.Step(1.0f / 60.0f);
        EXPECT_TRUE(server.RequestsTo("device/open").empty());

        bool created = false;
        users.Create([&](const auto& error) {
            EXPECT_EQ(error, nullptr);
            created = true;
        });
        ASSERT_TRUE(client.Pump([&] { return created && client.Auth().IsSessionOpen(); }));
        secret = users.User()->SecretKey.value_or("");
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(server.RequestsTo("users").at(0).Header(NetworkService::SessionTokenHeaderKey), std::nullopt);
        EXPECT_EQ(server.RequestsTo("device/open").back().Header(NetworkService::SessionTokenHeaderKey), secret);
        EXPECT_FALSE(client.LogsContain(secret));
    }
    const fs::path cacheFolder = data.Path() / "DiskBasedCacheDirectory";
    EXPECT_EQ(fs::status(cacheFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const auto& file : fs::directory_iterator(cacheFolder))
        EXPECT_EQ(file.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << file.path();

    const std::size_t opensBefore = server.RequestsTo("device/open").size();
    {
        StartedClient client(data.Path());
        ASSERT_TRUE(client.Pump([&] { return UserService::Instance().IsLoggedIn(); }));
        ASSERT_TRUE(client.Pump([&] { return client.Auth().IsSessionOpen(); }));
        EXPECT_EQ(server.RequestsTo("users").size(), 1u) << "the cached user, no new account";
        EXPECT_EQ(UserService::Instance().User()->SecretKey, secret);
        EXPECT_EQ(server.RequestsTo("device/open").size(), opensBefore + 1);
        EXPECT_EQ(server.RequestsTo("device/open").back().Header(NetworkService::SessionTokenHeaderKey), secret);

        // Signed out: the next request carries no session header.
        UserService::Instance().Logout();
        EXPECT_FALSE(client.Auth().IsReadyToPlay());
        bool answered = false;
        UserService::Instance().AttemptAutoLogin([&](const auto&, const auto&) { answered = true; });
        ASSERT_TRUE(client.Pump([&] { return answered; }));
        EXPECT_EQ(server.RequestsTo("me/sessions").back().Header(NetworkService::SessionTokenHeaderKey), std::nullopt);
        EXPECT_FALSE(client.LogsContain(secret));
    }
    EXPECT_FALSE(servicesLog.AnyContains(secret));
}

// The push token: this host's push registration hands the platform object the
// token of the user's push channel at the sign-in, as native code would, and
// the session's opening gives it to the account's device tokens on the server.
// A cold start opens once with the stored token: the same one comes again.
TEST_F(OnlineAccountsTest, ThePushTokenIsSetAtTheSignInAndSentWithTheSessionOpening) {
    using Duvevoze::Common::OpenRequest;
    std::string token;
    {
        StartedClient client(data.Path());
        Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(platform->PushToken(), "");
        std::vector<std::string> received;
        platform->OnPushTokenReceived.Add([&](const std::string& t) { received.push_back(t); });
        bool created = false;
        UserService::Instance().Create([&](const auto&) { created = true; });
        ASSERT_TRUE(client.Pump([&] { return created && client.Auth().IsSessionOpen(); }));
        // The address the developer server's pushes reach this user by.
        token = Dice::Testing::PushStandIn::ChannelOf(UserService::Instance().User()->Id);
        EXPECT_EQ(platform->PushToken(), token);
        EXPECT_EQ(received, std::vector<std::string>{token});
        EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::IDeviceTokens>().PushToken(), token);
        const auto opens = server.RequestsTo("device/open");
        ASSERT_EQ(opens.size(), 1u) << "the first opening already carries the token";
        const auto open = Dice::Testing::DecodeBody<OpenRequest>(opens[0]);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->PushToken.value_or(""), token);
        EXPECT_TRUE(client.LogsContain("TalvionPlatform received a native push token"));
    }
    {
        StartedClient client(data.Path());
        ASSERT_TRUE(client.Pump([&] { return UserService::Instance().IsLoggedIn() && client.Auth().IsSessionOpen(); }));
        for (int frame = 0; frame < 30; ++frame) client.world.Step(1.0f / 60.0f);
        const auto opens = server.RequestsTo("device/open");
        ASSERT_EQ(opens.size(), 2u);
        const auto open = Dice::Testing::DecodeBody<OpenRequest>(opens[1]);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->PushToken.value_or(""), token);
        EXPECT_EQ(Talvion::TalvionPlatform::Existing()->PushToken(), token);
    }
}

TEST_F(OnlineAccountsTest, ARecoveryLinkAsksForTheFirstCodeOfItsQuery) {
    StartedClient client(data.Path());
    auto& users = UserService::Instance();
    bool created = false;
    users.Create([&](const auto& error) {
        EXPECT_EQ(error, nullptr);
        created = true;
    });
    ASSERT_TRUE(client.Pump([&] { return created && client.Auth().IsSessionOpen(); }));
    accounts.AddRecoveryCode("first", users.User()->Id);

    // As another app opens it: the query as it came, a code given twice.
    Zidavo::Client::DeepLinkRequestedEvent link;
    link.Uri = "game://account/recover?s=first&s=second";
    link.Host = "account";
    link.AbsolutePath = "/recover";
    link.Query = "?s=first&s=second";
    link.Origin = Zidavo::Client::DeepLinkOrigin::External;
    Duvevoze::Client::Services::DomainEvents::Raise(link);
    ASSERT_TRUE(client.Pump([&] { return !server.RequestsTo("account-recovery-info/first").empty(); }));
    EXPECT_TRUE(server.RequestsTo("account-recovery-info/second").empty());
}

TEST_F(OnlineAccountsTest, ImpersonationComesOnlyFromAnOwnerOnlySettingsFile) {
    const fs::path settings = data.Path() / Zidavo::Client::DeveloperImpersonation::FileName;
    struct Case {
        fs::perms Mode;
        bool Used;
    };
    for (const Case c : {Case{fs::perms::owner_read | fs::perms::owner_write, true},
                         Case{fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read, false}}) {
        SCOPED_TRACE(c.Used);
        std::ofstream(settings) << R"({"ImpersonateSessionToken": "dev-secret-1", "ImpersonateUserId": 77})";
        fs::permissions(settings, c.Mode);
        // The given user is taken at once, before any read of the cache.
        StartedClient client(data.Path());
        auto& users = UserService::Instance();
        EXPECT_EQ(users.IsLoggedIn(), c.Used);
        if (c.Used) {
            EXPECT_EQ(users.User()->Id, 77);
            EXPECT_EQ(NetworkService::SessionTokenHeader(), "dev-secret-1");
        } else {
            EXPECT_TRUE(client.LogsContain("Impersonation ignored: DeveloperSettings.json may be read by others"));
        }
        EXPECT_FALSE(client.LogsContain("dev-secret-1"));
        users.Logout();
    }
}

TEST_F(OnlineAccountsTest, TheClientHasItsAccountPartsInstalled) {
    StartedClient client(data.Path());
    client.world.Step(1.0f / 60.0f);
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<AuthenticationManager>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDeviceTokens>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::GoogleAuthManager>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::GooglePlayGamesConnection>());
    // The recovery links' listener is a registered singleton of the start-up.
    EXPECT_NE(client.world.FindObjectOfType<Zidavo::Client::AuthenticationSwapper>(true), nullptr);
    // No advertising id on this host (the platform's "none"); and every Google call fails as a failed sign-in.
    EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::IDeviceTokens>().GooglePlayAdId(), "");
    int answers = 0;
    EXPECT_THROW(CommonServiceFactory::GetService<Zidavo::Client::GoogleAuthManager>().Connect(
                     [&](auto, auto) { ++answers; }),
                 Engine::NativeBridgeError);
    std::vector<std::optional<std::string>> codes;
    CommonServiceFactory::GetService<Zidavo::Client::GooglePlayGamesConnection>().Connect(
        [&](auto code) { codes.push_back(code); });
    EXPECT_EQ(codes, (std::vector<std::optional<std::string>>{std::nullopt}));
}

// After a Google sign-in the games services connect and their code goes to
// the account's server with the session's token. A code that comes before
// any account waits for the sign-in; a failed Google sign-in connects
// nothing; no code, or one the server refuses, links nothing. The code is
// never logged.
TEST_F(OnlineAccountsTest, AGoogleSignInSendsTheGamesServicesCodeToTheAccount) {
    using Duvevoze::Common::GooglePlayGamesRequest;
    using Zidavo::Client::GoogleAuthManager;
    using Zidavo::Client::GoogleGamesServicesLink;
    using Zidavo::Client::GooglePlayGamesConnection;
    using State = GoogleGamesServicesLink::State;
    StartedClient client(data.Path());
    client.world.Step(1.0f / 60.0f);
    Engine::NativeBridge& bridge = client.world.GetNativeBridge();
    bridge.Answer(GooglePlayGamesConnection::AuthenticatorClass, "build", Engine::Value());
    bridge.Answer(GooglePlayGamesConnection::AuthenticatorClass, "connect", Engine::Value());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<GoogleGamesServicesLink>());
    auto& link = CommonServiceFactory::GetService<GoogleGamesServicesLink>();
    auto& google = CommonServiceFactory::GetService<GoogleAuthManager>();
    const auto connected = [&](const std::string& code) {
        bridge.Answer(GooglePlayGamesConnection::AuthenticatorClass, "getAuthCode", Engine::Value(code));
        bridge.SendMessage(GooglePlayGamesConnection::ObjectName, "OnGooglePlayGamesConnected", "");
    };
    const auto sentCodes = [&] {
        std::vector<std::string> codes;
        for (const auto& request : server.RequestsTo("me/googleplaygames")) {
            const auto body = Dice::Testing::DecodeBody<GooglePlayGamesRequest>(request);
            codes.push_back(body ? body->AuthCode.value_or("") : "?");
        }
        return codes;
    };

    // Signed in with Google before any account: the code waits for one.
    google.HandleGoogleAuthSucceeded("g@dice.test,token");
    EXPECT_EQ(link.GetState(), State::Connecting);
    connected("code-one");
    EXPECT_EQ(link.GetState(), State::WaitingForAccount);
    bool created = false;
    UserService::Instance().Create([&](const auto&) { created = true; });
    ASSERT_TRUE(client.Pump([&] { return created && link.GetState() == State::Linked; }));
    EXPECT_EQ(sentCodes(), std::vector<std::string>{"code-one"});
    EXPECT_EQ(server.RequestsTo("me/googleplaygames").at(0).Header(NetworkService::SessionTokenHeaderKey),
              UserService::Instance().User()->SecretKey);

    // A failed Google sign-in starts no connection.
    const int changes = link.Changes();
    google.HandleGoogleAuthFailed("no network");
    EXPECT_EQ(link.Changes(), changes);

    struct Case {
        const char* code;
        bool refused;
        std::size_t sent;  // codes sent by then
    } cases[] = {{"", false, 1}, {"code-two", true, 2}, {"code-three", false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.refused) accounts.FailNext("me/googleplaygames", 2016);
        google.HandleGoogleAuthSucceeded("g@dice.test,token");
        EXPECT_EQ(link.GetState(), State::Connecting);
        connected(c.code);
        const State ending = *c.code && !c.refused ? State::Linked : State::Failed;
        ASSERT_TRUE(client.Pump([&] { return link.GetState() == ending; }));
        EXPECT_EQ(sentCodes().size(), c.sent);
        if (ending == State::Failed) EXPECT_FALSE(link.Failure().empty());
    }
    for (const char* code : {"code-one", "code-two", "code-three"}) EXPECT_FALSE(client.LogsContain(code)) << code;

    // Signed out, a code waits for an account; a failed Google sign-in then
    // drops it, and the next account to sign in gets nothing.
    UserService::Instance().Logout();
    google.HandleGoogleAuthSucceeded("g@dice.test,token");
    connected("code-four");
    EXPECT_EQ(link.GetState(), State::WaitingForAccount);
    google.HandleGoogleAuthCancelled("");
    bool again = false;
    UserService::Instance().Create([&](const auto&) { again = true; });
    ASSERT_TRUE(client.Pump([&] { return again && client.Auth().IsSessionOpen(); }));
    EXPECT_EQ(sentCodes().size(), 3u);
}

}  // namespace
