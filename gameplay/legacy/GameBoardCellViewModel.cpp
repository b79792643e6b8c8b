/*
 * Presents one scoring box of the board for both players and lets the device player pick it.
 * Scores are read from the game's player states on demand, while a picked but unsubmitted score is
 * held in the cell and takes precedence over the stored one. A tap goes through the parent board,
 * which works out the score; clearing drops the pick and shows the stored values again. Reading a
 * score can also switch on that player's bonus flag, so the flags are raised after the scores they
 * depend on.
 */
#include "gameplay/legacy/GameBoardCellViewModel.h"

#include <cctype>

#include "gameplay/game/GamePorts.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "ui/framework/bindings/scroll/ScrollToMe.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

// The score getters take a non-const cell because reading them may set a bonus flag and raise its
// change.
void GameBoardCellViewModel::Describe(Engine::ClassBuilder<GameBoardCellViewModel>& c)
{
    c.Property("RollCategory", [](const GameBoardCellViewModel& v) { return static_cast<int>(v._rollCategory); })
        .Property("Game", &GameBoardCellViewModel::GetGame, &GameBoardCellViewModel::SetGame)
        .Property("CellIcon", &GameBoardCellViewModel::CellIcon)
        .Property("HasIcon", &GameBoardCellViewModel::HasIcon)
        .Property("CellTitle", &GameBoardCellViewModel::CellTitle)
        .Property("CellSubtitle", [](const GameBoardCellViewModel& v) { return v.CellSubtitle(); })
        .Property("HasSubtitle", &GameBoardCellViewModel::HasSubtitle)
        .Property("ShowVuzezuvLogo", &GameBoardCellViewModel::ShowVuzezuvLogo)
        .Property("ScoreTargetTransform", &GameBoardCellViewModel::ScoreTargetTransform)
        .Property("HasPendingScore", &GameBoardCellViewModel::HasPendingScore)
        .Property("IsPendingScoreLocked", &GameBoardCellViewModel::IsPendingScoreLocked)
        .Property("IsScoreLocked", &GameBoardCellViewModel::IsScoreLocked)
        .Property("DevicePlayerScore", [](GameBoardCellViewModel& v) { return v.DevicePlayerScore(); })
        .Property("HasVuzezuvBonus", &GameBoardCellViewModel::HasVuzezuvBonus)
        .Property("OpponentPlayerScore", [](GameBoardCellViewModel& v) { return v.OpponentPlayerScore(); })
        .Property("OppHasVuzezuvBonus", &GameBoardCellViewModel::OppHasVuzezuvBonus)
        .Property("OpponentPlayerScoreText", [](GameBoardCellViewModel& v) { return v.OpponentPlayerScoreText(); })
        .Property("GameboardIsPlayerTurn", [](GameBoardCellViewModel& v) { return v.GameboardIsPlayerTurn(); })
        .Property("IsOpponentLastRoll", &GameBoardCellViewModel::IsOpponentLastRoll)
        .Method("PlayDice", [](GameBoardCellViewModel& v) { v.PlayDice(); });
}

// Highest value a box shows unchanged; anything above it is treated as carrying a bonus of 50. The
// table is indexed by the category's number, so its order must follow the enum. A category outside
// 0 to 12 gets 50.
int GameBoardCellViewModel::SectionThreshold(RollCategory category)
{
    static constexpr int thresholds[13] = {5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30};
    const auto i = static_cast<int>(category);
    return i >= 0 && i < 13 ? thresholds[i] : 50;
}

// Games are compared by pointer. Setting the same object again raises nothing, even if its scores
// have changed since, and a new game refreshes only the icon and texts here, not the scores.
void GameBoardCellViewModel::SetGame(std::shared_ptr<Game> game)
{
    const bool changed = game != _game;
    _game = std::move(game);
    if (!changed) return;
    const auto& icons = BoardScreenPorts().Content;
    _cellIcon = icons.StaticSprite("GameBoardsCellIcons_" + std::to_string(static_cast<int>(_rollCategory)));
    _cellSubtitle = RollCategoryLocalizedNames::GetLocalizedSubtitle(_rollCategory);
    for (const char* name : {"CellIcon", "HasIcon", "CellTitle", "CellSubtitle", "HasSubtitle"}) RaisePropertyChanged(name);
}

bool GameBoardCellViewModel::HasIcon() const
{
    if (BoardScreenPorts().Screen.IsLargeScreen()) return false;
    if (_game && (_game->IsTournament() || _game->IsFastPlay() || _game->IsTreeClimb())) return false;
    return _cellIcon != nullptr;
}

std::string GameBoardCellViewModel::CellTitle() const
{
    if (BoardScreenPorts().Screen.IsLargeScreen() || (_game && _game->IsTournament()))
        return RollCategoryLocalizedNames::GetLocalizedLargeScreenName(_rollCategory);
    return RollCategoryLocalizedNames::GetLocalizedName(_rollCategory);
}

bool GameBoardCellViewModel::HasSubtitle() const
{
    // The unsigned type matters: isspace is undefined for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    for (unsigned char ch : _cellSubtitle)
        if (!std::isspace(ch)) return true;
    return false;
}

bool GameBoardCellViewModel::ShowVuzezuvLogo() const
{
    return _rollCategory == RollCategory::Vuzezuv && BoardScreenPorts().Vanity.CurrentTheme() == 1;
}

// A box counts as scored once its entry is zero or more, so a scored 0 is locked and a negative
// entry is open. Missing state or a board too short for the category reads as open.
bool GameBoardCellViewModel::IsPlayerScoreLocked(const Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) const
{
    if (!player || !player->State || !player->State->GameBoard) return false;
    const auto index = static_cast<size_t>(_rollCategory);
    return index < player->State->GameBoard->size() && (*player->State->GameBoard)[index] >= 0;
}

// Returns 0 both for an open box and for one scored 0; IsPlayerScoreLocked tells them apart.
int GameBoardCellViewModel::GetScore(const Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) const
{
    return IsPlayerScoreLocked(player) ? (*player->State->GameBoard)[static_cast<size_t>(_rollCategory)] : 0;
}

bool GameBoardCellViewModel::IsScoreLocked() const { return _game && IsPlayerScoreLocked(_game->DevicePlayer()); }

// Splits the bonus off a score: with a threshold of 25, a value of 75 shows as 25 and sets the
// flag, while 25 itself stays as it is. The flag is only ever set here, so a later lower value
// leaves it on until one of the clearing methods resets it.
int GameBoardCellViewModel::Shown(int value, bool& bonusFlag, const char* flagName)
{
    if (value <= SectionThreshold(_rollCategory)) return value;
    bonusFlag = true;
    RaisePropertyChanged(flagName, true);
    return value - 50;
}

int GameBoardCellViewModel::DevicePlayerScore()
{
    if (!_game) return 0;
    return Shown(_pendingScore ? *_pendingScore : GetScore(_game->DevicePlayer()), _hasVuzezuvBonus, "HasVuzezuvBonus");
}

int GameBoardCellViewModel::OpponentPlayerScore()
{
    if (!_game) return 0;
    return Shown(GetScore(_game->OpponentPlayer()), _oppHasVuzezuvBonus, "OppHasVuzezuvBonus");
}

// An open box gives empty text, whereas a scored 0 gives a visible zero.
std::string GameBoardCellViewModel::OpponentPlayerScoreText()
{
    if (!_game || !IsPlayerScoreLocked(_game->OpponentPlayer())) return {};
    return IntExtensions::GroupedString(OpponentPlayerScore());
}

bool GameBoardCellViewModel::GameboardIsPlayerTurn() { return GetParentViewModelValue<bool>("IsPlayerTurn", false); }

// The last roll counts only once the opponent's state has at least one turn.
bool GameBoardCellViewModel::IsOpponentLastRoll() const
{
    if (!_game) return false;
    const auto opponent = _game->OpponentPlayer();
    return opponent && opponent->LastRoll && opponent->LastRoll->Category == _rollCategory && opponent->State &&
           opponent->State->TurnCount > 0;
}

void GameBoardCellViewModel::PlayDice()
{
    auto* board = GetComponentInParent<BaseGameBoardViewModel>();
    // These checks come before the pending lock, so a tap before the roll, during a submit or on a
    // scored box never reaches LockedCellClicked.
    if (!board || !board->DevicePlayerHasRolled() || board->IsSubmittingTurn() || IsScoreLocked()) return;
    // A locked cell neither picks nor releases its box: the guided board hears the tap.
    if (_isPendingScoreLocked) {
        board->LockedCellClicked(_rollCategory);
        return;
    }
    // Clearing must precede the pick: a ClearScore on this cell afterwards would wipe the new
    // pending score.
    board->ClearAllScores();
    _pendingScore = board->PlayDice(_rollCategory);
    RaisePropertyChanged("HasPendingScore", true);
    // Computing the score updates _hasVuzezuvBonus, so the flag is raised on the next line, once
    // it is current.
    RaisePropertyChanged("DevicePlayerScore", DevicePlayerScore());
    RaisePropertyChanged("HasVuzezuvBonus", _hasVuzezuvBonus);
}

// Drops the pick and returns to the stored scores. Without a game it leaves everything untouched,
// a pending score included.
void GameBoardCellViewModel::ClearScore()
{
    if (!_game) return;
    _pendingScore.reset();
    // Both flags are reset before the scores are read, because those reads turn a flag back on
    // when a stored score exceeds the threshold. The last two raises therefore carry the
    // recomputed flags.
    _hasVuzezuvBonus = _oppHasVuzezuvBonus = false;
    RaisePropertyChanged("DevicePlayerScore", DevicePlayerScore());
    RaisePropertyChanged("OpponentPlayerScore", OpponentPlayerScore());
    RaisePropertyChanged("HasPendingScore", false);
    RaisePropertyChanged("IsScoreLocked", IsScoreLocked());
    RaisePropertyChanged("HasVuzezuvBonus", _hasVuzezuvBonus);
    RaisePropertyChanged("OppHasVuzezuvBonus", _oppHasVuzezuvBonus);
}

// Lowers only the flag; the opponent's score stays, and the next read of it sets the flag again if
// it is still above the threshold.
void GameBoardCellViewModel::ClearOppScore()
{
    if (!_game) return;
    _oppHasVuzezuvBonus = false;
    RaisePropertyChanged("OppHasVuzezuvBonus", false);
}

void GameBoardCellViewModel::BeginScrollTo(float timeToArrive)
{
    // A large screen shows the whole card, except in the tutorial, whose
    // board scrolls to the cell it points at.
    const ITutorialState* tutorial = FindService<ITutorialState>();
    if (BoardScreenPorts().Screen.IsLargeScreen() && !(tutorial && tutorial->IsTutorial())) return;
    // The scroll component is added on the first call and reused afterwards, with its duration set
    // anew each time.
    auto* scroll = GetGameObject().GetComponent<KivoGUI::ScrollToMeOnCall>();
    if (!scroll) scroll = &GetGameObject().AddComponent<KivoGUI::ScrollToMeOnCall>();
    scroll->SetScrollDuration(timeToArrive);
    scroll->BeginScroll(false);
}

}  // namespace Zidavo::Client
