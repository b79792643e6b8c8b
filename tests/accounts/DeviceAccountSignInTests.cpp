// The device's account, which the server hands out on device identity alone,
// is adopted only after the player's yes.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include <deque>
#include <optional>

#include "accounts/DeviceAccountSignIn.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/Errors.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"

namespace {

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;
using Zidavo::Client::DeviceAccountOutcome;
using Zidavo::Client::IDeviceAccountConfirmation;

class ScriptedQuestion final : public IDeviceAccountConfirmation {
public:
    std::optional<bool> Reply;
    std::vector<std::string> Asked;
    void Confirm(const std::string& displayName, std::function<void(bool)> answer) override {
        Asked.push_back(displayName);
        if (Reply) answer(*Reply);
    }
};

class DeviceAccountSignInTest : public ::testing::Test {
protected:
    std::deque<std::shared_ptr<NetworkRequest>> queued;
    bool persistence = LocalStorage::IsFilePersistenceEnabled;

    void SetUp() override {
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Unregister<UserService>();
        UserService::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { queued.push_back(std::move(r)); });
    }
    void TearDown() override {
        CommonServiceFactory::Unregister<IDeviceAccountConfirmation>();
        CommonServiceFactory::Unregister<UserService>();
        UserService::SetRequestQueue(nullptr);
        LocalCache::Flush();
        NetworkService::DefaultHeaders = nullptr;
        LocalStorage::IsFilePersistenceEnabled = persistence;
    }
    // Runs a sign-in whose GET "me/sessions" gets `reply`.
    std::pair<DeviceAccountOutcome, ErrorPtr> Run(ResponsePtr reply) {
        std::optional<std::pair<DeviceAccountOutcome, ErrorPtr>> result;
        int calls = 0;
        Zidavo::Client::SignInToDeviceAccount([&](DeviceAccountOutcome outcome, const ErrorPtr& error) {
            ++calls;
            result.emplace(outcome, error);
        });
        EXPECT_EQ(queued.size(), 1u);
        auto request = queued.front();
        queued.pop_front();
        EXPECT_EQ(request->MethodName, "me/sessions");
        EXPECT_EQ(request->Method, HttpMethod::Get);
        request->OnComplete(std::move(reply));
        EXPECT_EQ(calls, 1);
        return result.value_or(std::pair{DeviceAccountOutcome::Failed, nullptr});
    }
    static ResponsePtr Found() {
        auto r = std::make_shared<Response<UserLoginResponse>>();
        r->Data = std::make_shared<UserLoginResponse>();
        r->Data->Id = 9;
        r->Data->Name = "nine";
        r->Data->DisplayName = "Nine";
        r->Data->SecretKey = "secret-of-9";
        return r;
    }
};

TEST_F(DeviceAccountSignInTest, TheAccountIsAdoptedOnlyAfterAYes) {
    struct Case {
        const char* Name;
        bool Port;
        std::optional<bool> Reply;
        DeviceAccountOutcome Outcome;
    };
    for (const Case c : {Case{"yes", true, true, DeviceAccountOutcome::SignedIn},
                         Case{"no", true, false, DeviceAccountOutcome::Declined},
                         Case{"nobody to ask", false, std::nullopt, DeviceAccountOutcome::Declined}}) {
        SCOPED_TRACE(c.Name);
        UserService::Instance().Logout();
        auto question = std::make_shared<ScriptedQuestion>();
        question->Reply = c.Reply;
        CommonServiceFactory::Unregister<IDeviceAccountConfirmation>();
        if (c.Port) CommonServiceFactory::Register<IDeviceAccountConfirmation>(question);
        const auto [outcome, error] = Run(Found());
        EXPECT_EQ(outcome, c.Outcome);
        EXPECT_EQ(error, nullptr);
        EXPECT_EQ(question->Asked, c.Port ? std::vector<std::string>{"Nine"} : std::vector<std::string>{});
        const bool adopted = c.Outcome == DeviceAccountOutcome::SignedIn;
        EXPECT_EQ(UserService::Instance().IsLoggedIn(), adopted);
        EXPECT_EQ(NetworkService::SessionTokenHeader() == "secret-of-9", adopted);
    }
}

TEST_F(DeviceAccountSignInTest, NoAccountAndFailuresAskNobody) {
    auto question = std::make_shared<ScriptedQuestion>();
    question->Reply = true;
    CommonServiceFactory::Register<IDeviceAccountConfirmation>(question);
    EXPECT_EQ(Run(Response<>::Failure<UserLoginResponse>(Errors::Autologin::NoDeviceMatch())).first,
              DeviceAccountOutcome::NoAccount);
    const auto [outcome, error] = Run(Response<>::Failure<UserLoginResponse>(Errors::General::SerializationError()));
    EXPECT_EQ(outcome, DeviceAccountOutcome::Failed);
    EXPECT_EQ(error, Errors::General::SerializationError());
    EXPECT_TRUE(question->Asked.empty());
    EXPECT_FALSE(UserService::Instance().IsLoggedIn());
}

}  // namespace
