#pragma once
// The words of one kind of screen while each is on the root view stack: an
// area's watcher calls Follow every frame; a screen that has come onto the
// stack gets its registration (its words filled by `fill`), one that has left
// it loses it. The terminal then answers with the words of the one on top.
//
//   StackScreenWords _screens{terminal, [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
//       return dynamic_cast<StorefrontViewModel*>(&view) ? std::optional<std::string>("Store") : std::nullopt;
//   }, [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { words.Add("close", ...); }};
//   _screens.Follow();   // in the watcher
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/terminal/TerminalWords.h"
#include "engine/Object.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

class OnlineTerminal;

class StackScreenWords {
public:
    // The help heading of a screen of this kind, none for a screen of another kind.
    using Title = std::function<std::optional<std::string>(KivoGUI::ViewModel&)>;
    using Fill = std::function<void(KivoGUI::ViewModel&, TerminalWords::Registration&)>;

    StackScreenWords(OnlineTerminal& terminal, Title title, Fill fill)
        : _terminal(terminal), _title(std::move(title)), _fill(std::move(fill)) {}

    void Follow();

private:
    struct Shown {
        Engine::Ref<KivoGUI::ViewModel> View;
        TerminalWords::Registration Words;
    };
    OnlineTerminal& _terminal;
    Title _title;
    Fill _fill;
    std::vector<Shown> _shown;
};

}  // namespace Zidavo::Client
