/*
 * Turns typed words into presses on the board's bound commands, and prints the board back from
 * properties read by name. Most words first test the state that the board's buttons would show,
 * and answer a refusal with a line starting "! " instead of pressing. Positions and categories are
 * counted from 1 by the player and from 0 by the board, so they are shifted on the way in and out.
 * The object keeps no game state of its own, which lets a caller build one for each command.
 */
#include "app/terminal/LegacyBoardWords.h"

#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/terminal/ConsoleSupport.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/legacy/RollPlayAnimationViewModel.h"

namespace Zidavo::Client {

using Console::Press;
using Console::Read;
using Duvevoze::Zidavo::Common::RollCategoryCount;

LegacyBoardWords::LegacyBoardWords(BaseGameBoardViewModel& board, std::ostream& out, std::function<void()> settle)
    : _board(board), _out(out), _settle(std::move(settle))
{
}

// Finds a cell by its category value, 0 to 12, and not by its place in the scene. Hidden cells are
// searched too; an index that no cell carries gives null.
GameBoardCellViewModel* LegacyBoardWords::Cell(int index) const
{
    for (auto* cell : _board.GetGameObject().GetComponentsInChildren<GameBoardCellViewModel>(true))
        if (static_cast<int>(cell->_rollCategory) == index) return cell;
    return nullptr;
}

void LegacyBoardWords::Roll()
{
    // The roll button is there only in the roll states (its binding shows it).
    const auto* button = _board.GetGameObject().GetComponentInChildren<RollButtonActiveBinding>(true);
    // CanRoll alone is not enough: the button's own object must be active as well, or the press
    // would reach a roll that the screen does not offer.
    if (!button || !button->GetGameObject().ActiveSelf() || !Read<bool>(&_board, "CanRoll")) {
        _out << "! No rolls left this turn: choose a category with s N and play with p.\n";
        return;
    }
    Press(&_board, "Roll");
    if (_settle) _settle();
    PrintDice();
}

void LegacyBoardWords::Hold(std::istream& args)
{
    if (!Read<bool>(&_board, "DevicePlayerHasRolled")) {
        _out << "! Roll first: there are no dice to hold.\n";
        return;
    }
    const auto positions = Console::ReadDiePositions(args, _out);
    if (!positions) return;
    // The board counts dice from 0: "h 1 3" toggles dice 0 and 2. Each press is a toggle, so
    // naming a held die releases it.
    for (int position : *positions) Press(&_board, "ToggleDieHeld", {Engine::Value(position - 1)});
    PrintDice();
}

void LegacyBoardWords::Select(std::istream& args)
{
    const auto chosen = Console::ReadCategoryNumber(args, _out, RollCategoryCount);
    if (!chosen) return;
    GameBoardCellViewModel* cell = Cell(*chosen - 1);
    const std::string title = Read<std::string>(cell, "CellTitle");
    // The cell's lock is tested before the press, so a scored category is never tapped from here.
    if (Read<bool>(cell, "IsScoreLocked")) {
        _out << "! " << title << " is already scored.\n";
        return;
    }
    if (!Read<bool>(&_board, "DevicePlayerHasRolled")) {
        _out << "! Roll first, then choose a category.\n";
        return;
    }
    Press(cell, "PlayDice");
    // The score is read after the press, from the cell that was just chosen.
    _out << "Chosen: " << title << " for " << Read<int>(cell, "DevicePlayerScore");
    if (Read<bool>(cell, "HasVuzezuvBonus")) _out << " + 50 five-of-a-kind bonus";
    _out << ". Play it with p.\n";
}

// Gives back the category as it stood before the press. With none chosen the command is still
// pressed, so that the board can show its own refusal, and the result is empty.
std::optional<Duvevoze::Zidavo::Common::RollCategory> LegacyBoardWords::Play()
{
    if (!Read<bool>(&_board, "DevicePlayerHasRolled")) {
        _out << "! Roll first.\n";
        return std::nullopt;
    }
    // Read before SubmitTurn, because submitting may change the board's choice.
    const auto category = _board.ScoreType();
    Press(&_board, "SubmitTurn");
    if (!category) return std::nullopt;  // refused: the board has shown why
    if (_settle) _settle();
    return category;
}

void LegacyBoardWords::WatchVideo()
{
    // The panel shows its Watch button only while an advert for a bonus roll is ready.
    const std::string panel = _board.PanelState();
    if (panel != "BuyWatch") {
        _out << "! The board offers no video now (its panel shows " << panel << ").\n";
        return;
    }
    _out << "Watching the video for a bonus roll...\n";
    Press(&_board, "WatchVideo");
    if (_settle) _settle();
}

void LegacyBoardWords::PrintDice()
{
    _out << "Dice:";
    if (!Read<bool>(&_board, "DevicePlayerHasRolled")) {
        _out << " (not rolled)";
    } else {
        // Dice print as position:value with a star on held ones, so a held 6 in third place reads
        // "3:6*". The blank after a free die keeps the columns level.
        for (int i = 0; i < 5; ++i) {
            const bool held = _board.HeldDice()[static_cast<size_t>(i)] != 0;
            _out << "  " << (i + 1) << ":" << _board.CurrentValues()[static_cast<size_t>(i)] << (held ? "*" : " ");
        }
    }
    const std::string left = Read<std::string>(&_board, "RollsRemaining");
    _out << "   rolls left: " << left;
    if (Read<bool>(&_board, "DevicePlayerHasRolled")) _out << "   (* held)";
    _out << "\n";
}

void LegacyBoardWords::PrintBoard(const std::string& mover, const std::string& other)
{
    // A locked 25 prints as "25", a pending 25 as "*(25)" and an untouched cell as "-". The
    // five-of-a-kind bonus is written beside the score and not added to it: "50+50".
    const auto mine = [&](GameBoardCellViewModel* cell) -> std::string {
        const int score = Read<int>(cell, "DevicePlayerScore");
        const std::string bonus = Read<bool>(cell, "HasVuzezuvBonus") ? "+50" : "";
        if (Read<bool>(cell, "IsScoreLocked")) return std::to_string(score) + bonus;
        if (Read<bool>(cell, "HasPendingScore")) return "*(" + std::to_string(score) + ")" + bonus;
        return "-";
    };
    const auto theirs = [&](GameBoardCellViewModel* cell) -> std::string {
        const std::string text = Read<std::string>(cell, "OpponentPlayerScoreText");
        return text.empty() ? "-" : text + (Read<bool>(cell, "OppHasVuzezuvBonus") ? "+50" : "");
    };
    // std::left and std::right stay in force until changed, but setw covers just the next item,
    // which is why it is repeated for each column.
    _out << "\n" << std::left << std::setw(20) << "" << std::right << std::setw(12) << mover << std::setw(12) << other
         << "\n";
    for (int i = 0; i < RollCategoryCount; ++i) {
        GameBoardCellViewModel* cell = Cell(i);
        std::ostringstream label;
        label << std::setw(2) << (i + 1) << " " << Read<std::string>(cell, "CellTitle");
        _out << std::left << std::setw(20) << label.str() << std::right << std::setw(12) << mine(cell) << std::setw(12)
             << theirs(cell);
        if (Read<bool>(cell, "IsOpponentLastRoll")) _out << "  < last turn";
        _out << "\n";
        // Index 5 is the sixth row, so the upper section's subtotal and bonus lines come between
        // rows 6 and 7.
        if (i == 5) {
            _out << std::left << std::setw(20) << "   Upper (for bonus)" << std::right << std::setw(12)
                 << Read<int>(&_board, "PlayerUpperSubtotal") << std::setw(12)
                 << Read<int>(&_board, "OpponentUpperSubtotal") << "\n";
            _out << std::left << std::setw(20) << "   Upper bonus" << std::right << std::setw(12)
                 << Read<int>(&_board, "PlayerUpperBonus") << std::setw(12) << Read<int>(&_board, "OpponentUpperBonus")
                 << "\n";
        }
    }
    _out << std::left << std::setw(20) << "   Total" << std::right << std::setw(12)
         << Read<int>(&_board, "TotalPlayerScore") << std::setw(12) << Read<int>(&_board, "TotalOpponentScore")
         << "\n\n";
    if (const std::string banner = Read<std::string>(&_board, "LastTurnPlayed"); !banner.empty())
        _out << "Last turn: " << banner << "\n";
    _out << "Panel: " << _board.PanelState() << ". " << Read<std::string>(&_board, "TurnsRemainingText") << ". ";
    PrintDice();
}

}  // namespace Zidavo::Client
