/*
 * Queues passages between view models and runs each one as soon as neither of its ends is
 * transitioning. A request is tried at once in Segue() and again every frame, both through
 * RunPending(). Run() then begins the segue on both ends, hides the old one, shows the new one and
 * completes both, all within one call.
 */
#include "ui/framework/app/SegueManager.h"

#include "ui/framework/segues/Segue.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

void SegueManager::Segue(KivoGUI::Segue* segue, ViewModel* from, ViewModel* to, bool reverseEdge) {
    if (from == to) from = nullptr;  // the view model is brought in again
    // The two flags record whether an end was given at all: later an empty Ref alone could not
    // tell "none" from "destroyed".
    pendingSegues_.push_back({Engine::Ref<KivoGUI::Segue>(segue), Engine::Ref<ViewModel>(from), Engine::Ref<ViewModel>(to),
                              from != nullptr, to != nullptr, reverseEdge});
    if (from) from->OnWillTransitionOut();
    if (to) to->OnWillTransitionIn();
    RunPending();
}

void SegueManager::OnFrame() {
    Component::OnFrame();
    RunPending();
}

void SegueManager::RunPending() {
    if (running_) return;  // a segue hook queued another request: the loop below takes it
    running_ = true;
    bool ranOne = true;
    while (ranOne) {
        ranOne = false;
        for (auto it = pendingSegues_.begin(); it != pendingSegues_.end(); ++it) {
            // An end that has been destroyed meanwhile drops the request.
            if ((it->hadFrom && !it->from) || (it->hadTo && !it->to)) {
                pendingSegues_.erase(it);
                ranOne = true;
                break;
            }
            // A busy request is passed over, not waited for: while A is transitioning, A to B
            // stays queued but C to D behind it runs.
            if ((it->from && it->from->IsTransitioning()) || (it->to && it->to->IsTransitioning())) continue;
            // Copied before the erase, because the hooks called from Run() may queue more requests
            // and move the vector's elements. For the same reason the scan restarts from the
            // beginning afterwards.
            const SegueRequest request = *it;
            pendingSegues_.erase(it);
            Run(request);
            ranOne = true;
            break;
        }
    }
    running_ = false;
}

void SegueManager::Run(const SegueRequest& request) {
    ViewModel* from = request.from.Get();
    ViewModel* to = request.to.Get();
    if (from) from->HandleSegueBegin();
    if (to) to->HandleSegueBegin();
    if (from) {
        // A view model that stays active when out is only made invisible; any other has its whole
        // object switched off.
        if (from->stayActiveWhenOut) from->SetIsVisible(false);
        else from->GetGameObject().SetActive(false);
    }
    if (to) {
        Engine::GameObject& object = to->GetGameObject();
        if (!object.ActiveSelf()) object.SetActive(true);
        if (to->stayActiveWhenOut) to->SetIsVisible(true);
    }
    // The hooks may destroy either end: re-check through the Refs.
    if (ViewModel* f = request.from.Get()) f->HandleSegueComplete();
    if (ViewModel* t = request.to.Get()) t->HandleSegueComplete();
    if (KivoGUI::Segue* segue = request.segue.Get(); segue && segue->isTemporary) segue->Destroy();
}

}  // namespace KivoGUI
