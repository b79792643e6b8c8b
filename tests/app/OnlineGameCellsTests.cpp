// The lobby's game cells through `dice-client online` against
// dice-dev-server: each row shows what its cell shows beyond the opponent and
// the turn line (the opponent's level badge, the score line, the time since
// the last move, the action button's word, the buttons the cell offers), and
// the cell's own buttons answer (the turns module lists the game as well): nudge and rematch are refused where the cell
// offers neither, forfeit asks first and moves the row to the finished
// games, and a finished game's rematch opens the new game. The main menu's
// header shows the player's badge and its store button.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineGameCells, RowsShowTheCellsScoresBadgesAndButtonsAndTheCellsCommandsAnswer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();

    // A new game against the house bot, the player's turn: the turns left,
    // the action button's word and the forfeit button; no nudge, no rematch.
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. \"o N\" opens it.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot  |  ")) << client.Output();
    static const std::regex playing(
        R"(No turns have been made  \|  level [0-9]+ \((bronze|silver|amethyst) badge\)  \|  13 Turns left to play!  \|  \[Play\]  \|  \[forfeit\])");
    EXPECT_TRUE(std::regex_match(client.RestOfLine(), playing)) << client.Output();
    // The lobby's turns module lists it too, under its title and its count.
    ASSERT_TRUE(client.WaitFor("turns | Turns: 1 (1 game under way): HouseBot\r\n")) << client.Output();
    client.Write("nudge 1\n");
    ASSERT_TRUE(client.WaitFor("! That game cannot be nudged now.")) << "the cell shows no nudge" << client.Output();
    client.Write("rematch 1\n");
    ASSERT_TRUE(client.WaitFor("! Only a finished game can be rematched.")) << client.Output();

    // The cell's forfeit asks first; once the server has the resignation
    // the row moves to the finished games with the final score.
    client.Write("forfeit 1\n");
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Forfeited.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Finished:\r\n  1. HouseBot  |  ")) << client.Output();
    static const std::regex finished(
        R"(You forfeited  \|  level [0-9]+ \([a-z]+ badge\)  \|  0 to 0  \|  [0-9]+[smhd] since the last move  \|  \[View\]  \|  \[forfeit\])");
    EXPECT_TRUE(std::regex_match(client.RestOfLine(), finished)) << client.Output();

    // The finished game's rematch: a new game against the same opponent, opened on the board.
    client.Write("rematch 1\n");
    ASSERT_TRUE(client.WaitFor("Asking for a rematch...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot  |  No turns have been made")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Finished:\r\n  2. HouseBot  |  You forfeited")) << client.Output();

    // The main menu's header: the player's badge, then its buttons, the store among them.
    client.Write("header\n");
    ASSERT_TRUE(client.WaitFor("Header badge: ")) << client.Output();
    static const std::regex badge(R"(level [0-9]+ \(bronze\), picture [^,]+, frame .+)");
    EXPECT_TRUE(std::regex_match(client.RestOfLine(), badge)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Header buttons: awards, stats, google, store, overflow (")) << client.Output();
    client.Write("header store\n");
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << "the header's store button" << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
