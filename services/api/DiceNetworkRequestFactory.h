#pragma once
// DiceNetworkRequestFactory: one operation per endpoint of the game's server.
// Each builds and returns one request through CreateNetworkRequest; the
// caller queues it (NetworkService::QueueNetworkRequest) and gets the reply
// envelope in the callback it passed, once, on the main thread.
//
//   auto& factory = CommonServiceFactory::GetService<DiceNetworkRequestFactory>();
//   NetworkService::QueueNetworkRequest(factory.GetGame(id, [](const ErrorPtr& e, const auto& reply) {...}));
//
// Route values go through FormatRoute (each one escaped as a path segment).
// A missing precondition (no signed-in user for GetGames, a tower without its
// Tower or Status, no image) throws at once and builds no request.
// Main thread only (ToQueryParams reuses one text builder).

// NetworkRequestFactory.h first: see its own note on the include order.
#include "services/net/NetworkRequestFactory.h"
// (keep the line above first)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "engine/Texture2D.h"
#include "engine/UrlEscape.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/LessonRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameEnums.h"
#include "records/game/GameReplies.h"
#include "records/game/MessageRecords.h"
#include "records/game/PlayerDto.h"
#include "records/game/TurnRecords.h"
#include "records/settings/GameVersionDto.h"
#include "records/social/FriendRecords.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/net/UriEscaping.h"

namespace Zidavo::Client::Modules::Networking {

using Duvevoze::Client::Services::ErrorPtr;
using Duvevoze::Client::Services::HeaderMapPtr;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::PlainResponseCallback;
using Duvevoze::Client::Services::ResponseCallback;

class DiceNetworkRequestFactory : public Duvevoze::Client::Services::NetworkRequestFactory {
public:
    using RequestPtr = std::shared_ptr<NetworkRequest>;
    template <class T>
    using Reply = ResponseCallback<T>;
    using GameListResponse = Duvevoze::Zidavo::Common::GameListResponse;
    using GameGetResponse = Duvevoze::Zidavo::Common::GameGetResponse;
    using GameResponse = Duvevoze::Zidavo::Common::GameResponse;
    using MutateGameResponse = Duvevoze::Zidavo::Common::MutateGameResponse;
    using PlayTurnResponse = Duvevoze::Zidavo::Common::PlayTurnResponse;
    using TowersResponse = Duvevoze::Zidavo::Common::TowersResponse;
    using TowerInfoModel = Duvevoze::Zidavo::Common::TowerInfoModel;
    using PlayerDto = Duvevoze::Zidavo::Common::PlayerDto;
    using ClientGameState = Duvevoze::Zidavo::Common::ClientGameState;
    using RollArrays = Duvevoze::Zidavo::Common::PlayTurnRequest::RollArrays;
    using StartContext = Duvevoze::Common::StartContext;
    using PhantomUserType = Duvevoze::Common::PhantomUserType;

    // What the Game form of SubmitTurn reads of the client's game: its id
    // and the device's player.
    struct GameRef {
        std::optional<std::string> GameId;
        std::shared_ptr<PlayerDto> DevicePlayer;
    };

    DiceNetworkRequestFactory() = default;

    // ---- games and turns ----
    RequestPtr GetGames(const std::vector<std::shared_ptr<Duvevoze::Common::GameVersionDto>>& existingGames,
                        Reply<GameListResponse> callback);
    RequestPtr GetGame(const std::string& gameId, Reply<GameGetResponse> callback);
    RequestPtr HideGame(const std::string& gameId, PlainResponseCallback callback);
    RequestPtr CreatePvpBuddyGame(const std::string& opponentUsername, StartContext startContext, bool againstBot,
                                  Reply<GameGetResponse> callback);
    RequestPtr CreatePvpBuddyGame(int32_t opponentId, StartContext startContext, bool againstBot,
                                  Reply<GameGetResponse> callback);
    RequestPtr CreatePhantomGame(const std::string& phantomUserId, PhantomUserType phantomType,
                                 StartContext startContext, Reply<GameGetResponse> callback);
    RequestPtr CreateRandomGame(StartContext startContext, bool againstBot, bool isTutorial,
                                Reply<GameGetResponse> callback);
    RequestPtr CreateTournamentGame(const std::string& tournamentId, const std::string& expectedEntryCommodityKey,
                                    int32_t expectedEntryCost, bool incentivizedVideoOverrideCost,
                                    StartContext startContext, bool againstBot, bool isTutorial,
                                    Reply<GameGetResponse> callback);
    RequestPtr CreateFastPlayGame(int32_t fastPlayTierId, int32_t expectedEntryCost,
                                  const std::string& expectedCommodityKey, StartContext startContext,
                                  Reply<GameGetResponse> callback);
    RequestPtr CreateRankedPlayGame(const std::string& seasonKey, int32_t expectedEntryCost,
                                    const std::string& expectedCommodityKey, StartContext startContext,
                                    Reply<GameGetResponse> callback);
    RequestPtr SubmitTurn(const std::optional<std::string>& gameId, std::shared_ptr<PlayerDto> devicePlayer,
                          bool accepted, bool declined, bool resigned, bool usedBonusRoll, bool disableRollValidation,
                          Reply<GameGetResponse> callback);
    // The state and version sent are the game's device player's; `state`
    // and `stateVersion` are not read.
    RequestPtr SubmitTurn(const GameRef& game, std::shared_ptr<ClientGameState> state, uint64_t stateVersion,
                          bool accepted, bool declined, bool resigned, bool usedBonusRoll, bool disableRollValidation,
                          Reply<GameGetResponse> callback);
    RequestPtr ActivatePvPTripleReplay(const std::string& gameId, int32_t bonusRollsSpent,
                                       Reply<GameGetResponse> callback);

    // ---- towers ----
    RequestPtr GetTowers(Reply<TowersResponse> callback);
    RequestPtr DmsGetGame(const std::string& towerId, Reply<GameResponse> callback);
    RequestPtr DmsRewind(const std::string& towerId, const std::string& gameId, Reply<MutateGameResponse> callback);
    RequestPtr DmsResurrect(const std::string& towerId, bool incentivizedVideoOverrideCost,
                            Reply<MutateGameResponse> callback);
    RequestPtr DmsReset(const TowerInfoModel& tower, bool maintainPosition, Reply<MutateGameResponse> callback);
    RequestPtr DmsPayAhead(const TowerInfoModel& tower, Reply<MutateGameResponse> callback);
    RequestPtr DmsSubmitTurn(const std::string& towerId, const std::string& gameId, int32_t turnNumber,
                             RollArrays rolls, int32_t categoryId, bool disableRollValidation,
                             Reply<PlayTurnResponse> callback);
    RequestPtr DmsAutoPlay(const std::string& towerId, std::optional<bool> win, Reply<PlayTurnResponse> callback);
    RequestPtr ActivateDMSTripleReplay(const std::string& towerId, const std::string& gameId, int32_t bonusRollsSpent,
                                       Reply<MutateGameResponse> callback);

    // ---- messages, block list, profile, heartbeat ----
    RequestPtr GetMessage(const std::string& gameId, const Duvevoze::Zidavo::Common::MessageConversationRequest& request,
                          Reply<Duvevoze::Zidavo::Common::MessageDtosResponse> callback);
    RequestPtr SendMessage(const std::string& gameId,
                           std::shared_ptr<const Duvevoze::Zidavo::Common::MessageCreateRequest> request,
                           Reply<Duvevoze::Zidavo::Common::MessageDto> callback);
    RequestPtr ClearMessages(const std::string& gameId,
                             std::shared_ptr<const Duvevoze::Zidavo::Common::MessagesUpdateRequest> request,
                             PlainResponseCallback callback);
    RequestPtr GetBlockList(int64_t userId, Reply<Duvevoze::Common::BlockListItemsResponse> callback);
    RequestPtr BlockBuddy(int32_t userId, const std::string& buddyName, Reply<Duvevoze::Common::BlockListItem> callback);
    RequestPtr BlockBuddy(int32_t userId, int32_t buddyId, Reply<Duvevoze::Common::BlockListItem> callback);
    RequestPtr UnblockBuddy(int64_t userId, int64_t buddyId, PlainResponseCallback callback);
    RequestPtr NudgeUser(const std::string& gameId, PlainResponseCallback callback);
    RequestPtr UpdateProfilePicture(int64_t userId, const Engine::Texture2D* image, PlainResponseCallback callback);
    RequestPtr LoadProfileSettings(Reply<Duvevoze::Common::UserGetResponse> callback);
    RequestPtr GetFtueLessons(Reply<Duvevoze::Common::FtueLessonsResponse> callback);
    RequestPtr RefreshVariables(PlainResponseCallback callback);
    // No callback: only the reply's "Date" header matters (the server clock).
    RequestPtr HeartbeatTimeSync();

    // The record's own fields (not its bases'), in declaration order, each
    // that holds a value: integers in decimal, a list of texts joined with
    // ",", anything else as its text through the engine's URL escape.
    template <class R>
    HeaderMapPtr ToQueryParams(const R& record);

    // The text of a value that ToQueryParams passes through the URL escape.
    static std::string DefaultText(const Duvevoze::Common::DateTime& value);

private:
    // A request whose route has values: FormatRoute fills them and the
    // template names the request in logs.
    template <class T>
    static RequestPtr Routed(std::string_view routeTemplate, std::vector<std::string> values,
                             Duvevoze::Common::HttpMethod method, Duvevoze::Client::Services::RequestPtr body,
                             Reply<T> callback, Duvevoze::Client::Services::NetworkRequestPriority priority,
                             HeaderMapPtr query = nullptr, bool obfuscated = false);
    static RequestPtr RoutedPlain(std::string_view routeTemplate, std::vector<std::string> values,
                                  Duvevoze::Common::HttpMethod method, Duvevoze::Client::Services::RequestPtr body,
                                  PlainResponseCallback callback,
                                  Duvevoze::Client::Services::NetworkRequestPriority priority);
    static const std::string& TowerIdOf(const TowerInfoModel& tower);
    static const std::optional<std::string>& TowerGameIdOf(const TowerInfoModel& tower);

    template <class V>
    void AddQueryValue(Duvevoze::Client::Services::OrderedStringMap& map, std::string_view name, const V& value);

    std::string _singleThreadedBuilder;
};

// ---- templates ----

template <class T>
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::Routed(
    std::string_view routeTemplate, std::vector<std::string> values, Duvevoze::Common::HttpMethod method,
    Duvevoze::Client::Services::RequestPtr body, Reply<T> callback,
    Duvevoze::Client::Services::NetworkRequestPriority priority, HeaderMapPtr query, bool obfuscated) {
    auto request = CreateNetworkRequest<T>(Duvevoze::Client::Services::FormatRoute(routeTemplate, values), method,
                                           std::move(body), std::move(callback), priority, nullptr, std::move(query),
                                           obfuscated);
    if (!values.empty()) request->RouteTemplate = std::string(routeTemplate);
    return request;
}

template <class V>
void DiceNetworkRequestFactory::AddQueryValue(Duvevoze::Client::Services::OrderedStringMap& map,
                                              std::string_view name, const V& value) {
    using namespace RecordModel;
    if constexpr (IsOptional<V>::value) {
        if (value) AddQueryValue(map, name, *value);
    } else if constexpr (IsPtr<V>::value) {
        if (!value) return;
        using E = typename V::element_type;
        if constexpr (IsListOf<E>::value && std::is_same_v<typename E::value_type, std::string>) {
            _singleThreadedBuilder.clear();
            for (std::size_t i = 0; i < value->size(); ++i) {
                if (i) _singleThreadedBuilder += ',';
                _singleThreadedBuilder += (*value)[i];
            }
            map.Set(std::string(name), _singleThreadedBuilder);
        } else if constexpr (RecordType<E>) {
            map.Set(std::string(name), Engine::EscapeURL(value->GetRecordType().Name));
        } else {
            map.Set(std::string(name), Engine::EscapeURL(std::string(TypeNameOf<E>())));
        }
    } else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>) {
        map.Set(std::string(name), std::to_string(value));
    } else if constexpr (std::is_same_v<V, std::string>) {
        map.Set(std::string(name), Engine::EscapeURL(value));
    } else if constexpr (std::is_same_v<V, bool>) {
        map.Set(std::string(name), Engine::EscapeURL(value ? "True" : "False"));
    } else if constexpr (DiceEnum<V>) {
        map.Set(std::string(name), Engine::EscapeURL(EnumToString(value)));
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::DateTime>) {
        map.Set(std::string(name), Engine::EscapeURL(DefaultText(value)));
    } else if constexpr (std::is_arithmetic_v<V>) {
        map.Set(std::string(name), Engine::EscapeURL(std::to_string(value)));
    } else {
        static_assert(sizeof(V) == 0, "no query text for this field type");
    }
}

template <class R>
HeaderMapPtr DiceNetworkRequestFactory::ToQueryParams(const R& record) {
    auto map = std::make_shared<Duvevoze::Client::Services::OrderedStringMap>();
    // The record's own fields only, in declaration order.
    RecordModel::ForEachInFieldList(RecordModel::OwnFields<R>(), [&](const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (F::IsProperty) {
            if (field.Has(RecordModel::FieldFlags::Computed) || !field.CanGet()) return;
        }
        AddQueryValue(*map, field.Name, field.Get(record));
    });
    return map;
}

}  // namespace Zidavo::Client::Modules::Networking
