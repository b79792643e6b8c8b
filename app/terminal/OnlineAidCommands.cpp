// Aid between friends in `dice-client online`: "aid" pushes the aid screen
// onto the root view stack, as the awards menu's rewards page does; each time
// its inbox changes while it is on top the rows are printed ("1. Ann — Sent 2
// Bonus Rolls (aid take 1)", "2. Bo — Needs 2 Bonus Rolls (aid help 2)"), with
// the accept-all button or the empty notice as the screen shows them. "aid
// help N", "aid take N", "aid sendall" and "aid acceptall" press the cell's
// and the screen's buttons; "back" takes the screen off the stack.
#include <memory>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "gameplay/ports/Registry.h"
#include "social/aid/AidManager.h"
#include "social/aid/AidScreens.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

AidViewModel* ShownAid() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* screen = FindService<AidViewModel>();
    return stack && screen && stack->Current() == screen ? screen : nullptr;
}

void PrintInbox(OnlineTerminal& t, AidViewModel& screen) {
    auto* network = FindService<IAidSocialNetwork>();
    if (!network || !network->IsConnected())
        return t.Print("Aid: connect the social network to send and receive aid (settings connect).");
    const auto cells = screen.Cells();
    t.Print("Aid: " + std::to_string(cells.size()) + (cells.size() == 1 ? " entry" : " entries"));
    int row = 0;
    for (AidCellViewModel* cell : cells) {
        ++row;
        const std::string word = cell->IsReceivedAid() ? "aid take " : "aid help ";
        t.Print(std::to_string(row) + ". " + Console::TerminalText(cell->PlayerName()) + " \u2014 " +
                Console::TerminalText(cell->AwardTextSubtitle()) + " (" + word + std::to_string(row) + ")");
    }
    if (screen.ShowAcceptAllButton()) t.Print("Accept all and send to all: aid acceptall (send to all: aid sendall)");
    if (screen.ShowEmptyNotice()) t.Print("Your aid inbox is empty.");
}

AidCellViewModel* Row(OnlineTerminal& t, AidViewModel& screen, const OnlineTerminal::Arguments& args) {
    const auto cells = screen.Cells();
    int row = 0;
    try {
        row = args.size() > 1 ? std::stoi(args[1]) : 0;
    } catch (...) {
        row = 0;
    }
    if (row < 1 || row > static_cast<int>(cells.size())) {
        t.Print("Say which row: 1 to " + std::to_string(cells.size()) + ".");
        return nullptr;
    }
    return cells[row - 1];
}

}  // namespace

void AddAidCommands(OnlineTerminal& terminal) {
    // The screen's inbox changed: printed at the end of the frame, once.
    struct Printing {
        bool Due = false;
        Engine::Subscription OnInbox;
    };
    auto printing = std::make_shared<Printing>();
    terminal.AddCommand("aid", "the aid screen: aid, aid help N, aid take N, aid sendall, aid acceptall",
                        [printing](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            auto* screen = FindService<AidViewModel>();
                            if (!screen) return t.Print("The aid screen is not available here.");
                            if (!printing->OnInbox)
                                printing->OnInbox = screen->ListenOnPropertyChanged(
                                    "AidInbox", [printing](auto, const Engine::Value&) { printing->Due = true; });
                            const std::string word = args.empty() ? "" : args[0];
                            if (word.empty()) {
                                if (ShownAid() == screen) return PrintInbox(t, *screen);
                                screen->Show();
                                return;
                            }
                            if (ShownAid() != screen) return t.Print("The aid screen is not open: \"aid\" opens it.");
                            if (word == "help" || word == "take") {
                                AidCellViewModel* cell = Row(t, *screen, args);
                                if (!cell) return;
                                const std::string name = Console::TerminalText(cell->PlayerName());
                                if (word == "take") {
                                    if (!cell->IsReceivedAid()) return t.Print(name + " sent no aid to take.");
                                    t.Print("Taking the aid of " + name + " and sending aid back.");
                                    return cell->ReceiveAidAndSend();
                                }
                                t.Print("Sending aid to " + name + ".");
                                return cell->HelpAndAsk();
                            }
                            if (word == "sendall") {
                                t.Print("Sending aid to everyone.");
                                return screen->SendAll();
                            }
                            if (word == "acceptall") {
                                t.Print("Accepting all aid and sending aid to everyone.");
                                return screen->AcceptAll();
                            }
                            t.Print("aid, aid help N, aid take N, aid sendall, aid acceptall");
                        });
    terminal.AddWatcher([printing](OnlineTerminal& t) {
        if (!printing->Due) return;
        AidViewModel* screen = ShownAid();
        if (!screen) return;
        printing->Due = false;
        PrintInbox(t, *screen);
    });
}

}  // namespace Zidavo::Client
