/*
 * Keeps the active tower season and refreshes it from the server. Creation registers the manager
 * and its leaderboard ports, then a routine waits until the shared request road is ready and
 * forces the first request. Later calls to UpdateSeasons are limited by a timer and an in-flight
 * flag once a season is held. Each reply ends in HandleSeasonsReply, which replaces the season or
 * keeps the old one and then notifies listeners of "Seasons".
 */
#include "competition/towers/DMSSeasonManager.h"

#include "competition/CompetitionPorts.h"
#include "competition/CompetitionSupport.h"
#include "competition/tournaments/SeasonsLeaderboard.h"
#include "content/commodity/CommodityAssetManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "gameplay/ports/Registry.h"
#include "progress/TournamentPorts.h"
#include "gameplay/ports/ServerClock.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "store/economy/CommoditySpritesheetBuilder.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Zidavo::Common::DmsSeasonDto;
using Duvevoze::Zidavo::Common::DmsSeasonsResponse;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

constexpr const char* DmsSeasonLogName = "DMSSeasonManager";

// One road serves the whole process and is built on first use, so the static setters can configure
// it before a manager exists.
Competition::ManagerRoad& DmsSeasonRoad() {
    static Competition::ManagerRoad road;
    return road;
}

// The ladder's season as the seasons' leaderboard reads it; none once the
// manager is gone.
class DmsSeasonPorts final : public IDmsSeasonLeaderboard, public IProgressDmsSeason {
public:
    explicit DmsSeasonPorts(DMSSeasonManager& manager) : _manager(&manager) {}
    std::shared_ptr<DmsSeasonDto> ActiveSeason() const override { return _manager ? _manager->ActiveSeason() : nullptr; }
    bool HasOpenedSeasonLeaderboardMenu() const override { return _manager && _manager->HasOpenedSeasonLeaderboardMenu; }
    Engine::Subscription ListenOnChanges(std::function<void(const std::string& name)> handler) override {
        return _manager ? _manager->ListenOnPropertyChanged(std::move(handler)) : Engine::Subscription();
    }

private:
    // Holders of the port may outlive the manager, so each call checks this reference and answers
    // with null, false or an empty subscription once it is gone.
    Engine::Ref<DMSSeasonManager> _manager;
};

// Ties both registry entries to one object's lifetime: the constructor adds them and the
// destructor removes them. Dropping the last pointer to it withdraws the season from both readers.
class DmsSeasonRegistration final : public PortsRegistration {
public:
    explicit DmsSeasonRegistration(std::shared_ptr<DmsSeasonPorts> ports) : _ports(std::move(ports)) {
        // Both interface pointers share ownership with _ports, so the two entries refer to a
        // single DmsSeasonPorts object.
        CommonServiceFactory::Register<IDmsSeasonLeaderboard>(std::shared_ptr<IDmsSeasonLeaderboard>(_ports, _ports.get()));
        CommonServiceFactory::Register<IProgressDmsSeason>(std::shared_ptr<IProgressDmsSeason>(_ports, _ports.get()));
    }
    ~DmsSeasonRegistration() override {
        CommonServiceFactory::Unregister<IDmsSeasonLeaderboard>(*_ports);
        CommonServiceFactory::Unregister<IProgressDmsSeason>(*_ports);
    }

private:
    std::shared_ptr<DmsSeasonPorts> _ports;
};

}  // namespace

void DMSSeasonManager::Describe(Engine::ClassBuilder<DMSSeasonManager>& c) {
    // "Seasons" is raised after every reply: the active season, none before a good one.
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>().Property("Seasons", [](const DMSSeasonManager& m) {
        return m.ActiveSeason() ? Engine::Value::BoxShared(m.ActiveSeason()) : Engine::Value{};
    });
}

void DMSSeasonManager::SetRequestQueue(RequestQueue queue) { DmsSeasonRoad().SetRequestQueue(std::move(queue)); }
void DMSSeasonManager::SetReadyToPlayTest(std::function<bool()> test) { DmsSeasonRoad().SetReadyToPlayTest(std::move(test)); }

void DMSSeasonManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<DMSSeasonManager>(*this);
    _ports = std::make_shared<DmsSeasonRegistration>(std::make_shared<DmsSeasonPorts>(*this));
    StartRoutine(StartUp());
}

void DMSSeasonManager::OnTeardown() {
    // The ports go first, so their entries leave the registry before the manager they forward to.
    _ports.reset();
    CommonServiceFactory::Unregister<DMSSeasonManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine DMSSeasonManager::StartUp() {
    auto ready = Engine::WaitUntil([] { return DmsSeasonRoad().Ready(); });
    co_await ready;
    UpdateSeasons(true);
}

void DMSSeasonManager::UpdateSeasons(bool force) {
    const Duvevoze::Common::DateTime now = ApproximateServerTime();
    // The limits apply only when a season is held and the call is not forced; without a season, a
    // call goes straight on to the request.
    if (_activeSeason && !force) {
        if (_isUpdating) return;
        // Minutes are cut to whole numbers and an equal count still waits. With an UpdateTimer of
        // 10, for instance, 10.9 minutes becomes 10 and returns, while 11.0 goes on.
        if (_lastUpdated && static_cast<long long>((now - *_lastUpdated).TotalMinutes()) <= UpdateTimer) return;
    }
    // Leaving here before the time and the flag are set means a call without the factory does not
    // use up the interval.
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Counts from the sending of the request, not from its reply, so a failed refresh also waits
    // out the interval while a season is held.
    _lastUpdated = now;
    _isUpdating = true;
    const Engine::Ref<DMSSeasonManager> self(this);
    DmsSeasonRoad().Queue(factory->GetDMSSeasons([self](const auto& error, const auto& reply) {
        // The reply can arrive after teardown; the checked reference then drops it.
        if (!self) return;
        // An error of the request itself takes precedence over one carried inside the reply;
        // either one, or no reply at all, counts as a failure.
        const auto failure = error ? error : (reply ? reply->Error : nullptr);
        self->HandleSeasonsReply(!reply || failure != nullptr, reply ? reply->Data : nullptr);
    }));
}

void DMSSeasonManager::HandleSeasonsReply(bool failed, const std::shared_ptr<DmsSeasonsResponse>& data) {
    // Only the first listed season is used, so an empty list or a null first entry is treated like
    // a failed request and leaves _activeSeason untouched.
    if (failed || !data || !data->ActiveSeasons || data->ActiveSeasons->empty() || !data->ActiveSeasons->front()) {
        Competition::Log(LogLevel::Warn, DmsSeasonLogName, "No DMS season in the reply; keeping the season held");
    } else {
        _activeSeason = data->ActiveSeasons->front();
        const auto& info = _activeSeason->Season;
        if (info && info->TrackedCommodityKey && !info->TrackedCommodityKey->empty())
            if (auto* assets = FindService<CommodityAssetManager>()) {
                // The tracked commodity shows inline in the season's texts.
                const std::string key = *info->TrackedCommodityKey;
                // The images may come later, so the callback holds its own copy of the key and
                // nothing of this manager. It looks the sprite sheet up only then, and adds the
                // last of the images under that key.
                assets->StartRoutine(
                    assets->GetCommunityEventCurrency(key, [key](std::optional<CommodityAssetManager::Textures> images) {
                        if (!images || images->empty()) return;
                        if (auto* sheet = FindService<CommoditySpritesheetBuilder>()) sheet->AddSprite(images->back(), key);
                    }));
            }
    }
    // Raised after failures too, with the held season unchanged. The in-flight flag is cleared
    // afterwards, so a listener that calls UpdateSeasons(false) from within this notice returns
    // early if a season is held, rather than starting another request.
    RaisePropertyChanged(SeasonProperty);
    _isUpdating = false;
}

void RegisterDMSSeasonTypes() { Engine::TypeRegistry::Instance().Register<DMSSeasonManager>(Bootstrap::SingletonLibrary); }

}  // namespace Zidavo::Client
