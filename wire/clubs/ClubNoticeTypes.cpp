// The club notices that arrive as server events (the club's data changed,
// the club reached a level, a membership changed), the five club
// enumerations as roots (strict but for the perk flags), and the inbox's
// deep-link message with its call to action.
#include "records/clubs/ClubRecords.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterClubNoticeTypes(KeyRegistry& registry) {
    AddRecord<Clubs::PusherEvents::ClubInfoUpdated>(registry, 350);
    AddRecord<Clubs::PusherEvents::ClubLeveledUp>(registry, 351);
    AddRecord<Clubs::PusherEvents::ClubMembershipUpdated>(registry, 352);
    AddRecord<Modules::Inbox::CallToActionDto>(registry, 353);
    AddRecord<Modules::Inbox::DeeplinkMessageDto>(registry, 354);
    AddEnum<Enums::ClubMembershipRoles>(registry, 397);
    AddEnum<Enums::ClubMembershipUpdates>(registry, 398);
    AddEnum<Enums::ClubPerkFlags>(registry, 399);
    AddEnum<Enums::ClubRequestStatuses>(registry, 400);
    AddEnum<Enums::ClubTypes>(registry, 401);
}

}  // namespace Zidavo::Client::Wire
