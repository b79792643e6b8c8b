#pragma once

#include "engine/Component.h"

namespace Duvevoze::Client::Services {

// While it runs, High requests of one frame leave together: it switches the
// queue's automatic flushing off and flushes what is due at the end of every
// frame (after every component's OnFrame).
class NetworkServiceFlusher : public Engine::Component {
    ENGINE_CLASS(NetworkServiceFlusher, Engine::Component)
public:
    void OnFirstFrame() override;
    void OnLateFrame() override;
};

}  // namespace Duvevoze::Client::Services
