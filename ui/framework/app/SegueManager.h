#pragma once
// SegueManager: queues segue requests and runs each one when neither of its
// ends is already in a segue, so a view model never takes part in two at once.
//
// This manager runs a request at once and without animation: the from end is
// taken out (deactivated, or hidden when it stays active when out) and the to
// end brought in, between the two ends' HandleSegueBegin and
// HandleSegueComplete. A request whose end is still in a segue waits in the
// queue and is retried every frame.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/framework/app/IKivoApplication.h"

namespace KivoGUI {

class SegueManager : public Engine::Component, public ISegueManager {
    ENGINE_CLASS(SegueManager, Engine::Component)
public:
    void Segue(KivoGUI::Segue* segue, ViewModel* from, ViewModel* to, bool reverseEdge) override;
    std::size_t PendingCount() const { return pendingSegues_.size(); }

protected:
    void OnFrame() override;

private:
    struct SegueRequest {
        Engine::Ref<KivoGUI::Segue> segue;
        Engine::Ref<ViewModel> from;
        Engine::Ref<ViewModel> to;
        bool hadFrom = false;
        bool hadTo = false;
        bool reverseEdge = false;
    };
    void RunPending();
    static void Run(const SegueRequest& request);

    std::vector<SegueRequest> pendingSegues_;
    bool running_ = false;
};

}  // namespace KivoGUI
