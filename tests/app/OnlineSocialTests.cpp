// Chat, block list and pushes end to end: two terminals of `dice-client
// online` against dice-dev-server. The rival's lobby follows a turn without a
// key, through one push raised by the remote notification manager; a line
// said in one chat arrives in the other; a block refuses the blocked
// player's new game.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

using Dice::Testing::Online::Count;

TEST(OnlineSocial, TwoTerminalsFollowATurnByPushChatAndBlock) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, realtime, data.Path() / name); };
    PtyProcess first(client("first"));
    PtyProcess second(client("second"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(me.empty()) << first.Output();
    ASSERT_FALSE(rival.empty()) << second.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(first)) << first.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(second)) << second.Output();

    // A request to play, then a turn: each reaches the rival as one push of the realtime road.
    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("against " + rival)) << first.Output();
    ASSERT_TRUE(second.WaitFor("Push: Invite, game ", std::chrono::seconds(60))) << second.Output();
    ASSERT_TRUE(first.WaitFor(". " + rival + "  ")) << first.Output();
    const std::string row = first.Output().find("  1. " + rival + "  ") != std::string::npos ? "1" : "2";
    first.Write("o " + row + "\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 1)) << first.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(first)) << first.Output();
    ASSERT_TRUE(second.WaitFor("Push: Turn, game ", std::chrono::seconds(60))) << second.Output();
    EXPECT_TRUE(second.RestOfLine().find("by the realtime channel") != std::string::npos) << second.Output();
    // The lobby follows the push by itself; on a loaded machine its sync may
    // come after the wait, and a pull on the list asks again.
    const std::size_t afterPush = second.Consumed();
    if (!second.WaitFor("Your turn:\r\n  1. " + me + "  ", std::chrono::seconds(30))) {
        second.RewindTo(afterPush);
        second.Write("r\n");
        ASSERT_TRUE(second.WaitFor("Your turn:\r\n  1. " + me + "  ", std::chrono::seconds(60))) << second.Output();
    }
    EXPECT_EQ(Count(second.Output(), "Push: Turn, game "), 1) << "raised once" << second.Output();

    // The first player's chat from the board; the rival reads the line in the chat of the lists.
    first.Write("chat\n");
    ASSERT_TRUE(first.WaitFor("Chat with " + rival + ":")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Say: say TEXT")) << first.Output();
    first.Write("say good luck <b>both</b>\n");
    ASSERT_TRUE(first.WaitFor("me: good luck <b>both</b>")) << first.Output();
    ASSERT_TRUE(second.WaitFor("Push: MessageNew, game ", std::chrono::seconds(60))) << second.Output();
    second.Write("chat 1\n");
    ASSERT_TRUE(second.WaitFor("Chat with " + me + ":")) << second.Output();
    ASSERT_TRUE(second.WaitFor(me + ": good luck <b>both</b>")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Latest message: ")) << second.Output();
    // While the chat shows, a new line prints as it arrives.
    first.Write("say your turn\n");
    ASSERT_TRUE(second.WaitFor("  " + me + ": your turn", std::chrono::seconds(60))) << second.Output();
    second.Write("say thanks\n");
    ASSERT_TRUE(first.WaitFor("  " + rival + ": thanks", std::chrono::seconds(60))) << first.Output();

    // From the chat, the rival compliments the die the first player wears, as
    // their statistics page would; the compliment arrives as a chat line.
    server.Write("equip " + me + " VanityDice Paws.VanityDice\n");
    ASSERT_TRUE(server.WaitFor("wears Paws.VanityDice as VanityDice")) << server.Output();
    second.Write("compliment frame\n");
    ASSERT_TRUE(second.WaitFor(me + " wears no frame to compliment.")) << second.Output();
    second.Write("compliment dice\n");
    ASSERT_TRUE(second.WaitFor("Compliment " + me + "'s Paws die? Say: compliment, close.")) << second.Output();
    second.Write("compliment\n");
    ASSERT_TRUE(second.WaitFor("Complimented.")) << second.Output();
    ASSERT_TRUE(first.WaitFor("  " + rival + ": I love your Paws Varo!", std::chrono::seconds(60))) << first.Output();
    second.Write("close\n");
    ASSERT_TRUE(second.WaitFor("Chat with " + me + ":")) << "back in the chat" << second.Output();

    // The rival blocks the first player from the chat; the first player's new game is refused.
    second.Write("block\n");
    ASSERT_TRUE(second.WaitFor("Block " + me + "? (yes/no)")) << second.Output();
    second.Write("yes\n");
    ASSERT_TRUE(second.WaitFor("Block Successful")) << second.Output();
    second.Write("ok\n");
    // Back on the board, the first player sees the chat's newest line under the players.
    first.Write("back\n");
    ASSERT_TRUE(first.WaitFor("Last message: " + rival + ": I love your Paws Varo!")) << first.Output();
    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("has blocked game requests from you", std::chrono::seconds(60))) << first.Output();

    // The rival's block list names the first player.
    second.Write("back\n");
    second.Write("settings\n");
    ASSERT_TRUE(second.WaitFor("Settings: ")) << second.Output();
    second.Write("settings blocked\n");
    ASSERT_TRUE(second.WaitFor("Blocked players:")) << second.Output();
    ASSERT_TRUE(second.WaitFor("1. " + me)) << second.Output();
    // The row's command unblocks at once; the add screen blocks by name again.
    second.Write("unblock 1\n");
    ASSERT_TRUE(second.WaitFor("(none)", std::chrono::seconds(60))) << second.Output();
    second.Write("add\n");
    ASSERT_TRUE(second.WaitFor("Block a player by name.")) << second.Output();
    second.Write("block " + me + "\n");
    ASSERT_TRUE(second.WaitFor("Block Successful", std::chrono::seconds(60))) << second.Output();
    second.Write("ok\n");
    second.Write("back\n");
    ASSERT_TRUE(second.WaitFor("1. " + me, std::chrono::seconds(60))) << second.Output();

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// One terminal: the stand-in social network connects from the settings
// (its log-in dialog a question), the pre-prompt comes on ":showpush", and
// the platform object's two hand-overs raise their pushes once each.
TEST(OnlineSocial, TheSocialNetworkThePrePromptAndThePlatformsHandOvers) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto folder = data.Path() / "player";
    std::filesystem::create_directories(folder);
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", folder.string()});
    const std::string me = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(me.empty()) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("(user ")) << client.Output();
    const std::string rest = client.RestOfLine();
    const std::string id = rest.substr(0, rest.find_first_not_of("0123456789"));

    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Social network: not connected")) << client.Output();
    client.Write("settings connect\n");
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Social network connected.")) << client.Output();
    client.Write("settings close\n");
    ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();

    client.Write(":showpush\n");
    ASSERT_TRUE(client.WaitFor("Keep the fun rolling!")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
    client.Write("no\n");

    const std::string message = "{\"Type\":100,\"GameId\":\"70009\",\"RecipientId\":" + id +
                                ",\"Params\":{\"NotificationGuid\":\"t-1\"}}";
    client.Write(":push " + message + "\n");
    ASSERT_TRUE(client.WaitFor("Push: Turn, game 70009, by a notification received while running.")) << client.Output();
    client.Write(":tappush " + message + "\n");  // the same push again: handled before
    client.Write(":tappush {\"Type\":200,\"GameId\":\"70009\",\"RecipientId\":" + id + "}\n");
    ASSERT_TRUE(client.WaitFor("Push: MessageNew, game 70009, by a tapped notification.")) << client.Output();
    EXPECT_EQ(Count(client.Output(), "Push: Turn, game 70009"), 1) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The pre-prompt by itself: the second online turn's trigger asks once the
// player is back in the lobby (never over the board), and once the player
// has allowed the notifications no later trigger asks again.
TEST(OnlineSocial, TheSecondTurnAsksForNotificationsBackInTheLobby) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto folder = data.Path() / "player";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> command{Dice::Testing::ClientExecutable().string(), "online", "--server", url,
                                           "--data", folder.string()};
    {
        PtyProcess client(command);
        ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
        client.Write("g\n");
        ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
        client.Write("1\n");
        ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
        for (const int category : {13, 12}) {
            ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, category)) << client.Output();
            if (category == 13) {
                // The first turn reaches level 2, whose overlay comes in over the board.
                ASSERT_TRUE(client.WaitFor("(\"ok\" continues)")) << client.Output();
                client.Write("ok\n");
            }
            ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(15 - category) + " of 13.")) << client.Output();
        }
        EXPECT_EQ(Count(client.Output(), "Enable push notifications?"), 0) << "not over the board" << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Enable push notifications? Never miss out on your turn!")) << client.Output();
        ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
        client.Write("yes\n");
        ASSERT_TRUE(client.WaitFor("Notifications allowed.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    // The next start's first turn would ask (the second session's trigger): allowed before, nothing asks.
    PtyProcess client(command);
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Your turn:")) << client.Output();
    client.Write("o 1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 11)) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot")) << client.Output();
    client.Write(":showpush\n");  // the developer command still asks
    ASSERT_TRUE(client.WaitFor("Keep the fun rolling!")) << client.Output();
    EXPECT_EQ(Count(client.Output(), "Enable push notifications?"), 0) << client.Output();
    client.Write("no\n");
    ASSERT_TRUE(client.WaitFor("Not now.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
