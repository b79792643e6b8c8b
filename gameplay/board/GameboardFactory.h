#pragma once

#include <memory>

#include "gameplay/board/Gameboard.h"

namespace Zidavo::Client {

// Builds a board for game data, choosing the rules, the roll service and the
// turn submitter by game type.
class IGameboardFactory {
public:
    virtual ~IGameboardFactory() = default;
    virtual std::unique_ptr<Gameboard> CreateGameboard(std::shared_ptr<GameData> gameData) = 0;
};

class AbstractGameboardFactory : public IGameboardFactory {
public:
    std::unique_ptr<Gameboard> CreateGameboard(std::shared_ptr<GameData> gameData) override;

protected:
    virtual std::shared_ptr<const IRulesService> GetRulesServiceForGameMode(GameType gameType) = 0;
    virtual std::shared_ptr<ITurnSubmitter> GetTurnSubmitterForGameMode(const std::shared_ptr<GameData>& gameData,
                                                                        const IRulesService& rulesService) = 0;
    virtual std::shared_ptr<IRollService> GetRollServiceForGameMode(const GameData& gameData) = 0;

    // Shared by the boards that get them; made at first use.
    std::shared_ptr<const IRulesService> DefaultRulesService();
    std::shared_ptr<IRollService> DefaultRollService();
    std::shared_ptr<ITurnSubmitter> DefaultTurnSubmitter();

private:
    std::shared_ptr<const IRulesService> _defaultRulesService;
    std::shared_ptr<IRollService> _defaultRollService;
    std::shared_ptr<ITurnSubmitter> _defaultTurnSubmitter;
};

class GameboardFactory final : public AbstractGameboardFactory {
public:
    // The sample board, built once.
    Gameboard& GetGameboardStub();

protected:
    std::shared_ptr<const IRulesService> GetRulesServiceForGameMode(GameType gameType) override;
    std::shared_ptr<ITurnSubmitter> GetTurnSubmitterForGameMode(const std::shared_ptr<GameData>& gameData,
                                                                const IRulesService& rulesService) override;
    std::shared_ptr<IRollService> GetRollServiceForGameMode(const GameData& gameData) override;

private:
    std::unique_ptr<Gameboard> stub;
};

// Keeps the one current board, the board of the game on screen.
class IGameboardCache {
public:
    virtual ~IGameboardCache() = default;
    virtual Gameboard* CurrentGameboard() const = 0;
    virtual void PrepareGameboard(std::shared_ptr<GameData> gameData) = 0;
};

class GameboardCache final : public IGameboardCache {
public:
    GameboardCache() = default;
    // With a factory of its own (tests); otherwise the registered one.
    explicit GameboardCache(std::shared_ptr<IGameboardFactory> factory) : _gameboardFactory(std::move(factory)) {}

    Gameboard* CurrentGameboard() const override { return _currentGameboard.get(); }
    // Keeps the current board when it shows the same game; otherwise disposes
    // it and builds the new game's board.
    void PrepareGameboard(std::shared_ptr<GameData> gameData) override;

private:
    IGameboardFactory& Factory();

    std::unique_ptr<Gameboard> _currentGameboard;
    std::shared_ptr<IGameboardFactory> _gameboardFactory;
};

}  // namespace Zidavo::Client
