// The maze in `dice-client online`. The lobby's feature row shows the main
// menu's maze entry ("Maze: <description> | <time left> | sale"); "maze"
// taps it, as the main menu does, and once the screen is on top with its
// tiles it prints the header (bonus rolls, diamonds, maze coins, time left,
// sale), the grid by rows, odd rows half a cell to the right ("#" hidden,
// "?N" explorable for N coins, "." explored, ">" before the selected tile),
// the explorable cells with the rewards they show, and the strip of rewards
// (name, pieces owned / needed, the price or "done").
//
// "tile X Y" taps the tile's centre through the engine's input (the hexagon
// click detector takes the click); "explore" presses the selected tile's
// bubble button. What follows prints as it comes: the revealed reward, the
// reward's flight and its landing, the coin counter's change. The maze
// dialog prints its kind and texts; "ok" presses its button, "maze complete"
// buys the shown reward, "maze equip" equips a won item. "maze reward N"
// taps the strip's Nth cell, "maze coins" prints the header again, "maze
// store" opens the maze-coin storefront (the header's coin button), "maze
// rolls" the bonus-roll storefront (the header's bonus-roll button), "maze
// dice" the awards screen's dice collection (the header's dice button), "maze
// help" the maze lesson, "back" leaves. The screen's developer commands are
// ":ExploreMaze", ":ShowHiddenMazeRewards", ":ShowMazeCoords",
// ":ExploreMazeTile X Y", ":MazeEnd" and ":MazeRewardsDebugs".
//
// "maze" and "tile" are registered once, here.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Reflection.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/maze/MazeDialogViewModel.h"
#include "events/maze/MazeGenericDialogViewModel.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeOutOfCoinsViewModel.h"
#include "events/maze/MazeRewardCell.h"
#include "events/maze/MazeRewardDialogs.h"
#include "events/maze/MazeScreen.h"
#include "events/maze/MazeTileViewModel.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "records/events/MazeRecords.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using Duvevoze::Zidavo::Common::Maze::MazeCellStatus;

// The entry is recognised by its reflected type name and tapped through a method found by name, so
// a rename of the class or of that method has to be repeated here.
constexpr const char* MazeEntryType = "MazeMainMenuButtonViewModel";

KivoGUI::RootViewStack* MazeTermStack() { return FindService<KivoGUI::RootViewStack>(); }

template <class T>
T* MazeTermTop() {
    // Null without a stack, and also when nothing or a view of another type is on top, since a
    // dynamic_cast of null gives null.
    auto* stack = MazeTermStack();
    return stack ? dynamic_cast<T*>(stack->Current()) : nullptr;
}

std::string MazeTermText(const std::string& text) { return Console::TerminalText(text); }

// A published value of a view model by name, as text.
std::string MazeTermRead(KivoGUI::ViewModel& view, const char* property) {
    // Goes through ToString, so values that are not strings can be read as well; EntryCellText
    // compares a flag with "True" for that reason. An unknown property reads as empty.
    const Engine::PropertyInfo* info = view.GetType().FindProperty(property);
    return info ? info->Get(view).ToString() : std::string();
}

// The main menu's maze entry, none while the maze is not running.
KivoGUI::ViewModel* MazeTermEntry() {
    // Searches active objects only, so an entry the menu has hidden counts as absent. An entry
    // already marked for destruction is passed over.
    auto* menu = FindService<MainMenuViewModel>();
    if (!menu) return nullptr;
    for (auto* view : menu->GetGameObject().GetComponentsInChildren<KivoGUI::ViewModel>(/*includeInactive=*/false))
        if (view->GetType().Name() == MazeEntryType && !view->GetGameObject().IsDestroyRequested()) return view;
    return nullptr;
}

std::string MazeTermCoord(Engine::Vec2 at) {
    // Coordinates are held as floats; the casts print them as whole cells, such as "(3,2)".
    return "(" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + ")";
}

std::string MazeTermRewardText(const Duvevoze::Common::LineItemAdjustmentDto& reward) {
    // Prints the raw commodity key, with "?" for a missing one.
    return std::to_string(reward.Quantity()) + " " + reward.CommodityKey().value_or("?");
}

// Most words act on the view that is on top; a tile tap is queued as pointer steps, and a word
// typed during a transition is put off. Watch plays the steps, runs the word that was put off, and
// prints whatever differs from the texts printed last. The callbacks capture a bare this, so the
// object must stay at one address, and AddMazeCommands holds it in a shared_ptr.
class OnlineMaze final {
public:
    explicit OnlineMaze(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _onExplored(Duvevoze::Client::Services::DomainEvents::Subscribe<ExploreMazeResponseReadyEvent>(
              [this](const ExploreMazeResponseReadyEvent&) { _exploreAnswered = true; })),
          _screenWords(terminal,
                       [](KivoGUI::ViewModel& view) {
                           // Accepts the maze screen only; the dialog has a registration of its
                           // own below.
                           return dynamic_cast<MazeViewModel*>(&view) ? std::optional<std::string>("Maze") : std::nullopt;
                       },
                       [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                           // These words belong to the maze screen. "back" is registered for the
                           // dialog too, where it closes the dialog and leaves the maze open.
                           words.Add("explore", "explore the selected tile (its bubble's button)", [this](const Args&) { Explore(); });
                           words.Add("back", "leave the maze", [this](const Args&) { Back(); });
                       }),
          _dialogWords(terminal,
                       [](KivoGUI::ViewModel& view) {
                           return dynamic_cast<MazeDialogViewModel*>(&view) ? std::optional<std::string>("Maze dialog")
                                                                            : std::nullopt;
                       },
                       [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                           words.Add("ok", "press the dialog's button", [this](const Args&) { DialogOk(); });
                           words.Add("back", "close the dialog", [this](const Args&) { DialogClose(); });
                       }) {}

    // "Maze: <description> | <time left> | sale", from the main menu's entry.
    static std::optional<std::string> EntryCellText() {
        // No entry in the menu gives no text at all, rather than an empty "Maze:" line.
        KivoGUI::ViewModel* entry = MazeTermEntry();
        if (!entry) return std::nullopt;
        std::string text = "Maze: " + MazeTermText(MazeTermRead(*entry, "MazeDescription"));
        // An empty timer is left out with its separator, so an entry without one reads "Maze:
        // <description> | sale" during a sale.
        if (const std::string left = MazeTermRead(*entry, "MazeTimer"); !left.empty()) text += " | " + MazeTermText(left);
        if (MazeTermRead(*entry, "IsCountdownSale") == "True") text += " | sale";
        return text;
    }

    void Maze(const Args& args) {
        // The first argument picks the action. "complete" and "equip" are not put off like some of
        // the others, because they act on the dialog that lies over the screen.
        const std::string what = args.empty() ? "" : args[0];
        if (what.empty()) return Open();
        if (what == "reward") return TapReward(args);
        if (what == "complete") return Complete();
        if (what == "equip") return Equip();
        if (what == "coins") {
            // When Later keeps the action, this call has to stop. The stored copy calls Maze again
            // with the same arguments once the screen is settled; Later then returns false and the
            // word runs through.
            if (Later([this, args] { Maze(args); })) return;
            if (MazeViewModel* screen = Screen()) return PrintHeader(*screen);
            return Print("The maze is not open.");
        }
        if (what == "store") return Store();
        if (what == "rolls" || what == "dice") {
            if (Later([this, args] { Maze(args); })) return;
            MazeViewModel* screen = Screen();
            // Reached when the maze is not shown at all, since a maze that is merely covered was
            // put off above.
            if (!screen) return Print("The maze is not open.");
            if (what == "rolls") {
                Print("Opening the bonus roll store...");
                return screen->ShowStore();
            }
            Print("Opening the dice collection...");
            return screen->ShowAwardsDice();
        }
        if (what == "help") {
            if (MazeViewModel* screen = Screen()) {
                screen->ShowHelp();
                return Print("The maze lesson...");
            }
            return Print("The maze is not open.");
        }
        // Any word not handled above ends here, at the list of valid ones.
        Print("maze [reward N|complete|equip|coins|store|rolls|dice|help]");
    }

    void Tile(const Args& args) {
        // The tap needs the tile's place on a screen at rest, so it is put off while the maze is
        // covered or moving.
        if (Later([this, args] { Tile(args); })) return;
        MazeViewModel* screen = Screen();
        MazeManager* manager = FindService<MazeManager>();
        if (!screen || !manager) return Print("The maze is not open.");
        // Starting at -1 lets the range check below refuse a wrong number of arguments and
        // unreadable numbers alike. For "tile 3 x" the column becomes 3, the row stays -1, and the
        // usage line is printed.
        int x = -1;
        int y = -1;
        try {
            if (args.size() == 2) {
                x = std::stoi(args[0]);
                y = std::stoi(args[1]);
            }
        } catch (...) {
        }
        const int columns = manager->MazeNbrOfColumns();
        if (x < 0 || y < 0 || x >= columns || y >= manager->MazeNbrOfRows())
            return Print("tile X Y: a cell of the grid, x 0 to " + std::to_string(columns - 1) + ", y 0 to " +
                         std::to_string(manager->MazeNbrOfRows() - 1) + ".");
        const auto& views = manager->MazeTileViewModels();
        // The tiles are stored row after row. With 7 columns, cell (3,2) is 3 + 2 * 7 = 17.
        const std::size_t index = static_cast<std::size_t>(x + y * columns);
        auto* tile = index < views.size() ? dynamic_cast<MazeTileViewModel*>(views[index].Get()) : nullptr;
        // Covers an index past the end of the views as well as a view that is missing or no maze
        // tile.
        if (!tile) return Print("That tile is not on the screen.");
        // A press and a release at the tile's centre, a frame each.
        const Engine::Vec2 centre =
            Engine::UI::RectTransformUtility::WorldToScreenPoint(nullptr, tile->GetGameObject().GetTransform().Position());
        // Press and release are separate steps because Tap plays one step a frame, which gives the
        // engine a frame that sees the button held.
        _taps.push_back({centre, true});
        _taps.push_back({centre, false});
        // WatchTap compares the selection with this tile to tell whether the tap took.
        _tapped = Engine::Ref<MazeTileViewModel>(tile);
        _tapAnswered = false;
    }

    // The words follow the top view first. Pointer steps are played before a postponed word runs,
    // so the steps of a postponed "tile" begin with a later call. Printing comes last and sees the
    // state those steps left.
    void Watch() {
        _screenWords.Follow();
        _dialogWords.Follow();
        Tap();
        RunPending();
        WatchScreen();
        WatchDialog();
    }

private:
    struct PointerStep {
        // In screen coordinates, as WorldToScreenPoint gives them and the mouse position takes
        // them.
        Engine::Vec2 At;
        bool Held = false;
    };

    static MazeViewModel* Screen() {
        // Null while a dialog or a store lies over the maze, even though the screen still exists
        // beneath it.
        if (auto* screen = MazeTermTop<MazeViewModel>()) return screen;
        return nullptr;
    }

    void Open() {
        // Without an entry the manager tells the cases apart: no manager, a maze that is ready but
        // not yet in the lobby, or one that is not ready.
        KivoGUI::ViewModel* entry = MazeTermEntry();
        if (!entry) {
            const auto* manager = FindService<MazeManager>();
            if (!manager) return Print("No maze is running.");
            return Print(manager->IsMazeReady() ? "The maze's entry is not in the lobby yet." : "The maze has not started yet.");
        }
        // Invokes the entry's own tap handler, so the maze opens the way it does from the main
        // menu.
        const Engine::MethodInfo* tap = entry->GetType().FindMethod("OnMazeButtonTap");
        if (!tap) return Print("The maze entry cannot be tapped.");
        Print("Opening the maze...");
        tap->Invoke(*entry);
    }

    // --- the screen ---------------------------------------------------------------------------

    void WatchScreen() {
        // Called on every Watch. The first time the screen is complete it prints everything and
        // keeps it as the baseline; after that it prints differences only.
        MazeViewModel* screen = Screen();
        MazeManager* manager = FindService<MazeManager>();
        if (!screen || !manager || screen->IsTransitioning()) {
            // Printed again only after it has left: a dialog or a store over it keeps what was printed.
            KivoGUI::ViewModel* shown = MazeScreenViewModel();
            // MazeScreenViewModel finds the screen even when it is covered. While its object is
            // still active the printed texts are kept, so closing a dialog does not print the
            // whole maze again.
            if (!shown || !shown->GetGameObject().ActiveInHierarchy()) ForgetScreen();
            return;
        }
        // Printed once its tiles are in and it is shown.
        if (!screen->IsMazeVisible() || screen->IsNavigationLocked() || !TilesIn(*manager)) return;
        const std::string header = HeaderText(*screen);
        const std::string grid = GridText(*screen, *manager);
        const std::string strip = StripText(*screen, *manager);
        if (!_screenPrinted) {
            _screenPrinted = true;
            _printedHeader = header;
            _printedGrid = grid;
            _printedStrip = strip;
            // Sets the baseline for the coin counter, so that the first comparison reports no
            // change.
            _coins = screen->Coins();
            Print(header);
            Print(grid);
            Print(strip);
            Print("(\"tile X Y\" taps a tile, \"maze reward N\" a reward, \"back\" leaves)");
            return;
        }
        // The answers to a tap and an exploration come before the counters and the grid, so the
        // lines read in the order of cause and effect.
        WatchTap(*screen);
        WatchExploration(*screen, *manager);
        // Prints the old and the new count, for example "Maze coins: 30 -> 15", and then moves the
        // baseline.
        if (screen->Coins() != _coins) {
            Print("Maze coins: " + std::to_string(_coins) + " -> " + std::to_string(screen->Coins()));
            _coins = screen->Coins();
        }
        // The full header is printed, but only its counts decide whether to print it; otherwise
        // the running countdown would print it over and over.
        if (header != _printedHeader && HeaderCounts(header) != HeaderCounts(_printedHeader)) {
            _printedHeader = header;
            Print(header);
        }
        // The grid and strip again once an exploration has settled.
        if (!manager->IsExploreActive() || screen->IsGainedRewardAnimationPlaying()) return;
        if (grid != _printedGrid) {
            _printedGrid = grid;
            Print(grid);
        }
        if (strip != _printedStrip) {
            _printedStrip = strip;
            Print(strip);
        }
    }

    // Every place of the grid holds its tile, with its data.
    static bool TilesIn(MazeManager& manager) {
        const auto& views = manager.MazeTileViewModels();
        // The empty test is needed because all_of is true for an empty range and would report a
        // grid without tiles as ready.
        if (views.empty() || views.size() != manager.MazeTiles().size()) return false;
        return std::all_of(views.begin(), views.end(), [](const auto& view) {
            const auto* tile = dynamic_cast<MazeTileViewModel*>(view.Get());
            return tile && tile->GetTileData();
        });
    }

    void ForgetScreen() {
        // With nothing marked as printed, the next opening prints in full. _coins is left out
        // because that first print sets it.
        _screenPrinted = false;
        _printedHeader.clear();
        _printedGrid.clear();
        _printedStrip.clear();
        _flying = false;
        _coinsLabel.clear();
    }

    static std::string HeaderText(MazeViewModel& screen) {
        // HeaderCounts cuts this text by its " | " separators and by the words " | Maze coins: "
        // and " | sale", so the two have to change together.
        std::string text = "Maze | Bonus Rolls: " + std::to_string(screen.BonusRolls()) +
                           " | Diamonds: " + std::to_string(screen.Diamonds()) +
                           " | Maze coins: " + std::to_string(screen.Coins());
        if (const std::string left = screen.MazeTimer(); !left.empty()) text += " | " + MazeTermText(left);
        if (screen.IsCountdownSaleVisible()) text += " | sale";
        if (screen.IsCoinStoreActive()) text += " | coin store (\"maze store\")";
        return text;
    }

    // The header without its countdown, which changes every second.
    static std::string HeaderCounts(const std::string& header) {
        // Keeps everything up to the coin count and puts the sale mark back. "Maze | Bonus Rolls:
        // 2 | Diamonds: 5 | Maze coins: 30 | 1h | sale" becomes "Maze | Bonus Rolls: 2 | Diamonds:
        // 5 | Maze coins: 30 | sale".
        const std::size_t coins = header.find(" | Maze coins: ");
        if (coins == std::string::npos) return header;
        // Starts three characters on, past the separator the match itself begins with; otherwise
        // the search would find that one. When nothing follows the coins, substr takes the whole
        // text.
        const std::size_t next = header.find(" | ", coins + 3);
        std::string counts = header.substr(0, next);
        if (header.find(" | sale") != std::string::npos) counts += " | sale";
        return counts;
    }

    static std::string GridText(MazeViewModel& screen, MazeManager& manager) {
        const int columns = manager.MazeNbrOfColumns();
        const int rows = manager.MazeNbrOfRows();
        const auto& views = manager.MazeTileViewModels();
        // The selected tile is compared by address in the loop below, and it is marked only while
        // its bubble is open.
        const MazeTileViewModel* selected = screen.SelectedTileViewModel();
        std::string text = "Maze grid (" + std::to_string(columns) + " x " + std::to_string(rows) + "):";
        // Gathered during the walk over the grid and added below it, so that the details do not
        // break up the rows.
        std::string explorable;
        for (int y = 0; y < rows; ++y) {
            // One-digit row numbers get a space in front to line up with two-digit ones. Odd rows
            // move two characters, half of the four that a cell takes.
            std::string line = "\n  " + std::string(y < 10 ? " " : "") + std::to_string(y) + " " + (y % 2 == 1 ? "  " : "");
            for (int x = 0; x < columns; ++x) {
                const std::size_t index = static_cast<std::size_t>(x + y * columns);
                const auto* tile = index < views.size() ? dynamic_cast<MazeTileViewModel*>(views[index].Get()) : nullptr;
                // The first character of a cell is kept for the selection mark, so selecting a
                // tile does not shift its row.
                std::string cell = " ";
                if (tile && tile == selected && tile->IsBubbleActive()) cell = ">";
                // A place without a tile or without data is left blank, but it still takes its
                // width, so the columns to its right stay in line.
                if (!tile || !tile->GetTileData()) {
                    cell += "  ";
                } else if (tile->IsExplorable()) {
                    const auto& data = *tile->GetTileData();
                    // A tile without the user's cell record costs 0 here, and a negative cost is
                    // shown as 0.
                    const int cost = data.UserMazeCellDto ? data.UserMazeCellDto->Cost : 0;
                    // A selected tile of cost 15 gives ">?15", which fills the four characters;
                    // one of cost 3 that is not selected gives " ?3" and is padded with a space.
                    cell += "?" + std::to_string(std::max(cost, 0));
                    std::string shown = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + MazeTermText(tile->CostText());
                    const auto& reward = data.UserMazeCellDto ? data.UserMazeCellDto->Reward : nullptr;
                    // The reward is named only when the tile itself shows it. Otherwise the line
                    // says that there is a hidden one, so the terminal tells no more than the
                    // screen does.
                    if (reward && (tile->ShouldShowReward() || tile->ShouldShowSingleReward()))
                        shown += ": " + MazeTermRewardText(*reward);
                    else if (reward)
                        shown += ": a hidden reward";
                    explorable += "\n    " + shown;
                } else if (tile->IsHidden()) {
                    cell += "#";
                } else {
                    cell += ".";
                }
                while (cell.size() < 4) cell += " ";
                line += cell;
            }
            text += line;
        }
        // The heading appears only when at least one tile can be explored.
        if (!explorable.empty()) text += "\n  Explorable:" + explorable;
        return text;
    }

    static std::string StripText(MazeViewModel& screen, MazeManager& manager) {
        // Walks the screen's reward list and looks up each reward's cell by id. The cell's own
        // text and state win; the reward's record fills in while the cell does not exist yet.
        std::string text = "Rewards:";
        int n = 0;
        for (const auto& reward : screen.RewardsList()) {
            // A null reward takes no number of its own.
            if (!reward) continue;
            ++n;
            const std::string id = reward->Id.value_or("");
            const auto found = manager.RewardCellViewModels().find(id);
            auto* cell = found != manager.RewardCellViewModels().end()
                             ? dynamic_cast<MazeRewardCellViewModel*>(found->second.Get())
                             : nullptr;
            // Without an unlock cost nothing is needed, so a reward that has no cell either counts
            // as done.
            const int needed = reward->UnlockCost ? reward->UnlockCost->Quantity() : 0;
            // With no cell, 3 of 10 pieces read "3 / 10".
            std::string progress = cell && !cell->CompletionText().empty()
                                       ? cell->CompletionText()
                                       : std::to_string(reward->UnlockCostOwned) + " / " + std::to_string(needed);
            // A cell decides by its own completed state. Without one the owned pieces are measured
            // against the needed ones, and 10 of 10 is already done.
            const bool done = cell ? cell->IsCompleted() : reward->UnlockCostOwned >= needed;
            std::string price = "done";
            if (!done) {
                const auto& cost = reward->InstantUnlockCost;
                // A missing price is printed as 0 without a commodity.
                price = "complete for " + std::to_string(cost ? cost->Quantity() : 0) + " " +
                        (cost ? cost->CommodityKey().value_or("") : std::string());
            }
            text += "\n  " + std::to_string(n) + ". " + MazeTermText(reward->Name.value_or(id)) + " " + progress + " | " + price;
        }
        if (n == 0) text += " none";
        return text;
    }

    void PrintHeader(MazeViewModel& screen) {
        // Remembered as printed, so that WatchScreen does not repeat the same counts straight
        // afterwards.
        _printedHeader = HeaderText(screen);
        Print(_printedHeader);
    }

    // One pointer step a frame: pressed at the tile's centre, then let go.
    void Tap() {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        const std::int64_t frame = terminal->World().GetTime().FrameCount();
        // Watch may run more than once in a frame. The frame number keeps press and release in
        // different frames, however often this is called.
        if (_taps.empty() || frame == _lastStepFrame) return;
        _lastStepFrame = frame;
        const PointerStep step = _taps.front();
        _taps.pop_front();
        Engine::Input& input = terminal->World().GetInput();
        // Presence and position are set before the button, so that the press is already at the
        // tile's centre.
        input.SetMousePresent(true);
        input.SetMousePosition(step.At);
        input.SetMouseButton(0, step.Held);
        // WatchTap counts its waiting time from this frame.
        if (!step.Held) _releaseFrame = frame;
    }

    std::int64_t Frame() const {
        const auto terminal = _terminal.lock();
        // Without a terminal the frame reads as 0.
        return terminal ? terminal->World().GetTime().FrameCount() : 0;
    }

    // After the release: the tile the click reached, its bubble.
    void WatchTap(MazeViewModel& screen) {
        // Nothing to do when the tap has been answered, when the tile has gone, or while pointer
        // steps are still queued.
        if (_tapAnswered || !_tapped || !_taps.empty()) return;
        MazeTileViewModel* tile = _tapped.Get();
        // Both tests are needed: the tile's bubble has to be open and the screen has to name this
        // same tile as its selection.
        if (tile->IsBubbleActive() && screen.SelectedTileViewModel() == tile) {
            _tapAnswered = true;
            const auto& data = *tile->GetTileData();
            std::string text = "Selected " + MazeTermCoord(data.Coord) + ": " + MazeTermText(tile->CostText());
            const auto& reward = data.UserMazeCellDto ? data.UserMazeCellDto->Reward : nullptr;
            // The same rule as in GridText: a reward the tile does not show is not named.
            if (reward && (tile->ShouldShowReward() || tile->ShouldShowSingleReward())) text += " | " + MazeTermRewardText(*reward);
            Print(text + " (\"explore\" explores it)");
            return;
        }
        // The click lands in the frame after the release; a few frames later it has answered or never will.
        if (Frame() < _releaseFrame + 5) return;
        // Marked as answered before the message, so the refusal is printed once.
        _tapAnswered = true;
        const auto& data = tile->GetTileData();
        // Falls back to "there" for a tile without data.
        const std::string at = data ? MazeTermCoord(data->Coord) : std::string("there");
        Print(tile->IsHidden() ? "The tile at " + at + " is hidden: explore a neighbour first."
                               : "The tile at " + at + " cannot be explored.");
    }

    void Explore() {
        // Cleared first, so that an answer left from an earlier exploration is not taken for the
        // one about to start.
        _exploreAnswered = false;
        MazeViewModel* screen = Screen();
        MazeTileViewModel* tile = screen ? screen->SelectedTileViewModel() : nullptr;
        if (!tile || !tile->IsBubbleActive()) return Print("No tile is selected: \"tile X Y\" selects one.");
        const auto* manager = FindService<MazeManager>();
        // IsExploreActive is true while exploring is possible and false while an exploration is
        // running, so the negated test refuses a second one.
        if (manager && !manager->IsExploreActive()) return Print("An exploration is in flight.");
        Print("Exploring " + MazeTermCoord(tile->GetTileData()->Coord) + "...");
        // Set before the button is pressed, so that an answer arriving during that call already
        // finds the tile it belongs to.
        _exploring = Engine::Ref<MazeTileViewModel>(tile);
        tile->OnBubbleConfirm();
    }

    void WatchExploration(MazeViewModel& screen, MazeManager& manager) {
        // The explored tile's celebration names the reward.
        auto* explored = dynamic_cast<MazeTileViewModel*>(manager.ExploredTile().Get());
        // All three are required: the manager names an explored tile, "explore" started one from
        // here, and the response event has arrived.
        if (explored && _exploring && _exploreAnswered) {
            _exploreAnswered = false;
            // Prefers the quantity and name on the tile and falls back to the commodity the screen
            // is animating.
            const std::string found = explored->RewardQuantity().empty()
                                          ? screen.AnimatedCommodityKey()
                                          : explored->RewardQuantity() + " " + explored->RewardName();
            const auto& maze = manager.MazeEventDto();
            // The found text may be filled even when nothing was earned, so the event's list of
            // earned rewards decides whether it is printed. Without one the line ends after the
            // coordinates.
            const bool earned = maze && maze->EarnedRewards && !maze->EarnedRewards->empty();
            Print("Revealed " + MazeTermCoord(explored->GetTileData()->Coord) + (earned && !found.empty() ? ": " + MazeTermText(found) : std::string(".")));
            // Ends this exploration, so the reveal is printed once even though the manager may go
            // on naming the tile.
            _exploring = {};
        }
        // _flying remembers the last state of the animation, which turns a condition that lasts
        // many frames into one line at its start and one at its end.
        if (screen.IsGainedRewardAnimationPlaying() && !_flying) {
            _flying = true;
            Print("The reward flies (" + std::to_string(screen.NumberOfEarnedRewards()) + " " +
                  MazeTermText(screen.AnimatedCommodityKey()) + ")...");
        } else if (!screen.IsGainedRewardAnimationPlaying() && _flying) {
            _flying = false;
            Print("The reward landed.");
        }
        // Each text of the coin label is printed once while it is up. Hiding the label clears the
        // memory, so the same change a second time is printed again.
        if (screen.IsCoinsDeltaShown() && screen.CoinsDeltaText() != _coinsLabel) {
            _coinsLabel = screen.CoinsDeltaText();
            Print("Coins " + _coinsLabel);
        } else if (!screen.IsCoinsDeltaShown()) {
            _coinsLabel.clear();
        }
    }

    // A word for the screen typed while a dialog or store over it is still
    // leaving: it runs once the screen is on top and settled.
    // The screen on top, and neither it nor the dialog (which may still be leaving) in a transition.
    static bool Settled() {
        // The dialog is looked up with Find and not at the top of the stack, because while it is
        // leaving the maze may already be the top view.
        MazeViewModel* screen = Screen();
        const MazeDialogViewModel* dialog = MazeDialogViewModel::Find();
        return screen && !screen->IsTransitioning() && !(dialog && dialog->IsTransitioning());
    }

    bool Later(std::function<void()> action) {
        // Returns false when the caller should go on at once, either because the screen is settled
        // or because the maze is not shown at all and the caller gives its own refusal. Returns
        // true when the action was kept, and then the caller must return.
        if (Settled()) return false;
        KivoGUI::ViewModel* shown = MazeScreenViewModel();
        if (!shown || !shown->GetGameObject().ActiveInHierarchy()) return false;
        // There is one place to wait: a later word replaces an earlier one that has not run yet.
        _pending = std::move(action);
        return true;
    }

    void RunPending() {
        if (!_pending) return;
        if (!Settled()) return;
        // Moved out and cleared before the call, because the action goes through Later again and
        // may store a new one; clearing afterwards would lose it.
        auto action = std::move(_pending);
        _pending = nullptr;
        action();
    }

    void TapReward(const Args& args) {
        // The card is tapped on the maze screen, so the word waits while a dialog is still
        // leaving.
        if (Later([this, args] { TapReward(args); })) return;
        MazeViewModel* screen = Screen();
        MazeManager* manager = FindService<MazeManager>();
        if (!screen || !manager) return Print("The maze is not open.");
        // A missing or unreadable number leaves 0, which the range check refuses.
        int n = 0;
        try {
            n = args.size() > 1 ? std::stoi(args[1]) : 0;
        } catch (...) {
        }
        const auto& list = screen->RewardsList();
        if (n < 1 || n > static_cast<int>(list.size()))
            return Print("maze reward N: N is a reward of the strip, 1 to " + std::to_string(list.size()) + ".");
        // The typed number starts at 1: "maze reward 2" is list[1].
        const auto& reward = list[static_cast<std::size_t>(n - 1)];
        const auto found = manager->RewardCellViewModels().find(reward ? reward->Id.value_or("") : "");
        auto* cell = found != manager->RewardCellViewModels().end()
                         ? dynamic_cast<MazeRewardCellViewModel*>(found->second.Get())
                         : nullptr;
        // The list can be known before its cards have been made, so a missing card is told apart
        // from a wrong number.
        if (!cell) return Print("That reward's card is not on the screen yet.");
        // Asked before the tap, so that a second reward is not opened over one that is already
        // showing.
        if (manager->IsPurchaseActive()) return Print("A reward is being shown: close it first.");
        // A completed reward and one still being collected have different tap handlers on the same
        // card.
        if (cell->IsCompleted()) cell->OnBoughtRewardTile();
        else cell->OnRewardCellClick();
    }

    void Store() {
        if (Later([this] { Store(); })) return;
        MazeViewModel* screen = Screen();
        if (!screen) return Print("The maze is not open.");
        // Checked here because the header offers the coin button only while that store is active.
        if (!screen->IsCoinStoreActive()) return Print("The maze coin store is not open.");
        Print("Opening the maze coin store...");
        screen->ShowCoinStore();
    }

    void Back() {
        // Does nothing while another view is on top.
        if (MazeViewModel* screen = Screen()) {
            screen->Close();
            Print("Maze closed.");
        }
    }

    // --- the dialog ---------------------------------------------------------------------------

    void WatchDialog() {
        // Prints the dialog when its text first appears and again whenever the text changes, for
        // instance after progress on the shown reward.
        MazeDialogViewModel* dialog = MazeTermTop<MazeDialogViewModel>();
        _dialogShown = dialog != nullptr;
        if (!dialog || dialog->IsTransitioning()) {
            // The memory is cleared once the dialog is no longer on top, so the same dialog opened
            // again is printed again. During a transition it is kept, which avoids a second print
            // of the same text.
            if (!dialog) _printedDialog.clear();
            return;
        }
        const std::string text = DialogText(*dialog);
        // An empty text means that the dialog's content is not there yet; nothing is remembered
        // and the next call tries again.
        if (text.empty() || text == _printedDialog) return;
        _printedDialog = text;
        Print(text);
    }

    // Each kind of dialog has a box of its own, found among the children of the dialog's object.
    // An empty result means that the box is not ready or that no known kind is set. The words
    // offered at the end match what DialogOk, Complete and Equip accept.
    static std::string DialogText(MazeDialogViewModel& dialog) {
        auto& object = dialog.GetGameObject();
        if (dialog.IsGeneralDialog()) {
            auto* box = object.GetComponentInChildren<MazeGenericDialogViewModel>();
            if (!box) return "";
            return "Maze dialog (general): " + MazeTermText(box->Title()) + " | " + MazeTermText(box->Message()) + " [" +
                   MazeTermText(box->ButtonText()) + "] (\"ok\")";
        }
        if (dialog.IsOutOfCoins()) {
            auto* box = object.GetComponentInChildren<MazeOutOfCoinsViewModel>();
            if (!box) return "";
            return "Maze dialog (out of coins): " + MazeTermText(box->Message()) + " | coins " + std::to_string(dialog.Coins()) +
                   " (\"ok\" opens the maze coin store, \"back\" closes)";
        }
        if (dialog.IsIncompleteReward()) {
            auto* box = object.GetComponentInChildren<MazeIncompleteRewardViewModel>();
            if (!box || !box->Reward()) return "";
            std::string text = "Maze dialog (reward): " + MazeTermText(dialog.VanityName()) + " | " +
                               MazeTermText(box->RewardPopUpTopText()) + " | " + box->CompletionText();
            if (const std::string message = box->ProgressMessage(); !message.empty()) text += " | " + MazeTermText(message);
            // The price and its button are left out once the reward is complete. Otherwise the
            // line says whether the coins are enough for "maze complete".
            if (!box->IsRewardCompleted())
                text += " | [" + MazeTermText(box->ButtonText()) + " " + box->CompletionCostText() + "]" +
                        (box->HasSufficientCommodity() ? " (\"maze complete\")" : " (too few)");
            return text + " (\"ok\" closes)";
        }
        if (dialog.IsCompleteReward()) {
            auto* box = object.GetComponentInChildren<MazeCompletedRewardViewModel>();
            std::string text = "Maze dialog (completed): " + MazeTermText(dialog.VanityItemComplete());
            // Equipping is offered for dice and frames only; other completed rewards show just
            // their text.
            if (box && (dialog.IsVanityDice() || dialog.IsVanityFrame()))
                text += " | [" + MazeTermText(box->EquipButtonText()) + "]" + (box->IsEquipped() ? " equipped" : " (\"maze equip\")");
            return text + " (\"ok\" closes)";
        }
        return "";
    }

    void DialogOk() {
        MazeDialogViewModel* dialog = MazeTermTop<MazeDialogViewModel>();
        // The dialog may have left between the registration of the word and its use.
        if (!dialog) return;
        auto& object = dialog->GetGameObject();
        // The general and the out-of-coins dialog have their button on an inner box, while the
        // reward dialogs close through the dialog itself. For out of coins the button confirms,
        // which leads to the coin store.
        if (dialog->IsGeneralDialog()) {
            if (auto* box = object.GetComponentInChildren<MazeGenericDialogViewModel>()) box->OnClose();
        } else if (dialog->IsOutOfCoins()) {
            if (auto* box = object.GetComponentInChildren<MazeOutOfCoinsViewModel>()) box->OnConfirmation();
        } else {
            dialog->OnClose();
        }
        Print("Maze dialog closed.");
    }

    void DialogClose() {
        // Closes any kind through the dialog itself, so for out of coins "back" does not go to the
        // store as "ok" does.
        if (MazeDialogViewModel* dialog = MazeTermTop<MazeDialogViewModel>()) {
            dialog->OnClose();
            Print("Maze dialog closed.");
        }
    }

    void Complete() {
        // box stays null unless an incomplete reward is the dialog on top, so the one test below
        // covers no dialog, a dialog of another kind and a missing box.
        MazeDialogViewModel* dialog = MazeTermTop<MazeDialogViewModel>();
        auto* box = dialog && dialog->IsIncompleteReward()
                        ? dialog->GetGameObject().GetComponentInChildren<MazeIncompleteRewardViewModel>()
                        : nullptr;
        if (!box) return Print("No maze reward is shown.");
        if (box->IsRewardCompleted()) return Print("That reward is complete already.");
        // Too few coins stop the purchase only when the coin store is closed. With the store
        // active the button is pressed all the same, and the message names the store in place of
        // the purchase.
        if (!box->HasSufficientCommodity() && !FindService<MazeManager>()->IsCoinStoreActive())
            return Print("Too few coins to complete it.");
        Print(box->HasSufficientCommodity() ? "Completing the reward..." : "Too few coins: the maze coin store...");
        box->OnComplete();
    }

    void Equip() {
        // As in Complete, a null box stands for every case in which no completed reward is on
        // show.
        MazeDialogViewModel* dialog = MazeTermTop<MazeDialogViewModel>();
        auto* box = dialog && dialog->IsCompleteReward()
                        ? dialog->GetGameObject().GetComponentInChildren<MazeCompletedRewardViewModel>()
                        : nullptr;
        if (!box) return Print("No completed maze reward is shown.");
        if (box->IsEquipped()) return Print("It is equipped already.");
        box->EquipVanityItem();
        // Read after equipping, so the line shows what the button says now.
        Print(MazeTermText(box->EquipButtonText()));
    }

    void Print(const std::string& line) {
        // Lines are dropped once the terminal has gone.
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    // The screen tells its celebration in the same dispatch: the reveal is printed at the next watch.
    bool _exploreAnswered = false;
    // Sets the flag above when the answer to an exploration arrives; WatchExploration reads and
    // clears it.
    Duvevoze::Client::Services::DomainEventSubscription _onExplored;
    StackScreenWords _screenWords;
    StackScreenWords _dialogWords;
    // Pointer steps still to be played, the oldest in front.
    std::deque<PointerStep> _taps;
    // Empty when no word is waiting for the screen to settle.
    std::function<void()> _pending;
    Engine::Ref<MazeTileViewModel> _tapped;
    // Starts true because there is no tap to answer; Tile sets it to false for each new one.
    bool _tapAnswered = true;
    // Starts at -1 so that frame 0 already counts as a new frame.
    std::int64_t _lastStepFrame = -1;
    std::int64_t _releaseFrame = 0;
    // Set from the press of the bubble's button until the reveal has been printed.
    Engine::Ref<MazeTileViewModel> _exploring;
    bool _screenPrinted = false;
    bool _dialogShown = false;
    bool _flying = false;
    // The coin count reported last, valid once the screen has been printed.
    int _coins = 0;
    std::string _coinsLabel;
    // This text and the three after it are what the user saw last. Watch compares against them, so
    // they change only when the matching text is printed or forgotten.
    std::string _printedHeader;
    std::string _printedGrid;
    std::string _printedStrip;
    std::string _printedDialog;
};

}  // namespace

void AddMazeCommands(OnlineTerminal& terminal) {
    // The closures of both commands and of the watcher share this object and keep it alive.
    auto maze = std::make_shared<OnlineMaze>(terminal);
    terminal.AddCommand("maze", "open the maze; maze reward N|complete|equip|coins|store|rolls|dice|help",
                        [maze](OnlineTerminal&, const Args& args) { maze->Maze(args); });
    terminal.AddCommand("tile", "tile X Y: tap the maze tile of cell X, Y",
                        [maze](OnlineTerminal&, const Args& args) { maze->Tile(args); });
    // The entry's cell is named for its template, or placed under the feature's name.
    for (const char* cell : {MazeManager::FeatureName, "MazeMainMenuButton"}) {
        // Registered under both names, so the cell leads to "maze" whichever of the two the lobby
        // uses.
        terminal.AddEntryPoint(cell, "maze");
        // The text comes from a static method, so this callback needs no share in the maze object.
        terminal.AddFeatureCellText(cell, [] { return OnlineMaze::EntryCellText(); });
    }
    // Taps, postponed words and all reports after a command depend on this watcher being called.
    terminal.AddWatcher([maze](OnlineTerminal&) { maze->Watch(); });
}

}  // namespace Zidavo::Client
