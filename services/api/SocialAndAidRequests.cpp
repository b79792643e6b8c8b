// The game's request factory: suggested users, buddies, rivals, social-network
// friends and aid between friends.
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/api/RequestBuilding.h"

namespace Zidavo::Client::Modules::Networking {

using namespace RequestBuilding;

// Reads the list, while RefreshSuggestedUsers posts to the same route; the verb, the priority and
// the refresh header tell the two apart. Both give the same reply type, so one callback can serve
// either.
RequestPtr Factory::GetSuggestedUsers(Reply<Game::SuggestedUsersResponse> callback) {
    return CreateNetworkRequest<Game::SuggestedUsersResponse>("suggested-users", HttpMethod::Get, nullptr,
                                                              std::move(callback), Priority::Alone);
}

RequestPtr Factory::RefreshSuggestedUsers(Reply<Game::SuggestedUsersResponse> callback) {
    // The flag is a request header, lower case; neither query nor body.
    return CreateNetworkRequest<Game::SuggestedUsersResponse>("suggested-users", HttpMethod::Post, nullptr,
                                                              std::move(callback), Priority::High,
                                                              RequestBuilding::Headers({{"refresh", "true"}}));
}

// Needs no user id: the route itself says "me".
RequestPtr Factory::GetBuddies(Reply<Common::BuddyListItemsResponse> callback) {
    return CreateNetworkRequest<Common::BuddyListItemsResponse>("me/buddies", HttpMethod::Get, nullptr,
                                                                std::move(callback), Priority::High);
}

// The id is text and fills {0}, so "42" gives a DELETE on me/buddies/42. The reply is not read
// into a record, hence RoutedPlain and a callback without a response type.
RequestPtr Factory::RemoveBuddy(const std::string& userId, PlainResponseCallback callback) {
    return RoutedPlain("me/buddies/{0}", {userId}, HttpMethod::Delete, nullptr, std::move(callback), Priority::High);
}

// Takes no route value or query, so the request is built directly without Routed.
RequestPtr Factory::GetRivals(Reply<Game::GetRivalsResponse> callback) {
    return CreateNetworkRequest<Game::GetRivalsResponse>("rivals/me", HttpMethod::Get, nullptr, std::move(callback),
                                                         Priority::High);
}

// The flag for invitable friends is fixed to lower-case "true" and is not the caller's choice,
// unlike the flags of the two aid reads below, which BoolText writes with a capital.
RequestPtr Factory::GetFacebookFriends(const std::string& facebookAccessToken,
                                       Reply<Common::FriendListResponse> callback) {
    // The server reads the token from both places; the route holds it as one
    // escaped segment, and the route template is what logs name.
    return Routed<Common::FriendListResponse>(
        "me/facebook-friends/{0}", {facebookAccessToken}, HttpMethod::Get, nullptr, std::move(callback),
        Priority::Alone, Query({{"FacebookAccessToken", facebookAccessToken}, {"IncludeInvitableFriends", "true"}}));
}

// The flag is sent in both cases, as "True" or "False", instead of being left out when false. The
// null before the query holds the place of the headers; without it the flag would be sent as a
// header.
RequestPtr Factory::GetAidInbox(bool includeInvitableAid, Reply<Game::AidInboxResponse> callback) {
    return CreateNetworkRequest<Game::AidInboxResponse>("aid", HttpMethod::Get, nullptr, std::move(callback),
                                                        Priority::Alone, nullptr,
                                                        Query({{"includeInvitableAid", BoolText(includeInvitableAid)}}));
}

// Built like GetAidInbox, but the flag has a key of its own, "includeInvitableSuggestions", which
// must match this route and not the inbox.
RequestPtr Factory::GetAidSuggestions(bool includeInvitableSuggestions, Reply<Game::AidSuggestionsResponse> callback) {
    return CreateNetworkRequest<Game::AidSuggestionsResponse>(
        "aid/suggestions", HttpMethod::Get, nullptr, std::move(callback), Priority::Alone, nullptr,
        Query({{"includeInvitableSuggestions", BoolText(includeInvitableSuggestions)}}));
}

namespace {

// Builds the one body that SendAid and RequestAid share, so a field added here reaches both. Each
// call makes a new record, so no two requests share a body.
std::shared_ptr<Game::AidRequestCreatedRequest> AidBody(RecordModel::Array<std::string> facebookUserIds,
                                                        const std::optional<std::string>& facebookRequestId) {
    auto body = Body<Game::AidRequestCreatedRequest>();
    // The list was taken by value and is moved on, which spares a second copy of the ids.
    body->FacebookUserIds = std::move(facebookUserIds);
    // Assigned as it is and not through TextOf, so a missing request id is not turned into empty
    // text here.
    body->RequestId = facebookRequestId;
    return body;
}

}  // namespace

// Differs from RequestAid in the route alone: body, reply type, verb and priority are the same.
// The compiler would therefore not notice if the two were mixed up, and aid would be given where
// it was meant to be asked for.
RequestPtr Factory::SendAid(RecordModel::Array<std::string> facebookUserIds,
                            const std::optional<std::string>& facebookRequestId,
                            Reply<Game::FacebookClientRequestsResponse> callback) {
    return CreateNetworkRequest<Game::FacebookClientRequestsResponse>(
        "aid/send", HttpMethod::Post, AidBody(std::move(facebookUserIds), facebookRequestId), std::move(callback),
        Priority::High);
}

// The asking side of SendAid; keep the two in step when the body or the reply changes.
RequestPtr Factory::RequestAid(RecordModel::Array<std::string> facebookUserIds,
                               const std::optional<std::string>& facebookRequestId,
                               Reply<Game::FacebookClientRequestsResponse> callback) {
    return CreateNetworkRequest<Game::FacebookClientRequestsResponse>(
        "aid/request", HttpMethod::Post, AidBody(std::move(facebookUserIds), facebookRequestId), std::move(callback),
        Priority::High);
}

// Accepts several requests in one call. The ids are those of aid requests, not of the friends who
// sent them, and travel in the body; the list is moved out of the parameter.
RequestPtr Factory::AcceptAid(RecordModel::Array<std::string> requestIds, Reply<Game::AcceptAidResults> callback) {
    auto body = Body<Game::AcceptAidRequest>();
    body->RequestIds = std::move(requestIds);
    return CreateNetworkRequest<Game::AcceptAidResults>("aid/accept", HttpMethod::Post, std::move(body),
                                                        std::move(callback), Priority::High);
}

// Despite the word "Suggested", this reads aid/sent and not aid/suggestions, and its reply is the
// AidSentResponse record.
RequestPtr Factory::GetSuggestedAidReminders(Reply<Game::AidSentResponse> callback) {
    return CreateNetworkRequest<Game::AidSentResponse>("aid/sent", HttpMethod::Get, nullptr, std::move(callback),
                                                       Priority::High);
}

}  // namespace Zidavo::Client::Modules::Networking
