// The card albums on the wire: the catalogue (albums made of card sets made of
// cards, named by their identifier records, with the completion rewards as one
// inventory adjustment each), the player's albums with their progress counts,
// and the replies that carry them, the two empty claim replies included; the
// events of a card unlock (the card, the albums it opened, the points it
// brought) and the developer bodies that grant a card, unlock an album and set
// the points (layouts only: no request of the client sends them).
#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/AlbumRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;

void RegisterAlbumTypes(KeyRegistry& registry) {
    AddRecord<AlbumDto>(registry, 438);
    AddRecord<CardDto>(registry, 439);
    AddRecord<CardIdentifierDto>(registry, 440);
    AddRecord<CardSetDto>(registry, 441);
    AddRecord<CardSetIdentifierDto>(registry, 442);
    AddRecord<ClaimedAlbumResponse>(registry, 443);
    AddRecord<Response<ClaimedAlbumResponse>>(registry, 444);
    AddRecord<ClaimedSetResponse>(registry, 445);
    AddRecord<Response<ClaimedSetResponse>>(registry, 446);
    AddRecord<DiceMasterAlbumsResponse>(registry, 447);
    AddRecord<Response<DiceMasterAlbumsResponse>>(registry, 448);
    AddRecord<DiceMasterUserAlbumsResponse>(registry, 449);
    AddRecord<Response<DiceMasterUserAlbumsResponse>>(registry, 450);
    AddRecord<UserAlbumDto>(registry, 451);
    AddRecord<UserAlbumProgressDto>(registry, 452);
    AddRecord<UserCardDto>(registry, 453);
    AddRecord<UserCardSetDto>(registry, 454);
    AddRecord<UserSetProgressDto>(registry, 455);
    AddRecord<Events::AggregateUnlockedCardEvent>(registry, 709);
    AddRecord<Events::IncrementedUserPointsEvent>(registry, 710);
    AddRecord<Events::UnlockedAlbumEvent>(registry, 711);
    AddRecord<Events::UnlockedCardEvent>(registry, 712);
    AddRecord<Debug::GrantCardRequest>(registry, 713);
    AddRecord<Debug::UnlockAlbumRequest>(registry, 714);
    AddRecord<Debug::UserPointsRequest>(registry, 715);
}

}  // namespace Zidavo::Client::Wire
