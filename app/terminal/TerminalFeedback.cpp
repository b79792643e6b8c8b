#include "app/terminal/TerminalFeedback.h"

#include <ostream>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "ui/widgets/feedback/IndeterminateOperationsViewModel.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

TerminalFeedback::TerminalFeedback(Engine::World& world, std::ostream& out) : _world(world), _out(out) {
    if (auto* overlay = world.FindObjectOfType<IndeterminateOperationsViewModel>(true))
        _onOverlay = overlay->Changed.Connect([this] { OverlayChanged(); });
    if (CommonServiceFactory::ServiceExists<ToasterManager>())
        _onToast = CommonServiceFactory::GetService<ToasterManager>().ToastShown.Connect(
            [this](const Toast& toast) { _out << ToastLine(toast) << "\n" << std::flush; });
}

void TerminalFeedback::OverlayChanged() {
    auto* overlay = _world.FindObjectOfType<IndeterminateOperationsViewModel>(true);
    if (overlay == nullptr || !overlay->IsIn()) {
        _busy = false;
        return;
    }
    const Engine::Value text = overlay->OperationText();
    const std::string shown = text.IsNull() ? std::string() : text.As<std::string>();
    if (_busy && shown == _lastBusyText) return;
    _busy = true;
    _lastBusyText = shown;
    _out << "(busy)" << (shown.empty() ? "" : " ") << shown << "\n" << std::flush;
}

std::string TerminalFeedback::ToastLine(const Toast& toast) {
    std::string line = "*";
    for (const std::string* part : {&toast.Title, &toast.Name})
        if (!part->empty()) line += " " + *part;
    if (toast.PrizeCount != 0) line += " x" + IntExtensions::ThousandsFormattedString(toast.PrizeCount);
    return line;
}

}  // namespace Zidavo::Client
