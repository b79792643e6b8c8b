#include "app/terminal/GameCellRowWords.h"

#include <string_view>

#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "games/lobby/GameCellTemplate.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "games/lobby/GameCellViewModel.h"

namespace Zidavo::Client {

namespace {

// The cell's backdrop as its colour part shows it: green for a finished game,
// blue on the player's turn, black while the game waits on the opponent.
std::string BackdropWord(const Engine::GameObject* colourPart) {
    const auto* image = colourPart ? colourPart->GetComponent<Engine::UI::Image>() : nullptr;
    if (!image) return {};
    const Engine::Color colour = image->GetColor();
    if (colour == Engine::Color{0, 1, 0, 1}) return "green";
    if (colour == Engine::Color{0, 0, 1, 1}) return "blue";
    if (colour == Engine::Color{0, 0, 0, 1}) return "black";
    return ShownTintHex(colourPart);
}

// The action button is drawn half-faded while the move is not the player's.
bool ActionButtonFaded(const Engine::GameObject* alphaPart) {
    const auto* image = alphaPart ? alphaPart->GetComponent<Engine::UI::Image>() : nullptr;
    return image && image->GetColor().a < 1.0f;
}

// A wager's art as its cell pictures it: the tier's stroke, tint and
// background, the result's badge, and the challenge logo while an answered
// challenge waits on the player.
std::string WageringArtWords(const GameCellViewModel& cell) {
    const Engine::GameObject& root = cell.GetGameObject();
    std::string art = "wager: stroke " + ShownPictureName(root.Find("GameCellStroke"));
    if (const std::string tint = ShownTintHex(root.Find("WageringTierColor")); !tint.empty()) art += ", tint " + tint;
    art += ", background " + ShownPictureName(root.Find("GameCellBackgroundImage")) + ", result " +
           ShownPictureName(root.Find("WageringResults"));
    if (GameCellList::FlagOf(cell, "IsWageringGameRequested"))
        art += ", challenge logo " + ShownPictureName(root.Find("RequestedGame"));
    return art;
}

}  // namespace

std::string GameCellRowDetails(const GameCellViewModel& cell) {
    const auto shown = [&cell](std::string_view property) { return GameCellList::TextOf(cell, property); };
    const auto flag = [&cell](std::string_view property) { return GameCellList::FlagOf(cell, property); };
    std::string line;
    const auto add = [&line](const std::string& piece) {
        if (!piece.empty()) line += "  |  " + Console::TerminalText(piece);
    };
    const Engine::GameObject& root = cell.GetGameObject();
    if (flag("IsLoading")) add("loading...");
    if (flag("ShowLevel")) {
        // The level badge: its picture, its title in the colour of the level's band.
        const std::string colour = LevelBadgeColourWord(root.Find("BadgeTitleColor"));
        add("level " + shown("Level") + " (" + (colour.empty() ? "" : colour + " ") + "badge " +
            ShownPictureName(root.Find("LevelImage")) + ")");
    }
    // The opponent's picture (the default one until theirs has come) in its frame.
    add("picture " + ShownPictureName(root.Find("OpponentPicture")) + ", frame " +
        ShownPictureName(root.Find("OpponentVanityFrame")));
    // A finished game shows its final score; an event game its score; any other the turns left.
    if (flag("IsGameOver")) add(shown("FinalScore"));
    else if (flag("IsTournamentOrFastPlayOrTreeClimb")) add(shown("Score"));
    else add(shown("TurnsRemaining"));
    if (flag("ShowTimer")) add(shown("LastTurnTime") + " since the last move");
    if (flag("NewChatMessage")) add("new chat message");
    // The action button's word; with a deadline it reads the clock printed already.
    if (const std::string action = shown("PvpActionText"); !action.empty() && action != shown("TimeRemaining"))
        add("[" + action + "]" + (ActionButtonFaded(root.Find("ActionButtonAlpha")) ? " (faded)" : ""));
    if (flag("ShowNudge")) add("[nudge]");
    if (flag("ShowForfeitButton")) add("[forfeit]");
    if (const std::string backdrop = BackdropWord(root.Find("BackdropColor")); !backdrop.empty())
        add(backdrop + " backdrop");
    // An event game's icon and a ranked game's badge; a gift game's own background.
    if (flag("IsTournament")) add("tournament icon " + ShownPictureName(root.Find("TournamentImage")));
    if (flag("IsFastPlay")) {
        // The tier's own name beside its icon, as the cell shows it apart from the event's name.
        const std::string tier = shown("TierName");
        add("fast play icon " + ShownPictureName(root.Find("FastPlayImage")) + (tier.empty() ? "" : ", tier " + tier));
    }
    if (flag("IsTreeClimb")) add("tree climb icon " + ShownPictureName(root.Find("TreeClimbImage")));
    if (flag("IsRanked")) add("rank badge " + ShownPictureName(root.Find("RankedPlayRankBadge")));
    if (flag("IsGiftGame")) add("gift background " + ShownPictureName(root.Find("GameCellBackgroundImage")));
    // A gift game drawn as an ordinary cell: any but a received gift not yet started.
    if (flag("IsGiftGameNormalCell")) add("gift game cell");
    if (flag("IsPVPWagering")) add(WageringArtWords(cell));
    // The look the cell's own flags switch: whose move, a game between two
    // players rather than an event's, an opponent's seat still empty, a tower game.
    if (flag("IsYourTurn")) add("your move");
    if (flag("IsPvP")) add("one-to-one");
    if (!flag("HasOpponent")) add("no opponent yet");
    if (flag("IsDms")) add("tower game");
    return line;
}

}  // namespace Zidavo::Client
