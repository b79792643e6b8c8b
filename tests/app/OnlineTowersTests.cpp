// `dice-client online` against dice-dev-server, the towers as a player meets
// them: "towers" lists the open tower and the expired one, and the lobby's
// cell of the open one (in the lobby's row too); a fresh start and
// a resurrection are charged on the server and on the device alike (the
// holdings a new start reads say the same), and the awards screen's rewards
// page lists the tower played; a fresh start the player cannot pay opens the
// store's shortage screen and sends nothing.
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

using Dice::Testing::Online::Client;

TEST(OnlineTowers, TheTowersListedThenChangedAndChargedOnTheServer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

        client.Write("towers\n");
        ASSERT_TRUE(client.WaitFor("Towers:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. The Cliff  |  id 1  |  NotStarted  |  tier 1 master 1  |  active  |  playable  |  "
                                   "0 of 12 defeated  |  cycle 0  |  streak chest 0  |  fresh start after a loss: 2 Bonus Rolls  |  "
                                   "keep position: 2 Bonus Rolls"))
            << client.Output();
        ASSERT_TRUE(client.WaitFor("  2. Last Season  |  id 2  |  Expired  |  tier 1 master 1  |  not active  |  playable  |  "
                                   "0 of 3 defeated  |  cycle 1  |  streak chest 0"))
            << client.Output();
        // The fresh start's price is the game's: one roll, taken on the server and on the device.
        client.Write("tower 1 rewind\n");
        ASSERT_TRUE(client.WaitFor("Tower 1: a fresh start.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 2")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 2 Bonus Rolls, ")) << client.Output();
        client.Write("towers\n");
        ASSERT_TRUE(client.WaitFor("  1. The Cliff  |  id 1  |  InProgress  |  ")) << client.Output();
        // The lobby holds a cell per tower played, in progress or expired (a
        // new account's has none): the master faced next, the level, the status line.
        ASSERT_TRUE(client.WaitFor("In the lobby:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  The Cliff: Aveno Tier 1 -3 \u2014 Play Now! \u2014 Win: 2 Bonus Rolls")) << client.Output();
        // The lobby's row shows it beside the ladder's season, "towers" its word.
        std::string features;
        for (int attempt = 0; attempt < 30 && features.find("; The Cliff: Aveno Tier 1 -3") == std::string::npos; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
            client.Write("l\n");
            ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
            features = client.RestOfLine();
        }
        EXPECT_NE(features.find("Season of the Cliff: Climb the towers, beat the masters; The Cliff: Aveno Tier 1 -3 \u2014 Play Now! "
                                "\u2014 Win: 2 Bonus Rolls (towers)"),
                  std::string::npos)
            << features;
        // The awards screen's rewards page lists the tower now played (the expired one never was).
        client.Write("awards\n");
        ASSERT_TRUE(client.WaitFor("Awards screen: Awards")) << client.Output();
        client.Write("tab 4\n");
        ASSERT_TRUE(client.WaitFor("Gifting is only available to Facebook connected users")) << client.Output();
        client.Write("no\n");
        ASSERT_TRUE(client.WaitFor("Rewards: no gifts.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Towers played: The Cliff.")) << client.Output();
        // Its cell tells the streak and its chest, and its button opens the tower's screen.
        ASSERT_TRUE(client.WaitFor("  Tower 1: The Cliff  |  You have a 0 Streak so far!  |  chest 0  (\"opentower 1\" opens it)"))
            << client.Output();
        client.Write("opentower 2\n");
        ASSERT_TRUE(client.WaitFor("No such tower on the rewards page.")) << client.Output();
        client.Write("opentower 1\n");
        ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Streak: 0 Streak  |  Masters defeated: 0/12")) << client.Output();

        // The resurrection costs two.
        client.Write("tower 1 resurrect\n");
        ASSERT_TRUE(client.WaitFor("Tower 1: back in the climb.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Bonus Rolls: 2 -> 0")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // A new start reads the holdings the server kept.
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Inventory: ")) << client.Output();
        const std::string holdings = client.RestOfLine();
        EXPECT_EQ(holdings.find("3 Bonus Rolls"), std::string::npos) << client.Output();
        EXPECT_EQ(holdings.find("2 Bonus Rolls"), std::string::npos) << client.Output();
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        // A fresh start with nothing to pay it: the store's shortage screen, and nothing sent.
        const std::size_t before = client.Consumed();
        client.Write("tower 1 rewind\n");
        ASSERT_TRUE(client.WaitFor("You need an additional 1 Bonus Rolls to make a fresh start on this game.")) << client.Output();
        client.RewindTo(before);
        ASSERT_TRUE(client.WaitFor("Tower 1: no fresh start.")) << client.Output();
        client.Write("close\n");
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A tower climbed from its screen: "tower 1" opens it, "challenge" shows the
// master before the game and "ok" goes to the board (":dmswin" plays the
// game out), the overlay after it tells the result and the screen what the
// game changed; the next entry waits ten
// minutes and "challenge" offers to pay ahead for it; after a lost game the
// fresh start keeps the streak; turns are played on the board against the
// master, who answers each one.
TEST(OnlineTowers, AMasterBeatenThenTheNextPaidAheadLostAndTakenAgainWithAFreshStart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    client.Write("towers\n");
    ASSERT_TRUE(client.WaitFor("Season: Season of the Cliff  |  masters defeated 0  |  rank 1")) << client.Output();
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    // The banner over the tower names the ladder's season.
    ASSERT_TRUE(client.WaitFor("  Season: Season of the Cliff")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Streak: 0 Streak  |  Masters defeated: 0/12")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Button: Challenge")) << client.Output();
    ASSERT_TRUE(client.WaitFor("    Tier 3 -1  ???  |  average ???  |  difficulty 94%  |  prize: 2 Bonus Rolls  | locked")) << client.Output();
    // Each tier's prize, which the server credits at its last master's win.
    ASSERT_TRUE(client.WaitFor("  Tier 1  |  Prizes: 5 Bonus Rolls")) << client.Output();
    // The master's cell holds the challenge button the player can press.
    ASSERT_TRUE(client.WaitFor("    Tier 1 -3  Aveno  |  average 125  |  difficulty 40%  |  prize: 2 Bonus Rolls  | you challenge")) << client.Output();
    // The first visit: the tower's first-use prompt once the screen has scrolled to its button.
    ASSERT_TRUE(client.WaitFor("First climb: Beat Aveno to start your climb! (\"challenge\" plays)")) << client.Output();
    // The backdrop shades from the skin's second background colour (none is
    // sent: the default #2B4E65) down to its first (sent as ARGB #FF1B3A57);
    // the skin may come before or after the prompt.
    {
        const std::string backdrop = "  Background: #2B4E65 to #1B3A57";
        ASSERT_TRUE(client.Output().find(backdrop) != std::string::npos || client.WaitFor(backdrop)) << client.Output();
    }
    // The road from the challenge button up into the levels, drawn under them.
    {
        const std::string road = "  A line runs from the challenge up to the tower's levels.";
        ASSERT_TRUE(client.Output().find(road) != std::string::npos || client.WaitFor(road)) << client.Output();
    }

    // The first master: the overlay before the game, the game played out to a
    // win, the overlay after it; two rolls won, the next master is the player's.
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno  |  Tier 1 Tier  |  0 Streak")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"ok\" goes to the game)")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor(" against Aveno. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write(":dmswin\n");
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    const std::size_t won = client.Consumed();
    ASSERT_TRUE(client.WaitFor("You beat Aveno!  |  you ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  |  1 Streak")) << client.Output();
    // The master's emoticon beside them once its picture has come from the server.
    ASSERT_TRUE(client.WaitFor("Aveno's emoticon: ")) << client.Output();
    client.RewindTo(won);  // the prize may come in before the overlay or after it
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 5")) << client.Output();
    client.Write("ok\n");
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("  Streak: 1 Streak  |  Masters defeated: 1/12")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  or play now")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Button: Play Now 1 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("    Tier 1 -2  Bidu  |  average 145  |  difficulty 45%  |  prize: 2 Bonus Rolls  | you highest challenge")) << client.Output();
    // A beaten master's cell offers no challenge.
    ASSERT_TRUE(client.WaitFor("    Tier 1 -3  Aveno  |  average 125  |  difficulty 40%  |  prize: 2 Bonus Rolls  | done\r\n")) << client.Output();
    // The screen's focus after the game: the master beaten and the next one reached.
    ASSERT_TRUE(client.WaitFor("Since the last game: Tier 1 -3 Aveno beaten  |  Tier 1 -2 Bidu reached")) << client.Output();

    // The next entry opens in ten minutes: the button offers to pay one roll ahead, and the game opens.
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Next match: Bidu  |  Use 1 Bonus Rolls to play now?")) << client.Output();
    client.Write("payahead\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Bidu  |  Tier 1 Tier  |  1 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor(" against Bidu. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();

    // Lost: the streak is at stake; the fresh start after the loss (two rolls) keeps it.
    client.Write(":dmslose\n");
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("BIDU WON  |  you 0  |  1 Streak")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  |  the streak is at stake")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Fresh Start:  2 Bonus Rolls  (\"fresh\"")) << client.Output();
    const std::size_t fresh = client.Consumed();
    client.Write("fresh\n");
    // The prize of two, the roll paid ahead and the two of the fresh start, on the server and on the device.
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 4 -> 2")) << client.Output();
    client.RewindTo(fresh);
    ASSERT_TRUE(client.WaitFor("-3 against Bidu. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("  Streak: 1 Streak  |  Masters defeated: 1/12")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Button: Continue")) << client.Output();
    client.Write("streak\n");
    ASSERT_TRUE(client.WaitFor("Streak: 1 Streak")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"ok\" closes)")) << client.Output();
    client.Write("ok\n");

    // The game again (not begun: the overlay comes first), a turn at a time: the master answers each turn.
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Bidu  |  Tier 1 Tier  |  1 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor(" against Bidu. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 6)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 2 of 13.")) << client.Output();
    const std::string board = client.Output();
    EXPECT_EQ(board.find(" 1 Ones                    -           -", board.rfind("Turn sent.")), std::string::npos)
        << "the master scored in its first box";
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A finger's drag up or down on a row of masters: the row scrolls only
// sideways and hands the drag on to the tower, which moves with it once the
// first climb has begun (until then the tower holds still).
TEST(OnlineTowers, ADragOnARowOfMastersMovesTheTower) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    client.Write("towers\n");
    ASSERT_TRUE(client.WaitFor("Season: Season of the Cliff")) << client.Output();
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("First climb: Beat Aveno to start your climb!")) << client.Output();
    client.Write("drag up\n");
    ASSERT_TRUE(client.WaitFor("The tower holds still.")) << client.Output();
    client.Write("drag sideways\n");
    ASSERT_TRUE(client.WaitFor("Say \"drag up\" or \"drag down\".")) << client.Output();

    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write(":dmswin\n");
    ASSERT_TRUE(client.WaitFor("You beat Aveno!")) << client.Output();
    client.Write("ok\n");
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Since the last game: ")) << client.Output();
    // Down brings in what lies above: dragged down far enough, the tower's
    // top is in view (dragged past it, it springs back).
    int down = -1;
    for (int attempt = 0; attempt < 4 && down != 0; ++attempt) {
        client.Write("drag down\n");
        ASSERT_TRUE(client.WaitFor("The tower moved: ")) << client.Output();
        down = std::stoi(client.RestOfLine());
    }
    ASSERT_EQ(down, 0) << client.Output();
    // Each drag moves it by the finger's 500 of the 1400 the tiers reach
    // beyond the view: up brings in what lies below.
    for (const auto& [word, told] : {std::pair{"drag up\n", "The tower moved: 36% of the way down."},
                                     std::pair{"drag up\n", "The tower moved: 71% of the way down."},
                                     std::pair{"drag down\n", "The tower moved: 36% of the way down."}}) {
        client.Write(word);
        ASSERT_TRUE(client.WaitFor(told)) << word << client.Output();
    }
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The tower's help slides and the board's offer of a fresh start in mid-game:
// "towerhelp" opens the help once its pictures are in, "next" and "prev"
// turn its pages, "swipe left|right" flicks them (the page dots follow),
// "close" leaves; on the board the master pulls ahead after
// the first turn (a box of ones), the offer prints, "fresh" takes it (one
// roll, on the server and on the device) and the game starts again; offered
// again in the new game, "riskit" declines it and the game plays on with no
// second offer.
TEST(OnlineTowers, TheHelpSlidesTurnedThenAFreshStartOfferedInMidGameTakenAndDeclined) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Help: \"towerhelp\"")) << client.Output();
    client.Write("towerhelp\n");
    ASSERT_TRUE(client.WaitFor("Help, page 1 of 3: Climb the tower")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Beat each master to move up a level.")) << client.Output();
    client.Write("next\n");
    ASSERT_TRUE(client.WaitFor("Help, page 2 of 3: Keep your streak")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Every win in a row grows your Streak Chest.")) << client.Output();
    client.Write("prev\n");
    ASSERT_TRUE(client.WaitFor("Help, page 1 of 3: Climb the tower")) << client.Output();
    // A finger's flick to the left brings the next slide, its dot filled; one to the right the slide before.
    client.Write("swipe left\n");
    ASSERT_TRUE(client.WaitFor("Help, page 2 of 3: Keep your streak")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  \u25CB \u25CF \u25CB")) << client.Output();
    // The slides lie as on a drum: the middle one faces the player.
    const std::size_t swiped = client.Consumed();
    ASSERT_TRUE(client.WaitFor("The help slide 2 faces you; 2 slides beside it are turned away.")) << client.Output();
    client.RewindTo(swiped);
    client.Write("swipe right\n");
    ASSERT_TRUE(client.WaitFor("Help, page 1 of 3: Climb the tower")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  \u25CF \u25CB \u25CB")) << client.Output();
    client.Write("close\n");
    client.Write("help\n");
    ASSERT_TRUE(client.WaitFor("Tower")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  challenge")) << client.Output();

    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno  |  Tier 1 Tier  |  0 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    // Five dice score at most 5 in the ones: the master's first box is more.
    // The account's first played turn reaches level 2, whose overlay comes first.
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 1)) << client.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Oh no, Aveno is pulling ahead! Use a Fresh Start! to save your Streak Chest!  |  Fresh Start:1 "))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"fresh\" takes the fresh start, \"riskit\" plays on)")) << client.Output();
    const std::size_t offered = client.Consumed();
    client.Write("fresh\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 2")) << client.Output();
    client.RewindTo(offered);
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();

    // The new game offers it again; declined, the game plays on and it is not offered again.
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 1)) << client.Output();
    ASSERT_TRUE(client.WaitFor("is pulling ahead!")) << client.Output();
    client.Write("riskit\n");
    ASSERT_TRUE(client.WaitFor("Playing on.")) << client.Output();
    const std::size_t declined = client.Consumed();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 2)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 3 of 13.")) << client.Output();
    EXPECT_EQ(client.Output().find("is pulling ahead!", declined), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The link "/dicemaster/open" with a tower's id opens that tower's screen,
// whatever the letters' case of its path; a link without a tower id opens none.
TEST(OnlineTowers, ALinkOpensTheTowerItNames) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    const std::size_t before = client.Consumed();
    client.Write(":link game://game/dicemaster/open\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [game://game/dicemaster/open]")) << client.Output();
    client.Write(":link game://game/DiceMaster/Open?towerid=2\n");
    ASSERT_TRUE(client.WaitFor("Tower: Last Season")) << client.Output();
    // The link without a tower id opened nothing before it.
    EXPECT_EQ(client.Output().substr(before).find("Tower: The Cliff"), std::string::npos) << client.Output();
    client.Write(":link game://game/dicemaster/open?towerid=1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Streak: 0 Streak  |  Masters defeated: 0/12")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The tower's rows as pictures: each tier's header and the background behind
// its masters, each master's picture (a locked master's locked one) and the
// colours its cell shades between and edges with, as the server sends them.
TEST(OnlineTowers, TheRowsShowTheirPicturesAndTheMastersColours) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    const std::string pictures = url + "/towers/1/";
    // Highest tier first, as the tower stands; this screen takes the large pictures.
    ASSERT_TRUE(client.WaitFor("  Pictures:\r\n  Tier 3: header " + pictures + "tiers/tier-3_large.png, background " +
                               pictures + "tiers/tier-3_background.png\r\n    Tier 3 -1: picture " + pictures +
                               "masters/master-12_locked_large.png, colours #38708B to #FAEBD7, edge #FF0000\r\n"))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("  Tier 1: header " + pictures + "tiers/tier-1_large.png, background " + pictures +
                               "tiers/tier-1_background.png\r\n"))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("    Tier 1 -3: picture " + pictures +
                               "masters/master-1_large.png, colours #38708B to #FAEBD7, edge #FF0000\r\n"))
        << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
