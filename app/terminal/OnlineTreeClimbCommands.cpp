// The tree climb in `dice-client online`. The lobby's feature row shows the
// main menu's tree-climb entry ("Tree climb: <title> | <subtitle> | <time
// left> | timed reward"); "tc" taps it, as the main menu does, and the lobby
// of the version in force prints once its column is placed: the title, the
// time left, the score and goal, the timed reward's countdown, the column top
// down (kind, points, reward, "granted", "glow"), the play button and the
// free-game countdown. A climb prints each score it passes, its pause at a
// milestone (the reward's details come over the lobby until "close") and its
// end.
//
// On the lobby: "tcplay" presses the play button, "tcinfo N" taps cell N (the
// reward popup, or the dice screen for a vanity die), "tctimed" scrolls to the
// timed reward, "tcprize" opens the grand prize, "tchelp" the lesson,
// "tcstats" the player's stats page, "back" (or "close") leaves. While the
// lobby blocks touches (a game it asked for is on its way) the words that
// touch it wait. The reward
// popup and the dice screen print what they show (the dice screen its faces
// too, once they are in); "close" closes them. After
// a tree-climb game the results screen prints (again once the server has
// settled a pending result); "tc" goes on to the tree-climb lobby, "back"
// returns to it the way back.
//
// Rich text prints as plain text, an inline picture by its commodity's name
// ("12 Snowflakes"). The lobbies are read through the properties and commands
// their layouts bind by name, the same for both versions.
//
// "tc" is registered once, here.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TreeClimbMenuEntries.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/LobbyFrameWords.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "content/images/StaticImages.h"
#include "content/textures/DynamicImages.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Assets.h"
#include "engine/Reflection.h"
#include "events/treeclimb/TreeClimbConsequenceViewModel.h"
#include "events/treeclimb/TreeClimbLobbyButtons.h"
#include "events/treeclimb/TreeClimbLobbyCore.h"
#include "events/treeclimb/TreeClimbLobbyCells.h"
#include "events/treeclimb/TreeClimbLobbyScrollers.h"
#include "events/treeclimb/TreeClimbMainMenuEntry.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityDefinitions.h"
#include "games/lobby/MainMenuViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using TreeClimbTermArgs = OnlineTerminal::Arguments;
using TreeClimbTermCell = TreeClimbLobbyCellModel::CellType;

// Rich text as the player reads it: an inline picture is its commodity's
// name, set apart from the number before it ("12 Snowflakes").
std::string TreeClimbTermText(std::string_view text) {
    const std::string plain = Console::SafeText(Console::StripRichText(
        text, [](std::string_view picture) { return " " + Console::SpriteName(picture) + " "; }));
    std::string tidy;
    for (const char c : plain) {
        if (c == ' ' && (tidy.empty() || tidy.back() == ' ' || tidy.back() == '\n')) continue;
        if (c == '\n' && !tidy.empty() && tidy.back() == ' ') tidy.pop_back();
        tidy += c;
    }
    while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    return tidy;
}

KivoGUI::RootViewStack* TreeClimbTermStack() { return FindService<KivoGUI::RootViewStack>(); }

template <class T>
T* TreeClimbTermTop() {
    auto* stack = TreeClimbTermStack();
    auto* top = stack ? dynamic_cast<T*>(stack->Current()) : nullptr;
    return top && !top->IsTransitioning() ? top : nullptr;
}

bool TreeClimbTermOnStack(const KivoGUI::ViewModel* view) {
    auto* stack = TreeClimbTermStack();
    if (!view || !stack) return false;
    for (const auto& entry : stack->Entries())
        if (entry.View.Get() == view) return true;
    return false;
}

// The lobby a stacked screen is or holds: the first lobby is on the stack
// itself, the second inside its container.
TreeClimbLobbyBase* TreeClimbTermLobbyOf(KivoGUI::ViewModel& view) {
    if (auto* lobby = dynamic_cast<TreeClimbLobbyBase*>(&view)) return lobby;
    if (!dynamic_cast<TreeClimbV2LobbyContainerViewModel*>(&view)) return nullptr;
    return view.GetGameObject().GetComponentInChildren<TreeClimbLobbyBase>();
}

// The main menu's tree-climb entry (either version's), none while the menu shows none.
TreeClimbButtonViewModel* TreeClimbTermEntry() {
    auto* menu = FindService<MainMenuViewModel>();
    if (!menu) return nullptr;
    for (auto* entry : menu->GetGameObject().GetComponentsInChildren<TreeClimbButtonViewModel>(/*includeInactive=*/false))
        if (!entry->IsDestroyed() && !entry->GetGameObject().IsDestroyRequested()) return entry;
    return nullptr;
}

template <class T>
StackScreenWords::Title TreeClimbTermTitled(std::string title) {
    return [title](KivoGUI::ViewModel& view) -> std::optional<std::string> {
        return dynamic_cast<T*>(&view) ? std::optional<std::string>(title) : std::nullopt;
    };
}

// "5 Bonus Rolls", "Paws dice", "Legendary frame": the first line of a reward list.
template <class List>
std::string TreeClimbTermReward(const List& rewards) {
    using Duvevoze::Client::Services::CommodityDefinitions;
    if (!rewards || rewards->empty() || !rewards->front()) return "";
    const auto& line = *rewards->front();
    const std::string key = line.CommodityKey().value_or("");
    const std::string name = Console::TerminalText(Console::CommodityName(key, line.Quantity()));
    if (CommodityDefinitions::IsVanityDie(key)) return name + " dice";
    if (CommodityDefinitions::IsVanityFrame(key)) return name + " frame";
    return std::to_string(line.Quantity()) + " " + name;
}

// A picture's address as the player's content names it: a file of a
// downloaded package by its package and file ("Paws.VanityDice/die_unselected_1.png").
std::string TreeClimbTermPictureAddress(const std::string& address) {
    static constexpr std::string_view content = "/DownloadableContent/";
    const std::size_t at = address.rfind(content);
    return Console::SafeText(at == std::string::npos ? address : address.substr(at + content.size()));
}

std::string TreeClimbTermKind(TreeClimbTermCell type) {
    switch (type) {
        case TreeClimbTermCell::FixedMilestone: return "Milestone";
        case TreeClimbTermCell::TimedMilestone: return "Timed";
        case TreeClimbTermCell::EndGoal: return "Goal";
        case TreeClimbTermCell::Padding: return "Start";
        case TreeClimbTermCell::Me: return "You";
    }
    return "";
}

class OnlineTreeClimb final {
public:
    explicit OnlineTreeClimb(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _lobbyWords(terminal,
                      [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                          return TreeClimbTermLobbyOf(view) ? std::optional<std::string>("Tree climb") : std::nullopt;
                      },
                      [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                          words.Add("tcplay", "press the play button", [this](const TreeClimbTermArgs&) { Play(); });
                          words.Add("tcinfo", "tcinfo N: the reward of cell N", [this](const TreeClimbTermArgs& a) { Info(a); });
                          words.Add("tctimed", "scroll to the timed reward", [this](const TreeClimbTermArgs&) { TimedReward(); });
                          words.Add("tcprize", "the grand prize", [this](const TreeClimbTermArgs&) { LobbyCommand(&TreeClimbLobbyBase::ShowMilestonePrize, "The grand prize..."); });
                          words.Add("tchelp", "the tree climb's lesson", [this](const TreeClimbTermArgs&) { LobbyCommand(&TreeClimbLobbyBase::ShowHelp, "The tree climb's lesson..."); });
                          words.Add("tcstats", "your stats page", [this](const TreeClimbTermArgs&) { LobbyCommand(&TreeClimbLobbyBase::OpenMeStats, "Your stats page (\"stats\" prints it, \"back\" returns).");  });
                          words.Add("back", "leave the tree climb", [this](const TreeClimbTermArgs&) { Leave(); });
                          words.Add("close", "leave the tree climb", [this](const TreeClimbTermArgs&) { Leave(); });
                      }),
          _popupWords(terminal, TreeClimbTermTitled<TreeClimbRewardInfosViewModel>("Tree climb reward"),
                      [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                          Engine::Ref<TreeClimbRewardInfosViewModel> popup(dynamic_cast<TreeClimbRewardInfosViewModel*>(&view));
                          words.Add("close", "close the reward", [popup](const TreeClimbTermArgs&) {
                              if (popup) popup->HidePopup();
                          });
                      }),
          _diceWords(terminal, TreeClimbTermTitled<TreeClimbVanityDiceRewardInfosViewModel>("Tree climb dice"),
                     [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                         Engine::Ref<TreeClimbVanityDiceRewardInfosViewModel> screen(
                             dynamic_cast<TreeClimbVanityDiceRewardInfosViewModel*>(&view));
                         words.Add("close", "close the dice", [screen](const TreeClimbTermArgs&) {
                             if (screen) screen->HidePopup();
                         });
                     }),
          _resultsWords(terminal, TreeClimbTermTitled<TreeClimbConsequenceViewModel>("Tree climb results"),
                        [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                            Engine::Ref<TreeClimbConsequenceViewModel> results(dynamic_cast<TreeClimbConsequenceViewModel*>(&view));
                            words.Add("tc", "on to the tree-climb lobby", [this, results](const TreeClimbTermArgs&) {
                                if (!results) return;
                                Print("Opening the tree climb...");
                                results->EnterLobby();
                            });
                            words.Add("back", "back to the tree-climb lobby", [this, results](const TreeClimbTermArgs&) {
                                if (!results) return;
                                Print("Back to the tree climb...");
                                results->NavigateBack();
                            });
                        }) {}

    // "Tree climb: <title> | <subtitle> | <time left> | timed reward", from the main menu's entry.
    static std::optional<std::string> EntryCellText() {
        TreeClimbButtonViewModel* entry = TreeClimbTermEntry();
        if (!entry) return std::nullopt;
        std::string text = "Tree climb: " + TreeClimbTermText(entry->Title());
        if (const std::string subtitle = TreeClimbTermText(entry->Subtitle()); !subtitle.empty()) text += " | " + subtitle;
        if (const std::string left = TreeClimbTermText(entry->TimeLeft()); !left.empty()) text += " | " + left;
        if (entry->IsTimedRewardAvailable()) text += " | timed reward";
        return text;
    }

    void Open() {
        TreeClimbButtonViewModel* entry = TreeClimbTermEntry();
        if (!entry) {
            const auto* manager = FindService<TreeClimbManager>();
            if (!manager || !manager->HasCurrentTreeClimb()) return Print("No tree climb is running.");
            return Print("The tree climb's entry is not in the lobby yet.");
        }
        if (entry->IsOpeningLobby()) return Print("The tree climb is opening.");
        Print("Opening the tree climb...");
        entry->OpenLobby();
    }

    void Watch() {
        _lobbyWords.Follow();
        _popupWords.Follow();
        _diceWords.Follow();
        _resultsWords.Follow();
        WatchLobby();
        WatchClimb();
        WatchPopup();
        WatchDice();
        WatchResults();
    }

private:
    // --- the lobby ----------------------------------------------------------------------------

    // The lobby on top, settled, or none.
    static TreeClimbLobbyBase* TopLobby() {
        auto* stack = TreeClimbTermStack();
        KivoGUI::ViewModel* top = stack ? stack->Current() : nullptr;
        if (!top || top->IsTransitioning()) return nullptr;
        TreeClimbLobbyBase* lobby = TreeClimbTermLobbyOf(*top);
        return lobby && !lobby->IsDestroyed() ? lobby : nullptr;
    }

    void WatchLobby() {
        TreeClimbLobbyBase* lobby = TopLobby();
        if (!lobby) {
            // Printed again when it comes back from another screen (a game,
            // the results, the stats), not from its own reward screens.
            auto* stack = TreeClimbTermStack();
            KivoGUI::ViewModel* top = stack ? stack->Current() : nullptr;
            const bool ownScreen = top && (top == _shownLobbyView.Get() || dynamic_cast<TreeClimbRewardInfosViewModel*>(top) ||
                                           dynamic_cast<TreeClimbVanityDiceRewardInfosViewModel*>(top));
            if (!ownScreen || !TreeClimbTermOnStack(_shownLobbyView.Get())) {
                _shownLobby = {};
                _shownLobbyView = {};
            }
            return;
        }
        if (_shownLobby.Get() == lobby) {
            // The player's picture comes after the column: its line again once it is in.
            if (const std::string line = PlayerLine(*lobby); line != _playerLine) {
                _playerLine = line;
                Print(line);
            }
            return;
        }
        // Printed once the column is placed (the score shows then) and its cells hold their records.
        if (lobby->ShouldHideScore() || !CollectRows(*lobby)) return;
        _shownLobby = Engine::Ref<TreeClimbLobbyBase>(lobby);
        _shownLobbyView = Engine::Ref<KivoGUI::ViewModel>(TreeClimbTermStack()->Current());
        PrintLobby(*lobby);
    }

    // The cell views with their records, top first; false while the column is still being made.
    bool CollectRows(TreeClimbLobbyBase& lobby) {
        std::vector<TreeClimbLobbyCellViewModel*> cells;
        for (auto* cell : lobby.GetGameObject().GetComponentsInChildren<TreeClimbLobbyCellViewModel>())
            if (!cell->IsDestroyed() && cell->Data()) cells.push_back(cell);
        if (cells.size() < 2) return false;
        std::sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) { return a->Index() < b->Index(); });
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->Index() != static_cast<int>(i)) return false;
        _rows.clear();
        for (auto* cell : cells) _rows.push_back(Engine::Ref<TreeClimbLobbyCellViewModel>(cell));
        return true;
    }

    void PrintLobby(TreeClimbLobbyBase& lobby) {
        auto* manager = FindService<TreeClimbManager>();
        std::string head = "Tree climb: " + TreeClimbTermText(lobby.TreeClimbLobbyTitle());
        if (const std::string left = TreeClimbTermText(lobby.RemainingTime()); !left.empty())
            head += " | " + left;
        // The service's score: the shown one may still be the climb's start.
        head += " | " + TreeClimbTermText(TreeClimbConsequenceViewModel::PrizeText(lobby.PlayerSnowflakes())) + " of " +
                TreeClimbTermText(lobby.EndGoalScore());
        Print(head);
        _playerLine = PlayerLine(lobby);
        Print(_playerLine);
        if (lobby.IsTimedRewardAvailable()) {
            const std::string left = TreeClimbTermText(lobby.TimedRewardTimeLeft());
            Print("  Timed reward" + (left.empty() ? std::string() : ": " + left));
        }
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            TreeClimbLobbyCellViewModel* cell = _rows[i].Get();
            if (!cell || !cell->Data()) continue;
            const auto& data = *cell->Data();
            std::string line = "  " + std::to_string(i + 1) + ". " + TreeClimbTermKind(data.Type) + "  " +
                               std::to_string(data.Score);
            std::string reward;
            if (data.Type == TreeClimbTermCell::TimedMilestone && data.TimedReward) reward = TreeClimbTermReward(data.TimedReward->Rewards);
            else if (data.Type == TreeClimbTermCell::FixedMilestone)
                reward = data.FixedReward ? TreeClimbTermReward(data.FixedReward->Rewards) : std::string();
            else if (data.Type == TreeClimbTermCell::EndGoal && manager && manager->CurrentTreeClimb())
                reward = TreeClimbTermReward(manager->CurrentTreeClimb()->CompletionRewards);
            if (data.Type == TreeClimbTermCell::FixedMilestone && reward.empty()) reward = "mystery";
            if (!reward.empty()) line += "  | " + reward;
            if (data.Type == TreeClimbTermCell::TimedMilestone)
                if (const std::string left = TreeClimbTermText(cell->TimedRewardTimeLeft()); !left.empty()) line += " | " + left;
            if (data.Type != TreeClimbTermCell::Padding && cell->IsRewardGranted()) line += "  granted";
            if (cell->IsGlowing()) line += "  glow";
            Print(line);
        }
        PrintPlayButton(lobby);
        Print("(\"tcinfo N\" a cell's reward, \"tctimed\", \"tcprize\", \"tchelp\", \"tcstats\", \"back\" leaves)");
    }

    // "  You: <name> | picture: <its address> | frame: <its address>": the
    // picture the lobby shows, by the address it was loaded from, "just
    // chosen" for the one being uploaded, "default" for the avatar of the
    // shared images, or "none"; then the avatar frame around it.
    static std::string PlayerLine(TreeClimbLobbyBase& lobby) {
        const auto picture = lobby.ScrollableLobbyViewModelBase::PlayerPicture();
        std::string words = "none";
        if (picture && picture == DynamicImages::PlayerTempProfileSprite()) words = "just chosen";
        else if (picture && picture->texture && picture->texture->name.find("://") != std::string::npos)
            words = Console::SafeText(picture->texture->name);
        else if (picture) words = "default";
        const std::string name = TreeClimbTermText(lobby.ScrollableLobbyViewModelBase::PlayerName());
        return "  You: " + (name.empty() ? std::string("-") : name) + " | picture: " + words +
               " | frame: " + Console::LobbyFrameWords(lobby.ScrollableLobbyViewModelBase::PlayerVanityFrame());
    }

    // The play button, its state and the free-game countdown beside it.
    void PrintPlayButton(TreeClimbLobbyBase& lobby) {
        auto* play = lobby.GetGameObject().GetComponentInChildren<TreeClimbEnterGameButtonViewModel>();
        if (!play) return;
        std::string button = "  [" + TreeClimbTermText(play->EnterGameButtonText()) + "]";
        if (play->IsTreeClimbComplete()) button += " complete";
        else if (play->IsInGracePeriod()) button += " closed";
        else if (!play->EnablePlayButton() && !lobby.ScrollingScore()) button += " waiting";
        else button += " (\"tcplay\")";
        if (auto* countdown = lobby.GetGameObject().GetComponentInChildren<TreeClimbFreeGameCountdownViewModel>())
            if (const std::string free = TreeClimbTermText(countdown->FreeGameCountdownText()); !free.empty())
                button += " | " + free;
        Print(button);
    }

    // The lobby this word acts on: the one on top.
    TreeClimbLobbyBase* WordLobby() {
        TreeClimbLobbyBase* lobby = TopLobby();
        if (!lobby) Print("The tree climb is not open.");
        return lobby;
    }

    // The lobby a touch acts on: none while the screen blocks touches (a
    // game it asked for is on its way).
    TreeClimbLobbyBase* TouchedLobby() {
        TreeClimbLobbyBase* lobby = WordLobby();
        if (lobby && lobby->IsBlockingInput()) {
            Print("The tree climb is starting a game: wait a moment.");
            return nullptr;
        }
        return lobby;
    }

    void Play() {
        TreeClimbLobbyBase* lobby = TouchedLobby();
        if (!lobby) return;
        auto* play = lobby->GetGameObject().GetComponentInChildren<TreeClimbEnterGameButtonViewModel>();
        if (!play) return Print("The play button is not on the screen yet.");
        if (play->IsTreeClimbComplete()) return Print("The tree climb is complete.");
        if (!play->EnablePlayButton())
            return Print(play->IsInGracePeriod() ? "The tree climb has ended: no more games."
                                                 : "The play button is not ready: wait a moment.");
        Print("Playing: " + TreeClimbTermText(play->EnterGameButtonText()));
        play->AttemptEnterGame();
    }

    void Info(const TreeClimbTermArgs& args) {
        TreeClimbLobbyBase* lobby = TouchedLobby();
        if (!lobby) return;
        const std::optional<int> n = Console::WholeNumber(args, 0);
        if (!n || *n < 1 || static_cast<std::size_t>(*n) > _rows.size() || !_rows[*n - 1])
            return Print("tcinfo N: N is a cell of the column printed, 1 to " + std::to_string(_rows.size()) + ".");
        TreeClimbLobbyCellViewModel* cell = _rows[*n - 1].Get();
        if (!cell->IsMilestone()) return Print("That cell holds no reward.");
        if (cell->IsLobbyClimbing()) return Print("The tree is climbing: wait for it.");
        cell->TapShowMilestoneInfos();
    }

    void LobbyCommand(void (TreeClimbLobbyBase::*command)(), const std::string& said) {
        TreeClimbLobbyBase* lobby = TouchedLobby();
        if (!lobby) return;
        // The lobby ignores these while it climbs.
        if (lobby->IsClimbing()) return Print("The tree is climbing: wait for it.");
        Print(said);
        (lobby->*command)();
    }

    void TimedReward() {
        TreeClimbLobbyBase* lobby = TouchedLobby();
        if (!lobby) return;
        if (!lobby->IsTimedRewardAvailable()) return Print("No timed reward is within reach.");
        if (lobby->IsClimbing()) return Print("The tree is climbing: wait for it.");
        Print("Scrolling to the timed reward...");
        lobby->GoToTimedReward();
    }

    void Leave() {
        TreeClimbLobbyBase* lobby = WordLobby();
        if (!lobby) return;
        Print("Tree climb closed.");
        lobby->NavigateBack();
    }

    // --- the climb ----------------------------------------------------------------------------

    // Each score the climb passes, its pauses (a reward's details over the lobby) and its end.
    void WatchClimb() {
        TreeClimbLobbyBase* lobby = _shownLobby.Get();
        if (!lobby || lobby->IsDestroyed()) {
            _climbing = false;
            return;
        }
        const bool climbing = lobby->ScrollingScore();
        if (climbing && !_climbing) {
            _climbing = true;
            _climbScore = lobby->PreviousPlayerSnowflakes();
            _pausedAt = _climbScore;
            _paused = false;
            Print("Climb: from " + std::to_string(_climbScore) + " to " + std::to_string(lobby->PlayerSnowflakes()) + "...");
        }
        if (!_climbing) return;
        // The climb only rises: the score before its first step is not one of its steps.
        if (climbing && lobby->CurrentScore() > _climbScore) {
            _climbScore = lobby->CurrentScore();
            Print("Climb: " + std::to_string(_climbScore));
        }
        // The scroller waits for a milestone's details to close.
        const auto* scroller = lobby->GetGameObject().GetComponentInChildren<TreeClimbLobbyScrollerCommon>();
        const bool covered = scroller && scroller->ShouldPauseClimb();
        if (covered && !_paused && climbing) {
            _paused = true;
            _pausedAt = PassedMilestone(_pausedAt, _climbScore);
            Print("Climb paused at " + std::to_string(_pausedAt) + ": the reward's details (\"close\" climbs on).");
        } else if (!covered && _paused) {
            _paused = false;
            if (climbing) Print("Climb goes on.");
        }
        if (!climbing) {
            _climbing = false;
            _paused = false;
            Print("Climb ended at " + std::to_string(lobby->CurrentScore()) + ".");
            PrintPlayButton(*lobby);
        }
    }

    // The milestone a pause is for: the lowest cell above the last pause and
    // no higher than the score reached (the climb may pass it between frames).
    int PassedMilestone(int above, int reached) const {
        int found = reached;
        for (const auto& row : _rows)
            if (row && row->Data() && row->IsMilestone() && row->ScoreInt() > above && row->ScoreInt() <= reached)
                found = std::min(found, row->ScoreInt());
        return found;
    }

    // --- the reward screens -------------------------------------------------------------------

    void WatchPopup() {
        auto* popup = TreeClimbTermTop<TreeClimbRewardInfosViewModel>();
        if (!popup) {
            auto* stack = TreeClimbTermStack();
            if (!stack || !dynamic_cast<TreeClimbRewardInfosViewModel*>(stack->Current())) _printedPopup = {};
            return;
        }
        if (_printedPopup.Get() == popup) return;
        _printedPopup = Engine::Ref<TreeClimbRewardInfosViewModel>(popup);
        std::string text = "Tree climb reward: " + TreeClimbTermText(popup->HeaderTitle());
        if (const std::string quantity = TreeClimbTermText(popup->QuantityText()); !quantity.empty()) text += " | " + quantity;
        text += " | " + TreeClimbTermText(popup->UnlockText());
        if (popup->ShowTimeLeft() && !popup->TimeLeftText().empty()) text += " | " + TreeClimbTermText(popup->TimeLeftText());
        Print(text + (popup->IsRewardGranted() ? " | reached" : "") + " (\"close\" closes it)");
    }

    void WatchDice() {
        auto* screen = TreeClimbTermTop<TreeClimbVanityDiceRewardInfosViewModel>();
        if (!screen) {
            auto* stack = TreeClimbTermStack();
            if (!stack || !dynamic_cast<TreeClimbVanityDiceRewardInfosViewModel*>(stack->Current())) _printedDice = {};
            return;
        }
        if (_printedDice.Get() == screen) return PrintDiceFaces(*screen);
        if (screen->Type() == TreeClimbRewardType::Invalid) return;
        _printedDice = Engine::Ref<TreeClimbVanityDiceRewardInfosViewModel>(screen);
        std::string text = "Tree climb dice: " + TreeClimbTermText(screen->HeaderTitle());
        if (const std::string name = TreeClimbTermText(screen->DiceName()); !name.empty()) text += " | " + name;
        if (screen->Rarity() > 0) text += " (rarity " + std::to_string(screen->Rarity()) + ")";
        text += " | " + TreeClimbTermText(screen->TreeClimbProgressFormatted());
        if (screen->ShowTimeLeft() && !screen->TimeLeftText().empty()) text += " | " + TreeClimbTermText(screen->TimeLeftText());
        Print(text);
        Print("  " + TreeClimbTermText(screen->UnlockText()) + " (\"close\" closes it)");
        _printedDiceFaces = false;
        PrintDiceFaces(*screen);
    }

    // The six faces once the screen shows them: "the default dice" when they
    // are the app's own set (a dice without a package of its own), else each
    // face's picture by the address it came from, a package's file by its
    // place in the downloaded content.
    void PrintDiceFaces(TreeClimbVanityDiceRewardInfosViewModel& screen) {
        if (_printedDiceFaces || !screen.ShowFaces()) return;
        _printedDiceFaces = true;
        const auto* images = FindService<StaticImages>();
        const StaticImages::Sprites none;
        const StaticImages::Sprites& own = images ? images->DefaultDiceSkinSprite() : none;
        bool defaults = images != nullptr;
        std::vector<std::string> names;
        for (int face = 0; face < 6; ++face) {
            const auto picture = screen.Face(face);
            if (!picture || static_cast<std::size_t>(face) >= own.size() || picture != Engine::UI::SpriteOf(own[face]))
                defaults = false;
            names.push_back(!picture ? std::string("none")
                                     : picture->texture ? TreeClimbTermPictureAddress(picture->texture->name) : std::string("?"));
        }
        if (defaults) return Print("  Faces: the default dice, 1 to 6");
        std::string line = "  Faces:";
        for (std::size_t i = 0; i < names.size(); ++i) line += " " + std::to_string(i + 1) + " " + names[i] + (i + 1 < names.size() ? "," : "");
        Print(line);
    }

    // --- the results screen -------------------------------------------------------------------

    void WatchResults() {
        auto* results = TreeClimbTermTop<TreeClimbConsequenceViewModel>();
        if (!results) {
            auto* stack = TreeClimbTermStack();
            if (!stack || !dynamic_cast<TreeClimbConsequenceViewModel*>(stack->Current())) _printedResults = {};
            return;
        }
        // Printed when it comes, and again when the server settles a pending result.
        const bool pending = results->ResultsPending();
        if (_printedResults.Get() == results && _resultsPending == pending) return;
        _printedResults = Engine::Ref<TreeClimbConsequenceViewModel>(results);
        _resultsPending = pending;
        Print("Tree climb results: " + TreeClimbTermText(results->EventName()) + " | " +
              TreeClimbTermText(results->GameOutcomeText()));
        Print("  You " + std::to_string(results->Score()) + (pending ? "" : " | Opponent " + std::to_string(results->OpponentScore())));
        Print("  Win " + TreeClimbTermText(results->WinnerPrizeText()) + " | 2nd " +
              TreeClimbTermText(results->SecondPlacePrizeText()) + " | Tie " + TreeClimbTermText(results->TiedPrizeText()));
        const auto* manager = FindService<TreeClimbManager>();
        if (pending) Print("  Result pending");
        else if (manager && manager->NewPoints() > 0)
            Print("  This game: " + TreeClimbTermText(results->PlayerPrizeText()) + " | " +
                  TreeClimbTermText(results->ConfirmedStatusText()));
        else Print("  " + TreeClimbTermText(results->NoRewardText()));
        if (results->HasUnclaimedReward()) Print("  A reward waits in the lobby.");
        Print(results->LobbyIsAvailable() ? "[" + TreeClimbTermText(results->LobbyButtonText()) + "] (\"tc\"), \"back\""
                                          : "(\"back\" leaves)");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _lobbyWords;
    StackScreenWords _popupWords;
    StackScreenWords _diceWords;
    StackScreenWords _resultsWords;
    Engine::Ref<TreeClimbLobbyBase> _shownLobby;
    std::string _playerLine;
    Engine::Ref<KivoGUI::ViewModel> _shownLobbyView;
    std::vector<Engine::Ref<TreeClimbLobbyCellViewModel>> _rows;
    bool _climbing = false;
    bool _paused = false;
    int _climbScore = 0;
    int _pausedAt = 0;
    Engine::Ref<TreeClimbRewardInfosViewModel> _printedPopup;
    Engine::Ref<TreeClimbVanityDiceRewardInfosViewModel> _printedDice;
    bool _printedDiceFaces = false;
    Engine::Ref<TreeClimbConsequenceViewModel> _printedResults;
    bool _resultsPending = false;
};

}  // namespace

void AddTreeClimbCommands(OnlineTerminal& terminal) {
    auto climb = std::make_shared<OnlineTreeClimb>(terminal);
    terminal.AddCommand("tc", "open the tree climb", [climb](OnlineTerminal&, const TreeClimbTermArgs&) { climb->Open(); });
    // The first version's entry is placed under the feature's name (or its
    // own), the second's inside its place-holder.
    for (const char* cell : {TreeClimbManager::FeatureName, TreeClimbMainMenuEntryName, TreeClimbV2MainMenuPlaceholderName}) {
        terminal.AddEntryPoint(cell, "tc");
        terminal.AddFeatureCellText(cell, []() -> std::optional<std::string> {
            return OnlineTreeClimb::EntryCellText().value_or("Tree climb");
        });
    }
    terminal.AddWatcher([climb](OnlineTerminal&) { climb->Watch(); });
}

}  // namespace Zidavo::Client
