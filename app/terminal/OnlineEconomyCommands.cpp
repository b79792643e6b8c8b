// The terminal's view of the economy: the holdings each time the server's
// inventory arrives (after sign-in, after an adjustment), with the items that
// changed since the one before. A change the device makes first (a developer
// credit, a bonus roll spent) is shown once the server's inventory confirms
// it, so a change the server refuses is never printed as if it had happened.
// Commodities are named as the player knows them (the manifest's names). The
// developer commands ":inventory" and ":credit KEY N" come from the inventory
// manager.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/terminal/ConsoleSupport.h"

#include "app/terminal/OnlineCommandAreas.h"
#include "core/events/DomainEvents.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityService;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Client::Services::InventoryItemUpdatedEvent;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::InventoryUpdatedEvent;

class OnlineEconomy {
public:
    explicit OnlineEconomy(std::weak_ptr<OnlineTerminal> terminal) : _terminal(std::move(terminal)) {
        _onItem = DomainEvents::Subscribe<InventoryItemUpdatedEvent>([this](const InventoryItemUpdatedEvent& e) {
            if (!_shown || !e.InventoryItem || !e.InventoryItem->CommodityKey) return;
            _before.try_emplace(*e.InventoryItem->CommodityKey, e.PreviousQuantity);
        });
        _onWhole = DomainEvents::Subscribe<InventoryUpdatedEvent>([this](const InventoryUpdatedEvent&) { PrintHoldings(); });
    }

    // The changes the server's inventory confirms, then the holdings; they
    // wait for the commodity manifest, which names them.
    void PrintHoldings() {
        const auto inventory = InventoryService::Instance().Inventory();
        if (!inventory) return;
        _waitingForNames = !CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>::Instance().CommodityManifest();
        if (_waitingForNames) return;
        _shown = true;
        for (const auto& [key, before] : std::exchange(_before, {})) {
            const auto item = inventory->Get(key);
            const long long now = item ? item->Quantity : 0;
            // Back where it was: the server did not take the device's change.
            if (now == before)
                Print(Console::CommodityName(key) + ": unchanged at " + std::to_string(now) + " (the server did not take the change)");
            else
                Print(Console::CommodityName(key) + ": " + std::to_string(before) + " -> " + std::to_string(now));
        }
        std::string line = "Inventory:";
        for (const auto& item : inventory->AllItems())
            if (item && item->CommodityKey)
                line += " " + std::to_string(item->Quantity) + " " + Console::CommodityName(*item->CommodityKey, item->Quantity) + ",";
        if (line.back() == ',') line.pop_back();
        else line += " nothing";
        Print(line);
    }

    void Watch() {
        if (_waitingForNames) PrintHoldings();
    }

private:
    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    bool _shown = false;
    bool _waitingForNames = false;
    // The quantity of each item before the device changed it, until the
    // server's inventory says what it is.
    std::map<std::string, long long> _before;
    DomainEventSubscription _onItem;
    DomainEventSubscription _onWhole;
};

}  // namespace

void AddEconomyCommands(OnlineTerminal& terminal) {
    auto economy = std::make_shared<OnlineEconomy>(terminal.shared_from_this());
    terminal.AddWatcher([economy](OnlineTerminal&) { economy->Watch(); });
}

}  // namespace Zidavo::Client
