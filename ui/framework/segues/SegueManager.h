#pragma once
// SegueManager: the queue of segue requests on the application host. A
// request starts only when neither of its ends is already in a segue (and its
// segue component is not in the middle of another run), so a view model never
// takes part in two segues at once; the rest wait, in order, and the queue is
// tried again every frame.
//
//   KivoApplication::Instance().SegueManager().Segue(segue, from, to, reverseEdge);
//
// A request without a segue plays a temporary PopSegue. A waiting request
// whose leaving end is destroyed still brings its entering end in; one whose
// entering end is destroyed is dropped. Segue routines run on
// this component and the animations on the application host, so deactivating
// a view does not stop them.
#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/framework/app/IKivoApplication.h"

namespace KivoGUI {

class SegueManager : public Engine::Component, public ISegueManager {
    ENGINE_CLASS(SegueManager, Engine::Component)
public:
    struct SegueRequest {
        Engine::Ref<KivoGUI::Segue> Segue;
        Engine::Ref<ViewModel> From;
        Engine::Ref<ViewModel> To;
        bool ReverseEdge = false;
        bool hadFrom = false;
        bool hadTo = false;
    };

    void Segue(KivoGUI::Segue* segue, ViewModel* from, ViewModel* to, bool reverseEdge) override;
    std::size_t PendingCount() const { return pendingSegues.size(); }
    bool IsMoving() const override;

protected:
    void OnFrame() override;

private:
    void ProcessQueue();
    bool CanStart(const SegueRequest& request) const;

    std::vector<SegueRequest> pendingSegues;
    std::vector<SegueRequest> startedSegues;
    std::vector<Engine::Ref<KivoGUI::Segue>> runningSegues;  // started here; pruned as they end
};

}  // namespace KivoGUI
