#pragma once
// What a terminal module that prints the competition screens shares: the
// terminal it prints to (held weakly: the terminal owns its watchers), the
// world the row cells are made in, the screen on top of the stack, and the
// rule that prints a screen once when it comes on top and again when its
// shape (the lists' sizes, the tab) changes, never twice for one shape.
#include <memory>
#include <string>

#include "app/terminal/OnlineTerminal.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TerminalScreenPrinter {
public:
    explicit TerminalScreenPrinter(OnlineTerminal& terminal) : _terminal(terminal.weak_from_this()) {}

    // The screen on top of the root view stack, if any.
    static KivoGUI::ViewModel* Top();

protected:
    Engine::World& World() const;
    void Say(const std::string& line) const;

    // True once for each screen and shape: the caller prints it then.
    bool ShouldPrint(KivoGUI::ViewModel& screen, const std::string& shape = {});
    // The screen on top is none of this module's: the next one prints again.
    void Forget() { _printed = {}; }
    // The next watch prints the screen again, whatever its shape.
    void Reprint() { _shape = "\n"; }

    // A fresh parent for the rows' cells (under a scroll view when `scrolls`,
    // as a list binding makes them); the previous one and its cells go.
    Engine::GameObject& NewRowList(const std::string& name, bool scrolls);
    Engine::GameObject* RowList() const { return _list.Get(); }

private:
    std::weak_ptr<OnlineTerminal> _terminal;
    Engine::Ref<KivoGUI::ViewModel> _printed;
    std::string _shape;
    Engine::Ref<Engine::GameObject> _list;
};

}  // namespace Zidavo::Client
