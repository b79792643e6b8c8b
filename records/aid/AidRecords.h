#pragma once
// Aid between social-network friends: the inbox, the report of a new
// social-network request, the acceptance of received aid, the aid sent and
// the suggestions.

#include <cstdint>
#include <string>

#include "records/common/ForeignRecords.h"
#include "records/envelope/Request.h"
#include "records/envelope/Error.h"
#include "records/model/Model.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

DICE_ENUM(FacebookRequestType, int32_t, (RequestAid, 1), (SendAid, 2))

struct BaseAidInboxEntry : RecordOf<BaseAidInboxEntry> {
    Text FacebookRequestId;  // the social-network request carrying the aid
    FacebookRequestType Type{};
    Text FriendName;
    Text FriendImage;
    Ptr<Duvevoze::Common::CommodityCredit> CommodityCredit;
    Ptr<Duvevoze::Common::EquippedVanityItems> EquippedVanityItems;
    Ptr<Duvevoze::Common::Presence::PresenceDto> Presence;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(FacebookRequestId, 1), DICE_FIELD(Type, 2), DICE_FIELD(FriendName, 3),
            DICE_FIELD(FriendImage, 4), DICE_FIELD(CommodityCredit, 5), DICE_FIELD(EquippedVanityItems, 6),
            DICE_FIELD(Presence, 7),
        };
    }
};

struct AidInboxEntry : RecordOf<AidInboxEntry, BaseAidInboxEntry> {
    Text FriendFacebookUserId;  // where aid is sent back

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(FriendFacebookUserId, 101)}; }
};

// An aid for a friend who does not play yet.
struct InvitableAidInboxEntry : RecordOf<InvitableAidInboxEntry, BaseAidInboxEntry> {
    Text FriendFacebookInviteToken;  // addresses the friend in place of a user id

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(FriendFacebookInviteToken, 101)}; }
};

// GET "aid".
struct AidInboxResponse : RecordOf<AidInboxResponse> {
    List<Ptr<AidInboxEntry>> AidReceived;
    List<Ptr<AidInboxEntry>> AidRequested;
    List<Ptr<InvitableAidInboxEntry>> InvitableAidRequested;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(AidReceived, 1), DICE_FIELD(AidRequested, 2), DICE_FIELD(InvitableAidRequested, 3)};
    }
};

// POST "aid/send" and "aid/request".
struct AidRequestCreatedRequest : RecordOf<AidRequestCreatedRequest, Duvevoze::Common::Request> {
    Text RequestId;
    Array<std::string> FacebookUserIds;
    int32_t ContentVariantId = 0;  // not set by the client

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(RequestId, 1), DICE_FIELD(FacebookUserIds, 2), DICE_FIELD(ContentVariantId, 3)};
    }
};

// One social-network request as the server recorded it.
struct FacebookClientRequest : RecordOf<FacebookClientRequest> {
    Text FacebookRequestId;
    Text RecipientFacebookUserId;
    int32_t SenderUserId = 0;
    Text SenderFacebookUserId;
    std::optional<int64_t> ActiveTimestamp;  // carried as received
    int64_t Timestamp = 0;                   // carried as received

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(FacebookRequestId, 1), DICE_FIELD(RecipientFacebookUserId, 2), DICE_FIELD(SenderUserId, 3),
            DICE_FIELD(SenderFacebookUserId, 4), DICE_FIELD(ActiveTimestamp, 5), DICE_FIELD(Timestamp, 6),
        };
    }
};

struct FacebookClientRequestsResponse : RecordOf<FacebookClientRequestsResponse> {
    List<Ptr<FacebookClientRequest>> Requests;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Requests, 1)}; }
};

// POST "aid/accept".
struct AcceptAidRequest : RecordOf<AcceptAidRequest, Duvevoze::Common::Request> {
    Array<std::string> RequestIds;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(RequestIds, 1)}; }
};

// The outcome of accepting one aid.
struct AcceptAidResult : RecordOf<AcceptAidResult> {
    Ptr<Duvevoze::Common::Error> Error;  // when this aid failed
    Ptr<FacebookClientRequest> Request;
    // Each result has its own list, present even without rewards.
    List<Ptr<Duvevoze::Common::CommodityCredit>> Rewards =
        RecordModel::MakeList<Ptr<Duvevoze::Common::CommodityCredit>>();

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Error, 1), DICE_FIELD(Request, 2), DICE_FIELD(Rewards, 3)}; }
};

struct AcceptAidResults : RecordOf<AcceptAidResults> {
    // By request id; each record has its own map.
    Map<std::string, Ptr<AcceptAidResult>> Results = RecordModel::MakeMap<std::string, Ptr<AcceptAidResult>>();

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Results, 1)}; }
};

// GET "aid/sent".
struct AidSentResponse : RecordOf<AidSentResponse> {
    List<Ptr<AidInboxEntry>> Sent;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Sent, 1)}; }
};

// GET "aid/suggestions".
struct AidSuggestionsResponse : RecordOf<AidSuggestionsResponse> {
    List<Ptr<SuggestedUser>> Suggestions;
    List<Ptr<Duvevoze::Common::InvitableFriendDto>> InvitableSuggestions;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Suggestions, 1), DICE_FIELD(InvitableSuggestions, 2)}; }
};

}  // namespace Duvevoze::Zidavo::Common
