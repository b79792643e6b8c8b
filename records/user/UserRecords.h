#pragma once
// The platform's user records: the short user form passed around the client,
// public information on other users, the signed-in user's profile and its
// changes, and the picture, vanity and location pieces they hold.

#include <string_view>
#include <cstdint>
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/common/ForeignRecords.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// What kind of player a user is (stored in a signed byte).
DICE_ENUM(PlayerType, int8_t, (Human, 0), (Bot, 1), (Supernatural, 2))

// The single-sign-on providers an account can be linked to.
DICE_ENUM(SsoType, int32_t,
    (Facebook, 1), (Google, 2), (Amazon, 3), (GoogleNew, 4), (GooglePlayGame, 5), (GameCenter, 6))

// Addresses of one profile picture in five sizes.
struct UserPicture : RecordOf<UserPicture> {
    Text Small;
    Text Medium;
    Text Large;
    Text XLarge;
    Text XXLarge;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Small, 1), DICE_FIELD(Medium, 2), DICE_FIELD(Large, 3),
            DICE_FIELD(XLarge, 4), DICE_FIELD(XXLarge, 5),
        };
    }
};

// A platform user as other code refers to it. Identity is the id: equal ids
// are equal users, whatever the names (see Equals).
struct UserDto : RecordOf<UserDto> {
    int32_t Id = 0;
    Text Name;
    Text DisplayName;  // may be absent: GetDisplayName() falls back to Name
    Ptr<Common::UserPicture> UserPicture;
    Common::PlayerType PlayerType{};

    // DisplayName when present (an empty text counts as present), else Name.
    const Text& GetDisplayName() const { return DisplayName ? DisplayName : Name; }

    // True for this very record, else for another present user with the same
    // id. Derived users (the device user, channel members) compare by id like
    // any other, on either side, so equality stays symmetric.
    // [dc:user-equality-symmetric]
    bool Equals(const UserDto* other) const { return other && (other == this || other->Id == Id); }
    int32_t GetHashCode() const { return Id; }  // the id itself

    // "id={0}, name={1}" with the id and the display name.
    virtual std::string ToString() const;

    // The equality of two possibly absent users: the same record or both
    // absent is true, exactly one absent is false, else Equals.
    static bool AreEqual(const UserDto* a, const UserDto* b) { return a == b || (a && a->Equals(b)); }
    friend bool operator==(const UserDto& a, const UserDto& b) { return a.Equals(&b); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3),
            DICE_FIELD(UserPicture, 4), DICE_FIELD(PlayerType, 5),
        };
    }
};

// The vanity items one user has equipped: domain ("VanityDice", "VanityFrames")
// to commodity key; a domain missing from the map means nothing equipped there.
struct EquippedVanityItems : RecordOf<EquippedVanityItems> {
    static constexpr const char* DiceDomain = "VanityDice";
    static constexpr const char* FramesDomain = "VanityFrames";

    Map<std::string, Text> Items = RecordModel::MakeMap<std::string, Text>();  // a value may be absent
    int32_t UserId = 0;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Items, 1), DICE_FIELD(UserId, 2)}; }
};

// Public information on another user.
struct UserInfo : RecordOf<UserInfo> {
    int32_t UserId = 0;
    Text Name;
    Text DisplayName;
    Ptr<Common::UserPicture> UserPicture;
    int32_t TotalStarsEarned = 0;
    int32_t Level = 0;
    Common::PlayerType PlayerType{};
    int32_t StarLevel = 0;  // the level on the user's badge in leaderboard cells
    Ptr<Common::EquippedVanityItems> EquippedVanityItems;
    List<Ptr<UserBehaviorDto>> Behaviors = RecordModel::MakeList<Ptr<UserBehaviorDto>>();
    Ptr<Presence::PresenceDto> Presence;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3), DICE_FIELD(UserPicture, 4),
            DICE_FIELD(TotalStarsEarned, 5), DICE_FIELD(Level, 6), DICE_FIELD(PlayerType, 7),
            DICE_FIELD(StarLevel, 8), DICE_FIELD(EquippedVanityItems, 9), DICE_FIELD(Behaviors, 10),
            DICE_FIELD(Presence, 11),
        };
    }
};

// Demographic data of a user; the client never fills it.
struct DemographicInfo : RecordOf<DemographicInfo> {
    std::optional<double> Lat;
    std::optional<double> Lng;
    Text Gender;
    std::optional<int32_t> Age;
    Text Ethnicity;
    Text Segment;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Lat, 1), DICE_FIELD(Lng, 2), DICE_FIELD(Gender, 3),
            DICE_FIELD(Age, 4), DICE_FIELD(Ethnicity, 5), DICE_FIELD(Segment, 6),
        };
    }
};

// The signed-in user's profile as the server returns it.
struct UserGetResponse : RecordOf<UserGetResponse> {
    int32_t UserId = 0;
    Text Name;
    Text DisplayName;
    Text Email;  // absent for a guest
    Text PictureUrlSmall;
    Text PictureUrlMedium;
    Text PictureUrlLarge;
    std::optional<int64_t> FacebookUid;
    bool FacebookTimelineEnabled = false;
    int32_t BonusRollCount = 0;
    bool IsGuest = false;
    bool IsNameAutoGenerated = false;
    bool PromotedBuddiesEnabled = false;
    List<Ptr<UserBehaviorDto>> Behaviors;
    bool PresenceEnabled = false;
    std::optional<DateTime> FirstLoginDate;
    bool PvPWageringInvitesEnabled = false;
    int32_t OnboardingStep = 0;

    // Not carried on the wire, so always absent in the client.
    const Ptr<DemographicInfo>& Demographics() const { return demographics_; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3), DICE_FIELD(Email, 4),
            DICE_FIELD(PictureUrlSmall, 5), DICE_FIELD(PictureUrlMedium, 6), DICE_FIELD(PictureUrlLarge, 7),
            DICE_FIELD(FacebookUid, 8), DICE_FIELD(FacebookTimelineEnabled, 9), DICE_FIELD(BonusRollCount, 10),
            DICE_FIELD(IsGuest, 11), DICE_FIELD(IsNameAutoGenerated, 12), DICE_FIELD(PromotedBuddiesEnabled, 13),
            DICE_FIELD(Behaviors, 14), DICE_FIELD(PresenceEnabled, 15), DICE_FIELD(FirstLoginDate, 16),
            DICE_FIELD(PvPWageringInvitesEnabled, 17), DICE_FIELD(OnboardingStep, 18),
        };
    }

private:
    Ptr<DemographicInfo> demographics_;
};

// An older profile reply that also carries the inventory; received only.
struct V3UserGetResponse : RecordOf<V3UserGetResponse> {
    int32_t UserId = 0;
    Text Name;
    Text DisplayName;
    Text Email;
    Text PictureUrlSmall;
    Text PictureUrlMedium;
    Text PictureUrlLarge;
    std::optional<int64_t> FacebookUid;
    bool FacebookTimelineEnabled = false;
    bool IsGuest = false;
    bool IsNameAutoGenerated = false;
    List<Ptr<InventoryInfo>> Inventory;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3), DICE_FIELD(Email, 4),
            DICE_FIELD(PictureUrlSmall, 5), DICE_FIELD(PictureUrlMedium, 6), DICE_FIELD(PictureUrlLarge, 7),
            DICE_FIELD(FacebookUid, 8), DICE_FIELD(FacebookTimelineEnabled, 9), DICE_FIELD(IsGuest, 10),
            DICE_FIELD(IsNameAutoGenerated, 11), DICE_FIELD(Inventory, 12),
        };
    }
};

// A change of the signed-in user's profile: only the parts that change are
// filled; an absent text or option leaves that part unchanged.
struct UserUpdateRequest : RecordOf<UserUpdateRequest, Request> {
    int32_t UserId = 0;
    Text Name;
    Text DisplayName;
    Text Password;             // secret: sent only when the user changes it
    Text Email;
    Text FacebookAccessToken;  // secret
    std::optional<bool> FacebookTimelineEnabled;
    std::optional<bool> PromotedBuddiesEnabled;
    std::optional<bool> PresenceEnabled;
    std::optional<bool> PvPWageringInvitesEnabled;
    std::optional<int32_t> OnboardingStep;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3),
            DICE_FIELD(Password, 4, FieldFlags::Secret), DICE_FIELD(Email, 5),
            DICE_FIELD(FacebookAccessToken, 6, FieldFlags::Secret), DICE_FIELD(FacebookTimelineEnabled, 7),
            DICE_FIELD(PromotedBuddiesEnabled, 8), DICE_FIELD(PresenceEnabled, 9),
            DICE_FIELD(PvPWageringInvitesEnabled, 10), DICE_FIELD(OnboardingStep, 11),
        };
    }
};

// The reply to a profile change.
struct UserUpdateResponse : RecordOf<UserUpdateResponse> {
    // Granted for linking the account to the social network; absent or empty when nothing was.
    Ptr<InventoryAdjustmentDto> FacebookConnectInventives;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(FacebookConnectInventives, 1)}; }
};

// The user's profile picture changed; the user service takes the new addresses.
struct UserPictureUpdatedEvent : RecordOf<UserPictureUpdatedEvent>, IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "UserPictureUpdatedEvent";

    Ptr<UserPicture> Pictures;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Pictures, 1)}; }
};

// A position on earth.
struct GeoLocation : RecordOf<GeoLocation> {
    double Lat = 0;
    double Lng = 0;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Lat, 1), DICE_FIELD(Lng, 2)}; }
};

// A new profile picture (encoded JPEG), sent with a PUT to "me/picture".
struct ImageUpload : RecordOf<ImageUpload, Request> {
    Bytes ImageStream;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(ImageStream, 1)}; }
};

// Links the account to the player's Game Center identity.
struct GameCenterUpdateRequest : RecordOf<GameCenterUpdateRequest, Request> {
    Text PlayerId;
    Text PlayerName;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(PlayerId, 1), DICE_FIELD(PlayerName, 2)}; }
};

// Equips one vanity item (the game sends its own equip request instead).
struct EquipVanityItemRequest : RecordOf<EquipVanityItemRequest, Request> {
    Text VanityItem;
    Text CommodityKey;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(VanityItem, 1), DICE_FIELD(CommodityKey, 2)}; }
};

}  // namespace Duvevoze::Common
