// `dice-client online` against dice-dev-server, the economy as a player
// meets it: the holdings arrive after sign-in, ":inventory" lists them, and a
// developer credit the server refuses is never shown as made; with the
// server's developer credits allowed, the credit stays across a restart.
// The store: "store" lists the bonus-roll storefront with the stand-in's
// prices, ":iap next ..." scripts the platform store's answer, and a
// purchase whose reply the server drops survives a client killed before the
// reply: the next start sends it again and it is credited once. A listing
// bought up gives way to its fallback, and a die owned is no longer sold.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"
#include "tests/app/StorefrontTerminal.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::PtyProcess;


using Dice::Testing::Online::Client;

TEST(OnlineEconomy, TheInventoryFollowsTheServer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    client.Write(":inventory\n");
    ASSERT_TRUE(client.WaitFor("ZizizevEdud: 10")) << client.Output();

    // Not a reward the server issued: refused, and the device follows the
    // server; the credited number is never shown as if it had been made.
    const std::size_t credited = client.Consumed();
    client.Write(":credit BonusRoll 5\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: unchanged at 3 (the server did not take the change)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "The transaction was rejected by a policy."));
    const std::string afterCredit = client.Output().substr(credited);
    EXPECT_EQ(afterCredit.find("-> 8"), std::string::npos) << afterCredit;
    EXPECT_EQ(afterCredit.find(" 8 Bonus Rolls"), std::string::npos) << afterCredit;
    EXPECT_EQ(afterCredit.find("Bonus rolls 8"), std::string::npos) << "the header waits for the server:\n" << afterCredit;
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineEconomy, AnAllowedDeveloperCreditStaysAcrossARestart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls,")) << client.Output();
        client.Write(":credit BonusRoll 5\n");
        ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 8")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 8 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << "the server's reply" << client.Output();
        client.Write(":inventory\n");
        ASSERT_TRUE(client.WaitFor("BonusRoll: 8")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        EXPECT_EQ(client.Output().find("rejected by a policy"), std::string::npos) << client.Output();
    }
    {
        // The stored file keeps no items: the count comes from the server again.
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(client.WaitFor("Inventory: 8 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The first link of a guest's account to the social network brings the
// network's connect reward in the reply to the link: the inventory is fetched
// again, and a player still in the classic die and frame is changed into the
// network's own.
TEST(OnlineEconomy, LinkingTheSocialNetworkBringsItsRewardAndWearsItsDieAndFrame) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls,")) << client.Output();
    client.Write("dice\n");
    ASSERT_TRUE(client.WaitFor("] Classic (equipped)")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(client)) << client.Output();
    for (const char* line : {"Social network connect reward: 5 BonusRoll to account ",
                             "Social network connect reward: 1 Social.VanityDice to account ",
                             "Social network connect reward: 1 Social.VanityFrame.1 to account "})
        ASSERT_TRUE(server.WaitFor(line)) << server.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 8 Bonus Rolls,")) << "fetched again after the reward" << client.Output();
    // Worn once the vanity lists have been made again from the new inventory.
    bool wornDie = false;
    for (int attempt = 0; attempt < 20 && !wornDie; ++attempt) {
        client.Write("dice\n");
        wornDie = client.WaitFor("] Social (equipped)", std::chrono::seconds(3));
        client.Write("back\n");
    }
    ASSERT_TRUE(wornDie) << client.Output();
    client.Write(":link game://game/VanityFrames\n");
    ASSERT_TRUE(client.WaitFor("Awards screen: Frames")) << client.Output();
    EXPECT_TRUE(client.WaitFor("] Social (equipped)")) << client.Output();
    client.Write("back\n");
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_EQ(Dice::Testing::Online::Count(server.Output(), "Social network connect reward: "), 3) << "one reward, once"
                                                                                                  << server.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

using Dice::Testing::Online::Count;

TEST(OnlineStore, APurchaseWhoseReplyWasLostIsCreditedOnceAfterARestart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--drop-purchase-replies"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
        // The catalogue has reached the platform store.
        ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
        client.Write("store\n");
        ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
        ASSERT_TRUE(client.WaitFor("2. BonusRolls120 $9.99")) << client.Output();

        // A scripted refusal of the platform store: nothing reaches the server.
        client.Write(":iap next cancelled\n");
        client.Write("buy 2\n");
        ASSERT_TRUE(client.WaitFor("Purchase not made: usercancelled")) << client.Output();

        // Paid and credited on the server, but the reply never arrives.
        client.Write("buy 1\n");
        ASSERT_TRUE(server.WaitFor("Purchase request: 1 credited")) << server.Output();
        client.Signal(SIGKILL);
        client.Wait();
        EXPECT_EQ(client.Output().find("Purchase credited"), std::string::npos) << client.Output();
    }
    // The files that hold secrets (the guest's password, the user with its
    // session secret, the journal's receipts) are the user's alone, in
    // folders that are the user's alone.
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(data.Path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(data.Path() / "PurchaseJournal-v1.json").permissions() & fs::perms::all, ownerOnly);
    const fs::path cache = data.Path() / "DiskBasedCacheDirectory";
    EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all);
    bool guestSecret = false, user = false;
    for (const auto& file : fs::directory_iterator(cache)) {
        EXPECT_EQ(file.status().permissions() & fs::perms::all, ownerOnly) << file.path();
        const std::string name = file.path().filename().string();
        guestSecret = guestSecret || name.rfind("GuestSecret", 0) == 0;
        user = user || name.rfind("Duvevoze.Services.User.", 0) == 0;
    }
    EXPECT_TRUE(guestSecret) << "the guest's secret is among the files checked";
    EXPECT_TRUE(user) << "the user is among the files checked";
    server.Write("answer purchases\n");
    ASSERT_TRUE(server.WaitFor("Purchases are answered again")) << server.Output();
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls50")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 53 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        EXPECT_EQ(Count(client.Output(), "Purchase credited"), 1) << client.Output();
    }
    {
        // Confirmed to the platform store: a third start sends nothing.
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(client.WaitFor("Inventory: 53 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
        ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
        client.Write("store\n");
        ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        EXPECT_EQ(client.Output().find("Purchase credited"), std::string::npos) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
    EXPECT_EQ(server.Output().find("2 credited"), std::string::npos) << "credited once" << server.Output();
}

TEST(OnlineStore, APurchaseThePlatformStoreRefusesIsToldByItsAlert) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("2. BonusRolls120 $9.99")) << client.Output();

    // The player backs out of the store's dialog: the cancelled alert.
    client.Write(":iap next cancelled\n");
    client.Write("buy 2\n");
    ASSERT_TRUE(client.WaitFor("! Purchase Cancelled: Purchase was cancelled.")) << client.Output();
    client.Write("ok\n");
    // The payment is declined: the failed alert.
    client.Write(":iap next declined\n");
    client.Write("buy 2\n");
    ASSERT_TRUE(client.WaitFor("Purchase not made: paymentdeclined")) << client.Output();
    ASSERT_TRUE(client.WaitFor("! Sorry!: We are unable to complete your purchase right now. Please try again soon."))
        << client.Output();
    client.Write("ok\n");
    // The device's store stops selling: a tap says so and asks nothing of it.
    client.Write(":iap unavailable\n");
    client.Write("buy 2\n");
    ASSERT_TRUE(client.WaitFor("! Sorry!: Purchasing is not enabled on your device right now. Please login with an "
                               "account that allows purchasing and try again."))
        << client.Output();
    client.Write("ok\n");
    // It sells again: the same tap buys.
    client.Write(":iap available\n");
    client.Write("buy 2\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls120")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 123 Bonus Rolls")) << client.Output();
    EXPECT_EQ(Count(client.Output(), "Purchase credited"), 1) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineStore, TheTerminalShopsThroughTheLegacyAndTheCurrentStorefront) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();

    // The default display: the legacy storefront, select, then buy. A show
    // selects the default listing (the third: the configured index 2).
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
    ASSERT_TRUE(client.WaitFor("| selected")) << client.Output();
    // That row credits more than its rolls: the mark beside its further credits.
    EXPECT_NE(client.RestOfLine().find(" | extra-credits mark"), std::string::npos) << client.Output();
    // The sale row: its price, the price it replaces and its badge.
    ASSERT_TRUE(client.WaitFor("  5. BonusRolls150Sale $7.49")) << client.Output();
    const std::string sale = client.RestOfLine();
    EXPECT_EQ(sale.find("extra-credits mark"), std::string::npos) << sale;
    EXPECT_NE(sale.find("| was $9.99"), std::string::npos) << sale;
    EXPECT_NE(sale.find("| on sale"), std::string::npos) << sale;
    client.Write("sel 1\n");
    ASSERT_TRUE(client.WaitFor("Selected: BonusRolls50")) << client.Output();
    // The rows again: the one ticked shows it, with its icon; the default
    // row ticked before let go.
    ASSERT_TRUE(client.WaitFor("  1. BonusRolls50 $4.99")) << client.Output();
    const std::string ticked = client.RestOfLine();
    EXPECT_NE(ticked.find("| selected"), std::string::npos) << ticked;
    EXPECT_NE(ticked.find("| icon "), std::string::npos) << ticked;
    ASSERT_TRUE(client.WaitFor("  3. ")) << client.Output();
    EXPECT_EQ(client.RestOfLine().find("| selected"), std::string::npos) << client.Output();
    client.Write("buy\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls50")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Thank you! Added:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  50 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 53 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    client.Write("ok\n");

    // The developer's display switch: the current storefront, one button per entry.
    client.Write(":StorefrontsDisplay\n");
    ASSERT_TRUE(client.WaitFor("Storefront Diplay = list_v2")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99 | Quantity 50")) << client.Output();
    ASSERT_TRUE(client.WaitFor("2. BonusRolls120 $9.99 | Quantity 120")) << client.Output();
    client.Write("buy 2\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls120")) << client.Output();
    // The thanks list what the server added.
    ASSERT_TRUE(client.WaitFor("Thank you! Added:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  120 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 173 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    client.Write("ok\n");
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Nothing to close.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_EQ(Count(client.Output(), "Purchase credited"), 2) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The current storefront's earning button: no video until the ads layer has
// one ready (":rewardedvideo on"), then the storefront offers it and "video"
// watches it.
TEST(OnlineStore, TheCurrentStorefrontOffersAFreeVideoOnceOneIsReady) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99 | Quantity 50")) << client.Output();
    client.Write("video\n");
    ASSERT_TRUE(client.WaitFor("No free video is ready.")) << client.Output();
    EXPECT_EQ(Count(client.Output(), "A free video is ready"), 0) << client.Output();

    client.Write(":rewardedvideo on\n");
    ASSERT_TRUE(client.WaitFor("Rewarded videos: on")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("A free video is ready (\"video\").")) << client.Output();
    client.Write("video\n");
    ASSERT_TRUE(client.WaitFor("Watching the video.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The current storefront's promotion carousel: it lists the banner
// storefront's listings once the purchase manager is ready, and a tap buys
// the listing through the platform store.
TEST(OnlineStore, APromotionBannerOfTheCurrentStorefrontBuysItsListing) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();
    ASSERT_TRUE(client.WaitFor("2. BonusRolls120 $9.99 | Quantity 120")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Promotion 1: BonusRolls120")) << client.Output();
    client.Write("promo 2\n");
    ASSERT_TRUE(client.WaitFor("Usage: promo N, N a number of the promotions (1 to 1).")) << client.Output();
    client.Write("promo 1\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls120")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  120 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 123 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// An action the player cannot pay for: the legacy shortage screen says what
// is missing, sells it in its own storefront, and says only that for diamond
// dice; the current display has its own diamond screen and, for anything
// else, the storefront popup with the sentence above its listings.
TEST(OnlineStore, TheShortageScreensSayWhatIsMissingAndSellIt) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    // The lobby is up (its lists printed), so a shortage screen goes above it.
    const std::size_t session = client.Consumed();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized"));
    for (const char* line : {"Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds", "Finished:"}) {
        client.RewindTo(session);
        ASSERT_TRUE(client.WaitFor(line)) << line << client.Output();
    }
    client.RewindTo(session);
    ASSERT_TRUE(client.WaitFor("Finished:")) << client.Output();

    // The shortage screen's lines come in one print, its storefront's with them.
    client.Write("lack 3 BonusRoll enter the tournament\n");
    ASSERT_TRUE(client.WaitFor("Not enough: You need an additional 3 Bonus Rolls to enter the "
                               "tournament. Get some now!")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Buy more Bonus Rolls in the store (\"more\")")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
    ASSERT_TRUE(client.WaitFor("| selected")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"close\" leaves)")) << client.Output();
    // Its button buys the selected listing (the default, the third); the
    // credit, the thanks and the new count come by different roads, so each
    // is looked for from here.
    client.Write("buy\n");
    const std::size_t bought = client.Consumed();
    for (const char* line : {"Purchase credited: BonusRolls500NoAds", "Thank you! Added:",
                             "Inventory: 503 Bonus Rolls, 1 Scratcher, 1 No Ads, 1 Paws, 2 Common Scratchers, 10 Diamonds"}) {
        client.RewindTo(bought);
        ASSERT_TRUE(client.WaitFor(line)) << line << client.Output();
    }
    client.RewindTo(bought);
    ASSERT_TRUE(client.WaitFor("(\"ok\" closes)")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Thanks closed.")) << client.Output();
    // Its call to action brings the store's popup of that storefront over it;
    // closed, the shortage screen is on top again.
    client.Write("more\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Shortage screen closed.")) << client.Output();

    // Diamond dice: the sentence alone, with a thousands separator.
    client.Write("lack 1500 ZizizevEdud enter the event\n");
    ASSERT_TRUE(client.WaitFor("Not enough: You need an additional 1,500 Diamonds"))
        << client.Output();
    const std::size_t diamonds = client.Consumed();
    ASSERT_TRUE(client.WaitFor("  Diamond dice are not for sale in the store.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"close\" leaves)")) << client.Output();
    EXPECT_EQ(client.Output().substr(diamonds, client.Consumed() - diamonds).find("Buy more"), std::string::npos)
        << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Shortage screen closed.")) << client.Output();

    // The current display.
    client.Write(":StorefrontsDisplay\n");
    ASSERT_TRUE(client.WaitFor("Storefront Diplay = list_v2")) << client.Output();
    client.Write("lack 2 ZizizevEdud enter the event\n");
    ASSERT_TRUE(client.WaitFor("Not enough: You need an additional 2 Diamonds"))
        << client.Output();
    const std::size_t current = client.Consumed();
    ASSERT_TRUE(client.WaitFor("(\"close\" leaves)")) << client.Output();
    EXPECT_EQ(client.Output().substr(current, client.Consumed() - current).find("not for sale"), std::string::npos)
        << "the current screen has no such prompt: " << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Shortage screen closed.")) << client.Output();
    client.Write("lack 2 BonusRoll roll again\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  You need an additional 2 Bonus Rolls to roll again. Get some now!"))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99 | Quantity 50")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

// "Buy more rolls" on the board: once the regular rolls are used the
// bonus-roll counter shows, and it opens the store's popup of the board's
// storefront, bought from as any store; closed, the board is back.
TEST(OnlineStore, TheBoardOpensTheStorePopupForMoreRolls) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls,")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();

    client.Write("buyrolls\n");
    ASSERT_TRUE(client.WaitFor("! Open a game first")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("o 1\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("buyrolls\n");
    ASSERT_TRUE(client.WaitFor("! The board offers no rolls to buy now")) << "no counter before the rolls are used\n" << client.Output();
    // A die held between the rolls: rolling on and on without one brings up the prompt to hold them.
    for (const char* left : {"rolls left: 2", "rolls left: 1", "rolls left: 0"}) {
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor(left)) << client.Output();
        if (std::string(left) == "rolls left: 2") client.Write("h 1\n");
    }
    client.Write("buyrolls\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
    ASSERT_TRUE(client.WaitFor("2. BonusRolls120 $9.99")) << client.Output();
    client.Write("buy 1\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls50")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 53 Bonus Rolls,")) << client.Output();
    client.Write("ok\n");
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << "the board again\n" << client.Output();
    ASSERT_TRUE(client.WaitFor("rolls left: 0")) << "with its dice\n" << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A listing each player may buy once: bought, the storefront offers its
// fallback in its place, as the catalogue's listings name it (the server's
// welcome offer of rolls for one diamond gives way to the regular price).
// The count is the device's own, so the next start still offers the fallback.
TEST(OnlineStore, ALimitedListingOnceBoughtGivesWayToItsFallback) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  6. BonusRolls5Welcome ")) << client.Output();
    client.Write("buy 6\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls5Welcome")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 8 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 9 Diamonds")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"ok\" closes)")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Thanks closed.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  6. BonusRolls5 ")) << client.Output();
    EXPECT_EQ(client.RestOfLine().find("Welcome"), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();

    PtyProcess again(Client(url, data));
    ASSERT_TRUE(again.WaitFor("Inventory: 8 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 9 Diamonds")) << again.Output();
    again.Write("store\n");
    ASSERT_TRUE(again.WaitFor("Bonus Rolls (legacy):")) << again.Output();
    ASSERT_TRUE(again.WaitFor("  6. BonusRolls5 ")) << again.Output();
    EXPECT_EQ(again.RestOfLine().find("Welcome"), std::string::npos) << again.Output();
    again.Write("quit\n");
    EXPECT_EQ(again.Wait(), 0) << again.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A die the player already owns is no longer sold, whatever its own
// listing's count: the bundle that brings the Paws die along with its rolls
// bought, the store's die (never bought itself) leaves its storefront, and
// the events hub's featured die with it.
TEST(OnlineStore, ADieOwnedThroughABundleIsNoLongerSold) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    // The featured die needs the catalogue and the content manifest.
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Downloadable content manifest ")) << client.Output();
    client.Write("hub\n");
    ASSERT_TRUE(client.WaitFor("Featured die:\r\n  Paws")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards closed.")) << client.Output();

    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("  3. BonusRolls500NoAds ")) << client.Output();
    client.Write("buy 3\n");
    const std::size_t bought = client.Consumed();
    for (const char* line : {"Purchase credited: BonusRolls500NoAds",
                             "Inventory: 503 Bonus Rolls, 1 Scratcher, 1 No Ads, 1 Paws, 2 Common Scratchers, 10 Diamonds",
                             "(\"ok\" closes)"}) {
        client.RewindTo(bought);
        ASSERT_TRUE(client.WaitFor(line)) << line << client.Output();
    }
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Thanks closed.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    client.Write("hub\n");
    ASSERT_TRUE(client.WaitFor("Featured die:\r\n  (none)")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// With the log at debug, each card the storefront builds is written out as
// its listing reads: the cost per bonus roll of a listing priced in US cents
// for bonus rolls (499 cents for 50 rolls: 9.98), none for one paid in
// diamonds, and the bonus each card shows against the dearest roll.
TEST(OnlineStore, TheDebugLogWritesEachListingTheStorefrontShows) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    auto command = Client(server.RestOfLine(), data);
    command.insert(command.end(), {"--log-level", "debug"});
    PtyProcess client(command);
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("  6. BonusRolls5Welcome ")) << client.Output();
    const char* const lines[] = {
        "Storefront BonusRollStore listing BonusRolls50: [StoreListing: PercentBonus=0, FirstDebitCommodity=USP, "
        "FirstCreditCommodity=BonusRoll, CostPerBonusRoll=9.98]",
        "Storefront BonusRollStore listing BonusRolls5Welcome: [StoreListing: PercentBonus=0, "
        "FirstDebitCommodity=ZizizevEdud, FirstCreditCommodity=BonusRoll, CostPerBonusRoll=]",
    };
    for (const char* line : lines)
        EXPECT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), line)) << line << "\n"
                                                                       << Dice::Testing::ReadClientLog(data.Path());
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}
