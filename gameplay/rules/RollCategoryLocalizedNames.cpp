/*
 * Builds the display texts of a score category: its name, a large-screen name, a subtitle and the
 * two score-tip lines. One constant table holds a row per category, and each lookup finds its row
 * first, then passes a key, an English default and a note to GetLocalizedString. A category
 * outside the table gives an empty string and asks for no translation. Nothing here changes after
 * construction, so the calls need no order.
 */
#include "gameplay/rules/RollCategoryLocalizedNames.h"

#include <array>
#include <string_view>

#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {
namespace {

struct CategoryTexts {
    std::string_view nameKey;
    std::string_view nameDefault;
    std::string_view nameNote;
    // Differs from nameKey in one row: the five of a kind has the name key "FiveOfAKind" but
    // builds its score-tip keys from "Vuzezuv", so the two fields cannot be merged without
    // changing keys.
    std::string_view enumName;  // the name the score-tip notes use
    std::string_view tipDescriptionDefault;
    // The points are plain text, not read from the rules service: 25, 30, 40 and 50 repeat
    // DefaultRulesService's fixed values and must be changed along with them.
    std::string_view tipScoreDefault;
};

// Indexed by category value.
constexpr std::array<CategoryTexts, 13> Texts{{
    {"Ones", "Ones", "Ones score category", "Ones", "Any number of Ones", "Score: Sum of Ones"},
    {"Twos", "Twos", "Twos score category", "Twos", "Any number of Twos", "Score: Sum of Twos"},
    {"Threes", "Threes", "Threes score category", "Threes", "Any number of Threes", "Score: Sum of Threes"},
    {"Fours", "Fours", "Fours score category", "Fours", "Any number of Fours", "Score: Sum of Fours"},
    {"Fives", "Fives", "Fives score category", "Fives", "Any number of Fives", "Score: Sum of Fives"},
    {"Sixes", "Sixes", "Sixes score category", "Sixes", "Any number of Sixes", "Score: Sum of Sixes"},
    {"ThreeOfAKind", "Three of a Kind", "Three of a Kind score category", "ThreeOfAKind",
     "At least three of the same dice", "Score: Sum of all dice"},
    {"FourOfAKind", "Four of a Kind", "Four of a Kind score category", "FourOfAKind",
     "At least four of the same dice", "Score: Sum of all dice"},
    {"FullHouse", "Full House", "Full House score category", "FullHouse", "A three of a kind and a pair",
     "Score: 25 points"},
    {"SmallStraight", "Small Straight", "Small Straight score category", "SmallStraight", "Four dice in a sequence",
     "Score: 30 points"},
    {"LargeStraight", "Large Straight", "Large Straight score category", "LargeStraight", "Five dice in a sequence",
     "Score: 40 points"},
    {"FiveOfAKind", "Five of a Kind", "Vuzezuv score category", "Vuzezuv", "All five of the same dice",
     "Score: 50 points"},
    {"Chance", "Chance", "Chance score category", "Chance", "Any combination of dice", "Score: Sum of all dice"},
}};

const CategoryTexts* Find(RollCategory cat)
{
    // The cast lets a value outside the enum be range-checked before it indexes the table; 12
    // (Chance) is the last row, 13 gives null.
    const int index = static_cast<int>(cat);
    return (index >= 0 && index < 13) ? &Texts[index] : nullptr;
}

}  // namespace

std::string RollCategoryLocalizedNames::GetLocalizedName(RollCategory cat)
{
    const CategoryTexts* t = Find(cat);
    return t ? GetLocalizedString(t->nameKey, t->nameDefault, t->nameNote) : std::string();
}

std::string RollCategoryLocalizedNames::GetLocalizedLargeScreenName(RollCategory cat)
{
    const CategoryTexts* t = Find(cat);
    if (!t) return {};
    // Only the straights have a separate large-screen key, such as "SmallStraightTournament"; its
    // default is still the ordinary name.
    if (cat == RollCategory::SmallStraight || cat == RollCategory::LargeStraight)
        return GetLocalizedString(std::string(t->nameKey) + "Tournament", t->nameDefault, t->nameNote);
    return GetLocalizedName(cat);
}

std::string RollCategoryLocalizedNames::GetLocalizedSubtitle(RollCategory cat)
{
    const CategoryTexts* t = Find(cat);
    // Values 0 to 5, Ones to Sixes, have no subtitle; ThreeOfAKind, at 6, is the first to get one.
    if (!t || static_cast<int>(cat) < 6) return {};
    return GetLocalizedString(std::string(t->nameKey) + "Subtitle", t->nameDefault, t->nameNote);
}

std::string RollCategoryLocalizedNames::GetLocalizedTooltipDescription(RollCategory cat)
{
    const CategoryTexts* t = Find(cat);
    if (!t) return {};
    // The key ends in enumName, so Chance asks for "ScoreTipsDescriptionChance".
    return GetLocalizedString("ScoreTipsDescription" + std::string(t->enumName), t->tipDescriptionDefault,
                              "Text displayed for the description in the score tips for the " +
                                  std::string(t->enumName) + " category");
}

std::string RollCategoryLocalizedNames::GetLocalizedTooltipScore(RollCategory cat)
{
    const CategoryTexts* t = Find(cat);
    if (!t) return {};
    return GetLocalizedString("ScoresreTipsScore" + std::string(t->enumName), t->tipScoreDefault,
                              "Text displayed for the score value in the score tips for the " +
                                  std::string(t->enumName) + " category");
}

}  // namespace Zidavo::Client
