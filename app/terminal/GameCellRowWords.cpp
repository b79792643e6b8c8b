#include "app/terminal/GameCellRowWords.h"

#include <string_view>

#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameCellViewModel.h"

namespace Zidavo::Client {

std::string GameCellRowDetails(const GameCellViewModel& cell) {
    const auto shown = [&cell](std::string_view property) { return GameCellList::TextOf(cell, property); };
    const auto flag = [&cell](std::string_view property) { return GameCellList::FlagOf(cell, property); };
    std::string line;
    const auto add = [&line](const std::string& piece) {
        if (!piece.empty()) line += "  |  " + Console::TerminalText(piece);
    };
    if (flag("ShowLevel")) {
        const std::string colour = LevelBadgeColourWord(cell.GetGameObject().Find("BadgeTitleColor"));
        add("level " + shown("Level") + (colour.empty() ? "" : " (" + colour + " badge)"));
    }
    // The opponent's picture (the default one until theirs has come) in its frame.
    add("picture " + ShownPictureName(cell.GetGameObject().Find("OpponentPicture")) + ", frame " +
        ShownPictureName(cell.GetGameObject().Find("OpponentVanityFrame")));
    // A finished game shows its final score; an event game its score; any other the turns left.
    if (flag("IsGameOver")) add(shown("FinalScore"));
    else if (flag("IsTournamentOrFastPlayOrTreeClimb")) add(shown("Score"));
    else add(shown("TurnsRemaining"));
    if (flag("ShowTimer")) add(shown("LastTurnTime") + " since the last move");
    if (flag("NewChatMessage")) add("new chat message");
    // The action button's word; with a deadline it reads the clock printed already.
    if (const std::string action = shown("PvpActionText"); !action.empty() && action != shown("TimeRemaining"))
        add("[" + action + "]");
    if (flag("ShowNudge")) add("[nudge]");
    if (flag("ShowForfeitButton")) add("[forfeit]");
    return line;
}

}  // namespace Zidavo::Client
