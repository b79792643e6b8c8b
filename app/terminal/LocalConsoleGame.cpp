#include "app/terminal/LocalConsoleGame.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <istream>
#include <memory>
#include <random>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/LocalGameRecord.h"
#include "app/terminal/InMemoryGamesManager.h"
#include "app/terminal/StoredLocalGame.h"
#include "gameplay/rules/IRollService.h"
#include "gameplay/rules/RollServices.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/AlertEvent.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::RollCategoryCount;

constexpr const char* HelpText =
    "Commands:\n"
    "  r              roll the dice that are not held\n"
    "  h 1 3 ...      hold or release dice by position (1-5)\n"
    "  s N            choose category N (1-13) for this turn\n"
    "  p              play the dice in the chosen category\n"
    "  f              forfeit the game\n"
    "  b              show the board again\n"
    "  ?              this help\n"
    "  q              quit\n";

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Registers a service for the session unless one is registered already (the
// app's own games manager then keeps the local game), and removes only what it
// registered.
template <class T>
class ScopedService {
public:
    explicit ScopedService(std::shared_ptr<T> service) : _service(std::move(service))
    {
        if (CommonServiceFactory::ServiceExists<T>()) return;
        CommonServiceFactory::Register<T>(*_service);
        _registered = true;
    }
    ~ScopedService()
    {
        if (_registered) CommonServiceFactory::Unregister<T>(*_service);
    }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    std::shared_ptr<T> _service;
    bool _registered = false;
};

// Deals the session's dice from a seeded generator, for games that replay.
class SeededDealing {
public:
    explicit SeededDealing(std::uint32_t seed) : _random(seed)
    {
        LocalRollService::SetFaceSource([this](int minInclusive, int maxExclusive) {
            return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_random.Random());
        });
    }
    ~SeededDealing() { LocalRollService::SetFaceSource(nullptr); }
    SeededDealing(const SeededDealing&) = delete;
    SeededDealing& operator=(const SeededDealing&) = delete;

private:
    EngineRandomImpl _random;
};

class ConsoleSession {
public:
    ConsoleSession(std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options)
        : _in(in), _out(out), _options(options)
    {
    }

    int Run();

private:
    Gameboard& Board() { return *_cache.CurrentGameboard(); }
    void PrintBoard();
    void PrintDice();
    void PrintPendingScores();
    void PrintEnd(const GameDto& record);
    bool Handle(const std::string& line);  // false to quit
    void Roll();
    void Hold(std::istringstream& args);
    void Select(std::istringstream& args);
    void Play();
    void AnswerConfirm(const std::string& line);
    std::string Seat(const PlayerDto* player) const;

    std::istream& _in;
    std::ostream& _out;
    LocalConsoleGameOptions _options;
    GameboardCache _cache{std::make_shared<GameboardFactory>()};
    std::shared_ptr<InMemoryGamesManager> _games = std::make_shared<InMemoryGamesManager>();
    std::optional<AlertEvent> _pendingConfirm;
    Ptr<GameDto> _finished;
};

int ConsoleSession::Run()
{
    // In a woken client the games store keeps the game and its turn in
    // progress; on its own the session keeps them in memory.
    GamesManager* store = FindGamesStore();
    std::optional<ScopedService<IGamesManager>> games;
    if (!store) games.emplace(_games);
    std::optional<SeededDealing> seeded;
    if (_options.Seed) seeded.emplace(*_options.Seed);
    if (store && !WaitForGamesStore(*store)) {
        _out << "! The saved games could not be read.\n";
        return 1;
    }

    const auto onAlert = DomainEvents::RegisterDomainEventHandler<AlertEvent>([this](const AlertEvent& alert) {
        if (alert.IsConfirm) {
            _pendingConfirm = alert;
            return;
        }
        _out << "! ";
        if (!alert.Title.empty()) _out << alert.Title << ": ";
        _out << alert.Message << "\n";
    });
    const auto onGameOver = DomainEvents::RegisterDomainEventHandler<GameOverEvent>(
        [this](const GameOverEvent& evt) { _finished = evt.GameDto; });

    Ptr<GameDto> record;
    bool resumed = false;
    if (store) {
        LocalGameChoice choice = ResumeOrStartLocalGame(*store, _options.Player1Name, _options.Player2Name);
        if (choice.FinishedGame) {
            _out << "Local game " << choice.FinishedGame->GameId.value_or("") << " is over.";
            PrintEnd(*choice.FinishedGame);
        }
        record = choice.Game;
        resumed = choice.Resumed;
    } else {
        record = PrepareLocalGame(_options.Player1Name, _options.Player2Name);
    }
    _cache.PrepareGameboard(std::make_shared<PassAndPlayGameData>(record));
    _out << (resumed ? "Resuming local game " : "Local game ") << record->GameId.value_or("") << ": "
         << _options.Player1Name << " against " << _options.Player2Name << ". Type ? for help.\n";
    PrintBoard();

    std::string line;
    bool quit = false;
    while (!quit && !_finished) {
        if (_pendingConfirm)
            _out << _pendingConfirm->Title << ": " << _pendingConfirm->Message << " (y/n)\n";
        else
            _out << Seat(Board().DevicePlayer().get()) << "> ";
        _out.flush();
        if (!std::getline(_in, line)) {
            // End of input: leave as with q.
            _out << "\n";
            quit = true;
            break;
        }
        line = Trim(line);
        if (_pendingConfirm) {
            AnswerConfirm(line);
            continue;
        }
        quit = !Handle(line);
    }
    if (_finished) PrintEnd(*_finished);
    else if (store) _out << "Bye. The game is saved: play again to carry on.\n";
    // Without the store the game lives only as long as the session.
    else _out << "Bye. This game is not saved: the next play starts a new one.\n";

    DomainEvents::UnregisterDomainEventHandler(onAlert);
    DomainEvents::UnregisterDomainEventHandler(onGameOver);
    if (Gameboard* board = _cache.CurrentGameboard()) board->Dispose();
    if (store) FlushGamesStore();
    return 0;
}

std::string ConsoleSession::Seat(const PlayerDto* player) const
{
    return player && player->DisplayName ? *player->DisplayName : std::string("?");
}

void ConsoleSession::AnswerConfirm(const std::string& line)
{
    const AlertEvent alert = *_pendingConfirm;
    if (line == "y" || line == "Y" || line == "yes") {
        _pendingConfirm.reset();
        if (alert.OnAccept) alert.OnAccept();
    } else if (line == "n" || line == "N" || line == "no") {
        _pendingConfirm.reset();
        if (alert.OnDismiss) alert.OnDismiss();
    } else {
        _out << "! Please answer y or n.\n";
    }
}

bool ConsoleSession::Handle(const std::string& line)
{
    std::istringstream args(line);
    std::string command;
    args >> command;
    if (command.empty()) return true;
    if (command == "q") return false;
    if (command == "?" || command == "help") _out << HelpText;
    else if (command == "b") PrintBoard();
    else if (command == "r") Roll();
    else if (command == "h") Hold(args);
    else if (command == "s") Select(args);
    else if (command == "p") Play();
    else if (command == "f") Board().ForfeitGame();
    else _out << "! Unknown command \"" << command << "\". Type ? for help.\n";
    return true;
}

void ConsoleSession::Roll()
{
    Gameboard& board = Board();
    if (!board.CanRoll()) {
        _out << "! No rolls left this turn: choose a category with s N and play with p.\n";
        return;
    }
    if (const RollData* roll = board.CurrentRoll();
        roll && std::all_of(roll->Varo.begin(), roll->Varo.end(), [](const Die& d) { return d.isHeld; })) {
        _out << "! All five dice are held: release one with h before rolling.\n";
        return;
    }
    try {
        board.TryToRoll(true);
    } catch (const DealtDiceExhaustedError& error) {
        _out << "! " << error.what() << "\n";
        return;
    }
    // A new roll clears the pending score, as the score cells do.
    board.ClearSelectedRollCategory();
    PrintDice();
    PrintPendingScores();
}

void ConsoleSession::PrintPendingScores()
{
    Gameboard& board = Board();
    _out << "Open:";
    for (int i = 0; i < RollCategoryCount; ++i) {
        const auto category = static_cast<RollCategory>(i);
        if (board.HasDevicePlayerScore(category)) continue;
        _out << " " << (i + 1) << "=" << board.ScoreCurrentRollForCategory(category);
    }
    if (board.IsCurrentRollVuzezuv() && board.HasPlayedVuzezuv()) _out << "  (+50 five-of-a-kind bonus)";
    _out << "\n";
}

void ConsoleSession::Hold(std::istringstream& args)
{
    Gameboard& board = Board();
    if (!board.HasRolled()) {
        _out << "! Roll first: there are no dice to hold.\n";
        return;
    }
    std::vector<int> positions;
    std::string token;
    while (args >> token) {
        int position = 0;
        std::istringstream number(token);
        if (!(number >> position) || !number.eof() || position < 1 || position > 5) {
            _out << "! \"" << token << "\" is not a die position (1-5); nothing changed.\n";
            return;
        }
        positions.push_back(position);
    }
    if (positions.empty()) {
        _out << "! Say which dice: h 1 3\n";
        return;
    }
    for (int position : positions) board.ToggleDieHeld(position - 1);
    PrintDice();
}

void ConsoleSession::Select(std::istringstream& args)
{
    Gameboard& board = Board();
    int number = 0;
    std::string rest;
    if (!(args >> number) || (args >> rest) || number < 1 || number > RollCategoryCount) {
        _out << "! Choose a category by its number, 1 to 13: s 12\n";
        return;
    }
    if (!board.HasRolled()) {
        _out << "! Roll first, then choose a category.\n";
        return;
    }
    const auto category = static_cast<RollCategory>(number - 1);
    if (board.HasDevicePlayerScore(category)) {
        _out << "! " << RollCategoryLocalizedNames::GetLocalizedName(category) << " is already scored.\n";
        return;
    }
    board.SetSelectedRollCategory(category);
    const int bonus = board.HasDevicePlayerPendingVuzezuvBonus(category) ? 50 : 0;
    _out << "Chosen: " << RollCategoryLocalizedNames::GetLocalizedName(category) << " for " << board.PendingScore();
    if (bonus) _out << " + " << bonus << " five-of-a-kind bonus";
    _out << ". Play it with p.\n";
}

void ConsoleSession::Play()
{
    Gameboard& board = Board();
    if (!board.HasRolled()) {
        _out << "! Roll first.\n";
        return;
    }
    const std::string player = Seat(board.DevicePlayer().get());
    const auto category = board.SelectedRollCategory();
    if (board.TrySubmitTurn(true)) return;  // refused: the board has shown why
    if (category)
        _out << player << " scored " << RollCategoryLocalizedNames::GetLocalizedName(*category) << ".\n";
    if (!_finished) PrintBoard();
}

void ConsoleSession::PrintDice()
{
    Gameboard& board = Board();
    const RollData* roll = board.CurrentRoll();
    _out << "Dice:";
    if (!roll) {
        _out << " (not rolled)";
    } else {
        for (std::size_t i = 0; i < roll->Varo.size(); ++i) {
            const Die& die = roll->Varo[i];
            _out << "  " << (i + 1) << ":" << die.Value << (die.isHeld ? "*" : " ");
        }
    }
    const int left = std::max(0, board.RollsRemaining());
    _out << "   rolls left: " << left;
    if (roll) _out << "   (* held)";
    _out << "\n";
}

void ConsoleSession::PrintBoard()
{
    Gameboard& board = Board();
    const PlayerDto* device = board.DevicePlayer().get();
    // Columns in seat order, so the card does not swap sides with the turn.
    const auto& data = board.GameData();
    const PlayerDto* first = data->Player1.get();
    const PlayerDto* second = data->Player2.get();

    const auto cell = [&](const PlayerDto* player, RollCategory category) -> std::string {
        if (board.HasPlayerScore(player, category)) {
            std::string text = std::to_string(board.GetPlayerScore(player, category, false));
            if (board.HasPlayerVuzezuvBonus(player, category)) text += "+50";
            return text;
        }
        if (player == device && board.HasRolled()) {
            // The pending score of the open cell for the current roll.
            std::string text = board.SelectedRollCategory() == category ? "*(" : "(";
            text += std::to_string(board.ScoreCurrentRollForCategory(category));
            text += ')';
            return text;
        }
        return "-";
    };

    _out << "\n" << std::left << std::setw(20) << "" << std::right << std::setw(12) << Seat(first) << std::setw(12)
         << Seat(second) << "\n";
    for (int i = 0; i < RollCategoryCount; ++i) {
        const auto category = static_cast<RollCategory>(i);
        std::ostringstream label;
        label << std::setw(2) << (i + 1) << " " << RollCategoryLocalizedNames::GetLocalizedName(category);
        _out << std::left << std::setw(20) << label.str() << std::right << std::setw(12) << cell(first, category)
             << std::setw(12) << cell(second, category) << "\n";
        if (i == 5) {
            const auto upper = [&](const PlayerDto* p) {
                const int forBonus = p && p->State ? p->State->GetUpperScoreForBonus() : 0;
                return std::to_string(forBonus) + "/" + std::to_string(board.UpperScoreNeededForBonus());
            };
            const auto bonus = [&](const PlayerDto* p) {
                return std::to_string(p && p->State ? p->State->GetUpperBonus(board.UpperScoreNeededForBonus(),
                                                                             board.UpperScoreBonus())
                                                    : 0);
            };
            _out << std::left << std::setw(20) << "   Upper (for bonus)" << std::right << std::setw(12) << upper(first)
                 << std::setw(12) << upper(second) << "\n";
            _out << std::left << std::setw(20) << "   Upper bonus" << std::right << std::setw(12) << bonus(first)
                 << std::setw(12) << bonus(second) << "\n";
        }
    }
    _out << std::left << std::setw(20) << "   Total" << std::right << std::setw(12) << board.GetTotalPlayerScore(first)
         << std::setw(12) << board.GetTotalPlayerScore(second) << "\n\n";
    _out << "Turn " << (board.TurnCount() + 1) << " of 13 for " << Seat(device) << ". ";
    PrintDice();
}

void ConsoleSession::PrintEnd(const GameDto& record)
{
    _out << "\nGame over.\n";
    for (const auto& player : {record.Player1, record.Player2})
        if (player) _out << "  " << Seat(player.get()) << ": " << player->Score << "\n";
    if (record.Status == GameStatus::Resigned) {
        const auto& resigning = record.Player1 && record.ResigningPlayerId == record.Player1->UserId ? record.Player1
                                                                                                      : record.Player2;
        _out << Seat(resigning.get()) << " forfeited. ";
    }
    if (!record.WinningPlayerId) {
        _out << "It is a tie.\n";
        return;
    }
    const auto& winner = record.Player1 && *record.WinningPlayerId == record.Player1->UserId ? record.Player1
                                                                                              : record.Player2;
    _out << Seat(winner.get()) << " wins.\n";
}

}  // namespace

int RunLocalConsoleGame(std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options)
{
    ConsoleSession session(in, out, options);
    return session.Run();
}

}  // namespace Zidavo::Client
