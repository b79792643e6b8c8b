// The events and rewards screen in `dice-client online`. "hub" (and
// "events") opens the screen as the main menu's events command does and
// prints every list of its events tab through the cells its lists made;
// "event N" taps event N's cell; while a ranked season runs the tab shows
// ranked play's cell (its entry cost and the season's end), which "rure"
// presses to open Rure Rarur; "fastplay N" presses the [Enter] of the N-th
// fast-play tier's cell; the fast-play rooms are a menu whose button
// "rooms" taps: it folds the list to the first room and opens it again.
// "inbox" opens it on the rewards tab and prints the rewards to claim;
// "inbox claim N" claims reward N of that list through its cell. On the screen, "tab 1" and "tab 2" switch between the
// events and the rewards tab, "claim N" claims reward N of the rewards tab
// and "close" leaves the screen. The screen prints again when it comes back
// on top, when its tab changes and when the inbox it shows changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EventsHubWiring.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "competition/fastplay/FastPlayScreens.h"
#include "competition/ranked/RankedScreens.h"
#include "competition/tournaments/TournamentCells.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "events/hub/EventsRewardsViewmodel.h"
#include "events/lobby/EventCells.h"
#include "events/lobby/EventManager.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuViewModel.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

namespace {

using HubArgs = OnlineTerminal::Arguments;
using HubTab = EventsRewardsViewmodel::EventViewState;

// How the terminal prints one list of the events tab: its heading and the
// cell properties of a line, joined by "  |  " (a button text in brackets).
struct HubListWords {
    // Must equal, as text, a property name of EventsHubLists, because HubListObject finds the row
    // object through it. PrintEventsTab also gives "ActiveEvents" and "FastPlay" their own
    // handling by this name, so a rename has to reach those comparisons too.
    const char* property;
    const char* heading;
    // Property names looked up on the cell at run time, in print order. One that reads empty is
    // left out together with its separator.
    std::vector<const char*> texts;
    // Null for a list whose lines show no button.
    const char* button;
    // Printed with "(none)" when it has no cell (the other lists only when they have one).
    bool always = false;
};

// Built once on the first call and then shared. The order of the rows is the order in which the
// tab is printed.
const std::vector<HubListWords>& HubEventsTabWords() {
    static const std::vector<HubListWords> words = {
        {"ActiveEvents", "Events:", {"Title", "Subtitle"}, "ButtonText", true},
        {"Marquees", "Marquees:", {"Title", "Subtitle"}, "ButtonText"},
        {"CommunityEvent", "Community events:", {"Title", "Subtitle", "EndTimer"}, nullptr},
        {"FeaturedDice", "Featured die:", {"Name", "EndTimer"}, nullptr, true},
        {"DailyAchievement", "Daily award:", {"Title"}, nullptr},
        {"ActiveDMS", "Towers:", {"CurrentDMSName", "CurrentDMSTierText"}, nullptr},
        {"Tournaments", "Tournaments:", {"Name", "PrizeLine", "EndTimer"}, "ButtonText"},
        {"FastPlay", "Fast play:", {"Name", "PrizeLine", "EntryCost"}, "FastPlayButtonEnterText"},
        {"EnteredTournaments", "Your tournaments:", {"Name", "EndTimer"}, nullptr},
        {"EnteredFastPlays", "Fast play waiting for players:", {"Title", "Rank"}, nullptr},
        {"CompletedTournaments", "Fast play finished:", {"Title", "Rank", "Date"}, nullptr},
    };
    return words;
}

// A bound text property of a cell, empty for none.
std::string HubRead(KivoGUI::ViewModel& cell, const char* property) {
    // The name is resolved by reflection, so a misspelt property does not fail to build: it reads
    // as empty and its part of the line disappears. A value that TryAs cannot give as a string
    // reads as empty too.
    const Engine::PropertyInfo* info = cell.GetType().FindProperty(property);
    if (!info) return "";
    return Console::TerminalText(info->Get(cell).TryAs<std::string>().value_or(""));
}

// The object holding the cells of one list of the screen.
Engine::GameObject* HubListObject(EventsRewardsViewmodel& hub, const std::string& property) {
    // Goes from the property to an object name through EventsHubLists, then to the direct child of
    // the screen with that name. Null means the property is unknown or its object does not exist,
    // and HubCells turns that into an empty list.
    int count = 0;
    const EventsHubList* lists = EventsHubLists(count);
    for (int i = 0; i < count; ++i) {
        if (property != lists[i].property) continue;
        for (Engine::GameObject* child : hub.GetGameObject().Children())
            if (child->Name() == lists[i].objectName) return child;
    }
    return nullptr;
}

// Collects the live cells in child order, which is the order the numbers typed by the user count
// in. Rows without a Cell component and destroyed cells take no number. Inactive rows are
// included, so folded fast-play rooms still count here. The pointers are bare and meant for use
// within the current call.
template <class Cell = KivoGUI::ViewModel>
std::vector<Cell*> HubCells(EventsRewardsViewmodel& hub, const std::string& property) {
    std::vector<Cell*> cells;
    if (Engine::GameObject* list = HubListObject(hub, property))
        for (Engine::GameObject* row : list->Children())
            if (auto* cell = row->GetComponent<Cell>(); cell && !cell->IsDestroyed()) cells.push_back(cell);
    return cells;
}

// The fast-play rooms the menu shows: all of them, or the first while it is folded.
std::vector<FastPlayCellViewModel*> HubShownRooms(EventsRewardsViewmodel& hub) {
    // "fastplay N" counts in this list and not in all the tiers: with four tiers folded to one,
    // "fastplay 2" is refused until "rooms" opens the list.
    std::vector<FastPlayCellViewModel*> shown;
    for (FastPlayCellViewModel* cell : HubCells<FastPlayCellViewModel>(hub, "FastPlay"))
        if (cell->GetGameObject().ActiveSelf()) shown.push_back(cell);
    return shown;
}

Engine::GameObject* HubRoomsMenuButton(EventsRewardsViewmodel& hub) {
    // Null while the menu object or its button does not exist, which both callers check.
    for (Engine::GameObject* child : hub.GetGameObject().Children())
        if (child->Name() == EventsHubFastPlayMenuName) return child->Find(EventsHubMenuButtonName);
    return nullptr;
}

// Every list's binding has made the rows of its latest value.
bool HubListsSettled(EventsRewardsViewmodel& hub) {
    // Looks at the screen's direct children and stops at the first binding still at work. Children
    // without a binding do not hold the print back.
    for (Engine::GameObject* child : hub.GetGameObject().Children())
        if (auto* binding = child->GetComponent<KivoGUI::CollectionBinding>(); binding && binding->IsHandlingNewValue()) return false;
    return true;
}

std::string HubGrants(const RewardEntryPtr& entry) {
    // Two grants of 500 and 3 read "500 <name>, 3 <name>". A null entry, an entry without a reward
    // list and a list of nulls all give "nothing", so a printed line never ends in a blank.
    std::string text;
    if (entry && entry->Rewards)
        for (const auto& reward : *entry->Rewards) {
            if (!reward) continue;
            text += (text.empty() ? "" : ", ") + std::to_string(reward->Quantity()) + " " +
                    Console::CommodityName(reward->CommodityKey().value_or(""), reward->Quantity());
        }
    return text.empty() ? "nothing" : text;
}

// Commands mostly leave requests in the members (a wanted tab, a pending claim, a pending print),
// and Watch carries them out once the screen is on top and still. The object is captured as a bare
// this by its own callbacks, so it must stay at one address; AddHubCommands holds it in a
// shared_ptr. It refers to the terminal weakly, since the terminal's commands own it.
class OnlineHub final {
public:
    explicit OnlineHub(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) {
                       // Gives a name for the events and rewards screen and nothing for other
                       // views.
                       return dynamic_cast<EventsRewardsViewmodel*>(&view) ? std::optional<std::string>("Events and rewards")
                                                                           : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                       // The cast to a reference throws on another type, so it relies on the
                       // filter above having accepted the view.
                       Shown(dynamic_cast<EventsRewardsViewmodel&>(view), words);
                   }) {}

    // Opens the screen on a tab (printed once it has settled), or prints it again when it is on top.
    void Open(HubTab tab, std::optional<std::size_t> claim = std::nullopt) {
        // Without a loaded screen the command ends here and leaves no request behind.
        EventsRewardsViewmodel* hub = EventsRewardsViewmodel::Find();
        if (!hub) return Print("The events screen is not loaded yet.");
        // The tab is not switched here: the screen may be closed or in transition, so Watch does
        // it when it can.
        _wantedTab = tab;
        // A plain "hub" or "inbox" passes no claim and so drops one that was still waiting.
        _pendingClaim = claim;
        // Requested before the early return below, so the command prints even when the screen is
        // already on top.
        Reprint();
        auto* stack = FindService<KivoGUI::RootViewStack>();
        // Already on top: Watch changes the tab and prints, and pushing the screen again would be
        // wrong.
        if (stack && stack->Current() == hub) return;
        auto* views = FindService<KivoGUI::Views>();
        auto* menu = views ? dynamic_cast<MainMenuViewModel*>(views->MainMenu()) : nullptr;
        // The main menu's own way in is preferred; the direct push serves when no main menu can be
        // found.
        if (menu) menu->ShowEventLobby();
        else if (stack) stack->Push(hub, false, true);
    }

    void TapEvent(const HubArgs& args) {
        EventsRewardsViewmodel* hub = ShownHub();
        // The number refers to cells of the events tab, so the tap needs that tab in front, not
        // just a loaded screen.
        if (!hub || hub->MenuState() != static_cast<int>(HubTab::Events))
            return Print("event N: N is a number of the list \"events\" printed.");
        const auto cells = HubCells<EventCellViewModel>(*hub, "ActiveEvents");
        // ListPosition turns the typed number, which starts at 1, into an index: "event 1" gives
        // cells[0].
        const auto n = Console::ListPosition(args, 0, cells.size());
        if (!n) return Print("event N: N is a number of the list \"events\" printed.");
        // This is a notice and not a refusal: the cell is tapped all the same.
        if (auto* manager = FindService<EventManager>(); manager && !manager->EventsReady())
            Print("The event lobby has not answered yet.");
        cells[*n]->ClickCell();
    }

    // "inbox" and "inbox claim N".
    void Inbox(const HubArgs& args) {
        // Any first word other than "claim" just opens the rewards tab.
        if (args.empty() || args[0] != "claim") return Open(HubTab::Rewards);
        // _listed is filled when the rewards tab is printed, so a claim needs an earlier print to
        // count in.
        if (_listed.empty()) return Print("There is no reward to claim (\"inbox\" lists them).");
        // The number is argument 1 here, since argument 0 is the word "claim".
        const auto n = Console::ListPosition(args, 1, _listed.size());
        if (!n) return Print("inbox claim N: N is a number of the list \"inbox\" printed.");
        EventsRewardsViewmodel* hub = ShownHub();
        if (hub && hub->MenuState() == static_cast<int>(HubTab::Rewards)) return Claim(*n);
        // The rewards are not in front, so the index waits in _pendingClaim. Watch applies it
        // after the tab has been opened and printed.
        Open(HubTab::Rewards, *n);
    }

    // Driven by the terminal's watcher. The claim is watched before the test for being on top, so
    // its outcome is told even when another screen covers this one. Everything after that test
    // waits for the screen to be on top and out of its transition.
    void Watch() {
        _screens.Follow();
        WatchClaim();
        auto* stack = FindService<KivoGUI::RootViewStack>();
        EventsRewardsViewmodel* hub = EventsRewardsViewmodel::Find();
        const bool onTop = hub && stack && stack->Current() == hub;
        // Only the change from covered to on top asks for a print; staying on top does not.
        if (onTop && !_wasOnTop) Reprint();
        _wasOnTop = onTop;
        // hub is not null past this point, because onTop includes that test.
        if (!onTop || hub->IsTransitioning()) return;
        if (_wantedTab) {
            const HubTab tab = *_wantedTab;
            // Cleared before the menu call, so one request switches the tab once.
            _wantedTab.reset();
            if (hub->MenuState() != static_cast<int>(tab)) {
                if (tab == HubTab::Rewards) hub->OpenRewardsMenu();
                else hub->OpenEventsMenu();
            }
        }
        // The request stays set while a list is still being rebuilt, and the count below does not
        // advance in that time.
        if (!_printPending || !HubListsSettled(*hub)) return;
        // The cells' texts settle a frame after their lists are bound.
        if (++_framesUntilPrint < 3) return;
        _printPending = false;
        PrintHub(*hub);
        // Runs after PrintHub because that call has just refilled _listed. While the events tab is
        // still in front the claim stays pending.
        if (_pendingClaim && hub->MenuState() == static_cast<int>(HubTab::Rewards)) {
            const std::size_t n = *_pendingClaim;
            _pendingClaim.reset();
            // The fresh list may be shorter than the one the number was typed for; an index past
            // its end is dropped.
            if (n < _listed.size()) Claim(n);
        }
    }

private:
    // Null when the screen is loaded but covered or closed, which is what separates it from
    // EventsRewardsViewmodel::Find.
    EventsRewardsViewmodel* ShownHub() const {
        auto* stack = FindService<KivoGUI::RootViewStack>();
        EventsRewardsViewmodel* hub = EventsRewardsViewmodel::Find();
        return hub && stack && stack->Current() == hub ? hub : nullptr;
    }

    void Shown(EventsRewardsViewmodel& hub, TerminalWords::Registration& words) {
        // The words below may be typed after the screen object has gone. They test this reference
        // first and then do nothing.
        const Engine::Ref<EventsRewardsViewmodel> ref(&hub);
        _changes = hub.ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            // A notification that names no property is ignored.
            if (!name) return;
            // A tab change always needs a print. The Rewards property may be raised with the same
            // rewards in it, so RewardsChanged decides whether there is anything new to show.
            if (*name == "MenuState") Reprint();
            else if (*name == "Rewards" && RewardsChanged()) Reprint();
        });
        words.Add("tab", "tab N: 1 events, 2 rewards", [this, ref](const HubArgs& args) {
            if (!ref) return;
            // "tab 1" gives 0 and "tab 2" gives 1; anything else gives no position.
            const auto n = Console::ListPosition(args, 0, 2);
            if (!n) return Print("tab N: 1 events, 2 rewards.");
            // Watch makes the switch, and the change of MenuState then asks for the print. Naming
            // the tab already in front therefore prints nothing.
            _wantedTab = *n == 0 ? HubTab::Events : HubTab::Rewards;
        });
        words.Add("claim", "claim N: claim reward N of the rewards tab", [this, ref](const HubArgs& args) {
            if (!ref) return;
            // The numbers belong to the rewards tab, so the claim is refused on the events tab
            // even if an older list is still held.
            if (ref->MenuState() != static_cast<int>(HubTab::Rewards)) return Print("The rewards are on tab 2 (\"tab 2\").");
            if (_listed.empty()) return Print("There is no reward to claim.");
            const auto n = Console::ListPosition(args, 0, _listed.size());
            if (!n) return Print("claim N: N is a number of the rewards printed.");
            Claim(*n);
        });
        words.Add("fastplay", "fastplay N: press [Enter] of the N-th fast-play tier of the events tab", [this, ref](const HubArgs& args) {
            if (!ref) return;
            const auto cells = HubShownRooms(*ref);
            // Off the events tab there is no position, whatever number was typed, so both mistakes
            // get the same answer.
            const auto n = ref->MenuState() == static_cast<int>(HubTab::Events) ? Console::ListPosition(args, 0, cells.size())
                                                                                : std::nullopt;
            if (!n) return Print("fastplay N: N is a fast-play tier of the events tab printed.");
            // The name is read before the press, while the cell is known to be there.
            Print("Entering " + HubRead(*cells[*n], "Name") + "...");
            cells[*n]->EnterTournament();
        });
        words.Add("rooms", "fold the fast-play rooms to the first, or open them all (the menu's button)", [this, ref](const HubArgs&) {
            if (!ref) return;
            Engine::GameObject* button = HubRoomsMenuButton(*ref);
            if (!button || ref->MenuState() != static_cast<int>(HubTab::Events))
                return Print("The fast-play rooms are on tab 1 (\"tab 1\").");
            // Sends a click to the button's own handlers, so the menu keeps its fold state itself
            // and none is kept here.
            Engine::UI::PointerEventData tap;
            Engine::UI::ExecuteEvents::Execute(button, tap, &Engine::UI::IPointerClickHandler::OnPointerClick);
            // Folding raises neither of the two properties the listener watches, so the print is
            // asked for here.
            Reprint();
        });
        words.Add("rure", "open Rure Rarur from ranked play's cell", [this, ref](const HubArgs&) {
            if (!ref) return;
            RankedCellViewModel* ranked = HubRankedCell(*ref);
            // The cell object alone is not enough: a season has to be active as well, the same
            // test that decides whether PrintEventsTab shows the cell.
            if (!ranked || !ref->HasActiveSeason() || ref->MenuState() != static_cast<int>(HubTab::Events))
                return Print("No ranked season is shown on the events tab.");
            Print("Opening Rure Rarur...");
            ranked->EnterRankedMenu();
        });
        words.Add("close", "leave the events and rewards", [this, ref](const HubArgs&) {
            if (!ref) return;
            // Pops only while this screen is the top one, so that a view lying over it is not
            // closed in its place.
            if (auto* stack = FindService<KivoGUI::RootViewStack>(); stack && stack->Current() == ref.Get()) stack->Pop(nullptr);
            Print("Events and rewards closed.");
        });
    }

    // The inbox differs from the list printed last.
    bool RewardsChanged() {
        // Off the rewards tab the answer is no; the list is printed when the user goes back to it.
        auto* hub = EventsRewardsViewmodel::Find();
        if (!hub || hub->MenuState() != static_cast<int>(HubTab::Rewards)) return false;
        // Compares ids in order rather than records. If "a, b" was printed, new records of "a, b"
        // are no change, while "b" alone or "b, a" is one. A null entry and an entry without an id
        // both count as an empty id.
        const auto ids = [](const std::vector<RewardEntryPtr>& entries) {
            std::vector<std::string> list;
            for (const auto& entry : entries) list.push_back(entry ? entry->RewardId.value_or("") : "");
            return list;
        };
        std::vector<RewardEntryPtr> now;
        for (const Engine::Value& value : hub->Rewards()) now.push_back(value.TryAs<RewardEntryPtr>().value_or(nullptr));
        return ids(now) != ids(_listed);
    }

    void Reprint() {
        // Only marks the wish to print, so several causes close together end in a single print by
        // Watch.
        _printPending = true;
        _framesUntilPrint = 0;
    }

    void PrintHub(EventsRewardsViewmodel& hub) {
        const bool events = hub.IsEventsTab();
        // The reward count stands in the heading on both tabs, so waiting rewards are visible from
        // the events tab.
        Print(std::string("Events and rewards: ") + (events ? "Events" : "Rewards") + " (tab 1 events, 2 rewards) · Rewards: " +
              std::to_string(hub.UnclaimedRewardsCount()));
        if (events) return PrintEventsTab(hub);
        PrintRewardsTab(hub);
    }

    void PrintEventsTab(EventsRewardsViewmodel& hub) {
        for (const HubListWords& list : HubEventsTabWords()) {
            // Compared as string_view because comparing the bare char pointers would compare
            // addresses and not text.
            const bool rooms = std::string_view(list.property) == "FastPlay";
            std::vector<KivoGUI::ViewModel*> cells;
            if (rooms)
                for (FastPlayCellViewModel* cell : HubShownRooms(hub)) cells.push_back(cell);
            else cells = HubCells(hub, list.property);
            // An empty list is passed over with its heading unless it is marked to be printed
            // regardless.
            if (cells.empty() && !list.always) continue;
            Print(list.heading);
            if (cells.empty()) Print("  (none)");
            // The events are tapped by number ("event N").
            const bool numbered = std::string_view(list.property) == "ActiveEvents";
            for (std::size_t i = 0; i < cells.size(); ++i) {
                std::string line;
                // The separator goes in only when the line already has text. Title "A", an empty
                // subtitle and button "Go" give "A  |  [Go]".
                for (const char* property : list.texts) {
                    const std::string text = HubRead(*cells[i], property);
                    if (!text.empty()) line += (line.empty() ? "" : "  |  ") + text;
                }
                if (list.button)
                    if (const std::string button = HubRead(*cells[i], list.button); !button.empty())
                        line += (line.empty() ? "[" : "  |  [") + button + "]";
                // The events' timer is read here and not through texts, so that it comes after the
                // button: "1. A  |  B  |  [Go]  |  2h".
                if (numbered)
                    if (const std::string timer = HubRead(*cells[i], "EndTimer"); !timer.empty()) line += "  |  " + timer;
                // The printed number is the index plus one, the form ListPosition expects back
                // from "event N".
                Print("  " + (numbered ? std::to_string(i + 1) + ". " : std::string()) + line);
            }
            // cells holds just the rooms on show here; PrintRoomsMenu works out the folded ones
            // from the full list.
            if (rooms) PrintRoomsMenu(hub, cells.size());
        }
        // Ranked play is a single cell with an object of its own, not a row of the table, so it is
        // printed apart from the lists.
        if (RankedCellViewModel* ranked = HubRankedCell(hub); ranked && hub.HasActiveSeason()) {
            Print("Rure Rarur:");
            std::string line;
            for (const char* property : {"EntryCost", "EndTimer"})
                if (const std::string text = HubRead(*ranked, property); !text.empty()) line += (line.empty() ? "" : "  |  ") + text;
            Print("  " + line + "  (\"rure\" opens it)");
        }
        if (!HubCells(hub, "FastPlay").empty()) Print("(\"fastplay N\" presses [Enter] of the N-th fast-play tier)");
        if (!HubCells(hub, "ActiveEvents").empty()) Print("(\"event N\" opens event N; \"tab 2\" shows the rewards)");
    }

    // The rooms menu's button: what a tap on it would do.
    void PrintRoomsMenu(EventsRewardsViewmodel& hub, std::size_t shown) {
        // Counts the folded rooms too. With four rooms and one shown the line says "3 more"; with
        // all four shown it offers to fold. Below two rooms there is nothing to fold and no line.
        const std::size_t all = HubCells(hub, "FastPlay").size();
        if (!HubRoomsMenuButton(hub) || all < 2) return;
        if (shown < all) Print("  (" + std::to_string(all - shown) + " more: \"rooms\" opens the list)");
        else Print("  (\"rooms\" folds the list to the first room)");
    }

    static RankedCellViewModel* HubRankedCell(EventsRewardsViewmodel& hub) {
        // Found by the object's name and then by its component, since the cell belongs to no list
        // that HubCells could read.
        for (Engine::GameObject* child : hub.GetGameObject().Children())
            if (child->Name() == EventsHubRankedCellName)
                if (auto* cell = child->GetComponent<RankedCellViewModel>(); cell && !cell->IsDestroyed()) return cell;
        return nullptr;
    }

    void PrintRewardsTab(EventsRewardsViewmodel& hub) {
        _listed.clear();
        for (const Engine::Value& value : hub.Rewards()) _listed.push_back(value.TryAs<RewardEntryPtr>().value_or(nullptr));
        Print("Rewards to claim:");
        const auto cells = HubCells<RewardCellViewModel>(hub, "Rewards");
        if (cells.empty()) Print("  (none)");
        std::vector<RewardEntryPtr> shown;
        for (RewardCellViewModel* cell : cells) {
            // Added before the line is printed, so that size() is already the line's number,
            // starting at 1.
            shown.push_back(cell->Entry());
            const std::string title = Console::TerminalText(cell->Title().value_or("Reward"));
            Print("  " + std::to_string(shown.size()) + ". " + title + "  |  " + HubGrants(cell->Entry()));
        }
        // The numbering must follow the printed cells, so their entries are what "claim N" and
        // RewardsChanged work with from now on.
        _listed = shown;
        if (!cells.empty()) Print("(\"claim N\" claims reward N; \"tab 1\" shows the events)");
    }

    // Taps the cell of reward N of the list printed last.
    void Claim(std::size_t n) {
        // n must be an index inside _listed; each caller checks that. The entry is kept as a
        // shared pointer, so it outlives a refresh of the list.
        const RewardEntryPtr entry = _listed[n];
        auto* manager = FindService<EventManager>();
        // A null entry is answered like a claimed one. Without an event manager the claimed check
        // is skipped.
        if (!entry || (manager && manager->IsClaimedOrClaiming(entry->RewardId.value_or(""))))
            return Print("That reward is claimed already.");
        EventsRewardsViewmodel* hub = EventsRewardsViewmodel::Find();
        // The id comparison asks for an id on the entry first, because two missing ids would
        // compare equal and match the wrong cell. An entry without an id can still match as the
        // same record.
        RewardCellViewModel* tapped = nullptr;
        if (hub)
            // By its id: an inbox refresh since the list was printed replaces
            // the entries with new records of the same rewards.
            for (RewardCellViewModel* cell : HubCells<RewardCellViewModel>(*hub, "Rewards"))
                if (cell->Entry() == entry ||
                    (cell->Entry() && entry->RewardId && cell->Entry()->RewardId == entry->RewardId))
                    tapped = cell;
        // The reward may have left between the print and the command.
        if (!tapped) return Print("That reward is no longer in the inbox.");
        Print("Claiming " + Console::TerminalText(entry->Title.value_or("the reward")) + "...");
        tapped->OnClickReward();
        _claiming = Engine::Ref<RewardCellViewModel>(tapped);
        // A set _claimed is what makes WatchClaim look at the cell. A second claim replaces the
        // one being watched.
        _claimed = entry;
    }

    // The tapped cell leaves once the claim went through, and may be tapped
    // again when it failed.
    void WatchClaim() {
        // Three outcomes: the cell has gone or is leaving while claiming, which counts as success;
        // it has stopped claiming but is still there, which counts as failure; or it is still
        // claiming, and the next call looks again.
        if (!_claimed) return;
        RewardCellViewModel* cell = _claiming.Get();
        // The null and destroyed tests come first, so the cell's state is not asked of an object
        // that has gone.
        const bool gone = !cell || cell->IsDestroyed() || (cell->ClaimingReward() && cell->IsTransitioning());
        if (gone) {
            Print("Claimed: " + HubGrants(_claimed));
        } else if (!cell->ClaimingReward()) {
            Print("The claim did not go through; \"claim N\" tries again.");
        } else {
            return;
        }
        // Cleared after either outcome, so that it is told once.
        _claimed = nullptr;
        _claiming = {};
    }

    void Print(const std::string& line) {
        // Once the terminal has gone, lines are dropped.
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    Engine::Subscription _changes;
    // Empty when no tab change is waiting.
    std::optional<HubTab> _wantedTab;
    // Zero-based index of a reward to claim after the next print of the rewards tab.
    std::optional<std::size_t> _pendingClaim;
    bool _printPending = false;
    // The state at the previous Watch, used to notice the moment the screen comes on top.
    bool _wasOnTop = false;
    // Counts upward in spite of its name: settled Watch calls since the last Reprint.
    int _framesUntilPrint = 0;
    // The rewards in the order of their printed numbers: reward 1 is _listed[0].
    std::vector<RewardEntryPtr> _listed;
    // Reads as null once the tapped cell has gone, which WatchClaim takes as a sign of success.
    Engine::Ref<RewardCellViewModel> _claiming;
    RewardEntryPtr _claimed;
};

}  // namespace

// The four commands and the watcher share one OnlineHub, and their closures are what keep it
// alive.
void AddHubCommands(OnlineTerminal& terminal) {
    auto hub = std::make_shared<OnlineHub>(terminal);
    terminal.AddCommand("hub", "open the events and rewards, and list the events tab",
                        [hub](OnlineTerminal&, const HubArgs&) { hub->Open(HubTab::Events); });
    terminal.AddCommand("events", "list the events tab of the events and rewards",
                        [hub](OnlineTerminal&, const HubArgs&) { hub->Open(HubTab::Events); });
    terminal.AddCommand("event", "event N: open event N of the list \"events\" printed",
                        [hub](OnlineTerminal&, const HubArgs& args) { hub->TapEvent(args); });
    terminal.AddCommand("inbox", "list the rewards to claim; inbox claim N: claim reward N",
                        [hub](OnlineTerminal&, const HubArgs& args) { hub->Inbox(args); });
    // Without the watcher the commands would still leave their requests, but no tab would be
    // switched and no list printed.
    terminal.AddWatcher([hub](OnlineTerminal&) { hub->Watch(); });
}

}  // namespace Zidavo::Client
