/*
 * Feeds a sub-menu header with three counts and three navigation commands. Bonus rolls and
 * diamonds are read from the inventory at each call, while the maze coins are a held number that
 * events replace or add to. The first frame subscribes to those events and teardown drops the
 * subscriptions, so the header follows changes only between the two. Ports are looked up at each
 * use, and a command whose port is not registered leaves that step out.
 */
#include "games/lobby/SubMenuHeaderViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "games/lobby/HeaderPorts.h"
#include "records/economy/InventoryHoldings.h"
#include "records/economy/PurchaseEvents.h"
#include "records/events/MazeRecords.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;
using MazeCoinsObtained = Duvevoze::Zidavo::Common::Maze::MazeCurrencyObtainedEvent;

template <class T>
T* SubMenuPort() {
    return CommonServiceFactory::FindService<T>();
}

// Two things can be missing here, the service and the inventory it holds. Either one gives 0, so
// the header can be shown before the inventory has arrived.
int Quantity(const char* commodityKey) {
    if (!CommonServiceFactory::ServiceExists<InventoryService>()) return 0;
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(commodityKey) : 0;
}

}  // namespace

void SubMenuHeaderViewModel::Describe(Engine::ClassBuilder<SubMenuHeaderViewModel>& c) {
    c.Field("_keepBannerAdsOnBack", &SubMenuHeaderViewModel::_keepBannerAdsOnBack)
        .Property("BonusRolls", &SubMenuHeaderViewModel::BonusRolls)
        .Property("Diamonds", &SubMenuHeaderViewModel::Diamonds)
        .Property("MazeCoins", &SubMenuHeaderViewModel::MazeCoins, &SubMenuHeaderViewModel::SetMazeCoins)
        .Method("NavigateBack", &SubMenuHeaderViewModel::NavigateBack)
        .Method("ShowStore", &SubMenuHeaderViewModel::ShowStore)
        .Method("ShowAwardsDice", &SubMenuHeaderViewModel::ShowAwardsDice)
        .Method("RefreshHeaderInventory", &SubMenuHeaderViewModel::RefreshHeaderInventory);
}

int SubMenuHeaderViewModel::BonusRolls() const { return Quantity("BonusRoll"); }
int SubMenuHeaderViewModel::Diamonds() const { return Quantity("ZizizevEdud"); }

void SubMenuHeaderViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // Each handler tests this Ref first, so an event that comes when the header is gone does
    // nothing.
    Engine::Ref<SubMenuHeaderViewModel> self(this);
    _onInventoryItem = DomainEvents::Subscribe<Duvevoze::Client::Services::InventoryItemUpdatedEvent>([self](const auto&) {
        if (self) self->RefreshHeaderInventory();
    });
    // This event carries the whole balance and replaces the held number, while the one below
    // carries only the gain. With 40 held, a gain of 5 shows 45 at once, and a balance of 45
    // arriving later changes nothing.
    _onBalance = DomainEvents::Subscribe<CurrencyBalanceChangedEvent>([self](const CurrencyBalanceChangedEvent& e) {
        if (self) self->SetMazeCoins(e.CoinsBalance);
    });
    _onCoinsObtained = DomainEvents::Subscribe<MazeCoinsObtained>([self](const MazeCoinsObtained& e) {
        if (self) self->SetMazeCoins(self->_mazeCoins + e.Quantity);
    });
}

void SubMenuHeaderViewModel::OnTeardown() {
    // The handlers go with the header, not with the process.
    // [dc:submenu-header-handlers-removed]
    _onInventoryItem = {};
    _onBalance = {};
    _onCoinsObtained = {};
    ViewModel::OnTeardown();
}

void SubMenuHeaderViewModel::SetMazeCoins(int coins) {
    // An equal value is not announced, so a balance that repeats the shown number causes no
    // update.
    if (coins == _mazeCoins) return;
    _mazeCoins = coins;
    RaisePropertyChanged("MazeCoins", coins);
}

void SubMenuHeaderViewModel::RefreshHeaderInventory() {
    // Both counts are announced on any inventory change, because the handler does not look at
    // which item the event was about.
    RaisePropertyChanged("BonusRolls", BonusRolls());
    RaisePropertyChanged("Diamonds", Diamonds());
}

// No guard of its own: the root view stack refuses a pop during a transition.
void SubMenuHeaderViewModel::NavigateBack() {
    RaiseTrigger("HeaderButton");
    // The adverts are told before the pop, so that the skip is in place by the time this screen
    // goes.
    if (_keepBannerAdsOnBack)
        if (auto* banner = SubMenuPort<IHeaderBannerAds>()) banner->IgnoreNextDeactivate();
    if (auto* stack = SubMenuPort<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void SubMenuHeaderViewModel::ShowStore() {
    // During a transition the tap is dropped whole: no trigger is raised and no storefront opens.
    if (IsTransitioning()) return;
    RaiseTrigger("HeaderButton");
    if (auto* store = SubMenuPort<IHeaderStore>()) store->ShowMainStorefront("BonusRollStore");
}

void SubMenuHeaderViewModel::ShowAwardsDice() {
    if (IsTransitioning()) return;
    RaiseTrigger("HeaderButton");
    auto* screens = SubMenuPort<IHeaderScreens>();
    KivoGUI::ViewModel* awards = screens ? screens->OpenDiceMenu() : nullptr;
    // The push needs both the stack and a menu; without the screens port awards is null and the
    // player stays where they are.
    if (auto* stack = SubMenuPort<KivoGUI::RootViewStack>(); stack && awards) stack->Push(awards, false, true);
}

}  // namespace Zidavo::Client
