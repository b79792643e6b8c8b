/*
 * Each Follow call reconciles the remembered screens with the root view stack: departed ones are
 * dropped first, then newcomers are titled, registered with the terminal and filled, in the order
 * the stack lists them.
 */
#include "app/terminal/StackScreenWords.h"

#include <algorithm>

#include "app/terminal/OnlineTerminal.h"
#include "core/registry/CommonServiceFactory.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

void StackScreenWords::Follow() {
    using Duvevoze::Common::CommonServiceFactory;
    // Without the stack service this stays empty, so every remembered screen is dropped below.
    std::vector<KivoGUI::ViewModel*> stacked;
    if (CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>())
        for (const auto& entry : CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Entries())
            if (KivoGUI::ViewModel* view = entry.View.Get()) stacked.push_back(view);
    // Gone from the stack (or destroyed): its words go with it.
    std::erase_if(_shown, [&stacked](const Shown& shown) {
        KivoGUI::ViewModel* view = shown.View.Get();
        return !view || std::find(stacked.begin(), stacked.end(), view) == stacked.end();
    });
    for (KivoGUI::ViewModel* view : stacked) {
        const bool known = std::any_of(_shown.begin(), _shown.end(), [view](const Shown& shown) { return shown.View.Get() == view; });
        if (known) continue;
        // A view without a title is not remembered, so it is asked again on the next call.
        const std::optional<std::string> title = _title(*view);
        if (!title) continue;
        Shown shown{Engine::Ref<KivoGUI::ViewModel>(view), _terminal.ScreenWords(*title, view)};
        // Filled before it is stored, so an entry in _shown has already been through _fill.
        _fill(*view, shown.Words);
        _shown.push_back(std::move(shown));
    }
}

}  // namespace Zidavo::Client
