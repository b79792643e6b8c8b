/*
 * Connects the board to the rest of the client through small adapters, each implementing one of
 * the board's port interfaces on top of a manager or SDK. The adapters hold no copy of a manager's
 * data: they look the manager up on every call and fall back to a neutral answer when it isn't
 * there, so they can be registered before the managers exist. The wake-up step puts the adapters
 * in the service factory, while separate functions register the board's scene with the world and
 * list it in a scene loader. The reset function takes out ports and clears the two static hooks
 * between tests.
 */
#include "app/BoardScreenWiring.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "content/bundles/AssetBundleChildBinding.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "games/players/PlayerDtoExtensions.h"
#include "gameplay/ports/ISubHeaderTreeClimb.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"
#include "engine/World.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "gameplay/ports/IBoardLessons.h"
#include "games/startup/StartUpEvents.h"
#include "games/store/GamesManager.h"
#include "gameplay/views/ContextualPrompts.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/GameboardViewModel.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "platform/ScreenManager.h"
#include "platform/sdk/HelpDeskSdk.h"
#include "tutorial/lessons/FtueManager.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// The board's view of the screen: the platform's screen manager, and its
// layout changes passed on to the board.
class PlatformBoardScreen final : public IGameplayScreen {
public:
    // Until a ScreenManager is registered the answer is false, so the board starts out as
    // portrait; the && keeps GetService from being reached without one.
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
    // Subscribed as the object is constructed, so registering this port is also what starts the
    // relay of layout changes. The lambda captures nothing and the event carries no values: a
    // listener has to ask the port again for the new orientation and size.
    Duvevoze::Client::Services::DomainEventSubscription _onLayout =
        DomainEvents::Subscribe<ScreenLayoutChangedEvent>([](const ScreenLayoutChangedEvent&) {
            DomainEvents::Raise(GameboardEvents::GameboardLayoutChangedEvent());
        });
};

// The board's help articles through the help-desk client (the project's
// stand-in SDK); the line it logs says what would open.
class SdkBoardHelpDesk final : public IHelpDesk {
public:
    void ShowArticle(const std::string& articleId, const std::map<std::string, std::string>& options) override
    {
        GameplayLog().Info("ShowArticle {0}", articleId);
        Talvion::AnyValue config = Talvion::AnyValue::object();
        // Each option becomes a text entry under its own key; an empty map still hands the SDK an
        // object, just one without entries.
        for (const auto& [key, value] : options) config[key] = value;
        // With no SDK installed the call ends here, and the log line above is its only effect.
        if (auto sdk = Talvion::Sdk::HelpDeskSdk::Installed()) sdk->ShowSingleFAQ(articleId, config);
    }
    void ShowArticleList() override
    {
        GameplayLog().Info("ShowArticleList");
        if (auto sdk = Talvion::Sdk::HelpDeskSdk::Installed()) sdk->ShowFAQs();
    }
};

// A game's unread chat as the games manager keeps it (none before it is up).
class GamesManagerMessages final : public IGameplayMessages {
public:
    int GetUnreadMessageCount(const std::string& gameId) const override
    {
        const auto* games = FindService<GamesManager>();
        return games ? games->GetUnreadMessageCount(gameId) : 0;
    }
    void MarkMessagesRead(const std::string& gameId) override
    {
        // Without a manager the request is dropped, not kept for later.
        if (auto* games = FindService<GamesManager>()) games->MarkMessagesRead(gameId);
    }
};

// The presence icon text of a player on the legacy board's header.
class PlayerPresenceText final : public IPlayerPresenceText {
public:
    std::string PresenceString(const Duvevoze::Zidavo::Common::PlayerDto& player) const override
    {
        return PlayerDtoExtensions::GetPresenceString(player);
    }
};

// The sub-header's tree climb, read from the tree-climb manager when asked (none before it is up).
class TreeClimbSubHeader final : public ISubHeaderTreeClimb {
public:
    SpritePtr LobbyHeaderImage() const override
    {
        const auto* treeClimb = FindService<TreeClimbManager>();
        // The image is asked for only after HasLobbyHeaderImage confirms it; a missing manager and
        // a missing image both come out as nullptr, so the caller has one case to handle.
        return treeClimb && treeClimb->HasLobbyHeaderImage() ? Engine::UI::SpriteOf(treeClimb->LobbyHeaderImage()) : nullptr;
    }
    std::string CurrentTreeName() const override
    {
        const auto* treeClimb = FindService<TreeClimbManager>();
        return treeClimb ? treeClimb->CurrentTreeName() : std::string();
    }
};

// The new board finds the tree-climb lobby by the name the lobby registers.
static_assert(std::string_view(GameboardViewModel::TreeClimbLobbyViewName) == TreeClimbManager::LobbyViewName);

// The board's first-time lessons, the lessons manager's.
class FtueBoardLessons final : public IBoardLessons {
public:
    // A check made before the lessons manager is up is lost; nothing here repeats it later.
    void CheckBoardLessons(Trigger trigger) override {
        auto* lessons = FindService<FtueManager>();
        if (!lessons) return;
        // Only TournamentGameboard is matched by name and every other trigger becomes
        // SitNGoGameboard, so a value added to Trigger would silently count as a sit-and-go board
        // until it gets its own case.
        lessons->CheckFtue(trigger == Trigger::TournamentGameboard ? Duvevoze::Common::ScreenTrigger::TournamentGameboard
                                                                   : Duvevoze::Common::ScreenTrigger::SitNGoGameboard,
                           false);
    }
};

}  // namespace

void RegisterBoardScreenWakeUpSteps()
{
    // The contextual prompts manager is one of the registered singletons of step 24.
    RegisterContextualPromptsType();
    // The ports are registered when the Singletons step runs, not when this function is called.
    // Each one is added only if its slot is empty, so an implementation registered earlier, such
    // as a test's own IHelpDesk, stays in place while the other slots are filled.
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!CommonServiceFactory::ServiceExists<IGameplayScreen>())
            CommonServiceFactory::Register<IGameplayScreen>(std::make_shared<PlatformBoardScreen>());
        if (!CommonServiceFactory::ServiceExists<IHelpDesk>())
            CommonServiceFactory::Register<IHelpDesk>(std::make_shared<SdkBoardHelpDesk>());
        if (!CommonServiceFactory::ServiceExists<IGameplayMessages>())
            CommonServiceFactory::Register<IGameplayMessages>(std::make_shared<GamesManagerMessages>());
        if (!CommonServiceFactory::ServiceExists<IPlayerPresenceText>())
            CommonServiceFactory::Register<IPlayerPresenceText>(std::make_shared<PlayerPresenceText>());
        if (!CommonServiceFactory::ServiceExists<ISubHeaderTreeClimb>())
            CommonServiceFactory::Register<ISubHeaderTreeClimb>(std::make_shared<TreeClimbSubHeader>());
        if (!CommonServiceFactory::ServiceExists<IBoardLessons>())
            CommonServiceFactory::Register<IBoardLessons>(std::make_shared<FtueBoardLessons>());
    });
}

void RegisterBoardScreenScenes(Engine::World& world)
{
    // The equipped skin's effect on each die: the template of the asset
    // bundle its commodity names.
    SetGameboardDiePart([](Engine::World& w, Engine::GameObject& die) {
        // The effect object is created as a child of the die, so it follows the die's transform.
        auto& effect = w.CreateObject(DiceVfxPartName, &die);
        effect.AddComponent<Engine::UI::RectTransform>();
        auto& bundle = effect.AddComponent<AssetBundleChildBinding>();
        // The property is named by text, so renaming it elsewhere would still compile and leave
        // this binding without its source.
        bundle.propertyName = "VfxBundleName";
        bundle._assetName = DiceVfxAssetName;
    });
    world.RegisterTemplate(DiceSparklesTemplateName, [](Engine::GameObject& sparkles) {
        sparkles.AddComponent<Engine::UI::RectTransform>();
    });
    RegisterGameboardScene(world);
    // Raises the same event type a received chat push is carried by, so its subscribers react
    // without a server. Only the type and the game id are filled in; the message's other fields
    // keep their defaults.
    GameboardViewModel::PretendChatPush() = [](const std::string& gameId) {
        PushMessageReceivedEvent push;
        push.Message.Type = Duvevoze::Zidavo::Common::PushMessageType::MessageNew;
        push.Message.GameId = gameId;
        DomainEvents::Raise(push);
    };
}

// Appends without looking for an existing entry, so call it once per loader: a second call would
// list the board scene twice.
void ListBoardScreenScenes(SceneLoader& loader)
{
    SceneLoadingOptions board;
    board.sceneName = GameboardSceneName;
    board.loadImportance = 0;  // with the main scenes, in the first frame
    loader.RawScenesToLoad().push_back(board);
}

// Asks the loader registered in the service factory, which need not be the one given to
// ListBoardScreenScenes. False means either that no loader is registered yet or that its list
// lacks the board.
bool IsBoardScreenListed()
{
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    return std::any_of(scenes.begin(), scenes.end(),
                       [](const SceneLoadingOptions& s) { return s.sceneName == GameboardSceneName; });
}

void ResetBoardScreenForTests()
{
    // The guards let this run before the wake-up step or twice in a row. Once a port is out, the
    // next run of that step finds the slot empty and registers a fresh adapter.
    if (CommonServiceFactory::ServiceExists<IGameplayScreen>()) CommonServiceFactory::Unregister<IGameplayScreen>();
    if (CommonServiceFactory::ServiceExists<IHelpDesk>()) CommonServiceFactory::Unregister<IHelpDesk>();
    if (CommonServiceFactory::ServiceExists<IGameplayMessages>()) CommonServiceFactory::Unregister<IGameplayMessages>();
    if (CommonServiceFactory::ServiceExists<IPlayerPresenceText>()) CommonServiceFactory::Unregister<IPlayerPresenceText>();
    if (CommonServiceFactory::ServiceExists<IBoardLessons>()) CommonServiceFactory::Unregister<IBoardLessons>();
    // This hook and the die part below are set through static functions, not kept in a world, so
    // they would otherwise carry over into the next test.
    GameboardViewModel::PretendChatPush() = nullptr;
    SetGameboardDiePart(nullptr);
}

}  // namespace Zidavo::Client
