#include "ui/framework/views/Views.h"

namespace KivoGUI {

using Duvevoze::Common::CommonServiceFactory;

std::function<ViewModel*()>& Views::MainMenuProbe() {
    static std::function<ViewModel*()> probe;
    return probe;
}

std::function<ViewModel*()>& Views::EndOfGameProbe() {
    static std::function<ViewModel*()> probe;
    return probe;
}

void Views::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<Views>(*this);
}

void Views::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(WaitForMainMenu());
}

Engine::Routine Views::WaitForMainMenu() {
    auto found = [] { return MainMenuProbe() ? MainMenuProbe()() : nullptr; };
    // Awaiters are bound to a local first: GCC 12 destroys a temporary awaiter
    // (and the captures of its predicate) twice when it is co_awaited directly.
    auto registered = Engine::WaitUntil([&] { return found() != nullptr; });
    co_await registered;
    _mainMenu = found();
}

void Views::OnTeardown() {
    Component::OnTeardown();
    CommonServiceFactory::Unregister<Views>(*this);
}

}  // namespace KivoGUI
