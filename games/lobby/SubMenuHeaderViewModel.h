#pragma once
// SubMenuHeaderViewModel: the lighter header of the sub-menu screens: back,
// the bonus-roll, diamond and maze-coin counts, the store and the dice tab
// of the awards. Unlike the lobby header it keeps no cached counts: they
// read the inventory (0 while it is missing), and the maze coins follow the
// balance and the coins obtained. Placed with its screen; its handlers end
// with it. Main thread.
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class SubMenuHeaderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SubMenuHeaderViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SubMenuHeaderViewModel>& c);

    // Scene setting: going back keeps the banner advert up.
    bool _keepBannerAdsOnBack = false;

    int BonusRolls() const;
    int Diamonds() const;
    int MazeCoins() const { return _mazeCoins; }
    void SetMazeCoins(int coins);

    // ---- commands ----
    void NavigateBack();
    void ShowStore();
    void ShowAwardsDice();
    void RefreshHeaderInventory();

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    int _mazeCoins = 0;
    Duvevoze::Client::Services::DomainEventSubscription _onInventoryItem;
    Duvevoze::Client::Services::DomainEventSubscription _onBalance;
    Duvevoze::Client::Services::DomainEventSubscription _onCoinsObtained;
};

}  // namespace Zidavo::Client
