/*
 * Builds connected record trees from the leaves up: small functions fill one record each, and
 * FullGameReply and GamesListReply assemble them into the two roots. FullRivalry, FullContext and
 * Reward serve both roots, so a value changed in one of them shows up in the fetch reply and in
 * the summaries. The functions keep no state and may be called in any order; what varies between
 * results comes from their arguments. The cross-check tests expect many of these values as
 * literals, so the two have to change together.
 */
#pragma once
// Filled game replies and summaries: every field of the records of the game
// fetch reply and the games list set to a distinct value (negative numbers,
// the largest uint64, UTF-8 text, two-element lists and maps), for the
// cross-check tests and the wire benchmark.

#include <string>

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/GameVersionDto.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/model/Model.h"

namespace WireTest::Samples {

using namespace Duvevoze::Zidavo::Common;
namespace Platform = Duvevoze::Common;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::MakeMap;
using RecordModel::Ptr;

// Only the day differs between samples, which lets two exchanged date fields show up: a summary's
// creation is When(9) and its last move When(10). February 2024 has 29 days, so day has to stay
// within 1 to 29.
inline Platform::DateTime When(int day) { return Platform::DateTime(2024, 2, day, 13, 14, 15, 16, Platform::DateTimeKind::Utc); }

// Only the id depends on the argument, so the two achievements of the full reply differ in nothing
// else.
inline Ptr<Platform::AchievementWithProgress> CompletedAchievement(int id) {
    auto a = Make<Platform::AchievementWithProgress>();
    a->SetId(id);
    a->SetTitle("Größte Würfe");
    a->SetDescription("");
    // Cast from a plain number, to send a negative value through an enumeration field.
    a->SetType(static_cast<Platform::AchievementType>(-1));
    a->SetScope(Platform::AchievementScope::Daily);
    a->SetTrackingMethod(Platform::AchievementTrackingMethod::ServerTracks);
    a->SetIncrementMode(Platform::AchievementIncrementMode::Set);
    a->SetMetric("score");
    a->SetMetricQuantity(300);
    a->SetShowProgress(true);
    a->SetOrder(-4);
    a->SetDailyAchievementDate(When(1));
    // An explicit zero, set through the setter like the other values, so that the field is given
    // and not merely left alone.
    a->SetDailyAchievementSequence(0);
    auto reward = Make<Platform::AchievementReward>();
    reward->SetCommodityKey("Stars");
    reward->SetQuantity(-2);
    reward->SetItemType(Platform::CommodityItemType::Giftable);
    // The second reward stays as constructed, so the list holds a filled element followed by one
    // with its initial values.
    a->AchievementRewards = MakeList<Ptr<Platform::AchievementReward>>({reward, Make<Platform::AchievementReward>()});
    a->SetMetadata("{\"group\":1}");
    a->SetStartDate(When(2));
    // The largest date the type offers; ValidTo below takes the Unix epoch, so both special dates
    // pass through the date encoding.
    a->SetEndDate(Platform::DateTime::MaxValue());
    a->SetTimeStamp(17);
    a->IsShowable = true;
    // The smallest int64, which takes the full ten bytes as a varint.
    a->MetricProgress = INT64_MIN;
    a->Status = Platform::AchievementStatus::ClientMarkedReadyForCompletion;
    a->SetValidTo(Platform::DateTime::UnixEpoch());
    return a;
}

// Category and item type are fixed, while key and quantity tell rewards apart. The wire test has
// its own Reward, which leaves those two fields at their initial values.
inline Ptr<Platform::RewardModel> Reward(const std::string& key, int32_t quantity) {
    auto r = Make<Platform::RewardModel>();
    r->SetCommodityKey(key);
    r->CategoryKey = "cat";
    r->SetQuantity(quantity);
    r->ItemType = Platform::CommodityItemType::Giftable;
    return r;
}

// Appears in the reply itself, inside its rivalry reward and in each summary. Each use calls this
// function again, so changing one rivalry does not touch the others.
inline Ptr<Rivalry::RivalryDto> FullRivalry() {
    auto r = Make<Rivalry::RivalryDto>();
    r->RivalUserId = 123456;
    r->Level = -1;
    auto done = Make<Rivalry::RivalryTrackDto>();
    done->Completed = true;
    // One completed track and one untouched, in this order, so that an element is not lost for
    // having nothing set.
    r->Track = MakeList<Ptr<Rivalry::RivalryTrackDto>>({done, Make<Rivalry::RivalryTrackDto>()});
    auto badge = Make<Rivalry::RivalryBadgeProgressDto>();
    badge->Level = 3;
    badge->Progress = 70;
    badge->Date = When(3);
    // The second badge is a record as constructed, not null: the entry has a key and a value
    // without content of its own.
    r->Badges = MakeMap<std::string, Ptr<Rivalry::RivalryBadgeProgressDto>>(
        {{"blowout", badge}, {"streak", Make<Rivalry::RivalryBadgeProgressDto>()}});
    r->WinStreak = 5;
    r->RivalsSince = When(4);
    return r;
}

inline Ptr<Rivalry::RivalryStatsDto> FullRivalryStats(int wins) {
    auto s = Make<Rivalry::RivalryStatsDto>();
    s->Wins = wins;
    // 2^40 is 1099511627776, beyond 32 bits, so a narrowed field would read back as 0.
    s->Vuzezuvs = int64_t{1} << 40;
    s->AverageScore = 201;
    s->HighestScore = 375;
    // A zero and a negative value: the zero shows whether an entry keeps its key when its value
    // equals the default.
    s->Badges = MakeMap<std::string, int32_t>({{"a", 0}, {"b", -7}});
    return s;
}

// played tells the two documents of one statistics record apart: 22 for the player's own
// categories, 0 for the opponent's.
inline Ptr<RollCategoriesDocument> FullCategories(int64_t played) {
    auto d = Make<RollCategoriesDocument>();
    d->TotalPlayed = played;
    d->CreationDate = When(5);
    auto stat = Make<RollCategoryStat>();
    // 2^35, again too large for 32 bits, next to a negative total in the same record.
    stat->TimesPlayed = int64_t{1} << 35;
    stat->TotalPoints = -3;
    // The second key comes from the constant the statistics code uses, so this sample follows if
    // its text changes.
    d->Statistics = MakeMap<std::string, Ptr<RollCategoryStat>>(
        {{"FullHouse", stat}, {DicePvPStatisticsDocument::UpperBonusStatName, Make<RollCategoryStat>()}});
    return d;
}

inline Ptr<DicePvPStatisticsDocument> FullStatistics() {
    auto d = Make<DicePvPStatisticsDocument>();
    d->RivalsSince = When(6);
    d->Wins = 10;
    d->Losses = 9;
    d->Forfeits = 1;
    d->Ties = 2;
    // Agrees with the counts above: 10 wins, 9 losses, 1 forfeit and 2 ties make 22.
    d->TotalPlayed = 22;
    d->HighScore = 400;
    d->LowScore = 80;
    d->TotalScore = 5000;
    d->WinLossStreak = -3;
    d->OpponentHighScore = 390;
    d->OpponentLowScore = 60;
    d->OpponentTotalScore = 4800;
    d->OpponentForfeits = 0;
    d->HighCombinedScore = 700;
    // Each nested record is created first and then filled through the member; the assignments
    // below dereference it.
    d->CloseGames = Make<Platform::CloseGamesStatDto>();
    d->CloseGames->TotalPlayed = 22;
    d->CloseGames->Count = 4;
    d->ClosestGame = Make<Platform::ClosestGameStatDto>();
    d->ClosestGame->CreationDate = When(7);
    d->ClosestGame->Month = 2;
    d->ClosestGame->Score = 250;
    d->ClosestGame->OpponentScore = 249;
    // CreationDate is left unset here, unlike in the closest game, and the cross-check expects it
    // to be absent.
    d->BiggestBlowout = Make<Platform::BiggestBlowoutStatDto>();
    d->BiggestBlowout->Month = 12;
    d->BiggestBlowout->Score = 390;
    d->BiggestBlowout->OpponentScore = -1;
    d->RollCategories = FullCategories(22);
    d->OpponentRollCategories = FullCategories(0);
    return d;
}

// Values away from the constructor's own (threshold 50, multiplier 1, reward amount 10), so that a
// field lost on the way would fall back to one of those and be noticed.
inline Ptr<Platform::EndGameRewardContext> FullContext() {
    auto c = Make<Platform::EndGameRewardContext>();
    c->Threshold = 75;
    c->WinningBonus = 5;
    c->Multiplier = -2;
    c->CommodityKey = "key";
    // Zero where the constructor gives 10: a writer that left zeros out would make the reader
    // answer 10.
    c->RewardAmount = 0;
    c->EndGameReward = 12;
    c->EndGameRewardEnabled = true;
    c->MinScoreRewardThreshold = 100;
    // A zero that has to arrive as a present field, since this threshold is not written at all
    // when unset.
    c->MaxScoreRewardThreshold = 0;
    return c;
}

// The parts carry different ids, such as "inbox-1", "inbox-3" and "summary", so a part read from
// another one's field does not pass unnoticed.
inline Ptr<EndGameRewardsDto> FullRewards() {
    auto r = Make<EndGameRewardsDto>();
    r->PvPRewards = Make<PvPEndGameRewardDto>();
    r->PvPRewards->RewardInboxId = "inbox-1";
    r->GiftingGameRewards = Make<GiftingGame::GiftingGameEndGameRewardDto>();
    r->GiftingGameRewards->RewardInboxId = "";
    auto rivalry = Make<Rivalry::RivalryEndGameRewardDto>();
    rivalry->RewardInboxId = "inbox-3";
    rivalry->Rivalry = FullRivalry();
    // streak is earned zero times but still has an entry, so its key has to survive.
    rivalry->BadgesEarned = MakeMap<std::string, int32_t>({{"blowout", 1}, {"streak", 0}});
    rivalry->OpponentStats = FullRivalryStats(8);
    r->RivalryRewards = rivalry;
    r->MazeCurrencyRewards = Make<Maze::MazeCurrencyEndGameRewardDto>();
    r->MazeCurrencyRewards->MazeId = "maze";
    r->Summary = Make<EndGameRewardSummaryDto>();
    r->Summary->RewardInboxId = "summary";
    return r;
}

// A full game fetch reply: everything of its own and of the records it
// nests that this mapping numbers; the game record stays empty.
inline Ptr<GameGetResponse> FullGameReply() {
    auto g = Make<GameGetResponse>();
    g->Game = Make<GameDto>();
    auto m1 = Make<MessageDto>();
    m1->MessageId = int64_t{1} << 40;
    m1->FromPlayerId = 7;
    m1->Text = "gg 🎲";
    m1->CreatedDate = When(8);
    m1->ToPlayerId = 8;
    // A system message with no id, sender or date set, beside the fully filled first one.
    auto m2 = Make<MessageDto>();
    m2->IsSystem = true;
    m2->Text = "";
    g->Messages = MakeList<Ptr<MessageDto>>({m1, m2});
    g->GlobalBonusRollCount = 3;
    g->BonusRollCount = -1;
    g->MessageCount = 2;
    // ProjectedScore is optional: assigning 0 makes it present, which is not the same as leaving
    // it alone.
    g->ProjectedScore = 0;
    g->Prompt = "Nice roll";
    g->CompletedAchievements = MakeList<Ptr<Platform::AchievementWithProgress>>({CompletedAchievement(1), CompletedAchievement(2)});
    g->SeasonProgress = 40;
    g->SitAndGoNextEntryCommodityKey = "ticket";
    g->SitAndGoNextEntryCommodityQuantity = 2;
    // event-a has two rewards. event-b has a null list, which is written as an entry with only its
    // key.
    g->CommunityEventsPvPRewards = MakeMap<std::string, RecordModel::List<Ptr<Platform::RewardModel>>>(
        {{"event-a", MakeList<Ptr<Platform::RewardModel>>({Reward("coins", 10), Reward("gems", -1)})},
         {"event-b", nullptr}});
    auto incentive = Make<Platform::IncentiveModel>();
    incentive->CommodityKey = "rolls";
    incentive->CategoryKey = "bonus";
    incentive->Quantity = 3;
    // Incentives is an array where the other collections are lists, hence MakeArray; the second
    // element stays as constructed.
    g->Incentives = RecordModel::MakeArray<Ptr<Platform::IncentiveModel>>({incentive, Make<Platform::IncentiveModel>()});
    g->PvpStatistics = FullStatistics();
    g->EndGameRewardContext = FullContext();
    g->EndGameRewards = FullRewards();
    g->Rivalry = FullRivalry();
    return g;
}

inline Ptr<PlayerInfoDto> FullPlayer(int32_t id) {
    auto p = Make<PlayerInfoDto>();
    p->UserId = id;
    p->Name = "player" + std::to_string(id);
    p->DisplayName = "Spieler Ö";
    // Lies between 180 and 229 for ids from 0 up. Player 1 gives 180 + 1 = 181, and so does player
    // 5001, because 5000 is a multiple of 50.
    p->Score = 180 + id % 50;
    p->PictureUrlSmall = "https://pictures.example/s/" + std::to_string(id);
    p->PictureUrlMedium = "https://pictures.example/m/" + std::to_string(id);
    p->PictureUrlLarge = "";
    p->Skin = "classic";
    p->Level = -3;
    p->TurnCount = 7;
    return p;
}

// One games-list summary with both players, its reward context, a community
// reward and its rivalry.
inline Ptr<GameInfoDto> FullSummary(int index) {
    auto s = Make<GameInfoDto>();
    // Adding to 1000000 keeps the ids at one length for index 0 to 8999999: index 1 gives
    // "game-1000001".
    s->GameId = "game-" + std::to_string(1000000 + index);
    s->CreatedDate = When(9);
    s->OpponentUserId = 5000 + index;
    s->OpponentName = "rival";
    s->OpponentDisplayName = "Rivale";
    s->IsYourTurn = index % 2 == 0;
    s->Player1 = FullPlayer(index);
    // The offset of 5000 matches OpponentUserId above and keeps the two players' ids apart within
    // a summary.
    s->Player2 = FullPlayer(5000 + index);
    s->OpponentPictureUrlSmall = "https://pictures.example/s/rival";
    s->OpponentPictureUrlMedium = "https://pictures.example/m/rival";
    s->StartContext = Platform::StartContext::LobalPlay;
    s->LastMoveDate = When(10);
    s->LastMove = "Scored 25 in Full House";
    s->UsersTurn = 2;
    // Cycles through 0, 1 and 2 as the index grows.
    s->UnreadMessageCount = index % 3;
    // Index 0 gives the largest uint64 and index 1 one less. Such values lie above the int64
    // range, so a signed reading would make them negative.
    s->Version = UINT64_MAX - static_cast<uint64_t>(index);
    // Given as a raw number: this enumeration is carried on the wire without a check that the
    // number is declared, like PhantomUserType and Outcome below.
    s->Status = static_cast<Platform::GameStatus>(42);
    s->SeasonProgress = 1;
    s->WinningPlayerId = 0;
    s->ResigningPlayerId = -1;
    s->GameOverDate = When(11);
    s->TournamentId = "t-9";
    // A declared value is needed here, because writing an undeclared tournament type throws.
    s->TournamentType = Platform::TournamentType::Premium;
    s->Expiration = When(12);
    s->SitAndGoTierId = 4;
    s->SitAndGoRoomId = "room";
    s->PhantomUserType = static_cast<Platform::PhantomUserType>(7);
    s->PhantomUserId = "phantom";
    s->IsRanked = true;
    s->TurnTimeLimitMinutes = 1440;
    s->TimeLimitLastTurnDate = When(13);
    s->EndGameRewardContext = FullContext();
    s->CommunityEventsPvPRewards = MakeMap<std::string, RecordModel::List<Ptr<Platform::RewardModel>>>(
        {{"event", MakeList<Ptr<Platform::RewardModel>>({Reward("coins", index)})}});
    s->TreeClimbKey = "climb";
    s->Outcome = static_cast<Platform::GameOutcome>(-5);
    s->IsRandom = true;
    s->Rivalry = FullRivalry();
    return s;
}

// Puts count summaries with indexes from 0 in the shown list and, whatever the count, one
// untouched summary in the hidden list.
inline Ptr<Platform::Response<GameListResponse>> GamesListReply(int count) {
    auto reply = Make<Platform::Response<GameListResponse>>();
    reply->Trace = "trace";
    reply->Data = Make<GameListResponse>();
    // The list is used without being created here: GameListResponse starts with both of its lists
    // in place.
    for (int i = 0; i < count; ++i) reply->Data->ShowGames->push_back(FullSummary(i));
    reply->Data->HideGames->push_back(Make<GameInfoDto>());
    return reply;
}

}  // namespace WireTest::Samples
