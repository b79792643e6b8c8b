/*
 * Holds the lookups that terminal screen printers share, along with what they remember between
 * calls: the screen and shape last printed and the current row list.
 */
#include "app/terminal/TerminalScreenPrinter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

KivoGUI::ViewModel* TerminalScreenPrinter::Top() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? stack->Current() : nullptr;
}

Engine::World& TerminalScreenPrinter::World() const {
    const auto terminal = _terminal.lock();
    // With the terminal gone, the current world is used and must exist.
    return terminal ? terminal->World() : *Engine::World::Current();
}

void TerminalScreenPrinter::Say(const std::string& line) const {
    if (const auto terminal = _terminal.lock()) terminal->Print(line);
}

bool TerminalScreenPrinter::ShouldPrint(KivoGUI::ViewModel& screen, const std::string& shape) {
    // Both must match to stay silent: shape "3/5" followed by "3/6" on one screen prints twice.
    if (_printed.Get() == &screen && shape == _shape) return false;
    _printed = Engine::Ref<KivoGUI::ViewModel>(&screen);
    _shape = shape;
    return true;
}

Engine::GameObject& TerminalScreenPrinter::NewRowList(const std::string& name, bool scrolls) {
    // Pointers to the earlier list must not be used after this call.
    if (_list) _list->Destroy();
    auto& list = World().CreateObject(name);
    list.AddComponent<Engine::UI::RectTransform>();
    if (scrolls) list.AddComponent<Engine::UI::ScrollRect>();
    _list = Engine::Ref<Engine::GameObject>(&list);
    return list;
}

}  // namespace Zidavo::Client
