#pragma once
// The scripted tutorial in the terminal: what the tutorial board shows, as
// text (the message in the header or over the score card, the shown buttons
// with the bouncing one marked, the arrows over the dice or the score card,
// the lit, wiggling and locked boxes, the opponent's banner, both totals and
// the roll counter), and the player's taps on it by key. Both the online
// session (on the board on top of the view stack) and `dice-client tutorial`
// (offline) use it.
//
//   TutorialBoardConsole console(board);
//   console.Handle({"r"}, out);        // the Roll button
//   out << console.Status();           // what changed is printed by the caller
#include <iosfwd>
#include <string>
#include <vector>

#include "app/terminal/LocalConsoleGame.h"
#include "engine/Object.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class TutorialGameboardViewModel;
class PVPGameConsequenceViewModel;

// The entry screen's line.
inline constexpr const char* TutorialEntryText =
    "Tutorial: \"tutorial\" plays a guided game against Lady Tumblewick; \"skip\" goes to the login screen. "
    "A login word (\"guest\", \"email ADDRESS PASSWORD\") skips it and signs in.";

class TutorialBoardConsole {
public:
    explicit TutorialBoardConsole(TutorialGameboardViewModel& board) : _board(&board) {}

    bool HasBoard() const { return static_cast<bool>(_board); }
    // The lines that change as the script goes: message, banner, dice, buttons, totals.
    std::string Status() const;
    // The score card, box by box, with both players' scores.
    std::string ScoreCard() const;
    // One typed line on the board; false when its first word is not the board's.
    bool Handle(const std::vector<std::string>& words, std::ostream& out);
    static const char* Help();

private:
    TutorialGameboardViewModel* Board() const { return _board.Get(); }
    Engine::Ref<TutorialGameboardViewModel> _board;
};

// The tutorial's consequence screen as text, and its one control.
std::string TutorialConsequenceText(const PVPGameConsequenceViewModel& screen);
// The tutorial's consequence screen when it is shown; none otherwise.
PVPGameConsequenceViewModel* ShownTutorialConsequence(Engine::World& world);

// `dice-client tutorial`: the guided game offline, to its consequence screen.
// Returns 0 when the game ended or the player quit, 1 when the board could not open.
int RunTutorialConsole(Engine::World& world, std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options);

}  // namespace Zidavo::Client
