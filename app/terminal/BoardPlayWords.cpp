/*
 * Registers the play words of a legacy board and carries each one to the board through the
 * caller's actions. A typed word runs its handler, which hands a callback to withWords;
 * UseBoardWords then builds a short-lived LegacyBoardWords on the board, runs the callback and
 * prints what it wrote. No state is kept here between words beyond the actions the handlers
 * captured.
 */
#include "app/terminal/BoardPlayWords.h"

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/LegacyBoardWords.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"

namespace Zidavo::Client {

namespace {

// "h 1 3" and "s N" read their numbers from the words after the name.
std::istringstream BoardPlayArguments(const TerminalWords::Arguments& args) {
    // Hold and Select read from a stream, so the split words are joined again: "1" and "3" become
    // "1 3 ".
    std::string text;
    for (const auto& word : args) text += word + " ";
    return std::istringstream(text);
}

}  // namespace

// withWords is copied into several handlers, while play, printBoard and roll each move into the
// one handler that uses them.
void AddBoardPlayWords(TerminalWords::Registration& words, BoardPlayActions actions) {
    auto withWords = std::move(actions.withWords);
    words.Add("r", "roll the dice that are not held", [withWords, roll = std::move(actions.roll)](const TerminalWords::Arguments&) {
        // A roll given by the board replaces the words' roll entirely, withWords included.
        if (roll) return roll();
        withWords([](LegacyBoardWords& w) { w.Roll(); });
    });
    words.Add("h", "h 1 3: hold or release dice by position", [withWords](const TerminalWords::Arguments& args) {
        std::istringstream in = BoardPlayArguments(args);
        // The stream is a local captured by reference, so withWords must run its callback before
        // returning and must not store it for later.
        withWords([&in](LegacyBoardWords& w) { w.Hold(in); });
    });
    words.Add("s", "s N: choose category N (1-13)", [withWords](const TerminalWords::Arguments& args) {
        std::istringstream in = BoardPlayArguments(args);
        withWords([&in](LegacyBoardWords& w) { w.Select(in); });
    });
    words.Add("p", "play the dice in the chosen category", [play = std::move(actions.play)](const TerminalWords::Arguments&) { play(); });
    words.Add("video", "watch the video the panel offers for a bonus roll",
              [withWords](const TerminalWords::Arguments&) { withWords([](LegacyBoardWords& w) { w.WatchVideo(); }); });
    words.Add("b", "show the board again",
              [print = std::move(actions.printBoard)](const TerminalWords::Arguments&) { print(); });
}

void UseBoardWords(BaseGameBoardViewModel* board, const std::function<void(LegacyBoardWords&)>& use,
                   const BoardLinePrinter& print) {
    if (!board) return;
    if (!board->HasGame()) return print("The game is over.");
    std::ostringstream out;
    // The words write into a local buffer, so their output reaches the terminal in one piece,
    // after the callback returns.
    LegacyBoardWords words(*board, out, nullptr);
    use(words);
    PrintBoardText(out.str(), print);
}

bool PlayChosenCategory(BaseGameBoardViewModel* board, const BoardLinePrinter& print) {
    // Stays empty without a board or a game, as the callback never runs then, and also when Play
    // refuses; all three return false.
    std::optional<Duvevoze::Zidavo::Common::RollCategory> played;
    UseBoardWords(board, [&played](LegacyBoardWords& w) { played = w.Play(); }, print);
    if (!played) return false;
    print("Sending the turn: " + RollCategoryLocalizedNames::GetLocalizedName(*played) + "...");
    return true;
}

void PrintBoardText(std::string text, const BoardLinePrinter& print) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Text made only of newlines prints nothing; line breaks inside the text are kept.
    if (!text.empty()) print(Console::TerminalText(text));
}

}  // namespace Zidavo::Client
