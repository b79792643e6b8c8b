// The terminal's view of the economy: the holdings each time the server's
// inventory arrives (after sign-in, after an adjustment), and every change of
// one item as it happens (a device-first change, the server's correction). The developer commands
// ":inventory" and ":credit KEY N" come from the inventory manager.
#include <memory>
#include <string>

#include "app/terminal/OnlineSession.h"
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
            if (!_shown || !e.InventoryItem) return;
            Print(e.InventoryItem->CommodityKey.value_or("?") + ": " + std::to_string(e.PreviousQuantity) + " -> " +
                  std::to_string(e.InventoryItem->Quantity));
        });
        _onWhole = DomainEvents::Subscribe<InventoryUpdatedEvent>([this](const InventoryUpdatedEvent&) { PrintHoldings(); });
    }

    // The holdings after every replacement from the server.
    void PrintHoldings() {
        const auto inventory = InventoryService::Instance().Inventory();
        if (!inventory) return;
        _shown = true;
        std::string line = "Inventory:";
        for (const auto& [key, item] : *inventory->InventoryItems)
            if (item) line += " " + key + " " + std::to_string(item->Quantity) + ",";
        if (line.back() == ',') line.pop_back();
        else line += " nothing";
        Print(line);
    }

    void Watch() {
        if (!_manifestShown) {
            const auto manifest = CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>::Instance().CommodityManifest();
            if (!manifest) return;
            _manifestShown = true;
            Print("Commodities: " + std::to_string(manifest->Count()) + " known.");
        }
    }

private:
    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    bool _shown = false;
    bool _manifestShown = false;
    DomainEventSubscription _onItem;
    DomainEventSubscription _onWhole;
};

}  // namespace

void AddEconomyCommands(OnlineTerminal& terminal) {
    auto economy = std::make_shared<OnlineEconomy>(terminal.shared_from_this());
    terminal.AddWatcher([economy](OnlineTerminal&) { economy->Watch(); });
}

}  // namespace Zidavo::Client
