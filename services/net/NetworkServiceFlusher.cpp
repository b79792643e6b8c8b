/*
 * Turns AutoFlush off on its first frame, then calls NetworkService::FlushIfDue late in each
 * frame, after the base class step.
 */
#include "services/net/NetworkServiceFlusher.h"

#include "services/net/NetworkService.h"

namespace Duvevoze::Client::Services {

void NetworkServiceFlusher::OnFirstFrame() {
    Engine::Component::OnFirstFrame();
    NetworkService::AutoFlush = false;
}

void NetworkServiceFlusher::OnLateFrame() {
    Engine::Component::OnLateFrame();
    NetworkService::FlushIfDue();
}

}  // namespace Duvevoze::Client::Services
