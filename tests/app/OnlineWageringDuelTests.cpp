// A wager between two `dice-client online` terminals against dice-dev-server
// (slow: a whole game of two players). The second player wagers first (the
// house bot takes that challenge), so the first player's wager is paired with
// the second; both play it to its end. The first player's lobby then lists
// the game, and "wrematch 1" sends a challenge naming the second player,
// charged at once. The second player, started again so that this run of the
// client never opened a wagering screen, finds it in his lists and declines
// it (the first reads "... has declined" with "Match Me Now" and has the bet
// back), then accepts the next one (charged the wager once the server
// accepted it).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// With `realtime`, the client follows the server's realtime channel too.
std::vector<std::string> DuelClient(const std::string& url, const std::filesystem::path& data, const std::string& realtime = "") {
    std::filesystem::create_directories(data);
    auto command = Dice::Testing::Online::Client(url, data);
    command.insert(command.end(), {"--experiment", "IsPvPWageringEnabled=true"});
    if (!realtime.empty()) command.insert(command.end(), {"--realtime", realtime});
    return command;
}

// The bonus rolls the client holds now, as ":inventory" lists them; -1 when it does not answer.
int DuelHeld(PtyProcess& client) {
    client.Write(":inventory\n");
    if (!client.WaitFor("BonusRoll: ")) return -1;
    return std::atoi(client.RestOfLine().c_str());
}

// Whether the held bonus rolls come to `expected` within the waits (a claim
// or a charge reaches the inventory a moment after its screen).
bool DuelHeldComesTo(PtyProcess& client, int expected) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (DuelHeld(client) == expected) return true;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return false;
}

// The rows of `section` in the lobby's listings printed from `since` on: the
// number of the last row against `rival` in the last listing that has one,
// or 0 (a listing still printing has none yet). With `payout`, the
// "payout N: rival" rows; with `holding`, only a row holding that text counts.
int DuelListedRow(const std::string& output, std::size_t since, const std::string& section, const std::string& rival,
                  bool payout = false, const std::string& holding = "") {
    const std::string mark = payout ? ": " : ". ";
    int last = 0;
    for (std::size_t lists = output.find("Your turn:", since); lists != std::string::npos;
         lists = output.find("Your turn:", lists + 1)) {
        const std::size_t next = output.find("Your turn:", lists + 1);
        const std::size_t from = output.find(section + ":\r\n", lists);
        if (from == std::string::npos || (next != std::string::npos && from > next)) continue;
        std::size_t line = output.find("\r\n", from) + 2;
        while (line < output.size() && output.compare(line, 2, "  ") == 0) {
            const std::size_t end = output.find("\r\n", line);
            if (end == std::string::npos) break;
            const std::string row = output.substr(line, end - line);
            const std::size_t at = row.find(mark);
            const std::size_t number = payout ? row.find("payout ") : 0;
            if (at != std::string::npos && number != std::string::npos && row.compare(at + 2, rival.size(), rival) == 0 &&
                row.find(holding) != std::string::npos)
                last = std::atoi(row.c_str() + (payout ? number + 7 : 2));
            line = end + 2;
        }
    }
    return last;
}

// Refreshes the games until the lists are printed again; false when they never are.
bool DuelRefresh(PtyProcess& client, std::size_t& since) {
    since = client.Consumed();
    client.Write("r\n");
    if (!client.WaitFor("Refreshing the games...", std::chrono::seconds(30))) return false;
    if (!client.WaitFor("Finished:", std::chrono::seconds(30))) return false;
    // The finished games' rows follow their heading.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    client.WaitFor("\r\n", std::chrono::seconds(1));
    return true;
}

// Refreshes until `section` lists a game against `rival`: its row number, or 0.
int DuelRowOf(PtyProcess& client, const std::string& section, const std::string& rival) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        std::size_t since = 0;
        if (!DuelRefresh(client, since)) continue;
        if (const int row = DuelListedRow(client.Output(), since, section, rival)) return row;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return 0;
}

// Refreshes until the newest finished game against `rival` is listed: "o
// payout N" for its payout row when it has one, else "o N" for its row among
// the finished games; empty when it never is.
std::string DuelOpenFinished(PtyProcess& client, const std::string& rival, const std::string& holding = "") {
    for (int attempt = 0; attempt < 30; ++attempt) {
        std::size_t since = 0;
        if (!DuelRefresh(client, since)) continue;
        if (const int payout = DuelListedRow(client.Output(), since, "Rewards to collect", rival, true))
            return "o payout " + std::to_string(payout);
        if (const int row = DuelListedRow(client.Output(), since, "Finished", rival, false, holding))
            return "o " + std::to_string(row);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return {};
}

// After a screen is left the main menu may ask for notifications once: "no".
void DuelPastPushPrompt(PtyProcess& client) {
    const std::size_t from = client.Consumed();
    if (client.WaitFor("Enable push notifications now? (yes/no)", std::chrono::seconds(10))) {
        client.Write("no\n");
        client.WaitFor("Not now.");
    } else {
        client.RewindTo(from);
    }
}

// One turn of `client` in its game against `rival`, opened from the lobby;
// back to the lobby afterwards unless it is the game's last turn.
bool DuelTurn(PtyProcess& client, const std::string& rival, int turn, bool last) {
    const int row = DuelRowOf(client, "Your turn", rival);
    if (row == 0) return false;
    client.Write("o " + std::to_string(row) + "\n");
    if (!client.WaitFor("Your turn " + std::to_string(turn) + " of 13.")) return false;
    if (!Dice::Testing::PlayTurnInCategory(client, turn)) return false;
    if (turn == 1 && !Dice::Testing::ContinuePastLevelUp(client)) return false;
    if (last) return true;
    client.Write("back\n");
    const std::size_t back = client.Consumed();
    if (turn == 2 && !Dice::Testing::DeclinePushPrompt(client)) return false;
    client.RewindTo(back);
    return client.WaitFor("Their turn:");
}

// Ann's rematch of the newest completed game of her lobby against `rival`:
// named, charged at once, and her first turn played so that the challenge
// waits on the rival. Back on the main menu afterwards.
void DuelRematch(PtyProcess& client, const std::string& self, const std::string& rival, int held) {
    client.Write("wager\n");
    ASSERT_TRUE(client.WaitFor("  Completed games:\r\n  1. " + self + " ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" " + rival + " | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" | [Rematch] (wrematch 1)")) << client.Output();
    client.Write("wrematch 1\n");
    ASSERT_TRUE(client.WaitFor("Rematch this game?")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" vs " + rival + " (level ")) << "the challenge names the rival" << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud, Silver: " + self + " vs " + rival)) << client.Output();
    ASSERT_TRUE(client.WaitFor("against " + rival + ". Keys: ")) << "the challenge's board" << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    EXPECT_TRUE(DuelHeldComesTo(client, held - 10)) << "charged at once" << client.Output();
    // The challenger moves first; the board's bubble then gives the rival a day to answer.
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 1)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bubble: Game on! " + rival + " has 24 hours to call your bet. (")) << client.Output();
    // Back to the main menu: the board goes, then the lobby under it.
    client.Write("back\n");
    if (client.WaitFor("Ziru Zurudud - ", std::chrono::seconds(15))) client.Write("back\n");
    DuelPastPushPrompt(client);
}

// Refreshes until "Your turn" lists the challenge from `rival` and opens it
// on the received challenge's dialog.
void DuelOpenChallenge(PtyProcess& client, const std::string& rival) {
    const int row = DuelRowOf(client, "Your turn", rival);
    ASSERT_GT(row, 0) << "the challenge in the lists" << client.Output();
    client.Write("o " + std::to_string(row) + "\n");
    ASSERT_TRUE(client.WaitFor("  " + rival + " wants to challenge you to a Silver Wagering Game!\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Wager: 10 Bonus Rolls\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[Accept] (yes)  [Decline] (no)")) << client.Output();
}

TEST(OnlineWageringDuel, APairedWagerPlayedOutThenARematchDeclinedAndOneAccepted) {
    Dice::Testing::ScratchFolder data;
    // The server pairs the wagers itself: no opponent picker on the tier cards.
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits", "--wagering-no-buddy-matching"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess ann(DuelClient(url, data.Path() / "ann"));
    const std::string annName = Dice::Testing::SignInGuestAndReadName(ann);
    ASSERT_FALSE(annName.empty()) << ann.Output();
    auto bo = std::make_unique<PtyProcess>(DuelClient(url, data.Path() / "bo"));
    const std::string boName = Dice::Testing::SignInGuestAndReadName(*bo);
    ASSERT_FALSE(boName.empty()) << bo->Output();
    for (PtyProcess* client : {&ann, bo.get()}) {
        ASSERT_TRUE(client->WaitFor("Ziru Zurudud: ")) << "the menu button" << client->Output();
        client->Write(":credit BonusRoll 30\n");
        ASSERT_TRUE(client->WaitFor("Bonus Rolls: 3 -> 33")) << client->Output();
    }

    // Bo wagers first: nobody waits, the house bot plays.
    bo->Write("wager\n");
    ASSERT_TRUE(bo->WaitFor("  2. Silver: WAGERING FEE: 10 | ")) << bo->Output();
    bo->Write("tier 2\n");
    ASSERT_TRUE(bo->WaitFor("  Wager: 10 Bonus Rolls\r\n")) << bo->Output();
    bo->Write("yes\n");
    ASSERT_TRUE(bo->WaitFor("Ziru Zurudud, Silver: " + boName + " vs HouseBot")) << bo->Output();
    ASSERT_TRUE(bo->WaitFor("against HouseBot. Keys: ")) << bo->Output();
    bo->Write("back\n");

    // Ann's wager meets Bo, the account that wagered last.
    ann.Write("wager\n");
    ASSERT_TRUE(ann.WaitFor("  2. Silver: WAGERING FEE: 10 | ")) << ann.Output();
    ann.Write("tier 2\n");
    ASSERT_TRUE(ann.WaitFor("  Wager: 10 Bonus Rolls\r\n")) << ann.Output();
    ann.Write("yes\n");
    ASSERT_TRUE(ann.WaitFor("Ziru Zurudud, Silver: " + annName + " vs " + boName)) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("against " + boName + ". Keys: ")) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("Your turn 1 of 13.")) << ann.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(ann, 1)) << ann.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(ann)) << ann.Output();
    ann.Write("back\n");
    ASSERT_TRUE(ann.WaitFor("Their turn:")) << ann.Output();
    for (int turn = 1; turn <= 13; ++turn) {
        if (turn > 1) { ASSERT_TRUE(DuelTurn(ann, boName, turn, false)) << "turn " << turn << ann.Output(); }
        ASSERT_TRUE(DuelTurn(*bo, annName, turn, turn == 13)) << "turn " << turn << bo->Output();
    }
    // Bo's last turn ended it: the screen after the game.
    ASSERT_TRUE(bo->WaitFor("Ziru Zurudud over: ")) << bo->Output();
    ASSERT_TRUE(bo->WaitFor("[Continue] (ok)")) << bo->Output();
    bo->Write("ok\n");
    ASSERT_TRUE(bo->WaitFor("against " + annName + ". Keys: ")) << "the board again" << bo->Output();
    // Bo starts again: this run of his client has opened no wagering screen.
    bo->Write("quit\n");
    ASSERT_EQ(bo->Wait(), 0) << bo->Output();
    bo = std::make_unique<PtyProcess>(DuelClient(url, data.Path() / "bo"));
    ASSERT_TRUE(bo->WaitFor("Inventory: ")) << "signed in again, the holdings from the server" << bo->Output();
    ASSERT_TRUE(bo->WaitFor("Ziru Zurudud: ")) << "the menu button" << bo->Output();
    const int boBefore = DuelHeld(*bo);
    ASSERT_GE(boBefore, 10) << bo->Output();

    // Ann opens the finished game from the lists: its screen (which claims its reward).
    const std::string finished = DuelOpenFinished(ann, boName);
    ASSERT_FALSE(finished.empty()) << ann.Output();
    ann.Write(finished + "\n");
    ASSERT_TRUE(ann.WaitFor("Ziru Zurudud over: ")) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("[Continue] (ok)")) << ann.Output();
    ann.Write("ok\n");
    DuelPastPushPrompt(ann);

    // Ann's lobby lists the game; its rematch names Bo and is charged at once.
    ASSERT_GT(DuelRowOf(ann, "Finished", boName), 0) << ann.Output();
    const int annBefore = DuelHeld(ann);
    ASSERT_GE(annBefore, 20) << ann.Output();
    ASSERT_NO_FATAL_FAILURE(DuelRematch(ann, annName, boName, annBefore));

    // Bo finds it in his lists and declines it: nothing charged.
    ASSERT_NO_FATAL_FAILURE(DuelOpenChallenge(*bo, annName));
    bo->Write("no\n");
    EXPECT_EQ(DuelHeld(*bo), boBefore) << bo->Output();

    // Ann opens the declined challenge from the wagers to collect (its cell
    // says so): its screen, which claims the bet back.
    const std::string declined = DuelOpenFinished(ann, boName, "declined");
    ASSERT_FALSE(declined.empty()) << ann.Output();
    const std::string lists = ann.Output();
    const std::size_t wagers = lists.rfind("Wagers to collect:\r\n  wager ");
    ASSERT_NE(wagers, std::string::npos) << lists;
    const std::size_t row = wagers + std::string("Wagers to collect:\r\n  wager ").size();
    const std::string wagerRow = lists.substr(row, lists.find("\r\n", row) - row);
    EXPECT_NE(wagerRow.find(": " + boName + " (level "), std::string::npos) << wagerRow;
    EXPECT_NE(wagerRow.find(" declined, click to collect your wager!"), std::string::npos) << wagerRow;
    EXPECT_NE(wagerRow.find(", badge "), std::string::npos) << "the level badge: " << wagerRow;
    EXPECT_NE(wagerRow.find(" [stroke "), std::string::npos) << "the wager's art: " << wagerRow;
    // Its dismiss button is "payout wager N"; a row it does not list is refused.
    ann.Write("payout wager 9\n");
    ASSERT_TRUE(ann.WaitFor("payout wager N: N is a game of \"Wagers to collect\" (1 to ")) << ann.Output();
    ann.Write("o wager " + std::to_string(std::atoi(wagerRow.c_str())) + "\n");
    ASSERT_TRUE(ann.WaitFor("Loading the game...")) << "the cell's loading state" << ann.Output();
    ASSERT_TRUE(ann.WaitFor("Ziru Zurudud over: " + boName + " has declined\r\n  Your bet has been returned.\r\n")) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("[Match Me Now] (wrematch)  [Continue] (ok)")) << ann.Output();
    ann.Write("ok\n");
    DuelPastPushPrompt(ann);
    EXPECT_TRUE(DuelHeldComesTo(ann, annBefore)) << "the bet returned, claimed by the screen" << ann.Output();

    // The next rematch Bo accepts: charged once the server accepted.
    ASSERT_NO_FATAL_FAILURE(DuelRematch(ann, annName, boName, annBefore));
    ASSERT_NO_FATAL_FAILURE(DuelOpenChallenge(*bo, annName));
    bo->Write("yes\n");
    ASSERT_TRUE(bo->WaitFor("Ziru Zurudud, Silver: " + boName + " vs " + annName)) << bo->Output();
    EXPECT_TRUE(DuelHeldComesTo(*bo, boBefore - 10)) << "charged once the server accepted" << bo->Output();

    for (PtyProcess* client : {&ann, bo.get()}) {
        client->Write("quit\n");
        EXPECT_EQ(client->Wait(), 0) << client->Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// "wager" until the tiers print: the configuration may come after the lobby.
bool DuelOpenWagering(PtyProcess& client) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write("wager\n");
        if (client.WaitFor("Ziru Zurudud - Stake your bonus rolls", std::chrono::seconds(5))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

// A named challenge declined, each side where it stands (both clients on the
// realtime channel): the challenger on the challenge's board, which turns to
// the screen after the game ("~ has declined", the bet back) without a
// refresh; the decliner back on the lobby, told so, the challenge gone from
// its lists. A second one declined while the challenger waits in the lobby:
// her lists follow it, and the game opens on the same screen.
TEST(OnlineWageringDuel, ANamedChallengeDeclinedEndsOnBothSidesWithoutARefresh) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    PtyProcess ann(DuelClient(url, data.Path() / "ann", realtime));
    const std::string annName = Dice::Testing::SignInGuestAndReadName(ann);
    ASSERT_FALSE(annName.empty()) << ann.Output();
    PtyProcess bo(DuelClient(url, data.Path() / "bo", realtime));
    const std::string boName = Dice::Testing::SignInGuestAndReadName(bo);
    ASSERT_FALSE(boName.empty()) << bo.Output();

    // A game between the two makes Bo one of Ann's buddies.
    ann.Write("u " + boName + "\n");
    ASSERT_TRUE(ann.WaitFor("against " + boName)) << ann.Output();
    ann.Write("back\n");
    ann.Write(":credit BonusRoll 20\n");
    ASSERT_TRUE(ann.WaitFor("Bonus Rolls: 3 -> 23")) << ann.Output();
    ASSERT_TRUE(DuelOpenWagering(ann)) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("[Select opponent] (tier 2)")) << ann.Output();
    ann.Write("tier 2\n");
    ASSERT_TRUE(ann.WaitFor("  1. " + boName + " \u2014 Games played: 0 (pick 1)")) << ann.Output();
    ann.Write("pick 1\n");
    ASSERT_TRUE(ann.WaitFor("  Wager: 10 Bonus Rolls\r\n")) << ann.Output();
    ann.Write("yes\n");
    ASSERT_TRUE(ann.WaitFor("Ziru Zurudud, Silver: " + annName + " vs " + boName)) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("Your turn 1 of 13.")) << ann.Output();
    EXPECT_TRUE(DuelHeldComesTo(ann, 13)) << "charged at once" << ann.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(ann, 1)) << ann.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(ann)) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("Bubble: Game on! " + boName + " has 24 hours to call your bet. (")) << ann.Output();
    const std::size_t annWaits = ann.Consumed();

    // Bo declines from his lists.
    const int boHeld = DuelHeld(bo);
    ASSERT_NO_FATAL_FAILURE(DuelOpenChallenge(bo, annName));
    const std::size_t declined = bo.Consumed();
    bo.Write("no\n");
    ASSERT_TRUE(bo.WaitFor("You declined " + annName + "'s challenge.", std::chrono::seconds(30))) << bo.Output();
    ASSERT_TRUE(bo.WaitFor("Finished:", std::chrono::seconds(30))) << "the lists again" << bo.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string lists = bo.Output().substr(declined);
    const std::size_t theirs = lists.rfind("Their turn:");
    ASSERT_NE(theirs, std::string::npos) << lists;
    EXPECT_EQ(lists.find("Silver", theirs), std::string::npos) << "the challenge left the lists' games in play" << lists;
    EXPECT_EQ(DuelHeld(bo), boHeld) << "declining costs nothing" << bo.Output();

    // Ann, still on the board: the screen after the game, the bet back.
    ann.RewindTo(annWaits);
    ASSERT_TRUE(ann.WaitFor("Ziru Zurudud over: " + boName + " has declined\r\n  Your bet has been returned.\r\n",
                            std::chrono::seconds(90)))
        << ann.Output();
    ASSERT_TRUE(ann.WaitFor("[Match Me Now] (wrematch)  [Continue] (ok)")) << ann.Output();
    EXPECT_TRUE(DuelHeldComesTo(ann, 23)) << "the bet returned" << ann.Output();
    ann.Write("ok\n");

    // A second challenge declined while Ann waits in the lobby: her lists
    // follow it, and the game opens on the same screen.
    ann.Write("back\n");
    if (ann.WaitFor("Ziru Zurudud - ", std::chrono::seconds(15))) ann.Write("back\n");
    DuelPastPushPrompt(ann);
    ASSERT_TRUE(DuelOpenWagering(ann)) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("[Select opponent] (tier 2)")) << ann.Output();
    ann.Write("tier 2\n");
    ASSERT_TRUE(ann.WaitFor("(pick 1)")) << ann.Output();
    ann.Write("pick 1\n");
    ASSERT_TRUE(ann.WaitFor("  Wager: 10 Bonus Rolls\r\n")) << ann.Output();
    ann.Write("yes\n");
    ASSERT_TRUE(ann.WaitFor("Your turn 1 of 13.")) << ann.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(ann, 1)) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("Bubble: Game on! " + boName + " has 24 hours to call your bet. (")) << ann.Output();
    ann.Write("back\n");
    if (ann.WaitFor("Ziru Zurudud - ", std::chrono::seconds(15))) ann.Write("back\n");
    ASSERT_TRUE(ann.WaitFor("Their turn:")) << ann.Output();
    // The sender's row: the challenge waits on the rival, counted down from her move.
    ASSERT_TRUE(ann.WaitFor(". " + boName + "  |  Awaiting for " + boName +
                            " to join, or your bet will be returned  |  (clock) 23h 5"))
        << ann.Output();
    DuelPastPushPrompt(ann);
    EXPECT_TRUE(DuelHeldComesTo(ann, 13)) << ann.Output();
    const std::size_t inLobby = ann.Consumed();
    const std::size_t boLists = bo.Consumed();
    ASSERT_NO_FATAL_FAILURE(DuelOpenChallenge(bo, annName));
    // The receiver's row: who challenges at which tier, counted down from the challenge's creation.
    const std::string boRows = bo.Output().substr(boLists);
    EXPECT_NE(boRows.find(". " + annName + "  |  " + annName + " is challenging you to a Silver Match  |  (clock) 23h 5"),
              std::string::npos)
        << boRows;
    {
        // The received challenge's row ends with its wager art and the challenge logo.
        const std::size_t at = boRows.find(" is challenging you to a Silver Match");
        const std::string row = at == std::string::npos ? std::string() : boRows.substr(at, boRows.find('\r', at) - at);
        EXPECT_NE(row.find("  |  wager: stroke "), std::string::npos) << row;
        EXPECT_NE(row.find(", challenge logo "), std::string::npos) << row;
    }
    bo.Write("no\n");
    ASSERT_TRUE(bo.WaitFor("You declined " + annName + "'s challenge.", std::chrono::seconds(30))) << bo.Output();
    ann.RewindTo(inLobby);
    ASSERT_TRUE(ann.WaitFor("The games changed on the server:", std::chrono::seconds(90))) << ann.Output();
    // The newest finished game comes first.
    ASSERT_TRUE(ann.WaitFor("Their turn:\r\n  (none)\r\n")) << "the challenge no longer waits" << ann.Output();
    ASSERT_TRUE(ann.WaitFor("Finished:\r\n  ")) << ann.Output();
    const std::string row = ann.RestOfLine();
    ASSERT_NE(row.find(". " + boName + "  |  You were declined"), std::string::npos) << row;
    // The line's second half stays in the list, under its row.
    EXPECT_EQ(ann.RestOfLine(), "     Your bet has been returned.") << ann.Output();
    // Its bet back waits in the reward inbox, which the lobby's refresh reads:
    // the game is then a payout to collect, and its screen claims it.
    ann.Write("r\n");
    ASSERT_TRUE(ann.WaitFor("payout 1: " + boName, std::chrono::seconds(30))) << ann.Output();
    ann.Write("o payout 1\n");
    ASSERT_TRUE(ann.WaitFor("Ziru Zurudud over: " + boName + " has declined\r\n  Your bet has been returned.\r\n")) << ann.Output();
    ASSERT_TRUE(ann.WaitFor("[Match Me Now] (wrematch)  [Continue] (ok)")) << ann.Output();
    ann.Write("ok\n");
    DuelPastPushPrompt(ann);
    EXPECT_TRUE(DuelHeldComesTo(ann, 23)) << "the bet returned, claimed by the screen" << ann.Output();

    for (PtyProcess* client : {&ann, &bo}) {
        client->Write("quit\n");
        EXPECT_EQ(client->Wait(), 0) << client->Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
