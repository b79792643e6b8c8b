// The towers in `dice-client online`. "towers" lists the towers the towers
// manager holds, one row each: name and id, the challenge's status, the
// player's position, whether it is active and playable now, the masters beaten
// of the tower's height, the running chest cycle and the chest of the current
// streak, and the prices of its fresh starts. "tower N rewind", "tower N
// resurrect" (with "video", a rewarded video pays), "tower N reset keep" and
// "tower N reset lose" change the tower of row N as the tower screens do: the
// manager checks the holding (a shortage opens the store's shortage screen),
// sends the change and prints its outcome. Under the rows, the lobby's cell of
// each tower the player has played (the master faced next, the level, the
// status line and the prizes), which the lobby's row of feature cells shows
// too beside the ladder's season ("towers" is its word), and the running season.
//
// "tower N" opens the tower screen of row N, as a tap on its cell does; the
// screen is printed when it comes on top and again whenever what it shows
// changes: the timer, streak, masters defeated, next match and button text,
// then each tier from the top with its prizes and each master with its level,
// name, average, difficulty, prizes and marks (you, done, locked, highest).
// On it "challenge" presses the challenge button (which pays ahead while the
// next entry has not opened), "streak" prints the streak, "drag up" and
// "drag down" drag a row of masters as a finger does (the row hands the drag
// on to the tower, which moves once the first climb has begun; where it comes
// to rest is told), "towerhelp" opens
// the help slides once their pages are in ("next", "prev" turn them, "swipe
// left" and "swipe right" drag them as a finger does, "close"
// or "back" leaves) and "back" leaves. The game opens on the board, where
// the board's own words play it; when the server offers a fresh start in
// mid-game (the master pulling ahead) the offer prints, "fresh" takes it and
// "riskit" plays on.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/FingerDrag.h"
#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "competition/towers/DMSCellViewModel.h"
#include "competition/towers/DMSCells.h"
#include "competition/towers/DMSHelpScreenViewModel.h"
#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/DMSRiskItViewModel.h"
#include "competition/towers/DMSSeasonManager.h"
#include "ui/widgets/effects/GradientEffects.h"
#include "ui/widgets/effects/Lines.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "ui/widgets/scrolling/DragEffects.h"
#include "competition/towers/DMSTowerBanner.h"
#include "competition/towers/DMSTowerCells.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/BuildPolicy.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/board/DmsTurnSubmitter.h"
#include "gameplay/board/Gameboard.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewModel.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "records/model/Enum.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/ScrollRectDrag.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using DiceMasters::TowerInfoModelExtensions;

std::string Price(int32_t quantity, const std::optional<std::string>& key) {
    if (quantity <= 0 || !key || key->empty()) return "free";
    return std::to_string(quantity) + " " + Console::CommodityName(*key, quantity);
}

std::string TowerRow(size_t number, const Duvevoze::Zidavo::Common::TowerInfoModel& info) {
    const auto& tower = *info.Tower;
    std::string line = "  " + std::to_string(number) + ". " + Console::TerminalText(tower.Name.value_or("Tower")) +
                       "  |  id " + Console::TerminalText(tower.Id.value_or(""));
    const auto& status = info.Status;
    if (status) {
        line += "  |  " + std::string(RecordModel::EnumName(status->MasterChallengeStatus).value_or("Unknown"));
        line += "  |  tier " + std::to_string(status->TierIndex() + 1) + " master " +
                std::to_string(status->MasterChallengeIndex() + 1);
    } else {
        line += "  |  no status";
    }
    line += TowerInfoModelExtensions::IsActive(info) ? "  |  active" : "  |  not active";
    line += TowerInfoModelExtensions::CanPlay(&info) ? "  |  playable" : "  |  not playable";
    line += "  |  " + std::to_string(TowerInfoModelExtensions::GetDefeatedMastersCount(info)) + " of " +
            std::to_string(TowerInfoModelExtensions::GetHeight(info)) + " defeated";
    line += "  |  cycle " + std::to_string(TowerInfoModelExtensions::GetRewardCycle(info));
    line += "  |  streak chest " +
            std::to_string(TowerInfoModelExtensions::GetStreakChestRank(info, status ? status->StreakCount : 0));
    if (status) {
        const auto& option = status->ResurrectionOption;
        line += "  |  fresh start after a loss: " + (option ? Price(option->Cost, option->CostKey) : std::string("none"));
        line += "  |  keep position: " + Price(status->ExpirationCost, status->ExpirationCostKey);
    }
    return line;
}

std::optional<size_t> ParseRow(const std::string& text) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return static_cast<size_t>(std::stoul(text));
}

// The main menu's cells of the towers, in the menu's order.
std::vector<DMSCellViewModel*> TowerCells() {
    std::vector<DMSCellViewModel*> cells;
    auto* menu = FindService<MainMenuViewModel>();
    if (!menu) return cells;
    for (auto* cell : menu->GetGameObject().GetComponentsInChildren<DMSCellViewModel>())
        if (!cell->IsDestroyed() && cell->Tower()) cells.push_back(cell);
    return cells;
}

// One tower's main-menu cell as the player reads it: the tower, the master
// faced next and the level, the status line and the prizes.
std::string TowerCellText(const DMSCellViewModel& cell) {
    const auto& tower = cell.Tower();
    std::string text = (tower && tower->Tower ? tower->Tower->Name.value_or("Tower") : std::string("Tower")) + ": " +
                       cell.CurrentDMSName() + " " + cell.CurrentDMSTierText() + " \u2014 " + cell.GameInfo();
    if (const auto prizes = cell.MasterPrizes()) text += " \u2014 " + *prizes;
    return Console::TerminalText(text);
}

// The ladder's entry in the lobby's row of feature cells, with the towers' cells beside it.
std::optional<std::string> TowersFeatureText() {
    auto* menu = FindService<MainMenuViewModel>();
    auto* ladder = menu ? menu->GetGameObject().GetComponentInChildren<DMSLobbyMainMenuCellViewModel>() : nullptr;
    if (!ladder) return std::nullopt;
    std::string text = ladder->SeasonsTournamentName() + ": " + ladder->SeasonsTournamentSubtitle();
    for (const DMSCellViewModel* cell : TowerCells()) text += "; " + TowerCellText(*cell);
    return Console::TerminalText(text);
}

DMSTowerViewModel* TopTower() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? dynamic_cast<DMSTowerViewModel*>(stack->Current()) : nullptr;
}

DMSHelpScreenViewModel* TopHelp() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? dynamic_cast<DMSHelpScreenViewModel*>(stack->Current()) : nullptr;
}

// The board's risk-it prompt while the board on top offers a fresh start.
DMSRiskItViewModel* OfferedRiskIt() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* board = stack ? dynamic_cast<GameboardViewModel*>(stack->Current()) : nullptr;
    auto* prompt = FindService<DMSRiskItViewModel>();
    if (!board || board->IsTransitioning() || !prompt || !prompt->CanFreshStart()) return nullptr;
    return prompt;
}

// The help page shown, as the player reads it, with the slides' page dots
// under it (the shown slide's dot filled).
std::string TowerHelpText(const DMSHelpScreenViewModel& help) {
    const int page = help.CurrentPage();
    const int pages = help.PagesInFtue();
    std::string text = "Help, page " + std::to_string(page) + (pages > 0 ? " of " + std::to_string(pages) : std::string()) + ": " +
                       help.PageTitle(page) + "\n  " + help.PageBody(page);
    if (const auto* dots = help.GetGameObject().GetComponentInChildren<MarqueePageIndicatorController>(true);
        dots && !dots->Indicators().empty()) {
        text += "\n ";
        for (const HorizontalPageIndicator* dot : dots->Indicators()) text += dot->IsPageActive() ? " \u25CF" : " \u25CB";
    }
    text += "\n(\"next\", \"prev\" turn the page, \"swipe left|right\" drags the slides; \"close\" leaves)";
    return Console::TerminalText(text);
}

DMSPrePostViewModel* TopOverlay() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? dynamic_cast<DMSPrePostViewModel*>(stack->Current()) : nullptr;
}

// The overlay around a master challenge, as the player reads it.
std::string OverlayText(const DMSPrePostViewModel& overlay) {
    using State = DMSPrePostViewModel::DisplayState;
    std::string text;
    const std::string reward = overlay.RewardText();
    switch (overlay.GetDisplayState()) {
    case State::Pre:
        text = "Challenge: " + overlay.BotName() + (overlay.TierName().empty() ? "" : "  |  " + overlay.TierName()) + "  |  " +
               overlay.StreakText();
        if (!reward.empty()) text += "  |  prize: " + reward;
        text += "\n(\"ok\" goes to the game)";
        break;
    case State::PostWinMaster:
    case State::PostWinTier:
    case State::PostWinTower:
        text = std::string(overlay.GetDisplayState() == State::PostWinTower ? "Tower complete!"
                           : overlay.GetDisplayState() == State::PostWinTier ? "Tier complete!"
                                                                   : "You beat " + overlay.BotName() + "!") +
               "  |  you " + overlay.PlayerScore() + "  |  " + overlay.StreakText();
        if (overlay.ChestIndex() > 0) text += "  |  " + overlay.StreakPrizeBannerText();
        if (!reward.empty()) text += (overlay.IsCompletedTier() ? "  |  " + overlay.TierNamePrize() + " " : "  |  prize: ") + reward;
        if (const auto items = overlay.VanityItemRewards(); !items.empty()) {
            text += "  |  new items:";
            for (const auto& item : items) text += " " + item;
        }
        text += "\n(\"ok\" continues)";
        break;
    case State::PostLoss:
        text = (overlay.IsTie() ? std::string("A tie") : overlay.BotNameWon()) + "  |  you " + overlay.PlayerScore() + "  |  " +
               overlay.StreakText();
        if (overlay.LostWithStreak()) text += "  |  the streak is at stake";
        if (overlay.FreshStartAvailable())
            text += "\n" + overlay.FreshStartCost() + "  (\"fresh\"" + (overlay.WatchVideo() ? ", \"video\" watches a video" : "") +
                    "; \"reset\" starts the tower again; \"ok\" continues)";
        else
            text += "\n(\"reset\" starts the tower again; \"ok\" continues)";
        break;
    case State::SkipWaitTime:
        text = "Next match: " + overlay.BotName() + "  |  " + overlay.PayAheadText() + "\n(\"payahead\" plays now, \"back\" waits)";
        break;
    case State::StreakInfo:
        text = "Streak: " + overlay.StreakText() + (reward.empty() ? std::string() : "  |  chest: " + reward) + "\n(\"ok\" closes)";
        break;
    case State::None: break;
    }
    return Console::TerminalText(text);
}

std::string Percent(float fraction) { return std::to_string(static_cast<int>(fraction * 100.0f + 0.5f)) + "%"; }

// The master cells the screen's tier rows made.
std::vector<DMSMasterCellViewModel*> MasterCells(DMSTowerViewModel& screen) {
    std::vector<DMSMasterCellViewModel*> cells;
    for (auto* cell : screen.GetGameObject().GetComponentsInChildren<DMSMasterCellViewModel>())
        if (!cell->IsDestroyed()) cells.push_back(cell);
    return cells;
}

// The tier rows have made a cell for every master of the tower.
bool MasterCellsMade(DMSTowerViewModel& screen) {
    std::size_t masters = 0;
    for (const auto& tier : screen.TierRows()) masters += tier.Masters.size();
    return MasterCells(screen).size() >= masters;
}

// The colours the tower's backdrop shades between, top to bottom, as its
// gradient draws them ("#RRGGBB to #RRGGBB"); empty without the backdrop.
std::string TowerBackdropGradientText(const DMSTowerViewModel& screen) {
    const auto* gradient = screen.GetGameObject().GetComponentInChildren<UIGradientEffect>(true);
    return gradient ? ColourHex(gradient->ColorTop()) + " to " + ColourHex(gradient->ColorBottom()) : std::string();
}

// The pictures and colours the tower's rows show: each tier's header and the
// background behind its masters, each master's picture (the locked one while
// locked) and the colours its cell shades between, top to bottom, and edges
// with. Empty before the rows are made.
std::string TowerPicturesText(DMSTowerViewModel& screen) {
    const auto cells = MasterCells(screen);
    const auto tierViews = screen.GetGameObject().GetComponentsInChildren<DMSTierViewModel>();
    std::string text;
    for (const auto& tier : screen.TierRows()) {
        for (const DMSTierViewModel* view : tierViews)
            if (!view->IsDestroyed() && view->TierIndex() == tier.Index) {
                text += "\n  " + tier.Name + ": header " + PictureValueName(view->TierHeaderAvatar()) + ", background " +
                        PictureValueName(view->MasterTierBackground());
                break;
            }
        for (auto master = tier.Masters.rbegin(); master != tier.Masters.rend(); ++master) {
            const auto index = static_cast<int32_t>(std::distance(master, tier.Masters.rend()) - 1);
            for (const DMSMasterCellViewModel* cell : cells) {
                if (cell->MasterTierIndex() != tier.Index || cell->MasterIndex() != index) continue;
                const auto& images = cell->MasterImages();
                text += "\n    " + master->LevelText + ": picture " + PictureValueName(cell->MasterAvatar()) + ", colours " +
                        ColourHex(images.MasterTopColor()) + " to " + ColourHex(images.MasterBottomColor()) + ", edge " +
                        ColourHex(images.MasterStrokeColor());
                break;
            }
        }
    }
    return text.empty() ? std::string() : "  Pictures:" + text;
}

// The road from the challenge up into the tower's levels is on screen: its
// line is among those the line renderer draws (not while the tower leaves).
bool TowerRoadDrawn(const DMSTowerViewModel& screen) {
    const auto* road = screen.GetGameObject().GetComponentInChildren<SimpleLine>(true);
    const auto* lines = FindService<SimpleLineRenderer>();
    return road && lines && lines->Holds(*road);
}

// The tower screen as the player sees it, in plain words.
std::string ScreenText(DMSTowerViewModel& screen) {
    std::string text = "Tower: " + screen.TowerName();
    if (const auto timer = screen.ChallengeEndTimer()) text += "  |  " + *timer;
    if (const auto* banner = screen.GetGameObject().GetComponentInChildren<DMSBannerViewModel>())
        text += "\n  Season: " + banner->SeasonName();
    const auto cells = MasterCells(screen);
    text += "\n  Streak: " + screen.WinStreakText().value_or("none") + "  |  Masters defeated: " + screen.MastersDefeatedString();
    // In the timer colour even when it says nothing (the player can play now).
    const std::string next = Console::TerminalText(screen.NextMatchTimeText());
    if (!next.empty()) {
        std::string indented = next;
        for (auto at = indented.find('\n'); at != std::string::npos; at = indented.find('\n', at + 3)) indented.replace(at, 1, "\n  ");
        text += "\n  " + indented;
    }
    text += "\n  Button: " + screen.ChallengeButtonText().value_or("-") +
            (screen.ChallengeButtonInteractive() ? "" : " (not available)");
    if (screen.CanEnterHelp()) text += "\n  Help: \"towerhelp\"";
    for (const auto& tier : screen.TierRows()) {
        text += "\n  " + tier.Name + (tier.IsComplete ? " (done)" : "");
        if (!tier.Prizes.empty()) text += "  |  " + tier.Prizes;
        // The masters as the tier shows them, its last (highest) first.
        for (auto master = tier.Masters.rbegin(); master != tier.Masters.rend(); ++master) {
            const auto index = static_cast<int32_t>(std::distance(master, tier.Masters.rend()) - 1);
            text += "\n    " + master->LevelText + "  " + (master->IsLocked ? std::string("???") : master->Name) +
                    "  |  average " + master->AverageScore + "  |  difficulty " + Percent(master->Difficulty);
            if (!master->Prizes.empty()) text += "  |  prize: " + master->Prizes;
            std::string marks;
            if (master->IsCurrentMaster) marks += " you";
            if (master->IsComplete) marks += " done";
            if (master->IsLocked) marks += " locked";
            if (master->IsHighestReached) marks += " highest";
            // The cell's own challenge button.
            for (auto* cell : cells)
                if (cell->MasterTierIndex() == tier.Index && cell->MasterIndex() == index && cell->CanChallenge()) marks += " challenge";
            if (!marks.empty()) text += "  |" + marks;
        }
    }
    return Console::TerminalText(text);
}

// What the last game changed on the tower, as the screen's focus sent it:
// the tiers and masters reached, beaten or lost; empty when nothing changed.
std::string TowerFocusText(const DMSTowerViewModel& screen) {
    using State = DMSElementTarget::State;
    const auto rows = screen.TierRows();
    std::string text;
    for (const DMSElementTarget& target : screen.ElementStatesSent()) {
        const char* what = target.CurrentState == State::Reached     ? "reached"
                           : target.CurrentState == State::Completed ? "beaten"
                           : target.CurrentState == State::Lost      ? "lost"
                                                                     : nullptr;
        if (!what) continue;
        std::string name;
        for (const auto& row : rows) {
            if (row.Index != target.TargetTierIndex) continue;
            if (target.TargetMasterIndex < 0) name = row.Name;
            else if (target.TargetMasterIndex < static_cast<int32_t>(row.Masters.size())) {
                const auto& master = row.Masters[static_cast<size_t>(target.TargetMasterIndex)];
                name = master.LevelText + " " + master.Name;
            }
        }
        if (name.empty()) continue;
        text += (text.empty() ? "Since the last game: " : "  |  ") + name + " " + what;
    }
    return Console::TerminalText(text);
}

class OnlineTowers : public std::enable_shared_from_this<OnlineTowers> {
public:
    explicit OnlineTowers(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return dynamic_cast<DMSTowerViewModel*>(&view) ? std::optional<std::string>("Tower") : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                       words.Add("challenge", "press the challenge button: play the master (or pay ahead)",
                                 [this](const Args&) { Challenge(); });
                       words.Add("streak", "the win streak and its chest", [](const Args&) {
                           if (DMSTowerViewModel* screen = TopTower()) screen->OpenStreakInfo();
                       });
                       words.Add("drag", "drag up|down: a finger drags a row of masters up or down (the tower moves with it)",
                                 [this](const Args& args) { DragTower(args); });
                       words.Add("towerhelp", "the tower's help slides", [this](const Args&) {
                           DMSTowerViewModel* screen = TopTower();
                           if (!screen) return;
                           if (!screen->CanEnterHelp()) return Print("The tower's help is not in yet.");
                           screen->ShowHelp();
                       });
                   }),
          _helps(terminal,
                 [](KivoGUI::ViewModel& view) {
                     return dynamic_cast<DMSHelpScreenViewModel*>(&view) ? std::optional<std::string>("Tower help") : std::nullopt;
                 },
                 [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                     words.Add("next", "the next page", [](const Args&) {
                         if (auto* help = TopHelp()) help->NextPage();
                     });
                     words.Add("prev", "the page before", [](const Args&) {
                         if (auto* help = TopHelp()) help->PreviousPage();
                     });
                     words.Add("swipe", "swipe left|right: drag the slides with a finger, a quick flick", [this](const Args& args) {
                         auto* help = TopHelp();
                         if (!help) return;
                         const std::string way = args.empty() ? std::string() : args[0];
                         if (way != "left" && way != "right") return Print("Say \"swipe left\" or \"swipe right\".");
                         if (!Console::FlickCarousel(help->_marquee.Get(), way == "left" ? -1 : 1))
                             Print("The slides cannot be dragged now.");
                     });
                     words.Add("close", "close the help", [](const Args&) {
                         if (auto* help = TopHelp()) help->HidePopup();
                     });
                 }),
          _overlays(terminal,
                    [](KivoGUI::ViewModel& view) {
                        return dynamic_cast<DMSPrePostViewModel*>(&view) ? std::optional<std::string>("Master challenge")
                                                                        : std::nullopt;
                    },
                    [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                        words.Add("ok", "go to the game before it, continue after it", [this](const Args&) { OverlayOk(); });
                        words.Add("fresh", "a fresh start after the loss (paid)", [](const Args&) {
                            if (auto* overlay = TopOverlay()) overlay->RequestDmsFreshStart();
                        });
                        words.Add("video", "a fresh start after the loss paid by a rewarded video", [](const Args&) {
                            if (auto* overlay = TopOverlay()) overlay->RequestWatchVideo();
                        });
                        words.Add("reset", "start the tower again from its first master", [](const Args&) {
                            if (auto* overlay = TopOverlay()) overlay->ResetDmsGame();
                        });
                        words.Add("payahead", "pay to play the next match now", [](const Args&) {
                            if (auto* overlay = TopOverlay()) overlay->PayAhead();
                        });
                        words.Add("back", "close the overlay", [](const Args&) {
                            if (auto* overlay = TopOverlay()) overlay->Back();
                        });
                    }) {}

    void Watch() {
        _screens.Follow();
        _overlays.Follow();
        _helps.Follow();
        WatchHelp();
        WatchRiskIt();
        DMSPrePostViewModel* overlay = TopOverlay();
        if (!overlay || overlay->IsTransitioning()) {
            if (!overlay) _overlayPrinted.clear();
        } else if (const std::string text = OverlayText(*overlay); text != _overlayPrinted) {
            _overlayPrinted = text;
            _emoticonPrinted.clear();
            if (!text.empty()) Print(text);
        }
        // The master's emoticon beside them, once its picture has come.
        if (overlay && !overlay->IsTransitioning() && !_overlayPrinted.empty())
            if (const std::string emoticon = PictureValueName(overlay->BotEmoticonTexture());
                emoticon != "none" && emoticon != _emoticonPrinted) {
                _emoticonPrinted = emoticon;
                Print(Console::TerminalText(overlay->BotName()) + "'s emoticon: " + emoticon);
            }
        DMSTowerViewModel* screen = TopTower();
        TellDraggedTower(screen);
        if (!screen || screen->IsTransitioning()) {
            if (!screen) {
                _printed.clear();
                _backdropPrinted.clear();
                _picturesSeen.clear();
                _picturesPrinted.clear();
                _roadPrinted = false;
            }
            _framesWaitingForCells = 0;
            return;
        }
        // The rows come a frame or two after the tower; a list that never
        // fills does not keep the screen from being told.
        if (!MasterCellsMade(*screen) && ++_framesWaitingForCells < 60) return;
        _framesWaitingForCells = 0;
        // Printed again only when something but the ticking timer changed.
        std::string text = ScreenText(*screen);
        std::string shape = text;
        if (const auto timer = screen->ChallengeEndTimer(); timer && shape.find(*timer) != std::string::npos)
            shape.erase(shape.find(*timer), timer->size());
        if (shape != _printed) {
            _printed = shape;
            Print(text);
        }
        // The backdrop's colours come with the tower's skin, often a moment
        // after the screen: told on their own line whenever they change.
        if (const std::string backdrop = TowerBackdropGradientText(*screen); backdrop != _backdropPrinted) {
            _backdropPrinted = backdrop;
            if (!backdrop.empty()) Print("  Background: " + backdrop);
        }
        // The pictures arrive one by one: told once they have held still a
        // moment, and again whenever they change after that.
        if (const std::string pictures = TowerPicturesText(*screen); pictures != _picturesSeen) {
            _picturesSeen = pictures;
            _picturesSteadyFrames = 0;
        } else if (_picturesSeen != _picturesPrinted && ++_picturesSteadyFrames >= 20) {
            _picturesPrinted = _picturesSeen;
            if (!_picturesPrinted.empty()) Print(Console::TerminalText(_picturesPrinted));
        }
        if (const bool road = TowerRoadDrawn(*screen); road != _roadPrinted) {
            _roadPrinted = road;
            if (road) Print("  A line runs from the challenge up to the tower's levels.");
        }
        // The tower's first-use prompt, once, while it is up.
        if (screen->ShowDMSTowerNUX() != _promptShown) {
            _promptShown = screen->ShowDMSTowerNUX();
            if (_promptShown && !screen->DMSNUXPopupMessage().empty())
                Print(Console::TerminalText("First climb: " + screen->DMSNUXPopupMessage() + " (\"challenge\" plays)"));
        }
        // Once the focus has sent its states: what the last game changed.
        if (screen->IsCoreographing()) return;
        if (const std::string focus = TowerFocusText(*screen); focus != _focusPrinted) {
            _focusPrinted = focus;
            if (!focus.empty()) Print(focus);
        }
    }

    void Open(size_t row) {
        auto* manager = FindService<TowersManager>();
        if (!manager) return Print("Towers are not available.");
        const auto towers = manager->Towers();
        if (row < 1 || row > towers.size()) return Print("No tower " + std::to_string(row) + ". Type towers to list them.");
        if (!FindService<DMSTowerViewModel>()) return Print("The tower screen is not in yet.");
        // Through the tower's cell in the lobby, as a tap; a tower without one (not open to enter) directly.
        const auto& tower = towers[row - 1];
        for (DMSCellViewModel* cell : TowerCells())
            if (tower && tower->Tower && cell->Tower()->Tower && cell->Tower()->Tower->Id == tower->Tower->Id)
                return cell->OpenTower();
        manager->OpenTowerScreen(tower);
    }

    void List() {
        auto* manager = FindService<TowersManager>();
        if (!manager) return Print("Towers are not available.");
        const auto towers = manager->Towers();
        if (towers.empty()) return Print(manager->AreTowersLoaded() ? "No towers." : "The towers are not in yet.");
        Print("Towers:");
        size_t number = 0;
        for (const auto& tower : towers)
            if (tower && tower->Tower) Print(TowerRow(++number, *tower));
        const auto cells = TowerCells();
        if (!cells.empty()) {
            Print("In the lobby:");
            for (const DMSCellViewModel* cell : cells) Print("  " + TowerCellText(*cell));
        }
        const auto* seasons = FindService<DMSSeasonManager>();
        const auto season = seasons ? seasons->ActiveSeason() : nullptr;
        if (season && season->Season) {
            std::string line = "Season: " + season->Season->Name.value_or("");
            if (season->Player)
                line += "  |  masters defeated " + std::to_string(season->Player->TotalMastersDefeated) + "  |  rank " +
                        std::to_string(season->Player->Rank);
            Print(Console::TerminalText(line));
        }
    }

    void Change(const Args& args) {
        auto* manager = FindService<TowersManager>();
        const auto row = args.empty() ? std::nullopt : ParseRow(args[0]);
        if (row && args.size() == 1) return Open(*row);
        const std::string action = args.size() >= 2 ? args[1] : "";
        const std::string detail = args.size() >= 3 ? args[2] : "";
        if (!row || (action != "rewind" && action != "resurrect" && action != "reset") ||
            (action == "reset" && detail != "keep" && detail != "lose") || (action == "resurrect" && !detail.empty() && detail != "video"))
            return Print("Usage: tower N | tower N rewind | tower N resurrect [video] | tower N reset keep | tower N reset lose");
        if (!manager) return Print("Towers are not available.");
        const auto towers = manager->Towers();
        if (*row < 1 || *row > towers.size()) return Print("No tower " + args[0] + ". Type towers to list them.");
        const auto tower = towers[*row - 1];
        const std::string name = "Tower " + std::to_string(*row);
        const auto self = weak_from_this();
        if (action == "rewind") {
            Print(name + ": making a fresh start...");
            manager->DownloadTowerGame(tower, [self, tower, name](const auto&, TowerGamePtr game) {
                const auto me = self.lock();
                auto* towersManager = FindService<TowersManager>();
                if (!me || !towersManager) return;
                if (!game) return me->Print(name + ": the game could not be fetched.");
                towersManager->RequestRewindDMSGame(tower, game, [self, name](bool succeeded, TowerGamePtr) {
                    if (const auto me = self.lock()) me->Print(name + (succeeded ? ": a fresh start." : ": no fresh start."));
                });
            });
            return;
        }
        if (action == "resurrect") {
            const auto type = detail == "video" ? TowersManager::ResurrectionCostType::AdsVideoFree
                                                : TowersManager::ResurrectionCostType::Paid;
            manager->RequestResurrectDMSGame(tower, type, [self, name](std::optional<bool> succeeded) {
                const auto me = self.lock();
                if (!me) return;
                if (!succeeded) me->Print(name + ": not enough to start again.");
                else me->Print(name + (*succeeded ? ": back in the climb." : ": not started again."));
            });
            return;
        }
        const bool keep = detail == "keep";
        manager->RequestResetDMSGame(tower, keep, [self, name, keep](bool succeeded) {
            const auto me = self.lock();
            if (!me) return;
            if (!succeeded) me->Print(name + ": not reset.");
            else me->Print(name + (keep ? ": reset, position kept." : ": reset, position given up."));
        });
    }

    // ":dmswin" / ":dmslose": the tower plays the open game out (before its first turn only).
    void AutoPlay(bool win) {
        auto* cache = Duvevoze::Common::CommonServiceFactory::FindService<IGameboardCache>();
        Gameboard* board = cache ? cache->CurrentGameboard() : nullptr;
        const auto submitter = board ? std::dynamic_pointer_cast<DmsTurnSubmitter>(board->TurnSubmitter()) : nullptr;
        if (!submitter) return Print("No tower game is open on the board.");
        Print(win ? "The tower plays the game out to a win..." : "The tower plays the game out to a loss...");
        submitter->SubmitAutoPlay(win);
    }

private:
    void WatchHelp() {
        DMSHelpScreenViewModel* help = TopHelp();
        if (!help) {
            _slidesTiltSaid.clear();
            return _helpPrinted.clear();
        }
        if (help->IsTransitioning()) return;
        WatchHelpSlidesTilt(*help);
        const std::string text = TowerHelpText(*help);
        if (text == _helpPrinted) return;
        _helpPrinted = text;
        Print(text);
    }

    // The help slides lie as on a drum: the slide in the middle faces the
    // player, the others turn away from it. Said once they have come to rest
    // in a new way (each frame of a swipe turns them).
    void WatchHelpSlidesTilt(DMSHelpScreenViewModel& help) {
        std::string facing;
        int turned = 0;
        int page = 0;
        for (const CarouselItem* slide : help.GetGameObject().GetComponentsInChildren<CarouselItem>()) {
            ++page;
            if (std::abs(slide->GetTransform().LocalEulerAngles().y) < 1.0f) facing += (facing.empty() ? "" : ", ") + std::to_string(page);
            else ++turned;
        }
        const std::string now = page == 0 ? std::string()
                                : facing.empty()
                                    ? "The help slides are all turned away."
                                    : "The help slide " + facing + " faces you; " + std::to_string(turned) +
                                          (turned == 1 ? " slide beside it is turned away." : " slides beside it are turned away.");
        if (now != _slidesTiltSeen) {
            _slidesTiltSeen = now;
            _slidesTiltSteady = 0;
            return;
        }
        constexpr int restingFrames = 3;
        if (now.empty() || ++_slidesTiltSteady < restingFrames || now == _slidesTiltSaid) return;
        _slidesTiltSaid = now;
        Print(now);
    }

    // The mid-game offer comes over the board: its words rank above the board's while it stands.
    void WatchRiskIt() {
        DMSRiskItViewModel* prompt = OfferedRiskIt();
        if (!prompt) {
            _riskItWords = {};
            _riskItPrinted.clear();
            return;
        }
        const std::string text = Console::TerminalText(prompt->FreshStartNuxText() + "  |  " + prompt->FreshStartCost() +
                                                       "\n(\"fresh\" takes the fresh start, \"riskit\" plays on)");
        if (text == _riskItPrinted) return;
        _riskItPrinted = text;
        if (const auto terminal = _terminal.lock()) {
            _riskItWords = terminal->ScreenWords("Fresh start offer", nullptr);
            _riskItWords.Add("fresh", "take the fresh start: the game again from its first turn", [](const Args&) {
                if (auto* offer = OfferedRiskIt()) offer->RequestFreshStartDMSGame();
            });
            _riskItWords.Add("riskit", "decline the fresh start and play on", [this](const Args&) {
                auto* offer = OfferedRiskIt();
                if (!offer) return;
                offer->PressRiskIt();
                Print("Playing on.");
            });
        }
        Print(text);
    }

    // The tower's list of tiers, which a drag on a row of masters moves too.
    static Engine::UI::ScrollRect* TowerTiers(DMSTowerViewModel& screen) {
        Engine::GameObject* tiers = screen.GetGameObject().Find("Tiers");
        return tiers ? tiers->GetComponent<Engine::UI::ScrollRect>() : nullptr;
    }

    // "drag up" and "drag down": a finger goes down on the top row of
    // masters, moves most of a row's height up or down and lets go. The row
    // itself scrolls only sideways; it hands the drag on to the tower's list
    // of tiers, and where the tower comes to rest is told.
    void DragTower(const Args& args) {
        DMSTowerViewModel* screen = TopTower();
        if (!screen) return;
        const std::string way = args.empty() ? std::string() : args[0];
        if (way != "up" && way != "down") return Print("Say \"drag up\" or \"drag down\".");
        auto* row = screen->GetGameObject().GetComponentInChildren<ParentRoutingScrollRect>();
        Engine::UI::ScrollRect* tiers = TowerTiers(*screen);
        if (!row || !tiers) return Print("The tower has no row of masters to drag yet.");
        _dragFrom = tiers->VerticalNormalizedPosition();
        _dragSteadyFrames = 0;
        _towerDragged = true;
        // A finger moving up carries the tower up, bringing in what lies below.
        Console::DragOnce(row->GetGameObject(), Engine::UI::PointerEventData{},
                          {0.0f, way == "up" ? TowerDragDistance : -TowerDragDistance});
    }

    // Once the dragged tower has held still for a few frames: how far down it
    // stands, or that it did not move (its first climb holds it in place).
    void TellDraggedTower(DMSTowerViewModel* screen) {
        if (!_towerDragged) return;
        Engine::UI::ScrollRect* tiers = screen ? TowerTiers(*screen) : nullptr;
        if (!tiers) {
            _towerDragged = false;
            return;
        }
        const float at = tiers->VerticalNormalizedPosition();
        if (tiers->Velocity().Length() > 0.0f || at != _dragLastSeen) {
            _dragLastSeen = at;
            _dragSteadyFrames = 0;
            return;
        }
        constexpr int settledFrames = 3;
        if (++_dragSteadyFrames < settledFrames) return;
        _towerDragged = false;
        if (std::abs(at - _dragFrom) < 1e-4f) return Print("The tower holds still.");
        const long down = std::lround((1.0f - std::clamp(at, 0.0f, 1.0f)) * 100.0f);
        Print("The tower moved: " + std::to_string(down) + "% of the way down.");
    }

    void Challenge() {
        DMSTowerViewModel* screen = TopTower();
        if (!screen) return;
        if (!screen->ChallengeButtonInteractive())
            return Print(screen->IsLoading() ? "The tower is busy." : "The challenge button is not available now.");
        Print(screen->CanPlay() ? "Challenging the master..." : "The next match has not opened yet.");
        screen->IssueChallenge();
    }
    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }
    std::weak_ptr<OnlineTerminal> _terminal;
    void OverlayOk() {
        DMSPrePostViewModel* overlay = TopOverlay();
        if (!overlay) return;
        using State = DMSPrePostViewModel::DisplayState;
        switch (overlay->GetDisplayState()) {
        case State::Pre: return overlay->PreContinue();
        case State::PostLoss:
        case State::PostWinMaster:
        case State::PostWinTier:
        case State::PostWinTower: return overlay->PostContinue();
        default: return overlay->Back();
        }
    }

    std::string _focusPrinted;
    bool _promptShown = false;
    StackScreenWords _screens;
    StackScreenWords _helps;
    StackScreenWords _overlays;
    TerminalWords::Registration _riskItWords;
    std::string _printed;
    // The rows' pictures as last seen, as last told, and the frames they held still.
    std::string _picturesSeen, _picturesPrinted;
    int _picturesSteadyFrames = 0;
    std::string _backdropPrinted;
    bool _roadPrinted = false;
    int _framesWaitingForCells = 0;
    // A drag on a row of masters, told once the tower rests.
    static constexpr float TowerDragDistance = 500.0f;
    bool _towerDragged = false;
    float _dragFrom = 0.0f;
    float _dragLastSeen = -1.0f;
    int _dragSteadyFrames = 0;
    std::string _overlayPrinted;
    std::string _emoticonPrinted;
    std::string _helpPrinted;
    std::string _slidesTiltSeen;
    std::string _slidesTiltSaid;
    int _slidesTiltSteady = 0;
    std::string _riskItPrinted;
};

}  // namespace

void AddTowerCommands(OnlineTerminal& terminal) {
    auto towers = std::make_shared<OnlineTowers>(terminal);
    terminal.AddCommand("towers", "list the towers", [towers](OnlineTerminal&, const Args&) { towers->List(); });
    terminal.AddCommand("tower", "tower N: open it | tower N rewind | resurrect [video] | reset keep | reset lose",
                        [towers](OnlineTerminal&, const Args& args) { towers->Change(args); });
    terminal.AddWatcher([towers](OnlineTerminal&) { towers->Watch(); });
    terminal.AddEntryPoint(DMSLobbyMainMenuCellViewModel::FeatureName, "towers");
    terminal.AddFeatureCellText(DMSLobbyMainMenuCellViewModel::FeatureName, [] { return TowersFeatureText(); });
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return;
    terminal.AddCommand(":dmswin", "the open tower game played out to a win (before its first turn)",
                        [towers](OnlineTerminal&, const Args&) { towers->AutoPlay(true); });
    terminal.AddCommand(":dmslose", "the open tower game played out to a loss (before its first turn)",
                        [towers](OnlineTerminal&, const Args&) { towers->AutoPlay(false); });
}

}  // namespace Zidavo::Client
