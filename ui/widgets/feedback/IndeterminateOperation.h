#pragma once
// The busy overlay's waits. Whoever waits for something the player cannot
// speed up raises an IndeterminateOperationChangedEvent for an operation
// under way, and again for the same object once it is complete; the overlay
// (IndeterminateOperationsViewModel) shows while any operation is under way.
//
//   auto op = std::make_shared<IndeterminateOperation>("Buying");
//   DomainEvents::Raise(IndeterminateOperationChangedEvent(op));    // in
//   op->CurrentStatus = IndeterminateOperation::Status::Complete;
//   DomainEvents::Raise(IndeterminateOperationChangedEvent(op));    // out
//
// Most features hold a counted IndeterminateOperationPopup instead:
//
//   _busy = std::make_unique<IndeterminateOperationPopup>("Creating game");  // first reservation
//   ... in the request's callback, on every path:  _busy->ReleaseReservation();
#include <concepts>
#include <memory>
#include <string>

#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

// Compared by identity: an operation is the object, not its text.
class IndeterminateOperation {
public:
    enum class Status { Underway = 0, Complete = 1 };

    IndeterminateOperation() = default;
    explicit IndeterminateOperation(std::string text, Status status = Status::Underway)
        : Text(std::move(text)), CurrentStatus(status) {}

    std::string Text;
    Status CurrentStatus = Status::Underway;
};

struct IndeterminateOperationChangedEvent : Duvevoze::Common::IDomainEvent {
    IndeterminateOperationChangedEvent() = default;
    explicit IndeterminateOperationChangedEvent(std::shared_ptr<IndeterminateOperation> operation)
        : Operation(std::move(operation)) {}
    std::shared_ptr<IndeterminateOperation> Operation;
};

// A counted hold on the overlay. The first reservation raises a new operation
// under way; the release that brings the count back to 0 completes it;
// surplus releases are ignored. It can open and close any number of times.
// Destroying a popup that still holds reservations completes its operation,
// so a feature that goes away mid-wait never strands the overlay. [dc:busy-popup-closes-on-destroy]
class IndeterminateOperationPopup {
public:
    IndeterminateOperationPopup(std::string displayText, bool addReservation);
    // The bool form is a template so that a text literal picks the text forms.
    template <std::same_as<bool> B>
    explicit IndeterminateOperationPopup(B addReservation) : IndeterminateOperationPopup(std::string(), addReservation) {}
    explicit IndeterminateOperationPopup(std::string displayText) : IndeterminateOperationPopup(std::move(displayText), true) {}
    IndeterminateOperationPopup() : IndeterminateOperationPopup(std::string(), true) {}
    ~IndeterminateOperationPopup();
    IndeterminateOperationPopup(const IndeterminateOperationPopup&) = delete;
    IndeterminateOperationPopup& operator=(const IndeterminateOperationPopup&) = delete;

    void AddReservation();
    void ReleaseReservation();

    int Reservations() const { return _lifeCycleStack; }
    bool IsOpen() const { return _open; }
    const std::string& DisplayText() const { return _displayText; }

private:
    void Close();

    std::string _displayText;
    int _lifeCycleStack = 0;
    bool _open = false;
    std::shared_ptr<IndeterminateOperation> _indeterminateOperation;
};

}  // namespace Zidavo::Client
