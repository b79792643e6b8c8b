/*
 * Holds the English texts as a compiled-in list of key and text pairs and turns that list into the
 * packed form that other languages use. EnglishStrings exposes the list, and PackEnglishTable runs
 * it through a sorted map and LocalizationContent into a text resource. LocalizationManager later
 * loads English from that resource, not from this list, so packing has to happen before the
 * manager is initialised.
 */
#include "content/localization/EnglishTable.h"

#include <map>

#include "content/localization/LocalizationContent.h"
#include "engine/Resources.h"

namespace Zidavo::Client {

// Every key the client's screens, alerts and board ask for, with its English
// text. A key asked with a default and a context that is missing here still
// shows its default (with one warning), so a key added in code belongs here too.
const std::vector<std::pair<std::string_view, std::string_view>>& EnglishStrings() {
    // Built once, on the first call, and shared by every later one. The views point at string
    // literals, which live as long as the program, so nothing needs to own the text; a view of a
    // temporary string would dangle here. Lookups compare keys exactly, so spellings such as
    // "DeclineMatchErrorMEssage" and "ScoresreTipsScoreOnes" must match the code that asks for
    // them. Markers such as {0}, {1} and ~ are stored as ordinary text and are not filled in here.
    static const std::vector<std::pair<std::string_view, std::string_view>> strings{
    {"AlertDialogActionLabel", "OK"},
    {"CantForfeitYetMessage", "You cannot forfeit until both parties have accepted the game"},
    {"CantForfeitYetTitle", "Oops..."},
    {"ChallengeConfirmDialogMessage", "{0} has challenged you to a game. Do you accept?"},
    {"ChallengeConfirmDialogTitle", "Challenge!"},
    {"ChallengeExpiredMessage", "The game you are trying to play is no longer playable."},
    {"ChallengeExpiredTitle", "This challenge has expired"},
    {"Chance", "Chance"},
    {"ChanceSubtitle", "Chance"},
    {"DaysAgoV2", "~ days ago"},
    {"DaysV2", "~ days"},
    {"DeclineMatchError", "Unable to Decline Game"},
    {"DeclineMatchErrorMEssage", "We ran into an error while declining the game. Please try again in a moment."},
    {"ExitApplicationBody", "Would you like to exit?"},
    {"ExitApplicationTitle", "Exit?"},
    {"ExitNo", "Cancel"},
    {"ExitYes", "Exit"},
    {"FiveOfAKind", "Five of a Kind"},
    {"FiveOfAKindSubtitle", "Five of a Kind"},
    {"Fives", "Fives"},
    {"ForfeitConfirmDialogMessage", "Are you sure you want to forfeit the game?"},
    {"ForfeitConfirmDialogTitle", "Forfeiting"},
    {"FourOfAKind", "Four of a Kind"},
    {"FourOfAKindSubtitle", "Four of a Kind"},
    {"Fours", "Fours"},
    {"FullHouse", "Full House"},
    {"FullHouseSubtitle", "Full House"},
    {"GameExpiredErrorMessage", "The game you are trying to play has expired."},
    {"GameExpiredErrorTitle", "This game has expired."},
    {"HoursAgoV2", "~ hours ago"},
    {"HoursV2", "~ hours"},
    {"InsufficientTripleReplayCommodity", "use a Triple Replay!"},
    {"InventoryRefreshError", "Sorry!"},
    {"InventoryRefreshErrorMessage", "We ran into an error while updating your account. Please try again in a moment."},
    {"JustNow", "just now"},
    {"LargeStraight", "Large Straight"},
    {"LargeStraightSubtitle", "Large Straight"},
    {"LargeStraightTournament", "Large Straight"},
    {"LastRollString", "{0} on {1}"},
    {"MinutesAgoV2", "~ minutes ago"},
    {"MinutesV2", "~ minutes"},
    {"No", "No"},
    {"Ones", "Ones"},
    {"ScoreTipsDescriptionChance", "Any combination of dice"},
    {"ScoreTipsDescriptionFives", "Any number of Fives"},
    {"ScoreTipsDescriptionFourOfAKind", "At least four of the same dice"},
    {"ScoreTipsDescriptionFours", "Any number of Fours"},
    {"ScoreTipsDescriptionFullHouse", "A three of a kind and a pair"},
    {"ScoreTipsDescriptionLargeStraight", "Five dice in a sequence"},
    {"ScoreTipsDescriptionOnes", "Any number of Ones"},
    {"ScoreTipsDescriptionSixes", "Any number of Sixes"},
    {"ScoreTipsDescriptionSmallStraight", "Four dice in a sequence"},
    {"ScoreTipsDescriptionThreeOfAKind", "At least three of the same dice"},
    {"ScoreTipsDescriptionThrees", "Any number of Threes"},
    {"ScoreTipsDescriptionTwos", "Any number of Twos"},
    {"ScoreTipsDescriptionVuzezuv", "All five of the same dice"},
    {"ScoresreTipsScoreChance", "Score: Sum of all dice"},
    {"ScoresreTipsScoreFives", "Score: Sum of Fives"},
    {"ScoresreTipsScoreFourOfAKind", "Score: Sum of all dice"},
    {"ScoresreTipsScoreFours", "Score: Sum of Fours"},
    {"ScoresreTipsScoreFullHouse", "Score: 25 points"},
    {"ScoresreTipsScoreLargeStraight", "Score: 40 points"},
    {"ScoresreTipsScoreOnes", "Score: Sum of Ones"},
    {"ScoresreTipsScoreSixes", "Score: Sum of Sixes"},
    {"ScoresreTipsScoreSmallStraight", "Score: 30 points"},
    {"ScoresreTipsScoreThreeOfAKind", "Score: Sum of all dice"},
    {"ScoresreTipsScoreThrees", "Score: Sum of Threes"},
    {"ScoresreTipsScoreTwos", "Score: Sum of Twos"},
    {"ScoresreTipsScoreVuzezuv", "Score: 50 points"},
    {"SearchingBuddyUsername", "Searching..."},
    {"SecondsAgoV2", "~ seconds ago"},
    {"SecondsV2", "~ seconds"},
    {"Sixes", "Sixes"},
    {"SmallStraight", "Small Straight"},
    {"SmallStraightSubtitle", "Small Straight"},
    {"SmallStraightTournament", "Small Straight"},
    {"Soon", "Soon"},
    {"SubmitTurnError", "Unable to Submit Turn"},
    {"SubmitTurnErrorMessage", "We ran into an error while submitting your turn. Please try again in a moment."},
    {"ThreeOfAKind", "Three of a Kind"},
    {"ThreeOfAKindSubtitle", "Three of a Kind"},
    {"Threes", "Threes"},
    {"TournamentAverageScore", "Average Score"},
    {"TournamentPrizeScore", "Prize Score"},
    {"TripleReplayFailed", "Using Triple Replay failed. Please try again."},
    {"TurnWithNoScore", "Tap on a score combination on the scoreboard before playing your dice"},
    {"Twos", "Twos"},
    {"Yes", "Yes"},
    };
    // Returns a reference to the static list, so callers may keep it or views taken from it.
    return strings;
}

// Writes the table under the path for "en", which LocalizationManager also falls back to when
// another language has no table. If this runs after the manager has loaded its strings, the new
// text stays unseen until the next load.
void PackEnglishTable(Engine::Resources& resources) {
    // The map orders the keys, so the packed output does not depend on the order of the rows
    // above.
    std::map<std::string, LocalizableString> strings;
    // Indexing creates the entry on first use and overwrites it afterwards, so a key listed twice
    // would keep its later text. Context stays empty, which loses nothing because Set copies only
    // LocalizedValue.
    for (const auto& [key, text] : EnglishStrings()) strings[std::string(key)].LocalizedValue = std::string(text);
    LocalizationContent content;
    content.Set(strings);
    // ResourcePath builds the name for both writing and loading, which keeps the two sides in
    // agreement.
    resources.SetText(LocalizationContent::ResourcePath("en"), content.Pack());
}

}  // namespace Zidavo::Client
