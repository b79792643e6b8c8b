#pragma once
// Game: the client's object for one game that a screen shows or plays. A game
// record (it derives from GameDto and holds a shallow copy of one) with the
// answer to which player this device plays, the end-of-game reward context
// and rewards that came with it, and the local and tower (DMS) flags.
//
//   auto game = std::make_shared<Game>(*reply);          // a GameGetResponse
//   Ptr<PlayerDto> me = game->DevicePlayer();            // the signed-in user's entry
//   if (game->IsGameOver()) ...
//
// Building a game from a record caches both players in the known-players
// cache and, while a user is signed in outside the tutorial, makes them the
// latest player and opponent (gameplay/game/GamePorts.h). Main thread only.
#include <memory>
#include <string>

#include "gameplay/game/GameExtensions.h"
#include "gameplay/rules/GameRecords.h"
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Duvevoze::Common {
struct EndGameRewardContext;
}
namespace Duvevoze::Zidavo::Common {
struct GameGetResponse;
struct EndGameRewardsDto;
struct GameModel;
struct TowerInfoModel;
}  // namespace Duvevoze::Zidavo::Common

namespace Zidavo::Client {

class IConversation;

class Game : public GameDto {
public:
    using RewardContextPtr = Ptr<Duvevoze::Common::EndGameRewardContext>;
    using RewardsPtr = Ptr<Duvevoze::Zidavo::Common::EndGameRewardsDto>;

    Game() = default;
    explicit Game(const Duvevoze::Zidavo::Common::GameGetResponse* response);
    Game(const GameDto* dto, RewardContextPtr rewardContext, RewardsPtr rewardsDto);
    // A tower game against a master: no game id; Player1 is the signed-in user.
    Game(const Duvevoze::Zidavo::Common::GameModel& dmsGameModel,
         const Duvevoze::Zidavo::Common::TowerInfoModel& towerModel);

    // Property-change notification for listeners such as the board screen.
    Engine::Subscription ListenOnPropertyChanged(std::function<void(const std::string&)> handler)
    {
        return _onPropertyChanged.Connect(std::move(handler));
    }
    void RaisePropertyChanged(const std::string& propertyName) { _onPropertyChanged.Invoke(propertyName); }

    // Local games follow CurrentPlayerId on every read; other games answer
    // the signed-in user's entry, cached on the first answer.
    Ptr<PlayerDto> DevicePlayer();
    void SetDevicePlayer(Ptr<PlayerDto> player);
    Ptr<PlayerDto> OpponentPlayer();
    void SetOpponentPlayer(Ptr<PlayerDto> player);

    const RewardContextPtr& EndGameReward() const { return _endGameRewardContext; }
    const RewardsPtr& RewardsDto() const { return _endGameRewardDto; }
    // The chat conversation with the opponent, or none without a chat layer.
    std::shared_ptr<IConversation> Conversation();

    bool IsGameOver() const { return Duvevoze::Zidavo::Common::GameExtensions::IsGameOverStatus(Status); }
    bool IsDms() const { return _isDms; }
    bool IsTournament() const { return TournamentId.has_value(); }
    bool IsFastPlay() const { return SitAndGoTierId.has_value() && *SitAndGoTierId != -1; }
    bool IsLocalGame() const { return Duvevoze::Zidavo::Common::GameExtensions::IsLocalGame(this); }
    void SetLocalStatus(bool isLocal) { _isLocalGame = isLocal; }

    // Copies every field of the record's table into `to`, sharing nested
    // records and lists with `from`.
    static void CopyRecordFields(const GameDto& from, GameDto& to);

private:
    void Init(const GameDto* dto, RewardContextPtr rewardContext, RewardsPtr rewardsDto);
    Ptr<PlayerDto> LocalPlayerToMove() const;

    PropertyChangedSignal _onPropertyChanged;
    Ptr<PlayerDto> _devicePlayer;
    Ptr<PlayerDto> _opponentPlayer;
    RewardContextPtr _endGameRewardContext;
    RewardsPtr _endGameRewardDto;
    bool _isLocalGame = false;
    bool _isDms = false;
};

}  // namespace Zidavo::Client
