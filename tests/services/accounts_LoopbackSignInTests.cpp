// A guest signs in against the account fake over the loopback server: the
// real request road, the real codec, the recorded requests.
#include "tests/services/NetTestSupport.h"
#include <filesystem>

#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/TestLogCapture.h"
#include "devserver/AccountServerFake.h"

namespace {

using namespace ServicesTests;
using Duvevoze::Common::CommonServiceFactory;

// Runs the user service against the account fake with the real record codec. The user service and
// the serializer live in the process-wide service registry, so each test starts and ends by
// removing the user service.
class AccountLoopbackTest : public LoopbackTest {
protected:
    Dice::Testing::AccountServerFake accounts{server};
    // Read when the fixture is constructed, before SetUp turns persistence off, so TearDown can
    // restore the value found.
    bool persistence = LocalStorage::IsFilePersistenceEnabled;

    void SetUp() override {
        LoopbackTest::SetUp();
        // The base SetUp installed an encoder that throws for anything but a FakeBody; null brings
        // back the real codec, which the account records need.
        SetRecordEncoderForTests(nullptr);
        NetworkService::DefaultQueryString =
            std::make_shared<const std::string>("c_app_data_id=install-1&c_device=linux");
        // The base SetUp put a session token in the default headers. It has to go, or the first
        // request would carry a header that the test expects to be absent.
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
            std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        CommonServiceFactory::Unregister<UserService>();
    }
    void TearDown() override {
        // The user service goes first, then the base drains the worker and resets the network. The
        // serializer is removed only after that, so it is still registered while queued
        // completions run.
        CommonServiceFactory::Unregister<UserService>();
        LoopbackTest::TearDown();
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = persistence;
    }
};

TEST_F(AccountLoopbackTest, GuestSignsInCarriesItsSecretAndSignsOutCleanly) {
    TestLogCapture log;
    auto& users = UserService::Instance();
    // One counter serves all three callbacks: the waits for more than 0, 1 and 2 calls each stand
    // for the next answer.
    int calls = 0;
    ErrorPtr error;
    users.Create([&](const ErrorPtr& e) {
        ++calls;
        error = e;
    });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    // The message after the check is evaluated only when the check fails, so error is not null
    // when ToString is called.
    ASSERT_EQ(error, nullptr) << error->ToString();
    ASSERT_TRUE(users.IsLoggedIn());
    EXPECT_TRUE(users.User()->IsGuest);
    // Copied out, because the checks after Logout still compare against it.
    const std::string secret = users.User()->SecretKey.value_or("");
    // An empty secret would make the log check at the end meaningless, since an empty text is
    // found in any line.
    ASSERT_FALSE(secret.empty());
    ASSERT_EQ(accounts.Accounts().size(), 1u);
    EXPECT_EQ(accounts.Accounts()[0].SecretKey, secret);
    EXPECT_EQ(server.RequestsTo("users").at(0).Header(NetworkService::SessionTokenHeaderKey), std::nullopt);

    // The session opens with the secret in its header.
    std::shared_ptr<Duvevoze::Common::OpenResponse> opened;
    users.Open(std::nullopt, std::nullopt, [&](const auto& data, const ErrorPtr&) {
        opened = data;
        ++calls;
    });
    ASSERT_TRUE(Pump([&] { return calls > 1; }));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->PusherKey, Dice::Testing::AccountServerFake::PusherKey);
    EXPECT_EQ(server.RequestsTo("device/open").at(0).Header(NetworkService::SessionTokenHeaderKey), secret);

    // Signed out: the next request goes without a session header.
    users.Logout();
    // The look-up hands the account to the callback, but the service stays signed out, as the
    // check on IsLoggedIn below shows.
    users.AttemptAutoLogin([&](const auto& data, const ErrorPtr& e) {
        ++calls;
        error = e;
        EXPECT_TRUE(data);  // the same install's account, not adopted
    });
    ASSERT_TRUE(Pump([&] { return calls > 2; }));
    EXPECT_EQ(server.RequestsTo("me/sessions").at(0).Header(NetworkService::SessionTokenHeaderKey), std::nullopt);
    EXPECT_FALSE(users.IsLoggedIn());
    // A look-up answered after a sign-in of this device must not end its session.
    EXPECT_EQ(accounts.Accounts()[0].SecretKey, secret) << "the look-up made a new session";
    // The capture began before the account was created, so this covers sign-up, session opening,
    // sign-out and look-up.
    EXPECT_FALSE(log.AnyContains(secret));
}

// A device's sign-in that travels inside a batch finds the install's account
// by the batch's own device, as it would alone; one of another install finds
// none.
TEST_F(AccountLoopbackTest, ABatchedDeviceSignInFindsTheInstallsAccount) {
    TestLogCapture log;
    int calls = 0;
    // Created while the fixture's query string names install-1, so the account belongs to that
    // install. This must come before the encoder is switched, since sign-up needs the real codec.
    UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_EQ(accounts.Accounts().size(), 1u);
    // The bare requests below carry raw bodies, which the record codec cannot write.
    SetRecordEncoderForTests(EncodeTestBody);
    struct Case {
        const char* query;
        int errorCode;  // 0: signed in
    };
    // The first case names the install that owns the account and expects success; the second names
    // install-2, which has no account, and expects 19000.
    for (const Case c : {Case{"c_app_data_id=install-1&c_device=linux", 0},
                         Case{"c_app_data_id=install-2&c_device=linux", 19000}}) {
        NetworkService::DefaultQueryString = std::make_shared<const std::string>(c.query);
        const std::size_t before = server.Requests().size();
        Outcome sessions, other;
        // No frame is stepped between the two queue calls, so the Low and the High request are
        // waiting together and can leave in one batch.
        NetworkService::QueueNetworkRequest(
            MakeRequest("me/sessions", sessions, NetworkRequestPriority::Low, {}, false, HttpMethod::Get));
        NetworkService::QueueNetworkRequest(MakeRequest("settings", other, NetworkRequestPriority::High));
        // Waiting for Idle as well keeps the next case's query string from changing while a
        // request is still in progress.
        ASSERT_TRUE(Pump([&] { return sessions.Calls && other.Calls && Idle(); })) << c.query;
        const auto requests = server.Requests();
        // The server records the batch and also its members. With 4 requests before, the batch is
        // at index 4 and the size must be at least 6.
        ASSERT_GT(requests.size(), before + 1) << c.query;
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(requests[before].Path.rfind("/$batch", 0), 0u) << "sent as one batch: " << requests[before].Path;
        // The second case finds the first case's look-up in the list too, so the latest entry is
        // taken.
        const auto member = server.RequestsTo("me/sessions").back();
        EXPECT_TRUE(member.IsBatchMember) << c.query;
        if (c.errorCode == 0) EXPECT_EQ(sessions.Error, nullptr) << c.query << " " << sessions.Error->ToString();
        else {
            ASSERT_TRUE(sessions.Error) << c.query;
            EXPECT_EQ(sessions.Error->ErrorCode, c.errorCode) << c.query;
        }
    }
}

TEST_F(AccountLoopbackTest, ScriptedErrorsAndUnknownTokensReachTheCallback) {
    TestLogCapture log;
    auto& users = UserService::Instance();
    accounts.FailNext("users", 2001);
    ErrorPtr error;
    int calls = 0;
    // The error is stored before the count goes up, and the wait below watches the count.
    users.Create([&](const ErrorPtr& e) { error = e, ++calls; }, "taken");
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode, 2001);
    EXPECT_FALSE(users.IsLoggedIn());

    // A user the server does not know: its token is refused.
    auto stranger = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    stranger->Id = 5;
    stranger->SecretKey = "not-a-session";
    // The user is handed over directly with a key the fake never issued, so no sign-up takes place
    // and Open is the first request to present it.
    users.Initialize(stranger, nullptr);
    std::shared_ptr<Duvevoze::Common::OpenResponse> opened;
    users.Open(std::nullopt, std::nullopt, [&](const auto& data, const ErrorPtr& e) {
        opened = data;
        error = e;
        ++calls;
    });
    // Until the second call, error still holds the 2001 from the sign-up; waiting for the count
    // makes sure that the new answer is the one checked.
    ASSERT_TRUE(Pump([&] { return calls > 1; }));
    EXPECT_EQ(opened, nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode, 4102) << "the server's refusal, not a decoding failure";
}

// With files: the user rests in an owner-only file and comes back at the
// next start without a new account.
TEST_F(AccountLoopbackTest, ColdStartTakesTheCachedUserFromAnOwnerOnlyFile) {
    namespace fs = std::filesystem;
    // The fresh id in the name keeps runs that share the temporary folder apart.
    const fs::path data = fs::temp_directory_path() / ("dice-accounts-" + NewRequestId());
    fs::create_directories(data);
    const auto previousData = IOUtility::PersistentDataPath(), previousTemp = IOUtility::TemporaryCachePath();
    // The paths are changed before the cache is reset and storage initialised, so the user file
    // lands in the scratch folder.
    IOUtility::SetPaths(data.string(), data.string());
    LocalStorage::IsFilePersistenceEnabled = true;
    DiskBasedCache::ResetForTests();
    LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                         std::make_shared<Zidavo::Client::Serializers>()));

    int calls = 0;
    UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_TRUE(UserService::Instance().IsLoggedIn());
    const int id = UserService::Instance().User()->Id;
    // The file is written in the background, so the sign-up callback alone does not mean that it
    // exists yet.
    LocalStorage::WaitForAllPendingWrites();
    const fs::path file = DiskBasedCache::FilePath(CacheKey::UserKey());
    ASSERT_TRUE(fs::exists(file));
    // The mask keeps only the nine permission bits. Read and write for the owner is 0600, and the
    // folder below must be 0700.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(DiskBasedCache::DirectoryPath()).permissions() & fs::perms::all, fs::perms::owner_all);

    // The next start: a new service reads the file.
    CommonServiceFactory::Unregister<UserService>();
    NetworkService::DefaultHeaders = nullptr;
    DiskBasedCache::ResetForTests();
    bool ready = false;
    // No user is passed in, so the service has to find one in storage.
    UserService::Instance().Initialize(nullptr, [&] { ready = true; });
    ASSERT_TRUE(Pump([&] { return ready; }));
    ASSERT_TRUE(UserService::Instance().IsLoggedIn());
    EXPECT_EQ(UserService::Instance().User()->Id, id);
    // The headers were cleared above, so this token can only have come from the restored user.
    EXPECT_EQ(NetworkService::SessionTokenHeader(), accounts.Accounts().at(0).SecretKey);
    // Still the one sign-up from the first start: the second start created no account.
    EXPECT_EQ(server.RequestsTo("users").size(), 1u);

    // Signing out removes the file with the folder's contents.
    UserService::Instance().Logout();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(fs::status(DiskBasedCache::DirectoryPath()).permissions() & fs::perms::all, fs::perms::owner_all);

    // The worker finishes its jobs while storage is still up. The folder is deleted last, after
    // the paths have stopped pointing to it.
    worker.Drain();
    LocalStorage::Shutdown();
    DiskBasedCache::ResetForTests();
    IOUtility::SetPaths(previousData, previousTemp);
    fs::remove_all(data);
}

}  // namespace
