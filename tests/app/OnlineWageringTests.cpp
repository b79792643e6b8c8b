// `dice-client online` against dice-dev-server, wagering as a newcomer meets
// it (the run's experiment turns the switch on, as `scripts/run online`
// does): the main menu's button announces the tier unlocked, the stats page
// shows its wagering cell; "wager" presses
// it and lists the tiers with their fees and the winner's rewards,
// the locked one naming its level; the free entry of the first tier against
// the house bot, its dialog, pre-game screen and board, played to its end and
// paid by the server, its consequence screen; then the lobby lists the game
// won and the first tier costs its wager, its store button opens the bonus
// roll storefront, and the developer's declined-challenge dialog shows.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

std::vector<std::string> WageringClient(const std::string& url, const std::filesystem::path& data) {
    auto command = Dice::Testing::Online::Client(url, data);
    command.insert(command.end(), {"--experiment", "IsPvPWageringEnabled=true"});
    return command;
}

TEST(OnlineWagering, TheFreeEntryPlayedToItsEndThenThePaidTier) {
    Dice::Testing::ScratchFolder data;
    // Without buddy matching every card lets the server pick the opponent.
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--wagering-no-buddy-matching"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(WageringClient(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    // The main menu's wagering button, announcing the highest tier open to a newcomer.
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud: New tier unlocked: Silver! (wager)")) << client.Output();

    // The stats page's wagering cell: on the player's own page its button enters the lobby.
    client.Write("stats\n");
    ASSERT_TRUE(client.WaitFor("Wagering: Enter Wagering Lobby (wager).")) << client.Output();
    client.Write("back\n");

    client.Write("wager\n");
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud - Stake your bonus rolls\r\n  Bonus rolls: 3\r\n")) << client.Output();
    // The cards' banners shade from the theme's light gold down to wagering's own.
    ASSERT_TRUE(client.WaitFor("  Tier banners: #FFC233 to #F2B705\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor(
        "  1. Bronze: WAGERING FEE: Free | Winner gets 10 Bonus Rolls, 0 Diamonds, 0 Stars | [Play Opponent] (tier 1)\r\n"
        "  2. Silver: WAGERING FEE: 10 | Winner gets 20 Bonus Rolls, 0 Diamonds, 0 Stars | [Play Opponent] (tier 2)\r\n"
        "  3. Gold: WAGERING FEE: 20 | Winner gets 40 Bonus Rolls, 0 Diamonds, 0 Stars | [Unlocks at level 5] (tier 3)\r\n"
        "  No completed games yet."))
        << client.Output();
    // The tier strip rests on the featured card: the free entry's.
    ASSERT_TRUE(client.WaitFor("  In view: Bronze (tier 1)\r\n")) << client.Output();
    // A dot per tier card under the strip, the resting card's filled.
    ASSERT_TRUE(client.WaitFor("  Tier dots: \u25CF \u25CB \u25CB\r\n")) << client.Output();
    // A finger's swipe: let go, the strip comes to rest on the card nearest to where it was left.
    client.Write("swipe left\n");
    ASSERT_TRUE(client.WaitFor("  In view: Silver (tier 2)\r\n")) << client.Output();
    client.Write("swipe right\n");
    ASSERT_TRUE(client.WaitFor("  In view: Bronze (tier 1)\r\n")) << client.Output();
    client.Write("swipe up\n");
    ASSERT_TRUE(client.WaitFor("Say \"swipe left\" or \"swipe right\".")) << client.Output();
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud: Stake your bonus rolls (wager)")) << "pressed once, the button reads the subtitle" << client.Output();
    client.Write("tier 3\n");
    ASSERT_TRUE(client.WaitFor("Unlocks at level 5.")) << "a locked card does nothing" << client.Output();

    // The free entry: against the house bot, nothing charged.
    client.Write("tier 1\n");
    ASSERT_TRUE(client.WaitFor("Are you sure you want to start a game?\r\n  Do you want to start a Game with HouseBot?.\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" (level 1) vs HouseBot (level 10)\r\n  Wager: Free\r\n  Winner Gets: 10 Bonus Rolls, 0 Diamonds, 0 Stars\r\n"
                               "[Yes] (yes)  [No] (no)"))
        << client.Output();
    client.Write("yes\n");
    // The pre-game screen for its six seconds, then the board.
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud, Bronze: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" vs HouseBot\r\n  Winner Gets: 10 Bonus Rolls, 0 Diamonds, 0 Stars\r\n  Roll! (the game opens in 6 s)"))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    for (int turn = 1; turn <= 13; ++turn) {
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, turn)) << "turn " << turn << client.Output();
        if (turn == 1) { ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output(); }
        if (turn < 13) {
            ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(turn + 1) + " of 13.")) << client.Output();
        }
    }
    // The server's first game deals the same dice every run: a win, paid twice the tier's wager.
    const std::size_t ended = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 13")) << client.Output();
    // The consequence screen comes over the board with the outcome and its pay
    // (before or after the holdings print).
    client.RewindTo(ended);
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud over: CONGRATS, YOU WON!\r\n  ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" HouseBot\r\n  You get: 10 Bonus Rolls, 0 Diamonds, 0 Stars\r\n[Rematch] (wrematch)  [Continue] (ok)"))
        << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Game 70001 against HouseBot. Keys: ")) << "the board again" << client.Output();
    client.Write("back\n");
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Finished:\r\n")) << client.Output();
    // The lobby's cell of a wager shows its own line: the result, not the turn.
    ASSERT_TRUE(client.WaitFor("HouseBot  |  Way to go, you won!")) << client.Output();
    {
        // The cell's wager art follows on its row: the tier's stroke, the background, the result's badge.
        const std::string row = client.RestOfLine();
        EXPECT_NE(row.find("  |  wager: stroke "), std::string::npos) << row;
        EXPECT_NE(row.find(", background "), std::string::npos) << row;
        EXPECT_NE(row.find(", result "), std::string::npos) << row;
        EXPECT_EQ(row.find("challenge logo"), std::string::npos) << "no challenge waits on the player" << row;
    }

    // The opponent's stats page has the wagering cell too; the house bot is
    // no suggested buddy of the first tier (the server lists the accounts
    // the player has games with), so its button still names the lobby, and
    // enters it.
    client.Write("stats 1\n");
    ASSERT_TRUE(client.WaitFor("Head-to-head stats with HouseBot")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Type \"playrival\"")) << client.Output();
    client.Write("wager\n");
    ASSERT_TRUE(client.WaitFor("Enter Wagering Lobby.")) << client.Output();

    // The free entry is used: the first tier now costs its wager; the lobby lists the game won.
    ASSERT_TRUE(client.WaitFor("  1. Bronze: WAGERING FEE: 5 | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Completed games:\r\n  1. ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" HouseBot | Won | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" | [Rematch] (wrematch 1)")) << client.Output();
    // With the free entry used, the featured card is the dearest the player can pay.
    ASSERT_TRUE(client.WaitFor("  In view: Silver (tier 2)\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Tier dots: \u25CB \u25CF \u25CB\r\n")) << "the dot follows the card" << client.Output();
    client.Write("tier 1\n");
    ASSERT_TRUE(client.WaitFor("  Challenging: ???\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Wager: 5 Bonus Rolls\r\n")) << client.Output();
    client.Write("no\n");

    // The lobby header's store button opens the bonus roll storefront.
    ASSERT_TRUE(client.WaitFor("  1. Bronze: WAGERING FEE: 5 | ")) << "the lobby again" << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor(":\r\n  1. BonusRolls50 $4.99")) << client.Output();
    client.Write("close\n");

    // The developer's dialog of a declined challenge: its buttons answer nothing.
    client.Write(":showpvpwageringdialog_challengedeclined\n");
    ASSERT_TRUE(client.WaitFor("  We will find an opponent for you.\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[Accept] (yes)  [Decline] (no)")) << client.Output();
    client.Write("no\n");
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A server that reports unusual activity on the account (status 4 or 5)
// pauses wagering: the player is told once, with a way to support, and the
// lobby stays shut while the main menu's button stays.
TEST(OnlineWagering, UnusualActivityPausesTheLobbyAndIsToldOnce) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--wagering-status", "4"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(WageringClient(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Unusual activity")) << client.Output();
    ASSERT_TRUE(client.WaitFor("wagering games are paused for now.")) << client.Output();
    // The coach stands beside an unusual-activity alert, not the robot, in the big dialog.
    ASSERT_TRUE(client.WaitFor("(yes/no) [picture: Placeholder_coach] (big dialog)")) << client.Output();
    // Only its buttons answer it; its corner closes it without the way to support.
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("The back key leaves this question up: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\"x\" its corner's close, which leaves it unanswered.")) << client.Output();
    client.Write("yes\n");
    client.Write("wager\n");
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud is paused for your account.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    // Put once, and once more beside the back key's reminder.
    EXPECT_EQ(Dice::Testing::Online::Count(client.Output(), "Unusual activity"), 2) << "told once" << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
