// Opening a game's board from the games store.
#include "games/store/GamesManager.h"

#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/ports/Registry.h"
#include "games/store/LocalGameDataExtensions.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

bool GamesManager::TryToOpenGame(const Ptr<GameGetResponse>& gameGetResponse)
{
    IGameboardService* boards = FindService<IGameboardService>();
    return boards && boards->RequestGameboard(gameGetResponse);
}

bool GamesManager::TryToOpenGame(const Ptr<Duvevoze::Zidavo::Common::GameModel>& gameModel,
                                 const Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& towerInfoModel)
{
    IGameboardService* boards = FindService<IGameboardService>();
    if (!boards || !gameModel || !towerInfoModel) return false;
    // The tower's game record: the players, the status table and the id of
    // the tower's status; the tower itself is shared with its holder.
    auto data = std::make_shared<DmsGameData>(*gameModel, towerInfoModel);
    data->IsAccepted = true;
    return boards->RequestGameboard(std::move(data));
}

bool GamesManager::TryToOpenGame(const std::string& localGameId)
{
    IGameboardService* boards = FindService<IGameboardService>();
    if (!boards) return false;
    Ptr<GameDto> game;
    if (const Ptr<LocalGameData> stored = localGameId.empty() ? nullptr : FindLocalGame(localGameId))
        game = LocalGameDataExtensions::GenerateLocalGameDtoFromData(*stored);
    else
        // A new local game takes its id from this store and is kept here.
        game = LocalGameDataExtensions::PrepareLocalGame(*this);
    return boards->RequestLocalGameboard(std::move(game));
}

bool GamesManager::IsTopOfRootViewStack(const KivoGUI::ViewModel* screen)
{
    if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) return false;
    return CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current() == screen;
}

}  // namespace Zidavo::Client
