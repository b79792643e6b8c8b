#pragma once
// What the terminal's printers and board sessions share: the one text
// filter every printed line goes through (TerminalText), commodities by
// the names the player knows, services registered for one session, the
// seeded dealing of a replayable game, reading and pressing a view model's
// bound members by name, and the end-of-game lines.
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/rules/GameRecords.h"
#include "gameplay/rules/RollServices.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {
class Marquee;
}

namespace Zidavo::Client::Console {

// Text from outside (player names, server texts) made safe to print: bytes
// that are not UTF-8 become U+FFFD, control characters (C0 but tab and line
// feed, DEL, C1) their visible pictures (ESC is U+241B, CR U+240D, others
// U+FFFD), so nothing printed is ever a terminal command.
std::string SafeText(std::string_view text);

// Rich text as plain text: the screens' style tags (<b>, <i>, <u>, <s>,
// <size=..>, <color=..>, <#RRGGBBAA>, <alpha>, <font>, <mark>, <sup>, <sub>
// and their ends) are dropped, <br> is a line break, and <sprite name="X">
// is `spriteName("X")`, the text inside <noparse>...</noparse> stays as
// written; any other '<' stays as it is.
std::string StripRichText(std::string_view text, const std::function<std::string(std::string_view)>& spriteName);

// The commodity picture named in a sprite tag as the player reads it: the
// manifest's name of the commodity it stands for ("Bonus Rolls",
// "Diamonds"), else the picture's name in words ("Diamonds_Reward" reads
// "Diamonds"); the presence markers before a name read "(online) " (green)
// and "(away) " (yellow).
std::string SpriteName(std::string_view picture);

// A commodity as the player knows it: the manifest's plural name for any
// quantity but one (its name otherwise); the key only when the manifest does
// not know it.
std::string CommodityName(const std::string& key, long long quantity = 2);

// What every terminal printer prints: StripRichText with SpriteName, then SafeText.
std::string TerminalText(std::string_view text);

// The console lines `run` writes on this thread while it runs: a developer
// command's answer, which on the device is its console output (the log file
// has them too).
std::vector<std::string> LinesWrittenDuring(Engine::World& world, const std::function<void()>& run);

// A switch as the terminal prints it.
inline const char* OnOff(bool on) { return on ? "on" : "off"; }

inline std::string Trim(const std::string& text)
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
        using Duvevoze::Common::CommonServiceFactory;
        if (CommonServiceFactory::ServiceExists<T>()) return;
        CommonServiceFactory::Register<T>(*_service);
        _registered = true;
    }
    ~ScopedService()
    {
        if (_registered) Duvevoze::Common::CommonServiceFactory::Unregister<T>(*_service);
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

// Reads a bound property of a view model by its name, as a view binds it.
template <class T>
T Read(const KivoGUI::ViewModel* viewModel, std::string_view name, T fallback = T())
{
    if (!viewModel) return fallback;
    const Engine::PropertyInfo* property = viewModel->GetType().FindProperty(name);
    if (!property) return fallback;
    try {
        return property->Get(const_cast<KivoGUI::ViewModel&>(*viewModel)).As<T>();
    } catch (const std::exception&) {
        return fallback;
    }
}

// Runs a bound command of a view model by its name, as a button does.
inline void Press(KivoGUI::ViewModel* viewModel, std::string_view name, std::vector<Engine::Value> arguments = {})
{
    if (!viewModel) return;
    if (const Engine::MethodInfo* method = viewModel->GetType().FindMethod(name, arguments.size()))
        method->Invoke(*viewModel, arguments);
}

// The die positions (1-5) of "h 1 3"; none, with the refusal printed, when a
// word is not a position or no position is given.
inline std::optional<std::vector<int>> ReadDiePositions(std::istream& args, std::ostream& out)
{
    std::vector<int> positions;
    std::string token;
    while (args >> token) {
        int position = 0;
        std::istringstream number(token);
        if (!(number >> position) || !number.eof() || position < 1 || position > 5) {
            out << "! \"" << token << "\" is not a die position (1-5); nothing changed.\n";
            return std::nullopt;
        }
        positions.push_back(position);
    }
    if (positions.empty()) {
        out << "! Say which dice: h 1 3\n";
        return std::nullopt;
    }
    return positions;
}

// The category number (1-13) of "s 12"; none, with the refusal printed, for anything else.
inline std::optional<int> ReadCategoryNumber(std::istream& args, std::ostream& out, int categories)
{
    int number = 0;
    std::string rest;
    if (!(args >> number) || (args >> rest) || number < 1 || number > categories) {
        out << "! Choose a category by its number, 1 to 13: s 12\n";
        return std::nullopt;
    }
    return number;
}

// A y or n to the pending confirmation: runs its accept or dismiss and clears it; anything else asks again.
inline void AnswerConfirm(std::optional<KivoGUI::AlertEvent>& pending, const std::string& line, std::ostream& out)
{
    const KivoGUI::AlertEvent alert = *pending;
    if (line == "y" || line == "Y" || line == "yes") {
        pending.reset();
        if (alert.OnAccept) alert.OnAccept();
    } else if (line == "n" || line == "N" || line == "no") {
        pending.reset();
        if (alert.OnDismiss) alert.OnDismiss();
    } else {
        out << "! Please answer y or n.\n";
    }
}

inline std::string Seat(const PlayerDto* player)
{
    return player && player->DisplayName ? *player->DisplayName : std::string("?");
}

// "Game over.", both scores, a forfeit, and the winner or the tie.
inline void PrintGameEnd(std::ostream& out, const GameDto& record)
{
    out << "\nGame over.\n";
    for (const auto& player : {record.Player1, record.Player2})
        if (player) out << "  " << Seat(player.get()) << ": " << player->Score << "\n";
    if (record.Status == GameStatus::Resigned) {
        const auto& resigning =
            record.Player1 && record.ResigningPlayerId == record.Player1->UserId ? record.Player1 : record.Player2;
        out << Seat(resigning.get()) << " forfeited. ";
    }
    if (!record.WinningPlayerId) {
        out << "It is a tie.\n";
        return;
    }
    const auto& winner =
        record.Player1 && *record.WinningPlayerId == record.Player1->UserId ? record.Player1 : record.Player2;
    out << Seat(winner.get()) << " wins.\n";
}

// The word at `at` of a command's arguments as a whole number ("12"; not
// "12x", "+1" or a number past int); none without such a word.
std::optional<int> WholeNumber(const std::vector<std::string>& args, std::size_t at = 0);
// A place in a printed list, typed as its number from 1 to `count`: the
// element's index from 0; none for any other word or none.
std::optional<std::size_t> ListPosition(const std::vector<std::string>& args, std::size_t at, std::size_t count);

// What is in the way of a lobby's word when a first-time lesson covers the
// screens ("The lesson \"Tournaments\" is over the screen: ..."); none without one.
std::optional<std::string> LessonInTheWay();
// The line for a lobby's word that finds no lobby: the lesson over it, if one
// is, else "The lobby is not loaded yet."
std::string LobbyOutOfReach();

// A quick flick across a carousel, as a finger gives it on the slide on show:
// the slide's drag begins, moves once by most of a slide's width (left for
// -1, right for 1), and ends; the carousel takes it as a fling. False when
// the carousel has no slide on show.
bool FlickCarousel(Marquee* carousel, int direction);

}  // namespace Zidavo::Client::Console
