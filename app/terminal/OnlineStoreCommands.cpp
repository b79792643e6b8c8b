// The terminal's store: "store" lists the bonus-roll storefront with its
// prices, "buy N" buys its Nth listing through the platform store, and the
// outcome of each purchase is printed as it comes (the alerts are the games
// commands' to show; ":iap next ..." scripts the platform store's stand-in).
#include <memory>
#include <string>

#include "app/terminal/OnlineSession.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/economy/PurchaseEvents.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/purchase/InAppPurchaseManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Common::CommonServiceFactory;

constexpr const char* TerminalStorefront = "BonusRollStore";

class OnlineStore {
public:
    explicit OnlineStore(std::weak_ptr<OnlineTerminal> terminal) : _terminal(std::move(terminal)) {
        _onCredited = DomainEvents::Subscribe<PurchaseCreditedEvent>([this](const PurchaseCreditedEvent& e) {
            Print("Purchase credited: " + e.StoreSkuId.value_or("?"));
        });
        _onAttempted = DomainEvents::Subscribe<PurchaseAttemptedEvent>([this](const PurchaseAttemptedEvent& e) {
            if (!e.Success) Print("Purchase not made: " + e.Error.value_or("unknown"));
        });
    }

    StoreListings Listings() const {
        if (!CommonServiceFactory::ServiceExists<StorefrontsManager>()) return {};
        return CommonServiceFactory::GetService<StorefrontsManager>().GetSkusForStorefront(TerminalStorefront);
    }

    void List() {
        const auto listings = Listings();
        if (listings.empty()) return Print("The store has nothing to sell yet.");
        Print(std::string(TerminalStorefront) + ":");
        auto& purchases = CommonServiceFactory::GetService<InAppPurchaseManager>();
        for (std::size_t i = 0; i < listings.size(); ++i)
            Print("  " + std::to_string(i + 1) + ". " + listings[i]->Name.value_or("?") + " " +
                  purchases.GetLocalizedPrice(listings[i]).value_or("(no price)"));
    }

    void Buy(const OnlineTerminal::Arguments& args) {
        const auto listings = Listings();
        std::size_t n = 0;
        try {
            n = args.size() == 1 ? std::stoul(args[0]) : 0;
        } catch (const std::exception&) {
            n = 0;
        }
        if (n < 1 || n > listings.size())
            return Print("Usage: buy N, N a number of the \"store\" list (1 to " + std::to_string(listings.size()) + ").");
        auto& purchases = CommonServiceFactory::GetService<InAppPurchaseManager>();
        CommonServiceFactory::GetService<StorefrontsManager>().SetContext(std::string(TerminalStorefront));
        purchases.Purchase(listings[n - 1], TerminalStorefront);
    }

private:
    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    DomainEventSubscription _onCredited;
    DomainEventSubscription _onAttempted;
};

}  // namespace

void AddStoreCommands(OnlineTerminal& terminal) {
    auto store = std::make_shared<OnlineStore>(terminal.shared_from_this());
    terminal.AddCommand("store", "list the bonus-roll store with its prices",
                        [store](OnlineTerminal&, const OnlineTerminal::Arguments&) { store->List(); });
    terminal.AddCommand("buy", "buy N: buy the Nth listing of the store",
                        [store](OnlineTerminal&, const OnlineTerminal::Arguments& args) { store->Buy(args); });
}

}  // namespace Zidavo::Client
