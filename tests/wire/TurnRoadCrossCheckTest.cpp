// The turn road's records against libprotobuf's generated code from an
// independent proto2 description (tests/wire/proto/turn_road_check.proto).
// Every record that the generic driver can fill has its row in
// TurnRoadCrossCheckRowsTest.cpp; the records that hold the rolls map (the
// client game state, the turn request, and the player, game and
// roll-in-progress records that nest a state) are filled by hand here, since
// the driver's keys are no roll positions: the field numbers must agree by
// name, libprotobuf must parse the model's bytes and write the very same
// bytes, and its bytes must read back through the model.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include "records/competition/RankedPlayRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameDto.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/TurnRecords.h"
#include "records/local/GameNudgeStatus.h"
#include "records/local/LocalRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/proto/turn_road_check.pb.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using namespace Zidavo::Client::LocalDtos;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::DateTimeKind;
using Duvevoze::Common::Decimal;
using Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
namespace pb = dice::wirecheck;

// Every numbered field of the record is a field of the message with the same
// name and number; every field of the message is one of the record's.
template <class T, class M>
void ExpectSameNumbers() {
    // The helper runs for several record types, so the trace names the one at fault.
    SCOPED_TRACE(RecordModel::TypeNameOf<T>());
    const google::protobuf::Descriptor* d = M::descriptor();
    int numbered = 0;
    RecordModel::ForEachFieldDescriptor<T>([&](const auto& f) {
        // Fields without a positive number are left out of the comparison and of the count, so a
        // record may have members that are not on the wire.
        if (f.Number <= 0) return;
        ++numbered;
        // The lookup matches the exact spelling, so a field in the schema file must be named just
        // like the record's field, including upper and lower case.
        const auto* field = d->FindFieldByName(std::string(f.Name));
        // Inside the lambda a failed ASSERT leaves only the current call. That protects the
        // dereference below, while the remaining fields are still checked.
        ASSERT_NE(field, nullptr) << f.Name << " is missing from " << d->name();
        EXPECT_EQ(field->number(), f.Number) << f.Name;
    });
    // The loop goes from the record to the message only. Equal counts close the other direction:
    // if each numbered field was found and the totals agree, the message has no additional field.
    EXPECT_EQ(d->field_count(), numbered) << d->name() << " has fields the record does not number";
}

// Ours -> libprotobuf -> the same bytes -> ours -> the same bytes.
template <class T, class M>
void ExpectSameBytes(const Ptr<T>& record) {
    SCOPED_TRACE(RecordModel::TypeNameOf<T>());
    // The record is passed as a Ptr<T> inside std::any, so the root writer has to find the type at
    // run time, as it does for any other root object.
    const std::string ours = RootWrite(std::any(record));
    M message;
    // Nothing after this means much if the bytes don't parse, so the check ends the helper.
    ASSERT_TRUE(message.ParseFromString(ours));
    // libprotobuf keeps fields it doesn't know and writes them out again, so the byte comparison
    // alone could pass with a field missing from the schema. The count looks at the outermost
    // message's own fields.
    EXPECT_EQ(message.unknown_fields().field_count(), 0);
    // Equal bytes require equal order too: libprotobuf writes known fields by ascending number, so
    // the model has to do the same. Hex makes a mismatch readable.
    EXPECT_EQ(ToHex(message.SerializeAsString()), ToHex(ours));
    // The last leg feeds libprotobuf's bytes to the model's reader and writes the result again. A
    // field that is written correctly but lost on reading fails only here.
    EXPECT_EQ(ToHex(RootWrite(std::any(RootRead<T>(Raw(message.SerializeAsString()))))), ToHex(ours));
}

// One die of a roll, both fields set; the state below groups such dice into rolls.
Ptr<Roll> RolledDie(int32_t face, bool kept) {
    auto d = Make<Roll>();
    d->Die = face;
    d->Kept = kept;
    return d;
}

// A game state with its fields filled with distinct or awkward values, so a mix-up of two fields
// changes the bytes. Each call builds a new one, so the two players and the request don't share a
// state.
Ptr<ClientGameState> TurnRoadCrossCheckFullState() {
    auto s = Make<ClientGameState>();
    s->TurnCount = 9;
    s->RollDice = MakeArray<bool>({true, false, true, true, false});
    // The eight bytes of the counter all differ, so a lost or repeated byte can't go unnoticed.
    s->Timestamp = WriteTimestampCounter(0x0102030405060708ull);
    s->TurnOver = true;
    // As UTF-8 these seven characters take ten bytes, so a length counted in characters would be
    // wrong.
    s->LastPlayed = "naïve ✓";
    s->CurrentTurn = MakeArray<int>({6, 5, 4, 3, 2});
    s->Move = 2;
    s->GameOver = true;
    // The -1 cells take ten bytes each, the others one, so the board mixes long and short elements
    // in one repeated field.
    s->GameBoard = MakeArray<int>({3, -1, 9, 12, -1, 24, -1, 22, 25, -1, 40, 100, -1});
    s->NeedsToPlay = true;
    // Two rolls of different sizes, two dice and then one. A roll's place in the outer list is its
    // key on the wire, so the order matters.
    s->Rolls = MakeList<List<Ptr<Roll>>>({MakeList<Ptr<Roll>>({RolledDie(1, false), RolledDie(6, true)}),
                                          MakeList<Ptr<Roll>>({RolledDie(2, true)})});
    return s;
}

// A key and a quantity with a fixed category, enough to tell apart the costs and rewards built
// from it.
Ptr<CommodityAndQuantityModel> Amount(const char* key, int32_t quantity) {
    auto a = Make<CommodityAndQuantityModel>();
    a->CommodityKey = key;
    a->CategoryKey = "cat";
    a->Quantity = quantity;
    return a;
}

// Negative points and an empty string as a list element: the empty id must be written with length
// 0, or the list would come back one shorter.
Ptr<LastRollDto> FullLastRoll() {
    auto l = Make<LastRollDto>();
    l->Category = RollCategory::Vuzezuv;
    l->Points = -50;
    l->Varo = MakeArray<int32_t>({6, 6, 6, 6, 6});
    l->ActiveBuffIds = MakeList<std::string>({"b1", ""});
    return l;
}

// Fills a player together with the records nested in it. Only the id differs between calls, so a
// failure with one player and not the other points to the field holding it.
Ptr<PlayerDto> FullPlayer(int32_t id) {
    auto p = Make<PlayerDto>();
    p->UserId = id;
    p->Name = "n";
    p->DisplayName = "D";
    p->Score = 301;
    p->HasHiddenGame = true;
    p->GameBonusRollCount = 3;
    p->State = TurnRoadCrossCheckFullState();
    // The largest unsigned value needs all 64 bits; storing it in a narrower type on the way would
    // change it.
    p->StateVersion = UINT64_MAX;
    p->PictureUrlSmall = "s";
    p->PictureUrlMedium = "m";
    p->PictureUrlLarge = "l";
    p->RolledDice = MakeArray<int32_t>({1, 2, 3});
    p->LastRoll = FullLastRoll();
    p->Level = 40;
    p->PlayerType = Duvevoze::Common::PlayerType::Supernatural;
    p->RankedPlayRank = Make<RankedPlayRankModel>();
    p->RankedPlayRank->Wins = 5;
    p->RankedPlayRank->MasterWinStreak = 2;
    p->DoOverStatus = Make<DoOverStatusModel>();
    p->DoOverStatus->CostCommodityCategoryKey = "c";
    p->DoOverStatus->CostCommodityKey = "BonusRoll";
    p->DoOverStatus->Cost = 2;
    p->DoOverStatus->NumberAvailable = 1;
    p->DoOverStatus->FreeNumberAvailable = 4;
    p->DoOverStatus->NumberRemainingInGame = 3;
    p->DoOverStatus->HasGlobalFreeDoOver = true;
    return p;
}

// The broadest record of the test: it nests both players, and through them the state, last roll,
// rank and do-over records, as well as the ante rewards, the gifts and the wagering tier.
Ptr<GameDto> FullGame() {
    auto g = Make<GameDto>();
    g->GameId = "g";
    // The dates vary in fineness on purpose of coverage: this one has milliseconds, the next falls
    // on midnight, and the last move is five ticks after the epoch.
    g->CreatedDate = DateTime(2024, 2, 29, 13, 14, 15, 16, DateTimeKind::Utc);
    g->GameOverDate = DateTime(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    g->CurrentPlayerId = 2;
    // An explicit zero here and a negative id on the next line; both have to survive next to the
    // ordinary positive one above.
    g->WinningPlayerId = 0;
    g->ResigningPlayerId = -3;
    g->Status = Duvevoze::Common::GameStatus::Finalizing;
    g->LastMove = "m";
    g->LastMoveDate = DateTime(DateTime::UnixEpochTicks + 5);
    g->LastRoll = FullLastRoll();
    g->Player1 = FullPlayer(1);
    g->Player2 = FullPlayer(2);
    g->IsGameAccepted = true;
    g->AcceptedDate = DateTime(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    g->IsRandom = true;
    g->Version = UINT64_MAX;
    // A negative enum value goes out as a sign-extended varint of ten bytes, like a negative
    // int32.
    g->StartContext = static_cast<Duvevoze::Common::StartContext>(-1);
    g->GameMode = Duvevoze::Common::GameMode::TreeClimb;
    g->TournamentId = "t";
    g->TournamentType = Duvevoze::Common::TournamentType::Premium;
    g->Expiration = DateTime(2024, 3, 2, 0, 0, 0, 0, DateTimeKind::Utc);
    g->TournamentEntryCommodityKey = "e";
    // Parse's result is dereferenced directly, so the text must be a valid decimal. The value
    // tests the sign and three fractional digits together.
    g->TournamentPricePaid = *Decimal::Parse("-12.345");
    g->SitAndGoTierId = 0;
    g->SitAndGoRoomId = "r";
    g->PhantomUserType = static_cast<Duvevoze::Common::PhantomUserType>(9);
    g->PhantomUserId = "p";
    g->IsRanked = true;
    g->PlayerCreatedRankedPlayAnteRewards = Make<RankedPlayAnteRewardData>();
    g->PlayerCreatedRankedPlayAnteRewards->AnteCost = Amount("a", 1);
    g->PlayerCreatedRankedPlayAnteRewards->WinRewards = MakeArray<Ptr<CommodityAndQuantityModel>>({Amount("w", 2), Amount("x", 3)});
    g->PlayerCreatedRankedPlayAnteRewards->CompleteGameIncentive = MakeArray<Ptr<CommodityAndQuantityModel>>({Amount("i", 4)});
    // An object with nothing set, next to the filled one above: it must be written as a present
    // message and not dropped like a null pointer.
    g->Player2RankedPlayAnteRewards = Make<RankedPlayAnteRewardData>();
    g->TurnTimeLimitMinutes = 1440;
    g->TimeLimitLastTurnDate = DateTime(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    g->Player1Gift = Make<GiftingGame::GiftRewardDto>();
    g->Player1Gift->CommodityKey = "gift";
    g->Player1Gift->Quantity = 2;
    g->Player1Gift->PrizeBox = Make<PrizeBoxDto>();
    g->Player1Gift->PrizeBox->Id = "box";
    g->Player1Gift->PrizeBox->PrizeBoxTypeId = "type";
    g->Player1Gift->PrizeBox->Date = DateTime(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    g->Player1Gift->PrizeBox->Claimed = true;
    auto content = Make<PrizeBoxContentDto>();
    content->CommodityKey = "c";
    content->Quantity = 7;
    content->Tag = "t";
    content->Tags = MakeList<std::string>({"x", "y"});
    // The second element is left at its defaults. It still has to take its place in the list, so
    // two contents go out and two come back.
    g->Player1Gift->PrizeBox->Contents = MakeList<Ptr<PrizeBoxContentDto>>({content, Make<PrizeBoxContentDto>()});
    g->Player2Gift = Make<GiftingGame::GiftRewardDto>();
    g->PvPWageringTier = Make<PvPWageringTierDto>();
    g->PvPWageringTier->TierKey = "k";
    g->PvPWageringTier->TierName = "Gold";
    g->PvPWageringTier->MinBonusRoll = 10;
    g->PvPWageringTier->TierUnlocked = false;
    g->PvPWageringTier->RequiredXpLevel = 20;
    g->PvPWageringCounterChallengeForGameId = "cc";
    // Set but empty, which differs from a string that was never assigned.
    g->TreeClimbKey = "";
    g->Outcome = Duvevoze::Common::GameOutcome::Expired;
    return g;
}

// These six are compared by number because they have no row in the generic driver. This check
// looks only at descriptors, so it also covers fields the filled records below leave unset.
TEST(TurnRoadCrossCheck, FieldNumbersAgreeByName) {
    ExpectSameNumbers<ClientGameState, pb::ClientGameState>();
    ExpectSameNumbers<TurnCreateRequest, pb::TurnCreateRequest>();
    ExpectSameNumbers<PlayerDto, pb::PlayerDto>();
    ExpectSameNumbers<GameDto, pb::GameDto>();
    ExpectSameNumbers<GameRollData, pb::GameRollData>();
    ExpectSameNumbers<TurnState, pb::TurnState>();
}

// Each record goes through the full round trip of ExpectSameBytes. The client state and the player
// have no call of their own; they are covered inside the request, the game and the roll data.
TEST(TurnRoadCrossCheck, FilledRecordsMatchLibprotobufBytes) {
    auto request = Make<TurnCreateRequest>();
    request->GameId = "g";
    request->UserId = -7;
    request->IsBotMove = true;
    request->State = TurnRoadCrossCheckFullState();
    // The request carries the version as text, while the player holds it as a number. This is the
    // same value, 2^64 - 1, written in decimal.
    request->StateVersion = "18446744073709551615";
    // A second state is built just for its rolls, so the request's own rolls and those within its
    // state are separate objects with equal content.
    request->Rolls = TurnRoadCrossCheckFullState()->Rolls;
    request->Accepted = request->Declined = request->Resigned = request->UsedBonusRoll = true;
    request->AllowNullVersion = request->DisableRollValidation = true;
    request->Player1Skin = "s1";
    request->Player2Skin = "";
    ExpectSameBytes<TurnCreateRequest, pb::TurnCreateRequest>(request);
    ExpectSameBytes<GameDto, pb::GameDto>(FullGame());
    // Some members of this record are set through setters and the device count directly; the -1
    // category again uses the long form for negative values.
    ExpectSameBytes<RollCategoryWithPoints, pb::RollCategoryWithPoints>(Made<RollCategoryWithPoints>([](auto& r) {
        r.SetCategory(static_cast<RollCategory>(-1));
        r.SetPoints(30);
        r.DeviceCount = 2;
        r.SetVaro(MakeArray<int32_t>({1, 2, 3, 4}));
        r.SetActiveBuffIds(MakeList<std::string>({"a", "b"}));
    }));
    ExpectSameBytes<Turn, pb::Turn>(Made<Turn>([](Turn& t) {
        t.UserId = 3;
        t.Timestamp = DateTime(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc);
    }));
    // Mixes true, false, zero and negative values, so explicit zeros such as the entry cost are
    // compared as well as the ordinary ones. StartContext is a plain number here, while the game
    // record uses an enum for it.
    ExpectSameBytes<DiceGameCreateRequest, pb::DiceGameCreateRequest>(Made<DiceGameCreateRequest>([](auto& r) {
        r.IsRandom = true;
        r.UserId = 1;
        r.OpponentName = "o";
        r.OpponentUserId = 2;
        r.FembotLust = false;
        r.IsTutorialGame = true;
        r.StartContext = -1;
        r.TournamentId = "t";
        r.ExpectedEntryCommodityKey = "k";
        r.ExpectedEntryCost = 0;
        r.SitAndGoTierId = 4;
        r.DoNotLoadMessages = true;
        r.RankedContext = "rc";
        r.PhantomUserType = Duvevoze::Common::PhantomUserType::Email;
        r.PhantomUserId = "pid";
        r.GiftCommodityKey = "gift";
        r.TreeClimbKey = "tree";
    }));
    ExpectSameBytes<DiceCreatePvPWageringGameRequest, pb::DiceCreatePvPWageringGameRequest>(
        Made<DiceCreatePvPWageringGameRequest>([](auto& r) {
            r.StartContext = 88;
            r.WageringTierKey = "w";
            r.ExpectedEntryCommodityKey = "k";
            r.ExpectedEntryCost = 25;
            r.OpponentName = "o";
            r.OpponentUserId = 7;
            r.CounterChallengeForGameId = "c";
        }));
    // The arrays differ in length and include 0 and -1 as elements, which must be written like any
    // other element and not skipped as defaults.
    ExpectSameBytes<DoOverState, pb::DoOverState>(Made<DoOverState>([](auto& s) {
        s.GameLimit = 3;
        s.PaidUsedByTurn = MakeArray<int32_t>({1, 0});
        s.FreeUsedByTurn = MakeArray<int32_t>({0});
        s.BonusRollsUsedByTurn = MakeArray<int32_t>({2});
        s.BonusRollsSpentByTurn = MakeArray<int32_t>({-1});
        s.GlobalFreeUsed = 1;
    }));
    // Built from the inside out: threshold, level, tier, season, and finally the reply that holds
    // the season.
    ExpectSameBytes<RankedPlayActiveSeasonsResponseModel, pb::RankedPlayActiveSeasonsResponseModel>(
        Made<RankedPlayActiveSeasonsResponseModel>([](auto& r) {
            auto threshold = Make<RankedPlayThresholdReward>();
            threshold->Threshold = Make<RankThresholdModel>();
            threshold->Threshold->Wins = 10;
            threshold->Rewards = MakeArray<Ptr<CommodityAndQuantityModel>>({Amount("r", 1)});
            auto level = Make<RankedPlayLevelModel>();
            level->ThresholdRewards = threshold;
            auto tier = Make<RankedPlayTierModel>();
            tier->Name = "Bronze";
            tier->AnteCost = Amount("a", 5);
            tier->WinRewards = MakeArray<Ptr<CommodityAndQuantityModel>>({Amount("w", 6)});
            tier->CompleteGameIncentive = MakeArray<Ptr<CommodityAndQuantityModel>>({Amount("c", 1)});
            tier->TierThresholdReward = threshold;
            // The same level is listed twice, and the same threshold is used by the tier and by
            // both entries. The wire format has no references, so the threshold must be written
            // out in full three times.
            tier->Levels = MakeArray<Ptr<RankedPlayLevelModel>>({level, level});
            auto season = Make<RankedPlaySeasonModel>();
            season->Season = Make<RankedPlaySeasonMetadataModel>();
            season->Season->Name = "S1";
            season->Season->SeasonKey = "s1";
            season->Season->StartDate = DateTime(2026, 12, 1, 0, 0, 0, 0, DateTimeKind::Utc);
            season->Season->EndDate = DateTime(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
            season->Season->ForfeitTimeMinutes = 4320;
            season->Season->MaxOpenGames = 0;
            season->Season->TopRankFrameCommodityKey = "f";
            season->Season->BackgroundImageUrl = "u";
            season->Season->BannerSubtitle = "b";
            season->Season->Tiers = MakeArray<Ptr<RankedPlayTierModel>>({tier});
            season->Player = Make<RankedPlaySeasonPlayerModel>();
            season->Player->Rank = Make<RankedPlayRankModel>();
            season->Player->Losses = 1;
            season->Player->Ties = 2;
            season->Player->AverageScore = 210;
            season->Player->HasFreeAnte = true;
            // A negative count of seconds, to run the long varint form through a deeply nested
            // record.
            season->Player->RemainingSecondsBeforeNextFreeAnte = -5;
            season->Player->NumGamesForTotalPoints = 9;
            season->Community = Make<RankedPlaySeasonCommunityStatsModel>();
            season->Community->TotalMatchesPlayed = 100000;
            season->Community->NumMasters = 12;
            r.ActiveSeasons = MakeArray<Ptr<RankedPlaySeasonModel>>({season});
        }));
    // Only some of the fields are set. The rest stay at their defaults, so the model and
    // libprotobuf also have to agree on what is left out.
    ExpectSameBytes<LocalGameData, pb::LocalGameData>(Made<LocalGameData>([](auto& l) {
        l.gameIdString = "-5";
        l.SetPlayer1Gameboard(MakeArray<int32_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1}));
        l.player2LastRoll = FullLastRoll();
        l.isGameOver = true;
        l.player2Score = 180;
        l.wasForfiet = true;
    }));
    // The whole record is replaced by one made with its constructor, so this also checks that each
    // argument ends up in the right field. The three arrays are told apart by content: the first
    // has 6 at the second and fourth places, just where the flags are true.
    ExpectSameBytes<GameRollData, pb::GameRollData>(Made<GameRollData>([](auto& g) {
        g = GameRollData("g", 2, true, FullPlayer(3), MakeArray<int32_t>({0, 6, 0, 6, 0}),
                         MakeArray<int32_t>({1, 6, 2, 6, 3}), MakeArray<bool>({false, true, false, true, false}), 10);
    }));
}

// The other direction: libprotobuf fills the message through its own setters, and the model has to
// read it. Most fields are missing, so the reader can't rely on getting a complete record.
TEST(TurnRoadCrossCheck, LibprotobufBytesReadThroughTheModel) {
    // A turn reply's player as another encoder writes it.
    pb::GameDto game;
    game.set_gameid("from-libprotobuf");
    game.set_version(UINT64_MAX);
    // The schema side takes plain numbers for the enums. The checks below expect 3 to read as
    // Monthly and the player type 1 as Bot.
    game.set_tournamenttype(3);
    auto* player = game.mutable_player2();
    player->set_userid(77);
    player->set_stateversion(0);
    player->set_playertype(1);
    auto* state = player->mutable_state();
    state->set_turncount(4);
    // The explicit length of 8 is needed because the text contains zero bytes; without it the
    // string would end after the first byte. The lowest byte comes first, so the counter reads as
    // 5.
    state->set_timestamp(std::string("\x05\0\0\0\0\0\0\0", 8));
    for (int cell : {3, -1, 9}) state->add_gameboard(cell);
    // A rolls entry is a key with a repeated value: the key is the roll's position, the values are
    // its dice. Key 0 with a single die must become the first roll of the list.
    auto* entry = state->add_rollscontainer();
    entry->set_key(0);
    entry->add_value()->set_die(6);
    const auto read = RootRead<GameDto>(Raw(game.SerializeAsString()));
    EXPECT_EQ(read->GameId, "from-libprotobuf");
    EXPECT_EQ(read->Version, UINT64_MAX);
    EXPECT_EQ(read->TournamentType, Duvevoze::Common::TournamentType::Monthly);
    // The following lines go through Player2, so the test stops here if the player was not read.
    ASSERT_NE(read->Player2, nullptr);
    EXPECT_EQ(read->Player2->UserId, 77);
    EXPECT_EQ(read->Player2->StateVersion, 0u);
    EXPECT_EQ(read->Player2->PlayerType, Duvevoze::Common::PlayerType::Bot);
    EXPECT_EQ(ReadTimestampCounter(read->Player2->State->Timestamp), 5u);
    EXPECT_EQ(*read->Player2->State->GameBoard, (std::vector<int>{3, -1, 9}));
    ASSERT_EQ(read->Player2->State->Rolls->size(), 1u);
    EXPECT_EQ(read->Player2->State->Rolls->at(0)->at(0)->Die, 6);

    // The stored lists are one repeated field 1.
    pb::GameTurnDtos turns;
    // The two elements set different fields, so a reader that merged them into one or mixed up
    // their order would be noticed.
    turns.add_elements()->set_gameid("a");
    turns.add_elements()->add_rolleddiceleft(4);
    const std::string bytes = turns.SerializeAsString();
    // The reader gets the element type at run time, plus a raw pointer and length. The bytes are
    // kept in a named string so that they outlive the call.
    const auto list = Zidavo::Client::Serializers().ReadRootList(typeid(GameTurnDto), bytes.data(), bytes.size());
    ASSERT_EQ(list.size(), 2u);
    // Each entry is a std::any, and any_cast needs the exact type Ptr<GameTurnDto>; any other type
    // throws and fails the test.
    EXPECT_EQ(std::any_cast<Ptr<GameTurnDto>>(list[0])->gameId, "a");
    EXPECT_EQ(*std::any_cast<Ptr<GameTurnDto>>(list[1])->rolledDiceLeft, (std::vector<int32_t>{4}));
}

}  // namespace
}  // namespace WireTest

#endif  // DICE_WIRE_PROTO
