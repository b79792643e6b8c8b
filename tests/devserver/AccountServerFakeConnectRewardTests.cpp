// The account fake gives an account its social network's connect reward
// once: the reply to the sign-in with the network that makes the account, or
// to the first link of an account made without it, names the reward (five
// Bonus Rolls, the network's die and its frame), and the credit is asked for
// once. Any other sign-up, a later sign-in or link of that account, and a
// fake with no economy to credit name no reward. Requests go over loopback
// HTTP as the client sends them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "records/economy/InventoryRecords.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "tests/devserver/ReplyRecords.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

struct ConnectRewardCredit {
    int accountId = 0;
    std::string key;
    int32_t quantity = 0;
};

// The connect reward, line by line, as a reply names it and the economy is asked to credit it.
const std::vector<std::pair<std::string, int32_t>> ExpectedReward = {
    {"BonusRoll", 5}, {"Social.VanityDice", 1}, {"Social.VanityFrame.1", 1}};

void ExpectTheReward(const RecordModel::Ptr<Common::InventoryAdjustmentDto>& reward) {
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->Adjustments && reward->Adjustments->size() == ExpectedReward.size());
    for (size_t i = 0; i < ExpectedReward.size(); ++i) {
        EXPECT_EQ((*reward->Adjustments)[i]->CommodityKey(), ExpectedReward[i].first);
        EXPECT_EQ((*reward->Adjustments)[i]->Quantity(), ExpectedReward[i].second);
    }
}

void ExpectCredited(const std::vector<ConnectRewardCredit>& made, size_t from, int accountId) {
    ASSERT_EQ(made.size(), from + ExpectedReward.size());
    for (size_t i = 0; i < ExpectedReward.size(); ++i) {
        EXPECT_EQ(made[from + i].accountId, accountId);
        EXPECT_EQ(made[from + i].key, ExpectedReward[i].first);
        EXPECT_EQ(made[from + i].quantity, ExpectedReward[i].second);
    }
}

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
        ExpectTheReward(login->FacebookConnectIncentives);
        ExpectCredited(credits(), before, login->Id);

        // Signing in again with the same token is no new connection.
        auto again = std::make_shared<Common::UserLoginRequest>();
        again->SsoType = row.sso;
        again->SsoToken = row.token;
        const auto second = DataOf<Common::UserLoginResponse>(player.Send("POST", "me/sessions", Encode(again), false));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->Id, login->Id);
        EXPECT_EQ(second->FacebookConnectIncentives, nullptr);
        EXPECT_EQ(credits().size(), before + ExpectedReward.size());
    }
    server.Stop();
}

// An account made without the network connects it by a link (the profile
// update with the network's token): the first link's reply names the reward
// and it is credited; a later link names none.
TEST(AccountServerFakeConnectReward, TheFirstLinkOfAnAccountIsRewardedOnce) {
    LoopbackGameServer server;
    AccountServerFake accounts(server);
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
    const auto link = [](ScriptedTurnPlayer& player, const std::string& token) {
        auto update = std::make_shared<Common::UserUpdateRequest>();
        update->FacebookAccessToken = token;
        return DataOf<Common::UserUpdateResponse>(player.Send("PUT", "me/profile", Encode(update), false));
    };
    ScriptedTurnPlayer guest(server.Port());
    const int guestId = guest.SignUp();
    EXPECT_TRUE(credits().empty()) << "a guest's sign-up";
    const auto first = link(guest, "fb-link-1");
    ASSERT_NE(first, nullptr);
    ExpectTheReward(first->FacebookConnectInventives);
    ExpectCredited(credits(), 0, guestId);
    const auto again = link(guest, "fb-link-1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->FacebookConnectInventives, nullptr) << "linked already";
    EXPECT_EQ(credits().size(), ExpectedReward.size());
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
