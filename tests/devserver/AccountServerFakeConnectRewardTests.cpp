// The account fake gives an account made by a social-network sign-in its
// connect reward: the sign-up's reply names it, and the credit is asked for
// once. Any other sign-up, a later sign-in of that account, and a fake with
// no economy to credit name no reward. Requests go over loopback HTTP as the
// client sends them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "records/economy/InventoryRecords.h"
#include "records/user/AccountRecords.h"
#include "tests/devserver/ReplyRecords.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

struct ConnectRewardCredit {
    int accountId = 0;
    std::string key;
    int32_t quantity = 0;
};

std::shared_ptr<Common::UserLoginResponse> SignUpAs(ScriptedTurnPlayer& player, std::optional<Common::SsoType> sso,
                                                    const std::string& token, const std::string& email = "") {
    auto create = std::make_shared<Common::UserCreateRequest>();
    static int made = 0;  // names are unique on the server
    create->Name = "RewardPlayer" + std::to_string(++made);
    if (sso) create->SsoType = sso;
    if (!token.empty()) create->SsoToken = token;
    if (!email.empty()) create->Email = email, create->Password = "secret12";
    return DataOf<Common::UserLoginResponse>(player.Send("POST", "users", Encode(create), false));
}

TEST(AccountServerFakeConnectReward, OnlyASocialNetworkSignUpIsRewardedAndCreditedOnce) {
    LoopbackGameServer server;
    AccountServerFake accounts(server);
    // Asked for on the server's thread; read here once the reply is in.
    std::mutex lock;
    std::vector<ConnectRewardCredit> asked;
    accounts.SetSocialConnectCredit([&](int id, const std::string& key, int32_t quantity) {
        std::lock_guard<std::mutex> guard(lock);
        asked.push_back({id, key, quantity});
    });
    const auto credits = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return asked;
    };
    struct Row {
        const char* what;
        std::optional<Common::SsoType> sso;
        std::string token, email;
        bool rewarded;
    };
    const Row rows[] = {
        {"a social-network sign-up", Common::SsoType::Facebook, "fb-token-1", "", true},
        {"an e-mail sign-up", std::nullopt, "", "reward.mail@dice.test", false},
        {"a guest", std::nullopt, "", "", false},
        {"a games-services sign-up", Common::SsoType::GooglePlayGame, "gp-token-1", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const size_t before = credits().size();
        ScriptedTurnPlayer player(server.Port());
        const auto login = SignUpAs(player, row.sso, row.token, row.email);
        ASSERT_NE(login, nullptr);
        if (!row.rewarded) {
            EXPECT_EQ(login->FacebookConnectIncentives, nullptr);
            EXPECT_EQ(credits().size(), before);
            continue;
        }
        ASSERT_NE(login->FacebookConnectIncentives, nullptr);
        const auto& lines = login->FacebookConnectIncentives->Adjustments;
        ASSERT_TRUE(lines && lines->size() == 1u);
        EXPECT_EQ(lines->front()->CommodityKey(), "BonusRoll");
        EXPECT_EQ(lines->front()->Quantity(), 5);
        const auto made = credits();
        ASSERT_EQ(made.size(), before + 1);
        EXPECT_EQ(made.back().accountId, login->Id);
        EXPECT_EQ(made.back().key, "BonusRoll");
        EXPECT_EQ(made.back().quantity, 5);

        // Signing in again with the same token is no new connection.
        auto again = std::make_shared<Common::UserLoginRequest>();
        again->SsoType = row.sso;
        again->SsoToken = row.token;
        const auto second = DataOf<Common::UserLoginResponse>(player.Send("POST", "me/sessions", Encode(again), false));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->Id, login->Id);
        EXPECT_EQ(second->FacebookConnectIncentives, nullptr);
        EXPECT_EQ(credits().size(), before + 1);
    }
    server.Stop();
}

TEST(AccountServerFakeConnectReward, WithNothingToCreditNoRewardIsNamed) {
    LoopbackGameServer server;
    AccountServerFake accounts(server);
    ScriptedTurnPlayer player(server.Port());
    const auto login = SignUpAs(player, Common::SsoType::Facebook, "fb-token-2");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->FacebookConnectIncentives, nullptr);
    server.Stop();
}

}  // namespace
