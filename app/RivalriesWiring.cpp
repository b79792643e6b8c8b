/*
 * Connects the rivalries to the screens that show them. Two small ports answer the new-game
 * screens and the stats page by looking up the rivalries manager and the templates provider at
 * each call, so they can be registered before either exists. The scene builders create the
 * activator and the provider, and the template registrations make the objects the provider names.
 * On the stats page, a host component passes the player to the rivalry panel and the panel's
 * opponent on to its track.
 */
#include "app/RivalriesWiring.h"

#include <memory>
#include <optional>
#include <string>

#include "app/EndOfGameRivalryCard.h"

#include "competition/rivalries/PVPStatsViewModel.h"
#include "competition/rivalries/RivalCards.h"
#include "competition/rivalries/RivalriesAssetsProvider.h"
#include "competition/rivalries/RivalriesManager.h"
#include "competition/rivalries/RivalryStatsViewModel.h"
#include "competition/rivalries/RivalryTrackViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "games/create/NewGameServices.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardScene.h"
#include "progress/RivalryPorts.h"
#include "progress/stats/HandsPlayedPerGameViewModel.h"
#include "progress/stats/PlayerStatsViewModel.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// Each name is used twice, in the provider's fields and in the world's template registration; the
// two must agree, or a screen would ask for a template nobody registered.
constexpr const char* RivalryTrackTemplateName = "RivalryTrack";
constexpr const char* RivalryStatsTemplateName = "RivalryStats";
constexpr const char* RivalryCarouselTemplateName = "RivalryCarousel";
constexpr const char* HandsPlayedPerGameTemplateName = "RivalryHandsPlayedPerGame";
constexpr const char* SwipeoMatchCardRivalryStateTemplateName = "SwipeoMatchCardRivalryState";
constexpr const char* BuddyListCardRivalryStateTemplateName = "BuddyListCardRivalryState";

// The rematch list's rivalry fields and badge, read from the manager's cache
// and the templates provider when each is there.
class NewGameRivalriesPort final : public INewGameRivalries {
public:
    // Answers none without a manager, a cached rival or that rival's rivalry. A missing track or
    // bonus list is no failure: the matching list just stays empty.
    std::optional<NewGameRivalry> GetRivalryData(const std::string& userId) const override {
        auto* manager = FindService<RivalriesManager>();
        const auto rival = manager ? manager->GetRivalryData(userId) : nullptr;
        if (!rival || !rival->Rivalry) return std::nullopt;
        NewGameRivalry shown;
        shown.Level = rival->Rivalry->Level;
        // A null node becomes false instead of being dropped, so positions and length match the
        // manager's track: three nodes with a null second one still give three entries.
        if (rival->Rivalry->Track)
            for (const auto& node : *rival->Rivalry->Track) shown.Track.push_back(node && node->Completed);
        // Unlike the track, null bonuses are dropped; a bonus without a commodity key stays, with
        // an empty key and its quantity.
        if (rival->Rivalry->CompletionBonus)
            for (const auto& bonus : *rival->Rivalry->CompletionBonus)
                if (bonus) shown.CompletionBonus.push_back({bonus->CommodityKey().value_or(""), bonus->Quantity()});
        return shown;
    }
    // No provider and an empty template name both answer none, so the caller has a single case to
    // handle.
    std::optional<std::string> BuddyListCardRivalryStateTemplate() const override {
        auto* provider = FindService<RivalriesAssetsProvider>();
        if (!provider || provider->GetBuddyListCardRivalryStateTemplate().empty()) return std::nullopt;
        return provider->GetBuddyListCardRivalryStateTemplate();
    }
    std::optional<std::string> SwipeoMatchCardRivalryStateTemplate() const override {
        auto* provider = FindService<RivalriesAssetsProvider>();
        if (!provider || provider->GetSwipeoMatchCardRivalryStateTemplate().empty()) return std::nullopt;
        return provider->GetSwipeoMatchCardRivalryStateTemplate();
    }
};

// The stats page's rivalry templates, from the provider once the rivalry assets are in.
class StatsRivalryTemplates final : public IProgressRivalryTemplates {
public:
    std::optional<std::string> RivalryStatsTemplate() const override { return Of(&RivalriesAssetsProvider::GetRivalryStatsTemplate); }
    std::optional<std::string> RivalryCarouselTemplate() const override {
        return Of(&RivalriesAssetsProvider::GetRivalryCarouselTemplate);
    }
    std::optional<std::string> HandsPlayedPerGameTemplate() const override {
        return Of(&RivalriesAssetsProvider::GetHandsPlayedPerGameTemplate);
    }

private:
    // Takes the provider's getter as a member pointer, so the three answers share one rule.
    // Nothing is cached: an answer that is none now can become a name once the provider is there.
    static std::optional<std::string> Of(const std::string& (RivalriesAssetsProvider::*name)() const) {
        auto* provider = FindService<RivalriesAssetsProvider>();
        if (!provider || (provider->*name)().empty()) return std::nullopt;
        return (provider->*name)();
    }
};

// What the stats page's bindings hand its rivalry panels: the page's player to
// the stats panel, the panel's opponent to its track.
class RivalryStatsPanelHost : public Engine::Component {
    ENGINE_CLASS(RivalryStatsPanelHost, Engine::Component)
public:
    // Filled in by AddRivalryStatsPieces right after the component is added. Each may be null, and
    // a hand-over that needs a missing one is skipped.
    Engine::Ref<PlayerStatsViewModel> _page;
    Engine::Ref<RivalryStatsViewModel> _panel;
    Engine::Ref<RivalryTrackViewModel> _track;

protected:
    void OnFirstFrame() override {
        Component::OnFirstFrame();
        // The listeners hold this reference and test it before use, since a change can arrive
        // after the host is gone.
        const Engine::Ref<RivalryStatsPanelHost> self(this);
        // The listener ignores which property changed; HandPlayer compares the player itself, so
        // unrelated changes do nothing.
        if (_page)
            _onPage = _page->ListenOnPropertyChanged([self](const auto&, const Engine::Value&) {
                if (self) self->HandPlayer();
            });
        if (_panel)
            _onPanel = _panel->ListenOnPropertyChanged([self](const auto&, const Engine::Value&) {
                if (self) self->HandOpponent();
            });
        // A player set before the subscription raises no further change, so the first hand-over is
        // made directly.
        HandPlayer();
    }

private:
    void HandPlayer() {
        if (!_page || !_panel || _page->Player() == _player) return;
        // Recorded before the panel is told: a change raised during the call then finds the player
        // already handed over and does not repeat it.
        _player = _page->Player();
        _panel->SetPlayerDto(_player);
        // Covers an opponent the panel already holds. If the panel's own change has passed it on,
        // the comparison in HandOpponent ends this call.
        HandOpponent();
    }
    void HandOpponent() {
        if (!_panel || !_track || _panel->StatsOpponentDto() == _opponent) return;
        _opponent = _panel->StatsOpponentDto();
        _track->SetTrackOpponentDto(_opponent);
    }

    // The last values handed on, kept to recognise repeats.
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> _player, _opponent;
    Engine::Subscription _onPage, _onPanel;
};

Engine::GameObject& AddRivalryPiece(Engine::World& world, Engine::GameObject& parent, const char* name) {
    return AddRectChild(world, parent, name, {1000, 300}, {});
}

void BuildRivalriesScene(Engine::Scene& scene) {
    Engine::World::BuildScope build(scene.GetWorld());
    // Only the assets scene's name is given here; the templates provider is built in that second
    // scene, and until it is loaded the ports have no template to offer.
    scene.CreateObject("RivalriesActivator").AddComponent<RivalriesActivator>()._sceneName = RivalryAssetsSceneName;
}

void BuildRivalryAssetsScene(Engine::Scene& scene) {
    Engine::World::BuildScope build(scene.GetWorld());
    auto& provider = scene.CreateObject("RivalriesAssetsProvider").AddComponent<RivalriesAssetsProvider>();
    // The fields take template names, not objects; the world makes the objects from the
    // registrations in RegisterRivalriesScenes.
    provider._rivalryTrackTemplate = RivalryTrackTemplateName;
    provider._rivalryStatsTemplate = RivalryStatsTemplateName;
    provider._rivalryCarouselTemplate = RivalryCarouselTemplateName;
    provider._handsPlayedPerGameTemplate = HandsPlayedPerGameTemplateName;
    provider._swipeoMatchCardRivalryStateTemplate = SwipeoMatchCardRivalryStateTemplateName;
    provider._buddyListCardRivalryStateTemplate = BuddyListCardRivalryStateTemplateName;
}

}  // namespace

void RegisterRivalriesWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        // Both ports are stateless, so one shared instance of each serves every caller.
        CommonServiceFactory::Register<INewGameRivalries>(std::make_shared<NewGameRivalriesPort>());
        CommonServiceFactory::Register<IProgressRivalryTemplates>(std::make_shared<StatsRivalryTemplates>());
        InstallEndOfGameRivalries();
    });
}

void RegisterRivalriesScenes(Engine::World& world) {
    world.RegisterScene(RivalriesSceneName, BuildRivalriesScene);
    world.RegisterScene(RivalryAssetsSceneName, BuildRivalryAssetsScene);
    // The provider's templates, as the screens that offer them make them.
    world.RegisterTemplate(RivalryTrackTemplateName, [](Engine::GameObject& object) {
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<RivalryTrackViewModel>();
    });
    // A panel made from this template comes without a track or a host; AddRivalryStatsPieces adds
    // those to the one it builds on the stats page.
    world.RegisterTemplate(RivalryStatsTemplateName, [](Engine::GameObject& object) {
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<RivalryStatsViewModel>();
    });
    world.RegisterTemplate(RivalryCarouselTemplateName, [](Engine::GameObject& object) {
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<RivalCarouselViewModel>();
    });
    world.RegisterTemplate(HandsPlayedPerGameTemplateName, [](Engine::GameObject& object) {
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<HandsPlayedPerGameViewModel>();
    });
    // The two badges get a bare rectangle and no view model.
    for (const char* badge : {SwipeoMatchCardRivalryStateTemplateName, BuddyListCardRivalryStateTemplateName})
        world.RegisterTemplate(badge, [](Engine::GameObject& object) { object.AddComponent<Engine::UI::RectTransform>(); });
}

void ListRivalriesScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = RivalriesSceneName;
    scene.loadImportance = 0;  // with the main scenes, in the first frame
    scene.featureGateIdentifier = RivalriesManager::FeatureName;
    // Appends without looking for an earlier entry, so a second call on the same loader would list
    // the scene twice.
    loader.RawScenesToLoad().push_back(scene);
}

void AddRivalryStatsPieces(Engine::World& world, Engine::GameObject& screen, Engine::GameObject& page,
                           Engine::GameObject& pageContent) {
    AddRectChild(world, screen, "PVPStats", {1000, 1700}, {0, -100}).AddComponent<PVPStatsViewModel>();
    // The track is made a child of this panel, while the carousel is the panel's sibling on the
    // page's content.
    Engine::GameObject& stats = AddRivalryPiece(world, pageContent, "RivalryStats");
    auto& panel = stats.AddComponent<RivalryStatsViewModel>();
    auto& track = AddRivalryPiece(world, stats, "RivalryTrack").AddComponent<RivalryTrackViewModel>();
    AddRivalryPiece(world, pageContent, "RivalsCarousel").AddComponent<RivalCarouselViewModel>();
    // Added last, when the panel and track it refers to exist. Its references are set here, before
    // its first frame, where it subscribes and hands over the player.
    auto& host = stats.AddComponent<RivalryStatsPanelHost>();
    // Null when the page has no PlayerStatsViewModel; the panel then gets no player from the host,
    // though the track still follows the panel's opponent.
    host._page = page.GetComponent<PlayerStatsViewModel>();
    host._panel = &panel;
    host._track = &track;
}

}  // namespace Zidavo::Client
