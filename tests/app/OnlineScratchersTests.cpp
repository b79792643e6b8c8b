// `dice-client online` against dice-dev-server, the first version's
// scratchers as a player meets them: opened from the lobby header, each of
// the new account's three cards (two winning common cards and an empty one,
// in the order drawn; the developer log counts them by prize) scratched through the pad until its pop-up shows, the
// winners' bonus rolls credited by the server, the next card under the curl,
// and the store once none is left; the holdings come back from the server
// at the next start. And the card won at the end of a game against the house
// bot: shown on the end-of-game overlay's card, tapped there, it opens the
// card screen with the won card among those held. With the server's
// end-of-game rewards, the game's card lists the bonus rolls and diamonds it
// earned beside the overlay's counters, and the holdings gain them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

using Dice::Testing::Online::Client;

// A guest whose client says it is a later version than this build's own (the
// end-of-game overlay's feature asks for one); the override is kept for the
// next start in `folder`.
void KeepLaterClientVersion(const std::string& url, const std::filesystem::path& folder) {
    PtyProcess first(Client(url, folder));
    ASSERT_TRUE(SignInAsGuest(first)) << first.Output();
    first.Write(":setversion 4.33.0\n");
    first.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
}

// The kept guest, started again, plays a new game against the house bot to
// its last turn, each box in turn (past the level-up of its first).
void PlayHouseBotGameToItsLastTurn(PtyProcess& client) {
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("o 1\n");
    for (int turn = 1; turn <= 13; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(turn) + " of 13.")) << client.Output();
        client.Write("r\ns " + std::to_string(turn) + "\np\n");
        ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
        if (turn == 1) ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    }
}

TEST(OnlineScratchers, ThreeCardsScratchedFromTheHeaderWinnersCreditedThenTheStore) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();

        client.Write("scratchers\n");
        ASSERT_TRUE(client.WaitFor("Scratcher card (3 held):")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1: ?  |  2: ?  |  3: ?")) << client.Output();
        // The developer log of the cards held, by prize.
        client.Write(":logscratchers\n");
        ASSERT_TRUE(client.WaitFor("Scratchers:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Win 5 BR scratchers: 2")) << client.Output();
        // The help side and back; then one cell scratched on its own shows its amount.
        client.Write("howto\n");
        ASSERT_TRUE(client.WaitFor("How to play: ")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Back to the card.")) << client.Output();
        client.Write("scratch 1\n");
        ASSERT_TRUE(client.WaitFor("Scratcher card (3 held):")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1: ")) << client.Output();
        const std::string firstCell = client.RestOfLine();
        ASSERT_FALSE(firstCell.empty());
        EXPECT_NE(firstCell[0], '?') << "cell 1 uncovered: " << firstCell;
        int bonusRolls = 3;
        for (int card = 0; card < 3; ++card) {
            SCOPED_TRACE("card " + std::to_string(card + 1));
            client.Write("scratch all\n");
            ASSERT_TRUE(client.WaitFor("! | YOU WON: ")) << client.Output();
            const std::string output = client.Output();
            const std::size_t at = output.rfind("! | YOU WON: ");
            const std::string winning = "CONGRATULATIONS";
            const bool won = at >= winning.size() && output.compare(at - winning.size(), winning.size(), winning) == 0;
            ASSERT_TRUE(client.WaitFor(" | Scratchers: " + std::to_string(2 - card))) << client.Output();
            // The credit and the card's next prompt come in either order: the
            // prompt is looked for from the result on.
            const std::size_t result = client.Consumed();
            if (won) {
                const std::string credited = "Bonus Rolls: " + std::to_string(bonusRolls) + " -> " + std::to_string(bonusRolls + 5);
                ASSERT_TRUE(client.WaitFor(credited)) << client.Output();
                bonusRolls += 5;
            }
            client.RewindTo(result);
            if (card == 2) break;
            ASSERT_TRUE(client.WaitFor("(\"scratch next\" plays the next card")) << client.Output();
            client.Write("scratch next\n");
            ASSERT_TRUE(client.WaitFor("Scratcher card (" + std::to_string(2 - card) + " held):")) << client.Output();
            ASSERT_TRUE(client.WaitFor("next card")) << client.Output();
        }
        EXPECT_EQ(bonusRolls, 13) << "two winning cards" << client.Output();
        ASSERT_TRUE(client.WaitFor("(\"more\" gets more scratchers)")) << client.Output();
        client.Write("scratch next\n");
        ASSERT_TRUE(client.WaitFor("No scratcher left: \"more\" gets more.")) << client.Output();
        client.Write("more\n");
        ASSERT_TRUE(client.WaitFor("Going to the scratchers' store.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // Another start: the holdings are the server's.
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Inventory: 13 Bonus Rolls")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
}

TEST(OnlineScratchers, TheCardWonAtTheEndOfAGameOpensFromTheEndOfGameOverlay) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_NO_FATAL_FAILURE(KeepLaterClientVersion(url, data.Path() / "player"));
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_NO_FATAL_FAILURE(PlayHouseBotGameToItsLastTurn(client));
    ASSERT_TRUE(client.WaitFor("== End of game: ")) << client.Output();
    const std::size_t gameEnded = client.Consumed();
    // The game's card lists the card won, and says it can be tapped.
    ASSERT_TRUE(client.WaitFor("Card 1: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1 Common Scratcher (Scratcher.CommonScratcher)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("A scratcher prize is shown: \"prize\" opens its card.")) << client.Output();
    client.Write("prize\n");
    ASSERT_TRUE(client.WaitFor("Opening the scratcher card...")) << client.Output();
    // The new account's three cards and the one the game won.
    ASSERT_TRUE(client.WaitFor("Scratcher card (4 held):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1: ?  |  2: ?  |  3: ?")) << client.Output();
    client.Write("scratch all\n");
    ASSERT_TRUE(client.WaitFor(" | Scratchers: 3")) << client.Output();
    // Tapped once, the prize waits for new scratchers before it opens a card again.
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Scratchers closed.")) << client.Output();
    client.Write("prize\n");
    ASSERT_TRUE(client.WaitFor("! No scratcher prize can be tapped now.")) << client.Output();
    // The card the game won was toasted when the holdings brought it, after
    // the game's award toasts (one at a time, up to 5 s each).
    const std::size_t end = client.Consumed();
    client.RewindTo(gameEnded);
    EXPECT_TRUE(client.WaitFor("* +1 scratchers", std::chrono::seconds(40))) << client.Output();
    client.RewindTo(end);
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// The server's end-of-game rewards (7 bonus rolls and 3 diamonds a game):
// the game's card lists them with the scratcher card; the inventory strip's
// counters show the holdings the overlay opened with; the overlay's claim
// credits the rewards, so that the next start holds them.
TEST(OnlineScratchers, TheEndOfGameRewardsAreListedOnTheGamesCardAndCreditedByTheOverlaysClaim) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--end-game-rewards", "7,3"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess first(Client(url, data.Path() / "player"));
        ASSERT_TRUE(SignInAsGuest(first)) << first.Output();
        first.Write(":setversion 4.33.0\n");
        first.Write("quit\n");
        EXPECT_EQ(first.Wait(), 0) << first.Output();
    }
    int rolls = 0;
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();
        client.Write("n\n");
        ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
        client.Write("o 1\n");
        for (int turn = 1; turn <= 13; ++turn) {
            SCOPED_TRACE(turn);
            ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(turn) + " of 13.")) << client.Output();
            client.Write("r\ns " + std::to_string(turn) + "\np\n");
            ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
            if (turn == 1) {
                ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
            }
        }
        const std::size_t lastTurn = client.Consumed();
        ASSERT_TRUE(client.WaitFor("== End of game: ")) << client.Output();
        // A won game's card adds the winner's 10 diamonds.
        const bool won = client.RestOfLine().find("YOU WON!") != std::string::npos;
        // The counters as the overlay opens, before the claim's credit.
        ASSERT_TRUE(client.WaitFor("Counters:  ")) << client.Output();
        const std::string opened = client.RestOfLine();
        int diamonds = 0;
        ASSERT_EQ(std::sscanf(opened.c_str(), "%d bonus rolls  %d diamonds", &rolls, &diamonds), 2) << opened;
        ASSERT_TRUE(client.WaitFor("Card 1: ")) << client.Output();
        const std::string card = client.RestOfLine();
        EXPECT_NE(card.find("7 Bonus Rolls (BonusRoll)"), std::string::npos) << card;
        EXPECT_NE(card.find(won ? ", 13 Diamonds (ZizizevEdud)" : ", 3 Diamonds (ZizizevEdud)"), std::string::npos) << card;
        EXPECT_NE(card.find("1 Common Scratcher (Scratcher.CommonScratcher)"), std::string::npos) << card;
        rolls += 7;
        // The overlay's claim (as it opened) brought them.
        client.RewindTo(lastTurn);
        ASSERT_TRUE(client.WaitFor("Bonus Rolls: " + std::to_string(rolls - 7) + " -> " + std::to_string(rolls)))
            << client.Output();
        ASSERT_TRUE(client.WaitFor("[x close]")) << client.Output();
        client.Write("x\n");
        ASSERT_TRUE(client.WaitFor("The end-of-game overlay is closed.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // Another start: the holdings are the server's, the rewards claimed.
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Inventory: " + std::to_string(rolls) + " Bonus Rolls")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
}

// The same rewards as the player sees them arrive: the overlay's claim goes
// through at once, and still the game's card plays to its end, its bonus
// rolls and diamonds fly to the inventory strip, and the counters count up
// from the holdings the overlay opened with by what the card lists. The
// game opened again from the finished games shows its card at once (the
// counters already at the new holdings), claims nothing and counts nothing.
TEST(OnlineScratchers, TheEarningsCardsRewardsFlyAndTheCountersCountUpOnceNotAgainAtASecondOpen) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--end-game-rewards", "7,3"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_NO_FATAL_FAILURE(KeepLaterClientVersion(url, data.Path() / "player"));
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_NO_FATAL_FAILURE(PlayHouseBotGameToItsLastTurn(client));
    const std::size_t lastTurn = client.Consumed();
    ASSERT_TRUE(client.WaitFor("== End of game: ")) << client.Output();
    const std::size_t opened = client.Consumed();
    // The card of a won game holds the winner's 10 diamonds as well.
    const int wonDiamonds = client.RestOfLine().find("YOU WON!") != std::string::npos ? 10 : 0;
    ASSERT_TRUE(client.WaitFor("Counters:  ")) << client.Output();
    const std::size_t firstCounters = client.Consumed();
    int rolls = 0, diamonds = 0;
    const std::string start = client.RestOfLine();
    ASSERT_EQ(std::sscanf(start.c_str(), "%d bonus rolls  %d diamonds", &rolls, &diamonds), 2) << start;
    // The counters stay as they opened until the card has been revealed.
    ASSERT_TRUE(client.WaitFor("Card 1: ")) << client.Output();
    const std::size_t revealed = client.Consumed();
    EXPECT_NE(client.RestOfLine().find(", " + std::to_string(3 + wonDiamonds) + " Diamonds (ZizizevEdud)"),
              std::string::npos);
    EXPECT_GT(client.Output().find("Counters:", firstCounters), revealed)
        << "a counter moved before the card was revealed: " << client.Output().substr(opened);
    // Then the flights land: the counters count up, one step at a time, to
    // the holdings plus the card's rewards.
    const std::string landed = "Counters:  " + std::to_string(rolls + 7) + " bonus rolls  " +
                               std::to_string(diamonds + 3 + wonDiamonds) + " diamonds";
    ASSERT_TRUE(client.WaitFor(landed, std::chrono::seconds(60))) << client.Output().substr(opened);
    EXPECT_EQ(client.RestOfLine(), "");
    const std::string flown = client.Output().substr(revealed, client.Consumed() - revealed);
    std::size_t steps = 0;
    for (std::size_t at = flown.find("Counters:"); at != std::string::npos; at = flown.find("Counters:", at + 1)) ++steps;
    EXPECT_GE(steps, 3u) << flown;
    // The claim credited as much, once: the counters end at the holdings.
    client.RewindTo(lastTurn);
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: " + std::to_string(rolls) + " -> " + std::to_string(rolls + 7)))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("Diamonds: " + std::to_string(diamonds) + " -> " +
                               std::to_string(diamonds + 3 + wonDiamonds)))
        << client.Output();
    // The close control comes once the card has played.
    client.RewindTo(revealed);
    ASSERT_TRUE(client.WaitFor("[x close]")) << client.Output();
    client.Write("x\n");
    ASSERT_TRUE(client.WaitFor("The end-of-game overlay is closed.")) << client.Output();
    client.Write("back\n");
    // The game is among the finished ones, its rewards collected.
    ASSERT_TRUE(client.WaitFor("Finished:\r\n  ")) << client.Output();
    const std::string row = client.RestOfLine();
    ASSERT_NE(row.find("HouseBot"), std::string::npos) << row;
    const std::string number = row.substr(0, row.find('.'));
    client.Write("o " + number + "\n");
    ASSERT_TRUE(client.WaitFor("== End of game: ")) << client.Output();
    const std::size_t reopened = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Counters:  " + std::to_string(rolls + 7) + " bonus rolls  ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[x close]")) << client.Output();
    client.Write("x\n");
    ASSERT_TRUE(client.WaitFor("The end-of-game overlay is closed.")) << client.Output();
    const std::string again = client.Output().substr(reopened, client.Consumed() - reopened);
    std::size_t counters = 0;
    for (std::size_t at = again.find("Counters:"); at != std::string::npos; at = again.find("Counters:", at + 1)) ++counters;
    EXPECT_EQ(counters, 1u) << "the counters counted again: " << again;
    EXPECT_EQ(again.find("Bonus Rolls: "), std::string::npos) << "claimed again: " << again;
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

}  // namespace
