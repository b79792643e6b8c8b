#pragma once
// Buffs (timed boosts described once in a manifest and granted to a user with an expiry)
// and the messages of a player's inbox: reward messages, mail with a body and an action,
// and deep-link messages. No screen of the client reads them; they travel as received.

#include "records/economy/InventoryRecords.h"
#include "records/model/Model.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/RewardInboxItemType.h"

namespace Duvevoze::Common::Modules::Buffs {
using namespace RecordModel::Aliases;

// What a buff is: a timed boost a player can hold.
struct BuffDto : RecordOf<BuffDto> {
    // The buff's id.
    Text Id;
    // The commodity that stands for the buff.
    Text CommodityKey;
    // The buff's category.
    Text Category;
    // The buff's type.
    Text Type;
    // Display name.
    Text Name;
    // Display description.
    Text Description;
    // How long the buff lasts once granted.
    std::optional<TimeSpan> Duration;
    // Name of the buff's icon.
    Text IconName;
    // Further settings by name; a setting may come without a value.
    Map<std::string, Text> MetaData;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(CommodityKey, 2),
            DICE_FIELD(Category, 3),
            DICE_FIELD(Type, 4),
            DICE_FIELD(Name, 5),
            DICE_FIELD(Description, 6),
            DICE_FIELD(Duration, 7),
            DICE_FIELD(IconName, 8),
            DICE_FIELD(MetaData, 9),
        };
    }
};

// Every buff, described once.
struct BuffsManifest : RecordOf<BuffsManifest> {
    // Every buff, by its id.
    Map<std::string, Ptr<BuffDto>> Buffs;
    // Version of the manifest.
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Buffs, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// A buff a user holds.
struct UserBuffDto : RecordOf<UserBuffDto> {
    // The buff's id.
    Text Id;
    // The commodity that stands for it.
    Text CommodityKey;
    // The buff's category.
    Text Category;
    // The buff's type.
    Text Type;
    // The ledger entry under which it was granted. Mostly one of the named
    // instances that every record shares: a read makes a new instance rather
    // than merge into the one held here, which would rewrite that member for
    // everyone (LedgerEntryType::ReadsAsNewInstance). [dc:value-object-read-new]
    Ptr<::Duvevoze::Common::LedgerEntryType> LedgerEntryType;
    // When it runs out.
    std::optional<DateTime> Expiry;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(CommodityKey, 2),
            DICE_FIELD(Category, 3),
            DICE_FIELD(Type, 4),
            DICE_FIELD(LedgerEntryType, 5),
            DICE_FIELD(Expiry, 6),
        };
    }
};

// A granted buff.
struct UserBuffResponse : RecordOf<UserBuffResponse> {
    // The granted buff.
    Ptr<UserBuffDto> UserBuff;
    // The server's time when it answered (to compare Expiry with).
    DateTime CurrentServerTime;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserBuff, 1),
            DICE_FIELD(CurrentServerTime, 2),
        };
    }
};
}  // namespace Duvevoze::Common::Modules::Buffs

namespace Duvevoze::Common::Modules::Inbox {
using namespace RecordModel::Aliases;

// The marker of inbox message records (no members).
struct IMessageResponse {};

// The button of an inbox message.
struct CallToActionDto : RecordOf<CallToActionDto> {
    // The button's caption.
    Text Title;
    // The link it opens.
    Text Link;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Title, 1),
            DICE_FIELD(Link, 2),
        };
    }
};

// A reward message of the inbox.
struct RewardMessageDto : RecordOf<RewardMessageDto>, IMessageResponse {
    // The message's id.
    Text Id;
    // When it was sent.
    DateTime Timestamp;
    // The title.
    Text Title;
    // The short text.
    Text Description;
    // URL of the message's small image.
    Text ThumbnailUrl;
    // The commodities the message grants.
    List<Ptr<LineItemAdjustmentDto>> Rewards;
    // The kind of reward.
    RewardInboxItemType ItemType{};
    // Display settings by name; a setting may come without a value.
    Map<std::string, Text> DisplayDetails;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Timestamp, 2),
            DICE_FIELD(Title, 3),
            DICE_FIELD(Description, 4),
            DICE_FIELD(ThumbnailUrl, 5),
            DICE_FIELD(Rewards, 6),
            DICE_FIELD(ItemType, 7),
            DICE_FIELD(DisplayDetails, 8),
        };
    }
};

// A mail message of the inbox, with a body and an action.
struct MailMessageDto : RecordOf<MailMessageDto>, IMessageResponse {
    // The message's id.
    Text Id;
    // When it was sent.
    DateTime Timestamp;
    // The title.
    Text Title;
    // The short text.
    Text Description;
    // URL of the message's small image.
    Text ThumbnailUrl;
    // The player has read it.
    bool IsRead = false;
    // URL of the message's banner.
    Text BannerUrl;
    // The full text.
    Text Body;
    // The button of the message.
    Ptr<CallToActionDto> Action;
    // When the message expires.
    DateTime ExpirationDate;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Timestamp, 2),
            DICE_FIELD(Title, 3),
            DICE_FIELD(Description, 4),
            DICE_FIELD(ThumbnailUrl, 5),
            DICE_FIELD(IsRead, 6),
            DICE_FIELD(BannerUrl, 7),
            DICE_FIELD(Body, 8),
            DICE_FIELD(Action, 9),
            DICE_FIELD(ExpirationDate, 10),
        };
    }
};

// A deep-link message of the inbox.
struct DeeplinkMessageDto : RecordOf<DeeplinkMessageDto>, IMessageResponse {
    // The message's id.
    Text Id;
    // When it was sent.
    DateTime Timestamp;
    // The title.
    Text Title;
    // The short text.
    Text Description;
    // URL of the message's small image.
    Text ThumbnailUrl;
    // The player has read it.
    bool IsRead = false;
    // Where the message leads.
    Ptr<CallToActionDto> Deeplink;
    // When the message expires.
    DateTime ExpirationDate;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Timestamp, 2),
            DICE_FIELD(Title, 3),
            DICE_FIELD(Description, 4),
            DICE_FIELD(ThumbnailUrl, 5),
            DICE_FIELD(IsRead, 6),
            DICE_FIELD(Deeplink, 7),
            DICE_FIELD(ExpirationDate, 8),
        };
    }
};

// The messages of a player's inbox in three kinds.
struct InboxResponse : RecordOf<InboxResponse> {
    // The reward messages.
    List<Ptr<RewardMessageDto>> Rewards;
    // The mail messages.
    List<Ptr<MailMessageDto>> Mail;
    // The deep-link messages.
    List<Ptr<DeeplinkMessageDto>> Deeplinks;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rewards, 1),
            DICE_FIELD(Mail, 2),
            DICE_FIELD(Deeplinks, 3),
        };
    }
};

}  // namespace Duvevoze::Common::Modules::Inbox
