// The developer server keeps its state across a restart: the same session
// plays on in the same game, a hidden game stays hidden, a purchase is
// credited once however often it is sent, inventories, rewards, repeated
// adjustments and mazes are as they were, and passwords rest only as hashes.
// Each test stops the in-process server and starts it again over the same
// folder; requests go over loopback HTTP as the client sends them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "devserver/FakeCodec.h"
#include "dice/StoreStandInKeys.h"
#include "platform/store/ReceiptSignature.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/GameReplies.h"
#include "records/gamestate/ClientGameState.h"
#include "records/settings/SettingsRecords.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

namespace fs = std::filesystem;
using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

// Each test gets a scratch folder of its own and a server opened over it before the test body
// runs. Tests drive the server as a client would, through a player over HTTP, and also read its
// accounts, games and economy directly through dev. The usual course is to change something, call
// Restart, reconnect the player, then compare with what was noted before.
class DevServerState : public ::testing::Test {
protected:
    // Declared before dev, so it is destroyed after it: the server lets go of its database before
    // the folder object goes.
    ScratchFolder folder;
    // Optional so that a test can end one server and build another in its place. Everything
    // reached through dev belongs to the server of that moment; after a restart the port must be
    // asked for again, which is why a player that plays on is given dev->Port() anew.
    std::optional<InProcessDevServer> dev;

    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    // Stopped (its database closed) and started again over the same folder.
    void Restart() {
        // The reset has to come first. The argument of emplace is evaluated before emplace
        // destroys the old value, so Start alone would open the folder a second time while the old
        // server still held it.
        dev.reset();
        Start();
    }
    void SetUp() override { Start(); }
};

// The profile picture's route: each upload answers a new set of addresses
// (so a client tells the new picture from the old), an empty one is refused,
// the count of uploads outlives a restart, and a delete is answered.
TEST_F(DevServerState, EachPictureUploadAnswersNewAddressesThatOutliveARestart) {
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    // Sends one picture and returns the decoded reply, which tests false when the server refuses;
    // the refusal's code then lands in error if the caller passed one.
    const auto upload = [&](std::vector<std::uint8_t> bytes, int* error = nullptr) {
        auto body = std::make_shared<Common::ImageUpload>();
        body->ImageStream = std::make_shared<RecordModel::ArrayOf<std::uint8_t>>(bytes.begin(), bytes.end());
        return DataOf<Common::UserPicture>(player.Send("PUT", "me/picture", Encode(body), false), error);
    };
    const auto first = upload({0xFF, 0xD8, 0x01});
    const auto second = upload({0xFF, 0xD8, 0x02});
    ASSERT_TRUE(first && first->Small && second && second->Small);
    EXPECT_NE(*first->Small, *second->Small);
    int error = 0;
    EXPECT_FALSE(upload({}, &error));
    EXPECT_EQ(error, -14) << "an empty picture is refused";

    Restart();
    player.Reconnect(dev->Port());
    // Compared with both earlier uploads, because a count that began again at the restart could
    // hand out the first picture's addresses a second time.
    const auto third = upload({0xFF, 0xD8, 0x03});
    ASSERT_TRUE(third && third->Small);
    EXPECT_NE(*third->Small, *first->Small);
    EXPECT_NE(*third->Small, *second->Small);
    EXPECT_EQ(player.Send("DELETE", "me/picture", {}, false).Status, 200);
}

TEST_F(DevServerState, TheSameSessionPlaysOnInTheSameGameAfterARestart) {
    ScriptedTurnPlayer player(dev->Port());
    const int userId = player.SignUp();
    const std::string gameId = player.NewGame();
    for (int turn = 0; turn < 4; ++turn) player.PlayTurn();
    // Taken in mid-game, after four turns, and compared below in encoded form, so a difference in
    // any encoded field shows, not just in the fields this test names.
    const auto before = dev->games.Game(gameId);

    Restart();
    const auto account = dev->accounts.Find(userId);
    ASSERT_TRUE(account);
    // The player holds on to its session token through Reconnect and does not sign in again, so
    // the turns below depend on the account having kept this same key.
    EXPECT_EQ(account->SecretKey, player.SessionToken());
    const auto kept = dev->games.Game(gameId);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Encode(kept), Encode(before)) << "the game as it was, dealt dice included";

    player.Reconnect(dev->Port());
    // Starts at the four turns already played. The loop adds nine: 5, 6, 7, 8, then the restart,
    // then 9 to 13.
    int turns = 4;
    while (!player.GameOver()) {
        player.PlayTurn();
        ++turns;
        // Half way, once more.
        if (turns == 8) {
            // Reached once, since turns only grows. The restart falls between two whole turns, and
            // the player must reconnect before it sends the next one.
            Restart();
            player.Reconnect(dev->Port());
        }
    }
    EXPECT_EQ(turns, 13);
    const auto game = dev->games.Game(gameId);
    ASSERT_TRUE(game && game->Player1 && game->Player2);
    // Both sides are counted, and the state version with them: a turn lost or stored twice around
    // either restart would move one of these away from 13.
    EXPECT_EQ(game->Player1->State->TurnCount, 13);
    EXPECT_EQ(game->Player2->State->TurnCount, 13);
    EXPECT_EQ(game->Player1->StateVersion, 13u);
    // A new game after the restarts gets an id of its own.
    EXPECT_NE(player.NewGame(), gameId);

    // Hidden once over, it stays hidden.
    EXPECT_EQ(player.Send("DELETE", "games/" + gameId, {}, false).Status, 200);
    // Two things must survive this restart: the mark that hides the finished game, and the new
    // game created just above, which gives the list its single entry.
    Restart();
    player.Reconnect(dev->Port());
    const auto list = DataOf<Duvevoze::Zidavo::Common::GameListResponse>(
        player.Send("POST", "games", Encode(std::make_shared<Common::GameListRequest>()), false));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->ShowGames->size(), 1u) << "only the new game";
    EXPECT_NE(*(*list->ShowGames)[0]->GameId, gameId);
}

TEST_F(DevServerState, APurchaseIsCreditedOnceAcrossARestart) {
    ScriptedTurnPlayer player(dev->Port());
    const int userId = player.SignUp();
    // Builds a signed purchase in which the transaction id is the part that varies. For platform-1
    // the pieces join to {"transactionId":"platform-1","productId":"dice.bonusrolls.50"}, so a
    // repeated call carries the same receipt text.
    auto purchase = [&](const std::string& transaction) {
        auto body = std::make_shared<Common::PurchaseRequest>();
        body->StoreListingName = "BonusRolls50";
        body->StoreReceiptData = R"({"transactionId":")" + transaction + R"(","productId":"dice.bonusrolls.50"})";
        // The signature covers the exact receipt text, so the text must be complete before this
        // step; changing it afterwards would leave the two not matching.
        body->StoreReceiptSignature =
            Zidavo::Client::ReceiptSignature::Sign(Dice::BuildSettings::StoreStandInPrivateKey, *body->StoreReceiptData);
        return player.Send("POST", "store/purchase", Encode(body), false);
    };
    const auto first = purchase("platform-1");
    ASSERT_TRUE(DataOf<Common::PurchaseResponse>(first));
    // A new account starts with 3 bonus rolls and the listing adds 50, hence 53. The repeat after
    // the restart must leave it there, and platform-2, a new transaction, takes it to 103.
    EXPECT_EQ(dev->economy.Holding(userId, "BonusRoll"), 53);

    Restart();
    player.Reconnect(dev->Port());
    const auto again = purchase("platform-1");
    EXPECT_EQ(again.Body, first.Body) << "the stored reply";
    EXPECT_EQ(dev->economy.Holding(userId, "BonusRoll"), 53);
    EXPECT_EQ(dev->economy.CreditedPurchases(), 1);
    ASSERT_TRUE(DataOf<Common::PurchaseResponse>(purchase("platform-2")));
    EXPECT_EQ(dev->economy.Holding(userId, "BonusRoll"), 103);
    EXPECT_EQ(dev->economy.CreditedPurchases(), 2);
    // Another account cannot claim a kept transaction.
    ScriptedTurnPlayer other(dev->Port());
    other.SignUp();
    int error = 0;
    // The same receipt as the first purchase, properly signed, now sent from another account's
    // session. What differs is who claims it, so the refusal is about the owner of the transaction
    // and not about the signature.
    auto body = std::make_shared<Common::PurchaseRequest>();
    body->StoreListingName = "BonusRolls50";
    body->StoreReceiptData = R"({"transactionId":"platform-1","productId":"dice.bonusrolls.50"})";
    body->StoreReceiptSignature =
        Zidavo::Client::ReceiptSignature::Sign(Dice::BuildSettings::StoreStandInPrivateKey, *body->StoreReceiptData);
    EXPECT_FALSE(DataOf<Common::PurchaseResponse>(other.Send("POST", "store/purchase", Encode(body), false), &error));
    EXPECT_EQ(error, 15001);
}

TEST_F(DevServerState, InventoriesRewardsRepeatedAdjustmentsAndMazesAreKept) {
    ScriptedTurnPlayer player(dev->Port());
    const int userId = player.SignUp();
    dev->economy.SetHolding(userId, "ZizizevEdud", 7);
    // A reward is not a holding: it sets how many Stars the client may still claim through
    // inventory/adjust. Of these 5, the credit of 2 below leaves a holding of 2 and 3 to claim,
    // and both numbers must outlive the restart.
    dev->economy.Reward(userId, "Stars", 5);
    auto credit = [&](int quantity, const std::string& transaction) {
        auto body = std::make_shared<Common::CommodityCreditRequest>();
        body->UserId = userId;
        body->CommodityKey = "Stars";
        body->Quantity = quantity;
        body->TransactionId = transaction;
        return player.Send("POST", "inventory/adjust", Encode(body), false);
    };
    const auto first = credit(2, "adjust-1");
    ASSERT_TRUE(DataOf<Common::InventoryGetResponse>(first));
    // An empty action asks for the maze as it stands; "/explore" opens the cell named in the body.
    const auto maze = [&](const std::string& action, std::vector<std::uint8_t> body) {
        return DataOf<Duvevoze::Zidavo::Common::Maze::MazeEventResponse>(
            player.Send("POST", "me/maze-event/dev-maze" + action, body, false));
    };
    ASSERT_TRUE(maze("", {}));
    auto explore = std::make_shared<Duvevoze::Zidavo::Common::Maze::ExploreMazeRequest>();
    // Only the column is set. The cell meant is the one found below under the key "1,0".
    explore->CellPosX = 1;
    ASSERT_TRUE(maze("/explore", Encode(explore)));

    Restart();
    player.Reconnect(dev->Port());
    EXPECT_EQ(dev->economy.Holding(userId, "ZizizevEdud"), 7);
    EXPECT_EQ(dev->economy.Holding(userId, "BonusRoll"), 6) << "the starting three and the explored cell's three, once";
    EXPECT_EQ(dev->economy.Holding(userId, "Stars"), 2);
    // The repeat must neither add Stars nor use up the reward. Had it taken another 2, only 1
    // would be left to claim and the credit of 3 below would be refused; had the restart restored
    // the full 5, the credit of 4 would pass.
    EXPECT_EQ(credit(2, "adjust-1").Body, first.Body) << "the repeat gets the first reply";
    EXPECT_EQ(dev->economy.Holding(userId, "Stars"), 2);
    int error = 0;
    EXPECT_FALSE(DataOf<Common::InventoryGetResponse>(credit(4, "adjust-2"), &error)) << "3 of the reward are left";
    EXPECT_EQ(error, 15030);
    // Takes exactly what is left: 2 held and 3 credited make the 5 that were rewarded. The refused
    // credit of 4 has used up nothing.
    EXPECT_TRUE(DataOf<Common::InventoryGetResponse>(credit(3, "adjust-3")));
    EXPECT_EQ(dev->economy.Holding(userId, "Stars"), 5);
    const auto kept = maze("", {});
    ASSERT_TRUE(kept && kept->MazeEvent);
    EXPECT_EQ(kept->MazeEvent->Currency, 40) << "the first cell is free";
    // The key is checked before its value, because a null value alone would not tell an explored
    // cell from one missing from the map.
    ASSERT_TRUE(kept->MazeEvent->Map->contains("1,0"));
    EXPECT_EQ((*kept->MazeEvent->Map)["1,0"], nullptr) << "explored: a bare key";
    EXPECT_EQ((*kept->MazeEvent->Map)["2,0"]->Status, Duvevoze::Zidavo::Common::Maze::MazeCellStatus::Explorable);
}

TEST_F(DevServerState, AccountsSignInAfterARestartAndTheirPasswordsRestOnlyAsHashes) {
    const std::string password = "correct-horse-battery";
    const int id = dev->accounts.AddAccount("ann@example.com", password, "AnnTheFirst");
    dev->accounts.AddRecoveryCode("RECOVER-1", id);
    // The console's line: the account by name or id; a line it cannot read names its form.
    const std::string issued = "recovery: code RECOVER-2 recovers user " + std::to_string(id);
    // Issued twice for the same user, by name and then by id: the answer is the same, and the code
    // still works after the restart below.
    EXPECT_EQ(dev->accounts.RecoveryCommand("RECOVER-2 AnnTheFirst"), issued);
    EXPECT_EQ(dev->accounts.RecoveryCommand("RECOVER-2 " + std::to_string(id)), issued);
    EXPECT_EQ(dev->accounts.RecoveryCommand("RECOVER-3 nobody"), "recovery: no user nobody");
    const std::string usage = "recovery: usage: recovery CODE USER, recovery expire CODE";
    EXPECT_EQ(dev->accounts.RecoveryCommand("RECOVER-3"), usage);
    EXPECT_EQ(dev->accounts.RecoveryCommand("RECOVER-3 AnnTheFirst more"), usage);
    // An issued code runs out and stays out after a restart; an unknown one cannot.
    EXPECT_EQ(dev->accounts.RecoveryCommand("RECOVER-4 AnnTheFirst"), "recovery: code RECOVER-4 recovers user " + std::to_string(id));
    EXPECT_EQ(dev->accounts.RecoveryCommand("expire RECOVER-4"), "recovery: code RECOVER-4 has expired");
    EXPECT_EQ(dev->accounts.RecoveryCommand("expire RECOVER-9"), "recovery: no code RECOVER-9");
    Restart();
    ScriptedTurnPlayer player(dev->Port());
    auto signIn = [&](const std::string& given, int* error) {
        auto body = std::make_shared<Common::UserLoginRequest>();
        body->Email = "ann@example.com";
        body->Password = given;
        return DataOf<Common::UserLoginResponse>(player.Send("POST", "me/sessions", Encode(body), false), error);
    };
    int error = 0;
    const auto signedIn = signIn(password, &error);
    ASSERT_TRUE(signedIn) << error;
    EXPECT_EQ(signedIn->Id, id);
    EXPECT_FALSE(signIn("correct-horse-battery!", &error));
    EXPECT_EQ(error, 4001);
    const auto recovered = DataOf<Common::UserLoginResponse>(player.Send("GET", "account-recovery-info/RECOVER-1", {}, false));
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->Id, id);
    const auto issuedByConsole = DataOf<Common::UserLoginResponse>(player.Send("GET", "account-recovery-info/RECOVER-2", {}, false));
    ASSERT_TRUE(issuedByConsole);
    EXPECT_EQ(issuedByConsole->Id, id);
    // An expired code and an unknown one are refused with different numbers, so the server must
    // remember that RECOVER-4 existed and ran out; simply forgetting it would give 2016.
    for (const auto& [code, expected] : std::vector<std::pair<std::string, int>>{{"RECOVER-4", 2017}, {"RECOVER-9", 2016}}) {
        int refused = 0;
        EXPECT_FALSE(DataOf<Common::UserLoginResponse>(player.Send("GET", "account-recovery-info/" + code, {}, false), &refused));
        EXPECT_EQ(refused, expected) << code;
    }
    // Stops the server for good, so the database is closed before its files are read.
    dev.reset();
    std::string kept;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        kept.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Guards the next check: if nothing had been read, the password would be missing from the text
    // for the wrong reason.
    EXPECT_NE(kept.find("ann@example.com"), std::string::npos) << "the account is in the files read";
    // The mistyped password sent above begins with the right one, so keeping a refused attempt in
    // plain text would fail here too.
    EXPECT_EQ(kept.find(password), std::string::npos);
}

// The identities linked to an account and when it was last active go out
// with it (a sign-in's reply; each match of the device's automatic sign-in),
// as they were, after a restart too.
TEST_F(DevServerState, AnAccountsSocialLinkAndLastActivityGoOutWithItAfterARestart) {
    const int id = dev->accounts.AddAccount("bea@example.com", "bea-long-password", "BeaTheLinked");
    dev->accounts.LinkSocialNetwork(id, "social-token-of-bea");
    ScriptedTurnPlayer player(dev->Port());
    const auto signIn = [&] {
        auto body = std::make_shared<Common::UserLoginRequest>();
        body->Email = "bea@example.com";
        body->Password = "bea-long-password";
        return DataOf<Common::UserLoginResponse>(player.Send("POST", "me/sessions?c_device=bea-phone", Encode(body), false));
    };
    // Asks with the device name used at the sign-in and gives null unless exactly one account
    // matches, so a missing or an extra match fails the caller's check.
    const auto matchOfDevice = [&]() -> std::shared_ptr<Common::AutoLoginMatchedUserDto> {
        const auto reply = DataOf<Common::AutoLoginResponse>(player.Send("GET", "me/sessions/autologin?c_device=bea-phone", {}, false));
        if (!reply || !reply->MatchingUsers || reply->MatchingUsers->size() != 1) return nullptr;
        return reply->MatchingUsers->front();
    };
    const auto first = signIn();
    ASSERT_TRUE(first && first->SsoConnectionDate);
    ASSERT_TRUE(first->HasConnectedFacebook());
    const auto linked = first->SsoConnectionDate->at(Common::SsoType::Facebook);
    EXPECT_GT(linked.Ticks(), 0);
    const auto match = matchOfDevice();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->UserId, id);
    // Equal ticks are accepted, since the link and the sign-in may fall in the same instant.
    EXPECT_GE(match->LastActivityDate.Ticks(), linked.Ticks()) << "active at the sign-in, after the link";

    Restart();
    player.Reconnect(dev->Port());
    const auto again = matchOfDevice();
    ASSERT_TRUE(again);
    // Must be compared before the next sign-in, which counts as activity itself and may move the
    // date.
    EXPECT_EQ(again->LastActivityDate.Ticks(), match->LastActivityDate.Ticks()) << "asking for the matches is no activity";
    const auto later = signIn();
    ASSERT_TRUE(later && later->HasConnectedFacebook());
    // A later sign-in reports the date of the original link and does not renew it.
    EXPECT_EQ(later->SsoConnectionDate->at(Common::SsoType::Facebook).Ticks(), linked.Ticks());
    // An account never linked lists no identity.
    const auto guest = DataOf<Common::UserLoginResponse>(
        player.Send("POST", "users", Encode(std::make_shared<Common::UserCreateRequest>()), false));
    ASSERT_TRUE(guest);
    EXPECT_FALSE(guest->HasConnectedFacebook());
}

}  // namespace
