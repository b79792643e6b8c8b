// A game against another player on the classic board of `dice-client online`
// (the legacy board chosen by the developer command, as the server's board
// style or a returning player's first run choose it): opened from the lobby,
// printed with its header, a turn played and the board printed again; a
// chat notification tapped in the lobby opens the game's board with its chat,
// one tapped while the board is on top opens nothing over it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlinePvpClassicBoard, AGameOpensPlaysAndComesBackWithItsChatFromANotification) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data.Path() / "player"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    // The lobby's lists first: they may have come before any answer to "whoami".
    ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("(user ")) << client.Output();
    const std::string rest = client.RestOfLine();
    const std::string id = rest.substr(0, rest.find_first_not_of("0123456789"));

    client.Write(":setgameboardversion 0\n");
    ASSERT_TRUE(client.WaitFor("legacyGameboard selected")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("New game 70001 against HouseBot.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot  |")) << client.Output();  // the lists again
    client.Write("o 1\n");
    ASSERT_TRUE(client.WaitFor("Game 70001 against HouseBot on the classic board. Keys: r roll")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 13)) << client.Output();
    ASSERT_TRUE(client.WaitFor("13 Chance")) << "the board again, the turn on it" << client.Output();
    EXPECT_EQ(client.RestOfLine().find(" -  "), std::string::npos) << "player 1's Chance is scored";
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Board closed.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();

    // The chat notification tapped: the game comes down and its board opens with the chat.
    client.Write(":tappush {\"Type\":200,\"GameId\":\"70001\",\"RecipientId\":" + id + "}\n");
    ASSERT_TRUE(client.WaitFor("Push: MessageNew, game 70001, by a tapped notification.")) << client.Output();
    // The board opens the chat only once it is on top, so the chat is the
    // board's: the terminal may not print the board between the two.
    ASSERT_TRUE(client.WaitFor("Chat with HouseBot:")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A chat notification tapped while the classic board already shows the game
// on top of the screens: the board takes the game as it came down and stays
// as it is; no second board and no chat open over it.
TEST(OnlinePvpClassicBoard, ANotificationTappedWhileTheBoardIsOnTopOpensNoChatOverIt) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data.Path() / "player"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("(user ")) << client.Output();
    const std::string rest = client.RestOfLine();
    const std::string id = rest.substr(0, rest.find_first_not_of("0123456789"));
    client.Write(":setgameboardversion 0\n");
    ASSERT_TRUE(client.WaitFor("legacyGameboard selected")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("New game 70001 against HouseBot.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot  |")) << client.Output();
    client.Write("o 1\n");
    ASSERT_TRUE(client.WaitFor("Game 70001 against HouseBot on the classic board. Keys: r roll")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();

    const std::size_t tapped = client.Consumed();
    client.Write(":tappush {\"Type\":200,\"GameId\":\"70001\",\"RecipientId\":" + id + "}\n");
    ASSERT_TRUE(client.WaitFor("Push: MessageNew, game 70001, by a tapped notification.")) << client.Output();
    // Time for the game's download and anything it would open.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // Still the board's turn: a roll is the board's.
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    EXPECT_EQ(client.Output().find("Chat with HouseBot:", tapped), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
