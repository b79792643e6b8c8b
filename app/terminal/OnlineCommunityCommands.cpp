// The community events in `dice-client online`. "community" asks the server
// for the events and the player's inventory again, then prints each event:
// its name, the time left, the event currency the player holds, the personal
// thresholds passed of the configured ones, the distance to the next, the
// amount that meets the personal goal, the community's total with the tiers
// passed and the next tier, and whether the event's art is in place (printed
// once the refreshed list's art has loaded or failed). "community N" opens
// event N's screen (OnlineCommunityScreenCommands.cpp).
#include <memory>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "events/community/CommunityEventManager.h"
#include "events/community/CommunityGoals.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using Duvevoze::Client::Services::InventoryService;

std::string TimeLeft(const Duvevoze::Common::DateTime& end) {
    const int64_t seconds = (end - ApproximateServerTime()).Ticks() / 10'000'000;
    if (seconds <= 0) return "ended";
    const int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
    std::string text;
    if (days > 0) text += std::to_string(days) + "d ";
    const auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return text + two(hours) + "h " + two(minutes) + "m left";
}

std::string CommunityRow(size_t number, const Duvevoze::Common::CommunityEventModel& event, const CommunityEventManager& manager) {
    const std::string currency = event.CommodityKey.value_or("");
    const auto inventory = InventoryService::Instance().Inventory();
    const int32_t held = inventory && !currency.empty() ? inventory->GetQuantity(currency) : 0;
    std::string line = "  " + std::to_string(number) + ". " + Console::TerminalText(event.Name.value_or(event.Key.value_or("")));
    line += "  |  " + TimeLeft(event.EndDate);
    line += "  |  " + std::to_string(held) + " " + Console::CommodityName(currency, held);
    if (const auto& goal = event.PersonalGoalConfig) {
        line += "  |  " + std::to_string(PersonalGoalModelExtensions::GetBenchMarksPassed(*goal, held)) + " of " +
                std::to_string(goal->ThresholdCount) + " thresholds passed";
        line += "  |  " + std::to_string(PersonalGoalModelExtensions::GetUntilNextReward(*goal, held)) + " to the next";
        line += "  |  qualifies at " + std::to_string(PersonalGoalModelExtensions::GetThresholdCurrency(*goal));
    }
    line += "  |  community " + std::to_string(event.CommunityEventCurrency);
    if (const auto& community = event.CommunityGoalConfig) {
        int passed = 0;
        if (community->Tiers)
            for (const auto& tier : *community->Tiers)
                if (tier && tier->EventCurrencyQuantity <= event.CommunityEventCurrency) ++passed;
        line += ": " + std::to_string(passed) + " of " + std::to_string(community->Tiers ? community->Tiers->size() : 0) + " tiers";
        if (const auto next = CommunityGoalModelExtensions::GetNext(*community, event.CommunityEventCurrency))
            line += " (next " + std::to_string(next->EventCurrencyQuantity) + ")";
    }
    line += manager.GetEventContent(event.Key.value_or("")) ? "  |  art ready" : "  |  art not in yet";
    return line;
}

class OnlineCommunity : public std::enable_shared_from_this<OnlineCommunity> {
public:
    explicit OnlineCommunity(std::weak_ptr<OnlineTerminal> terminal) : _terminal(std::move(terminal)) {}

    void Refresh() {
        auto* manager = FindService<CommunityEventManager>();
        if (!manager) return Print("Community events are not available.");
        const auto self = weak_from_this();
        // The holdings first, then the list: both as the server has them now.
        auto inventory = InventoryService::Instance().UpdateInventory(
            [self](const auto&) {
                auto* events = FindService<CommunityEventManager>();
                if (!events) return;
                events->UpdateCommunityEvents([self] {
                    if (const auto me = self.lock()) me->_pending = true;
                });
            },
            Duvevoze::Client::Services::NetworkRequestPriority::High);
        if (inventory) Duvevoze::Client::Services::NetworkService::QueueNetworkRequest(inventory);
        else manager->UpdateCommunityEvents([self] {
            if (const auto me = self.lock()) me->_pending = true;
        });
    }

    // The list prints once the refreshed events' art has come in (or failed).
    void Watch() {
        auto* manager = FindService<CommunityEventManager>();
        if (!_pending || !manager || !manager->LoadsFinished()) return;
        _pending = false;
        List();
    }

    void List() {
        auto* manager = FindService<CommunityEventManager>();
        if (!manager) return;
        const auto events = manager->CommunityEvents();
        if (events.empty()) return Print("No community events.");
        Print("Community events:");
        size_t number = 0;
        for (const auto& event : events)
            if (event) Print(CommunityRow(++number, *event, *manager));
    }

private:
    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }
    std::weak_ptr<OnlineTerminal> _terminal;
    bool _pending = false;
};

}  // namespace

void AddCommunityCommands(OnlineTerminal& terminal) {
    auto community = std::make_shared<OnlineCommunity>(terminal.shared_from_this());
    auto open = AddCommunityScreenCommands(terminal);
    terminal.AddCommand("community", "list the community events; community N: open event N",
                        [community, open](OnlineTerminal& t, const Args& args) {
                            if (args.empty()) return community->Refresh();
                            const auto number = Console::WholeNumber(args);
                            if (!number) return t.Print("Type \"community\" for the list, \"community N\" to open event N.");
                            open(t, *number);
                        });
    terminal.AddWatcher([community](OnlineTerminal&) { community->Watch(); });
}

}  // namespace Zidavo::Client
