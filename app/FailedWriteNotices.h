#pragma once
// FailedWriteNotices: tells the player, once per spell, that something could
// not be saved (a full disk, a folder turned read-only), through the alert
// every screen and the terminal show, and writes the kept files again every
// few seconds until they are saved (engine/DurableFile.h). Lives on the
// Bootstrap's object for as long as the client.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zidavo::Client {

class FailedWriteNotices : public Engine::Component {
    ENGINE_CLASS(FailedWriteNotices, Engine::Component)
public:
    static constexpr double RetrySeconds = 5.0;

protected:
    void OnActivated() override;
    void OnFrame() override;

private:
    Engine::Routine RetryWhileFailing();
};

}  // namespace Zidavo::Client
