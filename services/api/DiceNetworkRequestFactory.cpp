/*
 * Builds the requests for games and turns, towers, messages, the block list, the profile and the
 * heartbeat. A method typically fills a body record or a query map, picks a route and verb, and
 * returns the request; the reply later reaches the callback it was given. Routes with an id in
 * them go through Routed or RoutedPlain, fixed ones straight to CreateNetworkRequest. Argument
 * checks come first and throw, so a refused call creates no request. The signed-in user is read
 * from UserService, and only GetGames needs it here.
 */
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/api/RequestBuilding.h"

#include <cstdio>

#include "core/common/Exceptions.h"
#include "services/accounts/UserService.h"
#include "records/user/AccountRecords.h"
#include "services/net/UriEscaping.h"

namespace Zidavo::Client::Modules::Networking {

namespace Common = Duvevoze::Common;
namespace Game = Duvevoze::Zidavo::Common;
using Common::HttpMethod;
using Duvevoze::Client::Services::FormatRoute;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Client::Services::OrderedStringMap;
using Duvevoze::Client::Services::UserService;
using Priority = NetworkRequestPriority;

using RequestBuilding::Body;
using RequestBuilding::BoolText;

// Builds a request whose reply has no typed model, from a route with numbered places. FormatRoute
// puts the values into the template: "games/{0}/nudge" with "g1" becomes "games/g1/nudge". The
// request then knows both forms, the filled one as its address and the template beside it.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::RoutedPlain(
    std::string_view routeTemplate, std::vector<std::string> values, HttpMethod method,
    Duvevoze::Client::Services::RequestPtr body, PlainResponseCallback callback, NetworkRequestPriority priority,
    HeaderMapPtr query, bool obfuscated) {
    auto request = CreateNetworkRequest(FormatRoute(routeTemplate, values), method, std::move(body),
                                        std::move(callback), priority, nullptr, std::move(query), obfuscated);
    // The template is recorded only if there was something to fill in; with no values,
    // RouteTemplate stays as CreateNetworkRequest left it. The view is copied into a string
    // because the request can outlive the characters the view points to.
    if (!values.empty()) request->RouteTemplate = std::string(routeTemplate);
    return request;
}

// Gives the id of the current user or throws InvalidOperationException. The operation name only
// serves the message: "GetGames" gives "GetGames needs a signed-in user".
int32_t DiceNetworkRequestFactory::SignedInUserId(const char* operation) {
    using Common::CommonServiceFactory;
    // The order of the two tests matters. Instance() creates the service on first use, so
    // ServiceExists is asked first and a mere check does not bring a UserService into being.
    // IsLoggedIn then guarantees that User() below is not null.
    if (!CommonServiceFactory::ServiceExists<UserService>() || !UserService::Instance().IsLoggedIn())
        throw Common::InvalidOperationException(std::string(operation) + " needs a signed-in user");
    return UserService::Instance().User()->Id;
}

// Returns a reference into the tower record, so the result is valid only while that record lives
// and keeps its Tower. Both a missing Tower and a Tower without an id are refused, as the id
// becomes part of the route.
const std::string& DiceNetworkRequestFactory::TowerIdOf(const TowerInfoModel& tower) {
    if (!tower.Tower || !tower.Tower->Id) throw Common::ArgumentException("The tower record has no tower id", "tower");
    return *tower.Tower->Id;
}

// Tells two cases apart: a missing status throws, while a status without a game id is accepted and
// returned as none. DmsReset and DmsPayAhead copy that none into their bodies.
const std::optional<std::string>& DiceNetworkRequestFactory::TowerGameIdOf(const TowerInfoModel& tower) {
    if (!tower.Status) throw Common::ArgumentException("The tower record has no status", "tower");
    return tower.Status->GameId;
}

// Writes month, day and year, then the time on a 24-hour clock. 5 March 2024, 14:07:09 becomes
// "03/05/2024 14:07:09". No time zone is converted and fractions of a second are left out.
std::string DiceNetworkRequestFactory::DefaultText(const Common::DateTime& value) {
    // The general date and time form of the invariant culture.
    char text[32];
    // The usual result has 19 characters plus the terminator, which fits the 32 bytes. snprintf is
    // bounded by the buffer size, so a longer text would be cut off and not written past the end.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", value.Month(), value.Day(), value.Year(),
                  value.Hour(), value.Minute(), value.Second());
    return text;
}

// ---- games and turns ----

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::GetGames(
    const std::vector<std::shared_ptr<Common::GameVersionDto>>& existingGames, Reply<GameListResponse> callback) {
    // Read before the body is built, so a call without a signed-in user throws at once. The id is
    // the one valid now; a later change of user does not alter this request.
    const int32_t userId = SignedInUserId("GetGames");
    auto body = Body<Common::GameListRequest>();
    // The list is created even when there are no known games, so the body then carries an empty
    // list and not a missing one.
    body->ExistingGames = RecordModel::MakeList<std::shared_ptr<Common::GameVersionDto>>();
    // Copies the pointers, not the records: the body shares each GameVersionDto with the caller,
    // and a later change to one is visible through the body too.
    body->ExistingGames->assign(existingGames.begin(), existingGames.end());
    body->UserId = userId;
    return CreateNetworkRequest<GameListResponse>("games", HttpMethod::Post, std::move(body), std::move(callback),
                                                  Priority::Alone);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::GetGame(const std::string& gameId,
                                                                         Reply<GameGetResponse> callback) {
    return Routed<GameGetResponse>("games/{0}", {gameId}, HttpMethod::Get, nullptr, std::move(callback), Priority::High,
                                   nullptr, true);
}

// Uses the same route as GetGame; the DELETE verb alone makes it a removal from the list.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::HideGame(const std::string& gameId,
                                                                          PlainResponseCallback callback) {
    return RoutedPlain("games/{0}", {gameId}, HttpMethod::Delete, nullptr, std::move(callback), Priority::High);
}

// Challenges an opponent by name. The overload below does the same by user id, and each sets only
// its own field of the same body record. The unnamed bool is accepted and ignored in both.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::CreatePvpBuddyGame(const std::string& opponentUsername,
                                                                                    StartContext startContext, bool,
                                                                                    Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreatePvPGameRequest>();
    body->StartContext = static_cast<int32_t>(startContext);
    body->OpponentName = opponentUsername;
    return CreateNetworkRequest<GameGetResponse>("games/pvp", HttpMethod::Post, std::move(body), std::move(callback),
                                                 Priority::High, nullptr, nullptr, true);
}

// The type of the first argument selects the overload: a number ends up in OpponentUserId and a
// string in OpponentName. Both go to "games/pvp".
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::CreatePvpBuddyGame(int32_t opponentId,
                                                                                    StartContext startContext, bool,
                                                                                    Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreatePvPGameRequest>();
    body->StartContext = static_cast<int32_t>(startContext);
    body->OpponentUserId = opponentId;
    return CreateNetworkRequest<GameGetResponse>("games/pvp", HttpMethod::Post, std::move(body), std::move(callback),
                                                 Priority::High, nullptr, nullptr, true);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::CreatePhantomGame(const std::string& phantomUserId,
                                                                                   PhantomUserType phantomType,
                                                                                   StartContext startContext,
                                                                                   Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreatePhantomGameRequest>();
    // The type is stored as the enumeration itself, whereas StartContext is cast to its number
    // first because that field holds an integer.
    body->PhantomUserType = phantomType;
    body->PhantomUserId = phantomUserId;
    body->StartContext = static_cast<int32_t>(startContext);
    return CreateNetworkRequest<GameGetResponse>("games/phantom", HttpMethod::Post, std::move(body), std::move(callback),
                                                 Priority::High, nullptr, nullptr, true);
}

// Both flags are optional in the body. With againstBot and isTutorial false only StartContext is
// set; with both true, FembotLust and IsTutorialGame join it.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::CreateRandomGame(StartContext startContext,
                                                                                  bool againstBot, bool isTutorial,
                                                                                  Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreateRandomGameRequest>();
    body->StartContext = static_cast<int32_t>(startContext);
    if (againstBot) body->FembotLust = true;  // absent, not false, otherwise
    if (isTutorial) body->IsTutorialGame = true;
    return CreateNetworkRequest<GameGetResponse>("games/random", HttpMethod::Post, std::move(body), std::move(callback),
                                                 Priority::High, nullptr, nullptr, true);
}

// The body states what the player was shown as the price: commodity, amount and whether a video
// replaces the cost. The two unnamed bools do not influence the request.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::CreateTournamentGame(
    const std::string& tournamentId, const std::string& expectedEntryCommodityKey, int32_t expectedEntryCost,
    bool incentivizedVideoOverrideCost, StartContext startContext, bool, bool, Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreateTournamentGameRequest>();
    body->StartContext = static_cast<int32_t>(startContext);
    body->TournamentId = tournamentId;
    // A free entry names no commodity.
    if (!expectedEntryCommodityKey.empty()) body->ExpectedEntryCommodityKey = expectedEntryCommodityKey;
    // The cost is always sent, also when no commodity is. An empty key with a cost of 0 gives a
    // body with ExpectedEntryCost 0 and ExpectedEntryCommodityKey unset.
    body->ExpectedEntryCost = expectedEntryCost;
    body->IncentivizedVideoOverrideCost = incentivizedVideoOverrideCost;
    return CreateNetworkRequest<GameGetResponse>("games/tournament", HttpMethod::Post, std::move(body),
                                                 std::move(callback), Priority::High);
}

// Follows CreateTournamentGame, with a numeric tier in place of the tournament id and no video
// flag. The argument order differs too: here the cost stands before the commodity key.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::CreateFastPlayGame(
    int32_t fastPlayTierId, int32_t expectedEntryCost, const std::string& expectedCommodityKey,
    StartContext startContext, Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreateSitAndGoGameRequest>();
    body->StartContext = static_cast<int32_t>(startContext);
    body->SitAndGoTierId = fastPlayTierId;
    // A tier whose next entry names no commodity sends none, not an empty key.
    if (!expectedCommodityKey.empty()) body->ExpectedEntryCommodityKey = expectedCommodityKey;
    body->ExpectedEntryCost = expectedEntryCost;
    return CreateNetworkRequest<GameGetResponse>("games/sit-and-go", HttpMethod::Post, std::move(body),
                                                 std::move(callback), Priority::High);
}

// Takes cost and commodity in the same order as CreateFastPlayGame, but names its season by a text
// key and not by a number.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::CreateRankedPlayGame(
    const std::string& seasonKey, int32_t expectedEntryCost, const std::string& expectedCommodityKey,
    StartContext startContext, Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreateRankedGameRequest>();
    body->StartContext = static_cast<int32_t>(startContext);
    body->SeasonKey = seasonKey;
    // A free ante names no commodity.
    if (!expectedCommodityKey.empty()) body->ExpectedEntryCommodityKey = expectedCommodityKey;
    body->ExpectedEntryCost = expectedEntryCost;
    return CreateNetworkRequest<GameGetResponse>("games/ranked", HttpMethod::Post, std::move(body), std::move(callback),
                                                 Priority::High);
}

// Sends one turn of a game between players. The flags are copied as given, and no combination of
// them is refused here, so the caller decides what the turn means. Without a devicePlayer the body
// goes out with neither State nor StateVersion.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::SubmitTurn(
    const std::optional<std::string>& gameId, std::shared_ptr<PlayerDto> devicePlayer, bool accepted, bool declined,
    bool resigned, bool usedBonusRoll, bool disableRollValidation, Reply<GameGetResponse> callback) {
    auto body = Body<Game::TurnCreateRequest>();
    body->GameId = gameId;
    body->Accepted = accepted;
    body->Declined = declined;
    body->Resigned = resigned;
    body->UsedBonusRoll = usedBonusRoll;
    body->DisableRollValidation = disableRollValidation;
    if (devicePlayer) {
        // The player's state object itself: what it holds when the body is
        // encoded is what goes.
        body->State = devicePlayer->State;
        // The version becomes text at this moment, while the state object above stays shared until
        // the body is encoded. The player's state should therefore not change in between, or the
        // text would belong to the earlier state.
        body->StateVersion = Game::TurnCreateRequest::StateVersionText(devicePlayer->StateVersion);
    }
    return CreateNetworkRequest<GameGetResponse>("games/turn", HttpMethod::Post, std::move(body), std::move(callback),
                                                 Priority::High, nullptr, nullptr, true);
}

// Adapter for callers that hold a GameRef: it takes the game id and the device player from it and
// calls the overload above. The unnamed client state and number are not used, so what is sent
// comes from game.DevicePlayer.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::SubmitTurn(
    const GameRef& game, std::shared_ptr<ClientGameState>, uint64_t, bool accepted, bool declined, bool resigned,
    bool usedBonusRoll, bool disableRollValidation, Reply<GameGetResponse> callback) {
    return SubmitTurn(game.GameId, game.DevicePlayer, accepted, declined, resigned, usedBonusRoll,
                      disableRollValidation, std::move(callback));
}

// The game id is in the route, so the body holds just the number of bonus rolls.
// ActivateDMSTripleReplay has the tower id in its route and must name the game in the body.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::ActivatePvPTripleReplay(
    const std::string& gameId, int32_t bonusRollsSpent, Reply<GameGetResponse> callback) {
    auto body = Body<Game::DoOverRequest>();
    body->BonusRollsSpent = bonusRollsSpent;
    return Routed<GameGetResponse>("games/{0}/do-over", {gameId}, HttpMethod::Post, std::move(body),
                                   std::move(callback), Priority::High);
}

// ---- towers ----

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::GetTowers(Reply<TowersResponse> callback) {
    return CreateNetworkRequest<TowersResponse>("towers", HttpMethod::Get, nullptr, std::move(callback), Priority::Alone);
}

// Reads the player's game in one tower. The tower id alone identifies it; the tower methods that
// change a game mostly name the game id in the body as well.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::DmsGetGame(const std::string& towerId,
                                                                            Reply<GameResponse> callback) {
    return Routed<GameResponse>("me/towers/{0}", {towerId}, HttpMethod::Get, nullptr, std::move(callback),
                                Priority::High);
}

// The tower is addressed by the route and the game by the body. Both are strings, so swapped
// arguments compile and would address the wrong tower.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::DmsRewind(const std::string& towerId,
                                                                           const std::string& gameId,
                                                                           Reply<MutateGameResponse> callback) {
    auto body = Body<Game::RewindGameRequest>();
    body->GameId = gameId;
    return Routed<MutateGameResponse>("me/towers/{0}/rewind", {towerId}, HttpMethod::Post, std::move(body),
                                      std::move(callback), Priority::High);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::DmsResurrect(const std::string& towerId,
                                                                              bool incentivizedVideoOverrideCost,
                                                                              Reply<MutateGameResponse> callback) {
    // The flag travels in the query, as this POST has no body. It is always written, also when
    // false, unlike the optional "win" of DmsAutoPlay.
    auto query = std::make_shared<OrderedStringMap>(
        OrderedStringMap{{"incentivizedVideoOverrideCost", BoolText(incentivizedVideoOverrideCost)}});
    return Routed<MutateGameResponse>("me/towers/{0}/resurrect", {towerId}, HttpMethod::Post, nullptr,
                                      std::move(callback), Priority::Alone, std::move(query));
}

// Takes the whole tower record and draws both ids from it. The record must have a tower id and a
// status, but the status may lack a game id.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::DmsReset(const TowerInfoModel& tower,
                                                                          bool maintainPosition,
                                                                          Reply<MutateGameResponse> callback) {
    // The reference points into the caller's record, which outlives this call. The id is copied
    // into the value list when the route is built, so the request does not depend on the record
    // afterwards.
    const std::string& towerId = TowerIdOf(tower);
    auto body = Body<Game::ResetExpirationRequest>();
    body->MaintainPosition = maintainPosition;
    body->GameId = TowerGameIdOf(tower);
    return Routed<MutateGameResponse>("me/towers/{0}/reset", {towerId}, HttpMethod::Post, std::move(body),
                                      std::move(callback), Priority::High);
}

// Reads the tower record under the same conditions as DmsReset: a missing tower id is reported
// before a missing status.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::DmsPayAhead(const TowerInfoModel& tower,
                                                                             Reply<MutateGameResponse> callback) {
    const std::string& towerId = TowerIdOf(tower);
    auto body = Body<Game::PayAheadRequest>();
    body->GameId = TowerGameIdOf(tower);
    return Routed<MutateGameResponse>("me/towers/{0}/pay-ahead", {towerId}, HttpMethod::Post, std::move(body),
                                      std::move(callback), Priority::High);
}

// Sends one turn of a tower game: its number, the rolls and the chosen category. None of them is
// range-checked here. The rolls are moved into the body, so a caller that passes them with
// std::move no longer has them.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::DmsSubmitTurn(
    const std::string& towerId, const std::string& gameId, int32_t turnNumber, RollArrays rolls, int32_t categoryId,
    bool disableRollValidation, Reply<PlayTurnResponse> callback) {
    auto body = Body<Game::PlayTurnRequest>();
    body->GameId = gameId;
    body->TurnNumber = turnNumber;
    body->Rolls = std::move(rolls);
    body->CategoryId = categoryId;
    body->DisableRollValidation = disableRollValidation;
    return Routed<PlayTurnResponse>("me/towers/{0}/turns", {towerId}, HttpMethod::Post, std::move(body),
                                    std::move(callback), Priority::High, nullptr, true);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::DmsAutoPlay(const std::string& towerId,
                                                                             std::optional<bool> win,
                                                                             Reply<PlayTurnResponse> callback) {
    HeaderMapPtr query;  // none at all without a value
    // Three cases reach the server: no "win" key, win as true, and win as false. The test asks
    // whether the optional holds a value, so a false is sent and not mistaken for none.
    if (win) query = std::make_shared<OrderedStringMap>(OrderedStringMap{{"win", BoolText(*win)}});
    return Routed<PlayTurnResponse>("me/towers/{0}/autoplay", {towerId}, HttpMethod::Post, nullptr,
                                    std::move(callback), Priority::High, std::move(query));
}

// Counterpart of ActivatePvPTripleReplay for towers; the reply is that of the other tower changes
// and not a GameGetResponse.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::ActivateDMSTripleReplay(
    const std::string& towerId, const std::string& gameId, int32_t bonusRollsSpent, Reply<MutateGameResponse> callback) {
    auto body = Body<Game::DoOverMutateGameRequest>();
    body->GameId = gameId;
    body->BonusRollsSpent = bonusRollsSpent;
    return Routed<MutateGameResponse>("me/towers/{0}/do-over", {towerId}, HttpMethod::Post, std::move(body),
                                      std::move(callback), Priority::High);
}

// ---- messages, block list, profile, heartbeat ----

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::GetMessage(
    const std::string& gameId, const Game::MessageConversationRequest& request,
    Reply<Game::MessageDtosResponse> callback) {
    // Starts from the general conversion of the whole request record. Only the "BeforeDate" entry
    // is replaced below, so the others keep the text they got here; a request without that date
    // skips the second conversion.
    auto query = ToQueryParams(request);
    // The page-back date goes in the server's English pattern, unescaped,
    // in the place ToQueryParams gave it.
    if (request.BeforeDate)
        for (const auto& [key, value] : request.ToQueryParameters())
            if (key == "BeforeDate") query->Set(key, value);
    return Routed<Game::MessageDtosResponse>("messages/{0}", {gameId}, HttpMethod::Get, nullptr, std::move(callback),
                                             Priority::Alone, std::move(query));
}

// Shares the "messages/{0}" route with GetMessage and ClearMessages, and the verb tells them
// apart: GET reads, POST adds and PUT updates. The caller's record itself becomes the body,
// without a copy, so it should stay unchanged while the request is pending.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::SendMessage(
    const std::string& gameId, std::shared_ptr<const Game::MessageCreateRequest> request,
    Reply<Game::MessageDto> callback) {
    return Routed<Game::MessageDto>("messages/{0}", {gameId}, HttpMethod::Post, std::move(request), std::move(callback),
                                    Priority::High);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::ClearMessages(
    const std::string& gameId, std::shared_ptr<const Game::MessagesUpdateRequest> request,
    PlainResponseCallback callback) {
    return RoutedPlain("messages/{0}", {gameId}, HttpMethod::Put, std::move(request), std::move(callback),
                       Priority::High);
}

// The unnamed id is ignored: the route begins with "me" and so names no user.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::GetBlockList(
    int64_t, Reply<Common::BlockListItemsResponse> callback) {
    return CreateNetworkRequest<Common::BlockListItemsResponse>("me/blocklist", HttpMethod::Get, nullptr,
                                                                std::move(callback), Priority::High);
}

// Blocks by name and leaves BuddyId unset; the overload below does the reverse. The unnamed first
// argument has no effect in either, so only the second one says who is blocked.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::BlockBuddy(int32_t, const std::string& buddyName,
                                                                            Reply<Common::BlockListItem> callback) {
    auto body = Body<Common::BlockListRequest>();
    body->BuddyName = buddyName;
    return CreateNetworkRequest<Common::BlockListItem>("me/blocklist", HttpMethod::Post, std::move(body),
                                                       std::move(callback), Priority::High);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::BlockBuddy(int32_t, int32_t buddyId,
                                                                            Reply<Common::BlockListItem> callback) {
    auto body = Body<Common::BlockListRequest>();
    body->BuddyId = buddyId;
    return CreateNetworkRequest<Common::BlockListItem>("me/blocklist", HttpMethod::Post, std::move(body),
                                                       std::move(callback), Priority::High);
}

// Only the second number counts: 42 there gives "me/blocklist/42". Both parameters are int64_t, so
// the compiler does not notice when they are swapped.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::UnblockBuddy(int64_t, int64_t buddyId,
                                                                              PlainResponseCallback callback) {
    return RoutedPlain("me/blocklist/{0}", {std::to_string(buddyId)}, HttpMethod::Delete, nullptr, std::move(callback),
                       Priority::High);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::NudgeUser(const std::string& gameId,
                                                                           PlainResponseCallback callback) {
    return RoutedPlain("games/{0}/nudge", {gameId}, HttpMethod::Post, nullptr, std::move(callback), Priority::High);
}

// Sends the picture as JPEG bytes inside the body record. The image is encoded during the call and
// its pointer is not kept, so the caller may release it afterwards. The unnamed id is ignored.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::UpdateProfilePicture(int64_t,
                                                                                      const Engine::Texture2D* image,
                                                                                      PlainResponseCallback callback) {
    if (!image) throw Common::ArgumentNullException("image");
    auto body = Body<Common::ImageUpload>();
    auto jpeg = image->EncodeToJPG(75);
    // Creates the byte array first, since assign below needs an object to fill. It then replaces
    // the empty content with a copy of the encoded bytes.
    body->ImageStream = RecordModel::MakeArray<std::uint8_t>({});
    body->ImageStream->assign(jpeg.begin(), jpeg.end());
    return CreateNetworkRequest("me/picture", HttpMethod::Put, std::move(body), std::move(callback), Priority::High);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::LoadProfileSettings(
    Reply<Common::UserGetResponse> callback) {
    return CreateNetworkRequest<Common::UserGetResponse>("me/profile", HttpMethod::Get, nullptr, std::move(callback),
                                                         Priority::High);
}

DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::GetFtueLessons(
    Reply<Common::FtueLessonsResponse> callback) {
    return CreateNetworkRequest<Common::FtueLessonsResponse>("ftue-lessons", HttpMethod::Get, nullptr,
                                                           std::move(callback), Priority::High);
}

// A POST with neither body nor query: the call itself is the message, and the callback learns only
// how it ended.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::RefreshVariables(PlainResponseCallback callback) {
    return CreateNetworkRequest("me/lean-plum-attributes", HttpMethod::Post, nullptr, std::move(callback),
                                Priority::High);
}

// Passes an empty callback and takes none from the caller, so no handler supplied here sees the
// reply or a failure. Code that calls an empty std::function without testing it would throw
// std::bad_function_call.
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::HeartbeatTimeSync() {
    return CreateNetworkRequest("heartbeat/object", HttpMethod::Get, nullptr, PlainResponseCallback{}, Priority::High);
}

}  // namespace Zidavo::Client::Modules::Networking
