// The game's request factory: tournaments (one, the filtered list, seasons,
// invitations, history), the tower ladder's seasons and defeated masters,
// ranked-play seasons and fast play.
#include "services/api/DiceNetworkRequestFactory.h"
#include "core/common/Exceptions.h"
#include "services/api/RequestBuilding.h"

namespace Zidavo::Client::Modules::Networking {

using namespace RequestBuilding;

// A tournamentId of "t42" takes the place of {0} and asks for "tournaments/t42". The reply is a
// single TournamentModel; GetTournaments answers a response model instead and states its choice
// through query entries.
RequestPtr Factory::GetTournament(const std::string& tournamentId, Reply<Common::TournamentModel> callback) {
    return Routed<Common::TournamentModel>("tournaments/{0}", {tournamentId}, HttpMethod::Get, nullptr,
                                           std::move(callback), Priority::High);
}

// Turns every holder into three query entries that share one index, so n holders give 3n filter
// entries in the order of the list. Holders that are equal are neither merged nor dropped: each
// gets its own index.
RequestPtr Factory::GetTournaments(const std::vector<Common::TournamentRequestHolder>& holders,
                                   Reply<Common::TournamentResponseModel> callback) {
    // The map goes even when empty; enumerations go as their numbers.
    auto query = Query();
    for (std::size_t i = 0; i < holders.size(); ++i) {
        // Two holders give "filters[0].type", "filters[0].subtype" and "filters[0].count",
        // followed by the same three names under "filters[1].". The index has to be in the key:
        // without it the second holder would write to the same three keys as the first.
        const std::string prefix = "filters[" + std::to_string(i) + "].";
        // The cast hands std::to_string a plain int32_t, so a type whose value is 2 is sent as
        // "2". The type's name never enters the query.
        query->Set(prefix + "type", std::to_string(static_cast<int32_t>(holders[i].Type)));
        query->Set(prefix + "subtype", std::to_string(static_cast<int32_t>(holders[i].Subtype)));
        query->Set(prefix + "count", std::to_string(holders[i].Count));
    }
    // The map is moved into the request, so all filters must have been set before this call; query
    // is empty afterwards.
    return CreateNetworkRequest<Common::TournamentResponseModel>("tournaments", HttpMethod::Get, nullptr,
                                                                 std::move(callback), Priority::Alone, nullptr,
                                                                 std::move(query));
}

RequestPtr Factory::GetTournamentSeasons(Reply<Common::TournamentSeasons::TournamentSeasonsResponse> callback) {
    return CreateNetworkRequest<Common::TournamentSeasons::TournamentSeasonsResponse>(
        "tournaments/me/seasons", HttpMethod::Get, nullptr, std::move(callback), Priority::High);
}

// The ids are moved into the request record, while tournamentId is handed on as it came. An
// invitation without a tournament is therefore still built and sent to the same route; no check
// here refuses it.
RequestPtr Factory::SendTournamentInvite(RecordModel::List<int32_t> ids, const std::optional<std::string>& tournamentId,
                                         PlainResponseCallback callback) {
    auto body = std::make_shared<Common::TournamentInviteRequest>(std::move(ids), tournamentId);
    return CreateNetworkRequest("tournaments/invite", HttpMethod::Post, std::move(body), std::move(callback),
                                Priority::High);
}

RequestPtr Factory::GetTournamentHistory(Reply<Common::TournamentHistoryResponse> callback) {
    return CreateNetworkRequest<Common::TournamentHistoryResponse>("tournaments/history", HttpMethod::Get, nullptr,
                                                                   std::move(callback), Priority::High);
}

RequestPtr Factory::GetDMSSeasons(Reply<Game::DmsSeasonsResponse> callback) {
    return CreateNetworkRequest<Game::DmsSeasonsResponse>("dms/me/seasons", HttpMethod::Get, nullptr,
                                                          std::move(callback), Priority::High);
}

// Reads defeated masters of one season. The season is required, the date is optional, and pageSize
// goes to the server as given, with no range check here.
RequestPtr Factory::GetDMSHistory(const std::optional<std::string>& seasonId, int32_t pageSize,
                                  std::optional<Common::DateTime> before,
                                  Reply<Game::DefeatedMastersResponse> callback) {
    // The season is dereferenced twice below, once for the route and once for the "seasonId" query
    // entry, so a missing one has to stop here. With "s7" the route is "me/dms/history/s7" and the
    // query also says seasonId=s7. An empty string counts as present and passes this check.
    if (!seasonId) throw Common::ArgumentNullException("seasonId");
    // The date in the invariant general form, unconverted; the key goes
    // with an empty value without one.
    return Routed<Game::DefeatedMastersResponse>(
        "me/dms/history/{0}", {*seasonId}, HttpMethod::Get, nullptr, std::move(callback), Priority::High,
        Query({{"seasonId", *seasonId},
               {"pageSize", std::to_string(pageSize)},
               {"before", before ? DefaultText(*before) : std::string()}}));
}

RequestPtr Factory::GetRankedSeasons(Reply<Game::RankedPlayActiveSeasonsResponseModel> callback) {
    return CreateNetworkRequest<Game::RankedPlayActiveSeasonsResponseModel>("ranked-play/seasons", HttpMethod::Get,
                                                                            nullptr, std::move(callback),
                                                                            Priority::High);
}

RequestPtr Factory::GetFastPlayTiers(Reply<Common::SitAndGoListModel> callback) {
    return CreateNetworkRequest<Common::SitAndGoListModel>("sit-and-go", HttpMethod::Get, nullptr, std::move(callback),
                                                           Priority::High);
}

// Chooses between two routes that answer with the same model: the player's entries in general, or
// those of one room. Callers can handle both replies alike.
RequestPtr Factory::GetFastPlayPlayerEntries(const std::optional<std::string>& roomId,
                                             Reply<Common::SitAndGoPlayerEntriesModel> callback) {
    // Only a room that is absent takes this branch; an optional that holds an empty string goes on
    // to the room route. The callback is moved in one branch or the other, never in both, because
    // this one returns.
    if (!roomId)
        return CreateNetworkRequest<Common::SitAndGoPlayerEntriesModel>("sit-and-go/entries", HttpMethod::Get, nullptr,
                                                                        std::move(callback), Priority::High);
    return Routed<Common::SitAndGoPlayerEntriesModel>("sit-and-go/rooms/{0}", {*roomId}, HttpMethod::Get, nullptr,
                                                      std::move(callback), Priority::High);
}

// Works like GetFastPlayPlayerEntries without a room, but on the "recent" route and with an
// optional version in the query.
RequestPtr Factory::GetFastPlayRecentPlayerEntries(const std::optional<std::string>& version,
                                                   Reply<Common::SitAndGoPlayerEntriesModel> callback) {
    HeaderMapPtr query;  // none at all without a version
    // The test is for presence, not for content: a version that holds an empty string still
    // creates the map with a "version" key. This differs from GetDMSHistory, whose "before" key is
    // part of the query even when no date was given.
    if (version) query = Query({{"version", *version}});
    return CreateNetworkRequest<Common::SitAndGoPlayerEntriesModel>("sit-and-go/entries/recent", HttpMethod::Get,
                                                                    nullptr, std::move(callback), Priority::High,
                                                                    nullptr, std::move(query));
}

// The room id in the route is the request's whole content, since the POST has no body. The plain
// callback receives no typed reply model.
RequestPtr Factory::HideStandings(const std::string& roomId, PlainResponseCallback callback) {
    return RoutedPlain("sit-and-go/rooms/{0}/hide", {roomId}, HttpMethod::Post, nullptr, std::move(callback),
                       Priority::High);
}

}  // namespace Zidavo::Client::Modules::Networking
