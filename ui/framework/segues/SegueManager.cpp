#include "ui/framework/segues/SegueManager.h"

#include <algorithm>

#include "ui/framework/segues/ConcreteSegues.h"
#include "ui/framework/segues/Segue.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

void SegueManager::Segue(KivoGUI::Segue* segue, ViewModel* from, ViewModel* to, bool reverseEdge) {
    if (from == to) from = nullptr;  // the view model is brought in again
    if (segue == nullptr) segue = KivoGUI::Segue::GetSegue<PopSegue>(from, to);
    SegueRequest request;
    request.Segue = segue;
    request.From = from;
    request.To = to;
    request.ReverseEdge = reverseEdge;
    request.hadFrom = from != nullptr;
    request.hadTo = to != nullptr;
    pendingSegues.push_back(request);
    if (from) from->OnWillTransitionOut();
    if (to) to->OnWillTransitionIn();
    ProcessQueue();
}

bool SegueManager::IsMoving() const {
    if (!pendingSegues.empty()) return true;
    return std::any_of(runningSegues.begin(), runningSegues.end(),
                       [](const Engine::Ref<KivoGUI::Segue>& s) { return s && s->IsRunning(); });
}

void SegueManager::OnFrame() {
    Component::OnFrame();
    ProcessQueue();
}

bool SegueManager::CanStart(const SegueRequest& request) const {
    if (request.From && request.From->IsTransitioning()) return false;
    if (request.To && request.To->IsTransitioning()) return false;
    // A segue component in the middle of a run keeps its ends until it ends.
    return !(request.Segue && request.Segue->IsRunning());
}

void SegueManager::ProcessQueue() {
    if (pendingSegues.empty()) return;
    startedSegues.clear();
    std::vector<SegueRequest> dropped;
    const std::vector<SegueRequest> snapshot = pendingSegues;
    for (const SegueRequest& request : snapshot) {
        // A request is never dropped while it has something to bring in: one
        // whose leaving end was destroyed while it waited still brings its
        // entering end in (from nothing). Only a request whose entering end is
        // gone (or, going out to nothing, whose leaving end is gone) is dropped.
        const bool toGone = request.hadTo && !request.To;
        const bool outGone = !request.hadTo && request.hadFrom && !request.From;
        if (toGone || outGone) {
            dropped.push_back(request);
            continue;
        }
        if (!CanStart(request)) continue;
        startedSegues.push_back(request);
        // The segue component may have gone with the leaving end's object.
        KivoGUI::Segue& segue =
            request.Segue ? *request.Segue : *KivoGUI::Segue::GetSegue<PopSegue>(nullptr, request.To.Get());
        segue.From = request.From;
        segue.To = request.To;
        segue.ReverseEdge = request.ReverseEdge;
        segue.Begin();
        segue.StartRun(*this);
        if (segue.IsRunning()) runningSegues.emplace_back(&segue);
    }
    std::erase_if(runningSegues, [](const Engine::Ref<KivoGUI::Segue>& s) { return !s || !s->IsRunning(); });
    auto same = [](const SegueRequest& a, const SegueRequest& b) {
        return a.Segue == b.Segue && a.From == b.From && a.To == b.To && a.ReverseEdge == b.ReverseEdge;
    };
    for (const auto* list : {&startedSegues, &dropped})
        for (const SegueRequest& done : *list) {
            auto it = std::find_if(pendingSegues.begin(), pendingSegues.end(),
                                   [&](const SegueRequest& r) { return same(r, done); });
            if (it != pendingSegues.end()) pendingSegues.erase(it);
        }
    for (const SegueRequest& request : dropped)
        if (request.Segue && request.Segue->isTemporary) request.Segue->Destroy();
}

}  // namespace KivoGUI
