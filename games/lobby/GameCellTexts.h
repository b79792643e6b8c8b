#pragma once
// The game cell's localized texts: the key's text in the player's language,
// else the English default (empty when the key has neither).
#include <optional>
#include <string>
#include <string_view>

namespace Zidavo::Client {

struct CellTexts {
    using Text = std::optional<std::string_view>;
    static std::string Get(std::string_view key, Text defaultEnglish, Text context);
    // The same text unowned, for use at once (a template to fill): it stays
    // valid until the language changes.
    static std::string_view Template(std::string_view key, Text defaultEnglish, Text context);

    static std::string NoTurns() {
        return Get("NoTurns", "No turns have been made",
                   "Detail text in game cells in the main menu, shown in place of the opponent's last move");
    }
    static std::string FindingOpponent() {
        return Get("FindingOpponent", "Currently finding you an opponent", "Detail text in game cells in the main menu");
    }
    static std::string Ended() {
        return Get("GameCellTimeRemainingPast", "Ended",
                   "Shown as the time remaining on main menu game cells when the end time has passed");
    }
    static std::string_view EndsIn() { return Template("CellEndTimerV2", "Ends in: ~", std::nullopt); }
    static std::string YouWon() { return Get("GameOverYouWon", "You won!", std::nullopt); }
    static std::string YouTied() { return Get("GameOverTied", "You tied!", std::nullopt); }
};

}  // namespace Zidavo::Client
