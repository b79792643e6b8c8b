// The events side of `dice-client online`: the main menu's events cell in
// the lobby's feature row ("Events: <titles> | Rewards: N"); "events" lists
// the event lobby through its cells (each event's cell and each marquee's)
// and "event N" taps event N's cell, which opens its details screen when the
// lobby has answered: printed once it is on top, "ok" follows its button's
// link and "close" leaves it. "inbox" lists the unclaimed rewards, "inbox
// claim N" claims reward N and prints what it granted once the inbox is back;
// "payout N" collects the payout of the Nth game to collect, as a tap on its
// completed-game cell does. The holdings that change are printed by the
// economy's watcher.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineSession.h"
#include "app/terminal/StackScreenWords.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/lobby/EventCells.h"
#include "events/lobby/EventManager.h"
#include "events/lobby/EventsMenuCell.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;

// A bound property's text, empty for none.
std::string EventRead(KivoGUI::ViewModel& viewModel, const std::string& property) {
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    if (!info) return "";
    return Console::TerminalText(info->Get(viewModel).TryAs<std::string>().value_or(""));
}

MainMenuViewModel* EventMenu() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<MainMenuViewModel*>(views->MainMenu()) : nullptr;
}

std::string Grants(const RewardEntryPtr& entry) {
    std::string text;
    if (entry && entry->Rewards)
        for (const auto& reward : *entry->Rewards) {
            if (!reward) continue;
            const std::string key = reward->CommodityKey().value_or("");
            text += (text.empty() ? "" : ", ") + std::to_string(reward->Quantity()) + " " +
                    Console::CommodityName(key, reward->Quantity());
        }
    return text.empty() ? "nothing" : text;
}

class OnlineEvents final {
public:
    explicit OnlineEvents(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _details(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return dynamic_cast<DiceEventDetailsViewModel*>(&view) ? std::optional<std::string>("Event")
                                                                             : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                       words.Add("ok", "follow the event's button", [this](const Args&) { GoToEvent(); });
                       words.Add("close", "leave the event", [this](const Args&) { CloseDetails(); });
                   }) {}

    // "Events: Weekly Challenge / Bonus Roll Bonanza | Rewards: 1", read from the main menu's cell.
    static std::optional<std::string> EntryCellText() {
        MainMenuViewModel* menu = EventMenu();
        if (!menu) return std::nullopt;
        auto* cell = menu->GetGameObject().GetComponentInChildren<EventsRewardsMenuCellViewModel>();
        if (!cell) return std::nullopt;
        std::string titles;
        if (const auto& names = cell->ActiveEventNames())
            for (const std::string& name : *names) titles += (titles.empty() ? "" : " / ") + Console::TerminalText(name);
        return "Events: " + (titles.empty() ? std::string("(none)") : titles) +
               " | Rewards: " + std::to_string(cell->UnclaimedRewardsCount());
    }

    void ListEvents() {
        EventManager* manager = FindService<EventManager>();
        if (!manager) return Print("The events are not loaded yet.");
        RebuildCells(*manager);
        Print("Events:");
        if (_cells.empty()) Print("  (none)");
        for (std::size_t i = 0; i < _cells.size(); ++i) {
            EventCellViewModel* cell = _cells[i].Get();
            if (!cell) continue;
            std::string line = "  " + std::to_string(i + 1) + ". " + EventRead(*cell, "Title");
            if (const std::string subtitle = EventRead(*cell, "Subtitle"); !subtitle.empty()) line += "  |  " + subtitle;
            line += "  |  [" + EventRead(*cell, "ButtonText") + "]";
            if (const std::string timer = EventRead(*cell, "EndTimer"); !timer.empty()) line += "  |  " + timer;
            Print(line);
        }
        if (!_marquees.empty()) Print("Marquees:");
        for (const auto& marquee : _marquees) {
            EventMarqueeViewModel* cell = marquee.Get();
            if (!cell) continue;
            std::string line = "  " + EventRead(*cell, "Title");
            if (const std::string subtitle = EventRead(*cell, "Subtitle"); !subtitle.empty()) line += "  |  " + subtitle;
            if (const std::string button = EventRead(*cell, "ButtonText"); !button.empty()) line += "  |  [" + button + "]";
            Print(line);
        }
        if (!_cells.empty()) Print("(\"event N\" opens event N)");
    }

    void TapEvent(const Args& args) {
        const auto n = Console::ListPosition(args, 0, _cells.size());
        if (!n || !_cells[*n]) return Print("event N: N is a number of the list \"events\" printed.");
        EventManager* manager = FindService<EventManager>();
        if (manager && !manager->EventsReady()) Print("The event lobby has not answered yet.");
        _cells[*n]->ClickCell();
    }

    void Inbox(const Args& args) {
        EventManager* manager = FindService<EventManager>();
        if (!manager) return Print("The events are not loaded yet.");
        if (!args.empty() && args[0] == "claim") return Claim(*manager, args);
        _listed = manager->UnclaimedRewardList();
        Print("Rewards to claim:");
        if (_listed.empty()) Print("  (none)");
        for (std::size_t i = 0; i < _listed.size(); ++i)
            Print("  " + std::to_string(i + 1) + ". " + Console::TerminalText(_listed[i]->Title.value_or("Reward")) +
                  "  |  " + Grants(_listed[i]));
        if (!_listed.empty()) Print("(\"inbox claim N\" claims reward N)");
    }

    void Payout(const Args& args) {
        MainMenuViewModel* menu = EventMenu();
        if (!menu) return Print("The lobby is not loaded yet.");
        std::vector<CompletedGameCellViewModel*> cells;
        for (KivoGUI::ViewModel* row : MainMenuRows(*menu, "PendingCompletedGames"))
            if (auto* cell = dynamic_cast<CompletedGameCellViewModel*>(row)) cells.push_back(cell);
        const auto n = Console::ListPosition(args, 0, cells.size());
        if (!n)
            return Print(cells.empty() ? std::string("No game has a payout to collect.")
                                       : "payout N: N is a game of \"Rewards to collect\" (1 to " +
                                             std::to_string(cells.size()) + ").");
        Print("Collecting the payout...");
        cells[*n]->Dismiss();
    }

    void Watch() {
        _details.Follow();
        auto* stack = FindService<KivoGUI::RootViewStack>();
        auto* top = stack ? dynamic_cast<DiceEventDetailsViewModel*>(stack->Current()) : nullptr;
        if (!top || top->IsTransitioning()) {
            if (!top) _printed = {};
            return;
        }
        if (_printed.Get() == top) return;
        _printed = Engine::Ref<DiceEventDetailsViewModel>(top);
        Print("Event: " + EventRead(*top, "EventName"));
        if (const std::string text = EventRead(*top, "ShortDescription"); !text.empty()) Print("  " + text);
        if (const std::string text = EventRead(*top, "LongDescription"); !text.empty()) Print("  " + text);
        if (const std::string text = EventRead(*top, "EventEndTimer"); !text.empty()) Print("  " + text);
        Print("[" + EventRead(*top, "PlayButtonText") + "] (ok); \"close\" leaves the event");
    }

private:
    void Claim(EventManager& manager, const Args& args) {
        const auto n = Console::ListPosition(args, 1, _listed.size());
        if (!n) return Print("inbox claim N: N is a number of the list \"inbox\" printed.");
        const RewardEntryPtr entry = _listed[*n];
        const std::string id = entry->RewardId.value_or("");
        if (manager.IsClaimedOrClaiming(id)) return Print("That reward is claimed already.");
        Print("Claiming " + Console::TerminalText(entry->Title.value_or("the reward")) + "...");
        const std::weak_ptr<OnlineTerminal> terminal = _terminal;
        manager.ClaimReward(id, [terminal, entry] {
            if (const auto t = terminal.lock()) t->Print("Claimed: " + Grants(entry));
        });
    }

    void GoToEvent() {
        auto* details = FindService<DiceEventDetailsViewModel>();
        if (!details || !details->Event()) return Print("No event is open.");
        const bool hasLink = details->Event()->DetailsPageButtonDeepLinkUrl.has_value();
        details->GoToEvent();
        Print(hasLink ? "Following the event's link." : "The event has no link to follow.");
    }

    void CloseDetails() {
        if (auto* details = FindService<DiceEventDetailsViewModel>()) details->ClickClose();
        Print("Event closed.");
    }

    // The event lobby's cells as a collection binding makes them: one
    // object each, given its item.
    void RebuildCells(EventManager& manager) {
        if (_list) _list->Destroy();
        auto& list = _terminalWorld()->CreateObject("TerminalEventCells");
        _list = Engine::Ref<Engine::GameObject>(&list);
        _cells.clear();
        _marquees.clear();
        for (const EventPtr& event : manager.Events()) {
            auto& cell = _terminalWorld()->CreateObject("EventCell", &list).AddComponent<EventCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(event));
            _cells.push_back(Engine::Ref<EventCellViewModel>(&cell));
        }
        for (const MarqueePtr& marquee : manager.Marquees()) {
            auto& cell = _terminalWorld()->CreateObject("EventMarquee", &list).AddComponent<EventMarqueeViewModel>();
            cell.SetData(Engine::Value::BoxShared(marquee));
            _marquees.push_back(Engine::Ref<EventMarqueeViewModel>(&cell));
        }
    }

    Engine::World* _terminalWorld() {
        const auto terminal = _terminal.lock();
        return terminal ? &terminal->World() : Engine::World::Current();
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _details;
    Engine::Ref<Engine::GameObject> _list;
    std::vector<Engine::Ref<EventCellViewModel>> _cells;
    std::vector<Engine::Ref<EventMarqueeViewModel>> _marquees;
    std::vector<RewardEntryPtr> _listed;
    Engine::Ref<DiceEventDetailsViewModel> _printed;
};

}  // namespace

void AddEventCommands(OnlineTerminal& terminal) {
    auto events = std::make_shared<OnlineEvents>(terminal);
    terminal.AddEntryPoint(EventsRewardsMenuCellViewModel::FeatureName, "events");
    terminal.AddFeatureCellText(EventsRewardsMenuCellViewModel::FeatureName, [] { return OnlineEvents::EntryCellText(); });
    terminal.AddCommand("events", "list the event lobby's events and banners",
                        [events](OnlineTerminal&, const Args&) { events->ListEvents(); });
    terminal.AddCommand("event", "event N: open event N of the list \"events\" printed",
                        [events](OnlineTerminal&, const Args& args) { events->TapEvent(args); });
    terminal.AddCommand("inbox", "list the rewards to claim; inbox claim N: claim reward N",
                        [events](OnlineTerminal&, const Args& args) { events->Inbox(args); });
    terminal.AddCommand("payout", "payout N: collect the payout of game N of \"Rewards to collect\"",
                        [events](OnlineTerminal&, const Args& args) { events->Payout(args); });
    terminal.AddWatcher([events](OnlineTerminal&) { events->Watch(); });
}

}  // namespace Zidavo::Client
