/*
 * Once the lobby list is ready for display, this code finds the end goal's glue element and has it
 * centre the object it grabbed. The first frame finds the lobby, runs Setup and then subscribes to
 * the ready event; teardown drops that subscription before the base class tears down.
 */
#include "events/weekly/WeeklyChallengeLobbyScroller.h"

#include "engine/GameObject.h"

namespace Zidavo::Client {

void WeeklyChallengeLobbyScroller::Describe(Engine::ClassBuilder<WeeklyChallengeLobbyScroller>& c) {
    c.Namespace("Zidavo.Client");
}

void WeeklyChallengeLobbyScroller::OnFirstFrame() {
    Base::OnFirstFrame();
    // With no lobby found, _lobby is left as it was and Setup still runs.
    if (WeeklyChallengeLobbyViewModel* lobby = WeeklyChallengeLobbyViewModel::Find())
        _lobby = Engine::Ref<WeeklyChallengeLobbyViewModel>(lobby);
    Setup();
    // The handler captures a Ref, not a bare this, so it can test the scroller before each call.
    const Engine::Ref<WeeklyChallengeLobbyScroller> self(this);
    _onReady = OnLobbyReadyForDisplay.Connect([self](bool advanced) {
        if (self) self->RecenterStickyClouds(advanced);
    });
}

void WeeklyChallengeLobbyScroller::OnTeardown() {
    _onReady = {};
    Base::OnTeardown();
}

void WeeklyChallengeLobbyScroller::RecenterStickyClouds(bool) {
    // Without clouds the row search is skipped.
    if (!_stickyClouds) return;
    if (VerticalGlueElement* glue = FindStickyCloudGlueElement(FindLobbyCellViewModels())) glue->CenterGrabbedObject();
}

VerticalGlueElement* WeeklyChallengeLobbyScroller::FindStickyCloudGlueElement(
    const std::vector<WeeklyChallengeLobbyCellViewModel*>& rows) {
    for (WeeklyChallengeLobbyCellViewModel* row : rows) {
        // Given a null row, an end goal lacking the element and an end goal holding it, the third
        // row supplies the result.
        if (!row || row->Model().Type != WeeklyChallengeLobbyCellModel::CellType::EndGoal) continue;
        // The first end-goal row that holds the element: a row without one
        // (a row view being replaced) does not end the search.
        for (VerticalGlueElement* glue : row->GetGameObject().GetComponentsInChildren<VerticalGlueElement>())
            if (glue->GetGameObject().Name() == "EndGoal") return glue;
    }
    return nullptr;
}

}  // namespace Zidavo::Client
