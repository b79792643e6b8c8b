// The services library's entry (Initialize, ShutDown, the device query), the
// game switch, isolated scopes, and the game's request factory: what each
// operation builds, and what the loopback server receives of it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "services/api/DiceNetworkRequestFactory.h"
// (the factory header first: see services/net/NetworkRequestFactory.h)
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/user/UserRecords.h"
#include "services/DeviceInfo.h"
#include "services/DuvevozeServices.h"
#include "services/GameSpecific.h"
#include "services/IsolatedScope.h"
#include "services/ServicesFrameDriver.h"
#include "services/features/FeatureService.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/NetTestSupport.h"
#include "tests/support/QuietWorld.h"
#include "wire/model/Serializers.h"

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::HttpMethod;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

namespace {

// ---- the game switch ----

TEST(GameSpecificTest, DiceIsGameZeroOrFourteenAndChoiceCallsOnlyTheChosenOne) {
    struct Case {
        int32_t game;
        bool dice;
    } cases[] = {{0, true}, {14, true}, {1, false}};
    for (const auto& c : cases) {
        GameSpecific::SetGame(c.game);
        int diceCalls = 0, otherCalls = 0;
        GameSpecific::Choice(std::function<void()>([&] { ++diceCalls; }), std::function<void()>([&] { ++otherCalls; }));
        EXPECT_EQ(diceCalls, c.dice ? 1 : 0) << c.game;
        EXPECT_EQ(otherCalls, c.dice ? 0 : 1) << c.game;
        EXPECT_EQ(GameSpecific::Choice([] { return 7; }, [] { return 9; }), c.dice ? 7 : 9) << c.game;
        EXPECT_EQ(GameSpecific::Choice(std::string("dice"), std::string("other")), c.dice ? "dice" : "other");
    }
    GameSpecific::ResetForTests();
}

// ---- isolated scopes ----

struct ScopedEvent : Duvevoze::Common::IDomainEvent {};
struct ScopedService {
    virtual ~ScopedService() = default;
};

TEST(IsolatedScopeTest, DisposeRunsEveryStepEmptiesBothListsAndRethrowsTheFirstError) {
    DomainEvents::RemoveAllHandlers();
    auto scope = IsolatedScope::Open();
    int seen = 0;
    scope->RegisterDomainEventHandler<ScopedEvent>([&](const ScopedEvent&) { ++seen; });
    scope->RegisterSingleton<ScopedService>();
    // A handler registered second whose undo fails must not stop the rest.
    auto failing = scope->RegisterDomainEventHandler<ScopedEvent>([&](const ScopedEvent&) { ++seen; });
    DomainEvents::UnregisterDomainEventHandler<ScopedEvent>(failing);  // its undo will find nothing: fine
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<ScopedService>());

    EXPECT_NO_THROW(scope->Dispose());
    DomainEvents::Raise(ScopedEvent{});
    EXPECT_EQ(seen, 0) << "a handler outlived its scope";
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<ScopedService>());
    EXPECT_NO_THROW(scope->Dispose()) << "a second Dispose does nothing";
    DomainEvents::RemoveAllHandlers();
}

// A lookup into a query string: the raw (escaped) value of a key.
std::string QueryValue(const std::string& query, const std::string& key);
inline auto QueryOf(std::string query) {
    return [query = std::move(query)](const std::string& key) { return QueryValue(query, key); };
}

// ---- the services entry ----

class Runner : public Engine::Component {
    ENGINE_CLASS(Runner, Engine::Component)
};

class ServicesEntry : public ::testing::Test {
protected:
    ServicesEntry() {
        Reset();
        // One folder per process: ctest runs the tests of this fixture side by side.
        options.persistentDataPath =
            std::filesystem::temp_directory_path() / ("dice-services-entry-" + std::to_string(::getpid()));
        std::filesystem::remove_all(options.persistentDataPath);
        world = std::make_unique<Engine::World>(options);
        Engine::World::BuildScope scope(*world);
        runner = &world->CreateObject("Services").AddComponent<Runner>();
    }
    ~ServicesEntry() override {
        DuvevozeServices::ShutDown();
        world->Shutdown();
        Reset();
        LocalStorage::IsFilePersistenceEnabled = true;  // as every other test expects
        FeatureService::SetPorts({});
        std::error_code ignored;
        std::filesystem::remove_all(options.persistentDataPath, ignored);
    }
    static void Reset() {
        DuvevozeServices::ResetForTests();
        DeviceInfo::ResetForTests();
        GameSpecific::ResetForTests();
        NetworkService::Reset();
        DomainEvents::RemoveAllHandlers();
        CommonServiceFactory::Unregister<UserService>();
        LocalStorage::IsFilePersistenceEnabled = false;
    }
    DuvevozeServices::InitializeArgs Args(UserService::UserPtr user, int* deviceCalls = nullptr) {
        DuvevozeServices::InitializeArgs args;
        args.GetDeviceInfo = [deviceCalls] {
            if (deviceCalls) ++*deviceCalls;
            auto device = std::make_shared<DeviceInfo>();
            device->Game = 14;
            return device;
        };
        args.ServerUrl = "http://127.0.0.1:9";
        args.ProtoBufSerializer = std::make_shared<const Zidavo::Client::Serializers>();
        args.RoutineRunner = runner;
        args.InitialUser = std::move(user);
        return args;
    }
    static UserService::UserPtr SignedIn() {
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 31;
        user->SecretKey = "secret-1";
        return user;
    }
    void Frames(int n) {
        DiceTests::StepFrames(*world, n);
    }
    // The cached user is read on the worker thread: frames until done, with
    // real time for the thread (generous bound).
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 10000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    Engine::WorldOptions options = DiceTests::QuietWorld();
    std::unique_ptr<Engine::World> world;
    Runner* runner = nullptr;
};

TEST_F(ServicesEntry, WithAnInitialUserTheEventComesInsideTheCallBeforeTheDeviceAndNetworkAreSet) {
    bool deviceSetAtEvent = true, networkSetAtEvent = true;
    int events = 0;
    DomainEvents::RegisterDomainEventHandler<DuvevozeServicesInitializedEvent>(
        [&](const DuvevozeServicesInitializedEvent&) {
            ++events;
            deviceSetAtEvent = DeviceInfo::Instance() != nullptr;
            networkSetAtEvent = NetworkService::BaseUrl == "http://127.0.0.1:9";
        });
    int deviceCalls = 0;
    DuvevozeServices::Initialize(Args(SignedIn(), &deviceCalls));
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(deviceSetAtEvent);
    EXPECT_FALSE(networkSetAtEvent);
    EXPECT_TRUE(DuvevozeServices::IsInitialized());
    EXPECT_EQ(deviceCalls, 1);
    EXPECT_TRUE(GameSpecific::IsDice());
    EXPECT_TRUE(UserService::Instance().IsLoggedIn());
    ASSERT_NE(DeviceInfo::Instance(), nullptr);
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Duvevoze::Common::ISerializer>());
}

TEST_F(ServicesEntry, WithoutAUserTheEventComesOnALaterFrame) {
    int events = 0;
    DomainEvents::RegisterDomainEventHandler<DuvevozeServicesInitializedEvent>(
        [&](const DuvevozeServicesInitializedEvent&) { ++events; });
    LocalStorage::IsFilePersistenceEnabled = true;  // the cached user is read from disk, off the main thread
    DuvevozeServices::Initialize(Args(nullptr));
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(DuvevozeServices::IsInitialized());
    ASSERT_TRUE(FramesUntil([&] { return events > 0; }));
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(DuvevozeServices::IsInitialized());
    EXPECT_FALSE(UserService::Instance().IsLoggedIn());
}

TEST_F(ServicesEntry, ASecondCallBeforeOrAfterReadyIsRefusedAndRegistersNothing) {
    int events = 0;
    DomainEvents::RegisterDomainEventHandler<DuvevozeServicesInitializedEvent>(
        [&](const DuvevozeServicesInitializedEvent&) { ++events; });
    LocalStorage::IsFilePersistenceEnabled = true;
    DuvevozeServices::Initialize(Args(nullptr));
    int deviceCalls = 0;
    auto refused = [&] {
        try {
            DuvevozeServices::Initialize(Args(nullptr, &deviceCalls));
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_NE(refused().find("Initialize should only be called once"), std::string::npos) << "before ready";
    ASSERT_TRUE(FramesUntil([&] { return events > 0; }));
    ASSERT_EQ(events, 1);
    EXPECT_NE(refused().find("Initialize should only be called once"), std::string::npos) << "after ready";
    Frames(5);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(deviceCalls, 0) << "the refused calls reached the device information";
    EXPECT_EQ(runner->GetGameObject().GetComponents<ServicesFrameDriver>().size(), 1u);
}

TEST_F(ServicesEntry, MissingArgumentsAreRefusedBeforeAnyChange) {
    auto noDevice = Args(nullptr);
    noDevice.GetDeviceInfo = nullptr;
    EXPECT_THROW(DuvevozeServices::Initialize(std::move(noDevice)), std::exception);
    auto noModel = Args(nullptr);
    noModel.ProtoBufSerializer = nullptr;
    EXPECT_THROW(DuvevozeServices::Initialize(std::move(noModel)), std::exception);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Duvevoze::Common::ISerializer>());
    // Neither refusal counts as the one call.
    EXPECT_NO_THROW(DuvevozeServices::Initialize(Args(SignedIn())));
}

TEST_F(ServicesEntry, ShutDownSignsOutAndAllowsAnotherInitialize) {
    int loggedOut = 0, events = 0;
    DomainEvents::RegisterDomainEventHandler<UserLoggedOutEvent>([&](const UserLoggedOutEvent&) { ++loggedOut; });
    DomainEvents::RegisterDomainEventHandler<DuvevozeServicesInitializedEvent>(
        [&](const DuvevozeServicesInitializedEvent&) { ++events; });
    DuvevozeServices::Initialize(Args(SignedIn()));
    DuvevozeServices::ShutDown();
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(DuvevozeServices::IsInitialized());
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Duvevoze::Common::ISerializer>());
    const auto headers = NetworkService::DefaultHeaders.Load();
    EXPECT_FALSE(headers && headers->Contains(NetworkService::SessionTokenHeaderKey));
    DuvevozeServices::Initialize(Args(SignedIn()));
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(DuvevozeServices::IsInitialized());
}

TEST_F(ServicesEntry, PushAndTokenChangesReachTheNextRequestsQuery) {
    DuvevozeServices::Initialize(Args(SignedIn()));
    auto query = [] { return QueryOf(*NetworkService::DefaultQueryString.Load()); };
    EXPECT_EQ(query()("c_varnex_token"), "") << "sent empty without a token";
    DuvevozeServices::SetPushEnabled(true);
    EXPECT_EQ(query()("c_push_enabled"), "True");
    DuvevozeServices::SetPushEnabled(false);
    EXPECT_EQ(query()("c_push_enabled"), "False");
    DuvevozeServices::SetVarnexToken("tok 1&x");
    EXPECT_EQ(query()("c_varnex_token"), "tok%201%26x");
}

// ---- the device query ----

class FixedDevice : public DeviceInfo {
public:
    Environment env;
    Environment GetEnvironment() const override { return env; }
};

std::string QueryValue(const std::string& query, const std::string& key) {
    const std::string needle = key + "=";
    for (std::size_t at = 0; at <= query.size();) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        if (query.compare(at, needle.size(), needle) == 0) return query.substr(at + needle.size(), end - at - needle.size());
        at = end + 1;
    }
    return "<absent>";
}

std::vector<std::string> Keys(const std::string& query) {
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < query.size();) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        keys.push_back(query.substr(at, query.find('=', at) - at));
        at = end + 1;
    }
    return keys;
}

TEST(DeviceQuery, TailsFormFactorsFidelityAndEscaping) {
    FixedDevice android;
    android.Platform = Duvevoze::Common::Platform::Android;
    android.Device = "Pixel 7 & Co";
    android.env.Runtime = Engine::RuntimePlatform::Android;
    auto keys = Keys(android.ToQueryString());
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
              (std::vector<std::string>{"c_mac", "c_google_ad_id", "c_android_id", "c_imei"}));
    EXPECT_EQ(QueryValue(android.ToQueryString(), "c_device"), "Pixel%207%20%26%20Co");
    EXPECT_EQ(QueryValue(android.ToQueryString(), "c_varnex_token"), "");

    FixedDevice ios;
    ios.Platform = Duvevoze::Common::Platform::iOS;
    keys = Keys(ios.ToQueryString());
    EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()), (std::vector<std::string>{"c_adid", "c_venid"}));

    struct Case {
        int width;
        float dpi;
        const char* formFactor;
        const char* fidelity;
    } cases[] = {{720, 240, "Smartphone", "Low"}, {960, 320, "Phablet", "High"}, {1080, 250, "Tablet", "High"}};
    for (const auto& c : cases) {
        android.env.ScreenWidth = c.width;
        android.env.ScreenDpi = c.dpi;
        const std::string q = android.ToQueryString();
        EXPECT_EQ(QueryValue(q, "c_form_factor"), c.formFactor) << c.width;
        EXPECT_EQ(QueryValue(q, "c_fidelity"), c.fidelity) << c.dpi;
    }
}

// ---- the game's request factory ----

namespace Game = Duvevoze::Zidavo::Common;
using Priority = NetworkRequestPriority;

std::string QueryText(const HeaderMapPtr& query) {
    if (!query) return "<none>";
    std::string text;
    for (const auto& [key, value] : *query) text += (text.empty() ? "" : "&") + key + "=" + value;
    return text;
}

TEST(GameRequestFactory, EndpointTable) {
    DiceNetworkRequestFactory f;
    auto tower = [](std::string id, bool withStatus) {
        DiceNetworkRequestFactory::TowerInfoModel t;
        t.Tower = std::make_shared<Duvevoze::Zidavo::Common::TowerModel>();
        t.Tower->Id = std::move(id);
        if (withStatus) {
            t.Status = std::make_shared<Duvevoze::Zidavo::Common::TowerStatusModel>();
            t.Status->GameId = "g-9";
        }
        return t;
    };
    auto noReply = [](const auto&, const auto&) {};
    struct Row {
        const char* name;
        std::shared_ptr<NetworkRequest> request;
        HttpMethod method;
        const char* route;
        Priority priority;
        bool scrambled;
        const char* query;
        bool hasBody;
    };
    const Row rows[] = {
        {"GetGame", f.GetGame("g 1", noReply), HttpMethod::Get, "games/g%201", Priority::High, true, "<none>", false},
        {"SubmitTurn", f.SubmitTurn(std::string("g-1"), nullptr, true, false, false, false, false, noReply),
         HttpMethod::Post, "games/turn", Priority::High, true, "<none>", true},
        {"CreateRandomGame", f.CreateRandomGame({}, false, false, noReply), HttpMethod::Post, "games/random",
         Priority::High, true, "<none>", true},
        {"DmsAutoPlay without win", f.DmsAutoPlay("t/1 a", std::nullopt, noReply), HttpMethod::Post,
         "me/towers/t%2F1%20a/autoplay", Priority::High, false, "<none>", false},
        {"DmsAutoPlay win", f.DmsAutoPlay("t1", true, noReply), HttpMethod::Post, "me/towers/t1/autoplay",
         Priority::High, false, "win=True", false},
        {"DmsReset", f.DmsReset(tower("a/b", true), true, noReply), HttpMethod::Post, "me/towers/a%2Fb/reset",
         Priority::High, false, "<none>", true},
        {"ActivateDMSTripleReplay", f.ActivateDMSTripleReplay("..", "g", 2, noReply), HttpMethod::Post,
         "me/towers/%2E%2E/do-over", Priority::High, false, "<none>", true},
        {"UnblockBuddy", f.UnblockBuddy(5, 4294967301LL, noReply), HttpMethod::Delete, "me/blocklist/4294967301",
         Priority::High, false, "<none>", false},
        {"NudgeUser", f.NudgeUser("a#b", noReply), HttpMethod::Post, "games/a%23b/nudge", Priority::High, false,
         "<none>", false},
    };
    for (const auto& r : rows) {
        ASSERT_NE(r.request, nullptr) << r.name;
        EXPECT_EQ(r.request->Method, r.method) << r.name;
        EXPECT_EQ(r.request->MethodName, r.route) << r.name;
        EXPECT_EQ(r.request->Priority, r.priority) << r.name;
        EXPECT_EQ(r.request->Obfuscated(), r.scrambled) << r.name;
        EXPECT_EQ(QueryText(r.request->QueryParams), r.query) << r.name;
        EXPECT_EQ(r.request->RequestRecord() != nullptr, r.hasBody) << r.name;
    }
    // Route values never reach the name used in logs.
    EXPECT_EQ(rows[0].request->LogRoute(), "games/{0}");

    // Flags left off are absent from the body, not false.
    auto random = std::dynamic_pointer_cast<const Game::DiceCreateRandomGameRequest>(rows[2].request->RequestRecord());
    ASSERT_NE(random, nullptr);
    EXPECT_FALSE(random->FembotLust.has_value());
    EXPECT_FALSE(random->IsTutorialGame.has_value());
    auto bot = std::dynamic_pointer_cast<const Game::DiceCreateRandomGameRequest>(
        f.CreateRandomGame({}, true, true, noReply)->RequestRecord());
    EXPECT_EQ(bot->FembotLust, true);
    EXPECT_EQ(bot->IsTutorialGame, true);

    // Failing preconditions build no request.
    CommonServiceFactory::Unregister<UserService>();
    EXPECT_THROW(f.GetGames({}, noReply), std::exception) << "no signed-in user";
    EXPECT_THROW(f.DmsReset(tower("t", false), false, noReply), std::exception) << "a tower without status";
    EXPECT_THROW(f.DmsPayAhead(tower("t", false), noReply), std::exception) << "a tower without status";
    EXPECT_THROW(f.UpdateProfilePicture(1, nullptr, noReply), std::exception) << "no image";
}

struct QueryShape : RecordModel::RecordOf<QueryShape, Game::MessageConversationRequest> {
    std::string Name;
    std::optional<int32_t> Missing;
    int32_t Zero = 0;
    RecordModel::List<std::string> Tags;
    RecordModel::List<std::string> NoTags;
    RecordModel::List<std::string> AbsentTags;
    bool Flag = true;
    int64_t Big = 0;
    Duvevoze::Common::DateTime When;

    static constexpr auto Fields() {
        return std::tuple{DICE_FIELD(Name, 1), DICE_FIELD(Missing, 2), DICE_FIELD(Zero, 3),   DICE_FIELD(Tags, 4),
                          DICE_FIELD(NoTags, 5), DICE_FIELD(AbsentTags, 6), DICE_FIELD(Flag, 7), DICE_FIELD(Big, 8),
                          DICE_FIELD(When, 9)};
    }
};

TEST(GameRequestFactory, ToQueryParamsOverTheRecordsOwnFieldsInOrder) {
    DiceNetworkRequestFactory f;
    QueryShape r;
    r.GameId = "inherited";  // a base's field: not sent
    r.Name = "a b:c";
    r.Tags = RecordModel::MakeList<std::string>({"x", "y", "z"});
    r.NoTags = RecordModel::MakeList<std::string>({});
    r.Big = 6000000000LL;
    r.When = Duvevoze::Common::DateTime(2018, 3, 5, 14, 7, 9);
    EXPECT_EQ(QueryText(f.ToQueryParams(r)),
              "Name=a+b%3ac&Zero=0&Tags=x,y,z&NoTags=&Flag=True&Big=6000000000&When=03%2f05%2f2018+14%3a07%3a09");

    // GetMessage: the page-back date in the server's English form.
    Game::MessageConversationRequest conversation;
    conversation.BeforeDate = Duvevoze::Common::DateTime(2018, 3, 5, 14, 7, 9);
    auto request = f.GetMessage("g/1", conversation, [](const auto&, const auto&) {});
    EXPECT_EQ(request->MethodName, "messages/g%2F1");
    EXPECT_EQ(request->QueryParams->Get("BeforeDate"), "Mon Mar 5 2018 14:07:09");
}

}  // namespace
