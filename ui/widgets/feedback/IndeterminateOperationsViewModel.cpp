/*
 * Keeps a list of the operations under way, fed by domain events, and turns its changes into a
 * text property and two triggers. The subscription made on the first frame leads to HandleChange,
 * which updates the list first and notifies afterwards. The debug command takes the same route by
 * raising an event for a dummy operation.
 */
#include "ui/widgets/feedback/IndeterminateOperationsViewModel.h"

#include <algorithm>

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Status = IndeterminateOperation::Status;

void IndeterminateOperationsViewModel::Describe(Engine::ClassBuilder<IndeterminateOperationsViewModel>& c) {
    c.Namespace("Zidavo.Client").Property("OperationText", &IndeterminateOperationsViewModel::OperationText);
}

Engine::Value IndeterminateOperationsViewModel::OperationText() const {
    if (_operations.empty()) return {};
    return Engine::Value(_operations.front()->Text);
}

void IndeterminateOperationsViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // The handler holds a reference rather than a bare pointer, so an event that outlives the view
    // model is ignored.
    _onChanged = DomainEvents::Subscribe<IndeterminateOperationChangedEvent>(
        [self = Engine::Ref<IndeterminateOperationsViewModel>(this)](const IndeterminateOperationChangedEvent& e) {
            if (self) self->HandleChange(e);
        });
}

void IndeterminateOperationsViewModel::OnTeardown() {
    _onChanged = {};
    ViewModel::OnTeardown();
}

void IndeterminateOperationsViewModel::HandleChange(const IndeterminateOperationChangedEvent& e) {
    if (!e.Operation) return;
    // The size before the change reveals the edges: 0 to 1 raises "In", 1 to 0 raises "Out", and 1
    // to 2 or 2 to 1 raises neither. A repeated start or an unknown completion leaves the size
    // alone, so it fires no trigger.
    const std::size_t before = _operations.size();
    const auto found = std::find(_operations.begin(), _operations.end(), e.Operation);
    if (e.Operation->CurrentStatus != Status::Underway) {
        // Erasing keeps the order of the rest, so the next oldest operation supplies the text.
        if (found != _operations.end()) _operations.erase(found);
    } else if (found == _operations.end()) {
        _operations.push_back(e.Operation);
    }
    // The text goes out before the trigger, so the panel comes in with its line already set.
    RaisePropertyChanged("OperationText", OperationText());
    if (before >= 1 && _operations.empty()) RaiseTrigger("Out");
    else if (before == 0 && _operations.size() == 1) RaiseTrigger("In");
    Changed.Invoke();
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> IndeterminateOperationsViewModel::Commands() {
    return {{"indeterminate", "Show or hide an indeterminate progress popup",
             [this](Duvevoze::Common::CommandHandlerAttribute::Args) { ToggleDummyIndeterminate(); }}};
}

void IndeterminateOperationsViewModel::ToggleDummyIndeterminate() {
    // Created as complete so that the flip below makes the first call show it. The same object is
    // reused, which lets the second call find and remove it.
    if (!_dummyOp) _dummyOp = std::make_shared<IndeterminateOperation>("Dummy", Status::Complete);
    _dummyOp->CurrentStatus = _dummyOp->CurrentStatus == Status::Complete ? Status::Underway : Status::Complete;
    DomainEvents::Raise(IndeterminateOperationChangedEvent(_dummyOp));
}

}  // namespace Zidavo::Client
