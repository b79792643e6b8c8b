/*
 * Feeds the main menu's events cell from the EventManager service. Activation starts a routine
 * that waits for the services and the player, then asks the manager to update its events. The
 * answer comes back through a property-change subscription made on the first frame, which rebuilds
 * the names or announces the reward figures again. The names are kept in the cell, while the
 * reward count is read from the manager on request.
 */
#include "events/lobby/EventsMenuCell.h"

#include "accounts/PlayerReadiness.h"
#include "core/config/AppConfig.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/lobby/EventManager.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

namespace {

// One check for the whole process, built on first use, so a test set through SetReadyToPlayTest
// applies to all cells.
ReadyCheck& MenuCellReady() {
    static ReadyCheck check(PlayerReadyToPlay);
    return check;
}

}  // namespace

void EventsRewardsMenuCellViewModel::Describe(Engine::ClassBuilder<EventsRewardsMenuCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("ActiveEventNames",
                  [](const EventsRewardsMenuCellViewModel& cell) {
                      // An empty Value means the names were never built, which a binding can tell
                      // from a list without entries.
                      return cell._names ? Engine::Value::Box(*cell._names) : Engine::Value();
                  })
        .Property("UnclaimedRewardsCount", &EventsRewardsMenuCellViewModel::UnclaimedRewardsCount)
        .Property("HasRewards", &EventsRewardsMenuCellViewModel::HasRewards);
}

void EventsRewardsMenuCellViewModel::SetReadyToPlayTest(std::function<bool()> test) { MenuCellReady().SetTest(std::move(test)); }

void EventsRewardsMenuCellViewModel::SetActiveEventNames(std::optional<std::vector<std::string>> names) {
    _names = std::move(names);
    RaisePropertyChanged("ActiveEventNames", _names ? Engine::Value::Box(*_names) : Engine::Value());
}

EventManager* EventsRewardsMenuCellViewModel::Manager() const { return _manager.Get(); }

// Gives 0 while there is no manager, so it can be read before the first frame has found one.
int EventsRewardsMenuCellViewModel::UnclaimedRewardsCount() const {
    const EventManager* manager = Manager();
    return manager ? manager->UnclaimedTournamentLobbyRewardCount() : 0;
}

bool EventsRewardsMenuCellViewModel::HasRewards() const { return Manager() && UnclaimedRewardsCount() > 0; }

void EventsRewardsMenuCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Without this, a cell enabled again during its wait would have two routines waiting, and each
    // would call UpdateEvents.
    if (_refresh.IsRunning()) StopRoutine(_refresh);
    _refresh = StartRoutine(RefreshRoutine());
    RaisePropertyChanged("ActiveEventNames", _names ? Engine::Value::Box(*_names) : Engine::Value());
    AnnounceRewardFigures();
}

void EventsRewardsMenuCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (auto* manager = FindService<EventManager>()) _manager = Engine::Ref<EventManager>(manager);
    EventManager* manager = Manager();
    if (!manager) return;
    // The callback tests this Ref before touching the cell, so a change reported after the cell is
    // gone does nothing.
    const Engine::Ref<EventsRewardsMenuCellViewModel> self(this);
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self) return;
        // If the manager held so far is gone, the registered one takes its place before the names
        // or figures are read from it.
        if (!self->_manager)
            if (auto* current = FindService<EventManager>()) self->_manager = Engine::Ref<EventManager>(current);
        if (name == "Events") self->RebuildNames();
        else if (name == "Rewards") self->AnnounceRewardFigures();
    });
    // The manager may have loaded before the subscription existed; those changes were not heard,
    // so its present state is taken over here.
    if (manager->EventsReady()) RebuildNames();
    if (manager->RewardsReady()) AnnounceRewardFigures();
}

void EventsRewardsMenuCellViewModel::OnTeardown() {
    _onManager = {};
    ViewModel::OnTeardown();
}

Engine::Routine EventsRewardsMenuCellViewModel::RefreshRoutine() {
    // The readiness test is asked only once the services are initialised, because && stops at the
    // first false.
    auto ready = Engine::WaitUntil([] { return AppConfig::IsDuvevozeServicesInitialized() && MenuCellReady()(); });
    co_await ready;
    // Looked up here rather than through _manager, so the routine does not depend on OnFirstFrame
    // having filled that.
    if (auto* manager = FindService<EventManager>()) manager->UpdateEvents();
}

// Null events are skipped and an event without a title adds an empty string. Without a manager the
// names become an empty list, not none.
void EventsRewardsMenuCellViewModel::RebuildNames() {
    std::vector<std::string> names;
    if (const EventManager* manager = Manager())
        for (const auto& event : manager->Events())
            if (event) names.push_back(event->Title.value_or(""));
    SetActiveEventNames(std::move(names));
}

void EventsRewardsMenuCellViewModel::AnnounceRewardFigures() {
    RaisePropertyChanged("UnclaimedRewardsCount", UnclaimedRewardsCount());
    RaisePropertyChanged("HasRewards", HasRewards());
}

EventsRewardsMenuCellViewModel& AddEventsMenuCell(Engine::World& world, MainMenuViewModel& menu) {
    // If the menu has no object of that name, the cell hangs directly under the menu's own object.
    Engine::GameObject* list = menu.GetGameObject().Find(MainMenuFeatureCellsName);
    auto& cell = world.CreateObject("EventsRewardsMenuCell", list ? list : &menu.GetGameObject());
    cell.AddComponent<Engine::UI::RectTransform>();
    cell.AddComponent<MainMenuPositionSetter>().featureName = EventsRewardsMenuCellViewModel::FeatureName;
    return cell.AddComponent<EventsRewardsMenuCellViewModel>();
}

void RegisterEventsMenuCellTypes() {
    Engine::TypeRegistry::Instance().Register<EventsRewardsMenuCellViewModel>("Events");
}

}  // namespace Zidavo::Client
