#pragma once
// The weekly challenge lobby's climb (the lobby scroller of its rows), which
// also re-centres the sticky clouds on the end goal's row once the list is
// positioned.
#include <vector>

#include "events/weekly/VerticalGlueElement.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {

class WeeklyChallengeLobbyScroller
    : public LobbyScroller<WeeklyChallengeLobbyViewModel, WeeklyChallengeLobbyCellViewModel, WeeklyChallengeLobbyCellModel> {
    using Base = LobbyScroller<WeeklyChallengeLobbyViewModel, WeeklyChallengeLobbyCellViewModel, WeeklyChallengeLobbyCellModel>;
    ENGINE_CLASS(WeeklyChallengeLobbyScroller, Base)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeLobbyScroller>& c);
    // The sticky clouds (optional).
    Engine::Ref<Engine::GameObject> _stickyClouds;

    // The flag is not read: the clouds are re-centred either way.
    void RecenterStickyClouds(bool advanced);
    // The glue element named "EndGoal" among the active descendants of the first end-goal row, or none.
    static VerticalGlueElement* FindStickyCloudGlueElement(const std::vector<WeeklyChallengeLobbyCellViewModel*>& rows);

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Subscription _onReady;
};

}  // namespace Zidavo::Client
