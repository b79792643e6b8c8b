#pragma once
// HeadToHeadFigures: the numbers the rivalry stats panel and the head-to-head
// screen read out of one statistics document of two players. Balance values
// lie between 0 and 1 with 0.5 for an even balance and when there is nothing
// to compare. Counts the server sends below 0 count as 0, so no share leaves
// 0..1 and no average or percentage turns negative; wins or close games
// counted above the games played fill the bar, never past it (1, 100%).
// [dc:head-to-head-negative-counts]
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/DateTime.h"
#include "records/competition/RankedPlayRecords.h"

namespace Zidavo::Client::HeadToHead {

using Document = Duvevoze::Zidavo::Common::DicePvPStatisticsDocument;

// The statistics key of the upper-section bonus (the lower categories are
// keyed by their RollCategory names).
inline constexpr std::string_view UpperBonusesKey = "UpperBonuses";

// The translators' note of "RivalsSince", shared by the panel and the screen.
inline constexpr std::string_view RivalsSinceComment =
    "Header in PVP stats view to know since whent the player and opponent are rivals";

enum class Side { Player, Opponent };
enum class Trophy { Bronze, Silver, Gold };

// The document's games played (0 without a document).
int32_t Played(const Document* stats);
// A side's wins (the player's Wins, the opponent's Losses), 0 without a document.
int32_t Wins(const Document* stats, Side side);
// A total divided by the games played as whole numbers; 0 without games.
int32_t Average(const Document* stats, int64_t total);
int32_t AverageScore(const Document* stats, Side side);
// mine / (mine + theirs); 0.5 when the sum is 0.
float Share(int64_t mine, int64_t theirs);
// The side's share of the wins over the games played; 0.5 without a document,
// without games, or with as many wins as losses (ties do not tip it).
float WinShare(const Document* stats, Side side);
// Close games over the games played (0 without the record or games), and as a
// whole percentage rounded down.
float CloseGamesFraction(const Document* stats);
int32_t CloseGamesPercent(const Document* stats);
// "{0:0%}": the fraction as a rounded whole percentage ("26%").
std::string PercentText(float fraction);
// A category's times played over the document's games played for one side;
// 0 without that side's record, its map, the key, or games. The percentage is
// the same rounded down, counted in whole numbers.
float CategoryFraction(const Document* stats, Side side, std::string_view key);
int32_t CategoryPercent(const Document* stats, Side side, std::string_view key);
// The trophy of a streak's length: above 2 gold, exactly 2 silver, else bronze.
Trophy TrophyOf(int32_t streakLength);

// A date as the closest game's line shows it (the English culture); the
// short and general forms are DateTimeExtensions'.
std::string MonthDayTime(const Duvevoze::Common::DateTime& date);      // "December 30, 9:05"

}  // namespace Zidavo::Client::HeadToHead
