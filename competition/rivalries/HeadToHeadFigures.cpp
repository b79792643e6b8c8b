/*
 * Turns one statistics document of two players into counts, averages, shares, percentages and
 * texts, and keeps no state between calls. Played and Wins bring the server's counts to 0 or
 * above, and the averages and shares build on them, so a missing document or zero games is settled
 * before a division. The document is borrowed through a raw pointer for the length of a call.
 */
#include "competition/rivalries/HeadToHeadFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Zidavo::Client::HeadToHead {

namespace {

int64_t HeadToHeadCount(int64_t value) { return std::max<int64_t>(0, value); }

const Duvevoze::Zidavo::Common::RollCategoriesDocument* HeadToHeadCategories(const Document* stats, Side side) {
    if (!stats) return nullptr;
    return (side == Side::Player ? stats->RollCategories : stats->OpponentRollCategories).get();
}

int64_t HeadToHeadTimesPlayed(const Document* stats, Side side, std::string_view key) {
    const auto* categories = HeadToHeadCategories(stats, side);
    if (!categories || !categories->Statistics) return 0;
    // The key arrives as a view, and the map is searched with an owned string made from it. A key
    // whose record is null counts like an absent one.
    const auto found = categories->Statistics->find(std::string(key));
    if (found == categories->Statistics->end() || !found->second) return 0;
    return HeadToHeadCount(found->second->TimesPlayed);
}

}  // namespace

int32_t Played(const Document* stats) { return stats ? static_cast<int32_t>(HeadToHeadCount(stats->TotalPlayed)) : 0; }

int32_t Wins(const Document* stats, Side side) {
    if (!stats) return 0;
    return static_cast<int32_t>(HeadToHeadCount(side == Side::Player ? stats->Wins : stats->Losses));
}

int32_t Average(const Document* stats, int64_t total) {
    const int32_t played = Played(stats);
    // The division drops the remainder: 1000 points over 3 games give 333.
    return played > 0 ? static_cast<int32_t>(HeadToHeadCount(total) / played) : 0;
}

int32_t AverageScore(const Document* stats, Side side) {
    if (!stats) return 0;
    return Average(stats, side == Side::Player ? stats->TotalScore : stats->OpponentTotalScore);
}

float Share(int64_t mine, int64_t theirs) {
    mine = HeadToHeadCount(mine);
    theirs = HeadToHeadCount(theirs);
    // Both counts are at least 0 here, so the sum is 0 only when both are. 300 against 100 gives
    // 0.75.
    if (mine + theirs == 0) return 0.5f;
    return static_cast<float>(static_cast<double>(mine) / static_cast<double>(mine + theirs));
}

float WinShare(const Document* stats, Side side) {
    const int32_t played = Played(stats);
    const int32_t wins = Wins(stats, Side::Player), losses = Wins(stats, Side::Opponent);
    // The two sides need not add up to 1: with 10 played, 6 wins and 3 losses the player gets 0.6
    // and the opponent 0.3.
    if (played == 0 || wins == losses) return 0.5f;
    const int32_t mine = side == Side::Player ? wins : losses;
    // More wins than games played is a full bar. [dc:head-to-head-negative-counts]
    return std::min(1.0f, static_cast<float>(mine) / static_cast<float>(played));
}

float CloseGamesFraction(const Document* stats) {
    const int32_t played = Played(stats);
    if (!stats || !stats->CloseGames || played == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(HeadToHeadCount(stats->CloseGames->Count)) / static_cast<float>(played));
}

int32_t CloseGamesPercent(const Document* stats) {
    const int32_t played = Played(stats);
    // The percentage is cut, not rounded: 2 close games of 3 give 200 / 3 = 66, while PercentText
    // would show the fraction as 67%.
    if (!stats || !stats->CloseGames || played == 0) return 0;
    // More close games than games played is 100%. [dc:head-to-head-negative-counts]
    return static_cast<int32_t>(std::min<int64_t>(100, HeadToHeadCount(stats->CloseGames->Count) * 100 / played));
}

std::string PercentText(float fraction) {
    return std::to_string(static_cast<long long>(std::lround(static_cast<double>(fraction) * 100.0))) + "%";
}

float CategoryFraction(const Document* stats, Side side, std::string_view key) {
    const int32_t played = Played(stats);
    if (played == 0) return 0.0f;
    return static_cast<float>(HeadToHeadTimesPlayed(stats, side, key)) / static_cast<float>(played);
}

int32_t CategoryPercent(const Document* stats, Side side, std::string_view key) {
    const int32_t played = Played(stats);
    if (played == 0) return 0;
    return static_cast<int32_t>(HeadToHeadTimesPlayed(stats, side, key) * 100 / played);
}

Trophy TrophyOf(int32_t streakLength) {
    if (streakLength > 2) return Trophy::Gold;
    if (streakLength == 2) return Trophy::Silver;
    return Trophy::Bronze;
}

std::string MonthDayTime(const Duvevoze::Common::DateTime& date) {
    static constexpr std::array<const char*, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                                        "July",    "August",   "September", "October", "November", "December"};
    // Hours 0 and 12 both show as 12, and 21 shows as 9.
    const int hour = date.Hour() % 12 == 0 ? 12 : date.Hour() % 12;
    char text[48];
    // Months count from 1, so the index is one less; a month outside 1 to 12 would read outside
    // the table. The day is padded to two digits, the hour is not.
    std::snprintf(text, sizeof text, "%s %02d, %d:%02d", months[static_cast<std::size_t>(date.Month() - 1)], date.Day(), hour,
                  date.Minute());
    return text;
}

}  // namespace Zidavo::Client::HeadToHead
