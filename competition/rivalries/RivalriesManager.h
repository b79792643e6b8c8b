#pragma once
// RivalriesManager: the client's cache of the player's rivalries, by the
// rival's user id written in decimal. It waits until the remote settings have
// arrived, keeps the rivalry settings, downloads every rivalry once ("me/
// rivalries"), refreshes the one rivalry of the opponent after each finished
// online game ("me/rivalries/{0}") and, after the first successful download,
// loads the scene that carries the rivalry templates. It also owns the two
// layout constants of the rivalry track: the bar's fill for each completed
// node and the distance between two nodes.
//
// The cache keeps its entries in the order rivals were first stored: the
// server's list order, a refreshed rivalry in its place, a new rival last.
//
// Created by RivalriesActivator (in the "Rivalries" scene, behind the feature
// of that name) and registered as RivalriesManager for the rest of the run.
// Main thread.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "records/competition/RivalryRecords.h"
#include "services/config/RivalryConfig.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

struct GameOverEvent;

using RivalUserPtr = std::shared_ptr<Duvevoze::Zidavo::Common::Rivalry::RivalUserDto>;

class RivalriesManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(RivalriesManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static constexpr const char* FeatureName = "Rivalries";
    static constexpr int TrackNodeCount = 5;
    static constexpr int DistanceBetweenTrackBarNodes = 90;
    static constexpr std::array<float, TrackNodeCount> TrackBarFillAmount{0.12f, 0.31f, 0.5f, 0.69f, 1.0f};

    static void Describe(Engine::ClassBuilder<RivalriesManager>& c);
    // Where the requests go (the network service by default; none restores it).
    static void SetRequestQueue(RequestQueue queue);

    // The scene loaded after the first successful download (set before the
    // component's first frame, by the activator).
    void SetSceneName(std::string sceneName) { _sceneName = std::move(sceneName); }
    const std::string& SceneName() const { return _sceneName; }

    // Refreshes one rivalry from the server.
    void UpdateRivalry(const std::string& rivalId);
    // The cached entry for the key, or none.
    RivalUserPtr GetRivalryData(const std::string& rivalId) const;
    // A new list of the cached entries in cache order.
    std::vector<RivalUserPtr> GetRivalryList() const;
    // The bar's fill when node `index` is the last completed one: 0 below 0,
    // the full bar past the last node.
    float GetTrackBarFillAmountByIndex(int index) const;
    int GetDistanceBetweenTrackBarNodes() const { return DistanceBetweenTrackBarNodes; }
    // None before the remote settings have arrived (or when they do not parse).
    std::shared_ptr<const Duvevoze::Client::Services::RivalryConfig> GetRivalryConfig() const { return _rivalryConfig; }
    // The full download has succeeded (and the assets scene was loaded).
    bool HasLoadedRivalries() const { return _loaded; }

    // The replies (public for the tests' scripted answers).
    void HandleRivalries(bool failed, const std::shared_ptr<Duvevoze::Zidavo::Common::Rivalry::RivalsResponse>& data);
    void HandleRivalry(const std::string& rivalId, bool failed, const RivalUserPtr& data);
    void HandleGameOver(const GameOverEvent& gameOver);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine ConfigurationRoutine();
    Engine::Routine AssetsRoutine();
    void Store(const RivalUserPtr& rival);

    std::string _sceneName;
    std::shared_ptr<const Duvevoze::Client::Services::RivalryConfig> _rivalryConfig;
    std::vector<std::pair<std::string, RivalUserPtr>> _rivalries;
    bool _loaded = false;
    Duvevoze::Client::Services::DomainEventSubscription _onGameOver;
};

// The component of the "Rivalries" scene that creates the manager when it
// starts, with the scene name of the rivalry templates.
class RivalriesActivator : public Engine::Component {
    ENGINE_CLASS(RivalriesActivator, Engine::Component)
public:
    std::string _sceneName;

protected:
    void OnFirstFrame() override;
};

// The rivalry's track as the screens count it: the index of the last
// completed node, -1 when none is (a missing rivalry or track counts none).
int TrackFillIndex(const Duvevoze::Zidavo::Common::Rivalry::RivalryDto* rivalry);

}  // namespace Zidavo::Client
