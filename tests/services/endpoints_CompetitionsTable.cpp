// The endpoint table of tournaments, seasons, the tower ladder's history and
// fast play (driver: EndpointTable.h).
#include "tests/services/EndpointTable.h"

namespace EndpointTables {
namespace {

// Builds one request per row with the factory and passes the rows to Run together with what each
// request should look like: HTTP method, route, priority, query text, reply type and body. The
// rows don't depend on each other. Calls with optional arguments appear once with the value and
// once without, because a missing value can change the route, the query or both.
TEST_F(EndpointTableTest, TournamentsSeasonsAndFastPlay) {
    DiceNetworkRequestFactory f;
    // One callback serves all rows although their reply types differ, so it has to convert to the
    // callback type of each call.
    auto none = NoReply();
    using Common::TournamentRequestHolder;
    using Common::TournamentSubType;
    using Common::TournamentType;
    // The numbers differ between the holders so that a swapped field or index shows in the query
    // text. The first gives type=1, subtype=0, count=5 under filters[0], the second 2, 3 and 1
    // under filters[1]. Unknown is sent as 0 and not left out.
    const std::vector<TournamentRequestHolder> two = {
        TournamentRequestHolder(static_cast<TournamentType>(1), TournamentSubType::Unknown, 5),
        TournamentRequestHolder(static_cast<TournamentType>(2), static_cast<TournamentSubType>(3), 1)};
    // Shared by the four player-entries rows, with and without a room or a version.
    const auto entries = ReplyOf<Common::SitAndGoPlayerEntriesModel>("SitAndGoPlayerEntriesModel");
    const auto history = ReplyOf<Game::DefeatedMastersResponse>("DefeatedMastersResponse");
    Run({
        {"GetTournament, the id escaped", f.GetTournament("t/1?a", none), HttpMethod::Get, "tournaments/t%2F1%3Fa",
         Priority::High, false, "", "<none>", ReplyOf<Common::TournamentModel>("TournamentModel"), NoBody()},
        {"GetTournaments with none: an empty map", f.GetTournaments({}, none), HttpMethod::Get, "tournaments",
         Priority::Alone, false, "", "", ReplyOf<Common::TournamentResponseModel>("TournamentResponseModel"), NoBody()},
        {"GetTournaments with two holders: six entries, numbers", f.GetTournaments(two, none), HttpMethod::Get,
         "tournaments", Priority::Alone, false, "",
         "filters[0].type=1&filters[0].subtype=0&filters[0].count=5&filters[1].type=2&filters[1].subtype=3&"
         "filters[1].count=1",
         ReplyOf<Common::TournamentResponseModel>("TournamentResponseModel"), NoBody()},
        {"GetTournamentSeasons", f.GetTournamentSeasons(none), HttpMethod::Get, "tournaments/me/seasons",
         Priority::High, false, "", "<none>",
         ReplyOf<Common::TournamentSeasons::TournamentSeasonsResponse>("TournamentSeasonsResponse"), NoBody()},
        {"SendTournamentInvite", f.SendTournamentInvite(RecordModel::MakeList<int32_t>({31, -2}), "t-9", none),
         HttpMethod::Post, "tournaments/invite", Priority::High, false, "", "<none>", PlainReply(),
         BodyOf<Common::TournamentInviteRequest>("TournamentInviteRequest", "dice.endpointcheck.TournamentInviteRequest",
                                                 R"(UserIds: 31 UserIds: -2 TournamentId: "t-9")")},
        {"GetTournamentHistory", f.GetTournamentHistory(none), HttpMethod::Get, "tournaments/history", Priority::High,
         false, "", "<none>", ReplyOf<Common::TournamentHistoryResponse>("TournamentHistoryResponse"), NoBody()},
        {"GetDMSSeasons", f.GetDMSSeasons(none), HttpMethod::Get, "dms/me/seasons", Priority::High, false, "",
         "<none>", ReplyOf<Game::DmsSeasonsResponse>("DmsSeasonsResponse"), NoBody()},
        {"GetDMSHistory without a date: an empty before", f.GetDMSHistory("s/1", 20, std::nullopt, none),
         HttpMethod::Get, "me/dms/history/s%2F1", Priority::High, false, "", "seasonId=s/1&pageSize=20&before=",
         history, NoBody()},
        {"GetDMSHistory with a date, unconverted",
         f.GetDMSHistory("s1", 20, Common::DateTime(2018, 3, 5, 14, 7, 9, 0, Common::DateTimeKind::Local), none),
         HttpMethod::Get, "me/dms/history/s1", Priority::High, false, "",
         "seasonId=s1&pageSize=20&before=03/05/2018 14:07:09", history, NoBody()},
        {"GetRankedSeasons", f.GetRankedSeasons(none), HttpMethod::Get, "ranked-play/seasons", Priority::High, false,
         "", "<none>",
         ReplyOf<Game::RankedPlayActiveSeasonsResponseModel>("RankedPlayActiveSeasonsResponseModel"), NoBody()},
        {"GetFastPlayTiers", f.GetFastPlayTiers(none), HttpMethod::Get, "sit-and-go", Priority::High, false, "",
         "<none>", ReplyOf<Common::SitAndGoListModel>("SitAndGoListModel"), NoBody()},
        {"GetFastPlayPlayerEntries without a room", f.GetFastPlayPlayerEntries(std::nullopt, none), HttpMethod::Get,
         "sit-and-go/entries", Priority::High, false, "", "<none>", entries, NoBody()},
        {"GetFastPlayPlayerEntries with a room", f.GetFastPlayPlayerEntries("room 7", none), HttpMethod::Get,
         "sit-and-go/rooms/room%207", Priority::High, false, "", "<none>", entries, NoBody()},
        {"GetFastPlayRecentPlayerEntries without a version: no map",
         f.GetFastPlayRecentPlayerEntries(std::nullopt, none), HttpMethod::Get, "sit-and-go/entries/recent",
         Priority::High, false, "", "<none>", entries, NoBody()},
        {"GetFastPlayRecentPlayerEntries", f.GetFastPlayRecentPlayerEntries("4", none), HttpMethod::Get,
         "sit-and-go/entries/recent", Priority::High, false, "", "version=4", entries, NoBody()},
        {"HideStandings", f.HideStandings("r?1", none), HttpMethod::Post, "sit-and-go/rooms/r%3F1/hide",
         Priority::High, false, "", "<none>", PlainReply(), NoBody()},
    });
}

}  // namespace
}  // namespace EndpointTables
