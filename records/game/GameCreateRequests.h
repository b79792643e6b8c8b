#pragma once
// The bodies that create a new online game, one per kind of game, the older
// combined form, and the development aid that plays a game to its end. An
// optional value a builder does not set travels as absent.

#include <cstdint>

#include "records/envelope/Request.h"
#include "records/game/GameEnums.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

struct DiceCreateGameRequestBase : RecordOf<DiceCreateGameRequestBase, Duvevoze::Common::Request> {
    std::optional<int32_t> StartContext;  // the number of a StartContext member; absent in the gifting game
    bool DoNotLoadMessages = false;       // not set by the client

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(StartContext, 1), DICE_FIELD(DoNotLoadMessages, 2)}; }
};

// "games/random"
struct DiceCreateRandomGameRequest : RecordOf<DiceCreateRandomGameRequest, DiceCreateGameRequestBase> {
    std::optional<bool> FembotLust;      // true only when a bot opponent was asked for
    std::optional<bool> IsTutorialGame;  // true only for the tutorial's game
    Text RankedContext;                  // not set by the client

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(FembotLust, 201), DICE_FIELD(IsTutorialGame, 202), DICE_FIELD(RankedContext, 203)};
    }
};

// "games/phantom": a friend invited through a channel before they have an account.
struct DiceCreatePhantomGameRequest : RecordOf<DiceCreatePhantomGameRequest, DiceCreateGameRequestBase> {
    Duvevoze::Common::PhantomUserType PhantomUserType{};
    Text PhantomUserId;
    Text RankedContext;  // not set by the client

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(PhantomUserType, 201), DICE_FIELD(PhantomUserId, 202), DICE_FIELD(RankedContext, 203)};
    }
};

// "games/tournament"
struct DiceCreateTournamentGameRequest : RecordOf<DiceCreateTournamentGameRequest, DiceCreateGameRequestBase> {
    Text TournamentId;
    Text ExpectedEntryCommodityKey;
    std::optional<int32_t> ExpectedEntryCost;
    bool IncentivizedVideoOverrideCost = false;  // paid by a watched reward video

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TournamentId, 201), DICE_FIELD(ExpectedEntryCommodityKey, 202), DICE_FIELD(ExpectedEntryCost, 203),
            DICE_FIELD(IncentivizedVideoOverrideCost, 204),
        };
    }
};

// "games/sit-and-go"
struct DiceCreateSitAndGoGameRequest : RecordOf<DiceCreateSitAndGoGameRequest, DiceCreateGameRequestBase> {
    int32_t SitAndGoTierId = 0;
    Text ExpectedEntryCommodityKey;
    std::optional<int32_t> ExpectedEntryCost;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(SitAndGoTierId, 201), DICE_FIELD(ExpectedEntryCommodityKey, 202), DICE_FIELD(ExpectedEntryCost, 203),
        };
    }
};

// "games/ranked"
struct DiceCreateRankedGameRequest : RecordOf<DiceCreateRankedGameRequest, DiceCreateGameRequestBase> {
    Text ExpectedEntryCommodityKey;  // the ante shown
    std::optional<int32_t> ExpectedEntryCost;
    Text SeasonKey;
    std::optional<bool> FembotLust;  // not set by the client

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ExpectedEntryCommodityKey, 201), DICE_FIELD(ExpectedEntryCost, 202), DICE_FIELD(SeasonKey, 203),
            DICE_FIELD(FembotLust, 204),
        };
    }
};

// The older combined form; known to the protocol model, never built by the client.
struct DiceGameCreateRequest : RecordOf<DiceGameCreateRequest, Duvevoze::Common::Request> {
    bool IsRandom = false;
    int32_t UserId = 0;
    bool AllowDuplicate = true;
    Text OpponentName;
    std::optional<int32_t> OpponentUserId;
    std::optional<bool> FembotLust;
    std::optional<bool> IsTutorialGame;
    std::optional<int32_t> StartContext;
    Text TournamentId;
    Text ExpectedEntryCommodityKey;
    std::optional<int32_t> ExpectedEntryCost;
    std::optional<int32_t> SitAndGoTierId;
    bool DoNotLoadMessages = false;
    Text RankedContext;
    Duvevoze::Common::PhantomUserType PhantomUserType{};
    Text PhantomUserId;
    Text GiftCommodityKey;
    Text TreeClimbKey;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(IsRandom, 1), DICE_FIELD(UserId, 2), DICE_FIELD(AllowDuplicate, 3),
            DICE_FIELD(OpponentName, 4), DICE_FIELD(OpponentUserId, 5), DICE_FIELD(FembotLust, 6),
            DICE_FIELD(IsTutorialGame, 7), DICE_FIELD(StartContext, 8), DICE_FIELD(TournamentId, 9),
            DICE_FIELD(ExpectedEntryCommodityKey, 10), DICE_FIELD(ExpectedEntryCost, 11),
            DICE_FIELD(SitAndGoTierId, 12), DICE_FIELD(DoNotLoadMessages, 13), DICE_FIELD(RankedContext, 14),
            DICE_FIELD(PhantomUserType, 15), DICE_FIELD(PhantomUserId, 16), DICE_FIELD(GiftCommodityKey, 17),
            DICE_FIELD(TreeClimbKey, 18),
        };
    }
};

// "/games/autoplay": plays a game through to its end (development aid).
struct AutoplayRequest : RecordOf<AutoplayRequest, Duvevoze::Common::Request> {
    Text GameId;
    std::optional<int32_t> MinScore;
    std::optional<int32_t> MaxScore;
    std::optional<int32_t> OpponentMinScore;
    std::optional<int32_t> OpponentMaxScore;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(GameId, 1), DICE_FIELD(MinScore, 2), DICE_FIELD(MaxScore, 3),
            DICE_FIELD(OpponentMinScore, 4), DICE_FIELD(OpponentMaxScore, 5),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
