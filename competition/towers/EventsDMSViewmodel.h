#pragma once
// EventsDMSViewmodel: the Vuzo Vadevi lobby. It lists the towers the player
// can enter now (`ActiveDMS`, the towers manager's active towers in its
// order), the masters beaten in the running season with what each defeat
// earned (`DefeatedMasters`, one page of the history "me/dms/history/{key}",
// reloaded at each season notice and login) and the countdown to the
// season's end (`ChallengeEndTimer`, announced every second while shown).
//
//   if (auto* lobby = FindService<EventsDMSViewmodel>()) stack.Push(lobby, false, true);
//
// It stores itself in the registry and in `Views` as "EventsDMSView" when its
// scene has loaded (the towers manager's link "/diceMaster/lobby/open" pushes
// it from there). Its requests go the towers manager's way. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/values/DateTime.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "records/competition/TowerRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class EventsDMSViewmodel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EventsDMSViewmodel, KivoGUI::ViewModel)
public:
    using TowerPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    using MasterPtr = std::shared_ptr<Duvevoze::Zidavo::Common::DefeatedMasterModel>;
    static constexpr double TimerRefreshSeconds = 1.0;
    static constexpr int32_t HistoryPageSize = 10;

    static void Describe(Engine::ClassBuilder<EventsDMSViewmodel>& c);
    // The season countdown at `now` for a season (none: null).
    static std::optional<std::string> SeasonCountdown(const Duvevoze::Zidavo::Common::DmsSeasonDto* season,
                                                      const Duvevoze::Common::DateTime& now);

    std::vector<TowerPtr> ActiveDMS() const;
    std::vector<MasterPtr> DefeatedMasters() const;
    bool HasRewards() const { return _masters && !_masters->empty(); }
    std::optional<std::string> ChallengeEndTimer() const;
    void ReloadRewardHistory();
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;
    void HandleSegueComplete() override;

private:
    void Start();
    void Follow();
    Engine::Routine RefreshTimer();

    RecordModel::List<MasterPtr> _masters;
    Engine::RoutineHandle _refreshTimerRoutine;
    bool _started = false;
    bool _registered = false;
    Engine::Subscription _onSeasons;
    Engine::Subscription _onTowers;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

void RegisterEventsDMSTypes();

}  // namespace Zidavo::Client
