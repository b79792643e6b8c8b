/*
 * Assembles a board from three parts picked by game type (rules, turn submitter and roll service)
 * and keeps the one board in use. The cache asks its factory for a board when a different game is
 * prepared; the factory picks the parts through its virtual getters and hands them to the new
 * board. Default parts are made once per factory and shared between boards, while the online, DMS
 * and local parts are made fresh for each board.
 */
#include "gameplay/board/GameboardFactory.h"

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/DefaultOnlineTurnSubmitter.h"
#include "gameplay/board/DmsTurnSubmitter.h"
#include "gameplay/board/LocalTurnSubmitter.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "gameplay/rules/RollServices.h"

namespace Zidavo::Client {

// Null game data is accepted and treated as an Unknown game. The rules come first because the
// submitter and the dice count both depend on them.
std::unique_ptr<Gameboard> AbstractGameboardFactory::CreateGameboard(std::shared_ptr<GameData> gameData)
{
    const GameType type = gameData ? gameData->GameType : GameType::Unknown;
    std::shared_ptr<const IRulesService> rules = GetRulesServiceForGameMode(type);
    std::shared_ptr<ITurnSubmitter> submitter = GetTurnSubmitterForGameMode(gameData, *rules);
    // The roll getter takes a reference, so null data has to go straight to the default service.
    std::shared_ptr<IRollService> roll = gameData ? GetRollServiceForGameMode(*gameData) : DefaultRollService();
    // The default roll service is shared, so this sets the count for each board that holds it.
    // GameboardFactory gives one rules object for all game types, so those boards ask the same
    // source.
    roll->SetNumberOfDiceToRoll(rules->DiceQuantity());
    return std::make_unique<Gameboard>(std::move(gameData), std::move(rules), std::move(submitter), std::move(roll));
}

std::shared_ptr<const IRulesService> AbstractGameboardFactory::DefaultRulesService()
{
    // The class name is qualified because inside this class the plain name means the member
    // function.
    if (!_defaultRulesService) _defaultRulesService = std::make_shared<Zidavo::Client::DefaultRulesService>();
    return _defaultRulesService;
}

std::shared_ptr<IRollService> AbstractGameboardFactory::DefaultRollService()
{
    if (!_defaultRollService) _defaultRollService = std::make_shared<LocalRollService>();
    return _defaultRollService;
}

std::shared_ptr<ITurnSubmitter> AbstractGameboardFactory::DefaultTurnSubmitter()
{
    if (!_defaultTurnSubmitter) _defaultTurnSubmitter = std::make_shared<Zidavo::Client::DefaultTurnSubmitter>();
    return _defaultTurnSubmitter;
}

std::shared_ptr<const IRulesService> GameboardFactory::GetRulesServiceForGameMode(GameType) { return DefaultRulesService(); }

// The default submitter, shared between boards, serves null data and the types not listed; the
// others get a new submitter bound to their game data.
std::shared_ptr<ITurnSubmitter> GameboardFactory::GetTurnSubmitterForGameMode(const std::shared_ptr<GameData>& gameData,
                                                                              const IRulesService& rulesService)
{
    switch (gameData ? gameData->GameType : GameType::Unknown) {
    case GameType::PvP:
    case GameType::PvPWagering:
    case GameType::PvPRanked:
    case GameType::Tournament:
    case GameType::FastPlay:
    case GameType::TreeClimb:
        return std::make_shared<DefaultOnlineTurnSubmitter>(gameData);
    case GameType::DMS:
        return std::make_shared<DmsTurnSubmitter>(gameData);
    case GameType::Local:
        return std::make_shared<LocalTurnSubmitter>(gameData, rulesService);
    default:
        return DefaultTurnSubmitter();
    }
}

std::shared_ptr<IRollService> GameboardFactory::GetRollServiceForGameMode(const GameData& gameData)
{
    switch (gameData.GameType) {
    case GameType::PvP:
    case GameType::PvPWagering:
    case GameType::Tournament:
    case GameType::DMS:
    case GameType::FastPlay:
    case GameType::TreeClimb:
        return std::make_shared<OnlineGameRollService>();
    default:  // PvPRanked included: it shares the local roll service
        return DefaultRollService();
    }
}

// The factory owns the sample board, so the reference is good only as long as the factory lives.
// Later calls return the same board with whatever state it has by then.
Gameboard& GameboardFactory::GetGameboardStub()
{
    if (stub) return *stub;
    auto record = RecordModel::Make<GameDto>();
    record->GameMode = GameMode::PvP;
    record->Status = GameStatus::Playing;
    record->Outcome = GameOutcome::Unknown;

    const auto dealt = [] {
        auto faces = RecordModel::MakeArray<int32_t>();
        for (int face : LocalRollService::GenerateRolledDice(20)) faces->push_back(face);
        return faces;
    };
    auto player1 = RecordModel::Make<PlayerDto>();
    player1->DisplayName = "Player Name";
    player1->UserId = 1;
    player1->Name = "Device Player name";
    player1->Score = 375;
    player1->RolledDice = dealt();
    player1->State = RecordModel::Make<ClientGameState>();
    // Thirteen cells: the six at -1 read as not yet scored, the four at 0 as scored with no
    // points, and three hold points.
    player1->State->GameBoard = RecordModel::MakeArray<int32_t>({-1, 10, -1, -1, 15, -1, 25, 0, -1, 0, 0, 0, -1});
    player1->StateVersion = 0;
    player1->DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    player1->DoOverStatus->Cost = 1;
    player1->DoOverStatus->CostCommodityKey = "BonusRoll";
    player1->DoOverStatus->HasGlobalFreeDoOver = true;
    player1->DoOverStatus->NumberAvailable = 100;
    player1->DoOverStatus->NumberRemainingInGame = 100;

    auto player2 = RecordModel::Make<PlayerDto>();
    player2->DisplayName = "Player 2";
    player2->Name = "Player 2";
    player2->UserId = -1;
    player2->Score = 250;
    player2->RolledDice = dealt();
    player2->State = RecordModel::Make<ClientGameState>();
    player2->State->GameBoard = RecordModel::MakeArray<int32_t>();
    // Zero, unlike -1, counts as a score, so this card reads as filled in.
    player2->State->GameBoard->assign(ClientGameState::CellCount, 0);
    player2->StateVersion = 0;

    record->Player1 = player1;
    record->Player2 = player2;
    record->CurrentPlayerId = player1->UserId;
    stub = CreateGameboard(std::make_shared<StubGameData>(*record, GameType::PvP));
    return *stub;
}

// A factory held here wins over a registered one. The registered one is looked up again at each
// call, but once the fallback is made it is kept, and a later registration is not seen.
IGameboardFactory& GameboardCache::Factory()
{
    if (!_gameboardFactory) {
        using Duvevoze::Common::CommonServiceFactory;
        if (CommonServiceFactory::ServiceExists<IGameboardFactory>())
            return CommonServiceFactory::GetService<IGameboardFactory>();
        _gameboardFactory = std::make_shared<GameboardFactory>();
    }
    return *_gameboardFactory;
}

void GameboardCache::PrepareGameboard(std::shared_ptr<GameData> gameData)
{
    // For the same game the new data is dropped here and not passed to the board;
    // GameboardService::ShowGameboard raises an update event for that case instead.
    if (_currentGameboard && gameData && _currentGameboard->GameId() == gameData->GameId) return;
    if (_currentGameboard) {
        // The old board is disposed and freed before the new one is built, so pointers from
        // CurrentGameboard die here, and it returns null until the build ends.
        _currentGameboard->Dispose();
        _currentGameboard.reset();
    }
    _currentGameboard = Factory().CreateGameboard(std::move(gameData));
}

}  // namespace Zidavo::Client
