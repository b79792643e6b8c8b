/*
 * Supplies the end-of-turn overlay and the consequence screens with what they need from the rest
 * of the client. Small adapter classes implement the interfaces that those screens ask for and
 * forward to the managers, which they find at the time of the call, so the adapters keep no state
 * and can be registered before the managers exist. RegisterGameEndScreenScenes registers scenes
 * and adapters, ListGameEndScreenScenes puts the two scene names in a loader's list, and
 * AreGameEndScreensListed looks for the same two names there.
 */
#include "app/GameEndScreensWiring.h"

#include <algorithm>

#include "app/EndOfTurnPromotions.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/endofturn/EndOfTurnPromotions.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "games/events/GameActionEvents.h"
#include "accounts/screens/LoginViewModel.h"
#include "competition/ranked/RankedMenu.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/consequence/ConsequenceScene.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/endofturn/EndOfTurnScene.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "games/store/GamesManager.h"
#include "gameplay/ports/Registry.h"
#include "vanity/AvatarViewModel.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// A new two-player game takes the player away from the game the overlay followed.
class EndOfTurnOverlayCloser final : public Engine::Component {
    ENGINE_CLASS(EndOfTurnOverlayCloser, Engine::Component)
private:
    // Held as a member so that the subscription lasts as long as the component. The handler
    // captures nothing and looks for the overlay when the event comes, so a missing overlay is
    // simply passed over.
    Duvevoze::Client::Services::DomainEventSubscription _onStarted =
        DomainEvents::Subscribe<PvPGameStartedEvent>([](const PvPGameStartedEvent&) {
            if (auto* overlay = FindService<EndOfTurnOverlayPvpViewModel>()) overlay->CloseEOTO();
        });
};

// The promotion cards' new games (a suggested opponent, a rematch) go through
// the games manager; before it is up the request is answered as failed.
class GamesManagerGameCreator final : public IGameCreator {
public:
    void CreateGame(int32_t userId, Duvevoze::Common::StartContext startContext,
                    IGamesManager::TurnReplyHandler handler) override
    {
        auto* games = FindService<GamesManager>();
        if (!games) {
            // The handler may be empty, and calling an empty std::function would throw. The
            // failure is answered before CreateGame returns, so the caller must be ready for its
            // reply inside the call.
            if (handler)
                handler(std::make_shared<const Duvevoze::Common::Error>(-1, std::string("The games are not loaded yet"),
                                                                      Duvevoze::Common::HttpStatusCode{}),
                        nullptr);
            return;
        }
        games->CreateGame(userId, startContext, std::move(handler));
    }
};

// The frames of the opponents the end-of-turn cards and the consequence screen
// show, through the vanity items (none while they are not there).
class VanityItemOpponentFrames final : public IOpponentVanityFrames {
public:
    void LoadVanityFrameSprite(const Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                               std::function<void(SpritePtr)> handler) override
    {
        auto* vanity = FindService<VanityItemManager>();
        // The null sprite is also answered inside the call. The handler is not tested here or
        // below, so callers have to pass one that can be called.
        if (!vanity) return handler(nullptr);
        // The frame arrives as a general engine value and is turned into a sprite before it is
        // handed on.
        vanity->LoadVanityFrameSprite(equipped, [handler = std::move(handler)](Engine::Value frame) {
            handler(Engine::UI::SpriteOf(frame));
        });
    }
};

// Ranked play's menu from the ranked consequence screen, its scene loaded when needed.
class ConsequenceRankedMenu final : public IConsequenceRankedMenu {
public:
    void OpenRankedMenu(std::function<void()> whenLoaded) override
    {
        auto* loader = FindService<SceneLoader>();
        // Without a loader nothing opens and whenLoaded is not called.
        if (!loader) return;
        loader->LoadSceneForViewModel<VizaDidavMenuViewModel>([whenLoaded = std::move(whenLoaded)](VizaDidavMenuViewModel& menu) {
            // Runs before the menu is pushed, so the caller's own work on the view stack comes
            // first. It runs even when there is no stack to push to.
            if (whenLoaded) whenLoaded();
            if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&menu, /*isIsolated=*/false, /*allowBack=*/true);
        });
    }
};

// The tutorial's consequence screen offers a guest the login screen.
class ConsequenceLogin final : public IConsequenceLogin {
public:
    void ShowGuestLogin() override { LoginViewModel::Show(nullptr, nullptr, true); }
};

}  // namespace

void RegisterGameEndScreenScenes(Engine::World& world)
{
    // The overlay's builder calls this back with a slot object, and the avatar's view model is
    // added to it from here.
    RegisterEndOfTurnOverlayScene(world, [](Engine::GameObject& slot) { slot.AddComponent<AvatarViewModel>(); });
    RegisterGameConsequenceScene(world);
    // The registry is given interfaces, so the screens ask for what they need without naming the
    // manager behind it.
    CommonServiceFactory::Register<IGameCreator>(std::make_shared<GamesManagerGameCreator>());
    CommonServiceFactory::Register<IOpponentVanityFrames>(std::make_shared<VanityItemOpponentFrames>());
    CommonServiceFactory::Register<IEndOfTurnPromotions>(MakeEndOfTurnPromotions());
    CommonServiceFactory::Register<IConsequenceLogin>(std::make_shared<ConsequenceLogin>());
    CommonServiceFactory::Register<IConsequenceRankedMenu>(std::make_shared<ConsequenceRankedMenu>());
}

void ListGameEndScreenScenes(SceneLoader& loader)
{
    // Entries are appended with no test for a duplicate, so this is to be called once for a
    // loader; a second call would list both scenes twice.
    for (const char* name : {EndOfTurnOverlaySceneName, GameConsequenceSceneName}) {
        SceneLoadingOptions scene;
        scene.sceneName = name;
        scene.loadImportance = 0;  // with the main scenes, in the first frame
        loader.RawScenesToLoad().push_back(scene);
    }
}

void AddGameEndScreenObjects(Engine::Scene& scene)
{
    // The object's only work is to carry the subscription, so it must stay in the scene for as
    // long as the overlay should react.
    scene.CreateObject("EndOfTurnOverlayCloser").AddComponent<EndOfTurnOverlayCloser>();
}

bool AreGameEndScreensListed()
{
    // While no loader is registered the answer is false, and the list is not touched.
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    const auto listed = [&](const char* name) {
        return std::any_of(scenes.begin(), scenes.end(),
                           [&](const SceneLoadingOptions& s) { return s.sceneName == name; });
    };
    // Both names are required: a list with only the overlay's scene gives false.
    return listed(EndOfTurnOverlaySceneName) && listed(GameConsequenceSceneName);
}

}  // namespace Zidavo::Client
