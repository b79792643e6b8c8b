#include "app/BoardScreenWiring.h"

#include <algorithm>
#include <memory>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "games/startup/StartUpEvents.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/GameboardViewModel.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "platform/ScreenManager.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// The board's view of the screen: the platform's screen manager, and its
// layout changes passed on to the board.
class PlatformBoardScreen final : public IGameplayScreen {
public:
    bool IsLandscape() const override
    {
        return CommonServiceFactory::ServiceExists<ScreenManager>() &&
               CommonServiceFactory::GetService<ScreenManager>().IsLandscape();
    }
    bool IsLargeScreen() const override
    {
        return CommonServiceFactory::ServiceExists<ScreenManager>() &&
               CommonServiceFactory::GetService<ScreenManager>().IsLargeScreen();
    }

private:
    Duvevoze::Client::Services::DomainEventSubscription _onLayout =
        DomainEvents::Subscribe<ScreenLayoutChangedEvent>([](const ScreenLayoutChangedEvent&) {
            DomainEvents::Raise(GameboardEvents::GameboardLayoutChangedEvent());
        });
};

}  // namespace

void RegisterBoardScreenWakeUpSteps()
{
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!CommonServiceFactory::ServiceExists<IGameplayScreen>())
            CommonServiceFactory::Register<IGameplayScreen>(std::make_shared<PlatformBoardScreen>());
    });
}

void RegisterBoardScreenScenes(Engine::World& world)
{
    RegisterGameboardScene(world);
    GameboardViewModel::PretendChatPush() = [](const std::string& gameId) {
        PushMessageReceivedEvent push;
        push.Message.Type = Duvevoze::Zidavo::Common::PushMessageType::MessageNew;
        push.Message.GameId = gameId;
        DomainEvents::Raise(push);
    };
}

void ListBoardScreenScenes(SceneLoader& loader)
{
    SceneLoadingOptions board;
    board.sceneName = GameboardSceneName;
    board.loadImportance = 0;  // with the main scenes, in the first frame
    loader.RawScenesToLoad().push_back(board);
}

bool IsBoardScreenListed()
{
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    return std::any_of(scenes.begin(), scenes.end(),
                       [](const SceneLoadingOptions& s) { return s.sceneName == GameboardSceneName; });
}

void ResetBoardScreenForTests()
{
    if (CommonServiceFactory::ServiceExists<IGameplayScreen>()) CommonServiceFactory::Unregister<IGameplayScreen>();
    GameboardViewModel::PretendChatPush() = nullptr;
}

}  // namespace Zidavo::Client
