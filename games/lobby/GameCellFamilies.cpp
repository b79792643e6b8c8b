// The game cell's wagering family and its event-mode and gift-game family.
#include <string>

#include "content/images/StaticImages.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "games/lobby/CellWageringArt.h"
#include "games/lobby/GameCellTexts.h"
#include "games/lobby/GameCellViewModel.h"
#include "content/localization/LocalizationManager.h"
#include "records/competition/TournamentRecords.h"
#include "records/competition/WageringRecords.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::TimeSpan;
using Modules::Localization::LocalizationManager;

namespace {

const StaticImages* Images() { return FindCellService<StaticImages>(); }

constexpr std::string_view kWageringContext = "Shown as the game Summary for PVP Wagering in the game cell of the main menu";

// The search is case-sensitive and matches inside words: "Gold" is found in "Golden" but not in
// "gold".
bool Contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

}  // namespace

std::string CellTexts::Get(std::string_view key, Text defaultEnglish, Text context) {
    // Copies the text, so the result can be kept. Template returns a view into text owned
    // elsewhere, which suits a format call that uses it at once.
    return std::string(Template(key, defaultEnglish, context));
}

std::string_view CellTexts::Template(std::string_view key, Text defaultEnglish, Text context) {
    // Without a localized text the default is used, and without a default the result is empty.
    // Callers that pass nullopt as the default therefore show nothing when the key has no text.
    if (const std::string* text = LocalizationManager::GetString(key, defaultEnglish, context)) return *text;
    return defaultEnglish.value_or(std::string_view());
}

// ---- wagering ----

CellSprite GameCellViewModel::GameCellBackgroundImage() const {
    // The gift test comes first, so a gift game never takes the wagering background, even when its
    // own image service is missing.
    if (IsGiftGame()) {
        const auto* images = FindCellService<ICellWeeklyChallengeImages>();
        return images ? images->GiftGameCellBackground() : CellSprite();
    }
    return WageringCellBackground(_wagering.Assets(), Info());
}

CellSprite GameCellViewModel::GameCellStroke() const { return WageringCellStroke(_wagering.Assets(), Info()); }

Engine::Color GameCellViewModel::WageringTierColor() const { return WageringCellColor(_wagering.Assets(), Info()); }

std::string GameCellViewModel::PVPWageringGameSummary() const {
    // The dereferences of Info() and of PvPWageringTier further down rely on this test.
    if (!IsPVPWagering()) return {};
    const GameInfoDto& game = *Info();
    const int32_t me = Me();
    const std::string opponent = game.OpponentDisplayName.value_or("");
    // Both the date and the roll are needed to describe the last move; with either missing the
    // text falls back to "no turns".
    const auto lastRollOrNoTurns = [&] {
        return game.LastMoveDate && game.LastRoll ? LastRollText() : CellTexts::NoTurns();
    };
    std::string line;
    // This first switch words the games still open, and the second one below the finished games. A
    // status that neither of them names gives an empty line.
    switch (game.Status) {
    case GameStatus::Searching: line = game.IsYourTurn ? CellTexts::NoTurns() : lastRollOrNoTurns(); break;
    case GameStatus::Requested:
        // A request has three wordings. On the player's turn with a dated move, opponent "Player7"
        // and tier "Gold" give "Player7 is challenging you to a Gold Match". When it is not the
        // player's turn the line says the opponent is awaited. On the player's turn without a date
        // it says there are no turns.
        if (game.IsYourTurn && game.LastMoveDate)
            line = StringExtensions::LeanFormat(
                CellTexts::Template("PvpWageringOpponentRequesting", "~ is challenging you to a ~ Match", kWageringContext), opponent,
                game.PvPWageringTier->TierName.value_or(""));
        else if (!game.IsYourTurn)
            line = StringExtensions::LeanFormat(
                CellTexts::Template("PvpWageringPlayerRequesting", "Awaiting for ~ to join, or your bet will be returned",
                               kWageringContext),
                opponent);
        else line = CellTexts::NoTurns();
        break;
    case GameStatus::Playing: line = lastRollOrNoTurns(); break;
    default: break;
    }
    if (!game.IsGameOver()) return line;
    const auto theyWon = [&] {
        return StringExtensions::LeanFormat(
            CellTexts::Template("PvpWageringGameOverTheyWon", "~ won, Good luck next match!", kWageringContext), opponent);
    };
    const auto youWon = [] { return CellTexts::Get("PvpWageringGameOverYouWon", "Way to go, you won!", kWageringContext); };
    switch (game.Status) {
    case GameStatus::Rejected:
        // Player2 is read as the one who was challenged. If that is this player the text is one
        // line; otherwise a second line adds that the bet was returned.
        if (game.Player2 && game.Player2->UserId == me) return CellTexts::Get("GameOverYouDeclined", "You declined", kWageringContext);
        return CellTexts::Get("GameOverTheyDeclined", "You were declined", kWageringContext) + "\n" +
               CellTexts::Get("WageringTieBet", "Your bet has been returned.", kWageringContext);
    // Without a winner id this reads as the opponent's win.
    case GameStatus::Won: return game.WinningPlayerId && *game.WinningPlayerId == me ? youWon() : theyWon();
    case GameStatus::Tied:
        return StringExtensions::LeanFormat(
            CellTexts::Template("PvpWageringGameOverTied", "It's a draw Challenge ~ to a Rematch?", kWageringContext), opponent);
    // The id here names the loser, so the texts are swapped against the Won case: if this player
    // resigned, the opponent won.
    case GameStatus::Resigned: return game.ResigningPlayerId && *game.ResigningPlayerId == me ? theyWon() : youWon();
    default: return line;
    }
}

CellSprite GameCellViewModel::WageringResults() const { return WageringResultsSprite(Info()); }

bool GameCellViewModel::IsWageringGameRequested() const {
    // IsYourTurn is not tested, so a dated request counts for the sender as well as for the
    // receiver. It reads false while the cell is loading.
    return IsPVPWagering() && Info()->Status == GameStatus::Requested && Info()->LastMoveDate && !_isLoading;
}

CellSprite GameCellViewModel::RequestedGame() const {
    return _wagering.Assets() ? _wagering.Assets()->HRLogo() : CellSprite();
}

std::string GameCellViewModel::Countdown(TimeSpan remaining) const {
    std::string clock;
    // The clock is a piece of text put in front of the time; without the sprite service the time
    // stands alone.
    if (const auto* sprites = FindCellService<ICellCommoditySprites>()) clock = sprites->GetSprite("TimeClock").value_or("");
    return clock + TimeSpanExtensions::FriendlyText(remaining);
}

std::string GameCellViewModel::PVPWageringTimeRemaining() const {
    if (!IsPVPWagering()) return {};
    const GameInfoDto& game = *Info();
    // One second is taken off so that a full day starts below 24 hours: a limit of 1440 minutes
    // gives 86399 seconds, or 23:59:59. That is also the window used when the game has no limit.
    const TimeSpan window = game.TurnTimeLimitMinutes ? TimeSpan::FromMinutes(*game.TurnTimeLimitMinutes) - TimeSpan::FromSeconds(1)
                                                      : TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59);
    const auto now = Now();
    const bool opponentIsPlayer1 = game.Player1 && game.Player1->UserId == game.OpponentUserId;
    const bool opponentIsPlayer2 = game.Player2 && game.Player2->UserId == game.OpponentUserId;
    switch (game.Status) {
    case GameStatus::Searching:
        if (game.IsYourTurn) return {};
        // Without a last move there is no deadline to count to.
        if (!game.LastMoveDate) return {};
        // With the 23:59:59 window and a last move ten hours ago, 13:59:59 is left.
        return Countdown(*game.LastMoveDate + window - now);
    case GameStatus::Requested: {
        TimeSpan remaining;
        // A request from an opponent who is Player1 counts from the game's creation, not from the
        // last move. Otherwise, on the player's own turn nothing has started to run and the full
        // window stands in; a request waiting on the opponent counts from the last move.
        if (opponentIsPlayer1 && game.LastMoveDate) remaining = game.CreatedDate + window - now;
        else if (game.IsYourTurn) remaining = window;
        else if (game.LastMoveDate) remaining = *game.LastMoveDate + window - now;
        else return {};  // the player sent it and nothing dates it: no deadline
        if (remaining.TotalSeconds() < 0) return CellTexts::Ended();
        // On the player's turn against an opponent who is Player2, the value is only the full
        // window from above, so no countdown is shown.
        if (game.IsYourTurn && opponentIsPlayer2) return {};
        return Countdown(remaining);
    }
    case GameStatus::Playing: {
        const TimeSpan remaining = game.LastMoveDate ? *game.LastMoveDate + window - now : window;
        if (remaining.TotalSeconds() < 0) return CellTexts::Ended();
        if (!game.LastMoveDate) return {};
        return Countdown(remaining);
    }
    default: return {};
    }
}

// ---- event modes and gifts ----

CellSprite GameCellViewModel::TournamentImage() const {
    const StaticImages* images = Images();
    if (!images) return {};
    // Without a summary the game counts as not premium and gets the standard icon.
    const bool premium = Info() && Info()->TournamentType == Duvevoze::Common::TournamentType::Premium;
    return premium ? images->DefaultPremiumTournamentIconSprite() : images->DefaultTournamentIconSprite();
}

std::string GameCellViewModel::TournamentName() const {
    if (_tournamentManager && Info() && Info()->TournamentType)
        if (auto name = _tournamentManager->CurrentTournamentName(*Info()->TournamentType)) return *name;
    return "Tournament";
}

std::string GameCellViewModel::TierName() const {
    if (!_fastPlayManager || !Info()) return {};
    // The room decides before the tier id. A room without a standing gives an empty name and does
    // not fall back to the tier id.
    if (Info()->SitAndGoRoomId) {
        const auto standing = _fastPlayManager->GetModelForRoomId(*Info()->SitAndGoRoomId);
        return standing && standing->TierName ? *standing->TierName : std::string();
    }
    if (Info()->SitAndGoTierId) return _fastPlayManager->TierNameForTierId(*Info()->SitAndGoTierId).value_or("");
    return {};
}

std::string GameCellViewModel::FastPlayName() const {
    return StringExtensions::LeanFormat(CellTexts::Template("FastPlayNameV2", "~ Fast Play", "Shown on game summary cells"), TierName());
}

CellSprite GameCellViewModel::FastPlayImage() const {
    const StaticImages* images = Images();
    if (!images) return {};
    // The icon is chosen from words in the tier's name, so "Gold II" gets the gold icon. The first
    // match wins, and a name with none of the three words gets the general fast play icon.
    const std::string tier = TierName();
    if (Contains(tier, "Bronze")) return images->DefaultFastPlayBronzeIconSprite();
    if (Contains(tier, "Silver")) return images->DefaultFastPlaySilverIconSprite();
    if (Contains(tier, "Gold")) return images->DefaultFastPlayGoldIconSprite();
    return images->DefaultFastPlayIconSprite();
}

GameCellViewModel::Text GameCellViewModel::Rank() const {
    // No standing gives nullopt and not an empty text, so the caller can tell "nothing to show"
    // apart.
    if (!_fastPlayManager || !Info() || !Info()->SitAndGoRoomId) return std::nullopt;
    const auto standing = _fastPlayManager->GetModelForRoomId(*Info()->SitAndGoRoomId);
    if (!standing) return std::nullopt;
    // Rank 3 in a room for 8 players reads "Standing: 3/8".
    const std::string rank = standing->Rank ? std::to_string(*standing->Rank) : std::string();
    return StringExtensions::LeanFormat(CellTexts::Template("StandingV2", "Standing: ~/~", "Shown on game summary cell"), rank,
                                        standing->MaxPlayers);
}

GameCellViewModel::Text GameCellViewModel::RankedPrizeText() const {
    if (!_rankedPlayManager) return std::nullopt;
    const auto reward = _rankedPlayManager->CurrentTierFirstWinReward();
    if (!reward) return std::nullopt;
    // Without the theme entry the prize keeps the text's own colour (white).
    Engine::Color color = Engine::Color::White();
    if (const auto* colors = FindCellService<ICellColorDatabase>())
        color = colors->GetEntry("BVThemeColorLightTextOnLightBackgroundContrast").value_or(color);
    const auto* sprites = FindCellService<ICellCommoditySprites>();
    // The amount and the commodity's sprite are joined into one text before formatting; without
    // the sprite service only the amount is left.
    const std::string prize =
        std::to_string(reward->Quantity) + (sprites ? sprites->GetColoredSprite(reward->CommodityKey, color) : std::string());
    return StringExtensions::LeanFormat(CellTexts::Template("RankedPrize", "Winner gets <b>~</b>", "Prize shown on ranked cell"), prize);
}

CellSprite GameCellViewModel::RankedPlayRankBadge() const {
    // A manager alone is not enough: the rank image is asked for only while a season is active.
    if (!_rankedPlayManager || !_rankedPlayManager->HasActiveSeason()) return {};
    return _rankedPlayManager->ActiveSeasonRankImage();
}

CellSprite GameCellViewModel::TreeClimbImage() const {
    return _treeClimbManager ? _treeClimbManager->GameCellIconImage() : CellSprite();
}

GameCellViewModel::Text GameCellViewModel::TreeClimbName() const {
    if (!_treeClimbManager) return std::nullopt;
    return _treeClimbManager->CurrentTreeName();
}

std::string GameCellViewModel::TreeClimbFinishedText() const {
    if (!Info()) return {};
    switch (Info()->Status) {
    case GameStatus::Won:
        // Each player who is not the winner gets the second-place title, as does everyone when the
        // winner id is missing. Finalizing has no text here, although OpenGame already leads to
        // the consequence screen for it.
        if (Info()->WinningPlayerId && *Info()->WinningPlayerId == Me()) return CellTexts::YouWon();
        return CellTexts::Get("TreeClimbConsequenceResultSecondPlaceTitle", std::nullopt, std::nullopt);
    case GameStatus::Tied: return CellTexts::YouTied();
    default: return {};
    }
}

bool GameCellViewModel::IsRecipientGiftGameNotStarted() const {
    // The recipient is the player who is not Player1. The status must still be Requested, so the
    // answer turns false once the game has moved on. OpenGame uses this to show the gift popup
    // before any download.
    return IsGiftGame() && Info()->Player1 && Info()->Player1->UserId != Me() && Info()->IsYourTurn &&
           Info()->Status == GameStatus::Requested;
}

// Splits the gift games in two: for a gift game exactly one of this and
// IsRecipientGiftGameNotStarted is true, and for other games both are false.
bool GameCellViewModel::IsGiftGameNormalCell() const { return IsGiftGame() && !IsRecipientGiftGameNotStarted(); }

std::string GameCellViewModel::GiftingGameRecipientSubtitle() const {
    // The default text ends in a space because the dice sprite is appended right after it.
    std::string subtitle = CellTexts::Get("RChallengeGiftGameCellRecipientSubtitle", "Sent you ",
                                          "When recipient player receives invitation to play and has not started yet the game");
    if (const auto* sprites = FindCellService<ICellCommoditySprites>()) subtitle += sprites->GetSprite("MisteryDice").value_or("");
    return subtitle;
}

CellSprite GameCellViewModel::GiftingGameRewardImage() const {
    const auto* images = FindCellService<ICellWeeklyChallengeImages>();
    if (!images || !Info() || !Info()->Player2) return {};
    // When Player2 is the opponent, this player is on the sending side and sees the box; otherwise
    // the dice are shown. Without a Player2 the sides cannot be told apart, so there is no image.
    return Info()->Player2->UserId == Info()->OpponentUserId ? images->MegaBoxCircle() : images->MysteryDiceWithShadow();
}

}  // namespace Zidavo::Client
