// The lobby's game cells through `dice-client online` against
// dice-dev-server: each row shows what its cell shows beyond the opponent and
// the turn line (the opponent's level badge, the score line, the time since
// the last move, the action button's word, the buttons the cell offers), and
// the cell's own buttons answer (the turns module lists the game as well): nudge and rematch are refused where the cell
// offers neither (a nudge waits until the game has waited a day), forfeit asks first and moves the row to the finished
// games, and a finished game's rematch opens the new game. The main menu's
// header shows the player's badge and its store button. Each row names the
// opponent's picture and frame; a chat line from the opponent flags the row;
// the end-of-turn overlay's waiting games carry the new-game and home buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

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

    // A new game against the house bot, the player's turn: the level badge's
    // picture, the turns left, the action button's word, the forfeit button
    // and the blue backdrop of the player's move, the move the cell marks as
    // the player's in a one-to-one game; no nudge, no rematch.
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. \"o N\" opens it.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot  |  ")) << client.Output();
    static const std::regex playing(
        R"(No turns have been made  \|  level [0-9]+ \((bronze|silver|amethyst) badge (?!none\))[^)]+\)  \|  picture [^,|]+, frame [^|]+  \|  13 Turns left to play!  \|  \[Play\]  \|  \[forfeit\]  \|  blue backdrop  \|  your move  \|  one-to-one)");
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
        R"(You forfeited  \|  level [0-9]+ \([a-z]+ badge (?!none\))[^)]+\)  \|  picture [^,|]+, frame [^|]+  \|  0 to 0  \|  [0-9]+[smhd] since the last move  \|  \[View\] \(faded\)  \|  \[forfeit\]  \|  green backdrop  \|  one-to-one)");
    EXPECT_TRUE(std::regex_match(client.RestOfLine(), finished)) << client.Output();

    // The finished game's rematch: a new game against the same opponent, opened on the board.
    client.Write("rematch 1\n");
    ASSERT_TRUE(client.WaitFor("Asking for a rematch...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot  |  No turns have been made")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Finished:\r\n  2. HouseBot  |  You forfeited")) << client.Output();

    // Forfeiting the game already over asks as before; the server refuses it
    // as not playable, and the player is told the game has expired.
    client.Write("x 2\n");
    ASSERT_TRUE(client.WaitFor("Forfeiting: Are you sure you want to forfeit the game? [")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("! This game has expired.: The game you are trying to play has expired. [OK]")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();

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

// The nudge: a player waiting on the opponent's move is offered it once the
// game has waited a day (the dev server's console sets the last move back),
// the opponent hears it as a push, and the row offers no second nudge at once.
TEST(OnlineGameCells, TheWaitingPlayerNudgesAfterADayAndTheOpponentIsTold) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, realtime, data.Path() / name); };
    PtyProcess ann(client("ann"));
    PtyProcess bo(client("bo"));
    const std::string annName = Dice::Testing::SignInGuestAndReadName(ann);
    const std::string boName = Dice::Testing::SignInGuestAndReadName(bo);
    ASSERT_FALSE(annName.empty()) << ann.Output();
    ASSERT_FALSE(boName.empty()) << bo.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(ann)) << ann.Output();

    // Bo asks Ann to play and plays the first turn: the move is Ann's.
    bo.Write("u " + annName + "\n");
    ASSERT_TRUE(bo.WaitFor(" against " + annName + ". ")) << bo.Output();
    const std::string said = bo.Output();
    const std::size_t against = said.rfind(" against " + annName + ". ");
    const std::size_t named = said.rfind("New game ", against) + std::string("New game ").size();
    const std::string gameId = said.substr(named, against - named);
    ASSERT_FALSE(gameId.empty()) << said;
    ASSERT_EQ(gameId.find_first_not_of("0123456789"), std::string::npos) << gameId;
    ASSERT_TRUE(bo.WaitFor("  1. " + annName + "  |  ")) << bo.Output();
    bo.Write("o 1\n");
    ASSERT_TRUE(bo.WaitFor("Your turn 1 of 13.")) << bo.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(bo, 1)) << bo.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(bo)) << bo.Output();
    bo.Write("back\n");
    const std::string waiting = "Their turn:\r\n  1. " + annName + "  |  ";
    ASSERT_TRUE(bo.WaitFor(waiting)) << bo.Output();
    EXPECT_EQ(bo.RestOfLine().find("[nudge]"), std::string::npos) << "Ann has only just been asked";

    // A day and an hour later the row offers the nudge.
    server.Write("games age " + gameId + " 25\n");
    ASSERT_TRUE(server.WaitFor("games: game " + gameId + "'s last move 25 h earlier")) << server.Output();
    std::string row;
    for (int attempt = 0; attempt < 20 && row.find("  |  [nudge]") == std::string::npos; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        bo.Write(attempt == 0 ? "r\n" : "l\n");  // the pull asks for the list, then the rows as they show
        ASSERT_TRUE(bo.WaitFor(waiting)) << bo.Output();
        row = bo.RestOfLine();
    }
    ASSERT_NE(row.find("  |  [nudge]"), std::string::npos) << row << bo.Output();

    bo.Write("nudge 1\n");
    ASSERT_TRUE(bo.WaitFor("Nudging the opponent...")) << bo.Output();
    ASSERT_TRUE(ann.WaitFor("Push: Nudge, game " + gameId, std::chrono::seconds(60))) << ann.Output();
    // Nudged a moment ago: no second nudge now.
    bo.Write("l\n");
    ASSERT_TRUE(bo.WaitFor(waiting)) << bo.Output();
    EXPECT_EQ(bo.RestOfLine().find("[nudge]"), std::string::npos) << bo.Output();
    EXPECT_EQ(bo.Output().find("Nudge Failed"), std::string::npos) << bo.Output();

    bo.Write("quit\n");
    EXPECT_EQ(bo.Wait(), 0) << bo.Output();
    ann.Write("quit\n");
    EXPECT_EQ(ann.Wait(), 0) << ann.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// Two players: the rows of one show the other's picture and frame as the
// cell shows them (the default picture until the opponent has one; the
// picture they upload, fetched by the cell, once the list names it), and a
// chat line the opponent says flags the row with a new chat message.
TEST(OnlineGameCells, ARowShowsTheOpponentsPictureAndFrameAndTheirNewChatMessage) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, realtime, data.Path() / name); };
    PtyProcess ann(client("ann"));
    PtyProcess bo(client("bo"));
    const std::string annName = Dice::Testing::SignInGuestAndReadName(ann);
    const std::string boName = Dice::Testing::SignInGuestAndReadName(bo);
    ASSERT_FALSE(annName.empty()) << ann.Output();
    ASSERT_FALSE(boName.empty()) << bo.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(bo)) << bo.Output();
    server.Write("equip " + annName + " VanityFrames Legendary.VF.1\n");
    ASSERT_TRUE(server.WaitFor("wears Legendary.VF.1 as VanityFrames")) << server.Output();

    // Bo asks Ann to play: the row shows her default picture in her frame.
    bo.Write("u " + annName + "\n");
    ASSERT_TRUE(bo.WaitFor("against " + annName)) << bo.Output();
    static const std::regex pictured(R"(.*  \|  picture ([^,|]+), frame ([^|]+?)  \|  .*)");
    const auto rowPictures = [&bo, &annName](std::smatch& found, std::string& row) {
        if (!bo.WaitFor("  1. " + annName + "  |  ")) return false;
        row = "  |  " + bo.RestOfLine();
        return std::regex_match(row, found, pictured);
    };
    std::smatch found;
    std::string row;
    ASSERT_TRUE(rowPictures(found, row)) << row << bo.Output();
    const std::string byDefault = found[1];
    EXPECT_NE(byDefault, "none") << row;
    EXPECT_NE(found[2].str().find("Legendary"), std::string::npos) << "the frame she wears: " << row;

    // Ann uploads a picture; Bo's list names it and the row shows it once fetched.
    ann.Write("settings\n");
    ASSERT_TRUE(ann.WaitFor("Social network: not connected")) << ann.Output();
    ann.Write("settings connect\n");
    ASSERT_TRUE(ann.WaitFor("(yes/no)")) << ann.Output();
    ann.Write("yes\n");
    ASSERT_TRUE(ann.WaitFor("Social network connected.")) << ann.Output();
    ann.Write("settings photo\n");
    ASSERT_TRUE(ann.WaitFor("Select an Album:")) << ann.Output();
    ASSERT_TRUE(Dice::Testing::ChooseUntilShown(ann, "album 1", "Select a Photo:")) << ann.Output();
    ASSERT_TRUE(Dice::Testing::ChooseUntilShown(ann, "photo 1", "Crop: the photo is ")) << ann.Output();
    ann.Write("crop save\n");
    ASSERT_TRUE(ann.WaitFor("Picture uploaded")) << ann.Output();
    bool shown = false;
    for (int attempt = 0; attempt < 30 && !shown; ++attempt) {
        bo.Write(attempt == 0 ? "r\n" : "l\n");  // the pull asks for the list, then the rows as they show
        ASSERT_TRUE(rowPictures(found, row)) << row << bo.Output();
        shown = found[1] != byDefault && found[1] != "none";
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(shown) << "her own picture, not the default " << byDefault << ": " << row << bo.Output();
    EXPECT_EQ(row.find("new chat message"), std::string::npos) << row;

    // Ann says a line in the game's chat; Bo's row flags it.
    ann.Write("l\n");
    ASSERT_TRUE(ann.WaitFor(". " + boName + "  ")) << ann.Output();
    // Bo's move: her row's action button is faded and its backdrop black.
    const std::string annSees = ann.RestOfLine();
    EXPECT_NE(annSees.find("  |  [View] (faded)  |  "), std::string::npos) << annSees;
    EXPECT_NE(annSees.find("  |  black backdrop"), std::string::npos) << annSees;
    const std::string annRow = ann.Output().find("  1. " + boName + "  ") != std::string::npos ? "1" : "2";
    ann.Write("chat " + annRow + "\n");
    ASSERT_TRUE(ann.WaitFor("Chat with " + boName + ":")) << ann.Output();
    ann.Write("say hello\n");
    ASSERT_TRUE(ann.WaitFor("me: hello")) << ann.Output();
    ASSERT_TRUE(bo.WaitFor("Push: MessageNew, game ", std::chrono::seconds(60))) << bo.Output();
    bool flagged = false;
    for (int attempt = 0; attempt < 20 && !flagged; ++attempt) {
        bo.Write("l\n");
        ASSERT_TRUE(rowPictures(found, row)) << row << bo.Output();
        flagged = row.find("  |  new chat message") != std::string::npos;
        if (!flagged) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(flagged) << row << bo.Output();

    ann.Write("quit\n");
    bo.Write("quit\n");
    EXPECT_EQ(ann.Wait(), 0) << ann.Output();
    EXPECT_EQ(bo.Wait(), 0) << bo.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The end-of-turn overlay's waiting games carry the new-game and home
// buttons: after a turn that passes the move, "newgame" opens the new-game
// screen and, after the next such turn, "home" goes back to the lobby.
TEST(OnlineGameCells, TheWaitingGamesNewGameAndHomeButtons) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, data.Path() / name); };
    PtyProcess first(client("first"));
    PtyProcess second(client("second"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(first).empty()) << first.Output();
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(rival.empty()) << second.Output();

    // A house bot game that waits for the player's second turn (the
    // account's first turn reaches level 2, whose overlay comes instead of
    // the end-of-turn overlay), and two games asked of the rival.
    first.Write("n\n");
    ASSERT_TRUE(first.WaitFor("  1. HouseBot")) << first.Output();
    first.Write("o 1\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 1)) << first.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(first)) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn 2 of 13.")) << first.Output();
    first.Write("back\n");
    ASSERT_TRUE(first.WaitFor("Their turn:")) << first.Output();
    for (int game = 0; game < 2; ++game) {
        first.Write("u " + rival + "\n");
        ASSERT_TRUE(first.WaitFor("against " + rival + ".")) << first.Output();
    }
    // The row of a game against the rival in the lists printed last.
    const auto rivalRow = [&first, &rival]() -> std::string {
        const std::string shown = first.Output();
        const std::size_t lists = shown.rfind("Your turn:");
        const std::size_t theirs = lists == std::string::npos ? lists : shown.find("Their turn:", lists);
        for (const char* n : {"1", "2", "3"})
            if (lists != std::string::npos && shown.find("  " + std::string(n) + ". " + rival + "  ", lists) < theirs)
                return n;
        return "";
    };
    const auto playAgainstRival = [&]() {
        first.Write("l\n");
        if (!first.WaitFor("Finished:")) return false;
        const std::string row = rivalRow();
        if (row.empty()) return false;
        first.Write("o " + row + "\n");
        return first.WaitFor("Your turn 1 of 13.") && Dice::Testing::PlayTurnInCategory(first, 1) &&
               first.WaitFor("End of turn: games waiting for you:");
    };

    // The move passes to the rival: the games waiting, and the new-game button.
    ASSERT_TRUE(playAgainstRival()) << first.Output();
    ASSERT_TRUE(first.WaitFor("  1. ")) << first.Output();
    first.Write("newgame\n");
    ASSERT_TRUE(first.WaitFor("New game: 1 random opponent")) << first.Output();
    first.Write("back\n");

    // The other game asked of the rival: the home button.
    ASSERT_TRUE(playAgainstRival()) << first.Output();
    ASSERT_TRUE(first.WaitFor("  1. HouseBot (level ")) << first.Output();
    first.Write("home\n");
    ASSERT_TRUE(first.WaitFor("Your turn:\r\n  1. HouseBot")) << "the lobby's lists" << first.Output();

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
