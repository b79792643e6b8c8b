// A die skin's asset bundles in `dice-client online` against dice-dev-server
// (through a pseudo-terminal): the store's Paws die, bought and worn, names
// an effect bundle and an outline bundle in the commodity manifest; on the
// board each die shows a copy of the effect bundle's template and the dice
// the held-die outline picture of the outline bundle, both downloaded as
// content items and opened by the asset bundle manager; the manifest's
// outline gradient and check-mark colours are the skin's too. With the
// classic die worn again the effect's template is given back and its bundle
// closes.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "devserver/ZipFixtures.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

// The number in "[N] " just before the last `text` of the output.
std::string RowNumberBefore(const std::string& output, const std::string& text) {
    const auto at = output.rfind(text);
    if (at == std::string::npos) return {};
    const auto open = output.rfind('[', at);
    const auto close = output.find(']', open);
    if (open == std::string::npos || close == std::string::npos || close > at + text.size()) return {};
    return output.substr(open + 1, close - open - 1);
}

// The store's Paws die bought and worn, then a new game opened on the board
// with a roll made (the dice on the board); false when a step did not come.
bool WearPawsAndRoll(PtyProcess& client) {
    if (!Dice::Testing::SignInAsGuestKeepingSessionLines(client) || !client.WaitFor("Inventory: 3 Bonus Rolls,"))
        return false;
    client.Write("dice\n");
    if (!client.WaitFor("Awards screen: Dice") || !client.WaitFor("Locked:") || !client.WaitFor(" · 5 ")) return false;
    const std::string store = RowNumberBefore(client.Output(), " · 5 ");
    if (store.empty()) return false;
    client.Write("unlock " + store + "\n");
    if (!client.WaitFor("Buy Paws ?")) return false;
    client.Write("yes\n");
    if (!client.WaitFor("] Paws (new)")) return false;
    client.Write("equip " + RowNumberBefore(client.Output(), "] Paws (new)") + "\n");
    if (!client.WaitFor("Paws (equipped)")) return false;
    client.Write("back\n");
    client.Write("n\n");
    if (!client.WaitFor("  1. HouseBot")) return false;
    client.Write("o 1\n");
    if (!client.WaitFor("Your turn 1 of 13.")) return false;
    client.Write("r\n");
    return client.WaitFor("rolls left: 2");
}

// With --streaming-bundles the skin's bundles are read from the data folder's
// StreamingAssets, not from the downloaded content: the effect bundle placed
// there shows under the dice, while the outline bundle, downloadable but not
// placed there, is not found.
TEST(OnlineDieSkinBundles, StreamingBundlesAreReadFromTheDataFoldersStreamingAssets) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::filesystem::path player = data.Path() / "player";
    std::filesystem::create_directories(player / "StreamingAssets");
    {
        const auto zip = Dice::Testing::BuildZip({{"DiceVfx.template", "DiceSparkles"}});
        std::ofstream(player / "StreamingAssets" / "paws_vfx", std::ios::binary)
            .write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    }
    auto command = Client(server.RestOfLine(), player);
    command.push_back("--streaming-bundles");
    PtyProcess client(command);
    ASSERT_TRUE(WearPawsAndRoll(client)) << client.Output();

    const std::string shown = "effect DiceSparkles under 5 dice | held outline not shown yet";
    std::string line;
    for (int attempt = 0; attempt < 40; ++attempt) {
        ASSERT_TRUE(client.WaitFor("Dice skin Paws:", std::chrono::seconds(20))) << client.Output();
        line = client.RestOfLine();
        if (line.find(shown) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        client.Write("h 1\n");
    }
    EXPECT_NE(line.find(shown), std::string::npos) << line << "\n" << client.Output();
    // A held die asks for the outline bundle.
    client.Write("h 2\n");
    ASSERT_TRUE(client.WaitFor("Dice skin Paws:")) << client.Output();
    EXPECT_TRUE(Dice::Testing::WaitForClientLog(
        player, "Failed to load asset bundle from file " + (player / "StreamingAssets" / "paws_outline").string()))
        << Dice::Testing::ReadClientLog(player);

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineDieSkinBundles, TheWornDieShowsItsEffectUnderEveryDieAndItsOutlinePicture) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const auto command = Client(server.RestOfLine(), data);
    auto first = std::make_unique<PtyProcess>(command);
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(*first)) << first->Output();
    ASSERT_TRUE(first->WaitFor("Inventory: 3 Bonus Rolls,")) << first->Output();

    // The store's die, bought with diamonds and worn.
    first->Write("dice\n");
    ASSERT_TRUE(first->WaitFor("Awards screen: Dice")) << first->Output();
    ASSERT_TRUE(first->WaitFor("Locked:")) << first->Output();
    ASSERT_TRUE(first->WaitFor(" · 5 ")) << first->Output();
    const std::string store = RowNumberBefore(first->Output(), " · 5 ");
    ASSERT_FALSE(store.empty()) << first->Output();
    first->Write("unlock " + store + "\n");
    ASSERT_TRUE(first->WaitFor("Buy Paws ?")) << first->Output();
    first->Write("yes\n");
    ASSERT_TRUE(first->WaitFor("] Paws (new)")) << first->Output();
    first->Write("equip " + RowNumberBefore(first->Output(), "] Paws (new)") + "\n");
    ASSERT_TRUE(first->WaitFor("Paws (equipped)")) << first->Output();
    first->Write("back\n");

    // A new game against the house bot, with the die worn.
    first->Write("n\n");
    ASSERT_TRUE(first->WaitFor("  1. HouseBot")) << first->Output();
    first->Write("o 1\n");
    ASSERT_TRUE(first->WaitFor("Your turn 1 of 13.")) << first->Output();
    first->Write("r\n");
    ASSERT_TRUE(first->WaitFor("rolls left: 2")) << first->Output();
    // The bundles arrive as downloads: the dice line says so until they have.
    const std::string shown = "effect DiceSparkles under 5 dice | held outline die_outline";
    std::string line;
    for (int attempt = 0; attempt < 40; ++attempt) {
        ASSERT_TRUE(first->WaitFor("Dice skin Paws:", std::chrono::seconds(20))) << first->Output();
        line = first->RestOfLine();
        if (line.find(shown) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        first->Write("h 1\n");
    }
    EXPECT_NE(line.find(shown), std::string::npos) << line << "\n" << first->Output();
    // The skin's colours, from the commodity manifest.
    EXPECT_NE(line.find(" | outline #FFD700FF to #FF8C00FF | check mark #2E8B57FF"), std::string::npos) << line;
    EXPECT_EQ(first->Output().find("Asset bundle closed:"), std::string::npos) << "held while the board shows" << first->Output();

    // The classic die worn again, the game shown anew: the dice need no
    // effect, so its template is given back and its bundle closes.
    first->Write("back\n");
    first->Write("dice\n");
    ASSERT_TRUE(first->WaitFor("Awards screen: Dice")) << first->Output();
    ASSERT_TRUE(first->WaitFor("] Classic\r\n")) << first->Output();
    first->Write("equip " + RowNumberBefore(first->Output(), "] Classic\r\n") + "\n");
    ASSERT_TRUE(first->WaitFor("Classic (equipped)")) << first->Output();
    first->Write("back\n");
    first->Write("o 1\n");
    EXPECT_TRUE(first->WaitFor("Asset bundle closed: its last held asset, DiceVfx, was given back.",
                               std::chrono::seconds(30)))
        << first->Output();

    first->Write("quit\n");
    EXPECT_EQ(first->Wait(), 0) << first->Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
