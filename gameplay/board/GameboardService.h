#pragma once

#include <memory>
#include <string>

#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/support/AlertEvent.h"

namespace Duvevoze::Zidavo::Common {
struct GameGetResponse;
}

namespace Zidavo::Client {

// The entry the games manager calls to open a game on the board: asks a
// challenged player to accept first, announces a game that has already
// ended, builds the game data and shows the board screen. Each
// RequestGameboard returns false when the board screen cannot take a game now.
class IGameboardService {
public:
    virtual ~IGameboardService() = default;
    virtual bool RequestGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& gameGetResponse) = 0;
    // A tower game, with its data built by the tower feature.
    virtual bool RequestGameboard(std::shared_ptr<DmsGameData> dmsGameData) = 0;
    // A stored local game record, or none for a new local game.
    virtual bool RequestLocalGameboard(Ptr<GameDto> localGame) = 0;
    virtual void CheckGameOutcomeOnCurrentGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response) = 0;
};

class GameboardService final : public IGameboardService {
public:
    static constexpr const char* gameIdsShownConfirmationKey = "Talvion.GameIdsShownConfirmation";

    GameboardService() = default;
    // With a cache of its own (tests); otherwise the registered one.
    explicit GameboardService(std::shared_ptr<IGameboardCache> cache) : _gameboardCache(std::move(cache)) {}

    bool RequestGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& gameGetResponse) override;
    bool RequestGameboard(std::shared_ptr<DmsGameData> dmsGameData) override;
    bool RequestLocalGameboard(Ptr<GameDto> localGame) override;
    void CheckGameOutcomeOnCurrentGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response) override;

    bool ShowGameboard(std::shared_ptr<GameData> gameData);
    bool GameNeedsConfirmation(const GameDto& gameDto) const;
    void ShowGameRequestAlert(const Ptr<GameDto>& gameDto);
    // The confirmation asked of an invited player (texts and labels; the answers are the caller's).
    static AlertEvent GameRequestConfirmation(const std::string& challengerName);
    // The alert of a decline the server refused.
    static void ShowDeclineError();
    // The ids already shown for confirmation, at most ten, oldest first (the
    // legacy PvP board remembers its confirmations in the same list).
    static bool HasSeenConfirmationForGame(const std::string& gameId);
    static void MarkGameShownConfirmation(const std::string& gameId);

private:
    IGameboardCache& Cache();
    bool CanOpenGames() const;

    std::shared_ptr<IGameboardCache> _gameboardCache;
};

}  // namespace Zidavo::Client
