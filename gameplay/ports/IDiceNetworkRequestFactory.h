#pragma once

#include <functional>
#include <optional>
#include <string>

#include "records/envelope/Response.h"
#include "records/game/GameEnums.h"
#include "records/game/GameReplies.h"
#include "records/tower/TowerGameModels.h"

namespace Zidavo::Client {

// The game request the tower submitter sends: the game's request factory
// builds it (a high-priority POST to the tower's turns with a scrambled body)
// and queues it. The request factory registers itself under this interface.
class IDiceNetworkRequestFactory {
public:
    using RollArrays = Duvevoze::Zidavo::Common::PlayTurnRequest::RollArrays;
    using PlayTurnReply = RecordModel::Ptr<Duvevoze::Common::Response<Duvevoze::Zidavo::Common::PlayTurnResponse>>;

    virtual ~IDiceNetworkRequestFactory() = default;
    virtual void DmsSubmitTurn(const std::string& towerId, const std::string& gameId, int turnNumber, RollArrays rolls,
                               int categoryId, bool disableRollValidation,
                               std::function<void(PlayTurnReply)> callback) = 0;

    // Asks the tower to play its open game out to a win or a loss (allowed
    // only before the first turn). Without a factory that builds it, no reply.
    virtual void DmsAutoPlay(const std::string& towerId, std::optional<bool> win, std::function<void(PlayTurnReply)> callback)
    {
        (void)towerId, (void)win;
        callback(nullptr);
    }

    using GameReply = RecordModel::Ptr<Duvevoze::Common::Response<Duvevoze::Zidavo::Common::GameGetResponse>>;
    // A new two-player game against the user `opponentId`, queued; the
    // callback gets the reply. Without a request factory that builds it, the
    // callback gets no reply (a failure to create the game).
    virtual void CreatePvpBuddyGame(int32_t opponentId, Duvevoze::Common::StartContext startContext, bool againstBot,
                                    std::function<void(GameReply)> callback)
    {
        (void)opponentId, (void)startContext, (void)againstBot;
        callback(nullptr);
    }
};

}  // namespace Zidavo::Client
