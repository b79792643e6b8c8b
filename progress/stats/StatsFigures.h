#pragma once
// The numbers of the stats pages: the bars of the last games and of the
// scoring patterns read from a statistics reply, their labels, and how one
// bar reads (its fill and its text).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/local/LocalRecords.h"
#include "records/progress/StatisticsRecords.h"

namespace Zidavo::Client::StatsFigures {

using Bar = LocalDtos::StatsBarDto;

// The largest number of last games a page shows.
inline constexpr std::size_t LastXGamesCount = 5;

// To the nearest whole number, halves to the even one (0.375 x 100 -> 38).
int32_t RoundHalfEven(double value);

// The scores of a "LastTenGames" text: only pieces a comma closes are read,
// pieces that are not numbers are skipped and do not count, at most `limit`.
std::vector<int32_t> ParseLastGames(std::string_view text, std::size_t limit = LastXGamesCount);
// The largest score, starting from 0.
int32_t MaxScore(const std::vector<int32_t>& scores);

// One bar per last game, each full at the best of them.
std::vector<Bar> LastGamesBars(const Duvevoze::Common::StatsResponse* stats);
// The seven scoring patterns, as percentages (none without stats).
std::vector<Bar> HandsPlayedBars(const Duvevoze::Common::StatsResponse* stats);
// The mean of the bars' values, halves to even; 0 without bars.
int32_t AverageScore(const std::vector<Bar>& bars);
// "Last Game - Avg. Score 157" for one bar, "Last 3 Games - Avg. Score 157" otherwise.
std::string LastGamesLabel(const std::vector<Bar>& bars);

// How full a bar is; 0 when it has no maximum. [dc:empty-stats-bar]
float Ratio(const Bar& bar);
// "75%" for a percentage bar, else the value with group separators ("12,345").
std::string ValueText(const Bar& bar);

// Text safe inside rich text: "<" cannot open a tag. [dc:stats-rich-text-names]
std::string EscapeRichText(std::string_view text);

}  // namespace Zidavo::Client::StatsFigures
