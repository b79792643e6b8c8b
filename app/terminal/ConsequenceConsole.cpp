/*
 * Shows the end of a two-player game as text and passes the typed answer to the screen's own
 * commands. The constructor adopts a screen found in the world or builds one, and the other
 * methods look the screen up below that root. Run ties them together: it prints, reads a line,
 * presses the matching command, steps the world until the screen's transition ends, and after a
 * rematch checks whether a new game is open. Time moves only through world steps here, so effects
 * that need frames show up only after IsShown or Settle.
 */
#include "app/terminal/ConsequenceConsole.h"

#include <istream>
#include <ostream>

#include "app/terminal/ConsoleSupport.h"
#include "engine/World.h"
#include "gameplay/consequence/ConsequenceScene.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "records/competition/RankedPlayRecords.h"

namespace Zidavo::Client {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

// The two-player screen (not the tutorial's instance) below `root`.
PVPGameConsequenceViewModel* PvpScreenBelow(Engine::GameObject& root)
{
    // Tutorial instances are of the same type, so the flag is what tells them apart; the first
    // other one is taken.
    for (auto* screen : root.GetComponentsInChildren<PVPGameConsequenceViewModel>(true))
        if (!screen->_isTutorialConsequence) return screen;
    return nullptr;
}

}  // namespace

ConsequenceConsole::ConsequenceConsole(Engine::World& world) : _world(world)
{
    for (auto* screen : world.FindObjectsOfType<PVPGameConsequenceViewModel>(true)) {
        if (screen->_isTutorialConsequence) continue;
        // The parent is kept as the root because later lookups search downwards from it; a screen
        // without a parent serves as its own root.
        Engine::GameObject* parent = screen->GetGameObject().Parent();
        _root = Engine::Ref<Engine::GameObject>(parent ? parent : &screen->GetGameObject());
        return;
    }
    // Reached only when the loop found no usable screen. _built records that this object made the
    // screens and so must take them down.
    _root = Engine::Ref<Engine::GameObject>(&BuildGameConsequenceScreens(world));
    _built = true;
}

ConsequenceConsole::~ConsequenceConsole()
{
    // An adopted root belongs to the client and stays in the world; only one built here is
    // destroyed.
    if (_built && _root) _world.DestroyImmediate(*_root);
}

// Looked up afresh on each call instead of being cached, so callers must be ready for null.
PVPGameConsequenceViewModel* ConsequenceConsole::Screen() const { return _root ? PvpScreenBelow(*_root) : nullptr; }

void ConsequenceConsole::Settle()
{
    PVPGameConsequenceViewModel* screen = Screen();
    // The limit of 300 frames at 1/60 s keeps a transition that never ends from hanging the
    // terminal.
    for (int frame = 0; screen && frame < 300 && screen->IsTransitioning(); ++frame) _world.Step(FrameSeconds);
}

bool ConsequenceConsole::IsShown()
{
    // The passage in starts on the frame after the game over.
    _world.Step(FrameSeconds);
    Settle();
    // Fetched after the frames have run, since a step can change what lies below the root.
    const PVPGameConsequenceViewModel* screen = Screen();
    return screen && screen->GetGameObject().ActiveSelf();
}

void ConsequenceConsole::Print(std::ostream& out) const
{
    using Console::Read;
    const PVPGameConsequenceViewModel* screen = Screen();
    // Read gives its fallback for a missing screen or property, so the lines still print, with
    // empty names and zero scores.
    out << "\nGame over: " << Read<std::string>(screen, "GameOutcomeText") << "\n"
        << "  " << Read<std::string>(screen, "PlayerName") << ": " << Read<int>(screen, "TotalPlayerScore") << "\n"
        << "  " << Read<std::string>(screen, "OpponentName") << ": " << Read<int>(screen, "TotalOpponentScore") << "\n";
    // The level badge's figure, where the awards know a level.
    if (screen && screen->DevicePlayerLevelInt() > 0)
        out << "Your level: " << Read<std::string>(screen, "DevicePlayerLevel") << "\n";
    // The outer flag decides whether there is a line at all, the inner ones what stands on it:
    // diamonds alone, 50 of them, read "Rewards: 50 diamonds".
    if (Read<bool>(screen, "DevicePlayerWonRewards")) {
        out << "Rewards:";
        if (Read<bool>(screen, "DevicePlayerWonDiamonds"))
            out << " " << Read<int>(screen, "DevicePlayerRewardAmount") << " diamonds";
        if (Read<bool>(screen, "DevicePlayerWonScratchers"))
            out << " " << Read<int>(screen, "ScratchersRewardAmount") << " scratchers";
        if (Read<bool>(screen, "DevicePlayerWonExtraRewards")) out << " " << Read<int>(screen, "ExtraRewardAmount") << " extra";
        out << "\n";
    }
    if (Read<bool>(screen, "OpponentWonRewards"))
        out << Read<std::string>(screen, "OpponentName") << " won " << Read<int>(screen, "OpponentRewardAmount") << ".\n";
    out << "  rematch  play again\n"
        << "  close    leave the game (back)\n";
}

bool ConsequenceConsole::PrintHeadToHead(std::ostream& out) const
{
    const PVPGameConsequenceViewModel* screen = Screen();
    const auto& stats = screen ? screen->PvpStatsData() : nullptr;
    // Returns before writing anything, so the caller can ask again later without leaving half a
    // line.
    if (!stats) return false;
    out << "Head to head with " << Console::Read<std::string>(screen, "OpponentName") << ": " << stats->Wins << " won, "
        << stats->Losses << " lost, " << stats->Ties << " tied of " << stats->TotalPlayed << " played";
    // The sign tells whose streak it is: 3 prints "your streak 3", -2 prints "their streak 2", and
    // 0 adds nothing.
    if (stats->WinLossStreak > 0) out << "; your streak " << stats->WinLossStreak;
    if (stats->WinLossStreak < 0) out << "; their streak " << -stats->WinLossStreak;
    out << "\n";
    return true;
}

ConsequenceConsole::Choice ConsequenceConsole::Answer(const std::string& line)
{
    PVPGameConsequenceViewModel* screen = Screen();
    // With no screen there is nothing to press; answering Close lets Run end instead of asking
    // forever.
    if (!screen) return Choice::Close;
    if (line == "rematch" || line == "r") {
        // Pressing only runs the command; Run steps the frames that follow from it.
        Console::Press(screen, "Rematch");
        return Choice::Rematch;
    }
    if (line == "close" || line == "back" || line == "c") {
        Console::Press(screen, "Dismiss");
        return Choice::Close;
    }
    return Choice::Unknown;
}

std::optional<std::string> ConsequenceConsole::Run(std::istream& in, std::ostream& out, const std::string& finishedId,
                                                   const std::function<std::string()>& currentGameId,
                                                   const std::function<void()>& settle)
{
    Print(out);
    std::string line;
    for (;;) {
        out << "end> ";
        out.flush();
        // The end of input leaves without pressing Dismiss, so the screen stays as it was.
        if (!std::getline(in, line)) {
            out << "\n";
            return std::nullopt;
        }
        const Choice answer = Answer(Console::Trim(line));
        if (answer == Choice::Unknown) {
            out << "! The game is over: answer rematch or close.\n";
            continue;
        }
        // The screen's own transition is stepped out first, then the caller's settle runs, and
        // only then is the game id read; read sooner, it could still be the old one.
        Settle();
        if (answer == Choice::Close) return std::nullopt;
        settle();
        const std::string current = currentGameId();
        // An empty id or the finished game's own means no new game opened: after "g1", "g2" is
        // returned but "g1" is not. The loop then asks again, so the player can retry or close.
        if (!current.empty() && current != finishedId) return current;
        out << "! The rematch could not start.\n";
    }
}

}  // namespace Zidavo::Client
