#pragma once
// FastPlayManager: the sit-and-go mode. It keeps the tiers the server offers
// and the player's recent entries (one per room), each mirrored in a file
// ("FastPlay-v2.dat", "RecentPlayerEntries-v2.dat"); creates fast-play games;
// opens the fast-play screens; and follows the results push (600, from an
// app open), the end of a fast-play game and the links "/fastPlay/open" and
// "/fastPlay/enter".
//
//   auto& fastPlay = CommonServiceFactory::GetService<FastPlayManager>();
//   if (auto tier = fastPlay.GetModelForTierId(12))
//       fastPlay.CreateFastPlayGame(12, tier->NextEntryCommodityQuantity, tier->NextEntryCommodityKey.value_or(""),
//                                   StartContext::SitAndGoEventLobby);
//
// Announces "FastPlayTiers" and "RecentEntries". The screens open only while
// `FastPlayReady`: from the first good entries reply on; a refresh clears it
// until its reply, and a failed refresh gives it back once entries are held.
// [dc:fastplay-ready-after-failed-refresh]
//
// A registered singleton, alive for the whole process. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/game/GameEnums.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Common {
struct StatsResponse;
}

namespace Zidavo::Client {

class PortsRegistration;

struct GameOverEvent;

using SitAndGoTierPtr = std::shared_ptr<Duvevoze::Common::SitAndGoTierModel>;
using SitAndGoEntryPtr = std::shared_ptr<Duvevoze::Common::SitAndGoPlayerModel>;

struct SitAndGoTierMetadataModelExtensions {
    // The first reward of the first prize step; 0 without one.
    static int32_t GetGrandPrizeQuantity(const Duvevoze::Common::SitAndGoTierMetadataModel* description);
};

class FastPlayManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(FastPlayManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static constexpr const char* CachedFastPlayFilename = "FastPlay-v2.dat";
    static constexpr const char* CachedRecentPlayerEntriesFilename = "RecentPlayerEntries-v2.dat";
    static constexpr const char* RecentPlayerEntriesVerisonPrefsKey = "RecentPlayerEntries.Version";
    static constexpr const char* FastPlayTournamentLocalizedKey = "SeasonsTournamentFastPlayName";
    // The names the screens store themselves under in `Views`.
    static constexpr const char* FastPlayDetailsView = "FastPlayDetailsView";
    static constexpr const char* FastPlayStandingsView = "FastPlayStandingsView";
    static constexpr const char* FastPlayLeaderboardView = "FastPlayLeaderboardView";

    static void Describe(Engine::ClassBuilder<FastPlayManager>& c);
    static void SetRequestQueue(RequestQueue queue);
    static void QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);
    static void SetReadyToPlayTest(std::function<bool()> test);
    // A tier id written as decimal text (none for anything else, or out of range).
    static std::optional<int32_t> ParseTierId(const std::string& text);

    bool FastPlayReady() const { return _fastPlayReady; }
    std::vector<SitAndGoTierPtr> FastPlayTiers() const;
    std::vector<SitAndGoEntryPtr> RecentEntries() const;
    const SitAndGoTierPtr& CurrentFastPlay() const { return _currentFastPlay; }
    void SetCurrentFastPlay(SitAndGoTierPtr tier) { _currentFastPlay = std::move(tier); }
    const SitAndGoEntryPtr& CurrentStandings() const { return _currentStandings; }
    void SetCurrentStandings(SitAndGoEntryPtr entry) { _currentStandings = std::move(entry); }
    const std::shared_ptr<Duvevoze::Common::StatsResponse>& Stats() const { return _stats; }
    const std::optional<std::string>& RecentPlayerEntriesVersion() const { return _recentPlayerEntriesVerison; }

    SitAndGoTierPtr GetModelForTierId(int32_t tierId) const;
    SitAndGoEntryPtr GetModelForRoomId(const std::string& roomId) const;
    SitAndGoTierPtr GetLobbyEntryTier() const;
    std::string GetFastPlayTournamentName(std::optional<int32_t> tierId) const;
    std::optional<int32_t> GetFastPlayScore(std::optional<int32_t> tierId) const;

    void UpdateAll(bool forceUpdate);
    void UpdateFastPlay(std::function<void()> onComplete = nullptr);
    void GetRecentPlayerEntries(std::optional<std::string> version, bool forceUpdate,
                                std::function<void(bool)> callback);
    void GetPlayerStats();
    // Enters the tier: too little of the commodity opens the store with the shortage.
    void CreateFastPlayGame(int32_t tierId, int32_t expectedEntryCost, const std::string& expectedCommodityKey,
                            Duvevoze::Common::StartContext startContext);
    void RequestCreateFastPlayGame(int32_t tierId, int32_t expectedEntryCost, const std::string& expectedCommodityKey,
                                   Duvevoze::Common::StartContext startContext);
    void HideStandings(const std::string& roomId);

    void EnterFastPlayDetails(const SitAndGoTierPtr& tier);
    bool EnterFastPlayDetails(const std::string& tierIdText);
    void EnterFastPlayStandings(const SitAndGoEntryPtr& entry);
    void PushFastPlayStandings(const SitAndGoEntryPtr& entry);
    void EnterLeaderboards(const SitAndGoTierPtr& tier);

    // Applying lists (also the tests' entry points).
    void HandleGetFastPlayResponse(const Duvevoze::Common::SitAndGoListModel& list);
    void HandleGetRecentPlayerEntriesResponse(const Duvevoze::Common::SitAndGoPlayerEntriesModel& list);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine HandleFastPlayPushNotification(std::string roomId);
    Engine::Routine HandleGameOverEvent(std::shared_ptr<GameOverEvent> event);
    void LoadCachedFastPlay();
    void LoadCachedRecentPlayerEntries();
    void HandleLink(const std::string& host, const std::string& path, const std::map<std::string, std::string>& query);
    // A costing entry asked for by a link opens the tier's details. [dc:fastplay-link-entry-asks]
    void EnterFromLink(const SitAndGoTierPtr& tier);
    // Pushes the named screen, loading its scene first when it is not in.
    void Push(const char* viewName, const char* viewModelClass);

    std::vector<std::pair<int32_t, SitAndGoTierPtr>> _SitAndGoTiers;
    std::vector<std::pair<std::string, SitAndGoEntryPtr>> _recentPlayerEntries;
    std::shared_ptr<Duvevoze::Common::StatsResponse> _stats;
    bool _fastPlayReady = false;
    // A server's entries list was applied once: a failed refresh keeps them usable.
    bool _entriesHeld = false;
    std::optional<std::string> _recentPlayerEntriesVerison;
    SitAndGoTierPtr _currentFastPlay;
    SitAndGoEntryPtr _currentStandings;
    // The layers' ports of this manager, registered while it lives.
    std::shared_ptr<PortsRegistration> _ports;
    Duvevoze::Client::Services::DomainEventSubscription _onPush;
    Duvevoze::Client::Services::DomainEventSubscription _onLink;
    Duvevoze::Client::Services::DomainEventSubscription _onGameOver;
};

void RegisterFastPlayTypes();

}  // namespace Zidavo::Client
