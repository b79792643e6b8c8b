// The endpoint table of suggested users, buddies, rivals, social-network
// friends and aid (driver: EndpointTable.h).
#include "tests/services/EndpointTable.h"
#include "tests/services/TestLogCapture.h"

namespace EndpointTables {
namespace {

// Handed to BodyOf by the four aid rows that send a body; the GET rows have no use for it.
constexpr const char* AidMapping = "the field numbers of aid";

// The suggested-users rows share one route and differ in verb, priority and header. RemoveBuddy
// gets "7/../x?y", where escaping the slashes is enough: the dots stay, since they no longer form
// a segment of their own.
TEST_F(EndpointTableTest, SocialAndAid) {
    DiceNetworkRequestFactory f;
    auto none = NoReply();
    // Shared by SendAid and RequestAid. Each entry becomes one FacebookUserIds field, in order,
    // and the blank in "fb 2" stays as it is because the ids travel in the body.
    auto ids = RecordModel::MakeArray<std::string>({"fb-1", "fb 2"});
    // RequestAid passes std::nullopt as its request id and the field is absent, while
    // ContentVariantId: 0 is sent though no caller gives it. AcceptAid with an empty array still
    // expects a message, just one without fields, which is why it uses BodyOf with an empty text
    // and not NoBody. The social token appears twice, escaped in the route and unescaped in the
    // query.
    Run({
        {"GetSuggestedUsers carries no header", f.GetSuggestedUsers(none), HttpMethod::Get, "suggested-users",
         Priority::Alone, false, "", "<none>", ReplyOf<Game::SuggestedUsersResponse>("SuggestedUsersResponse"),
         NoBody()},
        {"RefreshSuggestedUsers: the flag is a header", f.RefreshSuggestedUsers(none), HttpMethod::Post,
         "suggested-users", Priority::High, false, "refresh=true", "<none>",
         ReplyOf<Game::SuggestedUsersResponse>("SuggestedUsersResponse"), NoBody()},
        {"GetBuddies", f.GetBuddies(none), HttpMethod::Get, "me/buddies", Priority::High, false, "", "<none>",
         ReplyOf<Common::BuddyListItemsResponse>("BuddyListItemsResponse"), NoBody()},
        {"RemoveBuddy, an id with / and ? escaped", f.RemoveBuddy("7/../x?y", none), HttpMethod::Delete,
         "me/buddies/7%2F..%2Fx%3Fy", Priority::High, false, "", "<none>", PlainReply(), NoBody()},
        {"GetRivals", f.GetRivals(none), HttpMethod::Get, "rivals/me", Priority::High, false, "", "<none>",
         ReplyOf<Game::GetRivalsResponse>("GetRivalsResponse"), NoBody()},
        {"GetFacebookFriends: the token escaped in the route, kept in the query",
         f.GetFacebookFriends("EAAB/x?y=1&z", none), HttpMethod::Get, "me/facebook-friends/EAAB%2Fx%3Fy%3D1%26z",
         Priority::Alone, false, "", "FacebookAccessToken=EAAB/x?y=1&z&IncludeInvitableFriends=true",
         ReplyOf<Common::FriendListResponse>("FriendListResponse"), NoBody()},
        {"GetAidInbox(false)", f.GetAidInbox(false, none), HttpMethod::Get, "aid", Priority::Alone, false, "",
         "includeInvitableAid=False", ReplyOf<Game::AidInboxResponse>("AidInboxResponse"), NoBody()},
        {"GetAidInbox(true)", f.GetAidInbox(true, none), HttpMethod::Get, "aid", Priority::Alone, false, "",
         "includeInvitableAid=True", ReplyOf<Game::AidInboxResponse>("AidInboxResponse"), NoBody()},
        {"GetAidSuggestions", f.GetAidSuggestions(false, none), HttpMethod::Get, "aid/suggestions", Priority::Alone,
         false, "", "includeInvitableSuggestions=False",
         ReplyOf<Game::AidSuggestionsResponse>("AidSuggestionsResponse"), NoBody()},
        {"SendAid", f.SendAid(ids, "req-9", none), HttpMethod::Post, "aid/send", Priority::High, false, "", "<none>",
         ReplyOf<Game::FacebookClientRequestsResponse>("FacebookClientRequestsResponse"),
         BodyOf<Game::AidRequestCreatedRequest>(
             "AidRequestCreatedRequest", "dice.wirecheck.AidRequestCreatedRequest",
             R"(RequestId: "req-9" FacebookUserIds: "fb-1" FacebookUserIds: "fb 2" ContentVariantId: 0)", AidMapping)},
        {"RequestAid", f.RequestAid(ids, std::nullopt, none), HttpMethod::Post, "aid/request", Priority::High, false,
         "", "<none>", ReplyOf<Game::FacebookClientRequestsResponse>("FacebookClientRequestsResponse"),
         BodyOf<Game::AidRequestCreatedRequest>(
             "AidRequestCreatedRequest", "dice.wirecheck.AidRequestCreatedRequest",
             R"(FacebookUserIds: "fb-1" FacebookUserIds: "fb 2" ContentVariantId: 0)", AidMapping)},
        {"AcceptAid with an empty array", f.AcceptAid(RecordModel::MakeArray<std::string>({}), none),
         HttpMethod::Post, "aid/accept", Priority::High, false, "", "<none>",
         ReplyOf<Game::AcceptAidResults>("AcceptAidResults"),
         BodyOf<Game::AcceptAidRequest>("AcceptAidRequest", "dice.wirecheck.AcceptAidRequest", "", AidMapping)},
        {"AcceptAid", f.AcceptAid(RecordModel::MakeArray<std::string>({"r1", "r2"}), none), HttpMethod::Post,
         "aid/accept", Priority::High, false, "", "<none>", ReplyOf<Game::AcceptAidResults>("AcceptAidResults"),
         BodyOf<Game::AcceptAidRequest>("AcceptAidRequest", "dice.wirecheck.AcceptAidRequest",
                                        R"(RequestIds: "r1" RequestIds: "r2")", AidMapping)},
        {"GetSuggestedAidReminders", f.GetSuggestedAidReminders(none), HttpMethod::Get, "aid/sent", Priority::High,
         false, "", "<none>", ReplyOf<Game::AidSentResponse>("AidSentResponse"), NoBody()},
    });
}

// The token is part of both the route and the query, so logging the full address in either form
// would reveal it.
TEST_F(EndpointTableTest, TheSocialTokenNeverReachesALog) {
    // Created first, so that it captures what is logged while the request is built, sent and
    // answered.
    TestLogCapture log;
    DiceNetworkRequestFactory f;
    // A server error takes the request down its failure path, where the route gets logged. The
    // reply is queued before the request so that it is ready when the request arrives.
    server.PushReply(Dice::Testing::ScriptedReply::Html(500));
    auto request = f.GetFacebookFriends("EAAB-secret-token", NoReply());
    NetworkService::QueueNetworkRequest(request);
    // Waits for the request to complete and for the service to become idle, so the log is read
    // after the work is done. If that does not happen the test stops here, as the checks below
    // would judge an unfinished log.
    ASSERT_TRUE(Pump([&] { return request->IsCompleted() && Idle(); }));
    // The route has to appear as its template, with {0} in place of the token. This also proves
    // that something was logged; with an empty log the next check would pass without meaning
    // anything.
    EXPECT_TRUE(log.AnyContains("me/facebook-friends/{0}"));
    EXPECT_FALSE(log.AnyContains("EAAB-secret-token"));
}

}  // namespace
}  // namespace EndpointTables
