// `dice-client online` against dice-dev-server, the maze as a player meets
// it: its entry in the lobby's feature row, the screen opened from it (the
// header, the 6 × 5 grid with its odd rows shifted, the strip of rewards),
// tiles tapped through the engine's input and explored until a tile costs
// more coins than are left (the out-of-coins offer), the frame's shard
// reward completed at once and its frame equipped, the maze-coin storefront
// opened from the header and a pile of coins bought there with diamonds,
// the header's bonus-roll storefront and dice collection opened and left,
// and the maze ended by the developer command (the
// lobby's entry gone with it).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

struct MazeTestCell {
    int x = 0;
    int y = 0;
    int cost = 0;
};

// The explorable cells of the last grid printed: "    (x,y) cost: reward".
std::vector<MazeTestCell> ExplorableCells(const std::string& output) {
    std::vector<MazeTestCell> cells;
    const std::size_t at = output.rfind("  Explorable:");
    if (at == std::string::npos) return cells;
    const std::size_t end = output.find("Rewards:", at);
    const std::string block = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
    static const std::regex line(R"(\n    \((\d+),(\d+)\) (\w+))");
    for (std::sregex_iterator it(block.begin(), block.end(), line), last; it != last; ++it) {
        MazeTestCell cell{std::stoi((*it)[1]), std::stoi((*it)[2]), 0};
        const std::string cost = (*it)[3];
        cell.cost = std::all_of(cost.begin(), cost.end(), ::isdigit) ? std::stoi(cost) : 0;
        cells.push_back(cell);
    }
    return cells;
}

// The coins the last header printed.
int HeaderCoins(const std::string& output) {
    const std::size_t at = output.rfind("| Maze coins: ");
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + 14));
}

TEST(OnlineMaze, ExploredUntilShortAShardRewardCompletedAndEquippedCoinsBoughtThenTheEnd) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    // The lobby's feature row names the maze's entry, with its word, once the
    // maze has started (after the content): the lists are asked for again until then.
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    bool inRow = false;
    for (int attempt = 0; attempt < 30 && !inRow; ++attempt) {
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        const std::string row = client.RestOfLine();
        inRow = row.find("Maze: Explore the hedge maze") != std::string::npos && row.find("(maze)") != std::string::npos;
        if (!inRow) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ASSERT_TRUE(inRow) << client.Output();
    // Diamonds enough for the frame's price.
    client.Write(":credit ZizizevEdud 40\n");
    ASSERT_TRUE(client.WaitFor("Diamonds: 10 -> 50")) << client.Output();

    client.Write("maze\n");
    ASSERT_TRUE(client.WaitFor("Opening the maze...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Maze | Bonus Rolls: 3 | Diamonds: 50 | Maze coins: 40 | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Maze grid (6 x 5):")) << client.Output();
    // Row 0 from the left edge, row 1 half a cell further: the start explored, its neighbours explorable.
    ASSERT_TRUE(client.WaitFor("\n   0  .   ?")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n   1    ?")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Explorable:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Rewards:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Paws Dice 0 / 3 | complete for 50 Maze.Currency")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"tile X Y\" taps a tile")) << client.Output();

    // A hidden tile does not open.
    client.Write("tile 5 4\n");
    ASSERT_TRUE(client.WaitFor("The tile at (5,4) is hidden: explore a neighbour first.")) << client.Output();

    // Explore the dearest cell the coins pay for until one costs more than they hold.
    bool short_ = false;
    for (int round = 0; round < 20 && !short_; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The grid may have come in only in part (its heading without all its
        // cells): the answer to a later word comes after the whole of it.
        client.Write("whoami\n");
        ASSERT_TRUE(client.WaitFor("Signed in as ")) << client.Output();
        const std::string output = client.Output();
        const int coins = HeaderCoins(output);
        const auto cells = ExplorableCells(output);
        ASSERT_FALSE(cells.empty()) << output;
        const auto dear = std::max_element(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.cost < b.cost; });
        const std::string at = "(" + std::to_string(dear->x) + "," + std::to_string(dear->y) + ")";
        client.Write("tile " + std::to_string(dear->x) + " " + std::to_string(dear->y) + "\n");
        ASSERT_TRUE(client.WaitFor("Selected " + at)) << client.Output();
        client.Write("explore\n");
        if (dear->cost > coins) {
            // The coin store is open: the offer of more coins, nothing sent.
            ASSERT_TRUE(client.WaitFor("Maze dialog (out of coins): ")) << client.Output();
            short_ = true;
            break;
        }
        ASSERT_TRUE(client.WaitFor("Revealed " + at)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Maze grid (6 x 5):")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Explorable:")) << client.Output();
    }
    ASSERT_TRUE(short_) << client.Output();

    // "back" closes the offer.
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Maze dialog closed.")) << client.Output();

    // The frame's shard reward: incomplete, completed at once for 20 diamonds, the frame equipped.
    const std::string strip = client.Output();
    const std::size_t hedge = strip.rfind(". Hedge Frame ");
    ASSERT_NE(hedge, std::string::npos) << strip;
    const std::size_t lineStart = strip.rfind("\n", hedge) + 3;
    client.Write("maze reward " + strip.substr(lineStart, hedge - lineStart) + "\n");
    ASSERT_TRUE(client.WaitFor("Maze dialog (reward): Hedge Frame | Earn this reward! | 0 / 3")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[Complete 20] (\"maze complete\")")) << client.Output();
    client.Write("maze complete\n");
    ASSERT_TRUE(client.WaitFor("Completing the reward...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Maze dialog (completed): You Completed the Hedge Frame!")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"maze equip\")")) << client.Output();
    client.Write("maze equip\n");
    ASSERT_TRUE(client.WaitFor("Equipped!")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Maze dialog closed.")) << client.Output();
    // The strip shows it done (the pieces as the server counts them).
    ASSERT_TRUE(client.WaitFor("Rewards:")) << client.Output();
    ASSERT_TRUE(client.WaitFor(". Hedge Frame ")) << client.Output();
    const std::string frameLine = client.RestOfLine();
    EXPECT_NE(frameLine.find("| done"), std::string::npos) << frameLine;

    // The maze-coin storefront from the header, with its two piles of coins.
    client.Write("maze store\n");
    ASSERT_TRUE(client.WaitFor("Opening the maze coin store...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("MazeCoins25 ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("MazeCoins100 ")) << client.Output();
    // Its heading: the maze coins' tab open, with the maze's currency.
    ASSERT_TRUE(client.WaitFor(", maze (open)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Maze coins: ")) << client.Output();
    // The large pile, paid with 30 of the 30 diamonds left: bought through the
    // server's own route, its coins taken in by the maze at its next fetch.
    const int coinsBefore = HeaderCoins(client.Output());
    ASSERT_GE(coinsBefore, 0) << client.Output();
    client.Write("buy 2\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: MazeCoins100")) << client.Output();
    const std::size_t credited = client.Consumed();
    // The thanks come over the store: they are closed first, then the store.
    ASSERT_TRUE(client.WaitFor("(\"ok\" closes)")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Thanks closed.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    // Back on the maze once it has settled: its header again, the coins risen by the pile, the diamonds spent
    // (the maze may take in the coins while the thanks show).
    client.RewindTo(credited);
    ASSERT_TRUE(client.WaitFor("Maze coins: " + std::to_string(coinsBefore) + " -> " + std::to_string(coinsBefore + 100)))
        << client.Output();
    client.Write("maze coins\n");
    ASSERT_TRUE(client.WaitFor("Maze | Bonus Rolls: 3 | Diamonds: 0 | Maze coins: " + std::to_string(coinsBefore + 100)))
        << client.Output();

    // The header's two other buttons: the bonus-roll storefront, and the
    // awards screen opened on its dice collection; both return to the maze.
    client.Write("maze rolls\n");
    ASSERT_TRUE(client.WaitFor("Opening the bonus roll store...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("BonusRolls50 ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("BonusRolls120 ")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    client.Write("maze dice\n");
    ASSERT_TRUE(client.WaitFor("Opening the dice collection...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Awards screen: Dice")) << client.Output();
    client.Write("back\n");
    client.Write("maze coins\n");
    ASSERT_TRUE(client.WaitFor("Maze | Bonus Rolls: 3 | Diamonds: 0 | Maze coins: " + std::to_string(coinsBefore + 100)))
        << client.Output();

    // The end of the maze, as the developer command simulates it: the screen says so.
    client.Write(":MazeEnd\n");
    ASSERT_TRUE(client.WaitFor("Maze dialog (general): ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Is Over")) << client.Output();
    // Its button leaves for the lobby, where the maze's entry has gone.
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Maze dialog closed.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    const std::string row = client.RestOfLine();
    EXPECT_EQ(row.find("Maze: "), std::string::npos) << row;
    client.Write("maze\n");
    ASSERT_TRUE(client.WaitFor("The maze has not started yet.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
