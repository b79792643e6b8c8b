// The maze event on the wire: the list of events, the player's maze with its
// cells and shard rewards by key (string-keyed entries; a cell key without a
// cell stands for an explored cell), the explore and reward bodies, the coin
// acknowledgement, the coins-obtained server event and the cell status as a
// root value. The maze's own end-of-game reward is the games list's (685).
#include <string>

#include "records/envelope/Response.h"
#include "records/events/MazeRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using Duvevoze::Common::Response;
using namespace Duvevoze::Zidavo::Common::Maze;
using RecordModel::Ptr;

void RegisterMazeTypes(KeyRegistry& registry) {
    AddRecord<ExploreMazeRequest>(registry, 681);
    AddRecord<MazeAcknowledgeResponse>(registry, 682);
    AddRecord<Response<MazeAcknowledgeResponse>>(registry, 683);
    AddEnum<MazeCellStatus>(registry, 684);
    AddRecord<MazeCurrencyObtainedEvent>(registry, 686);
    AddRecord<MazeEventDetailsDto>(registry, 687);
    AddRecord<MazeEventDetailsResponse>(registry, 688);
    AddRecord<Response<MazeEventDetailsResponse>>(registry, 689);
    AddRecord<MazeEventDto>(registry, 690);
    AddRecord<MazeEventResponse>(registry, 691);
    AddRecord<Response<MazeEventResponse>>(registry, 692);
    AddRecord<PurchaseMazeRewardRequest>(registry, 693);
    AddRecord<UserMazeCellDto>(registry, 694);
    AddRecord<UserMazeRewardProgressDto>(registry, 695);
    AddPair<std::string, Ptr<UserMazeCellDto>>(registry, 756);
    AddPair<std::string, Ptr<UserMazeRewardProgressDto>>(registry, 757);
}

}  // namespace Zidavo::Client::Wire
