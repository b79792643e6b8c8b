#include "app/GameEndScreensWiring.h"

#include <algorithm>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "games/events/GameActionEvents.h"
#include "gameplay/consequence/ConsequenceScene.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/endofturn/EndOfTurnScene.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// A new two-player game takes the player away from the game the overlay followed.
class EndOfTurnOverlayCloser final : public Engine::Component {
    ENGINE_CLASS(EndOfTurnOverlayCloser, Engine::Component)
private:
    Duvevoze::Client::Services::DomainEventSubscription _onStarted =
        DomainEvents::Subscribe<PvPGameStartedEvent>([](const PvPGameStartedEvent&) {
            if (auto* overlay = FindService<EndOfTurnOverlayPvpViewModel>()) overlay->CloseEOTO();
        });
};

}  // namespace

void RegisterGameEndScreenScenes(Engine::World& world)
{
    RegisterEndOfTurnOverlayScene(world);
    RegisterGameConsequenceScene(world);
}

void ListGameEndScreenScenes(SceneLoader& loader)
{
    for (const char* name : {EndOfTurnOverlaySceneName, GameConsequenceSceneName}) {
        SceneLoadingOptions scene;
        scene.sceneName = name;
        scene.loadImportance = 0;  // with the main scenes, in the first frame
        loader.RawScenesToLoad().push_back(scene);
    }
}

void AddGameEndScreenObjects(Engine::Scene& scene)
{
    scene.CreateObject("EndOfTurnOverlayCloser").AddComponent<EndOfTurnOverlayCloser>();
}

bool AreGameEndScreensListed()
{
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    const auto listed = [&](const char* name) {
        return std::any_of(scenes.begin(), scenes.end(),
                           [&](const SceneLoadingOptions& s) { return s.sceneName == name; });
    };
    return listed(EndOfTurnOverlaySceneName) && listed(GameConsequenceSceneName);
}

}  // namespace Zidavo::Client
