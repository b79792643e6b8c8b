#pragma once
// The strip of recommended buddies on the buddies screen, built from the
// suggested-users manager: the match of the day first (when the manager
// offers one), then the friends who have no account yet (type 7), then the
// promoted buddies (type 10), each in the manager's order; no other kind of
// suggestion is listed. Its cells (InviteCellViewModel) toggle the shared
// tooltip through "ToggleTooltip".
//
//   for (const auto& user : strip.RecommendedBuddies()) ...
//
// "RecommendedBuddies" is announced on every "SuggestedUsers" of the manager,
// never before the suggestions first became available. Registered in the
// service registry while it exists. Main thread.
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "records/social/SuggestedUserRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class BuddiesViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(BuddiesViewModel, KivoGUI::ViewModel)
public:
    using User = std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>;

    static void Describe(Engine::ClassBuilder<BuddiesViewModel>& c);
    static BuddiesViewModel* Find();

    std::vector<User> RecommendedBuddies() const;
    bool IsTooltipVisible() const { return _isTooltipVisible; }
    void ToggleTooltip();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine FollowSuggestions();

    bool _isTooltipVisible = false;
    Engine::Subscription _onSuggestions;
};

void RegisterBuddiesStripTypes();

}  // namespace Zidavo::Client
