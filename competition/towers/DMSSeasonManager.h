#pragma once
// DMSSeasonManager: the player's current Vuzo Vadevi season (its name,
// subtitle, dates, tracked commodity and rank rewards) with the player's
// standing in it, from GET "dms/me/seasons". Asked once when the player is
// ready to play, then whenever a screen asks: an update within 30 minutes of
// the last is skipped unless forced or no season is known yet. Every reply,
// good or bad, announces "Seasons"; only a good one replaces the season.
//
//   auto& seasons = CommonServiceFactory::GetService<DMSSeasonManager>();
//   seasons.UpdateSeasons(true);                       // after a won game
//   if (auto season = seasons.ActiveSeason()) ...;
//
// It installs the ladder's season port of the seasons' leaderboard. A
// registered singleton, alive for the whole process. Main thread.
#include <functional>
#include <memory>
#include <optional>

#include "core/values/DateTime.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "records/competition/TowerRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class PortsRegistration;

class DMSSeasonManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(DMSSeasonManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    static constexpr int UpdateTimer = 30;  // minutes
    static constexpr const char* SeasonProperty = "Seasons";

    static void Describe(Engine::ClassBuilder<DMSSeasonManager>& c);
    static void SetRequestQueue(RequestQueue queue);
    static void SetReadyToPlayTest(std::function<bool()> test);

    void UpdateSeasons(bool force);
    std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonDto> ActiveSeason() const { return _activeSeason; }
    bool IsUpdating() const { return _isUpdating; }
    bool HasOpenedSeasonLeaderboardMenu = false;

    // The seasons reply (also the tests' entry point).
    void HandleSeasonsReply(bool failed, const std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonsResponse>& data);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();

    std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonDto> _activeSeason;
    bool _isUpdating = false;
    std::optional<Duvevoze::Common::DateTime> _lastUpdated;
    std::shared_ptr<PortsRegistration> _ports;
};

void RegisterDMSSeasonTypes();

}  // namespace Zidavo::Client
