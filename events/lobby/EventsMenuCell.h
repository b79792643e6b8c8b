#pragma once
// The main menu's cell that leads to the events and rewards: the titles of
// the running lobby events and the number of unclaimed rewards. Each time it
// is enabled it asks the event manager to refresh the event lobby (once the
// player is signed in and ready), which is what keeps that list fresh.
// AddEventsMenuCell places it among the main menu's feature cells ("Events").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class EventManager;
class MainMenuViewModel;

class EventsRewardsMenuCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EventsRewardsMenuCellViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* FeatureName = "Events";
    static void Describe(Engine::ClassBuilder<EventsRewardsMenuCellViewModel>& c);
    // Whether the player is ready to play (the authentication manager's
    // answer by default; none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);

    // None until the first rebuild.
    const std::optional<std::vector<std::string>>& ActiveEventNames() const { return _names; }
    void SetActiveEventNames(std::optional<std::vector<std::string>> names);
    int UnclaimedRewardsCount() const;
    bool HasRewards() const;

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine RefreshRoutine();
    void RebuildNames();
    void AnnounceRewardFigures();
    EventManager* Manager() const;

    std::optional<std::vector<std::string>> _names;
    Engine::Ref<EventManager> _manager;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _refresh;
};

// Adds the cell to the main menu's feature cells, placed by the ordering
// manager under its feature name.
EventsRewardsMenuCellViewModel& AddEventsMenuCell(Engine::World& world, MainMenuViewModel& menu);

void RegisterEventsMenuCellTypes();

}  // namespace Zidavo::Client
