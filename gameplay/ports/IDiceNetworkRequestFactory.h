#pragma once

#include <functional>
#include <string>

#include "records/envelope/Response.h"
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
};

}  // namespace Zidavo::Client
