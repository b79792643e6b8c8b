// The terminal's view of the stats screens. "stats" opens the stats header
// on the player's own page as the lobby header's stats button does, "stats N"
// the head-to-head page for the opponent of game N as the board's stats
// button does (OnlineRivalryCommands.cpp; the opponent's own page where the
// client has no head-to-head screen); the page is
// printed once its statistics have arrived, with the header's pages ("page N"
// moves to one; the current one is marked; "die" and "frame" are the
// picture's buttons: the player's own collections, or a compliment for
// another player's die or frame); with wagering open to the
// player, the page's wagering figures, whose button "wlobby" opens the
// wagering lobby (as "wager", the header's wagering cell). "xp" opens the XP leaderboard as
// the stats XP page's button does (on the player's own page, through that
// button) and prints its rows; "more" (the next
// page) is the leaderboard's word while it is on top, and the leaderboard
// words (prev, near, buddies, global, vs N, who N) reach it through
// TerminalLeaderboards.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "app/terminal/StackScreenWords.h"
#include "app/terminal/TerminalLeaderboards.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsFigures.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "progress/stats/StatsLeaderboardCellViewModel.h"
#include "progress/stats/StatsLeaderboardViewModel.h"
#include "progress/stats/StatsPanels.h"
#include "records/game/GameReplies.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

template <class T>
T* StatsService() {
    return CommonServiceFactory::FindService<T>();
}

KivoGUI::RootViewStack* StatsStack() { return StatsService<KivoGUI::RootViewStack>(); }

bool StatsOnTop(const KivoGUI::ViewModel* view) {
    auto* stack = StatsStack();
    return view && stack && stack->Current() == view;
}

// Rich text as plain words: tags dropped (a presence marker said in words),
// "&lt;" back to "<".
std::string StatsPlain(const std::string& text) {
    std::string plain, tag;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') inTag = true, tag.clear();
        else if (c == '>' && inTag) {
            inTag = false;
            const std::string presence = "sprite name=\"Presence";
            if (tag.rfind(presence, 0) == 0 && tag.size() > 14 && tag.back() == '"')
                plain += Console::SpriteName(tag.substr(13, tag.size() - 14));
        } else if (inTag) tag += c;
        else plain += c;
    }
    for (std::size_t at; (at = plain.find("&lt;")) != std::string::npos;) plain.replace(at, 4, "<");
    return plain;
}

// A bar as a bar cell of the page's charts shows it: its header, its fill
// drawn in 20 marks, its value.
std::string BarLine(OnlineTerminal& t, const LocalDtos::StatsBarDto& bar) {
    static Engine::Ref<StatsBarViewModel> cell;
    if (!cell) {
        Engine::GameObject& object = t.World().CreateObject("TerminalStatsBar");
        object.SetActive(false);
        cell = &object.AddComponent<StatsBarViewModel>();
    }
    cell->SetData(Engine::Value::From(bar));
    constexpr int Width = 20;
    const int filled = std::clamp(static_cast<int>(cell->CurrentToMaxRatio() * Width + 0.5f), 0, Width);
    const std::string header = cell->BarHeader();
    return "  " + (header.empty() ? "" : header + " ") + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(Width - filled), '.') + " " + cell->CurrentValue();
}

// The page's XP panel (the player's own page): name and XP, and the XP
// still needed for the next level, once the panel has its record.
// The panels of the player's own figures (XP, seasons) show on the player's
// own page only.
bool ShowsOwnPanels(const StatsHeaderViewModel& header, const PlayerStatsViewModel& page) {
    return page.IsDevicePlayer() && !header.HidePlayerBoundStats();
}

StatsXPLevelViewModel* ShownXpPanel(const StatsHeaderViewModel& header, const PlayerStatsViewModel& page) {
    if (!ShowsOwnPanels(header, page)) return nullptr;
    return page.GetGameObject().GetComponentInChildren<StatsXPLevelViewModel>(true);
}

// The season panels while their season runs: the ladder's and the tournaments'.
void PrintSeasonPanels(OnlineTerminal& t, const StatsHeaderViewModel& header, const PlayerStatsViewModel& page) {
    if (!ShowsOwnPanels(header, page)) return;
    if (const auto* ladder = page.GetGameObject().GetComponentInChildren<StatsDMSViewModel>(true); ladder && ladder->HasActiveSeason())
        t.Print("Tower season: " + ladder->Crowns() + " crowns, average score " + ladder->AvgScore() + ", " +
                ladder->MastersDefeated() + " masters defeated. (towerseason: its leaderboard)");
    if (const auto* season = page.GetGameObject().GetComponentInChildren<StatsSeasonsTournamentViewModel>(true);
        season && season->HasActiveSeason())
        t.Print("Tournament season: " + season->Trophies() + " trophies, average score " + season->AvgScore() + ", " +
                season->GamesPlayed() + " games.");
}

void PrintXpPanel(OnlineTerminal& t, const StatsHeaderViewModel& header, const PlayerStatsViewModel& page) {
    const auto* panel = ShownXpPanel(header, page);
    if (!panel || !panel->IsLoaded() || !panel->UserProgress()) return;
    t.Print("XP panel: " + StatsPlain(panel->PlayerInformation()) + "; " + StatsPlain(panel->XPToNextLevelInfo()) + ".");
}

void PrintPages(OnlineTerminal& t, StatsHeaderViewModel& header) {
    std::string line = "Pages:";
    int number = 0;
    for (const StatsHeaderCellViewModel* cell : header.Cells()) {
        const std::string text = StatsPlain(cell->PlainHeaderText());
        // The selected cell is the bold one.
        line += " " + std::to_string(++number) + " " + (cell->IsSelected() ? "[" + text + "]" : text);
    }
    t.Print(line + ".");
    // The page's wagering cell, with its button's words.
    if (header.HasWageringStats()) t.Print("Wagering: " + StatsPlain(header.WageringEnterLobbyText()) + " (wager).");
}

void PrintPage(OnlineTerminal& t, StatsHeaderViewModel& header, const PlayerStatsViewModel& page) {
    t.Print("Stats of " + StatsPlain(page.StatsPlayerName()));
    std::string level = "Level " + page.PlayerLevel();
    if (page.ShowXPToGo())
        level += ", " + IntExtensions::GroupedString(page.XpUntillNextLevel()) + " XP to the next level";
    else if (page.XpCount() >= 0)
        level += ", " + IntExtensions::GroupedString(page.XpCount()) + " XP";
    t.Print(level);
    PrintXpPanel(t, header, page);
    t.Print("Wins " + IntExtensions::GroupedString(page.StatsPlayerWins()) + ", games " +
            IntExtensions::GroupedString(page.TotalGamesPlayed()) + ", highest score " +
            IntExtensions::GroupedString(page.HighestScore()));
    t.Print("Lifetime points " + IntExtensions::GroupedString(page.LifetimePointsPlayedDuvevoze()));
    PrintSeasonPanels(t, header, page);
    // The page's wagering figures show with the header's wagering cell; their button opens the lobby.
    if (header.HasWageringStats())
        t.Print("Wagering games " + IntExtensions::GroupedString(page.PvPWageringTotalGames()) + ", won " + page.WageringWins() +
                ", average score " + page.WageringAvgScore() + " (wlobby).");
    // The die and the frame of the page's picture are buttons.
    t.Print(page.IsDevicePlayer() ? "Your die and frame: \"die\" and \"frame\" open your collections."
                                  : "Their die and frame: \"die\" and \"frame\" offer a compliment.");
    t.Print(page.LastXGamesLabel());
    for (const auto& bar : page.Last5Games()) t.Print(BarLine(t, bar));
    t.Print("Hands played:");
    for (const auto& bar : page.HandsPlayedList()) t.Print(BarLine(t, bar));
    const auto traits = page.PlayerTraits();
    if (traits.empty()) return t.Print("Traits: none");
    t.Print("Traits:");
    for (const auto& trait : traits)
        if (trait) t.Print("  " + trait->DisplayName.value_or("") + " - " + trait->Description.value_or(""));
}

// The stats screen as the terminal follows it: a page asked for is printed
// once the header is on top and the page holds that player's statistics.
struct StatsView {
    // Frames the shown page may take to ask again for its player's statistics
    // once the header has settled (the pending scroll lands two frame ends
    // after the rebuild, the page change a frame later).
    static constexpr int FramesToAskAgain = 30;
    // Frames the page waits for its XP panel while the awards are being
    // fetched or claimed again (the panel shows no figures meanwhile).
    static constexpr int FramesToWaitForXp = 600;

    std::optional<int32_t> Waiting;  // the user id of the page asked for
    bool SawFetch = false;           // the page has asked for that player's statistics since
    int SettledFrames = 0;           // frames the page has shown that player without asking
    int XpFrames = 0;                // frames the page has waited for its XP panel

    void Watch(OnlineTerminal& t) {
        if (!Waiting) return;
        auto* header = StatsService<StatsHeaderViewModel>();
        auto* page = StatsService<PlayerStatsViewModel>();
        if (!header || !page || !StatsOnTop(header) || header->IsTransitioning()) return;
        if (!page->Player() || page->UserId() != *Waiting) return;
        // A page shown for another player fetches its statistics again: the
        // answer is printed. The page already showing that player asks for
        // nothing new: it is printed as it stands once it has settled.
        if (page->IsLoadingPlayerStats()) SawFetch = true;
        if (page->IsLoadingPlayerStats()) return;
        if (!SawFetch && ++SettledFrames < FramesToAskAgain) return;
        if (header->IsRivalsRequestOut()) return;  // the rivals' pages join the header first
        if (const auto* panel = ShownXpPanel(*header, *page); panel && !panel->IsLoaded() && ++XpFrames < FramesToWaitForXp)
            return;
        Waiting.reset();
        SawFetch = false;
        SettledFrames = 0;
        XpFrames = 0;
        PrintPages(t, *header);
        PrintPage(t, *header, *page);
    }

    void Open(OnlineTerminal& t, StatsHeaderViewModel& header, int32_t userId) {
        auto* stack = StatsStack();
        if (!stack) return t.Print("The stats are not available.");
        stack->Remove(&header, false);
        stack->Push(&header, false, true);
        Wait(userId);
        t.Print("Fetching the stats...");
    }

    void Wait(int32_t userId) {
        Waiting = userId;
        SawFetch = false;
        SettledFrames = 0;
        XpFrames = 0;
    }
};

std::shared_ptr<PlayerDto> OpponentOf(const Duvevoze::Zidavo::Common::GameInfoDto& game) {
    auto opponent = std::make_shared<PlayerDto>();
    opponent->UserId = game.OpponentUserId;
    opponent->Name = game.OpponentName;
    opponent->DisplayName = game.OpponentDisplayName;
    opponent->PictureUrlMedium = game.OpponentPictureUrlMedium;
    return opponent;
}

// The XP leaderboard as the terminal shows it: its rows, read through a cell
// of its own as a row of the screen reads them.
class XpLeaderboardView final : public ITerminalLeaderboard {
public:
    XpLeaderboardView(OnlineTerminal& terminal, std::shared_ptr<StatsView> stats)
        : _terminal(terminal),
          _stats(std::move(stats)),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       return dynamic_cast<StatsLeaderboardViewModel*>(&view) ? std::optional<std::string>("XP leaderboard")
                                                                               : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    void Open(OnlineTerminal& t) {
        // On the player's own stats page the XP panel's button opens it.
        auto* header = StatsService<StatsHeaderViewModel>();
        auto* page = StatsService<PlayerStatsViewModel>();
        if (StatsXPLevelViewModel* panel = header && page && StatsOnTop(header) ? ShownXpPanel(*header, *page) : nullptr) {
            panel->OpenLeaderboard();
            if (!Screen()) return t.Print("The ranking is not available.");
        } else if (!OpenXpLeaderboard()) {
            return t.Print("The ranking is not available.");
        }
        _printPending = true;
    }

    void Watch(OnlineTerminal& t) {
        _screens.Follow();
        auto* screen = Screen();
        if (!screen || !StatsOnTop(screen)) return;
        if (!_changes) _changes = std::make_shared<uint64_t>(0);
        if (_listening.Get() != screen) {
            _listening = screen;
            _onChange = screen->ListenOnPropertyChanged([changes = _changes](const auto&, const Engine::Value&) { ++*changes; });
        }
        if (!_printPending || screen->IsTransitioning() || screen->IsLoading() || screen->IsLoadingNearby() || screen->FirstLoadsOut() > 0) return;
        // The lists settle once nothing has changed for a frame.
        if (*_changes != _seen) {
            _seen = *_changes;
            return;
        }
        _printPending = false;
        Print(t, *screen);
    }

    // --- the leaderboard words ---
    void Previous(OnlineTerminal& t) override {
        auto* screen = Screen();
        if (!screen->CanLoadPreviousGlobal()) return t.Print("This is the top of the ranking.");
        screen->LoadPreviousGlobal();
        _printPending = true;
    }
    void Nearby(OnlineTerminal& t) override {
        auto* screen = Screen();
        if (!screen->HasMoreNearby()) return t.Print("No more players around you.");
        screen->LoadMoreNearby();
        _printPending = true;
    }
    void Buddies(OnlineTerminal&) override {
        Screen()->ToggleBuddyList();
        _printPending = true;
    }
    void Global(OnlineTerminal&) override {
        Screen()->ToggleGlobalList();
        _printPending = true;
    }
    void Versus(OnlineTerminal& t, int64_t rank) override {
        StatsLeaderboardCellViewModel* cell = Row(t, rank);
        if (!cell) return;
        if (!cell->IsUserPlayable()) return t.Print("Only the players marked (play) can be asked for a game.");
        t.Print("Asking " + StatsPlain(cell->LeaderboardEntry()->Player ? cell->LeaderboardEntry()->Player->Name.value_or("") : "") +
                " for a game...");
        cell->CreatePVPGame();
    }
    void Who(OnlineTerminal& t, int64_t rank) override {
        StatsLeaderboardCellViewModel* cell = Row(t, rank);
        auto* header = StatsService<StatsHeaderViewModel>();
        if (!cell || !header) return;
        cell->ShowStats();
        _stats->Wait(cell->LeaderboardEntry()->UserId);
        t.Print("Fetching the stats...");
    }

private:
    static StatsLeaderboardViewModel* Screen() { return StatsService<StatsLeaderboardViewModel>(); }

    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        _entry = TerminalLeaderboards::Show(&view, *this);
        words.Add("more", "the next page of the ranking", [this](const auto&) {
            auto* screen = Screen();
            if (!screen) return;
            if (!screen->IsGlobalList() || !screen->HasMoreGlobal()) return _terminal.Print("No more players.");
            screen->LoadMoreGlobal();
            _printPending = true;
        });
    }

    StatsLeaderboardCellViewModel& Cell(OnlineTerminal& t) {
        if (!_cell) {
            Engine::GameObject& object = t.World().CreateObject("TerminalLeaderboardRow");
            object.SetActive(false);
            _cell = &object.AddComponent<StatsLeaderboardCellViewModel>();
        }
        return *_cell.Get();
    }

    StatsLeaderboardCellViewModel* Row(OnlineTerminal& t, int64_t rank) {
        auto* screen = Screen();
        const std::vector<const StatsLeaderboardViewModel::Entries*> shown =
            screen->IsGlobalList()
                ? std::vector<const StatsLeaderboardViewModel::Entries*>{&screen->GlobalEntries(), &screen->NearbyEntries()}
                : std::vector<const StatsLeaderboardViewModel::Entries*>{&screen->BuddiesEntries()};
        for (const auto* entries : shown) {
            if (!screen->IsGlobalList() || entries == &screen->GlobalEntries() || screen->ShowNearbyUsers())
                for (const auto& entry : *entries)
                    if (entry && entry->Rank == rank) {
                        StatsLeaderboardCellViewModel& cell = Cell(t);
                        cell.SetEntry(entry);
                        return &cell;
                    }
        }
        t.Print("No row #" + std::to_string(rank) + " is shown.");
        return nullptr;
    }

    void PrintRows(OnlineTerminal& t, const StatsLeaderboardViewModel::Entries& entries) {
        StatsLeaderboardCellViewModel& cell = Cell(t);
        for (const auto& entry : entries) {
            if (!entry) continue;
            cell.SetEntry(entry);
            std::string line = "#" + (cell.ShowRank() ? cell.RankText() + " " + StatsPlain(cell.UserNameText())
                                                      : StatsPlain(cell.UserNameText()));
            line += " " + StatsPlain(cell.SubText().value_or("")) + " L" + std::to_string(cell.LevelBadgeLevel());
            if (cell.IsDeviceUser()) line += "  (you)";
            else if (cell.IsUserPlayable()) line += "  (play: vs " + std::to_string(entry->Rank) + ")";
            t.Print(line);
        }
    }

    // The blank rows the screen adds under a short list, so that it looks full.
    static void PrintPlaceholders(OnlineTerminal& t, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) t.Print("  #- ---");
    }

    void Print(OnlineTerminal& t, const StatsLeaderboardViewModel& screen) {
        if (!screen.IsGlobalList()) {
            t.Print("Buddies:");
            PrintRows(t, screen.BuddiesEntries());
            if (screen.BuddiesEntries().empty()) t.Print("  No buddies ranked (the social network is not connected).");
            PrintPlaceholders(t, screen.EmptyBuddyCells().size());
            return;
        }
        t.Print("XP ranking:");
        PrintRows(t, screen.GlobalEntries());
        if (screen.GlobalEntries().empty()) t.Print("  The ranking could not be loaded.");
        if (screen.ShowNearbyUsers() && !screen.NearbyEntries().empty()) {
            t.Print("Near you:");
            PrintRows(t, screen.NearbyEntries());
        }
        PrintPlaceholders(t, screen.EmptyGlobalCells().size());
        std::string words;
        if (screen.HasMoreGlobal()) words += " \"more\" for the next players,";
        if (screen.CanLoadPreviousGlobal()) words += " \"prev\" for the players before,";
        if (screen.HasMoreNearby()) words += " \"near\" for more players around you,";
        if (!words.empty()) {
            words.pop_back();
            t.Print("Type" + words + ".");
        }
    }

    OnlineTerminal& _terminal;
    std::shared_ptr<StatsView> _stats;
    StackScreenWords _screens;
    TerminalLeaderboards::Entry _entry;
    Engine::Ref<StatsLeaderboardCellViewModel> _cell;
    Engine::Ref<StatsLeaderboardViewModel> _listening;
    Engine::Subscription _onChange;
    std::shared_ptr<uint64_t> _changes;
    uint64_t _seen = 0;
    bool _printPending = false;
};

// Each terminal's stats view, for the other areas' rows that open a player's stats.
std::vector<std::pair<const OnlineTerminal*, std::weak_ptr<StatsView>>>& StatsViews() {
    static std::vector<std::pair<const OnlineTerminal*, std::weak_ptr<StatsView>>> views;
    return views;
}

}  // namespace

bool FollowStatsPage(OnlineTerminal& terminal, int32_t userId) {
    for (const auto& [owner, view] : StatsViews())
        if (owner == &terminal)
            if (const auto stats = view.lock()) {
                stats->Wait(userId);
                return true;
            }
    return false;
}

void AddStatsCommands(OnlineTerminal& terminal) {
    auto stats = std::make_shared<StatsView>();
    std::erase_if(StatsViews(), [&terminal](const auto& entry) { return entry.first == &terminal || entry.second.expired(); });
    StatsViews().emplace_back(&terminal, stats);
    auto leaderboard = std::make_shared<XpLeaderboardView>(terminal, stats);
    // The header's words while it is on the stack.
    auto headerWords = std::make_shared<StackScreenWords>(
        terminal,
        [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
            return dynamic_cast<StatsHeaderViewModel*>(&view) ? std::optional<std::string>("Stats") : std::nullopt;
        },
        [stats, &terminal](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
            const Engine::Ref<KivoGUI::ViewModel> header(&view);
            words.Add("wager", "the wagering cell's button: the wagering lobby", [header, &terminal](const auto&) {
                auto* screen = dynamic_cast<StatsHeaderViewModel*>(header.Get());
                if (!screen) return;
                if (!screen->HasWageringStats()) return terminal.Print("This page has no wagering cell.");
                terminal.Print(StatsPlain(screen->WageringEnterLobbyText()) + ".");
                screen->EnterPvpWageringLobby();
            });
            words.Add("wlobby", "the wagering figures' button: the wagering lobby", [header, &terminal](const auto&) {
                auto* screen = dynamic_cast<StatsHeaderViewModel*>(header.Get());
                auto* page = StatsService<PlayerStatsViewModel>();
                if (!screen || !page) return;
                if (!screen->HasWageringStats()) return terminal.Print("This page has no wagering figures.");
                terminal.Print("Opening the wagering lobby.");
                page->OpenWageringLobby();
            });
            words.Add("towerseason", "the tower season panel's button: the season's leaderboard", [header, &terminal](const auto&) {
                auto* screen = dynamic_cast<StatsHeaderViewModel*>(header.Get());
                auto* page = StatsService<PlayerStatsViewModel>();
                if (!screen || !page) return;
                auto* ladder = ShowsOwnPanels(*screen, *page) ? page->GetGameObject().GetComponentInChildren<StatsDMSViewModel>(true)
                                                             : nullptr;
                if (!ladder || !ladder->HasActiveSeason()) return terminal.Print("No tower season is shown on this page.");
                terminal.Print("Opening the tower season's leaderboard...");
                ladder->SeasonLeaderboard();
            });
            words.Add("die", "the page's die: your dice collection, or a compliment for the player's die", [](const auto&) {
                auto* page = StatsService<PlayerStatsViewModel>();
                if (page && page->Player()) page->OpenDice();
            });
            words.Add("frame", "the page's frame: your frames collection, or a compliment for the player's frame", [](const auto&) {
                auto* page = StatsService<PlayerStatsViewModel>();
                if (page && page->Player()) page->OpenFrames();
            });
            words.Add("page", "page N: the stats page N of the header", [stats, header, &terminal](const auto& args) {
                auto* screen = dynamic_cast<StatsHeaderViewModel*>(header.Get());
                if (!screen) return;
                std::size_t number = 0;
                if (args.size() != 1 || (number = std::strtoul(args[0].c_str(), nullptr, 10)) == 0)
                    return terminal.Print("Say which page: page N");
                const auto cells = screen->Cells();
                if (number > cells.size()) return terminal.Print("There is no page " + std::to_string(number) + ".");
                StatsHeaderCellViewModel* cell = cells[number - 1];
                const auto player = cell->UserData();
                const bool duel = cell->CellType() == StatsHeaderCellType::HeadToHead ||
                                  cell->CellType() == StatsHeaderCellType::HeadToHeadNamed;
                if (cell == screen->CurrentCell() && !duel) {
                    // Already the page shown: printed as it stands.
                    if (auto* page = StatsService<PlayerStatsViewModel>()) {
                        PrintPages(terminal, *screen);
                        PrintPage(terminal, *screen, *page);
                    }
                    return;
                }
                screen->ScrollToPage(number - 1);
                // The head-to-head pages are the rivalries' (printed by their part of the terminal).
                if (duel) {
                    if (!FollowHeadToHeadPage(terminal, player)) terminal.Print("The head-to-head page is not available.");
                    return;
                }
                stats->Wait(player ? player->UserId : 0);
            });
        });
    terminal.AddWatcher([stats, leaderboard, headerWords](OnlineTerminal& t) {
        headerWords->Follow();
        stats->Watch(t);
        leaderboard->Watch(t);
    });
    terminal.AddCommand("stats", "your stats page; stats N: the stats of game N's opponent", [stats](OnlineTerminal& t, const auto& args) {
        auto* header = StatsService<StatsHeaderViewModel>();
        if (!header) return t.Print("The stats are not available yet.");
        if (args.empty()) {
            KivoGUI::ViewModel* own = OpenOwnStats();
            if (!own || !header->PlayerInfo()) return t.Print("Sign in to see your stats.");
            return stats->Open(t, *header, header->PlayerInfo()->UserId);
        }
        const auto game = ListedGame(args);
        if (!game) return;
        if (game->OpponentUserId <= 0) return t.Print("That game has no opponent yet.");
        // The rivalries' head-to-head page for the opponent, where the client has it.
        if (OpenHeadToHeadPage(t, *game, OpponentOf(*game))) return;
        // As the board's stats button on the opponent: the rival's page.
        header->SetPendingScroll(StatsHeaderCellType::Rival, nullptr);
        header->SetStatsSettings(/*isPvpMode=*/true, /*enableRivals=*/true, nullptr, OpponentOf(*game),
                                 static_cast<int>(StatsMenuState::Single), false, true);
        stats->Open(t, *header, game->OpponentUserId);
    });
    terminal.AddCommand("xp", "the XP leaderboard", [leaderboard](OnlineTerminal& t, const auto&) { leaderboard->Open(t); });
    AddLeaderboardWords(terminal);
}

}  // namespace Zidavo::Client
