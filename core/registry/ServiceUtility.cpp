/*
 * Keeps the number of single-service waits and raises the event only at its edges: two overlapping
 * waits give true at 0 to 1 and false at 1 to 0, with nothing raised between.
 */
#include "core/registry/ServiceUtility.h"

namespace Duvevoze::Common {

namespace {
int numWaitingFor = 0;
// One event instance, reused for every announcement.
ServiceWaitEvent notifyEvent;
}  // namespace

int ServiceUtility::WaitingCount() { return numWaitingFor; }

void ServiceUtility::ResetWaits() { numWaitingFor = 0; }

void ServiceUtility::NotifyStartWaiting() {
    if (numWaitingFor == 0) {
        notifyEvent.IsWaiting = true;
        Client::Services::DomainEvents::Raise(notifyEvent);
    }
    ++numWaitingFor;
}

void ServiceUtility::NotifyFinishWaiting() {
    const int before = numWaitingFor;
    // A finish that arrives after ResetWaits stays at 0 instead of going negative.
    numWaitingFor = before > 0 ? before - 1 : 0;
    if (before == 1) {
        notifyEvent.IsWaiting = false;
        Client::Services::DomainEvents::Raise(notifyEvent);
    }
}

}  // namespace Duvevoze::Common
