/*
 * Connects the legacy PvP board to the service registry, the world and the scene loader. A wake-up
 * step registers a screen and a picture source, which look up the board or the texture manager at
 * each call instead of holding them. The board's scene is either listed for loading at the start,
 * when the stored board mode asks for it, or loaded by the first SetGame or Show. That late load
 * works only once RegisterLegacyBoardScenes has made the scene known to the world.
 */
#include "app/LegacyBoardWiring.h"

#include "app/DmsBoardWiring.h"

#include <algorithm>
#include <memory>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "content/textures/TextureManager.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/World.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "games/startup/StartUpEvents.h"
#include "games/store/GamesManager.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

// The games manager's legacy board: the PvP board of the loaded scene.
class PvpLegacyBoardScreen final : public ILegacyGameboardScreen {
public:
    // Each game shown takes the friend named for it just before, or none: a
    // game opened from the lobby after an invited friend's game names nobody.
    // [dc:invited-friend-per-game]
    void SetGame(std::shared_ptr<Game> game) override
    {
        // Taken out before the board is looked for, so a call that finds no board uses the friend
        // up as well and the next game does not inherit it.
        std::shared_ptr<Duvevoze::Common::InvitableFriendDto> invited = std::move(_nextInvitedFriend);
        _nextInvitedFriend = nullptr;
        PVPGameBoardViewModel* board = Board();
        if (!board) return;
        board->SetInvitableFriend(std::move(invited));
        // A null game takes the second branch and is passed on as null.
        if (game && game->IsLocalGame()) board->PrepareLocalGame(std::move(game));
        else board->SetGame(std::move(game));
    }
    void SetInvitableFriend(std::shared_ptr<Duvevoze::Common::InvitableFriendDto> invited) override
    {
        // Held only until the next SetGame; a second call before that replaces the first friend.
        _nextInvitedFriend = std::move(invited);
    }
    void Show(bool ignoreOngoingTransition) override
    {
        if (PVPGameBoardViewModel* board = Board()) board->Show(ignoreOngoingTransition);
    }
    void OpenChat() override
    {
        // Looks the board up without Board(), so asking for the chat does not load the scene; with
        // no board nothing happens.
        if (PVPGameBoardViewModel* board = FindService<PVPGameBoardViewModel>()) board->OpenChat();
    }
    const KivoGUI::ViewModel* Screen() const override { return FindService<PVPGameBoardViewModel>(); }

private:
    std::shared_ptr<Duvevoze::Common::InvitableFriendDto> _nextInvitedFriend;

    static PVPGameBoardViewModel* Board()
    {
        if (auto* board = FindService<PVPGameBoardViewModel>()) return board;
        // Not loaded yet: the scene comes in when the board is first asked for.
        Engine::World* world = Engine::World::Current();
        // A world that does not know the scene gives null, which the callers take as nothing to
        // show.
        if (!world || !world->HasScene(LegacyGameboardSceneName)) return nullptr;
        world->LoadScene(LegacyGameboardSceneName, Engine::LoadSceneMode::Additive);
        // Asked again because loading may have brought the board in; the result is still null if
        // it did not register itself during the load.
        return FindService<PVPGameBoardViewModel>();
    }
};

// The boards' players' pictures, through the content's texture manager (none while it is not there).
class TextureManagerPictures final : public IBoardPictures {
public:
    void GetPicture(const std::string& url, std::function<void(std::shared_ptr<Engine::UI::Sprite>)> handler) override
    {
        auto* textures = FindService<TextureManager>();
        // The handler runs here before GetPicture returns, so a caller must be ready for an answer
        // within its own call.
        if (!textures) return handler(nullptr);
        textures->GetSpriteAsync(url, std::move(handler));
    }
    void ReleasePicture(std::shared_ptr<Engine::UI::Sprite> picture) override
    {
        if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(picture);
    }
};

}  // namespace

void RegisterLegacyBoardWakeUpSteps()
{
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        // Runs when the wake-up step does, not when this function is called. A service registered
        // earlier is kept, so another implementation can take its place.
        if (!CommonServiceFactory::ServiceExists<ILegacyGameboardScreen>())
            CommonServiceFactory::Register<ILegacyGameboardScreen>(std::make_shared<PvpLegacyBoardScreen>());
        if (!CommonServiceFactory::ServiceExists<IBoardPictures>())
            CommonServiceFactory::Register<IBoardPictures>(std::make_shared<TextureManagerPictures>());
    });
    RegisterDmsBoardWakeUpSteps();
}

void RegisterLegacyBoardScenes(Engine::World& world)
{
    RegisterLegacyGameboardScene(world);
    RegisterDmsBoardScene(world);
}

void ListLegacyBoardScenes(SceneLoader& loader, Engine::World& world)
{
    // With nothing stored the mode reads as Undefined, so the scene is not listed and waits for
    // the first request.
    const int stored = world.GetPrefs().GetInt(GamesManager::GameboardModePrefsKey,
                                               static_cast<int>(GamesManager::GameboardMode::Undefined));
    if (stored != static_cast<int>(GamesManager::GameboardMode::legacyGameboard)) return;
    SceneLoadingOptions board;
    board.sceneName = LegacyGameboardSceneName;
    board.loadImportance = 0;  // with the main scenes, in the first frame
    loader.RawScenesToLoad().push_back(board);
}

bool IsLegacyBoardListed()
{
    // No scene loader gives the same answer as a loader that does not list the scene.
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    return std::any_of(scenes.begin(), scenes.end(),
                       [](const SceneLoadingOptions& s) { return s.sceneName == LegacyGameboardSceneName; });
}

}  // namespace Zidavo::Client
