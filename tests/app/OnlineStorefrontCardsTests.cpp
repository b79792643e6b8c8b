// `dice-client online` against dice-dev-server, the current storefront's
// cards as a player reads them: a card without adverts and a vanity die on
// top, one with diamonds on top, a sale with its struck-out price and
// quantity and its discount, each with the sale's countdown; the bonus
// items' pictures and the bonus item's popup with its picture; and the scroll arrows beside the list, which say there are
// more cards below, and scroll to the end when pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"
#include "tests/app/StorefrontTerminal.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;
using Dice::Testing::Online::Count;

TEST(OnlineStorefrontCards, TheCardsShowWhatComesOnTopAndTheArrowsScrollTheList) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();

    // The listings the other tests read keep their places.
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99 | Quantity 50 Bonus Rolls | ends in ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find(" | card StoreCardBackground"), std::string::npos) << client.Output();
    ASSERT_TRUE(client.WaitFor("2. BonusRolls120 $9.99 | Quantity 120 Bonus Rolls | 19% more | ends in ")) << client.Output();
    // 500 rolls for $29.99 against 50 for $4.99: 66% more; no adverts and
    // the die, in the bonus zone and in the credit text.
    ASSERT_TRUE(client.WaitFor("3. BonusRolls500NoAds $29.99 | Quantity 500 Bonus Rolls | 66% more | ends in ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" | + No Ads + Paws | Includes Text in the store: no ads, 1 x Paws "
                               "(\"bonus N\" tells more) | gives Paws Vanity Varo ["))
        << client.Output();
    // The bonus item's picture as the card shows it: the die's thumbnail
    // from the server once downloaded (nothing while it comes).
    static const std::regex dieOnCard(R"( \| bonus item pictures: (none|http://[^ ]+/thumbnails/Paws\.VanityDice\.png) \| card )");
    EXPECT_TRUE(std::regex_search(client.RestOfLine(), dieOnCard)) << client.Output();
    // Its banner shows; the diamonds after the rolls stand on the card too.
    ASSERT_TRUE(client.WaitFor("4. BonusRolls300Diamonds $19.99 | Quantity 300 Bonus Rolls | 49% more | Most popular | ends in "))
        << client.Output();
    ASSERT_TRUE(client.WaitFor(" | + 2,500 x Diamond | Plus Text in the store: 2500 x Diamonds (\"bonus N\" tells more) | +2500 Diamonds"))
        << client.Output();
    // Its icon is the basket of diamonds its display settings name; the
    // diamonds' picture is the game's own.
    EXPECT_EQ(client.RestOfLine().rfind(" | icon BasketOfDiamonds | bonus item pictures: Placeholder_diamondsImageSprite | card ", 0),
              0u)
        << client.Output();
    // The sale of the 120 rolls: 150 for $7.49, 100 - ceil(74.97) = 25% off.
    ASSERT_TRUE(client.WaitFor("5. BonusRolls150Sale $7.49 | Quantity 150 Bonus Rolls (was 120) | was $9.99 | 99% more | best value"
                               " | 25% Discount | ends in "))
        << client.Output();
    ASSERT_TRUE(client.WaitFor(" | on sale")) << client.Output();
    EXPECT_NE(client.RestOfLine().find(" | card StoreCardSaleBackground"), std::string::npos) << client.Output();
    // The cards stand in two columns of balanced height: the sale card is
    // taller, and a tie goes to the left column.
    for (const auto& [card, column] : {std::pair{"1. BonusRolls50 ", " | left column"}, std::pair{"2. BonusRolls120 ", " | right column"},
                                       std::pair{"3. BonusRolls500NoAds ", " | left column"},
                                       std::pair{"4. BonusRolls300Diamonds ", " | right column"},
                                       std::pair{"5. BonusRolls150Sale ", " | left column"}}) {
        const std::string& out = client.Output();
        const std::size_t at = out.rfind(card);
        ASSERT_NE(at, std::string::npos) << card << out;
        const std::string line = out.substr(at, out.find('\n', at) - at);
        EXPECT_NE(line.find(column), std::string::npos) << line;
    }
    // The cards' colours as their tinted parts show them (the palette's
    // regular ones, the sale's own on the sale card), their heights and the
    // footer's parts: the no-ads card's one bonus item under the no-ads
    // mention (its zone three times as tall), the sale card's footer holding
    // its countdown alone.
    const auto cardLine = [&client](const std::string& card) {
        const std::string& out = client.Output();
        const std::size_t at = out.rfind(card);
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    const std::string regular = " | colours background #FFFFFF, quantity #1F2A36, extra % #0D7FBF, extra text #5A6B7D, "
                                "glow #6EC6FF, infos #5A6B7D, extra value #2F8A4C, no-ads glow #B388FF | height ";
    const std::string sale = " | colours background #FFF3C4, quantity #8A4B00, extra % #D64545, extra text #B35C00, "
                             "glow #FFB300, infos #8A4B00, extra value #FF6F00, no-ads glow #B388FF | height ";
    for (const auto& [card, shown] :
         {std::pair{"1. BonusRolls50 ", regular + "100 |"},
          std::pair{"3. BonusRolls500NoAds ", regular + "100 | footer (bonus zone of height 3, one item, no ads over the items) |"},
          std::pair{"5. BonusRolls150Sale ", sale + "300 | footer |"}}) {
        const std::string line = cardLine(card);
        EXPECT_NE(line.find(shown), std::string::npos) << shown << "\n" << line;
    }
    // Three rows of cards, two fit: the list starts at its top.
    ASSERT_TRUE(client.WaitFor("  More listings below (\"down\").")) << client.Output();

    client.Write("up\n");
    ASSERT_TRUE(client.WaitFor("Nothing more above.")) << client.Output();
    client.Write("down\n");
    ASSERT_TRUE(client.WaitFor("  More listings above (\"up\").")) << client.Output();
    client.Write("down\n");
    ASSERT_TRUE(client.WaitFor("Nothing more below.")) << client.Output();
    client.Write("up\n");
    ASSERT_TRUE(client.WaitFor("  More listings below (\"down\").")) << client.Output();

    // The vanity die's popup, from its card; a card without bonus items has none.
    client.Write("bonus 1\n");
    ASSERT_TRUE(client.WaitFor("Listing 1 has no bonus items.")) << client.Output();
    client.Write("bonus 3 2\n");
    ASSERT_TRUE(client.WaitFor("Usage: bonus N M, M a bonus item of the listing (1 to 1).")) << client.Output();
    client.Write("bonus 3\n");
    ASSERT_TRUE(client.WaitFor("Bonus item: Paws Vanity Varo (\"bonus\" closes)")) << client.Output();
    // Its box lies at the screen's overlay place, over the cards' top right.
    ASSERT_TRUE(client.WaitFor("  Its box's corner at -205, -120 over the cards.")) << client.Output();
    // The popup's picture, as the commodity's image binding finds it.
    ASSERT_TRUE(client.WaitFor("Bonus item picture: ")) << client.Output();
    static const std::regex dieInPopup(R"(http://[^ ]+/thumbnails/Paws\.VanityDice\.png)");
    EXPECT_TRUE(std::regex_match(client.RestOfLine(), dieInPopup)) << client.Output();
    client.Write("bonus\n");
    ASSERT_TRUE(client.WaitFor("Bonus item closed.")) << client.Output();
    client.Write("bonus\n");
    ASSERT_TRUE(client.WaitFor("Usage: bonus N [M], the Mth bonus item of listing N.")) << client.Output();

    // A quick flick of a finger carries the cards on to their end (a fast
    // flick twice as fast), one the other way back to their top. Where they
    // rest and the arrows are told once each has held still, in either order.
    const auto flingTells = [&client](const std::string& way, const std::string& rest, const std::string& arrows) {
        const std::size_t flung = client.Consumed();
        client.Write("fling " + way + "\n");
        if (!client.WaitFor(rest)) return false;
        const std::size_t restTold = client.Consumed();
        client.RewindTo(flung);
        if (!client.WaitFor(arrows)) return false;
        client.RewindTo(std::max(restTold, client.Consumed()));
        return true;
    };
    ASSERT_TRUE(flingTells("up", "The cards came to rest 100% of the way down.", "  More listings above (\"up\").")) << client.Output();
    ASSERT_TRUE(flingTells("down", "The cards came to rest 0% of the way down.", "  More listings below (\"down\").")) << client.Output();
    client.Write("fling sideways\n");
    ASSERT_TRUE(client.WaitFor("Say \"fling up\" or \"fling down\".")) << client.Output();
    // Left at the end of its cards, the storefront opens again on its first ones.
    client.Write("fling up\n");
    ASSERT_TRUE(client.WaitFor("The cards came to rest 100% of the way down.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("  More listings below (\"down\").")) << client.Output();

    // The board's popup storefront holds two cards: they fit, no arrow shows.
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    // The best value's banner gives way to its mark.
    EXPECT_EQ(Count(client.Output(), "Last chance"), 0) << client.Output();
    EXPECT_EQ(Count(client.Output(), "More listings above and below"), 0)
        << "the arrows are said once they are still:\n"
        << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The bonus-roll storefront's end date passing while the storefront is open:
// the countdowns end, the cards are said again without their countdown and
// limited-time discount, and the sale card without bonus items loses its
// footer and takes a regular card's height.
TEST(OnlineStorefrontCards, TheSaleCardsLoseTheirCountdownWhenTheSaleEndsWhileTheyShow) {
    Dice::Testing::ScratchFolder data;
    // A minute: time to sign in and open the storefront while the sale runs.
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--bonus-sale-ends", "60"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();

    const std::string saleCard = "5. BonusRolls150Sale $7.49 | Quantity 150 Bonus Rolls (was 120) | was $9.99 | 99% more | best value";
    const std::string saleColours = " | colours background #FFF3C4, quantity #8A4B00, extra % #D64545, extra text #B35C00, "
                                    "glow #FFB300, infos #8A4B00, extra value #FF6F00, no-ads glow #B388FF | height ";
    ASSERT_TRUE(client.WaitFor(saleCard + " | 25% Discount | ends in ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find(saleColours + "300 | footer"), std::string::npos) << client.Output();

    ASSERT_TRUE(client.WaitFor("The sale's countdown has ended.", std::chrono::seconds(150))) << client.Output();
    ASSERT_TRUE(client.WaitFor(saleCard + " | on sale")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Earning buttons: ")) << client.Output();
    const std::string ended = client.Output().substr(client.Output().rfind("The sale's countdown has ended."));
    const std::string line = ended.substr(ended.find(saleCard), ended.find('\n', ended.find(saleCard)) - ended.find(saleCard));
    EXPECT_NE(line.find(saleColours + "100"), std::string::npos) << line;
    EXPECT_EQ(line.find(" | footer"), std::string::npos) << line;
    EXPECT_EQ(line.find("Discount"), std::string::npos) << line;
    for (const char* card : {"1. BonusRolls50 ", "3. BonusRolls500NoAds ", "5. BonusRolls150Sale "}) {
        const std::size_t at = ended.find(card);
        ASSERT_NE(at, std::string::npos) << card << ended;
        EXPECT_EQ(ended.substr(at, ended.find('\n', at) - at).find("ends in"), std::string::npos) << ended;
    }
    // The no-ads card keeps its footer: it has a bonus item.
    EXPECT_NE(ended.find(" | footer (bonus zone of height 3, one item, no ads over the items)"), std::string::npos) << ended;
    EXPECT_EQ(Count(ended, "The sale's countdown has ended."), 1) << ended;
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The option refuses a time no sale could end in, before serving anything.
TEST(OnlineStorefrontCards, TheDevServerRefusesASaleEndOutOfRange) {
    Dice::Testing::ScratchFolder data;
    for (const char* value : {"0", "86401", "5s", "-3"}) {
        SCOPED_TRACE(value);
        PtyProcess server(Dice::Testing::DevServerCommand(data, {"--bonus-sale-ends", value}));
        EXPECT_TRUE(server.WaitFor("--bonus-sale-ends takes a number of seconds from 1 to 86400")) << server.Output();
        EXPECT_EQ(server.Wait(), 2) << server.Output();
        EXPECT_EQ(server.Output().find("Serving on "), std::string::npos) << server.Output();
    }
}

// The scratch cards' storefront with the second version of scratch cards on:
// a card named by its display words, its icon the second version's own
// small pile, its marks and art; a mystery die's card, whose item is named
// and drawn as a mystery vanity die; and its video button with its label.
TEST(OnlineStorefrontCards, TheScratchCardStorefrontNamesItsCardsAndDrawsTheMysteryDie) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    auto command = Client(server.RestOfLine(), data);
    command.push_back("--experiment");
    command.push_back("IsScratchersV2Enabled=true");
    PtyProcess client(command);
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Earning buttons: ")) << client.Output();

    // With a free video ready, the scratch cards' storefront offers its own.
    client.Write(":rewardedvideo on\n");
    ASSERT_TRUE(client.WaitFor("Rewarded videos: on")) << client.Output();
    client.Write("tab scratchers\n");
    // "5 Scratch Cards": its first word the card's name, the rest its kind.
    ASSERT_TRUE(client.WaitFor("1. 5 Scratch Cards ")) << client.Output();
    const std::string cards = client.RestOfLine();
    EXPECT_NE(cards.find("| Quantity 5 "), std::string::npos) << cards;
    static const std::regex secondVersionIcon(R"( \| icon [^ |]*[Ss]cratchers[Vv]2[Ss]mall[^ |]* )");
    EXPECT_TRUE(std::regex_search(cards, secondVersionIcon)) << cards;
    EXPECT_NE(cards.find(" | second-version scratch cards | second-version art"), std::string::npos) << cards;
    // Drawn as the screen draws them: no footer without bonus items, the palette's colours.
    EXPECT_EQ(cards.find(" | footer"), std::string::npos) << cards;
    EXPECT_NE(cards.find(" | colours background #FFFFFF, quantity #1F2A36, "), std::string::npos) << cards;
    ASSERT_TRUE(client.WaitFor("2. MysteryDie ")) << client.Output();
    const std::string die = client.RestOfLine();
    EXPECT_NE(die.find(" | gives Mystery Vanity Varo [MysteryVanityDice]"), std::string::npos) << die;
    EXPECT_EQ(die.find("second-version"), std::string::npos) << client.Output();
    // The die is also what comes on top of it: its one bonus item.
    EXPECT_NE(die.find(" | footer (bonus zone of height 1, one item)"), std::string::npos) << die;
    // The bonus-roll cards keep the first version's art: only the scratch cards' card says it.
    EXPECT_EQ(Count(client.Output(), " | second-version art"), 1) << client.Output();
    // Its video button, labelled with the second version's cards.
    ASSERT_TRUE(client.WaitFor("  A free video is ready (\"video\").")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Its button: Watch a video for a free Scratcher V2")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Earning buttons: the scratch-card video (\"video\")")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The maze coins' cards: their piles of coins come with the maze's store
// art, which the first of them asks for once they are made; each card is
// said with its pile, at once or when the art has come.
TEST(OnlineStorefrontCards, TheMazeCoinCardsShowTheirPilesOnceTheMazeArtComes) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();
    // The maze starts after the content: its tab comes once it runs.
    ASSERT_TRUE(client.WaitFor("  Tabs: bonus (open)")) << client.Output();
    for (int attempt = 0; attempt < 30 && client.RestOfLine().find(", maze") == std::string::npos; ++attempt) {
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Write("store\n");
        ASSERT_TRUE(client.WaitFor("  Tabs: bonus (open)")) << client.Output();
    }
    client.Write("tab maze\n");
    ASSERT_TRUE(client.WaitFor("Maze Coins:")) << client.Output();
    const std::size_t shown = client.Consumed();
    ASSERT_TRUE(client.WaitFor("  Tabs: bonus, maze (open)")) << client.Output();
    // Each pile is said once: on its card's line, or after it.
    for (const char* pile : {"icon PileofCoinsSmall", "icon PileofCoinsLarge"}) {
        client.RewindTo(shown);
        ASSERT_TRUE(client.WaitFor(pile)) << client.Output();
        EXPECT_EQ(Count(client.Output().substr(shown), pile), 1) << client.Output();
    }
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A listing each player may buy once, bought on the current storefront: the
// card gives way to its fallback while the storefront still shows, and the
// storefront is said again with it.
TEST(OnlineStorefrontCards, ABoughtUpCardGivesWayToItsFallbackWhileTheStorefrontShows) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::OpenTheCurrentStorefront(client, data.Path())) << client.Output();
    ASSERT_TRUE(client.WaitFor("  6. BonusRolls5Welcome ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Earning buttons: ")) << client.Output();
    client.Write("buy 6\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls5Welcome")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"ok\" closes)")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("The storefront's listings have changed.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus Rolls:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  6. BonusRolls5 ")) << client.Output();
    EXPECT_EQ(client.RestOfLine().find("Welcome"), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
