#pragma once
// The tutorial on the new board through a pseudo-terminal, from its first
// Next to the game's result: the five guided turns with their scripted
// totals, the free play (each played box adds its pending score to the
// total), and the last turn with the bonus roll. Shared by
// `dice-client tutorial --board new` and the online client's tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/PtyProcess.h"

namespace Dice::Testing {

struct NewBoardTap {
    std::string line;
    std::string then;
};

inline std::vector<NewBoardTap> NewBoardGuidedTurns()
{
    return {
        {"next", "Message: Score points by rolling combinations of five dice."},
        {"next", "Buttons: Roll (bouncing)"},
        {"r", "Play your dice combination in a single box. Tap on the blue square!"},
        {"s 6", "Tip over "},
        {"p", "You're winning 24-0!"},
        {"next", "Only 18! You're winning 24-18!"},
        {"", "Totals: You 24, Lady Tumblewick 18."},
        {"next", "Over the score card: Roll up to 3 times"},
        {"r", "You can tap dice to hold them between Rolls. Tap the Fives now!"},
        {"h 1 2", "Dice:  1:5*  2:5*"},
        {"r", "Dice:  1:5*  2:5*  3:4  4:3  5:5"},
        {"h 5", "5:5*"},
        {"r", "Play your combo on Fives."},
        {"s 5", "*(20)"},
        {"p", "Totals: You 44, Lady Tumblewick 48."},
        {"", "Next\r\n"},  // Next comes on 2 s into the opponent's step
        {"next", "Buttons: Roll (bouncing)"},
        {"r", "Dice:  1:5  2:1  3:2  4:5  5:3"},
        {"h 1 4", "4:5*"},
        {"r", "Dice:  1:5*  2:5  3:4  4:5*  5:1"},
        {"h 2", "2:5*"},
        {"r", "3 or 4 of a Kind scores ALL your dice!"},
        {"s 8", "*(26)"},
        {"p", "Totals: You 70, Lady Tumblewick 88."},
        {"", "Buttons: Roll (bouncing)"},  // turn 4 begins by itself
        {"r", "1-2-3! Not far from a Large Straight"},
        {"h 1 2 3", "3:3*"},
        {"r", "You rolled a 4!"},
        {"h 4", "4:4*"},
        {"r", "1-2-3-4-5! A Large Straight is worth 40 points!"},
        {"s 11", "*(40)"},
        {"p", "5 of a Kind! I score 50 Points"},
        {"", "Totals: You 110, Lady Tumblewick 138."},
        {"r", "Dice:  1:4  2:4  3:1  4:2  5:4"},
        {"h 1 2 5", "5:4*"},
        {"r", "Dice:  1:4*  2:4*  3:3  4:4  5:4*"},
        {"h 4", "4:4*"},
        {"r", "A 5 of a Kind is the best combo!"},
        {"s 12", "*(50)"},
        {"p", "Totals: You 160, Lady Tumblewick 163."},
    };
}

// A finger waits for the dice to land before the next tap.
inline void NewBoardType(PtyProcess& client, const std::string& line)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    client.Write(line + "\n");
}

// The number at the start of the rest of the line ("160, Lady ..." gives 160).
inline int LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        any = true;
    }
    return any ? value : -1;
}

// The Roll button shown and on.
inline bool NewBoardWaitForRollOn(PtyProcess& client)
{
    for (int line = 0; line < 40; ++line) {
        if (!client.WaitFor("Buttons: Roll", std::chrono::seconds(30))) return false;
        if (client.RestOfLine().find("(off)") == std::string::npos) return true;
    }
    return false;
}

// The player's total once a played turn shows: the board may print its
// state again between the wait for the buttons and the moment the client
// reads the typed "p" (a die landing late under load), and such a block
// still reads the total before the turn; those are read past. -1 when no
// block came with the total before or the one expected.
// What the upper section adds once its boxes reach 63.
constexpr int NewBoardUpperBonus = 35;

inline int NewBoardTotalAfterPlay(PtyProcess& client, int before, int expected)
{
    for (int block = 0; block < 20; ++block) {
        if (!client.WaitFor("Totals: You ", std::chrono::seconds(30))) return -1;
        const int total = LeadingNumber(client.RestOfLine());
        if (total == expected || total != before) return total;
    }
    return -1;
}

// Whether the dice line the last wait ended in ("Dice:  1:6  2:6 ...   rolls
// left: N") shows five dice of one face.
inline bool NewBoardRolledFiveOfAKind(const PtyProcess& client)
{
    const std::string printed = client.Output().substr(0, client.Consumed());
    const std::size_t line = printed.rfind("Dice:");
    if (line == std::string::npos) return false;
    std::vector<char> faces;
    for (std::size_t at = printed.find(':', line + 5); at != std::string::npos && faces.size() < 5;
         at = printed.find(':', at + 1)) {
        if (at + 1 >= printed.size() || printed[at + 1] < '1' || printed[at + 1] > '6') break;
        faces.push_back(printed[at + 1]);
    }
    return faces.size() == 5 && std::all_of(faces.begin(), faces.end(), [&](char face) { return face == faces[0]; });
}

// Plays the script from the first Next (the client shows its first step) to
// the result; the player's final total, or -1 when something did not come.
inline int PlayTheNewBoardTutorial(PtyProcess& client)
{
    for (const NewBoardTap& tap : NewBoardGuidedTurns()) {
        if (!tap.line.empty()) NewBoardType(client, tap.line);
        EXPECT_TRUE(client.WaitFor(tap.then, std::chrono::seconds(30))) << tap.line << "\n" << client.Output();
        if (::testing::Test::HasFailure()) return -1;
    }
    // The free play: Ones to Fours, three of a kind, full house, small straight; Chance is left.
    int mine = 160;
    const int boxes[] = {1, 2, 3, 4, 7, 9, 10};
    // Unseeded (online) dice may take the upper section to 63 on one of the
    // first four boxes: that turn's total then takes the upper bonus too.
    bool upperBonusTaken = false;
    for (int turn = 0; turn < 7; ++turn) {
        EXPECT_TRUE(NewBoardWaitForRollOn(client)) << turn << "\n" << client.Output();
        NewBoardType(client, "r");
        EXPECT_TRUE(client.WaitFor("rolls left: 2", std::chrono::seconds(30))) << client.Output();
        // Five of a kind again (the guided turns scored the first) brings its 50 bonus points to any box.
        const int fiveOfAKindBonus = NewBoardRolledFiveOfAKind(client) ? 50 : 0;
        NewBoardType(client, "s " + std::to_string(boxes[turn]));
        EXPECT_TRUE(client.WaitFor("Pending: ", std::chrono::seconds(30))) << client.Output();
        const std::string pending = client.RestOfLine();
        const size_t space = pending.rfind(' ');
        const int points = space == std::string::npos ? -1 : LeadingNumber(pending.substr(space + 1));
        EXPECT_GE(points, 0) << pending;
        EXPECT_TRUE(client.WaitFor("Buttons: ", std::chrono::seconds(30))) << client.Output();
        NewBoardType(client, "p");
        // The last one leads straight into the last turn, whose text comes first.
        if (turn == 6) { EXPECT_TRUE(client.WaitFor("in the last box", std::chrono::seconds(30))) << client.Output(); }
        const int scored = mine + points + fiveOfAKindBonus;
        const int total = NewBoardTotalAfterPlay(client, mine, scored);
        const bool upperBox = boxes[turn] <= 6;
        if (upperBox && !upperBonusTaken && total == scored + NewBoardUpperBonus) upperBonusTaken = true;
        else EXPECT_EQ(total, scored) << "free turn " << turn << "\n" << client.Output();
        mine = total;
        if (::testing::Test::HasFailure()) return -1;
    }
    const std::vector<NewBoardTap> last = {
        {"r", "rolls left: 2"},
        {"h 1 2 3", "3:6*"},
        {"r", "rolls left: 1"},
        {"h 5", "5:6*"},
        {"r", "You need a BONUS ROLL!"},
        {"r", "Playing an additional 5 of Kind in another box scores 50 bonus points!"},
        {"s 13", "Pending: "},
    };
    for (const NewBoardTap& tap : last) {
        NewBoardType(client, tap.line);
        EXPECT_TRUE(client.WaitFor(tap.then, std::chrono::seconds(30))) << tap.line << "\n" << client.Output();
        if (::testing::Test::HasFailure()) return -1;
    }
    // Five Sixes in Chance: 30, and 50 more for the second five of a kind.
    EXPECT_NE(client.RestOfLine().find(" 30."), std::string::npos) << client.Output();
    EXPECT_TRUE(client.WaitFor("Buttons: ", std::chrono::seconds(30))) << client.Output();
    NewBoardType(client, "p");
    const int total = NewBoardTotalAfterPlay(client, mine, mine + 80);
    EXPECT_EQ(total, mine + 80) << client.Output();
    EXPECT_TRUE(client.WaitFor("Game over: ", std::chrono::seconds(30))) << client.Output();
    EXPECT_TRUE(client.WaitFor(": " + std::to_string(total), std::chrono::seconds(30))) << client.Output();
    return ::testing::Test::HasFailure() ? -1 : total;
}

}  // namespace Dice::Testing
