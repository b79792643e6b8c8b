#pragma once
// "enter", "again" and "video": words that act on the competition screen on
// top of the root view stack (a tournament screen enters, the standings enter
// again or offer a rewarded video). The words are the terminal's once; each
// kind of screen plugs in what the word does on it, so a later screen (fast
// play's details, ranked play's dialog) joins without a word of its own.
//
//   CompetitionWords::For(terminal).Plug("enter", [](KivoGUI::ViewModel& top) {
//       auto* screen = dynamic_cast<TournamentViewModel*>(&top);
//       if (!screen) return false;   // not this kind's: the next plug is asked
//       screen->EnterTournament();
//       return true;
//   });
//
// Main thread, as the terminal is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

class OnlineTerminal;

class CompetitionWords {
public:
    // True when the screen on top was this action's kind (it acted, or said why not).
    using Action = std::function<bool(KivoGUI::ViewModel& top)>;

    // The terminal's words (added to it with the first call).
    static CompetitionWords& For(OnlineTerminal& terminal);

    void Plug(const std::string& word, Action action);
    // Runs the word on the screen on top; false when no plug took it (the terminal said so).
    bool Run(const std::string& word);

private:
    struct Plugged {
        std::string Word;
        Action Run;
    };
    std::weak_ptr<OnlineTerminal> _terminal;
    std::vector<Plugged> _plugged;
};

}  // namespace Zidavo::Client
