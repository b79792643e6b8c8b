// The awards screen in `dice-client online`. "awards" opens it on the
// awards list, "dice" and "frames" on the collections; once it is on top the
// terminal prints what its state shows and answers its words:
//   the awards list: the header (name, XP, level, the XP the next level
//     needs, the progress), the day's goals, then the sections with their
//     rows numbered as "[3] Win 5 games (3/10) · 1.5K XP · Ends in: 2h 03m ·
//     CLAIM"; "claim N" taps row N's claim, "more N" section N's toggle,
//     "goal N" the day's goal card N (its description shows as "Goal: ...");
//     while the second version of the scratchers is on, its cell ("You
//     have: 3 Scratchers"), whose buttons are "scratchercell" and
//     "buyscratchers";
//   the collections: featured, collected and locked items numbered in that
//     order (equipped, new and price marked); "equip N", "view N" (the item
//     overlay) and "unlock N" (buys a store die after a yes or no question);
//   every state: "tab N" (1 dice, 2 frames, 3 awards, 4 rewards).
// "back" is the device's back key, which pops the screen.
#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "app/terminal/TerminalFeedback.h"
#include "competition/towers/DMSCells.h"
#include "core/registry/CommonServiceFactory.h"
#include "events/scratchers/ScratchersV2AllRewards.h"
#include "events/scratchers/ScratchersVersion.h"
#include "progress/awards/AwardsManager.h"
#include "progress/menu/AwardsCellViewModel.h"
#include "progress/menu/AwardsHeaderViewModel.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/menu/AwardsSectionViewModel.h"
#include "progress/menu/DailyGoalsModuleViewModel.h"
#include "records/competition/TowerRecords.h"
#include "progress/records/AchievementMetadata.h"
#include "engine/ui/PointerEvents.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/AchievementToastViewModel.h"
#include "ui/widgets/feedback/Toast.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "vanity/StorefrontVanityDie.h"
#include "core/events/DomainEvents.h"
#include "vanity/VanityEvents.h"
#include "vanity/VanityItemManager.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/collection/FeaturedDiceCellViewModel.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"
#include "vanity/collection/VanityCollectionViewModel.h"

namespace Zidavo::Client {
namespace {

using Args = TerminalWords::Arguments;
using Duvevoze::Common::CommonServiceFactory;
using AwardsMenuState = AwardsMenuViewModel::AwardMenuState;

template <class T>
T* Service() {
    return CommonServiceFactory::FindService<T>();
}

// The one word of a command naming a row, tab or section from 1.
std::optional<int> AwardsNumber(const Args& args) {
    const auto n = args.size() == 1 ? Console::WholeNumber(args) : std::nullopt;
    return n && *n >= 1 ? n : std::nullopt;
}

class OnlineAwardsMenu {
public:
    explicit OnlineAwardsMenu(OnlineTerminal& terminal)
        : _terminal(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return dynamic_cast<AwardsMenuViewModel*>(&view) ? std::optional<std::string>("Awards") : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                       if (auto* menu = dynamic_cast<AwardsMenuViewModel*>(&view)) Shown(*menu, words);
                   }),
          _overlays(terminal,
                    [](KivoGUI::ViewModel& view) {
                        return dynamic_cast<VanityOverlayViewModel*>(&view) ? std::optional<std::string>("Item") : std::nullopt;
                    },
                    [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                        if (auto* overlay = dynamic_cast<VanityOverlayViewModel*>(&view)) OverlayShown(*overlay, words);
                    }) {}

    // "awards", "dice", "frames": the lobby header's ways in.
    void Open(AwardsMenuState state) {
        auto* menu = Service<AwardsMenuViewModel>();
        auto* stack = Service<KivoGUI::RootViewStack>();
        if (!menu || !stack) return _terminal.Print("The awards screen has not loaded yet.");
        if (state == AwardsMenuState::Awards) menu->OpenAwardsMenu();
        else if (state == AwardsMenuState::Varo) menu->OpenDiceMenu(true);
        else menu->OpenFramesMenu();
        if (stack->Current() != menu) stack->Push(menu, false, true);
        else menu->ForceUpdate();
        _printPending = true;
        _framesUntilPrint = 0;
    }

    void Watch() {
        // Each toast the toaster shows, one line, until "toast" taps it.
        if (!_listeningToToasts)
            if (auto* toaster = Service<ToasterManager>()) {
                _listeningToToasts = true;
                _toastsHeard = toaster->ToastShown.Connect([this](const Zidavo::Client::Toast& toast) {
                    _terminal.Print(Console::TerminalText(TerminalFeedback::ToastLine(toast)) +
                                    " (\"toast\" taps it, \"toast close\" dismisses it)");
                });
            }
        WatchClosingToast();
        _screens.Follow();
        _overlays.Follow();
        auto* menu = Service<AwardsMenuViewModel>();
        auto* stack = Service<KivoGUI::RootViewStack>();
        if (!menu || !stack || stack->Current() != menu || !_printPending) return;
        if (menu->IsTransitioning()) return;
        if (!Settled(*menu)) return;
        // The rows' values settle a frame after their lists are bound.
        if (++_framesUntilPrint < 3) return;
        _printPending = false;
        Print(*menu);
    }

    // "toast" taps the banner where its kind takes the tap: a scratcher
    // toast's scratch button (the cards it announced), a ranked game's
    // rematch, an event toast's way to the event rewards, the banner itself
    // for the others; "toast close" its close button.
    void Toast(const OnlineTerminal::Arguments& args) {
        auto* toaster = Service<ToasterManager>();
        AchievementToastViewModel* banner = toaster ? toaster->ActiveToastView() : nullptr;
        if (!banner) return _terminal.Print("No toast is showing.");
        const std::string word = args.empty() ? std::string() : args[0];
        if (word == "close") {
            // Pressed once the banner has come in: it takes no dismissal while it moves.
            _closing = toaster->CurrentToast();
            _closePressed = false;
            _terminal.Print("Closing the toast...");
            return WatchClosingToast();
        }
        if (!word.empty()) return _terminal.Print("Say \"toast\" to tap the toast or \"toast close\" to dismiss it.");
        const ToastType type = banner->Type();
        const char* part = type == ToastType::Scratcher         ? "Scratch"
                           : type == ToastType::RankedGameOver  ? "Rematch"
                           : type == ToastType::EventReward || type == ToastType::EventCurrencyEarned ? "EventButtons/EventsPage"
                                                                                                      : "OnTapToast";
        if (!TapBannerPart(*banner, part)) _terminal.Print("The toast takes no tap.");
    }

private:
    // A tap on the banner's part of that name, as the player's finger gives it.
    static bool TapBannerPart(AchievementToastViewModel& banner, const char* name) {
        const Engine::GameObject* part = banner.GetGameObject().Find(name);
        auto* tap = part && part->ActiveInHierarchy() ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!tap) return false;
        Engine::UI::PointerEventData press;
        tap->OnPointerClick(press);
        return true;
    }

    // The toast "toast close" asked to close: its close button is pressed as
    // soon as it has come in, and its leaving is told.
    void WatchClosingToast() {
        if (!_closing) return;
        auto* toaster = Service<ToasterManager>();
        AchievementToastViewModel* banner = toaster ? toaster->ActiveToastView() : nullptr;
        if (!toaster || !banner || toaster->CurrentToast() != _closing) {
            _closing.reset();
            return _terminal.Print("The toast is gone.");
        }
        if (_closePressed || banner->IsTransitioning()) return;
        _closePressed = true;
        if (!TapBannerPart(*banner, "Dismiss")) {
            _closing.reset();
            _terminal.Print("The toast cannot be closed now.");
        }
    }

    bool Settled(AwardsMenuViewModel& menu) {
        if (menu.MenuState() == AwardsMenuState::Awards) return menu.AwardsListReady();
        // The rewards page's tower cells are made by its list a frame after it is bound.
        if (menu.MenuState() == AwardsMenuState::Rewards) return TowerCells(menu).size() >= menu.SeasonsDMSTowers().size();
        auto* screen = Collection(menu);
        return screen && !screen->IsRefreshing() && (!screen->CollectedItems().empty() || !screen->LockedItems().empty());
    }

    // The rewards page's cells of the towers played, in the list's order.
    static std::vector<DMSAwardCellViewModel*> TowerCells(AwardsMenuViewModel& menu) {
        std::vector<DMSAwardCellViewModel*> cells;
        for (auto* cell : menu.GetGameObject().GetComponentsInChildren<DMSAwardCellViewModel>(true))
            if (!cell->IsDestroyed() && cell->Data()) cells.push_back(cell);
        return cells;
    }

    static VanityCollectionViewModel* Collection(AwardsMenuViewModel& menu) {
        if (menu.MenuState() == AwardsMenuState::Varo) return Service<VanityCollectionViewModel>();
        if (menu.MenuState() == AwardsMenuState::Frames) return Service<VanityFrameCollectionViewModel>();
        return nullptr;
    }

    void Shown(AwardsMenuViewModel& menu, TerminalWords::Registration& words) {
        const Engine::Ref<AwardsMenuViewModel> ref(&menu);
        _printPending = true;
        _framesUntilPrint = 0;
        _changes = menu.ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            if (name && (*name == "SortedAchievementGroups" || *name == "MenuState" || *name == "GiftCount")) {
                _printPending = true;
                _framesUntilPrint = 0;
            }
        });
        // The goal cards come once the awards have loaded: the list prints again.
        if (auto* goals = menu.GetGameObject().GetComponentInChildren<DailyGoalsModuleViewModel>(true))
            _goalChanges = goals->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
                if (name && *name == "DailyGoalsList") Reprint();
            });
        words.Add("claim", "claim N: claim award N of the list", [this, ref](const Args& args) {
            if (ref) Claim(*ref, args);
        });
        words.Add("opentower", "opentower N: the rewards page's tower N, on its screen", [this, ref](const Args& args) {
            if (!ref) return;
            const auto cells = TowerCells(*ref);
            const auto n = AwardsNumber(args);
            if (!n || *n > static_cast<int>(cells.size())) return _terminal.Print("No such tower on the rewards page.");
            cells[static_cast<std::size_t>(*n - 1)]->OpenTower();
        });
        words.Add("more", "more N: show all of section N, or fewer again", [this, ref](const Args& args) {
            if (ref) More(*ref, args);
        });
        words.Add("goal", "goal N: tap the day's goal card N for its description", [this, ref](const Args& args) {
            if (ref) Goal(*ref, args);
        });
        words.Add("tab", "tab N: 1 dice, 2 frames, 3 awards, 4 rewards", [this, ref](const Args& args) {
            if (ref) Tab(*ref, args);
        });
        words.Add("equip", "equip N: wear item N of the collection", [this, ref](const Args& args) {
            if (auto* cell = ItemCell(ref, args)) {
                if (!cell->IsUnlocked()) return _terminal.Print("That item is not yours yet.");
                cell->OnEquipDetailedView();
                _terminal.Print("Equipping " + Console::TerminalText(cell->ItemName()) + ".");
            }
        });
        words.Add("view", "view N: look at item N closely", [this, ref](const Args& args) { View(ref, args); });
        words.Add("scratchercell", "the scratchers cell: open the cards, or the store without any", [this, ref](const Args&) {
            if (auto* cell = ScratchersCell(ref)) cell->ShowScratcher();
        });
        words.Add("buyscratchers", "the scratchers cell's buy button", [this, ref](const Args&) {
            if (auto* cell = ScratchersCell(ref)) cell->BuyMoreScratchers();
        });
        words.Add("unlock", "unlock N: buy store die N with diamonds", [this, ref](const Args& args) {
            if (auto* cell = ItemCell(ref, args)) {
                if (!cell->IsStoreItemAndNotPurchased()) return _terminal.Print("That item is not for sale.");
                cell->OnBuy();
                _buying = Engine::Ref<VanityCollectionCellViewModel>(cell);
            }
        });
        // The server's answer to an equip prints the lists again.
        _equipped = Duvevoze::Client::Services::DomainEvents::Subscribe<VanityDetailsItemEquipChangeEvent>(
            [this](const VanityDetailsItemEquipChangeEvent&) { Reprint(); });
        // A purchase's screen refresh prints the lists again.
        if (auto* dice = Service<VanityCollectionViewModel>())
            _diceChanges = dice->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
                if (!name) Reprint();
            });
        if (auto* frames = Service<VanityFrameCollectionViewModel>())
            _frameChanges = frames->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
                if (!name) Reprint();
            });
    }

    void Reprint() {
        _printPending = true;
        _framesUntilPrint = 0;
    }

    // The overlay's pages: the one in focus prints once the whole list is in
    // place, and again after each turn of a page; the words press that page's
    // buttons.
    void OverlayShown(VanityOverlayViewModel& overlay, TerminalWords::Registration& words) {
        const Engine::Ref<VanityOverlayViewModel> ref(&overlay);
        _overlayReady = Duvevoze::Client::Services::DomainEvents::Subscribe<VanityOverlayReadyEvent>(
            [this, ref](const VanityOverlayReadyEvent&) {
                if (ref) PrintPage(*ref);
            });
        const auto page = [this, ref]() -> VanityCollectionCellViewModel* {
            auto* cell = ref ? ref->FocusedPage() : nullptr;
            if (!cell) _terminal.Print("The item is still opening.");
            return cell;
        };
        words.Add("next", "the next item", [this, ref](const Args&) {
            if (!ref) return;
            ref->NextOverlayPage();
            PrintPage(*ref);
        });
        words.Add("previous", "the item before", [this, ref](const Args&) {
            if (!ref) return;
            ref->PreviousOverlayPage();
            PrintPage(*ref);
        });
        words.Add("equip", "wear this item", [this, page](const Args&) {
            auto* cell = page();
            if (!cell) return;
            if (!cell->IsUnlocked()) return _terminal.Print("That item is not yours yet.");
            if (cell->IsEquipped()) return _terminal.Print("You are wearing it already.");
            cell->OnEquipDetailedView();
            _terminal.Print("Equipping " + Console::TerminalText(cell->ItemName()) + ".");
        });
        words.Add("unlock", "buy this store die with diamonds", [this, page](const Args&) {
            auto* cell = page();
            if (!cell) return;
            if (!cell->IsStoreItemAndNotPurchased()) return _terminal.Print("That item is not for sale.");
            cell->OnBuy();
            _buying = Engine::Ref<VanityCollectionCellViewModel>(cell);
        });
        words.Add("connect", "connect to Facebook for this item", [this, page](const Args&) {
            auto* cell = page();
            if (!cell) return;
            if (!cell->IsFacebook() || cell->IsUnlocked()) return _terminal.Print("This item does not come with Facebook.");
            cell->ConnectToFacebook();
        });
        words.Add("close", "close the item", [ref](const Args&) {
            if (!ref) return;
            if (auto* cell = ref->FocusedPage()) cell->OnCloseDetailedView();
            else ref->CloseDetailedView();
        });
    }

    void PrintPage(VanityOverlayViewModel& overlay) {
        auto* cell = overlay.FocusedPage();
        if (!cell) return;
        const auto& items = overlay.OverlayData();
        std::size_t at = 0;
        while (at < items.size() && !(items[at] && cell->Item() && *items[at] == *cell->Item())) ++at;
        std::string name = Console::TerminalText(cell->ItemName());
        if (name.empty()) name = "classic";
        std::string line = "Item " + std::to_string(at + 1) + " of " + std::to_string(items.size()) + ": " + name;
        const std::string description = Console::TerminalText(cell->ItemDescription());
        if (!description.empty()) line += " · " + description;
        if (cell->ShowAchievementProgress())
            line += " (" + std::to_string(cell->AchievementProgress()->MetricProgress) + "/" +
                    std::to_string(cell->AchievementProgress()->MetricQuantity()) + ")";
        if (cell->IsEquipped()) line += " (equipped)";
        else if (cell->IsUnlocked()) line += " (yours)";
        if (cell->IsStoreItemAndNotPurchased()) {
            const auto* die = dynamic_cast<const StorefrontVanityDie*>(cell->Item().get());
            line += " · " + std::to_string(cell->Cost()) + " " + Console::CommodityName(die ? die->CostCommodityKey() : "");
        }
        _terminal.Print(line);
        std::string keys = "(\"next\", \"previous\"";
        if (cell->IsUnlocked() && !cell->IsEquipped()) keys += ", \"equip\"";
        if (cell->IsStoreItemAndNotPurchased()) keys += ", \"unlock\"";
        if (cell->IsFacebook() && !cell->IsUnlocked()) keys += ", \"connect\"";
        _terminal.Print(keys + ", \"close\" returns to the collection)");
    }

    void Print(AwardsMenuViewModel& menu) {
        static const char* const names[] = {"Dice", "Frames", "Awards", "Rewards"};
        const int state = static_cast<int>(menu.MenuState());
        _terminal.Print(std::string("Awards screen: ") + names[state] + " (tab 1 dice, 2 frames, 3 awards, 4 rewards)");
        if (menu.MenuState() == AwardsMenuState::Awards) return PrintAwards(menu);
        if (menu.MenuState() == AwardsMenuState::Rewards) return PrintRewards(menu);
        PrintCollection(menu);
    }

    // The rewards page: the gifts of aid waiting (the aid screen takes them) and the towers the player has played.
    void PrintRewards(AwardsMenuViewModel& menu) {
        if (menu.HasGifts())
            _terminal.Print("Rewards: " + Console::TerminalText(menu.GiftCount()) + " gifts waiting (\"aid\" opens them).");
        else
            _terminal.Print("Rewards: no gifts.");
        std::string towers;
        for (const Engine::Value& value : menu.SeasonsDMSTowers()) {
            const auto tower = value.TryAs<std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>>().value_or(nullptr);
            if (!tower || !tower->Tower) continue;
            towers += (towers.empty() ? "" : ", ") + Console::TerminalText(tower->Tower->Name.value_or("Tower"));
        }
        if (!towers.empty()) _terminal.Print("Towers played: " + towers + ".");
        int row = 0;
        for (const DMSAwardCellViewModel* cell : TowerCells(menu)) {
            ++row;
            _terminal.Print("  Tower " + std::to_string(row) + ": " + Console::TerminalText(cell->TowerName()) + "  |  " +
                            Console::TerminalText(cell->SubStreakText()) + "  |  chest " + std::to_string(cell->StreakChestRank()) +
                            "  (\"opentower " + std::to_string(row) + "\" opens it)");
        }
    }

    void PrintAwards(AwardsMenuViewModel& menu) {
        if (auto* header = menu.GetGameObject().GetComponentInChildren<AwardsHeaderViewModel>(true)) {
            _terminal.Print(Console::TerminalText(header->PlayerInformation()) + " · Level " + std::to_string(header->Level()));
            _terminal.Print(Console::TerminalText(header->XPToNextLevelInfo()) + " · progress " +
                            std::to_string(static_cast<int>(header->ProgressPercentage() * 100.0f + 0.5f)) + "%");
        }
        if (auto* goals = menu.GetGameObject().GetComponentInChildren<DailyGoalsModuleViewModel>(true)) {
            std::string line = "Daily goals:";
            const auto cards = goals->GoalCards();
            for (std::size_t i = 0; i < cards.size(); ++i) {
                if (cards[i]->IsDummyAchievement()) line += " [more goals soon]";
                else line += " [goal " + std::to_string(i + 1) + ": " + Console::TerminalText(cards[i]->AchievementTitle()) + "]";
            }
            if (!cards.empty()) line += " (\"goal N\" tells what goal N asks)";
            _terminal.Print(line);
        }
        _rows.clear();
        int sectionNumber = 0;
        for (auto* section : menu.Sections()) {
            ++sectionNumber;
            std::string heading = "Section " + std::to_string(sectionNumber) + ": ";
            heading += section->GroupName().empty() ? std::string(section->Achievements().empty() ? "Daily (none today)" : "Daily")
                                                    : Console::TerminalText(section->GroupName());
            if (section->ShowToggle()) heading += " (" + Console::TerminalText(section->ShowHide()) + ": more " + std::to_string(sectionNumber) + ")";
            _terminal.Print(heading);
            for (auto* cell : section->Cells()) {
                _rows.emplace_back(cell);
                _terminal.Print("  " + Row(*cell, _rows.size()));
            }
        }
        if (!_rows.empty()) _terminal.Print("(\"claim N\" claims a ready award, \"more N\" toggles section N)");
        if (auto* cell = ScratchersCell(Engine::Ref<AwardsMenuViewModel>(&menu), /*quiet=*/true)) {
            // The cell's two lines on one.
            std::string count = Console::TerminalText(cell->ScratchersCountText());
            std::replace(count.begin(), count.end(), '\n', ' ');
            _terminal.Print("Scratchers: " + count + " (\"scratchercell\" opens them, \"buyscratchers\" buys more)");
        }
    }

    // The second version's scratchers cell of the awards list, while its switch reads true.
    ScratchersV2AwardsMenuCell* ScratchersCell(const Engine::Ref<AwardsMenuViewModel>& ref, bool quiet = false) {
        auto* cell = ref && ScratchersV2InUse()
                         ? ref->GetGameObject().GetComponentInChildren<ScratchersV2AwardsMenuCell>(true)
                         : nullptr;
        if (!cell && !quiet) _terminal.Print("The awards show no scratchers cell now.");
        return cell;
    }

    static std::string Row(AwardsCellViewModel& cell, std::size_t number) {
        std::string line = "[" + std::to_string(number) + "] " + Console::TerminalText(cell.AchievementTitle());
        if (cell.ShowProgress())
            line += " (" + std::to_string(cell.ProgressAmount()) + "/" + std::to_string(cell.MaximumProgressNeeded()) + ")";
        const std::string reward = Console::TerminalText(cell.CommodityRewardQuantity());
        const std::string key = cell.RewardCommodityKey();
        if (reward != "0") line += " · " + reward + " " + (key == "Stars" ? std::string("XP") : Console::CommodityName(key));
        if (const auto timer = cell.EndTimerText()) line += " · " + Console::TerminalText(*timer);
        if (cell.Status() == Duvevoze::Common::AchievementStatus::Complete) line += " · Complete";
        else if (cell.Claimable()) line += " · CLAIM";
        else if (cell.HasClaimed()) line += " · Claimed";
        return line;
    }

    void PrintCollection(AwardsMenuViewModel& menu) {
        auto* screen = Collection(menu);
        if (!screen) return _terminal.Print("The collection has not loaded yet.");
        _items.clear();
        _featured = screen->FeaturedCells();
        std::size_t number = 0;
        if (!_featured.empty()) {
            _terminal.Print("Featured:");
            for (auto* cell : _featured) {
                std::string line = "  [" + std::to_string(++number) + "] " + Console::TerminalText(cell->Name().value_or(""));
                if (const auto condition = cell->UnlockCondition()) line += " · " + Console::TerminalText(*condition);
                if (const auto timer = cell->EndTimer()) line += " · " + Console::TerminalText(*timer);
                _terminal.Print(line);
            }
        }
        const auto cells = screen->ItemCells();
        const std::size_t collected = screen->CollectedItems().size();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i == 0 && collected > 0) _terminal.Print("Collected:");
            if (i == collected) _terminal.Print("Locked:");
            auto* cell = cells[i];
            _items.emplace_back(cell);
            std::string name = Console::TerminalText(cell->ItemName());
            if (name.empty() && cell->Item()) name = cell->Item()->CommodityKey();
            std::string line = "  [" + std::to_string(++number) + "] " + name;
            if (cell->IsEquipped()) line += " (equipped)";
            if (cell->IsNewItem()) line += " (new)";
            if (cell->IsStoreItemAndNotPurchased()) {
                const auto* die = dynamic_cast<const StorefrontVanityDie*>(cell->Item().get());
                line += " · " + std::to_string(cell->Cost()) + " " + Console::CommodityName(die ? die->CostCommodityKey() : "");
            } else if (i >= collected) {
                const std::string description = Console::TerminalText(cell->ItemDescription());
                if (!description.empty()) line += " · " + description;
            }
            _terminal.Print(line);
        }
        _terminal.Print("(\"equip N\", \"view N\", \"unlock N\" for a store die)");
    }

    // Rows of the collection: the featured ones first, then the item cells.
    VanityCollectionCellViewModel* ItemCell(const Engine::Ref<AwardsMenuViewModel>& ref, const Args& args) {
        const auto n = AwardsNumber(args);
        if (!ref || !n) {
            _terminal.Print("Say which item by its number, e.g. \"equip 1\".");
            return nullptr;
        }
        auto* screen = Collection(*ref);
        if (!screen) {
            _terminal.Print("Open a collection first: \"tab 1\" or \"tab 2\".");
            return nullptr;
        }
        std::size_t index = static_cast<std::size_t>(*n - 1);
        if (index < _featured.size()) {
            // A featured die: its own cell in the collected or locked lists.
            const auto& die = _featured[index]->Die();
            for (const auto& cell : _items)
                if (cell && die && cell->Item() && *cell->Item() == *die) return cell.Get();
            _terminal.Print("That die is not in the collection.");
            return nullptr;
        }
        index -= _featured.size();
        if (index >= _items.size() || !_items[index]) {
            _terminal.Print("There is no item " + std::to_string(*n) + ".");
            return nullptr;
        }
        return _items[index].Get();
    }

    void View(const Engine::Ref<AwardsMenuViewModel>& ref, const Args& args) {
        const auto n = AwardsNumber(args);
        if (ref && n && static_cast<std::size_t>(*n) <= _featured.size() && Collection(*ref)) {
            if (auto* cell = _featured[static_cast<std::size_t>(*n - 1)]) cell->ViewDice();
            return;
        }
        if (auto* cell = ItemCell(ref, args)) cell->OnOpenDetailedView();
    }

    void Claim(AwardsMenuViewModel& menu, const Args& args) {
        const auto n = AwardsNumber(args);
        if (menu.MenuState() != AwardsMenuState::Awards) return _terminal.Print("Claims are on the awards list: \"tab 3\".");
        if (!n || static_cast<std::size_t>(*n) > _rows.size() || !_rows[static_cast<std::size_t>(*n - 1)])
            return _terminal.Print("Say which award by its number in the list, e.g. \"claim 1\".");
        auto* cell = _rows[static_cast<std::size_t>(*n - 1)].Get();
        if (!cell->Claimable()) return _terminal.Print("Award " + std::to_string(*n) + " is not ready to claim.");
        // A tap on the row's claim button, as a player's finger: the claim
        // and the XP particles that fly from the button. Every award row is
        // made with its button.
        KivoGUI::ClaimTapBinding* button = cell->ClaimButton();
        if (!button) return _terminal.Print("Award " + std::to_string(*n) + " has no claim button.");
        Engine::UI::PointerEventData tap;
        button->OnPointerClick(tap);
        _terminal.Print("Claiming " + Console::TerminalText(cell->AchievementTitle()) + ".");
    }

    void More(AwardsMenuViewModel& menu, const Args& args) {
        const auto n = AwardsNumber(args);
        const auto sections = menu.Sections();
        if (menu.MenuState() != AwardsMenuState::Awards || !n || static_cast<std::size_t>(*n) > sections.size())
            return _terminal.Print("Say which section by its number, e.g. \"more 2\".");
        auto* section = sections[static_cast<std::size_t>(*n - 1)];
        if (!section->ShowToggle()) return _terminal.Print("Section " + std::to_string(*n) + " shows all its awards.");
        section->ToggleExpandContract();
        Reprint();
    }

    // A tap on a goal card: the module's tooltip shows the goal's description.
    void Goal(AwardsMenuViewModel& menu, const Args& args) {
        auto* goals = menu.MenuState() == AwardsMenuState::Awards
                          ? menu.GetGameObject().GetComponentInChildren<DailyGoalsModuleViewModel>(true)
                          : nullptr;
        const auto cards = goals ? goals->GoalCards() : std::vector<AwardsCellViewModel*>{};
        const auto n = AwardsNumber(args);
        if (!n || static_cast<std::size_t>(*n) > cards.size())
            return _terminal.Print("Say which goal by its number, e.g. \"goal 1\".");
        auto* card = cards[static_cast<std::size_t>(*n - 1)];
        if (card->IsDummyAchievement()) return _terminal.Print("More goals come soon.");
        card->DailyGoalTapped();
        if (goals->TooltipVisible())
            _terminal.Print("Goal: " + Console::TerminalText(goals->CurrentlyActiveDailyGoalDescription()));
    }

    void Tab(AwardsMenuViewModel& menu, const Args& args) {
        const auto n = AwardsNumber(args);
        if (!n || *n > 4) return _terminal.Print("Say which tab: 1 dice, 2 frames, 3 awards, 4 rewards.");
        switch (*n) {
            case 1: menu.NavigateToVanityDice(); break;
            case 2: menu.OpenFramesMenu(); break;
            case 3: menu.OpenAwardsMenu(); break;
            default: menu.OpenRewardsMenu(); break;
        }
        Reprint();
    }

    OnlineTerminal& _terminal;
    StackScreenWords _screens;
    StackScreenWords _overlays;
    Engine::Subscription _toastsHeard;
    bool _listeningToToasts = false;
    std::shared_ptr<Zidavo::Client::Toast> _closing;
    bool _closePressed = false;
    bool _printPending = false;
    int _framesUntilPrint = 0;
    Engine::Subscription _changes;
    Engine::Subscription _goalChanges;
    Engine::Subscription _diceChanges;
    Engine::Subscription _equipped;
    Engine::Subscription _frameChanges;
    Engine::Subscription _overlayReady;
    std::vector<Engine::Ref<AwardsCellViewModel>> _rows;
    std::vector<FeaturedDiceCellViewModel*> _featured;
    std::vector<Engine::Ref<VanityCollectionCellViewModel>> _items;
    Engine::Ref<VanityCollectionCellViewModel> _buying;
};

}  // namespace

void AddAwardsCommands(OnlineTerminal& terminal) {
    auto menu = std::make_shared<OnlineAwardsMenu>(terminal);
    terminal.AddWatcher([menu](OnlineTerminal&) { menu->Watch(); });
    terminal.AddCommand("awards", "the awards screen: level, XP, the day's goals and the awards to claim",
                        [menu](OnlineTerminal&, const OnlineTerminal::Arguments&) { menu->Open(AwardsMenuState::Awards); });
    terminal.AddCommand("dice", "the dice collection: featured, collected and locked dice",
                        [menu](OnlineTerminal&, const OnlineTerminal::Arguments&) { menu->Open(AwardsMenuState::Varo); });
    terminal.AddCommand("frames", "the frames collection: collected and locked frames",
                        [menu](OnlineTerminal&, const OnlineTerminal::Arguments&) { menu->Open(AwardsMenuState::Frames); });
    terminal.AddCommand("toast", "tap the toast on screen (\"toast close\" dismisses it)",
                        [menu](OnlineTerminal&, const OnlineTerminal::Arguments& args) { menu->Toast(args); });
}

}  // namespace Zidavo::Client
