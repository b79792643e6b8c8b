/*
 * Counts reservations and announces one busy operation through domain events: the first
 * reservation opens it, and the last release or the destructor completes it.
 */
#include "ui/widgets/feedback/IndeterminateOperation.h"

#include "core/events/DomainEvents.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

IndeterminateOperationPopup::IndeterminateOperationPopup(std::string displayText, bool addReservation)
    : _displayText(std::move(displayText)) {
    if (addReservation) AddReservation();
}

IndeterminateOperationPopup::~IndeterminateOperationPopup() {
    if (_open) Close();
}

// Two reservations raise one opening event; the first release leaves the count at 1 and the second
// closes.
void IndeterminateOperationPopup::AddReservation() {
    ++_lifeCycleStack;
    if (_open) return;
    _open = true;
    // A new object for each opening, because listeners tell operations apart by identity.
    _indeterminateOperation = std::make_shared<IndeterminateOperation>(_displayText);
    DomainEvents::Raise(IndeterminateOperationChangedEvent(_indeterminateOperation));
}

void IndeterminateOperationPopup::ReleaseReservation() {
    if (_lifeCycleStack < 1) return;
    if (--_lifeCycleStack > 0) return;
    Close();
}

void IndeterminateOperationPopup::Close() {
    // The destructor can arrive here with reservations still held, so the count is reset rather
    // than assumed to be 0.
    _lifeCycleStack = 0;
    _open = false;
    // Changed before the event, since listeners read the status from this shared object.
    _indeterminateOperation->CurrentStatus = IndeterminateOperation::Status::Complete;
    DomainEvents::Raise(IndeterminateOperationChangedEvent(_indeterminateOperation));
}

}  // namespace Zidavo::Client
