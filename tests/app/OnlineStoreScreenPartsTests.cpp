// `dice-client online` against dice-dev-server, the store screens' parts a
// player reads beyond the listings: the legacy storefront's free-video
// button, which "video" presses; the current storefront's list layout, which
// sets the listings that remove the adverts apart from the others; and the
// storefront popup a shortage opens, which says it lies over the last screen;
// the offer wall of both storefronts, which "offers" visits while the ads
// layer has one loaded; and the heading's tabs, the maze coins' once the maze
// runs; and the current storefront's earning buttons with its lower scroll
// arrow, said again when they change while the store stays open (a video
// loaded, the device gone offline).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <csignal>
#include <string>
#include <thread>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"
#include "tests/app/StorefrontTerminal.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlineStoreScreenParts, TheLegacyVideoTheListSectionsAndThePopupShow) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();

    // The legacy storefront's video button shows once a video is ready.
    client.Write(":rewardedvideo on\n");
    ASSERT_TRUE(client.WaitFor("Rewarded videos: on")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("A free video is ready (\"video\").")) << client.Output();
    client.Write("video\n");
    ASSERT_TRUE(client.WaitFor("Watching the video.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();

    // The list layout: the no-ads listing (the third) under its heading,
    // the others apart.
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();
    ASSERT_TRUE(client.WaitFor("5. BonusRolls150Sale")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Listings that remove the ads: 3")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Other listings: 1, 2, 4, 5")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();

    // A shortage of rolls opens the storefront as a popup.
    client.Write("lack 2 BonusRoll roll again\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  (over the screen you came from; \"close\" goes back)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  You need an additional 2 Bonus Rolls to roll again. Get some now!")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineStoreScreenParts, TheOfferWallShowsWhileLoadedAndAVisitSpendsIt) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();

    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    client.Write("offers\n");
    ASSERT_TRUE(client.WaitFor("No offer wall is open.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();

    client.Write(":offerwall on\n");
    ASSERT_TRUE(client.WaitFor("Offer wall: loaded")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Earn without paying:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  The offer wall is open (\"offers\").")) << client.Output();
    // The heading's tabs, the bonus rolls' open.
    ASSERT_TRUE(client.WaitFor("  Tabs: bonus (open)")) << client.Output();
    client.Write("offers\n");
    ASSERT_TRUE(client.WaitFor("Visiting the offer wall.")) << client.Output();
    client.Write("offers\n");
    ASSERT_TRUE(client.WaitFor("No offer wall is open.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();

    // The current storefront offers the wall the same way.
    client.Write(":offerwall on\n");
    ASSERT_TRUE(client.WaitFor("Offer wall: loaded")) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();
    ASSERT_TRUE(client.WaitFor("  The offer wall is open (\"offers\").")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Tabs: bonus (open)")) << client.Output();
    client.Write("offers\n");
    ASSERT_TRUE(client.WaitFor("Visiting the offer wall.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineStoreScreenParts, TheLegacyTabsNameTheMazeCoinsOnceTheMazeRunsAndMarkTheOpenOne) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();

    // The maze starts after the content: its tab comes once it runs.
    std::string tabs;
    for (int attempt = 0; attempt < 30 && tabs.find(", maze") == std::string::npos; ++attempt) {
        if (attempt > 0) {
            client.Write("close\n");
            ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        client.Write("store\n");
        ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Tabs: bonus (open)")) << client.Output();
        tabs = client.RestOfLine();
    }
    ASSERT_NE(tabs.find(", maze"), std::string::npos) << client.Output();
    EXPECT_NE(tabs.find(", scratchers"), std::string::npos) << tabs;

    // The maze coins' tab: its storefront, its tab marked open.
    client.Write("tab maze\n");
    ASSERT_TRUE(client.WaitFor("  Tabs: bonus, maze (open)")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

namespace {

// The legacy storefront's scratch-card button with the second version of
// scratch cards: it shows the cards held and plays one; a card redeemed in
// the lobby that came over the store changes the count its label shows, as
// the second version's count reaches the storefront.
TEST(OnlineStoreScreenParts, TheLegacyScratchCardButtonFollowsTheSecondVersionsCount) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    auto command = Client(server.RestOfLine(), data);
    command.push_back("--experiment");
    command.push_back("IsScratchersV2Enabled=true");
    PtyProcess client(command);
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
    // The lobby counts the three cards of a new account: they are loaded.
    client.Write("scratchers\n");
    ASSERT_TRUE(client.WaitFor("Scratcher lobby: 3 scratchers")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Scratchers closed.")) << client.Output();

    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Scratch cards: 3 (\"redeem\" plays one)")) << client.Output();
    client.Write("redeem\n");
    ASSERT_TRUE(client.WaitFor("Playing a scratch card.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Scratcher lobby: 3 scratchers")) << client.Output();
    client.Write("scratch all\n");
    ASSERT_TRUE(client.WaitFor("  Status: Revealed")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"collect\" collects them)")) << client.Output();
    client.Write("collect\n");
    ASSERT_TRUE(client.WaitFor("Scratcher lobby: 2 scratchers")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Scratchers closed.")) << client.Output();

    // Back on the store, not shown again: its button's label has followed.
    client.Write("sel 1\n");
    ASSERT_TRUE(client.WaitFor("Selected: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Scratch cards: 2 (\"redeem\" plays one)")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineStoreScreenParts, TheEarningButtonsAndTheLowerArrowFollowTheAdsAndTheConnection) {
    Dice::Testing::ScratchFolder data;
    auto server = std::make_unique<PtyProcess>(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server->WaitFor("Serving on ")) << server->Output();
    const std::string url = server->RestOfLine();
    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();

    // A popup's lower arrow stays at the foot, whatever the buttons.
    client.Write(":rewardedvideo on\n");
    ASSERT_TRUE(client.WaitFor("Rewarded videos: on")) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus Rolls:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Earning buttons: the video (\"video\"); the lower scroll arrow at 0, 120.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    client.Write("lack 2 BonusRoll roll again\n");
    ASSERT_TRUE(client.WaitFor("  (over the screen you came from; \"close\" goes back)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Earning buttons: the video (\"video\"); the lower scroll arrow at 0, 10.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();

    // The main storefront: the offer wall loaded while it is open joins the
    // video at once.
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("  Earning buttons: the video (\"video\"); the lower scroll arrow at 0, 120.")) << client.Output();
    client.Write(":offerwall on\n");
    ASSERT_TRUE(client.WaitFor("  Earning buttons now: the video (\"video\"), the offer wall (\"offers\"); the lower "
                               "scroll arrow at 0, 120."))
        << client.Output();

    // The server goes: the next request finds the device offline, and the
    // buttons go with the connection, the arrow back at the foot.
    server->Signal(SIGINT);
    ASSERT_EQ(server->Wait(), 0) << server->Output();
    client.Write("tab bonus\n");
    ASSERT_TRUE(client.WaitFor("  Earning buttons now: none; the lower scroll arrow at 0, 10.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

}  // namespace
