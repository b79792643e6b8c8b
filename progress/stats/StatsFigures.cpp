/*
 * Turns a statistics reply into the bars, averages and texts of the stats pages. The text of
 * recent scores is parsed into numbers, these become bars measured against the best of them, and
 * the average and label are then worked out from the bars alone. The scoring patterns take a
 * second path, from fractions in the reply to percentage bars. Nothing is kept between calls, and
 * a null reply gives no bars.
 */
#include "progress/stats/StatsFigures.h"

#include <charconv>
#include <cctype>
#include <cmath>

#include "content/localization/LocalizationManager.h"
#include "core/text/StringExtensions.h"
#include "progress/stats/StatsExtensions.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client::StatsFigures {

namespace {

using Modules::Localization::LocalizationManager;

std::string FiguresLocalized(const char* key, const char* english, const char* comment) {
    const std::string* text = LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

// Key, English and Comment go to the localization lookup; StatsKey names the fraction in the
// statistics reply.
struct Pattern {
    const char* Key;
    const char* English;
    const char* Comment;
    const char* StatsKey;
};

// The order here is the order of the bars on the page. StatsKey has to match the reply's spelling
// exactly, or the bar reads 0.
constexpr Pattern Patterns[] = {
    {"UpperSectionBonus", "Upper Section Bonus", "Upper section bonus description on stats screen", "UpperBonusesPct"},
    {"ThreeOfAKindSection", "Three of a Kind", "Three of a kind section on stats page", "ThreeOfAKindsPct"},
    {"FourOfAKindSection", "Four of a Kind", "Four of a kind section on stats page", "FourOfAKindsPct"},
    {"FullHouse", "Full House", "Full House score category", "FullHousesPct"},
    {"SmallStraight", "Small Straight", "Small Straight score category", "SmallStraightsPct"},
    {"LargeStraight", "Large Straight", "Large Straight score category", "LargeStraightsPct"},
    {"FiveOfAKindSection", "Five of a Kind", "Five of a kind section on stats page", "VuzezuvsPct"},
};

}  // namespace

int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

std::vector<int32_t> ParseLastGames(std::string_view text, std::size_t limit) {
    std::vector<int32_t> scores;
    std::size_t position = 0;
    // "210, +185,x,99" gives 210 and 185: "x" is no number, and no comma closes "99", so the loop
    // ends before it.
    for (std::size_t comma; (comma = text.find(',', position)) != std::string_view::npos; position = comma + 1) {
        std::string_view piece = text.substr(position, comma - position);
        // A number as the server's own parser reads it: blanks around it and a leading "+" allowed.
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
        // from_chars takes a leading "-" but no "+". In "+-5" the plus is left in place so that
        // the piece fails instead of reading as -5.
        if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
        int32_t score = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), score);
        // Requiring the end to be reached rejects "12a", and the error code rejects numbers too
        // large for 32 bits.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) continue;
        if (scores.size() < limit) scores.push_back(score);
    }
    return scores;
}

int32_t MaxScore(const std::vector<int32_t>& scores) {
    int32_t max = 0;
    for (const int32_t score : scores) max = std::max(max, score);
    return max;
}

std::vector<Bar> LastGamesBars(const Duvevoze::Common::StatsResponse* stats) {
    std::vector<Bar> bars;
    if (!stats) return bars;
    const std::vector<int32_t> scores = ParseLastGames(StatsResponseExtensions::GetString(stats, "LastTenGames"));
    // Taken over the kept scores only, so a better game beyond the limit does not shrink the bars.
    // Scores 200 and 100 both get the maximum 200 and fill 1 and 0.5.
    const int32_t max = MaxScore(scores);
    for (const int32_t score : scores) {
        Bar bar;
        bar.CurrentValue = score;
        bar.MaxValue = max;
        bars.push_back(bar);
    }
    return bars;
}

std::vector<Bar> HandsPlayedBars(const Duvevoze::Common::StatsResponse* stats) {
    std::vector<Bar> bars;
    if (!stats) return bars;
    for (const Pattern& pattern : Patterns) {
        Bar bar;
        bar.BarHeader = FiguresLocalized(pattern.Key, pattern.English, pattern.Comment);
        // The product in single precision, as the fraction arrives.
        const float percent = StatsResponseExtensions::GetFloat(stats, pattern.StatsKey) * 100.0f;
        // A fraction of 0.125 becomes 12.5 and is stored as 12.
        bar.CurrentValue = RoundHalfEven(percent);
        bar.MaxValue = 100;
        bar.IsPercent = true;
        bars.push_back(bar);
    }
    return bars;
}

// Summed as double, so large scores cannot overflow an int. Values 150 and 151 average 150.5 and
// give 150; 151 and 152 give 152.
int32_t AverageScore(const std::vector<Bar>& bars) {
    if (bars.empty()) return 0;
    double sum = 0;
    for (const Bar& bar : bars) sum += bar.CurrentValue;
    return RoundHalfEven(sum / static_cast<double>(bars.size()));
}

// The places differ between the two texts: {0} is the average for a single game but the count for
// several. Without bars the second text is used, with 0 for both.
std::string LastGamesLabel(const std::vector<Bar>& bars) {
    const std::string average = std::to_string(AverageScore(bars));
    if (bars.size() == 1)
        return ::StringExtensions::FillPlaces(
            FiguresLocalized("PlayerStatsLastGameLabel", "Last Game - Avg. Score {0}",
                      "Shown above the bottom segment of the stats page to provice the last game if there is only one"),
            {average});
    return ::StringExtensions::FillPlaces(
        FiguresLocalized("PlayerStatsLastXGamesLabel", "Last {0} Games - Avg. Score {1}",
                  "Shown above the bottom segment of the stats page to provice the last X games and their score "
                  "average"),
        {std::to_string(bars.size()), average});
}

float Ratio(const Bar& bar) {
    // [dc:empty-stats-bar] A bar without a maximum is empty rather than not a number.
    if (bar.MaxValue == 0) return 0.0f;
    // Converted before dividing, since whole-number division would drop the fraction. The result
    // is not clamped: a value above MaxValue gives more than 1.
    return static_cast<float>(bar.CurrentValue) / static_cast<float>(bar.MaxValue);
}

std::string ValueText(const Bar& bar) {
    // Plain values skip the ratio. A percentage goes through it, so 38 of 100 is shown as "38%"
    // and a bar without a maximum as "0%".
    if (!bar.IsPercent) return IntExtensions::GroupedString(bar.CurrentValue);
    // Percent with no decimals, halves away from zero as the number format does.
    const double percent = static_cast<double>(Ratio(bar)) * 100.0;
    return IntExtensions::GroupedString(static_cast<int64_t>(std::round(percent))) + "%";
}

std::string EscapeRichText(std::string_view text) {
    // [dc:stats-rich-text-names] A player's name is shown inside rich text;
    // "<" is written so that it can open no tag.
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            escaped += "&lt;";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace Zidavo::Client::StatsFigures
