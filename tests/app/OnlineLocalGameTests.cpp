// A pass-and-play game of `dice-client online` through a pseudo-terminal
// against dice-dev-server: started from the create-game screen, one turn
// played, it joins the lobby's lists at the next pull to refresh (its cell is
// made from the stored game) and again at the next start (read from its
// file); the games manager's developer commands list it beside the server
// game and open a server game by id.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineLocalGame, APassAndPlayGameJoinsTheListsAtThePullAndAtTheNextStart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const std::filesystem::path player = data.Path() / "player";
    std::string me;
    std::string lastMove;  // "N on Chance": the dice are the device's own
    {
        PtyProcess client(Dice::Testing::Online::Client(url, player));
        me = Dice::Testing::SignInGuestAndReadName(client);
        ASSERT_FALSE(me.empty()) << client.Output();
        ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();
        // The new player's first prompt asks for a random game before any other.
        client.Write("g\n");
        ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
        client.Write("1\n");
        ASSERT_TRUE(client.WaitFor("Game 70001 against HouseBot. Keys:")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();

        client.Write("g\n");
        ASSERT_TRUE(client.WaitFor("4 pass-and-play here")) << client.Output();
        client.Write("4\n");
        ASSERT_TRUE(client.WaitFor("Game -1 against Player 2. Keys:")) << client.Output();
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 13)) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();

        // The pull makes the local game's cell: player 2 is to move.
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Refreshing the games...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Their turn:\r\n")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  2. Local Match  |  ")) << client.Output();
        // The row's second field is the last move; the cell's other words follow.
        lastMove = client.RestOfLine();
        lastMove = lastMove.substr(0, lastMove.find("  |  "));
        ASSERT_NE(lastMove.find(" on Chance"), std::string::npos) << lastMove;

        client.Write(":logallgames\n");
        ASSERT_TRUE(client.WaitFor("[GameInfoDto] GameId=-1 OpponentName=Local Match IsGameOver=False LastMove=" +
                                   lastMove + " LastMoveDate=\r\n"))
            << client.Output();
        ASSERT_TRUE(client.WaitFor("[GameInfoDto] GameId=70001 OpponentName=HouseBot IsGameOver=False")) << client.Output();
        // The developer's simulated failure writes its error to the console.
        client.Write(":error\n");
        ASSERT_TRUE(client.WaitFor("Something bad happened!")) << client.Output();
        // The developer's word queues the day's daily achievement toasts; the
        // banner's texts are told as it comes in.
        client.Write(":dailyachievements\n");
        ASSERT_TRUE(client.WaitFor("* Daily Achievement Daily Player")) << client.Output();
        client.Write(":loadpvpgame 70001\n");
        ASSERT_TRUE(client.WaitFor("Game 70001 against HouseBot. Keys:")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    ASSERT_TRUE(std::filesystem::exists(player / "LocalGames-v4.dat"));

    // The next start reads the local game from its file into the lists, and
    // opens it where it was left: player 2 to move, player 1's Chance scored.
    PtyProcess client(Dice::Testing::Online::Client(url, player));
    ASSERT_TRUE(client.WaitFor("Their turn:\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  2. Local Match  |  " + lastMove + "  |  ")) << client.Output();
    client.Write("o 2\n");
    ASSERT_TRUE(client.WaitFor("Game -1 against " + me + ". Keys:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("13 Chance")) << client.Output();
    const std::string chance = client.RestOfLine();
    const std::string points = lastMove.substr(0, lastMove.find(' '));
    EXPECT_EQ(chance.substr(chance.size() - points.size() - 1), " " + points) << chance;
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
