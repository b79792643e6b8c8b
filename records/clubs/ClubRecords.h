#pragma once
// Clubs: groups of players with a leader and co-leaders, club points and levels that
// unlock perks, membership requests, a club chat, a newsfeed and realtime club events. No
// screen or request of the client uses them; they travel as received.

#include <cstddef>
#include <string_view>

#include "core/events/IDomainEvent.h"
#include "records/envelope/IServerEvent.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"

namespace Duvevoze::Common::Enums {
using namespace RecordModel::Aliases;

// Public or private club.
DICE_ENUM(ClubTypes, int32_t, (Public, 0), (Private, 1))

// A member's role.
DICE_ENUM(ClubMembershipRoles, int32_t, (Member, 0), (CoLeader, 1), (Leader, 2))

// A change of membership.
DICE_ENUM(ClubMembershipUpdates, int32_t, (None, 0), (Promote, 1), (Demote, 2), (Remove, 3))

// What kind of perk it is (a flag set; values combine bit by bit).
DICE_ENUM(ClubPerkFlags, int32_t, (None, 0), (Persistent, 1), (Commodity, 2))

// Where a membership request stands.
DICE_ENUM(ClubRequestStatuses, int32_t, (PendingApproval, 0), (Approved, 1), (Denied, 2))
}  // namespace Duvevoze::Common::Enums

namespace Duvevoze::Common::Modules::Clubs {
using namespace RecordModel::Aliases;

// What a club owns.
struct ClubInventoryDto : RecordOf<ClubInventoryDto> {
    // The images the club owns.
    List<std::string> Images = RecordModel::MakeList<std::string>();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Images, 1),
        };
    }
};

// One member of a club.
struct ClubMemberDto : RecordOf<ClubMemberDto> {
    // The member.
    int32_t UserId = 0;
    // Member, co-leader or leader.
    ::Duvevoze::Common::Enums::ClubMembershipRoles Role{};
    // When the member joined.
    DateTime Joined;
    // Points the member has earned for the club.
    int32_t ClubPoints = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(Role, 2),
            DICE_FIELD(Joined, 3),
            DICE_FIELD(ClubPoints, 4),
        };
    }
};

// A club.
struct ClubDto : RecordOf<ClubDto> {
    // The club's id.
    Text Id;
    // The club's name.
    Text Name;
    // Public or private.
    ::Duvevoze::Common::Enums::ClubTypes Type{};
    // The club's time-zone offset in minutes.
    int32_t TimeZoneDiffInMins = 0;
    // The club's image.
    Text Image;
    // The members.
    List<Ptr<ClubMemberDto>> Members;
    // The club's points.
    int32_t ClubPoints = 0;
    // The club's level.
    int32_t Level = 0;
    // The members' average player level.
    int32_t AverageMemberLevel = 0;
    // What the club owns.
    Ptr<ClubInventoryDto> Inventory = RecordModel::Make<ClubInventoryDto>();
    // When the club was created.
    DateTime CreatedOn;
    // How many members the club can hold.
    int32_t MembersCapacity = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Type, 3),
            DICE_FIELD(TimeZoneDiffInMins, 4),
            DICE_FIELD(Image, 5),
            DICE_FIELD(Members, 6),
            DICE_FIELD(ClubPoints, 7),
            DICE_FIELD(Level, 8),
            DICE_FIELD(AverageMemberLevel, 9),
            DICE_FIELD(Inventory, 10),
            DICE_FIELD(CreatedOn, 11),
            DICE_FIELD(MembersCapacity, 12),
        };
    }
};

// The club rules set by the server.
struct ClubConfigsDto : RecordOf<ClubConfigsDto> {
    // The largest club.
    int32_t MaxMemberCapacity = 0;
    // Clubs returned per search.
    int32_t SearchSetSize = 0;
    // Co-leaders allowed per club.
    int32_t MaxCoLeaders = 0;
    // The commodity that club costs are paid in.
    Text CostCurrency;
    // Cost of creating a club.
    int32_t CreationCost = 0;
    // Cost of a premium club image.
    int32_t PremiumImageCost = 0;
    // The highest club level.
    int32_t MaximumLevel = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MaxMemberCapacity, 1),
            DICE_FIELD(SearchSetSize, 2),
            DICE_FIELD(MaxCoLeaders, 3),
            DICE_FIELD(CostCurrency, 4),
            DICE_FIELD(CreationCost, 5),
            DICE_FIELD(PremiumImageCost, 6),
            DICE_FIELD(MaximumLevel, 7),
        };
    }
};

// One perk of a club level.
struct ClubPerkDto : RecordOf<ClubPerkDto> {
    // The perk's id.
    Text Id;
    // Display name.
    Text Name;
    // Display description.
    Text Description;
    // What kind of perk it is.
    ::Duvevoze::Common::Enums::ClubPerkFlags Flags{};
    // The perk's icon.
    Text Icon;
    // The perk's key.
    Text PerkKey;
    // How much the perk gives.
    int32_t Quantity = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Description, 3),
            DICE_FIELD(Flags, 4),
            DICE_FIELD(Icon, 5),
            DICE_FIELD(PerkKey, 6),
            DICE_FIELD(Quantity, 7),
        };
    }
};

// One club level with its perks.
struct ClubLevelDto : RecordOf<ClubLevelDto> {
    // The level.
    int32_t Level = 0;
    // Display description.
    Text Description;
    // Club points needed for the level.
    int32_t ClubPoints = 0;
    // The perks of the level.
    List<Ptr<ClubPerkDto>> Perks;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Level, 1),
            DICE_FIELD(Description, 2),
            DICE_FIELD(ClubPoints, 3),
            DICE_FIELD(Perks, 4),
        };
    }
};

// The club levels and their perks.
struct ClubsPerksDto : RecordOf<ClubsPerksDto> {
    // The levels by level number.
    Map<int32_t, Ptr<ClubLevelDto>> Levels;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Levels, 1),
        };
    }
};

// A club as seen from the player's profile.
struct ClubProfileDto : RecordOf<ClubProfileDto> {
    // The club's id.
    Text Id;
    // The club's name.
    Text Name;
    // Public or private.
    ::Duvevoze::Common::Enums::ClubTypes Type{};
    // The club's image.
    Text Image;
    // The player's role in it.
    ::Duvevoze::Common::Enums::ClubMembershipRoles Role{};

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Type, 3),
            DICE_FIELD(Image, 4),
            DICE_FIELD(Role, 5),
        };
    }
};

// A request to join a club, or an invitation.
struct ClubRequestDto : RecordOf<ClubRequestDto> {
    // The club.
    Ptr<ClubDto> Club;
    // The user who sent the request.
    int32_t Sender = 0;
    // Where the request stands.
    ::Duvevoze::Common::Enums::ClubRequestStatuses Status{};
    // When it was sent.
    DateTime Date;
    // The user it was sent to.
    std::optional<int32_t> Receiver;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Club, 1),
            DICE_FIELD(Sender, 2),
            DICE_FIELD(Status, 3),
            DICE_FIELD(Date, 4),
            DICE_FIELD(Receiver, 5),
        };
    }
};

// A page of clubs.
struct ClubSetResponse : RecordOf<ClubSetResponse> {
    // The clubs.
    List<Ptr<ClubDto>> Clubs;
    // The continuation token for the next page.
    Text Token;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Clubs, 1),
            DICE_FIELD(Token, 2),
        };
    }
};

// The player's club.
struct UserClubResponse : RecordOf<UserClubResponse> {
    // The player's club.
    Ptr<ClubDto> Club;
    // The club rules.
    Ptr<ClubConfigsDto> Configs;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Club, 1),
            DICE_FIELD(Configs, 2),
        };
    }
};

// Creates a club.
struct CreateClubRequest : RecordOf<CreateClubRequest, Request> {
    // The club's name.
    Text Name;
    // Public or private.
    ::Duvevoze::Common::Enums::ClubTypes Type{};
    // The club's image.
    Text Image;
    // The image is a premium one (it costs PremiumImageCost).
    bool IsPremiumImage = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(Type, 2),
            DICE_FIELD(Image, 3),
            DICE_FIELD(IsPremiumImage, 4),
        };
    }
};

// Changes a club.
struct UpdateClubRequest : RecordOf<UpdateClubRequest, Request> {
    // The club's name.
    Text Name;
    // Public or private.
    ::Duvevoze::Common::Enums::ClubTypes Type{};
    // The club's image.
    Text Image;
    // The image is a premium one (it costs PremiumImageCost).
    bool IsPremiumImage = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(Type, 2),
            DICE_FIELD(Image, 3),
            DICE_FIELD(IsPremiumImage, 4),
        };
    }
};

// Searches clubs by name and type.
struct SearchClubsRequest : RecordOf<SearchClubsRequest, Request> {
    // The name searched for.
    Text Name;
    // The club type wanted; none for both.
    std::optional<::Duvevoze::Common::Enums::ClubTypes> Type;
    // The continuation token of the previous page.
    Text Token;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(Type, 2),
            DICE_FIELD(Token, 3),
        };
    }
};

// Promotes, demotes or removes members.
struct UpdateClubMembershipRequest : RecordOf<UpdateClubMembershipRequest, Request> {
    // Promote, demote or remove.
    ::Duvevoze::Common::Enums::ClubMembershipUpdates Action{};
    // The members concerned.
    List<int32_t> UserIds;
    // The member who becomes leader.
    std::optional<int32_t> NewLeaderId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Action, 1),
            DICE_FIELD(UserIds, 2),
            DICE_FIELD(NewLeaderId, 3),
        };
    }
};
}  // namespace Duvevoze::Common::Modules::Clubs

namespace Duvevoze::Common::Modules::ClubChat {
using namespace RecordModel::Aliases;

// One club chat message. Two messages are equal when they were written by the same player at the
// same instant, whatever their texts.
struct ClubChatDto : RecordOf<ClubChatDto> {
    // When it was written.
    DateTime TimeStamp;
    // The writer.
    int32_t PlayerId = 0;
    // The message.
    Text Message;

    // False for none; otherwise the same instant (ticks; the kind is not compared)
    // and the same player. Message is not compared.
    bool Equals(const ClubChatDto* other) const { return other && TimeStamp == other->TimeStamp && PlayerId == other->PlayerId; }
    // False for none or a record that is not a club chat message.
    bool Equals(const RecordModel::Record* other) const { return Equals(dynamic_cast<const ClubChatDto*>(other)); }
    // Combines TimeStamp and PlayerId, so equal messages hash alike.
    size_t GetHashCode() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TimeStamp, 1),
            DICE_FIELD(PlayerId, 2),
            DICE_FIELD(Message, 3),
        };
    }
};

// Both present: Equals; otherwise equal only when both are none.
inline bool operator==(const Ptr<ClubChatDto>& a, const Ptr<ClubChatDto>& b) {
    if (a && b) return a->Equals(b.get());
    return !a && !b;
}
inline bool operator==(const ClubChatDto& a, const ClubChatDto& b) { return a.Equals(&b); }
}  // namespace Duvevoze::Common::Modules::ClubChat

namespace Duvevoze::Common::Modules::ClubChat::PusherEvents {
using namespace RecordModel::Aliases;

// A new club chat message (a server event).
struct ClubChatEvent : RecordOf<ClubChatEvent>, IDomainEvent {
    // A new chat message.
    Ptr<ClubChatDto> ChatMessage;

    // A server-event payload, known to the realtime dispatcher by its class name.
    static constexpr std::string_view ServerEventName = "ClubChatEvent";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ChatMessage, 1),
        };
    }
};
}  // namespace Duvevoze::Common::Modules::ClubChat::PusherEvents

namespace Duvevoze::Common::Modules::ClubNewsfeed {
using namespace RecordModel::Aliases;

// One item of a club newsfeed.
struct ClubNewsfeedItemDto : RecordOf<ClubNewsfeedItemDto> {
    // The item's id.
    Text Id;
    // When it happened.
    DateTime Timestamp;
    // The kind of item.
    Text ItemType;
    // The item's values by name.
    Map<std::string, Text> Params;  // a value may be absent

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Timestamp, 2),
            DICE_FIELD(ItemType, 3),
            DICE_FIELD(Params, 4),
        };
    }
};
}  // namespace Duvevoze::Common::Modules::ClubNewsfeed

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// A club's realtime event.
struct ClubEvent : RecordOf<ClubEvent>, IServerEvent {
    // The club.
    Text ClubId;
    // The event's type name.
    Text Type;
    // The event's payload as Base64 text.
    Text Base64Data;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ClubId, 1),
            DICE_FIELD(Type, 2),
            DICE_FIELD(Base64Data, 3),
        };
    }
};
}  // namespace Duvevoze::Common

namespace Duvevoze::Common::Clubs::PusherEvents {
using namespace RecordModel::Aliases;

// The club's data changed (a server event).
struct ClubInfoUpdated : RecordOf<ClubInfoUpdated>, IDomainEvent {
    // A server-event payload, known to the realtime dispatcher by its class name.
    static constexpr std::string_view ServerEventName = "ClubInfoUpdated";

};

// A club reached a new level (a server event).
struct ClubLeveledUp : RecordOf<ClubLeveledUp>, IDomainEvent {
    // The club's new level.
    int32_t Level = 0;

    // A server-event payload, known to the realtime dispatcher by its class name.
    static constexpr std::string_view ServerEventName = "ClubLeveledUp";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Level, 1),
        };
    }
};

// A member's membership changed (a server event).
struct ClubMembershipUpdated : RecordOf<ClubMembershipUpdated>, IDomainEvent {
    // The member concerned.
    int32_t UserId = 0;
    // What happened.
    ::Duvevoze::Common::Enums::ClubMembershipUpdates Update{};
    // The member's role now.
    ::Duvevoze::Common::Enums::ClubMembershipRoles Role{};

    // A server-event payload, known to the realtime dispatcher by its class name.
    static constexpr std::string_view ServerEventName = "ClubMembershipUpdated";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(Update, 2),
            DICE_FIELD(Role, 3),
        };
    }
};

}  // namespace Duvevoze::Common::Clubs::PusherEvents
